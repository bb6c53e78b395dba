/*
 * Passes each port call to the port chosen by Inner at that moment and returns its result
 * unchanged. Callbacks and tasks are moved along, while texts, lists and records go on by
 * reference, so nothing of a call is kept here. A subclass overrides the calls it answers itself
 * and can reach the wrapped port through Inner for the rest. A virtual method added to
 * PlayerUiPort needs a forwarding override here too, or the port's own version runs and the
 * wrapped port never hears of it.
 */
#pragma once
// PlayerUiForward: a PlayerUiPort that hands every call to another one, for an implementation that
// answers a few calls itself (a screen library's popups) and leaves the rest to the shell's.
#include <memory>
#include <utility>

#include "player/PlayerUiPort.h"

class PlayerUiForward : public PlayerUiPort {
 public:
  // Takes ownership of the wrapped port, which lives as long as this object. Null is accepted:
  // calls then go to mSafe.
  explicit PlayerUiForward(std::unique_ptr<PlayerUiPort> inner) : mInner(std::move(inner)) {}

  // Locking and unlocking belong together: a subclass that overrides one without the other leaves
  // the wrapped port with uneven counts.
  void LockInput() override { Inner().LockInput(); }
  void UnlockInput() override { Inner().UnlockInput(); }
  void ShowToast(const std::string& text) override { Inner().ShowToast(text); }
  void IconAlarmAllUpdate() override { Inner().IconAlarmAllUpdate(); }
  void LoadPage(std::string_view page, const ValueArray& parameters) override {
    Inner().LoadPage(page, parameters);
  }
  void ShowRepeatToast(const std::string& text) override { Inner().ShowRepeatToast(text); }
  void CloseRepeatToast() override { Inner().CloseRepeatToast(); }
  void SetPingCheck(bool enabled) override { Inner().SetPingCheck(enabled); }
  void ShowActivityIndicator(bool show) override { Inner().ShowActivityIndicator(show); }
  // The task arrives by value and is moved on, so it has one holder at a time.
  void StartTask(engine::Task task) override { Inner().StartTask(std::move(task)); }
  // The callback is given away with the call. A subclass that handles a popup itself must decide
  // before forwarding, since afterwards its answer is moved from and no longer usable.
  bool OpenYesNoMessage(const std::string& text, ButtonCallback answer) override {
    return Inner().OpenYesNoMessage(text, std::move(answer));
  }
  bool OpenOkMessage(const std::string& text, ButtonCallback answer) override {
    return Inner().OpenOkMessage(text, std::move(answer));
  }
  bool OpenPointMixPopup(const CS_PointMixConfig& config, ePOINT_TYPE point, int need,
                         ButtonCallback answer) override {
    return Inner().OpenPointMixPopup(config, point, need, std::move(answer));
  }
  bool OpenPurchaseSP(Closed closed) override { return Inner().OpenPurchaseSP(std::move(closed)); }
  bool OpenPurchaseGold(Closed closed) override {
    return Inner().OpenPurchaseGold(std::move(closed));
  }
  bool OpenGemStore(bool gold_page, Closed closed) override {
    return Inner().OpenGemStore(gold_page, std::move(closed));
  }
  bool OpenKeyCardSet(ButtonCallback answer) override {
    return Inner().OpenKeyCardSet(std::move(answer));
  }
  bool OpenGachaShopPurchase(const CS_GachaShopGoods& goods, int32_t price,
                             ButtonCallback answer) override {
    return Inner().OpenGachaShopPurchase(goods, price, std::move(answer));
  }
  // The goods pointer is handed on unchecked, so a null reaches the wrapped port as null.
  bool OpenGachaResult(GachaResultPopup kind, const G2C_GachaShopAck& ack,
                       const CS_GachaShopGoods* goods, ePOINT_TYPE point,
                       ButtonCallback answer) override {
    return Inner().OpenGachaResult(kind, ack, goods, point, std::move(answer));
  }
  bool OpenPurchaseItem(eITEM_SHOP_TYPE shop_type, int32_t tbl_shop_idn,
                        const CS_ItemShopProduct& product, ButtonCallback answer) override {
    return Inner().OpenPurchaseItem(shop_type, tbl_shop_idn, product, std::move(answer));
  }
  bool OpenIAPPackage(const std::vector<PackagePopupPairData>& queue,
                      ButtonCallback answer) override {
    return Inner().OpenIAPPackage(queue, std::move(answer));
  }
  bool OpenJoinMembershipMessage(int type_flags, ButtonCallback answer) override {
    return Inner().OpenJoinMembershipMessage(type_flags, std::move(answer));
  }
  bool OpenDeckGuide(const CS_CardDeckGuideConfig& guide, ButtonCallback closed) override {
    return Inner().OpenDeckGuide(guide, std::move(closed));
  }
  void OpenProfilePopup(const G2C_ProfileInfoGetAck& profile, bool is_mine) override {
    Inner().OpenProfilePopup(profile, is_mine);
  }
  void OpenCardMakePopup(const CS_RewardData& card, eREWARD_EFFECT_ID effect,
                         Closed closed) override {
    Inner().OpenCardMakePopup(card, effect, std::move(closed));
  }
  // This name has two overloads. A subclass that overrides just one hides the other for calls made
  // through the subclass type; calls through a PlayerUiPort reference still find both.
  void OpenRewardPopup(const std::vector<CS_RewardData>& rewards, eREWARD_EFFECT_ID effect,
                       Closed closed) override {
    Inner().OpenRewardPopup(rewards, effect, std::move(closed));
  }
  void OpenRewardPopup(const std::vector<CS_RewardData>& rewards,
                       const std::vector<C_RewardDataEquipmentExpand>& pieces,
                       eREWARD_EFFECT_ID effect, Closed closed) override {
    Inner().OpenRewardPopup(rewards, pieces, effect, std::move(closed));
  }
  void OpenAchievementCardMakePopup(const CS_RewardData& card, eREWARD_EFFECT_ID effect,
                                    const AchievementInfo& achievement, Closed closed) override {
    Inner().OpenAchievementCardMakePopup(card, effect, achievement, std::move(closed));
  }
  void OpenAchievementRewardPopup(const std::vector<CS_RewardData>& rewards,
                                  eREWARD_EFFECT_ID effect, const AchievementInfo& achievement,
                                  Closed closed) override {
    Inner().OpenAchievementRewardPopup(rewards, effect, achievement, std::move(closed));
  }

 protected:
  // Without an inner port, the port's own safe answers.
  PlayerUiPort& Inner() { return mInner ? *mInner : mSafe; }

 private:
  // Private, so subclasses get at the wrapped port only through Inner and need no null check of
  // their own.
  std::unique_ptr<PlayerUiPort> mInner;
  // Held by value and built even when a port is wrapped, so Inner can always return a valid
  // reference. This needs PlayerUiPort to stay a concrete class: a pure virtual method there would
  // stop this member from compiling.
  PlayerUiPort mSafe;
};
