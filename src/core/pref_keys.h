#pragma once
// The one list of the player's record keys in the preference store. Keys are
// case-sensitive and spelled exactly as stored ("TimeAfterLastlevel" with a small l).

#include <array>
#include <cstdint>

namespace ma::pref_keys {

inline constexpr char kFirstStart[] = "FirstStart";
inline constexpr char kDataExp[] = "Data_Exp";
inline constexpr char kDataName[] = "Data_Name";
inline constexpr char kImproDamage[] = "Impro_Damage";
inline constexpr char kImproHealth[] = "Impro_Health";
inline constexpr char kImproSpeed[] = "Impro_Speed";
inline constexpr char kImproFreq[] = "Impro_Freq";
inline constexpr char kImproDamage2[] = "Impro_Damage2";
inline constexpr char kImproHealth2[] = "Impro_Health2";
inline constexpr char kImproSpeed2[] = "Impro_Speed2";
inline constexpr char kImproFreq2[] = "Impro_Freq2";
inline constexpr char kImproDamage3[] = "Impro_Damage3";
inline constexpr char kImproHealth3[] = "Impro_Health3";
inline constexpr char kImproSpeed3[] = "Impro_Speed3";
inline constexpr char kImproFreq3[] = "Impro_Freq3";
inline constexpr char kLastMonster[] = "lastMonster";
inline constexpr char kLevel[] = "level";
inline constexpr char kOpenedSecMonster[] = "OpenedSecMonster";
inline constexpr char kOpenedThirdMonster[] = "OpenedThirdMonster";
inline constexpr char kSettingsSound[] = "Settings_Sound";
inline constexpr char kShopBuyImpro[] = "Shop_BuyImpro";
inline constexpr char kTempStar[] = "Temp_Star";
inline constexpr char kDataRateShowCount[] = "Data_RateShowCount";
inline constexpr char kNextShow[] = "Next_Show";
inline constexpr char kAdsShows[] = "Ads_shows";
inline constexpr char kNowUnixTime[] = "nowUnixTime";
inline constexpr char kFlagToStartTimerFirst[] = "FlagToStartTimerFirst";
inline constexpr char kFlagToStartTimerLast[] = "FlagToStartTimerLast";
inline constexpr char kTimeFromFirstToLast[] = "TimeFromFirstToLast";
inline constexpr char kTimeAfterLastlevel[] = "TimeAfterLastlevel";

// "Next_Show" read while the key is absent.
inline constexpr std::int32_t kNextShowWhenAbsent = 15;
// "Data_RateShowCount" once the player has rated the game.
inline constexpr std::int32_t kRateShowCountRated = 999;

// The four improvement keys of one monster: damage, health, speed, frequency.
struct ImproveKeys {
  const char* damage;
  const char* health;
  const char* speed;
  const char* frequency;
};

// Per monster index 0, 1, 2.
inline constexpr std::array<ImproveKeys, 3> kMonsterImproveKeys = {{
    {kImproDamage, kImproHealth, kImproSpeed, kImproFreq},
    {kImproDamage2, kImproHealth2, kImproSpeed2, kImproFreq2},
    {kImproDamage3, kImproHealth3, kImproSpeed3, kImproFreq3},
}};

}  // namespace ma::pref_keys
