/*
 * Runs the guild's administration tab: the member list with its ban buttons, join type, member
 * types, emblem, level-up, join requests and leaving or destroying the guild. Refresh redraws
 * everything from the shared guild model and the player's authorities, while Begin wires the
 * drop-downs and rows once to this object. User actions either open a popup, whose callback
 * handles the result, or lock the input and send a request, whose answer unlocks it. After an
 * answer the tab typically redraws the page, reloads the guild information or goes to the main
 * page, depending on the result. Sort order and direction live in the page memory shared with the
 * page, not here.
 */
#include "screens/guild/UIPageGuildAdministrator.h"

#include <algorithm>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "engine/time/Time.h"
#include "net/messages/GuildMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerGuildData.h"
#include "player/PlayerNetwork.h"
#include "screens/guild/POPUP_GuildEmblemManagement.h"
#include "screens/guild/POPUP_GuildJoinRequest.h"
#include "screens/guild/POPUP_GuildManagement.h"
#include "screens/guild/POPUP_GuildUserTypeChange.h"
#include "screens/guild/UIPageGuildListContent.h"
#include "screens/social/POPUP_FriendManager.h"
#include "ui/IconAlarmManager.h"
#include "ui/POPUP_Message.h"
#include "ui/SoundPort.h"
#include "ui/TooltipDynamicTextProperty.h"
#include "ui/TooltipManager.h"

namespace {

PlayerGuildData& Guild() {
  return PlayerGuildData::Instance();
}
// Asks the guild model anew on each call, so an authority that changed since the last redraw takes
// effect at the next check.
bool May(eGuildAuthority authority) {
  return Guild().CheckAuthority(authority);
}
// Each successful send is unlocked in its answer and each failed send right after the call. A path
// that misses its Unlock leaves the input blocked.
void Lock() {
  if (GameMain* main = GameMain::Instance()) main->LockInput();
}
void Unlock() {
  if (GameMain* main = GameMain::Instance()) main->UnlockInput();
}
// Drops the message when there is no AlarmManager.
template <class... Args>
void Toast(std::string_view key, const Args&... args) {
  if (AlarmManager* alarms = AlarmManager::Instance()) alarms->Show(key, args...);
}

// Keys and titles in their insertion order.
const std::vector<std::pair<int, const char*>> kJoinTypes = {
    {0, "PAGE_Guild_FreeJoin"}, {1, "PAGE_Guild_AcceptJoin"}, {2, "PAGE_Guild_LimitJoin"}};
// The keys are eGuildUserType values, cast back in OnChangeUserType, so they must match that enum.
// The list order is the display order and doesn't follow the numbers.
const std::vector<std::pair<int, const char*>> kUserTypesMaster = {{1, "PAGE_Guild_Normal"},
                                                                   {8, "PAGE_Guild_Manager"},
                                                                   {4, "PAGE_Guild_SubMaster"},
                                                                   {2, "PAGE_Guild_Master"}};
const std::vector<std::pair<int, const char*>> kUserTypes = {
    {1, "PAGE_Guild_Normal"}, {8, "PAGE_Guild_Manager"}, {4, "PAGE_Guild_SubMaster"}};

// Turns the table into two parallel lists, where keys[i] belongs to titles[i]. The same vectors
// are cleared and refilled, since the combo boxes are given their addresses.
void Split(const std::vector<std::pair<int, const char*>>& map, std::vector<int>& keys,
           std::vector<std::string>& titles) {
  keys.clear();
  titles.clear();
  for (const auto& [key, title] : map) {
    keys.push_back(key);
    titles.emplace_back(title);
  }
}

// Returns the fallback both when the list is too short and when the entry holds another type.
template <class T>
T ParamOr(const ValueArray& params, size_t index, T fallback) {
  if (index >= params.size()) return fallback;
  const T* value = params[index].As<T>();
  return value != nullptr ? *value : fallback;
}

// A popup closed with button 2 carries the failed result first.
std::optional<eGuildResult> FailedResult(int button, const ValueArray& params) {
  // Button 2 with NotAuthorize as its first parameter gives NotAuthorize. Any other button, or
  // button 2 without a result, gives nullopt, and the callers then stop without showing an error.
  if (button != 2 || params.empty() || params[0].As<eGuildResult>() == nullptr) return std::nullopt;
  return ParamOr(params, 0, eGuildResult::Success);
}

// Gives None when the player isn't in the member list.
eGuildUserType MyType() {
  const CS_Guild_User* me = Guild().FindGuildUser(PlayerData::Instance().AccountPlayerIdx());
  return me != nullptr ? me->guild_user_type : eGuildUserType::None;
}

}  // namespace

