#include "meta/MenuMonsterController.h"

#include "platform/sprite_renderer.h"

namespace ma {

}  // namespace ma
