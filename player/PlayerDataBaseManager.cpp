#include "player/PlayerDataBaseManager.h"

#include <utility>

#include "net/messages/AccountMessages.h"
#include "player/PlayerPlatformPort.h"

namespace {

// By index, so that a model made during the walk is reached too.
template <class Call>
void ForEachModel(std::vector<std::unique_ptr<PlayerDataBase>>& models, Call call) {
  for (size_t i = 0; i < models.size(); ++i) call(*models[i]);
}

}  // namespace

void PlayerDataBaseManager::SetupFromLogin(const G2C_AccountLoginAck& ack) {
  ForEachModel(s_models, [&](PlayerDataBase& model) { model.SetupFromLogin(ack); });
  s_isLogin = true;
  // The account's purchases still to be granted, from its own file.
  PlayerPlatformPort::Get().LoadPendingPurchases();
  PlayerPlatformPort::Get().TrackingEventDoSend();
}

void PlayerDataBaseManager::SetupFromLogin2(const G2C_AccountLogin2Ack& ack) {
  ForEachModel(s_models, [&](PlayerDataBase& model) { model.SetupFromLogin2(ack); });
}

void PlayerDataBaseManager::SetupFromLoginPost(const G2C_AccountLoginPostNotify& notify) {
  ForEachModel(s_models, [&](PlayerDataBase& model) { model.SetupFromLoginPost(notify); });
}

void PlayerDataBaseManager::SetupFromFastLogin() {
  ForEachModel(s_models, [](PlayerDataBase& model) { model.SetupFromFastLogin(); });
  s_isLogin = true;
  PlayerPlatformPort::Get().TrackingEventDoSend();
}

void PlayerDataBaseManager::ClearFromLogout() {
  ForEachModel(s_models, [](PlayerDataBase& model) { model.ClearFromLogout(); });
  s_isLogin = false;
}

PlayerDataBase& PlayerDataBaseManager::Adopt(std::unique_ptr<PlayerDataBase> model) {
  s_models.push_back(std::move(model));
  return *s_models.back();
}

void PlayerDataBaseManager::Reset() {
  // Newest first, as a model may read an older one while it goes.
  while (!s_models.empty()) s_models.pop_back();
  s_isLogin = false;
  ++s_generation;
}
