/*
 * Declares three panels built on one pattern: the outer behaviour is given the page in Init and
 * handles list rows by index in SetupRow, while its rows are given the panel in their own Init.
 * Rows take their data in Setup, so one row can be set up again for other data without a new Init.
 * Registered cards travel as pointers to entries owned elsewhere, whereas the battle panel holds
 * its round by value. A panel counts as shown by its alpha, not by whether its object is active.
 */
#pragma once
// The duel 2 page's steps and battle panel: the entry step (the player registers own cards into
// numbered deck groups, with the NPC's notices), the round step (the run's rounds, known and
// unknown, the reset of the run), and the battle panel of one round (the opponent with each enemy
// card's hit points, the deck groups with theirs, the battle start, the change of opponent and the
// resurrection of a dead group).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/TypewriterEffect.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteMulti.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UITexture.h"
#include "framework/core/AnyValue.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "net/messages/CS_Duel2CardShortData.h"
#include "net/messages/CS_Duel2EnterCardData.h"
#include "net/messages/CS_Duel2RoundData.h"
#include "net/messages/CS_RewardData.h"
#include "player/PlayerDuel2Data.h"
#include "ui/UIBase.h"
#include "ui/UICostButton.h"
#include "ui/UIDisable.h"
#include "ui/UIDraggablePanel2.h"
#include "ui/UIRewardListItem.h"
#include "ui/UI_CardSmall.h"

// Rows name their panel before it is defined, and the page and the quick selection popup appear
// here just as references or engine::Ref, so these declarations are enough and the page's header
// need not be included.
class PAGE_Duel2;
class POPUP_QuickSelection;
class UIPageDuel2StepEnter;
class UIPageDuel2StepRound;
class UIPageDuel2PopupBattle;

// ---- the entry step
// ------------------------------------------------------------------------------

class UIPageDuel2StepEnterCard : public engine::Behaviour {
  ENGINE_COMPONENT(UIPageDuel2StepEnterCard, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> m_CardParent;
  ENGINE_REFS(m_CardParent)
  ENGINE_OPTIONAL_REFS(mStep, mCard)
  ENGINE_METHODS(OnSlotClicked)

  void Init(UIPageDuel2StepEnter& step, int position);
  void UnInit();
  // The class has no field for the entry; it keeps the group and the position. The position comes
  // with Init and the group with Setup, so a slot can pass to another group while it keeps its
  // place in the row.
  void Setup(int deck_group, const CS_Duel2EnterCardData* entry);
  void OnSlotClicked();
  int DeckIndex() const { return mDeckGroup; }
  int CardPosition() const { return mPosition; }
  // False both when no card widget is held and when the held one is hidden; the first test also
  // guards the call on the second.
  bool CardShown() const { return mCard && mCard->IsShow(); }

 private:
  engine::Ref<UIPageDuel2StepEnter> mStep;
  engine::Ref<UI_CardSmall> mCard;
  int mDeckGroup = 0;
  int mPosition = 0;
};

class UIPageDuel2StepEnterDeckContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIPageDuel2StepEnterDeckContent, engine::Behaviour)

 public:
  engine::Ref<UISprite> m_DeckIndex;
  engine::Ref<engine::GameObject> m_Grid;
  engine::Ref<engine::GameObject> m_FirstSlot;
  ENGINE_REFS(m_DeckIndex, m_Grid)
  ENGINE_OPTIONAL_REFS(m_FirstSlot, mSlots)

  void Init(UIPageDuel2StepEnter& step);
  void UnInit();
  // The vector holds bare pointers and the row does not own the entries. They have to stay valid
  // during the call, so the container they point into must not grow or shrink meanwhile.
  void Setup(int deck_group, const std::vector<const CS_Duel2EnterCardData*>& entries);
  int DeckGroupIdx() const { return mDeckGroup; }
  const std::vector<engine::Ref<UIPageDuel2StepEnterCard>>& Slots() const { return mSlots; }

 private:
  std::vector<engine::Ref<UIPageDuel2StepEnterCard>> mSlots;
  int mDeckGroup = 0;
};

