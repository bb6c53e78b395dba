/*
 * Runs the event dungeon page: it asks the server for the dungeon list, shows the open dungeons as
 * rows, and fills the detail panels for the chosen dungeon and difficulty. A selection travels
 * from the list to the page, which takes the full record from PlayerEventDungeonData or requests
 * it. The difficulty list then picks a record and hands it back to the page through
 * RefreshDetailContents. The page keeps that record as its current data, and the rows read it
 * again to decide their title and mark. Row indices refer to the filtered list of open dungeons,
 * not to the cached server list.
 */
#include "screens/dungeons/PAGE_EventDungeon.h"

#include <algorithm>
#include <string>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "base/UIColor.h"
#include "base/URLData.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Object.h"
#include "engine/time/Time.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UITexture.h"
#include "framework/core/WQX_Text.h"
#include "net/messages/DungeonMessages.h"
#include "net/messages/RecordTime.h"
#include "player/PlayerCardData.h"
#include "player/PlayerEventDungeonData.h"
#include "player/PlayerGameBuffData.h"
#include "player/PlayerNetwork.h"
#include "screens/dialogue/DialogueManager.h"
#include "screens/dialogue/Dialogue_EventDungeon.h"
#include "ui/SoundPort.h"
#include "ui/UIGameBuffTip.h"
#include "ui/UIIcon.h"

namespace {

// The page calls this before sending a request and pairs it with one Unlock, run by the answer
// handler, by the callback when the page is gone, or at once when sending fails. A path without
// its Unlock would leave the input locked.
void Lock() {
  if (GameMain* main = GameMain::Instance()) main->LockInput();
}
void Unlock() {
  if (GameMain* main = GameMain::Instance()) main->UnlockInput();
}
void Toast(std::string_view key) {
  if (AlarmManager* alarms = AlarmManager::Instance()) alarms->Show(key);
}

// The page as its tutorial script sees it.
class EventDungeonTutorialHost : public EventDungeonHost {
 public:
  explicit EventDungeonTutorialHost(PAGE_EventDungeon& page) : mPage(&page) {}
  engine::GameObject* ListRowOf(int32_t main_dungeon_idn) override {
    return mPage ? mPage->ListRowOf(main_dungeon_idn) : nullptr;
  }

 private:
  // Held as a Ref and tested before use, since the tutorial script may ask for a row when the page
  // is no longer there.
  engine::Ref<PAGE_EventDungeon> mPage;
};

}  // namespace

// ---- list rows
// -----------------------------------------------------------------------------------

void UIED_ListContents::Setup(PAGE_EventDungeon& page, const CS_EventDungeonListData& data,
                              int index) {
  mPage = &page;
  mIndex = index;
  if (m_Frame) m_Frame->set_alpha(1.0f);
  m_SelectedFrame->set_alpha(0.0f);
  const auto shortOf = [&data](int32_t idn) -> const CS_EventDungeonDataShort* {
    for (const CS_EventDungeonDataShort& entry : data.dungeon_short_data_list) {
      if (entry.dungeon_idn == idn) return &entry;
    }
    return nullptr;
  };
  const std::optional<CS_EventDungeonData>& current = page.CurrData();
  // A linked difficulty is matched to its row through its main dungeon. With difficulty 102 of
  // main dungeon 100 on display, shown is 100, so row 100 takes the short data of 102 as its own
  // and that of 100 as main.
  const int32_t shown =
      current ? (current->is_linked_dungeon ? current->main_dungeon_idn : current->dungeon_idn) : 0;
  const CS_EventDungeonDataShort* own = nullptr;
  const CS_EventDungeonDataShort* main = nullptr;
  if (current && shown == data.dungeon_idn) {
    // The difficulty the detail shows.
    own = shortOf(current->dungeon_idn);
    main = shortOf(current->main_dungeon_idn);
  } else {
    // A row that is not on display previews the difficulty the player's cards would get by
    // default, chosen by the same rule the difficulty list applies to full records.
    own = PAGE_EventDungeon::DefaultShortData(data, PAGE_EventDungeon::CandidateCards());
    main = shortOf(data.dungeon_idn);
  }
  m_Title->set_text(PlayerEventDungeonData::GetDungeonName(own, main));
  if (UILabel* description = m_DescText.get())
    description->set_text(PlayerEventDungeonData::GetDungeonDescription(own, main));
  // The server names the picture; only a plain file name is taken, so it stays in the image cache.
  const std::string image =
      PAGE_EventDungeon::BackgroundImageName(PlayerEventDungeonData::GetDungeonBG_IMG(own, main));
  m_Background->set_spriteName(image);
  if (WQYarrow_ImageLoader* loader = m_BGImageLoader.get()) {
    // A row without a usable picture name must drop its picture, or a reused row would go on
    // showing the one of its previous dungeon.
    if (image.empty()) {
      loader->UnSet();
    } else {
      const URLData::ImageURL url = URLData::GetDungeonImageURL(eDUNGEON_IMAGE_TYPE::ISIZE, image);
      // Rows are reused as the list scrolls: only a different picture reloads.
      if (!loader->IsSetup() || loader->ImageTag() != url.tag) {
        loader->UnSet();
        loader->Setup(url.tag, url.url, url.path);
      }
    }
  }
  // The order from here on matters. CheckBattleEndTime reads mDungeonListData, UpdatePlayCount
  // sets mIsAvailable, and UpdateRemainTime needs both that flag and mEndTime.
  mMainDungeonIDN = data.dungeon_idn;
  mDungeonListData = data;
  CheckBattleEndTime();
  UpdatePlayCount(data);
  mEndTime = WindowEnd(data, TolvTime::REAL_TIME());
  UpdateRemainTime(mIsAvailable);
}

