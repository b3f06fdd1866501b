// The procedural animation helper: eases, and a Tween moving, scaling and fading the
// object it sits on, over game time.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

#include "platform/runtime/game_object.h"
#include "platform/runtime/sprite_renderer.h"
#include "platform/runtime/tween.h"
#include "platform/runtime/widgets.h"
#include "platform/runtime/world.h"

namespace ma {
namespace {

constexpr float kTol = 1e-4f;

struct EaseCase {
  const char* name;
  Ease ease;
  float t;
  float expected;
};
// GoogleTest finds this by argument lookup and prints the case by name in its messages instead of
// as raw bytes.
void PrintTo(const EaseCase& c, std::ostream* os) { *os << c.name << " at " << c.t; }

class TweenEase : public ::testing::TestWithParam<EaseCase> {};

TEST_P(TweenEase, GivesTheCurveValue) {
  const EaseCase& c = GetParam();
  EXPECT_NEAR(Eased(c.ease, c.t), c.expected, kTol);
}

// By hand: in quad 0.5² = 0.25, out quad 1 - 0.5² = 0.75, in-out quad 2 × 0.25² = 0.125 and then 1
// - 2 × 0.25² = 0.875, out cubic 1 - 0.5³ = 0.875. Inputs outside 0 to 1 are held to the nearer
// end. NaN has its own case because every ordered comparison with it is false, so a simple clamp
// may let it through.
INSTANTIATE_TEST_SUITE_P(
    Curves, TweenEase,
    ::testing::Values(EaseCase{"linear", Ease::Linear, 0.25f, 0.25f}, EaseCase{"in quad", Ease::InQuad, 0.5f, 0.25f},
                      EaseCase{"out quad", Ease::OutQuad, 0.5f, 0.75f},
                      EaseCase{"in-out quad, first half", Ease::InOutQuad, 0.25f, 0.125f},
                      EaseCase{"in-out quad, second half", Ease::InOutQuad, 0.75f, 0.875f},
                      EaseCase{"out cubic", Ease::OutCubic, 0.5f, 0.875f},
                      EaseCase{"out back overshoots", Ease::OutBack, 0.7f, 1.0802f},
                      EaseCase{"pulse peaks at the half", Ease::Pulse, 0.5f, 1.0f},
                      EaseCase{"pulse is back at the end", Ease::Pulse, 1.0f, 0.0f},
                      EaseCase{"below 0 reads 0", Ease::OutQuad, -2.0f, 0.0f},
                      EaseCase{"above 1 reads 1", Ease::InQuad, 3.0f, 1.0f},
                      EaseCase{"NaN reads 0", Ease::Linear, std::numeric_limits<float>::quiet_NaN(), 0.0f}));

// A tween relies on these ends to begin at its first value and finish on its last. The
// overshooting ease must settle on 1 as well; the pulse is left out because it returns to 0.
TEST(TweenEases, EveryEaseButThePulseRunsFromZeroToOne) {
  for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::OutCubic, Ease::OutBack}) {
    EXPECT_NEAR(Eased(e, 0.0f), 0.0f, kTol) << static_cast<int>(e);
    EXPECT_NEAR(Eased(e, 1.0f), 1.0f, kTol) << static_cast<int>(e);
  }
  EXPECT_NEAR(Eased(Ease::Pulse, 0.0f), 0.0f, kTol);
}

// One object with a Tween, stepped one frame (1/60 s) at a time.
class TweenPlay : public ::testing::Test {
 protected:
  // With a duration of one second, n frames are n/60 of the run. The reference lets a test chain
  // Move, Scale and Fade.
  Tween& Make(GameObject& o) {
    auto* t = o.AddComponent<Tween>();
    t->duration = 1.0f;
    return *t;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world_.Step();
  }
  World world_;
};

