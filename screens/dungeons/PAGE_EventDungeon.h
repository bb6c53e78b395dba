#pragma once
// PAGE_EventDungeon: the event dungeons open now, in the server's order: a list on the left, the
// chosen dungeon's difficulty (by default the hardest one whose entry condition the player meets)
// and its title, and the ready button, which runs the event-dungeon model's entry check and loads
// "PAGE_Support" in the event-dungeon mode. The list and the details live in the model; the page
// asks for the list when it begins and again after a day change, and for a dungeon's details the
// first time it is chosen.
//
// Parameters: [0] the eEventDungeonStartResult the player comes back with, [1] the dungeon to
// select.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/TweenRotation.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteMulti.h"
#include "engine/ui/UITable.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "kvl/data/DateTime.h"
#include "net/messages/CS_CardData.h"
#include "net/messages/CS_EventDungeonData.h"
#include "net/messages/CS_EventDungeonListData.h"
#include "net/messages/DungeonMessages.h"
#include "screens/dungeons/UIED_Conditions.h"
#include "screens/dungeons/UIED_DetailBase.h"
#include "screens/dungeons/UIED_DungeonInfo.h"
#include "screens/dungeons/UIED_EnterBtn.h"
#include "screens/dungeons/UIPageEventDungeonCost.h"
#include "ui/PageBase.h"
#include "ui/UIDisable.h"
#include "ui/UIDraggablePanel2.h"

class PAGE_EventDungeon;
class EventDungeonHost;

// One dungeon of the list.
class UIED_ListContents : public engine::Behaviour {
  ENGINE_COMPONENT(UIED_ListContents, engine::Behaviour)

 public:
  engine::Ref<UISprite> m_Frame;
  // Greys the whole row while the dungeon is closed.
  engine::Ref<UIDisable> m_FrameDisabler;
  // The title and the battle-event mark beside it.
  engine::Ref<UITable> m_TitleTable;
  engine::Ref<UILabel> m_Title;
  engine::Ref<UILabel> m_DescText;
  engine::Ref<UISprite> m_SelectedFrame;
  engine::Ref<UISprite> m_Background;
  engine::Ref<UILabel> m_RemainCount;
  // The time left in the dungeon's window, and the mark of a battle event running now.
  engine::Ref<UILabel> m_RemainTime;
  engine::Ref<UISprite> m_BattleEventIcon;
  // The dungeon's picture from the image cache, by the server's (checked) name.
  engine::Ref<WQYarrow_ImageLoader> m_BGImageLoader;
  ENGINE_REFS(m_Title, m_SelectedFrame, m_Background, m_RemainCount)
  ENGINE_OPTIONAL_REFS(mPage, m_RemainTime, m_BattleEventIcon, m_BGImageLoader, m_Frame,
                       m_FrameDisabler, m_TitleTable, m_DescText)
  ENGINE_METHODS(OnClicked)

  // The row's texts and picture are those of the difficulty shown in the detail when it belongs
  // to this dungeon, else of the dungeon's default difficulty.
  void Setup(PAGE_EventDungeon& page, const CS_EventDungeonListData& data, int index);
  void HideFrame();
  void SetSelected(bool selected);
  // The entries left today (the daily maximum raised by the entry buff) when the dungeon has a
  // limit, else the unlimited text; a dungeon outside its time window is greyed.
  void UpdatePlayCount(const CS_EventDungeonListData& data);
  bool IsAvailable() const { return mIsAvailable; }
  int32_t MainDungeonIDN() const { return mMainDungeonIDN; }
  void OnClicked();

  struct BattleEventMark {
    bool running = false;
    KVL::DateTime end = KVL::DateTime::MaxValue();         // of the running event
    KVL::DateTime next_check = KVL::DateTime::MaxValue();  // the end of a later one outlasting it
  };
  // Whether a battle event of the list runs now, when it ends, and a later end to check again at.
  static BattleEventMark CheckBattleEvent(
      const std::optional<std::vector<CS_BattleEventGroupTimeData>>& list, KVL::DateTime now);
  // When the dungeon's window closes today: its end for a dated window, today's end time for a
  // daily or weekly one, none (the maximum) without a window or for an all-day one.
  static KVL::DateTime WindowEnd(const CS_EventDungeonListData& data, KVL::DateTime now);
  bool BattleEventShown() const { return mBattleEvent.running; }

 protected:
  void Update() override;

 private:
  void CheckBattleEndTime();
  void UpdateRemainTime(bool available);

  engine::Ref<PAGE_EventDungeon> mPage;
  int32_t mMainDungeonIDN = 0;
  int mIndex = -1;
  bool mIsAvailable = true;
  std::optional<CS_EventDungeonListData> mDungeonListData;
  KVL::DateTime mEndTime = KVL::DateTime::MaxValue();
  bool mHasRemainTime = false;
  BattleEventMark mBattleEvent;
  float tmpOneSecondsChek = 0.0f;
};

