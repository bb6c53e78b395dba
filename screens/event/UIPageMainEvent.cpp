/*
 * Fills a sliding icon group with event buttons and turns a tap into a popup, fetching from the
 * server first where needed. UpdateButtons picks the entries for the menu's kind and AddButton
 * places them on reused buttons, whose taps arrive in OnEventClicked. From there progress entries
 * go through FetchValueEvents, and the rest go through a fetch or straight to OpenEventPopup,
 * which reads PlayerEventData. The last clicked IDN and the last fetch time decide whether a fetch
 * is due, and Open resets both. The input lock taken before a request must be released on the
 * answer and on a failed send alike.
 */
#include "screens/event/UIPageMainEvent.h"

#include <string>

#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "data/LocalizeText.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIPanel.h"
#include "kvl/data/Format.h"
#include "net/messages/EventMissionMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerEventData.h"
#include "player/PlayerNetwork.h"
#include "screens/event/EventTakeSteps.h"
#include "screens/event/POPUP_Event.h"
#include "screens/event/POPUP_EventProgress.h"
#include "screens/event/POPUP_TimeEvent.h"
#include "screens/event/POPUP_WeekAttendance.h"
#include "screens/home/UIMainGroupButton.h"
#include "screens/home/UIPageMainSlidingTemplate.h"
#include "ui/SoundPort.h"
#include "ui/UIIcon.h"

using namespace event_steps;

// The kind decides what UpdateButtons lists, so it is stored before the base Init runs. The
// override that takes a callback ignores it and comes here with the stored kind.
void UIPageMainEvent::Init(PAGE_Main* main_page, ePageMainEventType main_type) {
  mMainType = main_type;
  UIPageMainSlidingMenu::Init(main_page, nullptr);
}

bool UIPageMainEvent::Open() {
  if (!UIPageMainSlidingMenu::Open()) return false;
  // The next tap fetches again.
  mLastClickedEventIDN = 0;
  // The earliest time counts as long ago, so the day check in OnEventClicked cannot pass until a
  // fetch has set a real time.
  mLastGetTime = KVL::DateTime::MinValue();
  return true;
}

// Fills the slot that belongs to index and moves index on, so the caller can chain calls without
// counting. The slot is the distance from the start index: with a start of 21, index 22 is slot 1.
// A button is instantiated when that slot has none yet, which keeps repeated updates from adding
// copies.
void UIPageMainEvent::AddButton(int idn, std::string_view title, const std::string& icon,
                                int& index) {
  const size_t slot = static_cast<size_t>(index - m_AddButtonStartIndex);
  UIMainGroupButton* button = slot < mBtnList.size() ? mBtnList[slot].get() : nullptr;
  if (button == nullptr) {
    engine::GameObject& copy =
        engine::Instantiate(m_GroupBtnDefault->gameObject(), &m_IconGrid->transform());
    button = copy.GetComponent<UIMainGroupButton>();
    mBtnList.emplace_back(button);
  }
  // The button keeps this callback, so it holds a Ref that is tested before use instead of a bare
  // this.
  engine::Ref<UIPageMainEvent> self(this);
  button->Setup(idn, title, icon, false, index, [self](int id) {
    if (self) self->OnEventClicked(id);
  });
  button->gameObject().SetActive(true);
  ++index;
}

void UIPageMainEvent::UpdateButtons() {
  // Buttons from the previous listing are emptied first; AddButton reactivates those it fills, and
  // the surplus stays hidden when the list has become shorter.
  SetEmptyAllButtons();
  int index = m_AddButtonStartIndex;
  const bool attendance = mMainType == ePageMainEventType::Attendance;
  PlayerData& account = PlayerData::Instance();
  if (attendance &&
      account.HasFlag_CheckUpdateData(eCheckUpdateDataFlag::HasEventPlayerRewardTake)) {
    AddButton(kRewardTakeIDN, GlobalData::GetLocalizeText("Main_RewardEvent"), "icon_event_reward",
              index);
  }
  if (!attendance &&
      account.HasFlag_CheckUpdateData(eCheckUpdateDataFlag::HasEventPlayerRewardValue)) {
    AddButton(kProgressIDN, GlobalData::GetLocalizeText("Main_ValueEvent"), "icon_event_value",
              index);
  }
  for (const CS_PlayerRewardEventNameData& entry :
       PlayerEventData::Instance().RewardEventNameList()) {
    const bool progress = entry.event_type == ePlayerEventType::RewardValue;
    // Skips an entry when both flags agree. A weekly event has progress false, so the attendance
    // menu (true) lists it and the event menu (false) skips it; a RewardValue event goes the other
    // way round.
    if (progress == attendance) continue;
    AddButton(entry.event_idn, entry.event_title, KVL::Format("icon_event_{0}", entry.icon_id),
              index);
  }
  UIPageMainSlidingMenu::UpdateButtons();
}

void UIPageMainEvent::OnEventClicked(int idn) {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  // The previous IDN is read before it is overwritten, because the check below needs to know
  // whether something was tapped since Open.
  const int previous = mLastClickedEventIDN;
  mLastClickedEventIDN = idn;
  if (idn == kProgressIDN) {
    FetchValueEvents(0);
    return;
  }
  // A progress event is shown by the progress popup, which its values need fetched.
  if (IsProgressEvent(idn)) {
    FetchValueEvents(idn);
    return;
  }
  // Both tests matter. After Open the previous IDN is 0, so the first tap fetches. If a progress
  // entry was tapped first, the IDN is no longer 0 but the fetch time is still the earliest one,
  // so the next reward tap fetches too.
  if (previous != 0 && TolvTime::CalcDaysFromNow(mLastGetTime) < 1) {
    OpenEventPopup(idn);
    return;
  }
  mLastGetTime = TolvTime::REAL_TIME();
  engine::Ref<UIPageMainEvent> self(this);
  Lock();
  if (!PlayerNetwork::SendAwaited<C2G_PlayerEventGet, G2C_PlayerEventGetAck>(
          C2G_PlayerEventGet{}, [self, idn](const G2C_PlayerEventGetAck&) {
            // Unlocked before self is tested, so the lock is released even when the menu has gone
            // while the request was under way.
            Unlock();
            if (self) self->OpenEventPopup(idn);
          })) {
    // Nothing was fetched: the next tap asks again.
    mLastGetTime = KVL::DateTime::MinValue();
    Unlock();
  }
}