// Hides the button for the master, for the player and for members of the player's own type. A
// SubMaster with the right sees it on a Normal member but not on another SubMaster. Types are
// compared for equality only, not by rank.
bool UIPageGuildAdministrator::ShowsBan(const CS_Guild_User& member, int64_t my_idx,
                                        eGuildUserType my_type, bool may_ban) {
  return may_ban && !member.IsUserType(eGuildUserType::Master) && member.account_idx != my_idx &&
         member.guild_user_type != my_type;
}

void UIPageGuildAdministrator::Init(PAGE_Guild& page) {
  UIPageGuildTabBody::Init(page);
  m_Tab = eGuildUITab::Admin;
  mOrderKeys.clear();
  mOrderTitles.clear();
  // The order choices are copied into members because Begin passes their addresses to the combo
  // box, so they must live as long as it uses them.
  for (const auto& [key, title] : page.OrderByGuildUserDic()) {
    mOrderKeys.push_back(key);
    mOrderTitles.push_back(title);
  }
  Split(kJoinTypes, mJoinKeys, mJoinTitles);
  // The waiting-request badge stays hidden until an answer to the wait-list request shows that
  // someone is waiting.
  m_JoinRequestIconWidget->set_alpha(0.0f);
}

void UIPageGuildAdministrator::Begin() {
  UIPageGuildTabBody::Begin();
  // The callbacks below are stored in other objects and may run after this tab is gone, so each
  // one tests this Ref before using it.
  engine::Ref<UIPageGuildAdministrator> self(this);
  const std::optional<CS_GuildData>& guild = Guild().GuildData();
  // Starts on the guild's current join type, or on AcceptJoin when there is no guild data yet.
  m_GuildJoinTypeComboBox->Init(
      static_cast<int>(guild ? guild->join_type : eGuildJoinType::AcceptJoin), &mJoinKeys,
      &mJoinTitles, nullptr,
      [self](int key, bool forced) {
        if (self) self->OnChangeOrderByJoinTypeCallback(key, forced);
      },
      [self] {
        if (self) self->OnJoinTypeClick();
      });
  m_GuildJoinTypeComboBox->set_TopItemSound("UI_Button_A");
  m_GuildJoinTypeComboBox->set_ItemSound("UI_Button_A");
  // The list gets two callbacks: one runs when a row's ban button is used, the other fills a row
  // when the list needs it.
  UIPageGuildListContent::BindMemberList(
      *m_GuildMemberListScrollView,
      [self](int64_t idx) {
        if (self) self->OnGuildMemberBan(idx);
      },
      [self](UIPageGuildListContent& row, int index) {
        if (self) self->SetupRow(row, index);
      });
  m_GuildUserComboBox->Init(
      static_cast<int>(PAGE_Guild::PageGuildMemory().CurrentGuildUserOderBy), &mOrderKeys,
      &mOrderTitles, nullptr,
      [self](int key, bool forced) {
        if (self) self->OnChangeOrderByGuildUserCallback(key, forced);
      },
      nullptr);
  m_GuildUserComboBox->set_TopItemSound("UI_Button_A");
  m_GuildUserComboBox->set_ItemSound("UI_Button_A");
}

void UIPageGuildAdministrator::SetupRow(UIPageGuildListContent& row, int index) {
  // Rows are asked for by index, so one beyond the current list is ignored instead of read out of
  // bounds.
  if (index < 0 || index >= static_cast<int>(mGuildMemeberList.size())) return;
  const CS_Guild_User& u = mGuildMemeberList[static_cast<size_t>(index)];
  // Tells the row that the list is sorted by last connection.
  const bool by_time = PAGE_Guild::PageGuildMemory().CurrentGuildUserOderBy ==
                       PAGE_Guild::eGUILD_USER_ORDER_BY::LastConnectTime;
  // The ban button is decided while the row is filled, so rows already on screen keep their old
  // state until the next Refresh.
  row.Setup(
      u.account_idx, u.key_card_idn, u.account_level, u.nickname, u.season_badge_idn,
      u.guild_user_type, u.last_login_time, u.total_donation_point, by_time,
      ShowsBan(u, PlayerData::Instance().AccountPlayerIdx(), MyType(), May(eGuildAuthority::Ban)),
      HasAnyFlag(u.guild_user_flag, eGuildUserFlag::Online), false);
}

