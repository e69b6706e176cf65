#pragma once
// What a database or an exchange operation needs from its surroundings: someone to show
// messages to, a clock, and the text-form preferences.  Passed by value; the pointers are
// not owned and must outlive their users.

#include "engine/Clock.h"
#include "engine/FormatSettings.h"
#include "engine/UserPrompts.h"

namespace corvella {

struct EngineContext {
  UserPrompts* prompts = &SilentPrompts::Instance();
  const Clock* clock = &Clock::System();
  FormatSettings* formats = &FormatSettings::Process();

  UserPrompts& Prompts() const { return *prompts; }
  const Clock& Time() const { return *clock; }
  FormatSettings& Formats() const { return *formats; }
};

}  // namespace corvella
