#include "exchange/PdfStreamCompressor.h"

#include <zlib.h>

#include <algorithm>
#include <cinttypes>
#include <climits>
#include <cstdio>
#include <iterator>
#include <string_view>
#include <system_error>

namespace corvella {

struct PdfStreamCompressor::Job {
  // The writer's thread only:
  z_stream inflater{};
  bool inflating = false;    // the stream is inflated as it comes (it is not stored)
  bool stored = false;       // original is a whole zlib stream of stored blocks
  std::size_t walkedTo = 0;  // the next stored block's header in original
  bool lastBlock = false;    // the block before walkedTo was the last
  std::string original;      // the stream's bytes as they came, until they are not needed
  std::size_t originalSize = 0;
  std::uint64_t offset = 0;    // where they started in the writer's bytes
  int lengthObject = 0;        // the object that holds the stream's length
  bool decided = false;        // whether its length object was found (or will not be)
  bool useCompressed = false;  // ... and so the compressed bytes replace the original ones
  std::string content;         // inflated (a stored stream's by the worker)

  // Guarded by the compressor's mutex_ once submitted:
  bool done = false;
  bool compressedWell = false;
  std::string compressed;  // until written
  std::size_t compressedSize = 0;

  const std::string& Output() const {
    return useCompressed && compressedWell ? compressed : original;
  }
  std::size_t OutputSize() const {
    return useCompressed && compressedWell ? compressedSize : originalSize;
  }
};

struct PdfStreamCompressor::Piece {
  enum class Kind { Text, Stream, Length };
  Kind kind = Kind::Text;
  std::string text;
  std::shared_ptr<Job> job;
};

struct PdfStreamCompressor::Shift {
  std::uint64_t offset = 0;  // in the writer's bytes
  std::shared_ptr<Job> job;
  bool length = false;  // the length's digits, not the stream's bytes
};

namespace {

constexpr std::string_view kStreamStart = "stream\n";
constexpr std::string_view kTableStart = "\nxref\n";
constexpr std::size_t kWaitingJobsPerWorker = 2;

// The bytes zlib's default level makes of content, as deflateInit does; false on failure.
bool Deflate(const std::string& content, std::string& out) {
  if (content.size() > UINT_MAX / 2) return false;
  z_stream stream{};
  if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, MAX_WBITS, 8, Z_DEFAULT_STRATEGY) !=
      Z_OK) {
    return false;
  }
  out.resize(deflateBound(&stream, static_cast<uLong>(content.size())));
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(content.data()));
  stream.avail_in = static_cast<uInt>(content.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  const bool ended = deflate(&stream, Z_FINISH) == Z_STREAM_END;
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return ended;
}

// The number that starts at text[at] (digits only); nullopt-like -1 when there is none.
long long NumberAt(std::string_view text, std::size_t at, std::size_t* end = nullptr) {
  std::size_t i = at;
  long long value = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9' && i - at < 15) {
    value = value * 10 + (text[i] - '0');
    ++i;
  }
  if (i == at) return -1;
  if (end) *end = i;
  return value;
}

// The bytes a zlib stream of stored blocks holds (checked as it came).
std::string StoredContent(const std::string& stream) {
  std::string content;
  for (std::size_t at = 2; at + 5 <= stream.size();) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(stream[at + i]); };
    const std::size_t length = byte(1) | (byte(2) << 8);
    content.append(stream, at + 5, length);
    if (byte(0) & 1) break;
    at += 5 + length;
  }
  return content;
}

bool WriteAll(ByteSink& sink, std::string_view bytes) {
  return bytes.empty() ||
         sink.Write(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

}  // namespace

PdfStreamCompressor::PdfStreamCompressor(ByteSink& output, unsigned workers) : output_(output) {
  if (workers == 0) workers = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
  try {
    for (unsigned i = 0; i < workers; ++i)
      workers_.emplace_back(&PdfStreamCompressor::WorkerLoop, this);
  } catch (const std::system_error&) {
    // The workers that could be started do the work; with none, Submit does it.
  }
}

PdfStreamCompressor::~PdfStreamCompressor() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    queue_.clear();
  }
  queued_.notify_all();
  for (std::thread& worker : workers_) worker.join();
  if (current_ && current_->inflating) inflateEnd(&current_->inflater);
}

