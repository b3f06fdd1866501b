#include "app/lib/game_host.h"

#include <algorithm>
#include <chrono>
#include <system_error>

#include <spdlog/spdlog.h>

#include "app/lib/ads_command.h"
#include "app/lib/autopilot.h"
#include "app/lib/data_dir.h"
#include "app/lib/data_dir_lock.h"
#include "core/GameLogic.h"
#include "core/tuning_check.h"
#include "app/lib/video_overlay.h"
#include "app/lib/replay_player.h"
#include "app/lib/replay_recorder.h"
#include "app/lib/replay_store.h"
#include "app/lib/replay_viewer.h"
#include "app/lib/state_hash.h"
#include "platform/base/json_input.h"
#include "creatures/PlayerController.h"
#include "hud/RoundTally.h"
#include "platform/box2d/box2d_physics.h"
#include "platform/services/url_opener.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/browser_url_opener.h"
#else
#include "platform/posix/system_url_opener.h"
#endif
#include "platform/http/config_cache.h"
#include "platform/http/file_remote_config_source.h"
#include "platform/http/http_remote_config_source.h"
#include "platform/ndjson/ndjson_analytics.h"
#include "platform/sim/simulated_ad_networks.h"
#include "platform/runtime/slow_step_watch.h"
#include "platform/sqlite/open_preference_store.h"
#include "meta/PauseMenu.h"
#include "platform/runtime/widgets.h"
#include "app/reports/bot_state.h"
#include "app/reports/core_state.h"
#include "app/reports/hazard_state.h"
#include "app/reports/state_number.h"
#include "app/reports/meta_state.h"
#include "app/reports/player_state.h"
#include "app/reports/round_state.h"
#include "app/reports/sound_state.h"
#include "scene/game_scene.h"
#include "services/AdsManager.h"
#include "services/FBAnalyticsManager.h"

namespace ma {

// The game's scene as the host holds it, with the autopilot when asked for.
class GameHostScene {
 public:
  GameHostScene(World& world, const AppOptions& options, const SoundLibrary& sounds, bool recordNotSaved) {
    SceneConfig config;
    config.sounds = &sounds;
    config.recordNotSaved = recordNotSaved;
    config.battleMode = options.battleMode == "simple" ? MonstersBattle::gameMode::SimpleQuorm
                                                       : MonstersBattle::gameMode::AddBites;
    if (options.bots >= 0) config.bots = options.bots;
    if (options.food >= 0) config.food = options.food;
    scene = BuildGameScene(world, config);
    if (options.autopilot)
      autopilot = std::make_unique<Autopilot>(world, scene, AutopilotModeNamed(options.autopilotMode));
  }
  nlohmann::json State() const {
    nlohmann::json state = CoreStateJson(scene);
    state.update(PlayerStateJson(scene));
    state.update(BotsStateJson(scene));
    state.update(HazardStateJson(scene));
    state.update(RoundEndStateJson(scene));
    state.update(MetaStateJson(scene));
    state.update(RoundStateJson(scene));
    state.update(SoundStateJson(scene));
    if (autopilot) state["autopilot"] = autopilot->Report();
    return state;
  }

