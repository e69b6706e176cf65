#include "exchange/CsvReader.h"

#include <algorithm>
#include <cstring>

#include "exchange/CsvPlainBytes.h"

namespace corvella {
namespace {

constexpr int kEndOfInput = -1;

enum class State { Between, Bare, Quoted };

bool IsLineEnd(int byte) {
  return byte == '\r' || byte == '\n' || byte == '\0';
}

// Bytes [0, end) read as unsigned values; kEndOfInput at and past end.  The bytes up to
// the end of the whole file may be looked at (never taken), so that runs are found sixteen
// bytes at a time up to the last byte of a line.
class ByteWindow {
 public:
  ByteWindow(std::string_view bytes, std::size_t end)
      : data_(bytes.data()), end_(end), readable_(bytes.size()) {}
  int At(std::size_t index) const {
    return index < end_ ? static_cast<unsigned char>(data_[index]) : kEndOfInput;
  }
  std::size_t End() const { return end_; }
  const char* Data() const { return data_; }
  // The first index at or after from whose byte is marked in stops, or End().  stops marks
  // the double quote, CR, LF, NUL and alsoStop, and nothing else.
  std::size_t SkipRun(std::size_t from, const std::array<bool, 256>& stops, char alsoStop) const {
    from = SkipPlainCsvBytes(data_, from, end_, readable_, alsoStop);
    while (from < end_ && !stops[static_cast<unsigned char>(data_[from])]) ++from;
    return from;
  }

 private:
  const char* data_;
  std::size_t end_;
  std::size_t readable_;
};

// Where a walk over a line stopped.
struct WalkEnd {
  int count = 0;                // values of the line
  std::size_t stop = 0;         // the position after the last byte taken
  bool lineEnded = false;       // stopped at a line end (else at the end of the bytes)
  bool measureDiffers = false;  // a lone double quote inside a bare value (see WalkLine)
};

// Sorts the bytes of one line into values and tells sink about them: Begin(index) starts
// value number index, Append(bytes, n) adds n bytes that lie at bytes in the file, and
// Push(byte) adds a byte that stands for others (a doubled quote, a line end in quotes).
//
// The line ends where MeasureCSVLine says.  Both walks follow the same states except at a
// lone double quote inside a bare value, after which the value walk is in quotes and the
// measure between values.  Walked within a measured length, everything up to it belongs
// to the line; walked to the end of the bytes (untilLineEnd), the walk stops at its own
// line end and gives up at such a quote (measureDiffers), so that the caller can measure
// the line and walk it again within that length.
template <class Sink>
WalkEnd WalkLine(const ByteWindow& in, std::size_t start, int separator,
                 const std::array<bool, 256>& endsBareRun,
                 const std::array<bool, 256>& endsQuotedRun, Sink& sink, bool untilLineEnd) {
  WalkEnd end;
  int& count = end.count;
  auto beginValue = [&]() { sink.Begin(count); };
  auto endValue = [&]() { ++count; };

  std::size_t p = start;
  State state = State::Between;
  for (bool done = false; !done;) {
    if (state != State::Between) {
      // A run of plain bytes joins the value in one go.
      const std::size_t runEnd = state == State::Bare
                                     ? in.SkipRun(p, endsBareRun, static_cast<char>(separator))
                                     : in.SkipRun(p, endsQuotedRun, '"');
      if (runEnd > p) sink.Append(in.Data() + p, runEnd - p);
      p = runEnd;
    }
    const int byte = in.At(p);
    if (byte == kEndOfInput) {
      // The bytes are used up: a value still open ends here.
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
          end.lineEnded = true;
          done = true;
        } else if (byte == '"') {
          beginValue();
          state = State::Quoted;
        } else {
          beginValue();
          sink.Append(in.Data() + p - 1, 1);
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
            sink.Push('"');
            ++p;
          } else if (next == separator) {
            endValue();
            ++p;
            state = State::Between;
          } else if (state == State::Quoted) {
            endValue();
            state = State::Between;
          } else if (untilLineEnd) {
            end.measureDiffers = true;
            end.stop = p;
            return end;
          } else {
            state = State::Quoted;  // a lone quote inside a bare value is dropped
          }
        } else if (IsLineEnd(byte)) {
          ++p;
          if (state == State::Bare) {
            endValue();
            end.lineEnded = true;
            done = true;
          } else {
            sink.Push('\r');
          }
        } else {
          ++p;
          sink.Append(in.Data() + p - 1, 1);  // in quotes the separator is kept too
        }
        break;
    }
  }
  end.stop = p;
  return end;
}

