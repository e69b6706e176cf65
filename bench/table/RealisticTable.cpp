/*
 * Generates a CSV table that looks like real customer data, and a database without records whose
 * fields match its columns. Both are driven by one column table: its type and name shape the
 * database's fields, its kind selects how the CSV's cells are made. All random choices come from a
 * single generator seeded from the table's settings and are drawn line by line, column by column.
 * That sequence is the state everything shares: one draw more or less in any cell shifts all cells
 * after it, so a change to the drawing code gives a different table for the same seed.
 */
#include "RealisticTable.h"

#include <array>
#include <cstdio>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/CorvellaPDB.h"

namespace corvella::bench {

namespace {

// splitmix64: the same numbers from the same seed everywhere (the standard library's
// distributions may differ between its implementations).
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  // The state moves on by a fixed odd step and the rest only mixes a copy of it. The arithmetic is
  // unsigned 64-bit, where overflow wraps by definition, so the numbers agree on every platform.
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // Gives 0 to n - 1, and n must be above zero. The remainder favours low results very slightly,
  // which doesn't matter for ranges this small against 64 bits.
  int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
  // Percent(15) holds for the draws 0 to 14 out of 0 to 99. It costs one draw whatever the answer.
  bool Percent(int p) { return Below(100) < p; }
  // One number from each {lowest, count} range, drawn in the order given (the order in
  // which a function's arguments are worked out differs between compilers).
  std::array<int, 3> Numbers(std::initializer_list<std::pair<int, int>> ranges) {
    // Room for three ranges at most, as the loop doesn't check the index. Places without a range
    // stay 0, and Printed passes them on unused.
    std::array<int, 3> numbers{};
    std::size_t k = 0;
    for (const auto& [lowest, count] : ranges) numbers[k++] = lowest + Below(count);
    return numbers;
  }
  // Takes one draw whatever the length of the list, so a longer list changes what is picked from
  // it but leaves the sequence for the other columns as it was.
  template <std::size_t N>
  std::string_view Pick(const std::array<std::string_view, N>& words) {
    return words[static_cast<std::size_t>(Below(static_cast<int>(N)))];
  }

