#pragma once
// The folder the dead zones live in. It stays active whatever the screens (the zones'
// phases and waves run behind the main menu too), so only the zones' pictures follow
// the arena: drawn while the arena shows, hidden while it does not.

#include "platform/runtime/component.h"

namespace ma {

class GameObject;

class ZoneLayer : public Component {
 public:
  GameObject* arena = nullptr;

  // After the spawner, so a wave placed in this frame is already hidden or shown.
  int executionOrder() const override { return 100; }
  void Update() override;
};

}  // namespace ma
