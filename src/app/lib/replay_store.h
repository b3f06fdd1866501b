#pragma once
// The replays kept in the data folder's replays/: the newest rounds
// (last-<n>.mareplay, n counting up) and the best round by time survived and by DNA
// earned (best-time.mareplay, best-dna.mareplay). Files are written whole to a
// temporary name and renamed, so a crash never leaves half a replay under a kept name.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace ma {

inline constexpr int kKeptRecentRounds = 5;

struct KeptReplay {
  std::string name;  // "last-12", "best-time", "best-dna"
  std::filesystem::path path;
  double seconds = 0.0;  // the round's length
  std::int64_t dna = 0;  // DNA earned in it
};

class ReplayStore {
 public:
  explicit ReplayStore(std::filesystem::path dir) : dir_(std::move(dir)) {}

  // Keeps a round: as the newest round (its number given the first time, so a round
  // saved again after a recovery keeps its file) and as a best one when it beats the
  // kept best. Returns the newest round's path, empty when it could not be written.
  std::filesystem::path SaveRound(const std::string& bytes, double seconds, std::int64_t dna,
                                  std::optional<std::uint64_t>& number);
  // The kept replays, newest round first, then the best ones.
  std::vector<KeptReplay> List() const;
  // The newest round's file, if any.
  std::optional<std::filesystem::path> Newest() const;
  const std::filesystem::path& dir() const { return dir_; }

 private:
  bool Write(const std::filesystem::path& path, const std::string& bytes) const;
  std::vector<std::uint64_t> RecentNumbers() const;

  std::filesystem::path dir_;
  bool bestsRead_ = false;
  std::optional<double> bestSeconds_;
  std::optional<std::int64_t> bestDna_;
};

// Writes bytes to a file through a temporary name; false (logged) on failure.
bool WriteReplayBytes(const std::filesystem::path& path, const std::string& bytes);

}  // namespace ma
