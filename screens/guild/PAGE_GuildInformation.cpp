/*
 * Shows a guild that the opener hands over as page parameters and lets the player ask to join it.
 * PostInit reads the parameters, orders the members, fills the header and gives the tab bodies
 * their data; Begin then starts the tab manager. The lobby body keeps its own copy of the guild
 * and the member list, and its scroll rows read that copy by index. UnInit gives the emblem back
 * and destroys the rows. A join goes from the popup to a locked wait for the server's answer, and
 * the answer chooses the next page.
 */
#include "screens/guild/PAGE_GuildInformation.h"

#include <algorithm>

#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "engine/tasks/Task.h"
#include "net/messages/GuildMessages.h"
#include "player/PlayerGuildData.h"
#include "player/PlayerNetwork.h"
#include "screens/guild/GuildText.h"
#include "screens/guild/POPUP_GuildManagement.h"
#include "screens/guild/UIPageGuildListContent.h"
#include "screens/guild/UI_GuildEmblem.h"
#include "ui/PrefabManager.h"
#include "ui/SoundPort.h"

namespace {

PlayerGuildData& Guild() {
  return PlayerGuildData::Instance();
}
// Input is locked from just before the join request until its outcome is known, so each Lock needs
// one matching Unlock on whichever path follows. Without a GameMain both do nothing.
void Lock() {
  if (GameMain* main = GameMain::Instance()) main->LockInput();
}
void Unlock() {
  if (GameMain* main = GameMain::Instance()) main->UnlockInput();
}

}  // namespace

// ---- the lobby tab

void UIPageGuildInformationLobby::Init(const std::optional<CS_GuildListData>& guild_data,
                                       const std::vector<CS_Guild_User>* guild_user_list) {
  mGuildData = guild_data;
  // The refresh callback stays with the scroll after Init returns, so it holds a Ref and tests it
  // before touching the list, not a bare this.
  engine::Ref<UIPageGuildInformationLobby> self(this);
  m_GuildMemerScroll->Init<UIPageGuildListContent>(
      0,
      [](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* content = row->ItemComponent<UIPageGuildListContent>()) content->Init(nullptr);
        }
      },
      [](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* content = row->ItemComponent<UIPageGuildListContent>()) content->UnInit();
        }
      },
      [self](UIDraggablePanel2::Rows rows) {
        if (!self) return;
        for (DP2ListItemBase* row : rows) {
          const int i = row->Index();
          // Skips rows that need no refresh and indexes outside the list: with 12 members, 0 to 11
          // are filled while -1 and 12 are passed over.
          if (!row->NeedRefresh || i < 0 || i >= static_cast<int>(self->mGuildUserList.size()))
            continue;
          const CS_Guild_User& u = self->mGuildUserList[static_cast<size_t>(i)];
          if (auto* content = row->ItemComponent<UIPageGuildListContent>()) {
            content->gameObject().set_name("Member_" + std::to_string(i));
            content->Setup(u.account_idx, u.key_card_idn, u.account_level, u.nickname,
                           u.season_badge_idn, u.guild_user_type, u.last_login_time,
                           u.total_donation_point, true, false,
                           HasAnyFlag(u.guild_user_flag, eGuildUserFlag::Online), false);
          }
        }
      });
  // A null list becomes an empty one, so Begin asks for 0 rows. The rows read this copy when they
  // refresh, which is why it must be set before Begin.
  mGuildUserList = guild_user_list != nullptr ? *guild_user_list : std::vector<CS_Guild_User>{};
}

void UIPageGuildInformationLobby::Begin() {
  UITabButtonBodyBase::Begin();
  // Both numbers come from the guild record, not from the size of the member list; without a
  // record they are 0.
  m_GuildMemberCount->set_text(GlobalData::GetLocalizeText(
      "PAGE_GuildInformation_GuildMemberCount", mGuildData ? mGuildData->user_count : 0,
      mGuildData ? mGuildData->user_max_count : 0));
  m_GuildIntroduce->set_text(mGuildData ? guild_screens::LiteralText(mGuildData->introduction)
                                        : std::string());
  m_GuildMemerScroll->Refresh(static_cast<int>(mGuildUserList.size()));
}

void UIPageGuildInformationLobby::Show() {
  UITabButtonBodyBase::Show();
  m_Root->set_alpha(1.0f);
}
void UIPageGuildInformationLobby::Hide() {
  UITabButtonBodyBase::Hide();
  // The tab is hidden by opacity on top of the base class's work, so Show has to set it back to 1.
  m_Root->set_alpha(0.0f);
}
void UIPageGuildInformationLobby::UnInit() {
  m_GuildMemerScroll->ItemDestroy();
}

// ---- the page

std::vector<CS_Guild_User> PAGE_GuildInformation::SortMembers(std::vector<CS_Guild_User> users) {
  // Compares rank by rank: the first rank that only one of the two holds decides. A sub-master
  // against a manager ties on Master, then wins on SubMaster, whatever the login times. Within one
  // rank a login time of 100 comes before 200, and equal times keep the order they came in.
  std::stable_sort(users.begin(), users.end(), [](const CS_Guild_User& a, const CS_Guild_User& b) {
    for (eGuildUserType type :
         {eGuildUserType::Master, eGuildUserType::SubMaster, eGuildUserType::Manager}) {
      if (a.IsUserType(type) != b.IsUserType(type)) return a.IsUserType(type);
    }
    return a.last_login_time < b.last_login_time;
  });
  return users;
}

