// Nickname text (any bytes, invalid UTF-8 included) into the main menu's nickname field,
// the three ways it arrives: typed character by character (the window's text events),
// pasted whole, or handed over by the automation `text` command. The field's handlers
// are the menu's own (MenuInterfaceController's letter filter at every change and at the
// end of the edit), so what is checked is what the game stores and shows:
//   - the stored name is valid UTF-8 and holds only allowed code points: no letter of
//     the filtered range, no control character, no replacement of an invalid byte;
//   - it is never cut inside a character and never longer than the field takes;
//   - it invents nothing (its characters are the input's, in order) and loses nothing
//     when the input fits the field;
//   - the label shows it, "Player" when it is empty; the field gets it back;
//   - the record file holds it once committed;
//   - an automation line the game refuses changes nothing.
//
// The first byte picks the way in (its value modulo 3: typed, pasted, automation, the
// automation line typing or, when the byte's value divided by 3 is odd, pasting); the
// rest is the text.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "app/lib/automation.h"
#include "core/pref_keys.h"
#include "meta/nickname_filter.h"
#include "platform/base/json_input.h"
#include "platform/sqlite/open_preference_store.h"
#include "platform/sqlite/sqlite_preference_store.h"
#include "platform/base/utf8.h"
#include "platform/runtime/widgets.h"
#include "scene/game_scene.h"
#include "support/fuzz_game.h"

using namespace ma;
using namespace ma::fuzz;

namespace {

// What the label shows for an empty name.
constexpr char kShownForEmpty[] = "Player";

enum class Way { Typed, Pasted, Automation };

// A character the filter lets into the record.
bool IsAllowed(char32_t cp) { return !IsFilteredLetter(cp) && !IsLayoutControl(cp) && cp != 0xFFFD; }

// Typed text arrives as the window's text events bring it: one character per event, so
// a chunk starts at every byte that is not a continuation byte (an invalid byte is a
// chunk of its own).
std::vector<std::string> TypedChunks(const std::string& text) {
  std::vector<std::string> chunks;
  for (char c : text) {
    const bool continuation = (static_cast<unsigned char>(c) & 0xC0) == 0x80;
    if (chunks.empty() || !continuation) chunks.emplace_back();
    chunks.back() += c;
  }
  return chunks;
}

// The text as one automation line: quotes, backslashes and control bytes escaped, every
// other byte as it is (the game refuses a line that is not UTF-8).
std::string TextCommand(const std::string& text, bool paste) {
  static const char* hex = "0123456789abcdef";
  std::string line = R"({"cmd":"text","target":"txtPlayerNickNameField",)";
  if (paste) line += R"("paste":true,)";
  line += R"("value":")";
  for (char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      line += '\\';
      line += c;
    } else if (b < 0x20) {
      line += "\\u00";
      line += hex[b >> 4];
      line += hex[b & 15];
    } else {
      line += c;
    }
  }
  return line + "\"}";
}

