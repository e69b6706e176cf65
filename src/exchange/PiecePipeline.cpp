#include "exchange/PiecePipeline.h"

#include <system_error>
#include <utility>

namespace corvella {

PiecePipeline::PiecePipeline(ZipPackage::PartProducer& source) : source_(source) {}

PiecePipeline::~PiecePipeline() { StopWorker(); }

void PiecePipeline::Restart() {
  StopWorker();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (std::string& piece : waiting_) spare_.push_back(std::move(piece));
    waiting_.clear();
    finished_ = false;
    stopping_ = false;
    failure_ = nullptr;
  }
  try {
    worker_ = std::thread(&PiecePipeline::Produce, this);
    direct_ = false;
  } catch (const std::system_error&) {
    // No thread to be had: the caller makes the pieces itself, one after the other.
    direct_ = true;
    source_.Restart();
  }
}

std::string_view PiecePipeline::Next() {
  if (direct_) return source_.Next();
  std::unique_lock<std::mutex> lock(mutex_);
  spare_.push_back(std::move(current_));
  current_.clear();
  madePiece_.wait(lock, [this] { return !waiting_.empty() || finished_; });
  if (waiting_.empty()) {
    if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
    return {};
  }
  current_ = std::move(waiting_.front());
  waiting_.pop_front();
  lock.unlock();
  tookPiece_.notify_one();
  return current_;
}

// The worker thread.  Only the source runs here, and the caller touches neither it nor
// what it reads until the worker is joined, so the queue is the only state to lock.
void PiecePipeline::Produce() {
  std::string buffer;
  try {
    source_.Restart();
    for (;;) {
      const std::string_view piece = source_.Next();
      if (piece.empty()) break;
      buffer.assign(piece.data(), piece.size());
      std::unique_lock<std::mutex> lock(mutex_);
      tookPiece_.wait(lock, [this] { return waiting_.size() < kWaitingPieces || stopping_; });
      if (stopping_) return;
      waiting_.push_back(std::move(buffer));
      // Reuse a taken piece's buffer for the next copy rather than allocate a new one.
      buffer.clear();
      if (!spare_.empty()) {
        buffer = std::move(spare_.back());
        spare_.pop_back();
      }
      lock.unlock();
      madePiece_.notify_one();
    }
  } catch (...) {
    std::lock_guard<std::mutex> lock(mutex_);
    failure_ = std::current_exception();
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    finished_ = true;
  }
  madePiece_.notify_one();
}

void PiecePipeline::StopWorker() {
  if (!worker_.joinable()) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  tookPiece_.notify_one();
  worker_.join();
}

}  // namespace corvella
