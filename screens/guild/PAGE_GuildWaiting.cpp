/*
 * Runs the page for a player looking for a guild: one tab lists recommended or searched guilds to
 * join, the other lists the join requests already sent. Scroll view rows are filled by index from
 * a guild list and hand only a guild id back to their tab, which looks the guild up again before
 * acting. Server calls lock input, send, and unlock in the reply handler or at once when the send
 * fails. The guild tab keeps its own copy of the shown guilds, while the request tab reads the
 * shared player data directly. The last recommended list is held outside the page, so it survives
 * the page being closed and reopened.
 */
#include "screens/guild/PAGE_GuildWaiting.h"

#include <algorithm>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "base/UIColor.h"
#include "engine/tasks/Task.h"
#include "framework/core/WQX_Text.h"
#include "kvl/data/EnumNames.h"
#include "kvl/data/Format.h"
#include "kvl/data/Utf16.h"
#include "net/messages/GuildMessages.h"
#include "player/PlayerGuildData.h"
#include "player/PlayerNetwork.h"
#include "screens/dialogue/DialogueManager.h"
#include "screens/guild/GuildText.h"
#include "screens/guild/POPUP_GuildEmblemManagement.h"
#include "screens/guild/POPUP_GuildManagement.h"
#include "screens/guild/UIPageGuildSkill.h"
#include "screens/guild/UI_GuildEmblem.h"
#include "ui/PrefabManager.h"
#include "ui/SoundPort.h"
#include "ui/TooltipDynamicTextProperty.h"
#include "ui/TooltipManager.h"

namespace {

PlayerGuildData& Guild() {
  return PlayerGuildData::Instance();
}

// Only while the game server is connected, unless `always`.
void Lock(bool always = false) {
  if (GameMain* main = GameMain::Instance()) main->LockInput(false, !always);
}
// Each Lock needs its own Unlock on both paths, the reply handler and the failed send; a path
// without one would leave input locked.
void Unlock() {
  if (GameMain* main = GameMain::Instance()) main->UnlockInput();
}
template <class... Args>
void Toast(std::string_view key, const Args&... args) {
  if (AlarmManager* alarms = AlarmManager::Instance()) alarms->Show(key, args...);
}

// The click sound plays even when no tooltip can be opened. The text behind the key receives two
// colour strings as format arguments, strong first and weak second.
void HelpTooltip(UIWidget* anchor, const char* key) {
  SoundPort::Get().PlayOneShot("UI_ToolTip");
  TooltipManager* tooltips = TooltipManager::Instance();
  if (tooltips == nullptr) return;
  auto record = TooltipProperty::POP<TooltipDynamicTextProperty>();
  record->Setup(anchor,
                {GlobalData::GetLocalizeText(
                    key, UIColor::GetPresetColorString(UIColor::eCOLOR_PRE_SET::BeigeStrong),
                    UIColor::GetPresetColorString(UIColor::eCOLOR_PRE_SET::BeigeWeak))});
  record->SetCharacterSpacing(0.0f, 14.0f);
  record->SetFontSizes({28});
  tooltips->Open(std::move(record));
}

// Returns a pointer into the given list, or null when the id is absent. The pointer goes stale
// once that list is changed or replaced, so use it at once and let later handlers keep the id.
const CS_GuildListData* FindGuild(const std::vector<CS_GuildListData>& list, int64_t guild_idx) {
  const auto found = std::find_if(list.begin(), list.end(), [&](const CS_GuildListData& g) {
    return g.guild_idx == guild_idx;
  });
  return found != list.end() ? &*found : nullptr;
}

// Asks for a guild's members; `gone` runs when the guild no longer exists.
void RequestMembers(const CS_GuildListData& guild, std::function<void()> gone) {
  Lock();
  C2G_GuildUserListGet request;
  request.guild_idx = guild.guild_idx;
  // The handler holds its own copy of the guild, because the caller's reference points into a list
  // that may have changed by the time the reply arrives.
  const bool sent = PlayerNetwork::SendAwaited<C2G_GuildUserListGet, G2C_GuildUserListGetAck>(
      request, [guild, gone = std::move(gone)](const G2C_GuildUserListGetAck& ack) {
        Unlock();
        if (ack.result == eGuildResult::Success) {
          if (GameMain* main = GameMain::Instance()) {
            // A reply without a member list opens the information page with an empty one.
            main->LoadPage("PAGE_GuildInformation",
                           {guild, ack.user_list.value_or(std::vector<CS_Guild_User>{})});
          }
          return;
        }
        // Only these two results mean the guild is no longer there. The caller's cleanup runs
        // first, then the error is shown; other failures show the error and leave the lists alone.
        if ((ack.result == eGuildResult::Invalid || ack.result == eGuildResult::IsDeleted) && gone)
          gone();
        Guild().ShowError(ack.result, eGuildUserType::None);
      });
  if (!sent) Unlock();
}

}  // namespace