void UIPageGuildAdministrator::Show() {
  UIPageGuildTabBody::Show();
  if (mPageGuild && mPageGuild->m_GuildInfo) mPageGuild->m_GuildInfo->SetShow(true);
  // The chosen order is kept in the page memory between visits, so the box is set to it again each
  // time the tab is shown.
  m_GuildUserComboBox->OnForceChange(
      static_cast<int>(PAGE_Guild::PageGuildMemory().CurrentGuildUserOderBy), false);
  UpdateOrderByGuildUserDescendingIcon();
  // True also asks the server for the join wait list. Changing the sort order passes false and
  // spares that request.
  Refresh(true);
}

// Redraws the tab from the guild model and the player's authorities. Pass true for join_request to
// fetch the waiting players as well; with false, the badge and button keep their last state as
// long as the player may accept joins.
void UIPageGuildAdministrator::Refresh(bool join_request) {
  if (!mPageGuild) return;
  // Works on a copy, with default values when there is no guild data, so the labels below can be
  // filled without further checks.
  const CS_GuildData guild = Guild().GuildData().value_or(CS_GuildData{});
  const CS_GuildConfig& config = Guild().GuildConfig();
  const int members = static_cast<int>(Guild().GuildMemberList().size());
  m_GuildMemberCount->set_text(
      GlobalData::GetLocalizeText("PAGE_Guild_GuildMemberCount", members, guild.user_max_count));
  // The sorted list must be in place before the scroll view is refreshed, because SetupRow reads
  // it by index.
  mGuildMemeberList = mPageGuild->GetSortedGuildUserList();
  m_GuildMemberListScrollView->Refresh(static_cast<int>(mGuildMemeberList.size()));
  TodayDonationUser->set_text(GlobalData::GetLocalizeText(
      "PAGE_Guild_TodayDonationUser", guild.today_donation_count, guild.today_donation_amount));

  // The text stays empty when the configuration sets no daily limit.
  m_TodayBanCountText->set_text("");
  // The limit and the last ban time are kept so that LateUpdate can notice a day change without
  // another Refresh.
  mTodayBanCountMax = config.ban_count_per_day;
  mTodayBanLastTime = guild.today_ban_time;
  if (mTodayBanCountMax > 0) {
    int count = guild.today_ban_count;
    // A count from an earlier day no longer applies. With a limit of 5 and 3 bans yesterday, the
    // model is reset and the text shows 0 of 5. The local count is cleared separately because
    // guild is a copy made before the reset.
    if (TolvTime::CalcDaysFromNow(guild.today_ban_time) > 0) {
      Guild().ResetTodayBan(TolvTime::REAL_TIME());
      count = 0;
    }
    m_TodayBanCountText->set_text(
        GlobalData::GetLocalizeText("PAGE_Guild_TodayBanCount", count, mTodayBanCountMax));
  }

  // Without the right to accept joins, the badge is hidden and the button disabled, and no request
  // is sent.
  if (!May(eGuildAuthority::JoinAccept)) {
    m_JoinRequestIconWidget->set_alpha(0.0f);
    m_GuildJoinRequestDisable->SetDisable(true);
  } else if (join_request) {
    Lock();
    engine::Ref<UIPageGuildAdministrator> self(this);
    const bool sent = PlayerNetwork::SendAwaited<C2G_GuildJoinWaitList, G2C_GuildJoinWaitListAck>(
        C2G_GuildJoinWaitList{}, [self](const G2C_GuildJoinWaitListAck&) {
          // Unlocks before testing self, since the input must be released even if the tab went
          // away while waiting.
          Unlock();
          if (!self) return;
          // The count is read from the guild model, not from the answer. With 3 waiting, the badge
          // shows "3" and the button works; with 0, the badge is hidden and the button disabled.
          const int waiting = static_cast<int>(Guild().GuildWaitUser().size());
          self->m_JoinRequestIconWidget->set_alpha(waiting > 0 ? 1.0f : 0.0f);
          self->m_JoinRequestCount->set_text(std::to_string(waiting));
          self->m_GuildJoinRequestDisable->SetDisable(waiting == 0);
        });
    if (!sent) Unlock();
  }
  m_GuildEmblemChangeDisable->SetDisable(!May(eGuildAuthority::ChangeGuildEmblem));

  // Looks up the entry for the current level, whose point value is compared with the guild's
  // points below.
  const auto level =
      std::find_if(config.level_config.begin(), config.level_config.end(),
                   [&](const CS_GuildLevelConfig& l) { return l.level == guild.guild_level; });
  // A missing entry or a point value of 0 disables levelling up, as does a missing authority.
  if (level != config.level_config.end() && May(eGuildAuthority::LevelUP) && level->point > 0) {
    m_GuildLevelUpDisable->SetDisable(false);
    // Only the alarm icon depends on the guild's points. At a value of 1000, a guild with 800
    // points keeps an enabled button without the alarm, and one with 1200 shows both.
    m_GuildLevelUpAlarmIcon->set_alpha(guild.guild_point >= level->point ? 1.0f : 0.0f);
  } else {
    m_GuildLevelUpDisable->SetDisable(true);
    m_GuildLevelUpAlarmIcon->set_alpha(0.0f);
  }
  // The join type follows its own authority only; the member-type step below leaves it alone.
  m_GuildJoinTypeDisable->SetDisable(!May(eGuildAuthority::JoinTypeChange));
  // Changing a type needs someone else to change, so a guild of one keeps this disabled whatever
  // the player's rights are.
  m_GuildGuildUserTypeChangeDisable->SetDisable(!(
      members > 1 && (May(eGuildAuthority::ChangeUserType) || May(eGuildAuthority::ChangeMaster))));

  // ChangeMaster is tested first because its list is the longer one, with the master entry added.
  // A player with neither right gets no list at all.
  const std::vector<std::pair<int, const char*>>* map =
      May(eGuildAuthority::ChangeMaster)     ? &kUserTypesMaster
      : May(eGuildAuthority::ChangeUserType) ? &kUserTypes
                                             : nullptr;
  if (map == nullptr) {
    m_UserTypePopupBG->set_alpha(0.0f);
  } else {
    const int entries = static_cast<int>(map->size());
    for (int j = 0; j < static_cast<int>(m_PopupLine.size()); ++j) {
      if (m_PopupLine[static_cast<size_t>(j)])
        m_PopupLine[static_cast<size_t>(j)]->set_alpha(j < entries - 1 ? 1.0f : 0.0f);
    }
    m_UserTypePopupBG->set_alpha(1.0f);
    // Each entry adds 59 to a fixed 45, so 4 entries make 281 and 3 make 222.
    m_UserTypePopupBG->set_height(59 * entries + 45);
    // Fills the lists before Init, which receives their addresses.
    Split(*map, mUserTypeKeys, mUserTypeTitles);
    engine::Ref<UIPageGuildAdministrator> self(this);
    // The starting key 4 is SubMaster, which is in both tables, so it is valid whichever list was
    // chosen.
    m_UserTypeChangeComboBox->Init(
        4, &mUserTypeKeys, &mUserTypeTitles, nullptr,
        [self](int key, bool forced) {
          if (self) self->OnChangeUserType(key, forced);
        },
        [self] {
          if (self) self->OnUserTypeChangeClick();
        });
    m_UserTypeChangeComboBox->set_TopItemSound("UI_Button_A");
    m_UserTypeChangeComboBox->set_ItemSound("UI_Button_A");
  }
  // The same button destroys the guild or applies to leave it. The choice here must match the
  // branch in OnGuildDestroyClicked.
  m_DestroyText->set_text(GlobalData::GetLocalizeText(
      May(eGuildAuthority::Destroy) ? "PAGE_Guild_GuildDestroy" : "PAGE_Guild_Apply4Withdrawal"));
  if (IconAlarmManager* alarms = IconAlarmManager::Instance()) alarms->AllUpdate();
}