TEST_F(TweenPlay, MovesAWorldObjectFromWhereItWasAndStopsAtTheEnd) {
  GameObject& o = world_.CreateObject("o");
  o.setLocalPosition({2.0f, 3.0f, 0.5f});
  // The two points are offsets from where the object stood, not places. Halfway gives (2 + 2, 3 -
  // 1) = (4, 2), and the end gives (2 + 4, 3 - 2) = (6, 1).
  Make(o).Move({0.0f, 0.0f}, {4.0f, -2.0f}, Ease::Linear);
  world_.FinishLoading();
  EXPECT_EQ(o.localPosition(), (Vec3{2.0f, 3.0f, 0.5f}));
  Frames(30);
  EXPECT_NEAR(o.localPosition().x, 4.0f, 1e-3f);
  EXPECT_NEAR(o.localPosition().y, 2.0f, 1e-3f);
  EXPECT_FLOAT_EQ(o.localPosition().z, 0.5f);  // depth is left alone
  // That makes 70 frames, ten past the end: the last value is held and the tween no longer plays.
  Frames(40);
  EXPECT_NEAR(o.localPosition().x, 6.0f, kTol);
  EXPECT_NEAR(o.localPosition().y, 1.0f, kTol);
  EXPECT_FALSE(o.GetComponent<Tween>()->playing());
}

TEST_F(TweenPlay, MovesAWidgetByItsEdgeOffsets) {
  GameObject& o = world_.CreateObject("label");
  auto* rt = o.AddComponent<RectTransform>();
  // A centre of (10, 20) and a size of (100, 40) put the lower edges at (-40, 0) and the upper y
  // at 40. The move adds 70 to both y offsets, which keeps the height, and leaves the local
  // position alone.
  rt->SetCentered({0.5f, 0.5f}, {10.0f, 20.0f}, {100.0f, 40.0f});
  Make(o).Move({0.0f, 0.0f}, {0.0f, 70.0f}, Ease::Linear);
  world_.FinishLoading();
  Frames(70);
  EXPECT_NEAR(rt->offsetMin.y, 0.0f + 70.0f, kTol);
  EXPECT_NEAR(rt->offsetMax.y, 40.0f + 70.0f, kTol);
  EXPECT_NEAR(rt->offsetMin.x, -40.0f, kTol);
  EXPECT_EQ(o.localPosition(), (Vec3{}));
}

TEST_F(TweenPlay, FadesTextsImagesAndSpritesFromTheirOwnAlpha) {
  GameObject& o = world_.CreateObject("o");
  auto* text = o.AddComponent<Text>();
  text->color.a = 0.8f;
  GameObject& child = world_.CreateObject("child", &o);
  auto* sprite = child.AddComponent<SpriteRenderer>();
  auto* image = child.AddComponent<Image>();
  Tween& t = Make(o);
  // Needed for the fade to reach the sprite and image, which sit on the child and not on the
  // tween's object.
  t.includeChildren = true;
  t.Fade(1.0f, 0.0f, Ease::Linear);
  world_.FinishLoading();
  Frames(30);
  // The fade multiplies each part's own alpha: 0.8 × 0.5 = 0.4 here, and 1 × 0.5 for the two on
  // the child.
  EXPECT_NEAR(text->color.a, 0.4f, 1e-3f);
  EXPECT_NEAR(sprite->color.a, 0.5f, 1e-3f);
  EXPECT_NEAR(image->color.a, 0.5f, 1e-3f);
  // Stopping midway puts the starting alphas back instead of leaving the half-faded ones.
  t.Stop();
  EXPECT_FLOAT_EQ(text->color.a, 0.8f);
  EXPECT_FLOAT_EQ(sprite->color.a, 1.0f);
}

