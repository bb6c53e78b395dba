// PAGE_Main's run-time button lists: the day missions of the left column and the reward-event and
// user-event buttons of the foldable event list. Buttons are kept from one refresh to the next and
// only set up again when what they show changed.
#include <algorithm>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UITable.h"
#include "engine/ui/YarrowTools.h"
#include "kvl/data/EnumNames.h"
#include "kvl/data/Format.h"
#include "net/messages/CS_PlayerEventData.h"
#include "net/messages/CS_PlayerRewardEventNameData.h"
#include "net/messages/CS_PlayerUEventNameData.h"
#include "net/messages/CS_UEventDayMissionInfo.h"
#include "net/messages/EventMissionMessages.h"
#include "player/PlayerCardData.h"
#include "player/PlayerData.h"
#include "player/PlayerEventData.h"
#include "player/PlayerNetwork.h"
#include "screens/home/HomeAccount.h"
#include "screens/home/HomeScreensPort.h"
#include "screens/home/PAGE_Main.h"
#include "screens/home/UIMainCustomIconBtn.h"
#include "screens/home/UIMainGroupButton.h"
#include "screens/home/UIMainPageFolderableIcon.h"
#include "ui/IconAlarmManager.h"
#include "ui/SoundPort.h"

namespace {

// The card model's deck-guide list, built from the login's guides, holds any guide.
bool HasCardDeckGuides() {
  // The list is made before it is read, so the answer reflects the guides the card model holds at
  // this moment.
  PlayerCardData& cards = PlayerCardData::Instance();
  cards.MakeCardDeckGuideList();
  return !cards.mCardDeckGuideList().empty();
}

// Pairs with Unlock. A request locks before it is sent and unlocks in its answer, or at once when
// the send reports false. Without a GameMain both do nothing.
void Lock() {
  if (GameMain* main = GameMain::Instance()) main->LockInput();
}

void Unlock() {
  if (GameMain* main = GameMain::Instance()) main->UnlockInput();
}

// Turns an event's icon id into its sprite name: "5" gives "icon_event_5".
std::string EventIcon(std::string_view iconId) {
  return KVL::Format("icon_event_{0}", iconId);
}

}  // namespace

// Pads to three digits so that sorting by name follows the slot order: 7 gives "007" and 12 gives
// "012", while a bare "12" would sort before "7".
std::string PAGE_Main::DayMissionButtonName(int index) {
  return KVL::Format("{0:00#}", index);
}

// ---- day missions ----

void PAGE_Main::UpdateMainUILeftWidget() {
  // Ended missions leave the model first, because the count and the slot positions below are taken
  // from what remains. When the second of three missions ends, the third moves up into its slot.
  PlayerEventData& events = PlayerEventData::Instance();
  events.RemoveExpiredDayMissions();
  const std::vector<CS_UEventDayMissionInfo>& missions = events.UEventDayMissionInfoList();
  const KVL::DateTime now = TolvTime::REAL_TIME();
  const size_t count = missions.size();
  engine::Ref<PAGE_Main> self(this);
  for (size_t i = 0; i < count; ++i) {
    const CS_UEventDayMissionInfo& mission = missions[i];
    UIMainCustomIconBtn* button = GetCustomBtn(static_cast<int>(i));
    // The idn alone decides whether a button is set up again. The call to GetCustomBtn has already
    // made the button active, so a skipped one is still shown.
    if (button == nullptr || button->IDN() == mission.uevent_idn) continue;
    const bool ballon =
        mission.IsActive(now) && events.IsEnableTalkBallonUDayMissionEvent(mission.uevent_idn);
    button->Setup(
        [self](int idn) {
          if (self) self->OnUEventCustomButtonClickCallback(idn);
        },
        mission.uevent_idn, mission.icon_name.value_or(""), mission.icon_text.value_or(""), ballon);
  }
  // Buttons beyond the missions: the template when there is none, and every extra one.
  const size_t total = mUEventDayMissionList.size() + 1;
  // The template is slot 0 and copy n - 1 is slot n, hence the extra one in the total. With two
  // missions and two copies, total is 3 and just slot 2 is cleared; with no mission the loop
  // starts at the template.
  for (size_t index = count; index < total; ++index) {
    UIMainCustomIconBtn* button =
        index == 0 ? m_UEventDayMission.get() : mUEventDayMissionList[index - 1].get();
    if (button == nullptr) continue;
    // Clearing also drops the idn, so a later refresh that brings the same mission back to this
    // slot sets the button up again.
    button->Clear();
    button->SetActive(false);
  }
  // Runs after the slots are filled, since the deck-guide check looks for its mission among the
  // buttons' idns.
  UpdateDeckGuideIcon();
  m_Table_UEvent->Reposition();
  m_Grid_DayMission->gameObject().SetActive(count > 0);
  if (count > 0) m_Grid_DayMission->Reposition();
  HomeScreensPort::Get().CheckForcedDialogue(eFORCED_DIALOGUE_TYPE::EventDailyMission);
}