// Is `part` a subsequence of `whole`?
bool IsSubsequence(const std::vector<char32_t>& part, const std::vector<char32_t>& whole) {
  std::size_t i = 0;
  for (char32_t cp : whole)
    if (i < part.size() && part[i] == cp) ++i;
  return i == part.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static FuzzGame* game = [] {
    auto* g = new FuzzGame();
    g->Step(2);
    return g;
  }();
  static Automation automation(game->host());
  if (size == 0) return 0;
  GameHost& host = game->host();
  const GameScene& scene = host.scene();
  InputField* field = scene.txtPlayerNickNameField;
  MA_FUZZ_CHECK(field != nullptr && scene.txtPlayerNickName != nullptr, "the main menu has a nickname field and label");
  MA_FUZZ_CHECK(field->characterLimit > 0, "the nickname field has a limit");
  const auto limit = static_cast<std::size_t>(field->characterLimit);

  const Way way = data[0] % 3 == 0 ? Way::Typed : data[0] % 3 == 1 ? Way::Pasted : Way::Automation;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  const char* how = way == Way::Typed ? "typed" : way == Way::Pasted ? "pasted" : "automation text";

  // The code points the field is handed, in order (control characters are never typed).
  std::vector<char32_t> received;
  auto receive = [&received](const std::string& piece) {
    for (char32_t cp : DecodeUtf8(piece))
      if (!IsLayoutControl(cp)) received.push_back(cp);
  };

  const std::string storedBefore = host.prefs().GetString(pref_keys::kDataName);
  bool refused = false;
  if (way == Way::Automation) {
    const nlohmann::json before = Snapshot(host);
    const nlohmann::json reply = automation.Handle(TextCommand(text, (data[0] / 3) % 2 == 1));
    if (reply.contains("error")) {
      refused = true;
      MA_FUZZ_CHECK(Snapshot(host) == before, "a refused text line changed the game");
      MA_FUZZ_CHECK(!IsValidUtf8(text), "a text line of valid UTF-8 was refused: " + DumpJson(reply));
    } else {
      receive(text);
      // The reply goes out as a line: it must be writable, and read back it shows the
      // field's text.
      std::string line;
      try {
        line = reply.dump();
      } catch (const nlohmann::json::exception&) {
        MA_FUZZ_CHECK(false, "the reply to a text line cannot be written out");
      }
      MA_FUZZ_CHECK(nlohmann::json::parse(line).value("text", std::string("\x01")) == field->text(),
                    "the reply shows the field's text");
    }
  } else {
    field->BeginEdit();
    if (way == Way::Pasted) {
      receive(text);
      field->Paste(text);
    } else {
      for (const std::string& chunk : TypedChunks(text)) {
        receive(chunk);
        field->Type(chunk);
      }
    }
    field->EndEdit();
  }
  game->Step(1);

  const std::string stored = host.prefs().GetString(pref_keys::kDataName);
  if (refused) {
    MA_FUZZ_CHECK(stored == storedBefore, "a refused line changed the stored name");
  } else {
    MA_FUZZ_CHECK(IsValidUtf8(stored), std::string(how) + ": the stored nickname is not valid UTF-8");
    const std::vector<char32_t> kept = DecodeUtf8(stored);
    for (char32_t cp : kept)
      MA_FUZZ_CHECK(IsAllowed(cp), std::string(how) + ": the stored nickname holds U+" + std::to_string(cp));
    MA_FUZZ_CHECK(kept.size() <= limit, std::string(how) + ": the stored nickname is longer than the field takes");
    MA_FUZZ_CHECK(IsSubsequence(kept, received), std::string(how) + ": the stored nickname holds what was not given");
    if (received.size() <= limit) {
      std::vector<char32_t> expected;
      for (char32_t cp : received)
        if (IsAllowed(cp)) expected.push_back(cp);
      MA_FUZZ_CHECK(kept == expected, std::string(how) + ": the stored nickname lost a character that fits");
    }
  }
  const std::string& shown = scene.txtPlayerNickName->text();
  MA_FUZZ_CHECK(shown == (stored.empty() ? std::string(kShownForEmpty) : stored),
                std::string(how) + ": the label shows '" + shown + "' for the stored '" + stored + "'");
  MA_FUZZ_CHECK(refused || field->text() == stored, std::string(how) + ": the field does not hold the stored name");
  CheckRecord(host, std::string(how) + " nickname");

  // Once committed, the record file holds the name as stored.
  host.prefs().Commit();
  const auto file = SqlitePreferenceStore::ReadOnly(game->dataDir() / kPreferenceFileName);
  MA_FUZZ_CHECK(file.values.has_value(), "the record file cannot be read: " + file.error);
  if (const auto it = file.values->find(pref_keys::kDataName); it != file.values->end()) {
    const auto* inFile = std::get_if<std::string>(&it->second);
    MA_FUZZ_CHECK(inFile && *inFile == stored, "the record file holds another nickname than the game");
  } else {
    MA_FUZZ_CHECK(stored.empty(), "the stored nickname is missing from the record file");
  }

  // The next input starts on an empty field.
  field->setText("");
  return 0;
}