 private:
  std::uint64_t state_;
};

// Mostly plain names, as in a real address list, with the accented ones such lists have.
constexpr std::array<std::string_view, 40> kFirstNames = {
    "Anna",   "Peter", "Maria", "Thomas", "Jürgen", "Laura",   "Michael", "Sarah",
    "David",  "Julia", "Paul",  "Emma",   "Zoë",    "Daniel",  "Lena",    "Markus",
    "Sophie", "Jan",   "Clara", "Martin", "José",   "Hannah",  "Stefan",  "Lisa",
    "Robert", "Nina",  "Frank", "Eva",    "Chloé",  "Andreas", "Sandra",  "Tobias",
    "Helen",  "Simon", "Karin", "Björn",  "Monika", "Oliver",  "Susan",   "Felix"};
// The size is written out in each of these lists. If it were larger than the number of entries,
// the rest would be empty texts that Pick could return.
constexpr std::array<std::string_view, 40> kLastNames = {
    "Schmidt",  "Smith",  "Müller",  "Meyer",  "Wagner",  "Becker",   "Johnson", "Schulz",
    "Hoffmann", "Koch",   "Richter", "Klein",  "Wolf",    "Weiß",     "Brown",   "Neumann",
    "Schwarz",  "Zimmer", "Braun",   "Krüger", "Hofmann", "Hartmann", "Lange",   "Walker",
    "García",   "Werner", "Lehmann", "Köhler", "Maier",   "Mayer",    "Huber",   "Kaiser",
    "Fuchs",    "Peters", "Lang",    "Scholz", "Möller",  "Baker",    "Jung",    "Hahn"};
constexpr std::array<std::string_view, 30> kCities = {
    "Berlin",    "Hamburg", "München", "Frankfurt", "Stuttgart", "Leipzig", "Dresden", "Hanover",
    "Nuremberg", "Bremen",  "Köln",    "Essen",     "Bonn",      "Zürich",  "Vienna",  "Graz",
    "Linz",      "Basel",   "Bern",    "Genève",    "Lyon",      "Paris",   "London",  "Leeds",
    "Dublin",    "Malmö",   "Oslo",    "Boston",    "Denver",    "Austin"};
constexpr std::array<std::string_view, 12> kRegions = {"Bavaria", "Saxony", "Hesse", "Tyrol",
                                                       "Ontario", "Texas",  "Kent",  "Vaud",
                                                       "Bern",    "Skåne",  "Ohio",  "Zug"};
constexpr std::array<std::string_view, 16> kStreets = {
    "Hauptstraße", "Bahnhofstraße", "Schulweg",   "Main Street", "Gartenstraße", "Lindenallee",
    "Kirchplatz",  "High Street",   "Ringstraße", "Bergweg",     "Rue de Lyon",  "Mühlweg",
    "Parkstraße",  "Church Lane",   "Am Markt",   "Oak Road"};
// Several entries hold commas or straight double quotes on purpose, so that notes of a single line
// exercise the quoting too.
constexpr std::array<std::string_view, 14> kSentences = {
    "Called back, left a message.",
    "Prefers e-mail.",
    "Paid €12.50 in cash.",
    "Wants the “blue” one, not the green.",
    "Said \"not before May\", will call again.",
    "Delivery: ring twice, second floor.",
    "Moved last year; new address below.",
    "Knows Jürgen from the club.",
    "Invoice sent, reminder due on Friday.",
    "Allergic to nuts.",
    "Asked for the catalogue, sent by post.",
    "Met at the fair in Köln, 2019.",
    "No calls after 6 pm.",
    "Account closed, keep for the records."};
constexpr std::array<std::string_view, 8> kDepartments = {
    "Sales", "Support", "Billing", "Shipping", "Research", "Design", "Legal", "Training"};
constexpr std::array<std::string_view, 12> kCompanies = {
    "Müller & Söhne, GmbH", "Acme Ltd",     "Weber, Koch & Partner", "Nordlicht AG",
    "Blue Harbour Inc.",    "Café Central", "Schmidt Bau",           "Green Leaf, Ltd",
    "Alpen Käserei",        "Smith & Sons", "Bäckerei Lang",         "Orbit Systems"};
// Syllables of the Pop-Up words: hundreds of distinct words, more than a list holds.
constexpr std::array<std::string_view, 16> kSyllables = {"ka",  "lo",  "mi", "ne", "ru", "sé",
                                                         "ta",  "vo",  "zi", "bü", "fa", "go",
                                                         "hel", "dor", "an", "pe"};

// The plain letter of each accented character and sign the lists above use.
constexpr std::array<std::pair<std::string_view, std::string_view>, 16> kAsciiFolds = {{
    {"ä", "a"},
    {"ö", "o"},
    {"ü", "u"},
    {"ß", "ss"},
    {"é", "e"},
    {"è", "e"},
    {"ë", "e"},
    {"à", "a"},
    {"ç", "c"},
    {"í", "i"},
    {"ñ", "n"},
    {"å", "a"},
    {"€", "E"},
    {"“", "'"},
    {"”", "'"},
    {"ó", "o"},
}};

// Copies plain bytes and replaces each sequence found in kAsciiFolds: "Weiß" becomes "Weiss" and
// "€12.50" becomes "E12.50". No replacement is longer in bytes than what it replaces, so the
// reserved size is enough.
std::string FoldToAscii(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    if (static_cast<unsigned char>(utf8[i]) < 0x80) {
      out += utf8[i++];
      continue;
    }
    bool folded = false;
    for (const auto& [from, to] : kAsciiFolds) {
      // The length compared is that of the table's entry, since "ü" takes two bytes and "€" three.
      // Near the end of the text substr returns what is left, which then simply doesn't match.
      if (utf8.substr(i, from.size()) == from) {
        out += to;
        i += from.size();
        folded = true;
        break;
      }
    }
    if (!folded) out += utf8[i++];  // a character the table misses stays (tests would see it)
  }
  return out;
}

// The program's dialect: quoted when the value holds a comma, a double quote, CR or LF.
void AppendQuoted(std::string& line, std::string_view value) {
  // Most values take this short way unchanged, and an empty one adds nothing between its commas.
  if (value.find_first_of(",\"\r\n") == std::string_view::npos) {
    line += value;
    return;
  }
  line += '"';
  for (char c : value) {
    // A quote inside the value is doubled: Said "not before May" is written as "Said ""not before
    // May""".
    if (c == '"') line += '"';
    line += c;
  }
  line += '"';
}

