/*
 * Compares a tuning document with the table of tuning keys and returns readable warnings, leaving
 * the document unchanged. A run first looks for unknown names among the document's entries, then
 * examines the two switch keys, then walks the table and checks each value that is given and read,
 * as a single number or as a comma list. New warnings pass through one method that holds the cap,
 * so this order decides which problems are told in full and which are only counted.
 */
#include "core/tuning_check.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include <spdlog/fmt/fmt.h>
#include <nlohmann/json.hpp>

#include "core/RemoteSettingHelper.h"
#include "core/comma_list.h"
#include "core/remote_keys.h"
#include "core/tuning_keys.h"
#include "platform/base/parse_number.h"

namespace ma {
namespace {

using nlohmann::json;

// A given value as the warning shows it: its JSON text in ASCII (other characters
// escaped, so a warning can be cut anywhere), cut short.
std::string GivenText(const json& value) {
  constexpr std::size_t kShown = 60;
  // The replace handler puts a replacement character for invalid UTF-8, where the default handler
  // would throw. At most 60 characters are kept, so the result has 63 at the longest.
  std::string text = value.dump(-1, ' ', true, json::error_handler_t::replace);
  if (text.size() > kShown) text = text.substr(0, kShown) + "...";
  return text;
}

// An unknown key's name as the warning shows it: quoted and escaped, cut short.
std::string KeyText(const std::string& key) { return GivenText(json(key)); }

std::string TuningNumberText(double v) { return fmt::format("{}", v); }
// Kept apart from the double overload: 0.1f prints as 0.1 here, but widened to double it would
// print as 0.10000000149011612.
std::string TuningNumberText(float v) { return fmt::format("{}", v); }
std::string TuningNumberText(std::int32_t v) { return fmt::format("{}", v); }

std::string RangeText(const TuningRange& r, const char* unit) {
  return fmt::format("{} to {} {}", TuningNumberText(r.min), TuningNumberText(r.max), unit);
}

std::string ListText(const std::array<float, 3>& values) {
  return fmt::format("{},{},{}", values[0], values[1], values[2]);
}

// The value of a group key that the group holds now.
std::string GroupValueInForce(const TuningKey& key) {
  const RemoteSettingHelper* r = RemoteSettingHelper::Link;
  if (!r) return key.without;
  namespace k = remote_keys;
  const std::string_view n = key.name;
  if (n == k::kBaseCostMaxHealth) return ListText(r->baseCostMaxHealth);
  if (n == k::kBaseCostDamage) return ListText(r->baseCostDamage);
  if (n == k::kBaseCostSpeed) return ListText(r->baseCostSpeed);
  if (n == k::kCoefficientsGrowthMaxHealth) return ListText(r->coefficientsGrowthMaxHealth);
  if (n == k::kCoefficientsGrowthDamage) return ListText(r->coefficientsGrowthDamage);
  if (n == k::kCoefficientsGrowthSpeed) return ListText(r->coefficientsGrowthSpeed);
  if (n == k::kDNAforFoodMonster) return TuningNumberText(r->DNAforFoodMonster);
  if (n == k::kBiteButtonTimer) return TuningNumberText(r->biteButtonTimer);
  if (n == k::kPercentAddDamage) return TuningNumberText(r->percentAddDamage);
  if (n == k::kChanceCriticalDamage) return TuningNumberText(r->chanceCriticalDamage);
  if (n == k::kCoefToCriticBiteDamage) return TuningNumberText(r->coefToCriticBiteDamage);
  if (n == k::kDelayShowEndGameButtons) return TuningNumberText(r->delayShowEndGameButtons);
  if (n == k::kFoodAmountToIncreaseDna) return TuningNumberText(r->foodAmountToIncreaseDna);
  if (n == k::kFoodMultiplierToIncreaseDna) return TuningNumberText(r->foodMultiply);
  if (n == k::kLimitOfDNAIncreasing) return TuningNumberText(r->limitOfDNAIncreasing);
  // A group key without a line above ends here and shows the table's text instead of the live
  // value.
  return key.without;
}

// Serves one run over one document. It refers to the document without copying it, so the document
// must outlive the checker, and Run moves the collected warnings out.
class TuningChecker {
 public:
  explicit TuningChecker(const json& doc) : doc_(doc) {}

