/*
 * Runs a popup with two linked lists: choosing an event fills the second list with its steps, and
 * choosing a step changes the progress text on the event's row. OpenPopup packs the wanted event
 * id into a property record, Init copies the events that have values and wires the row callbacks,
 * and Begin refreshes the event list, whose row setup makes the first selection. The two current
 * ids are the state shared by row setup and click handling. Rows hold a reference to the popup and
 * pass clicks back to it. The builders at the end make the widget template.
 */
#include "screens/event/POPUP_EventProgress.h"

#include <string>
#include <utility>

#include "base/GlobalData.h"
#include "data/LocalizeText.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIPanel.h"
#include "net/messages/EnumInfo.h"
#include "player/PlayerEventData.h"
#include "ui/ListTemplateParts.h"
#include "ui/PopupManager.h"
#include "ui/SoundPort.h"
#include "ui/SpriteStates.h"
#include "ui/TemplateParts.h"
#include "ui/UIIcon.h"

namespace {

using S = ePlayerEventValueDataState;

// States are tested as flags, not for equality, so one value can count as both Success and
// Current.
bool Is(S state, S flag) {
  return HasAnyFlag(state, flag);
}

// Lets callers loop over an event without checking for a missing list. The result refers to the
// event's own list, or to one static empty vector, so it must not outlive the event passed in.
const std::vector<CS_PlayerEventValueData>& Values(const CS_PlayerEventData& event) {
  static const std::vector<CS_PlayerEventValueData> kNone;
  return event.value_list ? *event.value_list : kNone;
}

// The pointer leads into the event's own list and is good only while that event stays in place;
// null means that no value has this id.
const CS_PlayerEventValueData* FindValue(const CS_PlayerEventData& event, int32_t idx) {
  for (const CS_PlayerEventValueData& value : Values(event)) {
    if (value.idx == idx) return &value;
  }
  return nullptr;
}

// Rows past the view's length along the list's direction.
bool Overflows(const UIDraggablePanel2& list, int count) {
  const auto* panel = list.gameObject().GetComponent<UIPanel>();
  // Without a panel there is no view length to compare with, so the list counts as fitting and the
  // callers leave it at its head.
  if (panel == nullptr) return false;
  const bool across = list.Arrangement == UIDraggablePanel2::EArrangement::Horizontal;
  const float cell = across ? list.CellWidth : list.CellHeight;
  const float view = across ? panel->baseClipRegion().z : panel->baseClipRegion().w;
  // An exact fit is not an overflow. With cells of 120 in a view of 560, four rows need 480 and
  // fit, while five need 600 and overflow.
  return static_cast<float>(count) * cell > view;
}

}  // namespace

// ---- an event row

void UIPopupEventProgressContent::Init(POPUP_EventProgress& popup) {
  mPopup = &popup;
}

// After this a click still plays its sound but reaches no popup, and UpdateContentValue returns at
// once because the event copy is gone.
void UIPopupEventProgressContent::UnInit() {
  mPopup = nullptr;
  mEventData.reset();
  mEventIDN = 0;
}

void UIPopupEventProgressContent::Setup(const CS_PlayerEventData& event) {
  mEventIDN = event.event_idn;
  // The row keeps its own copy, and it has to be stored before UpdateContentValue below, which
  // reads the values from it.
  mEventData = event;
  POPUP_EventProgress::SetupIcon(*m_Icon, event);
  m_EventName->set_text(event.title);
  UpdateContentValue();
  // A row starts unlit whatever it showed before; the popup lights it afterwards if its event is
  // the selected one.
  SetSelected(false);
}

