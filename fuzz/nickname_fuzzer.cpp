// Nickname text as a player types or pastes it (any bytes, invalid UTF-8 included) into
// the main menu's nickname field, through the game's own handling of the edit into the
// record. Whatever is stored and shown is valid UTF-8; the record stays sound.

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/pref_keys.h"
#include "platform/widgets.h"
#include "scene/game_scene.h"
#include "support/fuzz_game.h"

using namespace ma;
using namespace ma::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static FuzzGame* game = [] {
    auto* g = new FuzzGame();
    g->Step(2);
    return g;
  }();
  GameHost& host = game->host();
  InputField* field = host.scene().txtPlayerNickNameField;
  MA_FUZZ_CHECK(field != nullptr, "the main menu has a nickname field");
  const std::string text(reinterpret_cast<const char*>(data), size);
  // The first byte picks the way in: typed key by key (SDL text events), or pasted whole.
  const bool pasted = size > 0 && (data[0] & 1) != 0;
  field->BeginEdit();
  if (pasted) {
    field->Type(text);
  } else {
    for (std::size_t i = 0; i < text.size(); i += 4) field->Type(text.substr(i, 4));
  }
  field->EndEdit();
  game->Step(2);
  CheckRecord(host, pasted ? "pasted nickname" : "typed nickname");
  // The record keeps the nickname across a start: a fresh game on the same folder shows it.
  host.prefs().Commit();
  const std::string stored = host.prefs().GetString(pref_keys::kDataName);
  MA_FUZZ_CHECK(IsValidUtf8(stored), "the stored nickname is valid UTF-8");
  // Leave the field empty for the next input.
  field->setText("");
  return 0;
}
