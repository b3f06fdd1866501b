// Reward videos whose report comes late: a completion pays while the screen it was
// offered on is still on show, and a completion whose screen the player has left pays
// nothing and says so in one log line.

#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "core/pref_keys.h"
#include "meta/GameManager.h"
#include "player_fixture.h"
#include "services/AdsManager.h"

namespace ma::test {
namespace {
namespace late_reward {

// The log lines written while it lives.
class LateRewardLog {
 public:
  LateRewardLog() : previous_(spdlog::default_logger()) {
    auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(stream_);
    sink->set_pattern("%v");
    auto logger = std::make_shared<spdlog::logger>("late-reward", sink);
    logger->set_level(spdlog::level::trace);
    spdlog::set_default_logger(logger);
  }
  ~LateRewardLog() { spdlog::set_default_logger(previous_); }
  LateRewardLog(const LateRewardLog&) = delete;
  LateRewardLog& operator=(const LateRewardLog&) = delete;

  int Count(const std::string& word) const {
    int n = 0;
    std::istringstream in(stream_.str());
    for (std::string line; std::getline(in, line);) n += line.find(word) != std::string::npos ? 1 : 0;
    return n;
  }

 private:
  std::ostringstream stream_;
  std::shared_ptr<spdlog::logger> previous_;
};

// What a reward could change: the record, the round, the screens.
struct Snapshot {
  std::int32_t status = 0;
  bool menu = false;
  bool gameInterface = false;
  bool endScreen = false;
  std::int64_t storedDna = 0;
  bool damageKey = false;
  bool levelKey = false;
  std::int32_t dna = 0;
  float health = 0.0f;
  std::int32_t roundDna = 0;
  bool recovered = false;
  long bots = 0;
  friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

std::ostream& operator<<(std::ostream& os, const Snapshot& s) {
  return os << "status " << s.status << " menu " << s.menu << " game " << s.gameInterface << " end " << s.endScreen
            << " stored DNA " << s.storedDna << " damage key " << s.damageKey << " level key " << s.levelKey << " DNA "
            << s.dna << " health " << s.health << " round DNA " << s.roundDna << " recovered " << s.recovered
            << " bots " << s.bots;
}

Snapshot Take(PlayerGame& g) {
  const GameScene& s = g.scene();
  const PreferenceStore& prefs = g.core.prefs();
  Snapshot out;
  out.status = g.logic().getGameStatus();
  out.menu = s.objMainMenu->activeSelf();
  out.gameInterface = s.objGameInterface->activeSelf();
  out.endScreen = s.objEndGameMenu->activeSelf();
  out.storedDna = prefs.GetInt(pref_keys::kDataExp);
  out.damageKey = prefs.HasKey(pref_keys::kImproDamage) && prefs.GetInt(pref_keys::kImproDamage) != 0;
  out.levelKey = prefs.HasKey(pref_keys::kLevel);
  out.dna = g.player().pExp;
  out.health = g.player().pHealth;
  out.roundDna = s.gameManager->DNAPerRaund;
  out.recovered = s.gameManager->showRecoverBut;
  out.bots = std::count_if(s.bots.begin(), s.bots.end(), [](const GameObject* b) { return b->activeInHierarchy(); });
  return out;
}

// --- Steps the cases are made of.

void Click(PlayerGame& g, const char* name) { ASSERT_TRUE(g.ClickWhenShown(name)) << name; }

// A record with DNA 50 and damage level 1, and the start-over video asked for.
void AskToStartOver(PlayerGame& g) {
  g.Open();
  PreferenceStore& prefs = g.core.prefs();
  prefs.SetInt(pref_keys::kDataExp, 50);
  prefs.SetInt(pref_keys::kImproDamage, 1);
  g.logic().loadPlayerData();
  Click(g, "butAgainGame");
  Click(g, "newAgainGameOk");
}

// A death, and the recovery video asked for.
void AskToRecover(PlayerGame& g) {
  g.Play();
  g.player().OnPlayerDeath();
  Click(g, "RecoveryClickAds");
}

// A death, a recovery paid at once, a second death, and the doubling video asked for.
void AskToDouble(PlayerGame& g) {
  g.Play();
  g.player().OnPlayerDeath();
  Click(g, "RecoveryClickAds");
  AdsManager::Instance->DidComplete();
  AdsManager::Instance->DidWatched();
  g.player().OnPlayerDeath();
  g.scene().gameManager->DNAPerRaund = 40;
  Click(g, "DoubleDnaClickAds");
}

void Stay(PlayerGame&) {}
void Cancel(PlayerGame& g) {
  Click(g, "newAgainGameCancel");
  g.Frames(200);
}
void CancelAndOpenAgain(PlayerGame& g) {
  Cancel(g);
  Click(g, "butAgainGame");
}
void Menu(PlayerGame& g) { Click(g, "ExitToMenu"); }
// Play again, with the new round's player hurt, so that a heal would show.
void PlayAgain(PlayerGame& g) {
  Click(g, "TryAgain");
  g.logic().setPlayerHealth(g.logic().getPlayerMaxHealth() / 2.0f);
}
// Play again and die again: a new end-of-round screen, whose offer was not taken.
void PlayAgainAndDie(PlayerGame& g) {
  Click(g, "TryAgain");
  g.player().OnPlayerDeath();
}

struct LateCase {
  const char* name;
  void (*ask)(PlayerGame&);
  void (*then)(PlayerGame&);
  bool pays;
};

void PrintTo(const LateCase& c, std::ostream* os) { *os << c.name; }

class LateReward : public ::testing::TestWithParam<LateCase> {};

TEST_P(LateReward, PaysOnlyWhileItsScreenIsOnShow) {
  const LateCase& c = GetParam();
  PlayerGame g;
  c.ask(g);
  c.then(g);
  ASSERT_TRUE(AdsManager::Instance->hasPendingCallback()) << "nothing was shown: the callback waits";
  const Snapshot before = Take(g);
  LateRewardLog log;
  // A network reports the video watched; the service pays as in its frame step.
  AdsManager::Instance->DidComplete();
  AdsManager::Instance->DidWatched();
  EXPECT_FALSE(AdsManager::Instance->hasPendingCallback());
  const Snapshot after = Take(g);
  if (c.pays) {
    EXPECT_NE(after, before) << "a completion on its own screen pays";
    EXPECT_EQ(log.Count("nothing paid"), 0);
  } else {
    EXPECT_EQ(after, before) << "a completion whose screen was left pays nothing";
    EXPECT_EQ(log.Count("nothing paid"), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, LateReward,
    ::testing::Values(LateCase{"StartOverOnItsConfirmation", AskToStartOver, Stay, true},
                      LateCase{"StartOverAfterCancel", AskToStartOver, Cancel, false},
                      LateCase{"StartOverAfterCancelAndAnotherConfirmation", AskToStartOver, CancelAndOpenAgain, false},
                      LateCase{"RecoveryOnItsScreen", AskToRecover, Stay, true},
                      LateCase{"RecoveryAfterMenu", AskToRecover, Menu, false},
                      LateCase{"RecoveryAfterPlayAgain", AskToRecover, PlayAgain, false},
                      LateCase{"RecoveryAfterTheNextRoundsDeath", AskToRecover, PlayAgainAndDie, false},
                      LateCase{"DoublingOnItsScreen", AskToDouble, Stay, true},
                      LateCase{"DoublingAfterMenu", AskToDouble, Menu, false},
                      LateCase{"DoublingAfterPlayAgain", AskToDouble, PlayAgain, false}),
    [](const ::testing::TestParamInfo<LateCase>& info) { return std::string(info.param.name); });

// After a stale recovery was dropped, the next round still has its one recovery.
TEST(LateRewardRound, ADroppedRecoveryLeavesTheNextRoundItsOwn) {
  PlayerGame g;
  AskToRecover(g);
  PlayAgain(g);
  AdsManager::Instance->DidComplete();
  g.Frames(1);
  g.player().OnPlayerDeath();
  const GameObject* recover = g.world().FindByName("RecoveryClickAds", true);
  ASSERT_NE(recover, nullptr);
  EXPECT_TRUE(recover->activeInHierarchy());
  EXPECT_FALSE(g.scene().gameManager->showRecoverBut);
}

}  // namespace late_reward
}  // namespace
}  // namespace ma::test
