#pragma once
// HomeAccountFromModels: the home screen's HomeAccountPort answered by the account's models: the
// points and their changes, the flag words that show the bottom and corner icons, the page
// configuration, the account's level, name and gates, and the card, mission, achievement, shop
// and gacha marks. The questions of subsystems not wired to the home screen yet (customer
// support, packages and membership, collections, purchases) keep the port's own answers.
#include <map>

#include "framework/core/Delegate.h"
#include "screens/home/HomeAccountPort.h"

class HomeAccountFromModels final : public HomeAccountPort {
 public:
  ~HomeAccountFromModels() override;

  PointData GetPointData(ePOINT_TYPE type) override;
  bool IsPointHide(ePOINT_TYPE type) override;
  const CS_PointChargeConfig* GetPointChargetConfig(ePOINT_TYPE type) override;
  int AddOnUpdatePoint(PointChanged callback) override;
  void RemoveOnUpdatePoint(int subscription) override;

  bool HasFlag_LoginPostHasFlag(eLOGINPOST_HAS_FLAG flag) override;
  bool HasFlag_CheckUpdateData(eCheckUpdateDataFlag flag) override;
  bool HasFlag_CheckUpdateData2(eCheckUpdateDataFlag2 flag) override;
  bool HasFlag_CheckUpdateData3(eCheckUpdateDataFlag3 flag) override;
  bool HasMainExclamationFlag(eMainExclamationFlag flag) override;
  eMainUI_EtcIconFlag MainUIEtcIconFlags() override;
  eMainUI_Bottom MainUIBottomFlags() override;
  const CS_PageMainConfig* PageMainConfig() override;
  int32_t AccountKeyCardIDN() override;
  int32_t AccountLevel() override;
  bool IsLockedContent(std::string_view content, int32_t& unlockLevel) override;
  bool IsContentOpenWait(std::string_view content, bool showAlarm) override;
  const CS_PageMainContentOpenWithValueData* GetContentOpenWait(std::string_view content, int32_t value) override;
  bool IsAttendanceEnabled() override;
  KVL::DateTime NextCheckUpdateTime() override;
  std::string AccountNickName() override;
  int64_t AccountPlayerIdx() override;
  std::vector<CS_ClientUnlockContent> FindLockedContent(int32_t minLevel, int32_t maxLevel) override;

  bool HasNewCard() override;
  bool HasNewCardForKeyCardSet() override;
  bool IsExistCompleteMission(std::span<const eMISSION_CYCLE_TYPE> cycles) override;
  bool IsExistNewShop() override;
  bool IsExistEnableFreeGacha() override;

 private:
  using Listener = Delegate<void(ePOINT_TYPE, int32_t, int32_t)>;
  std::map<int, Listener> listeners_;
  int nextSubscription_ = 1;
};