void UIPopupEventProgressContent::UpdateContentValue(const CS_PlayerEventValueData* value) {
  // The popup calls this on every other row when the selection moves, which can include rows that
  // have not been set up yet.
  if (!mEventData) return;
  if (value == nullptr) {
    // Without a given value the first one flagged Current wins, then the first in the list. With
    // an empty list the label keeps its text.
    const auto& values = Values(*mEventData);
    for (const CS_PlayerEventValueData& v : values) {
      if (Is(v.state, S::Current)) {
        value = &v;
        break;
      }
    }
    if (value == nullptr && !values.empty()) value = &values.front();
  }
  if (value == nullptr) return;
  // A maximum below 1 means an open count with no goal: 4 of 0 shows just 4. With a goal, 3 of 10
  // takes the plain progress text.
  if (value->max_value < 1) {
    m_Progress->set_text(
        GlobalData::GetLocalizeText("POPUP_EventProgress_ProgressCounting", value->value));
  } else if (value->value < value->max_value) {
    m_Progress->set_text(GlobalData::GetLocalizeText("POPUP_EventProgress_Progress", value->value,
                                                     value->max_value));
  } else {
    // The maximum is passed twice, so a value beyond the goal is shown as the goal: 12 of 10 reads
    // as 10 and 10.
    m_Progress->set_text(GlobalData::GetLocalizeText("POPUP_EventProgress_ProgressSuccess",
                                                     value->max_value, value->max_value));
  }
}

void UIPopupEventProgressContent::SetSelected(bool selected) {
  m_SelectedFrame->set_alpha(selected ? 1.0f : 0.0f);
}

void UIPopupEventProgressContent::OnClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (mPopup) mPopup->OnSelectedEvent(*this);
}

// ---- a value row

void UIPopupEventProgressValueContent::Init(POPUP_EventProgress& popup) {
  mPOPUP_EventProgress = &popup;
}

void UIPopupEventProgressValueContent::Setup(const CS_PlayerEventValueData& value) {
  mRewardIDX = value.idx;
  m_Title->set_text(value.title);
  // Success is tested first, so it wins if both result flags are set. The indexes follow the
  // sprite order given in ValueRow: 0 is fail, 1 is success.
  if (Is(value.state, S::Success)) {
    m_Result->set_activeIndex(1);
    m_Result->set_alpha(1.0f);
  } else if (Is(value.state, S::Failed)) {
    m_Result->set_activeIndex(0);
    m_Result->set_alpha(1.0f);
  } else {
    // With no result yet the mark is hidden by its alpha alone; the active index keeps whatever it
    // had.
    m_Result->set_alpha(0.0f);
  }
  // The glow follows the Current flag separately from the result, so a finished step can show its
  // mark and glow as well.
  SetSelected(Is(value.state, S::Current));
}

void UIPopupEventProgressValueContent::SetSelected(bool selected) {
  m_Shinng->set_alpha(selected ? 1.0f : 0.0f);
}

void UIPopupEventProgressValueContent::OnClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (mPOPUP_EventProgress) mPOPUP_EventProgress->OnSelectedValue(*this);
}

// ---- the popup

namespace {

// Carries the wanted event id from OpenPopup to Begin, which gets it back with a dynamic_cast; 0
// asks for no particular event.
class EventProgressProperty : public PopupProperty {
 public:
  int32_t m_SelectIDN = 0;
};

}  // namespace

void POPUP_EventProgress::OpenPopup(delegatePopupCallback close_callback, int32_t select_idn) {
  auto record = std::make_unique<EventProgressProperty>();
  record->m_SelectIDN = select_idn;
  record->m_PopupName = kPopupName;
  record->m_Callback = std::move(close_callback);
  // The manager takes ownership of the record. Without a manager nothing opens, and the record is
  // dropped together with the callback.
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(record));
}

void POPUP_EventProgress::SetupIcon(UIIcon& icon, const CS_PlayerEventData& event) {
  icon.SetupEventIcon(event.image_url.empty() ? std::string("value") : event.image_url);
}