// Makes the row transparent until Setup fills it and sets the alpha back to 1.
void UIED_ListContents::HideFrame() {
  if (m_Frame) m_Frame->set_alpha(0.0f);
}

// Besides the counter this recomputes mIsAvailable and the disabled look, so calling it also
// brings a row up to date after its time window opened or closed.
void UIED_ListContents::UpdatePlayCount(const CS_EventDungeonListData& data) {
  // Static because its address is handed to the buff tip, so the pointer stays valid after this
  // method returns.
  static const std::vector<eGameBuffType> kDailyEnterBuff{eGameBuffType::EventDungeonDailyEnterMax};
  mIsAvailable = !data.time_data || data.time_data->IsAvailable(TolvTime::REAL_TIME());
  const int32_t max = PlayerGameBuffData::Instance().CalcBuffValue(
      eGameBuffType::EventDungeonDailyEnterMax, data.daily_max_enter);
  // The unlimited text appears only when time_max_enter is 0 and the daily maximum, buffs
  // included, is not above 0. The count left is clamped: with a maximum of 3 and 5 plays recorded
  // it reads 0 of 3, not -2.
  if (data.time_max_enter != 0 || max > 0) {
    const CS_EventDungeonPlayData* play =
        PlayerEventDungeonData::Instance().GetPlayData(data.dungeon_idn);
    const int32_t played = play != nullptr ? play->daily_play_count : 0;
    m_RemainCount->set_text(GlobalData::GetLocalizeText("PAGE_EventDungeon_RemainDailyEnter",
                                                        std::max(max - played, 0), max));
    UIGameBuffTip::CheckGameBuffTip(m_RemainCount.get(), 0, true, &kDailyEnterBuff);
  } else {
    m_RemainCount->set_text(GlobalData::GetLocalizeText("PAGE_EventDungeon_RemainTimeUnLimited"));
    UIGameBuffTip::HideUI(m_RemainCount.get());
  }
  if (UIDisable* disabler = m_FrameDisabler.get()) disabler->SetDisable(!mIsAvailable);
}

UIED_ListContents::BattleEventMark UIED_ListContents::CheckBattleEvent(
    const std::optional<std::vector<CS_BattleEventGroupTimeData>>& list, KVL::DateTime now) {
  // The first entry with begin <= now < end becomes the running one; the end itself no longer
  // counts. Entries after it that end later set next_check, and the last such entry wins. For
  // 10:00-11:00 followed by 11:00-12:00, at 10:30 the mark runs until 11:00 with next_check at
  // 12:00; a check at 11:00 then picks the second entry. Without a list the mark stays at its
  // defaults.
  BattleEventMark mark;
  if (!list) return mark;
  for (const CS_BattleEventGroupTimeData& entry : *list) {
    if (!mark.running && entry.begin_time <= now && now < entry.end_time) {
      mark.running = true;
      mark.end = entry.end_time;
    } else if (mark.running && entry.end_time > mark.end) {
      mark.next_check = entry.end_time;
    }
  }
  return mark;
}

// Gives the moment the row counts down to. MaxValue means there is no end, which is also the
// answer for a dungeon without time data and for time types not handled here.
KVL::DateTime UIED_ListContents::WindowEnd(const CS_EventDungeonListData& data, KVL::DateTime now) {
  if (!data.time_data) return KVL::DateTime::MaxValue();
  const CS_EventDungeonTimeData& time = *data.time_data;
  switch (time.time_type) {
    case eEVENTDUNGEON_TIME_TYPE::Time:
      return time.end_time;
    case eEVENTDUNGEON_TIME_TYPE::Daily:
    case eEVENTDUNGEON_TIME_TYPE::Weekly:
      // The no-end value is returned before the conversion, so UpdateRemainTime can still
      // recognise it by comparing with MaxValue. Other daily and weekly ends are resolved against
      // now instead of being used directly.
      if (time.end_time == KVL::DateTime::MaxValue()) return KVL::DateTime::MaxValue();
      return record_time::At(now, time.end_time);
    default:
      return KVL::DateTime::MaxValue();
  }
}

void UIED_ListContents::CheckBattleEndTime() {
  mBattleEvent = mDungeonListData ? CheckBattleEvent(mDungeonListData->battle_event_group_time_list,
                                                     TolvTime::REAL_TIME())
                                  : BattleEventMark{};
  if (UISprite* icon = m_BattleEventIcon.get()) icon->gameObject().SetActive(mBattleEvent.running);
  // Showing or hiding the icon changes what the title table has to lay out, so it is arranged
  // again after the switch.
  if (UITable* title = m_TitleTable.get()) title->Reposition();
}

// Being unavailable takes precedence over any end time. mHasRemainTime ends up true only when a
// countdown was written, and that flag is what makes Update rewrite the label each second.
void UIED_ListContents::UpdateRemainTime(bool available) {
  mHasRemainTime = false;
  if (!m_RemainTime) return;
  if (!available) {
    m_RemainTime->set_text(GlobalData::GetLocalizeText("PAGE_EventDungeon_RemainTimeUnAvailable"));
  } else if (mEndTime == KVL::DateTime::MaxValue()) {
    m_RemainTime->set_text(GlobalData::GetLocalizeText("PAGE_EventDungeon_RemainTimeUnLimited"));
  } else {
    m_RemainTime->set_text(GlobalData::GetLocalizeText(
        "PAGE_EventDungeon_RemainTime",
        TolvTime::ParserShort(mEndTime - TolvTime::REAL_TIME(), false)));
    mHasRemainTime = true;
  }
}