// Keeps the first kMinimumValues values as strings; later ones are dropped.
class StringSink {
 public:
  explicit StringSink(std::vector<std::string>& values) : values_(values) {}
  void Begin(int index) {
    const auto i = static_cast<std::size_t>(index);
    value_ = i < values_.size() ? &values_[i] : &unused_;
    value_->clear();
  }
  void Append(const char* bytes, std::size_t n) { value_->append(bytes, n); }
  void Push(char byte) { value_->push_back(byte); }

 private:
  std::vector<std::string>& values_;
  std::string* value_ = nullptr;
  std::string unused_;
};

// Keeps the first kMinimumValues values as views: into the file where a value is one run
// of its bytes, else into scratch, which must have room for the whole line so that it
// never moves while the line is read (a value is never longer than its bytes in the file).
class ViewSink {
 public:
  ViewSink(CsvLineView& line) : line_(line) { line_.scratch.clear(); }
  void Begin(int index) {
    const auto i = static_cast<std::size_t>(index);
    value_ = i < line_.values.size() ? &line_.values[i] : &unused_;
    *value_ = {};
    inScratch_ = false;
  }
  void Append(const char* bytes, std::size_t n) {
    if (!inScratch_) {
      if (value_->empty()) {
        *value_ = {bytes, n};
        return;
      }
      if (value_->data() + value_->size() == bytes) {
        *value_ = {value_->data(), value_->size() + n};
        return;
      }
      MoveToScratch();
    }
    line_.scratch.append(bytes, n);
    *value_ = {line_.scratch.data() + scratchStart_, line_.scratch.size() - scratchStart_};
  }
  void Push(char byte) {
    if (!inScratch_) MoveToScratch();
    line_.scratch.push_back(byte);
    *value_ = {line_.scratch.data() + scratchStart_, line_.scratch.size() - scratchStart_};
  }

 private:
  void MoveToScratch() {
    scratchStart_ = line_.scratch.size();
    line_.scratch.append(*value_);
    inScratch_ = true;
  }

  CsvLineView& line_;
  std::string_view* value_ = nullptr;
  std::string_view unused_;
  std::size_t scratchStart_ = 0;
  bool inScratch_ = false;
};

// Counts the length of the first kMinimumValues values only, and keeps where each of them
// lies: in the file where it is one run of the file's bytes, else (doubled quotes, line
// ends in quotes) in store, as ViewSink would put it into scratch.
class LengthSink {
 public:
  LengthSink(std::array<std::size_t, CsvLine::kMinimumValues>& lengths,
             std::array<CsvValueSpan, CsvLine::kMinimumValues>& spans, const char* data,
             std::string& store)
      : lengths_(lengths), spans_(spans), data_(data), store_(store) {}
  // A line is walked (again) from its start: what the walk before stored goes.
  void StartLine() {
    if (lineStored_ == kNone) lineStored_ = store_.size();
    store_.resize(lineStored_);
  }
  void EndLine() { lineStored_ = kNone; }
  void Begin(int index) {
    const auto i = static_cast<std::size_t>(index);
    const bool kept = i < lengths_.size();
    length_ = kept ? &lengths_[i] : &unused_;
    span_ = kept ? &spans_[i] : &unusedSpan_;
    *length_ = 0;
    *span_ = {};
    keep_ = kept;
  }
  void Append(const char* bytes, std::size_t n) {
    *length_ += n;
    if (!keep_) return;
    const auto at = static_cast<std::uint32_t>(bytes - data_);
    if (!span_->Stored()) {
      if (span_->length == 0) {
        span_->start = at;
        span_->length = static_cast<std::uint32_t>(n);
        return;
      }
      if (span_->start + span_->length == at) {
        span_->length += static_cast<std::uint32_t>(n);
        return;
      }
      MoveToStore();
    }
    store_.append(bytes, n);
    span_->length += static_cast<std::uint32_t>(n);
  }
  void Push(char byte) {
    ++*length_;
    if (!keep_) return;
    if (!span_->Stored()) MoveToStore();
    store_.push_back(byte);
    ++span_->length;
  }

