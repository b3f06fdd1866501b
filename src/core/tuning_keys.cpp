/*
 * Builds one fixed table that describes 35 remote tuning values and answers lookups in it by exact
 * or near name. A row is filled in layers: shared texts first, then a numeric range or list
 * pieces, then, for one group of keys, a wrapper that rewrites who reads it and when; a last pass
 * over the finished table marks special cases by name. The table is made on the first lookup and
 * not changed afterwards, so the public functions need no order of calls and the row pointers they
 * return hold until the program ends. No range is enforced here.
 */
#include "core/tuning_keys.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "core/remote_keys.h"

namespace ma {
namespace {

namespace k = remote_keys;

// Rows keep bare pointers to their texts, so a text given to a row needs static storage: a literal
// or a constant such as these, not a temporary string.
constexpr char kGroupReader[] = "RemoteSettingHelper";
constexpr char kGroupWhen[] = "when the scene is made, and at each new document";
// InGroup puts this text on the six lists of the group. By its rule, a baseCostMaxHealth of two
// prices ends the reading after index 1 for all six, and the third monster keeps the prices and
// growths it had.
constexpr char kGroupLists[] =
    "the group's six lists are read index by index for as many pieces as baseCostMaxHealth has; the first "
    "piece a list lacks, or a fourth piece, ends the reading, and every later element of every list keeps "
    "its value";
constexpr char kRosterWhen[] =
    "when the roster starts, and at each new document; applied to the shared constants when a monster is "
    "applied (start-up, a pick)";
// A short list is replaced whole, not filled up: "16,100" loses both its numbers.
constexpr char kRosterLists[] =
    "a list of fewer than three numbers reads as the key's built-in value, with a warning; numbers after the "
    "third are not read";

constexpr char kSenseReader[] = "game flow (GameLogic), for every bot's senses";
constexpr char kSenseWhen[] =
    "when it starts, and at each new document (every bot uses the new radii at once)";

// Bounds shared by the attack and the pursuit radius. With the built-in values a level 10 bot
// notices others within 5 - 0.1 x 10 = 4 units and keeps them noticed within 8 - 0.15 x 10 = 6.5.
constexpr TuningRange kSenseBase{0.0, 25.0};
constexpr TuningRange kSenseShrink{0.0, 0.5};
constexpr TuningRange kPrice{1.0, 1'000'000.0};
// A growth below 1 would make each further level cheaper than the last. The factor compounds: at 3
// the price after ten levels is 59,049 times the base.
constexpr TuningRange kGrowth{1.0, 3.0};
constexpr TuningRange kLevelGain{0.0, 1.0};

// A list of one value per monster.
constexpr std::array<TuningPiece, 4> PerMonster(TuningRange range, const char* unit, bool integer = false) {
  // TuningKey holds a fixed array of four pieces, so the unused fourth is blank here; the callers
  // pass a count of 3 to keep it out of the list.
  return {TuningPiece{"first monster", range, unit, integer}, TuningPiece{"second monster", range, unit, integer},
          TuningPiece{"third monster", range, unit, integer}, TuningPiece{}};
}

// The pieces stand in the order of the numbers in the document's text; swapping two would attach a
// range and unit to the wrong number.
constexpr std::array<TuningPiece, 4> kImproPieces = {
    TuningPiece{"damage gain per damage level", kLevelGain, "per level", false},
    TuningPiece{"health gain per health level", kLevelGain, "per level", false},
    TuningPiece{"speed gain per speed level", kLevelGain, "per level", false},
    TuningPiece{},
};
constexpr std::array<TuningPiece, 4> kStartPieces = {
    TuningPiece{"base bite damage of the player", {1.0, 10'000.0}, "health points", true},
    TuningPiece{"base maximum health", {1.0, 100'000.0}, "health points", true},
    TuningPiece{"base speed", {0.5, 50.0}, "speed", false},
    TuningPiece{},
};
// The one set that fills all four slots. With a = 0.1, b = 0, c = 0.1 and d = 5, the count at 60 s
// is 5 + 0.1 x 60 x cos(0) + 0.1 x 60 = 17 zones.
constexpr std::array<TuningPiece, 4> kFormulaPieces = {
    TuningPiece{"a (swing)", {-1.0, 1.0}, "zones per s", false},
    TuningPiece{"b (swing rate)", {-10.0, 10.0}, "radians per s", false},
    TuningPiece{"c (growth)", {-1.0, 1.0}, "zones per s", false},
    TuningPiece{"d (start)", {-200.0, 200.0}, "zones", false},
};

// What every row tells: its name and form, its value when the document lacks it, what
// it means, who reads it and when.
TuningKey Row(const char* name, TuningForm form, const char* without, const char* meaning, const char* reader,
              const char* when) {
  TuningKey key;
  key.name = name;
  key.form = form;
  key.without = without;
  key.meaning = meaning;
  key.reader = reader;
  key.when = when;
  return key;
}

TuningKey Number(const char* name, TuningForm form, TuningRange range, const char* unit, const char* without,
                 const char* meaning, const char* reader, const char* when) {
  TuningKey key = Row(name, form, without, meaning, reader, when);
  key.range = range;
  key.unit = unit;
  return key;
}

TuningKey List(const char* name, const std::array<TuningPiece, 4>& pieces, std::size_t count, const char* without,
               const char* meaning, const char* reader, const char* when, const char* otherLength) {
  // The key's own range and unit stay blank because each piece carries its own. count says how
  // many leading pieces are in use, at most four.
  TuningKey key = Row(name, TuningForm::List, without, meaning, reader, when);
  key.pieces = pieces;
  key.pieceCount = count;
  key.otherLength = otherLength;
  return key;
}

// A key of the remote settings group: read only when the document has
// baseCostMaxHealth, and then 0 (or an empty list) when the document lacks it.
TuningKey InGroup(TuningKey key) {
  // baseCostMaxHealth is the switch itself, so it gets no switch key. The string_view makes this a
  // comparison of texts; two bare char pointers would compare addresses.
  if (key.name != std::string_view(k::kBaseCostMaxHealth)) {
    key.switchKey = k::kBaseCostMaxHealth;
    // Differs from without, which holds while the switch is absent: kBiteButtonTimer then counts
    // as 0.01, but as 0 once the document has baseCostMaxHealth and lacks the timer.
    key.withSwitch = key.form == TuningForm::List ? "\"\"" : "0";
  }
  key.group = true;
  // The reader given by the row is the one who uses the value, so it moves to user before reader
  // is overwritten; in the other order user would name the helper.
  key.user = key.reader;
  key.reader = kGroupReader;
  key.when = kGroupWhen;
  if (key.form == TuningForm::List) key.otherLength = kGroupLists;
  return key;
}

// The keys of the remote settings group (RemoteSettingHelper), in the table's order.
std::vector<TuningKey> GroupRows() {
  using F = TuningForm;
  // Each row goes through InGroup, which fills the empty when and otherLength arguments. With the
  // built-in values, the first monster's health improvement costs 100 x 1.15 ^ 2 = 132.25 once two
  // levels are bought, and the food threshold goes from 20 to 40 to 80 as each rise doubles it.
  return {
      InGroup(List(k::kBaseCostMaxHealth, PerMonster(kPrice, "DNA"), 3, "100,150,200",
                   "base price of a max-health improvement, per monster; price = base x growth ^ level bought. Its "
                   "presence switches on the reading of the whole group (the keys read by RemoteSettingHelper)",
                   "the shop (ShopController), for its prices", "", "")),
      InGroup(List(k::kBaseCostDamage, PerMonster(kPrice, "DNA"), 3, "100,150,200",
                   "base price of a damage improvement, per monster", "the shop (ShopController), for its prices", "",
                   "")),
      InGroup(List(k::kBaseCostSpeed, PerMonster(kPrice, "DNA"), 3, "100,150,200",
                   "base price of a speed improvement, per monster", "the shop (ShopController), for its prices", "",
                   "")),
      InGroup(List(k::kCoefficientsGrowthMaxHealth, PerMonster(kGrowth, "factor"), 3, "1.15,1.15,1.15",
                   "price growth per max-health level already bought, per monster",
                   "the shop (ShopController), for its prices", "", "")),
      InGroup(List(k::kCoefficientsGrowthDamage, PerMonster(kGrowth, "factor"), 3, "1.2,1.2,1.2",
                   "price growth per damage level already bought, per monster",
                   "the shop (ShopController), for its prices", "", "")),
      InGroup(List(k::kCoefficientsGrowthSpeed, PerMonster(kGrowth, "factor"), 3, "1.17,1.17,1.17",
                   "price growth per speed level already bought, per monster",
                   "the shop (ShopController), for its prices", "", "")),
      InGroup(Number(k::kDNAforFoodMonster, F::Integer, {0.0, 10'000.0}, "DNA", "30",
                     "DNA of one monster food (dropped where a bot dies) eaten by the player; doubled when added",
                     "the player, at each monster food eaten", "")),
      InGroup(Number(k::kBiteButtonTimer, F::Float, {0.0, 10.0}, "s", "0.01",
                     "seconds after a bite before the next bite is possible",
                     "bite combat (MonstersBattle), at each bite", "")),
      InGroup(Number(k::kPercentAddDamage, F::Integer, {0.0, 100.0}, "%", "20",
                     "spread of the bite damage: drawn within +- this percentage of the base bite damage",
                     "bite combat (MonstersBattle), at each bite", "")),
      InGroup(Number(k::kChanceCriticalDamage, F::Integer, {0.0, 100.0}, "%", "10", "chance that a bite is critical",
                     "bite combat (MonstersBattle), at each bite", "")),
      InGroup(Number(k::kCoefToCriticBiteDamage, F::Float, {1.0, 10.0}, "factor", "1.5",
                     "damage factor of a critical bite", "bite combat (MonstersBattle), at each bite", "")),
      InGroup(Number(k::kDelayShowEndGameButtons, F::Float, {0.0, 30.0}, "s", "1.0",
                     "seconds after the end-of-round panel opens before its buttons show",
                     "the end-of-round panel (GI_MenuEndGameButtonsPanel), when it opens", "")),
      InGroup(Number(k::kFoodAmountToIncreaseDna, F::Integer, {0.0, 10'000.0}, "foods", "20",
                     "the DNA per food first rises once more than this many foods are eaten in the round",
                     "the DNA counter (DNAProgressBarController), at each food", "")),
      InGroup(Number(k::kFoodMultiplierToIncreaseDna, F::Float, {1.0, 10.0}, "factor", "2.0",
                     "factor by which that food threshold grows after each rise",
                     "the DNA counter (DNAProgressBarController), at each food", "")),
      InGroup(Number(k::kLimitOfDNAIncreasing, F::Integer, {1.0, 1'000.0}, "DNA per food", "10",
                     "the DNA per food stops rising once it exceeds this value",
                     "the DNA counter (DNAProgressBarController), at each food", "")),
  };
}

// The keys each reader takes on its own: bite combat, the bots, the roster, the dead zones.
std::vector<TuningKey> OwnRows() {
  using F = TuningForm;
  // These rows skip InGroup, so group stays false, user stays null and reader names the direct
  // reader. Bot damage example: with a factor of 2, 5 kills and 2 deaths, the exponent is 5 - 2 x
  // 2 = 1 and level 4 becomes 8; with 1 kill and 1 death it is -1 and level 4 becomes 2.
  return {
      Number(k::kCoefToBiteDamage, F::Float, {0.0, 100.0}, "divisor", "1",
             "divisor of the player's base bite damage (0 also means 1)", "bite combat (MonstersBattle)",
             "when it starts, and at each new document"),
      Number(k::kFoodHPpercent, F::Integer, {0.0, 100.0}, "%", "0",
             "a creature (the player or a bot) that eats gains this percentage of its current health",
             "bite combat (MonstersBattle)", "when it starts, and at each new document"),
      Number(k::kFoodHPfixed, F::Integer, {0.0, 10'000.0}, "health points", "0", "and this many health points on top",
             "bite combat (MonstersBattle)", "when it starts, and at each new document"),
      Number(k::kCoeficientOfBotDamage, F::Float, {0.0, 3.0}, "factor", "0",
             "base of the bots' damage scaling: a bot's damage level x this ^ (kills - 2 x deaths); 1 scales "
             "nothing",
             "round-end flow (GameManager), for each bot", "when it starts, and at each new document"),
      Number(k::kDelayDamageTimer, F::Float, {0.0, 60.0}, "s", "0",
             "how long a bot must touch another creature before its first contact hit", "each bot (EnemyController)",
             "when the bot starts, and at each new document (a bot keeps its copy until then)"),
      Number(k::kEnemyDistanceAttack, F::Integer, kSenseBase, "world units", "5",
             "base of a bot's attack radius, the distance within which it notices the player or a rival bot: "
             "enemyDistanceAttack - enemyDistanceCoef x bot level (a radius below 0 notices nothing)",
             kSenseReader, kSenseWhen),
      Number(k::kEnemyDistanceCoef, F::Float, kSenseShrink, "world units per bot level", "0.1",
             "how much the attack radius shrinks per bot level", kSenseReader, kSenseWhen),
      Number(k::kEnemyDistanceEat, F::Integer, kSenseBase, "world units", "8",
             "base of a bot's pursuit radius, the distance within which a noticed player or rival stays noticed: "
             "enemyDistanceEat - enemyDistancePursuitCoef x bot level; also how near a rival a bot already "
             "fighting it keeps counting it",
             kSenseReader, kSenseWhen),
      Number(k::kEnemyDistancePursuitCoef, F::Float, kSenseShrink, "world units per bot level", "0.15",
             "how much the pursuit radius shrinks per bot level", kSenseReader, kSenseWhen),
      List(k::kImproCoefficients1, kImproPieces, 3, k::kImproCoefficients1Default,
           "per-level gains of damage, health and speed of the first monster", "monster roster (MonstersManager)",
           kRosterWhen, kRosterLists),
      List(k::kImproCoefficients2, kImproPieces, 3, k::kImproCoefficients2Default, "the same, second monster",
           "monster roster (MonstersManager)", kRosterWhen, kRosterLists),
      List(k::kImproCoefficients3, kImproPieces, 3, k::kImproCoefficients3Default, "the same, third monster",
           "monster roster (MonstersManager)", kRosterWhen, kRosterLists),
      List(k::kStartParameters1, kStartPieces, 3, k::kStartParameters1Default,
           "base bite damage, base maximum health and base speed of the first monster (speed 8 moves 4.8 world "
           "units a second at full stick)",
           "monster roster (MonstersManager)", kRosterWhen, kRosterLists),
      List(k::kStartParameters2, kStartPieces, 3, k::kStartParameters2Default, "the same, second monster",
           "monster roster (MonstersManager)", kRosterWhen, kRosterLists),
      List(k::kStartParameters3, kStartPieces, 3, k::kStartParameters3Default, "the same, third monster",
           "monster roster (MonstersManager)", kRosterWhen, kRosterLists),
      List(k::kStartFrequencyValues, PerMonster({0.0, 17.0}, "level"), 3, k::kStartFrequencyValuesDefault,
           "start value of the frequency level, per monster", "monster roster (MonstersManager)", kRosterWhen,
           kRosterLists),
      List(k::kDeathZonesFormulaCoefficients, kFormulaPieces, 4, k::kDeathZonesFormulaCoefficientsDefault,
           "coefficients a, b, c, d of the dead-zone count at t seconds of the round: d + a x t x cos(b x t) + "
           "c x t (at least 1, at most limitOfZones)",
           "dead-zone spawner (SpawnerDeadZone)", "when it starts, and at each new document",
           "numbers after the fourth are not read; a shorter list leaves the later coefficients as they were"),
      Number(k::kLimitOfZones, F::Integer, {0.0, 300.0}, "zones", "200",
             "upper bound on the number of dead zones (0: no zone ever comes; the game never has more than 300)",
             "dead-zone spawner (SpawnerDeadZone)", "when it starts, and at each new document"),
      Number(k::kTimeWarningPhase, F::Float, {0.0, 60.0}, "s", "0", "seconds a dead zone warns before it turns deadly",
             "each dead zone (DeadZoneController)", "when the zone starts, and at each new document"),
      Number(k::kTimeDeathPhase, F::Float, {0.0, 60.0}, "s", "0", "seconds a dead zone stays deadly",
             "each dead zone (DeadZoneController)", "when the zone starts, and at each new document"),
  };
}

// What a few keys add to the plain rules: a zero that means another value, an empty
// list read as absent, a key that another switches on, a value clamped where it is used.
void MarkSpecialKeys(std::array<TuningKey, kTuningKeyCount>& t) {
  // Rows are matched by name and not by position, so reordering the table does no harm; a name
  // that matches no row is passed over without a sign.
  for (TuningKey& key : t) {
    const std::string_view name = key.name;
    if (name == k::kCoefToBiteDamage) key.zeroMeans = "1";
    if (name == k::kDeathZonesFormulaCoefficients) key.emptyIsAbsent = true;
    if (name == k::kLimitOfZones) {
      // limitOfZones has two fallbacks: 200 while the formula key is absent too, and 0, so no
      // zones at all, when a document gives the formula without a limit.
      key.switchKey = k::kDeathZonesFormulaCoefficients;
      key.withSwitch = "0";
    }
    // The end-of-round panel keeps its delay within 0..30 s.
    if (name == k::kDelayShowEndGameButtons) key.clamped = true;
  }
}

std::array<TuningKey, kTuningKeyCount> MakeTable() {
  std::array<TuningKey, kTuningKeyCount> t{};
  std::size_t n = 0;
  // The group's 15 rows come first and the other 20 follow, which together fill kTuningKeyCount. A
  // row too many makes at() throw std::out_of_range; a row too few leaves a blank one with an
  // empty name at the end. The constant has to change with the rows.
  for (const std::vector<TuningKey>& rows : {GroupRows(), OwnRows()})
    for (const TuningKey& key : rows) t.at(n++) = key;
  // Has to come last, because it finds its rows by the names copied in above.
  MarkSpecialKeys(t);
  return t;
}

// std::tolower is undefined for negative values other than EOF, and a plain char may be negative
// for bytes above 127; hence the step through unsigned char.
char LowerAscii(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Edits (insert, delete, replace, swap two neighbours) from one name to the other,
// ignoring case.
std::size_t EditDistance(std::string_view a, std::string_view b) {
  // d[i][j] is the fewest edits between the first i letters of a and the first j of b; the extra
  // row and column stand for an empty prefix.
  std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1, 0));
  for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t cost = LowerAscii(a[i - 1]) == LowerAscii(b[j - 1]) ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
      // Two swapped neighbours count as one edit instead of two replacements: "limitOfZoens" is 1
      // away from "limitOfZones". The test looks two letters back, so i and j must exceed 1. A
      // swapped pair is not edited again, so "ca" to "abc" costs 3, not 2.
      if (i > 1 && j > 1 && LowerAscii(a[i - 1]) == LowerAscii(b[j - 2]) &&
          LowerAscii(a[i - 2]) == LowerAscii(b[j - 1]))
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  }
  return d[a.size()][b.size()];
}

}  // namespace

const std::array<TuningKey, kTuningKeyCount>& TuningKeys() {
  // Built on the first call; threads that arrive during the build wait for it to finish.
  static const std::array<TuningKey, kTuningKeyCount> table = MakeTable();
  return table;
}

const TuningKey* FindTuningKey(std::string_view name) {
  for (const TuningKey& key : TuningKeys())
    if (name == key.name) return &key;
  return nullptr;
}

bool IsTuningMetaKey(std::string_view name) { return name == "$schema"; }

const TuningKey* NearestTuningKey(std::string_view name) {
  // A misspelt key is about as long as the key; anything much longer is no near miss.
  constexpr std::size_t kLongestName = 64;
  // The length cap also bounds the work, since EditDistance fills a grid of name length by key
  // length for each row.
  if (name.empty() || name.size() > kLongestName) return nullptr;
  const TuningKey* best = nullptr;
  std::size_t bestDistance = 0;
  for (const TuningKey& key : TuningKeys()) {
    const std::size_t d = EditDistance(name, key.name);
    // The first row is taken whatever its distance, because bestDistance starts at 0 and nothing
    // is below that. Ties keep the earlier row, and a name that differs only in case has distance
    // 0.
    if (!best || d < bestDistance) {
      best = &key;
      bestDistance = d;
    }
  }
  // Up to a quarter of the name's letters, at least two and at most four.
  const std::size_t allowed = std::clamp<std::size_t>(name.size() / 4, 2, 4);
  // A name of 5 letters gives 5 / 4 = 1, raised to 2; 12 letters give 3; 20 give 5, lowered to 4.
  // Without this limit an unrelated name would still get its least distant key.
  return bestDistance <= allowed ? best : nullptr;
}

}  // namespace ma