void UIED_ListContents::Update() {
  // A row that has not been given a dungeon yet has nothing to count down.
  if (mMainDungeonIDN <= 0) return;
  // Unscaled time keeps the countdown going when the game's time scale is slowed or stopped. The
  // sum restarts from 0 and drops the excess: 0.98 plus a frame of 0.05 gives 1.03, the checks
  // run, and counting begins again at 0.
  tmpOneSecondsChek += engine::Time::unscaledDeltaTime();
  if (tmpOneSecondsChek < 1.0f) return;
  tmpOneSecondsChek = 0.0f;
  const KVL::DateTime now = TolvTime::REAL_TIME();
  if (mHasRemainTime) {
    // Runs once per window, because UpdateRemainTime(false) clears mHasRemainTime and the next
    // tick skips this block.
    if (mEndTime <= now) {
      mIsAvailable = false;
      UpdateRemainTime(false);
      if (UIDisable* disabler = m_FrameDisabler.get()) disabler->SetDisable(true);
    } else {
      UpdateRemainTime(true);
    }
  }
  // The mark goes when its event ends, and is looked at again while a later event may follow.
  if ((mBattleEvent.running && mBattleEvent.end <= now) ||
      (mBattleEvent.next_check != KVL::DateTime::MaxValue() && now <= mBattleEvent.next_check)) {
    CheckBattleEndTime();
  }
}

void UIED_ListContents::SetSelected(bool selected) {
  m_SelectedFrame->set_alpha(selected ? 1.0f : 0.0f);
  // Losing the selection also refreshes the counter and availability from the stored data, without
  // reloading the picture or title.
  if (!selected && mDungeonListData) UpdatePlayCount(*mDungeonListData);
}

void UIED_ListContents::OnClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  // The click goes through the list rather than straight to the page, so the marks on the other
  // rows are updated as well.
  if (mPage && mPage->m_DungeonList) mPage->m_DungeonList->OnSelectedDungeon(mIndex);
}

// ---- dungeon list
// --------------------------------------------------------------------------------

void UIED_DungeonList::Init(PAGE_EventDungeon& page) {
  mPage = &page;
  // The panel keeps the callbacks below, so they hold a Ref that can be tested instead of a bare
  // this.
  engine::Ref<UIED_DungeonList> self(this);
  // The first callback blanks rows, the second has nothing to do, and the third fills them. The
  // third skips rows that do not ask for a refresh and those whose index lies outside mListData.
  m_EventDungeonList->Init<UIED_ListContents>(
      0,
      [](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* content = row->ItemComponent<UIED_ListContents>()) content->HideFrame();
        }
      },
      [](UIDraggablePanel2::Rows) {},
      [self](UIDraggablePanel2::Rows rows) {
        if (!self || !self->mPage) return;
        PAGE_EventDungeon& owner = *self->mPage;
        for (DP2ListItemBase* row : rows) {
          const int index = row->Index();
          if (!row->NeedRefresh || index < 0 || index >= static_cast<int>(self->mListData.size()))
            continue;
          if (auto* content = row->ItemComponent<UIED_ListContents>()) {
            content->gameObject().set_name("Dungeon_" + std::to_string(index));
            content->Setup(owner, self->mListData[static_cast<size_t>(index)], index);
            // The row of the shown dungeon keeps its mark, also while a difficulty with limits
            // of its own is shown.
            const std::optional<CS_EventDungeonData>& current = owner.CurrData();
            // This has to follow Setup, which sets the selected frame's alpha to 0. The second
            // condition covers linked difficulties: while 102 of main dungeon 100 is shown, the
            // row of 100 is marked.
            if (content->MainDungeonIDN() == owner.CurrentSelectedIDN() ||
                (current && current->main_dungeon_idn == content->MainDungeonIDN()))
              content->m_SelectedFrame->set_alpha(1.0f);
          }
        }
      });
  SetVisible(false);
}

void UIED_DungeonList::UnInit() {
  if (m_EventDungeonList) m_EventDungeonList->ItemDestroy();
  mListData.clear();
}

void UIED_DungeonList::SetVisible(bool visible) {
  // Visibility is done through the panel's alpha, so the game object stays active while the list
  // is hidden.
  if (auto* panel = gameObject().GetComponent<UIPanel>()) panel->set_alpha(visible ? 1.0f : 0.0f);
}

void UIED_DungeonList::UpdateList(std::vector<CS_EventDungeonListData> list) {
  // The data must be in place before Refresh, since the fill callback reads mListData by row
  // index. The list then goes back to its top, as the old scroll position belonged to the old
  // entries.
  mListData = std::move(list);
  m_EventDungeonList->Refresh(static_cast<int>(mListData.size()));
  m_EventDungeonList->ForceHeadIndexMove(0);
}

void UIED_DungeonList::Refresh() {
  // Lays out the same entries again. The page uses it after changing its current record, because a
  // row's title, picture and mark depend on that record.
  m_EventDungeonList->Refresh(static_cast<int>(mListData.size()));
}

void UIED_DungeonList::SetSelectedDungeon(int index, bool immediate) {
  // Scrolling uses an index of at least 0, while the selection needs one that exists. For an empty
  // list RowToSelect yields 0, which is not below the size of 0, so nothing gets selected.
  m_EventDungeonList->UpdateHeadIndexMoveOnCenter(std::max(index, 0), immediate);
  if (index >= 0 && index < static_cast<int>(mListData.size())) OnSelectedDungeon(index);
}

