/*
 * Derives a cache file's path from a document's address and bounds how many such files a folder
 * holds. Both halves share one prefix and suffix, so pruning recognises the names that
 * ConfigCacheFile makes. ConfigCacheFile only builds a path and touches no disk; PruneConfigCaches
 * lists the folder and deletes. A caller names the file, writes it, then prunes with that same
 * path as `keep`.
 */
#include "platform/http/config_cache.h"

#include <algorithm>
#include <cstdint>
#include <system_error>
#include <utility>
#include <vector>

namespace ma {
namespace {

constexpr const char* kCachePrefix = "remote-config-";
constexpr const char* kCacheSuffix = ".json";
// Within the 255 bytes of a file name with the prefix and suffix: a longer address is
// cut to kCutEncodedUrl and '~' with 16 hex digits of its hash follow.
constexpr std::size_t kMaxEncodedUrl = 220;
constexpr std::size_t kCutEncodedUrl = 200;

// FNV-1a, 64 bits.
std::uint64_t HashOfUrl(const std::string& url) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (const char c : url) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ULL;
  }
  return hash;
}

bool KeptAsIs(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
         c == '_';
}

// The strict > asks for at least one byte between prefix and suffix. A temporary such as
// remote-config-a.json.tmp ends differently, so pruning passes over it.
bool IsCacheName(const std::string& name) {
  const std::string prefix = kCachePrefix;
  const std::string suffix = kCacheSuffix;
  return name.size() > prefix.size() + suffix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
         name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

std::filesystem::path ConfigCacheFile(const std::filesystem::path& dataDir, const std::string& url) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string name;
  for (const char ch : url) {
    // Unsigned before the shift: a byte of 0x80 or more can be negative as a plain char and would
    // index outside kHex. '/' is 0x2F, so "a/b" becomes a%2Fb.
    const auto c = static_cast<unsigned char>(ch);
    if (KeptAsIs(c)) {
      name += ch;
    } else {
      name += '%';
      name += kHex[c >> 4];
      name += kHex[c & 0xF];
    }
  }
  if (name.empty()) return {};
  if (name.size() > kMaxEncodedUrl) {
    // Cut before a %XX rather than inside one.
    std::size_t cut = kCutEncodedUrl;
    while (cut > 0 && (name[cut - 1] == '%' || (cut >= 2 && name[cut - 2] == '%'))) --cut;
    name.resize(cut);
    name += '~';
    // Hashes the whole address, not the cut name, so long links that share their first 200 encoded
    // bytes still get different digits unless their hashes collide. The result has at most 200 + 1
    // + 16 = 217 bytes.
    const std::uint64_t hash = HashOfUrl(url);
    for (int shift = 60; shift >= 0; shift -= 4) name += kHex[(hash >> shift) & 0xF];
  }
  return dataDir / (kCachePrefix + name + kCacheSuffix);
}

void PruneConfigCaches(const std::filesystem::path& dataDir, const std::filesystem::path& keep) {
  std::error_code ec;
  std::vector<std::pair<std::filesystem::file_time_type, std::filesystem::path>> caches;
  for (const auto& entry : std::filesystem::directory_iterator(dataDir, ec)) {
    std::error_code fileEc;
    if (!entry.is_regular_file(fileEc) || !IsCacheName(entry.path().filename().string())) continue;
    if (entry.path().filename() == keep.filename()) continue;
    const auto written = entry.last_write_time(fileEc);
    if (!fileEc) caches.emplace_back(written, entry.path());
  }
  // `keep` takes one of the places; the newest of the others keep the rest.
  if (caches.size() < kMaxConfigCaches) return;
  std::sort(caches.begin(), caches.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  // With a limit of 4, index 3 is the first to go: of five other caches the three newest stay, and
  // `keep` makes four.
  for (std::size_t i = kMaxConfigCaches - 1; i < caches.size(); ++i) std::filesystem::remove(caches[i].second, ec);
}

}  // namespace ma