class UIPageDuel2StepEnter : public engine::Behaviour {
  ENGINE_COMPONENT(UIPageDuel2StepEnter, engine::Behaviour)

 public:
  engine::Ref<UIWidget> m_Panel;
  engine::Ref<UIDraggablePanel2> m_DeckList;
  engine::Ref<UILabel> m_Description;
  engine::Ref<WQYarrow_ImageLoader> m_NpcBackground;
  std::string m_NpcBackgroundAsset;
  engine::Ref<WQYarrow_ImageLoader> m_NpcImage;
  engine::Ref<UILabel> m_NpcName;
  engine::Ref<UILabel> m_NpcNotice;
  engine::Ref<UIScrollView> m_NpcNoticeScroll;
  engine::Ref<TypewriterEffect> m_NpcTypewriter;
  engine::Ref<engine::GameObject> m_EnterBtn;
  ENGINE_REFS(m_Panel, m_DeckList, m_Description, m_NpcName, m_NpcNotice, m_NpcTypewriter)
  ENGINE_OPTIONAL_REFS(m_NpcBackground, m_NpcImage, m_NpcNoticeScroll, m_EnterBtn, mPage,
                       mQuickSelection)
  ENGINE_METHODS(OnEnterClicked, OnHelpTooltipClicked, OnNPCNoticeClicked)

  void Init(PAGE_Duel2& page);
  void Begin();
  void End();
  void UnInit();
  void Refresh();
  // Any alpha above 0 counts, so a panel fading in at 0.01 is already shown, and an active object
  // at alpha 0 is not. m_Panel is used without a test, so it has to be bound before this is asked.
  bool IsShown() const { return m_Panel->alpha() > 0; }
  void OnSlotClick(int deck_group, int position, int32_t force_card);
  void OpenPopupCardDetail(int32_t card_idn, int force_deck_state);
  void OnEnterClicked();
  void OnHelpTooltipClicked();
  void OnNPCNoticeClicked();
  void SetupRow(UIPageDuel2StepEnterDeckContent& row, int index);
  int NoticeIndex() const { return mNoticeIndex; }

  // The next notice's index: a random draw over the messages, drawn again (up to 100 draws in all)
  // while it equals the current one; an index out of range is 0.
  static int NextNotice(int current, int count, const std::function<int(int, int)>& draw);
  // Drops the entries whose card the player no longer owns.
  static void DropUnowned(std::vector<CS_Duel2EnterCardData>& entries);

 protected:
  void Update() override;

 private:
  void TypeNotice();
  void OnNoticeTyped();
  void OnCardDetailClosed(int button, const ValueArray& parameters);

  engine::Ref<PAGE_Duel2> mPage;
  engine::Ref<POPUP_QuickSelection> mQuickSelection;
  // Starts at 0, which is also what NextNotice falls back to for an index out of range.
  int mNoticeIndex = 0;
  float mNoticeTimer = -1;
};

// ---- the round step
// ------------------------------------------------------------------------------