// ---- the skill badge

void UIPageGuildWaitingSkill::Setup(eGuildSkillGroupType group,
                                    const std::optional<std::vector<CS_Guild_Skill>>& list) {
  // Start from "not learned", so a badge reused for another guild does not keep the previous
  // guild's level or value when the lookup below finds nothing.
  mGuildSkillType = group;
  mGuildSkillValue = 0;
  mGuildskillLevel = 0;
  bool active = false;
  const std::vector<CS_Guild_SkillInfo>& infos = Guild().GuildSkillInfoList();
  // The lookup takes two steps, since a guild's skills carry an id but no group is read from them.
  // If the info for this group has skill_idn 7 and the guild's list holds skill 7 at step 3, the
  // badge shows level 3. If any step finds nothing, the badge stays at level 0 and inactive.
  if (list && !infos.empty()) {
    const auto info = std::find_if(infos.begin(), infos.end(), [&](const CS_Guild_SkillInfo& i) {
      return i.group_type == group;
    });
    if (info != infos.end()) {
      const auto skill = std::find_if(list->begin(), list->end(), [&](const CS_Guild_Skill& s) {
        return s.skill_idn == info->skill_idn;
      });
      if (skill != list->end()) {
        mGuildskillLevel = skill->skill_step;
        mGuildSkillValue = skill->skill_value;
        active = true;
      }
    }
  }
  // Icons are set up before tinting, so the tint goes to the sprites the two icons hold
  // afterwards.
  m_SkillIcon->SetupGuildSkill(group, true);
  m_SkillLevel->SetupGuildSkillLevel(mGuildskillLevel, true);
  SetSkillActive(active);
}

void UIPageGuildWaitingSkill::SetSkillActive(bool on) {
  // An inactive badge is drawn at half brightness with full alpha, so it looks darker rather than
  // see-through.
  const float c = on ? 1.0f : 0.5f;
  const engine::Color tint(c, c, c, 1.0f);
  if (UISprite* icon = m_SkillIcon->IconSprite()) icon->set_color(tint);
  if (UISprite* level = m_SkillLevel->IconSprite()) level->set_color(tint);
  m_BackGround->set_color(tint);
}

void UIPageGuildWaitingSkill::OnGuildBuffClicked() {
  // Only a badge without a group ignores the click. One for a skill the guild has not learned
  // still opens the tooltip, with value 0.
  if (mGuildSkillType == eGuildSkillGroupType::None) return;
  guild_skills::ShowBuffTooltip(m_BackGround.get(), mGuildSkillType, mGuildSkillValue);
}

// ---- the rows

void UIPageGuildWaitingContent::Init(Callback left, Callback right) {
  // Calling this again replaces the callbacks and rebuilds the badge list, but keeps the emblem
  // already obtained. UnInit must run to give that emblem back.
  mOnLeftButtonClickedCallback = std::move(left);
  mOnRightButtonClickedCallback = std::move(right);
  if (!mGuildEmblem) {
    if (PrefabManager* prefabs = PrefabManager::Instance()) {
      mGuildEmblem =
          prefabs->GetUI<UI_GuildEmblem>(UI_GuildEmblem::kTemplateName, m_GuildEmblemParent.get());
    }
    if (mGuildEmblem) mGuildEmblem->AddWidgetsDepth(30, 50);
  }
  // Badges are collected in the order of the grid's children, and Setup hands out skill groups by
  // that position. Reordering the children in the layout changes which skill each badge shows.
  mGuildSkillList.clear();
  for (int i = 0; i < m_SkillGrid->transform().childCount(); ++i) {
    if (auto* skill = m_SkillGrid->transform()
                          .GetChild(i)
                          ->gameObject()
                          .GetComponent<UIPageGuildWaitingSkill>()) {
      mGuildSkillList.emplace_back(skill);
    }
  }
}

// The emblem goes back to the prefab manager before the reference is dropped. Clearing the
// reference also lets a later Init fetch a new emblem.
void UIPageGuildWaitingContent::UnInit() {
  if (mGuildEmblem) {
    if (PrefabManager* prefabs = PrefabManager::Instance()) prefabs->ReleaseUI(mGuildEmblem.get());
  }
  mGuildEmblem = nullptr;
  mGuildSkillList.clear();
}

UI_GuildEmblem* UIPageGuildWaitingContent::Emblem() const {
  return mGuildEmblem.get();
}

