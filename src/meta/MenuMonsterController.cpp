#include "meta/MenuMonsterController.h"

#include "platform/runtime/sprite_renderer.h"

namespace ma {

}  // namespace ma
