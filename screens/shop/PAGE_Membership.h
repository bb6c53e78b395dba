#pragma once
// PAGE_Membership: sells the membership, a store subscription in up to two tiers. One purchase
// group per tier with its button (whose label and description follow the running membership,
// the free try and the consumable form), the renewal count, the store description text, and the
// help, restore and terms buttons. A purchase asks the server first; it may book a free try
// without the store, else the store's subscription runs through the real-money road.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteMulti.h"
#include "engine/ui/UIWidget.h"
#include "net/messages/CS_MembershipBuffInfo.h"
#include "net/messages/CS_MembershipData.h"
#include "net/messages/CS_MembershipGroupInfo.h"
#include "net/messages/CS_MembershipRenewInfo.h"
#include "net/messages/CS_MembershipRenewRewardData.h"
#include "ui/PageBase.h"
#include "ui/UIDraggablePanel2.h"
#include "ui/UIRewardListItem.h"

class PAGE_Membership;
struct CS_MembershipBuffInfo;
struct CS_MembershipAttendanceInfo;
struct CS_MembershipRenewRewardData;

// One row of the buff comparison: the buff's name and one value cell per shown tier (a value text
// where the buff has one, else an O/X mark); filler rows beyond the buffs stay empty.
class UIPageMembershipBuffContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIPageMembershipBuffContent, engine::Behaviour)

 public:
  static constexpr int kNameWidthOneTier = 730;
  static constexpr int kNameWidthTiers = 480;
  engine::Ref<UIWidget> m_Background;
  engine::Ref<UILabel> m_BuffName;
  std::vector<engine::Ref<UIWidget>> m_ValueRoots;
  std::vector<engine::Ref<UISpriteMulti>> m_ValueMarks;  // 0: O, 1: X
  std::vector<engine::Ref<UILabel>> m_ValueLabels;
  engine::Ref<UIWidget> m_SplitLine;
  ENGINE_REFS(m_Background, m_BuffName, m_ValueRoots, m_ValueMarks, m_ValueLabels, m_SplitLine)

  void Setup(bool odd, const CS_MembershipBuffInfo* buff,
             const std::vector<eMembershipType>& tiers);
};

// A reward cell of the attendance block: the reward, an optional tag and the taken mark.
class UIPageMembershipAttendanceContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIPageMembershipAttendanceContent, engine::Behaviour)

 public:
  engine::Ref<UIRewardListItem> m_Reward;
  engine::Ref<UILabel> m_Tag;
  engine::Ref<UIWidget> m_TakenIcon;
  ENGINE_REFS(m_Reward, m_TakenIcon)
  ENGINE_OPTIONAL_REFS(m_Tag)

  void Setup(const CS_RewardData* reward, const std::string& tag, bool taken);
};

// The attendance block: the attendance count, the daily reward and the stacked rewards.
class UIPageMembershipAttendance : public engine::Behaviour {
  ENGINE_COMPONENT(UIPageMembershipAttendance, engine::Behaviour)

 public:
  engine::Ref<UILabel> m_CountText;
  engine::Ref<UIPageMembershipAttendanceContent> m_DailyReward;
  engine::Ref<UIGrid> m_StackGrid;
  ENGINE_REFS(m_CountText, m_DailyReward, m_StackGrid)
  ENGINE_OPTIONAL_REFS(mStackRewards)

  // The stacked cells are the grid's children, in grid order.
  void Init();
  void Refresh(int32_t attendance_idn);
  void UnInit();
  const std::vector<engine::Ref<UIPageMembershipAttendanceContent>>& StackRewards() const {
    return mStackRewards;
  }

 private:
  std::vector<engine::Ref<UIPageMembershipAttendanceContent>> mStackRewards;
};

// A renewal reward row: its count, the reward, taken once reached, focused at the current step.
class UIPageMembershipPurchaseContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIPageMembershipPurchaseContent, engine::Behaviour)

 public:
  engine::Ref<UIWidget> m_Focus;
  engine::Ref<UILabel> m_CountText;
  engine::Ref<UIRewardListItem> m_Reward;
  engine::Ref<UIWidget> m_TakenIcon;
  ENGINE_REFS(m_Focus, m_CountText, m_Reward, m_TakenIcon)

  void Setup(const CS_MembershipRenewRewardData& reward, int32_t focus_count);
};

class UIPageMembershipPurchaseButton : public engine::Behaviour {
  ENGINE_COMPONENT(UIPageMembershipPurchaseButton, engine::Behaviour)

