#pragma once
// PlatformNeighbours: what the platform services ask of the game connection, the player models
// and the application shell: requests to the game server with their answers, the account and its
// server flags, the reward presentation, the input lock, toasts and tasks on the shell. Without
// an installed implementation nothing is connected and nobody is logged in: requests are not
// sent, input is never locked and tasks run on the scene's first shell-less host.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/tasks/Task.h"
#include "framework/core/ServicePort.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/CS_RewardApplyData.h"
#include "net/messages/CS_RewardData.h"
#include "net/messages/Enums.h"
#include "net/messages/PlatformMessages.h"
#include "net/messages/ShopMessages.h"
#include "platform/QVRIAP.h"
#include "platform/QVRNative.h"

class PlatformNeighbours : public ServicePort<PlatformNeighbours> {
 public:
  template <class T>
  using Answer = std::function<void(const T&)>;

  // ---- the game connection: false when nothing was sent
  virtual bool IsGameConnected() { return false; }
  virtual bool Send(C2G_PackagePurchaseCheck, Answer<G2C_PackagePurchaseCheckAck>) { return false; }
  virtual bool Send(C2G_InAppPurchase, Answer<G2C_InAppPurchaseAck>) { return false; }
  virtual bool Send(C2G_InAppPurchaseReceiptSend) { return false; }
  virtual bool Send(C2G_IAPSubscriptionMembershipConsumed, Answer<G2C_IAPSubscriptionMembershipConsumedAck>) { return false; }
  virtual bool Send(C2G_UpdatePushToken) { return false; }
  virtual bool Send(C2G_AppTrackingEvent) { return false; }
  virtual bool Send(C2G_AppRateUSNotifyAck) { return false; }
  virtual bool Send(C2G_PlatformAchievementCheckList) { return false; }

  // ---- the account (PlayerDataBaseManager, PlayerData, SaveData)
  virtual bool IsLogin() { return false; }
  virtual std::optional<QVRIAP::Account> CurrentLoginAccount() { return std::nullopt; }
  virtual int64_t AccountPlayerIdx() { return 0; }
  virtual std::string AccountPlayerIdxCode() { return {}; }
  // The package model's store products, filled from the post-login notification.
  virtual std::vector<std::string> ConsumableProductIds() { return {}; }
  virtual std::vector<std::string> SubscriptionProductIds() { return {}; }
  virtual bool HasCheckUpdateDataFlag3(eCheckUpdateDataFlag3 /*flag*/) { return false; }
  virtual bool HasCheckUpdateDataFlag4(eCheckUpdateDataFlag4 /*flag*/) { return false; }
  // PlayerData.RealRewardProcess: shows the rewards (effect UI_GetItem, reward popup).
  virtual engine::Task RealRewardProcess(std::vector<CS_RewardData> /*rewards*/,
                                         std::optional<CS_RewardApplyData> /*apply_data*/) {
    return {};
  }

  // ---- the device save and the account's server settings (SaveUserData, PlayerData)
  virtual void SetSavePushToken(const std::string& /*token*/) {}
  virtual int32_t SaveNotificationFlags() { return 0; }     // eSettingNotificationFlag bits chosen on the device
  virtual int32_t SettingNotificationFlags() { return 0; }  // the bits the server offers
  virtual bool HasAppConfigFlag(eAppConfigFlag /*flag*/) { return false; }
  virtual bool HasLoginPostFlag(eLOGINPOST_HAS_FLAG /*flag*/) { return false; }
  // The account's points, card-piece extraction, shops and gacha for the local notifications.
  virtual void FillNotificationModels(QVRNative::NotificationModels& /*models*/) {}
  // ChattingManager.PushMessageSystem: a system line in the chat window.
  virtual void PushChatSystemMessage(const std::string& /*text*/) {}

  // ---- the shell (GameMain, AlarmManager, UI_Menu)
  virtual void LockInput() {}
  virtual void UnlockInput() {}
  virtual void ShowToast(const std::string& /*text*/) {}
  // The menu bar's point badge, when the menu bar exists.
  virtual void CheckPointAlarm() {}
  // Runs a frame-stepped task on the shell's component; false when there is none.
  virtual bool StartTask(engine::Task /*task*/) { return false; }
};
