#include "screens/arenalab/ArenaLabTabBodies.h"

#include <string>

#include "app/GameMain.h"
#include "base/TolvTime.h"
#include "base/UIColor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskHandle.h"
#include "kvl/data/EnumNames.h"
#include "kvl/data/Format.h"
#include "net/messages/ArenaDuelMessages.h"
#include "net/messages/EventMissionMessages.h"
#include "player/PlayerArenaData.h"
#include "player/PlayerData.h"
#include "player/PlayerMissionData.h"
#include "player/PlayerNetwork.h"
#include "screens/arenalab/PAGE_ArenaLab.h"
#include "screens/pvp/PvpShell.h"
#include "ui/PrefabManager.h"
#include "ui/ScreensPort.h"

using pvp_shell::Lock;
using pvp_shell::Sound;
using pvp_shell::Text;
using pvp_shell::Unlock;
using Preset = UIColor::eCOLOR_PRE_SET;

namespace {

engine::Task StepEachFrame(engine::Task task) {
  while (task.Step()) co_await engine::NextFrame{};
}

}  // namespace

// ---- the base ---------------------------------------------------------------------------------------

void UIPageArenaLabTabBodyScroll::Init(PAGE_ArenaLab& page, int size_big, int size_small) {
  mPageArenaLab = &page;
  mSizeBig = size_big;
  mSizeSmall = size_small;
  m_RootPanel->set_alpha(0.0f);
  // A hidden body costs its page nothing per frame.
  gameObject().SetActive(false);
}

void UIPageArenaLabTabBodyScroll::UnInit() {
  m_List->ItemDestroy();
  m_RootPanel->set_alpha(0.0f);
  gameObject().SetActive(false);
}

void UIPageArenaLabTabBodyScroll::Setup(bool is_big) {
  mIsBig = is_big;
  const engine::Ref<engine::Transform>& anchor = is_big ? m_BigScrollWidgetPosition : m_SmalScrollWidgetPosition;
  if (anchor) transform().set_position(anchor->position());
  if (UIPanel* panel = m_List->gameObject().GetComponent<UIPanel>()) {
    engine::Vector4 clip = panel->baseClipRegion();
    clip.w = static_cast<float>(is_big ? mSizeBig : mSizeSmall);
    panel->set_baseClipRegion(clip);
  }
  ResetPositionScroll();
  if (UILabel* message = m_ScrollMessagetext.get()) message->transform().set_position(m_List->transform().position());
}

void UIPageArenaLabTabBodyScroll::Show() {
  gameObject().SetActive(true);
  UITabButtonBodyBase::Show();
  m_RootPanel->set_alpha(1.0f);
}

void UIPageArenaLabTabBodyScroll::Hide() {
  UITabButtonBodyBase::Hide();
  m_RootPanel->set_alpha(0.0f);
  gameObject().SetActive(false);
}

void UIPageArenaLabTabBodyScroll::ResetPositionScroll() { m_List->ResetPosition(); }

void UIPageArenaLabTabBodyScroll::SetShowNoDataScrollMessage(bool show) {
  if (UILabel* message = m_ScrollMessagetext.get()) message->set_text(show ? Text("PAGE_ArenaLab_NoData") : std::string());
}

void UIPageArenaLabTabBodyScroll::SetShowLoadingScrollMessage() {
  if (UILabel* message = m_ScrollMessagetext.get()) message->set_text(Text("PAGE_ArenaLab_Loading"));
}

// ---- ranking ----------------------------------------------------------------------------------------

void UIPageArenaLabRankingContent::Init() {
  if (mEmblem) return;
  if (PrefabManager* prefabs = PrefabManager::Instance()) {
    if (UIBase* emblem = prefabs->GetUI<UIBase>("UI_GuildEmblem", m_EmblemParent.get())) {
      emblem->AddWidgetsDepth(40, -1);
      mEmblem = emblem;
    }
  }
}

void UIPageArenaLabRankingContent::UnInit() {
  if (PrefabManager* prefabs = PrefabManager::Instance(); prefabs != nullptr && mEmblem) prefabs->ReleaseUI(mEmblem.get());
  mEmblem = nullptr;
}

void UIPageArenaLabRankingContent::Setup(const CS_ArenaLabUserRanking& user) {
  const bool first = user.ranking == 1;
  m_Rank->set_text(UIColor::GetColorizePreSetString(std::to_string(user.ranking), first ? Preset::GoldGraWeak : Preset::BeigeGraWeak));
  m_Background->set_activeIndex(first ? 1 : 0);
  m_Nickname->set_text(user.user_nickname);
  if (user.guild_name.empty()) {
    m_GuildName->set_text("");
    if (mEmblem) mEmblem->SetShow(false);
  } else {
    m_GuildName->set_text(user.guild_name);
    if (mEmblem) {
      ScreensPort::Get().SetupGuildEmblem(*mEmblem, user.guild_emblem);
      mEmblem->SetShow(true);
    }
  }
  m_WinCount->set_text(std::to_string(user.win_count));
}

