#pragma once
// The monster roster: which of the three monsters the player plays, its improvement
// levels, its base values and coefficients (written into the shared tuning
// constants, so the bots follow them too), and whether it is locked, ready to be
// unlocked by a reward video, or usable. The second monster opens at best level 25,
// the third at 51.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/services/remote_config.h"  // Connection
#include "platform/runtime/component.h"

namespace ma {

class GameObject;
class PreferenceStore;

class MonstersManager : public Component {
 public:
  static inline MonstersManager* Link = nullptr;

  MonstersManager() = default;
  MonstersManager(const MonstersManager&) = default;
  ~MonstersManager() override;

  // --- Filled in by the scene.
  GameObject* Monsters = nullptr;             // the usable monster's display
  GameObject* LockSecondMonster = nullptr;    // level not reached yet
  GameObject* LockThirdMonster = nullptr;
  GameObject* unlockSecondMonster = nullptr;  // level reached: the video offer
  GameObject* unlockThirdMonster = nullptr;
  GameObject* ButtonPlay = nullptr;
  std::vector<GameObject*> buttonsBuy;        // the holders of the shop's buy buttons

  // --- State.
  std::int32_t currentMonster = 0;
  std::int32_t mainLevel = 0;  // best player level ever reached ("level")
  std::string improCoefs1;
  std::string improCoefs2;
  std::string improCoefs3;
  std::string startFreq;
  std::array<float, 3> arrStartFreq{0.0f, 0.0f, 0.0f};
  std::string startParam1;
  std::string startParam2;
  std::string startParam3;
  std::vector<std::string> arrImproCoefs;
  std::vector<std::string> arrStartParam;

  void Awake() override;
  // Reads the remote strings, restores the selection, loads and shows it.
  void Start() override;

  // The seven remote strings: a key's default when the service has none or gives a
  // list of fewer than three values (with a warning). They are applied at the next
  // selection.
  void GetValuesFromRemote();
  // Loads the selected monster's levels into the player (its start levels while it
  // was never saved), recomputes the level and the best level, refreshes the shop.
  void SetParams();
  // Closes an open purchase question unbought; then lock state, stored selection, tail
  // depth, base values and coefficients.
  void SetActiveMonster();
  void CheckLevelToUnlock();
  // The selected monster can be played: the first, or one unlocked whose level is held.
  bool selectedUsable() const;
  void ButtonRight();
  void ButtonLeft();
  void SetImproCoefs();
  void SetValuesToAll_Variable();
  void UnlockSecondMonster();
  void UnlockThirdMonster();
  // Reward videos whose completion unlocks the monster (at once in the editor).
  void WatchVideoToUnlockSec();
  void WatchVideoToUnlockThird();

 private:
  PreferenceStore& prefs() const;
  void UpdateMainLevel();
  void ShowUsable(bool usable);
  // A locked monster on show: the other monster's panels off, the shop hidden, then its
  // lock (level not reached), its unlock offer, or, once opened, the monster itself.
  void ShowLocked(GameObject* otherLock, GameObject* otherUnlock, GameObject* lock, GameObject* unlock,
                  bool levelReached, bool opened, void (MonstersManager::*open)());
  void RefreshShop();
  void Select(std::int32_t monster);

  Connection updated_;
  bool loggedStored_ = false;
  bool loggedLists_ = false;
};

}  // namespace ma
