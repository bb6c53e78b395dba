#pragma once
// POPUP_ArenaLabBattleHistory: the player's recent arena lab battles of the season, newest first:
// both players with their decks (one grid per deck group), the share of hit points each card kept,
// the winner marked, and a copy button under each player that puts that deck (bans left out) into
// the player's unsaved deck. PlayerArenaData keeps the history; the popup asks for newer battles on
// opening (when due) and on its refresh button, and for older ones once per scroll to the list's
// end: an answer that adds nothing asks no more until newer battles are asked for again.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIDragScrollView.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteMulti.h"
#include "net/messages/CS_ArenaLabBattleHistoryData.h"
#include "ui/PopupBase.h"
#include "ui/UIDraggablePanel2.h"
#include "ui/UI_CardSmall.h"

class POPUP_ArenaLabBattleHistory;

class UIPopupArenaLabBattleHistoryContentCard : public engine::Behaviour {
  ENGINE_COMPONENT(UIPopupArenaLabBattleHistoryContentCard, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> m_CardParent;
  engine::Ref<UIWidget> m_HPBarBG;
  engine::Ref<UIProgressBar> m_HPGuageRed;
  engine::Ref<UILabel> m_HPText;
  engine::Ref<UISprite> m_BanMark;
  ENGINE_REFS(m_CardParent, m_HPBarBG, m_HPGuageRed, m_HPText, m_BanMark)
  ENGINE_OPTIONAL_REFS(mCard, mDragScroll)

  void Init();
  void UnInit();
  void Setup(const CS_ArenaLabBattleHistoryCardData* card);
  void OnCardClicked();
  UI_CardSmall* Card() const { return mCard.get(); }

 private:
  engine::Ref<UI_CardSmall> mCard;
  engine::Ref<UIDragScrollView> mDragScroll;
  std::optional<CS_ArenaLabBattleHistoryCardData> mCardData;
};

class UIPopupArenaLabBattleHistoryContentUser : public engine::Behaviour {
  ENGINE_COMPONENT(UIPopupArenaLabBattleHistoryContentUser, engine::Behaviour)

 public:
  engine::Ref<UISpriteMulti> m_WinFlag;
  engine::Ref<UILabel> m_Nickname;
  std::vector<engine::Ref<UIPopupArenaLabBattleHistoryContentCard>> m_Grid1;
  std::vector<engine::Ref<UIPopupArenaLabBattleHistoryContentCard>> m_Grid2;
  ENGINE_REFS(m_WinFlag, m_Nickname)
  ENGINE_OPTIONAL_REFS(m_Grid1, m_Grid2)

  void Init();
  void UnInit();
  void Setup(const CS_ArenaLabBattleHistoryUserData* user, bool is_winner);
};

class UIPopupArenaLabBattleHistoryContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIPopupArenaLabBattleHistoryContent, engine::Behaviour)

 public:
  engine::Ref<UIPopupArenaLabBattleHistoryContentUser> m_Left;
  engine::Ref<UIPopupArenaLabBattleHistoryContentUser> m_Right;
  engine::Ref<UIButton> m_CopyLeft;
  engine::Ref<UIButton> m_CopyRight;
  ENGINE_REFS(m_Left, m_Right, m_CopyLeft, m_CopyRight)
  ENGINE_OPTIONAL_REFS(mPopup)
  ENGINE_METHODS(OnCopyLeftClicked, OnCopyRightClicked)

  void Init(POPUP_ArenaLabBattleHistory& popup);
  void UnInit();
  // The winner on the left when there is one, else the first and second players.
  void Setup(const CS_ArenaLabBattleHistoryData& battle, bool enable_copy);
  void OnCopyLeftClicked();
  void OnCopyRightClicked();

 private:
  void Copy(const std::optional<CS_ArenaLabBattleHistoryUserData>& user);
  engine::Ref<POPUP_ArenaLabBattleHistory> mPopup;
  std::optional<CS_ArenaLabBattleHistoryUserData> mLeftUser;
  std::optional<CS_ArenaLabBattleHistoryUserData> mRightUser;
};

class POPUP_ArenaLabBattleHistory : public PopupBase {
  ENGINE_COMPONENT(POPUP_ArenaLabBattleHistory, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_ArenaLabBattleHistory";

  engine::Ref<UIDraggablePanel2> m_ScrollSingle;
  engine::Ref<UIDraggablePanel2> m_ScrollDual;
  engine::Ref<UIWidget> m_NoInfoRoot;
  engine::Ref<UILabel> m_LastUpdate;
  ENGINE_REFS(m_ScrollSingle, m_ScrollDual, m_NoInfoRoot, m_LastUpdate)
  ENGINE_OPTIONAL_REFS(mCurrentScroll)
  ENGINE_METHODS(OnRefreshClicked)

  // Closes with button 1 after a deck was copied.
  static void OpenPopup(delegatePopupCallback callback);
  // The open history popup, or null.
  static POPUP_ArenaLabBattleHistory* Current();

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void Begin() override;
  void UnInit() override;
  void OnRefreshClicked();
  void GetArenaLabBattleHistory(bool is_get_new);
  void ShowList();
  // A copy confirmed: the deck replaced and the popup closed with 1 in the Ready step, else shown
  // again.
  void CopyConfirmed(const CS_ArenaLabBattleHistoryUserData& user);
  UIDraggablePanel2* CurrentScroll() const { return mCurrentScroll.get(); }

 private:
  void SetupRow(UIPopupArenaLabBattleHistoryContent& row, int index);

  engine::Ref<UIDraggablePanel2> mCurrentScroll;
  std::vector<CS_ArenaLabBattleHistoryData> mShown;
  // On once a redraw has set its rows up: the last row set up after that asks for older battles
  // once.
  bool mScrollEnd = false;
  // An ask for older battles that added none: no more are asked until newer ones are.
  bool mOlderExhausted = false;
};

void RegisterPOPUP_ArenaLabBattleHistoryTemplate();
