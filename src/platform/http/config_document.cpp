/*
 * Moves configuration documents between files, text and RemoteConfig, and reports failures as
 * messages in the returned values. ReadRegularFile yields bounded text, ParseConfigDocument
 * accepts it only as a JSON object, and OfferCachedDocument chains the two and hands the document
 * over. Writing goes through a temporary file and a rename. The functions share no state, so their
 * only order is the one a caller gives them.
 */
#include "platform/http/config_document.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <spdlog/spdlog.h>

#include "platform/base/json_input.h"
#include "platform/services/remote_config.h"

namespace ma {

ParsedDocument ParseConfigDocument(const std::string& text) {
  ParsedDocument parsed;
  JsonInput input = ParseOutsideJson(text);
  if (!input.value) {
    parsed.error = std::move(input.error);
  } else if (input.value->is_object()) {
    parsed.doc = std::move(*input.value);
  } else {
    // Valid JSON of another kind is refused too: "[1]" gives "not a JSON object but array".
    parsed.error = std::string("not a JSON object but ") + input.value->type_name();
  }
  return parsed;
}

FileText ReadRegularFile(const std::string& path, std::size_t maxBytes) {
  FileText result;
  // Non-blocking, so a FIFO at the path cannot hold the game until someone writes to it.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    // ENOTDIR means that a folder in the path is really a file, so nothing can be there either.
    // OfferCachedDocument stays silent for a missing file and warns about other errors.
    result.missing = errno == ENOENT || errno == ENOTDIR;
    result.error = std::strerror(errno);
    return result;
  }
  struct stat info {};
  // Asks the open descriptor rather than the path, so the type and size checked belong to the very
  // file read below, even if the path is replaced meanwhile.
  if (::fstat(fd, &info) != 0) {
    result.error = std::strerror(errno);
  } else if (!S_ISREG(info.st_mode)) {
    result.error = "not a regular file";
  } else if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
    result.error = "larger than " + std::to_string(maxBytes) + " bytes";
  } else {
    // Reads one byte past the limit, in case the file grows while it is read.
    std::string text;
    char buffer[16 * 1024];
    for (;;) {
      const ::ssize_t got = ::read(fd, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        result.error = std::strerror(errno);
        break;
      }
      if (got == 0) {
        // Set only at end of file, so a failed or oversized read never passes on a partial text.
        // An empty file gives an empty string, which still counts as text.
        result.text = std::move(text);
        break;
      }
      text.append(buffer, static_cast<std::size_t>(got));
      if (text.size() > maxBytes) {
        result.error = "larger than " + std::to_string(maxBytes) + " bytes";
        break;
      }
    }
  }
  ::close(fd);
  return result;
}

std::optional<std::string> ReadWholeFile(const std::string& path) { return ReadRegularFile(path).text; }

std::string WriteFileAtomically(const std::string& path, const std::string& text) {
  const std::string temp = path + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return "cannot create " + temp;
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing flushes the buffered bytes, and a full disk may show only then. The stream is
    // therefore tested after the close and before the rename, so a short file never replaces the
    // old one.
    out.close();
    if (!out) {
      std::error_code ignored;
      std::filesystem::remove(temp, ignored);
      return "cannot write " + temp;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    return "cannot replace " + path + ": " + ec.message();
  }
  return {};
}

std::string AddressForDisplay(const std::string& url) {
  std::string shown = url.substr(0, url.find_first_of("?#"));
  const std::size_t scheme = shown.find("://");
  const std::size_t hostStart = scheme == std::string::npos ? 0 : scheme + 3;
  const std::size_t hostEnd = shown.find('/', hostStart);
  const std::size_t at = shown.rfind('@', hostEnd == std::string::npos ? std::string::npos : hostEnd);
  if (scheme != std::string::npos && at != std::string::npos && at >= hostStart) shown.erase(hostStart, at + 1 - hostStart);
  return shown;
}

void OfferCachedDocument(const std::string& cacheFile, RemoteConfig& config) {
  if (cacheFile.empty()) return;
  const FileText file = ReadRegularFile(cacheFile);
  if (!file.text) {
    if (!file.missing) spdlog::warn("remote config cache {} cannot be used ({}); ignoring it", cacheFile, file.error);
    return;
  }
  ParsedDocument parsed = ParseConfigDocument(*file.text);
  if (parsed.doc) {
    config.Offer(std::move(*parsed.doc), DocumentOrigin{"cache", cacheFile});
  } else {
    spdlog::warn("remote config cache {} is malformed ({}); ignoring it", cacheFile, parsed.error);
  }
}

}  // namespace ma