bool PdfStreamCompressor::Write(const std::uint8_t* data, std::size_t size) {
  if (failed_) return false;
  Parse(reinterpret_cast<const char*>(data), size);
  return WriteReady(false);
}

void PdfStreamCompressor::Parse(const char* data, std::size_t size) {
  std::string input;  // bytes handed back to be read again in another mode
  while (size > 0) {
    switch (mode_) {
      case Mode::Stored:
        FeedStored(data, size);
        size = 0;
        break;
      case Mode::Flate: {
        std::size_t used = 0;
        FeedFlate(data, size, used);
        data += used;
        size -= used;
        break;
      }
      case Mode::Raw: {
        const std::size_t taken = static_cast<std::size_t>(std::min<std::uint64_t>(rawLeft_, size));
        text_.append(data, taken);
        rawLeft_ -= taken;
        data += taken;
        size -= taken;
        if (rawLeft_ == 0) {
          mode_ = Mode::Text;
          scanned_ = text_.size();
        }
        break;
      }
      case Mode::CrossReference:
        text_.append(data, size);
        size = 0;
        break;
      case Mode::Text:
        text_.append(data, size);
        size = 0;
        ScanText();
        break;
    }
    if (size == 0 && !handedBack_.empty()) {
      input = std::move(handedBack_);
      handedBack_.clear();
      data = input.data();
      size = input.size();
    }
  }
}

void PdfStreamCompressor::ScanText() {
  for (;;) {
    if (awaiting_ && !ResolvePendingLength()) return;
    const std::size_t stream = text_.find(kStreamStart, scanned_);
    const std::size_t table = text_.find(kTableStart, scanned_);
    if (table != std::string::npos && table < stream) {
      TakeText(table + 1);
      mode_ = Mode::CrossReference;
      return;
    }
    if (stream == std::string::npos) {
      const std::size_t keep = kStreamStart.size() - 1;
      scanned_ = std::max(scanned_, text_.size() > keep ? text_.size() - keep : 0);
      return;
    }
    const std::size_t dataStart = stream + kStreamStart.size();
    if (stream < 3 || text_.compare(stream - 3, 3, ">>\n") != 0) {
      scanned_ = stream + 1;  // "endstream", or text that only looks like a start
      continue;
    }
    const std::size_t objectStart = text_.rfind(" obj\n", stream);
    const std::string_view dictionary =
        objectStart == std::string::npos
            ? std::string_view()
            : std::string_view(text_).substr(objectStart, stream - objectStart);
    const std::size_t lengthAt = dictionary.find("/Length ");
    std::size_t numberEnd = 0;
    const long long length =
        lengthAt == std::string_view::npos ? -1 : NumberAt(dictionary, lengthAt + 8, &numberEnd);
    const bool indirect = length >= 0 && dictionary.substr(numberEnd, 4) == " 0 R";
    if (indirect && dictionary.find("/Filter /FlateDecode") != std::string_view::npos &&
        length <= INT_MAX) {
      StartStream(static_cast<int>(length), dataStart);
      return;
    }
    if (length >= 0 && !indirect) {
      // A stream of known length is passed on as it is, its bytes not searched.
      const std::uint64_t have = text_.size() - dataStart;
      if (have >= static_cast<std::uint64_t>(length)) {
        scanned_ = dataStart + static_cast<std::size_t>(length);
        continue;
      }
      rawLeft_ = static_cast<std::uint64_t>(length) - have;
      mode_ = Mode::Raw;
      return;
    }
    scanned_ = dataStart;  // a stream it cannot follow: its bytes stay as they are
  }
}

void PdfStreamCompressor::StartStream(int lengthObject, std::size_t dataStart) {
  TakeText(dataStart);
  auto job = std::make_shared<Job>();
  job->offset = textStart_;
  job->lengthObject = lengthObject;
  current_ = std::move(job);
  mode_ = Mode::Stored;
  handedBack_ = std::move(text_);
  text_.clear();
  scanned_ = 0;
}

