#pragma once
// Every remote tuning key the game reads, as plain data: its form, the value the game
// uses without it, its sensible range and unit, what it means, and who reads it when.
// The designer's reference (docs/tuning.md), the JSON Schema of tuning documents
// (data/tuning.schema.json) and the check of every document read are made from this
// table; a reader's key that is missing here shows up as an unknown lookup.

#include <array>
#include <cstddef>
#include <string_view>

namespace ma {

enum class TuningForm {
  Integer,  // a whole number
  Float,    // a number
  List,     // a text of numbers separated by commas ("16,100,8")
};

struct TuningRange {
  double min = 0.0;
  double max = 0.0;
};

// One number of a list: what it is, its sensible range and unit, and whether the game
// reads it as a whole number.
struct TuningPiece {
  const char* name = "";
  TuningRange range;
  const char* unit = "";
  bool integer = false;
};

struct TuningKey {
  const char* name = "";
  TuningForm form = TuningForm::Integer;
  TuningRange range;  // numbers; a list's pieces carry their own
  const char* unit = "";
  std::array<TuningPiece, 4> pieces{};  // lists: the first `pieceCount`
  std::size_t pieceCount = 0;
  // The value the game uses while the document lacks the key (as the document would
  // write it).
  const char* without = "";
  // The key that switches this one on: without it in the document this one is not read
  // at all; with it and without this one, this one reads as `withSwitch`.
  const char* switchKey = nullptr;
  const char* withSwitch = nullptr;
  // One of the remote settings group (RemoteSettingHelper), which keeps its values
  // while a document lacks baseCostMaxHealth.
  bool group = false;
  const char* meaning = "";
  const char* reader = "";
  const char* when = "";
  // The group's keys: who uses the value RemoteSettingHelper holds, and when.
  const char* user = nullptr;
  // Lists: what a list of another length gives.
  const char* otherLength = nullptr;
  // The key's value 0 stands for another one (the bite divisor: 0 means 1).
  const char* zeroMeans = nullptr;
  // An empty text counts as if the key were absent.
  bool emptyIsAbsent = false;
  // The game keeps the value inside the range.
  bool clamped = false;
};

// The table, in the order of the remote settings group first.
inline constexpr std::size_t kTuningKeyCount = 35;
const std::array<TuningKey, kTuningKeyCount>& TuningKeys();

// The row of a key, or nullptr. Names are case-sensitive.
const TuningKey* FindTuningKey(std::string_view name);

// Keys of a document that are no tuning keys and carry no warning: "$schema", which
// points an editor at data/tuning.schema.json.
bool IsTuningMetaKey(std::string_view name);

// The known key nearest to a misspelt name (letters swapped, missing, extra or in
// another case), or nullptr when none is near.
const TuningKey* NearestTuningKey(std::string_view name);

}  // namespace ma
