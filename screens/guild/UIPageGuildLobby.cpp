/*
 * Runs the guild page's lobby tab and the two guild texts edited in it. The lobby takes the page's
 * sorted member list, keeps its own copy, and lets the scroll list fill its rows from that copy by
 * index. The sort key and direction live in PAGE_Guild::PageGuildMemory(), so the order controls
 * write there and then refresh. An edited text goes from the input through OnSubmit to a
 * subclass's Send, and the server's answer comes back through OnAnswer. Requests lock the game's
 * input until they are answered or found unsent.
 */
#include "screens/guild/UIPageGuildLobby.h"

#include <algorithm>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "base/UIColor.h"
#include "framework/core/WQX_Text.h"
#include "net/messages/GuildMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerGuildData.h"
#include "player/PlayerNetwork.h"
#include "screens/guild/UIPageGuildListContent.h"
#include "ui/SoundPort.h"
#include "ui/TooltipDynamicTextProperty.h"
#include "ui/TooltipManager.h"

namespace {

PlayerGuildData& Guild() {
  return PlayerGuildData::Instance();
}
const CS_GuildConfig& Config() {
  return Guild().GuildConfig();
}

// A request here takes one Lock, and one Unlock must match it on every path: in the answer's
// handler, whether or not the page still exists, or right after the call when SendAwaited returns
// false. A missed one would leave the player's input locked.
void Lock() {
  if (GameMain* main = GameMain::Instance()) main->LockInput();
}
void Unlock() {
  if (GameMain* main = GameMain::Instance()) main->UnlockInput();
}
template <class... Args>
void Toast(std::string_view key, const Args&... args) {
  if (AlarmManager* alarms = AlarmManager::Instance()) alarms->Show(key, args...);
}

}  // namespace

// ---- the notice and the introduction

void UIPageGuildLobbyText::Init(PAGE_Guild& page) {
  mPageGuild = &page;
  m_Input->characterLimit = LengthLimit();
  // Editing starts disabled; Refresh enables it once the player's authority has been checked.
  SetActiveEdit(false);
}

void UIPageGuildLobbyText::Show() {
  UITabButtonBodyBase::Show();
  m_Root->set_alpha(1.0f);
  // Showing the text puts the guild's version back into the input, so an edit that was never
  // submitted is lost.
  Refresh();
}

void UIPageGuildLobbyText::Hide() {
  UITabButtonBodyBase::Hide();
  InputDeSelect();
  m_Root->set_alpha(0.0f);
}

void UIPageGuildLobbyText::Refresh() {
  // Authority, LengthLimit and GuildText come from the subclass, so this one body serves both
  // texts. Without the authority the text can still be read, but the button is disabled and the
  // limit hint is emptied.
  if (Guild().CheckAuthority(Authority())) {
    SetActiveEdit(true);
    m_Input->defaultColor = engine::Color(0.5f, 0.5f, 0.5f, 1.0f);
    m_Input->set_defaultText(GlobalData::GetLocalizeText("PAGE_Guild_InputLimit", LengthLimit()));
  } else {
    SetActiveEdit(false);
    m_Input->set_defaultText("");
  }
  m_Input->set_value(PlayerData::Instance().FilteredReplaceMessage(GuildText()));
}

void UIPageGuildLobbyText::SetActiveEdit(bool active) {
  m_EditButton->SetDisable(!active);
}

void UIPageGuildLobbyText::InputDeSelect() {
  if (m_Input->isSelected()) m_Input->RemoveFocus();
}

void UIPageGuildLobbyText::OnEditClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  // Tested again here because the authority may have changed since Refresh last set the button.
  if (!Guild().CheckAuthority(Authority())) return;
  if (m_Scroll) m_Scroll->ResetPosition();
  m_Input->set_isSelected(true);
}

