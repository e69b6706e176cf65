/*
 * Checks that a PiecePipeline, which makes pieces on a worker thread ahead of the reader, behaves
 * to its reader like the producer behind it. A counting producer gives numbered pieces, so a lost,
 * repeated or swapped piece changes the joined text. Each test calls Restart before its first Next
 * and takes an empty piece as the end. The source is declared before the pipeline, so that it
 * outlives the worker that calls it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>

#include "exchange/PiecePipeline.h"

namespace corvella::test {
namespace {

// Gives count pieces, the i-th being the decimal digits of i followed by a space, and
// throws instead of giving piece failAt.  Counts its calls from any thread.
class CountingProducer final : public ZipPackage::PartProducer {
 public:
  // With failAt left at -1 no piece fails, since next_ counts up from 0.
  explicit CountingProducer(int count, int failAt = -1) : count_(count), failAt_(failAt) {}
  void Restart() override { next_ = 0; }
  std::string_view Next() override {
    ++calls_;
    // The failure comes before next_ moves on, so with failAt 50 the pieces 0 to 49 have been
    // given.
    if (next_ == failAt_) throw std::runtime_error("cannot make the piece");
    if (next_ >= count_) return {};
    // The view points into piece_ and holds only until the next call. The trailing blank also
    // marks where one number ends: 1 and 12 read "1 12 ", not "112".
    piece_ = std::to_string(next_++) + " ";
    return piece_;
  }
  static std::string Expected(int count) {
    std::string all;
    for (int i = 0; i < count; ++i) all += std::to_string(i) + " ";
    return all;
  }
  int Calls() const { return calls_.load(); }

 private:
  const int count_;
  const int failAt_;
  int next_ = 0;
  std::string piece_;
  std::atomic<int> calls_{0};
};

// Appends each piece before asking for the next, as a view need not outlive the following Next.
std::string Drain(PiecePipeline& pipeline) {
  std::string all;
  for (std::string_view piece = pipeline.Next(); !piece.empty(); piece = pipeline.Next()) {
    all += piece;
  }
  return all;
}

TEST(PiecePipeline, HandsOverEveryPieceInOrder) {
  // 0 tests an end without pieces, and 20000 runs far more pieces through than may wait at once.
  for (const int count : {0, 1, 5, 20000}) {
    CountingProducer source(count);
    PiecePipeline pipeline(source);
    pipeline.Restart();
    EXPECT_EQ(Drain(pipeline), CountingProducer::Expected(count)) << count << " pieces";
    EXPECT_TRUE(pipeline.Next().empty()) << "asked again after the end";
  }
}

TEST(PiecePipeline, RestartingGivesEveryPieceAgain) {
  CountingProducer source(1000);
  PiecePipeline pipeline(source);
  pipeline.Restart();
  EXPECT_EQ(pipeline.Next(), "0 ");
  // One piece has been taken and others may already be waiting; the text after this must still
  // begin with "0 ".
  pipeline.Restart();
  EXPECT_EQ(Drain(pipeline), CountingProducer::Expected(1000));
}

TEST(PiecePipeline, StopsTheProducerEarlyWhenDestroyed) {
  CountingProducer source(1000000);
  {
    PiecePipeline pipeline(source);
    pipeline.Restart();
    EXPECT_EQ(pipeline.Next(), "0 ");
  }
  // The worker waits for room after a few pieces; being destroyed ends it there.
  EXPECT_LE(source.Calls(), static_cast<int>(PiecePipeline::kWaitingPieces) + 3);
}

TEST(PiecePipeline, PassesOnWhatTheProducerThrew) {
  CountingProducer source(100, 50);
  PiecePipeline pipeline(source);
  pipeline.Restart();
  std::string got;
  EXPECT_THROW(
      {
        for (std::string_view piece = pipeline.Next(); !piece.empty(); piece = pipeline.Next()) {
          got += piece;
        }
      },
      std::runtime_error);
  EXPECT_EQ(got, CountingProducer::Expected(50));
}

}  // namespace
}  // namespace corvella::test
