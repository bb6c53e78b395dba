#pragma once
// POPUP_GuildSupporter: the player's guild supporter slots: a card lent to the guild earns its
// employment gold and a dispatch gain over time; an empty slot (open from its account level)
// takes a card, which the player confirms; a lent card can be called back, after the minimum time
// with the reward panel that shows what it earned.
//
// The saved raid card is forgotten only once a dispatch of it succeeded. Choosing the card belongs
// to the card screens' quick selection: the popup offers its ordered candidates and their tags
// (CandidateCards, CardTag) and goes on with OnCardSelected.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "net/messages/CS_GuildSupporterSlot.h"
#include "net/messages/CS_GuildSupporterSlotConfigData.h"
#include "ui/PopupBase.h"
#include "ui/UIDraggablePanel2.h"

class POPUP_GuildSupporter;

// One supporter slot.
class UIGuildSupporterSlotItem : public engine::Behaviour {
  ENGINE_COMPONENT(UIGuildSupporterSlotItem, engine::Behaviour)

 public:
  engine::Ref<UIWidget> m_Open;
  engine::Ref<UIWidget> m_Empty;
  engine::Ref<UILabel> m_Gold;
  engine::Ref<UILabel> m_Time;
  engine::Ref<UISprite> m_LockIcon;
  engine::Ref<UILabel> m_Description;
  engine::Ref<UIButton> m_DispatchBtn;
  ENGINE_REFS(m_Open, m_Empty, m_Gold, m_Time, m_LockIcon, m_Description, m_DispatchBtn)
  ENGINE_OPTIONAL_REFS(mPopup)
  ENGINE_METHODS(OnReturnSupporter, OnDispatch)

  void Init(POPUP_GuildSupporter& popup) { mPopup = &popup; }
  void Setup(const CS_GuildSupporterSlotConfigData& config, const CS_GuildSupporterSlot* record);
  const CS_GuildSupporterSlotConfigData& Config() const { return mConfig; }
  bool IsFilled() const { return mRecord.card_idn > 0; }
  void OnReturnSupporter();
  void OnDispatch();

 private:
  engine::Ref<POPUP_GuildSupporter> mPopup;
  CS_GuildSupporterSlotConfigData mConfig;
  CS_GuildSupporterSlot mRecord;
};

class POPUP_GuildSupporter : public PopupBase {
  ENGINE_COMPONENT(POPUP_GuildSupporter, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_GuildSupporter";

  engine::Ref<UIDraggablePanel2> m_scrollview;
  engine::Ref<UIWidget> m_RewardPanel;
  engine::Ref<UILabel> m_EmploymentGold;
  engine::Ref<UILabel> m_DispatchGold;
  engine::Ref<UILabel> m_TotalGold;
  ENGINE_REFS(m_scrollview, m_RewardPanel, m_EmploymentGold, m_DispatchGold, m_TotalGold)
  ENGINE_METHODS(OnRewardOK, OnRewardCancel)

  static void OpenPopup(delegatePopupCallback closed);
  // The card screens' quick selection: shows the candidates with their tags and answers the chosen
  // card. Without it a dispatch offers no card.
  using CardPicker = std::function<void(const std::vector<int32_t>& candidates, std::function<void(int32_t)> chosen)>;
  static inline CardPicker s_CardPicker;

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void Begin() override;
  void Close() override;
  void UnInit() override;

  struct Tag {
    bool shown = false;
    int colour = 0;  // blue 0, gold 1
    std::string text;
    bool enabled = true;
  };
  // A candidate's tag: lent to a slot (blue, not choosable), in a deck (gold), or none.
  static Tag CardTag(int32_t card_idn);
  // The player's cards by fighting power, then grade, level and idn, all descending.
  static std::vector<int32_t> CandidateCards();
  // At least two of the player's cards lie in no supporter slot.
  static bool CheckCardCount();
  // Minutes a dispatch must last before it earns its reward.
  static int32_t MinMinute();
  // The dispatch gain of a lent card now (0 when the card is no longer the player's).
  static int32_t DispatchGain(const CS_GuildSupporterSlot& record);

  // An empty slot's dispatch: the candidates go to the card picker.
  void OnDispatch(int32_t supporter_idn);
  void OnCardSelected(int32_t supporter_idn, int32_t card_idn);
  void OnPopupClose(int button);
  void SetSupporterReturn(int32_t supporter_idn, const CS_GuildSupporterSlot& record, bool reward_panel);
  void OnRewardOK();
  void OnRewardCancel();
  void RefreshList();
  bool RewardPanelShown() const;

 private:
  void SendReturn();

  int32_t mSelectedSupporterIDN = 0;
  int32_t mSelectedCardIDN = 0;
  int32_t current_supporter_idn = 0;
  int32_t current_card_idn = 0;
};

void RegisterPOPUP_GuildSupporterTemplate();
