/*
 * Runs a small headless game for the fuzz targets and tests what must still hold in it after
 * outside input. A FuzzGame owns its GameHost and, when no data folder is given, a temporary one;
 * frames pass through the host and clicks go to buttons in its world. The checks read the scene
 * the host exposes, and a broken rule goes through Fail, which ends the process. CheckGame runs
 * CheckRecord first and relies on it having found a player. Snapshot reduces the host to a JSON
 * value that can be compared for equality.
 */
#include "support/fuzz_game.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include <spdlog/spdlog.h>

#include "core/All_Variables.h"
#include "core/GameLogic.h"
#include "core/pref_keys.h"
#include "core/progression_rules.h"
#include "creatures/EnemyController.h"
#include "creatures/PlayerController.h"
#include "meta/MonstersManager.h"
#include "meta/nickname_filter.h"
#include "platform/runtime/game_object.h"
#include "platform/base/utf8.h"
#include "platform/runtime/widgets.h"
#include "scene/game_scene.h"

namespace ma::fuzz {

// std::abort runs no destructors, so a FuzzDir alive at this moment leaves its folder on disk.
void Fail(const std::string& what) {
  std::fprintf(stderr, "fuzz check failed: %s\n", what.c_str());
  std::fflush(stderr);
  std::abort();
}

// mkdtemp overwrites the six X characters in place, so the pattern has to be a writable string,
// and path_ is taken from it only afterwards. Without a system temporary folder the current
// directory serves as the base.
FuzzDir::FuzzDir() {
  std::error_code ec;
  std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) base = ".";
  std::string pattern = (base / "ma-fuzz-XXXXXX").string();
  if (!mkdtemp(pattern.data())) Fail("cannot make a temporary folder under " + base.string());
  path_ = pattern;
}

// The error_code overload reports a failed removal without throwing, since an exception leaving a
// destructor would terminate the program.
FuzzDir::~FuzzDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

void QuietLogs() {
  // A static initialised by a lambda runs once per process, so a log level changed later is not
  // put back by making another FuzzGame.
  static const bool done = [] {
    spdlog::set_level(spdlog::level::err);
    return true;
  }();
  (void)done;
}

// Logging is lowered before the host exists, so its start is covered too. ownDir_ is set only when
// no folder was given; a folder the caller names is used as it is and outlives the game.
FuzzGame::FuzzGame(const FuzzGameOptions& options) {
  QuietLogs();
  if (options.dataDir.empty()) {
    ownDir_ = std::make_unique<FuzzDir>();
    dataDir_ = ownDir_->path();
  } else {
    dataDir_ = options.dataDir;
  }
  AppOptions app;
  app.headless = true;
  app.seed = options.seed;
  app.seedGiven = true;
  app.bots = options.bots;
  app.food = options.food;
  app.remoteConfigPath = options.remoteConfigPath;
  app.logLevel = "err";
  host_ = std::make_unique<GameHost>(app, dataDir_);
}

// The host goes before ownDir_ deletes the folder it works in. Resetting it here keeps that order
// even if the members are declared in another one.
FuzzGame::~FuzzGame() { host_.reset(); }

// Being clickable is part of the search itself, so a hidden or disabled object of the same name
// does not hide a usable button.
bool FuzzGame::Click(const std::string& name) {
  GameObject* button = host_->world().FindObject([&name](const GameObject& o) {
    if (o.name() != name) return false;
    const auto* b = o.GetComponent<Button>();
    return b && b->clickable();
  });
  if (!button) return false;
  button->GetComponent<Button>()->Click();
  return true;
}

// Click's result is dropped: where the button cannot be clicked, this only advances the game by
// two frames.
void FuzzGame::StartRound() {
  Step(1);
  Click("butStartGame");
  Step(1);
}

void FuzzGame::Step(int frames) {
  for (int i = 0; i < frames; ++i) host_->RunFrame();
}

// The lead byte gives the length and the first bits, and each continuation byte adds six more. For
// C3 A9, len is 2 and cp starts at 3, then becomes (3 << 6) | 0x29 = 0xE9, which passes. C0 80
// decodes to 0, below 0x80, and is refused as overlong. Empty text is valid.
bool IsValidUtf8(const std::string& text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n) {
    const auto c = static_cast<unsigned char>(text[i]);
    std::size_t len = 0;
    char32_t cp = 0;
    if (c < 0x80) { len = 1; cp = c; }
    else if ((c & 0xE0) == 0xC0) { len = 2; cp = c & 0x1F; }
    else if ((c & 0xF0) == 0xE0) { len = 3; cp = c & 0x0F; }
    else if ((c & 0xF8) == 0xF0) { len = 4; cp = c & 0x07; }
    else return false;
    // A sequence cut off by the end of the text must fail here, before the loop below would index
    // past it.
    if (i + len > n) return false;
    for (std::size_t k = 1; k < len; ++k) {
      const auto cc = static_cast<unsigned char>(text[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
    if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000)) return false;
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return false;
    i += len;
  }
  return true;
}

