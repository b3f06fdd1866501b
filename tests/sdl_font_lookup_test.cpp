// Where the desktop's font comes from: fontconfig's file when it exists, DejaVu's
// usual folders when fontconfig finds nothing (or names a file that is not there).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/sdl/system_font.h"
#include "support/game_process.h"

namespace ma::test {
namespace {
namespace fs = std::filesystem;

// FindFont gets its lookup and its folders as arguments, so each case can play a different machine
// with files made in a temporary folder.
TEST(FontLookup, FontconfigsFileFirstThenDejaVusFolders) {
  TempDir dir;
  const fs::path chosen = dir.path() / "chosen" / "Chosen-Sans.otf";
  const fs::path empty = dir.path() / "empty";
  const fs::path dejavu = dir.path() / "dejavu";
  for (const fs::path& folder : {chosen.parent_path(), empty, dejavu}) fs::create_directories(folder);
  for (const fs::path& file : {chosen, dejavu / "DejaVuSans.ttf", dejavu / "DejaVuSans-Bold.ttf"})
    std::ofstream(file) << "font";
  // The folder without a font comes first, so a fallback has to go on to the second one. The names
  // end in a slash.
  const std::vector<std::string> folders{empty.string() + "/", dejavu.string() + "/"};

  struct Case {
    const char* what;
    FontLookup lookup;
    bool bold;
    std::vector<std::string> folders;
    fs::path expected;  // empty: no font at all
  };
  // Makes a lookup that gives the same answer whatever family or weight it is asked for. It holds
  // its own copy of the path, because the parameter is gone by the time FindFont calls it.
  const auto finds = [](fs::path file) { return [file](const std::string&, bool) { return file.string(); }; };
  // The bold flag picks the file only in the fallback folders; a file named by the lookup is taken
  // as it is. A path that is missing or is a folder counts as no answer, and so does a null
  // lookup.
  const Case cases[] = {
      {"fontconfig's file", finds(chosen), false, folders, chosen},
      {"fontconfig's file, bold", finds(chosen), true, folders, chosen},
      {"fontconfig finds nothing", finds(""), false, folders, dejavu / "DejaVuSans.ttf"},
      {"fontconfig finds nothing, bold", finds(""), true, folders, dejavu / "DejaVuSans-Bold.ttf"},
      {"fontconfig names a missing file", finds(dir.path() / "gone.ttf"), false, folders, dejavu / "DejaVuSans.ttf"},
      {"fontconfig names a folder", finds(empty), false, folders, dejavu / "DejaVuSans.ttf"},
      {"no fontconfig at all", nullptr, false, folders, dejavu / "DejaVuSans.ttf"},
      {"nothing anywhere", finds(""), false, {empty.string() + "/"}, fs::path()},
  };
  // Compared as paths; an empty result equals the empty path of the last case.
  for (const Case& c : cases)
    EXPECT_EQ(fs::path(FindFont(c.bold, c.lookup, c.folders)), c.expected) << c.what;
}

// fontconfig answers on this machine (fonts-dejavu-core is among the packages).
TEST(FontLookup, FontconfigNamesAFileThatExists) {
  for (const bool bold : {false, true}) {
    const std::string font = FontconfigFont("DejaVu Sans", bold);
    ASSERT_FALSE(font.empty()) << "bold " << bold;
    EXPECT_TRUE(fs::is_regular_file(font)) << font;
    // The full search must stop at fontconfig's answer for this family and not reach the fallback
    // folders.
    EXPECT_EQ(FindSystemFont(bold), font);
  }
}

}  // namespace
}  // namespace ma::test
