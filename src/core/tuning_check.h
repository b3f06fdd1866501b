#pragma once
// The check of a tuning document against the table of tuning keys: an unknown key (with
// the known name nearest to it), a value of the wrong form, a value outside its sensible
// range, a list of the wrong length, keys that a missing switch key leaves unread, and
// keys a present switch key turns to 0. One warning per problem, naming the key, the
// value given and the value the game uses, in ASCII (other characters escaped). The
// check only tells: what the game reads stays as the rules give it.

#include <cstddef>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/services/remote_config.h"

namespace ma {

// A document of many problems gives this many warnings, the last one counting the rest.
inline constexpr std::size_t kMaxTuningWarnings = 40;

// The values the remote settings group holds now (the built-in ones before any read)
// stand for the group's keys that a document without baseCostMaxHealth leaves unread.
std::vector<DocumentWarning> CheckTuningDocument(const nlohmann::json& doc);

// The names of every tuning key, for RemoteConfig::SetKnownKeys.
std::vector<std::string> TuningKeyNames();

}  // namespace ma
