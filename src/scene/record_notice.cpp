/*
 * Hangs a dark red band with one line of plain text at the top centre of the canvas and returns
 * that text.
 */
#include "scene/record_notice.h"

#include "platform/runtime/game_object.h"
#include "platform/runtime/widgets.h"
#include "platform/runtime/world.h"
#include "scene/hud_widgets.h"

namespace ma {

Text& BuildRecordNotice(World& world, GameObject& canvas) {
  GameObject& band = world.CreateObject("txtRecordNotSaved", &canvas);
  PlaceWidget(band, {0.5f, 1.0f}, {0.0f, -16.0f}, {900.0f, 30.0f});
  auto* back = band.AddComponent<Image>();
  back->color = Color{0.45f, 0.08f, 0.08f, 0.85f};
  // The band lies over every screen, so presses have to pass through it.
  back->raycastTarget = false;
  GameObject& line = world.CreateObject("Label", &band);
  // Leaves 10 free at either end of the band.
  PlaceWidget(line, {0.5f, 0.5f}, {0.0f, 0.0f}, {880.0f, 30.0f});
  Text& text = AddLabel(line, kRecordNotSavedText, 20.0f);
  text.color = Color{1.0f, 0.93f, 0.85f, 1.0f};
  text.setRichText(false);
  return text;
}

}  // namespace ma
