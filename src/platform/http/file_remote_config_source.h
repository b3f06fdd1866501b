#pragma once
// Remote configuration from a JSON file on disk, for designers tuning a running game:
// the file is read when the source is made and read again whenever its modification
// time or size changes, checked once per check interval of wall time (0.25 s unless told
// otherwise). On the desktop the checks, reads and parsing run on a worker thread, so a
// large or slow file never holds a frame; in the browser (no threads) they run in
// Tick(), on the main thread.
// What is read is offered to the RemoteConfig; its Poll() applies it at a frame
// boundary. A missing or malformed file keeps the current values (a malformed one logs
// one line per change); so does anything that is not a regular file or is larger than
// kMaxConfigDocumentBytes.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/worker_queue.h"
#include "platform/services/remote_config.h"

namespace ma {

struct FileRemoteConfigOptions {
  // Wall time between two looks at the file; 0 looks on every Tick (tests).
  std::chrono::milliseconds checkInterval{250};
#ifdef __EMSCRIPTEN__
  bool worker = false;
#else
  bool worker = true;  // false: the looks happen in Tick(), on the caller's thread
#endif
};

class FileRemoteConfigSource : public RemoteConfigSource {
 public:
  FileRemoteConfigSource(std::string path, RemoteConfig& config, FileRemoteConfigOptions options = {});
  ~FileRemoteConfigSource() override;
  FileRemoteConfigSource(const FileRemoteConfigSource&) = delete;
  FileRemoteConfigSource& operator=(const FileRemoteConfigSource&) = delete;

  void Tick() override;

  // Times the file was read (when made and after each change), whatever it held. A read
  // is counted once what it gave has been offered.
  int Loads() const { return loads_.load(); }

 private:
  struct Stamp {
    std::filesystem::file_time_type mtime;
    std::uintmax_t size = 0;
    bool operator==(const Stamp& other) const { return mtime == other.mtime && size == other.size; }
  };

  std::optional<Stamp> ReadStamp() const;
  // Reads the file again when it changed since the last look.
  void Check();
  void Load();

  const std::string path_;
  RemoteConfig& config_;
  const FileRemoteConfigOptions options_;
  std::optional<Stamp> stamp_;  // of the file as last seen; empty while it is missing
  std::chrono::steady_clock::time_point lastCheck_;
  std::atomic<int> loads_{0};
  // The worker's looks: nothing is posted to it, its periodic task is Check(). Last, so
  // it ends before the state above goes.
  struct NoItem {};
  std::unique_ptr<WorkerQueue<NoItem>> worker_;
};

}  // namespace ma
