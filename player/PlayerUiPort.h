#pragma once
// PlayerUiPort: what the player models show and open (the shell's input lock, toasts and page
// loads, the common popups, the reward presentations). The shell and the screens install their
// implementation at start-up; until then nothing shows: a toast is dropped, a popup that would
// ask the player is not opened (the answer says so, so the caller takes its refusing branch), and
// a presentation ends at once.
//
// Answers and closed callbacks run at most once.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/tasks/Task.h"
#include "framework/core/AnyValue.h"
#include "framework/core/ServicePort.h"
#include "net/messages/C_RewardDataEquipmentExpand.h"
#include "net/messages/Enums.h"
#include "ui/eREWARD_EFFECT_ID.h"

class AchievementInfo;
struct CS_CardDeckGuideConfig;
struct CS_GachaShopGoods;
struct CS_IAPPackagePageInfoData;
struct CS_ItemShopProduct;
struct CS_PointMixConfig;
struct CS_RewardData;
struct G2C_GachaShopAck;
struct G2C_ProfileInfoGetAck;
struct PackagePopupPairData;

class PlayerUiPort : public ServicePort<PlayerUiPort> {
 public:
  using ButtonCallback = std::function<void(int button_id)>;
  using Closed = std::function<void()>;

  // GameMain.LockInput / UnlockInput.
  virtual void LockInput() {}
  virtual void UnlockInput() {}
  // AlarmManager: a toast of that text.
  virtual void ShowToast(const std::string& /*text*/) {}
  // IconAlarmManager.AllUpdate: the alarm marks look at the models again.
  virtual void IconAlarmAllUpdate() {}
  // GameMain's page load with its parameters, each in the type the page reads.
  virtual void LoadPage(std::string_view /*page*/, const ValueArray& /*parameters*/) {}
  // AlarmManager's repeating toast, shown until closed (the advertisement's loading line).
  virtual void ShowRepeatToast(const std::string& /*text*/) {}
  virtual void CloseRepeatToast() {}
  // GameMain's ping check: off while an advertisement plays (the game is in the background).
  virtual void SetPingCheck(bool /*enabled*/) {}
  // The activity indicator over the screen while the store's products load.
  virtual void ShowActivityIndicator(bool /*show*/) {}
  // Runs a frame-stepped presentation on the engine clock. Without a screen every presentation
  // closes at once, so the task is run to its end here.
  virtual void StartTask(engine::Task task) {
    while (task.Step()) {
    }
  }

  // POPUP_Message with a No (0) and a Yes (1) button; false when no box could open.
  virtual bool OpenYesNoMessage(const std::string& /*text*/, ButtonCallback /*answer*/) {
    return false;
  }
  // POPUP_Message with one OK button (1).
  virtual bool OpenOkMessage(const std::string& /*text*/, ButtonCallback /*answer*/) {
    return false;
  }
  // POPUP_Message.OpenPointMixPopup: the offer to pay the missing amount of the point through the
  // mix; the answer is 1 (go on) or 0.
  virtual bool OpenPointMixPopup(const CS_PointMixConfig& /*config*/, ePOINT_TYPE /*point*/,
                                 int /*need*/, ButtonCallback /*answer*/) {
    return false;
  }
  // The ways to get more of a point: "POPUP_PurchaseSP", "POPUP_PurchaseGold", the gem store
  // (gold_page: its gold page).
  virtual bool OpenPurchaseSP(Closed /*closed*/) { return false; }
  virtual bool OpenPurchaseGold(Closed /*closed*/) { return false; }
  virtual bool OpenGemStore(bool /*gold_page*/, Closed /*closed*/) { return false; }