// What a cell contains, kept apart from the field type because the two don't map one to one: Text
// fields hold names, cities or phone numbers, while Amount fills both Float and Calculated fields.
enum class Kind {
  Name,
  City,
  Street,
  Phone,
  Date,
  Amount,
  Quantity,
  ManyWords,
  Flag,
  Notes,
  Number,
  Empty,
  TimeOfDay,
  LinkNumber,
  Email,
  Country,
  Postcode,
  FewWords,
  Company,
  Word,
};

// The position in kColumns is both the CSV column and the field's slot, which is what keeps the
// table and the template in step.
struct Column {
  const char* name;
  FieldType type;
  Kind kind;
};

// The first ten make the 10-column table; all thirty use every field type.
constexpr std::array<Column, 30> kColumns = {{
    {"Name", FieldType::Text, Kind::Name},
    {"City", FieldType::Text, Kind::City},
    {"Street", FieldType::Text, Kind::Street},
    {"Phone", FieldType::Text, Kind::Phone},
    {"Born", FieldType::Date, Kind::Date},
    {"Amount", FieldType::Float, Kind::Amount},
    {"Qty", FieldType::Integer, Kind::Quantity},
    {"Category", FieldType::PopUp, Kind::ManyWords},
    {"Done", FieldType::CheckBox, Kind::Flag},
    {"Notes", FieldType::Note, Kind::Notes},
    {"Number", FieldType::Unique, Kind::Number},
    {"Picture", FieldType::Image, Kind::Empty},
    {"At", FieldType::Time, Kind::TimeOfDay},
    {"Parent", FieldType::Link, Kind::LinkNumber},
    {"Via", FieldType::Linked, Kind::LinkNumber},
    {"Section", FieldType::Heading, Kind::Empty},
    {"Supplier", FieldType::DBPopup, Kind::Company},
    {"Total", FieldType::Calculated, Kind::Amount},
    {"Email", FieldType::Text, Kind::Email},
    {"Country", FieldType::Text, Kind::Country},
    {"Postcode", FieldType::Text, Kind::Postcode},
    {"Department", FieldType::PopUp, Kind::FewWords},
    {"Score", FieldType::Float, Kind::Amount},
    {"Visits", FieldType::Integer, Kind::Quantity},
    {"Start", FieldType::Date, Kind::Date},
    {"Member", FieldType::CheckBox, Kind::Flag},
    {"Remark", FieldType::Note, Kind::Notes},
    {"Company", FieldType::Text, Kind::Company},
    {"Ends", FieldType::Time, Kind::TimeOfDay},
    {"Tag", FieldType::Text, Kind::Word},
}};

// Limits the wish to 1 to 30, the size of kColumns. Both public functions go through here, so the
// same settings give them the same columns.
int ColumnCount(const RealisticTable& table) {
  return table.columns >= 30 ? 30 : (table.columns <= 1 ? 1 : table.columns);
}

// The text of up to three numbers (the format takes them in order).
std::string Printed(const char* format, const std::array<int, 3>& numbers) {
  char text[64];
  // All three numbers are passed every time; printf formats ignore arguments they have no place
  // for, so "%05d" uses the first alone.
  std::snprintf(text, sizeof text, format, numbers[0], numbers[1], numbers[2]);
  return text;
}

// Three texts joined.  Where two of them draw random numbers, the caller draws the first in
// a statement of its own: the order in which a call's arguments are worked out differs
// between compilers, and the same seed must give the same table everywhere.
std::string Joined(std::string_view a, std::string_view b, std::string_view c) {
  std::string text(a);
  text += b;
  text += c;
  return text;
}

// Two or three syllables, which allows 256 + 4096 combinations.
std::string ManyWords(Random& random) {
  std::string word;
  const int syllables = 2 + random.Below(2);
  for (int k = 0; k < syllables; ++k) word += random.Pick(kSyllables);
  // Plain ASCII arithmetic, so every syllable must begin with an unaccented small letter; "sé" and
  // "bü" do.
  word[0] = static_cast<char>(word[0] - 'a' + 'A');
  return word;
}