// Looks about once a minute for a change of day, so that a tab left open past midnight returns its
// ban count to 0. Unscaled time keeps the timer running independently of the game's time scale.
void UIPageGuildAdministrator::LateUpdate() {
  tmp_sec += engine::Time::unscaledDeltaTime();
  if (tmp_sec < 60.0f) return;
  tmp_sec = 0.0f;
  if (mTodayBanCountMax >= 1 && TolvTime::CalcDaysFromNow(mTodayBanLastTime) >= 1) {
    // Storing the current time keeps the next check from resetting the count again on the same
    // day.
    mTodayBanLastTime = TolvTime::REAL_TIME();
    Guild().ResetTodayBan(mTodayBanLastTime);
    m_TodayBanCountText->set_text(
        GlobalData::GetLocalizeText("PAGE_Guild_TodayBanCount", 0, mTodayBanCountMax));
  }
}

void UIPageGuildAdministrator::UnInit() {
  m_GuildMemberListScrollView->ItemDestroy();
  m_GuildJoinTypeComboBox->UnInit();
  m_UserTypeChangeComboBox->UnInit();
  m_GuildUserComboBox->UnInit();
}

void UIPageGuildAdministrator::UpdateOrderByGuildUserDescendingIcon() {
  // Index 1 stands for descending and 0 for ascending.
  m_GuildUserDescending->set_activeIndex(PAGE_Guild::PageGuildMemory().IsDescending ? 1 : 0);
}

