#include "platform/http/config_document.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include <spdlog/spdlog.h>

#include "platform/json_input.h"
#include "platform/remote_config.h"

namespace ma {

ParsedDocument ParseConfigDocument(const std::string& text) {
  ParsedDocument parsed;
  JsonInput input = ParseOutsideJson(text);
  if (!input.value) {
    parsed.error = std::move(input.error);
  } else if (input.value->is_object()) {
    parsed.doc = std::move(*input.value);
  } else {
    parsed.error = std::string("not a JSON object but ") + input.value->type_name();
  }
  return parsed;
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return text;
}

std::string WriteFileAtomically(const std::string& path, const std::string& text) {
  const std::string temp = path + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return "cannot create " + temp;
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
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

void OfferCachedDocument(const std::string& cacheFile, RemoteConfig& config) {
  if (cacheFile.empty()) return;
  const std::optional<std::string> text = ReadWholeFile(cacheFile);
  if (!text) return;
  ParsedDocument parsed = ParseConfigDocument(*text);
  if (parsed.doc) {
    config.Offer(std::move(*parsed.doc));
  } else {
    spdlog::warn("remote config cache {} is malformed ({}); ignoring it", cacheFile, parsed.error);
  }
}

}  // namespace ma