  std::vector<DocumentWarning> Run() {
    for (const auto& [name, value] : doc_.items()) {
      if (IsTuningMetaKey(name) || FindTuningKey(name)) continue;
      const TuningKey* near = NearestTuningKey(name);
      Warn(name, GivenText(value), "nothing",
           fmt::format("{} is not a tuning key: ignored (given {}){}", KeyText(name), GivenText(value),
                       near ? fmt::format("; did you mean {}?", near->name) : std::string()));
    }
    // Switches come before the table walk, so their summary warnings take places under the cap
    // ahead of warnings on single keys.
    CheckSwitch(remote_keys::kBaseCostMaxHealth);
    CheckSwitch(remote_keys::kDeathZonesFormulaCoefficients);
    for (const TuningKey& key : TuningKeys()) {
      const json* value = Given(key.name);
      // A key whose switch is off goes unread, so its value is not judged here; reporting it is
      // left to CheckSwitch.
      if (!value || (key.switchKey && !SwitchOn(key.switchKey))) continue;
      if (key.form == TuningForm::List) CheckList(key, *value);
      else CheckNumber(key, *value);
    }
    if (dropped_ > 0) {
      // The last kept warning gives up its place to the count, hence the + 1: with 45 problems, 40
      // are kept and 5 dropped, and the text says 6 more after 39 full ones.
      warnings_.back() = DocumentWarning{"", "", "", fmt::format("and {} more problems", dropped_ + 1)};
    }
    return std::move(warnings_);
  }

 private:
  // The value under a key; null reads as absent.
  const json* Given(const char* name) const {
    const auto it = doc_.find(name);
    return it == doc_.end() || it->is_null() ? nullptr : &*it;
  }
  // Judged by the reading, not by presence: a switch key whose text reads empty is given yet off.
  bool SwitchOn(const char* name) const { return !RemoteConfig::ReadString(Given(name), "").empty(); }

  void Warn(std::string key, std::string given, std::string used, std::string message) {
    if (warnings_.size() >= kMaxTuningWarnings) {
      ++dropped_;
      return;
    }
    warnings_.push_back({std::move(key), std::move(given), std::move(used), std::move(message)});
  }

  // The keys that a switch key turns on: unread while it is absent, 0 once it is given.
  void CheckSwitch(const char* switchKey) {
    const bool on = SwitchOn(switchKey);
    std::vector<std::string> listed;
    for (const TuningKey& key : TuningKeys()) {
      if (!key.switchKey || std::string_view(key.switchKey) != switchKey) continue;
      const json* value = Given(key.name);
      // Only a mismatch is listed: a key given while the switch is off, with the value that stays
      // in force, or a key missing while it is on, with the value it then reads as. All of them
      // share one warning.
      if (!on && value) {
        const std::string inForce = key.group ? GroupValueInForce(key) : std::string(key.without);
        listed.push_back(fmt::format("{} (given {}, used {})", key.name, GivenText(*value), inForce));
      } else if (on && !value) {
        listed.push_back(fmt::format("{} (used {})", key.name, key.withSwitch));
      }
    }
    if (listed.empty()) return;
    std::string names;
    for (const std::string& entry : listed) names += (names.empty() ? "" : ", ") + entry;
    const std::size_t n = listed.size();
    const json* given = Given(switchKey);
    if (!on) {
      Warn(switchKey, given ? GivenText(*given) : "absent", "the values in force",
           fmt::format("{} ignored until the document has {}: {}",
                       n == 1 ? std::string("this key is") : fmt::format("these {} keys are", n), switchKey, names));
    } else {
      Warn(switchKey, GivenText(*given), "0",
           fmt::format("the document has {}, so {} it lacks {} as 0 or an empty list: {}", switchKey,
                       n == 1 ? "the key" : fmt::format("these {} keys", n), n == 1 ? "reads" : "read", names));
    }
  }

  // Reads, then clamps, then applies the zero rule, so a value clamped to 0 also shows the
  // zeroMeans text. Narrowing back to float at the end keeps the printed form short.
  std::string UsedNumber(const TuningKey& key, const json& value) const {
    double used = key.form == TuningForm::Integer ? static_cast<double>(RemoteConfig::ReadInt(&value))
                                                  : static_cast<double>(RemoteConfig::ReadFloat(&value));
    if (key.clamped) used = std::clamp(used, key.range.min, key.range.max);
    if (used == 0.0 && key.zeroMeans) return key.zeroMeans;
    return key.form == TuningForm::Integer ? TuningNumberText(static_cast<std::int32_t>(used))
                                           : TuningNumberText(static_cast<float>(used));
  }

  // Gives at most one warning per key, since each finding returns: text first, then other
  // non-numbers, then a fraction where a whole number is wanted, then the range.
  void CheckNumber(const TuningKey& key, const json& value) {
    const std::string given = GivenText(value);
    const std::string used = UsedNumber(key, value);
    const char* wanted = key.form == TuningForm::Integer ? "a whole number" : "a number";
    if (value.is_string()) {
      Warn(key.name, given, used, fmt::format("{}: {} is text, not {}; used {}", key.name, given, wanted, used));
      return;
    }
    if (!value.is_number()) {
      Warn(key.name, given, used, fmt::format("{}: {} is not {}; used {}", key.name, given, wanted, used));
      return;
    }
    const double v = value.get<double>();
    // JSON 3.0 is stored as a float but passes, as truncating leaves it equal; 2.5 against 2 is
    // reported.
    if (key.form == TuningForm::Integer && value.is_number_float() && v != std::trunc(v)) {
      Warn(key.name, given, used, fmt::format("{}: {} is not {}; used {}", key.name, given, wanted, used));
      return;
    }
    if (!(v >= key.range.min && v <= key.range.max)) {
      Warn(key.name, given, used,
           fmt::format("{}: {} is outside the sensible range {}; used {}", key.name, given,
                       RangeText(key.range, key.unit), used));
    }
  }