// A child destroyed while its parent's tween fades it is let go: the tween touches
// neither its memory nor the parts made afterwards (often where the child's were), and
// ends cleanly.
TEST_F(TweenPlay, AFadedChildDestroyedMidwayIsLeftAlone) {
  GameObject& o = world_.CreateObject("o");
  auto* text = o.AddComponent<Text>();
  GameObject& child = world_.CreateObject("child", &o);
  child.AddComponent<Text>()->color.a = 0.6f;
  child.AddComponent<SpriteRenderer>()->color.a = 0.6f;
  Tween& t = Make(o);
  t.includeChildren = true;
  t.Fade(1.0f, 0.0f, Ease::Linear);
  world_.FinishLoading();
  Frames(15);
  world_.Destroy(child);
  Frames(1);  // swept
  GameObject& other = world_.CreateObject("other");
  auto* otherText = other.AddComponent<Text>();
  auto* otherSprite = other.AddComponent<SpriteRenderer>();
  // 15 + 1 + 14 = 30 frames, half of the run, so the remaining text stands at 0.5.
  Frames(14);
  EXPECT_NEAR(text->color.a, 0.5f, 1e-3f);  // the tween goes on for what is left
  EXPECT_FLOAT_EQ(otherText->color.a, 1.0f);
  EXPECT_FLOAT_EQ(otherSprite->color.a, 1.0f);
  // Stop writes starting values back, so it too must skip the parts that went with the child and
  // leave the new ones untouched.
  t.Stop();
  EXPECT_FLOAT_EQ(text->color.a, 1.0f);
  EXPECT_FLOAT_EQ(otherText->color.a, 1.0f);
  EXPECT_FLOAT_EQ(otherSprite->color.a, 1.0f);
}

TEST_F(TweenPlay, WithoutChildrenOnlyTheObjectItselfFades) {
  GameObject& o = world_.CreateObject("o");
  auto* own = o.AddComponent<SpriteRenderer>();
  auto* below = world_.CreateObject("child", &o).AddComponent<SpriteRenderer>();
  Make(o).Fade(1.0f, 0.0f);
  world_.FinishLoading();
  // One frame past the 60 of the run, so the final value is reached exactly.
  Frames(61);
  EXPECT_FLOAT_EQ(own->color.a, 0.0f);
  EXPECT_FLOAT_EQ(below->color.a, 1.0f);
}

TEST_F(TweenPlay, APulseRestartedMidwayComesBackToTheScaleItStartedFrom) {
  GameObject& o = world_.CreateObject("body");
  o.setLocalScale({2.0f, 2.0f});
  Tween& t = Make(o);
  // Leaves Play as the only thing that starts the pulse, so its frames can be counted from the
  // call.
  t.playOnEnable = false;
  t.duration = 0.25f;
  t.Scale({1.0f, 1.0f}, {1.5f, 1.5f}, Ease::Pulse);
  world_.FinishLoading();
  t.Play();
  // The pulse lasts 0.25 s, 15 frames, so 7 frames are close to its middle, where the scale nears
  // 2 × 1.5 = 3.
  Frames(7);  // about the peak
  EXPECT_GT(o.localScale().x, 2.9f);
  // The scale is almost 3 at this moment. Taking that as the new start would leave the object near
  // 3 for good, so the restart must go back to the 2 it had before the first pulse.
  t.Play();  // a second bite before the first pulse is over
  Frames(30);
  EXPECT_FALSE(t.playing());
  EXPECT_NEAR(o.localScale().x, 2.0f, kTol);
  EXPECT_NEAR(o.localScale().y, 2.0f, kTol);
}

struct LoopCase {
  const char* name;
  TweenLoop loop;
  int frames;
  float expectedX;
};
void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.name; }

class TweenLoops : public ::testing::TestWithParam<LoopCase> {};

TEST_P(TweenLoops, KeepPlayingAsTheirLoopSays) {
  const LoopCase& c = GetParam();
  World world;
  GameObject& o = world.CreateObject("o");
  auto* t = o.AddComponent<Tween>();
  t->duration = 1.0f;
  t->loop = c.loop;
  t->Move({0.0f, 0.0f}, {1.0f, 0.0f}, Ease::Linear);
  world.FinishLoading();
  for (int i = 0; i < c.frames; ++i) world.Step();
  EXPECT_NEAR(o.localPosition().x, c.expectedX, 2e-3f);
  // Only a tween that plays once may end by itself; the other two go on for as long as they are
  // stepped.
  EXPECT_EQ(t->playing(), c.loop != TweenLoop::Once);
}

