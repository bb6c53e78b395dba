/*
 * Holds the state and entry points that the raid rows, room rows and buttons of the lobby share.
 * The pair mSelectedRaidIDN and mSelectedRaidStage feeds room creation and quick entry, while a
 * click on a room row uses that row's own data. Entering a room runs through one chain:
 * OpenProgress stores the popup, a request is sent, its answer leads to ConnectRoom, OnRoomEntered
 * turns the outcome into a close code, and OnProgressClosed acts on that code. Answers arrive
 * after the click, so the callbacks hold a Ref to the page and test it before they touch a member.
 */
#pragma once
// PAGE_RaidLobby: one raid content's lobby: the raid list, the chosen raid's difficulties, the open
// rooms of that raid and stage, room creation and quick entry, and the move to the raid room once
// the raid content server has taken the player in. The content type given at load decides which
// lists, buttons and requests the page uses.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/TextAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteMulti.h"
#include "engine/ui/UITable.h"
#include "kvl/data/DateTime.h"
#include "net/messages/CS_RaidRoomConnectionData.h"
#include "net/messages/CS_RaidRoomListData.h"
#include "net/messages/Enums.h"
#include "screens/raid/UIRaidDungeonListItem.h"
#include "screens/raid/UIRaidLobbyRoomListItem.h"
#include "ui/POPUP_Progress.h"
#include "ui/PageBase.h"
#include "ui/UIDisable.h"
#include "ui/UIDraggablePanel2.h"
#include "ui/UIIcon.h"

class Dialogue_RaidLobby;
struct G2C_RaidRoomEnterAck;
class FlitterMiniContainer;
class UIGameRankingList;
class UIRaid_OtherUserCardsInfo;
class PAGE_RaidLobby;
class WQYarrow_ImageLoader;

// One difficulty (a stage group's first stage) of the chosen raid.
class UIRaidDungeonDiffListItem : public engine::Behaviour {
  ENGINE_COMPONENT(UIRaidDungeonDiffListItem, engine::Behaviour)

 public:
  engine::Ref<UILabel> m_Title;
  engine::Ref<UILabel> m_Text;
  engine::Ref<UISprite> m_Lock;
  engine::Ref<UISprite> m_Background;
  engine::Ref<UIIcon> m_ReqIcon;
  // The background's looks: 0 not selected, 1 selected, 2 a selected group of several stages.
  engine::Ref<UISpriteMulti> m_BackgroundState;
  ENGINE_REFS(m_Title, m_Text, m_Lock, m_Background, m_BackgroundState)
  ENGINE_OPTIONAL_REFS(mPage, m_ReqIcon)
  ENGINE_METHODS(OnClicked)

  void Init(PAGE_RaidLobby& page);
  // Lets go of the page handed to Init, so a row that is put away keeps no reference to it.
  void UnInit() { mPage = nullptr; }
  void Setup(int32_t raid_idn, int group_index, int32_t selected_stage);
  // A ranking raid's tab: the stage slot holds the ranking type.
  void SetupRanking(eGameRankingType rank_type, bool selected);
  // A raid stage after Setup but a ranking type after SetupRanking, so the caller must know which
  // kind of row it holds before comparing the number with SelectedRaidStage.
  int32_t Stage() const { return mStage; }
  void OnClicked();

 private:
  void SetSelected(bool selected, bool multi);

  engine::Ref<PAGE_RaidLobby> mPage;
  int32_t mStage = 0;
};

class PAGE_RaidLobby : public PageBase {
  ENGINE_COMPONENT(PAGE_RaidLobby, PageBase)

 public:
  static constexpr const char* kPageName = "PAGE_RaidLobby";
  // Handed to ShowProgress for every stretch of the bar, whatever its length: the stretch from 0.3
  // to 0.7 gets the same duration as the one from 0 to 1.
  static constexpr float PROGRESS_DURATION = 2.0f;
  static constexpr int kInfoSlots = 3;

