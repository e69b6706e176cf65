// The Qt boundary for paths: the system's bytes in, the same bytes out, whatever they are.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>

#include "views/QtPath.h"

namespace corvella {
namespace {

struct Name {
  const char* label;
  const char* bytes;
  const char* shown;  // UTF-8 of what Qt shows
};

const Name kNames[] = {
    {"German",
     "V\xC3\xB6gel Gr\xC3\xB6\xC3\x9F"
     "e.PDB",
     "V\xC3\xB6gel Gr\xC3\xB6\xC3\x9F"
     "e.PDB"},
    {"Euro", "Preise \xE2\x82\xAC.csv", "Preise \xE2\x82\xAC.csv"},
    {"NoUtf8", "Alt\xFC\xE4.PDB", "Alt\xEF\xBF\xBD\xEF\xBF\xBD.PDB"},
    {"Markup", "<b>x</b> 100%.PDB", "<b>x</b> 100%.PDB"},
};

class QtPathNames : public ::testing::TestWithParam<Name> {};

TEST_P(QtPathNames, ComeBackAsTheirOwnBytes) {
  QTemporaryDir folder;
  const std::string path = folder.path().toStdString() + "/" + GetParam().bytes;
  std::ofstream(path) << "x";
  const QString shown = QtPath::ToQt(path);
  EXPECT_TRUE(shown.endsWith(QString::fromUtf8(GetParam().shown))) << shown.toStdString();
  // What a dialog gives back, which only showed the name: the file that is there.
  EXPECT_EQ(QtPath::FromQt(shown), path);
  // A URL carries the bytes percent-encoded, both ways.
  const QUrl url = QtPath::ToUrl(path);
  EXPECT_TRUE(url.isLocalFile());
  EXPECT_EQ(QtPath::FromUrl(url), path);
  EXPECT_EQ(QtPath::FromUrl(QUrl(url.toString(QUrl::FullyEncoded))), path);
}

INSTANTIATE_TEST_SUITE_P(Paths, QtPathNames, ::testing::ValuesIn(kNames),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(QtPath, UrlsOfOtherKindsGiveNoPathAndUnknownNamesStayAsTyped) {
  EXPECT_EQ(QtPath::FromUrl(QUrl("https://example.com/a.PDB")), std::nullopt);
  EXPECT_EQ(QtPath::FromUrl(QUrl::fromEncoded("file:///tmp/Gr%C3%B6%C3%9Fe.PDB")),
            "/tmp/Gr\xC3\xB6\xC3\x9F"
            "e.PDB");
  // A new name (nothing there to find) is the UTF-8 of what was typed.
  EXPECT_EQ(QtPath::FromQt(QString::fromUtf8("/nowhere/Größe \xEF\xBF\xBD.PDB")),
            "/nowhere/Gr\xC3\xB6\xC3\x9F"
            "e \xEF\xBF\xBD.PDB");
  // Two names that show alike: neither is guessed.
  QTemporaryDir folder;
  const std::string base = folder.path().toStdString() + "/";
  std::ofstream(base + "a\xFF.PDB") << "x";
  std::ofstream(base + "a\xFE.PDB") << "x";
  EXPECT_EQ(QtPath::FromQt(QtPath::ToQt(base + "a\xFF.PDB")), base + "a\xEF\xBF\xBD.PDB");
}

}  // namespace
}  // namespace corvella
