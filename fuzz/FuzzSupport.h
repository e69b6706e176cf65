#pragma once
// What several fuzz targets share: a scratch file for inputs that must lie on disk, and
// prompts that show nothing and answer from a script.

#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/UserPrompts.h"

namespace fuzzing {

// A file of this process for name, memory-backed where possible (saves sync their files).
inline std::string ScratchPath(const std::string& name) {
  static const std::string folder = [] {
    const char* tmp = std::getenv("TMPDIR");
    if (tmp && *tmp) return std::string(tmp);
    return std::string(::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp");
  }();
  return folder + "/fuzz-" + std::to_string(::getpid()) + "-" + name;
}

// Shows nothing; answers every question with `answer` and the password form with the
// scripted passwords, then Cancel.  Remembers what the form was given.
class ScriptedPrompts final : public corvella::UserPrompts {
 public:
  corvella::Answer answer = corvella::Answer::Cancel;
  std::vector<std::string> passwords;
  std::vector<std::string> given;

  void ShowMessage(const corvella::TextPattern&, const corvella::TextPattern&,
                   corvella::MessageIcon) override {}
  corvella::Answer AskQuestion(const corvella::TextPattern&, const corvella::TextPattern&,
                               corvella::QuestionButtons, corvella::MessageIcon) override {
    return answer;
  }
  std::optional<std::string> AskPassword(const corvella::TextPattern&) override {
    if (given.size() >= passwords.size()) return std::nullopt;
    given.push_back(passwords[given.size()]);
    return given.back();
  }
  std::optional<std::string> ChooseFile(const corvella::FileDialogRequest&) override {
    return std::nullopt;
  }
  void ProgressStart(const corvella::TextPattern&, int, int) override {}
  void ProgressText(const corvella::TextPattern&) override {}
  void ProgressPosition(int) override {}
  void ProgressEnd() override {}
};

}  // namespace fuzzing
