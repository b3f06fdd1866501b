#pragma once
// The running game: services, the scene, physics, and the frame function that the
// window, the headless runner and the web page all call once per logic step.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "app/lib/data_dir.h"
#include "app/lib/game_pause.h"
#include "app/lib/options.h"
#include "platform/services/services.h"
#include "platform/services/remote_config.h"
#include "platform/runtime/world.h"
#include "art/generated_sound.h"

namespace ma {

class Box2DPhysics;
class NdjsonAnalytics;
class SimulatedAdNetworks;
class GameHostScene;
struct GameScene;
struct ReplayData;
class ReplayPlayer;
class ReplayRecorder;
class ReplayStore;
class SlowStepWatch;

// The replay viewer's controls are named with this prefix: while a replay plays they
// are the only buttons the watcher can click.
inline constexpr const char* kReplayControlPrefix = "replay";

class GameHost {
 public:
  GameHost(const AppOptions& options, const GameFolders& folders);
  // Every file in one folder, as with --data-dir.
  GameHost(const AppOptions& options, const std::filesystem::path& dataDir)
      : GameHost(options, GameFolders::InOne(dataDir)) {}
  // A host that plays a replay: the game as its header describes it (seed, counts,
  // the record and the tuning at the start, kept in memory only: a replay never
  // touches the player's record), fed the recorded events frame by frame.
  GameHost(const AppOptions& options, const GameFolders& folders, ReplayData replay);
  GameHost(const AppOptions& options, const std::filesystem::path& dataDir, ReplayData replay);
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
  // Returns true when this changed whether the game is paused. A replay that plays
  // takes only its recorded pauses.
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
  const std::filesystem::path& dataDir() const { return dataDir_; }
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

  // --- Replays. The session's recording (none while a replay plays), the replay that
  // plays (none in a played game), the replays kept in the data folder.
  ReplayRecorder* recorder() { return recorder_.get(); }
  ReplayPlayer* replay() { return player_.get(); }
  ReplayStore& replays() { return *store_; }
  // An `ads` command that changed the networks, to be recorded.
  void RecordAds(const nlohmann::json& command);
  // The session so far as a replay file's bytes (empty when the recording is full).
  std::string ReplayBytes() const;
  // What WATCH REPLAY does with the last kept round's file (the window opens it; a
  // host without one does nothing on the button).
  void SetReplayWatcher(std::function<void(const std::filesystem::path&)> watch) { watcher_ = std::move(watch); }
  // The last kept round's file (empty when none was kept this session).
  const std::filesystem::path& lastReplay() const { return lastReplay_; }

 private:
  // The frame's game part (none while paused), between the tuning and AfterFrame.
  void PlayFrame();
  void Build(const AppOptions& options, const ReplayData* replay);
  // The steps of Build: the record and the tuning sources (a replay's own, or the
  // data folder's and the options'), the services the scene is given, and the
  // replay's watch on buttons and fields.
  void OpenRecordAndTuning(const AppOptions& options, const ReplayData* replay);
  void WireServices(const AppOptions& options, const ReplayData* replay);
  void ObserveWidgets();
  void StartRecording();
  // The main menu's list of kept replays: filled when it opens, each row watches its file.
  void WireKeptReplays();
  // The frame an outside event belongs to: this one inside RunFrame, else the next.
  std::uint64_t EventFrame() const { return inRunFrame_ ? frames_ : frames_ + 1; }
  // After a frame: checkpoints, the round's start and end, the kept replays; or, in a
  // replay, the comparison with the recording.
  void AfterFrame();
  nlohmann::json RoundJson() const;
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
  std::unique_ptr<SlowStepWatch> slowSteps_;  // --slow-step-ms; outlives the World
  std::unique_ptr<World> world_;
  std::unique_ptr<Box2DPhysics> physics_;
  std::unique_ptr<GameHostScene> scene_;
  std::vector<std::function<void()>> beforeFrame_;
  GamePause pause_;
  std::uint64_t frames_ = 0;
  std::filesystem::path dataDir_;
  std::unique_ptr<ReplayRecorder> recorder_;
  std::unique_ptr<ReplayPlayer> player_;
  std::unique_ptr<ReplayStore> store_;
  bool inRunFrame_ = false;     // RunFrame is running
  bool applyingReplay_ = false; // the replay's events of this frame are being played
  bool insideFrame_ = false;    // the game's own frame (key bindings, the world's step): not outside input
  int lastStatus_ = 0;          // the game status after the last frame
  std::int32_t seenRounds_ = -1;  // the flow controller's round count at the last round start
  std::uint64_t roundIndex_ = 0, roundStart_ = 0;
  std::int64_t roundDnaAtStart_ = 0;
  std::optional<std::uint64_t> roundFileNumber_;
  std::filesystem::path lastReplay_;
  std::function<void(const std::filesystem::path&)> watcher_;
  std::vector<std::filesystem::path> keptReplays_;  // the list's rows, as last shown
};

}  // namespace ma
