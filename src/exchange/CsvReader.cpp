#include "exchange/CsvReader.h"

#include <cstdio>
#include <memory>

namespace corvella {
namespace {

constexpr int kEndOfInput = -1;

enum class State { Between, Bare, Quoted };

bool IsLineEnd(int byte) { return byte == '\r' || byte == '\n' || byte == '\0'; }

// Reads bytes [begin, end) as unsigned values; kEndOfInput past end.
class ByteWindow {
 public:
  ByteWindow(const std::string& bytes, std::size_t end) : data_(bytes.data()), end_(end) {}
  int At(std::size_t index) const {
    return index < end_ ? static_cast<unsigned char>(data_[index]) : kEndOfInput;
  }

 private:
  const char* data_;
  std::size_t end_;
};

}  // namespace

const std::string& CsvLine::Value(std::size_t column) const {
  static const std::string kEmpty;
  return column < values.size() ? values[column] : kEmpty;
}

CsvReader::CsvReader(std::string bytes, char separator)
    : bytes_(std::move(bytes)), separator_(separator) {}

std::optional<CsvReader> CsvReader::Open(const std::filesystem::path& path, char separator) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                       &std::fclose);
  if (!file) return std::nullopt;
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) return std::nullopt;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error || size > kMaximumFileSize) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(size), '\0');
  const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), file.get());
  if (got != bytes.size() || std::ferror(file.get())) return std::nullopt;
  return CsvReader(std::move(bytes), separator);
}

std::size_t CsvReader::MeasureCSVLine() const {
  const ByteWindow in(bytes_, bytes_.size());
  const int separator = static_cast<unsigned char>(separator_);
  const std::size_t start = position_;
  std::size_t p = start;
  State state = State::Between;
  // A line end takes one more CR or LF with it (CR LF, LF CR, but also CR CR).
  auto endLine = [&]() {
    ++p;
    const int next = in.At(p);
    if (next == '\r' || next == '\n') ++p;
    return p - start;
  };
  for (;;) {
    const int byte = in.At(p);
    if (byte == kEndOfInput) return p - start;
    if (state == State::Between) {
      if (byte == separator) {
        ++p;
      } else if (IsLineEnd(byte)) {
        return endLine();
      } else {
        state = byte == '"' ? State::Quoted : State::Bare;
        ++p;
      }
    } else if (state == State::Bare && byte == separator) {
      // Look ahead; the byte looked ahead is handled next.
      ++p;
      if (in.At(p) == '"') state = State::Between;
    } else if (byte == '"') {
      ++p;
      const int next = in.At(p);
      if (next == separator) {
        ++p;
        state = State::Between;
      } else if (next == '"') {
        ++p;
      } else {
        state = State::Between;  // held
      }
    } else if (state == State::Bare && IsLineEnd(byte)) {
      return endLine();
    } else {
      ++p;  // part of the value (in quotes: separators and line ends too)
    }
  }
}

bool CsvReader::ReadCSVLine(CsvLine& line) {
  const std::size_t length = MeasureCSVLine();
  if (length == 0) return false;
  const std::size_t start = position_;
  const ByteWindow in(bytes_, start + length);
  const int separator = static_cast<unsigned char>(separator_);

  int count = 0;
  std::string* value = nullptr;
  std::string unused;  // values past the kept ones are parsed here and dropped
  auto beginValue = [&]() {
    const auto index = static_cast<std::size_t>(count);
    if (index < CsvLine::kMinimumValues) {
      if (line.values.size() <= index) line.values.resize(index + 1);
      value = &line.values[index];
    } else {
      value = &unused;
    }
    value->clear();
  };
  auto endValue = [&]() {
    ++count;
    value = nullptr;
  };

  std::size_t p = start;
  State state = State::Between;
  for (bool done = false; !done;) {
    const int byte = in.At(p);
    if (byte == kEndOfInput) {
      // The measured bytes are used up: a value still open ends here.
      if (state != State::Between) endValue();
      break;
    }
    switch (state) {
      case State::Between:
        ++p;
        if (byte == separator) {
          beginValue();
          endValue();
        } else if (IsLineEnd(byte)) {
          done = true;
        } else if (byte == '"') {
          beginValue();
          state = State::Quoted;
        } else {
          beginValue();
          value->push_back(static_cast<char>(byte));
          state = State::Bare;
        }
        break;
      case State::Bare:
      case State::Quoted:
        if (state == State::Bare && byte == separator) {
          ++p;
          endValue();
          if (in.At(p) == '"') {
            state = State::Between;
          } else {
            beginValue();  // a new value has begun; the byte looked ahead is handled next
          }
        } else if (byte == '"') {
          ++p;
          const int next = in.At(p);
          if (next == '"') {
            value->push_back('"');
            ++p;
          } else if (next == separator) {
            endValue();
            ++p;
            state = State::Between;
          } else if (state == State::Quoted) {
            endValue();
            state = State::Between;
          } else {
            state = State::Quoted;  // a lone quote inside a bare value is dropped
          }
        } else if (IsLineEnd(byte)) {
          ++p;
          if (state == State::Bare) {
            endValue();
            done = true;
          } else {
            value->push_back('\r');
          }
        } else {
          ++p;
          value->push_back(static_cast<char>(byte));  // in quotes the separator is kept too
        }
        break;
    }
  }

  // Values past count are empty; at least kMinimumValues entries exist.
  if (line.values.size() < CsvLine::kMinimumValues) line.values.resize(CsvLine::kMinimumValues);
  for (std::size_t i = static_cast<std::size_t>(count); i < line.values.size(); ++i) {
    line.values[i].clear();
  }
  line.count = count;
  position_ = start + length;
  return true;
}

int GetNumberOfRecords(CsvReader& reader, bool hasFieldNames) {
  reader.Rewind();
  int lines = 0;
  for (std::size_t length; (length = reader.MeasureCSVLine()) != 0;) {
    reader.Seek(reader.Position() + length);
    ++lines;
  }
  reader.Rewind();
  if (hasFieldNames && lines > 0) --lines;
  return lines;
}

}  // namespace corvella
