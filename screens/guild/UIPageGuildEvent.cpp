/*
 * Draws the guild's events from the lists held in PlayerGuildData and asks the server for them
 * again whenever the tab is shown. A successful answer leads to Refresh, which sets the row count;
 * the scroll view's callbacks then fill the rows, and the first row selects itself if nothing was
 * chosen yet. The selection is kept in the tab as an event id, not as a row, so rows can be
 * refilled and still find their frame by comparing ids. The detail area is redrawn from that id,
 * both on refresh and on a tap. The new-mark at the end reads the same guild data on its own.
 */
#include "screens/guild/UIPageGuildEvent.h"

#include <algorithm>

#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "engine/core/Log.h"
#include "kvl/data/Format.h"
#include "net/messages/GuildMessages.h"
#include "player/PlayerGuildData.h"
#include "player/PlayerNetwork.h"
#include "screens/home/UIPostAlarm.h"
#include "ui/SoundPort.h"

namespace {

PlayerGuildData& Guild() {
  return PlayerGuildData::Instance();
}
// Input locks are paired by hand: a call to this must be matched by one Unlock on whichever path
// the request ends, or the player is left unable to tap.
void Lock() {
  if (GameMain* main = GameMain::Instance()) main->LockInput();
}
void Unlock() {
  if (GameMain* main = GameMain::Instance()) main->UnlockInput();
}

// Returns null when no held event has the id. The pointer leads into the guild's own list, so use
// it at once and do not keep it past an update of that list.
const CS_GuildEventInfoData* FindEvent(int32_t idn) {
  const std::vector<CS_GuildEventInfoData>& events = Guild().GuildEventInfoList();
  const auto found =
      std::find_if(events.begin(), events.end(),
                   [idn](const CS_GuildEventInfoData& e) { return e.event_idn == idn; });
  return found != events.end() ? &*found : nullptr;
}

}  // namespace

// ---- a row

std::string UIPageGuildEventListContent::CachePath(const std::string& image_url) {
  // The file name is the address's last part only, so no "..", folder or drive of the server's
  // text reaches the path.
  return GlobalData::WebImageSavePath("guildevent", image_url);
}

void UIPageGuildEventListContent::Init(UIPageGuildEvent& tab) {
  mGuildEvent = &tab;
  m_Title->set_text("");
  m_Description->set_text("");
  SetSelected(false);
}

// Releases the picture and drops the link to the tab, after which a tap on the row plays its sound
// but selects nothing.
void UIPageGuildEventListContent::UnInit() {
  m_Image->UnSet();
  mGuildEvent = nullptr;
}

void UIPageGuildEventListContent::Setup(const CS_GuildEventInfoData& event) {
  mEventIDN = event.event_idn;
  m_Title->set_text(event.event_name);
  m_Description->set_text(event.description);
  // The address doubles as the image's tag, so a row refilled with the same event keeps its
  // picture instead of loading it again.
  if (m_Image->ImageTag() != event.image_url) {
    m_Image->UnSet();
    m_Image->Setup(event.image_url, event.image_url, CachePath(event.image_url));
  }
  // Clears the frame a reused row may still carry; the tab's refresh callback sets the right state
  // straight after.
  SetSelected(false);
}

void UIPageGuildEventListContent::OnSelectClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (mGuildEvent) mGuildEvent->OnSelected(this);
}

// ---- the tab

void UIPageGuildEvent::Init(PAGE_Guild& page) {
  UIPageGuildTabBody::Init(page);
  m_Tab = eGuildUITab::Event;
  // The list's callbacks hold this reference and test it before touching the tab, as they can run
  // after the tab is gone.
  engine::Ref<UIPageGuildEvent> self(this);
  m_ScrollView->Init<UIPageGuildEventListContent>(
      0,
      [self](UIDraggablePanel2::Rows rows) {
        if (!self) return;
        for (DP2ListItemBase* row : rows) {
          if (auto* content = row->ItemComponent<UIPageGuildEventListContent>())
            content->Init(*self);
        }
      },
      [](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* content = row->ItemComponent<UIPageGuildEventListContent>()) content->UnInit();
        }
      },
      [self](UIDraggablePanel2::Rows rows) {
        if (!self) return;
        const std::vector<CS_GuildEventInfoData>& events = Guild().GuildEventInfoList();
        for (DP2ListItemBase* row : rows) {
          const int i = row->Index();
          // Skips rows not marked for refresh and indexes outside the held list, which would
          // otherwise read past its end.
          if (!row->NeedRefresh || i < 0 || i >= static_cast<int>(events.size())) continue;
          auto* content = row->ItemComponent<UIPageGuildEventListContent>();
          if (content == nullptr) continue;
          content->gameObject().set_name("Event_" + std::to_string(i));
          content->Setup(events[static_cast<size_t>(i)]);
          // An id below 1 means nothing has been chosen. With events 7 and 9, row 0 stores 7,
          // takes the frame and draws the detail; row 1 then compares 9 with 7 and stays unframed.
          // Later refreshes keep the stored id.
          if (self->mSelectedEventIDN < 1 && i == 0) {
            self->mSelectedEventIDN = content->EventIDN();
            content->SetSelected(true);
            self->UpdateDetailText(self->mSelectedEventIDN);
          } else {
            content->SetSelected(content->EventIDN() == self->mSelectedEventIDN);
          }
        }
      });
}

void UIPageGuildEvent::Begin() {
  UIPageGuildTabBody::Begin();
  // Set before Refresh, which prints it; otherwise the label would show the time of DateTime's
  // minimum value.
  mLastUpdateTime = TolvTime::REAL_TIME();
  Refresh();
}