// One roll sets the mix: 35 percent empty, 40 percent one sentence, 20 percent two or three, 5
// percent nine to twelve.
std::string Notes(Random& random) {
  const int roll = random.Below(100);
  if (roll < 35) return {};
  // Mostly one remark; some of several lines; a few long enough for a Note field.
  const int sentences = roll < 75 ? 1 : (roll < 95 ? 2 + random.Below(2) : 9 + random.Below(4));
  std::string text;
  for (int k = 0; k < sentences; ++k) {
    // Short notes put each sentence on its own line. Long ones break only before sentences 3, 6
    // and 9, counted from 0, so twelve sentences make four lines.
    if (k > 0) text += (sentences > 3 && k % 3 != 0) ? " " : "\r\n";
    text += random.Pick(kSentences);
  }
  return text;
}

// Makes one cell. Kinds differ in how many draws they take, and an early empty result takes fewer,
// so the generator's position after a cell depends on its value. Only Number uses the line.
std::string Value(Kind kind, Random& random, int line) {
  switch (kind) {
    case Kind::Name: {
      const std::string_view first = random.Pick(kFirstNames);
      return Joined(first, " ", random.Pick(kLastNames));
    }
    case Kind::City:
      // The comma before the region means that about one city in seven has to be quoted.
      if (random.Percent(15)) {
        const std::string_view city = random.Pick(kCities);
        return Joined(city, ", ", random.Pick(kRegions));
      }
      return std::string(random.Pick(kCities));
    case Kind::Street: {
      const std::string_view street = random.Pick(kStreets);
      return Joined(street, " ", std::to_string(1 + random.Below(180)));
    }
    case Kind::Phone:
      if (random.Percent(20)) return {};
      // Area numbers run from 30 to 929, and the second part is padded to seven digits: 45 and
      // 1234 give "+49 45 0001234".
      return Printed("+49 %d %07d", random.Numbers({{30, 900}, {0, 10000000}}));
    case Kind::Date:
      if (random.Percent(5)) return {};
      // Month, day, year. Days stop at 28 so that every month has them; the years run from 1940 to
      // 2005.
      return Printed("%02d/%02d/%04d", random.Numbers({{1, 12}, {1, 28}, {1940, 66}}));
    case Kind::Amount:
      return Printed("%d.%02d", random.Numbers({{0, 5000}, {0, 100}}));
    case Kind::Quantity:
      // From -20 to 479, so some quantities are negative.
      return std::to_string(random.Below(500) - 20);
    case Kind::ManyWords:
      return ManyWords(random);
    case Kind::Flag:
      return random.Percent(40) ? "1" : "0";
    case Kind::Notes:
      return Notes(random);
    case Kind::Number:
      // Counts up with the line and draws nothing, so no number occurs twice in a table.
      return std::to_string(100000001 + line);
    case Kind::Empty:
      return {};
    case Kind::TimeOfDay: {
      // Hours run from 1 to 12 for the twelve-hour clock. The digits are drawn in their own
      // statement, before am or pm.
      const std::string time = Printed("%02d:%02d", random.Numbers({{1, 12}, {0, 60}}));
      return Joined(time, " ", random.Percent(50) ? "am" : "pm");
    }
    case Kind::LinkNumber:
      // Starts at the same number as the Number column and spans 5000 values, so links repeat in
      // longer tables.
      return std::to_string(100000001 + random.Below(5000));
    case Kind::Email: {
      std::string name(random.Pick(kLastNames));
      for (char& c : name) c = static_cast<char>(c | 0x20);
      return Joined(name, std::to_string(random.Below(100)), "@example.org");
    }
    case Kind::Country:
      return std::string(random.Pick(kRegions));
    case Kind::Postcode:
      // Padded with zeros: 1067 becomes "01067", a text that would lose its first digit if read as
      // a number.
      return Printed("%05d", random.Numbers({{0, 100000}}));
    case Kind::FewWords:
      return std::string(random.Pick(kDepartments));
    case Kind::Company:
      return std::string(random.Pick(kCompanies));
    case Kind::Word:
      return random.Percent(30) ? std::string() : ManyWords(random);
  }
  // Every kind returns above; this only gives the function a result on all paths.
  return {};
}

}  // namespace

