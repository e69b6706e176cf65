#pragma once
// What a long conversion tells of its progress: a start with the work's size, a step now and
// then, an end.  A step may answer that the person asked to stop.  PromptsProgress shows it
// in the progress window of the prompts (which has no way to stop).

#include "engine/TextPattern.h"
#include "engine/UserPrompts.h"

namespace corvella {

class ConversionProgress {
 public:
  virtual ~ConversionProgress() = default;
  virtual void Start(const TextPattern& text, int total) = 0;
  // done of the total so far; false when the conversion is to stop.
  virtual bool Step(int done) = 0;
  virtual void End() = 0;
};

class PromptsProgress final : public ConversionProgress {
 public:
  explicit PromptsProgress(UserPrompts& prompts) : prompts_(prompts) {}
  void Start(const TextPattern& text, int total) override {
    prompts_.ProgressStart(text, 0, total);
  }
  bool Step(int done) override {
    prompts_.ProgressPosition(done);
    return true;
  }
  void End() override { prompts_.ProgressEnd(); }

 private:
  UserPrompts& prompts_;
};

}  // namespace corvella