void UIPageArenaLabTabBodyScrollRanking::Init(PAGE_ArenaLab& page, int size_big, int size_small) {
  UIPageArenaLabTabBodyScroll::Init(page, size_big, size_small);
  m_MyRanking->Init();
  engine::Ref<UIPageArenaLabTabBodyScrollRanking> self(this);
  m_List->Init<UIPageArenaLabRankingContent>(
      0,
      [](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* content = row->ItemComponent<UIPageArenaLabRankingContent>()) content->Init();
        }
      },
      [](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* content = row->ItemComponent<UIPageArenaLabRankingContent>()) content->UnInit();
        }
      },
      [self](UIDraggablePanel2::Rows rows) {
        if (!self) return;
        for (DP2ListItemBase* row : rows) {
          const int index = row->Index();
          if (!row->NeedRefresh || index < 0 || index >= static_cast<int>(self->mUsers.size())) continue;
          if (row->Target) row->Target->set_name("Ranking_" + std::to_string(index));
          if (auto* content = row->ItemComponent<UIPageArenaLabRankingContent>()) content->Setup(self->mUsers[static_cast<size_t>(index)]);
        }
      });
}

void UIPageArenaLabTabBodyScrollRanking::UnInit() {
  m_MyRanking->UnInit();
  UIPageArenaLabTabBodyScroll::UnInit();
}

void UIPageArenaLabTabBodyScrollRanking::Setup(bool is_big) {
  UIPageArenaLabTabBodyScroll::Setup(is_big);
  LoadPage(mCurrentPage, false, false);
}

void UIPageArenaLabTabBodyScrollRanking::LoadPage(int32_t page, bool force, bool check_time) {
  const KVL::DateTime now = TolvTime::REAL_TIME();
  if (check_time && now < mLastRequestTime.AddSeconds(REFRESH_GET_RANK_TIME)) {
    pvp_shell::Toast("Common_RefreshTimeTooFast");
    return;
  }
  mCurrentPage = page;
  PlayerArenaData& arena = PlayerArenaData::Instance();
  if (!force && arena.ArenaLabGetUserListPage(page) != nullptr) {
    ShowPage();
    return;
  }
  if (mUsers.empty()) SetShowLoadingScrollMessage();
  mLastRequestTime = now;
  C2G_ArenaLabGetUserRanking request;
  request.request_page = page;
  const auto& season = arena.ArenaLab_season_data();
  request.season_idx = season ? season->season_idx : 0;
  Lock();
  engine::Ref<UIPageArenaLabTabBodyScrollRanking> self(this);
  if (!PlayerNetwork::Send<C2G_ArenaLabGetUserRanking, G2C_ArenaLabGetUserRankingAck>(
          request, [self](const G2C_ArenaLabGetUserRankingAck&) {
            Unlock();
            if (self) self->ShowPage();
          })) {
    Unlock();
  }
}

void UIPageArenaLabTabBodyScrollRanking::ShowPage() {
  const PlayerArenaData& arena = PlayerArenaData::Instance();
  const auto& mine = arena.ArenaLabMyRanking();
  m_MyRanking->gameObject().SetActive(mine.has_value());
  m_NoRankingMessage->gameObject().SetActive(!mine.has_value());
  if (mine) m_MyRanking->Setup(*mine);
  ResetPositionScroll();
  const CS_ArenaLabUserPage* page = arena.ArenaLabGetUserListPage(mCurrentPage);
  mUsers = page != nullptr ? page->user_list : std::vector<CS_ArenaLabUserRanking>{};
  m_List->Refresh(static_cast<int>(mUsers.size()));
  SetShowNoDataScrollMessage(mUsers.empty());
  m_LastUpdate->set_text(Text("PAGE_ArenaLab_LastUpdateDetail", arena.LastArenaLabUserUpdateTime));
  const auto& season = arena.ArenaLab_season_data();
  m_PageLabel->set_text(std::to_string(mCurrentPage) + "/" + std::to_string(season ? season->total_ranking_page : 0));
}

void UIPageArenaLabTabBodyScrollRanking::OnClickedPrevOnRanking() {
  Sound("UI_Button_A");
  if (mCurrentPage > 1) LoadPage(mCurrentPage - 1, false, true);
}

void UIPageArenaLabTabBodyScrollRanking::OnClickedNextOnRanking() {
  Sound("UI_Button_A");
  const auto& season = PlayerArenaData::Instance().ArenaLab_season_data();
  if (season && mCurrentPage < season->total_ranking_page) LoadPage(mCurrentPage + 1, false, true);
}

void UIPageArenaLabTabBodyScrollRanking::OnClickedUpdateRanking() {
  Sound("UI_Button_A");
  LoadPage(mCurrentPage, true, true);
}

// ---- missions ---------------------------------------------------------------------------------------

