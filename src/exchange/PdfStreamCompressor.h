#pragma once
// A byte sink between a PDF writer and its file that compresses the document's Flate
// streams on worker threads while the writer goes on, and writes everything in order.
// Each stream is inflated as it comes and deflated again at zlib's default level, so a
// writer may store its streams (deflate level 0, see StoredPdfStreams) and leave the
// compressing to the workers: the file gets the very bytes the writer would have made by
// compressing them itself.  The stream's length object gets the new length, and the
// cross-reference table and startxref the offsets the objects moved to.  A stream whose
// length object does not follow it keeps the bytes it came with.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/PdbWriter.h"

namespace corvella {

class PdfStreamCompressor final : public ByteSink {
 public:
  // workers 0: as many as the processor has, up to four.
  explicit PdfStreamCompressor(ByteSink& output, unsigned workers = 0);
  ~PdfStreamCompressor() override;  // stops the workers; what waits is not written
  PdfStreamCompressor(const PdfStreamCompressor&) = delete;
  PdfStreamCompressor& operator=(const PdfStreamCompressor&) = delete;

  bool Write(const std::uint8_t* data, std::size_t size) override;
  // Writes everything that waits, the cross-reference table rewritten; false when the
  // output refused a byte.
  bool Finish();

 private:
  struct Job;
  struct Piece;
  struct Shift;
  enum class Mode { Text, Stored, Flate, Raw, CrossReference };

  void Parse(const char* data, std::size_t size);
  void ScanText();
  bool ResolvePendingLength();
  void StartStream(int lengthObject, std::size_t dataStart);
  static int WalkStored(Job& job);
  void FeedStored(const char* data, std::size_t size);
  void FeedFlate(const char* data, std::size_t size, std::size_t& used);
  void EndFlate(bool complete);
  void TakeText(std::size_t count);
  void Submit(const std::shared_ptr<Job>& job);
  void WorkerLoop();
  bool WriteReady(bool wait);
  // The table with every offset in use and startxref moved; rewritten false (the table
  // returned as it came) when it is not one this can read.
  std::string RewriteCrossReference(const std::string& table, bool& rewritten) const;
  long long ShiftAt(std::uint64_t oldOffset) const;

  ByteSink& output_;
  bool failed_ = false;

  // Parsing, on the writer's thread.
  Mode mode_ = Mode::Text;
  std::string text_;               // bytes not yet made a piece
  std::string handedBack_;         // bytes to be read again in the mode just entered
  std::uint64_t textStart_ = 0;    // the offset text_ starts at, as the writer wrote it
  std::size_t scanned_ = 0;        // text_ before this holds no stream or table start
  std::uint64_t rawLeft_ = 0;      // the bytes of a stream passed on as they are
  std::shared_ptr<Job> current_;   // the stream being inflated
  std::shared_ptr<Job> awaiting_;  // the stream whose length object should come next
  std::deque<Piece> pieces_;       // the output, in order, not yet written
  std::vector<Shift> shifts_;      // where the output's offsets move against the writer's
  std::vector<std::pair<std::uint64_t, long long>> moves_;  // from shifts_, by Finish

  // The workers.
  std::vector<std::thread> workers_;
  std::mutex mutex_;
  std::condition_variable queued_;
  std::condition_variable done_;
  std::deque<std::shared_ptr<Job>> queue_;  // guarded by mutex_
  bool stopping_ = false;                   // guarded by mutex_
};

}  // namespace corvella
