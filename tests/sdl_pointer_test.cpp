/*
 * Feeds made-up pointer events to a PointerRouter over a small World and checks what they click,
 * focus or steer; further tests check the canvas scale and the widget boxes that CanvasView and
 * LayoutWidgets give. Events pass through Handle with the world and the view, and their effects
 * are read back from the log in clicks_, the widgets' own state, the joystick and the world's
 * input axes. Down, Move and Up of one gesture must carry the same id, since the router follows
 * several fingers at once.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/game_object.h"
#include "platform/sdl/pointer_input.h"
#include "platform/sdl/ui_layout.h"
#include "platform/runtime/sprite_renderer.h"
#include "platform/runtime/widgets.h"
#include "platform/runtime/world.h"

namespace ma {
namespace {

using Action = PointerEvent::Action;

// A 1280 × 720 canvas; pointer y counts from the top, boxes from the bottom.
class SdlPointerRouter : public ::testing::Test {
 protected:
  SdlPointerRouter() {
    canvas_ = &world_.CreateObject("canvas");
    canvas_->AddComponent<Canvas>();
  }

  // A button centred at (x, y) in pointer coordinates.
  Button* AddButton(const std::string& name, float x, float y, float w, float h, GameObject* parent = nullptr) {
    GameObject& o = world_.CreateObject(name, parent ? parent : canvas_);
    // Anchoring at {0, 0} measures the centre from the bottom left corner, so y is flipped: a
    // button at pointer y 300 is centred at canvas y 420.
    o.AddComponent<RectTransform>()->SetCentered({0, 0}, {x, 720.0f - y}, {w, h});
    o.AddComponent<Image>();
    auto* b = o.AddComponent<Button>();
    // The name is captured by value because the listener outlives the reference parameter.
    // Appending to one string records the order of clicks and shows a repeated one.
    b->AddListener([this, name] { clicks_ += name + ";"; });
    return b;
  }
  void Send(Action a, float x, float y, std::int64_t id = 1) { router_.Handle(world_, view_, {a, x, y, id}); }
  void Tap(float x, float y, std::int64_t id = 1) {
    Send(Action::Down, x, y, id);
    Send(Action::Up, x, y, id);
  }
  // Reads the axis from the world's input and not from the router, so the tests see what game code
  // would see.
  float H() const { return world_.input().GetAxis("Horizontal"); }
  float V() const { return world_.input().GetAxis("Vertical"); }

  World world_;
  GameObject* canvas_ = nullptr;
  CanvasView view_;
  // A drag of 100 canvas units gives a full axis; shorter drags give their share, so 50 units read
  // as 0.5.
  PointerRouter router_{100.0f};
  std::string clicks_;
};

TEST_F(SdlPointerRouter, ATapClicksTheTopmostButtonOnly) {
  AddButton("under", 900, 300, 200, 100);
  AddButton("over", 950, 300, 200, 100);  // created later: drawn on top
  // The buttons span x 800 to 1000 and 850 to 1050, so 960 lies in both while 820 lies in the
  // first alone.
  Tap(960, 300);
  EXPECT_EQ(clicks_, "over;");
  Tap(820, 300);  // only the lower one is here
  EXPECT_EQ(clicks_, "over;under;");
  Tap(1200, 650);  // nothing here
  EXPECT_EQ(clicks_, "over;under;");
}

TEST_F(SdlPointerRouter, ACanvasWithAHigherSortingOrderIsOnTop) {
  GameObject& front = world_.CreateObject("front");
  front.AddComponent<Canvas>()->sortingOrder = 5;
  AddButton("frontButton", 900, 300, 200, 100, &front);
  canvas_->GetComponent<Canvas>()->sortingOrder = 0;
  AddButton("backButton", 900, 300, 200, 100);  // created after, but on the lower canvas
  Tap(900, 300);
  EXPECT_EQ(clicks_, "frontButton;");
}

TEST_F(SdlPointerRouter, WhatCoversAButtonBlocksIt) {
  AddButton("covered", 900, 300, 200, 100);
  // Spans x 850 to 950 inside the covered button's 800 to 1000, so a press at 900 meets the locked
  // one and a press at 980 misses it.
  Button* locked = AddButton("locked", 900, 300, 100, 60);
  locked->interactable = false;
  Tap(900, 300);
  EXPECT_EQ(clicks_, "");
  Tap(980, 300);  // outside the locked one: reaches the one below
  EXPECT_EQ(clicks_, "covered;");

  GameObject& panel = world_.CreateObject("panel", canvas_);
  // Canvas y 420 is pointer y 300, so the panel spans x 950 to 1010 there and covers the press at
  // 980.
  panel.AddComponent<RectTransform>()->SetCentered({0, 0}, {980, 420}, {60, 60});
  auto* image = panel.AddComponent<Image>();
  Tap(980, 300);
  EXPECT_EQ(clicks_, "covered;") << "an image that takes rays blocks";
  image->raycastTarget = false;
  Tap(980, 300);
  EXPECT_EQ(clicks_, "covered;covered;") << "a decoration lets presses through";
}

TEST_F(SdlPointerRouter, HiddenButtonsAreNotHit) {
  Button* b = AddButton("b", 900, 300, 200, 100);
  b->gameObject().SetActive(false);
  Tap(900, 300);
  // The second case swaps the roles: the button itself is active again, but its parent canvas is
  // not, and that must hide it as well.
  canvas_->SetActive(false);
  b->gameObject().SetActive(true);
  Tap(900, 300);
  EXPECT_EQ(clicks_, "");
}

TEST_F(SdlPointerRouter, AChildOfAButtonPassesThePressToIt) {
  Button* b = AddButton("withLabel", 900, 300, 200, 100);
  GameObject& label = world_.CreateObject("label", &b->gameObject());
  // Centred on the button and smaller than it, so the tap lands on the label first. The label has
  // no Button of its own, and the press has to climb to its parent.
  label.AddComponent<RectTransform>()->SetCentered({0.5f, 0.5f}, {0, 0}, {150, 60});
  label.AddComponent<Image>();  // an icon on the button
  label.AddComponent<Text>()->setText("GO");
  Tap(900, 300);
  EXPECT_EQ(clicks_, "withLabel;");
}

TEST_F(SdlPointerRouter, AClickNeedsTheReleaseInsideAndShowsThePress) {
  Button* b = AddButton("b", 900, 300, 200, 100);
  Send(Action::Down, 900, 300);
  EXPECT_TRUE(b->pressed);
  // The button ends at x 1000, so this leaves it with the pointer still down. The pressed look
  // must go at once, before any release.
  Send(Action::Move, 1200, 300);
  EXPECT_FALSE(b->pressed);
  Send(Action::Up, 1200, 300);
  EXPECT_EQ(clicks_, "");
  Send(Action::Down, 900, 300);
  Send(Action::Move, 1200, 300);
  Send(Action::Move, 950, 320);  // back inside
  EXPECT_TRUE(b->pressed);
  Send(Action::Up, 950, 320);
  EXPECT_FALSE(b->pressed);
  EXPECT_EQ(clicks_, "b;");
}

TEST_F(SdlPointerRouter, ADragOnTheFreeLeftHalfSteers) {
  Send(Action::Down, 300, 400);
  EXPECT_TRUE(router_.joystick().active());
  EXPECT_FLOAT_EQ(H(), 0.0f);
  Send(Action::Move, 350, 400);  // 50 px right of the press: half way
  EXPECT_FLOAT_EQ(H(), 0.5f);
  EXPECT_FLOAT_EQ(V(), 0.0f);
  // The drag is 300 units against a radius of 100, so the axis stops at 1 and does not read 3.
  Send(Action::Move, 300, 100);  // far up (y counts down): clamped to the rim
  EXPECT_FLOAT_EQ(H(), 0.0f);
  EXPECT_FLOAT_EQ(V(), 1.0f);
  Send(Action::Up, 300, 100);
  EXPECT_FALSE(router_.joystick().active());
  EXPECT_FLOAT_EQ(V(), 0.0f);
}

TEST_F(SdlPointerRouter, TheRightHalfAndButtonsDoNotStartTheJoystick) {
  // The canvas is 1280 wide, so x 700 is just right of the middle at 640.
  Send(Action::Down, 700, 400);
  EXPECT_FALSE(router_.joystick().active());
  Send(Action::Up, 700, 400);
  // This button lies in the left half, where a free press would steer, so it shows that widgets
  // are tried before the joystick.
  AddButton("left", 200, 600, 120, 120);
  Send(Action::Down, 200, 600);
  EXPECT_FALSE(router_.joystick().active());
  Send(Action::Up, 200, 600);
  EXPECT_EQ(clicks_, "left;");
  router_.SetJoystickEnabled(false);
  Send(Action::Down, 300, 300);
  EXPECT_FALSE(router_.joystick().active());
}

TEST_F(SdlPointerRouter, OneFingerSteersWhileAnotherPressesABoost) {
  AddButton("btnTempSpeed", 1100, 550, 160, 160);
  Send(Action::Down, 300, 400, 1);
  Send(Action::Move, 200, 400, 1);
  Send(Action::Down, 1100, 550, 2);  // second finger
  // The ring stays centred where finger 1 went down, at x 300, so 220 is 80 units to the left and
  // gives -0.8. The other finger's press in between must not disturb that.
  Send(Action::Move, 220, 400, 1);
  Send(Action::Up, 1100, 550, 2);
  EXPECT_EQ(clicks_, "btnTempSpeed;");
  EXPECT_TRUE(router_.joystick().active());
  EXPECT_FLOAT_EQ(H(), -0.8f);
  Send(Action::Down, 400, 300, 3);  // a third finger on the left does not move the ring
  Send(Action::Move, 500, 300, 3);
  EXPECT_FLOAT_EQ(H(), -0.8f);
  // The centre is kept in canvas coordinates: pointer y 400 becomes 720 - 400 = 320.
  EXPECT_EQ(router_.joystick().center(), (Vec2{300, 320}));
  Send(Action::Up, 220, 400, 1);
  EXPECT_FLOAT_EQ(H(), 0.0f);
}

TEST_F(SdlPointerRouter, AFieldTakesFocusAndLosesItToAPressElsewhere) {
  GameObject& o = world_.CreateObject("nickname", canvas_);
  // In pointer coordinates the field spans x 440 to 840 and y 270 to 330, so (640, 300) hits it
  // and (1000, 650) does not.
  o.AddComponent<RectTransform>()->SetCentered({0, 0}, {640, 420}, {400, 60});
  auto* field = o.AddComponent<InputField>();
  std::string ended;
  // Each end of an edit adds one bracketed entry, so ending it twice would show as well as a wrong
  // text.
  field->onEndEdit.push_back([&](const std::string& t) { ended += "[" + t + "]"; });
  Tap(640, 300);
  EXPECT_TRUE(field->editing());
  EXPECT_EQ(router_.focused(world_), field);
  field->Type("Rex");
  Tap(640, 300);  // pressing the field again keeps it
  EXPECT_TRUE(field->editing());
  EXPECT_EQ(ended, "");
  Tap(1000, 650);
  EXPECT_FALSE(field->editing());
  EXPECT_EQ(router_.focused(world_), nullptr);
  EXPECT_EQ(ended, "[Rex]");
}

TEST_F(SdlPointerRouter, AHiddenFieldEndsItsEdit) {
  GameObject& o = world_.CreateObject("nickname", canvas_);
  o.AddComponent<RectTransform>()->SetCentered({0, 0}, {640, 420}, {400, 60});
  auto* field = o.AddComponent<InputField>();
  int ended = 0;
  field->onEndEdit.push_back([&](const std::string&) { ++ended; });
  Tap(640, 300);
  o.SetActive(false);
  // No pointer event follows the hiding, so it is this call that drops the focus. The edit must
  // end exactly once.
  router_.Validate(world_);
  EXPECT_EQ(router_.focused(world_), nullptr);
  EXPECT_EQ(ended, 1);
}

TEST_F(SdlPointerRouter, AButtonDestroyedWhilePressedIsForgotten) {
  Button* b = AddButton("gone", 900, 300, 200, 100);
  Send(Action::Down, 900, 300);
  world_.Destroy(b->gameObject());
  // The button is gone after this step, so b must not be used again; the release that follows has
  // to cope with a press whose target no longer exists.
  world_.Step();
  Send(Action::Up, 900, 300);
  EXPECT_EQ(clicks_, "");
}

// The press outlives the sweep of its button; a new button then built in its place (often
// at the very address of the old one) is not clicked by the old press's release.
TEST_F(SdlPointerRouter, APressOnADestroyedButtonDoesNotReachItsSuccessor) {
  Button* b = AddButton("gone", 900, 300, 200, 100);
  // Kept only to compare addresses; it must not be dereferenced after the step below.
  GameObject* old = &b->gameObject();
  Send(Action::Down, 900, 300);
  world_.Destroy(*old);
  world_.Step();
  bool reused = false;
  // Builds buttons until one lands on the old address, destroying each that does not. If 64 tries
  // bring no match, the release falls on an empty place and the checks below still hold.
  for (int i = 0; i < 64 && !reused; ++i) {
    Button* next = AddButton("next", 900, 300, 200, 100);
    reused = &next->gameObject() == old;
    if (!reused) world_.Destroy(next->gameObject());
  }
  world_.Step();
  Send(Action::Up, 900, 300);
  EXPECT_EQ(clicks_, "");
  // The release must also remove the press record itself, though its button has gone.
  EXPECT_EQ(router_.pressCount(), 0u);
}

// The output size in pixels, then the canvas size expected for it.
struct OutputCase {
  int w, h;
  float canvasW, canvasH;
};
class SdlCanvasView : public ::testing::TestWithParam<OutputCase> {};
TEST_P(SdlCanvasView, TheReferenceCanvasScalesByTheSmallerFactor) {
  const OutputCase c = GetParam();
  const CanvasView v = CanvasView::ForOutput(c.w, c.h, {});
  EXPECT_NEAR(v.width, c.canvasW, 1e-2f);
  EXPECT_NEAR(v.height, c.canvasH, 1e-2f);
  // The reference width of 1280 canvas units always shows 20 world units, so one world unit is 64
  // canvas units whatever the output size.
  EXPECT_NEAR(v.pixelsPerUnit * 20.0f, 1280.0f, 1e-3f);
}
// An 800 × 720 output has factors 800 / 1280 = 0.625 and 720 / 720 = 1. The smaller one wins,
// giving a canvas of 1280 × 1152; the spare space extends the canvas and the reference area stays
// whole.
INSTANTIATE_TEST_SUITE_P(Outputs, SdlCanvasView,
                         ::testing::Values(OutputCase{1280, 720, 1280, 720}, OutputCase{2560, 1440, 1280, 720},
                                           OutputCase{640, 360, 1280, 720}, OutputCase{1600, 720, 1600, 720},
                                           OutputCase{1280, 1024, 1280, 1024}, OutputCase{800, 720, 1280, 1152}));

TEST(SdlUiLayout, AnchorsFollowTheCanvasEdges) {
  World world;
  GameObject& canvas = world.CreateObject("canvas");
  canvas.AddComponent<Canvas>();
  GameObject& corner = world.CreateObject("corner", &canvas);
  // Anchored to the bottom right corner: the centre is at x 1600 - 100 = 1500, and half the size
  // puts the right edge at 1580 and the bottom at 20.
  corner.AddComponent<RectTransform>()->SetCentered({1, 0}, {-100, 100}, {160, 160});
  GameObject& bar = world.CreateObject("bar", &canvas);
  auto* rt = bar.AddComponent<RectTransform>();
  // The anchors stretch the bar along the top edge, and the offsets inset it: x runs from 20 to
  // 1600 - 20 = 1580, and the top is 720 - 20 = 700.
  rt->anchorMin = {0, 1};
  rt->anchorMax = {1, 1};
  rt->offsetMin = {20, -60};
  rt->offsetMax = {-20, -20};
  GameObject& inner = world.CreateObject("inner", &bar);  // no rectangle: the parent's
  CanvasView wide = CanvasView::ForOutput(1600, 720, {});
  const auto layout = LayoutWidgets(world, wide);
  // The canvas has an entry of its own, and parents come before their children; the indexes below
  // rely on this order.
  ASSERT_EQ(layout.size(), 4u);
  EXPECT_EQ(layout[0].object, &canvas);
  EXPECT_EQ(layout[1].object, &corner);
  EXPECT_FLOAT_EQ(layout[1].box.right, 1600 - 100 + 80);
  EXPECT_FLOAT_EQ(layout[1].box.bottom, 20);
  EXPECT_FLOAT_EQ(layout[2].box.left, 20);
  EXPECT_FLOAT_EQ(layout[2].box.right, 1580);
  EXPECT_FLOAT_EQ(layout[2].box.top, 700);
  EXPECT_EQ(layout[3].object, &inner);
  EXPECT_FLOAT_EQ(layout[3].box.left, layout[2].box.left);
}

TEST(SdlUiLayout, AWorldLabelHangsOverItsObject) {
  World world;
  GameObject& bot = world.CreateObject("bot");
  bot.setLocalPosition({3, -2, 0});
  GameObject& label = world.CreateObject("name", &bot);
  label.AddComponent<WorldLabel>()->offset = {0, 1};
  label.AddComponent<RectTransform>()->SetCentered({0.5f, 0.5f}, {0, 0}, {200, 30});
  label.AddComponent<Text>()->setText("Rex");
  CanvasView view;
  view.camera = {1, 0};
  const auto layout = LayoutWidgets(world, view);
  ASSERT_EQ(layout.size(), 1u);
  // Canvas centre plus the distance from the camera at 64 units each: x is 640 + 128 = 768 and y
  // is 360 - 64 = 296, with the label's offset of 1 included.
  const float cx = 640 + (3 - 1) * 64.0f, cy = 360 + (-2 + 1) * 64.0f;
  EXPECT_FLOAT_EQ((layout[0].box.left + layout[0].box.right) / 2, cx);
  EXPECT_FLOAT_EQ((layout[0].box.bottom + layout[0].box.top) / 2, cy);
  EXPECT_FLOAT_EQ(layout[0].box.right - layout[0].box.left, 200);
  // The label is a child of the bot, so hiding the bot must take the label out of the layout.
  bot.SetActive(false);
  EXPECT_TRUE(LayoutWidgets(world, view).empty());
}

}  // namespace
}  // namespace ma
