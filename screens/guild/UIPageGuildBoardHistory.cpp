/*
 * Turns guild history entries into text rows and asks the server for further batches. Choosing a
 * list goes through SetupShowHistoryType, which either sends a first request or redraws what
 * PlayerGuildData already holds. A successful reply leads to Refresh, which copies the matching
 * entries and gives the scroll view their count; SetupRow then fills a row from its index. The
 * reply callback takes no entries from the message itself: the rows come from PlayerGuildData, so
 * that store has to be current by the time the callback runs.
 */
#include "screens/guild/UIPageGuildBoardHistory.h"

#include <algorithm>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "data/InfoStatic.h"
#include "data/SkillInfoManager.h"
#include "engine/ui/UICamera.h"
#include "kvl/data/EnumNames.h"
#include "net/messages/GuildMessages.h"
#include "player/PlayerGameBuffData.h"
#include "player/PlayerGuildData.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerRaidData.h"
#include "screens/guild/UIPageGuildListContent.h"
#include "screens/guild/UI_GuildEmblem.h"
#include "ui/PrefabManager.h"
#include "ui/SoundPort.h"
#include "ui/TooltipManager.h"

namespace {

using Type = UIPageGuildBoardHistory::ShowHistoryType;
PlayerGuildData& Guild() {
  return PlayerGuildData::Instance();
}
// Every Lock needs one matching Unlock; GetHistory provides it in the reply callback or, when
// nothing was sent, right after the send.
void Lock() {
  if (GameMain* main = GameMain::Instance()) main->LockInput(false, true);
}
void Unlock() {
  if (GameMain* main = GameMain::Instance()) main->UnlockInput();
}
std::string Text(std::string_view key) {
  return GlobalData::GetLocalizeText(key);
}

// The guild's own events (its creation, emblem, join type, skills, level and boss buffs); the rest
// are a member's.
bool IsGuildAlarm(const CS_Guild_History& entry) {
  // Relies on the enum's numeric order: 4 still counts as a guild event, while 5 is a member's
  // unless it is one of the two boss buff types. Renumbering the enum therefore changes which
  // picture and prefix a row gets, and a new guild event above 4 has to be named here.
  const auto type = static_cast<int>(entry.history_type);
  return type <= 4 || entry.history_type == eGuildHistoryType::GuildBossBuffApplied ||
         entry.history_type == eGuildHistoryType::GuildBossBuffUpdated;
}

// history_value_1 selects the skill and history_value_2 its step. With 7 and 3, the text is built
// from skill 7's group type and the skill_value of its step 3.
std::string SkillUpText(const CS_Guild_History& entry) {
  for (const CS_Guild_SkillInfo& skill : Guild().GuildSkillInfoList()) {
    if (skill.skill_idn != entry.history_value_1) continue;
    for (const CS_Guild_SkillStepInfo& step : skill.step_list) {
      if (step.skill_step != entry.history_value_2) continue;
      return PlayerGameBuffData::GuildBuffTooltip(
          InfoStatic::GetGuildSkillGameBuffType(skill.group_type),
          static_cast<float>(step.skill_value));
    }
  }
  return std::string();  // a skill or step the tables do not hold
}

// Searches the guild's present buff list, so an old entry whose index is no longer in it gets an
// empty name. The same happens without buff info or when the skill table has no such skill.
std::string BossBuffSkillName(int32_t buff_index) {
  const std::optional<CS_GuildBossBuffInfo>& info = Guild().GuildBossBuffInfo();
  if (!info || !info->buff_data_list) return std::string();
  for (const CS_GuildBossBuffData& buff : *info->buff_data_list) {
    if (buff.index != buff_index) continue;
    const SkillInfo* skill = SkillInfoManager::Instance().GetInfoByIntKey(buff.skill_idn);
    return skill != nullptr ? Text(skill->NameKey) : std::string();
  }
  return std::string();
}

}  // namespace

// ---- a row

void UIPageGuildBoardHistoryContent::Init(UIPageGuildBoardHistory&) {
  // The emblem is obtained once per row and kept until UnInit. Without a PrefabManager the ref
  // stays empty, so later uses test it first.
  if (PrefabManager* prefabs = PrefabManager::Instance()) {
    mGuildEmblemData =
        prefabs->GetUI<UI_GuildEmblem>(UI_GuildEmblem::kTemplateName, m_GuildEmblemParent.get());
  }
  if (mGuildEmblemData) mGuildEmblemData->AddWidgetsDepth(30, 50);
}