void POPUP_EventProgress::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  PopupBase::Init(addedPanelDepth, std::move(property));
  // The popup works on copies, so pointers returned by Find stay good until this list is changed
  // here or cleared in UnInit.
  mEventList.clear();
  if (const auto& events = PlayerEventData::Instance().EventDataList()) {
    for (const CS_PlayerEventData& event : *events) {
      // Events without values are left out, so each listed event has at least one step to show.
      if (event.value_list && !event.value_list->empty()) mEventList.push_back(event);
    }
  }
  m_Title->SetText("POPUP_EventProgress_Title");
  m_Description->set_text("");
  // Zero means nothing is selected yet, which lets the first row that is set up select itself in
  // SetupEventRow.
  mCurrentEventIDN = 0;
  mCurrentValueIDX = 0;
  // The row callbacks capture this reference instead of a bare pointer, and test it before they
  // use the popup.
  engine::Ref<POPUP_EventProgress> self(this);
  m_EventScrollView->Init<UIPopupEventProgressContent>(
      static_cast<int>(mEventList.size()),
      [self](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* item = row->ItemComponent<UIPopupEventProgressContent>();
              item != nullptr && self)
            item->Init(*self);
        }
      },
      [](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* item = row->ItemComponent<UIPopupEventProgressContent>()) item->UnInit();
        }
      },
      [self](UIDraggablePanel2::Rows rows) {
        if (!self) return;
        for (DP2ListItemBase* row : rows) {
          // Rows that are not flagged keep their contents. Skipping them also matters because
          // setting up the selected event's row runs the whole selection again.
          if (!row->NeedRefresh) continue;
          if (auto* item = row->ItemComponent<UIPopupEventProgressContent>())
            self->SetupEventRow(*item, row->Index());
        }
      });
  // Only the setup function is bound here; the number of value rows is given later by each event
  // selection.
  m_ValueScrollView->InitBoundRows<UIPopupEventProgressValueContent>(
      *this, &POPUP_EventProgress::SetupValueRow);
}

void POPUP_EventProgress::Begin() {
  PopupBase::Begin();
  const auto* record = dynamic_cast<const EventProgressProperty*>(GetProperty());
  // A record of another type, or none, is treated like an id of 0: no event is asked for.
  const int32_t wanted = record != nullptr ? record->m_SelectIDN : 0;
  int wantedIndex = -1;
  for (size_t i = 0; i < mEventList.size(); ++i) {
    // An id that is not listed leaves the index at -1, and the popup then opens on the first
    // event.
    if (wanted != 0 && mEventList[i].event_idn == wanted) wantedIndex = static_cast<int>(i);
  }
  // The asked event's row selects itself when it is set up, instead of the first row.
  if (wantedIndex >= 0) mCurrentEventIDN = wanted;
  const int count = static_cast<int>(mEventList.size());
  // The current id has to be stored before this, because SetupEventRow compares each row with it.
  m_EventScrollView->Refresh(count);
  // Index 0 is already at the head, and a list that fits needs no scrolling.
  if (wantedIndex > 0 && Overflows(*m_EventScrollView, count))
    m_EventScrollView->UpdateHeadIndexMoveOnTop(wantedIndex, true);
}

const CS_PlayerEventData* POPUP_EventProgress::Find(int32_t idn) const {
  for (const CS_PlayerEventData& event : mEventList) {
    if (event.event_idn == idn) return &event;
  }
  return nullptr;
}

void POPUP_EventProgress::SetupEventRow(UIPopupEventProgressContent& row, int index) {
  if (index < 0 || index >= static_cast<int>(mEventList.size())) return;
  const CS_PlayerEventData& event = mEventList[static_cast<size_t>(index)];
  row.Setup(event);
  // Example with events 7 and 8: if none was asked for, row 7 finds 0 and selects itself, and row
  // 8 then finds 7 and does nothing. If 8 was asked for, row 7 is passed over and row 8 matches.
  if (mCurrentEventIDN == 0 || mCurrentEventIDN == event.event_idn) {
    // OnSelectedEvent ignores the event that is already current, so the id is cleared to let this
    // row through.
    mCurrentEventIDN = 0;
    OnSelectedEvent(row);
  }
}