// Sends the edited text unless it equals the stored one or comes too soon after the last answer.
// An unchanged text returns before the delay is looked at, so it brings up no toast.
void UIPageGuildLobbyText::OnSubmit() {
  const std::string value = m_Input->value();
  if (value == GuildText()) return;
  // MinValue stands for no answer yet and is compared as it is, so the first submit passes without
  // waiting.
  const KVL::DateTime allowed =
      mLastInputUpdateTime == KVL::DateTime::MinValue()
          ? mLastInputUpdateTime
          : mLastInputUpdateTime + KVL::TimeSpan::FromSeconds(Config().notice_input_delay_seconds);
  // The comparison is strict. With a delay of 10 seconds and an answer at 12:00:00, a submit at
  // exactly 12:00:10 is still refused and one just after it goes through.
  if (!(allowed < TolvTime::REAL_TIME())) {
    Toast("PAGE_Guild_ErrFastInput");
    return;
  }
  Lock();
  Send(WQX_Text::RemoveEscapeSequence(value));
}

void UIPageGuildLobbyText::OnAnswer(eGuildResult result, const char* success_toast) {
  Unlock();
  // The delay runs from the answer, not from the submit, and a refused change starts it as well.
  mLastInputUpdateTime = TolvTime::REAL_TIME();
  switch (result) {
    case eGuildResult::Success:
      Toast(success_toast);
      Refresh();
      break;
    case eGuildResult::NotAuthorize:
      Guild().ShowError(result, eGuildUserType::None);
      if (mPageGuild) mPageGuild->Refresh();
      break;
    case eGuildResult::IsNotMember:
      Guild().ShowError(result, eGuildUserType::None);
      PAGE_Guild::GotoMainPage();
      break;
    default:
      // Both texts report any other failure and fetch the guild again.
      Guild().ShowError(result, eGuildUserType::None);
      if (mPageGuild) mPageGuild->GetForceGuildInfo();
      break;
  }
}

int UIPageGuildLobbyNotice::LengthLimit() const {
  return Config().notice_string_length;
}
// Gives an empty text while there is no guild data; Refresh then shows that, and OnSubmit compares
// against it.
std::string UIPageGuildLobbyNotice::GuildText() const {
  const std::optional<CS_GuildData>& guild = Guild().GuildData();
  return guild ? guild->notice : std::string();
}
void UIPageGuildLobbyNotice::Send(const std::string& text) {
  C2G_GuildNoticeChange request;
  request.notice = text;
  // The answer can arrive after this object is gone, so the handler holds a Ref and tests it. With
  // the object gone the handler itself releases the lock, which OnAnswer does otherwise.
  engine::Ref<UIPageGuildLobbyNotice> self(this);
  const bool sent = PlayerNetwork::SendAwaited<C2G_GuildNoticeChange, G2C_GuildNoticeChangeAck>(
      request, [self](const G2C_GuildNoticeChangeAck& ack) {
        if (!self) return Unlock();
        self->OnAnswer(ack.result, "PAGE_Guild_NewNotice");
      });
  if (!sent) Unlock();
}

int UIPageGuildLobbyIntroduce::LengthLimit() const {
  return Config().introduction_string_length;
}
std::string UIPageGuildLobbyIntroduce::GuildText() const {
  const std::optional<CS_GuildData>& guild = Guild().GuildData();
  return guild ? guild->introduction : std::string();
}
void UIPageGuildLobbyIntroduce::Send(const std::string& text) {
  C2G_GuildIntroductionChange request;
  request.introduction = text;
  engine::Ref<UIPageGuildLobbyIntroduce> self(this);
  const bool sent =
      PlayerNetwork::SendAwaited<C2G_GuildIntroductionChange, G2C_GuildIntroductionChangeAck>(
          request, [self](const G2C_GuildIntroductionChangeAck& ack) {
            if (!self) return Unlock();
            self->OnAnswer(ack.result, "PAGE_Guild_NewIntroduce");
          });
  if (!sent) Unlock();
}

// ---- the lobby

void UIPageGuildLobby::Init(PAGE_Guild& page) {
  UIPageGuildTabBody::Init(page);
  m_Tab = eGuildUITab::Lobby;
  m_DescriptionTabManager->Init(nullptr);
  m_LobbyIntroduce->Init(page);
  m_LobbyNotice->Init(page);
  // Cleared first so that a second Init does not append the choices twice. Keys and titles are
  // filled in the same step and stay matched by index.
  mOrderKeys.clear();
  mOrderTitles.clear();
  for (const auto& [key, title] : page.OrderByGuildUserDic()) {
    mOrderKeys.push_back(key);
    mOrderTitles.push_back(title);
  }
  mGuildInfoRefresh = false;
}

