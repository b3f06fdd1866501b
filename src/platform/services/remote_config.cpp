/*
 * Holds the tuning document in force and converts its values leniently: the getters go through
 * Find and then a static Read function, which turns what it cannot read into the default. New
 * documents take one path, Apply, which swaps the document, checks it and then notifies. Other
 * threads only reach the slot filled by Offer, which Poll empties into Apply on the main thread.
 * The rest of the state has no lock and belongs to the main thread.
 */
#include "platform/services/remote_config.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <mutex>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "platform/base/parse_number.h"
#include "platform/base/saturate.h"

namespace ma {
namespace {

std::optional<std::int32_t> ParseInt(std::string_view text) {
  text = TrimBlanks(text);
  // from_chars takes no plus sign; a sign must be followed by a digit.
  if (text.size() > 1 && text.front() == '+' && text[1] >= '0' && text[1] <= '9') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value, 10);
  // This comes before the range check because from_chars moves past all the digits even on
  // overflow: a huge number followed by letters is therefore absent, not saturated.
  if (ptr != end) return std::nullopt;
  if (ec == std::errc::result_out_of_range) {
    return text.front() == '-' ? std::numeric_limits<std::int32_t>::min()
                               : std::numeric_limits<std::int32_t>::max();
  }
  if (ec != std::errc()) return std::nullopt;
  // Text such as "5000000000" fits in 64 bits and is cut to 2147483647 here; only text beyond 64
  // bits takes the overflow branch above.
  return ClampToInt32(value);
}

// Strings are read as double, like JSON numbers, so "0.1" and 0.1 give the same float.
std::optional<double> ParseNumberText(std::string_view text) {
  text = TrimBlanks(text);
  if (text.empty()) return std::nullopt;
  return ParseDouble(text);
}

std::optional<float> ToFiniteFloat(double value) {
  // The range is checked before the cast, since converting a double beyond float's range is
  // undefined. A value of 1e39 therefore reads as absent.
  if (!std::isfinite(value) || std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max())) {
    return std::nullopt;
  }
  return static_cast<float>(value);
}

}  // namespace

// Defined here so that the header needs only the JSON type's name. offerMutex guards offered and
// nothing else.
struct RemoteConfig::Documents {
  nlohmann::json doc = nlohmann::json::object();
  DocumentOrigin origin{"built-in", ""};
  std::vector<DocumentWarning> warnings;
  Checker checker;
  std::vector<std::string> knownKeys;  // sorted; empty: every name may be looked up
  std::vector<std::string> unknownLookups;
  std::mutex offerMutex;
  std::optional<std::pair<nlohmann::json, DocumentOrigin>> offered;
};

RemoteConfig::RemoteConfig() : docs_(std::make_unique<Documents>()) {}
// The destructor must stand where Documents is complete, because unique_ptr deletes it.
RemoteConfig::~RemoteConfig() = default;

const nlohmann::json& RemoteConfig::Document() const { return docs_->doc; }

const DocumentOrigin& RemoteConfig::origin() const { return docs_->origin; }
const std::vector<DocumentWarning>& RemoteConfig::warnings() const { return docs_->warnings; }
void RemoteConfig::SetChecker(Checker checker) { docs_->checker = std::move(checker); }

void RemoteConfig::SetKnownKeys(std::vector<std::string> keys) {
  // Find uses a binary search on this list, so it must stay sorted.
  std::sort(keys.begin(), keys.end());
  docs_->knownKeys = std::move(keys);
}

const std::vector<std::string>& RemoteConfig::unknownLookups() const { return docs_->unknownLookups; }

const nlohmann::json* RemoteConfig::Find(const std::string& key) const {
  const std::vector<std::string>& known = docs_->knownKeys;
  // An unknown name is only reported; the lookup goes on and still returns the document's value.
  // The list of unknown names keeps the log to one line per name.
  if (!known.empty() && !std::binary_search(known.begin(), known.end(), key)) {
    std::vector<std::string>& unknown = docs_->unknownLookups;
    if (std::find(unknown.begin(), unknown.end(), key) == unknown.end()) {
      spdlog::error("remote config: the game looked up \"{}\", which is not in the table of tuning keys", key);
      unknown.push_back(key);
    }
  }
  const auto it = docs_->doc.find(key);
  if (it == docs_->doc.end() || it->is_null()) return nullptr;
  // The pointer leads into the current document and is lost when Apply replaces it, so the getters
  // convert the value at once.
  return &*it;
}