  engine::Ref<UILabel> m_DungeonListTitle;
  engine::Ref<UIDraggablePanel2> m_DungeonScroll;
  engine::Ref<engine::GameObject> m_DifficultyScrollRoot;
  engine::Ref<UIDraggablePanel2> m_DifficultyScroll;
  engine::Ref<engine::GameObject> m_DifficultyScrollSmallRoot;
  engine::Ref<UIDraggablePanel2> m_DifficultyScroll_Small;
  engine::Ref<UIDraggablePanel2> m_BuffScroll;
  engine::Ref<engine::GameObject> m_BuffButton;
  engine::Ref<engine::GameObject> m_Help;
  engine::Ref<UILabel> m_RoomTitle;
  engine::Ref<UIDraggablePanel2> m_RoomScroll;
  engine::Ref<engine::GameObject> m_LoadingParent;
  engine::Ref<UILabel> m_LoadingText;
  engine::Ref<FlitterMiniContainer> m_LoadingTween;
  engine::Ref<UISprite> m_LoadingIcon;
  engine::Ref<engine::GameObject> m_InfoRoot;
  engine::Ref<UITable> m_InfoTable;
  engine::Ref<UILabel> m_InfoTitle;
  std::vector<engine::Ref<UIIcon>> m_InfoIcons;
  std::vector<engine::Ref<UILabel>> m_InfoTexts;
  engine::Ref<UIWidget> m_TwoButtons;
  engine::Ref<UIDisable> m_RefreshBtnDisabler;
  engine::Ref<UIDisable> m_CreateBtnDisabler;
  engine::Ref<UIDisable> m_FastEnterBtnDisabler;
  engine::Ref<UILabel> m_FastEnterBtnText;
  engine::Ref<UIWidget> m_OneButton;
  engine::Ref<UITable> m_OneBtnTable;
  engine::Ref<UILabel> m_OneBtnText;
  engine::Ref<UIIcon> m_OneBtnCostIcon;
  engine::Ref<UILabel> m_OneBtnCostText;
  // The raid's description: two lines beside the rooms, one line for the ranking raids.
  engine::Ref<engine::GameObject> m_TwoLineDescParent;
  engine::Ref<UILabel> m_ListDescription;
  engine::Ref<engine::GameObject> m_OneLineDescParent;
  engine::Ref<UILabel> m_ListDescriptionOneLine;
  std::vector<engine::Ref<UISpriteMulti>> m_EyeSprites;
  engine::Ref<WQYarrow_ImageLoader> m_BG;
  engine::Ref<engine::GameObject> m_ForRaidRoomParent;
  engine::Ref<engine::GameObject> m_Guide_FastEnter;
  engine::Ref<UILabel> m_RankingTitle;
  engine::Ref<engine::GameObject> m_RankingRewardBtn;
  engine::Ref<UIGameRankingList> m_GuildCrackBossRankingList;
  engine::Ref<UIRaid_OtherUserCardsInfo> m_OtherUserCardsInfo;
  ENGINE_REFS(m_DungeonListTitle, m_DungeonScroll, m_DifficultyScrollRoot, m_DifficultyScroll,
              m_DifficultyScrollSmallRoot, m_DifficultyScroll_Small, m_BuffScroll, m_BuffButton,
              m_Help, m_RoomTitle, m_RoomScroll, m_LoadingParent, m_LoadingText, m_LoadingTween,
              m_LoadingIcon, m_InfoRoot, m_InfoTable, m_InfoTitle, m_InfoIcons, m_InfoTexts,
              m_TwoButtons, m_RefreshBtnDisabler, m_CreateBtnDisabler, m_FastEnterBtnDisabler,
              m_FastEnterBtnText, m_OneButton, m_OneBtnTable, m_OneBtnText, m_OneBtnCostIcon,
              m_OneBtnCostText, m_TwoLineDescParent, m_ListDescription, m_OneLineDescParent,
              m_ListDescriptionOneLine, m_EyeSprites, m_BG, m_ForRaidRoomParent, m_Guide_FastEnter,
              m_RankingTitle, m_RankingRewardBtn, m_GuildCrackBossRankingList, m_OtherUserCardsInfo)
  engine::Ref<Dialogue_RaidLobby> m_Dialogue;
  // The background picture, a byte asset of the content pack.
  static constexpr const char* kBGAssetPath = "UI/Pictures/RaidLobbyBackground";
  engine::Ref<engine::TextAsset> m_BGAsset;
  ENGINE_OPTIONAL_REFS(mProgressPopup, mDifficultyList, m_Dialogue, m_BGAsset, mDesctionObject)
  ENGINE_METHODS(OnRefreshClicked, OnCreateClicked, OnFastEnterClicked, OnHelpTooltipClicked,
                 OnBuffClicked, OnRankingRewardClicked)

