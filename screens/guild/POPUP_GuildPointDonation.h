#pragma once
// POPUP_GuildPointDonation: the guild's donation kinds, one row each (guild points, the donor's
// rewards with the reward buff counted in, the price or "free"), over a rotating line of rules.
// A donation is confirmed, paid for and sent; the popup answers button 1 after it and button 2
// with the eGuildResult after a refusal. While it is open the menu shows the first currency the
// kinds cost that the menu did not show.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITable.h"
#include "net/messages/CS_GuildDonationData.h"
#include "ui/PopupBase.h"
#include "ui/UIDisable.h"
#include "ui/UIDraggablePanel2.h"
#include "ui/UIGameBuffTip.h"
#include "ui/UIIcon.h"

class POPUP_GuildPointDonation;

class UIPopupGuildPointDonationListContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIPopupGuildPointDonationListContent, engine::Behaviour)

 public:
  engine::Ref<UIGameBuffTip> m_GameBuffTip;
  engine::Ref<UILabel> m_GuildPoint;
  engine::Ref<UIDisable> m_DonationBtnDisabler;
  engine::Ref<UITable> m_DonationBtnTable;
  engine::Ref<UIIcon> m_DonationCostIcon;
  engine::Ref<UILabel> m_DonationCostText;
  engine::Vector2 m_RewardTableBuffPositionY{-26.0f, -45.0f};
  engine::Ref<UITable> m_RewardTable;
  std::vector<engine::Ref<UIIcon>> m_RewardIcons;  // two slots
  std::vector<engine::Ref<UILabel>> m_RewardCounts;
  ENGINE_REFS(m_GameBuffTip, m_GuildPoint, m_DonationBtnDisabler, m_DonationBtnTable,
              m_DonationCostIcon, m_DonationCostText, m_RewardTable, m_RewardIcons, m_RewardCounts)
  ENGINE_OPTIONAL_REFS(mPOPUP_GuildPointDonation)
  ENGINE_METHODS(OnDonationClicked)

  void Init(POPUP_GuildPointDonation& popup) { mPOPUP_GuildPointDonation = &popup; }
  void UnInit() {}
  void Setup(const CS_GuildDonationData& kind);
  void OnDonationClicked();

 private:
  int mDonationID = 0;
  engine::Ref<POPUP_GuildPointDonation> mPOPUP_GuildPointDonation;
};

class POPUP_GuildPointDonation : public PopupBase {
  ENGINE_COMPONENT(POPUP_GuildPointDonation, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_GuildPointDonation";

  engine::Ref<UIDraggablePanel2> m_GuildPointScrollView;
  engine::Ref<UILabel> m_Information;
  ENGINE_REFS(m_GuildPointScrollView, m_Information)

  static void OpenPopup(delegatePopupCallback callback);

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void PostInit() override;
  void Begin() override;
  void Close() override;
  void UnInit() override;
  void OnDonation(int id);
  const std::vector<std::string>& Descriptions() const { return mDescTextList; }

 protected:
  void Update() override;

 private:
  void SetupRow(UIPopupGuildPointDonationListContent& row, int index);
  void ShowNextDescription();
  void Donate(int id);

  std::vector<CS_GuildDonationData> mDonationList;
  std::vector<std::string> mDescTextList;
  size_t mDescIdx = 0;
  ePOINT_TYPE mPrevMenuPointType_0 = ePOINT_TYPE::None;
  float tmp_five_sec = 0.0f;
};

void RegisterPOPUP_GuildPointDonationTemplate();
