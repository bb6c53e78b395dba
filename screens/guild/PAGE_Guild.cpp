/*
 * Runs the guild page: a header with the guild's name, emblem and points, and tabs whose bodies
 * the tab manager switches. PostInit builds the header and bodies, Begin picks the opening tab,
 * Refresh redraws the header and the visible body, and UnInit takes everything down. What the
 * header shows is read from the PlayerGuildData model, so a server answer must reach the model
 * before the page refreshes. Requests lock input when sent and unlock it in the listener, or at
 * once when sending fails. A static memory carries the last tab and the member order from one
 * visit to the next.
 */
#include "screens/guild/PAGE_Guild.h"

#include <algorithm>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "engine/tasks/Task.h"
#include "net/messages/GuildMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerGuildData.h"
#include "player/PlayerNetwork.h"
#include "screens/dialogue/DialogueManager.h"
#include "screens/guild/POPUP_GuildManagement.h"
#include "screens/guild/UIPageGuildLobby.h"
#include "screens/guild/UI_GuildEmblem.h"
#include "screens/raid/UIPageGuildBattle.h"
#include "ui/PrefabManager.h"
#include "ui/SoundPort.h"

namespace {

PlayerGuildData& Guild() {
  return PlayerGuildData::Instance();
}

// Each Lock needs one Unlock on every path that follows it, the failed send included. Both do
// nothing when there is no GameMain.
void Lock() {
  if (GameMain* main = GameMain::Instance()) main->LockInput();
}
void Unlock() {
  if (GameMain* main = GameMain::Instance()) main->UnlockInput();
}

// The type must match exactly: a parameter stored as another type gives the fallback, just as a
// missing one does.
template <class T>
T ParamOr(const ValueArray& params, size_t index, T fallback) {
  if (index >= params.size()) return fallback;
  const T* value = params[index].As<T>();
  return value != nullptr ? *value : fallback;
}

}  // namespace

// ---- the header

void UIPageGuildInfo::Init(int emblem_add_depth) {
  // Without a PrefabManager the emblem stays null, which is why each later use tests it first.
  if (PrefabManager* prefabs = PrefabManager::Instance()) {
    mGuildEmblem =
        prefabs->GetUI<UI_GuildEmblem>(UI_GuildEmblem::kTemplateName, m_GuildEmblemParent.get());
  }
  if (mGuildEmblem) mGuildEmblem->AddWidgetsDepth(emblem_add_depth, 0);
  // Blank texts and zeros replace whatever the template holds until Begin calls Refresh with the
  // real guild.
  m_GuildName->set_text("");
  m_GuildMasterName->set_text("");
  if (mGuildEmblem) mGuildEmblem->Setup(std::string_view());
  m_GuildLevel->set_text(GlobalData::GetLocalizeText("PAGE_Guild_GuildLevel", 0));
  m_GuildPoint->set_text(GlobalData::GetLocalizeText("PAGE_Guild_GuildPoint", 0));
}

// With no guild in the model the header keeps what it last showed and is not blanked.
void UIPageGuildInfo::Refresh() {
  const std::optional<CS_GuildData>& guild = Guild().GuildData();
  if (!guild) return;
  // A custom name wins over the guild's own, so a refresh in the middle of an edit does not
  // overwrite it.
  m_GuildName->set_text(mCustomName.empty() ? guild->guild_name : mCustomName);
  m_GuildMasterName->set_text(guild->master_nickname);
  if (mGuildEmblem) mGuildEmblem->Setup(guild->emblem);
  m_GuildLevel->set_text(
      GlobalData::GetLocalizeText("PAGE_Guild_GuildLevel", static_cast<int>(guild->guild_level)));
  m_GuildPoint->set_text(GlobalData::GetLocalizeText("PAGE_Guild_GuildPoint", guild->guild_point));
}

UI_GuildEmblem* UIPageGuildInfo::Emblem() const {
  return mGuildEmblem.get();
}

// Only the alpha changes; the object stays active, so Refresh can still fill the header while it
// is hidden.
void UIPageGuildInfo::SetShow(bool show) {
  m_GuildInfoWidget->set_alpha(show ? 1.0f : 0.0f);
}

void UIPageGuildInfo::set_CustomName(const std::string& name) {
  mCustomName = name;
  if (name.empty()) {
    Refresh();
  } else {
    m_GuildName->set_text(name);
  }
}