void UIPageGuildLobby::Begin() {
  UIPageGuildTabBody::Begin();
  m_DescriptionTabManager->Begin(nullptr);
  engine::Ref<UIPageGuildLobby> self(this);
  // The null callback gives these rows no ban action, and SetupRow passes false for showing the
  // button.
  UIPageGuildListContent::BindMemberList(*m_GuildMemberListScrollView, nullptr,
                                         [self](UIPageGuildListContent& row, int index) {
                                           if (self) self->SetupRow(row, index);
                                         });
  // Takes the addresses of the two lists that Init filled, so Init has to come before Begin.
  m_GuildUserComboBox->Init(
      static_cast<int>(PAGE_Guild::PageGuildMemory().CurrentGuildUserOderBy), &mOrderKeys,
      &mOrderTitles, nullptr,
      [self](int key, bool is_force) {
        if (self) self->OnChangeOrderByGuildUserCallback(key, is_force);
      },
      nullptr);
  m_GuildUserComboBox->set_TopItemSound("UI_Button_A");
  m_GuildUserComboBox->set_ItemSound("UI_Button_A");
  Refresh();
}

void UIPageGuildLobby::SetupRow(UIPageGuildListContent& row, int index) {
  if (index < 0 || index >= static_cast<int>(mGuildMemeberList.size())) return;
  const CS_Guild_User& user = mGuildMemeberList[static_cast<size_t>(index)];
  // Sorting by last connection also switches the rows to showing the connection time.
  const bool by_time = PAGE_Guild::PageGuildMemory().CurrentGuildUserOderBy ==
                       PAGE_Guild::eGUILD_USER_ORDER_BY::LastConnectTime;
  // The support button appears on the player's own row alone, and only while guild support is
  // enabled.
  const bool mine = user.account_idx == PlayerData::Instance().AccountPlayerIdx();
  row.Setup(user.account_idx, user.key_card_idn, user.account_level, user.nickname,
            user.season_badge_idn, user.guild_user_type, user.last_login_time,
            user.total_donation_point, by_time, false,
            HasAnyFlag(user.guild_user_flag, eGuildUserFlag::Online),
            Guild().EnableGuildSupport() && mine);
}

void UIPageGuildLobby::Refresh() {
  if (!mPageGuild) return;
  // The copy must be replaced before the scroll list is refreshed below, because SetupRow reads it
  // when rows are filled. With the old list still in place, rows would show old members or, past
  // its end, not be set up.
  mGuildMemeberList = mPageGuild->GetSortedGuildUserList();
  const std::optional<CS_GuildData>& guild = Guild().GuildData();
  m_GuildMemberCount->set_text(GlobalData::GetLocalizeText(
      "PAGE_Guild_GuildMemberCount", static_cast<int>(mGuildMemeberList.size()),
      guild ? guild->user_max_count : 0));
  m_GuildMemberListScrollView->Refresh(static_cast<int>(mGuildMemeberList.size()));
  m_GCPPoint->set_text(GlobalData::GetLocalizeText(
      "PAGE_Guild_GCPInfo", PlayerData::Instance().GetPoint(ePOINT_TYPE::GCP)));
  const int64_t me = PlayerData::Instance().AccountPlayerIdx();
  // The player's own entry in the list decides membership. If it is absent, as with an empty list,
  // the two texts are left as they were and the error is shown.
  const bool member = std::any_of(mGuildMemeberList.begin(), mGuildMemeberList.end(),
                                  [me](const CS_Guild_User& u) { return u.account_idx == me; });
  if (member) {
    m_LobbyNotice->Refresh();
    m_LobbyIntroduce->Refresh();
  } else {
    Guild().ShowError(eGuildResult::IsNotMember, eGuildUserType::None);
  }
}

