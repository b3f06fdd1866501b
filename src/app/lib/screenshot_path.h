#pragma once
// Where the automation's screenshot command may write: a file whose name ends in
// ".png" and that is none of the game's own files. A screenshot written over the
// record, its journal or the lock would cost the player the saved progress.

#include <filesystem>
#include <string>
#include <vector>

namespace ma {

// Empty when a screenshot may be written at `path`, else why not. The path is compared
// as the write would reach it: relative to the working folder, through `..` and
// symbolic links (the last name's too), and, for a file that is there, by identity,
// so a hard link to one of `ownFiles` is refused as well.
std::string ScreenshotPathProblem(const std::filesystem::path& path,
                                  const std::vector<std::filesystem::path>& ownFiles);

}  // namespace ma