class UIPageDuel2StepRoundContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIPageDuel2StepRoundContent, engine::Behaviour)

 public:
  engine::Ref<UISprite> m_Cover;
  engine::Ref<UISprite> m_Elite;
  engine::Ref<UILabel> m_RoundText;
  engine::Ref<WQYarrow_ImageLoader> m_UserFaceLoader;
  engine::Ref<engine::GameObject> m_UserFace;
  engine::Ref<UISprite> m_UnknownUser;
  engine::Ref<UILabel> m_Name;
  engine::Ref<engine::GameObject> m_GuildEmblemParent;
  engine::Ref<UITable> m_GuildTable;
  engine::Ref<UILabel> m_GuildName;
  engine::Ref<UIRewardListItem> m_Reward;
  engine::Ref<UISprite> m_UnknownReward;
  engine::Ref<UISprite> m_Clear;
  engine::Ref<UISprite> m_GotReward;
  engine::Ref<UIDisable> m_FaceDisable;
  engine::Ref<UIDisable> m_RewardDisable;
  ENGINE_REFS(m_Cover, m_Elite, m_RoundText, m_UserFace, m_UnknownUser, m_Name, m_GuildEmblemParent,
              m_GuildName, m_Reward, m_UnknownReward, m_Clear, m_GotReward)
  ENGINE_OPTIONAL_REFS(m_UserFaceLoader, m_GuildTable, m_FaceDisable, m_RewardDisable, mStep,
                       mEmblem)
  ENGINE_METHODS(OnRoundClicked)

  void Init(UIPageDuel2StepRound& step);
  void UnInit();
  void Setup(const PlayerDuel2Data::RoundContainer& round);
  // Takes a bare number because an unknown round has no container to read from. IsKnown depends on
  // mRoundIdx, so a row reused from a known round must not keep its old index.
  void SetupUnknown(int round_number);
  void SetGuildName(const std::string& name, const std::string& emblem);
  void SetClear(bool cleared);
  void OnRoundClicked();
  // Relies on round indices starting at 1: 0, the field's initial value, stands for a row without
  // a known round.
  bool IsKnown() const { return mRoundIdx > 0; }

 private:
  void SetFace(int32_t card_idn);

  engine::Ref<UIPageDuel2StepRound> mStep;
  engine::Ref<UIBase> mEmblem;
  int32_t mRoundIdx = 0;
  bool mCleared = false;
  std::string mFaceTag;
};

class UIPageDuel2StepRound : public engine::Behaviour {
  ENGINE_COMPONENT(UIPageDuel2StepRound, engine::Behaviour)

 public:
  engine::Ref<UIWidget> m_Panel;
  engine::Ref<UIDraggablePanel2> m_RoundList;
  engine::Ref<UILabel> m_Description;
  engine::Ref<UICostButton> m_ResetButton;
  engine::Ref<UIDisable> m_ResetDisable;
  ENGINE_REFS(m_Panel, m_RoundList, m_Description, m_ResetButton)
  ENGINE_OPTIONAL_REFS(m_ResetDisable, mPage)
  ENGINE_METHODS(OnResetChallengeClicked, OnHelpTooltipClicked)

  void Init(PAGE_Duel2& page);
  void Begin();
  void End();
  void UnInit();
  void Refresh();
  bool IsShown() const { return m_Panel->alpha() > 0; }
  void OnRoundClicked(int32_t round_idx);
  // The row of the first round not cleared yet, or none.
  UIPageDuel2StepRoundContent* GetCurrentRoundContent() const;
  // Says whether the run can be reset and at what price. As built by default it is neither free
  // nor priced. The optional cost keeps "no price" distinct from a price whose count is 0. The key
  // is a bare pointer that owns nothing, so it must point at a literal or at text that outlives
  // the struct.
  struct ResetState {
    bool free = false;
    std::optional<CS_RewardData> cost;
    const char* key = "";
  };
  // Static, so it cannot read the panel's timer or reset type; what it finds out goes back in the
  // returned struct.
  static ResetState CheckResetChallenge();
  void OnResetChallengeClicked();
  void OnHelpTooltipClicked();
  void SetupRow(UIPageDuel2StepRoundContent& row, int index);

 protected:
  void Update() override;

 private:
  void RunResetState(bool force);
  void SendReset();

  engine::Ref<PAGE_Duel2> mPage;
  float mSecond = 0;
  // True from the start, so a panel that has been created but not yet begun counts as paused.
  bool mPaused = true;
  eREWARD_TYPE mResetType = eREWARD_TYPE::None;
};

// ---- the battle panel
// ----------------------------------------------------------------------------

