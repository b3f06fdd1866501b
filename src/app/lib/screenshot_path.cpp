#include "app/lib/screenshot_path.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <system_error>

namespace ma {
namespace fs = std::filesystem;
namespace {

bool NamedAsPng(const fs::path& file) {
  std::string extension = file.filename().extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".png";
}

// The file that writing to `path` reaches: a symbolic link at the last name is
// followed (to a link, and so on, as the system does), the folder it lies in resolved.
fs::path WrittenFile(fs::path path) {
  std::error_code ec;
  path = fs::absolute(path, ec);
  for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(path, ec)); ++hops) {
    const fs::path target = fs::read_symlink(path, ec);
    if (ec) break;
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  const fs::path folder = fs::weakly_canonical(path.parent_path(), ec);
  return (ec ? path.parent_path().lexically_normal() : folder) / path.filename();
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

}  // namespace

std::string ScreenshotPathProblem(const fs::path& path, const std::vector<fs::path>& ownFiles) {
  const fs::path written = WrittenFile(path);
  if (!NamedAsPng(path) || !NamedAsPng(written)) return "the file's name must end in .png";
  struct stat target {};
  const bool exists = ::stat(path.c_str(), &target) == 0;
  for (const fs::path& own : ownFiles) {
    struct stat info {};
    if (WrittenFile(own) == written || (exists && ::stat(own.c_str(), &info) == 0 && SameFile(info, target)))
      return own.filename().string() + " is one of the game's own files";
  }
  return {};
}

}  // namespace ma