  // ---- the page's life
  bool CheckValidParam(const ValueArray& parameters) override;
  ValueArray ConvertShortcutParams(std::string_view parameter) override;
  engine::Task PostInit() override;
  void Begin() override;
  void UnInit() override;
  void CheckMenu() override;

  // ---- operations of the buttons and rows
  void OnDungeonSelected(int32_t raid_idn, bool force);
  void OnDifficultySelected(int32_t stage, bool alarm_ignore, bool force_refresh,
                            bool reset_position, bool focus);
  void OnRefreshClicked();
  void OnCreateClicked();
  void OnFastEnterClicked();
  void OnHelpTooltipClicked();
  void OnBuffClicked();
  void RefreshBuff();
  void RefreshCrackBossRanking(eGameRankingType rank_type, int32_t raid_idn, bool clicked);
  void UpdateRankingList(eGameRankingType rank_type);
  void OnRankingRewardClicked();
  bool IsRankingRaid() const;
  // Enters by the row's raid, stage, key and content server, so the page's current selection plays
  // no part. A room that is not shown as Available is answered with a toast and no request.
  void OnRoomEnterClicked(const CS_RaidRoomListData& room);
  void OpenGuildBossRaid();
  void RunStackDamageRaidTakeReward(int32_t raid_idn);
  // Takes only the room type, the bar's start and the tutorial flag as arguments. Raid, stage,
  // title, required level and options come from the page's fields as they stand at the call, so
  // they must be set before it.
  void CreateRaidRoom(eRAID_ROOM_TYPE room_type, float begin_value, bool is_tutorial);
  // The shown handlers call it with (false, true) after the server has changed something: a guild
  // boss raid opened, a reward taken, or guild boss information fetched again.
  void RaidRefresh(bool is_begin, bool is_ranking);
  UIRaidDungeonListItem* GetDungeonScrollItem(int32_t raid_idn) const;
  engine::GameObject* GetDungeonScrollItemObject(int32_t raid_idn) const;

  // A guild boss raid is open from its opening until it expires, while runes are left to play.
  static bool IsGuildBossRaidOpen(int32_t raid_idn);

  // ---- what the rows and tests read
  const UILabel* DescriptionInUse() const { return mDesctionObject.get(); }
  // The pointer is borrowed from mBGTexture and is null while no texture is set. It must not be
  // kept beyond the page's own hold on the texture.
  const engine::Texture2D* Background() const { return mBGTexture.get(); }
  eRAID_CONTENT_TYPE RaidContentType() const { return mRaidContentType; }
  int32_t SelectedRaidIDN() const { return mSelectedRaidIDN; }
  int32_t SelectedRaidStage() const { return mSelectedRaidStage; }
  const std::vector<int32_t>& RaidIDNList() const { return mRaidIDNList; }
  // A reference to the live list, not a copy: entries are edited in place when an entry is
  // refused, and references to single entries die when the vector is refilled.
  const std::vector<CS_RaidRoomListData>& RoomList() const { return mRoomListData; }
  int32_t RoomListPage() const { return mRoomListPage; }
  eRAID_ROOM_OPTION_FLAG RoomOptionFlags() const { return mRoomOptionFlags; }
  bool IsListLoading() const { return mIsListLoading; }
  const std::vector<int32_t>& BuffList() const { return mBuffList; }
  eGameRankingType SelectedRankingType() const { return mSelectedRankingType; }
  KVL::DateTime NextBuffRefreshTime() const { return mNextBuffRefreshTime; }

 protected:
  void LateUpdate() override;

