/*
 * Declares the parts a duel page is assembled from, as engine components with public scene
 * references and private state. The deck and its type buttons refer to each other: a button is
 * given its deck through Init, and the deck holds a list of buttons. An opponent slot takes the
 * page and a start callback, then a user record. The opponent card panel and the top-ranker panel
 * are filled from server records through Setup. Callers read state back through const accessors.
 */
#pragma once
// The duel page's widgets: the duel deck of configuration version 2 with its type buttons, the
// opponent slots (a hidden opponent for the top ranker's defence), the opponent's card panel and
// the top-ranker panel.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteMulti.h"
#include "engine/ui/UITable.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "net/messages/CS_DuelTopInfo.h"
#include "net/messages/CS_DuelUser.h"
#include "net/messages/Enums.h"
#include "screens/card_deck/UICardDeckCardItem.h"
#include "ui/UIDraggablePanel2.h"
#include "ui/UIIcon.h"
#include "ui/UI_CardSmall.h"

class PAGE_Duel;
// Declared ahead because the references run both ways: the button class holds a Ref to the deck,
// and the deck class below holds a vector of Refs to buttons.
class UIPageDuelDeck;

class UIPageDuelDeckTypeButton : public engine::Behaviour {
  ENGINE_COMPONENT(UIPageDuelDeckTypeButton, engine::Behaviour)

 public:
  // Starts at the same type as the deck's own selection, so a button left at its default stands
  // for Attack.
  eDuelDeckType m_DuelType = eDuelDeckType::Attack;
  engine::Ref<UILabel> m_Name;
  engine::Ref<UISpriteMulti> m_Button;
  ENGINE_REFS(m_Name, m_Button)
  ENGINE_OPTIONAL_REFS(mDeck)
  ENGINE_METHODS(OnClicked)

  void Init(UIPageDuelDeck& deck);
  void SetOn(bool on);
  void OnClicked();

 private:
  // Empty until a deck is supplied, so it is listed among the optional references rather than the
  // required ones.
  engine::Ref<UIPageDuelDeck> mDeck;
};

class UIPageDuelDeck : public engine::Behaviour {
  ENGINE_COMPONENT(UIPageDuelDeck, engine::Behaviour)

 public:
  engine::Ref<UIWidget> m_Root;
  engine::Ref<UILabel> m_DeckType;
  std::vector<engine::Ref<UIPageDuelDeckTypeButton>> m_TypeButtons;
  engine::Ref<UILabel> m_FightingPower;
  engine::Ref<UIDraggablePanel2> m_CardList;
  engine::Ref<UITable> m_ButtonTable;
  ENGINE_REFS(m_Root, m_DeckType, m_FightingPower, m_CardList)
  ENGINE_OPTIONAL_REFS(m_TypeButtons, m_ButtonTable)
  ENGINE_METHODS(OnClearDeckClicked)

  void Init(eDuelDeckType type, UICardDeckCardItem::CardClickCallback click);
  void UnInit();
  void Refresh(bool reset_position);
  void SetShow(bool show);
  void OnTypeSelected(eDuelDeckType type);
  void OnClearDeckClicked();
  eDuelDeckType CurrentSelectDeckType() const { return mCurrentSelectDeckType; }
  // The neighbouring card of the deck for the card detail (wrapping, over idns above 0); the idn
  // itself with fewer than two cards or for one not in the deck. Kept as the card to reopen.
  int32_t GetPrevCardIDN(int32_t card_idn) const;
  // For example, in the deck {5, 0, 9} the next card after 5 is 9, because the empty slot is
  // passed over, and the next after 9 wraps round to 5.
  int32_t GetNextCardIDN(int32_t card_idn) const;

  // Static, so it works only from the list, card and direction it is given and needs no deck
  // widget.
  static int32_t Step(const std::vector<int32_t>& deck, int32_t card_idn, int direction);

 private:
  eDuelDeckType mCurrentSelectDeckType = eDuelDeckType::Attack;
  UICardDeckCardItem::CardClickCallback mClick;
};

class UIDuel_OtherUser : public engine::Behaviour {
  ENGINE_COMPONENT(UIDuel_OtherUser, engine::Behaviour)

 public:
  using StartCallback = std::function<void(const CS_DuelUser& user)>;

  engine::Ref<UIWidget> m_Root;
  engine::Ref<engine::GameObject> m_CardParent;
  engine::Ref<engine::Transform> m_CardsInfoAnchor;
  engine::Ref<UILabel> m_Name;
  engine::Ref<UILabel> m_Power;
  engine::Ref<UILabel> m_Rank;
  engine::Ref<UISprite> m_RandomCard;
  ENGINE_REFS(m_Root, m_CardParent, m_Name, m_Power, m_Rank, m_RandomCard)
  ENGINE_OPTIONAL_REFS(m_CardsInfoAnchor, mCardSmall, mPageDuel)
  ENGINE_METHODS(OnStartClicked, OnFaceClicked)