// Common end point of clicks and of selection by code. The rows are marked first, then the page
// loads the dungeon, and the tutorial event goes out last. At that moment the full record may
// still be on its way from the server.
void UIED_DungeonList::OnSelectedDungeon(int index) {
  if (index < 0 || index >= static_cast<int>(mListData.size())) return;
  for (DP2ListItemBase* row : m_EventDungeonList->GetList()) {
    if (auto* content = row->ItemComponent<UIED_ListContents>())
      content->SetSelected(row->Index() == index);
  }
  if (mPage) mPage->OnSelectedDungeon(index);
  if (DialogueManager* dialogue = DialogueManager::Find())
    dialogue->CustomEvent("OnSelectedDungeon", this);
}

engine::GameObject* UIED_DungeonList::RowOf(int32_t main_dungeon_idn) const {
  // Only the rows the panel currently holds are searched, so a dungeon that is in the list but has
  // no row right now gives null and callers must expect that.
  for (DP2ListItemBase* row : m_EventDungeonList->GetList()) {
    const int index = row->Index();
    if (index < 0 || index >= static_cast<int>(mListData.size())) continue;
    auto* content = row->ItemComponent<UIED_ListContents>();
    if (content != nullptr && content->MainDungeonIDN() == main_dungeon_idn)
      return &content->gameObject();
  }
  return nullptr;
}

// Updates counters and availability in place. Unlike Refresh it does not go through Setup, so
// pictures and selection marks stay as they are.
void UIED_DungeonList::UpdatePlayCountAll() {
  for (DP2ListItemBase* row : m_EventDungeonList->GetList()) {
    const int index = row->Index();
    if (index < 0 || index >= static_cast<int>(mListData.size())) continue;
    if (auto* content = row->ItemComponent<UIED_ListContents>())
      content->UpdatePlayCount(mListData[static_cast<size_t>(index)]);
  }
}

// ---- difficulty list
// -----------------------------------------------------------------------------

void UIED_DifficultyButton::Setup(UIED_DifficultyList& list, int32_t link_idn, int level,
                                  bool selected) {
  mUIDifficultyList = &list;
  mLinkIDN = link_idn;
  // Level 4 is shown as IV; a level of 0 or below leaves the label empty.
  m_Label->set_text(level > 0 ? WQX_Text::IntToRoman(level) : std::string());
  if (UISpriteMulti* states = m_MultiSprite.get()) states->set_activeIndex(selected ? 1 : 0);
  UIColor::SetLabelTextColor(
      *m_Label, UIColor::GetPresetColor(selected ? UIColor::eCOLOR_PRE_SET::White
                                                 : UIColor::eCOLOR_PRE_SET::BeigeStrong));
}

void UIED_DifficultyButton::OnClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (mUIDifficultyList) mUIDifficultyList->OnButtonClicked(mLinkIDN);
}

void UIED_DifficultyList::Init(PAGE_EventDungeon& page) {
  mPage = &page;
  // -1 stands for no difficulty chosen yet, so the first click on a real dungeon number is not
  // mistaken for a repeat.
  mCurrentLinkIdn = -1;
  engine::Ref<UIED_DifficultyList> self(this);
  m_DifficultyList->Init<UIED_DifficultyButton>(
      0, [](UIDraggablePanel2::Rows) {}, [](UIDraggablePanel2::Rows) {},
      [self](UIDraggablePanel2::Rows rows) {
        if (self) self->SetupRows(rows);
      });
}

void UIED_DifficultyList::UnInit() {
  if (m_DifficultyList) m_DifficultyList->ItemDestroy();
  // Without a main record Buttons returns an empty list, so a late row callback finds nothing to
  // show.
  mEventDungeonData.reset();
}

void UIED_DifficultyList::SetVisible(bool visible) {
  m_Root->SetActive(visible);
}

void UIED_DifficultyList::UpdateInfo(const CS_EventDungeonData& data) {
  // Only a main record can build the list, because the buttons come from its difficulty_list. For
  // a linked difficulty the call changes nothing.
  if (data.is_linked_dungeon) return;
  m_DifficultyList->ForceHeadIndexMove(0);
  SetVisible(true);
  // Stored before the records are gathered, since the first pointer below points into this member.
  // Replacing or resetting it would leave that pointer dangling.
  mEventDungeonData = data;
  // The main record and its difficulties, as far as they are cached.
  const PlayerEventDungeonData& model = PlayerEventDungeonData::Instance();
  std::vector<const CS_EventDungeonData*> records{&*mEventDungeonData};
  if (data.difficulty_list) {
    for (const auto& difficulty : *data.difficulty_list) {
      // A difficulty that is not cached cannot become the default choice, but it still gets its
      // button, because Buttons reads the main record's list and not the cache.
      if (const CS_EventDungeonData* linked = model.GetDungeonData(difficulty.link_idn))
        records.push_back(linked);
    }
  }
  const CS_EventDungeonData* chosen =
      PAGE_EventDungeon::DefaultDifficulty(records, PAGE_EventDungeon::CandidateCards());
  if (chosen == nullptr) return;
  // chosen points into this object or into the player data, so the record is copied before the
  // page works with it. mCurrentLinkIdn is set before RefreshButtons, which uses it to find the
  // button to scroll to and mark.
  const CS_EventDungeonData shown = *chosen;
  mCurrentLinkIdn = shown.dungeon_idn;
  if (mPage) mPage->RefreshDetailContents(shown);
  RefreshButtons(true);
}

