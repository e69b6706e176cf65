/*
 * Holds the help text of the program and sends it to the stream the caller passes. It is one fixed
 * block of text: nothing in it is computed, translated or wrapped to the width of a terminal, so a
 * change to the keywords it lists has to be made here by hand.
 */
#include "app/Usage.h"

namespace corvella {

// The stream stays the caller's: it is not flushed here, and a failed write shows only in the
// stream's own state.
void PrintUsage(std::ostream& out) {
  // Adjacent literals are joined into a single string, so a line added here needs its own \n, or
  // it runs into the next one, and takes no comma. Option descriptions start after 23 characters,
  // which fits USEEXISTING:{path} with its two leading and three trailing blanks. A backslash
  // before a quote takes room in the source but not in the output, so such lines look shifted
  // here.
  out << "Usage: corvella [FILE.PDB]\n"
         "       corvella CONVERT:KIND INFILE:{path} OUTFILE:{path} [options]\n"
         "       corvella --help | --version\n"
         "\n"
         "With no arguments, or a single database file, the program opens its window.\n"
         "A conversion keyword runs the conversion without any window and ends:\n"
         "  CONVERT:TOPDB   CSV file to database file\n"
         "  CONVERT:TOCSV   database file to CSV file\n"
         "  CONVERT:TOXLS, CONVERT:TOHTML, CONVERT:TODOC, CONVERT:TOXML\n"
         "                  database file to spreadsheet, HTML page, document, XML file\n"
         "  CONVERT:TOTXT   database file to text: each record's fields as \"Name: value\"\n"
         "                  lines, linked records indented beneath\n"
         "  CONVERT:TOPDF   database file to PDF: the records printed as the Record View\n"
         "                  Format prints them (needs no display)\n"
         "  (COMMAND:TO... is the same as CONVERT:TO...)\n"
         "\n"
         "Options (keywords are found anywhere in an argument, letter case ignored):\n"
         "  INFILE:{path}        the file to read\n"
         "  OUTFILE:{path}       the file to write\n"
         "  OVERWRITE            replace an existing output file without asking\n"
         "  FIELDNAMES           the CSV file has (or gets) a first line of field names\n"
         "  PLACEQUOTES          quote every CSV value\n"
         "  PHYSICALORDER        columns in the order the fields were created\n"
         "  SHOWVALUEFROM:{n}    1: Linked fields as their shown value, 0: as link numbers\n"
         "  PASSWORD:{text}      the database password\n"
         "  DBNAME:{name}        name of the database made by CONVERT:TOPDB (\"Untitled\")\n"
         "  USEEXISTING:{path}   import into a copy of this database instead of a new one\n"
         "  PDB:APPEND           with USEEXISTING: append instead of replacing the records\n"
         "  AUTOINSTALL:{user}   install the result for a handheld user (\"ALL USERS\": all)\n"
         "  ENCODING:{name}      CSV text as Windows-1252, UTF-8 or \"UTF-8 with BOM\"; without\n"
         "                       it TOCSV writes the CSV ENCODING preference and TOPDB reads\n"
         "                       UTF-8 when the file has a byte-order mark or is valid UTF-8\n"
         "Values with blanks may be split by the shell: INFILE:{My Documents/a.pdb} works.\n"
         "\n"
         "Exit status: 0 when the output was written, 1 when the conversion could not be done.\n"
         "Questions are asked on the terminal; without one they are answered No.\n";
}

}  // namespace corvella