// Expects Init to have run; without it there is no emblem and no badges to fill, and those parts
// are skipped. The id stored here is what both buttons later pass to their callbacks.
void UIPageGuildWaitingContent::Setup(const CS_GuildListData& guild, bool join_enabled) {
  mGuildIDX = guild.guild_idx;
  m_GuildName->set_text(guild.name);
  if (mGuildEmblem) mGuildEmblem->Setup(guild.emblem);
  m_GuildMasterName->set_text(guild.master_name);
  m_Introduce->set_text(guild_screens::LiteralText(guild.introduction));
  UpdateGuildCurrentState(guild);
  // Both roots stay in place and are switched by alpha, so each branch has to set both, or a
  // reused row could show the two on top of each other.
  if (guild.open_skill_info) {
    m_OpenSkillRoot->set_alpha(1.0f);
    m_CloseSkillRoot->set_alpha(0.0f);
    const eGuildSkillGroupType groups[] = {
        eGuildSkillGroupType::GetExp, eGuildSkillGroupType::GetGold,
        eGuildSkillGroupType::EquipRate, eGuildSkillGroupType::CPRate};
    // Bounded by the four groups and by the badges found: with three badges, the first three
    // groups are shown and CPRate is left out.
    for (size_t i = 0; i < 4 && i < mGuildSkillList.size(); ++i) {
      if (mGuildSkillList[i]) mGuildSkillList[i]->Setup(groups[i], guild.guild_skill_list);
    }
  } else {
    m_OpenSkillRoot->set_alpha(0.0f);
    m_CloseSkillRoot->set_alpha(1.0f);
  }
  if (m_LeftButtonDisable) m_LeftButtonDisable->SetDisable(!join_enabled);
}

void UIPageGuildWaitingContent::UpdateGuildCurrentState(const CS_GuildListData& guild) {
  // The text key ends in the enum's name, so a join type that prints as FreeJoin looks up
  // PAGE_GuildWaiting_JoinType_FreeJoin. A new join type needs a matching text entry.
  m_GuildCurrentState->set_text(
      GlobalData::GetLocalizeText(std::string("PAGE_GuildWaiting_JoinType_") +
                                  std::string(KVL::EnumText::ToString(guild.join_type))));
  m_GuildMemberCount->set_text(GlobalData::GetLocalizeText("PAGE_GuildWaiting_GuildMember",
                                                           guild.user_count, guild.user_max_count));
}

// Puts the member count in the label that the ordinary row uses for the join type, and leaves
// m_GuildMemberCount untouched.
void UIPageGuildWaitingJoinRequestListContent::UpdateGuildCurrentState(
    const CS_GuildListData& guild) {
  m_GuildCurrentState->set_text(GlobalData::GetLocalizeText(
      "PAGE_GuildWaiting_GuildMember", guild.user_count, guild.user_max_count));
}

// Without a callback the click does nothing, not even a sound. The meaning of the button comes
// from the tab: join in the guild list, cancel in the request list.
void UIPageGuildWaitingContent::OnLeftButtonClicked() {
  if (!mOnLeftButtonClickedCallback) return;
  SoundPort::Get().PlayOneShot("UI_Button_A");
  mOnLeftButtonClickedCallback(mGuildIDX);
}

void UIPageGuildWaitingContent::OnRightButtonClicked() {
  if (!mOnRightButtonClickedCallback) return;
  SoundPort::Get().PlayOneShot("UI_Button_A");
  mOnRightButtonClickedCallback(mGuildIDX);
}

// ---- the second row layout

void UIPageGuildWaitingGuildContent::Init(UIPageGuildWaitingGuildList& list) {
  // This layout calls the list directly instead of through callbacks, so the list has to stay
  // alive until UnInit clears the pointer. After that, clicks are ignored.
  mGuildList = &list;
  if (!mGuildEmblem) {
    if (PrefabManager* prefabs = PrefabManager::Instance()) {
      mGuildEmblem =
          prefabs->GetUI<UI_GuildEmblem>(UI_GuildEmblem::kTemplateName, m_GuildEmblemParent.get());
    }
    if (mGuildEmblem) mGuildEmblem->AddWidgetsDepth(30, 50);
  }
}

void UIPageGuildWaitingGuildContent::UnInit() {
  if (mGuildEmblem) {
    if (PrefabManager* prefabs = PrefabManager::Instance()) prefabs->ReleaseUI(mGuildEmblem.get());
  }
  mGuildEmblem = nullptr;
  mGuildList = nullptr;
}

UI_GuildEmblem* UIPageGuildWaitingGuildContent::Emblem() const {
  return mGuildEmblem.get();
}

