// The preference store opened on a damaged database file (a torn write, a disk error, a
// hand edit, another program's file under our name) and read by the record's loader at
// start-up. The game starts, the loaded record is sound (DNA ≥ 0, levels 0..17, monster
// 0..2, a UTF-8 nickname), a round plays, and what the game committed is what a second
// start reads back.
//
// The scene is the game's own, built without its synthesised sounds (which take most of
// a start-up and have nothing to do with the record).

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

#include "core/pref_keys.h"
#include "creatures/PlayerController.h"
#include "platform/box2d/box2d_physics.h"
#include "platform/services/clock.h"
#include "platform/base/random.h"
#include "platform/services/remote_config.h"
#include "platform/services/services.h"
#include "platform/sqlite/open_preference_store.h"
#include "platform/services/url_opener.h"
#include "platform/runtime/widgets.h"
#include "platform/runtime/world.h"
#include "scene/game_scene.h"
#include "support/fuzz_game.h"

using namespace ma;
using namespace ma::fuzz;

namespace {

// The game's start on a data folder: the record, the services, the scene and physics.
class RecordGame {
 public:
  explicit RecordGame(const std::filesystem::path& dataDir)
      : random_(7), prefs_(OpenPreferenceStore(dataDir, &notSaved_)) {
    services_.random = &random_;
    services_.clock = &clock_;
    services_.prefs = prefs_.get();
    services_.remote = &remote_;
    services_.url = &url_;
    world_ = std::make_unique<World>(&services_);
    world_->SetPhysics(&physics_);
    SceneConfig config;
    config.bots = 2;
    config.food = 6;
    config.monsterFood = 2;
    scene = BuildGameScene(*world_, config);
    world_->FinishLoading();
  }
  ~RecordGame() {
    prefs_->Commit();
    world_.reset();
  }
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) {
      world_->Step();
      prefs_->Commit();
    }
  }
  PreferenceStore& prefs() { return *prefs_; }
  // Set when the record cannot be written (the game then plays on it in memory).
  bool saves() const { return notSaved_.empty(); }

  GameScene scene;

 private:
  Random random_;
  Clock clock_;
  RemoteConfig remote_;
  RecordingUrlOpener url_;
  std::string notSaved_;
  std::unique_ptr<PreferenceStore> prefs_;
  Services services_;
  Box2DPhysics physics_;
  std::unique_ptr<World> world_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  QuietLogs();
  FuzzDir dir;
  {
    std::ofstream out(dir.path() / kPreferenceFileName, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  std::int32_t dna = 0;
  bool saved = true;
  {
    RecordGame game(dir.path());
    game.Step(2);
    CheckRecord(game.scene, game.prefs(), "loaded record");
    if (game.scene.butStartGame && game.scene.butStartGame->clickable()) game.scene.butStartGame->Click();
    game.Step(20);
    CheckGame(game.scene, game.prefs(), "round on the loaded record");
    dna = game.scene.playerController->pExp;
    saved = game.saves();
  }
  RecordGame again(dir.path());
  again.Step(1);
  CheckRecord(again.scene, again.prefs(), "record at the second start");
  if (saved) {  // a record the game could not write (a newer layout, say) is left as it was
    MA_FUZZ_CHECK(again.scene.playerController->pExp == dna, "the second start has the DNA the first one left");
    MA_FUZZ_CHECK(again.prefs().GetInt(pref_keys::kFirstStart) == 1, "the record knows the first start is behind");
  }
  return 0;
}