// The list of the dungeons open now, one row each; choosing a row selects it alone and tells the
// page and the tutorial.
class UIED_DungeonList : public engine::Behaviour {
  ENGINE_COMPONENT(UIED_DungeonList, engine::Behaviour)

 public:
  engine::Ref<UIDraggablePanel2> m_EventDungeonList;
  ENGINE_REFS(m_EventDungeonList)
  ENGINE_OPTIONAL_REFS(mPage)

  void Init(PAGE_EventDungeon& page);
  void UnInit();
  void UpdateList(std::vector<CS_EventDungeonListData> list);
  void Refresh();
  void SetVisible(bool visible);
  // Brings the row at the index to the list's centre (at once when immediate) and selects it
  // when it exists.
  void SetSelectedDungeon(int index, bool immediate = true);
  void OnSelectedDungeon(int index);
  // The row showing the dungeon (by its main idn); null when no row shows it.
  engine::GameObject* RowOf(int32_t main_dungeon_idn) const;
  void UpdatePlayCountAll();
  const std::vector<CS_EventDungeonListData>& ListData() const { return mListData; }

 private:
  engine::Ref<PAGE_EventDungeon> mPage;
  std::vector<CS_EventDungeonListData> mListData;
};

class UIED_DifficultyList;

// One difficulty button of the chosen dungeon: its level in Roman numerals, the chosen one in its
// second sprite state with a white label, the others in the first with a beige one.
class UIED_DifficultyButton : public engine::Behaviour {
  ENGINE_COMPONENT(UIED_DifficultyButton, engine::Behaviour)

 public:
  engine::Ref<UILabel> m_Label;
  engine::Ref<UISprite> m_Sprite;
  engine::Ref<UISpriteMulti> m_MultiSprite;
  ENGINE_REFS(m_Label, m_Sprite)
  ENGINE_OPTIONAL_REFS(mUIDifficultyList, m_MultiSprite)
  ENGINE_METHODS(OnClicked)

  void Setup(UIED_DifficultyList& list, int32_t link_idn, int level, bool selected);
  int32_t LinkIDN() const { return mLinkIDN; }
  void OnClicked();

 private:
  engine::Ref<UIED_DifficultyList> mUIDifficultyList;
  int32_t mLinkIDN = 0;
};

// The difficulty buttons of the chosen dungeon, in a scrolling row: its main record and each
// difficulty it lists. A new dungeon opens on its default difficulty with the row moved to it; a
// button shows another cached one.
class UIED_DifficultyList : public engine::Behaviour {
  ENGINE_COMPONENT(UIED_DifficultyList, engine::Behaviour)

 public:
  engine::Ref<UIDraggablePanel2> m_DifficultyList;
  engine::Ref<engine::GameObject> m_Root;
  ENGINE_REFS(m_DifficultyList, m_Root)
  ENGINE_OPTIONAL_REFS(mPage)

  void Init(PAGE_EventDungeon& page);
  void UnInit();
  void SetVisible(bool visible);
  // A main record (a linked one is ignored): its difficulties, and the default one shown.
  void UpdateInfo(const CS_EventDungeonData& data);
  void OnButtonClicked(int32_t link_idn);
  int32_t CurrentLinkIdn() const { return mCurrentLinkIdn; }

 private:
  struct Button {
    int32_t link = 0;
    int level = 0;
  };
  std::vector<Button> Buttons() const;
  // With focus the row moves so the chosen button comes first (back to its start without
  // difficulties).
  void RefreshButtons(bool focus);
  void SetupRows(UIDraggablePanel2::Rows rows);

  engine::Ref<PAGE_EventDungeon> mPage;
  std::optional<CS_EventDungeonData> mEventDungeonData;
  int32_t mCurrentLinkIdn = -1;
};

class PAGE_EventDungeon : public PageBase {
  ENGINE_COMPONENT(PAGE_EventDungeon, PageBase)

 public:
  static constexpr const char* kPageName = "PAGE_EventDungeon";