void POPUP_EventProgress::OnSelectedEvent(UIPopupEventProgressContent& row) {
  // Tapping the selected event changes nothing, so a step chosen by hand stays chosen.
  if (row.EventIDN() == mCurrentEventIDN) return;
  const CS_PlayerEventData* event = Find(row.EventIDN());
  if (event == nullptr) return;
  for (DP2ListItemBase* item : m_EventScrollView->GetList()) {
    auto* other = item->ItemComponent<UIPopupEventProgressContent>();
    if (other == nullptr) continue;
    other->SetSelected(false);
    // Puts the other rows back to their default progress, undoing the text of a step chosen there
    // earlier. The selected row is left out, as it already shows its default.
    if (other != &row) other->UpdateContentValue();
  }
  row.SetSelected(true);
  SetupIcon(*m_SelectedEventIcon, *event);
  m_Description->set_text(event->description);
  // Has to come before the value list is refreshed, because SetupValueRow finds the steps through
  // this id.
  mCurrentEventIDN = event->event_idn;
  mCurrentValueIDX = 0;
  for (const CS_PlayerEventValueData& value : Values(*event)) {
    if (Is(value.state, S::Current)) {
      mCurrentValueIDX = value.idx;
      break;
    }
  }
  const int count = static_cast<int>(Values(*event).size());
  m_ValueScrollView->Refresh(count);
  m_ValueScrollView->ForceHeadIndexMove(
      Overflows(*m_ValueScrollView, count) && mCurrentValueIDX > 0 ? mCurrentValueIDX - 1 : 0);
}

void POPUP_EventProgress::SetupValueRow(UIPopupEventProgressValueContent& row, int index) {
  const CS_PlayerEventData* event = Find(mCurrentEventIDN);
  // The index is checked against the event selected now, whose list may be shorter than the one
  // shown before.
  if (event == nullptr || index < 0 || index >= static_cast<int>(Values(*event).size())) return;
  row.Setup(Values(*event)[static_cast<size_t>(index)]);
}

void POPUP_EventProgress::OnSelectedValue(UIPopupEventProgressValueContent& row) {
  if (row.RewardIDX() == mCurrentValueIDX) return;
  const CS_PlayerEventData* event = Find(mCurrentEventIDN);
  const CS_PlayerEventValueData* value =
      event != nullptr ? FindValue(*event, row.RewardIDX()) : nullptr;
  if (value == nullptr) return;
  for (DP2ListItemBase* item : m_ValueScrollView->GetList()) {
    if (auto* other = item->ItemComponent<UIPopupEventProgressValueContent>())
      other->SetSelected(false);
  }
  row.SetSelected(true);
  mCurrentValueIDX = row.RewardIDX();
  for (DP2ListItemBase* item : m_EventScrollView->GetList()) {
    auto* eventRow = item->ItemComponent<UIPopupEventProgressContent>();
    // The event list may hold no row for the current event, in which case only the step selection
    // moves.
    if (eventRow != nullptr && eventRow->EventIDN() == mCurrentEventIDN)
      eventRow->UpdateContentValue(value);
  }
}

void POPUP_EventProgress::UnInit() {
  PopupBase::UnInit();
  m_ValueScrollView->ItemDestroy();
  m_EventScrollView->ItemDestroy();
  // The copies are cleared after both lists have destroyed their items; from here on Find returns
  // null for any id.
  mEventList.clear();
  mCurrentEventIDN = 0;
  mCurrentValueIDX = 0;
}

// ---- the template