void UIPageGuildEvent::Show() {
  UIPageGuildTabBody::Show();
  if (mPageGuild && mPageGuild->m_GuildInfo) mPageGuild->m_GuildInfo->SetShow(true);
  GetEventInfo();
}

void UIPageGuildEvent::GetEventInfo() {
  // The time shown as the last update is the moment of asking, not that of the answer.
  mLastUpdateTime = TolvTime::REAL_TIME();
  Lock();
  engine::Ref<UIPageGuildEvent> self(this);
  const bool sent = PlayerNetwork::SendAwaited<C2G_GuildEventGet, G2C_GuildEventGetAck>(
      C2G_GuildEventGet{}, [self](const G2C_GuildEventGetAck& ack) {
        // Comes before the test of the tab, so input is freed even when the tab was destroyed
        // while the answer was on its way.
        Unlock();
        if (!self) return;
        if (ack.result == eGuildResult::Success) {
          self->Refresh();
          return;
        }
        Guild().ShowError(ack.result, eGuildUserType::None);
        // After the error is shown the page fetches the guild's state anew, since the request was
        // refused on the state it had.
        if (self->mPageGuild) self->mPageGuild->GetForceGuildInfo();
      });
  // No answer will come for a request that was not sent, so the lock is released here instead of
  // in the callback.
  if (!sent) Unlock();
}

void UIPageGuildEvent::UnInit() {
  m_ScrollView->ItemDestroy();
}

void UIPageGuildEvent::Refresh() {
  const std::optional<CS_GuildData>& guild = Guild().GuildData();
  m_GuildMemberCount->set_text(GlobalData::GetLocalizeText(
      "PAGE_Guild_GuildMemberCount", static_cast<int>(Guild().GuildMemberList().size()),
      guild ? guild->user_max_count : 0));
  m_LastUpdateTimeText->set_text(GlobalData::GetLocalizeText(
      "PAGE_Guild_EventLastUpdate", KVL::Format("{0:HH:mm:ss}", mLastUpdateTime)));
  const int count = static_cast<int>(Guild().GuildEventInfoList().size());
  m_ScrollView->Refresh(count);
  m_NotGuildEventMessage->set_alpha(count == 0 ? 1.0f : 0.0f);
  // Covers an unchanged selection, whose value or text may be new, and an empty list, whose detail
  // must be blank. A first selection made by the row callback draws its own detail.
  UpdateDetailText(mSelectedEventIDN);
}

// Blanks the whole detail area first, so an id that is no longer held, or 0 for no selection,
// leaves it empty instead of showing the previous event.
void UIPageGuildEvent::UpdateDetailText(int32_t event_idn) {
  m_EventDetailText->set_text("");
  m_EventValueText->set_text("");
  m_LinkBtn->set_alpha(0.0f);
  const CS_GuildEventInfoData* event = FindEvent(event_idn);
  if (event == nullptr) return;
  m_EventDetailText->set_text(event->detail_text);
  // Stays 0 when the guild has no value record for the event, so "raised {0:N0}" then reads
  // "raised 0"; a record of 1234 reads "raised 1,234".
  int32_t value = 0;
  for (const CS_GuildEventValueData& v : Guild().GuildEventValueList()) {
    if (v.event_idn == event_idn) {
      value = v.value;
      break;
    }
  }
  if (!event->link_url.empty()) m_LinkBtn->set_alpha(1.0f);
  // The value format is the server's text: one it got wrong shows as written rather than
  // stopping the tab's drawing.
  try {
    m_EventValueText->set_text(KVL::Format(event->value_text, value));
  } catch (const KVL::FormatException& e) {
    engine::Log::Warning(std::string("guild event ") + std::to_string(event_idn) +
                         " value text: " + e.what());
    m_EventValueText->set_text(event->value_text);
  }
}

void UIPageGuildEvent::OnSelected(UIPageGuildEventListContent* row) {
  if (row == nullptr || row->EventIDN() <= 0 || row->EventIDN() == mSelectedEventIDN) return;
  mSelectedEventIDN = row->EventIDN();
  // Takes the frame off the listed rows before the tapped one gets it, so two frames are not shown
  // together. A row filled later gets its frame from the id comparison in the refresh callback.
  for (DP2ListItemBase* item : m_ScrollView->GetList()) {
    if (auto* content = item->ItemComponent<UIPageGuildEventListContent>())
      content->SetSelected(false);
  }
  row->SetSelected(true);
  UpdateDetailText(mSelectedEventIDN);
}

void UIPageGuildEvent::OnLinkClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  // Looked up again at the tap, because the list may have been replaced since the detail was
  // drawn.
  const CS_GuildEventInfoData* event = FindEvent(mSelectedEventIDN);
  if (event == nullptr || event->link_url.empty()) return;
  if (GameMain* main = GameMain::Instance()) main->OpenURLText(event->link_url, nullptr);
}

// ---- the new-mark

void UIGuildEventAlarm::StateUpdate() {
  const PlayerGuildData& guild = PlayerGuildData::Instance();
  SetShowIcon(!guild.GuildEventInfoList().empty() || guild.HasFlag(eGuildHasFlag::HasEvent));
}

void UIGuildEventAlarm::SetShowIcon(bool show) {
  // The animation is an optional reference, so the second pointer may be null.
  UIPostAlarm::ShowMark(m_Icon.get(), m_NewLabelAnim.get(), show);
}
