#include "app/CommandLinePassword.h"

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "engine/SystemText.h"
#include "engine/TextPattern.h"
#include "engine/TranslatableText.h"
#include "handheld/ReadSmallFile.h"

namespace corvella {

std::string CommandLinePassword::FirstLine(std::string_view text) {
  std::string_view line = text.substr(0, text.find('\n'));
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return std::string(line);
}

bool CommandLinePassword::Resolve(CommandLineOptions& options, std::istream& input,
                                  bool inputIsTerminal, UserPrompts& prompts) {
  switch (options.passwordSource) {
    case PasswordSource::None:
    case PasswordSource::Argument:
      return true;
    case PasswordSource::File: {
      // A missing file is refused here, not read as an empty password (ReadSmallFile takes
      // it as empty); pipes and devices the read itself refuses without waiting.
      std::error_code error;
      std::optional<std::string> text;
      if (std::filesystem::is_regular_file(options.passwordFile, error)) {
        text = ReadSmallFile(options.passwordFile, kMaximumFileSize);
      }
      if (!text) {
        prompts.ShowMessage(
            TextPattern::Fill(CORVELLA_TEXT("Core", "Cannot read the password file %1."),
                              {TextPattern::Path(options.passwordFile)}),
            CORVELLA_TEXT("Core", "ERROR"), MessageIcon::Warning);
        return false;
      }
      options.password = SystemText::ToStored(FirstLine(*text));
      return true;
    }
    case PasswordSource::StandardInput: {
      // On a terminal the usual question asks, without echo, when the database wants one.
      if (inputIsTerminal) {
        options.password.clear();
        return true;
      }
      std::string line;
      if (!std::getline(input, line)) {
        prompts.ShowMessage(
            CORVELLA_TEXT("Core", "PASSWORD:- was given, but the standard input holds no line."),
            CORVELLA_TEXT("Core", "ERROR"), MessageIcon::Warning);
        return false;
      }
      options.password = SystemText::ToStored(FirstLine(line));
      return true;
    }
  }
  return true;
}

}  // namespace corvella
