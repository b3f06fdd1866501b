#pragma once
// Reading and writing remote configuration documents as files: a document is a JSON
// object; anything else is malformed.

#include <cstddef>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace ma {

class RemoteConfig;

struct ParsedDocument {
  std::optional<nlohmann::json> doc;  // set when the text held a JSON object
  std::string error;                  // why not, otherwise
};

// A tuning document is a few kilobytes; anything larger than this is not one.
inline constexpr std::size_t kMaxConfigDocumentBytes = 1024 * 1024;

ParsedDocument ParseConfigDocument(const std::string& text);

struct FileText {
  std::optional<std::string> text;  // the whole file, when it could be read
  bool missing = false;             // nothing is at the path
  std::string error;                // why there is no text, otherwise
};

// Reads a whole regular file of at most `maxBytes`. Anything else at the path (a folder,
// a FIFO, a device) is refused without waiting on it, and so is a larger file.
FileText ReadRegularFile(const std::string& path, std::size_t maxBytes = kMaxConfigDocumentBytes);

// The whole file, or nothing when it is missing, unreadable, not a regular file or
// larger than kMaxConfigDocumentBytes.
std::optional<std::string> ReadWholeFile(const std::string& path);

// Writes a temporary file next to `path` and renames it over `path`, so a reader sees
// either the old or the new content, never a part. Returns an empty string on success,
// otherwise what went wrong.
std::string WriteFileAtomically(const std::string& path, const std::string& text);

// An address as the game shows it (the log, the overlay, the `tuning` command): without
// a user name or password before the host and without the query or fragment, which may
// carry a key.
std::string AddressForDisplay(const std::string& url);

// Offers the last good document kept in the cache file, if there is one; an empty
// path means no cache. A malformed cache is ignored with one log line.
void OfferCachedDocument(const std::string& cacheFile, RemoteConfig& config);

}  // namespace ma