// Returns the button of a slot, switched on. Slot 0, or a lower index, is the template itself;
// later slots are copies made on demand and kept, so index 3 on an empty list creates "001", "002"
// and "003".
UIMainCustomIconBtn* PAGE_Main::GetCustomBtn(int index) {
  if (index < 1) {
    m_UEventDayMission->SetActive(true);
    m_UEventDayMission->gameObject().set_name(DayMissionButtonName(0));
    return m_UEventDayMission.get();
  }
  while (mUEventDayMissionList.size() < static_cast<size_t>(index)) {
    engine::GameObject* copy =
        YarrowTools::AddChild(&m_Grid_DayMission->gameObject(), &m_UEventDayMission->gameObject());
    copy->set_name(DayMissionButtonName(static_cast<int>(mUEventDayMissionList.size()) + 1));
    auto* button = copy->GetComponent<UIMainCustomIconBtn>();
    // The template may already show a mission when it is copied, so the copy is emptied before its
    // idn is compared with anything.
    button->Clear();
    mUEventDayMissionList.emplace_back(button);
  }
  UIMainCustomIconBtn* button = mUEventDayMissionList[index - 1].get();
  button->SetActive(true);
  return button;
}

// Looks just at the slots in use, one per mission in the model, and reads the idns the buttons
// were given. The answer is therefore right once UpdateMainUILeftWidget has filled the slots; null
// means no button carries the idn.
UIMainCustomIconBtn* PAGE_Main::GetCustomBtnFromIDN(int idn) {
  const size_t count = PlayerEventData::Instance().UEventDayMissionInfoList().size();
  for (size_t index = 0; index < count; ++index) {
    UIMainCustomIconBtn* button = index == 0 ? m_UEventDayMission.get()
                                             : (index - 1 < mUEventDayMissionList.size()
                                                    ? mUEventDayMissionList[index - 1].get()
                                                    : nullptr);
    if (button != nullptr && button->IDN() == idn) return button;
  }
  return nullptr;
}

void PAGE_Main::OnUEventCustomButtonClickCallback(int idn) {
  PlayerEventData::Instance().LoadUEventDayMission(idn, {});
}

// ---- the event list's buttons ----

UIMainGroupButton* PAGE_Main::GroupButtonSlot(std::vector<engine::Ref<UIMainGroupButton>>& list,
                                              size_t slot) {
  // Grows the list up to the slot and never shrinks it, so a shorter refresh must retire the
  // surplus buttons itself. The returned pointer is the button, not the list entry, and stays good
  // when the vector grows.
  while (list.size() <= slot) {
    engine::GameObject* copy =
        YarrowTools::AddChild(&m_Table_UEvent->gameObject(), &m_GroupBtnDefault->gameObject());
    list.emplace_back(copy->GetComponent<UIMainGroupButton>());
  }
  return list[slot].get();
}

// Marks the icon as wanted and shows it if the list is unfolded. Setup runs for an icon already
// listed too, so a refresh applies the current fold state; the search keeps repeated refreshes
// from listing it twice.
void PAGE_Main::AddFolderable(UIMainPageFolderableIcon* icon) {
  if (icon == nullptr) return;
  icon->Setup(true, !mIsUEventIconListFolded);
  if (std::find(mUEventRightFolderableList.begin(), mUEventRightFolderableList.end(), icon) ==
      mUEventRightFolderableList.end())
    mUEventRightFolderableList.emplace_back(icon);
}