// Clicking one drop-down closes the other, so the two lists don't lie open over each other.
// OnUserTypeChangeClick does the same in the other direction.
void UIPageGuildAdministrator::OnJoinTypeClick() {
  m_UserTypeChangeComboBox->Open(false, true);
}
void UIPageGuildAdministrator::OnUserTypeChangeClick() {
  m_GuildJoinTypeComboBox->Open(false, true);
}

void UIPageGuildAdministrator::OnChangeOrderByGuildUserCallback(int key, bool is_force) {
  // Changes the code made itself are marked as forced and ignored, so only the player's own pick
  // stores a new order and redraws.
  if (is_force) return;
  PAGE_Guild::PageGuildMemory().CurrentGuildUserOderBy =
      static_cast<PAGE_Guild::eGUILD_USER_ORDER_BY>(key);
  Refresh(false);
}

void UIPageGuildAdministrator::OnOderByDescendingClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  // The direction must be flipped first, because the icon and the sorted list below depend on it.
  PAGE_Guild::PageGuildMemory().IsDescending = !PAGE_Guild::PageGuildMemory().IsDescending;
  UpdateOrderByGuildUserDescendingIcon();
  Refresh(false);
}

void UIPageGuildAdministrator::OnChangeOrderByJoinTypeCallback(int key, bool is_force) {
  if (is_force) return;
  const std::optional<CS_GuildData>& guild = Guild().GuildData();
  // Picking the join type the guild already has sends nothing.
  if (guild && static_cast<int>(guild->join_type) == key) return;
  Lock();
  C2G_GuildJoinTypeChange request;
  request.join_type = static_cast<eGuildJoinType>(key);
  engine::Ref<UIPageGuildAdministrator> self(this);
  const bool sent = PlayerNetwork::SendAwaited<C2G_GuildJoinTypeChange, G2C_GuildJoinTypeChangeAck>(
      request, [self](const G2C_GuildJoinTypeChangeAck& ack) {
        Unlock();
        switch (ack.result) {
          case eGuildResult::Success: {
            // The toast names the type confirmed by the answer, not the one that was asked for. A
            // type missing from the table gives an empty name.
            const int key = static_cast<int>(ack.join_type);
            const auto title = std::find_if(kJoinTypes.begin(), kJoinTypes.end(),
                                            [key](const auto& e) { return e.first == key; });
            Toast("PAGE_Guild_ChangeJoinType", title != kJoinTypes.end()
                                                   ? GlobalData::GetLocalizeText(title->second)
                                                   : std::string());
            break;
          }
          case eGuildResult::IsNotMember:
            Guild().ShowError(ack.result, eGuildUserType::None);
            PAGE_Guild::GotoMainPage();
            break;
          case eGuildResult::NotAuthorize:
            Guild().ShowError(ack.result, eGuildUserType::None);
            if (self) {
              const std::optional<CS_GuildData>& held = Guild().GuildData();
              // The box already shows the refused pick, so it is set back to the type the guild
              // model still holds.
              self->m_GuildJoinTypeComboBox->OnForceChange(
                  static_cast<int>(held ? held->join_type : eGuildJoinType::AcceptJoin), false);
              if (self->mPageGuild) self->mPageGuild->Refresh();
            }
            break;
          default:
            Guild().ShowError(ack.result, eGuildUserType::None);
            // For other failures the local data may be out of date, so the guild information is
            // fetched again instead of only redrawn.
            if (self && self->mPageGuild) self->mPageGuild->GetForceGuildInfo();
            break;
        }
      });
  if (!sent) Unlock();
}