void UIPageGuildLobby::Show() {
  UIPageGuildTabBody::Show();
  if (mPageGuild && mPageGuild->m_GuildInfo) mPageGuild->m_GuildInfo->SetShow(true);
  // The first Show after Init only sets the flag, as Begin does a Refresh of its own. Later ones
  // put the combo box back on the stored order and ask the server for the guild.
  if (mGuildInfoRefresh) {
    m_GuildUserComboBox->OnForceChange(
        static_cast<int>(PAGE_Guild::PageGuildMemory().CurrentGuildUserOderBy), false);
    Lock();
    C2G_GuildInfoGet request;
    request.force_get = false;
    engine::Ref<UIPageGuildLobby> self(this);
    const bool sent = PlayerNetwork::SendAwaited<C2G_GuildInfoGet, G2C_GuildInfoGetAck>(
        request, [self](const G2C_GuildInfoGetAck& ack) {
          if (!self) return Unlock();
          self->G2C_GuildInfoGetAckHandler(ack);
        });
    if (!sent) Unlock();
  } else {
    mGuildInfoRefresh = true;
  }
  UpdateOrderByGuildUserDescendingIcon();
}

void UIPageGuildLobby::G2C_GuildInfoGetAckHandler(const G2C_GuildInfoGetAck& ack) {
  Unlock();
  if (ack.result == eGuildResult::Success) {
    if (mPageGuild) mPageGuild->Refresh();
    return;
  }
  Guild().ShowError(ack.result, eGuildUserType::None);
  PAGE_Guild::GotoMainPage();
}

void UIPageGuildLobby::Hide() {
  UIPageGuildTabBody::Hide();
  m_LobbyNotice->InputDeSelect();
  m_LobbyIntroduce->InputDeSelect();
}

void UIPageGuildLobby::UnInit() {
  m_GuildMemberListScrollView->ItemDestroy();
  m_GuildUserComboBox->UnInit();
  m_DescriptionTabManager->UnInit();
}

void UIPageGuildLobby::UpdateOrderByGuildUserDescendingIcon() {
  // Index 1 is the descending image, index 0 the ascending one.
  m_GuildUserDescending->set_activeIndex(PAGE_Guild::PageGuildMemory().IsDescending ? 1 : 0);
}

void UIPageGuildLobby::OnChangeOrderByGuildUserCallback(int key, bool is_force) {
  // A forced change is ignored here: the stored order stays and nothing is refreshed.
  if (is_force) return;
  PAGE_Guild::PageGuildMemory().CurrentGuildUserOderBy =
      static_cast<PAGE_Guild::eGUILD_USER_ORDER_BY>(key);
  Refresh();
}

void UIPageGuildLobby::OnOderByDescendingClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  // Flipped before the two calls below, because the icon reads it and the sorted list is taken
  // anew.
  PAGE_Guild::PageGuildMemory().IsDescending = !PAGE_Guild::PageGuildMemory().IsDescending;
  UpdateOrderByGuildUserDescendingIcon();
  Refresh();
}

void UIPageGuildLobby::OnHelpTooltipClicked() {
  SoundPort::Get().PlayOneShot("UI_ToolTip");
  TooltipManager* tooltips = TooltipManager::Instance();
  if (tooltips == nullptr) return;
  const CS_GuildConfig& config = Config();
  // Stays 0 if no entry matches the top level. With max_level 20 and an entry of level 20 for 50
  // users, the tooltip gets 20 and 50.
  int max_users = 0;
  for (const CS_GuildLevelConfig& level : config.level_config) {
    if (level.level == config.max_level) {
      max_users = level.max_user_count;
      break;
    }
  }
  auto record = TooltipProperty::POP<TooltipDynamicTextProperty>();
  record->Setup(m_tooltipPos.get(),
                {GlobalData::GetLocalizeText(
                    "PAGE_Guild_HelpTooltip",
                    UIColor::GetPresetColorString(UIColor::eCOLOR_PRE_SET::BeigeStrong),
                    UIColor::GetPresetColorString(UIColor::eCOLOR_PRE_SET::BeigeWeak),
                    static_cast<int>(config.max_level), max_users)});
  record->SetCharacterSpacing(0.0f, 14.0f);
  record->SetFontSizes({28});
  tooltips->Open(std::move(record));
}
