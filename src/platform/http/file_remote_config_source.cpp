#include "platform/http/file_remote_config_source.h"

#include <system_error>
#include <utility>

#include <spdlog/spdlog.h>

#include "platform/http/config_document.h"

namespace ma {
namespace {

constexpr std::chrono::milliseconds kCheckInterval{250};

}  // namespace

FileRemoteConfigSource::FileRemoteConfigSource(std::string path, RemoteConfig& config)
    : path_(std::move(path)), config_(config), lastCheck_(std::chrono::steady_clock::now()) {
  stamp_ = ReadStamp();
  if (stamp_) {
    Load();
  } else {
    spdlog::info("remote config file {} not found; waiting for it", path_);
  }
}

void FileRemoteConfigSource::Tick() {
  const auto now = std::chrono::steady_clock::now();
  if (now - lastCheck_ < kCheckInterval) return;
  lastCheck_ = now;
  const std::optional<Stamp> stamp = ReadStamp();
  if (stamp == stamp_) return;
  stamp_ = stamp;
  // A file that went away keeps the values it gave.
  if (stamp_) Load();
}

std::optional<FileRemoteConfigSource::Stamp> FileRemoteConfigSource::ReadStamp() const {
  std::error_code ec;
  Stamp stamp;
  stamp.mtime = std::filesystem::last_write_time(path_, ec);
  if (ec) return std::nullopt;
  stamp.size = std::filesystem::file_size(path_, ec);
  if (ec) return std::nullopt;
  return stamp;
}

void FileRemoteConfigSource::Load() {
  ++loads_;
  const std::optional<std::string> text = ReadWholeFile(path_);
  if (!text) {
    spdlog::warn("remote config file {} cannot be read; keeping the current values", path_);
    return;
  }
  ParsedDocument parsed = ParseConfigDocument(*text);
  if (!parsed.doc) {
    spdlog::warn("remote config file {} is malformed ({}); keeping the current values", path_, parsed.error);
    return;
  }
  config_.Offer(std::move(*parsed.doc));
}

}  // namespace ma