// The folder arrow walks this list, so an icon taken out of it is no longer switched on when the
// event list unfolds.
void PAGE_Main::RemoveFolderable(UIMainPageFolderableIcon* icon) {
  if (icon == nullptr) return;
  std::erase_if(
      mUEventRightFolderableList,
      [icon](const engine::Ref<UIMainPageFolderableIcon>& entry) { return entry == icon; });
}

// The index serves as both the button's sorting name and its slot: with ATTENDANCE_BEGIN_IDX at
// 200, index 203 is slot 3. An index below the start is ignored.
void PAGE_Main::AddAttendanceButton(int idn, std::string_view title, std::string_view icon,
                                    int index) {
  const int slot = index - ATTENDANCE_BEGIN_IDX;
  if (slot < 0) return;
  UIMainGroupButton* button = GroupButtonSlot(mAttendacneButtonList, static_cast<size_t>(slot));
  engine::Ref<PAGE_Main> self(this);
  button->Setup(idn, title, icon, PlayerEventData::Instance().CheckAlarm(idn), index,
                [self](int id) {
                  if (self) self->OnAttendanceRewardClickCallback(id);
                });
  AddFolderable(button->m_Folderable.get());
}

// Fills the slots without gaps. With the reward flag set, the general button takes 200 and three
// events take 201 to 203; without it the first event moves to 200.
void PAGE_Main::UpdateFolderableAttendenceIcon() {
  size_t slot = 0;
  if (PlayerData::Instance().HasFlag_CheckUpdateData(
          eCheckUpdateDataFlag::HasEventPlayerRewardTake)) {
    // The general button stands for no single event, so it carries -1, which OpenRewardEventPopup
    // treats apart from real idns.
    AddAttendanceButton(-1, GlobalData::GetLocalizeText("Main_RewardEvent"), "icon_event_reward",
                        ATTENDANCE_BEGIN_IDX);
    ++slot;
  }
  for (const CS_PlayerRewardEventNameData& event :
       PlayerEventData::Instance().RewardEventNameList()) {
    AddAttendanceButton(event.event_idn, event.event_title, EventIcon(event.icon_id),
                        ATTENDANCE_BEGIN_IDX + static_cast<int>(slot));
    ++slot;
  }
  // Slots left over from a longer list are marked unwanted and hidden, then leave the fold list;
  // the buttons stay for reuse.
  for (; slot < mAttendacneButtonList.size(); ++slot) {
    UIMainGroupButton* button = mAttendacneButtonList[slot].get();
    if (button->m_Folderable) button->m_Folderable->Setup(false, false);
    RemoveFolderable(button->m_Folderable.get());
  }
  m_Table_UEvent->Reposition();
}

// Names count down from the start index: four events get 104, 103, 102 and 101. These buttons
// share a table with the reward events, whose names start at 200, so up to 99 user events keep the
// two ranges apart.
void PAGE_Main::UpdateFolderableUEventIcon() {
  const auto& events = PlayerEventData::Instance().UEventNameList();
  const size_t count = events ? events->size() : 0;
  engine::Ref<PAGE_Main> self(this);
  for (size_t i = 0; i < count; ++i) {
    const CS_PlayerUEventNameData& event = (*events)[i];
    UIMainGroupButton* button = GroupButtonSlot(mUEventButtonList, i);
    // The first entry gets the highest name, so that the table, sorting by name, lists it last.
    button->Setup(event.event_idn, event.event_title, EventIcon(event.icon_id),
                  event.is_take_enable, UEVENT_BEGIN_IDX + static_cast<int>(count - i),
                  [self](int id) {
                    if (self) self->OnUEventShortCutClickCallback(id);
                  });
    AddFolderable(button->m_Folderable.get());
  }
  for (size_t slot = count; slot < mUEventButtonList.size(); ++slot) {
    UIMainGroupButton* button = mUEventButtonList[slot].get();
    // A slot beyond the current events is emptied but keeps its button, which GroupButtonSlot
    // hands out again when the list grows.
    button->SetupEmpty();
    RemoveFolderable(button->m_Folderable.get());
  }
  m_Table_UEvent->Reposition();
}