void UIPageGuildBoardHistoryContent::UnInit() {
  m_UserCard->UnSet();
  if (mGuildEmblemData) {
    if (PrefabManager* prefabs = PrefabManager::Instance())
      prefabs->ReleaseUI(mGuildEmblemData.get());
  }
  // Clearing the ref keeps a second UnInit from releasing the same emblem again.
  mGuildEmblemData = nullptr;
}

std::string UIPageGuildBoardHistoryContent::EventText(const CS_Guild_History& entry) {
  using H = eGuildHistoryType;
  // Custom entries carry their own text, so they are handled before a key is built.
  if (entry.history_type == H::Guild_CustomText)
    return GlobalData::GetLocalizeTextParse(entry.custom_text, false, false, false, "");
  // The key ends in the name EnumText gives the type, so the localized texts have to follow those
  // names.
  const std::string key =
      std::string("GUILD_HISTORY_") + std::string(KVL::EnumText::ToString(entry.history_type));
  // The meaning of history_value_1 depends on the type: a join type, a skill, a plain number, a
  // user type or a boss.
  switch (entry.history_type) {
    case H::Guild_Change_JoinType:
      return GlobalData::GetLocalizeText(
          key, Text(std::string("PAGE_Guild_") +
                    std::string(KVL::EnumText::ToString(
                        static_cast<eGuildJoinType>(entry.history_value_1)))));
    case H::Guild_SkillUp:
      return GlobalData::GetLocalizeText(key, SkillUpText(entry));
    case H::Guild_LevelUp:
    case H::User_Donation:
      return GlobalData::GetLocalizeText(key, entry.history_value_1);
    case H::User_Change_UserType:
      // The user type becomes part of the key instead of an argument, so each user type has a
      // whole sentence of its own.
      return Text(
          key + "_" +
          std::string(KVL::EnumText::ToString(static_cast<eGuildUserType>(entry.history_value_1))));
    case H::BossRaidOpen:
      return GlobalData::GetLocalizeText(key, PlayerRaidData::GetBossName(entry.history_value_1));
    case H::GuildBossBuffApplied:
    case H::GuildBossBuffUpdated:
      return GlobalData::GetLocalizeText(
          key,
          Text(std::string("PAGE_Guild_") +
               std::string(
                   KVL::EnumText::ToString(static_cast<eGuildUserType>(entry.history_value_1)))),
          BossBuffSkillName(entry.history_value_2));
    case H::Guild_Change_Emblem:
    case H::Guild_Create:
    case H::User_Join:
    case H::User_Withdraw:
    case H::User_Ban:
    case H::User_Change_Notice:
    case H::User_Change_Introduction:
      return Text(key);
    default:
      // A type not listed above gives no event text; Setup then shows just the prefix and the
      // time.
      return std::string();
  }
}

// Both branches set the card as well as the emblem, because the same row object may have shown the
// other kind of entry before.
void UIPageGuildBoardHistoryContent::Setup(const CS_Guild_History& entry) {
  std::string prefix;
  if (IsGuildAlarm(entry)) {
    m_UserCard->UnSet();
    if (auto* widget = m_UserCard->gameObject().GetComponent<UIWidget>()) widget->set_alpha(0.0f);
    if (mGuildEmblemData) {
      mGuildEmblemData->SetShow(true);
      // Uses the emblem the guild has now, so older entries change with it.
      mGuildEmblemData->Setup(Guild().GuildData() ? Guild().GuildData()->emblem : std::string());
    }
    prefix = Text("PAGE_Guild_GuildAlarm");
  } else {
    if (auto* widget = m_UserCard->gameObject().GetComponent<UIWidget>()) widget->set_alpha(1.0f);
    UIPageGuildListContent::LoadKeyCard(*m_UserCard, entry.user_key_card_idn);
    if (mGuildEmblemData) mGuildEmblemData->SetShow(false);
    prefix = GlobalData::GetLocalizeText("PAGE_Guild_MemberAlarm", entry.user_nick_name);
  }
  m_Description->set_text(prefix + " " + EventText(entry));
  // Has to be stored before UpdateLastConnect, which computes the age from it.
  mLastUpdateTime = entry.history_time;
  UpdateLastConnect();
}

