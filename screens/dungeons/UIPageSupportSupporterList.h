#pragma once
// UIPageSupportSupporterList: the supporter panel of the battle preparation page. It fetches the
// supporter offers once per visit, shows them by tab (friends with the operator's GM cards, paid
// mercenaries), keeps the chosen one in the friend model, and owns the two start buttons: the
// checks before a battle, the supporter record sent with the start, and the hand-over to the
// battle data, whose answer loads "PAGE_Battle".
//
// The offers are forgotten (PlayerFriendData::ClearSupportCardList) only once a start succeeded,
// so that a refused start leaves the list and the selection as they were.
//
// Sections: tab and start-button widgets · the panel · rules the tests read · start.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteMulti.h"
#include "engine/ui/UIWidget.h"
#include "kvl/data/DateTime.h"
#include "net/messages/CS_SupportSelectData.h"
#include "net/messages/Enums.h"
#include "screens/dungeons/SupporterRecord.h"
#include "ui/UIDraggablePanel2.h"
#include "ui/UIIcon.h"

class PAGE_Support;
class UIPageSupportSupporterListContent;
class UIPageSupportCardDeckScroll;
class UI_CardSmall;

// ---- tab and start-button widgets ----

// One tab button: shown by alpha, selected by sprite state and label colour, locked with an icon.
class SupportTab : public engine::Behaviour {
  ENGINE_COMPONENT(SupportTab, engine::Behaviour)

 public:
  engine::Ref<UISpriteMulti> m_Button;
  engine::Ref<UILabel> m_BtnText;
  engine::Ref<UISprite> m_LockIcon;
  ENGINE_OPTIONAL_REFS(m_Button, m_BtnText, m_LockIcon)

  void SetEnable(bool enable);
  void SetSelected(bool selected);
  void SetLock(bool lock);
  bool IsLock() const { return mIsLocked; }

 private:
  bool mIsLocked = false;
};

// One start button's two faces: with a cost (point icon and amount) and without.
class ReadyButtonContainer : public engine::Behaviour {
  ENGINE_COMPONENT(ReadyButtonContainer, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> m_WithPaidParent;
  engine::Ref<UIIcon> m_WithPaidIcon;  // the cost point's icon
  engine::Ref<UILabel> m_WithPaidAmountText;
  engine::Ref<engine::GameObject> m_WithoutParent;
  std::vector<engine::Ref<UILabel>> m_StartBtnTexts;
  ENGINE_OPTIONAL_REFS(m_WithPaidParent, m_WithPaidIcon, m_WithPaidAmountText, m_WithoutParent,
                       m_StartBtnTexts)

  // Every start label shows the text (the key's text, or a raid's entry text with its entries
  // left).
  void SetStartBtnText(const std::string& text);
  // The paid face with the point's icon and "-{amount}", or the face without cost.
  void SetCost(std::optional<ePOINT_TYPE> point, int32_t amount);
};

// ---- the panel ----

class UIPageSupportSupporterList : public engine::Behaviour {
  ENGINE_COMPONENT(UIPageSupportSupporterList, engine::Behaviour)

 public:
  enum class eListTabType : int {
    None = 0,
    Friend = 1,
    Mercenary = 2,
    GuildFriend = 3,
    GuildSupporter = 4
  };

  // A row of the friend-type tabs.
  struct RuntimeSupportGMFriendContainer {
    eSUPPORTER_TYPE support_type = eSUPPORTER_TYPE::None;
    bool is_support_enable = false;
    bool is_ad_enable = false;
    bool not_restraint = true;
    SupporterRecord card_data;
    KVL::DateTime last_support_time;
    int order_by = 0;
  };
  struct RuntimeSupportMercenaryContainer {
    bool not_restraint = true;
    CS_SupportMercenaryCardData card_data;
  };
  // A guild supporter of the guild supporter tab with its hire price.
  struct C_GuildSupportShortCardData {
    CS_GuildSupportShortCardData m_SupprotCard;
    int32_t m_UseGold = 0;
  };
  // What one visible row shows.
  struct ShownRow {
    SupporterRecord record;
    bool not_restraint = true;
    std::optional<int32_t> use_gold;  // a guild supporter's hire price
  };