 private:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  void MoveToStore() {
    const std::size_t at = store_.size();
    store_.append(data_ + span_->start, span_->length);
    span_->start = static_cast<std::uint32_t>(at) | CsvValueSpan::kStored;
  }

  std::array<std::size_t, CsvLine::kMinimumValues>& lengths_;
  std::array<CsvValueSpan, CsvLine::kMinimumValues>& spans_;
  const char* data_;
  std::string& store_;
  std::size_t lineStored_ = kNone;
  std::size_t* length_ = nullptr;
  CsvValueSpan* span_ = nullptr;
  bool keep_ = false;
  std::size_t unused_ = 0;
  CsvValueSpan unusedSpan_;
};

}  // namespace

std::string_view CsvLineView::Value(std::size_t column) const {
  return column < values.size() ? values[column] : std::string_view();
}

const std::string& CsvLine::Value(std::size_t column) const {
  static const std::string kEmpty;
  return column < values.size() ? values[column] : kEmpty;
}

CsvReader::CsvReader(std::string bytes, char separator)
    : CsvReader(MappedFile::FromBytes(std::move(bytes)), separator) {}

CsvReader::CsvReader(std::unique_ptr<MappedFile> file, char separator)
    : file_(std::move(file)), bytes_(file_->Text()), separator_(separator) {
  for (unsigned char special : {'"', '\r', '\n', '\0'}) {
    endsBareRun_[special] = true;
    endsQuotedRun_[special] = true;
  }
  endsBareRun_[static_cast<unsigned char>(separator)] = true;
}

