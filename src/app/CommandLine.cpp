/*
 * Turns the program's argument words into one CommandLineOptions. ProcessCommandLine takes out the
 * new-instance option, treats a single remaining word holding ".pdb" as a database to open, and
 * otherwise looks up each word in an ordered keyword table whose action says which option to set.
 * Values in braces may run over several words; ReadBracedValue joins them and hands back the index
 * of the last word it used, from which the loop goes on. Nothing is reported here: an unknown
 * conversion is only noted in the options, and other unmatched words are passed over.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <cctype>

#include "engine/SystemText.h"
#include "exchange/LeadingNumber.h"

namespace corvella {
namespace {

// The casts matter: toupper is undefined for a negative char, which a byte above 127 is where char
// is signed.
bool SameLetterNoCase(char a, char b) {
  return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
}

// The length test must come first, since std::equal reads as many characters of text as prefix
// has.
bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), SameLetterNoCase);
}

enum class Action {
  Convert,
  PlaceQuotes,
  FieldNames,
  InputFile,
  OutputFile,
  Overwrite,
  Append,
  DatabaseName,
  InstallUser,
  ExistingDatabase,
  PhysicalOrder,
  LinkedAs,
  Password,
  PasswordFile,
  PasswordFromInput,
  Encoding,
  Words,
  Table,
  WithPictures,
};

// Only the conversion keywords set kind, which tells apart the many entries that share
// Action::Convert; the others keep None.
struct Keyword {
  const char* text;
  Action action;
  ConversionKind kind = ConversionKind::None;
};

// The order matters: an argument does what its first matching keyword says.
const Keyword kKeywords[] = {
    {"CONVERT:TOPDB", Action::Convert, ConversionKind::ToDatabase},
    {"CONVERT:TOCSV", Action::Convert, ConversionKind::ToCsv},
    {"CONVERT:TOXLS", Action::Convert, ConversionKind::ToSpreadsheet},
    {"CONVERT:TOHTML", Action::Convert, ConversionKind::ToHtml},
    {"CONVERT:TODOC", Action::Convert, ConversionKind::ToDocument},
    {"CONVERT:TOXML", Action::Convert, ConversionKind::ToXml},
    {"CONVERT:TOTXT", Action::Convert, ConversionKind::ToText},
    {"CONVERT:TOPDF", Action::Convert, ConversionKind::ToPdf},
    {"CONVERT:TOSQLITE", Action::Convert, ConversionKind::ToSqlite},
    {"CONVERT:SQLITETOPDB", Action::Convert, ConversionKind::SqliteToDatabase},
    {"CONVERT:TOJSON", Action::Convert, ConversionKind::ToJson},
    {"COMMAND:TOCSV", Action::Convert, ConversionKind::ToCsv},
    {"COMMAND:TOXLS", Action::Convert, ConversionKind::ToSpreadsheet},
    {"COMMAND:TOHTML", Action::Convert, ConversionKind::ToHtml},
    {"COMMAND:TODOC", Action::Convert, ConversionKind::ToDocument},
    {"COMMAND:TOXML", Action::Convert, ConversionKind::ToXml},
    {"COMMAND:TOTXT", Action::Convert, ConversionKind::ToText},
    {"COMMAND:TOPDF", Action::Convert, ConversionKind::ToPdf},
    {"COMMAND:TOPDB", Action::Convert, ConversionKind::ToDatabase},
    {"COMMAND:TOSQLITE", Action::Convert, ConversionKind::ToSqlite},
    {"COMMAND:SQLITETOPDB", Action::Convert, ConversionKind::SqliteToDatabase},
    {"COMMAND:TOJSON", Action::Convert, ConversionKind::ToJson},
    {"PLACEQUOTES", Action::PlaceQuotes},
    {"FIELDNAMES", Action::FieldNames},
    {"INFILE:{", Action::InputFile},
    {"OUTFILE:{", Action::OutputFile},
    {"OVERWRITE", Action::Overwrite},
    {"PDB:APPEND", Action::Append},  // only at the start of the argument
    {"DBNAME:{", Action::DatabaseName},
    {"AUTOINSTALL:{", Action::InstallUser},
    {"USEEXISTING:{", Action::ExistingDatabase},
    {"PHYSICALORDER", Action::PhysicalOrder},
    {"SHOWVALUEFROM:{", Action::LinkedAs},
    {"PASSWORD:{", Action::Password},
    {"PASSWORDFILE:{", Action::PasswordFile},
    {"PASSWORD:-", Action::PasswordFromInput},
    {"ENCODING:{", Action::Encoding},
    {"WORDS:{", Action::Words},
    {"TABLE:{", Action::Table},
    {"WITHPICTURES", Action::WithPictures},
};

// Keywords are found anywhere in the argument and in any case, so a leading dash or slash does no
// harm. The first hit in table order wins: INFILE:{overwrite.csv} gives InputFile, because
// INFILE:{ stands before OVERWRITE. The pointer leads into the static table and is null when
// nothing matches.
const Keyword* MatchKeyword(const std::string& argument) {
  for (const Keyword& keyword : kKeywords) {
    const bool matches = keyword.action == Action::Append
                             ? StartsWithNoCase(argument, keyword.text)
                             : ContainsNoCase(argument, keyword.text);
    if (matches) return &keyword;
  }
  return nullptr;
}

// True for a word that starts like a conversion but did not match one. CONVERT:TOABC matches no
// keyword at all; CONVERT:OVERWRITE matches Overwrite, which is not a conversion, so it counts as
// unknown too.
bool NamesNoKnownConversion(const std::string& argument, const Keyword* keyword) {
  const bool looksLikeConversion =
      StartsWithNoCase(argument, "CONVERT:") || StartsWithNoCase(argument, "COMMAND:");
  return looksLikeConversion && (keyword == nullptr || keyword->action != Action::Convert);
}

}  // namespace

// Taken from the table itself, so a conversion added there is listed here too, in table order and
// with both its CONVERT: and COMMAND: spellings.
std::vector<std::string> ConversionKeywords() {
  std::vector<std::string> texts;
  for (const Keyword& keyword : kKeywords) {
    if (keyword.action == Action::Convert) texts.emplace_back(keyword.text);
  }
  return texts;
}

bool ContainsNoCase(const std::string& text, const std::string& keyword) {
  return std::search(text.begin(), text.end(), keyword.begin(), keyword.end(),
                     SameLetterNoCase) != text.end();
}

// Reads the text between braces, starting at arguments[index], and returns the index of the last
// word used. A value with spaces arrives as several words and is joined again with one space at
// each break: "INFILE:{my", "data", "file.csv}" at index 0 gives "my data file.csv" and returns 2.
// Text after the closing brace is dropped.
std::size_t ReadBracedValue(const std::vector<std::string>& arguments, std::size_t index,
                            std::string& destination) {
  destination.clear();
  std::size_t i = index;
  std::size_t brace = std::string::npos;
  for (; i < arguments.size(); ++i) {
    brace = arguments[i].find('{');
    if (brace != std::string::npos) break;
  }
  // With no opening brace the value stays empty and the last index is returned, which ends the
  // caller's loop. An empty list gives 0, as size() - 1 would wrap round.
  if (i >= arguments.size()) return arguments.empty() ? 0 : arguments.size() - 1;

  const std::string rest = arguments[i].substr(brace + 1);
  const std::size_t close = rest.find('}');
  if (close != std::string::npos) {
    destination = rest.substr(0, close);
    return i;
  }
  // Collected apart from destination, which is set only once the closing brace is found.
  std::string value = rest;
  for (++i; i < arguments.size(); ++i) {
    const std::string& word = arguments[i];
    const std::size_t end = word.find('}');
    // The space goes in before the word is looked at, because the break between words belongs to
    // the value even when the next word begins with the closing brace.
    value += ' ';
    if (end != std::string::npos) {
      value.append(word, 0, end);
      destination = value;
      return i;
    }
    value += word;
  }
  // No closing brace anywhere: the value is empty and nothing after it is read.
  return arguments.size() - 1;
}

CommandLineOptions ProcessCommandLine(const std::vector<std::string>& given) {
  CommandLineOptions options;
  // --new-instance says how the window runs, not what it does: the rest is read without it.
  std::vector<std::string> arguments;
  for (const std::string& argument : given) {
    // Compared whole and with its exact case, unlike the keywords. Because it is removed first,
    // "--new-instance cards.pdb" still counts as a single argument below.
    if (argument == kNewInstanceOption) {
      options.newInstance = true;
    } else {
      arguments.push_back(argument);
    }
  }
  // Only a lone argument opens a database this way, and it is taken whole, with the other options
  // left at their defaults. Beside other words, a bare file name matches no keyword and is
  // ignored.
  if (arguments.size() == 1 && ContainsNoCase(arguments[0], ".pdb")) {
    options.databaseToOpen = arguments[0];
    return options;
  }
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const Keyword* keyword = MatchKeyword(arguments[i]);
    // This has to come before unmatched words are skipped, since an unknown conversion usually
    // matches no keyword. Only the first one is kept.
    if (options.unknownConversion.empty() && NamesNoKnownConversion(arguments[i], keyword)) {
      options.unknownConversion = arguments[i];
    }
    if (keyword == nullptr) continue;
    std::string value;
    switch (keyword->action) {
      case Action::Convert:
        // When several conversions are given, the last one counts.
        options.conversion = keyword->kind;
        break;
      case Action::PlaceQuotes:
        options.placeQuotes = true;
        break;
      case Action::FieldNames:
        options.fieldNames = true;
        break;
      case Action::InputFile:
        // Moving i to the last word of the value keeps the words inside it from being read as
        // keywords: in OUTFILE:{my overwrite list.csv} the middle word does not set overwrite.
        i = ReadBracedValue(arguments, i, options.inputFile);
        break;
      case Action::OutputFile:
        i = ReadBracedValue(arguments, i, options.outputFile);
        break;
      case Action::Overwrite:
        options.overwrite = true;
        break;
      case Action::Append:
        options.importMode = CsvImportMode::AppendRecords;
        break;
      case Action::DatabaseName:
        // Typed text, converted as the password is: a name stored as the database holds it.
        i = ReadBracedValue(arguments, i, value);
        options.databaseName = SystemText::ToStored(value);
        // Tells a name given as empty, DBNAME:{}, from no name given at all.
        options.databaseNameGiven = true;
        break;
      case Action::InstallUser:
        i = ReadBracedValue(arguments, i, options.installUser);
        break;
      case Action::ExistingDatabase:
        i = ReadBracedValue(arguments, i, options.existingDatabase);
        break;
      case Action::PhysicalOrder:
        options.physicalOrder = true;
        break;
      case Action::LinkedAs:
        i = ReadBracedValue(arguments, i, value);
        options.exportLinkedAs = ReadLeadingInteger(value);
        break;
      case Action::Password:
        // The typed text compared with the stored password, which is Windows-1252.
        i = ReadBracedValue(arguments, i, value);
        options.password = SystemText::ToStored(value);
        // The last password keyword decides the source; a password or file name read from an
        // earlier one stays in its own field.
        options.passwordSource = PasswordSource::Argument;
        break;
      case Action::PasswordFile:
        i = ReadBracedValue(arguments, i, options.passwordFile);
        options.passwordSource = PasswordSource::File;
        break;
      case Action::PasswordFromInput:
        options.passwordSource = PasswordSource::StandardInput;
        break;
      case Action::Encoding:
        i = ReadBracedValue(arguments, i, value);
        // A name that CsvEncodingFromName does not know falls back to Windows-1252, and the
        // options keep no sign of it.
        options.encoding = CsvEncodingFromName(value).value_or(CsvEncoding::Windows1252);
        break;
      case Action::Words:
        i = ReadBracedValue(arguments, i, value);
        options.words = SystemText::ToStored(value);
        break;
      case Action::Table:
        // A table's name is the file's UTF-8 text, compared as it stands.
        i = ReadBracedValue(arguments, i, options.table);
        break;
      case Action::WithPictures:
        options.withPictures = true;
        break;
    }
  }
  return options;
}

}  // namespace corvella