  engine::Ref<UIDraggablePanel2> m_ScrollView;
  engine::Ref<SupportTab> m_FriendTab;
  engine::Ref<SupportTab> m_MercenaryTab;
  engine::Ref<SupportTab> m_GuildFriendTab;
  engine::Ref<SupportTab> m_GuildSupporterTab;
  engine::Ref<ReadyButtonContainer> m_NormalReady;
  engine::Ref<ReadyButtonContainer> m_LoopReady;
  engine::Ref<UILabel> m_DungeonName;
  engine::Ref<UILabel> m_Description;
  engine::Ref<UILabel> m_WaitingText;
  engine::Ref<UILabel> m_EmptyText;
  engine::Ref<UILabel> m_RequiredPower;
  engine::Ref<UIWidget> m_RefreshBtn;
  // The clear-level view: one mark and label per level (easy, normal, hard, unknown), in the
  // progress root; the required-power view is the required power label. A tap flips the views.
  engine::Ref<UIWidget> m_ClearLevelProgress;
  std::vector<engine::Ref<UISprite>> m_ClearLevelMarks;
  std::vector<engine::Ref<UILabel>> m_ClearLevelLabels;
  ENGINE_OPTIONAL_REFS(m_ScrollView, m_FriendTab, m_MercenaryTab, m_GuildFriendTab,
                       m_GuildSupporterTab, m_NormalReady, m_LoopReady, m_DungeonName,
                       m_Description, m_WaitingText, m_EmptyText, m_RequiredPower, m_RefreshBtn,
                       mPage_Support, m_ClearLevelProgress, m_ClearLevelMarks, m_ClearLevelLabels,
                       mCardSmall)
  ENGINE_METHODS(OnFriendTabClicked, OnMercenaryTabClicked, OnGuildFriendTabClicked,
                 OnGuildSupporterTabClicked, OnSupportRefreshClicked, OnDungeonClearPowerClicked,
                 OnClickBattleStart, OnClickBattleLoopStart)

  bool Dialogue_MercenaryBegin = false;

  void Init(PAGE_Support& page);
  void Begin();
  void UnInit();
  int32_t DungeonIDN() const { return mDungeonIDN; }
  PAGE_Support* PageSupport() const;
  eListTabType CurrentTab() const { return mCurrentTabType; }
  const std::vector<ShownRow>& Rows() const { return mShownRows; }
  const std::optional<SupporterRecord>& Selection() const { return mSelectedSupportCard; }

  void GetSupportList();
  void RefreshList();
  void RefreshSupportList();
  // Whether this content takes supporters at all.
  bool SupportAllowed() const;
  void UpdateDungeonLevel();
  // Centres the list on the selected supporter's row, when it shows.
  void UpdateMoveOnCenter();
  // The tutorial's target: the select button of the list's first row.
  engine::GameObject* GetMercenaryDialogueBtn() const;
  bool IsShowDungeonClearLevelProgress() const { return mIsShowDungeonClearLevelProgress; }
  // The clear level of the deck with the selected supporter against the content's required power.
  eFightingPowerCompareLevel ClearLevel() const { return mClearLevel; }
  void OnSelectedTab(eListTabType tab);
  void SetupLock(eListTabType tab, bool lock);
  // A row's select button: a second press of the selected row clears the selection.
  void OnSupportCardSelected(const SupporterRecord& record);

  void OnFriendTabClicked();
  void OnMercenaryTabClicked();
  void OnGuildFriendTabClicked();
  void OnGuildSupporterTabClicked();
  void OnDungeonClearPowerClicked();
  void OnSupportRefreshClicked();

