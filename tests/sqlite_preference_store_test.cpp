/*
 * Checks the SQLite preference store against real files in a temporary folder: typed values across
 * reopening, writes held back until commit, a writer killed while running, damaged records, and
 * places that refuse writes. Tests open the store mostly through OpenPreferenceStore, which gives
 * a SqlitePreferenceStore or, when the record cannot be used for writing, a MemoryPreferenceStore;
 * a dynamic_cast tells which. The helpers look at the outcome from outside the store, through raw
 * bytes, a second SQLite connection or captured log lines. Destroying a store commits and closes
 * it, so a first store sits in an inner scope that ends before the file is reopened or copied.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <nlohmann/json.hpp>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "platform/services/preference_store.h"
#include "platform/sqlite/open_preference_store.h"
#include "platform/sqlite/set_aside_file.h"
#include "platform/sqlite/sqlite_preference_store.h"
#include "support/read_only_guard.h"

namespace ma {
namespace {
namespace fs = std::filesystem;
using test::ReadOnlyGuard;

// A file that is missing or unreadable gives an empty string, not an error, so a journal that does
// not exist compares equal before and after.
std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Directory iteration has no fixed order, so the names are sorted to let tests compare whole
// lists. Subfolders are named but not entered.
std::vector<std::string> Entries(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Runs constant SQL against a database file, as another program touching the file would.
void RunSql(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* message = nullptr;
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
  // The text is copied before SQLite's buffer is freed, and the connection is closed before the
  // assertion, because a failed ASSERT returns from the function at once.
  const std::string text = message ? message : "";
  sqlite3_free(message);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << text;
}

// Keys present in the file itself, read over a separate connection.
std::vector<std::string> KeysOnDisk(const fs::path& file) {
  std::vector<std::string> keys;
  sqlite3* db = nullptr;
  // Without the CREATE flag a missing file stays missing. A failed open or prepare leaves the list
  // empty.
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key FROM prefs ORDER BY key", -1, &select, nullptr) == SQLITE_OK) {
      while (sqlite3_step(select) == SQLITE_ROW) {
        keys.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)));
      }
    }
    // Finalizing a null statement does nothing, so this also suits the path where prepare failed.
    sqlite3_finalize(select);
  }
  sqlite3_close(db);
  return keys;
}

// Routes spdlog to a string for the life of the object.
class LogCapture {
 public:
  // The current logger is saved in the initializer list, before the body replaces it.
  LogCapture() : previous_(spdlog::default_logger()) {
    // The sink keeps a reference to stream_, not a copy, which is why the object can be neither
    // copied nor allowed to end before the logger is switched back.
    auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(stream_);
    // Level, bar, message: a debug message "x" becomes the line "debug|x". Both readers below
    // depend on this shape.
    sink->set_pattern("%l|%v");
    spdlog::set_default_logger(std::make_shared<spdlog::logger>("capture", sink));
  }
  // The old logger returns before the members are destroyed, so later messages do not reach a dead
  // stream.
  ~LogCapture() { spdlog::set_default_logger(previous_); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // Returns the messages of one level with the prefix cut off: "debug|preference store: committed"
  // gives "preference store: committed". Of a message with line breaks only the first line carries
  // the prefix and is found.
  std::vector<std::string> Lines(const std::string& level) const {
    std::vector<std::string> lines;
    std::istringstream in(stream_.str());
    for (std::string line; std::getline(in, line);) {
      if (line.rfind(level + "|", 0) == 0) lines.push_back(line.substr(level.size() + 1));
    }
    return lines;
  }

  // Unlike Lines, this keeps the "warning|" prefix, which is enough for counting and searching.
  std::vector<std::string> Warnings() const {
    std::vector<std::string> lines;
    std::istringstream in(stream_.str());
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("warning|", 0) == 0) lines.push_back(line);
    }
    return lines;
  }

 private:
  std::shared_ptr<spdlog::logger> previous_;
  std::ostringstream stream_;
};

// Gives each test its own new folder, so records, journals and files set aside by one test cannot
// show up in another.
class SqlitePreferenceStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X characters in place, so it needs a mutable string,
    // and dir_ is set only after it has succeeded.
    std::string pattern = (fs::temp_directory_path() / "ma-prefs-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    // A test may leave a folder locked. Each directory gets its owner rights back when it is
    // visited, which is before the iterator steps into it, so the removal below can reach what it
    // holds. Errors go to ec, since cleaning up should not throw.
    for (const auto& entry : fs::recursive_directory_iterator(dir_, ec)) {
      if (entry.is_directory(ec)) fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
    fs::remove_all(dir_, ec);
  }

  fs::path File() const { return dir_ / kPreferenceFileName; }

  // The memory store answers reads and writes as well, so a test of persistence could go astray
  // without this check. EXPECT is used because ASSERT cannot return from a function with a result.
  std::unique_ptr<PreferenceStore> Open() const {
    auto store = OpenPreferenceStore(dir_);
    EXPECT_NE(dynamic_cast<SqlitePreferenceStore*>(store.get()), nullptr) << "fell back to memory";
    return store;
  }

  fs::path dir_;
};

TEST_F(SqlitePreferenceStoreTest, ValuesSurviveClosingAndReopening) {
  // Values chosen for their edges: numbers beyond 32 bits and at both ends of 64 bits, quotes and
  // SQL in a key as well as in a value, and a zero byte inside a text. That last one needs the
  // explicit length 3, or the string would end after "a".
  const std::map<std::string, PrefValue> values = {
      {"Data_Exp", std::int64_t{5'000'000'000}},
      {"negative", std::int64_t{-5'000'000'000}},
      {"lowest", std::numeric_limits<std::int64_t>::min()},
      {"highest", std::numeric_limits<std::int64_t>::max()},
      {"zero", std::int64_t{0}},
      {"NickName", std::string("Drache \xF0\x9F\x90\x89 \xC3\x9C\x62\x65r \xE6\x80\xAA\xE7\x89\xA9")},
      {"quoted", std::string("it's \"quoted\"'); DROP TABLE prefs; --")},
      {"O'Brien \"key\"; DELETE FROM prefs; --", std::int64_t{7}},
      {"empty", std::string()},
      {"embedded nul", std::string("a\0b", 3)},
  };
  {
    auto store = Open();
    for (const auto& [key, value] : values) {
      if (const auto* number = std::get_if<std::int64_t>(&value)) store->SetInt(key, *number);
      else store->SetString(key, std::get<std::string>(value));
    }
    store->Commit();
  }
  auto store = Open();
  // Comparing the whole map also catches extra keys and a number that came back as text, since the
  // variant's type takes part in the comparison.
  EXPECT_EQ(store->All(), values);
  for (const auto& [key, value] : values) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(store->HasKey(key));
    if (const auto* number = std::get_if<std::int64_t>(&value)) {
      EXPECT_EQ(store->GetInt(key), *number);
      // Reading a key as the wrong type gives the default, the same as a missing key; numbers and
      // texts are not converted into each other.
      EXPECT_EQ(store->GetString(key), "");
    } else {
      EXPECT_EQ(store->GetString(key), std::get<std::string>(value));
      EXPECT_EQ(store->GetInt(key), 0);
    }
  }
  EXPECT_FALSE(store->HasKey("missing"));
  EXPECT_EQ(store->GetInt("missing"), 0);
  EXPECT_EQ(store->GetString("missing"), "");
}

TEST_F(SqlitePreferenceStoreTest, SettingOneTypeReplacesTheOther) {
  {
    auto store = Open();
    store->SetInt("becomesText", 41);
    store->SetString("becomesInt", "was text");
    // This commit puts the first types into the file, so the second one has to replace stored rows
    // and not just pending writes.
    store->Commit();
    store->SetString("becomesText", "now text");
    store->SetInt("becomesInt", 42);
    // The old type must be gone in the open store already, before the commit; the reopened store
    // below shows the same for the file.
    EXPECT_EQ(store->GetInt("becomesText"), 0);
    EXPECT_EQ(store->GetString("becomesInt"), "");
    store->Commit();
  }
  auto store = Open();
  EXPECT_EQ(store->GetString("becomesText"), "now text");
  EXPECT_EQ(store->GetInt("becomesText"), 0);
  EXPECT_EQ(store->GetInt("becomesInt"), 42);
  EXPECT_EQ(store->GetString("becomesInt"), "");
}

TEST_F(SqlitePreferenceStoreTest, DeleteKeyAndDeleteAllPersist) {
  {
    auto store = Open();
    store->SetInt("a", 1);
    store->SetString("b", "two");
    store->SetInt("c", 3);
    store->Commit();
    store->DeleteKey("b");
    // Deleting a key that does not exist is allowed and must not disturb the commit.
    store->DeleteKey("never there");
    store->Commit();
  }
  {
    auto store = Open();
    EXPECT_EQ(store->All(), (std::map<std::string, PrefValue>{{"a", std::int64_t{1}}, {"c", std::int64_t{3}}}));
    // Cleared and refilled in the same frame: only what came after the clear stays.
    store->DeleteAll();
    // The order matters: the clear drops "a" and "c" from the file, and "d", set after it, has to
    // survive the same commit.
    store->SetInt("d", 4);
    store->Commit();
  }
  {
    auto store = Open();
    EXPECT_EQ(store->All(), (std::map<std::string, PrefValue>{{"d", std::int64_t{4}}}));
    store->DeleteAll();
    store->Commit();
  }
  EXPECT_TRUE(Open()->All().empty());
}

TEST_F(SqlitePreferenceStoreTest, WritesReachTheFileAtCommitAndAreReadableAtOnce) {
  auto store = Open();
  store->SetInt("Data_Exp", 120);
  store->SetString("NickName", "Rex");
  EXPECT_EQ(store->GetInt("Data_Exp"), 120);
  EXPECT_EQ(store->GetString("NickName"), "Rex");
  // The second connection sees committed data alone, so an empty list here shows that the two
  // values just read came from the store's own memory.
  EXPECT_TRUE(KeysOnDisk(File()).empty());
  store->Commit();
  EXPECT_EQ(KeysOnDisk(File()), (std::vector<std::string>{"Data_Exp", "NickName"}));
  store->DeleteKey("NickName");
  EXPECT_FALSE(store->HasKey("NickName"));
  // The deletion is pending: the store already denies the key while the file still lists it.
  EXPECT_EQ(KeysOnDisk(File()), (std::vector<std::string>{"Data_Exp", "NickName"}));
  store->Commit();
  EXPECT_EQ(KeysOnDisk(File()), (std::vector<std::string>{"Data_Exp"}));
}

// There is no Commit call here on purpose; the end of the inner scope has to do it.
TEST_F(SqlitePreferenceStoreTest, ClosingCommitsPendingWrites) {
  {
    auto store = Open();
    store->SetInt("lastMonster", 2);
    store->SetString("NickName", "Rex");
  }
  auto store = Open();
  EXPECT_EQ(store->GetInt("lastMonster"), 2);
  EXPECT_EQ(store->GetString("NickName"), "Rex");
}

TEST_F(SqlitePreferenceStoreTest, CreatesAMissingDataFolder) {
  // Two levels are missing, so creating just the last folder would not be enough.
  const fs::path nested = dir_ / "one" / "two";
  {
    auto store = OpenPreferenceStore(nested);
    ASSERT_NE(dynamic_cast<SqlitePreferenceStore*>(store.get()), nullptr);
    store->SetInt("FirstStart", 1);
  }
  EXPECT_TRUE(fs::is_regular_file(nested / kPreferenceFileName));
  EXPECT_EQ(OpenPreferenceStore(nested)->GetInt("FirstStart"), 1);
}

// A child process writes one frame after another and reports each committed frame
// through a pipe; it is killed without warning at some point.
constexpr int kSlots = 16;
// Makes Big outgrow 32 bits within a few frames: frame 5 gives 5,000,000,035. A value cut short or
// left over from another frame would not match.
constexpr std::int64_t kBigFactor = 1'000'000'007;

// Runs in the forked child and does not return. It leaves through _exit, which skips the exit
// handlers and stream buffers inherited from the test process; codes 3 and 4 tell a failed open
// from a failed report.
[[noreturn]] void WriteFramesForever(const fs::path& dir, int reportFd) {
  auto store = OpenPreferenceStore(dir);
  if (dynamic_cast<SqlitePreferenceStore*>(store.get()) == nullptr) ::_exit(3);
  for (std::int64_t frame = 1;; ++frame) {
    store->SetInt("Frame", frame);
    store->SetString("Label", "frame " + std::to_string(frame));
    store->SetInt("Big", frame * kBigFactor);
    // The slots form a ring: frame 37 writes Slot5, because 37 % 16 is 5, and replaces what frame
    // 21 left there. Together they hold the last 16 frames.
    store->SetInt("Slot" + std::to_string(frame % kSlots), frame);
    // The key comes and goes with each frame, so a commit carries deletions as well as writes.
    if (frame % 2 == 0) store->SetInt("Even", frame);
    else store->DeleteKey("Even");
    store->Commit();
    // The report follows the commit, so a frame number in the pipe is a promise that the frame is
    // in the file. Eight bytes are few enough for a pipe to take in one piece, so no half number
    // arrives.
    if (::write(reportFd, &frame, sizeof frame) != static_cast<ssize_t>(sizeof frame)) ::_exit(4);
  }
}

// The parameter is the number of the frame the parent waits for before it kills the writer.
class SqlitePreferenceStoreCrashTest : public SqlitePreferenceStoreTest,
                                       public ::testing::WithParamInterface<std::int64_t> {};

TEST_P(SqlitePreferenceStoreCrashTest, KilledWriterLeavesEveryReportedFrame) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(fds[0]);
    WriteFramesForever(dir_, fds[1]);
  }
  ::close(fds[1]);
  std::int64_t reported = 0;
  std::int64_t frame = 0;
  // The parent has closed its own write end, so if the child stops early read returns 0 and the
  // loop ends instead of waiting forever.
  while (reported < GetParam() && ::read(fds[0], &frame, sizeof frame) == static_cast<ssize_t>(sizeof frame)) {
    reported = frame;
  }
  ::kill(child, SIGKILL);
  int status = 0;
  // Waiting here first means that the child's write end is closed, so the draining loop below
  // comes to an end.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // Reports already in the pipe were committed too.
  while (::read(fds[0], &frame, sizeof frame) == static_cast<ssize_t>(sizeof frame)) reported = frame;
  ::close(fds[0]);
  // Had the writer left by itself, the kill would have proved nothing; the status then holds its
  // exit code.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer stopped by itself, status " << status;
  ASSERT_GE(reported, GetParam());

  auto store = Open();
  const std::int64_t last = store->GetInt("Frame");
  // The file may be ahead of the reports: the kill can fall between a commit and its report.
  EXPECT_GE(last, reported);
  // Each frame landed whole: every key agrees with the last frame.
  EXPECT_EQ(store->GetString("Label"), "frame " + std::to_string(last));
  EXPECT_EQ(store->GetInt("Big"), last * kBigFactor);
  EXPECT_EQ(store->HasKey("Even"), last % 2 == 0);
  // Walks back over the frames whose slots have not been overwritten. With last at 37 that is 22
  // to 37, one for each slot; with last at 1 the lower bound is held at 1 instead of -14.
  for (std::int64_t f = std::max<std::int64_t>(1, last - kSlots + 1); f <= last; ++f) {
    EXPECT_EQ(store->GetInt("Slot" + std::to_string(f % kSlots)), f);
  }
}

// One frame stops before the slot ring is full; 37 and 400 stop after it has wrapped.
INSTANTIATE_TEST_SUITE_P(KillAfterFrames, SqlitePreferenceStoreCrashTest, ::testing::Values(1, 37, 400));

// The damage function gets the path where the record belongs, with no file there yet, and has to
// leave a file that is not empty. The name becomes part of the test's name, so it is limited to
// letters, digits and underscores.
struct DamageCase {
  const char* name;
  std::function<void(const fs::path&)> damage;
};

class SqlitePreferenceStoreDamageTest : public SqlitePreferenceStoreTest,
                                        public ::testing::WithParamInterface<DamageCase> {};

TEST_P(SqlitePreferenceStoreDamageTest, DamagedFileIsSetAsideAndAFreshRecordStarts) {
  GetParam().damage(File());
  // The bytes are taken before the store sees the file, so they can be compared with the file set
  // aside afterwards.
  const std::string original = ReadBytes(File());
  ASSERT_FALSE(original.empty());
  const bool hadWal = fs::exists(dir_ / (std::string(kPreferenceFileName) + "-wal"));
  const std::string originalWal = ReadBytes(dir_ / (std::string(kPreferenceFileName) + "-wal"));
  {
    LogCapture log;
    auto store = Open();
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->All().empty());
    // Written without a commit; closing at the end of this block saves it, and the reopening at
    // the end of the test looks for it.
    store->SetString("NickName", "after");
    const auto warnings = log.Warnings();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings.front().find(".corrupt-"), std::string::npos) << warnings.front();
  }

  // regex_match has to cover the whole name, so a journal moved along with the record, ending in
  // "-wal", is not counted as a second record.
  const std::regex asideName(R"(prefs\.sqlite3\.corrupt-\d{8}T\d{6}Z)");
  std::vector<std::string> aside;
  for (const std::string& name : Entries(dir_)) {
    if (std::regex_match(name, asideName)) aside.push_back(name);
  }
  ASSERT_EQ(aside.size(), 1u) << "entries: " << ::testing::PrintToString(Entries(dir_));
  EXPECT_EQ(ReadBytes(dir_ / aside.front()), original);
  if (hadWal) {
    // A journal belongs to its database, so it has to move under the same new name with its bytes
    // unchanged.
    EXPECT_EQ(ReadBytes(dir_ / (aside.front() + "-wal")), originalWal);
  }

  // The fresh record is an ordinary one: it keeps what is written and is not set aside again.
  LogCapture log;
  EXPECT_EQ(Open()->GetString("NickName"), "after");
  EXPECT_TRUE(log.Warnings().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SqlitePreferenceStoreDamageTest,
    ::testing::Values(
        DamageCase{"Garbage",
                   [](const fs::path& file) {
                     std::string bytes;
                     // A fixed formula makes the same bytes on each run, beginning with 7 and 138,
                     // so the file does not start with SQLite's header text.
                     for (int i = 0; i < 3000; ++i) bytes += static_cast<char>((i * 131 + 7) % 256);
                     WriteBytes(file, bytes);
                     // The += on a path appends without a separator, which gives
                     // "prefs.sqlite3-wal" beside the record.
                     WriteBytes(fs::path(file) += "-wal", "not a journal either");
                   }},
        DamageCase{"ForeignTable",
                   [](const fs::path& file) { RunSql(file, "CREATE TABLE scores (x INTEGER); INSERT INTO scores VALUES (1);"); }},
        DamageCase{"BrokenPages",
                   [](const fs::path& file) {
                     {
                       auto store = SqlitePreferenceStore::Open(file).store;
                       ASSERT_NE(store, nullptr);
                       // The values alone take 2000 × 40 = 80,000 bytes, so the file is well past
                       // the 12,288 bytes that the damage below needs.
                       for (int i = 0; i < 2000; ++i) store->SetString("key" + std::to_string(i), std::string(40, 'v'));
                     }
                     std::string bytes = ReadBytes(file);
                     ASSERT_GT(bytes.size(), 3u * 4096u);
                     // Overwrites bytes 4096 to 12287. The first 4096 bytes, with SQLite's header,
                     // stay as they were, so the file still looks like a database and the damage
                     // lies deeper.
                     std::fill(bytes.begin() + 4096, bytes.begin() + 3 * 4096, '\xA5');
                     WriteBytes(file, bytes);
                   }}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

// Every file of a folder with its bytes, to show that nothing on disk changed.
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    // Anything but a regular file gets a marker instead of its contents; reading a fifo, for one,
    // could block.
    files[name] = entry.is_regular_file() ? ReadBytes(entry.path()) : std::string("<not a file>");
  }
  return files;
}

class SqlitePreferenceStoreReadOnlyTest : public SqlitePreferenceStoreTest,
                                          public ::testing::WithParamInterface<bool> {};

// A read-only folder or a full disk: the record there is read and played on, never reset.
TEST_P(SqlitePreferenceStoreReadOnlyTest, ReadOnlyFolderPlaysOnTheRecordInMemory) {
  const bool holdsRecord = GetParam();
  const fs::path locked = dir_ / "locked";
  fs::create_directory(locked);
  if (holdsRecord) {
    auto store = OpenPreferenceStore(locked);
    store->SetInt("Data_Exp", 1352);
    store->SetInt("FirstStart", 1);
  }
  const auto before = Snapshot(locked);
  ReadOnlyGuard guard(locked);
  if (!guard.works()) GTEST_SKIP() << "cannot make a read-only folder here";

  LogCapture log;
  std::string notSaved;
  auto store = OpenPreferenceStore(locked, &notSaved);
  ASSERT_NE(dynamic_cast<MemoryPreferenceStore*>(store.get()), nullptr);
  EXPECT_EQ(log.Warnings().size(), 1u);
  EXPECT_FALSE(notSaved.empty());
  // An empty folder must also give a working store, one that starts from nothing, so 0 is expected
  // there.
  EXPECT_EQ(store->GetInt("Data_Exp"), holdsRecord ? 1352 : 0);
  EXPECT_EQ(store->HasKey("FirstStart"), holdsRecord);
  store->SetInt("Data_Exp", 5);
  // On the memory store a commit keeps the value for this session, and the snapshot below shows
  // that it leaves the folder alone.
  store->Commit();
  EXPECT_EQ(store->GetInt("Data_Exp"), 5);
  EXPECT_EQ(Snapshot(locked), before);
}

INSTANTIATE_TEST_SUITE_P(EmptyOrHoldingARecord, SqlitePreferenceStoreReadOnlyTest, ::testing::Bool());

// A disk with no room left, for this process: no file may grow (what a full disk refuses),
// while files can still be made empty and read. The signal that such a write raises is
// ignored, so the write just fails, as it does on a full disk. works() says whether it
// took: a file in `probeDir` could not grow.
class NoRoomToGrowFiles {
 public:
  explicit NoRoomToGrowFiles(const fs::path& probeDir) {
    // The signal is ignored before the limit is set, because by default SIGXFSZ ends the process
    // at the first write past it.
    previousSignal_ = ::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit none = previous_;
    // Lowers the soft limit and keeps the hard one, so the destructor may raise it again without
    // special rights. The limit holds for the whole process, log and test output included.
    none.rlim_cur = 0;
    if (::setrlimit(RLIMIT_FSIZE, &none) != 0) return;
    const fs::path probe = probeDir / "growth-probe";
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    // Creating the empty probe is still possible under the limit; failing to write its one byte is
    // the proof that the limit works. If setrlimit itself failed, works_ has stayed false.
    works_ = fd >= 0 && ::write(fd, "x", 1) != 1;
    if (fd >= 0) ::close(fd);
    ::unlink(probe.c_str());
  }
  ~NoRoomToGrowFiles() {
    ::setrlimit(RLIMIT_FSIZE, &previous_);
    ::signal(SIGXFSZ, previousSignal_);
  }
  NoRoomToGrowFiles(const NoRoomToGrowFiles&) = delete;
  NoRoomToGrowFiles& operator=(const NoRoomToGrowFiles&) = delete;
  bool works() const { return works_; }

 private:
  rlimit previous_{};
  void (*previousSignal_)(int) = SIG_DFL;
  bool works_ = false;
};

// Starting on a full disk: the record cannot be written, but what it holds is read and
// played on, whether the last session closed it or left committed frames in its journal.
TEST_F(SqlitePreferenceStoreTest, FullDiskPlaysOnTheRecordItHolds) {
  struct Case {
    const char* name;
    bool framesInJournal;
  };
  const Case cases[] = {{"closed record", false}, {"frames still in the journal", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path data = dir_ / (c.framesInJournal ? "journal" : "closed");
    fs::create_directory(data);
    const fs::path file = data / kPreferenceFileName;
    {
      auto store = OpenPreferenceStore(data);
      // In the journal case the record file says 10 and the journal 50, so reading 50 later proves
      // that the journal was taken into account.
      store->SetInt("Data_Exp", c.framesInJournal ? 10 : 50);
      store->SetInt("Impro_Damage", 1);
      store->SetInt("FirstStart", 1);
    }
    if (c.framesInJournal) {
      // The state a killed game leaves: the last frames committed to the journal only.
      const fs::path live = dir_ / "live";
      // The update is made on a copy in another folder, so that the SQLite connection needed for
      // it does not touch the folder under test.
      fs::create_directory(live);
      fs::copy_file(file, live / kPreferenceFileName);
      sqlite3* db = nullptr;
      ASSERT_EQ(sqlite3_open((live / kPreferenceFileName).c_str(), &db), SQLITE_OK);
      // With automatic checkpoints off, the update stays in the -wal file and is not moved into
      // the database file.
      ASSERT_EQ(sqlite3_exec(db,
                             "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;"
                             " UPDATE prefs SET int_value = 50 WHERE key = 'Data_Exp';",
                             nullptr, nullptr, nullptr),
                SQLITE_OK);
      // Both files are copied while the connection is open: closing the last connection would fold
      // the journal into the database and delete it.
      fs::copy_file(live / kPreferenceFileName, file, fs::copy_options::overwrite_existing);
      fs::copy_file(live / (std::string(kPreferenceFileName) + "-wal"), fs::path(file) += "-wal");
      sqlite3_close(db);
      ASSERT_GT(fs::file_size(fs::path(file) += "-wal"), 0u);
    }
    const std::string record = ReadBytes(file);
    const std::string journal = ReadBytes(fs::path(file) += "-wal");

    std::string notSaved;
    std::unique_ptr<PreferenceStore> store;
    std::vector<std::string> warnings;
    // These results live outside the block, because the checks and the skip have to wait until the
    // size limit is lifted.
    bool limited = false;
    {
      // Nothing in here reports: the test's own output may go to a file.
      LogCapture log;
      NoRoomToGrowFiles full(dir_);
      limited = full.works();
      if (limited) store = OpenPreferenceStore(data, &notSaved);
      warnings = log.Warnings();
    }
    if (!limited) GTEST_SKIP() << "cannot limit the size of files here";
    EXPECT_EQ(warnings.size(), 1u) << ::testing::PrintToString(warnings);
    ASSERT_NE(dynamic_cast<MemoryPreferenceStore*>(store.get()), nullptr);
    EXPECT_FALSE(notSaved.empty());
    EXPECT_EQ(store->GetInt("Data_Exp"), 50);
    EXPECT_EQ(store->GetInt("Impro_Damage"), 1);
    EXPECT_EQ(store->GetInt("FirstStart"), 1);
    // The store is destroyed before the bytes are compared, so a write made on closing would be
    // noticed too.
    store.reset();
    EXPECT_EQ(ReadBytes(file), record);
    EXPECT_EQ(ReadBytes(fs::path(file) += "-wal"), journal);
    // Once there is room again the record opens as usual, with nothing lost.
    auto again = OpenPreferenceStore(data);
    EXPECT_NE(dynamic_cast<SqlitePreferenceStore*>(again.get()), nullptr);
    EXPECT_EQ(again->GetInt("Data_Exp"), 50);
  }
}

TEST_F(SqlitePreferenceStoreTest, ReadOnlyRecordIsPlayedOnAndLeftAlone) {
  {
    auto store = Open();
    store->SetInt("Data_Exp", 1352);
    store->SetString("Data_Name", "Rex");
  }
  const auto before = Snapshot(dir_);
  // Only the file is locked here, not the folder, so renaming the record would still be possible;
  // the last check makes sure that it was not set aside.
  ReadOnlyGuard guard(File());
  if (!guard.works()) GTEST_SKIP() << "cannot make a read-only file here";
  std::string notSaved;
  auto store = OpenPreferenceStore(dir_, &notSaved);
  ASSERT_NE(dynamic_cast<MemoryPreferenceStore*>(store.get()), nullptr);
  EXPECT_FALSE(notSaved.empty());
  EXPECT_EQ(store->GetInt("Data_Exp"), 1352);
  EXPECT_EQ(store->GetString("Data_Name"), "Rex");
  store->SetInt("Data_Exp", 7);
  store->Commit();
  store.reset();
  // Compares the record's bytes and not the whole folder, which leaves room for side files that
  // may appear beside it.
  EXPECT_EQ(ReadBytes(File()), before.at(kPreferenceFileName));
  for (const std::string& name : Entries(dir_)) EXPECT_EQ(name.find(".corrupt-"), std::string::npos) << name;
}

// A record from a later version of the game is read as far as it can be, and never moved.
TEST_F(SqlitePreferenceStoreTest, NewerLayoutIsReadButNeverMoved) {
  struct Case {
    const char* name;
    const char* sql;
    std::int64_t exp;  // what the record shows
  };
  // The first layout keeps the known columns of prefs, so its value can be read; the second has no
  // prefs table, so the key reads as 0. Both carry a higher user_version.
  const Case cases[] = {
      {"extra column",
       "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, int_value INTEGER, text_value TEXT, blob_value BLOB);"
       "INSERT INTO prefs (key, int_value) VALUES ('Data_Exp', 1352); PRAGMA user_version = 2;",
       1352},
      {"other tables",
       "CREATE TABLE record (name TEXT, value BLOB); INSERT INTO record VALUES ('Data_Exp', x'00');"
       "PRAGMA user_version = 9;",
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(File());
    RunSql(File(), c.sql);
    const auto before = Snapshot(dir_);
    std::string notSaved;
    auto store = OpenPreferenceStore(dir_, &notSaved);
    ASSERT_NE(dynamic_cast<MemoryPreferenceStore*>(store.get()), nullptr);
    // The player-facing reason has to say that the record is newer, not that it is broken or
    // locked.
    EXPECT_NE(notSaved.find("newer"), std::string::npos) << notSaved;
    EXPECT_EQ(store->GetInt("Data_Exp"), c.exp);
    store->SetInt("Data_Exp", 1);
    store->Commit();
    store.reset();
    EXPECT_EQ(Snapshot(dir_), before);
  }
}

// Only a file that is positively broken is set aside; anything else stays where it is.
TEST_F(SqlitePreferenceStoreTest, PathThatIsNotARegularFileIsLeftAlone) {
  // The make function puts something other than a file at the record's path, where the store then
  // has to cope with it.
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
  };
  const Case cases[] = {
      {"folder", [](const fs::path& p) { fs::create_directory(p); }},
      // Opening would wait for a writer forever.
      {"fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.make(File());
    std::string notSaved;
    auto store = OpenPreferenceStore(dir_, &notSaved);
    ASSERT_NE(dynamic_cast<MemoryPreferenceStore*>(store.get()), nullptr);
    EXPECT_FALSE(notSaved.empty());
    EXPECT_TRUE(store->All().empty());
    EXPECT_EQ(Entries(dir_), std::vector<std::string>{kPreferenceFileName});
    // Removes an empty folder as well as a fifo, so the next case finds the path free.
    fs::remove(File());
  }
}

TEST_F(SqlitePreferenceStoreTest, RecordThatCannotBeOpenedIsLeftAlone) {
  {
    auto store = Open();
    store->SetInt("Data_Exp", 1352);
  }
  const auto before = Snapshot(dir_);
  fs::permissions(File(), fs::perms::none);
  // Tries the open directly, since a privileged user can read the file whatever its mode says; the
  // test would then show nothing, so it restores the mode and skips.
  const int fd = ::open(File().c_str(), O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    ::close(fd);
    fs::permissions(File(), fs::perms::owner_read | fs::perms::owner_write);
    GTEST_SKIP() << "this user reads a file of mode 000 (root?)";
  }
  std::string notSaved;
  auto store = OpenPreferenceStore(dir_, &notSaved);
  ASSERT_NE(dynamic_cast<MemoryPreferenceStore*>(store.get()), nullptr);
  EXPECT_FALSE(notSaved.empty());
  store.reset();
  // The mode goes back first, because an unreadable file would give an empty string in the
  // snapshot.
  fs::permissions(File(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(Snapshot(dir_), before);
  EXPECT_EQ(Open()->GetInt("Data_Exp"), 1352);
}

// Another program holding the record locked: busy is not damage.
TEST_F(SqlitePreferenceStoreTest, LockedRecordIsLeftAlone) {
  {
    auto store = Open();
    store->SetInt("Data_Exp", 1352);
  }
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
  // The open transaction holds the lock throughout the store's attempt, with 1353 written but not
  // yet committed.
  ASSERT_EQ(sqlite3_exec(other,
                         "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;"
                         " UPDATE prefs SET int_value = 1353 WHERE key = 'Data_Exp';",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  std::string notSaved;
  auto store = OpenPreferenceStore(dir_, &notSaved);
  EXPECT_NE(dynamic_cast<MemoryPreferenceStore*>(store.get()), nullptr);
  EXPECT_FALSE(notSaved.empty());
  store.reset();
  ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  for (const std::string& name : Entries(dir_)) EXPECT_EQ(name.find(".corrupt-"), std::string::npos) << name;
  // The other program's value has to win: 1352 would mean that its write was lost or that the
  // store had put an old copy back.
  EXPECT_EQ(Open()->GetInt("Data_Exp"), 1353);
}

TEST_F(SqlitePreferenceStoreTest, DataFolderThatCannotBeMadeFallsBackToMemory) {
  // A regular file stands where a parent folder is needed, so creating the data folder fails
  // whatever rights the user has.
  WriteBytes(dir_ / "a file", "x");
  LogCapture log;
  auto store = OpenPreferenceStore(dir_ / "a file" / "data");
  ASSERT_NE(dynamic_cast<MemoryPreferenceStore*>(store.get()), nullptr);
  EXPECT_EQ(log.Warnings().size(), 1u);
  store->SetString("NickName", "Rex");
  EXPECT_EQ(store->GetString("NickName"), "Rex");
}

TEST(SetAsideFile, NamesCarryTheUtcTimeAndNeverOverwrite) {
  // A fixed moment makes the stamp predictable: it lies 82,862 seconds into its UTC day, which is
  // 23:01:02, whatever the local time zone.
  const auto when = std::chrono::system_clock::from_time_t(1797980462);
  EXPECT_EQ(UtcStamp(when), "20261222T230102Z");

  std::string pattern = (fs::temp_directory_path() / "ma-aside-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const fs::path dir = pattern;
  const fs::path file = dir / "prefs.sqlite3";
  std::string error;
  WriteBytes(file, "first");
  WriteBytes(fs::path(file) += "-shm", "first shm");
  const auto first = SetAsideFile(file, when, error);
  WriteBytes(file, "second");
  // The same moment is passed again, so the plain name is already taken and a "-2" has to be
  // added.
  const auto second = SetAsideFile(file, when, error);
  ASSERT_TRUE(first && second) << error;
  EXPECT_EQ(first->filename(), "prefs.sqlite3.corrupt-20261222T230102Z");
  EXPECT_EQ(second->filename(), "prefs.sqlite3.corrupt-20261222T230102Z-2");
  EXPECT_EQ(ReadBytes(*first), "first");
  // The side file follows the record to its new name, suffix included.
  EXPECT_EQ(ReadBytes(fs::path(*first) += "-shm"), "first shm");
  EXPECT_EQ(ReadBytes(*second), "second");
  EXPECT_FALSE(fs::exists(file));
  fs::remove_all(dir);
}

// The crash test reads these lines to know what the file must hold after a kill.
TEST_F(SqlitePreferenceStoreTest, CommitsAreLoggedBeforeAndAfterAtDebugLevelOnly) {
  auto store = Open();
  store->SetInt("Data_Exp", 40);
  // Committed beforehand, so that the deletion logged below concerns a key that is really stored.
  store->SetString("gone", "x");
  store->Commit();
  {
    LogCapture log;
    // spdlog::set_level reaches beyond the captured logger, so the level is saved here and put
    // back right after the commits.
    const auto level = spdlog::get_level();
    spdlog::set_level(spdlog::level::debug);
    store->SetInt("Data_Exp", 1352);
    // The byte 0xFF cannot occur in UTF-8, which JSON requires, so the log line has to replace it
    // to remain parseable.
    store->SetString("Data_Name", "Ann \xFF");
    store->DeleteKey("gone");
    store->Commit();
    store->Commit();  // nothing pending: nothing written, nothing logged
    spdlog::set_level(level);
    const auto lines = log.Lines("debug");
    // Two lines for two Commit calls: one before and one after the first, none for the second.
    ASSERT_EQ(lines.size(), 2u);
    const std::string prefix = "preference store: committing ";
    ASSERT_EQ(lines[0].rfind(prefix, 0), 0u) << lines[0];
    const auto pending = nlohmann::json::parse(lines[0].substr(prefix.size()));
    EXPECT_EQ(pending["reset"], false);
    EXPECT_EQ(pending["set"]["Data_Exp"], 1352);
    EXPECT_EQ(pending["set"]["Data_Name"], "Ann \xEF\xBF\xBD");  // written out with a replacement mark
    EXPECT_EQ(pending["deleted"], nlohmann::json::array({"gone"}));
    EXPECT_EQ(lines[1], "preference store: committed");
  }
  {
    LogCapture log;
    // Set before the clear in the same batch, so it must not appear in the logged set below, which
    // holds FirstStart alone.
    store->SetInt("Data_Exp", 7);
    store->DeleteAll();
    store->SetInt("FirstStart", 1);
    const auto level = spdlog::get_level();
    spdlog::set_level(spdlog::level::debug);
    store->Commit();
    spdlog::set_level(level);
    const auto lines = log.Lines("debug");
    ASSERT_EQ(lines.size(), 2u);
    const auto pending = nlohmann::json::parse(lines[0].substr(lines[0].find('{')));
    EXPECT_EQ(pending["reset"], true);
    EXPECT_EQ(pending["set"], nlohmann::json({{"FirstStart", 1}}));
  }
  {
    LogCapture log;  // at the default level a commit says nothing
    store->SetInt("Data_Exp", 8);
    store->Commit();
    EXPECT_TRUE(log.Lines("debug").empty());
  }
}

}  // namespace
}  // namespace ma
