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
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "net/messages/CS_MembershipData.h"
#include "net/messages/CS_MembershipGroupInfo.h"
#include "net/messages/CS_MembershipRenewInfo.h"
#include "ui/PageBase.h"

class PAGE_Membership;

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
  ENGINE_REFS(m_BigTitle, m_SmallTitle, m_GroupRoots, m_GroupBackgrounds, m_GroupNames, m_GroupButtons, m_Highlight,
              m_StoreDescription, m_RenewCountText)
  ENGINE_METHODS(OnTooltipClick, OnSyncPurchaseClick, OnPrivatePolicyClicked)

  engine::Task PostInit() override;
  void Begin() override;
  void Refresh() override;

  void OnPurchaseMembershipButtonCallback(eMembershipType tier);
  void OnTooltipClick();
  void OnSyncPurchaseClick();
  void OnPrivatePolicyClicked();

  const std::vector<eMembershipType>& ShowMembershipTypeList() const { return mShowMembershipTypeList; }
  // The running, else the ended membership's renewal count; 0 without either.
  static int32_t RenewCount();
  // The highest count_renew of the group's renew entry; 0 without one.
  static int32_t RenewLimit();

 private:
  static const CS_MembershipGroupInfo* Group();
  UIPageMembershipPurchaseButton::Inputs InputsFor(eMembershipType tier) const;

  std::vector<eMembershipType> mShowMembershipTypeList;
};

void RegisterPAGE_MembershipTemplate();