// The emblem goes back to the PrefabManager that made it. Clearing the reference makes a second
// call harmless.
void UIPageGuildInfo::UnInit() {
  if (mGuildEmblem) {
    if (PrefabManager* prefabs = PrefabManager::Instance()) prefabs->ReleaseUI(mGuildEmblem.get());
  }
  mGuildEmblem = nullptr;
}

// ---- the tab bodies

void UIPageGuildTabBody::Show() {
  // Showing a body also records its tab, so the page reopens there when its parameters name none.
  UITabButtonBodyBase::Show();
  PAGE_Guild::PageGuildMemory().LastTabType = m_Tab;
  if (m_Root) m_Root->set_alpha(1.0f);
}

void UIPageGuildTabBody::Hide() {
  UITabButtonBodyBase::Hide();
  if (m_Root) m_Root->set_alpha(0.0f);
}

// ---- the page

namespace {

// Gives the battle tab, which belongs to the raid screens, the few page functions it needs through
// an interface. page_ is tested before use because the page may be gone when the tab calls.
class GuildBattleHost final : public UIPageGuildBattleHost {
 public:
  explicit GuildBattleHost(PAGE_Guild& page) : page_(&page) {}
  void GetForceGuildInfo() override {
    if (page_) page_->GetForceGuildInfo();
  }
  void GotoMainPage() override { PAGE_Guild::GotoMainPage(); }
  UIWidget* GuildInfoWidget() override {
    return page_ && page_->m_GuildInfo ? page_->m_GuildInfo->m_GuildInfoWidget.get() : nullptr;
  }
  void SetLastTabType(eGuildUITab tab) override { PAGE_Guild::PageGuildMemory().LastTabType = tab; }
  // Coming back to the page (its parameters kept) opens this tab.
  void SetReturnTab(eGuildUITab tab) override {
    if (!page_) return;
    ValueArray params = page_->Params();
    // A page opened with fewer than three parameters has no tab slot to overwrite; Begin then
    // falls back on LastTabType.
    if (params.size() < 3) return;
    params[2] = tab;
    page_->set_Params(std::move(params));
  }

 private:
  engine::Ref<PAGE_Guild> page_;
};

}  // namespace

PAGE_Guild::CPageGuildMemory& PAGE_Guild::PageGuildMemory() {
  // One copy for the whole process, so it survives the page being closed and built again.
  static CPageGuildMemory memory;
  return memory;
}

engine::Task PAGE_Guild::PostInit() {
  m_TabManager->Init(nullptr);
  const eGuildUITab enabled = Guild().GuildConfig().guild_ui_tabs;
  for (UITabKeyPair& pair : m_TabList) {
    if (pair.tab_button) pair.tab_button->gameObject().SetActive(HasAnyFlag(enabled, pair.tab_key));
  }
  // Runs after the buttons are switched on or off, so the grid is laid out for the tabs that
  // remain.
  m_TabBtnGrid->Reposition();
  m_GuildInfo->Init(30);
  // The battle body gets a bare pointer to the host, so the page must hold the host for as long as
  // that body may call it.
  mBattleHost = std::make_shared<GuildBattleHost>(*this);
  // In the order lobby, skill, event, battle, administration, board, donation.
  m_GuildLobby->Init(*this);
  m_GuildSkill->Init(*this);
  m_GuildEvent->Init(*this);
  if (m_GuildBattle) m_GuildBattle->Init(mBattleHost.get());
  m_GuildAdministrator->Init(*this);
  m_GuildBoard->Init(*this);
  m_GuildDonation->Init(*this);
  co_await engine::NextFrame{};
}

void PAGE_Guild::Begin() {
  PageBase::Begin();
  if (DialogueManager* dialogue = DialogueManager::Find()) dialogue->CheckAllDialogue();
  const ValueArray& params = Params();
  // The tab in the parameters comes first, then the remembered one, then the lobby. With {Success,
  // None, None} and the board remembered, the board opens; on a first visit with no tab named, the
  // lobby does.
  eGuildUITab tab = PageGuildMemory().LastTabType;
  if (params.size() >= 3) {
    const eGuildUITab asked = ParamOr(params, 2, eGuildUITab::None);
    if (asked != eGuildUITab::None) tab = asked;
  }
  if (tab == eGuildUITab::None) tab = eGuildUITab::Lobby;
  // The first button in the list stands in when no entry has the wanted tab; an empty list hands
  // the manager null.
  UITabButton* button = m_TabList.empty() ? nullptr : m_TabList.front().tab_button.get();
  for (const UITabKeyPair& pair : m_TabList) {
    if (pair.tab_key == tab) {
      button = pair.tab_button.get();
      break;
    }
  }
  m_TabManager->Begin(button);
  m_GuildInfo->Refresh();
  // Two parameters are enough to carry an error from whoever opened the page. It is shown last,
  // once the tab and header are up.
  if (params.size() >= 2) {
    const eGuildResult result = ParamOr(params, 0, eGuildResult::Success);
    const eGuildUserType user = ParamOr(params, 1, eGuildUserType::None);
    if (result != eGuildResult::Success) Guild().ShowError(result, user);
  }
}

