/*
 * Parses JSON from outside under a depth limit, reporting failures as text instead of exceptions,
 * and writes JSON back out.
 */
#include "platform/base/json_input.h"

#include <utility>

namespace ma {

JsonInput ParseOutsideJson(std::string_view text) {
  JsonInput input;
  if (text.find('\0') != std::string_view::npos) {
    input.error = "the text holds a NUL byte";
    return input;
  }
  bool tooDeep = false;
  // `depth` counts the containers around the event: 0 for the outermost value.
  const nlohmann::json::parser_callback_t limit = [&tooDeep](int depth, nlohmann::json::parse_event_t event,
                                                             nlohmann::json&) {
    // Only opening a container can exceed the limit; other events repeat the verdict so far.
    if (event != nlohmann::json::parse_event_t::object_start && event != nlohmann::json::parse_event_t::array_start)
      return !tooDeep;
    // With kMaxJsonDepth containers already around it, this one would be a level too many.
    if (depth >= kMaxJsonDepth) tooDeep = true;
    return !tooDeep;
  };
  try {
    nlohmann::json value = nlohmann::json::parse(text.begin(), text.end(), limit, true);
    // A false from the callback only discards values and parsing goes on without an exception, so
    // the flag has to be checked here.
    if (tooDeep) {
      input.error = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    } else {
      input.value = std::move(value);
    }
  } catch (const nlohmann::json::exception& e) {
    input.error = tooDeep ? "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels" : e.what();
  }
  return input;
}

std::string DumpJson(const nlohmann::json& value) {
  // Invalid UTF-8 is written as U+FFFD, where the default handler would throw; -1 keeps the output
  // on one line.
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace ma
