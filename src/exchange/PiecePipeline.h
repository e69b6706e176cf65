#pragma once
// A part producer that runs another producer on a worker thread, so that the next pieces
// are made while the caller compresses the current one.  At most a few pieces wait,
// copied, in a bounded queue; the worker stops early when the pipeline is destroyed.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "exchange/ZipPackage.h"

namespace corvella {

class PiecePipeline final : public ZipPackage::PartProducer {
 public:
  static constexpr std::size_t kWaitingPieces = 4;

  // The source is used only by the worker thread, from Restart until this pipeline is
  // destroyed or restarted; the caller must not touch it, nor anything it reads, meanwhile.
  explicit PiecePipeline(ZipPackage::PartProducer& source);
  ~PiecePipeline() override;  // stops and joins the worker
  PiecePipeline(const PiecePipeline&) = delete;
  PiecePipeline& operator=(const PiecePipeline&) = delete;

  // Stops any running worker and starts a new one from the source's first byte.
  void Restart() override;
  // Waits for the next piece; empty at the end.  Rethrows what the source threw.
  std::string_view Next() override;

 private:
  void Produce();
  void StopWorker();

  ZipPackage::PartProducer& source_;
  std::thread worker_;

  // Guarded by mutex_:
  std::mutex mutex_;
  std::condition_variable madePiece_;
  std::condition_variable tookPiece_;
  std::deque<std::string> waiting_;  // pieces made but not yet taken
  std::vector<std::string> spare_;   // taken pieces whose buffers can be filled again
  bool finished_ = false;            // the worker made its last piece
  bool stopping_ = false;            // the caller wants no more pieces
  std::exception_ptr failure_;

  // Only the caller's thread uses these:
  std::string current_;  // the piece last returned by Next
  bool direct_ = false;   // no worker could be started: Next asks the source itself
};

}  // namespace corvella