void PAGE_Guild::Refresh() {
  PageBase::Refresh();
  m_GuildInfo->Refresh();
  // The first shown of lobby, skill, event, battle, administration, donation; the board keeps its
  // own pages and is not refreshed with the rest.
  for (UIPageGuildTabBody* body : {static_cast<UIPageGuildTabBody*>(m_GuildLobby.get()),
                                   m_GuildSkill.get(), m_GuildEvent.get()}) {
    if (body != nullptr && body->IsShow()) return body->Refresh();
  }
  // The battle body is not a UIPageGuildTabBody, so it cannot join the loops and is tested between
  // them to keep the order.
  if (m_GuildBattle && m_GuildBattle->IsShow()) return m_GuildBattle->Refresh();
  for (UIPageGuildTabBody* body : {m_GuildAdministrator.get(), m_GuildDonation.get()}) {
    if (body != nullptr && body->IsShow()) return body->Refresh();
  }
}

// The bodies go before the header and the tab manager they were set up with, and the base class
// comes last.
void PAGE_Guild::UnInit() {
  m_GuildLobby->UnInit();
  m_GuildSkill->UnInit();
  m_GuildEvent->UnInit();
  if (m_GuildBattle) m_GuildBattle->UnInit();
  m_GuildAdministrator->UnInit();
  m_GuildBoard->UnInit();
  m_GuildDonation->UnInit();
  m_GuildInfo->UnInit();
  m_TabManager->UnInit();
  PageBase::UnInit();
}

void PAGE_Guild::GetForceGuildInfo() {
  Lock();
  C2G_GuildInfoGet request;
  request.force_get = true;
  request.get_guild_boss_skill = false;
  // The answer may come after the page has closed. The listener then still unlocks input and
  // handles a failure, and skips only the refresh.
  engine::Ref<PAGE_Guild> self(this);
  const bool sent = PlayerNetwork::SendAwaited<C2G_GuildInfoGet, G2C_GuildInfoGetAck>(
      request, [self](const G2C_GuildInfoGetAck& ack) {
        Unlock();
        if (ack.result == eGuildResult::Success) {
          if (self) self->Refresh();
          return;
        }
        Guild().ShowError(ack.result, eGuildUserType::None);
        GotoMainPage();
      });
  // No answer will come for a request that was not sent, so without this input would stay locked.
  if (!sent) Unlock();
}

void PAGE_Guild::GotoMainPage() {
  if (GameMain* main = GameMain::Instance()) main->LoadPage("PAGE_Main", {});
}

std::vector<CS_Guild_User> PAGE_Guild::GetSortedGuildUserList() const {
  const CPageGuildMemory& memory = PageGuildMemory();
  return SortGuildUsers(Guild().GuildMemberList(), memory.CurrentGuildUserOderBy,
                        memory.IsDescending, PlayerData::Instance().AccountPlayerIdx());
}