  // ---- rules the tests read ----
  // Allowed rows first (GM before friends, usable before not, power down, ad-usable first, the
  // longest waiting first), then the rows this content excludes, by power. Ties keep their order.
  static std::vector<RuntimeSupportGMFriendContainer> ArrangeFriendListByRistrict(
      std::vector<RuntimeSupportGMFriendContainer> rows);
  // The facts the opening tab is chosen from.
  struct OpeningFacts {
    eBattleMode mode = eBattleMode::WorldDungeon;
    bool mercenaryLocked = false;
    bool friendUsable = false;       // some friend usable now
    bool freeGM = false;             // the membership's free GM supporter
    bool gmReady = false;            // GM offers while the GM cool-down has passed
    bool gmAd = false;               // a GM offer with an enabled ad
    bool guildFriendUsable = false;  // crack boss: some guild friend usable now
    bool selectionIsMercenary = false;
  };
  static eListTabType ChooseOpeningTab(const OpeningFacts& facts);
  // The selection record and its gold check (the purchase popup opens when gold is short). The
  // offers are not cleared here: only a successful start clears them.
  static bool CheckSupport(eBattleMode mode, const std::optional<SupporterRecord>& selection,
                           int32_t guild_use_gold, std::optional<CS_SupportSelectData>& supporter);

  // ---- start ----
  void OnClickBattleStart();
  void OnClickBattleLoopStart();
  void StartWorldDungeon(eBattleMode mode);
  void OnWorldDungeonStartCallback(eWorldDungeonStageStartAckResult result);
  // The saved event-dungeon deck's cards without its empty slots, as a copy.
  static std::vector<int32_t> EventDungeonDeck(const std::vector<int32_t>& saved);
  void OnEventDungeonCheckCallback(int button);
  void OnEventDungeonStartCallback(bool success);
  void StartSoulTower2();
  void StartGuildCrackBoss();
  // Guild boss 2 (14) and the stack damage raids (15); only guild boss 2 has a start to call.
  void StartStackDamageRaid();
  // A raid entry: free entries start at once; a paid one asks first (then the cost check, which
  // may offer a point mix); without either the toast. The start gets the paid item's type.
  static void StartWithEntry(bool free, const std::optional<CS_RewardData>& item,
                             ePointMixDisableContents contents,
                             std::function<void(eREWARD_TYPE)> start);

 private:
  // The hire price of the chosen guild supporter for the raid; 0 for any other choice.
  int32_t GuildSupportUseGold(int32_t raid) const;
  void Rebuild(const std::vector<ShownRow>& rows);
  void UpdateMercenary(const std::vector<CS_SupportMercenaryCardData>& list);
  void GetEventDungeonSupportList();
  void GetSoulTower2SupportList();
  // The crack boss's guild friends, or guild boss 2's hired guild supporters.
  void GetGuildSupportList(eBattleMode mode);
  void SetupRow(UIPageSupportSupporterListContent& row, int index);
  UIPageSupportCardDeckScroll* Deck() const;
  eBattleMode Mode() const;

  eListTabType mCurrentTabType = eListTabType::None;
  int32_t mDungeonIDN = 0;
  uint8_t mStageIDX = 1;
  eDUNGEON_DIFFICULTY mStageDifficulty = eDUNGEON_DIFFICULTY::Normal;
  std::vector<CS_SupportGMCardData> mSupportGMCardList;
  std::vector<RuntimeSupportGMFriendContainer> mRuntimeSupporGMFriendList;
  std::vector<RuntimeSupportMercenaryContainer> mRuntimeSupportMercenaryCardList;
  std::vector<ShownRow> mShownRows;
  bool mIsShowDungeonClearLevelProgress = true;
  eFightingPowerCompareLevel mClearLevel = eFightingPowerCompareLevel::Unknown;
  std::optional<SupporterRecord> mSelectedSupportCard;
  engine::Ref<PAGE_Support> mPage_Support;
  bool mIsFirst = false;
  bool mStarting = false;
  KVL::DateTime mLastSupportRefreshTime = KVL::DateTime::MinValue();
  // The next guild supporter list is asked for afresh (the first of a visit).
  bool mGuildSupportRefresh = true;
  std::vector<C_GuildSupportShortCardData> mGuildSupportCardDataList;
  engine::Ref<UI_CardSmall> mCardSmall;  // the row template's, from the pool
  // The kind of the friend model's selection, which the model keeps as a bare card.
  static inline std::optional<SupporterRecord> s_SelectedRecord;
};