// Measures the age afresh on each call, so the label can be brought up to date without another
// Setup. An entry from 12:00 seen at 12:05 passes a span of five minutes.
void UIPageGuildBoardHistoryContent::UpdateLastConnect() {
  m_LastUpdateTime->set_text(GlobalData::GetLocalizeText(
      "PAGE_Guild_LastUpdateTime",
      TolvTime::ParserShort(TolvTime::REAL_TIME() - mLastUpdateTime, false)));
}

void UIPageGuildBoardHistoryContent::OnHistoryDescriptionClicked() {
  const std::string url = m_Description->GetUrlAtPosition(UICamera::lastWorldPosition);
  // A click beside a link yields no url and opens nothing.
  if (url.empty()) return;
  if (TooltipManager* tooltips = TooltipManager::Instance())
    tooltips->OpenFromText(url, m_Description.get());
}

// ---- the view

void UIPageGuildBoardHistory::Init(PAGE_Guild& page) {
  mPAGE_Guild = &page;
  m_GetMoreText->set_text(GlobalData::GetLocalizeText(
      "PAGE_Guild_GetMoreHistory", static_cast<int>(Guild().GuildConfig().read_history_count)));
  // The table is laid out again after the label's text has been replaced.
  m_GetMoreTable->Reposition();
  // With None as the current type, the next real choice counts as a change.
  mCurrentHistoryType = Type::None;
}

void UIPageGuildBoardHistory::Begin() {
  UITabButtonBodyBase::Begin();
  // Binds the row callback before Refresh hands the view a count of entries.
  m_HistoryScrillView->InitBoundRows(*this, &UIPageGuildBoardHistory::SetupRow);
  UpdateInformation();
}

void UIPageGuildBoardHistory::UpdateInformation() {
  const std::optional<CS_GuildData>& guild = Guild().GuildData();
  m_GuildInformation->set_text(
      guild ? GlobalData::GetLocalizeText("PAGE_Guild_BoardCreateGuildDay",
                                          guild->maked_time.ToString("yyyy.MM.dd"))
            : std::string());
  m_GuildMemberCount->set_text(GlobalData::GetLocalizeText(
      "PAGE_Guild_BoardGuildMember", static_cast<int>(Guild().GuildMemberList().size())));
}

void UIPageGuildBoardHistory::Show() {
  UITabButtonBodyBase::Show();
  m_Root->set_alpha(1.0f);
  // Empties the view on opening but leaves mGuildHistoryList alone; the rows return with the next
  // Refresh.
  m_HistoryScrillView->Refresh(0);
}

void UIPageGuildBoardHistory::Hide() {
  UITabButtonBodyBase::Hide();
  m_Root->set_alpha(0.0f);
}

void UIPageGuildBoardHistory::UnInit() {
  m_HistoryScrillView->ItemDestroy();
}

void UIPageGuildBoardHistory::SetupRow(UIPageGuildBoardHistoryContent& row, int index) {
  // Checked before the cast to size_t, which would turn a negative index into a huge one. A row
  // outside the list keeps its content.
  if (index < 0 || index >= static_cast<int>(mGuildHistoryList.size())) return;
  row.gameObject().set_name("History_" + std::to_string(index));
  row.Setup(mGuildHistoryList[static_cast<size_t>(index)]);
}

// The first choice of Donation sends a request. Going to Default and back finds Donation in
// mAlreadyGotTypeList, so it is redrawn from stored entries, scrolled to the start, with no new
// request.
void UIPageGuildBoardHistory::SetupShowHistoryType(ShowHistoryType type) {
  if (type != mCurrentHistoryType) {
    mCurrentHistoryType = type;
    // The button may have been disabled by the end of the other list, which says nothing about
    // this one.
    m_GetMoreButton->SetDisable(false);
    if (mAlreadyGotTypeList.count(type) == 0) {
      GetHistory(0);
      return;
    }
    mNeedReposition = true;
  }
  // Runs for an unchanged type too, since Show has set the row count to 0.
  Refresh();
}