// Walks the stored blocks of the stream as its bytes come, leaving the copying of what they
// hold to the worker: 1 when it ended (at walkedTo), 0 when more bytes are needed, -1 when
// it is not a zlib stream of stored blocks.
int PdfStreamCompressor::WalkStored(Job& job) {
  const std::string& bytes = job.original;
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  if (job.walkedTo == 0) {
    if (bytes.size() < 2) return 0;
    // Deflate with a window of at most 32 KB, no preset dictionary, a valid check.
    if ((byte(0) & 0x0F) != 8 || (byte(0) >> 4) > 7 || (byte(1) & 0x20) != 0 ||
        ((byte(0) << 8) | byte(1)) % 31 != 0) {
      return -1;
    }
    job.walkedTo = 2;
  }
  for (;;) {
    const std::size_t at = job.walkedTo;
    if (job.lastBlock) {
      if (bytes.size() < at + 4) return 0;  // the Adler-32 check
      job.walkedTo = at + 4;
      return 1;
    }
    if (bytes.size() < at + 5) return 0;
    // A stored block starts on a byte: the last-block bit, type 00, zero padding.
    if ((byte(at) & 0xFE) != 0) return -1;
    const unsigned length = byte(at + 1) | (byte(at + 2) << 8);
    const unsigned complement = byte(at + 3) | (byte(at + 4) << 8);
    if ((length ^ complement) != 0xFFFF) return -1;
    if (bytes.size() < at + 5 + length) return 0;
    job.lastBlock = (byte(at) & 1) != 0;
    job.walkedTo = at + 5 + length;
  }
}

void PdfStreamCompressor::FeedStored(const char* data, std::size_t size) {
  Job& job = *current_;
  job.original.append(data, size);
  const int walked = WalkStored(job);
  if (walked == 0) return;
  if (walked == 1) {
    handedBack_.assign(job.original, job.walkedTo, std::string::npos);
    job.original.resize(job.walkedTo);
    job.stored = true;
    EndFlate(true);
    return;
  }
  // Compressed after all: inflated as it comes, from its first byte.
  std::string bytes = std::move(job.original);
  job.original.clear();
  if (inflateInit(&job.inflater) != Z_OK) {
    current_.reset();
    mode_ = Mode::Text;
    handedBack_ = std::move(bytes);
    scanned_ = 0;
    return;
  }
  job.inflating = true;
  mode_ = Mode::Flate;
  std::size_t used = 0;
  FeedFlate(bytes.data(), bytes.size(), used);
  if (used < bytes.size()) handedBack_.insert(0, bytes, used, std::string::npos);
}

void PdfStreamCompressor::FeedFlate(const char* data, std::size_t size, std::size_t& used) {
  Job& job = *current_;
  z_stream& stream = job.inflater;
  const std::size_t chunk = std::min<std::size_t>(size, UINT_MAX);
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
  stream.avail_in = static_cast<uInt>(chunk);
  int result = Z_OK;
  while (result == Z_OK) {
    if (job.content.size() - stream.total_out < 16384) {
      job.content.resize(std::max<std::size_t>(2 * job.content.size(), 65536));
    }
    const std::size_t room = std::min<std::size_t>(job.content.size() - stream.total_out, UINT_MAX);
    stream.next_out = reinterpret_cast<Bytef*>(job.content.data() + stream.total_out);
    stream.avail_out = static_cast<uInt>(room);
    result = inflate(&stream, Z_NO_FLUSH);
    if (result == Z_BUF_ERROR || (result == Z_OK && stream.avail_in == 0 && stream.avail_out > 0)) {
      break;  // every byte given is read: the stream goes on in the next write
    }
  }
  used = chunk - stream.avail_in;
  job.original.append(data, used);
  if (result == Z_STREAM_END) {
    EndFlate(true);
  } else if (result != Z_OK && result != Z_BUF_ERROR) {
    // Not a zlib stream after all: its bytes are read again as text.
    handedBack_.assign(data + used, size - used);
    used = size;
    EndFlate(false);
  }
}