// Fills the same guild details as the other row, but has no skill badges and shows join type and
// member count in separate labels.
void UIPageGuildWaitingGuildContent::Setup(const CS_GuildListData& guild, bool join_enabled) {
  mGuildIDX = guild.guild_idx;
  m_GuildName->set_text(guild.name);
  if (mGuildEmblem) mGuildEmblem->Setup(guild.emblem);
  m_GuildMasterName->set_text(guild.master_name);
  m_Introduce->set_text(guild_screens::LiteralText(guild.introduction));
  m_GuildJoinType->set_text(
      GlobalData::GetLocalizeText(std::string("PAGE_GuildWaiting_JoinType_") +
                                  std::string(KVL::EnumText::ToString(guild.join_type))));
  m_GuildMember->set_text(GlobalData::GetLocalizeText("PAGE_GuildWaiting_GuildMember",
                                                      guild.user_count, guild.user_max_count));
  if (m_JoinDisable) m_JoinDisable->SetDisable(!join_enabled);
}

void UIPageGuildWaitingGuildContent::OnJoinClicked() {
  if (!mGuildList) return;
  SoundPort::Get().PlayOneShot("UI_Button_A");
  mGuildList->OnGuildJoin(mGuildIDX);
}

void UIPageGuildWaitingGuildContent::OnInformationClicked() {
  if (!mGuildList) return;
  SoundPort::Get().PlayOneShot("UI_Button_A");
  mGuildList->OnGuildInformation(mGuildIDX);
}

// ---- the guild list tab

bool UIPageGuildWaitingGuildList::JoinEnabled(const CS_GuildListData& guild) {
  // A player already in a guild (index 1 or higher) can join none. Otherwise FreeJoin guilds are
  // open, AcceptJoin guilds are open until a request to them is pending, and other join types are
  // closed.
  if (Guild().CheckedGuildIdx() >= 1) return false;
  switch (guild.join_type) {
    case eGuildJoinType::FreeJoin:
      return true;
    case eGuildJoinType::AcceptJoin:
      return !Guild().IsExistJoinRequestGuild(guild.guild_idx);
    default:
      return false;
  }
}

void UIPageGuildWaitingGuildList::Init(PAGE_GuildWaiting& page) {
  mPAGE_GuildWaiting = &page;
  // The row handlers capture this reference and test it before use, since they can be called when
  // the tab no longer exists.
  engine::Ref<UIPageGuildWaitingGuildList> self(this);
  m_GuildListScrollView->Init<UIPageGuildWaitingContent>(
      0,
      [self](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* content = row->ItemComponent<UIPageGuildWaitingContent>()) {
            content->Init(
                [self](int64_t idx) {
                  if (self) self->OnGuildJoin(idx);
                },
                [self](int64_t idx) {
                  if (self) self->OnGuildInformation(idx);
                });
          }
        }
      },
      [](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* content = row->ItemComponent<UIPageGuildWaitingContent>()) content->UnInit();
        }
      },
      [self](UIDraggablePanel2::Rows rows) {
        if (!self) return;
        for (DP2ListItemBase* row : rows) {
          const int i = row->Index();
          // Skips rows that are not marked for refresh and rows whose index lies outside the list,
          // which may have become shorter since the row was placed.
          if (!row->NeedRefresh || i < 0 ||
              i >= static_cast<int>(self->mCurrentShowGuildDataList.size()))
            continue;
          const CS_GuildListData& guild = self->mCurrentShowGuildDataList[static_cast<size_t>(i)];
          if (auto* content = row->ItemComponent<UIPageGuildWaitingContent>()) {
            content->gameObject().set_name("Guild_" + std::to_string(i));
            // Join permission is worked out on each row refresh rather than stored, so a newly
            // sent or cancelled request shows on the button after the next Refresh.
            content->Setup(guild, JoinEnabled(guild));
          }
        }
      });
  m_GuildSearchInput->characterLimit = Guild().GuildConfig().guildname_max;
  m_GuildSearchInput->set_defaultText(GlobalData::GetLocalizeText("PAGE_GuildWaiting_GuildSearch"));
  // Gives the button its first caption, before the player has typed anything.
  OnSearchInputChanged();
}

// The caption follows what OnGuildSearchClicked will do: with empty input the button fetches
// recommendations, with text it searches. Code that sets the input value itself also calls this.
void UIPageGuildWaitingGuildList::OnSearchInputChanged() {
  m_GuildSearchInputNextToButtonText->set_text(GlobalData::GetLocalizeText(
      m_GuildSearchInput->value().empty() ? "PAGE_GuildWaiting_SearchUpdate"
                                          : "PAGE_GuildWaiting_SearchBtn"));
}