// The list is taken by value, so sorting leaves the caller's list alone. Rank comes before the
// chosen order and ignores the direction; the player's own row then goes on top of everything, the
// master included.
std::vector<CS_Guild_User> PAGE_Guild::SortGuildUsers(std::vector<CS_Guild_User> users,
                                                      eGUILD_USER_ORDER_BY order, bool descending,
                                                      int64_t my_account_idx) {
  // Any other order gives an empty list, so a new one has to be added here as well as in compare.
  if (order != eGUILD_USER_ORDER_BY::LastConnectTime &&
      order != eGUILD_USER_ORDER_BY::TotalDonationPoint)
    return {};
  // Each key gives -1, 0 or 1; the first that differs decides.
  const auto rank = [](const CS_Guild_User& a, const CS_Guild_User& b) {
    // The first rank held by just one of the two decides. Two members with none of these ranks, or
    // with the same one, give 0 and go on to the next key.
    for (eGuildUserType type :
         {eGuildUserType::Master, eGuildUserType::SubMaster, eGuildUserType::Manager}) {
      const bool x = a.IsUserType(type), y = b.IsUserType(type);
      if (x != y) return x ? -1 : 1;
    }
    return 0;
  };
  const auto online = [](const CS_Guild_User& u) {
    return HasAnyFlag(u.guild_user_flag, eGuildUserFlag::Online);
  };
  const auto compare = [&](const CS_Guild_User& a, const CS_Guild_User& b) {
    if (int r = rank(a, b); r != 0) return r < 0;
    // Online members come first in either direction, and only the login time follows it. Equal
    // times fall back on donations, always highest first.
    if (order == eGUILD_USER_ORDER_BY::LastConnectTime) {
      if (online(a) != online(b)) return online(a);
      if (a.last_login_time != b.last_login_time) {
        return descending ? a.last_login_time > b.last_login_time
                          : a.last_login_time < b.last_login_time;
      }
      return a.total_donation_point > b.total_donation_point;
    }
    // Equal donations are split by login time in the same direction. Descending, 50 points at
    // 9:00, 20 at 8:00 and 50 at 10:00 become 50 at 10:00, 50 at 9:00, then 20.
    if (a.total_donation_point != b.total_donation_point) {
      return descending ? a.total_donation_point > b.total_donation_point
                        : a.total_donation_point < b.total_donation_point;
    }
    return descending ? a.last_login_time > b.last_login_time
                      : a.last_login_time < b.last_login_time;
  };
  // Stable, so members equal on every key keep their order and do not jump about between
  // refreshes.
  std::stable_sort(users.begin(), users.end(), compare);
  const auto mine = std::find_if(users.begin(), users.end(), [&](const CS_Guild_User& u) {
    return u.account_idx == my_account_idx;
  });
  // Rotating moves one row up and keeps the rest in order: A, B, me, C becomes me, A, B, C, where
  // a swap would give me, B, A, C. A player who is not in the list changes nothing.
  if (mine != users.end()) std::rotate(users.begin(), mine, mine + 1);
  return users;
}

void PAGE_Guild::OnGuildWithDrawalClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  const std::optional<CS_GuildData>& guild = Guild().GuildData();
  engine::Ref<PAGE_Guild> self(this);
  POPUP_GuildManagement::OpenPopupGuildWithdrawal(
      guild ? guild->guild_name : std::string(), guild ? guild->emblem : std::string(),
      [self](int button, const ValueArray&) {
        // Only button 1 confirms; any other button, or a page closed in the meantime, sends
        // nothing.
        if (button != 1 || !self) return;
        Lock();
        const bool sent = PlayerNetwork::SendAwaited<C2G_GuildWithdraw, G2C_GuildWithdrawAck>(
            C2G_GuildWithdraw{}, [self](const G2C_GuildWithdrawAck& ack) {
              // Unlocks before looking at the result, so no branch below can leave input locked.
              Unlock();
              switch (ack.result) {
                // A master cannot leave this way and stays on the page, while someone who is no
                // longer a member has nothing to see here and goes to the main page.
                case eGuildResult::IsGuildMaster:
                  Guild().ShowError(ack.result, eGuildUserType::None);
                  if (self) self->Refresh();
                  break;
                case eGuildResult::IsNotMember:
                  Guild().ShowError(ack.result, eGuildUserType::None);
                  GotoMainPage();
                  break;
                case eGuildResult::Success:
                  if (AlarmManager* alarms = AlarmManager::Instance()) {
                    // The name is read from the header label, which keeps its text even if the
                    // model no longer has a guild.
                    alarms->Show("PAGE_Guild_WithdrawalGuild",
                                 self ? self->m_GuildInfo->m_GuildName->text() : std::string());
                  }
                  GotoMainPage();
                  break;
                // Any other result fetches the guild again, and that answer decides whether the
                // page stays or gives way to the main page.
                default:
                  if (self) self->GetForceGuildInfo();
                  break;
              }
            });
        if (!sent) Unlock();
      });
}

void PAGE_Guild::OnGoRecommendGuildPageClicekd() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (GameMain* main = GameMain::Instance()) main->LoadPage("PAGE_GuildWaiting", {});
}

// Only changes page and sends no request of its own, so it takes no input lock.
void PAGE_Guild::OnGuildShopClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  if (GameMain* main = GameMain::Instance())
    main->LoadPage("PAGE_Shop", {eITEM_SHOP_TYPE::GuildShop});
}