  engine::Ref<UIED_DungeonList> m_DungeonList;
  engine::Ref<UILabel> m_DungeonTitle;
  engine::Ref<UILabel> m_DungeonDescription;
  engine::Ref<engine::GameObject> m_LoadingRoot;
  // The loading indicator's table and its turning icon.
  engine::Ref<UITable> m_LoadingTable;
  engine::Ref<TweenRotation> m_LoadingIconAni;
  engine::Ref<UIED_DifficultyList> m_DifficultyList;
  // The shown dungeon's monsters, rewards and paid game items.
  engine::Ref<UIED_Monsters> m_Monster;
  engine::Ref<UIED_Rewards> m_Reward;
  engine::Ref<UIED_PaidGameItem> m_PaidGameItem;
  ENGINE_REFS(m_DungeonList, m_DungeonTitle, m_DungeonDescription, m_LoadingRoot, m_DifficultyList)
  // Who may enter, when it is open and what wins.
  engine::Ref<UIED_EnterCondition> m_EnterCondition;
  engine::Ref<UIED_EntranceTime> m_EntranceTime;
  engine::Ref<UIED_WinCondition> m_WinCondition;
  // What entering the shown dungeon costs.
  engine::Ref<UIPageEventDungeonCost> m_EventDungeonCost;
  // The detail view (title, texts, the panels above, the daily reset line and the cost) and the
  // entry button's point and sweep data.
  engine::Ref<UIED_DungeonInfo> m_DungeonInfo;
  engine::Ref<UIED_EnterBtn> m_EnterBtn;
  ENGINE_OPTIONAL_REFS(m_Monster, m_Reward, m_PaidGameItem, m_EnterCondition, m_EntranceTime,
                       m_WinCondition, m_EventDungeonCost, m_DungeonInfo, m_EnterBtn,
                       m_LoadingTable, m_LoadingIconAni)
  ENGINE_METHODS(OnReadyClicked)

  engine::Task PostInit() override;
  void Begin() override;
  void UnInit() override;

  // The one-shot answers of the list and of a dungeon's details.
  void G2C_EventDungeonListGetAckHandler(const G2C_EventDungeonListGetAck& ack);
  void G2C_EventDungeonDataGetAckHandler(const G2C_EventDungeonDataGetAck& ack);
  void GetDungeonList(int32_t custom_select_idn);
  void SetupDungeonList(int32_t preferred_idn);
  void OnSelectedDungeon(int index);
  void RefreshDetailContents(const CS_EventDungeonData& data);
  void OnReadyClicked();
  void OnCheckCallback(int button);
  void Loading(bool play);

  const std::optional<CS_EventDungeonData>& CurrData() const { return mCurrData; }
  int32_t CurrentSelectedIDN() const { return mMainData ? mMainData->dungeon_idn : 0; }
  const std::vector<CS_EventDungeonListData>& ShownList() const {
    return m_DungeonList->ListData();
  }
  // The list row showing the dungeon (by its main idn); null when no row shows it.
  engine::GameObject* ListRowOf(int32_t main_dungeon_idn) const;

  // The list records open now, in their order (a record without a time window always is).
  static std::vector<CS_EventDungeonListData> OpenDungeons(
      const std::vector<CS_EventDungeonListData>& list, KVL::DateTime now);
  // The row to select: the preferred dungeon when one is given (even when it is not listed), else
  // the last selected one; row 0 when neither is listed.
  static int RowToSelect(const std::vector<CS_EventDungeonListData>& shown, int32_t preferred,
                         int32_t last_selected);
  // The cards the default difficulties are chosen for: the owned ones, none once every card
  // stands at the account's highest level.
  static std::vector<CS_CardData> CandidateCards();
  // Of a list record's short data (the main dungeon and its difficulties), the one whose entry
  // condition the cards meet with the highest minimum (the later one on a tie); the first one
  // when none is met, none for an empty list.
  static const CS_EventDungeonDataShort* DefaultShortData(const CS_EventDungeonListData& data,
                                                          const std::vector<CS_CardData>& cards);
  // The difficulty shown first: of the main record and its difficulties, the one whose entry
  // condition the cards meet with the highest minimum (the later one on a tie); the main one when
  // none is met.
  static const CS_EventDungeonData* DefaultDifficulty(
      const std::vector<const CS_EventDungeonData*>& records,
      const std::vector<CS_CardData>& cards);
  // The cache file name of a dungeon's background: the server's name when it is a plain file name,
  // else none, so that a name can never lead out of the image cache folder.
  static std::string BackgroundImageName(std::string_view bg_image);

 protected:
  void Update() override;

 private:
  std::vector<UIED_DetailBase*> DetailPanels() const;

  std::shared_ptr<EventDungeonHost> mTutorialHost;
  int32_t mSelectedListDungeonIDN = 0;
  std::optional<CS_EventDungeonData> mMainData;
  std::optional<CS_EventDungeonData> mCurrData;
  bool mPauseTimeUpdate = true;
  int32_t mRequestedDungeonIDN = 0;  // the dungeon whose details were asked for
  int32_t tempCustomSelectDungeonIDN = 0;
  float tmpOneSecondsChek = 0.0f;
};

void RegisterPAGE_EventDungeonTemplate();