void UIPageGuildAdministrator::OnChangeUserType(int key, bool is_force) {
  if (is_force) return;
  SoundPort::Get().PlayOneShot("UI_Button_A");
  // With fewer than two members there is nobody to give a type to, so the popup isn't opened.
  if (Guild().GuildMemberList().size() < 2) return;
  engine::Ref<UIPageGuildAdministrator> self(this);
  POPUP_GuildUserTypeChange::OpenPopup(
      static_cast<eGuildUserType>(key), [self](int button, const ValueArray& params) {
        // The page can be null when the tab is gone; errors are still shown then, but nothing is
        // redrawn.
        PAGE_Guild* page = self ? self->mPageGuild.get() : nullptr;
        if (button == 1) {
          if (page) page->Refresh();
          return;
        }
        const std::optional<eGuildResult> result = FailedResult(button, params);
        if (!result) return;
        Guild().ShowError(*result, eGuildUserType::None);
        switch (*result) {
          case eGuildResult::IsNotMember:
            PAGE_Guild::GotoMainPage();
            break;
          // The limit on a type says nothing against the displayed data, so the error message is
          // enough.
          case eGuildResult::UserTypeLimit:
            break;
          case eGuildResult::NotAuthorize:
          // The player's rights or the chosen member no longer match what the tab shows, so it is
          // redrawn.
          case eGuildResult::TargetUserIsNotMember:
            if (page) page->Refresh();
            break;
          default:
            if (page) page->GetForceGuildInfo();
            break;
        }
      });
}

void UIPageGuildAdministrator::OnGuildMemberBan(int64_t account_idx) {
  // The row may have been drawn before the right was lost, so it is checked again here and the
  // guild information is fetched to correct the display.
  if (!May(eGuildAuthority::Ban)) {
    if (mPageGuild) mPageGuild->GetForceGuildInfo();
    return;
  }
  const CS_GuildConfig& config = Guild().GuildConfig();
  const CS_GuildData guild = Guild().GuildData().value_or(CS_GuildData{});
  // A limit of 0 means no limit, and the count only matters if the last ban was today. With a
  // limit of 5, five bans today refuse the next one, while five bans yesterday don't.
  if (config.ban_count_per_day != 0 && TolvTime::CalcDaysFromNow(guild.today_ban_time) == 0 &&
      guild.today_ban_count >= config.ban_count_per_day) {
    Guild().ShowError(eGuildResult::TodayBanCountMax, eGuildUserType::None);
    return;
  }
  const CS_Guild_User* member = Guild().FindGuildUser(account_idx);
  // The member may have left since the row was drawn; then nothing happens.
  if (member == nullptr) return;
  engine::Ref<UIPageGuildAdministrator> self(this);
  POPUP_FriendManager::OpenPopup(
      member->nickname, member->account_level, member->key_card_idn, member->last_login_time,
      "PAGE_Guild_ReallyBan", [self, account_idx](int button, const ValueArray&) {
        if (button != 1) return;
        Lock();
        C2G_GuildUserBan request;
        request.ban_user_idx = account_idx;
        const bool sent = PlayerNetwork::SendAwaited<C2G_GuildUserBan, G2C_GuildUserBanAck>(
            request, [self](const G2C_GuildUserBanAck& ack) {
              Unlock();
              PAGE_Guild* page = self ? self->mPageGuild.get() : nullptr;
              switch (ack.result) {
                case eGuildResult::Success:
                  if (page) page->Refresh();
                  break;
                case eGuildResult::NotAuthorize:
                  Guild().ShowError(ack.result, eGuildUserType::None);
                  if (page) page->Refresh();
                  break;
                case eGuildResult::IsNotMember:
                  Guild().ShowError(ack.result, eGuildUserType::None);
                  PAGE_Guild::GotoMainPage();
                  break;
                // The member is already gone from the guild, so no error is shown.
                case eGuildResult::TargetUserIsNotMember:
                  break;
                default:
                  Guild().ShowError(ack.result, eGuildUserType::None);
                  if (page) page->GetForceGuildInfo();
                  break;
              }
            });
        if (!sent) Unlock();
      });
}

