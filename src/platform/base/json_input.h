#pragma once
// JSON that comes from outside the game (automation lines, tuning documents from a file,
// the network, the browser or the cache) and JSON that goes out (replies, summaries).
//
// Reading: the whole text must be one JSON value. A text holding a NUL byte is refused
// (the parser would stop there and accept what came before), and so is a value whose
// objects and arrays nest deeper than kMaxJsonDepth levels: copying, comparing or writing
// such a value recurses once per level and would overflow the stack. The depth is
// checked by the parser's callback while it reads, so nothing deep is ever built.
//
// Writing: texts are written as UTF-8 with any invalid byte sequence replaced by U+FFFD,
// so a damaged string (a nickname read from a hand-edited record) never fails a reply.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace ma {

// Levels of objects and arrays: the outermost object is level 1.
inline constexpr int kMaxJsonDepth = 64;

struct JsonInput {
  std::optional<nlohmann::json> value;  // set when the text held one acceptable value
  std::string error;                    // why not, otherwise
};

JsonInput ParseOutsideJson(std::string_view text);

// One line of JSON text (no newline), invalid UTF-8 replaced.
std::string DumpJson(const nlohmann::json& value);

}  // namespace ma