// ---- clicks ----

void PAGE_Main::OnAttendanceRewardClickCallback(int eventIdn) {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  mLastClickedEventIDN = eventIdn;
  engine::Ref<PAGE_Main> self(this);
  if (eventIdn == -2) {
    Lock();
    const bool sent =
        PlayerNetwork::SendAwaited<C2G_PlayerEventValueGet, G2C_PlayerEventValueGetAck>(
            C2G_PlayerEventValueGet{}, [self](const G2C_PlayerEventValueGetAck&) {
              Unlock();
              if (!self || !PlayerEventData::Instance().HasValueEvent()) return;
              HomeScreensPort::Get().OpenEventProgress([self](int, const ValueArray&) {
                if (!self) return;
                self->UpdateFolderableUEventIcon();
                self->UpdateFolderableAttendenceIcon();
              });
            });
    if (!sent) Unlock();
    return;
  }
  // MinValue means nothing has been fetched yet. Data less than a day old is used as it is, so the
  // popup opens without a request.
  if (mLastGetTime != KVL::DateTime::MinValue() && TolvTime::CalcDaysFromNow(mLastGetTime) < 1) {
    OpenRewardEventPopup(eventIdn);
    return;
  }
  mLastGetTime = TolvTime::REAL_TIME();
  // The lock comes before the send because the answer may run inside SendAwaited; locking
  // afterwards would leave the input locked with no Unlock to follow.
  Lock();
  const bool sent = PlayerNetwork::SendAwaited<C2G_PlayerEventGet, G2C_PlayerEventGetAck>(
      C2G_PlayerEventGet{}, [self, eventIdn](const G2C_PlayerEventGetAck&) {
        // Unlocking precedes the page check, so the input is released even if the page has gone
        // while the request was out.
        Unlock();
        if (self) self->OpenRewardEventPopup(eventIdn);
      });
  if (!sent) {
    // Nothing was fetched: the next click asks again.
    mLastGetTime = KVL::DateTime::MinValue();
    Unlock();
  }
}

// Picks the popup from the event's type; an unknown idn or another type opens nothing. Closing the
// popup rebuilds both button lists, so they show what the models hold by then.
void PAGE_Main::OpenRewardEventPopup(int eventIdn) {
  engine::Ref<PAGE_Main> self(this);
  auto closed = [self](int, const ValueArray&) {
    if (!self) return;
    self->UpdateFolderableUEventIcon();
    self->UpdateFolderableAttendenceIcon();
  };
  PlayerEventData& events = PlayerEventData::Instance();
  HomeScreensPort& screens = HomeScreensPort::Get();
  if (eventIdn == -1) {
    if (events.HasRewardEvent(ePlayerEventType::RewardTake)) screens.OpenEvent(closed);
    return;
  }
  const CS_PlayerEventData* event = events.GetEventData(eventIdn);
  if (event == nullptr) return;
  if (event->event_type == ePlayerEventType::DailyTimeRewardTake) {
    screens.OpenTimeEvent(*event, closed);
  } else if (event->event_type == ePlayerEventType::WeeklyRewardTake) {
    screens.OpenWeekAttendance(*event, closed);
  }
}

// The button keeps just the idn, so the event is looked up again at the click; one that has left
// the list since does nothing. An event with a reward to take sends the request, and one without
// follows its shortcut, or passes null when it has none.
void PAGE_Main::OnUEventShortCutClickCallback(int eventIdn) {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  const auto& events = PlayerEventData::Instance().UEventNameList();
  if (!events) return;
  auto it = std::find_if(
      events->begin(), events->end(),
      [eventIdn](const CS_PlayerUEventNameData& e) { return e.event_idn == eventIdn; });
  if (it == events->end()) return;
  if (!it->is_take_enable) {
    if (GameMain* main = GameMain::Instance())
      main->ShortcutJump(it->shortcut_jump ? &*it->shortcut_jump : nullptr);
    return;
  }
  // The request copies what it needs from the list entry, and the answer captures the page alone,
  // so nothing still points into the model's list when that list is replaced.
  C2G_UEventRewardTake request;
  request.event_idn = it->event_idn;
  request.object_idx = it->object_idx;
  request.is_dcpass_reward = false;
  Lock();
  engine::Ref<PAGE_Main> self(this);
  const bool sent = PlayerNetwork::SendAwaited<C2G_UEventRewardTake, G2C_UEventRewardTakeAck>(
      request, [self](const G2C_UEventRewardTakeAck& answer) {
        Unlock();
        if (self) self->OnUEventRewardTakeAnswer(answer);
      });
  if (!sent) Unlock();
}