namespace {

using namespace template_parts;

// Builds one row and hands it to the list as the pattern for its rows. The click is bound by name,
// so "OnClicked" has to match the method the component lists in ENGINE_METHODS.
void EventRow(const engine::TemplateNode& scroll, UIDraggablePanel2& list) {
  engine::TemplateNode row = Child(scroll, "Row");
  UISprite& back = Widget<UISprite>(row, 340, 110, 3);
  back.set_spriteName("img_eventprogress_row");
  Collider(back);
  UIPopupEventProgressContent& item = row.Add<UIPopupEventProgressContent>();
  UIButton& button = row.Add<UIButton>();
  EventDelegate::Add(button.onClick, EventDelegate(&item, "OnClicked"));
  engine::TemplateNode icon = Child(row, "Icon", {-120, 0, 0});
  // The sprite goes on the same node as the UIIcon added next, which shows its picture through it.
  Widget<UISprite>(icon, 80, 80, 4);
  item.m_Icon = &icon.Add<UIIcon>();
  item.m_EventName = &Widget<UILabel>(Child(row, "EventName", {50, 20, 0}), 220, 28, 5);
  item.m_Progress = &Widget<UILabel>(Child(row, "Progress", {50, -20, 0}), 220, 24, 5);
  item.m_SelectedFrame = &Widget<UISprite>(Child(row, "Selected"), 350, 120, 6);
  item.m_SelectedFrame->set_spriteName("img_eventprogress_selected");
  list.TemplatePrefab = &row.object();
}

void ValueRow(const engine::TemplateNode& scroll, UIDraggablePanel2& list) {
  engine::TemplateNode row = Child(scroll, "Row");
  UISprite& back = Widget<UISprite>(row, 540, 70, 3);
  back.set_spriteName("img_eventprogress_value");
  Collider(back);
  UIPopupEventProgressValueContent& item = row.Add<UIPopupEventProgressValueContent>();
  UIButton& button = row.Add<UIButton>();
  EventDelegate::Add(button.onClick, EventDelegate(&item, "OnClicked"));
  item.m_Title = &Widget<UILabel>(Child(row, "Title", {-40, 0, 0}), 420, 28, 5);
  item.m_Shinng = &Widget<UISprite>(Child(row, "Shinng"), 550, 80, 4);
  item.m_Shinng->set_spriteName("img_eventprogress_value_glow");
  engine::TemplateNode result = Child(row, "Result", {230, 0, 0});
  Widget<UISprite>(result, 50, 50, 6).set_spriteName("icon_eventprogress_result");
  // The order is a contract with the value row's Setup: index 0 must stay the fail sprite and
  // index 1 the success sprite.
  item.m_Result = &SpriteStates(
      result, {"icon_eventprogress_result_fail", "icon_eventprogress_result_success"});
  list.TemplatePrefab = &row.object();
}

// Fills the references that Init, Begin and the selection code use without a null check, so each
// of them has to be assigned here.
void BuildEventProgress(engine::TemplateBuilder& b) {
  auto [popup, frame] =
      PopupRoot<POPUP_EventProgress>(b, POPUP_EventProgress::kPopupName, 1000, 720);
  popup.m_CloseButton =
      ClickButton(frame, "Btn_Close", {460, 320, 0}, 60, 60, 12, popup, "OnCloseClicked")
          .Get<UIButton>();
  engine::TemplateNode title = Child(frame, "Title", {0, 320, 0});
  Widget<UILabel>(title, 600, 40, 5);
  popup.m_Title = &title.Add<LocalizeText>();
  engine::TemplateNode events = Child(frame, "Events", {-300, -30, 0});
  UIDraggablePanel2& eventList = VerticalList(events, 360, 560, 360, 120, 1, 2);
  EventRow(events, eventList);
  popup.m_EventScrollView = &eventList;
  engine::TemplateNode icon = Child(frame, "SelectedIcon", {0, 220, 0});
  Widget<UISprite>(icon, 100, 100, 4);
  popup.m_SelectedEventIcon = &icon.Add<UIIcon>();
  popup.m_Description = &Widget<UILabel>(Child(frame, "Description", {200, 220, 0}), 360, 80, 5);
  engine::TemplateNode values = Child(frame, "Values", {180, -90, 0});
  UIDraggablePanel2& valueList = VerticalList(values, 560, 420, 560, 80, 1, 3);
  ValueRow(values, valueList);
  popup.m_ValueScrollView = &valueList;
}

}  // namespace

// Has to run before the popup is opened. The path uses the same kPopupName that OpenPopup writes
// into its record, so the two stay in step.
void RegisterPOPUP_EventProgressTemplate() {
  engine::TemplateRegistry::Register(engine::PrefabPath("POPUP", POPUP_EventProgress::kPopupName),
                                     BuildEventProgress);
}
