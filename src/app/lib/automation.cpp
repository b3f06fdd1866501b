#include "app/lib/automation.h"

#include <cmath>
#include <utility>

#include <spdlog/spdlog.h>

#include "app/lib/ads_command.h"
#include "app/lib/game_host.h"
#include "platform/ndjson_analytics.h"
#include "platform/json_input.h"
#include "platform/remote_config.h"
#include "platform/sprite_renderer.h"
#include "platform/widgets.h"

namespace ma {

using nlohmann::json;

json Error(const std::string& message) { return json{{"error", message}}; }

namespace {

// A required string field.
const std::string* StringField(const json& cmd, const char* key) {
  auto it = cmd.find(key);
  if (it == cmd.end() || !it->is_string()) return nullptr;
  return it->get_ptr<const std::string*>();
}

std::optional<double> NumberField(const json& cmd, const char* key) {
  auto it = cmd.find(key);
  if (it == cmd.end() || !it->is_number()) return std::nullopt;
  const double v = it->get<double>();
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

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
  if (auto* t = o.GetComponent<Text>()) out["text"] = t->text();
  if (auto* f = o.GetComponent<InputField>()) out["text"] = f->text();
  if (auto* img = o.GetComponent<Image>()) {
    out["fill"] = img->fillAmount();
    out["picture"] = img->picture;
  }
  if (auto* s = o.GetComponent<SpriteRenderer>()) {
    out["picture"] = s->sprite.name;
    out["flipX"] = s->flipX;
  }
  if (auto* b = o.GetComponent<Button>()) out["interactable"] = b->interactable;
  if (auto* bar = o.GetComponent<ProgressBar>()) out["value"] = bar->value();
  return out;
}

// Objects may share a name; prefer the one whose button can be clicked, then an active one.
GameObject* FindTarget(World& world, const std::string& name) {
  GameObject* any = nullptr;
  GameObject* active = nullptr;
  for (GameObject* o : world.Objects()) {
    if (o->name() != name) continue;
    if (auto* b = o->GetComponent<Button>(); b && b->clickable()) return o;
    if (!active && o->activeInHierarchy()) active = o;
    if (!any) any = o;
  }
  return active ? active : any;
}

json PrefsJson(const PreferenceStore& prefs) {
  json out = json::object();
  for (const auto& [key, value] : prefs.All()) {
    if (const auto* i = std::get_if<std::int64_t>(&value)) out[key] = *i;
    else out[key] = std::get<std::string>(value);
  }
  return out;
}

}  // namespace

Automation::Automation(GameHost& host) : host_(host) {
  stepper_ = [this](int frames) {
    for (int i = 0; i < frames; ++i) host_.RunFrame();
  };

  handlers_["step"] = [this](const json& cmd) {
    int frames = 1;
    if (cmd.contains("frames")) {
      auto it = cmd.find("frames");
      if (!it->is_number_integer() || it->get<long long>() < 0 || it->get<long long>() > kMaxStepFrames)
        return Error("step: frames must be an integer from 0 to " + std::to_string(kMaxStepFrames));
      frames = static_cast<int>(it->get<long long>());
    }
    stepper_(frames);
    return json{{"ok", true}, {"frame", host_.frames()}};
  };

  handlers_["click"] = [this](const json& cmd) {
    const std::string* target = StringField(cmd, "target");
    if (!target) return Error("click: needs a string \"target\"");
    GameObject* o = FindTarget(host_.world(), *target);
    if (!o) return Error("click: no object named '" + *target + "'");
    auto* button = o->GetComponent<Button>();
    if (!button) return Error("click: '" + *target + "' is not a button");
    if (!button->clickable()) return Error("click: '" + *target + "' is not active and interactable");
    button->Click();
    return json{{"ok", true}};
  };

  handlers_["buttons"] = [this](const json&) {
    json names = json::array();
    for (GameObject* o : host_.world().Objects())
      if (auto* b = o->GetComponent<Button>(); b && b->clickable()) names.push_back(o->name());
    return json{{"buttons", names}};
  };

  handlers_["input"] = [this](const json& cmd) {
    auto h = NumberField(cmd, "horizontal");
    auto v = NumberField(cmd, "vertical");
    if (!h && !v) return Error("input: needs a number \"horizontal\" and/or \"vertical\"");
    if ((cmd.contains("horizontal") && !h) || (cmd.contains("vertical") && !v))
      return Error("input: axes must be finite numbers");
    auto clampAxis = [](double a) { return static_cast<float>(std::fmax(-1.0, std::fmin(1.0, a))); };
    if (h) host_.world().input().SetAxis("Horizontal", clampAxis(*h));
    if (v) host_.world().input().SetAxis("Vertical", clampAxis(*v));
    return json{{"ok", true}};
  };

  handlers_["key"] = [this](const json& cmd) {
    const std::string* key = StringField(cmd, "release");
    if (!key || key->empty()) return Error("key: needs a string \"release\"");
    host_.world().input().ReleaseKey(*key);
    return json{{"ok", true}};
  };

  handlers_["text"] = [this](const json& cmd) {
    const std::string* target = StringField(cmd, "target");
    const std::string* value = StringField(cmd, "value");
    if (!target || !value) return Error("text: needs string \"target\" and \"value\"");
    GameObject* o = FindTarget(host_.world(), *target);
    if (!o) return Error("text: no object named '" + *target + "'");
    auto* field = o->GetComponent<InputField>();
    if (!field) return Error("text: '" + *target + "' is not an input field");
    if (!field->isActiveAndEnabled()) return Error("text: '" + *target + "' is not active");
    field->BeginEdit();
    field->Type(*value);
    field->EndEdit();
    return json{{"ok", true}, {"text", field->text()}};
  };

  handlers_["find"] = [this](const json& cmd) {
    const std::string* name = StringField(cmd, "name");
    if (!name) return Error("find: needs a string \"name\"");
    GameObject* o = FindTarget(host_.world(), *name);
    if (!o) return Error("find: no object named '" + *name + "'");
    return Describe(*o);
  };

  handlers_["prefs"] = [this](const json&) { return json{{"prefs", PrefsJson(host_.prefs())}}; };

  handlers_["remote-config"] = [this](const json& cmd) {
    auto it = cmd.find("values");
    if (it == cmd.end() || !it->is_object()) return Error("remote-config: needs an object \"values\"");
    host_.remote().Offer(*it);
    host_.remote().Poll();
    return json{{"ok", true}};
  };

  handlers_["clock"] = [this](const json& cmd) {
    auto it = cmd.find("utc");
    if (it == cmd.end() || !it->is_number_integer()) return Error("clock: needs an integer \"utc\"");
    host_.clock().Set(it->get<std::int64_t>());
    return json{{"ok", true}};
  };

  handlers_["state"] = [this](const json&) { return host_.State(); };

  AddAdsCommand(*this, host_.ads());

  // The analytics events of this run, in order.
  handlers_["events"] = [this](const json&) { return json{{"events", host_.analytics().events()}}; };

  // The application gaining or losing focus, as the window reports it.
  handlers_["focus"] = [this](const json& cmd) {
    auto it = cmd.find("value");
    if (it == cmd.end() || !it->is_boolean()) return Error("focus: needs a boolean \"value\"");
    // Through the game's pause, as the window's focus goes: losing it pauses the game.
    host_.SetPaused(PauseReason::WindowUnfocused, !it->get<bool>());
    return json{{"ok", true}, {"timeScale", host_.world().timeScale()}, {"paused", host_.paused()}};
  };

  handlers_["quit"] = [this](const json&) {
    quit_ = true;
    return json{{"ok", true}};
  };
}

json Automation::Handle(const std::string& line) {
  JsonInput input = ParseOutsideJson(line);
  if (!input.value) {
    spdlog::warn("automation: refused a line of {} bytes ({})", line.size(), input.error);
    return Error("malformed JSON: " + input.error);
  }
  const json cmd = std::move(*input.value);
  if (!cmd.is_object()) return Error("a command is a JSON object");
  const std::string* name = StringField(cmd, "cmd");
  if (!name) return Error("missing \"cmd\"");
  auto it = handlers_.find(*name);
  if (it == handlers_.end()) return Error("unknown command '" + *name + "'");
  return it->second(cmd);
}

}  // namespace ma