  void Init(PAGE_Duel& page, StartCallback start);
  void UnInit();
  void Setup(const CS_DuelUser& user, bool hidden);
  void Unset();
  void OnStartClicked();
  void OnFaceClicked();
  // Hands out the slot's own optional by reference, so test it for a value before use and expect
  // it to change when the slot does. Copy the record if it must be kept.
  const std::optional<CS_DuelUser>& DuelUser() const { return mDuelUser; }
  bool IsRandomUser() const { return mIsRandomUser; }

 private:
  StartCallback mStart;
  engine::Ref<UI_CardSmall> mCardSmall;
  std::optional<CS_DuelUser> mDuelUser;
  engine::Ref<PAGE_Duel> mPageDuel;
  // Held apart from mDuelUser, so a slot can carry a full user record and still be marked as a
  // random user.
  bool mIsRandomUser = false;
};

class UIDuel_OtherUserCardsInfo : public engine::Behaviour {
  ENGINE_COMPONENT(UIDuel_OtherUserCardsInfo, engine::Behaviour)

 public:
  engine::Ref<UIPanel> m_Panel;
  engine::Ref<UIWidget> m_Frame;
  engine::Ref<UIWidget> m_NameBackground;
  engine::Ref<UITable> m_NameTable;
  engine::Ref<UILabel> m_LevelText;
  engine::Ref<UILabel> m_Name;
  engine::Ref<UIGrid> m_Grid;
  int m_SpaceFrameWidth = 66;
  int m_FrameMinWidth = 528;
  ENGINE_REFS(m_Panel, m_Frame, m_LevelText, m_Name, m_Grid)
  ENGINE_OPTIONAL_REFS(m_NameBackground, m_NameTable, mCards)
  ENGINE_METHODS(Close)

  void Init(int depth, int label_depth, int count);
  void UnInit();
  void Setup(const engine::Vector3& world_position, const CS_DuelUser& user);
  void SetShow(bool show);
  // SetShow needs an argument; this form without one is the name listed in ENGINE_METHODS.
  void Close() { SetShow(false); }
  // Visibility is read from the panel's alpha instead of a flag, so a partly faded panel (alpha
  // 0.2, say) still counts as shown. A missing panel counts as not shown.
  bool IsShown() const { return m_Panel && m_Panel->alpha() > 0; }
  const std::vector<engine::Ref<UI_CardSmall>>& Cards() const { return mCards; }

 private:
  bool mIsInit = false;
  std::vector<engine::Ref<UI_CardSmall>> mCards;
};

class UIDuelTopInfo : public engine::Behaviour {
  ENGINE_COMPONENT(UIDuelTopInfo, engine::Behaviour)

 public:
  static constexpr float TITLE_SHOW_KEEP_TIME = 3.0f;

  engine::Ref<UIWidget> m_Root;
  engine::Ref<WQYarrow_ImageLoader> m_Congratulation;
  std::string m_CongratulationAsset;
  engine::Ref<UILabel> m_KeepTime;
  engine::Ref<UILabel> m_WinCount;
  engine::Ref<UITable> m_RewardTable;
  engine::Ref<UILabel> m_RewardValue;
  engine::Ref<UIIcon> m_RewardIcon;
  engine::Ref<UISprite> m_MoreRewards;
  ENGINE_REFS(m_Root, m_KeepTime, m_WinCount, m_RewardTable, m_RewardValue, m_RewardIcon,
              m_MoreRewards)
  ENGINE_OPTIONAL_REFS(m_Congratulation)
  ENGINE_METHODS(OnKeepTimeClicked, OnTipClicked, OnMoreRewardsClicked)

  void Setup(const CS_DuelTopInfo& info);
  void Unset();
  bool IsSetted() const { return mIsSetted; }
  bool IsTitleShow() const { return mIsTitleShow; }
  void OnKeepTimeClicked();
  void OnTipClicked();
  void OnMoreRewardsClicked();

 protected:
  void Update() override;

 private:
  void ShowTitle();

  bool mIsSetted = false;
  bool mImageLoaded = false;
  // Has no value until a record is stored, so code that reads it has to allow for the empty case.
  std::optional<CS_DuelTopInfo> mTopInfo;
  bool mIsTitleShow = false;
  float mCountdown = 0;
};
