/*
 * Keeps finished rounds as files in one folder and finds them again. SaveRound writes a round
 * under a numbered name, removes the oldest numbers, and writes the same bytes under a best name
 * if the round beats that record. The numbers come from a fresh scan of the folder each time,
 * while the best values are read at the first successful save and then held in memory.
 */
#include "app/lib/replay_store.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "app/lib/replay_file.h"

namespace ma {
namespace {

constexpr const char* kReplayExtension = ".mareplay";

// The round a kept file describes, or nothing when it cannot be read.
std::optional<KeptReplay> DescribeKept(const std::filesystem::path& path, const std::string& name) {
  std::string error;
  auto data = ReadReplayFile(path.string(), error);
  // The reason is dropped, so an unreadable file simply does not appear in List and does not count
  // as a best.
  if (!data) return std::nullopt;
  KeptReplay out;
  out.name = name;
  out.path = path;
  const auto& round = data->header.round;
  // A value that is missing or of another type leaves the field at 0.
  if (auto it = round.find("seconds"); it != round.end() && it->is_number()) out.seconds = it->get<double>();
  if (auto it = round.find("dna"); it != round.end() && it->is_number_integer()) out.dna = it->get<std::int64_t>();
  return out;
}

}  // namespace

bool WriteReplayBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::error_code ec;
  // An error here is not checked, because opening the file below then fails and is reported.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  // The temporary file lies in the same folder, so the rename stays within one file system and can
  // replace an older file in one step.
  const std::filesystem::path temp = path.string() + ".part";
  {
    // The enclosing block closes the stream before the file is renamed.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    // Flushing inside the test brings out errors of buffered writes while the old file is still
    // untouched.
    if (!out || !out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !out.flush()) {
      spdlog::warn("replay: cannot write {}", temp.string());
      std::filesystem::remove(temp, ec);
      return false;
    }
  }
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    spdlog::warn("replay: cannot keep {} ({})", path.string(), ec.message());
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

bool ReplayStore::Write(const std::filesystem::path& path, const std::string& bytes) const {
  return WriteReplayBytes(path, bytes);
}

std::vector<std::uint64_t> ReplayStore::RecentNumbers() const {
  std::vector<std::uint64_t> numbers;
  std::error_code ec;
  // A missing folder or a failed step ends the loop without throwing, and the numbers found so far
  // are returned.
  for (std::filesystem::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string file = it->path().filename().string();
    // The extension test also passes over unfinished files, which end in ".part".
    if (file.rfind("last-", 0) != 0 || it->path().extension() != kReplayExtension) continue;
    // Drops the five characters of "last-", so "last-12" leaves "12".
    const std::string digits = it->path().stem().string().substr(5);
    std::uint64_t n = 0;
    // Twelve digits at most keep std::stoull below from overflowing and throwing.
    if (!digits.empty() && digits.size() <= 12 &&
        std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      n = std::stoull(digits);
      numbers.push_back(n);
    }
  }
  // Folder order is not fixed, and sorting as numbers puts 10 after 9, which sorting by name would
  // not.
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

std::filesystem::path ReplayStore::SaveRound(const std::string& bytes, double seconds, std::int64_t dna,
                                             std::optional<std::uint64_t>& number) {
  // The number is set before writing, so a retry after a failed write uses the same one. With 8 to
  // 12 in the folder, a new round gets 13.
  if (!number) {
    const auto numbers = RecentNumbers();
    number = numbers.empty() ? 1 : numbers.back() + 1;
  }
  const std::filesystem::path path = dir_ / ("last-" + std::to_string(*number) + kReplayExtension);
  if (!Write(path, bytes)) return {};
  // Only the newest rounds stay.
  const auto numbers = RecentNumbers();
  std::error_code ec;
  // With six numbers and five to keep, i = 0 gives 5 < 6 and removes the oldest, then i = 1 gives
  // 6 < 6 and stops. Adding on the left avoids an unsigned subtraction that would wrap when there
  // are fewer than five.
  for (std::size_t i = 0; i + kKeptRecentRounds < numbers.size(); ++i)
    std::filesystem::remove(dir_ / ("last-" + std::to_string(numbers[i]) + kReplayExtension), ec);
  // The kept bests are read once a session; after that this store knows them.
  if (!bestsRead_) {
    bestsRead_ = true;
    if (const auto kept = DescribeKept(dir_ / "best-time.mareplay", "best-time")) bestSeconds_ = kept->seconds;
    if (const auto kept = DescribeKept(dir_ / "best-dna.mareplay", "best-dna")) bestDna_ = kept->dna;
  }
  // A tie keeps the earlier round. The remembered value changes only after a successful write, so
  // a failed one leaves the record open for the next round that beats it.
  if ((!bestSeconds_ || seconds > *bestSeconds_) && Write(dir_ / "best-time.mareplay", bytes)) bestSeconds_ = seconds;
  if ((!bestDna_ || dna > *bestDna_) && Write(dir_ / "best-dna.mareplay", bytes)) bestDna_ = dna;
  return path;
}

std::vector<KeptReplay> ReplayStore::List() const {
  std::vector<KeptReplay> out;
  auto numbers = RecentNumbers();
  // The numbers rise, so walking them backwards puts the newest round first.
  for (auto it = numbers.rbegin(); it != numbers.rend(); ++it) {
    const std::string name = "last-" + std::to_string(*it);
    if (auto kept = DescribeKept(dir_ / (name + kReplayExtension), name)) out.push_back(*kept);
  }
  for (const char* name : {"best-time", "best-dna"})
    if (auto kept = DescribeKept(dir_ / (std::string(name) + kReplayExtension), name)) out.push_back(*kept);
  return out;
}

// Goes by file names alone, so it can return a file that List leaves out as unreadable.
std::optional<std::filesystem::path> ReplayStore::Newest() const {
  const auto numbers = RecentNumbers();
  if (numbers.empty()) return std::nullopt;
  return dir_ / ("last-" + std::to_string(numbers.back()) + kReplayExtension);
}

}  // namespace ma
