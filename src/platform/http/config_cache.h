#pragma once
// The last good tuning document of each address, kept in the data folder for the next
// start (and for play without a network). Each address has a file of its own, so a
// document fetched through one link never stands in for another address's: a page
// opened with ?config=LINK once leaves the plain page's tuning alone.

#include <cstddef>
#include <filesystem>
#include <string>

namespace ma {

// The caches kept in one data folder at most; the oldest go first.
inline constexpr std::size_t kMaxConfigCaches = 4;

// The cache file of the document fetched from `url`: remote-config-NAME.json in the data
// folder, NAME the address itself with letters, digits, '.', '-' and '_' as they are
// and every other byte as %XX, so two addresses never share a name and no address can
// name another folder. An address too long for a file name is cut, with a hash of the
// whole after a '~' (which no spelled-out name holds), so the plain page's short
// address can never be named by a long link. The empty address keeps no cache: the
// empty path.
std::filesystem::path ConfigCacheFile(const std::filesystem::path& dataDir, const std::string& url);

// Removes the least recently written caches of the folder beyond kMaxConfigCaches,
// never `keep` (the one just written). Other files are left alone.
void PruneConfigCaches(const std::filesystem::path& dataDir, const std::filesystem::path& keep);

}  // namespace ma