  // "POPUP_KeyCardSet", the choice of the account's key card; the answer is 1 when the key card
  // changed.
  virtual bool OpenKeyCardSet(ButtonCallback /*answer*/) { return false; }
  // "POPUP_GachaShopPurchase": the confirmation of a draw of the goods at that price; 1 draws.
  virtual bool OpenGachaShopPurchase(const CS_GachaShopGoods& /*goods*/, int32_t /*price*/,
                                     ButtonCallback /*answer*/) {
    return false;
  }
  // The result popups of a draw; the answer is 1 for another draw ("continue").
  enum class GachaResultPopup { Card, CardNew, Item };
  virtual bool OpenGachaResult(GachaResultPopup /*kind*/, const G2C_GachaShopAck& /*ack*/,
                               const CS_GachaShopGoods* /*goods*/, ePOINT_TYPE /*point*/,
                               ButtonCallback /*answer*/) {
    return false;
  }
  // "POPUP_PurchaseItem" for a product of a shop; 1 buys it (the popup has checked the price).
  virtual bool OpenPurchaseItem(eITEM_SHOP_TYPE /*shop_type*/, int32_t /*tbl_shop_idn*/,
                                const CS_ItemShopProduct& /*product*/, ButtonCallback /*answer*/) {
    return false;
  }
  // "POPUP_IAPPackage" offering the packages one after another; the answer comes when it closed.
  virtual bool OpenIAPPackage(const std::vector<PackagePopupPairData>& /*queue*/,
                              ButtonCallback /*answer*/) {
    return false;
  }
  // The offer to join the membership that the type flags name (Silver 1, Gold 2); 1 goes to the
  // membership page.
  virtual bool OpenJoinMembershipMessage(int /*type_flags*/, ButtonCallback /*answer*/) {
    return false;
  }
  // POPUP_DeckGuide.OpenPopup: the guide picture of a deck guide entry; the answer comes when it
  // closed.
  virtual bool OpenDeckGuide(const CS_CardDeckGuideConfig& /*guide*/, ButtonCallback /*closed*/) {
    return false;
  }
  // POPUP_Profile.OpenPopup with a profile answer; is_mine for the account's own profile.
  virtual void OpenProfilePopup(const G2C_ProfileInfoGetAck& /*profile*/, bool /*is_mine*/) {}

  // The reward presentations: the card-make popup of one card reward, and the reward popup of
  // the other rewards (several: the multi-reward popup; one: the single one with the effect).
  // Both call closed when the player closed them; without a screen they close at once.
  virtual void OpenCardMakePopup(const CS_RewardData& /*card*/, eREWARD_EFFECT_ID /*effect*/,
                                 Closed closed) {
    if (closed) closed();
  }
  virtual void OpenRewardPopup(const std::vector<CS_RewardData>& /*rewards*/,
                               eREWARD_EFFECT_ID /*effect*/, Closed closed) {
    if (closed) closed();
  }
  // With individual equipment pieces after the rewards, each shown with its own upgrade and
  // resources. A port that shows no piece records sees them as plain rewards.
  virtual void OpenRewardPopup(const std::vector<CS_RewardData>& rewards,
                               const std::vector<C_RewardDataEquipmentExpand>& pieces,
                               eREWARD_EFFECT_ID effect, Closed closed) {
    std::vector<CS_RewardData> all = rewards;
    all.insert(all.end(), pieces.begin(), pieces.end());
    OpenRewardPopup(all, effect, std::move(closed));
  }
  // The same two presentations for the rewards of a completed achievement, titled with its name
  // ("POPUP_CardMake_Achievement"). A port without such titles shows them as the plain ones.
  virtual void OpenAchievementCardMakePopup(const CS_RewardData& card, eREWARD_EFFECT_ID effect,
                                            const AchievementInfo& /*achievement*/, Closed closed) {
    OpenCardMakePopup(card, effect, std::move(closed));
  }
  virtual void OpenAchievementRewardPopup(const std::vector<CS_RewardData>& rewards,
                                          eREWARD_EFFECT_ID effect,
                                          const AchievementInfo& /*achievement*/, Closed closed) {
    OpenRewardPopup(rewards, effect, std::move(closed));
  }
};
