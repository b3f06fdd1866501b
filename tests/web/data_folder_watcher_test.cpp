// The web version's data-folder watcher, under node with the page's in-memory files.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/web/data_folder_sync.h"

namespace ma {
namespace {

namespace fs = std::filesystem;

// Gives each test its own folder, named after the test, with an empty subfolder "sub". Clearing it
// in SetUp as well keeps leftovers of an aborted run from being taken for the test's own files.
class DataFolderWatcherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    dir_ = fs::temp_directory_path() / ("ma_watch_" + test);
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "sub");
  }
  void TearDown() override { fs::remove_all(dir_); }
  // The temporary stream closes at the end of the statement, so the text is in the file before the
  // watcher looks again.
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / name, std::ios::binary | std::ios::trunc) << text;
  }
  fs::path dir_;
};

TEST_F(DataFolderWatcherTest, QuietFolderIsUnchanged) {
  Write("prefs.sqlite3", "abc");
  DataFolderWatcher watcher(dir_.string());
  EXPECT_FALSE(watcher.changed());
  EXPECT_FALSE(watcher.changed());
}

// The cases share one watcher and build on each other's files, so their order matters: the longer
// file needs the first one, and the removal needs the file made in the subfolder.
TEST_F(DataFolderWatcherTest, EachKindOfChangeIsSeenOnce) {
  DataFolderWatcher watcher(dir_.string());
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  const Case cases[] = {
      {"a new file", [&] { Write("prefs.sqlite3", "abc"); }},
      {"a longer file", [&] { Write("prefs.sqlite3", "abcdef"); }},
      {"a file in a subfolder", [&] { Write("sub/remote-config.json", "{}"); }},
      {"same size, newer time",
       [&] {
         // Both texts are 6 bytes long, so the size cannot give the change away. The time is moved
         // 5 seconds on because the rewrite may fall within the same timestamp as the earlier
         // write.
         Write("prefs.sqlite3", "ABCDEF");
         const fs::path file = dir_ / "prefs.sqlite3";
         fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(5));
       }},
      {"a removed file", [&] { fs::remove(dir_ / "sub/remote-config.json"); }},
  };
  for (const Case& c : cases) {
    c.change();
    EXPECT_TRUE(watcher.changed()) << c.what;
    // The second question shows that changed() takes what it has just seen as the new state to
    // compare with.
    EXPECT_FALSE(watcher.changed()) << c.what << ", asked again";
  }
}

TEST_F(DataFolderWatcherTest, FilesPresentWhenMadeCountAsSeen) {
  Write("prefs.sqlite3", "abc");
  DataFolderWatcher watcher(dir_.string());
  Write("prefs.sqlite3", "abcd");
  EXPECT_TRUE(watcher.changed());
}

TEST_F(DataFolderWatcherTest, PersistingStartsOnlyForAChange) {
  DataFolderWatcher watcher(dir_.string());
  // The count is not tied to this watcher, so the test compares with the value at its start and
  // not with zero.
  const int before = FinishedPersists();
  watcher.PersistIfChanged();
  EXPECT_EQ(FinishedPersists(), before);
  Write("prefs.sqlite3", "abc");
  watcher.PersistIfChanged();
  // Without an IndexedDB mount (node) the copy has nothing to do and ends at once.
  EXPECT_EQ(FinishedPersists(), before + 1);
  EXPECT_FALSE(PersistPending());
}

// Watching a folder that does not exist yet is allowed and reports no change; once the folder and
// a file in it are there, the next question says so.
TEST_F(DataFolderWatcherTest, AMissingFolderIsQuietUntilItAppears) {
  DataFolderWatcher watcher((dir_ / "later").string());
  EXPECT_FALSE(watcher.changed());
  fs::create_directories(dir_ / "later");
  std::ofstream(dir_ / "later" / "prefs.sqlite3") << "x";
  EXPECT_TRUE(watcher.changed());
}

}  // namespace
}  // namespace ma