void PdfStreamCompressor::EndFlate(bool complete) {
  std::shared_ptr<Job> job = std::move(current_);
  current_.reset();
  if (job->inflating) {
    job->content.resize(job->inflater.total_out);
    inflateEnd(&job->inflater);
    job->inflating = false;
  }
  mode_ = Mode::Text;
  if (!complete) {
    std::string rest = std::move(handedBack_);
    handedBack_ = std::move(job->original);
    handedBack_ += rest;
    scanned_ = 0;
    return;
  }
  job->originalSize = job->original.size();
  textStart_ += job->originalSize;
  shifts_.push_back({job->offset, job, false});
  pieces_.push_back({Piece::Kind::Stream, {}, job});
  awaiting_ = job;
  Submit(job);
}

bool PdfStreamCompressor::ResolvePendingLength() {
  Job& job = *awaiting_;
  const std::string head = "\nendstream\nendobj\n" + std::to_string(job.lengthObject) + " 0 obj\n";
  const std::string digits = std::to_string(job.originalSize);
  const std::string whole = head + digits + "\nendobj\n";
  const std::size_t have = std::min(text_.size(), whole.size());
  if (text_.compare(0, have, whole, 0, have) == 0 && have < whole.size()) return false;
  job.decided = true;
  job.useCompressed = have == whole.size() && text_.compare(0, have, whole) == 0;
  std::shared_ptr<Job> resolved = std::move(awaiting_);
  awaiting_.reset();
  if (job.useCompressed) {
    TakeText(head.size());
    shifts_.push_back({textStart_, resolved, true});
    pieces_.push_back({Piece::Kind::Length, {}, resolved});
    text_.erase(0, digits.size());
    textStart_ += digits.size();
    scanned_ = 0;
  }
  return true;
}

void PdfStreamCompressor::TakeText(std::size_t count) {
  if (count == 0) return;
  pieces_.push_back({Piece::Kind::Text, text_.substr(0, count), nullptr});
  text_.erase(0, count);
  textStart_ += count;
  scanned_ = scanned_ > count ? scanned_ - count : 0;
}

void PdfStreamCompressor::Submit(const std::shared_ptr<Job>& job) {
  if (workers_.empty()) {
    if (job->stored) job->content = StoredContent(job->original);
    job->compressedWell = Deflate(job->content, job->compressed);
    job->compressedSize = job->compressed.size();
    job->done = true;
    job->content = {};
    return;
  }
  std::unique_lock<std::mutex> lock(mutex_);
  // A bounded queue keeps the waiting contents few when the writer is the faster.
  done_.wait(lock, [&] { return queue_.size() < kWaitingJobsPerWorker * workers_.size(); });
  queue_.push_back(job);
  lock.unlock();
  queued_.notify_one();
}

void PdfStreamCompressor::WorkerLoop() {
  for (;;) {
    std::shared_ptr<Job> job;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      queued_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
      if (stopping_) return;
      job = std::move(queue_.front());
      queue_.pop_front();
    }
    done_.notify_all();  // room in the queue
    std::string compressed;
    // The original bytes stay as they are until the writer's thread has written them.
    if (job->stored) job->content = StoredContent(job->original);
    const bool well = Deflate(job->content, compressed);
    std::string().swap(job->content);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      job->compressedSize = compressed.size();
      job->compressed = std::move(compressed);
      job->compressedWell = well;
      job->done = true;
    }
    done_.notify_all();
  }
}

bool PdfStreamCompressor::WriteReady(bool wait) {
  while (!pieces_.empty() && !failed_) {
    Piece& piece = pieces_.front();
    if (piece.kind != Piece::Kind::Text) {
      Job& job = *piece.job;
      if (!job.decided) return true;  // decided by bytes still to come
      if (job.useCompressed) {
        std::unique_lock<std::mutex> lock(mutex_);
        if (!job.done) {
          if (!wait) return true;
          done_.wait(lock, [&] { return job.done; });
        }
      }
    }
    bool written = true;
    switch (piece.kind) {
      case Piece::Kind::Text:
        written = WriteAll(output_, piece.text);
        break;
      case Piece::Kind::Stream:
        written = WriteAll(output_, piece.job->Output());
        break;
      case Piece::Kind::Length:
        written = WriteAll(output_, std::to_string(piece.job->OutputSize()));
        break;
    }
    if (!written) failed_ = true;
    if (piece.kind == Piece::Kind::Stream) {
      std::string().swap(piece.job->compressed);  // their size stays known
      if (piece.job->useCompressed) std::string().swap(piece.job->original);
    }
    pieces_.pop_front();
  }
  return !failed_;
}