void UIPageGuildWaitingGuildList::Begin() {
  UITabButtonBodyBase::Begin();
  PAGE_GuildWaiting::CGuildWaitingMemory& memory = PAGE_GuildWaiting::GuildWaitingMemory();
  // With a remembered list nothing is sent to the server. The player data's recommended list is
  // preferred, and the remembered copy is used when that one is empty.
  if (memory.IsExistGuildList()) {
    ShowRecommended(Guild().GuildRecommendList().empty() ? memory.LastRecommandedGuildList
                                                         : Guild().GuildRecommendList());
    return;
  }
  // Join requests are fetched before the recommendations because JoinEnabled checks them for each
  // AcceptJoin row. The recommendations are requested whatever the result of this reply.
  Lock();
  C2G_GuildMyJoinRequestList request;
  request.force_get = false;
  engine::Ref<UIPageGuildWaitingGuildList> self(this);
  const bool sent =
      PlayerNetwork::SendAwaited<C2G_GuildMyJoinRequestList, G2C_GuildMyJoinRequestListAck>(
          request, [self](const G2C_GuildMyJoinRequestListAck&) {
            // Release this lock first; RequestRecommended takes one of its own.
            Unlock();
            if (self) self->RequestRecommended();
          });
  if (!sent) Unlock();
}

void UIPageGuildWaitingGuildList::RequestRecommended() {
  Lock();
  SetLoading(true);
  C2G_GuildRecommendGet request;
  request.last_get_rownum = Guild().GuildRecommendStackCount();
  engine::Ref<UIPageGuildWaitingGuildList> self(this);
  const bool sent = PlayerNetwork::SendAwaited<C2G_GuildRecommendGet, G2C_GuildRecommendGetAck>(
      request, [self](const G2C_GuildRecommendGetAck&) {
        Unlock();
        // The reply is not read here; the list comes from the shared guild data, which may still
        // be empty, and Refresh then shows the "no guilds" text.
        if (self) self->ShowRecommended(Guild().GuildRecommendList());
      });
  // No reply will come to end the loading state, so it is undone here; otherwise the list panel
  // would stay hidden behind the loading icon.
  if (!sent) {
    Unlock();
    SetLoading(false);
  }
}

void UIPageGuildWaitingGuildList::ShowRecommended(const std::vector<CS_GuildListData>& list) {
  mCurrentShowGuildDataList = list;
  PAGE_GuildWaiting::GuildWaitingMemory().LastRecommandedGuildList = list;
  m_GuildListScrollView->ResetPosition();
  // Loading must end before Refresh, which leaves the message label alone while loading is on and
  // would not show the empty-list text.
  SetLoading(false);
  Refresh();
}

void UIPageGuildWaitingGuildList::SetLoading(bool on) {
  mIsListLoading = on;
  m_ListPanel->set_alpha(on ? 0.0f : 1.0f);
  m_LoadingText->set_text(on ? GlobalData::GetLocalizeText("PAGE_GuildWaiting_GuildListLoading")
                             : std::string());
  m_LoadingIcon->set_alpha(on ? 1.0f : 0.0f);
  if (on) {
    m_LoadingTween->set_enabled(true);
    m_LoadingTween->PlayForward();
  } else {
    m_LoadingTween->set_enabled(false);
  }
}

// Call this after any change to the shown list, because the scroll view is told the row count here
// and rows read the list by index.
void UIPageGuildWaitingGuildList::Refresh() {
  m_GuildListScrollView->Refresh(static_cast<int>(mCurrentShowGuildDataList.size()));
  if (!mIsListLoading) {
    m_LoadingText->set_text(mCurrentShowGuildDataList.empty()
                                ? GlobalData::GetLocalizeText("PAGE_GuildWaiting_NotGuildList")
                                : std::string());
  }
}

void UIPageGuildWaitingGuildList::Show() {
  UITabButtonBodyBase::Show();
  m_GuildListWidget->set_alpha(1.0f);
  // Refreshing on each show picks up requests cancelled in the other tab, which can enable a join
  // button again.
  Refresh();
}

void UIPageGuildWaitingGuildList::Hide() {
  UITabButtonBodyBase::Hide();
  m_GuildListWidget->set_alpha(0.0f);
}

void UIPageGuildWaitingGuildList::UnInit() {
  m_GuildListScrollView->ItemDestroy();
}

