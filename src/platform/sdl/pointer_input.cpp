/*
 * Turns pointer events into button clicks, field focus and joystick axes. Handle first drops stale
 * references, then lays out the widgets and works on the press stored under the event's id: Down
 * creates it, Move updates it, Up removes it and may click. The stick is shared, but only a press
 * flagged as joystick moves or ends it from an event. The focus is kept apart from the presses,
 * since typing goes on after the pointer is lifted.
 */
#include "platform/sdl/pointer_input.h"

#include "platform/runtime/game_object.h"
#include "platform/runtime/widgets.h"
#include "platform/runtime/world.h"

namespace ma {
namespace {

Button* LiveButton(const ObjectHandle& handle) {
  GameObject* o = handle.Get();
  return o ? o->GetComponent<Button>() : nullptr;
}

// The button's box in the current layout, if it is still shown.
bool BoxOf(const std::vector<LayoutNode>& layout, const GameObject* o, RectTransform::Box& box) {
  for (const auto& node : layout)
    if (node.object == o) {
      box = node.box;
      return true;
    }
  return false;
}

}  // namespace

InputField* PointerRouter::focused(const World& /*world*/) const {
  GameObject* o = focus_.Get();
  return o ? o->GetComponent<InputField>() : nullptr;
}

void PointerRouter::EndEdit(World& world) {
  InputField* field = focused(world);
  // The focus is cleared before the field ends its edit, so code run by that call would already
  // find no focused field.
  focus_ = ObjectHandle();
  if (field && field->editing()) field->EndEdit();
}

void PointerRouter::SetJoystickEnabled(bool on) {
  joystickEnabled_ = on;
  if (on || !stick_.active()) return;
  stick_.End();
  // The pointer may still be down. Without its flag, later moves and the release leave the stick
  // alone.
  for (auto& [id, press] : presses_) press.joystick = false;
  // There is no World to write to here, so the flag leaves the zeroing to Validate.
  axesToClear_ = true;
}

void PointerRouter::CancelAll(World& world) {
  for (auto& [id, press] : presses_) {
    if (Button* b = LiveButton(press.button)) b->pressed = false;
  }
  presses_.clear();
  stick_.End();
  WriteAxes(world);
  // The axes were just written from the ended stick, which also settles a clear left pending by
  // SetJoystickEnabled.
  axesToClear_ = false;
  EndEdit(world);
}

void PointerRouter::Validate(World& world) {
  if (axesToClear_) {
    WriteAxes(world);
    axesToClear_ = false;
  }
  if (focus_.id() != 0) {
    InputField* field = focused(world);
    if (!field) {
      focus_ = ObjectHandle();
    } else if (!field->isActiveAndEnabled()) {
      // A hidden field is still editing, so it is told to stop; dropping the handle alone would
      // leave it in that state.
      EndEdit(world);
    } else if (!field->editing()) {
      focus_ = ObjectHandle();  // the game ended the edit itself
    }
  }
  for (auto& [id, press] : presses_)
    if (press.button.id() != 0 && !LiveButton(press.button)) press.button = ObjectHandle();
}

void PointerRouter::WriteAxes(World& world) const {
  const Vec2 a = stick_.axes();
  world.input().SetAxis("Horizontal", a.x);
  world.input().SetAxis("Vertical", a.y);
}

void PointerRouter::Release(World& world, const Press& press) {
  if (press.joystick) {
    stick_.End();
    WriteAxes(world);
  }
  if (Button* b = LiveButton(press.button)) b->pressed = false;
}

void PointerRouter::Handle(World& world, const CanvasView& view, const PointerEvent& e) {
  Validate(world);
  // Events count y from the top, the layout from the bottom: on a canvas 720 high, y 700 becomes
  // 20.
  const Vec2 point{e.x, view.height - e.y};
  const auto layout = LayoutWidgets(world, view);
  switch (e.action) {
    case PointerEvent::Action::Down: {
      if (auto it = presses_.find(e.id); it != presses_.end()) {
        Release(world, it->second);  // a lost release: the old press ends without a click
        presses_.erase(it);
      }
      const PointerTarget target = PickPointerTarget(layout, point);
      // Pressing the focused field again keeps its edit going; a press that picks anything else
      // ends it.
      if (focus_.id() != 0 && target.object != focus_.Get()) EndEdit(world);
      Press press;
      if (target.kind == PointerTargetKind::Button) {
        press.button = ObjectHandle(*target.object);
        target.object->GetComponent<Button>()->pressed = true;
      } else if (target.kind == PointerTargetKind::Field) {
        focus_ = ObjectHandle(*target.object);
        auto* field = target.object->GetComponent<InputField>();
        if (!field->editing()) field->BeginEdit();
      } else if (target.kind == PointerTargetKind::None && joystickEnabled_ && !stick_.active() &&
                 point.x < view.width * 0.5f) {
        stick_.Begin(point);
        press.joystick = true;
        WriteAxes(world);
      }
      presses_[e.id] = press;
      break;
    }
    case PointerEvent::Action::Move: {
      auto it = presses_.find(e.id);
      if (it == presses_.end()) break;
      if (it->second.joystick) {
        stick_.Move(point);
        WriteAxes(world);
      }
      if (Button* b = LiveButton(it->second.button)) {
        RectTransform::Box box{};
        // Sliding off a held button lets it come up and sliding back presses it again. A button no
        // longer in the layout counts as left.
        b->pressed = BoxOf(layout, &b->gameObject(), box) && BoxContains(box, point);
      }
      break;
    }
    case PointerEvent::Action::Up: {
      auto it = presses_.find(e.id);
      if (it == presses_.end()) break;
      // Copied because the entry is erased before Release and the click use it. When Click runs,
      // this press is already off the list.
      const Press press = it->second;
      presses_.erase(it);
      if (press.joystick) stick_.Move(point);
      Release(world, press);
      if (Button* b = LiveButton(press.button)) {
        RectTransform::Box box{};
        if (BoxOf(layout, &b->gameObject(), box) && BoxContains(box, point)) b->Click();
      }
      break;
    }
  }
}

}  // namespace ma
