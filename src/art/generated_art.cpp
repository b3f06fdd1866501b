/*
 * Fills the picture library family by family and answers lookups by name, along with the naming
 * and placing of monster parts.
 */
#include "art/generated_art.h"

#include <string>

namespace ma {

// The pointer refers into the library, so it must not outlive it, and adding the same name again
// replaces the picture behind it.
const Picture* PictureLibrary::Find(const std::string& name) const {
  auto it = pictures_.find(name);
  return it == pictures_.end() ? nullptr : &it->second;
}

std::string MonsterPictureName(int monster, const std::string& part, int tier) {
  return "monster/" + std::to_string(monster) + "/" + part + "/" + std::to_string(tier);
}

PartPlacement MonsterPartPlacement(const std::string& part) {
  // Weapons in front of the body, limbs and tail behind it.
  if (part == "damageLeft") return {{-0.40f, 0.38f, -0.1f}, {0.7f, 0.7f}};
  if (part == "damageRight") return {{0.40f, 0.38f, -0.1f}, {0.7f, 0.7f}};
  if (part == "speedLeft") return {{-0.42f, -0.08f, 0.1f}, {0.6f, 0.6f}};
  if (part == "speedRight") return {{0.42f, -0.08f, 0.1f}, {0.6f, 0.6f}};
  if (part == "tail") return {{0.0f, -0.50f, 0.2f}, {0.7f, 0.7f}};
  // Unknown names end up here too.
  return {{0.0f, 0.0f, 0.0f}, {1.0f, 1.0f}};  // body
}

// Should two families share a name, the later one wins.
PictureLibrary GenerateArt() {
  PictureLibrary lib;
  art::AddMonsterArt(lib);
  art::AddItemArt(lib);
  art::AddInterfaceArt(lib);
  art::AddMenuArt(lib);
  art::AddShopArt(lib);
  art::AddRoundArt(lib);
  art::AddDangerArt(lib);
  return lib;
}

}  // namespace ma
