#include "meta/GameManager.h"

#include "core/remote_keys.h"
#include "platform/saturate.h"
#include "platform/services.h"
#include "platform/world.h"

namespace ma {

GameManager::~GameManager() {
  if (Link == this) Link = nullptr;
}

void GameManager::Awake() { Link = this; }

void GameManager::Start() {
  GetValuesFromRs();
  if (RemoteConfig* remote = world().services().remote)
    updated_.Subscribe(*remote, [this] { GetValuesFromRs(); });
}

void GameManager::GetValuesFromRs() {
  const RemoteConfig* remote = world().services().remote;
  coeficientOfBotDamage = remote ? remote->GetFloat(remote_keys::kCoeficientOfBotDamage) : 0.0f;
}

void GameManager::SetAmountOfKills() { amountKills = SaturatingAdd(amountKills, 1); }

void GameManager::RecoverGameButton() {}

void GameManager::SetAmountOfDeath() { amountDeath = SaturatingAdd(amountDeath, 1); }

}  // namespace ma