void UIPageGuildAdministrator::OnGuildEmblemChangeClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  const std::string emblem = Guild().GuildData() ? Guild().GuildData()->emblem : std::string();
  engine::Ref<UIPageGuildAdministrator> self(this);
  POPUP_GuildEmblemManagement::OpenPopupOnChange(emblem, [self](int button,
                                                                const ValueArray& params) {
    // The authority is checked again after the choice, because it may have been lost while the
    // popup was open.
    if (button != 1 || params.empty() || !May(eGuildAuthority::ChangeGuildEmblem)) return;
    const std::string* chosen = params[0].As<std::string>();
    // Nothing is sent unless the popup's first parameter is a string.
    if (chosen == nullptr) return;
    C2G_GuildEmblemChange request;
    request.emblem = *chosen;
    Lock();
    const bool sent = PlayerNetwork::SendAwaited<C2G_GuildEmblemChange, G2C_GuildEmblemChangeAck>(
        request, [self](const G2C_GuildEmblemChangeAck& ack) {
          Unlock();
          PAGE_Guild* page = self ? self->mPageGuild.get() : nullptr;
          switch (ack.result) {
            case eGuildResult::Success:
              Toast("PAGE_Guild_Success_ChangeEmblem");
              if (page) page->Refresh();
              break;
            case eGuildResult::NotAuthorize:
              Guild().ShowError(ack.result, eGuildUserType::None);
              if (page) page->Refresh();
              break;
            case eGuildResult::IsNotMember:
              Guild().ShowError(ack.result, eGuildUserType::None);
              PAGE_Guild::GotoMainPage();
              break;
            default:
              if (page) page->GetForceGuildInfo();
              break;
          }
        });
    if (!sent) Unlock();
  });
}

void UIPageGuildAdministrator::OnGuildLevelUpClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  const int level = Guild().GuildData() ? Guild().GuildData()->guild_level : 0;
  engine::Ref<UIPageGuildAdministrator> self(this);
  // The popup sends the request itself. This callback only redraws after success or reports the
  // failed result.
  POPUP_GuildLevelUp::OpenPopup(level, [self](int button, const ValueArray& params) {
    PAGE_Guild* page = self ? self->mPageGuild.get() : nullptr;
    if (button == 1) {
      if (page) page->Refresh();
      return;
    }
    const std::optional<eGuildResult> result = FailedResult(button, params);
    if (!result) return;
    Guild().ShowError(*result, eGuildUserType::None);
    switch (*result) {
      // Both results mean the displayed points or rights no longer hold, so the tab is redrawn.
      case eGuildResult::NotEnoughPoint:
      case eGuildResult::NotAuthorize:
        if (page) page->Refresh();
        break;
      case eGuildResult::IsNotMember:
        PAGE_Guild::GotoMainPage();
        break;
      default:
        if (page) page->GetForceGuildInfo();
        break;
    }
  });
}

void UIPageGuildAdministrator::OnJoinRequestClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  // Uses the wait list last stored in the guild model, the same one that sets the badge.
  if (Guild().GuildWaitUser().empty()) return;
  engine::Ref<UIPageGuildAdministrator> self(this);
  POPUP_GuildJoinRequest::OpenPopup([self](int button, const ValueArray& params) {
    if (!self) return;
    // Any button other than 2 may follow accepted or refused requests, so the wait list is asked
    // for again and the badge and count follow.
    if (button != 2) {
      self->Refresh(true);
      return;
    }
    const std::optional<eGuildResult> result = FailedResult(button, params);
    if (!result) return;
    Guild().ShowError(*result, eGuildUserType::None);
    PAGE_Guild* page = self->mPageGuild.get();
    switch (*result) {
      case eGuildResult::NotAuthorize:
        if (page) page->Refresh();
        break;
      case eGuildResult::IsNotMember:
        PAGE_Guild::GotoMainPage();
        break;
      default:
        if (page) page->GetForceGuildInfo();
        break;
    }
  });
}