// A refusal shows a message keyed by the result's name, such as "PAGE_UEvent_TakeFail_Expired",
// and leaves the buttons as they are. After a success the rewards are shown first and the buttons
// are then rebuilt from the model.
void PAGE_Main::OnUEventRewardTakeAnswer(const G2C_UEventRewardTakeAck& answer) {
  if (answer.result != eUEventResult::Success) {
    if (AlarmManager* alarms = AlarmManager::Instance())
      alarms->Show("PAGE_UEvent_TakeFail_" + std::string(KVL::EnumText::ToString(answer.result)));
    return;
  }
  home_account::PresentRewards(answer.real_reward_list ? &*answer.real_reward_list : nullptr,
                               answer.reward_apply_data ? &*answer.reward_apply_data : nullptr);
  UpdateFolderableUEventIcon();
}

void PAGE_Main::OnUEventFolderableClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  // The flag flips first, since the arrows and the loop below both read it.
  mIsUEventIconListFolded = !mIsUEventIconListFolded;
  UpdateFolderArrows();
  IconAlarmManager::SimpleAlarmUpdate("main_folderbutton");
  for (const engine::Ref<UIMainPageFolderableIcon>& icon : mUEventRightFolderableList) {
    // Unfolding shows just the icons whose last Setup marked them as wanted.
    if (icon) icon->SetupActive(!mIsUEventIconListFolded && icon->DefaultSetActive());
  }
  m_Table_UEvent->Reposition();
}

void PAGE_Main::OnCardBookFolderableClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  mIsCardBookIconListFolded = !mIsCardBookIconListFolded;
  UpdateFolderArrows();
  IconAlarmManager::SimpleAlarmUpdate("card_folderbutton");
  // Same rule as for the event list, with a flag, list and table of its own, so folding one leaves
  // the other alone.
  for (const engine::Ref<UIMainPageFolderableIcon>& icon : CardBookRightFolderableList) {
    if (icon) icon->SetupActive(!mIsCardBookIconListFolded && icon->DefaultSetActive());
  }
  m_Table_CardBook->Reposition();
}

// Sets both arrows from their flags, mirrored while unfolded. The click handlers call it after
// changing a flag.
void PAGE_Main::UpdateFolderArrows() {
  using Flip = UIBasicSprite::Flip;
  m_UEventFolderableArrow->set_flip(mIsUEventIconListFolded ? Flip::Nothing : Flip::Horizontally);
  m_CardBookFolderableArrow->set_flip(mIsCardBookIconListFolded ? Flip::Nothing
                                                                : Flip::Horizontally);
}

// The icon needs the server's flag, the mission's button and at least one guide. The guide check
// comes last because it rebuilds the card model's list, and it is skipped when either of the
// others fails.
void PAGE_Main::UpdateDeckGuideIcon() {
  engine::GameObject* icon = FindIcon("Btn_DeckGuide");
  if (icon == nullptr) return;
  // The guide belongs to the day mission the daily-mission tutorial points at; the server's flag
  // still has to offer the icon.
  const bool wanted =
      HasAnyFlag(PlayerData::Instance().MainUIEtcIconFlags(), eMainUI_EtcIconFlag::DeckGuide) &&
      GetCustomBtnFromIDN(kDeckGuideDayMission) != nullptr && HasCardDeckGuides();
  if (auto* folderable = icon->GetComponent<UIMainPageFolderableIcon>()) {
    folderable->Setup(wanted, !mIsUEventIconListFolded);
    AddFolderable(folderable);
  } else {
    // An icon without the folderable component is not subject to folding and is simply switched.
    icon->SetActive(wanted);
  }
}
