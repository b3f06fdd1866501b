// Where the tuning document fetched from each address is kept: a file of its own per
// address, inside the data folder, and only a few of them.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/http/config_cache.h"

namespace ma {
namespace {

namespace fs = std::filesystem;

TEST(ConfigCache, EachAddressHasAFileOfItsOwnInTheDataFolder) {
  const fs::path data = "/data";
  const std::string longLink = "https://example.org/t.json?" + std::string(600, 'a');
  struct Case {
    std::string url;
    std::string file;  // the expected name; empty: only checked to be in the folder
  };
  const std::vector<Case> cases = {
      {"tuning.json", "remote-config-tuning.json.json"},
      {"http://127.0.0.1:8080/t.json?x=1", "remote-config-http%3A%2F%2F127.0.0.1%3A8080%2Ft.json%3Fx%3D1.json"},
      {"tuning%2Ejson", "remote-config-tuning%252Ejson.json"},
      {"../../etc/passwd", "remote-config-..%2F..%2Fetc%2Fpasswd.json"},
      {std::string("a\0b", 3), "remote-config-a%00b.json"},
      {"\xC3\xA9~", "remote-config-%C3%A9%7E.json"},
      {longLink, ""},
      {longLink + "b", ""},
      {std::string(300, '%'), ""},
  };
  std::set<std::string> names;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url.substr(0, 60));
    const fs::path file = ConfigCacheFile(data, c.url);
    EXPECT_EQ(file.parent_path(), data);
    const std::string name = file.filename().string();
    if (!c.file.empty()) {
      EXPECT_EQ(name, c.file);
    }
    EXPECT_LE(name.size(), 255u);
    EXPECT_EQ(name.find('/'), std::string::npos);
    EXPECT_TRUE(names.insert(name).second) << name << " is another address's too";
    EXPECT_EQ(ConfigCacheFile(data, c.url), file) << "the same address, the same file";
  }
  // A long address is cut and marked, so it never takes a spelled-out name.
  EXPECT_NE(ConfigCacheFile(data, longLink).filename().string().find('~'), std::string::npos);
  EXPECT_TRUE(ConfigCacheFile(data, "").empty()) << "no address, no cache";
}

TEST(ConfigCache, OnlyTheNewestCachesAreKept) {
  const fs::path dir = fs::temp_directory_path() / ("ma_config_cache_prune_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const auto now = fs::file_time_type::clock::now();
  std::vector<fs::path> caches;
  for (int i = 0; i < 6; ++i) {
    caches.push_back(ConfigCacheFile(dir, "link" + std::to_string(i)));
    std::ofstream(caches.back()) << "{}";
    fs::last_write_time(caches.back(), now - std::chrono::hours(10 - i));  // link5 the newest
  }
  const fs::path others[] = {dir / "prefs.sqlite3", dir / "remote-config.json", dir / "remote-config-x.json.tmp"};
  for (const fs::path& other : others) std::ofstream(other) << "x";
  // The one just written stays whatever its time says.
  fs::last_write_time(caches[0], now - std::chrono::hours(100));
  PruneConfigCaches(dir, caches[0]);
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(fs::exists(caches[i]), i == 0 || i >= 6 - static_cast<int>(kMaxConfigCaches - 1)) << caches[i];
  for (const fs::path& other : others) EXPECT_TRUE(fs::exists(other)) << other;
  fs::remove_all(dir);
}

}  // namespace
}  // namespace ma
