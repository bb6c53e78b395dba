#pragma once
// PlayerItemMixData: item mixing: the timed mix events of the categories, the mix counts of the
// recipes and the shop's "show reward name" switch.
#include <cstdint>
#include <optional>
#include <vector>

#include "kvl/data/DateTime.h"
#include "net/messages/CS_ItemMixData.h"
#include "net/messages/CS_ItemMixEventData.h"
#include "player/PlayerDataSingleton.h"

class PlayerItemMixData : public PlayerDataSingleton<PlayerItemMixData> {
 public:
  void SetupFromLogin(const G2C_AccountLoginAck& ack) override;
  void SetupFromLoginPost(const G2C_AccountLoginPostNotify& notify) override;
  void ClearFromLogout() override { ResetState(); }

  // None until the first answer; cleared at login.
  const std::optional<std::vector<CS_ItemMixEventData>>& ItemMixEventDataList() const {
    return events_;
  }
  bool ShowRewardName = true;
  // Makes the list when missing, clears it on reset, appends the events and stamps REAL_TIME.
  void UpdateItemMixEventData(bool reset, const std::vector<CS_ItemMixEventData>& events);
  // Replaces the count record of the same mix idn (adds it when new).
  void UpdateItemMixedData(const CS_ItemMixData& data);
  const CS_ItemMixData* FindItemMixedData(int32_t mix_idn) const;

  // No list yet, a calendar day passed since the last update (compared as dates, so that a month
  // change counts), or an event has ended.
  bool IsNeedUpdateMixEventData() const;
  // The end of the category's event; the largest date without one.
  KVL::DateTime GetItemMixEventEndTime(int32_t category_idn) const;
  // True without a list or an event of the category; false while the event is not on at the
  // time, or while the recipe's own window is closed.
  bool IsItemMixOpenTimeAvaliable(int32_t category_idn, int32_t recipe_idn,
                                  KVL::DateTime time) const;
  // Whether the recipe may be mixed once more at the time; used is the count that counts against
  // its CountMax. False without a table row. Without a reset an unlimited recipe (CountMax below 1)
  // is always allowed; a daily recipe counts only the mixes of the time's date.
  bool IsEnableMix(int32_t recipe_idn, int32_t& used, KVL::DateTime time) const;
  // The toast "ITEM_MIX_ERROR_{result}".
  static void ShowError(eItemMixExecuteResult result);

 private:
  const CS_ItemMixEventData* FindEvent(int32_t category_idn) const;

  std::optional<std::vector<CS_ItemMixEventData>> events_;
  KVL::DateTime lastUpdate_ = KVL::DateTime::MinValue();
  std::vector<CS_ItemMixData> mixed_;
};

// Made in PlayerItemMixData.cpp.
extern template class PlayerDataSingleton<PlayerItemMixData>;