class UIPageDuel2PopupBattleCard : public engine::Behaviour {
  ENGINE_COMPONENT(UIPageDuel2PopupBattleCard, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> m_ParentCard;
  engine::Ref<UIDisable> m_DisableCard;
  engine::Ref<UIProgressBar> m_HPGuageRed;
  engine::Ref<UILabel> m_HPText;
  ENGINE_REFS(m_ParentCard, m_HPGuageRed, m_HPText)
  ENGINE_OPTIONAL_REFS(m_DisableCard, mCardSmall)

  struct Gauge {
    // The defaults equal the result for a card that has not fought. With a maximum of 1000, 250
    // hit points give 0.25, 1200 are capped at 1, and 0 gives an empty gauge with enabled false.
    float value = 1;
    bool enabled = true;
  };
  // The gauge of a card's runtime hit points: -1 (not fought) full, 0 empty and disabled, else
  // the share of the maximum, at most full.
  static Gauge GaugeOf(int32_t hp, int32_t max_hp);

  // Takes no panel, unlike the entry step's slots: this card has no click handler, so it needs no
  // way back to its owner.
  void Init();
  void UnInit();
  void SetupEnemy(const CS_Duel2CardShortData& card);
  void SetupEntered(const CS_Duel2EnterCardData& entry);
  void SetupEmpty();
  // Hit points arrive in their own message, apart from the card data that SetupEnemy and
  // SetupEntered take, so they can be applied to a card that is already set up.
  void SetupRuntimeCard(const CS_RuntimeCardSyncData& runtime);
  bool IsEnabledCard() const { return mEnabled; }
  bool CardShown() const { return mCardSmall && mCardSmall->IsShow(); }

 private:
  void Enable(bool on);

  engine::Ref<UI_CardSmall> mCardSmall;
  bool mEnabled = true;
};

class UIPageDuel2PopupBattleDeckContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIPageDuel2PopupBattleDeckContent, engine::Behaviour)

 public:
  engine::Ref<UIWidget> m_HighLight;
  engine::Ref<UISprite> m_DeckIndexIcon;
  engine::Ref<engine::GameObject> m_GridCards;
  engine::Ref<engine::GameObject> m_DefaultButtonRoot;
  engine::Ref<UIDisable> m_DisableButton;
  engine::Ref<UICostButton> m_ResurrectionButton;
  engine::Ref<UISpriteMulti> m_ButtonSelected;
  engine::Ref<UISpriteMulti> m_ButtonSelectedIcon;
  engine::Ref<UILabel> m_ButtonText;
  ENGINE_REFS(m_HighLight, m_DeckIndexIcon, m_GridCards, m_DefaultButtonRoot, m_ResurrectionButton,
              m_ButtonSelected, m_ButtonText)
  ENGINE_OPTIONAL_REFS(m_DisableButton, m_ButtonSelectedIcon, mPopupBattle, mPopupBattleCards)
  ENGINE_METHODS(OnSelectDeckClicked, OnResurrectDeckClick)

  void Init(UIPageDuel2PopupBattle& panel);
  void UnInit();
  // The selection is passed in because the row has no field for it; the panel's current group is
  // the one record of what is selected. The entries are borrowed here too and are not kept in a
  // field.
  void Setup(int deck_group, bool selected,
             const std::vector<const CS_Duel2EnterCardData*>& entries);
  void SetupHighLight(bool on);
  int DeckGroupIdx() const { return mDeckGroupIdx; }
  void OnSelectDeckClicked();
  void OnResurrectDeckClick();
  const std::vector<engine::Ref<UIPageDuel2PopupBattleCard>>& Cards() const {
    return mPopupBattleCards;
  }
  bool SelectEnabled() const { return mSelectEnabled; }
  bool ResurrectionShown() const { return mResurrectionShown; }

 private:
  engine::Ref<UIPageDuel2PopupBattle> mPopupBattle;
  std::vector<engine::Ref<UIPageDuel2PopupBattleCard>> mPopupBattleCards;
  int mDeckGroupIdx = 0;
  // These two flags let the accessors answer without reading the buttons. Both start false, so a
  // row offers neither selection nor resurrection before it is set up.
  bool mSelectEnabled = false;
  bool mResurrectionShown = false;
  eREWARD_TYPE mTempRewardTypeForResurrection = eREWARD_TYPE::None;
};

