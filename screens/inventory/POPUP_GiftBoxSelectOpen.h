#pragma once
// POPUP_GiftBoxSelectOpen: opens a choice gift box. The possible rewards and how many to pick come
// from the game server once per login (the player model keeps them); the player ticks exactly that
// many (a tick past the number drops the earliest choice) and OK sends the choice in the order it
// was made. Closes with button 1 once the box is open.
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIWidget.h"
#include "net/messages/CS_GiftBoxRewardData.h"
#include "ui/PopupBase.h"
#include "ui/PopupProperty.h"

class POPUP_GiftBoxSelectOpen;
class GameItemInfo;

class PopupGiftBoxSelectOpenProperty : public PopupProperty {
 public:
  int32_t m_GameItemIDN = 0;
};

// One possible reward with its tick.
class UIPopupGiftBoxSelectOpenContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIPopupGiftBoxSelectOpenContent, engine::Behaviour)

 public:
  engine::Ref<UILabel> m_Reward;
  engine::Ref<UIWidget> m_Check;
  ENGINE_OPTIONAL_REFS(m_Reward, m_Check, mPopup)
  ENGINE_METHODS(OnClickedCheckBox)

  void Setup(POPUP_GiftBoxSelectOpen& popup, const CS_GiftBoxRewardData& reward, bool checked);
  void OnClickedCheckBox();

 private:
  engine::Ref<POPUP_GiftBoxSelectOpen> mPopup;
  CS_GiftBoxRewardData mRewardData;
};

class POPUP_GiftBoxSelectOpen : public PopupBase {
  ENGINE_COMPONENT(POPUP_GiftBoxSelectOpen, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_GiftBoxSelectOpen";

  engine::Ref<UILabel> m_Title;
  engine::Ref<UIGrid> m_RewardGrid;
  engine::Ref<UIPopupGiftBoxSelectOpenContent> m_RowTemplate;
  engine::Ref<UILabel> m_Description;
  engine::Ref<UIWidget> m_DisableOKButton;
  ENGINE_REFS(m_Title, m_RewardGrid, m_RowTemplate, m_Description)
  ENGINE_OPTIONAL_REFS(m_DisableOKButton, mRows)
  ENGINE_METHODS(OnClickedOK)

  static void OpenPopup(int32_t gameItemIdn, delegatePopupCallback callback);

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void Begin() override;
  void UnInit() override;

  void Setup(int32_t maximum, const std::vector<CS_GiftBoxRewardData>& rewards);
  void OnClickedCheckBox(const CS_GiftBoxRewardData& reward);
  void OnClickedOK();
  const std::vector<uint8_t>& SelectedIndexList() const { return mSelectedIndexList; }

 private:
  void Refresh();
  void ClearRows();

  int32_t mGameItemIdn = 0;
  const GameItemInfo* mGameItemInfo = nullptr;
  int32_t mSelectMax = 0;
  std::vector<CS_GiftBoxRewardData> mServerRewardList;
  std::vector<uint8_t> mSelectedIndexList;
  std::vector<engine::Ref<UIPopupGiftBoxSelectOpenContent>> mRows;
};

void RegisterPOPUP_GiftBoxSelectOpenTemplate();