UI_GuildEmblem* PAGE_GuildInformation::Emblem() const {
  return mGuildEmblem.get();
}

engine::Task PAGE_GuildInformation::PostInit() {
  const ValueArray& params = Params();
  mGuildData.reset();
  // Parameter 0 is the guild and parameter 1 its members. One that is missing or of another type
  // leaves its optional empty, and the page still opens, with blank header texts or no rows.
  if (!params.empty()) {
    if (const auto* guild = params[0].As<CS_GuildListData>()) mGuildData = *guild;
  }
  std::optional<std::vector<CS_Guild_User>> members;
  if (params.size() >= 2) {
    if (const auto* list = params[1].As<std::vector<CS_Guild_User>>()) members = SortMembers(*list);
  }
  if (PrefabManager* prefabs = PrefabManager::Instance()) {
    mGuildEmblem =
        prefabs->GetUI<UI_GuildEmblem>(UI_GuildEmblem::kTemplateName, m_GuildEmblemParent.get());
  }
  if (mGuildEmblem) mGuildEmblem->AddWidgetsDepth(30, 0);
  if (mGuildData) {
    if (mGuildEmblem) mGuildEmblem->Setup(mGuildData->emblem);
    m_GuildName->set_text(mGuildData->name);
    m_GuildMasterName->set_text(mGuildData->master_name);
    m_GuildLevel->set_text(GlobalData::GetLocalizeText("PAGE_GuildInformation_GuildLevel",
                                                       static_cast<int>(mGuildData->level)));
  } else {
    if (mGuildEmblem) mGuildEmblem->Setup(0, 0, 0, 0, 0);
    m_GuildName->set_text("");
    m_GuildMasterName->set_text("");
    m_GuildLevel->set_text("");
  }
  // A player who already has a guild gets no join button; entries of the list may be null.
  if (Guild().CheckedGuildIdx() > 0) {
    for (const engine::Ref<UIWidget>& widget : m_CheckGuildButtons) {
      if (widget) widget->set_alpha(0.0f);
    }
  }
  m_TabButtonManager->Init(nullptr);
  // The members live in a local of this coroutine; passing a pointer works because the lobby's
  // Init copies the list before it returns.
  m_LobbyBody->Init(mGuildData, members ? &*members : nullptr);
  m_SkillBody->Init(mGuildData);
  if (!mGuildData || !mGuildData->open_skill_info) m_TabSkillButton->set_alpha(0.0f);
  co_await engine::NextFrame{};
}

void PAGE_GuildInformation::Begin() {
  PageBase::Begin();
  m_TabButtonManager->Begin(nullptr);
}

void PAGE_GuildInformation::UnInit() {
  // The release needs the pointer, so it comes before the Ref is cleared.
  if (mGuildEmblem) {
    if (PrefabManager* prefabs = PrefabManager::Instance()) prefabs->ReleaseUI(mGuildEmblem.get());
  }
  mGuildEmblem = nullptr;
  m_LobbyBody->UnInit();
  m_TabButtonManager->UnInit();
  PageBase::UnInit();
}

void PAGE_GuildInformation::OnJoinClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (!mGuildData) return;
  // Copied out so that the popup's and the answer's callbacks capture a number and not the page,
  // which may be gone when they run.
  const int64_t guild_idx = mGuildData->guild_idx;
  if (Guild().IsExistJoinRequestGuild(guild_idx)) {
    Guild().ShowError(eGuildResult::AlreadyJoinRequest, eGuildUserType::None);
    return;
  }
  POPUP_GuildManagement::OpenPopupJoin(
      mGuildData->name, mGuildData->emblem, [guild_idx](int button, const ValueArray&) {
        // Only button 1 goes on to the request; any other way out of the popup sends nothing.
        if (button != 1) return;
        Lock();
        C2G_GuildJoinRequest request;
        request.guild_idx = guild_idx;
        const bool sent = PlayerNetwork::SendAwaited<C2G_GuildJoinRequest, G2C_GuildJoinRequestAck>(
            request, [](const G2C_GuildJoinRequestAck& ack) {
              Unlock();
              switch (ack.result) {
                case eGuildResult::Success:
                  // A guild that approves its members leads to the waiting page, one with free
                  // entry straight to the guild page. Any other join type leaves this page as it
                  // is.
                  if (ack.join_type == eGuildJoinType::AcceptJoin) {
                    if (GameMain* main = GameMain::Instance())
                      main->LoadPage("PAGE_GuildWaiting", {});
                  } else if (ack.join_type == eGuildJoinType::FreeJoin) {
                    Guild().LoadGuildPage(eGuildResult::Success, eGuildUserType::None,
                                          eGuildUITab::None);
                  }
                  break;
                case eGuildResult::AlreadyJoined:
                case eGuildResult::Invalid:
                  Guild().LoadGuildPage(ack.result, eGuildUserType::None, eGuildUITab::None);
                  break;
                default:
                  Guild().ShowError(ack.result, eGuildUserType::None);
                  break;
              }
            });
        // Covers the request that was not sent; a sent one is unlocked at the top of the answer
        // callback.
        if (!sent) Unlock();
      });
}