  GameScene scene;
  std::unique_ptr<Autopilot> autopilot;
};

namespace {

// The player's browser, as this build reaches it.
std::unique_ptr<UrlOpener> SystemBrowser() {
#ifdef __EMSCRIPTEN__
  return std::make_unique<BrowserUrlOpener>();
#else
  return std::make_unique<SystemUrlOpener>();
#endif
}

// Which of the objects of its name it is, in creation order.
std::uint32_t NameOrdinal(const World& world, const GameObject& object) {
  std::uint32_t n = 0;
  world.FindObject([&](const GameObject& o) {
    if (&o == &object) return true;
    if (o.name() == object.name()) ++n;
    return false;
  });
  return n;
}

}  // namespace

GameHost::GameHost(const AppOptions& options, const GameFolders& folders) : options_(options), folders_(folders) {
  Build(options, nullptr);
}

GameHost::GameHost(const AppOptions& options, const GameFolders& folders, ReplayData replay)
    : options_(options), folders_(folders) {
  // The game as it was recorded; nothing of this run's own command line plays.
  options_.seed = replay.header.seed;
  options_.seedGiven = true;
  options_.bots = replay.header.bots;
  options_.food = replay.header.food;
  options_.battleMode = replay.header.battleMode;
  options_.editor = replay.header.editor;
  options_.ads = replay.header.ads;
  options_.autopilot = false;
  options_.remoteConfigPath.clear();
  options_.remoteConfigUrl.clear();
  Build(options_, &replay);
}

GameHost::GameHost(const AppOptions& options, const std::filesystem::path& dataDir, ReplayData replay)
    : GameHost(options, GameFolders::InOne(dataDir), std::move(replay)) {}

namespace {

std::map<std::string, PrefValue> RecordFromJson(const nlohmann::json& prefs) {
  std::map<std::string, PrefValue> out;
  for (const auto& [key, value] : prefs.items()) {
    if (value.is_number_integer()) out[key] = value.get<std::int64_t>();
    else if (value.is_string()) out[key] = value.get<std::string>();
  }
  return out;
}

nlohmann::json RecordToJson(const PreferenceStore& prefs) {
  nlohmann::json out = nlohmann::json::object();
  for (const auto& [key, value] : prefs.All()) {
    if (const auto* i = std::get_if<std::int64_t>(&value)) out[key] = *i;
    else out[key] = std::get<std::string>(value);
  }
  return out;
}

}  // namespace

void GameHost::Build(const AppOptions& options, const ReplayData* replay) {
  dataDir_ = folders_.data;
  store_ = std::make_unique<ReplayStore>(dataDir_ / "replays");
  const std::uint64_t seed =
      options.seedGiven ? options.seed
                        : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  random_.Seed(seed);
  options_.seed = seed;
  options_.seedGiven = true;
  // Every document is checked against the table of tuning keys when it is read, and the
  // game looks up no name that the table lacks.
  remote_.SetChecker([](const nlohmann::json& doc) { return CheckTuningDocument(doc); });
  remote_.SetKnownKeys(TuningKeyNames());
  OpenRecordAndTuning(options, replay);
  WireServices(options, replay);
  if (replay) {
    player_ = std::make_unique<ReplayPlayer>(*replay);
    clock_.SetReplayFeed(0, player_->ClockFeed());
  } else {
    StartRecording();
  }

  // Headless there is no sound output: the sounds are made with their lengths only.
  sounds_ = GenerateSounds(options.headless ? SoundSamples::LengthOnly : SoundSamples::Render);
  world_ = std::make_unique<World>(&services_);
  physics_ = std::make_unique<Box2DPhysics>();
  world_->SetPhysics(physics_.get());
  if (options.slowStepMs > 0.0) {
    slowSteps_ = std::make_unique<SlowStepWatch>(options.slowStepMs);
    world_->SetSlowStepWatch(slowSteps_.get());
  }
  ObserveWidgets();
  scene_ = std::make_unique<GameHostScene>(*world_, options_, sounds_, !recordNotSaved_.empty());
  if (Button* watch = scene_->scene.butWatchReplay)
    watch->AddListener([this] {
      if (watcher_ && !lastReplay_.empty()) watcher_(lastReplay_);
    });
  WireKeptReplays();
  if (scene_->autopilot) AddBeforeFrame([this] { scene_->autopilot->BeforeFrame(); });
  if (scene_->scene.canvas) BuildVideoOverlay(*world_, *scene_->scene.canvas, ads_->screen);
  world_->FinishLoading();
}

void GameHost::OpenRecordAndTuning(const AppOptions& options, const ReplayData* replay) {
  if (replay) {
    prefs_ = std::make_unique<MemoryPreferenceStore>(RecordFromJson(replay->header.prefs));
    if (replay->header.recordNotSaved) recordNotSaved_ = "a replay";
    // A replay opens no browser.
    url_ = std::make_unique<RecordingUrlOpener>();
    remote_.Apply(replay->header.remote);
  } else {
    prefs_ = OpenPreferenceStore(dataDir_, &recordNotSaved_);
    url_ = options.headless ? std::unique_ptr<UrlOpener>(std::make_unique<RecordingUrlOpener>()) : SystemBrowser();
    if (!options.remoteConfigPath.empty())
      remoteSources_.push_back(std::make_unique<FileRemoteConfigSource>(options.remoteConfigPath, remote_));
    if (!options.remoteConfigUrl.empty()) {
      std::error_code ec;  // a cache folder that cannot be made only keeps no copy
      std::filesystem::create_directories(folders_.cache, ec);
      remoteSources_.push_back(std::make_unique<HttpRemoteConfigSource>(
          options.remoteConfigUrl, ConfigCacheFile(folders_.cache, options.remoteConfigUrl).string(), remote_));
    }
    remote_.Poll();  // a document read at start-up is in place before any component is created
  }
}

void GameHost::WireServices(const AppOptions& options, const ReplayData* replay) {
  services_.random = &random_;
  services_.clock = &clock_;
  services_.prefs = prefs_.get();
  services_.remote = &remote_;
  services_.url = url_.get();
  services_.app.editor = options.editor;
  const int videoFrames = replay ? replay->header.videoFrames
                                 : (options.headless ? VideoScreen::kHeadlessFrames : VideoScreen::kWindowFrames);
  ads_ = std::make_unique<SimulatedAdNetworks>(videoFrames);
  if (auto answers = ParseAdsAnswers(options.ads)) ads_->Apply(*answers);
  services_.adNetworkA = &ads_->a;
  services_.adNetworkB = &ads_->b;
  services_.adNetworkC = &ads_->c;
  std::filesystem::path analyticsPath =
      options.analyticsLog.empty() ? dataDir_ / "analytics.ndjson" : std::filesystem::path(options.analyticsLog);
  // A replay's events are not the player's: they go beside the replays.
  if (replay && options.analyticsLog.empty()) {
    analyticsPath = dataDir_ / "replays" / "replay-analytics.ndjson";
    std::error_code ec;
    std::filesystem::create_directories(analyticsPath.parent_path(), ec);
  }
  analytics_ = std::make_unique<NdjsonAnalytics>(analyticsPath, &clock_);
  services_.analytics = analytics_.get();
}

// The replay's recorder hears every click and typed text from outside the frame; a
// replay that plays lets only its own controls be pressed.
void GameHost::ObserveWidgets() {
  if (recorder_) {
    world_->SetWidgetObservers(
        [this](const GameObject& button, bool nested) {
          if (insideFrame_ || nested) return true;
          ReplayEvent e;
          e.frame = EventFrame();
          e.kind = ReplayEventKind::Click;
          e.name = button.name();
          e.ordinal = NameOrdinal(*world_, button);
          recorder_->Add(e);
          return true;
        },
        [this](const GameObject& field, const std::string& text, bool nested) {
          if (insideFrame_ || nested) return;
          ReplayEvent e;
          e.frame = EventFrame();
          e.kind = ReplayEventKind::Text;
          e.name = field.name();
          e.ordinal = NameOrdinal(*world_, field);
          e.text = text.size() <= kMaxReplayText ? text : std::string();
          recorder_->Add(e);
        });
  }
  if (player_) {
    // The replay plays the clicks; the watcher's own reach only the replay's controls.
    world_->SetWidgetObservers(
        [this](const GameObject& button, bool nested) {
          return applyingReplay_ || insideFrame_ || nested || button.name().rfind(kReplayControlPrefix, 0) == 0;
        },
        nullptr);
  }
}

void GameHost::WireKeptReplays() {
  GameScene& s = scene_->scene;
  // A replay that plays shows the list as recorded, with nothing in it.
  if (s.butReplays && !player_)
    s.butReplays->AddListener([this] {
      GameScene& sc = scene_->scene;
      if (!sc.objReplayList || !sc.objReplayList->activeSelf()) return;
      const auto list = store_->List();
      keptReplays_.clear();
      for (const KeptReplay& kept : list) keptReplays_.push_back(kept.path);
      for (std::size_t i = 0; i < sc.keptReplayLabels.size(); ++i) {
        Text* label = sc.keptReplayLabels[i];
        if (!label) continue;
        if (i >= list.size()) {
          label->setText("—");
          continue;
        }
        const KeptReplay& k = list[i];
        const char* kind = k.name == "best-time" ? "LONGEST" : k.name == "best-dna" ? "MOST DNA" : "RECENT";
        label->setText(std::string(kind) + " · " + ReplayClock(k.seconds) + " · " + std::to_string(k.dna) + " DNA");
      }
    });
  for (std::size_t i = 0; i < s.keptReplayRows.size(); ++i)
    s.keptReplayRows[i]->AddListener([this, i] {
      if (watcher_ && i < keptReplays_.size()) watcher_(keptReplays_[i]);
    });
}

void GameHost::StartRecording() {
  ReplayHeader header;
  header.gameVersion = GameVersion();
  header.seed = options_.seed;
  header.bots = options_.bots;
  header.food = options_.food;
  header.battleMode = options_.battleMode;
  header.editor = options_.editor;
  header.ads = options_.ads;
  header.videoFrames = ads_->screen.frames();
  header.recordNotSaved = !recordNotSaved_.empty();
  header.prefs = RecordToJson(*prefs_);
  header.remote = remote_.Document();
  recorder_ = std::make_unique<ReplayRecorder>(std::move(header));
  // Every tuning document applied from now on, at the frame it takes effect.
  remote_.Subscribe([this] {
    if (!recorder_) return;
    ReplayEvent e;
    e.frame = EventFrame();
    e.kind = ReplayEventKind::Remote;
    e.text = DumpJson(remote_.Document());
    if (e.text.size() <= kMaxReplayDocument) recorder_->Add(e);
  });
  // Every read of the wall clock that gives a new value.
  clock_.SetReadObserver([this, last = std::optional<std::int64_t>()](std::uint64_t read, std::int64_t value) mutable {
    if (!recorder_ || (last && *last == value)) return;
    last = value;
    ReplayEvent e;
    e.frame = EventFrame();
    e.kind = ReplayEventKind::Clock;
    e.read = read;
    e.value = value;
    recorder_->Add(e);
  });
}

void GameHost::RecordAds(const nlohmann::json& command) {
  if (!recorder_) return;
  ReplayEvent e;
  e.frame = EventFrame();
  e.kind = ReplayEventKind::Ads;
  e.text = DumpJson(command);
  if (e.text.size() <= kMaxReplayDocument) recorder_->Add(e);
}

GameHost::~GameHost() {
  Shutdown();
  // The networks' threads end before the service that hears them goes.
  ads_->Stop();
  // The scene goes before the physics it is registered with.
  world_.reset();
}

GameScene& GameHost::scene() { return scene_->scene; }

std::vector<std::filesystem::path> GameHost::OwnFiles() const {
  const std::filesystem::path record = folders_.data / kPreferenceFileName;
  std::vector<std::filesystem::path> files{record,
                                           std::filesystem::path(record) += "-wal",
                                           std::filesystem::path(record) += "-shm",
                                           std::filesystem::path(record) += "-journal",
                                           folders_.data / kDataDirLockName,
                                           folders_.state / kLogFileName};
  // The tuning cache of this run's address, and the file it is written through.
  if (const std::filesystem::path cache = ConfigCacheFile(folders_.cache, options_.remoteConfigUrl); !cache.empty()) {
    files.push_back(cache);
    files.push_back(std::filesystem::path(cache) += ".tmp");
  }
  if (!analytics_->path().empty()) files.push_back(analytics_->path());
  return files;
}

bool GameHost::videoShowing() const { return ads_->screen.showing(); }

void GameHost::RunFrame() {
  ++frames_;
  inRunFrame_ = true;
  if (player_) {
    applyingReplay_ = true;
    player_->BeforeFrame(*this, frames_);
    applyingReplay_ = false;
  }
  for (auto& source : remoteSources_) source->Tick();
  remote_.Poll();
  PlayFrame();
  inRunFrame_ = false;
  AfterFrame();
}

void GameHost::PlayFrame() {
  // A paused game plays nothing: the round and a video on screen wait alike.
  if (pause_.paused()) {
    prefs_->Commit();
    return;
  }
  for (auto& fn : beforeFrame_) fn();
  ads_->Tick();
  if (ads_->screen.showing()) {
    // The video takes all input: the creature gets no steering and no key.
    world_->input().SetAxis("Horizontal", 0.0f);
    world_->input().SetAxis("Vertical", 0.0f);
    world_->input().EndFrame();
  }
  // The input as the game sees it: recorded, or, in a replay, the recording's.
  if (player_) player_->ReplaceInput(world_->input(), frames_);
  else if (recorder_) recorder_->RecordInput(frames_, world_->input());
  insideFrame_ = true;
  ApplyKeyBindings();
  // A paused round runs no game frame, nor does one counting down after a pause: its
  // widgets still answer, nothing else moves.
  if (PauseMenu::Link && PauseMenu::Link->HoldRound()) {
    insideFrame_ = false;
    world_->input().EndFrame();
    prefs_->Commit();
    return;
  }
  world_->Step();
  insideFrame_ = false;
  prefs_->Commit();
}

nlohmann::json GameHost::RoundJson() const {
  const std::int64_t dna = scene_->scene.playerController ? scene_->scene.playerController->pExp : 0;
  nlohmann::json round{{"index", roundIndex_},
                       {"startFrame", roundStart_},
                       {"endFrame", frames_},
                       {"seconds", static_cast<double>(frames_ - roundStart_) / 60.0},
                       {"dna", std::max<std::int64_t>(0, dna - roundDnaAtStart_)}};
  // The round's own figures, as its summary shows them.
  if (const RoundTally* tally = scene_->scene.roundTally) {
    round["seconds"] = static_cast<double>(tally->figures().secondsSurvived);
    round["dna"] = static_cast<std::int64_t>(tally->figures().dnaGained);
  }
  return round;
}

void GameHost::AfterFrame() {
  if (player_) {
    player_->AfterFrame(*this, frames_);
    return;
  }
  if (!recorder_) return;
  const int status = GameLogic::LinkOnObj ? GameLogic::LinkOnObj->gameStatus : 0;
  bool roundEnded = false;
  ReplayEvent e;
  e.frame = frames_;
  // A round starts when the flow controller populates one for play (a recovery goes on
  // with the same round).
  const GameLogic* logic = GameLogic::LinkOnObj;
  if (logic && status == GameLogic::INTERFACE_GAME && logic->roundsStarted != seenRounds_) {
    seenRounds_ = logic->roundsStarted;
    ++roundIndex_;
    roundStart_ = frames_;
    roundDnaAtStart_ = scene_->scene.playerController ? scene_->scene.playerController->pExp : 0;
    roundFileNumber_.reset();
    e.kind = ReplayEventKind::RoundStart;
    recorder_->Add(e);
  }
  if (status == GameLogic::INTERFACE_END_GAME && lastStatus_ != status) {
    e.kind = ReplayEventKind::RoundEnd;
    recorder_->Add(e);
    roundEnded = true;
  }
  lastStatus_ = status;
  if (roundEnded || frames_ % kReplayCheckpointEvery == 0) recorder_->Checkpoint(frames_, ComputeStateHash(*this));
  if (roundEnded && roundIndex_ > 0 && !recorder_->full()) {
    const nlohmann::json round = RoundJson();
    auto path = store_->SaveRound(recorder_->File(round, frames_), round["seconds"].get<double>(),
                                  round["dna"].get<std::int64_t>(), roundFileNumber_);
    if (!path.empty()) {
      lastReplay_ = path;
      spdlog::info("replay of round {} kept in {}", roundIndex_, path.string());
    }
  }
}

std::string GameHost::ReplayBytes() const {
  if (!recorder_ || recorder_->full()) return {};
  nlohmann::json round = RoundJson();
  if (roundIndex_ == 0) round = nlohmann::json::object();
  return recorder_->File(round, frames_);
}

bool GameHost::SetPaused(PauseReason reason, bool on) {
  // A replay pauses as recorded; the watcher's own (a hidden tab) waits in the viewer.
  if (player_ && !applyingReplay_) return false;
  if (recorder_ && pause_.Has(reason) != on) {
    ReplayEvent e;
    e.frame = EventFrame();
    e.kind = ReplayEventKind::Pause;
    e.reason = static_cast<std::uint8_t>(reason);
    e.on = on;
    recorder_->Add(e);
  }
  const bool focusReason = reason == PauseReason::TabHidden || reason == PauseReason::WindowUnfocused;
  const bool wasFocused = !pause_.Has(reason);
  const bool changed = pause_.Set(reason, on);
  world_->SetPaused(pause_.paused());
  // The focus notification comes after the pause is in place, so nothing that a
  // component does on it (the time-scale rule) runs in an unpaused game by mistake.
  if (focusReason && wasFocused == on) world_->SetFocus(!on);
  // The round's own pause follows: a pause that takes the player away opens the pause
  // panel, to come back to; the rotate prompt stops a countdown, and the end of the
  // last reason starts one unless the panel waits for the player.
  if (PauseMenu* menu = PauseMenu::Link) {
    if (on && reason != PauseReason::RotatePrompt) menu->Pause(false);
    else if (on) menu->CancelCountdown();
    if (changed && !on) menu->StartCountdown();
  }
  if (changed) {
    if (on) spdlog::info("paused ({})", PauseReasonName(reason));
    else spdlog::info("resumed ({} ended)", PauseReasonName(reason));
  }
  return changed;
}

void GameHost::ApplyKeyBindings() {
  std::vector<const std::string*> done;  // a key bound on several controls clicks once
  for (const InputBinding& binding : scene_->scene.bindings) {
    if (binding.action != InputBinding::Action::Release || binding.clicks.empty()) continue;
    if (std::find_if(done.begin(), done.end(), [&](const std::string* k) { return *k == binding.target; }) !=
        done.end())
      continue;
    done.push_back(&binding.target);
    if (!world_->input().GetKeyUp(binding.target)) continue;
    for (const std::string& name : binding.clicks) {
      // The last clickable one of that name; the click, which may make and destroy
      // objects, comes after the walk.
      Button* clickable = nullptr;
      world_->ForEachObject([&](GameObject& o) {
        if (o.name() == name)
          if (auto* b = o.GetComponent<Button>(); b && b->clickable()) clickable = b;
      });
      if (clickable && clickable->Click()) break;
    }
  }
}

void GameHost::Shutdown() {
  if (prefs_) prefs_->Commit();
  if (analytics_) analytics_->Flush();
}

nlohmann::json GameHost::State() const {
  nlohmann::json state = scene_->State();
  state["frame"] = frames_;
  if (!recordNotSaved_.empty()) state["recordNotSaved"] = recordNotSaved_;
  state["gameTime"] = world_->time();
  state["timeScale"] = world_->timeScale();
  state["pauseReasons"] = pause_.ReasonNames();
  nlohmann::json ads = AdsStateJson(*ads_);
  if (const AdsManager* service = AdsManager::Instance) {
    ads["pendingCallback"] = service->hasPendingCallback();
    ads["watchedFlag"] = service->rewardedAdsIsWatched.load();
    ads["lastNetworkShown"] = service->lastNetworkShown();
    ads["videosPaid"] = service->videosPaid();
  }
  state["ads"] = ads;
  nlohmann::json analytics{{"events", analytics_->logged()}};
  if (const FBAnalyticsManager* fb = FBAnalyticsManager::Link) {
    analytics["roundTime"] = StateNumber(fb->roundTime);
    analytics["startTimer"] = fb->startTimer;
    analytics["endGame"] = fb->endGame;
  }
  if (const GameLogic* logic = GameLogic::LinkOnObj) analytics["timer"] = StateNumber(logic->timer);
  state["analytics"] = analytics;
  // Headless, no browser opens: the addresses the game asked for (store page, social page).
  if (const auto* recorded = dynamic_cast<const RecordingUrlOpener*>(url_.get())) state["openedUrls"] = recorded->opened;
  return state;
}

}  // namespace ma