// Opens the member-type popup with Master as its target; the popup itself checks the authorities
// before sending.
void UIPageGuildAdministrator::OnGuildMasterChangeClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (Guild().GuildMemberList().size() < 2) return;
  engine::Ref<UIPageGuildAdministrator> self(this);
  POPUP_GuildUserTypeChange::OpenPopup(
      eGuildUserType::Master, [self](int button, const ValueArray& params) {
        PAGE_Guild* page = self ? self->mPageGuild.get() : nullptr;
        if (button == 1) {
          if (page) page->Refresh();
          return;
        }
        const std::optional<eGuildResult> result = FailedResult(button, params);
        if (!result) return;
        Guild().ShowError(*result, eGuildUserType::None);
        switch (*result) {
          case eGuildResult::IsNotMember:
            PAGE_Guild::GotoMainPage();
            break;
          case eGuildResult::NotAuthorize:
          case eGuildResult::TargetUserIsNotMember:
            if (page) page->Refresh();
            break;
          // Other failures only show their error, with no redraw or reload.
          default:
            break;
        }
      });
}

void UIPageGuildAdministrator::OnGuildDestroyClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  // Without the right to destroy, the button means leaving, which the page handles.
  if (!May(eGuildAuthority::Destroy)) {
    if (mPageGuild) mPageGuild->OnGuildWithDrawalClicked();
    return;
  }
  const CS_GuildConfig& config = Guild().GuildConfig();
  // When the flag is set, the guild must be down to its last member: with 2 members the error is
  // shown, with 1 the next step follows.
  if (config.HasFlag(eGuildFlag::CannotDestroyHasMemebr) && Guild().GuildMemberList().size() > 1) {
    Guild().ShowError(eGuildResult::CannotDestroyHasMemeber, eGuildUserType::None);
    return;
  }
  if (config.HasFlag(eGuildFlag::EnableDestroyKeyCheck)) {
    // The popup confirms and sends by itself.
    POPUP_GuildDestroy::OpenPopup(nullptr);
    return;
  }
  engine::Ref<UIPageGuildAdministrator> self(this);
  POPUP_Message::OpenPopup(
      GlobalData::GetLocalizeText("POPUP_GuildDestroy_ReallyDestroy"),
      {PopupMessageButton(0, "", "POPUP_NO", true),
       PopupMessageButton(1, "", "POPUP_YES", true, config.destroy_wait_seconds)},
      [self](int button, const ValueArray&) {
        // Button 1 is the yes button; any other answer leaves the guild as it is.
        if (button == 1 && self) self->SendDestroy();
      });
}

void UIPageGuildAdministrator::SendDestroy() {
  Lock();
  // The answer handler captures nothing from the tab, so it unlocks the input and leads to the
  // main page even when the tab is gone.
  const bool sent = PlayerNetwork::SendAwaited<C2G_GuildDestroy, G2C_GuildDestroyAck>(
      C2G_GuildDestroy{}, [](const G2C_GuildDestroyAck& ack) {
        Unlock();
        if (ack.result == eGuildResult::Success) {
          PAGE_Guild::GotoMainPage();
        } else {
          Guild().ShowError(ack.result, eGuildUserType::None);
        }
      });
  if (!sent) Unlock();
}

void UIPageGuildAdministrator::OnHelpTooltipClicked() {
  SoundPort::Get().PlayOneShot("UI_ToolTip");
  TooltipManager* tooltips = TooltipManager::Instance();
  if (tooltips == nullptr) return;
  const CS_GuildConfig& config = Guild().GuildConfig();
  std::string text = GlobalData::GetLocalizeText("PAGE_Guild_HelpTooltip3",
                                                 static_cast<int>(config.master_leave_day),
                                                 static_cast<int>(config.submaster_leave_day));
  // Numbers the optional lines that follow the base text. With both present they are 6 and 7; with
  // only the ban limit, that line takes 6, so no number is skipped.
  int item = 6;
  if (config.HasFlag(eGuildFlag::CannotDestroyHasMemebr)) {
    text.push_back('\n');
    text += GlobalData::GetLocalizeText("PAGE_Guild_HelpTooltip3Add1", item);
    item = 7;
  }
  // Uses the limit cached by the last Refresh, so the line appears under the same condition as the
  // ban count.
  if (mTodayBanCountMax > 0) {
    text.push_back('\n');
    text += GlobalData::GetLocalizeText("PAGE_Guild_HelpTooltip3Add2", item, mTodayBanCountMax);
  }
  auto record = TooltipProperty::POP<TooltipDynamicTextProperty>();
  record->Setup(m_tooltipPos.get(), {text});
  record->SetCharacterSpacing(0.0f, 14.0f);
  record->SetFontSizes({28});
  tooltips->Open(std::move(record));
}