namespace {

// A creature may stand on the border walls' inner face, a little beyond the half width.
constexpr float kArenaSlack = 3.0f;

// The finite test comes first so that a NaN is reported as such; it would also fail the range
// test, but with a misleading message. Only x and y are tested, against bounds symmetric about the
// origin.
void CheckPosition(const GameObject& o, const std::string& who, const std::string& when) {
  const Vec3 p = o.position();
  MA_FUZZ_CHECK(std::isfinite(p.x) && std::isfinite(p.y), when + ": " + who + " position is not finite");
  const float halfW = static_cast<float>(All_Variables::widthWorldField / 2) + kArenaSlack;
  const float halfH = static_cast<float>(All_Variables::heightWorldField / 2) + kArenaSlack;
  MA_FUZZ_CHECK(std::fabs(p.x) <= halfW && std::fabs(p.y) <= halfH,
                when + ": " + who + " left the arena at (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")");
}

}  // namespace

void CheckRecord(GameHost& host, const std::string& when) { CheckRecord(host.scene(), host.prefs(), when); }

void CheckGame(GameHost& host, const std::string& when) { CheckGame(host.scene(), host.prefs(), when); }

void CheckRecord(const GameScene& s, const PreferenceStore& prefs, const std::string& when) {
  const PlayerController* p = s.playerController;
  MA_FUZZ_CHECK(p != nullptr, when + ": no player");
  MA_FUZZ_CHECK(p->pExp >= 0, when + ": DNA below 0: " + std::to_string(p->pExp));
  for (std::int32_t level : {p->pImprDamage, p->pImprHealth, p->pImprSpeed})
    MA_FUZZ_CHECK(level >= 0 && level <= kMaxImproveLevel,
                  when + ": improvement level outside 0..17: " + std::to_string(level));
  MA_FUZZ_CHECK(p->plLevel >= 1 && p->plLevel <= All_Variables::maxLevel,
                when + ": player level outside 1..52: " + std::to_string(p->plLevel));
  // The record's own bytes may be anything (a damaged file is left as it is until the
  // game saves); what the loader made of them is what must hold.
  (void)prefs;
  // The roster is checked only while one is linked, and the nickname label and field further down
  // only where the scene has them.
  if (const MonstersManager* roster = MonstersManager::Link) {
    MA_FUZZ_CHECK(roster->currentMonster >= 0 && roster->currentMonster <= 2,
                  when + ": selected monster outside 0..2: " + std::to_string(roster->currentMonster));
  }
  if (s.txtPlayerNickName) {
    // The filter is run over the label's own text and must change nothing, so this test depends on
    // filtering twice giving the same as filtering once.
    const std::string& shown = s.txtPlayerNickName->text();
    MA_FUZZ_CHECK(IsValidUtf8(shown), when + ": shown nickname is not UTF-8");
    // Whatever the record held, the label shows only what the name's filter and cut
    // leave (no control character, no bidi control, whole characters, the field's length).
    MA_FUZZ_CHECK(ShownNickName(shown) == shown, when + ": the shown nickname is not filtered: '" + shown + "'");
  }
  if (s.txtPlayerNickNameField)
    MA_FUZZ_CHECK(IsValidUtf8(s.txtPlayerNickNameField->text()), when + ": nickname field is not UTF-8");
}

void CheckGame(GameScene& s, const PreferenceStore& prefs, const std::string& when) {
  CheckRecord(s, prefs, when);
  const int status = s.gameLogic->getGameStatus();
  MA_FUZZ_CHECK(status == 0 || status == GameLogic::INTERFACE_GAME || status == GameLogic::INTERFACE_END_GAME,
                when + ": unknown game status " + std::to_string(status));
  const PlayerController* p = s.playerController;
  MA_FUZZ_CHECK(std::isfinite(p->pHealth) && std::isfinite(p->pMaxHealth), when + ": player health is not finite");
  // A maximum of zero or less is exempt from the comparison, so only a positive maximum bounds the
  // health.
  MA_FUZZ_CHECK(p->pHealth <= p->pMaxHealth || p->pMaxHealth <= 0.0f, when + ": player health above its maximum");
  if (s.playerBody) CheckPosition(*s.playerBody, "player", when);
  for (const EnemyController* bot : s.enemies) {
    // Empty slots and inactive bots are skipped; their health and position may hold anything.
    if (!bot || !bot->gameObject().activeInHierarchy()) continue;
    const std::string who = "bot " + bot->gameObject().name();
    MA_FUZZ_CHECK(std::isfinite(bot->enemyHealth) && std::isfinite(bot->enemyMaxHealth),
                  when + ": " + who + " health is not finite");
    // The position tested is that of the bot's body where it has one, otherwise that of its own
    // object.
    const GameObject* body = bot->bodyTransform ? bot->bodyTransform : &bot->gameObject();
    CheckPosition(*body, who, when);
  }
}

nlohmann::json Snapshot(GameHost& host) {
  nlohmann::json state = host.State();
  state.erase("frame");
  state.erase("gameTime");
  nlohmann::json prefs = nlohmann::json::object();
  for (const auto& [key, value] : host.prefs().All()) {
    // Strings are stored as binary because a preference may hold bytes that are not UTF-8, which
    // the JSON library refuses to dump as text.
    if (const auto* i = std::get_if<std::int64_t>(&value)) prefs[key] = *i;
    else prefs[key] = nlohmann::json::binary({std::get<std::string>(value).begin(), std::get<std::string>(value).end()});
  }
  return nlohmann::json{{"state", state}, {"prefs", prefs}};
}

}  // namespace ma::fuzz