std::vector<UIED_DifficultyList::Button> UIED_DifficultyList::Buttons() const {
  std::vector<Button> buttons;
  if (!mEventDungeonData) return buttons;
  // One button for the main record, one per difficulty it lists.
  const CS_EventDungeonData& main = *mEventDungeonData;
  // The main record comes first, so button 0 is the main dungeon. Main 100 with links 101 and 102
  // gives three buttons, in the order 100, 101, 102.
  buttons.push_back({main.dungeon_idn, main.dungeon_level});
  if (main.difficulty_list) {
    for (const auto& difficulty : *main.difficulty_list)
      buttons.push_back({difficulty.link_idn, difficulty.dungeon_level});
  }
  return buttons;
}

void UIED_DifficultyList::RefreshButtons(bool focus) {
  const std::vector<Button> buttons = Buttons();
  // The panel is refreshed first, because the rows collected next must be those left after the new
  // count is applied.
  m_DifficultyList->Refresh(static_cast<int>(buttons.size()));
  // Rows the pool has let go of keep their last button; they hide with the parked ones.
  std::vector<const engine::GameObject*> showing;
  for (DP2ListItemBase* row : m_DifficultyList->GetList()) {
    if (row->Index() >= 0 && row->Index() < static_cast<int>(buttons.size()))
      showing.push_back(row->Target.get());
  }
  engine::Transform& list = m_DifficultyList->transform();
  int spare = static_cast<int>(showing.size());
  for (int i = 0; i < list.childCount(); ++i) {
    engine::GameObject& child = list.GetChild(i)->gameObject();
    // The template is passed over so that it keeps its name and active state, and children without
    // a difficulty button are not this list's to hide.
    if (&child == m_DifficultyList->TemplatePrefab.get() ||
        child.GetComponent<UIED_DifficultyButton>() == nullptr)
      continue;
    if (std::find(showing.begin(), showing.end(), &child) != showing.end()) continue;
    // Hidden children that never carried a difficulty name are left alone. With three rows
    // showing, the leftovers are named from Difficulty_3 upwards, so their names do not clash with
    // Difficulty_0 to Difficulty_2.
    if (child.activeSelf() || child.name().rfind("Difficulty_", 0) == 0) {
      child.set_name("Difficulty_" + std::to_string(spare++));
      child.SetActive(false);
    }
  }
  if (!focus) return;
  int selected = 0;
  for (size_t i = 0; i < buttons.size(); ++i) {
    // If the current link matches no button, selected stays 0 and the list scrolls to the main
    // record.
    if (buttons[i].link == mCurrentLinkIdn) selected = static_cast<int>(i);
  }
  if (buttons.size() <= 1) {
    m_DifficultyList->ForceHeadIndexMove(0);
  } else {
    m_DifficultyList->UpdateHeadIndexMoveOnTop(selected, true);
  }
}

// Fills rows from a freshly built button list, so the rows follow the stored main record and the
// current link at the time of the call.
void UIED_DifficultyList::SetupRows(UIDraggablePanel2::Rows rows) {
  const std::vector<Button> buttons = Buttons();
  const int count = static_cast<int>(buttons.size());
  // Rows past the buttons are parked and hidden, named after the last button.
  int spare = count;
  for (DP2ListItemBase* row : rows) {
    auto* button = row->ItemComponent<UIED_DifficultyButton>();
    if (button == nullptr) continue;
    const int index = row->Index();
    if (index < 0 || index >= count) {
      button->gameObject().set_name("Difficulty_" + std::to_string(spare++));
      button->gameObject().SetActive(false);
      continue;
    }
    button->gameObject().set_name("Difficulty_" + std::to_string(index));
    // A reused row may have been parked and hidden before, so it has to be switched on again here.
    button->gameObject().SetActive(true);
    const Button& shown = buttons[static_cast<size_t>(index)];
    button->Setup(*this, shown.link, shown.level, shown.link == mCurrentLinkIdn);
  }
}

void UIED_DifficultyList::OnButtonClicked(int32_t link_idn) {
  // Clicking the difficulty already chosen does nothing, which spares a rebuild of the detail
  // panels.
  if (link_idn == mCurrentLinkIdn) return;
  mCurrentLinkIdn = link_idn;
  if (link_idn > 0 && mPage) {
    if (const CS_EventDungeonData* data =
            PlayerEventDungeonData::Instance().GetDungeonData(link_idn)) {
      const CS_EventDungeonData shown = *data;
      mPage->RefreshDetailContents(shown);
    }
  }
  // Without focus the marks move but the list keeps its scroll position, so the buttons do not
  // jump under the player's finger.
  RefreshButtons(false);
}

// ---- rules
// ---------------------------------------------------------------------------------------

std::vector<CS_EventDungeonListData> PAGE_EventDungeon::OpenDungeons(
    const std::vector<CS_EventDungeonListData>& list, KVL::DateTime now) {
  // Entries without time data count as open. The server's order is kept, but positions shift: if
  // the first of three is closed, the second becomes row 0. An index into this result must not be
  // used on the cached list.
  std::vector<CS_EventDungeonListData> open;
  for (const CS_EventDungeonListData& entry : list) {
    if (!entry.time_data || entry.time_data->IsAvailable(now)) open.push_back(entry);
  }
  return open;
}