 private:
  bool IsRoomRaid() const;
  void SetupRoomRow(UIRaidLobbyRoomListItem& row, int index);
  bool CheckRaidRequest();
  bool CheckStageLevel(bool toast);
  void RequestRaidRoomList(bool is_first);
  void StartLoading();
  void StopLoading(std::string_view text);
  void UpdateRaidRoomEnterDescription(int32_t stage);
  void UpdateButtons(bool is_ranking, bool is_begin);
  void UpdateOneButton();
  void SetOneButtonCost(bool free_left, int32_t free_count, int32_t used_count,
                        const std::optional<CS_RewardData>& item, std::string_view free_key);
  void EnterGuildCrackBoss();
  void EnterStackDamageRaid();
  void LoadSupport(eBattleMode mode);
  void RequestRankingRaidInfo(bool is_begin);
  void ComputeNextRefresh();
  void OpenProgress(std::function<void(POPUP_Progress&)> created);
  // A begin_value below 0 leaves the progress bar as it is; 0 or more restarts it from there up to
  // 1. forced_card is null except for a tutorial room.
  void ConnectRoom(const CS_RaidRoomConnectionData& connection, float begin_value,
                   int32_t req_card_level, const CS_CardData* forced_card);
  void OnRoomEntered(bool success, int32_t code);
  void UpdateRoomFromEnterAnswer(int64_t raid_key, const G2C_RaidRoomEnterAck& ack);
  void OnProgressClosed(int button_id);
  // More than a query: once mEndTime is reached it also shows the expired message and loads the
  // main page, so a caller must return at once on true. The end itself counts as expired: with an
  // end at 12:00:00 the raid still runs at 11:59:59 and is over at 12:00:00.
  bool Expired();
  void GoMain();

  // raid_key ties an entry to its visible row. An entry answer is matched by that key and not by
  // position, since the list may have changed while the request was under way.
  std::vector<CS_RaidRoomListData> mRoomListData;
  int32_t mRoomListPage = 0;
  bool mIsListLoading = false;
  // Set when the popup has been created and emptied in OnProgressClosed. Between entries it is
  // empty, so code that can run without a popup tests it first.
  engine::Ref<POPUP_Progress> mProgressPopup;
  // The difficulty list in use: the short one beside the buff list for guild boss 2.
  engine::Ref<UIDraggablePanel2> mDifficultyList;
  engine::Ref<UILabel> mDesctionObject;
  std::shared_ptr<engine::Texture2D> mBGTexture;
  std::vector<int32_t> mBuffList;
  eGameRankingType mSelectedRankingType = eGameRankingType::None;
  KVL::DateTime mNextBuffRefreshTime = KVL::DateTime::MaxValue();
  bool mPauseBuffCheckTime = true;
  eRAID_CONTENT_TYPE mRaidContentType = eRAID_CONTENT_TYPE::PrisonBoss;
  std::vector<int32_t> mRaidIDNList;
  // 0 stands for no raid chosen, and likewise 0 in mSelectedRaidStage for no stage. Quick entry
  // stops with its own toast for each of them.
  int32_t mSelectedRaidIDN = 0;
  int32_t mSelectedRaidStage = 0;
  // Title, level and options are written together when the create dialog is submitted, and
  // CreateRaidRoom reads them later. A refused title leaves all three as they were.
  std::string mRaidRoomTitle;
  int32_t mReqLevel = 0;
  eRAID_ROOM_OPTION_FLAG mRoomOptionFlags = eRAID_ROOM_OPTION_FLAG::None;
  bool mReloadGuildInfo = true;
  int32_t mShortcutRaidIdn = 0;
  int mDifficultyRows = 1;
  bool mSendingPacket = false;
  bool mRunCheckTime = false;
  KVL::DateTime mNextRefreshTime = KVL::DateTime::MaxValue();
  // MaxValue lies after every real time, so until an actual end is stored Expired returns false.
  KVL::DateTime mEndTime = KVL::DateTime::MaxValue();
  // Carries the tutorial flag from CreateRaidRoom to the answer of its request. It is cleared once
  // a connection arrives, and each new creation writes it afresh.
  bool tmpIsTutorial = false;
  float tmpCheckSeconds = 0.0f;
};

void RegisterPAGE_RaidLobbyTemplate();
