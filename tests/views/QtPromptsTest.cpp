// The window program's message boxes and questions: what they show of a name that looks like
// markup, and the parts of a message beside its pattern.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <functional>

#include "engine/TextPattern.h"
#include "views/QtPrompts.h"

namespace corvella::test {
namespace {

// A database, field or file name written as markup, in the stored and the system's form.
const char kMarkupName[] = "<b>Bold</b> <a href=\"https://example.com\">link</a>";

struct ShownBox {
  Qt::TextFormat format = Qt::AutoText;
  QString text;
  QStringList labelTexts;  // as the box's labels hold them
  bool labelsPlain = true;
};

// Runs show, which opens one modal box, and reads that box before leaving it.
ShownBox ReadModalBox(const std::function<void()>& show) {
  ShownBox shown;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    shown.format = box->textFormat();
    shown.text = box->text();
    for (QLabel* label : box->findChildren<QLabel*>()) {
      if (label->text().isEmpty()) continue;
      shown.labelTexts << label->text();
      shown.labelsPlain = shown.labelsPlain && label->textFormat() == Qt::PlainText;
    }
    box->findChildren<QAbstractButton*>().constLast()->click();
  });
  show();
  return shown;
}

struct BoxCase {
  const char* name;
  std::function<void(QtPrompts&, const TextPattern&)> show;
  friend void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }
};

class MessageBoxes : public ::testing::TestWithParam<BoxCase> {};

TEST_P(MessageBoxes, ShowNamesAsPlainTextNeverAsMarkup) {
  QtPrompts prompts;
  const TextPattern parts[] = {TextPattern::Stored(kMarkupName), TextPattern::Path(kMarkupName)};
  for (const TextPattern& part : parts) {
    const TextPattern message = TextPattern::Fill(
        "This Database (%1) has either been modified, recalculated, resorted, or navigated.  "
        "Would you like to save these changes?",
        {part});
    const ShownBox shown = ReadModalBox([&] { GetParam().show(prompts, message); });
    EXPECT_EQ(shown.format, Qt::PlainText);
    EXPECT_TRUE(shown.labelsPlain) << shown.labelTexts.join('|').toStdString();
    EXPECT_TRUE(shown.text.contains(kMarkupName)) << shown.text.toStdString();
    EXPECT_TRUE(shown.labelTexts.contains(shown.text)) << shown.labelTexts.join('|').toStdString();
  }
  // A message that is the name alone: Qt would take it for rich text by its first tag.
  const ShownBox alone =
      ReadModalBox([&] { GetParam().show(prompts, TextPattern::Stored(kMarkupName)); });
  EXPECT_EQ(alone.format, Qt::PlainText);
  EXPECT_EQ(alone.text, kMarkupName);
}

INSTANTIATE_TEST_SUITE_P(
    QtPrompts, MessageBoxes,
    ::testing::Values(BoxCase{"Message",
                              [](QtPrompts& p, const TextPattern& t) {
                                p.ShowMessage(t, "ERROR", MessageIcon::Warning);
                              }},
                      BoxCase{"YesNo",
                              [](QtPrompts& p, const TextPattern& t) {
                                p.AskQuestion(t, "QUESTION", QuestionButtons::YesNo,
                                              MessageIcon::Question);
                              }},
                      BoxCase{"YesNoCancel",
                              [](QtPrompts& p, const TextPattern& t) {
                                p.AskQuestion(t, "QUESTION", QuestionButtons::YesNoCancel,
                                              MessageIcon::Question);
                              }},
                      BoxCase{"RecoverDiscard",
                              [](QtPrompts& p, const TextPattern& t) {
                                p.AskQuestion(t, "RECOVERY", QuestionButtons::RecoverDiscard,
                                              MessageIcon::Question);
                              }}),
    [](const auto& info) { return std::string(info.param.name); });

// Each part is shown by its own rule: a stored text from Windows-1252, a path as the system
// names it; neither is taken for the other.
TEST(QtPromptsParts, StoredTextsAndPathsKeepTheirCharacters) {
  QtPrompts prompts;
  const TextPattern message = TextPattern::Fill(
      "Cannot save as %1: the window %2 shows that file.  Close that window "
      "first, or choose another name.",
      {TextPattern::Path("/tmp/Gr\xC3\xB6\xC3\x9F"
                         "e \xE2\x82\xAC.PDB"),
       TextPattern::Stored("V\xF6gel \x80")});
  const ShownBox shown =
      ReadModalBox([&] { prompts.ShowMessage(message, "ERROR", MessageIcon::Warning); });
  EXPECT_EQ(shown.text, QString::fromUtf8("Cannot save as /tmp/Größe €.PDB: the window Vögel € "
                                          "shows that file.  Close that window first, or choose "
                                          "another name."));
}

}  // namespace
}  // namespace corvella::test
