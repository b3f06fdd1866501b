/*
 * Registers a protocol command that turns a JSON object into a PointerEvent and injects it into
 * the front end, or answers with an error and injects nothing if a required field is unfit.
 */
#include "app/lib/pointer_command.h"

#include <string>

#include <nlohmann/json.hpp>

#include "app/lib/automation.h"
#include "platform/sdl/sdl_frontend.h"

namespace ma {
namespace {

bool ParseAction(const std::string& a, PointerEvent::Action& out) {
  if (a == "down") out = PointerEvent::Action::Down;
  else if (a == "move") out = PointerEvent::Action::Move;
  else if (a == "up") out = PointerEvent::Action::Up;
  else return false;
  return true;
}

}  // namespace

void AddPointerCommand(Automation& automation, SdlFrontend& frontend, World& world) {
  // The handler keeps both references, so the front end and the world must outlive its last call.
  automation.AddCommand("pointer", [&frontend, &world](const nlohmann::json& cmd) {
    auto a = cmd.find("action");
    auto x = cmd.find("x");
    auto y = cmd.find("y");
    if (a == cmd.end() || !a->is_string() || x == cmd.end() || !x->is_number() || y == cmd.end() ||
        !y->is_number())
      return Error("pointer: needs \"action\" (down, move, up), \"x\" and \"y\"");
    PointerEvent e;
    if (!ParseAction(a->get<std::string>(), e.action)) return Error("pointer: action is down, move or up");
    e.x = x->get<float>();
    e.y = y->get<float>();
    // The id is optional: a missing or non-integer one, such as 1.5, leaves the event's default in
    // place.
    if (auto id = cmd.find("id"); id != cmd.end() && id->is_number_integer()) e.id = id->get<std::int64_t>();
    frontend.InjectPointer(world, e);
    return nlohmann::json{{"ok", true}};
  });
}

}  // namespace ma