int PAGE_EventDungeon::RowToSelect(const std::vector<CS_EventDungeonListData>& shown,
                                   int32_t preferred, int32_t last_selected) {
  // A preferred dungeon replaces the last selection rather than being tried before it. With rows
  // 201 and 205, preferred 0 and last 205 give row 1; preferred 300 gives row 0 even if the last
  // one was 205. An empty list also gives 0, so callers have to check the range.
  const int32_t wanted = preferred > 0 ? preferred : last_selected;
  for (size_t i = 0; i < shown.size(); ++i) {
    if (shown[i].dungeon_idn == wanted) return static_cast<int>(i);
  }
  return 0;
}

std::vector<CS_CardData> PAGE_EventDungeon::CandidateCards() {
  std::vector<CS_CardData> cards;
  // An empty result does not have to mean the player owns no cards; it is also returned when
  // HasCardLevelMaxAccountMax holds.
  if (PlayerCardData::Instance().HasCardLevelMaxAccountMax()) return cards;
  for (const CS_CardData* card : PlayerCardData::Instance().CardList()) cards.push_back(*card);
  return cards;
}

const CS_EventDungeonDataShort* PAGE_EventDungeon::DefaultShortData(
    const CS_EventDungeonListData& data, const std::vector<CS_CardData>& cards) {
  const auto& shorts = data.dungeon_short_data_list;
  if (shorts.empty()) return nullptr;
  const CS_EventDungeonDataShort* best = &shorts.front();
  // Picks the met condition with the highest min_value. Starting at -1 lets a condition of 0
  // count, and >= gives a tie to the later entry. For minimums 0, 30 and 60 where the cards meet
  // the first two, the entry with 30 wins. If none is met the first entry stays, and an empty list
  // gives null.
  int bestMin = -1;
  for (const CS_EventDungeonDataShort& entry : shorts) {
    const CS_EventDungeonEnterConditionData* met =
        PlayerEventDungeonData::IsEnableEnterConditionData(&entry, cards);
    if (met != nullptr && met->min_value >= bestMin) {
      bestMin = met->min_value;
      best = &entry;
    }
  }
  return best;
}

const CS_EventDungeonData* PAGE_EventDungeon::DefaultDifficulty(
    const std::vector<const CS_EventDungeonData*>& records, const std::vector<CS_CardData>& cards) {
  if (records.empty()) return nullptr;
  const CS_EventDungeonData* best = records.front();
  // Same choice as in DefaultShortData, with the conditions looked up from each record's short
  // data. Keep both rules alike, or a row may preview another difficulty than the one the page
  // opens.
  int bestMin = -1;
  const PlayerEventDungeonData& events = PlayerEventDungeonData::Instance();
  for (const CS_EventDungeonData* record : records) {
    const CS_EventDungeonDataShort* main = nullptr;
    const CS_EventDungeonDataShort* own =
        events.GetEventDungeonDataShort(record->dungeon_idn, main);
    const CS_EventDungeonEnterConditionData* met =
        PlayerEventDungeonData::IsEnableEnterConditionData(own, cards);
    if (met != nullptr && met->min_value >= bestMin) {
      bestMin = met->min_value;
      best = record;
    }
  }
  return best;
}

std::string PAGE_EventDungeon::BackgroundImageName(std::string_view bg_image) {
  // A dot is an allowed character, so names such as ".." need this separate test. "ed_01.png"
  // passes, while "a/b.png" fails on the slash below. A rejected name comes back empty, which
  // makes the row clear its picture.
  if (bg_image.empty() || bg_image == "." || bg_image.find("..") != std::string_view::npos)
    return {};
  for (char c : bg_image) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '_' || c == '-' || c == '.';
    if (!plain) return {};
  }
  return std::string(bg_image);
}

// ---- page
// ----------------------------------------------------------------------------------------

engine::Task PAGE_EventDungeon::PostInit() {
  m_DungeonList->Init(*this);
  m_DifficultyList->Init(*this);
  m_LoadingRoot->SetActive(false);
  if (TweenRotation* spin = m_LoadingIconAni.get()) spin->set_enabled(false);
  for (UIED_DetailBase* panel : DetailPanels()) panel->Init(*this);
  // The detail view and the separate cost panel exclude each other here. UnInit makes the same
  // choice, so what is released matches what was set up.
  if (m_DungeonInfo) {
    m_DungeonInfo->Init(*this);
  } else if (m_EventDungeonCost) {
    m_EventDungeonCost->Init();
  }
  if (auto* script = gameObject().GetComponent<Dialogue_EventDungeon>()) {
    // The script is given a bare pointer and the page owns the host, so mTutorialHost has to live
    // as long as the script may use it.
    mTutorialHost = std::make_shared<EventDungeonTutorialHost>(*this);
    script->set_Host(mTutorialHost.get());
  }
  // Holds back the reset check in Update until the first list answer has arrived.
  mPauseTimeUpdate = true;
  co_await engine::NextFrame{};
}

void PAGE_EventDungeon::Begin() {
  PageBase::Begin();
  Loading(true);
  const ValueArray& params = Params();
  // Both parameters are optional: the first carries the result of a failed start and leads to a
  // message, the second the dungeon to preselect. If the second is missing, 0 is passed, which
  // RowToSelect treats as no preference.
  if (const auto* result = params.empty() ? nullptr : params[0].As<eEventDungeonStartResult>()) {
    if (*result == eEventDungeonStartResult::GameItemNotEnough) Toast("COMMON_NotEnoughGameItem");
    if (*result == eEventDungeonStartResult::TimeNotAvailable)
      Toast("PAGE_EventDungeon_TimNotAvailable");
  }
  const int32_t* preferred = params.size() > 1 ? params[1].As<int32_t>() : nullptr;
  GetDungeonList(preferred != nullptr ? *preferred : 0);
  if (DialogueManager* dialogue = DialogueManager::Find()) dialogue->CheckAllDialogue();
}