// 90 frames are one and a half runs: once holds 1, repeat is halfway through its second run at
// 0.5, and ping-pong is halfway back at 0.5. At 60 frames ping-pong stands at its turning point,
// 1.
INSTANTIATE_TEST_SUITE_P(Loops, TweenLoops,
                         ::testing::Values(LoopCase{"once holds the end", TweenLoop::Once, 90, 1.0f},
                                           LoopCase{"repeat starts over", TweenLoop::Repeat, 90, 0.5f},
                                           LoopCase{"ping-pong comes back", TweenLoop::PingPong, 90, 0.5f},
                                           LoopCase{"ping-pong at the far end", TweenLoop::PingPong, 60, 1.0f}));

TEST_F(TweenPlay, TheDelayHoldsTheStartValues) {
  GameObject& o = world_.CreateObject("o");
  Tween& t = Make(o);
  t.delay = 0.5f;
  t.Move({1.0f, 0.0f}, {3.0f, 0.0f}, Ease::Linear);
  world_.FinishLoading();
  Frames(20);
  // The delay lasts 30 frames. At frame 20 the object already stands at the first value, 1, and
  // not at its own 0.
  EXPECT_FLOAT_EQ(o.localPosition().x, 1.0f);
  Frames(40);  // 0.5 s into the run
  // 60 frames less the 30 of delay is half the run, halfway from 1 to 3.
  EXPECT_NEAR(o.localPosition().x, 2.0f, 1e-2f);
}

TEST_F(TweenPlay, HidingTheObjectPutsItsValuesBack) {
  GameObject& o = world_.CreateObject("o");
  auto* sprite = o.AddComponent<SpriteRenderer>();
  Make(o).Scale({1.0f, 1.0f}, {3.0f, 3.0f}).Fade(1.0f, 0.2f);
  world_.FinishLoading();
  Frames(30);
  // Makes sure the tween has really changed the scale, since otherwise finding 1 below would prove
  // nothing.
  ASSERT_GT(o.localScale().x, 1.5f);
  // The values must be back as soon as the object is hidden; no step is taken before they are
  // read.
  o.SetActive(false);
  EXPECT_EQ(o.localScale(), (Vec2{1.0f, 1.0f}));
  EXPECT_FLOAT_EQ(sprite->color.a, 1.0f);
}

TEST_F(TweenPlay, CopiesOfAHiddenTemplateEachPlayFromTheirOwnStart) {
  GameObject& parent = world_.CreateObject("spawner");
  GameObject& label = world_.CreateObject("template", &parent);
  auto* text = label.AddComponent<Text>();
  Make(label).Move({0.0f, 0.0f}, {0.0f, 10.0f}, Ease::Linear).Fade(1.0f, 0.0f, Ease::Linear);
  // Hidden before loading ends, so the template's own tween never starts and the copies are made
  // from untouched values.
  label.SetActive(false);
  world_.FinishLoading();

  GameObject& first = *world_.Instantiate(label, &parent);
  // Placed before it is shown, because the tween takes its start from where the object stands when
  // it begins to play.
  first.setLocalPosition({5.0f, 0.0f, 0.0f});
  first.SetActive(true);
  Frames(30);
  GameObject& second = *world_.Instantiate(label, &parent);
  second.SetActive(true);
  Frames(15);
  // The first copy has played 45 frames, 0.75 of the run, and rises 7.5. The second has played 15,
  // so it rises 2.5 and its alpha is 0.75: neither shares the other's clock or start.
  EXPECT_NEAR(first.localPosition().y, 7.5f, 1e-2f);
  EXPECT_FLOAT_EQ(first.localPosition().x, 5.0f);
  EXPECT_NEAR(second.localPosition().y, 2.5f, 1e-2f);
  EXPECT_NEAR(second.GetComponent<Text>()->color.a, 0.75f, 1e-2f);
  EXPECT_FLOAT_EQ(text->color.a, 1.0f);  // the template itself never played
}

}  // namespace
}  // namespace ma
