#pragma once
// The largest group of remote tuning values: shop prices, DNA pacing, bite tuning and
// button timing. Read when the component is created and again at every "updated"
// notification of the remote configuration service.

#include <array>
#include <cstdint>
#include <string>

#include "platform/services/remote_config.h"  // Connection
#include "platform/runtime/component.h"

namespace ma {

class RemoteSettingHelper : public Component {
 public:
  static inline RemoteSettingHelper* Link = nullptr;

  RemoteSettingHelper() = default;
  RemoteSettingHelper(const RemoteSettingHelper&) = default;
  ~RemoteSettingHelper() override;

  std::int32_t DNAforFoodMonster = 30;
  float biteButtonTimer = 0.01f;
  std::int32_t percentAddDamage = 20;
  std::int32_t chanceCriticalDamage = 10;
  float coefToCriticBiteDamage = 1.5f;
  // Seconds, read as 0..kLongestButtonsDelay: a tuning of 1e38 would leave the end of
  // a round without its buttons for good.
  float delayShowEndGameButtons = 1.0f;
  static constexpr float kLongestButtonsDelay = 30.0f;
  // Per monster index 0, 1, 2.
  std::array<float, 3> baseCostMaxHealth{100.0f, 150.0f, 200.0f};
  std::array<float, 3> baseCostDamage{100.0f, 150.0f, 200.0f};
  std::array<float, 3> baseCostSpeed{100.0f, 150.0f, 200.0f};
  std::array<float, 3> coefficientsGrowthMaxHealth{1.15f, 1.15f, 1.15f};
  std::array<float, 3> coefficientsGrowthDamage{1.2f, 1.2f, 1.2f};
  std::array<float, 3> coefficientsGrowthSpeed{1.17f, 1.17f, 1.17f};
  std::int32_t foodAmountToIncreaseDna = 20;
  float foodMultiply = 2.0f;
  std::int32_t limitOfDNAIncreasing = 10;
  // The raw text of the six lists, kept until the next read.
  std::string sBaseCostMaxHealth;
  std::string sBaseCostDamage;
  std::string sBaseCostSpeed;
  std::string sCoefficientsGrowthMaxHealth;
  std::string sCoefficientsGrowthDamage;
  std::string sCoefficientsGrowthSpeed;

  void Awake() override;

  // Re-reads the group; without "baseCostMaxHealth" every value keeps what it has.
  void GetValuesFromRS();
  // Parses the six list texts into the six lists.
  void StringToOtherTypes();

  std::int32_t GetDNAforFoodMonster() const { return DNAforFoodMonster; }
  float GetBiteButtonTimer() const { return biteButtonTimer; }
  std::int32_t GetPercentAddDamage() const { return percentAddDamage; }
  std::int32_t GetChanceCriticalDamage() const { return chanceCriticalDamage; }
  // The critical chance used while no remote settings component is in the scene.
  static constexpr std::int32_t kBuiltInChanceCriticalDamage = 10;
  float GetCoefToCriticBiteDamage() const { return coefToCriticBiteDamage; }
  float GetDelayShowEndGameButtons() const { return delayShowEndGameButtons; }
  // ID is the monster index; another index reads the first monster's value.
  float GetBaseCostsMaxHealth(int ID) const { return ByMonster(baseCostMaxHealth, ID); }
  float GetBaseCostDamage(int ID) const { return ByMonster(baseCostDamage, ID); }
  float GetBaseCostSpeed(int ID) const { return ByMonster(baseCostSpeed, ID); }
  float GetCoefficientsGrowthMaxHealth(int ID) const { return ByMonster(coefficientsGrowthMaxHealth, ID); }
  float GetCoefficientsGrowthDamage(int ID) const { return ByMonster(coefficientsGrowthDamage, ID); }
  float GetCoefficientsGrowthSpeed(int ID) const { return ByMonster(coefficientsGrowthSpeed, ID); }
  std::int32_t GetFoodAmountToIncreaseDna() const { return foodAmountToIncreaseDna; }
  float GetFoodMultiply() const { return foodMultiply; }
  std::int32_t GetLimitOfDNAIncreasing() const { return limitOfDNAIncreasing; }

 private:
  float ByMonster(const std::array<float, 3>& values, int ID) const;

  Connection updated_;
  mutable bool loggedBadIndex_ = false;
};

}  // namespace ma
