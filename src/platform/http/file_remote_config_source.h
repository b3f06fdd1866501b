#pragma once
// Remote configuration from a JSON file on disk, for designers tuning a running game:
// the file is read when the source is made and read again whenever its modification
// time or size changes. Checks run in Tick(), at most every 0.25 s of wall time, on the
// main thread (no worker thread, so it also suits builds without threads).
// What is read is offered to the RemoteConfig; its Poll() applies it. A missing or
// malformed file keeps the current values (a malformed one logs one line per change).

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/remote_config.h"

namespace ma {

class FileRemoteConfigSource : public RemoteConfigSource {
 public:
  FileRemoteConfigSource(std::string path, RemoteConfig& config);

  void Tick() override;

  // Times the file was read (when made and after each change), whatever it held.
  int Loads() const { return loads_; }

 private:
  struct Stamp {
    std::filesystem::file_time_type mtime;
    std::uintmax_t size = 0;
    bool operator==(const Stamp& other) const { return mtime == other.mtime && size == other.size; }
  };

  std::optional<Stamp> ReadStamp() const;
  void Load();

  std::string path_;
  RemoteConfig& config_;
  std::optional<Stamp> stamp_;  // of the file as last seen; empty while it is missing
  std::chrono::steady_clock::time_point lastCheck_;
  int loads_ = 0;
};

}  // namespace ma