int RemoteConfig::ReadInt(const nlohmann::json* v) {
  if (v == nullptr || v->is_null()) return 0;
  // Unsigned is asked first because is_number_integer is also true for unsigned values, and those
  // above the int64 maximum would turn negative if read as signed.
  if (v->is_number_unsigned()) {
    const auto u = v->get<std::uint64_t>();
    return u > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())
               ? std::numeric_limits<std::int32_t>::max()
               : static_cast<std::int32_t>(u);
  }
  if (v->is_number_integer()) return ClampToInt32(v->get<std::int64_t>());
  if (v->is_number_float()) {
    const auto d = v->get<double>();
    return std::isfinite(d) ? SaturatingCast<std::int32_t>(d) : 0;
  }
  if (v->is_string()) return ParseInt(v->get_ref<const std::string&>()).value_or(0);
  return 0;
}

float RemoteConfig::ReadFloat(const nlohmann::json* v) {
  if (v == nullptr) return 0.0f;
  std::optional<double> number;
  if (v->is_number()) {
    number = v->get<double>();
  } else if (v->is_string()) {
    number = ParseNumberText(v->get_ref<const std::string&>());
  }
  if (!number) return 0.0f;
  return ToFiniteFloat(*number).value_or(0.0f);
}

std::string RemoteConfig::ReadString(const nlohmann::json* v, const std::string& fallback) {
  if (v == nullptr || v->is_null()) return fallback;
  if (v->is_string()) return v->get<std::string>();
  if (v->is_number_unsigned()) return std::to_string(v->get<std::uint64_t>());
  if (v->is_number_integer()) return std::to_string(v->get<std::int64_t>());
  // The JSON writer gives the shortest text that reads back the same, without locale.
  if (v->is_number_float() && std::isfinite(v->get<double>())) return v->dump();
  return fallback;
}

int RemoteConfig::GetInt(const std::string& key) const { return ReadInt(Find(key)); }

float RemoteConfig::GetFloat(const std::string& key) const { return ReadFloat(Find(key)); }

std::string RemoteConfig::GetString(const std::string& key, const std::string& fallback) const {
  return ReadString(Find(key), fallback);
}

bool RemoteConfig::Has(const std::string& key) const { return Find(key) != nullptr; }

bool RemoteConfig::Apply(nlohmann::json doc, DocumentOrigin origin) {
  if (!doc.is_object()) {
    spdlog::warn("remote config: refused a document that is not a JSON object ({})", doc.type_name());
    return false;
  }
  // Document, origin and warnings are all replaced before the signal fires, so listeners see one
  // consistent state. Clearing the warnings matters when no checker is set: the former document's
  // would remain.
  docs_->doc = std::move(doc);
  docs_->origin = std::move(origin);
  docs_->warnings.clear();
  if (docs_->checker) {
    docs_->warnings = docs_->checker(docs_->doc);
    const DocumentOrigin& from = docs_->origin;
    for (const DocumentWarning& w : docs_->warnings)
      spdlog::warn("tuning ({}{}{}): {}", from.source, from.where.empty() ? "" : " ", from.where, w.message);
  }

  updated_.Emit();
  return true;
}

void RemoteConfig::Offer(nlohmann::json doc, DocumentOrigin origin) {
  std::lock_guard<std::mutex> lock(docs_->offerMutex);
  docs_->offered.emplace(std::move(doc), std::move(origin));
}

bool RemoteConfig::Poll() {
  std::optional<std::pair<nlohmann::json, DocumentOrigin>> offered;
  {
    std::lock_guard<std::mutex> lock(docs_->offerMutex);
    // The swap empties the slot, so an offer is taken only once. The lock ends before Apply runs,
    // so a listener may call Offer without deadlocking on this non-recursive mutex.
    offered.swap(docs_->offered);
  }
  if (!offered) return false;
  // An offer that is not an object is used up as well, and Poll then returns false.
  return Apply(std::move(offered->first), std::move(offered->second));
}

}  // namespace ma
