/*
 * Keeps the pause reasons as one bit each, so they overlap freely and setting one twice changes
 * nothing.
 */
#include "app/lib/game_pause.h"

namespace ma {
namespace {

// Parsing and listing both walk this table: a reason left out of it could be set but not parsed or
// reported.
constexpr PauseReason kAll[] = {PauseReason::TabHidden, PauseReason::RotatePrompt, PauseReason::WindowMinimised,
                                PauseReason::WindowUnfocused};

}  // namespace

const char* PauseReasonName(PauseReason reason) {
  switch (reason) {
    case PauseReason::TabHidden: return "tab-hidden";
    case PauseReason::RotatePrompt: return "rotate-prompt";
    case PauseReason::WindowMinimised: return "window-minimised";
    case PauseReason::WindowUnfocused: return "window-unfocused";
  }
  return "?";
}

bool ParsePauseReason(const std::string& name, PauseReason& out) {
  for (PauseReason r : kAll)
    if (name == PauseReasonName(r)) {
      out = r;
      return true;
    }
  return false;
}

// True only on the step between no reason and some: with two reasons set in turn, the first
// returns true and the second false; clearing them gives false, then true.
bool GamePause::Set(PauseReason reason, bool on) {
  const bool was = paused();
  if (on) bits_ = static_cast<std::uint8_t>(bits_ | Bit(reason));
  else bits_ = static_cast<std::uint8_t>(bits_ & ~Bit(reason));
  return was != paused();
}

std::vector<std::string> GamePause::ReasonNames() const {
  std::vector<std::string> names;
  for (PauseReason r : kAll)
    if (Has(r)) names.push_back(PauseReasonName(r));
  return names;
}

}  // namespace ma
