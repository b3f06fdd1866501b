/*
 * Builds the video panel once and then keeps it in step with a VideoScreen. Data flows one way,
 * from the screen to the widgets, each time Refresh runs; the close button is the only path back,
 * and it calls the screen, so the panel disappears at the next Refresh.
 */
#include "app/lib/video_overlay.h"

#include <string>

#include "platform/runtime/game_object.h"
#include "platform/sim/video_screen.h"
#include "platform/runtime/widgets.h"
#include "platform/runtime/world.h"
#include "scene/hud_widgets.h"

namespace ma {

void VideoOverlay::Refresh() {
  if (!screen || !panel) return;
  const bool showing = screen->showing();
  // SetActive is called only on a change, not on every frame.
  if (panel->activeSelf() != showing) panel->SetActive(showing);
  if (!showing) return;
  if (title) title->setText("Rewarded video · network " + screen->network());
  if (countdown) countdown->setText(std::to_string(screen->secondsLeft()));
  if (progress) {
    // Converted to float so that the division keeps its fraction: with 900 frames in total and 300
    // left, the bar stands at 600 / 900, about 0.67.
    const float total = static_cast<float>(screen->frames());
    progress->setValue((total - static_cast<float>(screen->framesLeft())) / total);
  }
}

VideoOverlay& BuildVideoOverlay(World& world, GameObject& canvas, VideoScreen& screen) {
  GameObject& panel = world.CreateObject("VideoOverlay", &canvas);
  auto* rt = panel.AddComponent<RectTransform>();
  rt->anchorMin = {0.0f, 0.0f};
  rt->anchorMax = {1.0f, 1.0f};
  rt->offsetMin = {0.0f, 0.0f};
  rt->offsetMax = {0.0f, 0.0f};
  // Opaque and a press target: nothing below it is reached while it shows.
  panel.AddComponent<Image>()->color = Color{0.03f, 0.03f, 0.05f, 1.0f};

  GameObject& title = world.CreateObject("VideoTitle", &panel);
  PlaceWidget(title, {0.5f, 0.5f}, {0.0f, 120.0f}, {900.0f, 60.0f});
  Text& titleText = AddLabel(title, "", 40.0f);
  titleText.bold = true;
  titleText.setRichText(false);

  GameObject& count = world.CreateObject("VideoCountdown", &panel);
  PlaceWidget(count, {0.5f, 0.5f}, {0.0f, 10.0f}, {300.0f, 140.0f});
  Text& countText = AddLabel(count, "", 120.0f);
  countText.bold = true;
  countText.color = Color{1.0f, 0.82f, 0.35f, 1.0f};

  GameObject& bar = world.CreateObject("VideoProgress", &panel);
  PlaceWidget(bar, {0.5f, 0.5f}, {0.0f, -110.0f}, {700.0f, 24.0f});
  auto* progress = bar.AddComponent<ProgressBar>();

  Button& close = AddPictureButton(world, panel, "VideoClose", "ui/button", "X", {1.0f, 1.0f},
                                   {-70.0f, -70.0f}, {90.0f, 90.0f});
  // The listener keeps this bare pointer, as the controller does, so the screen must outlive both.
  VideoScreen* s = &screen;
  close.AddListener([s] { s->Close(); });
  panel.SetActive(false);

  // The controller sits on an object of its own, outside the panel: hiding the panel must not
  // switch off the component that shows it again.
  GameObject& holder = world.CreateObject("VideoOverlayController");
  auto* overlay = holder.AddComponent<VideoOverlay>();
  overlay->screen = &screen;
  overlay->panel = &panel;
  overlay->title = &titleText;
  overlay->countdown = &countText;
  overlay->progress = progress;
  return *overlay;
}

}  // namespace ma