// Returns a heading line and table.lines lines, each ended by CR LF, the last one included. With
// no lines the heading stands alone.
std::string RealisticCsv(const RealisticTable& table) {
  const int columns = ColumnCount(table);
  Random random(table.seed);
  std::string csv;
  // Allows about 24 bytes a cell so that the text seldom has to move while it grows. The
  // conversion comes first, so the product is worked out in size_t and not in int.
  csv.reserve(static_cast<std::size_t>(table.lines) * 24 * static_cast<std::size_t>(columns) + 512);
  for (int c = 0; c < columns; ++c) {
    if (c > 0) csv += ',';
    csv += kColumns[c].name;
  }
  csv += "\r\n";
  std::string line;
  for (int i = 0; i < table.lines; ++i) {
    line.clear();
    for (int c = 0; c < columns; ++c) {
      if (c > 0) line += ',';
      std::string value = Value(kColumns[c].kind, random, i);
      // Folding comes after the draw, so the twin takes the same draws as the accented table and
      // differs from it only in the replaced characters.
      AppendQuoted(line, table.asciiTwin ? FoldToAscii(value) : value);
    }
    csv += line;
    csv += "\r\n";
  }
  return csv;
}

// Saves field definitions alone, with no records; the result is false when saving fails. Lines,
// seed and asciiTwin play no part.
bool WriteRealisticTemplate(const RealisticTable& table, const std::string& path) {
  CorvellaPDB database;
  database.InitMasterRecord();
  database.SetDatabaseName("Realistic");
  const int columns = ColumnCount(table);
  int quantitySlot = -1;
  int amountSlot = -1;
  for (int slot = 0; slot < columns; ++slot) {
    FieldDefinition& field = database.Field(slot);
    field.type = kColumns[slot].type;
    field.SetName(kColumns[slot].name);
    // The first column of each kind wins, which gives Qty and Amount rather than Visits and Score
    // further on.
    if (kColumns[slot].kind == Kind::Quantity && quantitySlot < 0) quantitySlot = slot;
    if (kColumns[slot].kind == Kind::Amount && amountSlot < 0) amountSlot = slot;
    switch (field.type) {
      case FieldType::Text:
      case FieldType::DBPopup:
        field.maxChars = 60;
        break;
      case FieldType::Note:
        // The longest note, twelve sentences of about 40 characters, stays well below this.
        field.maxChars = 2000;
        break;
      case FieldType::Float:
        field.maxChars = 2;
        break;
      case FieldType::Link:
      case FieldType::Linked:
        field.SetOtherDatabaseName("Parents");
        field.otherField = 0;
        break;
      default:
        break;
    }
  }
  // A second pass, because a Calculated field refers to other slots and these are known only once
  // all columns have been seen.
  for (int slot = 0; slot < columns; ++slot) {
    FieldDefinition& field = database.Field(slot);
    if (field.type == FieldType::Calculated) {
      field.operation = static_cast<std::uint8_t>(CalcOperation::Multiply);
      // For Total the operands are slot 6, Qty, and slot 5, Amount; 255 goes in when no such
      // column was found. The CSV's Total cells are drawn at random and not multiplied out.
      field.operand1 = static_cast<std::uint8_t>(quantitySlot < 0 ? 255 : quantitySlot);
      field.operand2 = static_cast<std::uint8_t>(amountSlot < 0 ? 255 : amountSlot);
      field.SetConstant1("1");
      field.SetConstant2("1");
      field.SetResultFormat(CalcResultFormat::TwoDecimals);
    }
    // The lists start with a few items, as a database in use has them.
    if (field.type == FieldType::PopUp) {
      // "Sales" is also a department, and "Kalomi" and "Ruta" are words ManyWords can form, so the
      // CSV can hold both items already in a list and new ones.
      for (std::string_view item : {"Sales", "Kalomi", "Ruta"}) {
        database.SetPopupItemText(std::string(item), slot, database.GetPopupItemCount(slot));
      }
    }
  }
  database.SetFileName(path);
  return database.SaveToFile();
}

}  // namespace corvella::bench
