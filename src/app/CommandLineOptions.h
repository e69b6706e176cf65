#pragma once
// Everything the command line can ask for, filled by ProcessCommandLine and read by the
// conversions.  Every field starts at its default.

#include <optional>
#include <string>

#include "exchange/CsvEncoding.h"

#include "exchange/CsvImportMode.h"

namespace corvella {

enum class ConversionKind {
  None = 0,
  ToDatabase = 1,  // CSV file to database file
  ToCsv = 2,
  ToSpreadsheet = 3,
  ToHtml = 4,
  ToDocument = 5,
  ToXml = 6,
  ToText = 7,  // database file to the records as text ("Name: value" lines)
  ToPdf = 8,   // database file to the records printed as the record editor shows them
  ToSqlite = 9,           // database file to an SQLite database file
  SqliteToDatabase = 10,  // a table of an SQLite database file to a database file
  ToJson = 11,            // database file to a JSON file
};

// Where the password comes from; the last of PASSWORD:{...}, PASSWORDFILE:{...} and
// PASSWORD:- given decides.
enum class PasswordSource { None, Argument, File, StandardInput };

struct CommandLineOptions {
  ConversionKind conversion = ConversionKind::None;
  bool placeQuotes = false;
  bool fieldNames = false;
  std::string inputFile;
  std::string outputFile;
  bool overwrite = false;
  // What an import into an existing database does with its records.
  CsvImportMode importMode = CsvImportMode::ReplaceRecords;
  std::string databaseName = "Untitled";
  bool databaseNameGiven = false;  // DBNAME:{...} was given
  std::string installUser;       // empty: no install
  std::string existingDatabase;  // empty: import into a new database
  bool physicalOrder = false;
  std::optional<int> exportLinkedAs;  // unset: the preference decides
  // PASSWORD:{text}, converted as typed text is (UTF-8 to the stored Windows-1252); after
  // CommandLinePassword::Resolve, also the one read from a file or the standard input.
  std::string password;
  PasswordSource passwordSource = PasswordSource::None;
  std::string passwordFile;  // PASSWORDFILE:{path}: its first line is the password
  // ENCODING:{...}: what TOCSV writes (unset: the preference) and how TOPDB reads (unset:
  // as the file says).  An unknown name gives Windows-1252.
  std::optional<CsvEncoding> encoding;
  // WORDS:{...}: an export takes only the records whose fields shown in the list hold every
  // word, letter case and accents ignored, as a window's filter bar narrows it (stored text,
  // converted as typed text is).
  std::string words;
  // TABLE:{name}: the table CONVERT:SQLITETOPDB reads (empty: the one the file names, or its
  // only table).
  std::string table;
  // WITHPICTURES: CONVERT:TOJSON writes pictures as Base64 PNG texts.
  bool withPictures = false;
  // The first argument that starts with CONVERT: or COMMAND: but names no known kind: the
  // run ends with a message rather than opening the window.
  std::string unknownConversion;
  // A single argument naming a database: it is opened for interactive use.
  std::string databaseToOpen;
  // --new-instance: the window program runs on its own instead of handing the database to
  // the one already running in the desktop session.
  bool newInstance = false;
};

}  // namespace corvella
