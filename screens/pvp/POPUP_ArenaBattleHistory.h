#pragma once
// POPUP_ArenaBattleHistory: the recent battles of the player's league, by division (Rookie) or
// tier (Master), newest first: who fought whom, who won and what each side's cards had left. The
// arena model keeps one history per league, tier and division; the popup asks for newer entries
// on opening and on its refresh button (not within the configured seconds of the last fetch), and
// for older ones when the list's last row shows.
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteMulti.h"
#include "net/messages/CS_ArenaBattleHistoryData.h"
#include "net/messages/Enums.h"
#include "ui/PopupBase.h"
#include "ui/UIComboBox.h"
#include "ui/UIDraggablePanel2.h"
#include "ui/UIIcon.h"
#include "ui/UI_CardSmall.h"

class POPUP_ArenaBattleHistory;

class UIPopupArenaBattleHistoryContentCard : public engine::Behaviour {
  ENGINE_COMPONENT(UIPopupArenaBattleHistoryContentCard, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> m_CardParent;
  engine::Ref<UIProgressBar> m_HPGuageRed;
  engine::Ref<UILabel> m_HPText;
  ENGINE_REFS(m_CardParent, m_HPGuageRed, m_HPText)
  ENGINE_OPTIONAL_REFS(mCard)

  void Init();
  void UnInit();
  void Setup(const CS_ArenaBattleHistoryCardData* card);
  void OnCardClicked();
  UI_CardSmall* Card() const { return mCard.get(); }

 private:
  engine::Ref<UI_CardSmall> mCard;
  std::optional<CS_ArenaBattleHistoryCardData> mCardData;
};

class UIPopupArenaBattleHistoryContentUser : public engine::Behaviour {
  ENGINE_COMPONENT(UIPopupArenaBattleHistoryContentUser, engine::Behaviour)

 public:
  engine::Ref<UISpriteMulti> m_WinSprite;
  engine::Ref<UILabel> m_Nickname;
  engine::Ref<UIIcon> m_LeagueIcon;
  engine::Ref<UIIcon> m_DivisionIcon;
  std::vector<engine::Ref<UIPopupArenaBattleHistoryContentCard>> m_Cards;
  ENGINE_REFS(m_WinSprite, m_Nickname, m_LeagueIcon, m_DivisionIcon)
  ENGINE_OPTIONAL_REFS(m_Cards)
  ENGINE_METHODS(OnLeagueIconClicked)

  void Init();
  void UnInit();
  void Setup(const CS_ArenaBattleHistoryUserData* user);
  void OnLeagueIconClicked();

 private:
  std::optional<CS_ArenaBattleHistoryUserData> mUser;
};

class UIPopupArenaBattleHistoryContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIPopupArenaBattleHistoryContent, engine::Behaviour)

 public:
  engine::Ref<UIPopupArenaBattleHistoryContentUser> m_Left;
  engine::Ref<UIPopupArenaBattleHistoryContentUser> m_Right;
  ENGINE_REFS(m_Left, m_Right)

  void Init() {
    m_Left->Init();
    m_Right->Init();
  }
  void UnInit() {
    m_Left->UnInit();
    m_Right->UnInit();
  }
  // The winner of the pair goes left when it is the second player, else the first does.
  void Setup(const CS_ArenaBattleHistoryData& entry);
};

class POPUP_ArenaBattleHistory : public PopupBase {
  ENGINE_COMPONENT(POPUP_ArenaBattleHistory, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_ArenaBattleHistory";

  engine::Ref<UIComboBox> m_ComboBox;
  engine::Ref<UISprite> m_ComboBackground;
  engine::Ref<UIDraggablePanel2> m_List;
  engine::Ref<UILabel> m_EmptyLabel;
  engine::Ref<UILabel> m_LastUpdate;
  ENGINE_REFS(m_ComboBox, m_List, m_EmptyLabel, m_LastUpdate)
  ENGINE_OPTIONAL_REFS(m_ComboBackground)
  ENGINE_METHODS(OnRefreshClicked)

  static void OpenPopup();

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void Begin() override;
  void UnInit() override;
  void OnRefreshClicked();
  // Unforced: refused with a toast within the configured seconds of the last fetch.
  void Fetch(bool force, bool newer);
  const std::vector<CS_ArenaBattleHistoryData>& Shown() const { return mShown; }
  eARENA_LEAGUE_TIER ShownTier() const;
  uint8_t ShownDivision() const;

 private:
  void Show(bool reset_position);
  void SetupRow(UIPopupArenaBattleHistoryContent& row, int index);

  std::vector<CS_ArenaBattleHistoryData> mShown;
  bool mAutoGetIgnore = false;
  bool mHasCombo = false;
};

void RegisterPOPUP_ArenaBattleHistoryTemplate();
