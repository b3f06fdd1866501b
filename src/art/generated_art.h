#pragma once
// The game's pictures, drawn in code at start-up (no image files ship with the game).
// Every picture has a stable name:
//   monster/<m>/<part>/<tier>   m 0..2; part damageLeft, damageRight, body, speedLeft,
//                               speedRight, tail; tier 0..5 (each tier visibly bigger)
//   food/0 .. food/4, foodMonster
//   arena/floor (tiles every 5 world units), arena/border (tiles along the wall)
//   ui/joystickRing, ui/joystickKnob, ui/boost, ui/bite, ui/dna, ui/button (green),
//   ui/buttonPlain, ui/buttonVideo (light gold: a reward video's button), ui/panel, ui/bar, ui/circle, ui/badge (light grey: tinted by the
//   widget's colour), hazard/deadZone, hazard/warningZone, app/icon
//   ui/soundOn, ui/soundOff, ui/social, ui/rate, ui/restart, ui/home, ui/close,
//   ui/starEmpty, ui/starFull
//   ui/plusActive, ui/plusInactive (the shop's buy button), ui/iconDamage,
//   ui/iconHealth, ui/iconSpeed, ui/arrowLeft, ui/arrowRight, ui/lock, ui/video
//   arena/water (beyond the walls, tiles every 6 units), ui/dangerRing, ui/mapPanel,
//   ui/mapDot (white: tinted), ui/pause

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/base/math.h"

namespace ma {

struct Picture {
  int w = 0;
  int h = 0;
  std::vector<std::uint8_t> rgba;  // straight alpha, rows top to bottom
  // Nine-slice border in pixels (0: the picture is stretched whole).
  int slice = 0;
  // Repeats every tile.x by tile.y world units across a sprite (0: stretched).
  Vec2 tile{0.0f, 0.0f};
};

class PictureLibrary {
 public:
  void Add(const std::string& name, Picture picture) { pictures_[name] = std::move(picture); }
  const Picture* Find(const std::string& name) const;
  bool Has(const std::string& name) const { return Find(name) != nullptr; }
  const std::map<std::string, Picture>& all() const { return pictures_; }
  std::size_t size() const { return pictures_.size(); }

 private:
  std::map<std::string, Picture> pictures_;
};

inline constexpr int kArtMonsters = 3;
inline constexpr int kArtTiers = 6;
inline constexpr int kArtFoods = 5;
// The body-part lists, in the order the skin rules use.
inline constexpr const char* kArtParts[] = {"damageLeft", "damageRight", "body",
                                            "speedLeft",  "speedRight",  "tail"};

std::string MonsterPictureName(int monster, const std::string& part, int tier);

// Where a part sits on a creature whose body sprite is 1 × 1 world units (the
// creature's front is +y): local position (z orders: lower in front) and sprite size.
struct PartPlacement {
  Vec3 position;
  Vec2 size;
};
PartPlacement MonsterPartPlacement(const std::string& part);

// Draws every picture.
PictureLibrary GenerateArt();
// The game's icon (the window's, the web app's) drawn at size × size pixels (16 to 1024).
Picture GenerateAppIcon(int size);

// Pieces of GenerateArt, one per family of pictures.
namespace art {
void AddMonsterArt(PictureLibrary& lib);
void AddItemArt(PictureLibrary& lib);
void AddInterfaceArt(PictureLibrary& lib);
void AddMenuArt(PictureLibrary& lib);
void AddShopArt(PictureLibrary& lib);
void AddRoundArt(PictureLibrary& lib);
void AddDangerArt(PictureLibrary& lib);
// A deadly zone's fill comes in frames whose stripes shift along, played in turn.
inline constexpr int kDeadlyFillFrames = 4;
}  // namespace art

// The name of a deadly zone's fill frame (any integer, taken round the frames).
const std::string& DeadlyFillPicture(int frame);

}  // namespace ma