void PAGE_EventDungeon::UnInit() {
  if (m_DungeonList) m_DungeonList->UnInit();
  if (m_DifficultyList) m_DifficultyList->UnInit();
  for (UIED_DetailBase* panel : DetailPanels()) panel->UnInit();
  if (m_DungeonInfo) {
    m_DungeonInfo->UnInit();
  } else if (m_EventDungeonCost) {
    m_EventDungeonCost->UnInit();
  }
  // The script lets go of the host before the host is released, otherwise it would keep a dangling
  // pointer.
  if (auto* script = gameObject().GetComponent<Dialogue_EventDungeon>()) script->set_Host(nullptr);
  mTutorialHost.reset();
  PageBase::UnInit();
}

void PAGE_EventDungeon::Loading(bool play) {
  m_LoadingRoot->SetActive(play);
  // The detail view and the loading sign alternate, so old details are not visible while new ones
  // load.
  if (m_DungeonInfo) m_DungeonInfo->SetVisible(!play);
  if (TweenRotation* spin = m_LoadingIconAni.get()) {
    if (play) {
      spin->ResetToBeginning();
      spin->set_enabled(true);
      spin->PlayForward();
    } else {
      spin->set_enabled(false);
    }
  }
  if (play && m_LoadingTable) m_LoadingTable->Reposition();
}

engine::GameObject* PAGE_EventDungeon::ListRowOf(int32_t main_dungeon_idn) const {
  return m_DungeonList->RowOf(main_dungeon_idn);
}

void PAGE_EventDungeon::GetDungeonList(int32_t custom_select_idn) {
  // Kept in a member because the selection can only be made once the answer is there.
  tempCustomSelectDungeonIDN = custom_select_idn;
  C2G_EventDungeonListGet request;
  request.reqeust_all = PlayerEventDungeonData::Instance().IsListUpdateAll();
  engine::Ref<PAGE_EventDungeon> self(this);
  Lock();
  const bool sent = PlayerNetwork::SendAwaited<C2G_EventDungeonListGet, G2C_EventDungeonListGetAck>(
      request, [self](const G2C_EventDungeonListGetAck& ack) {
        if (self) {
          self->G2C_EventDungeonListGetAckHandler(ack);
        } else {
          Unlock();
        }
      });
  // Covers a request that did not go out, for which the lock taken above would otherwise remain.
  if (!sent) Unlock();
}

void PAGE_EventDungeon::G2C_EventDungeonListGetAckHandler(const G2C_EventDungeonListGetAck&) {
  Unlock();
  // The answer itself is not read here. The list comes from PlayerEventDungeonData, which must
  // already hold the new entries when this runs.
  SetupDungeonList(tempCustomSelectDungeonIDN);
  mPauseTimeUpdate = false;
  if (DialogueManager* dialogue = DialogueManager::Find())
    dialogue->CustomEvent("EventDungeonListGetAck", this);
}

void PAGE_EventDungeon::SetupDungeonList(int32_t preferred_idn) {
  const PlayerEventDungeonData& events = PlayerEventDungeonData::Instance();
  if (!events.ListCached()) {
    if (m_DungeonInfo) {
      m_DungeonInfo->SetTitle("PAGE_EventDungeon_ListEmpty", 0);
    } else {
      m_DungeonTitle->set_text(GlobalData::GetLocalizeText("PAGE_EventDungeon_ListEmpty"));
    }
    m_DungeonList->UpdateList({});
    m_DungeonList->SetVisible(false);
    m_DifficultyList->SetVisible(false);
    if (m_EventDungeonCost) m_EventDungeonCost->Clear();
    Loading(true);
    // Without a current record OnReadyClicked returns early, so no dungeon can be entered while
    // there is no list.
    mCurrData.reset();
    return;
  }
  m_DungeonList->UpdateList(OpenDungeons(*events.ListCached(), TolvTime::REAL_TIME()));
  m_DungeonList->SetVisible(true);
  // The rows exist once the list has laid them out; the selection marks them.
  m_DungeonList->SetSelectedDungeon(
      RowToSelect(ShownList(), preferred_idn, events.LAST_SELECTED_LIST_DUNGEON_IDN));
}

void PAGE_EventDungeon::OnSelectedDungeon(int index) {
  if (index < 0 || index >= static_cast<int>(ShownList().size())) return;
  PlayerEventDungeonData& events = PlayerEventDungeonData::Instance();
  const int32_t main = ShownList()[static_cast<size_t>(index)].dungeon_idn;
  // Remembers the main dungeon so that RowToSelect can return to it when the list is loaded again
  // without a preference.
  events.LAST_SELECTED_LIST_DUNGEON_IDN = main;
  if (const CS_EventDungeonData* cached = events.GetDungeonData(main)) {
    Loading(false);
    const CS_EventDungeonData copy = *cached;
    m_DifficultyList->UpdateInfo(copy);
    return;
  }
  Loading(true);
  C2G_EventDungeonDataGet request;
  request.event_dungeon_idn = main;
  // The answer handler looks the record up under this number, so it is set before the request is
  // sent.
  mRequestedDungeonIDN = main;
  engine::Ref<PAGE_EventDungeon> self(this);
  Lock();
  const bool sent = PlayerNetwork::SendAwaited<C2G_EventDungeonDataGet, G2C_EventDungeonDataGetAck>(
      request, [self](const G2C_EventDungeonDataGetAck& ack) {
        if (self) {
          self->G2C_EventDungeonDataGetAckHandler(ack);
        } else {
          Unlock();
        }
      });
  if (!sent) Unlock();
}

