/*
 * Answers the automation protocol: a line of JSON comes in, is matched to a handler by its "cmd"
 * field, and a JSON reply goes out. The constructor fills handlers_ from a table of member
 * functions, then adds the ads and replay commands, wrapping the ads one so that accepted commands
 * are recorded. Handlers check their fields before they touch the game through host_, and report a
 * refusal as an object with an "error" key. Objects are addressed by name, which need not be
 * unique, so the lookup helpers rank the candidates.
 */
#include "app/lib/automation.h"

#include <cmath>
#include <optional>
#include <utility>

#include <spdlog/spdlog.h>

#include "app/lib/ads_command.h"
#include "app/lib/game_host.h"
#include "app/lib/replay_command.h"
#include "platform/base/heap_usage.h"
#include "platform/ndjson/ndjson_analytics.h"
#include "platform/base/json_input.h"
#include "platform/services/remote_config.h"
#include "platform/runtime/sprite_renderer.h"
#include "platform/runtime/widgets.h"
#include "platform/runtime/animator.h"
#include "platform/services/audio.h"
#include "app/reports/sound_state.h"
#include "app/reports/state_number.h"

namespace ma {

using nlohmann::json;

// The "error" key is what marks a refusal: the ads wrapper in the constructor looks for it to
// decide whether to record a command.
json Error(const std::string& message) { return json{{"error", message}}; }

namespace {

// A required string field.
const std::string* StringField(const json& cmd, const char* key) {
  // A missing field and one of the wrong type both give null, so callers with an optional field
  // also ask cmd.contains to tell them apart. The pointer refers into cmd.
  auto it = cmd.find(key);
  if (it == cmd.end() || !it->is_string()) return nullptr;
  return it->get_ptr<const std::string*>();
}

// Infinity and NaN count as no number, which keeps them away from the game's input axes.
std::optional<double> NumberField(const json& cmd, const char* key) {
  auto it = cmd.find(key);
  if (it == cmd.end() || !it->is_number()) return std::nullopt;
  const double v = it->get<double>();
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

// Three outcomes in one value: true, false, or empty for both a missing and a mistyped field.
// Callers supply the default with value_or.
std::optional<bool> BoolField(const json& cmd, const char* key) {
  auto it = cmd.find(key);
  if (it == cmd.end() || !it->is_boolean()) return std::nullopt;
  return it->get<bool>();
}

// The braces make a two-element JSON array, [x, y].
json Pair(Vec2 v) { return {StateNumber(v.x), StateNumber(v.y)}; }

// Everything a test may want to read off one object: its transform, and what each of
// its widgets, pictures, animation components and audio sources shows.
json Describe(const GameObject& o) {
  const Vec3 p = o.position();
  json out{{"name", o.name()},
           {"activeSelf", o.activeSelf()},
           {"activeInHierarchy", o.activeInHierarchy()},
           {"tag", o.tag()},
           {"position", {p.x, p.y, p.z}},
           {"rotation", o.rotationZ()}};
  const Vec3 local = o.localPosition();
  out["localPosition"] = {local.x, local.y, local.z};
  out["localDepth"] = StateNumber(local.z);
  if (o.parent()) out["parent"] = o.parent()->name();
  json children = json::array();
  for (const GameObject* child : o.children()) children.push_back(child->name());
  out["children"] = children;
  if (auto* rt = o.GetComponent<RectTransform>()) {
    out["anchorMin"] = Pair(rt->anchorMin);
    out["anchorMax"] = Pair(rt->anchorMax);
    out["offsetMin"] = Pair(rt->offsetMin);
    out["offsetMax"] = Pair(rt->offsetMax);
  }
  if (auto* t = o.GetComponent<Text>()) {
    out["text"] = t->text();
    out["fontSize"] = StateNumber(t->fontSize);
  }
  // An input field writes the same "text" key as a Text component and comes later, so on an object
  // with both the field's value is the one reported.
  if (auto* f = o.GetComponent<InputField>()) {
    out["text"] = f->text();
    out["editing"] = f->editing();
    out["placeholder"] = f->placeholder;
    out["characterLimit"] = f->characterLimit;
  }
  if (auto* img = o.GetComponent<Image>()) {
    out["fill"] = img->fillAmount();
    out["picture"] = img->picture;
  }
  // As with "text", a sprite's name replaces an Image's picture where an object has both.
  if (auto* s = o.GetComponent<SpriteRenderer>()) {
    out["picture"] = s->sprite.name;
    out["flipX"] = s->flipX;
    out["sortingOrder"] = s->sortingOrder;
  }
  if (auto* b = o.GetComponent<Button>()) {
    out["interactable"] = b->interactable;
    out["clickable"] = b->clickable();
  }
  if (auto* bar = o.GetComponent<ProgressBar>()) out["value"] = bar->value();
  if (auto* animator = o.GetComponent<Animator>()) out["animator"] = AnimatorJson(*animator);
  // An object may carry several audio sources, so the components are walked one by one instead of
  // asking for a single one. The key is left out when there are none.
  json sources = json::array();
  for (const auto& c : o.components())
    if (auto* source = dynamic_cast<const AudioSource*>(c.get())) sources.push_back(AudioSourceJson(*source));
  if (!sources.empty()) out["audioSources"] = sources;
  return out;
}

// Objects may share a name; prefer the one whose button can be clicked, then an active one.
GameObject* FindTarget(World& world, const std::string& name) {
  // The predicate does two jobs: it returns true only for a clickable button, and on the way notes
  // the first active object and the first of any kind. With no clickable match the search has seen
  // the candidates, and the notes give the fallback.
  GameObject* any = nullptr;
  GameObject* active = nullptr;
  GameObject* clickable = world.FindObject([&](GameObject& o) {
    if (o.name() != name) return false;
    if (auto* b = o.GetComponent<Button>(); b && b->clickable()) return true;
    if (!active && o.activeInHierarchy()) active = &o;
    if (!any) any = &o;
    return false;
  });
  if (clickable) return clickable;
  return active ? active : any;
}

// The first object of that name below root, depth first, preferring an active one.
GameObject* FindUnder(GameObject& root, const std::string& name) {
  // An explicit stack replaces recursion. Children are pushed in reverse so that the first one is
  // popped first: for a root with children A and B, B then A are pushed, and A's whole subtree is
  // visited before B. The root itself is never a match, even when it bears the name.
  GameObject* any = nullptr;
  std::vector<GameObject*> open{&root};
  while (!open.empty()) {
    GameObject* at = open.back();
    open.pop_back();
    const auto& children = at->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) open.push_back(*it);
    if (at == &root || at->name() != name) continue;
    if (at->activeInHierarchy()) return at;
    if (!any) any = at;
  }
  return any;
}

json WarningsJson(const std::vector<DocumentWarning>& warnings) {
  json list = json::array();
  for (const DocumentWarning& w : warnings)
    list.push_back({{"key", w.key}, {"given", w.given}, {"used", w.used}, {"message", w.message}});
  return list;
}

json PrefsJson(const PreferenceStore& prefs) {
  json out = json::object();
  for (const auto& [key, value] : prefs.All()) {
    // A preference is either an integer or a string; the JSON type in the reply shows which.
    if (const auto* i = std::get_if<std::int64_t>(&value)) out[key] = *i;
    else out[key] = std::get<std::string>(value);
  }
  return out;
}

}  // namespace

// The commands of the protocol, each answered by one member function.
struct Automation::Command {
  // The name is the protocol's word, which may differ from the member function's, as "input" does
  // from SetAxes.
  const char* name;
  json (Automation::*run)(const json& cmd);
};

// A command added here needs no other registration, as the constructor walks the table. Names must
// be unique: a later entry would replace an earlier one in handlers_.
const Automation::Command Automation::kCommands[] = {
    {"step", &Automation::Step},
    {"click", &Automation::ClickButton},
    {"buttons", &Automation::ListButtons},
    {"input", &Automation::SetAxes},
    {"key", &Automation::ReleaseKey},
    {"text", &Automation::TypeText},
    {"find", &Automation::FindObject},
    {"prefs", &Automation::Prefs},
    {"remote-config", &Automation::OfferTuning},
    {"tuning", &Automation::TuningInForce},
    {"clock", &Automation::SetClock},
    {"state", &Automation::State},
    {"events", &Automation::Events},
    {"memory", &Automation::Memory},
    {"focus", &Automation::Focus},
    {"quit", &Automation::Quit},
};

Automation::Automation(GameHost& host) : host_(host) {
  // Stepping goes through a stored function, so the Step command does not depend on how frames are
  // run; this is the plain default.
  stepper_ = [this](int frames) {
    for (int i = 0; i < frames; ++i) host_.RunFrame();
  };
  // The handlers capture `this`, so the object has to stay at its address while they are in use.
  // `run` is copied because `c` exists only during the loop.
  for (const Command& c : kCommands)
    handlers_[c.name] = [this, run = c.run](const json& cmd) { return (this->*run)(cmd); };
  // This has to come before the wrapping below, which takes the registered handler by copy. The
  // copy is what lets the wrapper call the original and not itself once it has taken over the
  // "ads" entry.
  AddAdsCommand(*this, host_.ads());
  // What the networks are told is outside input: the session's replay keeps it.
  handlers_["ads"] = [this, ads = handlers_["ads"]](const json& cmd) {
    // The command runs first and is recorded only if it was accepted, so a refused one leaves no
    // trace in the replay.
    json reply = ads(cmd);
    if (!reply.contains("error")) host_.RecordAds(cmd);
    return reply;
  };
  AddReplayCommands(*this, host_);
}

// Without "frames" one frame is run, and 0 is allowed and runs none. A number too large for long
// long, such as 2^64 - 1, converts to a negative value (here -1) and is refused by the lower
// bound. The frame in the reply is counted after the step.
json Automation::Step(const json& cmd) {
  int frames = 1;
  if (cmd.contains("frames")) {
    auto it = cmd.find("frames");
    if (!it->is_number_integer() || it->get<long long>() < 0 || it->get<long long>() > kMaxStepFrames)
      return Error("step: frames must be an integer from 0 to " + std::to_string(kMaxStepFrames));
    frames = static_cast<int>(it->get<long long>());
  }
  stepper_(frames);
  return json{{"ok", true}, {"frame", host_.frames()}};
}

json Automation::ClickButton(const json& cmd) {
  const std::string* target = StringField(cmd, "target");
  if (!target) return Error("click: needs a string \"target\"");
  GameObject* o = FindTarget(host_.world(), *target);
  if (!o) return Error("click: no object named '" + *target + "'");
  auto* button = o->GetComponent<Button>();
  if (!button) return Error("click: '" + *target + "' is not a button");
  // FindTarget prefers a clickable button, so reaching this error means that no object of this
  // name could be clicked.
  if (!button->clickable()) return Error("click: '" + *target + "' is not active and interactable");
  button->Click();
  return json{{"ok", true}};
}

// Names are listed as they are met, so one shared by two clickable buttons appears twice.
json Automation::ListButtons(const json&) {
  json names = json::array();
  host_.world().ForEachObject([&names](const GameObject& o) {
    if (auto* b = o.GetComponent<Button>(); b && b->clickable()) names.push_back(o.name());
  });
  return json{{"buttons", names}};
}

json Automation::SetAxes(const json& cmd) {
  auto h = NumberField(cmd, "horizontal");
  auto v = NumberField(cmd, "vertical");
  if (!h && !v) return Error("input: needs a number \"horizontal\" and/or \"vertical\"");
  // One good axis does not excuse a bad one: the whole command is refused before either is set. An
  // axis that is not named is left alone.
  if ((cmd.contains("horizontal") && !h) || (cmd.contains("vertical") && !v))
    return Error("input: axes must be finite numbers");
  // Values are limited to -1..1: 2.5 becomes 1, -3 becomes -1, and 0.4 stays.
  auto clampAxis = [](double a) { return static_cast<float>(std::fmax(-1.0, std::fmin(1.0, a))); };
  if (h) host_.world().input().SetAxis("Horizontal", clampAxis(*h));
  if (v) host_.world().input().SetAxis("Vertical", clampAxis(*v));
  return json{{"ok", true}};
}

json Automation::ReleaseKey(const json& cmd) {
  const std::string* key = StringField(cmd, "release");
  if (!key || key->empty()) return Error("key: needs a string \"release\"");
  host_.world().input().ReleaseKey(*key);
  return json{{"ok", true}};
}

// Types a value into a field as a player does, one character (and one change
// notification) at a time, or pastes it whole ("paste":true); "clear":true empties the
// field first; editing ends afterwards unless "end":false. A line with only "end":true
// ends an edit left open.
json Automation::TypeText(const json& cmd) {
  const std::string* target = StringField(cmd, "target");
  if (!target) return Error("text: needs a string \"target\"");
  const std::optional<bool> paste = BoolField(cmd, "paste");
  const std::optional<bool> clear = BoolField(cmd, "clear");
  const std::optional<bool> end = BoolField(cmd, "end");
  if ((cmd.contains("paste") && !paste) || (cmd.contains("clear") && !clear) || (cmd.contains("end") && !end))
    return Error("text: \"paste\", \"clear\" and \"end\" are booleans");
  const std::string* value = StringField(cmd, "value");
  if (cmd.contains("value") && !value) return Error("text: \"value\" is a string");
  // `!end` asks whether "end" was given, not whether it is true. A command with only "end":false
  // therefore passes, changes nothing, and returns the field's text and editing state.
  if (!value && !clear.value_or(false) && !end) return Error("text: needs a string \"value\", \"clear\" or \"end\"");
  GameObject* o = FindTarget(host_.world(), *target);
  if (!o) return Error("text: no object named '" + *target + "'");
  auto* field = o->GetComponent<InputField>();
  if (!field) return Error("text: '" + *target + "' is not an input field");
  if (!field->isActiveAndEnabled()) return Error("text: '" + *target + "' is not active");
  // Clearing comes before the value, so the two together replace the text, while a value alone is
  // entered into the field as it stands. Editing begins only if there is something to change.
  if (value || clear.value_or(false)) {
    field->BeginEdit();
    if (clear.value_or(false)) field->Clear();
    if (value) {
      if (paste.value_or(false)) field->Paste(*value);
      else field->Type(*value);
    }
  }
  // Without "end", the edit is closed only if the field is still editing. An explicit "end":true
  // calls EndEdit even when it is not, and "end":false leaves the edit open for a later command.
  if (end.value_or(true) && (field->editing() || end)) field->EndEdit();
  return json{{"ok", true}, {"text", field->text()}, {"editing", field->editing()}};
}

json Automation::FindObject(const json& cmd) {
  const std::string* name = StringField(cmd, "name");
  if (!name) return Error("find: needs a string \"name\"");
  GameObject* o = nullptr;
  if (cmd.contains("in")) {
    // Names repeat (every bot has its "trsHealthBar"): "in" names an object to search under.
    const std::string* in = StringField(cmd, "in");
    if (!in) return Error("find: \"in\" is a string");
    // The root is picked by the same ranking as any target, and only that one object is searched;
    // others of its name are not tried.
    GameObject* root = FindTarget(host_.world(), *in);
    if (!root) return Error("find: no object named '" + *in + "'");
    o = FindUnder(*root, *name);
    if (!o) return Error("find: no object named '" + *name + "' under '" + *in + "'");
  } else {
    o = FindTarget(host_.world(), *name);
    if (!o) return Error("find: no object named '" + *name + "'");
  }
  return Describe(*o);
}

json Automation::Prefs(const json&) { return json{{"prefs", PrefsJson(host_.prefs())}}; }

// A new tuning document: "values" replaces the document in force, or with
// "merge":true changes only the keys it names (null removes one) and keeps the rest.
json Automation::OfferTuning(const json& cmd) {
  auto it = cmd.find("values");
  if (it == cmd.end() || !it->is_object()) return Error("remote-config: needs an object \"values\"");
  const std::optional<bool> merge = BoolField(cmd, "merge");
  if (cmd.contains("merge") && !merge) return Error("remote-config: \"merge\" is a boolean");
  RemoteConfig& remote = host_.remote();
  DocumentOrigin origin{"automation", ""};
  json doc = *it;
  // A merge starts from a copy of the document in force and patches that. {"a":1,"b":2} patched
  // with {"b":null,"c":3} gives {"a":1,"c":3}; nested objects are merged key by key, while an
  // array is replaced whole.
  if (merge.value_or(false)) {
    const DocumentOrigin& before = remote.origin();
    // The text is built before Offer is called, while `before` still describes the document being
    // merged onto. A source "file" at "t.json" gives "merged onto file t.json".
    origin.where = "merged onto " + before.source + (before.where.empty() ? "" : " " + before.where);
    doc = remote.Document();
    doc.merge_patch(*it);
  }
  remote.Offer(std::move(doc), std::move(origin));
  // Polling at once, and not at some later frame, lets the reply carry the warnings that stand
  // after this offer.
  remote.Poll();
  return json{{"ok", true}, {"warnings", WarningsJson(remote.warnings())}};
}

// The tuning document in force, where it came from, and what its check found.
json Automation::TuningInForce(const json&) {
  const RemoteConfig& remote = host_.remote();
  json reply{{"document", remote.Document()},
             {"source", remote.origin().source},
             {"warnings", WarningsJson(remote.warnings())},
             {"unknownLookups", remote.unknownLookups()}};
  // The place is optional: a document offered whole through this protocol has an empty one, and
  // the key is then left out.
  if (!remote.origin().where.empty()) reply["where"] = remote.origin().where;
  return reply;
}

json Automation::SetClock(const json& cmd) {
  auto it = cmd.find("utc");
  // A fractional number is refused, not rounded.
  if (it == cmd.end() || !it->is_number_integer()) return Error("clock: needs an integer \"utc\"");
  host_.clock().Set(it->get<std::int64_t>());
  return json{{"ok", true}};
}

json Automation::State(const json&) { return host_.State(); }

// The last analytics events of this run, in order, and how many were logged in all.
json Automation::Events(const json&) {
  const NdjsonAnalytics& sink = host_.analytics();
  return json{{"events", sink.events()}, {"logged", sink.logged()}};
}

// The bytes the heap's live allocations hold (-1 where the allocator cannot tell):
// what a long run watches for a leak, untouched by the allocator's caches.
json Automation::Memory(const json&) { return json{{"heapBytes", HeapBytesInUse()}, {"source", HeapUsageSource()}}; }

// The application gaining or losing focus, as the window reports it.
json Automation::Focus(const json& cmd) {
  auto it = cmd.find("value");
  // The command speaks of focus and the host of pausing, so the value is negated: "value":false
  // sets the unfocused reason and true clears it.
  if (it == cmd.end() || !it->is_boolean()) return Error("focus: needs a boolean \"value\"");
  // Through the game's pause, as the window's focus goes: losing it pauses the game.
  host_.SetPaused(PauseReason::WindowUnfocused, !it->get<bool>());
  return json{{"ok", true}, {"timeScale", host_.world().timeScale()}, {"paused", host_.paused()}};
}

json Automation::Quit(const json&) {
  // Only a flag is set, so the reply to this command can still be returned.
  quit_ = true;
  return json{{"ok", true}};
}

json Automation::Handle(const std::string& line) {
  JsonInput input = ParseOutsideJson(line);
  if (!input.value) {
    // The log gets the line's length and the parser's error, not its text, so a huge or garbled
    // line does not fill it.
    spdlog::warn("automation: refused a line of {} bytes ({})", line.size(), input.error);
    return Error("malformed JSON: " + input.error);
  }
  // The parsed command is held here until the handler returns, which keeps the string pointers
  // that handlers take from it valid.
  const json cmd = std::move(*input.value);
  if (!cmd.is_object()) return Error("a command is a JSON object");
  const std::string* name = StringField(cmd, "cmd");
  if (!name) return Error("missing \"cmd\"");
  auto it = handlers_.find(*name);
  if (it == handlers_.end()) return Error("unknown command '" + *name + "'");
  return it->second(cmd);
}

}  // namespace ma