class UIPageDuel2PopupBattle : public engine::Behaviour {
  ENGINE_COMPONENT(UIPageDuel2PopupBattle, engine::Behaviour)

 public:
  engine::Ref<UIRect> m_Panel;
  engine::Ref<UILabel> m_Title;
  engine::Ref<UISprite> m_Elite;
  engine::Ref<UILabel> m_NickName;
  engine::Ref<engine::GameObject> m_ParentEmblem;
  engine::Ref<UITable> m_GuildTable;
  engine::Ref<UILabel> m_GuildName;
  engine::Ref<engine::GameObject> m_GridCards;
  engine::Ref<UIRewardListItem> m_Reward;
  engine::Ref<UIDisable> m_ChangeEnemyDisable;
  engine::Ref<UICostButton> m_ChangeEnemyCostButton;
  engine::Ref<UIDraggablePanel2> m_ScrollDeck;
  engine::Ref<engine::GameObject> m_StartBattleBtn;
  ENGINE_REFS(m_Panel, m_Title, m_Elite, m_NickName, m_ParentEmblem, m_GuildName, m_GridCards,
              m_Reward, m_ChangeEnemyCostButton, m_ScrollDeck)
  ENGINE_OPTIONAL_REFS(m_GuildTable, m_ChangeEnemyDisable, m_StartBattleBtn, mGuildEmblem,
                       mEnemyCards, mPageDuel2)
  ENGINE_METHODS(OnCloseClicked, OnStartBattleClick, OnChangeEnemeyClick, OnTooltipClick)

  void Init(PAGE_Duel2& page);
  void Open(const PlayerDuel2Data::RoundContainer& round);
  void End();
  void Refresh();
  void UnInit();
  bool IsShow() const { return m_Panel->alpha() > 0; }
  void OnSelectDeck(int deck_group);
  // Takes an index into the list, whereas OnSelectDeck and OnResurrect take a deck group. Both are
  // plain int, so the compiler will not notice if one is passed for the other.
  void SetupHighLightOnDeck(int list_index, bool on);
  void RefreshChangeEnemyPrice();
  void OnCloseClicked();
  void OnStartBattleClick();
  void OnChangeEnemeyClick();
  void OnTooltipClick();
  void OnResurrect(int deck_group);
  void SetupRow(UIPageDuel2PopupBattleDeckContent& row, int index);

  int SelectedDeckGroup() const { return mCurrentSelectDeckGroupIndex; }
  const std::optional<PlayerDuel2Data::RoundContainer>& ShownRound() const {
    return mRoundContainer;
  }
  const std::optional<CS_RewardData>& ChangeEnemyPrice() const { return mChangeEnemyPrice; }
  const std::vector<engine::Ref<UIPageDuel2PopupBattleCard>>& EnemyCards() const {
    return mEnemyCards;
  }
  // The entries of a deck group in the run's registration.
  static std::vector<const CS_Duel2EnterCardData*> GroupEntries(int deck_group);

 private:
  void SetGuild(const std::string& name, const std::string& emblem);

  engine::Ref<PAGE_Duel2> mPageDuel2;
  engine::Ref<UIBase> mGuildEmblem;
  std::vector<engine::Ref<UIPageDuel2PopupBattleCard>> mEnemyCards;
  // A copy, so the panel keeps the round it was given even when the player's data changes
  // afterwards; new data shows up here when this field is assigned again. Empty means that no
  // round is held, so users of ShownRound have to test it.
  std::optional<PlayerDuel2Data::RoundContainer> mRoundContainer;
  // Empty means no price is known or needed, which a reward with a count of 0 could not express
  // clearly.
  std::optional<CS_RewardData> mChangeEnemyPrice;
  // Starts at 1, so group 1 is the selected one until another is chosen.
  int mCurrentSelectDeckGroupIndex = 1;
};
