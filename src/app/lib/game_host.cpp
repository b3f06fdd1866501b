#include "app/lib/game_host.h"

#include <algorithm>
#include <chrono>

#include <spdlog/spdlog.h>

#include "app/lib/ads_command.h"
#include "app/lib/autopilot.h"
#include "core/GameLogic.h"
#include "app/lib/video_overlay.h"
#include "platform/box2d/box2d_physics.h"
#include "platform/url_opener.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/browser_url_opener.h"
#else
#include "platform/posix/system_url_opener.h"
#endif
#include "platform/http/config_cache.h"
#include "platform/http/file_remote_config_source.h"
#include "platform/http/http_remote_config_source.h"
#include "platform/ndjson_analytics.h"
#include "platform/sim/simulated_ad_networks.h"
#include "platform/sqlite/open_preference_store.h"
#include "meta/PauseMenu.h"
#include "platform/widgets.h"
#include "scene/bot_state.h"
#include "scene/core_state.h"
#include "scene/hazard_state.h"
#include "scene/state_number.h"
#include "scene/meta_state.h"
#include "scene/player_state.h"
#include "scene/round_state.h"
#include "scene/sound_state.h"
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

}  // namespace

GameHost::GameHost(const AppOptions& options, const std::filesystem::path& dataDir) : options_(options) {
  const std::uint64_t seed =
      options.seedGiven ? options.seed
                        : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  random_.Seed(seed);
  prefs_ = OpenPreferenceStore(dataDir, &recordNotSaved_);
  url_ = options.headless ? std::unique_ptr<UrlOpener>(std::make_unique<RecordingUrlOpener>()) : SystemBrowser();
  if (!options.remoteConfigPath.empty())
    remoteSources_.push_back(std::make_unique<FileRemoteConfigSource>(options.remoteConfigPath, remote_));
  if (!options.remoteConfigUrl.empty())
    remoteSources_.push_back(
        std::make_unique<HttpRemoteConfigSource>(options.remoteConfigUrl,
                                                 ConfigCacheFile(dataDir, options.remoteConfigUrl).string(), remote_));
  remote_.Poll();  // a document read at start-up is in place before any component is created

  services_.random = &random_;
  services_.clock = &clock_;
  services_.prefs = prefs_.get();
  services_.remote = &remote_;
  services_.url = url_.get();
  services_.app.editor = options.editor;
  ads_ = std::make_unique<SimulatedAdNetworks>(options.headless ? VideoScreen::kHeadlessFrames
                                                                : VideoScreen::kWindowFrames);
  if (auto answers = ParseAdsAnswers(options.ads)) ads_->Apply(*answers);
  services_.adNetworkA = &ads_->a;
  services_.adNetworkB = &ads_->b;
  services_.adNetworkC = &ads_->c;
  analytics_ = std::make_unique<NdjsonAnalytics>(
      options.analyticsLog.empty() ? dataDir / "analytics.ndjson" : std::filesystem::path(options.analyticsLog), &clock_);
  services_.analytics = analytics_.get();

  // Headless there is no sound output: the sounds are made with their lengths only.
  sounds_ = GenerateSounds(options.headless ? SoundSamples::LengthOnly : SoundSamples::Render);
  world_ = std::make_unique<World>(&services_);
  physics_ = std::make_unique<Box2DPhysics>();
  world_->SetPhysics(physics_.get());
  scene_ = std::make_unique<GameHostScene>(*world_, options_, sounds_, !recordNotSaved_.empty());
  if (scene_->autopilot) AddBeforeFrame([this] { scene_->autopilot->BeforeFrame(); });
  if (scene_->scene.canvas) BuildVideoOverlay(*world_, *scene_->scene.canvas, ads_->screen);
  world_->FinishLoading();
}

GameHost::~GameHost() {
  Shutdown();
  // The networks' threads end before the service that hears them goes.
  ads_->Stop();
  // The scene goes before the physics it is registered with.
  world_.reset();
}

GameScene& GameHost::scene() { return scene_->scene; }

bool GameHost::videoShowing() const { return ads_->screen.showing(); }

void GameHost::RunFrame() {
  ++frames_;
  for (auto& source : remoteSources_) source->Tick();
  remote_.Poll();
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
  ApplyKeyBindings();
  // A paused round runs no game frame: its widgets still answer, nothing else moves.
  if (PauseMenu::Link && PauseMenu::Link->paused()) {
    world_->input().EndFrame();
    prefs_->Commit();
    return;
  }
  world_->Step();
  prefs_->Commit();
}

bool GameHost::SetPaused(PauseReason reason, bool on) {
  const bool focusReason = reason == PauseReason::TabHidden || reason == PauseReason::WindowUnfocused;
  const bool wasFocused = !pause_.Has(reason);
  const bool changed = pause_.Set(reason, on);
  world_->SetPaused(pause_.paused());
  // The focus notification comes after the pause is in place, so nothing that a
  // component does on it (the time-scale rule) runs in an unpaused game by mistake.
  if (focusReason && wasFocused == on) world_->SetFocus(!on);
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
      Button* clickable = nullptr;
      for (GameObject* o : world_->Objects())
        if (o->name() == name)
          if (auto* b = o->GetComponent<Button>(); b && b->clickable()) clickable = b;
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