bool UIPageMainEvent::IsProgressEvent(int idn) {
  for (const CS_PlayerRewardEventNameData& entry :
       PlayerEventData::Instance().RewardEventNameList()) {
    if (entry.event_idn == idn) return entry.event_type == ePlayerEventType::RewardValue;
  }
  // The fixed entries have no row in the name list, so kRewardTakeIDN ends up here and follows the
  // reward path.
  return false;
}

// Sends a request on each call, with no day limit. The answer callback captures the IDN alone, so
// the popup does not depend on this menu still existing.
void UIPageMainEvent::FetchValueEvents(int select_idn) {
  Lock();
  if (!PlayerNetwork::SendAwaited<C2G_PlayerEventValueGet, G2C_PlayerEventValueGetAck>(
          C2G_PlayerEventValueGet{}, [select_idn](const G2C_PlayerEventValueGetAck&) {
            Unlock();
            // With no progress event stored after the answer, the tap ends without a popup.
            if (PlayerEventData::Instance().HasValueEvent())
              POPUP_EventProgress::OpenPopup(nullptr, select_idn);
          })) {
    Unlock();
  }
}

// Opens from stored data alone, so the fetch must come first. An IDN that is not stored, or an
// event of a type not handled below, opens nothing.
void UIPageMainEvent::OpenEventPopup(int idn) {
  PlayerEventData& events = PlayerEventData::Instance();
  if (idn == kRewardTakeIDN) {
    if (events.HasRewardEvent(ePlayerEventType::RewardTake)) POPUP_Event::OpenPopup(nullptr);
    return;
  }
  const CS_PlayerEventData* event = events.GetEventData(idn);
  if (event == nullptr) return;
  if (event->event_type == ePlayerEventType::DailyTimeRewardTake) {
    POPUP_TimeEvent::OpenPopup(*event, nullptr);
  } else if (event->event_type == ePlayerEventType::WeeklyRewardTake) {
    POPUP_WeekAttendance::OpenPopup(*event, nullptr);
  }
}

void UIPageMainEvent::OnValueEventClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  FetchValueEvents(0);
}

void UIPageMainEvent::OnCafeEventClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
}

void UIPageMainEvent::UnInit() {
  UIPageMainSlidingMenu::UnInit();
}

// ---- the template

UIPageMainEvent& BuildUIPageMainEvent(const engine::TemplateNode& node,
                                      ePageMainEventType main_type) {
  using namespace template_parts;
  UIPageMainEvent& menu = SlidingGroup<UIPageMainEvent>(node);
  // Set directly because Init has not run yet; a later Init with a kind replaces it.
  menu.mMainType = main_type;
  // Each button takes its taps.
  engine::TemplateNode button(menu.m_GroupBtnDefault->gameObject());
  // Collider and click go on the default button, which AddButton instantiates, so the copies come
  // with both.
  Collider(*button.object().GetComponent<UISprite>());
  UIButton& tap = button.Add<UIButton>();
  EventDelegate::Add(tap.onClick, EventDelegate(menu.m_GroupBtnDefault.get(), "OnBtnClicked"));
  // The fixed entries above the row: on the background, they show and take taps only while the
  // menu is open.
  engine::TemplateNode background(menu.m_BackGround->gameObject());
  // Builds one fixed entry as a 100 by 80 button with icon and label. At x 60 and 170 the two
  // buttons span 10 to 110 and 120 to 220, leaving a gap of 10. The method is given by name and
  // must be listed in ENGINE_METHODS.
  const auto fixed = [&](const char* name, float x, const char* method, const char* icon,
                         const char* key) {
    engine::TemplateNode node =
        ClickButton(background, name, {x, 100, 0}, 100, 80, 12, menu, method);
    UISprite& picture = Widget<UISprite>(Child(node, "Icon", {0, 8, 0}), 64, 64, 13);
    picture.set_spriteName(icon);
    UILabel& label = Widget<UILabel>(Child(node, "Label", {0, -40, 0}), 100, 24, 14);
    label.gameObject().AddComponent<LocalizeText>().m_Key = key;
    menu.m_Objects.emplace_back(&node.object());
  };
  fixed("Btn_ValueEvent", 60, "OnValueEventClicked", "icon_event_value", "Main_ValueEvent");
  fixed("Btn_CafeEvent", 170, "OnCafeEventClicked", "icon_event_cafe", "Main_CafeEvent");
  return menu;
}

namespace {

// The menu as a template of its own: the root brings its own panel, since no page is there to
// supply one.
void BuildPageMainEvent(engine::TemplateBuilder& b) {
  engine::TemplateNode root = b.Root("UIPageMainEvent").Layer(template_parts::kUILayer);
  root.Add<UIPanel>();
  BuildUIPageMainEvent(root, ePageMainEventType::Attendance);
}

}  // namespace

void RegisterUIPageMainEventTemplate() {
  engine::TemplateRegistry::Register(UIPageMainEvent::kTemplate, BuildPageMainEvent);
}
