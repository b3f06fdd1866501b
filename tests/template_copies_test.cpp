// The three templates the game copies while it runs (a dead zone, a floating "+N" DNA
// label, a damage number), copied by the game's own code: every reference a copy holds
// points into that copy, or at the one outside object it is meant to, never back into
// the template. Each table lists every component the copy carries, so a component added
// to a template has to be added here too.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <typeindex>
#include <vector>

#include "core_fixture.h"
#include "hazards/DeadZoneController.h"
#include "hazards/SpawnerDeadZone.h"
#include "hud/DNAAnimationController.h"
#include "hud/DNAProgressBarController.h"
#include "hud/DamageTxtManager.h"
#include "hud/UIDamageZoneTxtController.h"
#include "hud/damage_label_look.h"
#include "platform/runtime/tween.h"
#include "scene/zone_look.h"

namespace ma {
namespace {

// One reference a copied component holds: where it points, and where it should.
struct CopiedReference {
  std::string what;
  const void* held;
  const void* expected;
};

// A template's copy, what the copy's components reference, and every kind of component
// on the copy (those that hold no reference too).
struct CopyCase {
  const GameObject* original = nullptr;
  GameObject* copy = nullptr;
  std::vector<CopiedReference> references;
  std::vector<std::type_index> components;
};

// Every object and component of a tree, each component by both of its addresses.
void CollectTemplateParts(const GameObject& o, std::vector<const void*>& out) {
  out.push_back(&o);
  for (const auto& c : o.components()) {
    out.push_back(c.get());
    out.push_back(dynamic_cast<const void*>(c.get()));
  }
  for (const GameObject* child : o.children()) CollectTemplateParts(*child, out);
}

void CollectComponentKinds(const GameObject& o, std::vector<std::type_index>& out) {
  for (const auto& c : o.components()) out.emplace_back(typeid(*c));
  for (const GameObject* child : o.children()) CollectComponentKinds(*child, out);
}

template <typename T>
T* CopiedPart(GameObject* o) {
  return o ? o->GetComponent<T>() : nullptr;
}

template <typename T>
T* CopiedChildPart(GameObject* o, const char* name) {
  return o ? CopiedPart<T>(o->FindChild(name)) : nullptr;
}

void ExpectCopyPointsIntoItself(const CopyCase& c) {
  ASSERT_NE(c.original, nullptr);
  ASSERT_NE(c.copy, nullptr) << "the game made no copy";
  ASSERT_NE(c.copy, c.original);
  std::vector<const void*> templateParts;
  CollectTemplateParts(*c.original, templateParts);
  for (const CopiedReference& r : c.references) {
    SCOPED_TRACE(r.what);
    EXPECT_NE(r.expected, nullptr) << "the copy lacks what the reference should point at";
    EXPECT_EQ(r.held, r.expected);
    EXPECT_EQ(std::find(templateParts.begin(), templateParts.end(), r.held), templateParts.end())
        << "points back into the template";
  }
  std::vector<std::type_index> kinds;
  CollectComponentKinds(*c.copy, kinds);
  std::vector<std::type_index> listed = c.components;
  std::sort(kinds.begin(), kinds.end());
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(kinds, listed) << "the copy carries other components than this table checks";
}

class TemplateCopies : public ::testing::Test {
 protected:
  TemplateCopies() { game.Start(); }
  test::CoreGame game;
};

TEST_F(TemplateCopies, ADeadZonePointsIntoItself) {
  SpawnerDeadZone& spawner = *game.scene.spawner;
  spawner.amount = 1;
  spawner.SpawnDeadZone();
  ASSERT_FALSE(spawner.zones.empty());
  CopyCase c;
  c.original = game.scene.deadZoneTemplate;
  c.copy = spawner.zones.back().Get();
  auto* controller = CopiedPart<DeadZoneController>(c.copy);
  auto* look = CopiedPart<ZoneLook>(c.copy);
  ASSERT_NE(controller, nullptr);
  ASSERT_NE(look, nullptr);
  c.references = {
      {"DeadZoneController::sprite", controller->sprite, CopiedPart<SpriteRenderer>(c.copy)},
      {"ZoneLook::zone", look->zone, controller},
      {"ZoneLook::fill", look->fill, CopiedChildPart<SpriteRenderer>(c.copy, "ZoneFill")},
      {"ZoneLook::edge", look->edge, CopiedChildPart<SpriteRenderer>(c.copy, "ZoneEdge")},
  };
  // The zone's own parts, then the fill's and the edge's pictures.
  c.components = {typeid(PhysicsBody),        typeid(SpriteRenderer), typeid(Tween),          typeid(Animator),
                  typeid(DeadZoneController), typeid(ZoneLook),       typeid(SpriteRenderer), typeid(SpriteRenderer)};
  ExpectCopyPointsIntoItself(c);
}

TEST_F(TemplateCopies, AFloatingDnaLabelPointsIntoItself) {
  DNAProgressBarController& bar = *DNAProgressBarController::Link;
  GameObject* spawner = bar.spawnerPlusDNAobj;
  ASSERT_NE(spawner, nullptr);
  const std::size_t before = spawner->children().size();
  bar.SpawnPlusDNAobj();
  ASSERT_EQ(spawner->children().size(), before + 1);
  CopyCase c;
  c.original = bar.plusDNAtemplate;
  c.copy = spawner->children().back();
  auto* label = CopiedPart<DNAAnimationController>(c.copy);
  ASSERT_NE(label, nullptr);
  c.references = {{"DNAAnimationController::dna", label->dna, CopiedPart<Text>(c.copy)}};
  c.components = {typeid(RectTransform), typeid(Text), typeid(DNAAnimationController), typeid(Tween)};
  ExpectCopyPointsIntoItself(c);
}

TEST_F(TemplateCopies, EveryDamageNumberPointsIntoItselfAndAtThePool) {
  DamageTxtManager& numbers = *DamageTxtManager::Link;
  ASSERT_EQ(numbers.poolZones.size(), static_cast<std::size_t>(DamageTxtManager::kPoolSize));
  for (UIDamageZoneTxtController* number : numbers.poolZones) {
    ASSERT_NE(number, nullptr);
    CopyCase c;
    c.original = numbers.damageZoneTemplate;
    c.copy = &number->gameObject();
    auto* look = CopiedPart<DamageLabelLook>(c.copy);
    ASSERT_NE(look, nullptr);
    c.references = {
        {"UIDamageZoneTxtController::poolDamageZonesTxt", number->poolDamageZonesTxt, game.scene.poolDamageTxts},
        {"UIDamageZoneTxtController::damageTxt", number->damageTxt, CopiedPart<Text>(c.copy)},
        {"UIDamageZoneTxtController::anim", number->anim, CopiedPart<Animator>(c.copy)},
        {"DamageLabelLook::animator", look->animator, CopiedPart<Animator>(c.copy)},
        {"DamageLabelLook::text", look->text, CopiedPart<Text>(c.copy)},
        {"DamageLabelLook::label", look->label, CopiedPart<WorldLabel>(c.copy)},
    };
    c.components = {typeid(WorldLabel), typeid(RectTransform), typeid(Text), typeid(Animator)};
    c.components.emplace_back(typeid(UIDamageZoneTxtController));
    c.components.emplace_back(typeid(DamageLabelLook));
    ExpectCopyPointsIntoItself(c);
  }
}

// A component of the scene's own, which a template copy may not take along.
class SceneOnlyPart : public Component {};

// Each game caller of a copy stops quietly when its template is refused: no copy, no
// half-made one, and the game goes on.
TEST(TemplateCopiesRefused, EachGameCallerStopsQuietlyWhenItsTemplateHoldsAPartThatCannotBeCopied) {
  {
    SCOPED_TRACE("the dead-zone spawner");
    test::CoreGame game;
    game.Start();
    game.scene.deadZoneTemplate->AddComponent<SceneOnlyPart>();
    SpawnerDeadZone& spawner = *game.scene.spawner;
    const std::size_t listed = spawner.zones.size();
    const std::uint64_t made = game.world().objectsCreated();
    spawner.amount = 3;
    spawner.SpawnDeadZone();
    EXPECT_EQ(spawner.zones.size(), listed);
    EXPECT_EQ(game.world().objectsCreated(), made);
    game.world().Step();
  }
  {
    SCOPED_TRACE("the floating DNA label");
    test::CoreGame game;
    game.Start();
    DNAProgressBarController& bar = *DNAProgressBarController::Link;
    bar.plusDNAtemplate->AddComponent<SceneOnlyPart>();
    const std::size_t before = bar.spawnerPlusDNAobj->children().size();
    bar.SpawnPlusDNAobj();
    game.world().Step();
    EXPECT_EQ(bar.spawnerPlusDNAobj->children().size(), before);
  }
  {
    SCOPED_TRACE("the damage numbers");
    test::CoreGame game;
    game.Build();
    game.scene.damageTxtManager->damageZoneTemplate->AddComponent<SceneOnlyPart>();
    const std::size_t before = game.scene.poolDamageTxts->children().size();
    game.world().Step();
    DamageTxtManager& numbers = *game.scene.damageTxtManager;
    EXPECT_TRUE(numbers.poolZones.empty());
    EXPECT_EQ(game.scene.poolDamageTxts->children().size(), before);
    numbers.EnableDamageAnimation(*game.scene.enemies[0], 10, 50);  // no label to show: nothing
    game.world().Step();
  }
}

}  // namespace
}  // namespace ma
