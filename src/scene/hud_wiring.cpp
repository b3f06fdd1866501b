#include "scene/hud_wiring.h"

#include "creatures/MonstersBattle.h"
#include "hud/DNAAnimationController.h"
#include "hud/DNAProgressBarController.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/tween.h"
#include "platform/runtime/widgets.h"
#include "platform/runtime/world.h"
#include "scene/hud_widgets.h"
#include "scene/palette.h"

namespace ma {
namespace {

// The bar sits at the top centre of the canvas; its "+N" label to its right, and the
// floating labels start just under that label. The three fit between the leaderboard
// and the minimap on the narrowest canvas (1067 wide).
constexpr Vec2 kTopCentre{0.5f, 1.0f};
constexpr Vec2 kBarCentre{0.0f, -48.0f};
constexpr Vec2 kBarSize{280.0f, 30.0f};
constexpr Vec2 kIconCentre{-180.0f, -48.0f};
constexpr Vec2 kRateCentre{195.0f, -48.0f};
constexpr Vec2 kSpawnerCentre{195.0f, -100.0f};
// Bottom right, beside the boost button.
constexpr Vec2 kBottomRight{1.0f, 0.0f};
constexpr Vec2 kBiteCentre{-320.0f, 140.0f};
constexpr Vec2 kBiteSize{150.0f, 150.0f};

}  // namespace

DNAProgressBarController& WireHud(World& world, GameScene& s, MonstersBattle& battle) {
  GameObject& controllerObject = world.CreateObject("DNAProgressBarController");
  auto& dna = *controllerObject.AddComponent<DNAProgressBarController>();

  if (s.objGameInterface) {
    GameObject& hud = *s.objGameInterface;

    GameObject& icon = world.CreateObject("DNAIcon", &hud);
    PlaceWidget(icon, kTopCentre, kIconCentre, {48.0f, 48.0f});
    icon.AddComponent<Image>()->picture = "ui/dna";

    GameObject& bar = world.CreateObject("progressBar", &hud);
    PlaceWidget(bar, kTopCentre, kBarCentre, kBarSize);
    dna.progressBar = bar.AddComponent<ProgressBar>();

    GameObject& rate = world.CreateObject("dnaTxt", &hud);
    PlaceWidget(rate, kTopCentre, kRateCentre, {110.0f, 48.0f});
    Text& rateText = AddLabel(rate, "+1", 36.0f);
    rateText.bold = true;
    rateText.color = kDnaGreen;
    dna.dnaTxt = &rateText;

    GameObject& spawner = world.CreateObject("spawnerPlusDNAobj", &hud);
    PlaceWidget(spawner, kTopCentre, kSpawnerCentre, {120.0f, 44.0f});
    dna.spawnerPlusDNAobj = &spawner;

    // The template stays hidden; each copy is switched on as it is made.
    GameObject& label = AddScreen(world, spawner, "plusDNAtemplate");
    Text& labelText = AddLabel(label, "+2", 32.0f);
    labelText.bold = true;
    labelText.color = kDnaGreen;
    label.AddComponent<DNAAnimationController>()->dna = &labelText;
    // Each copy sinks away from the rate label above it and fades over the second it
    // lives, so the two never cross.
    auto* rise = label.AddComponent<Tween>();
    rise->duration = DNAAnimationController::kLifetime;
    rise->Move({0.0f, 0.0f}, {0.0f, -70.0f}, Ease::OutCubic);
    rise->Fade(1.0f, 0.0f, Ease::InQuad);
    label.SetActive(false);
    dna.plusDNAtemplate = &label;

    Button& bite = AddPictureButton(world, hud, "BiteEnemy", "ui/bite", "", kBottomRight, kBiteCentre, kBiteSize);
    MonstersBattle* b = &battle;
    bite.AddListener([b] { b->BiteEnemy(); });
    battle.biteGameMode.push_back(&bite.gameObject());
  }
  return dna;
}

}  // namespace ma