void UIPageGuildWaitingGuildList::OnGuildSearchClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  // Searching with nothing typed means "show me other guilds", so it asks for recommendations.
  if (m_GuildSearchInput->value().empty()) {
    RequestRecommended();
    return;
  }
  std::string name = WQX_Text::RemoveEscapeSequence(m_GuildSearchInput->value());
  // Spaces are dropped before the length check, and length is counted in UTF-16 units. "Red Fox"
  // is searched as "RedFox" and counts as 6. Both limits are inclusive.
  name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
  const CS_GuildConfig& config = Guild().GuildConfig();
  const size_t length = KVL::Utf16::Length(name);
  if (length < config.guildname_min || length > config.guildname_max) {
    Toast("PAGE_GuildWaiting_ErrGuildNameInput", static_cast<int>(config.guildname_min));
    return;
  }
  Lock(true);
  C2G_GuildSearch request;
  request.guild_name = name;
  engine::Ref<UIPageGuildWaitingGuildList> self(this);
  const bool sent = PlayerNetwork::SendAwaited<C2G_GuildSearch, G2C_GuildSearchAck>(
      request, [self](const G2C_GuildSearchAck& ack) {
        Unlock();
        if (!self) return;
        // A search without a match leaves the typed text and the current list as they were.
        if (!ack.guild_data_list || ack.guild_data_list->empty()) {
          Toast("PAGE_GuildWaiting_FailSearch");
          return;
        }
        self->m_GuildSearchInput->set_value("");
        self->OnSearchInputChanged();
        // Results replace only the shown list. They are not stored in the page memory, so coming
        // back to the page brings up recommendations instead.
        self->mCurrentShowGuildDataList = *ack.guild_data_list;
        self->m_GuildListScrollView->ResetPosition();
        self->Refresh();
      });
  if (!sent) Unlock();
}

void UIPageGuildWaitingGuildList::OnHelpTooltipClicked() {
  HelpTooltip(m_tooltipPos.get(), "PAGE_GuildWaiting_HelpTooltip");
}

// Does not redraw; callers follow it with Refresh. It also invalidates pointers that FindGuild
// returned for this list.
void UIPageGuildWaitingGuildList::RemoveShown(int64_t guild_idx) {
  std::erase_if(mCurrentShowGuildDataList,
                [&](const CS_GuildListData& g) { return g.guild_idx == guild_idx; });
}

void UIPageGuildWaitingGuildList::OnGuildJoin(int64_t guild_idx) {
  const CS_GuildListData* guild = FindGuild(mCurrentShowGuildDataList, guild_idx);
  if (guild == nullptr) return;
  // The popup's handler keeps the id and not the guild pointer, since the list may change while
  // the popup is open.
  engine::Ref<UIPageGuildWaitingGuildList> self(this);
  POPUP_GuildManagement::OpenPopupJoin(
      guild->name, guild->emblem, [self, guild_idx](int button, const ValueArray&) {
        // Only button 1 confirms; any other way out of the popup sends nothing.
        if (button != 1) return;
        Lock();
        C2G_GuildJoinRequest request;
        request.guild_idx = guild_idx;
        const bool sent = PlayerNetwork::SendAwaited<C2G_GuildJoinRequest, G2C_GuildJoinRequestAck>(
            request, [self](const G2C_GuildJoinRequestAck& ack) {
              Unlock();
              switch (ack.result) {
                case eGuildResult::IsDeleted:
                  // The deleted guild leaves the list before the error is shown, and the rows are
                  // redrawn from the shortened list afterwards.
                  if (self) self->RemoveShown(ack.guild_idx);
                  Guild().ShowError(eGuildResult::IsDeleted, eGuildUserType::None);
                  if (self) self->Refresh();
                  return;
                case eGuildResult::AlreadyJoined:
                  Guild().LoadGuildPage(eGuildResult::AlreadyJoined, eGuildUserType::None,
                                        eGuildUITab::None);
                  return;
                case eGuildResult::Success:
                  // The join type in the reply decides, not the one in the row, which may be out
                  // of date. AcceptJoin only files a request, so the player stays on this page;
                  // FreeJoin makes them a member, so the guild page is loaded.
                  if (ack.join_type == eGuildJoinType::AcceptJoin) {
                    Toast("PAGE_GuildWaiting_Success_JoinRequest");
                    if (self) self->Refresh();
                  } else if (ack.join_type == eGuildJoinType::FreeJoin) {
                    Guild().LoadGuildPage(eGuildResult::Success, eGuildUserType::None,
                                          eGuildUITab::None);
                  }
                  return;
                default:
                  // The network handler has shown the error.
                  if (self) self->Refresh();
                  return;
              }
            });
        if (!sent) Unlock();
      });
}