void UIPageGuildBoardHistory::GetHistory(int64_t from_index) {
  // An index below 1 asks for the first batch and returns to the start of the list; a higher one
  // leaves the scroll position alone.
  if (from_index < 1) mNeedReposition = true;
  // Recorded when asking, not when answered, so choosing the type again does not send a second
  // request by itself.
  mAlreadyGotTypeList.insert(mCurrentHistoryType);
  Lock();
  C2G_GuildHistoryGet request;
  request.history_idx = from_index;
  request.get_donation = mCurrentHistoryType == Type::Donation;
  engine::Ref<UIPageGuildBoardHistory> self(this);
  const bool sent = PlayerNetwork::SendAwaited<C2G_GuildHistoryGet, G2C_GuildHistoryGetAck>(
      request, [self](const G2C_GuildHistoryGetAck& ack) {
        // Comes before the test of self, so input is released even if the view is gone when the
        // reply arrives.
        Unlock();
        if (!self) return;
        if (ack.result == eGuildResult::NoMoreHistory) {
          self->m_GetMoreButton->SetDisable(true);
        } else if (ack.result == eGuildResult::Success) {
          self->Refresh();
        } else {
          Guild().ShowError(ack.result, eGuildUserType::None);
          if (self->mPAGE_Guild) self->mPAGE_Guild->GetForceGuildInfo();
        }
      });
  // Releases the lock when the request could not be sent.
  if (!sent) Unlock();
}

std::vector<CS_Guild_History> UIPageGuildBoardHistory::EntriesOf(ShowHistoryType type) const {
  switch (type) {
    case Type::Default:
      return Guild().GetDefaultHistoryList(false);
    case Type::Donation:
      return Guild().GetDefaultHistoryList(true);
    case Type::None:
      break;
  }
  return {};
}

void UIPageGuildBoardHistory::Refresh() {
  mGuildHistoryList = EntriesOf(mCurrentHistoryType);
  // The list is replaced before the view learns its new size, because SetupRow reads from that
  // list by index.
  m_HistoryScrillView->Refresh(static_cast<int>(mGuildHistoryList.size()));
  if (mNeedReposition) {
    mNeedReposition = false;
    m_HistoryScrillView->ResetPosition();
  }
  UpdateInformation();
}

void UIPageGuildBoardHistory::UpdateRefreshTime() {
  const std::optional<CS_GuildBoardConfig>& config = Guild().GuildBoardConfig();
  // Without a config the pause is 3 seconds: set at 12:00:00, it ends at 12:00:03, and a click at
  // that exact moment passes because the check is a strict less-than.
  mEnableRefreshTime =
      TolvTime::REAL_TIME() + KVL::TimeSpan::FromSeconds(config ? config->bbs_refresh_timeout : 3);
}

void UIPageGuildBoardHistory::OnRefreshClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (TolvTime::REAL_TIME() < mEnableRefreshTime) {
    if (AlarmManager* alarms = AlarmManager::Instance())
      alarms->Show("PAGE_Guild_BBSRefreshTimeTooFast");
    return;
  }
  // The pause begins before the request, so it holds whatever the outcome.
  UpdateRefreshTime();
  GetHistory(0);
}

void UIPageGuildBoardHistory::OnMoreGetHistoryClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (TolvTime::REAL_TIME() < mEnableRefreshTime) {
    if (AlarmManager* alarms = AlarmManager::Instance())
      alarms->Show("PAGE_Guild_BBSRefreshTimeTooFast");
    return;
  }
  UpdateRefreshTime();
  // Reads the store instead of the displayed copy, and takes the whole history when no type is
  // chosen.
  const std::vector<CS_Guild_History> entries = mCurrentHistoryType == Type::None
                                                    ? Guild().GuildHistoryList()
                                                    : EntriesOf(mCurrentHistoryType);
  // With nothing stored there is no oldest entry to continue from, and min_element would return
  // end().
  if (entries.empty()) {
    GetHistory(0);
    return;
  }
  // Searches for the smallest index, so the order of the list does not matter: 40, 38, 39
  // continues from 38.
  const auto oldest = std::min_element(entries.begin(), entries.end(),
                                       [](const CS_Guild_History& a, const CS_Guild_History& b) {
                                         return a.history_idx < b.history_idx;
                                       });
  GetHistory(oldest->history_idx);
}