std::optional<CsvReader> CsvReader::Open(const std::filesystem::path& path, char separator) {
  std::unique_ptr<MappedFile> file = MappedFile::OpenRegular(path.string());
  if (!file) return std::nullopt;
  return CsvReader(std::move(file), separator);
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
    // Plain bytes change nothing: skip them in one go.
    if (state == State::Bare) p = in.SkipRun(p, endsBareRun_, separator_);
    if (state == State::Quoted) {
      const void* quote = std::memchr(in.Data() + p, '"', in.End() - p);
      p = quote ? static_cast<std::size_t>(static_cast<const char*>(quote) - in.Data()) : in.End();
    }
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

void CsvReader::Seek(std::size_t position) {
  position_ = position < bytes_.size() ? position : bytes_.size();
  nextIndexedLine_ = static_cast<std::size_t>(
      std::lower_bound(lineStarts_.begin(), lineStarts_.end(), position_) - lineStarts_.begin());
}

int CsvReader::IndexLines() {
  lineStarts_.clear();
  lineValues_.clear();
  spans_.clear();
  stored_.clear();
  longest_.fill(0);
  widestLine_ = 0;
  const ByteWindow in(bytes_, bytes_.size());
  const int separator = static_cast<unsigned char>(separator_);
  std::array<std::size_t, CsvLine::kMinimumValues> lengths{};
  std::array<CsvValueSpan, CsvLine::kMinimumValues> spans{};
  LengthSink sink(lengths, spans, bytes_.data(), stored_);
  // Offsets are kept in 31 bits; a larger text is walked again line by line.
  const bool keepSpans = bytes_.size() <= CsvValueSpan::kLargest;
  position_ = 0;
  while (position_ < bytes_.size()) {
    // One walk finds the line's end and its values' lengths, unless the measure and the
    // values part ways in it: then the line is measured and walked again within that.
    // Every value walked starts its length at 0, and those past count stay out.
    sink.StartLine();
    WalkEnd end = WalkLine(in, position_, separator, endsBareRun_, endsQuotedRun_, sink, true);
    std::size_t length = end.stop - position_;
    if (end.measureDiffers) {
      length = MeasureCSVLine();
      sink.StartLine();
      end = WalkLine(ByteWindow(bytes_, position_ + length), position_, separator, endsBareRun_,
                     endsQuotedRun_, sink, false);
    } else if (end.lineEnded && (in.At(end.stop) == '\r' || in.At(end.stop) == '\n')) {
      ++length;  // a line end takes one more CR or LF with it
    }
    const std::size_t walked = std::min(static_cast<std::size_t>(end.count), lengths.size());
    if (!lineStarts_.empty()) {
      for (std::size_t i = 0; i < walked; ++i) longest_[i] = std::max(longest_[i], lengths[i]);
    }
    widestLine_ = std::max(widestLine_, end.count);
    lineStarts_.push_back(position_);
    sink.EndLine();
    // Where the values lie, so that reading the line needs no walk.
    if (keepSpans) {
      lineValues_.push_back({static_cast<std::uint32_t>(spans_.size()), end.count});
      spans_.insert(spans_.end(), spans.begin(),
                    spans.begin() + static_cast<std::ptrdiff_t>(walked));
    }
    position_ += length;
  }
  const int lines = static_cast<int>(lineStarts_.size());
  lineStarts_.push_back(bytes_.size());
  Rewind();
  return lines;
}

bool CsvReader::AtIndexedLine() {
  // Reading goes forward line by line: the index entry is the next one or nearby.
  while (nextIndexedLine_ < lineStarts_.size() && lineStarts_[nextIndexedLine_] < position_) {
    ++nextIndexedLine_;
  }
  return nextIndexedLine_ + 1 < lineStarts_.size() && lineStarts_[nextIndexedLine_] == position_;
}

std::size_t CsvReader::CurrentLineLength() {
  if (AtIndexedLine()) return lineStarts_[nextIndexedLine_ + 1] - position_;
  return MeasureCSVLine();
}

bool CsvReader::ReadCSVLine(CsvLine& line) {
  const std::size_t length = CurrentLineLength();
  if (length == 0) return false;
  const std::size_t start = position_;
  if (line.values.size() != CsvLine::kMinimumValues) line.values.resize(CsvLine::kMinimumValues);
  StringSink sink(line.values);
  const int count =
      WalkLine(ByteWindow(bytes_, start + length), start, static_cast<unsigned char>(separator_),
               endsBareRun_, endsQuotedRun_, sink, false)
          .count;
  for (std::size_t i = static_cast<std::size_t>(count); i < line.values.size(); ++i) {
    line.values[i].clear();
  }
  line.count = count;
  position_ = start + length;
  return true;
}

bool CsvReader::ReadCSVLine(CsvLineView& line) {
  // Every value read is set afresh; only those the line before had past this one's end
  // are emptied.
  const int before = line.count;
  if (AtIndexedLine() && nextIndexedLine_ < lineValues_.size()) {
    // The index knows where its values lie; those not in the file go to scratch, which
    // has room for them all (they are never longer than the line), so it never moves.
    const LineValues& values = lineValues_[nextIndexedLine_];
    const std::size_t kept =
        std::min(static_cast<std::size_t>(values.count), CsvLine::kMinimumValues);
    line.scratch.clear();
    line.scratch.reserve(lineStarts_[nextIndexedLine_ + 1] - position_);
    for (std::size_t i = 0; i < kept; ++i) {
      const CsvValueSpan span = spans_[values.firstSpan + i];
      if (span.Stored()) {
        const std::size_t at = line.scratch.size();
        line.scratch.append(stored_, span.Offset(), span.length);
        line.values[i] = std::string_view(line.scratch).substr(at);
      } else {
        line.values[i] = bytes_.substr(span.start, span.length);
      }
    }
    line.count = values.count;
    position_ = lineStarts_[nextIndexedLine_ + 1];
  } else {
    const std::size_t length = CurrentLineLength();
    if (length == 0) return false;
    const std::size_t start = position_;
    line.scratch.reserve(length);
    ViewSink sink(line);
    line.count =
        WalkLine(ByteWindow(bytes_, start + length), start, static_cast<unsigned char>(separator_),
                 endsBareRun_, endsQuotedRun_, sink, false)
            .count;
    position_ = start + length;
  }
  const auto kept = [](int count) {
    return std::min(static_cast<std::size_t>(std::max(count, 0)), CsvLine::kMinimumValues);
  };
  std::fill(
      line.values.begin() + static_cast<std::ptrdiff_t>(kept(line.count)),
      line.values.begin() + static_cast<std::ptrdiff_t>(std::max(kept(line.count), kept(before))),
      std::string_view());
  return true;
}

int GetNumberOfRecords(CsvReader& reader, bool hasFieldNames) {
  int lines = reader.IndexLines();
  if (hasFieldNames && lines > 0) --lines;
  return lines;
}

}  // namespace corvella