bool PdfStreamCompressor::Finish() {
  if (failed_) return false;
  if (mode_ == Mode::Flate || mode_ == Mode::Stored) {
    // The document ended inside a stream: what came of it is passed on as it is.
    EndFlate(false);
    text_ += handedBack_;
    handedBack_.clear();
  }
  if (awaiting_) {
    awaiting_->decided = true;
    awaiting_.reset();
  }
  const bool table = mode_ == Mode::CrossReference;
  std::string tail = std::move(text_);
  text_.clear();
  if (!WriteReady(true)) return false;
  if (table) {
    long long total = 0;
    for (const Shift& shift : shifts_) {
      const std::size_t before = shift.job->originalSize;
      const std::size_t after = shift.job->OutputSize();
      total += shift.length ? static_cast<long long>(std::to_string(after).size()) -
                                  static_cast<long long>(std::to_string(before).size())
                            : static_cast<long long>(after) - static_cast<long long>(before);
      moves_.emplace_back(shift.offset, total);
    }
    bool rewritten = false;
    tail = RewriteCrossReference(tail, rewritten);
    if (!rewritten) {
      failed_ = true;
      return false;
    }
  }
  if (!WriteAll(output_, tail)) failed_ = true;
  return !failed_;
}

long long PdfStreamCompressor::ShiftAt(std::uint64_t oldOffset) const {
  // The moves made before the offset: the last whose place is below it.
  const auto after = std::lower_bound(moves_.begin(), moves_.end(), oldOffset,
                                      [](const std::pair<std::uint64_t, long long>& move,
                                         std::uint64_t offset) { return move.first < offset; });
  return after == moves_.begin() ? 0 : std::prev(after)->second;
}

std::string PdfStreamCompressor::RewriteCrossReference(const std::string& table,
                                                       bool& rewritten) const {
  rewritten = false;
  if (table.compare(0, 5, "xref\n") != 0) return table;
  std::string out = "xref\n";
  out.reserve(table.size());
  std::size_t at = 5;
  for (;;) {
    const std::size_t end = table.find('\n', at);
    if (end == std::string::npos) return table;
    const std::string_view line(table.data() + at, end - at);
    if (line == "trailer") break;
    std::size_t firstEnd = 0;
    std::size_t countEnd = 0;
    if (NumberAt(line, 0, &firstEnd) < 0 || firstEnd >= line.size() || line[firstEnd] != ' ') {
      return table;
    }
    const long long count = NumberAt(line, firstEnd + 1, &countEnd);
    if (count < 0) return table;
    out.append(line);
    out += '\n';
    at = end + 1;
    // Each entry is 20 bytes: a ten-digit offset, the generation and n (in use) or f.
    for (long long i = 0; i < count; ++i, at += 20) {
      if (at + 20 > table.size()) return table;
      const std::string_view entry(table.data() + at, 20);
      const long long old = NumberAt(entry, 0);
      if (entry[17] != 'n' || old < 0) {
        out.append(entry);
        continue;
      }
      char offset[32];
      std::snprintf(offset, sizeof offset, "%010lld",
                    old + ShiftAt(static_cast<std::uint64_t>(old)));
      out += offset;
      out.append(entry.substr(10));
    }
  }
  const std::size_t start = table.find("startxref\n", at);
  if (start == std::string::npos) return table;
  out.append(table, at, start + 10 - at);
  std::size_t numberEnd = 0;
  const long long old = NumberAt(table, start + 10, &numberEnd);
  if (old < 0) return table;
  out += std::to_string(old + ShiftAt(static_cast<std::uint64_t>(old)));
  out.append(table, numberEnd, std::string::npos);
  rewritten = true;
  return out;
}

}  // namespace corvella
