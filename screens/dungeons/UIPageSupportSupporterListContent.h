#pragma once
// UIPageSupportSupporterListContent: one row of the supporter list: the owner's name and badge, the
// card (its small card, name and type), the price of a mercenary or a guild supporter, the
// cool-down of a friend, guild friend or GM card (its time left, or the rewarded ad that skips it),
// the free GM supporter of a membership, the restraint mark of a card this content excludes, and
// the select button.
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISpriteMulti.h"
#include "engine/ui/UITable.h"
#include "kvl/data/DateTime.h"
#include "net/messages/Enums.h"
#include "screens/dungeons/SupporterRecord.h"

class UIAdReward;
class UIIcon;
class UI_CardSmall;
class UIPageSupportSupporterList;

class UIPageSupportSupporterListContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIPageSupportSupporterListContent, engine::Behaviour)

 public:
  engine::Ref<UILabel> m_PlayerName;
  engine::Ref<UILabel> m_CardName;
  engine::Ref<UILabel> m_CardType;
  engine::Ref<UISpriteMulti> m_Outline;
  engine::Ref<UIButton> m_SelectBtn;
  // The select button's own sprite and its icon: state 1 selected, 0 not.
  engine::Ref<UISpriteMulti> m_SelectSprite;
  engine::Ref<UISpriteMulti> m_SelectIcon;
  engine::Ref<UILabel> m_SelectText;
  engine::Ref<UILabel> m_LeftTime;
  engine::Ref<engine::GameObject> m_PaymentRoot;
  engine::Ref<UILabel> m_PaymentAmount;
  engine::Ref<UILabel> m_RestraintLabel;
  // The select button's normal face and its ad face (the rewarded ad that ends a cool-down).
  engine::Ref<engine::GameObject> m_NormalFace;
  engine::Ref<engine::GameObject> m_AdFace;
  engine::Ref<UIAdReward> m_AdReward;
  // The membership's free GM supporter (or the offer to join one).
  engine::Ref<engine::GameObject> m_MembershipRoot;
  engine::Ref<UILabel> m_MembershipText;
  engine::Ref<UIIcon> m_BadgeIcon;
  engine::Ref<UITable> m_NameTable;
  engine::Ref<engine::GameObject> m_CardParent;
  ENGINE_REFS(m_PlayerName, m_CardName, m_CardType, m_Outline, m_SelectBtn, m_SelectText,
              m_LeftTime, m_PaymentRoot, m_PaymentAmount, m_RestraintLabel)
  ENGINE_OPTIONAL_REFS(mManager, m_SelectSprite, m_SelectIcon, m_NormalFace, m_AdFace, m_AdReward,
                       m_MembershipRoot, m_MembershipText, m_BadgeIcon, m_NameTable, m_CardParent,
                       mCardSmall)
  ENGINE_METHODS(OnClickCheck, OnMembershipClick)

  void Init(UIPageSupportSupporterList& manager);
  void UnInit();
  void Setup(const SupporterRecord& record, bool is_selected);
  void SetRestraint(bool restraint);
  // The payment face with the price and the tip of the buff that discounts it.
  void SetupPriceGold(int32_t price, eGameBuffType buff);
  void UpdateSelect(bool selected);
  const std::optional<SupporterRecord>& GetCardData() const { return mCardData; }
  bool IsWaiting() const { return mHasWaittime; }
  bool HasAdReward() const { return mHasAdReward; }
  bool NeedJoinMembership() const { return mNeedJoinMembership; }
  UI_CardSmall* CardSmall() const { return mCardSmall.get(); }
  void OnClickCheck();
  void OnMembershipClick();
  // The rewarded ad's end: a watched ad ends the cool-down and selects the row.
  void ADResultCallback(bool success, bool got_reward);

  // Whether the record can be chosen now (friends, guild friends and GM cards have a cool-down;
  // a membership's free GM supporter has none).
  static bool CheckEnableButton(const SupporterRecord& record, KVL::DateTime now);
  // Whether a rewarded ad may end the record's cool-down now.
  static bool CheckEnableAD(const SupporterRecord& record, KVL::DateTime now);

 protected:
  void Update() override;

 private:
  void ButtonEnabled(bool enable, bool has_ad, bool usable_ad);
  void ShowLeftTime();
  // A cool-down with the ad that may end it, when there is one.
  void SetupWait(KVL::DateTime finish, int32_t ad_idn, const char* confirm_key,
                 eSUPPORTER_TYPE type, int64_t id, bool usable_ad);

  engine::Ref<UIPageSupportSupporterList> mManager;
  engine::Ref<UI_CardSmall> mCardSmall;
  std::optional<SupporterRecord> mCardData;
  bool mHasAdReward = false;
  bool mHasWaittime = false;
  bool mIsRestraint = false;
  bool mLastUseableAD = false;
  bool mNeedJoinMembership = false;
  int mMembershipFlags = 0;
  KVL::DateTime mSupportWaitFinishTime;
  float mOneSecond = 0.0f;
};
