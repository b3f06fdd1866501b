#include "platform/http/file_remote_config_source.h"

#include <sys/stat.h>

#include <system_error>
#include <utility>

#include <spdlog/spdlog.h>

#include "platform/http/config_document.h"

namespace ma {

FileRemoteConfigSource::FileRemoteConfigSource(std::string path, RemoteConfig& config,
                                               FileRemoteConfigOptions options)
    : path_(std::move(path)), config_(config), options_(options), lastCheck_(std::chrono::steady_clock::now()) {
  // The first read happens now, before the game's components start and read their values.
  stamp_ = ReadStamp();
  if (stamp_) {
    Load();
  } else {
    spdlog::info("remote config file {} not found; waiting for it", path_);
  }
  if (options_.worker) {
    WorkerQueueOptions worker;
    worker.onStop = WorkerQueueStop::Drop;  // a look that has not begun is not needed any more
    worker.period = options_.checkInterval;
    worker_ = std::make_unique<WorkerQueue<NoItem>>([](std::vector<NoItem>&) {}, worker, [this] { Check(); });
  }
}

FileRemoteConfigSource::~FileRemoteConfigSource() {
  if (worker_) worker_->Stop();
}

void FileRemoteConfigSource::Tick() {
  if (options_.worker) return;
  const auto now = std::chrono::steady_clock::now();
  if (now - lastCheck_ < options_.checkInterval) return;
  lastCheck_ = now;
  Check();
}

void FileRemoteConfigSource::Check() {
  const std::optional<Stamp> stamp = ReadStamp();
  if (stamp == stamp_) return;
  stamp_ = stamp;
  // A file that went away keeps the values it gave.
  if (stamp_) Load();
}

std::optional<FileRemoteConfigSource::Stamp> FileRemoteConfigSource::ReadStamp() const {
  // A folder or a FIFO has a modification time too; only regular files count as there.
  struct stat info {};
  if (::stat(path_.c_str(), &info) != 0) return std::nullopt;
  if (!S_ISREG(info.st_mode)) {
    // Still a change to look at (Load logs it once), but never the same as a real file.
    return Stamp{std::filesystem::file_time_type::min(), static_cast<std::uintmax_t>(info.st_mode)};
  }
  std::error_code ec;
  Stamp stamp;
  stamp.mtime = std::filesystem::last_write_time(path_, ec);
  if (ec) return std::nullopt;
  stamp.size = static_cast<std::uintmax_t>(info.st_size);
  return stamp;
}

void FileRemoteConfigSource::Load() {
  const FileText file = ReadRegularFile(path_);
  if (!file.text) {
    spdlog::warn("remote config file {} cannot be used ({}); keeping the current values", path_, file.error);
  } else if (ParsedDocument parsed = ParseConfigDocument(*file.text); !parsed.doc) {
    spdlog::warn("remote config file {} is malformed ({}); keeping the current values", path_, parsed.error);
  } else {
    config_.Offer(std::move(*parsed.doc), DocumentOrigin{"file", path_});
  }
  loads_.fetch_add(1);
}

}  // namespace ma
