/*
 * Pins the arithmetic that turns a finger drag, direction keys or a gamepad stick into steering
 * axes no longer than 1. The on-screen stick keeps state and is driven through Begin, Move and
 * End; the keyboard and dead-zone functions are called directly with values. Most cases are tables
 * whose rows pair an input with the axes expected from it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/sdl/input_mapping.h"
#include "platform/sdl/virtual_joystick.h"

namespace ma {
namespace {

struct Drag {
  Vec2 to;    // relative to where the finger landed
  Vec2 axes;  // expected
};

class SdlVirtualJoystickDrag : public ::testing::TestWithParam<Drag> {};

// Axes are the offset divided by the ring's radius of 100, shortened to length 1 when the finger
// goes past the rim. The drag (-600, 800) is 1000 long and becomes (-0.6, 0.8); clamping each axis
// alone would give (-1, 1) and bend the direction.
TEST_P(SdlVirtualJoystickDrag, KnobStaysInTheRingAndAxesFollowIt) {
  const Drag d = GetParam();
  VirtualJoystick stick(100.0f);
  const Vec2 origin{300.0f, 200.0f};
  stick.Begin(origin);
  stick.Move(origin + d.to);
  EXPECT_NEAR(stick.axes().x, d.axes.x, 1e-4f);
  EXPECT_NEAR(stick.axes().y, d.axes.y, 1e-4f);
  // The small extra allows for float rounding on the rim.
  EXPECT_LE(Length(stick.knob() - origin), 100.0f + 1e-3f);
  EXPECT_NEAR(stick.knob().x, origin.x + d.axes.x * 100.0f, 1e-3f);
  // Moving past the rim must not pull the ring along; only Begin places it.
  EXPECT_EQ(stick.center(), origin);
}

INSTANTIATE_TEST_SUITE_P(
    Drags, SdlVirtualJoystickDrag,
    ::testing::Values(Drag{{0, 0}, {0, 0}}, Drag{{50, 0}, {0.5f, 0}}, Drag{{0, -25}, {0, -0.25f}},
                      Drag{{100, 0}, {1, 0}}, Drag{{300, 0}, {1, 0}},          // clamped to the rim
                      Drag{{-60, 80}, {-0.6f, 0.8f}},                            // exactly on the rim
                      Drag{{-600, 800}, {-0.6f, 0.8f}},                          // far out, same direction
                      Drag{{30, 40}, {0.3f, 0.4f}}));

TEST(SdlVirtualJoystick, ReadsZeroWhenReleasedOrNeverPressed) {
  VirtualJoystick stick(80.0f);
  EXPECT_FALSE(stick.active());
  EXPECT_EQ(stick.axes(), Vec2{});
  stick.Move({500, 500});  // moving without a press does nothing
  EXPECT_EQ(stick.axes(), Vec2{});
  stick.Begin({10, 10});
  // 80 to the right with a radius of 80 is exactly full deflection, so the zero read after End
  // can't be a leftover small value.
  stick.Move({90, 10});
  EXPECT_FLOAT_EQ(stick.axes().x, 1.0f);
  stick.End();
  EXPECT_FALSE(stick.active());
  EXPECT_EQ(stick.axes(), Vec2{});
}

TEST(SdlVirtualJoystick, FloatsToWhereTheNextPressLands) {
  VirtualJoystick stick(50.0f);
  stick.Begin({100, 100});
  stick.End();
  stick.Begin({400, 250});
  // 25 down from the second centre over a radius of 50 gives -0.5; measured from the first centre
  // the stick would be at the rim.
  stick.Move({400, 225});
  EXPECT_EQ(stick.center(), (Vec2{400, 250}));
  EXPECT_FLOAT_EQ(stick.axes().y, -0.5f);
}

// The flags are in the order KeyboardAxes takes them: left, right, up, down.
struct Keys {
  bool l, r, u, d;
  Vec2 axes;
};
class SdlKeyboardAxes : public ::testing::TestWithParam<Keys> {};
TEST_P(SdlKeyboardAxes, DirectionKeysGiveUnitDirections) {
  const Keys k = GetParam();
  const Vec2 a = KeyboardAxes(k.l, k.r, k.u, k.d);
  EXPECT_NEAR(a.x, k.axes.x, 1e-5f);
  EXPECT_NEAR(a.y, k.axes.y, 1e-5f);
}
// One over the square root of two. Diagonals need it on both axes to keep length 1; (1, 1) would
// be about 1.41 long and steer harder than a straight push.
constexpr float kD = 0.70710678f;
// The last row shows that opposite keys cancel before the length is set: left, right and up give a
// full (0, 1), not a shortened one.
INSTANTIATE_TEST_SUITE_P(Keys, SdlKeyboardAxes,
                         ::testing::Values(Keys{false, false, false, false, {0, 0}},
                                           Keys{true, false, false, false, {-1, 0}},
                                           Keys{false, true, false, false, {1, 0}},
                                           Keys{false, false, true, false, {0, 1}},
                                           Keys{false, false, false, true, {0, -1}},
                                           Keys{false, true, true, false, {kD, kD}},
                                           Keys{true, false, false, true, {-kD, -kD}},
                                           Keys{true, true, false, false, {0, 0}},  // opposite keys cancel
                                           Keys{true, true, true, false, {0, 1}}));

struct Stick {
  Vec2 raw;
  Vec2 axes;
};
class SdlGamepadDeadZone : public ::testing::TestWithParam<Stick> {};
// The test works on the stick's length, not on each axis. Beyond 0.25 the rest is stretched back
// to 0 to 1: a length of 0.625 gives (0.625 - 0.25) / 0.75 = 0.5. Output therefore starts from
// zero at the edge instead of jumping to 0.25.
TEST_P(SdlGamepadDeadZone, InsideReadsZeroBeyondRescales) {
  const Stick s = GetParam();
  const Vec2 a = ApplyDeadZone(s.raw, 0.25f);
  EXPECT_NEAR(a.x, s.axes.x, 1e-4f);
  EXPECT_NEAR(a.y, s.axes.y, 1e-4f);
}
INSTANTIATE_TEST_SUITE_P(Sticks, SdlGamepadDeadZone,
                         ::testing::Values(Stick{{0, 0}, {0, 0}}, Stick{{0.2f, 0}, {0, 0}},
                                           Stick{{0.1f, -0.2f}, {0, 0}},   // length 0.22: inside
                                           Stick{{0.25f, 0}, {0, 0}},      // on the edge
                                           Stick{{0.625f, 0}, {0.5f, 0}},  // halfway out
                                           Stick{{1, 0}, {1, 0}}, Stick{{0, -1}, {0, -1}},
                                           Stick{{0.6f, 0.8f}, {0.6f, 0.8f}},  // full push, diagonal
                                           Stick{{1, 1}, {kD, kD}}));        // a corner is still length 1

}  // namespace
}  // namespace ma
