#pragma once
// POPUP_GuildSupporter: the player's guild supporter slots: a card lent to the guild earns its
// employment gold and a dispatch gain over time; an empty slot (open from its account level)
// takes a card, which the player chooses in the quick selection and confirms; a lent card can be
// called back, after the minimum time with the reward panel that shows what it earned.
//
// The saved raid card is forgotten when its dispatch is sent. The quick selection is the card
// screens' popup: the composition root installs s_OpenQuickSelection, which shows the ordered
// candidates with the tags the row's OnCheckedCard gives and answers the row's OnCardSelected.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/LocalizeText.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "net/messages/CS_GuildSupporterSlot.h"
#include "net/messages/CS_GuildSupporterSlotConfigData.h"
#include "net/messages/Enums.h"
#include "ui/PopupBase.h"
#include "ui/PopupProperty.h"
#include "ui/UIDraggablePanel2.h"
#include "ui/UI_CardSmall.h"

class POPUP_GuildSupporter;

class PopupGuildSupporterProperty : public PopupProperty {
 public:
  PopupGuildSupporterProperty();
};

// One supporter slot.
class UIGuildSupporterListItem : public engine::Behaviour {
  ENGINE_COMPONENT(UIGuildSupporterListItem, engine::Behaviour)

 public:
  engine::Ref<UIWidget> m_Open;
  engine::Ref<UILabel> m_GoldText;
  engine::Ref<LocalizeText> m_TimeText;
  engine::Ref<UIWidget> m_Empty;
  engine::Ref<UIButton> m_Dispatch;
  engine::Ref<UISprite> m_DispatchIcon;
  engine::Ref<UILabel> m_DispatchText;
  engine::Ref<UISprite> m_LockIcon;
  engine::Ref<LocalizeText> m_Description;
  engine::Ref<engine::GameObject> m_CardPos;
  ENGINE_REFS(m_Open, m_GoldText, m_TimeText, m_Empty, m_Dispatch, m_LockIcon, m_Description)
  ENGINE_OPTIONAL_REFS(m_DispatchIcon, m_DispatchText, m_CardPos, mCardSmall, mPOPUP_GuildSupporter)
  ENGINE_METHODS(OnReturnSupporter, OnDispatch)

  // What a candidate of the quick selection shows: lent to a slot (blue, not choosable), in a deck
  // (gold), or nothing.
  struct Tag {
    bool shown = false;
    int colour = 0;  // blue 0, gold 1
    std::string text;
    bool enabled = true;
  };

  void Init(POPUP_GuildSupporter& popup);
  void Setup(const CS_GuildSupporterSlotConfigData& config, const CS_GuildSupporterSlot* record);
  const CS_GuildSupporterSlotConfigData& Config() const { return mConfigData; }
  bool IsFilled() const { return mSlotData && mSlotData->card_idn > 0; }
  UI_CardSmall* CardSmall() const { return mCardSmall.get(); }

  void OnDispatch();
  void OnReturnSupporter();
  void OnCardSelected(int32_t card_idn);
  static Tag OnCheckedCard(int32_t card_idn);
  // At least two of the player's cards lie in no supporter slot.
  static bool CheckCardCount();
  void OnPopupClose(int btn_id, const ValueArray& parms);
  void OnReturnPopupClose(int btn_id, const ValueArray& parms);
  // Button 1 with the chosen card as first parameter: the card leaves every saved event-dungeon
  // deck and is dispatched.
  void OnEventConfirmPopup(int btn_id, const ValueArray& parms);

 private:
  engine::Ref<UI_CardSmall> mCardSmall;
  CS_GuildSupporterSlotConfigData mConfigData;
  std::optional<CS_GuildSupporterSlot> mSlotData;
  int32_t mSelectedCardIDN = 0;
  engine::Ref<POPUP_GuildSupporter> mPOPUP_GuildSupporter;
};

class POPUP_GuildSupporter : public PopupBase {
  ENGINE_COMPONENT(POPUP_GuildSupporter, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_GuildSupporter";

  engine::Ref<UIDraggablePanel2> m_ScrollView;
  engine::Ref<UIGuildSupporterListItem> m_SupprotContentTemplate;
  engine::Ref<UIWidget> m_RewardPopup;
  engine::Ref<UILabel> m_Reward_Dispatch;
  engine::Ref<UILabel> m_Reward_Emploryment;
  engine::Ref<UILabel> m_Reward_Total;
  engine::Ref<UIWidget> m_HelpButton;
  ENGINE_REFS(m_ScrollView, m_SupprotContentTemplate, m_RewardPopup, m_Reward_Dispatch,
              m_Reward_Emploryment, m_Reward_Total)
  ENGINE_OPTIONAL_REFS(m_HelpButton, mSupportContentCard)
  ENGINE_METHODS(OnRewardOK, OnRewardCancel, OnHelpTooltipClicked)

  // The card screens' quick selection in small-card mode with all grade tabs.
  struct QuickSelection {
    std::string title;           // a string-table key
    std::string message;         // a string-table key
    std::vector<int32_t> cards;  // in the order shown
    std::function<void(int32_t card_idn)> selected;
    std::function<UIGuildSupporterListItem::Tag(int32_t card_idn)> checked;
  };
  static inline std::function<void(QuickSelection)> s_OpenQuickSelection;
  // The guild page's forced guild information fetch, which it installs while it is built.
  static inline std::function<void()> s_RefetchGuildInfo;

  static void OpenPopup();

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void Begin() override;
  void Close() override;
  void UnInit() override;

  // The player's cards by fighting power, then grade, level and idn, all descending.
  static std::vector<int32_t> CandidateCards();
  // Minutes a dispatch must last before it earns its reward.
  static int32_t MinMinute();
  // The dispatch gain of a lent card now (0 when the card is no longer the player's).
  static int32_t DispatchGain(const CS_GuildSupporterSlot& record);

  void SetSupporterReturn(int32_t supporter_idn, const CS_GuildSupporterSlot& record,
                          bool reward_panel);
  void OnGuildSupportDispatchAck(eGuildResult result);
  void OnRewardOK();
  void OnRewardCancel();
  void OnHelpTooltipClicked();
  void RefreshList();
  bool RewardPanelShown() const;

 private:
  void OnItemInit(UIDraggablePanel2::Rows rows);
  void OnScrollChangeCallback(UIDraggablePanel2::Rows rows);
  void SendReturn();

  PopupGuildSupporterProperty* mProp = nullptr;
  int32_t current_supporter_idn = 0;
  int32_t current_card_idn = 0;
  engine::Ref<UI_CardSmall> mSupportContentCard;
};

void RegisterPOPUP_GuildSupporterTemplate();