 public:
  engine::Ref<UIWidget> m_Root;
  engine::Ref<UIWidget> m_Disable;
  engine::Ref<UILabel> m_ButtonLabel;
  engine::Ref<UIWidget> m_DescriptionBox;
  engine::Ref<UILabel> m_Description;
  ENGINE_REFS(m_Root, m_Disable, m_ButtonLabel, m_DescriptionBox, m_Description)
  ENGINE_METHODS(OnButtonClick)

  // What the button shows for its tier.
  struct State {
    bool visible = false;
    bool enabled = false;
    std::string label;
    std::string description;  // empty: the description box hides
  };
  struct Inputs {
    const CS_MembershipGroupInfo* group = nullptr;
    eMembershipType tier = eMembershipType::None;
    const CS_MembershipData* running = nullptr;
    bool consume_type = false;
    bool had_membership = false;  // an ended membership of the group exists
    std::string price_text;
    int32_t renew_limit = 0;  // the highest renewal reward count; 0 without
    KVL::DateTime now;
  };
  static State Decide(const Inputs& in);

  void Setup(eMembershipType tier, PAGE_Membership* page);
  void Refresh(const Inputs& in);
  void OnButtonClick();
  eMembershipType Tier() const { return mTier; }
  bool Enabled() const { return mEnabled; }

 private:
  eMembershipType mTier = eMembershipType::None;
  bool mEnabled = false;
  engine::Ref<engine::Component> mPage;
};

class PAGE_Membership : public PageBase {
  ENGINE_COMPONENT(PAGE_Membership, PageBase)

 public:
  static constexpr const char* kPageName = "PAGE_Membership";

  engine::Ref<UIWidget> m_BigTitle;
  engine::Ref<UIWidget> m_SmallTitle;
  std::vector<engine::Ref<UIWidget>> m_GroupRoots;
  std::vector<engine::Ref<UISprite>> m_GroupBackgrounds;
  std::vector<engine::Ref<UILabel>> m_GroupNames;
  std::vector<engine::Ref<UIPageMembershipPurchaseButton>> m_GroupButtons;
  engine::Ref<UIWidget> m_Highlight;
  engine::Ref<UILabel> m_StoreDescription;
  engine::Ref<UILabel> m_RenewCountText;
  std::vector<engine::Ref<UIWidget>> m_HighlightAnchors;
  engine::Ref<UIDraggablePanel2> m_BuffList;
  engine::Ref<UIPageMembershipAttendance> m_Attendance;
  engine::Ref<UIDraggablePanel2> m_RenewRewardList;
  ENGINE_REFS(m_BigTitle, m_SmallTitle, m_GroupRoots, m_GroupBackgrounds, m_GroupNames,
              m_GroupButtons, m_Highlight, m_StoreDescription, m_RenewCountText, m_HighlightAnchors,
              m_BuffList, m_Attendance, m_RenewRewardList)
  ENGINE_METHODS(OnTooltipClick, OnSyncPurchaseClick, OnPrivatePolicyClicked)

  engine::Task PostInit() override;
  void Begin() override;
  void Refresh() override;
  void UnInit() override;

  void OnPurchaseMembershipButtonCallback(eMembershipType tier);
  void OnTooltipClick();
  void OnSyncPurchaseClick();
  void OnPrivatePolicyClicked();

  const std::vector<eMembershipType>& ShowMembershipTypeList() const {
    return mShowMembershipTypeList;
  }
  // The running, else the ended membership's renewal count; 0 without either.
  static int32_t RenewCount();
  // The highest count_renew of the group's renew entry; 0 without one.
  static int32_t RenewLimit();
  // The renewal rewards' focus: the highest count_renew not above the count (the count itself
  // when none is reached or every one is).
  static int32_t FocusCount(const std::vector<CS_MembershipRenewRewardData>& rewards,
                            int32_t renew_count);
  const std::vector<CS_MembershipBuffInfo>& BuffList() const { return mBuffList; }
  const std::vector<CS_MembershipRenewRewardData>& RenewRewardList() const {
    return mRenewRewardList;
  }

 private:
  static const CS_MembershipGroupInfo* Group();
  UIPageMembershipPurchaseButton::Inputs InputsFor(eMembershipType tier) const;

  std::vector<eMembershipType> mShowMembershipTypeList;
  std::vector<CS_MembershipBuffInfo> mBuffList;
  std::vector<CS_MembershipRenewRewardData> mRenewRewardList;
};

void RegisterPAGE_MembershipTemplate();
