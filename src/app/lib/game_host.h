#pragma once
// The running game: services, the scene, physics, and the frame function that the
// window, the headless runner and the web page all call once per logic step.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "app/lib/data_dir.h"
#include "app/lib/game_pause.h"
#include "app/lib/options.h"
#include "platform/services.h"
#include "platform/remote_config.h"
#include "platform/world.h"
#include "scene/generated_sound.h"

namespace ma {

class Box2DPhysics;
class NdjsonAnalytics;
class SimulatedAdNetworks;
class GameHostScene;
struct GameScene;

class GameHost {
 public:
  GameHost(const AppOptions& options, const GameFolders& folders);
  // Every file in one folder, as with --data-dir.
  GameHost(const AppOptions& options, const std::filesystem::path& dataDir)
      : GameHost(options, GameFolders::InOne(dataDir)) {}
  ~GameHost();

  // One fixed logic step: newly arrived tuning, the keys' buttons, the frame (none while
  // the round or the game is paused), then the record's commit.
  void RunFrame();

  // The game's pause: a hidden tab, the rotate prompt, a minimised or unfocused window
  // (the presenter reports them; automation's `focus` plays the window's focus). While
  // any reason holds, RunFrame plays no game frame (no video, no round) and the world's
  // frame time reads 0. A change of the window's focus or the tab's visibility is also
  // the world's focus notification, whose rule (the reward-video service sets the
  // game's time scale to 1) cannot end the pause: a video reported watched while the
  // window is away pays, and the game goes on, only once the window is back. A running
  // round also takes the pause as its own (PauseMenu): a hidden tab, an unfocused or
  // minimised window open the pause panel; the end of the rotate prompt counts 3-2-1
  // down before the round moves.
  // Returns true when this changed whether the game is paused.
  bool SetPaused(PauseReason reason, bool on);
  bool paused() const { return pause_.paused(); }
  const GamePause& pause() const { return pause_; }
  // Commits the record; called at exit.
  void Shutdown();

  World& world() { return *world_; }
  Services& services() { return services_; }
  Random& random() { return random_; }
  Clock& clock() { return clock_; }
  RemoteConfig& remote() { return remote_; }
  PreferenceStore& prefs() { return *prefs_; }
  // Why the record is not being saved this session; empty when it is.
  const std::string& recordNotSaved() const { return recordNotSaved_; }
  SimulatedAdNetworks& ads() { return *ads_; }
  NdjsonAnalytics& analytics() { return *analytics_; }
  // A simulated network's video is on screen: it takes all input.
  bool videoShowing() const;
  const AppOptions& options() const { return options_; }
  // The files the game keeps (the record and its journals, the lock, the analytics log
  // in the data folder, the log in the state folder, the tuning cache in the cache
  // folder), which nothing else may write over.
  std::vector<std::filesystem::path> OwnFiles() const;
  // Logic steps run so far, paused ones included (the world's own count stops while
  // paused; without a pause the two are the same).
  std::uint64_t frames() const { return frames_; }
  GameScene& scene();
  // The game's sounds, synthesised at start-up (headless runs keep their clips too).
  const SoundLibrary& sounds() const { return sounds_; }

  // The game's state for `state` and the headless summary.
  nlohmann::json State() const;
  // Hooks run before every frame (autopilot input).
  void AddBeforeFrame(std::function<void()> fn) { beforeFrame_.push_back(std::move(fn)); }

 private:
  // Released keys click the buttons the scene's key table gives them (the first that
  // can be clicked).
  void ApplyKeyBindings();
  AppOptions options_;
  GameFolders folders_;
  Random random_;
  Clock clock_;
  RemoteConfig remote_;
  std::unique_ptr<PreferenceStore> prefs_;
  std::string recordNotSaved_;
  std::unique_ptr<UrlOpener> url_;
  std::vector<std::unique_ptr<RemoteConfigSource>> remoteSources_;
  Services services_;
  std::unique_ptr<SimulatedAdNetworks> ads_;  // outlives the World: its reports end first
  std::unique_ptr<NdjsonAnalytics> analytics_;
  SoundLibrary sounds_;
  std::unique_ptr<World> world_;
  std::unique_ptr<Box2DPhysics> physics_;
  std::unique_ptr<GameHostScene> scene_;
  std::vector<std::function<void()>> beforeFrame_;
  GamePause pause_;
  std::uint64_t frames_ = 0;
};

}  // namespace ma