void UIPageGuildWaitingGuildList::OnGuildInformation(int64_t guild_idx) {
  const CS_GuildListData* guild = FindGuild(mCurrentShowGuildDataList, guild_idx);
  if (guild == nullptr) return;
  engine::Ref<UIPageGuildWaitingGuildList> self(this);
  // This handler runs only if the server says the guild is gone; its row is then taken out of the
  // list.
  RequestMembers(*guild, [self, guild_idx] {
    if (!self) return;
    self->RemoveShown(guild_idx);
    self->Refresh();
  });
}

// ---- the join-request tab

void UIPageGuildWaitingJoinRequestList::Init(PAGE_GuildWaiting& page) {
  mPAGE_GuildWaiting = &page;
  engine::Ref<UIPageGuildWaitingJoinRequestList> self(this);
  m_JoinRequestListScrollView->Init<UIPageGuildWaitingJoinRequestListContent>(
      0,
      [self](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          // Rows are handled through the common row type; this tab differs by giving the left
          // button the cancel action instead of join.
          if (auto* content = row->ItemComponent<UIPageGuildWaitingContent>()) {
            content->Init(
                [self](int64_t idx) {
                  if (self) self->OnGuildJoinRequestCancel(idx);
                },
                [self](int64_t idx) {
                  if (self) self->OnGuildInformation(idx);
                });
          }
        }
      },
      [](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* content = row->ItemComponent<UIPageGuildWaitingContent>()) content->UnInit();
        }
      },
      [](UIDraggablePanel2::Rows rows) {
        // Read afresh on each refresh, as this tab keeps no copy of its own. The index check
        // matters because the shared list can change between refreshes.
        const std::vector<CS_GuildListData>& requests = Guild().JoinRequestList();
        for (DP2ListItemBase* row : rows) {
          const int i = row->Index();
          if (!row->NeedRefresh || i < 0 || i >= static_cast<int>(requests.size())) continue;
          if (auto* content = row->ItemComponent<UIPageGuildWaitingContent>()) {
            content->gameObject().set_name("Request_" + std::to_string(i));
            // The left button cancels here, so it stays enabled whatever the guild's join type.
            content->Setup(requests[static_cast<size_t>(i)], true);
          }
        }
      });
}

void UIPageGuildWaitingJoinRequestList::Refresh() {
  const int count = static_cast<int>(Guild().JoinRequestList().size());
  m_JoinRequestListScrollView->Refresh(count);
  // Shows used and allowed requests, for example "2 / 5" with two pending and a limit of five.
  m_GuildJoinRequestCount->set_text(KVL::Format(
      "{0} / {1}", count, static_cast<int>(Guild().GuildConfig().max_join_requestcount)));
  m_NotExistRequestLabel->set_alpha(count == 0 ? 1.0f : 0.0f);
}

void UIPageGuildWaitingJoinRequestList::Show() {
  UITabButtonBodyBase::Show();
  m_JoinRequestListWidget->set_alpha(1.0f);
  Refresh();
}

void UIPageGuildWaitingJoinRequestList::Hide() {
  UITabButtonBodyBase::Hide();
  m_JoinRequestListWidget->set_alpha(0.0f);
}

void UIPageGuildWaitingJoinRequestList::UnInit() {
  m_JoinRequestListScrollView->ItemDestroy();
}

// Confirms by popup, then sends the cancellation. A player who turns out to have been accepted
// meanwhile is taken to the guild page instead.
void UIPageGuildWaitingJoinRequestList::OnGuildJoinRequestCancel(int64_t guild_idx) {
  const CS_GuildListData* guild = FindGuild(Guild().JoinRequestList(), guild_idx);
  if (guild == nullptr) return;
  engine::Ref<UIPageGuildWaitingJoinRequestList> self(this);
  POPUP_GuildManagement::OpenPopupGuildJoinCancel(
      guild->name, guild->emblem, [self, guild_idx](int button, const ValueArray&) {
        if (button != 1) return;
        Lock();
        C2G_GuildJoinRequestCancel request;
        request.guild_idx = guild_idx;
        const bool sent =
            PlayerNetwork::SendAwaited<C2G_GuildJoinRequestCancel, G2C_GuildJoinRequestCancelAck>(
                request, [self](const G2C_GuildJoinRequestCancelAck& ack) {
                  Unlock();
                  if (ack.result == eGuildResult::AlreadyJoined) {
                    Guild().LoadGuildPage(eGuildResult::AlreadyJoined, eGuildUserType::None,
                                          eGuildUITab::None);
                  } else if (ack.result != eGuildResult::Success) {
                    Guild().ShowError(ack.result, eGuildUserType::None);
                  }
                  // Redrawn after every outcome, since the request list may have changed even when
                  // the cancellation failed.
                  if (self) self->Refresh();
                });
        if (!sent) Unlock();
      });
}