void UIPageArenaLabMissionContent::Setup(PAGE_ArenaLab* page, const CS_MissionData& mission) {
  mPage = page;
  mMission = mission;
  int tag = 0;
  if (mission.cycle_type == eMISSION_CYCLE_TYPE::ArenaLabRound) tag = 1;
  if (mission.cycle_type == eMISSION_CYCLE_TYPE::ArenaLabSeason) tag = 2;
  m_Tag->set_activeIndex(tag);
  m_TagText->set_text(Text("PAGE_ArenaLab_CycleType_" + KVL::EnumText::ToString(mission.cycle_type)));
  m_Title->set_text(PlayerMissionData::GetMissionTitle(mission.mission_idn));
  m_ProgressText->set_text(KVL::Format("{0:N0} / {1:N0}", mission.progress_value, mission.mission_value));
  const bool reached = mission.progress_value >= mission.mission_value;
  m_ProgressBar->set_value(reached || mission.mission_value <= 0
                               ? 1.0f
                               : static_cast<float>(mission.progress_value) / static_cast<float>(mission.mission_value));
  m_Reward->Setup(mission.reward_info);
  m_TakeButton->set_activeIndex(mission.is_completed ? 1 : 0);
  m_TakeDisable->set_alpha(mission.is_taked ? 1.0f : 0.0f);
  m_Block->set_alpha(mission.is_taked ? 0.7f : 0.0f);
}

void UIPageArenaLabMissionContent::OnClickedTakeReward() {
  if (!mMission || mMission->is_taked) return;
  Sound("UI_Button_A");
  if (!mMission->is_completed) {
    if (GameMain* main = GameMain::Instance(); main != nullptr && mMission->shortcut_data) main->ShortcutJump(&*mMission->shortcut_data);
    return;
  }
  C2G_MissionTakeReward request;
  request.mission_idn = mMission->mission_idn;
  Lock();
  engine::Ref<PAGE_ArenaLab> page = mPage;
  if (!PlayerNetwork::Send<C2G_MissionTakeReward, G2C_MissionTakeRewardAck>(request, [page](const G2C_MissionTakeRewardAck& ack) {
        Unlock();
        if (!page) return;
        if (ack.reward_data) {
          page->StartTask(StepEachFrame(PlayerData::Instance().RealRewardProcess(
                              ack.real_reward_list ? *ack.real_reward_list : std::vector<CS_RewardData>{}, ack.reward_data,
                              false, eREWARD_EFFECT_ID::UI_GetItem, true)),
                          "MissionReward");
        }
        page->Refresh();
      })) {
    Unlock();
  }
}

void UIPageArenaLabTabBodyScrollMission::Init(PAGE_ArenaLab& page, int size_big, int size_small) {
  UIPageArenaLabTabBodyScroll::Init(page, size_big, size_small);
  NeedGetMission = true;
  engine::Ref<UIPageArenaLabTabBodyScrollMission> self(this);
  m_List->Init<UIPageArenaLabMissionContent>(
      0, nullptr, nullptr, [self](UIDraggablePanel2::Rows rows) {
        if (!self) return;
        for (DP2ListItemBase* row : rows) {
          const int index = row->Index();
          if (!row->NeedRefresh || index < 0 || index >= static_cast<int>(self->mMissions.size())) continue;
          if (row->Target) row->Target->set_name("Mission_" + std::to_string(index));
          if (auto* content = row->ItemComponent<UIPageArenaLabMissionContent>()) {
            content->Setup(self->mPageArenaLab.get(), self->mMissions[static_cast<size_t>(index)]);
          }
        }
      });
}

void UIPageArenaLabTabBodyScrollMission::UnInit() {
  mMissions.clear();
  UIPageArenaLabTabBodyScroll::UnInit();
}

void UIPageArenaLabTabBodyScrollMission::Setup(bool is_big) {
  UIPageArenaLabTabBodyScroll::Setup(is_big);
  LoadMission();
}

void UIPageArenaLabTabBodyScrollMission::Hide() {
  CheckMission = false;
  UIPageArenaLabTabBodyScroll::Hide();
}

void UIPageArenaLabTabBodyScrollMission::LoadMission() {
  if (mRequestPending) return;
  if (!PlayerMissionData::Instance().IsNeedRefreshMission() && !NeedGetMission) {
    CheckMission = true;
    ShowList();
    return;
  }
  CheckMission = false;
  mRequestPending = true;
  Lock();
  engine::Ref<UIPageArenaLabTabBodyScrollMission> self(this);
  if (!PlayerNetwork::Send<C2G_MissionGet, G2C_MissionGetAck>(C2G_MissionGet{}, [self](const G2C_MissionGetAck&) {
        Unlock();
        if (!self) return;
        self->CheckMission = true;
        self->NeedGetMission = false;
        self->mRequestPending = false;
        self->ShowList();
      })) {
    Unlock();
    mRequestPending = false;
  }
}

void UIPageArenaLabTabBodyScrollMission::ShowList() {
  if (!IsShow()) return;
  mMissions.clear();
  if (const auto list = PlayerMissionData::Instance().GetArenaLabMissionList()) {
    for (const CS_MissionData* mission : *list) {
      if (mission != nullptr) mMissions.push_back(*mission);
    }
  }
  SetShowNoDataScrollMessage(mMissions.empty());
  m_List->Refresh(static_cast<int>(mMissions.size()));
}
