#pragma once
// Reading and writing remote configuration documents as files: a document is a JSON
// object; anything else is malformed.

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace ma {

class RemoteConfig;

struct ParsedDocument {
  std::optional<nlohmann::json> doc;  // set when the text held a JSON object
  std::string error;                  // why not, otherwise
};

ParsedDocument ParseConfigDocument(const std::string& text);

// The whole file, or nothing when it cannot be opened or read.
std::optional<std::string> ReadWholeFile(const std::string& path);

// Writes a temporary file next to `path` and renames it over `path`, so a reader sees
// either the old or the new content, never a part. Returns an empty string on success,
// otherwise what went wrong.
std::string WriteFileAtomically(const std::string& path, const std::string& text);

// Offers the last good document kept in the cache file, if there is one; an empty
// path means no cache. A malformed cache is ignored with one log line.
void OfferCachedDocument(const std::string& cacheFile, RemoteConfig& config);

}  // namespace ma