void UIPageGuildWaitingJoinRequestList::OnGuildInformation(int64_t guild_idx) {
  const CS_GuildListData* guild = FindGuild(Guild().JoinRequestList(), guild_idx);
  if (guild == nullptr) return;
  engine::Ref<UIPageGuildWaitingJoinRequestList> self(this);
  RequestMembers(*guild, [self, guild_idx] {
    // The request list belongs to the player data, so the entry is removed even if this tab is
    // gone; only the redraw needs the tab.
    Guild().RemoveJoinRequestList(guild_idx);
    if (self) self->Refresh();
  });
}

void UIPageGuildWaitingJoinRequestList::OnHelpTooltipClicked() {
  HelpTooltip(m_tooltipPos.get(), "PAGE_GuildWaiting_HelpTooltip2");
}

// ---- the page

PAGE_GuildWaiting::CGuildWaitingMemory& PAGE_GuildWaiting::GuildWaitingMemory() {
  // Created on first use and kept until the program ends, so it is shared by successive instances
  // of the page.
  static CGuildWaitingMemory memory;
  return memory;
}

engine::Task PAGE_GuildWaiting::PostInit() {
  m_TabManager->Init(nullptr);
  m_GuildListBody->Init(*this);
  m_StandByJoinBody->Init(*this);
  // A player who already has a guild can still browse here, but these buttons are hidden by
  // setting their alpha to zero.
  if (Guild().CheckedGuildIdx() > 0) {
    for (const engine::Ref<UIWidget>& widget : m_CheckGuildButtons) {
      if (widget) widget->set_alpha(0.0f);
    }
  }
  co_await engine::NextFrame{};
}

void PAGE_GuildWaiting::Begin() {
  PageBase::Begin();
  m_TabManager->Begin(nullptr);
  if (DialogueManager* dialogue = DialogueManager::Find()) dialogue->CheckAllDialogue();
  const ValueArray& params = Params();
  // Whoever opens the page can pass a result and a user type to have an error shown on arrival.
  // Fewer than two parameters, a first one of another type, or Success shows nothing.
  if (params.size() >= 2) {
    const eGuildResult* result = params[0].As<eGuildResult>();
    const eGuildUserType* user = params[1].As<eGuildUserType>();
    if (result != nullptr && *result != eGuildResult::Success) {
      Guild().ShowError(*result, user != nullptr ? *user : eGuildUserType::None);
    }
  }
}

bool PAGE_GuildWaiting::ProcessWhenPageBack() {
  // Going back forgets the list, so the next visit fetches a new one. Moving on to another page,
  // such as guild information, does not pass through here and keeps it.
  GuildWaitingMemory().LastRecommandedGuildList.clear();
  return PageBase::ProcessWhenPageBack();
}

void PAGE_GuildWaiting::UnInit() {
  PageBase::UnInit();
  m_TabManager->UnInit();
  m_GuildListBody->UnInit();
  m_StandByJoinBody->UnInit();
}

void PAGE_GuildWaiting::OnGuildCreateClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  // The handler captures nothing from the page, so it works even if the page has closed by the
  // time the popup answers.
  POPUP_GuildEmblemManagement::OpenPopupOnCreation([](int button, const ValueArray& params) {
    if (button != 1 || params.size() < 2) return;
    const std::string* name = params[0].As<std::string>();
    const std::string* emblem = params[1].As<std::string>();
    if (name == nullptr || emblem == nullptr) return;
    // The third parameter is optional; when it is missing or not an int, name_idx is sent as 0.
    const int* index = params.size() >= 3 ? params[2].As<int>() : nullptr;
    C2G_GuildCreate request;
    request.guild_name = *name;
    request.emblem = *emblem;
    request.name_idx = index != nullptr ? *index : 0;
    Lock();
    const bool sent = PlayerNetwork::SendAwaited<C2G_GuildCreate, G2C_GuildCreateAck>(
        request, [](const G2C_GuildCreateAck& ack) {
          Unlock();
          // The comparison relies on the order of the enum: results after Invalid are shown as
          // errors, while Invalid and those before it go on to the guild fetch. Keep that order in
          // mind when adding a result.
          if (ack.result > eGuildResult::Invalid) {
            Guild().ShowError(ack.result, eGuildUserType::None);
            return;
          }
          // The guild fetch opens the guild page when the player now has one.
          Guild().LoadGuildPage(ack.result, eGuildUserType::None, eGuildUITab::None);
        });
    if (!sent) Unlock();
  });
}