void PAGE_EventDungeon::G2C_EventDungeonDataGetAckHandler(const G2C_EventDungeonDataGetAck& ack) {
  Unlock();
  Loading(false);
  // An empty answer ends the loading state but leaves the previously shown details and current
  // record untouched.
  if (!ack.event_dungeon_data_list || ack.event_dungeon_data_list->empty()) return;
  if (const CS_EventDungeonData* data =
          PlayerEventDungeonData::Instance().GetDungeonData(mRequestedDungeonIDN)) {
    const CS_EventDungeonData copy = *data;
    m_DifficultyList->UpdateInfo(copy);
  }
}

void PAGE_EventDungeon::RefreshDetailContents(const CS_EventDungeonData& data) {
  // Set before the dungeon list is refreshed below, because the rows read the current record in
  // Setup to choose their title and mark.
  mCurrData = data;
  mSelectedListDungeonIDN = data.dungeon_idn;
  const PlayerEventDungeonData& events = PlayerEventDungeonData::Instance();
  const CS_EventDungeonDataShort* main = nullptr;
  const CS_EventDungeonDataShort* own = events.GetEventDungeonDataShort(data.dungeon_idn, main);
  if (m_DungeonInfo) {
    m_DungeonInfo->UpdateInfo(&data);
  } else {
    m_DungeonTitle->set_text(PlayerEventDungeonData::GetDungeonName(own, main));
  }
  m_DungeonDescription->set_text(PlayerEventDungeonData::GetDungeonDescription(own, main));
  // Starts as the shown record and is replaced only when a linked difficulty has both limits at 0.
  // If 102 belongs to main 100 and has none, mMainData becomes the record of 100; with a daily
  // maximum of 2 it stays 102. If the main record is not cached, the difficulty's own is kept.
  mMainData = data;
  // A difficulty without limits of its own shares its main dungeon's counts.
  if (data.is_linked_dungeon && data.entrance_data.daily_max_enter == 0 &&
      data.entrance_data.time_max_enter == 0) {
    if (const CS_EventDungeonData* mainData = events.GetDungeonData(data.main_dungeon_idn))
      mMainData = *mainData;
  }
  m_DungeonList->Refresh();
  for (UIED_DetailBase* panel : DetailPanels()) panel->UpdateInfo(&data);
  if (!m_DungeonInfo && m_EventDungeonCost) m_EventDungeonCost->Setup(data.entrance_data);
  if (m_EnterBtn) m_EnterBtn->Setup(*this, data);
}

// Leaves out panels that are not present, so callers can loop without null checks. Init,
// UpdateInfo and UnInit all go through this list and therefore reach the same set as long as
// m_DungeonInfo does not change.
std::vector<UIED_DetailBase*> PAGE_EventDungeon::DetailPanels() const {
  std::vector<UIED_DetailBase*> panels;
  // The monsters, rewards and paid items are the detail view's when there is one.
  const bool own = !m_DungeonInfo;
  for (UIED_DetailBase* panel :
       {static_cast<UIED_DetailBase*>(own ? m_Monster.get() : nullptr),
        static_cast<UIED_DetailBase*>(own ? m_Reward.get() : nullptr),
        static_cast<UIED_DetailBase*>(own ? m_PaidGameItem.get() : nullptr),
        static_cast<UIED_DetailBase*>(m_EnterCondition.get()),
        static_cast<UIED_DetailBase*>(m_EntranceTime.get()),
        static_cast<UIED_DetailBase*>(m_WinCondition.get())}) {
    if (panel != nullptr) panels.push_back(panel);
  }
  return panels;
}

void PAGE_EventDungeon::OnReadyClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  if (!mCurrData) return;
  engine::Ref<PAGE_EventDungeon> self(this);
  // The entry check reports back through a callback that may find the page gone, hence the Ref.
  // Only an answer of 1 leads on to the next page.
  PlayerEventDungeonData::Instance().CheckDungeonEntry(mCurrData->dungeon_idn, [self](int button) {
    if (self) self->OnCheckCallback(button);
  });
}

void PAGE_EventDungeon::OnCheckCallback(int button) {
  if (button != 1) return;
  // This is the number of the shown record, which can be a difficulty, unlike
  // LAST_SELECTED_LIST_DUNGEON_IDN with its main dungeon. For difficulty 102 of 100 they hold 102
  // and 100. It is stored before the page change.
  PlayerEventDungeonData::Instance().LAST_SELECTED_DUNGEON_IDN = mSelectedListDungeonIDN;
  if (GameMain* main = GameMain::Instance())
    main->LoadPage("PAGE_Support", {eBattleMode::EventDungeon});
}

void PAGE_EventDungeon::Update() {
  if (mPauseTimeUpdate) return;
  tmpOneSecondsChek += engine::Time::unscaledDeltaTime();
  if (tmpOneSecondsChek < 1.0f) return;
  tmpOneSecondsChek = 0.0f;
  if (PlayerEventDungeonData::Instance().IsNeedReset()) {
    // Paused before the request so the check does not send another one each second while the
    // answer is pending; the list answer lifts the pause. Passing 0 lets the last selected dungeon
    // be chosen again.
    mPauseTimeUpdate = true;
    GetDungeonList(0);
  }
}
