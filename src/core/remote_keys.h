#pragma once
// The one list of remote tuning keys. Every component that reads a remote value takes
// its key from here. Keys are case-sensitive and spelled exactly as the service holds
// them. For keys read as text, the value used when the service has none sits beside it.

#include <array>

namespace ma::remote_keys {

// The remote settings group (RemoteSettingHelper). "baseCostMaxHealth" switches on the
// reading of the whole group.
inline constexpr char kBaseCostMaxHealth[] = "baseCostMaxHealth";
inline constexpr char kBaseCostDamage[] = "baseCostDamage";
inline constexpr char kBaseCostSpeed[] = "baseCostSpeed";
inline constexpr char kCoefficientsGrowthMaxHealth[] = "coefficientsGrowthMaxHealth";
inline constexpr char kCoefficientsGrowthDamage[] = "coefficientsGrowthDamage";
inline constexpr char kCoefficientsGrowthSpeed[] = "coefficientsGrowthSpeed";
inline constexpr char kDNAforFoodMonster[] = "DNAforFoodMonster";
inline constexpr char kBiteButtonTimer[] = "biteButtonTimer";
inline constexpr char kPercentAddDamage[] = "percentAddDamage";
inline constexpr char kChanceCriticalDamage[] = "chanceCriticalDamage";
inline constexpr char kCoefToCriticBiteDamage[] = "coefToCriticBiteDamage";
inline constexpr char kDelayShowEndGameButtons[] = "delayShowEndGameButtons";
inline constexpr char kFoodAmountToIncreaseDna[] = "foodAmountToIncreaseDna";
inline constexpr char kFoodMultiplierToIncreaseDna[] = "foodMultiplierToIncreaseDna";
inline constexpr char kLimitOfDNAIncreasing[] = "limitOfDNAIncreasing";

// Bite combat: divisor of the bite damage (0 or absent means 1) and the food heal.
inline constexpr char kCoefToBiteDamage[] = "coefToBiteDamage";
inline constexpr char kFoodHPpercent[] = "foodHPpercent";
inline constexpr char kFoodHPfixed[] = "foodHPfixed";

// Round-end flow: base of the bots' damage scaling.
inline constexpr char kCoeficientOfBotDamage[] = "coeficientOfBotDamage";

// Each bot: delay before its first contact hit.
inline constexpr char kDelayDamageTimer[] = "delayDamageTimer";

// The bots' senses (game flow): base and shrink per bot level of the attack radius and
// of the pursuit radius. Absent, they keep their built-in values 5, 0.1, 8 and 0.15.
inline constexpr char kEnemyDistanceAttack[] = "enemyDistanceAttack";
inline constexpr char kEnemyDistanceCoef[] = "enemyDistanceCoef";
inline constexpr char kEnemyDistanceEat[] = "enemyDistanceEat";
inline constexpr char kEnemyDistancePursuitCoef[] = "enemyDistancePursuitCoef";

// Monster roster: improvement coefficients (damage, health, speed), start parameters
// (player damage, maximum health, speed) and start frequency levels.
inline constexpr char kImproCoefficients1[] = "improCoefficients1";
inline constexpr char kImproCoefficients2[] = "improCoefficients2";
inline constexpr char kImproCoefficients3[] = "improCoefficients3";
inline constexpr char kStartParameters1[] = "StartParameters1";
inline constexpr char kStartParameters2[] = "StartParameters2";
inline constexpr char kStartParameters3[] = "StartParameters3";
inline constexpr char kStartFrequencyValues[] = "startFrequencyValues";
inline constexpr char kImproCoefficients1Default[] = "0.12,0.12,0.05";
inline constexpr char kImproCoefficients2Default[] = "0.13,0.13,0.05";
inline constexpr char kImproCoefficients3Default[] = "0.14,0.14,0.05";
inline constexpr char kStartParameters1Default[] = "16,100,8";
inline constexpr char kStartParameters2Default[] = "20,120,8.5";
inline constexpr char kStartParameters3Default[] = "25,150,9";
inline constexpr char kStartFrequencyValuesDefault[] = "2,2,2";

// Dead zones: the count formula (empty counts as absent), its upper bound (200 while
// the formula is absent, 0 when the formula is present and this key is not) and the
// two phase times of each zone.
inline constexpr char kDeathZonesFormulaCoefficients[] = "DeathZonesFormulaCoefficients";
inline constexpr char kDeathZonesFormulaCoefficientsDefault[] = "0.0,0.0,0.0,0.0";
inline constexpr char kLimitOfZones[] = "limitOfZones";
inline constexpr int kLimitOfZonesWithoutFormula = 200;
inline constexpr char kTimeWarningPhase[] = "timeWarningPhase";
inline constexpr char kTimeDeathPhase[] = "timeDeathPhase";

// Every key, in the order of the table above.
inline constexpr std::array<const char*, 35> kAll = {
    kBaseCostMaxHealth,     kBaseCostDamage,          kBaseCostSpeed,
    kCoefficientsGrowthMaxHealth, kCoefficientsGrowthDamage, kCoefficientsGrowthSpeed,
    kDNAforFoodMonster,     kBiteButtonTimer,         kPercentAddDamage,
    kChanceCriticalDamage,  kCoefToCriticBiteDamage,  kDelayShowEndGameButtons,
    kFoodAmountToIncreaseDna, kFoodMultiplierToIncreaseDna, kLimitOfDNAIncreasing,
    kCoefToBiteDamage,      kFoodHPpercent,           kFoodHPfixed,
    kCoeficientOfBotDamage, kDelayDamageTimer,        kEnemyDistanceAttack,
    kEnemyDistanceCoef,     kEnemyDistanceEat,        kEnemyDistancePursuitCoef,
    kImproCoefficients1,    kImproCoefficients2,      kImproCoefficients3,
    kStartParameters1,      kStartParameters2,        kStartParameters3,
    kStartFrequencyValues,  kDeathZonesFormulaCoefficients, kLimitOfZones,
    kTimeWarningPhase,      kTimeDeathPhase,
};

}  // namespace ma::remote_keys