  void CheckList(const TuningKey& key, const json& value) {
    const std::string given = GivenText(value);
    // What the reader falls back on: the group reads an empty text, the others their default.
    const std::string fallback = key.group ? "" : key.without;
    if (!value.is_string()) {
      std::string used = RemoteConfig::ReadString(&value, fallback);
      if (used.empty() && key.emptyIsAbsent) used = key.without;
      Warn(key.name, given, GivenText(json(used)),
           fmt::format("{}: {} is not a text of {} numbers; used {}", key.name, given, key.pieceCount,
                       GivenText(json(used))));
      // A number goes on, so that the text ReadString gives for it also has its pieces and length
      // checked; an array, object or boolean stops here.
      if (!value.is_number()) return;
    }
    const std::string text = RemoteConfig::ReadString(&value, fallback);
    // An empty text that counts as absent, or an empty switch key (its group says so).
    if (text.empty() && (key.emptyIsAbsent || (key.group && !key.switchKey))) return;
    const std::vector<std::string_view> pieces = SplitCommaList(text);
    // Bounded by both counts, so key.pieces is not read past pieceCount. With three expected and
    // four given, the first three are checked and the length warning follows.
    for (std::size_t i = 0; i < pieces.size() && i < key.pieceCount; ++i) CheckPiece(key, i, pieces[i]);
    if (pieces.size() != key.pieceCount) {
      Warn(key.name, given, key.otherLength ? key.otherLength : "",
           fmt::format("{}: {} has {} {}, {} expected: {}", key.name, given, pieces.size(),
                       pieces.size() == 1 ? "number" : "numbers", key.pieceCount,
                       key.otherLength ? key.otherLength : ""));
    }
  }

  void CheckPiece(const TuningKey& key, std::size_t i, std::string_view piece) {
    const TuningPiece& p = key.pieces[i];
    const std::string shown = GivenText(json(std::string(piece)));
    const std::string_view trimmed = TrimBlanks(piece);
    double v = 0.0;
    bool read = false;
    if (p.integer) {
      // A 64-bit parse followed by the 32-bit limits makes 3000000000 count as unreadable rather
      // than wrap. Any 32-bit integer fits a double exactly, so the cast back below loses nothing.
      const auto n = ParseInt64(trimmed);
      read = n.has_value() && *n >= std::numeric_limits<std::int32_t>::min() &&
             *n <= std::numeric_limits<std::int32_t>::max();
      if (read) v = static_cast<double>(*n);
    } else if (const auto d = ParseDouble(trimmed)) {
      // The same limit as in ReadListNumber, so 1e39, beyond the largest float, is reported as 0
      // just as it is read there.
      read = std::isfinite(*d) && std::fabs(*d) <= static_cast<double>(std::numeric_limits<float>::max());
      v = *d;
    }
    if (!read) {
      Warn(key.name, shown, "0",
           fmt::format("{}: number {} ({}) {} is not {}; read as 0", key.name, i + 1, p.name, shown,
                       p.integer ? "a whole number" : "a number"));
      return;
    }
    if (!(v >= p.range.min && v <= p.range.max)) {
      // Unlike in UsedNumber there is no clamping: a readable piece outside its range is reported,
      // and shown as used unchanged apart from narrowing.
      const std::string used =
          p.integer ? TuningNumberText(static_cast<std::int32_t>(v)) : TuningNumberText(static_cast<float>(v));
      Warn(key.name, shown, used,
           fmt::format("{}: number {} ({}) {} is outside the sensible range {}; used {}", key.name, i + 1, p.name,
                       std::string(trimmed), RangeText(p.range, p.unit), used));
    }
  }

  const json& doc_;
  std::vector<DocumentWarning> warnings_;
  std::size_t dropped_ = 0;
};

}  // namespace

std::vector<DocumentWarning> CheckTuningDocument(const json& doc) {
  // Only an object has named keys to compare; any other document, such as an array, gives no
  // warnings.
  if (!doc.is_object()) return {};
  return TuningChecker(doc).Run();
}

std::vector<std::string> TuningKeyNames() {
  std::vector<std::string> names;
  for (const TuningKey& key : TuningKeys()) names.emplace_back(key.name);
  return names;
}

}  // namespace ma
