#include "app/lib/game_host.h"

#include <chrono>

#include <spdlog/spdlog.h>

#include "platform/http/file_remote_config_source.h"
#include "platform/sqlite/open_preference_store.h"

namespace ma {

// The game's scene as the host holds it.
class GameHostScene {
 public:
  explicit GameHostScene(World& world) : world_(world) {}
  nlohmann::json State() const { return nlohmann::json::object(); }

 private:
  World& world_;
};

GameHost::GameHost(const AppOptions& options, const std::filesystem::path& dataDir) : options_(options) {
  const std::uint64_t seed =
      options.seedGiven ? options.seed
                        : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  random_.Seed(seed);
  prefs_ = OpenPreferenceStore(dataDir);
  url_ = options.headless ? std::unique_ptr<UrlOpener>(std::make_unique<RecordingUrlOpener>())
                          : std::unique_ptr<UrlOpener>(std::make_unique<SystemUrlOpener>());
  if (!options.remoteConfigPath.empty())
    remoteSources_.push_back(std::make_unique<FileRemoteConfigSource>(options.remoteConfigPath, remote_));
  remote_.Poll();  // a document read at start-up is in place before any component is created

  services_.random = &random_;
  services_.clock = &clock_;
  services_.prefs = prefs_.get();
  services_.remote = &remote_;
  services_.url = url_.get();
  services_.app.editor = options.editor;

  world_ = std::make_unique<World>(&services_);
  scene_ = std::make_unique<GameHostScene>(*world_);
  world_->FinishLoading();
}

GameHost::~GameHost() { Shutdown(); }

void GameHost::RunFrame() {
  for (auto& source : remoteSources_) source->Tick();
  remote_.Poll();
  for (auto& fn : beforeFrame_) fn();
  world_->Step();
  prefs_->Commit();
}

void GameHost::Shutdown() {
  if (prefs_) prefs_->Commit();
}

nlohmann::json GameHost::State() const {
  nlohmann::json state = scene_->State();
  state["frame"] = world_->frameCount();
  state["gameTime"] = world_->time();
  return state;
}

}  // namespace ma
