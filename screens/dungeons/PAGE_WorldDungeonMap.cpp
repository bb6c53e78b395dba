#include "screens/dungeons/PAGE_WorldDungeonMap.h"

#include <algorithm>
#include <memory>
#include <string>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "battle/engine/BattleData.h"
#include "data/DungeonInfo.h"
#include "data/DungeonInfoManager.h"
#include "data/WorldMapIconInfoManager.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "framework/core/WQX_Text.h"
#include "kvl/data/Format.h"
#include "net/messages/DungeonMessages.h"
#include "net/messages/EventMissionMessages.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "player/PlayerAchieveData.h"
#include "player/PlayerData.h"
#include "player/PlayerDungeonData.h"
#include "player/PlayerNetwork.h"
#include "data/AchievementInfoManager.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/SpringPanel.h"
#include "engine/ui/UITable.h"
#include "ui/UIIcon.h"
#include "screens/dungeons/POPUP_WorldDungeonStage.h"
#include "ui/SoundPort.h"
#include "screens/dungeons/DungeonTemplateParts.h"
#include "ui/TemplateParts.h"

namespace {

void Lock() {
  if (GameMain* main = GameMain::Instance()) main->LockInput();
}
void Unlock() {
  if (GameMain* main = GameMain::Instance()) main->UnlockInput();
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

template <class T>
T Param(const ValueArray& parameters, size_t index, T fallback) {
  if (index >= parameters.size()) return fallback;
  const T* value = parameters[index].As<T>();
  return value != nullptr ? *value : fallback;
}

}  // namespace

// ---- PWDM_DungeonIcon ----------------------------------------------------------------------------

void PWDM_DungeonIcon::Setup(PAGE_WorldDungeonMap& page, const WorldMapIconInfo::StageData& row, int32_t dungeon_idn,
                             float map_scale) {
  gameObject().SetActive(true);
  mPage = &page;
  mDungeonIDN = dungeon_idn;
  mStageIDX = row.StageIDX;
  mDungeonEnabled = false;
  if (dungeon_idn == KERKIN_IDN) {
    m_DungeonNameFrame->set_alpha(0.0f);
    m_DungeonName->set_text(std::string());
    gameObject().set_name("Kerkin");
    m_DungeonIcon->set_spriteName("Kerkin");
  } else {
    const DungeonInfo* info = DungeonInfoManager::Instance().GetInfoByIntKey(dungeon_idn);
    const std::string id = info != nullptr ? info->ID : std::string();
    gameObject().set_name(KVL::Format("{0:00}.{1}", dungeon_idn, id));
    m_DungeonName->set_text(DungeonInfo::GetDungeonInfo(dungeon_idn, DungeonInfo::eDungeonInfoCategory::Name));
    m_DungeonIcon->set_spriteName(id);
    m_DungeonNameFrame->set_alpha(1.0f);
  }
  // Table positions grow downwards; the plate keeps its size on a zoomed map.
  m_DungeonIcon->transform().set_localPosition({row.IconPosition.x, -row.IconPosition.y, 0});
  m_DungeonNameFrame->transform().set_localPosition({row.TextPosition.x, -row.TextPosition.y, 0});
  const float inverse = map_scale > 0 ? 1.0f / map_scale : 1.0f;
  m_DungeonNameFrame->transform().set_localScale({inverse, inverse, 1});
  m_DungeonNameFrame->set_width(m_DungeonName->width() + 90);
  if (row.ImageDepth != 0) {
    m_DungeonIcon->set_depth(row.ImageDepth);
    m_DungeonNameFrame->set_depth(row.ImageDepth + 1);
    m_DungeonName->set_depth(row.ImageDepth + 2);
  }
  achieve_group_type = eACHIEVE_GROUP_TYPE::None;
  mIsComplate = false;
  if (UIRewardListItem* reward = m_RewardIcon.get()) {
    reward->transform().set_localPosition({row.RewardIconPosition.x, -row.RewardIconPosition.y, 0});
    reward->gameObject().SetActive(false);
  }
  for (std::size_t k = 0; k < m_RewardArrow.size(); ++k) {
    if (UISprite* arrow = m_RewardArrow[k].get()) arrow->gameObject().SetActive(static_cast<int>(k) == row.RewardArrowIdx);
  }
  if (m_StarRewardTitle) m_StarRewardTitle->set_text(std::string());
  if (m_NormalRewardTittle) m_NormalRewardTittle->set_text(std::string());
  if (m_StarRewardIcon) m_StarRewardIcon->gameObject().SetActive(false);
}

void PWDM_DungeonIcon::SetupRewardIcon(eACHIEVE_GROUP_TYPE group, const AchievementStepInfo& step, bool is_complete) {
  UIRewardListItem* reward = m_RewardIcon.get();
  if (reward == nullptr || mDungeonIDN == KERKIN_IDN) return;
  // A dungeon announced but not open yet shows no reward.
  const CS_PageMainContentOpenWithValueData* wait = PlayerData::Instance().GetContentOpenWait("WorldDungeon", mDungeonIDN);
  if (wait != nullptr && wait->open_time > TolvTime::REAL_TIME()) return;
  achieve_group_type = group;
  mIsComplate = is_complete;
  reward->gameObject().SetActive(true);
  reward->Init(nullptr);
  reward->Setup(step.RewardType, step.RewardValue, step.RewardCount);
  const auto captions = [&](const std::string& plain, const std::string& star) {
    if (m_NormalRewardTittle) m_NormalRewardTittle->set_text(plain);
    if (m_StarRewardTitle) m_StarRewardTitle->set_text(star);
    if (m_StarRewardIcon) m_StarRewardIcon->gameObject().SetActive(!star.empty());
  };
  if (group == eACHIEVE_GROUP_TYPE::DungeonClear) {
    captions(GlobalData::GetLocalizeText(is_complete ? "PAGE_WorldDungeonMap_Reward_Get"
                                                     : "PAGE_WorldDungeonMap_Reward_ClearDungeon"),
             std::string());
    reward->HideRewardValue(true);
    reward->m_TooltipDescriptionKey = "PAGE_WorldDungeonMap_Reward_ClearDungeon_Description";
  } else {
    if (is_complete) {
      captions(GlobalData::GetLocalizeText("PAGE_WorldDungeonMap_Reward_Get"), std::string());
    } else {
      captions(std::string(), GlobalData::GetLocalizeText("PAGE_WorldDungeonMap_Reward_ClearStar", step.AchieveValue));
      if (m_StarTable) m_StarTable->Reposition();
    }
    reward->HideRewardValue(false);
    reward->m_TooltipDescriptionKey = "PAGE_WorldDungeonMap_Reward_ClearStar_Description";
  }
}

void PWDM_DungeonIcon::UnInitRewardIcon() {
  achieve_group_type = eACHIEVE_GROUP_TYPE::None;
  mIsComplate = false;
  if (UIRewardListItem* reward = m_RewardIcon.get()) {
    reward->UnInit();
    reward->gameObject().SetActive(false);
  }
}

void PWDM_DungeonIcon::OnRewardIconClicked() {
  if (achieve_group_type == eACHIEVE_GROUP_TYPE::None || !mIsComplate) return;
  const AchievementInfo* achievement = AchievementInfoManager::Instance().GetInfoByGroupType(achieve_group_type);
  if (achievement == nullptr) return;
  Lock();
  C2G_AchievementTakeReward request;
  request.achievement_idn = achievement->IDN;
  const bool sent = PlayerNetwork::Send<C2G_AchievementTakeReward, G2C_AchievementTakeRewardAck>(
      request, [self = engine::Ref<PWDM_DungeonIcon>(*this)](const G2C_AchievementTakeRewardAck& ack) {
        PWDM_DungeonIcon* icon = self.get();
        if (!ack.reward_data || icon == nullptr) {
          Unlock();
          return;
        }
        icon->StartTask(icon->ShowTakenReward(ack), "ShowTakenReward");
      });
  if (!sent) Unlock();
}

engine::Task PWDM_DungeonIcon::ShowTakenReward(G2C_AchievementTakeRewardAck ack) {
  if (ack.real_reward_list) {
    engine::Task present = PlayerData::Instance().RealRewardProcess(*ack.real_reward_list, ack.reward_data, false,
                                                                    eREWARD_EFFECT_ID::UI_GetItem, false);
    while (present.Step()) co_await engine::NextFrame{};
  }
  UnInitRewardIcon();
  if (GameMain* main = GameMain::Instance()) {
    if (auto* page = dynamic_cast<PAGE_WorldDungeonMap*>(main->CurrentPage())) page->RefreshAchievement();
  }
  Unlock();
}

void PWDM_DungeonIcon::SetPlayableDungeon(bool enabled) {
  if (mDungeonIDN == KERKIN_IDN) return;
  mDungeonEnabled = enabled;
  m_DungeonIcon->set_alpha(enabled ? 1.0f : 0.5f);
  m_DungeonNameFrame->set_alpha(enabled ? 1.0f : 0.0f);
}

void PWDM_DungeonIcon::HideDungeon() { gameObject().SetActive(false); }

void PWDM_DungeonIcon::OnDungeonClicked() {
  if (mDungeonIDN == KERKIN_IDN) {
    SoundPort::Get().PlayOneShot("UI_Button_B");
    if (GameMain* main = GameMain::Instance()) main->LoadPage("PAGE_Main");
    return;
  }
  if (!mDungeonEnabled) {
    SoundPort::Get().PlayOneShot("UI_Button_A");
    PlayerData::Instance().IsContentOpenWait("WorldDungeon", true);
    return;
  }
  if (mPage) mPage->OnDungeonIconClicked(*this);
}

// ---- PAGE_WorldDungeonMap ------------------------------------------------------------------------

ValueArray PAGE_WorldDungeonMap::ConvertShortcutParams(std::string_view parameter) {
  if (parameter.empty()) return {int32_t{0}, uint8_t{0}, eDUNGEON_DIFFICULTY::Normal, AnyValue()};
  const std::vector<std::string_view> parts = Split(parameter, '|');
  const int32_t dungeon = WQX_Text::SafeParse(parts[0], int32_t{0});
  int32_t stage = parts.size() > 1 ? WQX_Text::SafeParse(parts[1], int32_t{1}) : 1;
  // A stage the byte cannot hold, or an unknown difficulty, is the default one.
  if (stage < 1 || stage > 255) stage = 1;
  eDUNGEON_DIFFICULTY difficulty =
      parts.size() > 2 ? WQX_Text::SafeParse(parts[2], eDUNGEON_DIFFICULTY::Normal) : eDUNGEON_DIFFICULTY::Normal;
  if (difficulty != eDUNGEON_DIFFICULTY::Normal && difficulty != eDUNGEON_DIFFICULTY::Hard &&
      difficulty != eDUNGEON_DIFFICULTY::VeryHard) {
    difficulty = eDUNGEON_DIFFICULTY::Normal;
  }
  return {dungeon, static_cast<uint8_t>(stage), difficulty, AnyValue()};
}

engine::Task PAGE_WorldDungeonMap::PostInit() {
  const ValueArray& parameters = Params();
  mCustomDungeonIDN = Param<int32_t>(parameters, 0, 0);
  mCustomStageIDX = std::max<uint8_t>(Param<uint8_t>(parameters, 1, 1), 1);
  mCustomDifficulty = Param<eDUNGEON_DIFFICULTY>(parameters, 2, eDUNGEON_DIFFICULTY::Normal);
  isShortCut = mCustomDungeonIDN > 0;
  mIconParentHome = m_IconParent->transform().localPosition();
  m_StageIconTemplate->gameObject().SetActive(false);
  ShowTabs(false);
  // The heavenial panels are copies of the template; the template itself never shows.
  if (m_DungeonInfoTemplate) m_DungeonInfoTemplate->gameObject().SetActive(false);
  m_DungeonStage->Init(mCustomDungeonIDN > 999 ? ePORTAL_CONTENS::Heavenial : ePORTAL_CONTENS::WorldDungeon, *this);
  co_await engine::NextFrame{};
  if (mCustomDungeonIDN > 999) {
    mPortalContents = ePORTAL_CONTENS::Heavenial;
    m_IconTemplate->gameObject().SetActive(false);
    engine::Task build = BuildHeavenial();
    while (build.Step()) co_await engine::NextFrame{};
    co_return;
  }

  PlayerDungeonData& model = PlayerDungeonData::Instance();
  const int32_t max = model.GetMaxDungeonIDN(ePORTAL_CONTENS::WorldDungeon, eDUNGEON_DIFFICULTY::Normal);
  m_IconTemplate->gameObject().SetActive(false);
  for (const WorldMapIconInfo* info : WorldMapIconInfoManager::Instance().GetList(KERKIN_IDN, 999)) {
    const int32_t idn = info->DungeonIDN;
    if (idn > CLOUD_BEGIN_IDN) continue;  // clouds are render data
    if (idn != KERKIN_IDN && DungeonInfoManager::Instance().GetInfoByIntKey(idn) == nullptr) continue;
    if (info->StageDataList.empty()) continue;
    engine::GameObject& copy = engine::Instantiate(m_IconTemplate->gameObject(), &m_IconParent->transform());
    PWDM_DungeonIcon* icon = copy.GetComponent<PWDM_DungeonIcon>();
    icon->Setup(*this, info->StageDataList.front(), idn, 1.0f);
    if (idn != KERKIN_IDN && idn > max) icon->HideDungeon();
    mDungeonIcons.emplace_back(icon);
  }
  for (const WorldMapIconInfo* info : WorldMapIconInfoManager::Instance().GetList(1, KERKIN_IDN - 1)) {
    const int32_t idn = info->DungeonIDN;
    if (DungeonInfoManager::Instance().GetInfoByIntKey(idn) == nullptr || info->StageDataList.empty()) continue;
    engine::GameObject& copy = engine::Instantiate(m_IconTemplate->gameObject(), &m_IconParent->transform());
    PWDM_DungeonIcon* icon = copy.GetComponent<PWDM_DungeonIcon>();
    icon->Setup(*this, info->StageDataList.front(), idn, 1.0f);
    if (idn > max) icon->HideDungeon();
    mDungeonIcons.emplace_back(icon);
  }

  WorldDungeonNewOpen = model.WorldDungeonNewOpen;
  model.WorldDungeonNewOpen = false;
  mCurrentDungeonIDN = std::clamp(model.WorldDungeonLastCompleteIDN + 1, 1, std::max(max, 1));
  if (mCustomDungeonIDN < 1 || mCustomDungeonIDN > mCurrentDungeonIDN) {
    // The save keeps no last played dungeon: the one to play next stands in for it.
    mCustomDungeonIDN = mCurrentDungeonIDN;
  }
  for (auto& icon : mDungeonIcons) {
    if (icon && icon->DungeonIDN() != KERKIN_IDN) icon->SetPlayableDungeon(icon->DungeonIDN() <= mCurrentDungeonIDN);
  }
  co_await engine::NextFrame{};
}

engine::Task PAGE_WorldDungeonMap::BuildHeavenial() {
  PlayerDungeonData& model = PlayerDungeonData::Instance();
  const int32_t max = model.GetMaxDungeonIDN(ePORTAL_CONTENS::Heavenial, mCustomDifficulty);
  mCustomDungeonIDN = std::clamp(mCustomDungeonIDN, HEAVENIAL_BEGIN_IDN + 1, std::max(max, HEAVENIAL_BEGIN_IDN + 1));
  // The stages of every heavenial dungeon not cached yet; with none missing nothing is asked.
  C2G_DungeonStageInfoGet request;
  request.dungeon_contents = ePORTAL_CONTENS::Heavenial;
  const int32_t normalMax = model.GetMaxDungeonIDN(ePORTAL_CONTENS::Heavenial, eDUNGEON_DIFFICULTY::Normal);
  for (int32_t idn = HEAVENIAL_BEGIN_IDN + 1; idn <= normalMax; ++idn) {
    if (model.IsNeedGetInfoDungeon(idn)) request.dungeon_idns.push_back(idn);
  }
  if (!request.dungeon_idns.empty()) {
    auto answered = std::make_shared<bool>(false);
    Lock();
    const bool sent = PlayerNetwork::Send<C2G_DungeonStageInfoGet, G2C_DungeonStageInfoGetAck>(
        request, [answered](const G2C_DungeonStageInfoGetAck&) {
          Unlock();
          *answered = true;
        });
    if (!sent) {
      Unlock();
    } else {
      while (!*answered) co_await engine::NextFrame{};
    }
  }
  for (const WorldMapIconInfo* info : WorldMapIconInfoManager::Instance().GetList(HEAVENIAL_BEGIN_IDN + 1, std::max(max, 0))) {
    if (PWDM_HeavenialDungeonInfo* source = m_DungeonInfoTemplate.get()) {
      engine::GameObject& copy = engine::Instantiate(source->gameObject(), &m_IconParent->transform());
      copy.set_name(KVL::Format("Dungeon_{0}", info->DungeonIDN - HEAVENIAL_BEGIN_IDN));
      copy.SetActive(true);
      PWDM_HeavenialDungeonInfo* panel = copy.GetComponent<PWDM_HeavenialDungeonInfo>();
      panel->Init(*info, 1.0f);
      mHeavenialDungeonInfos.emplace_back(panel);
    }
    for (const WorldMapIconInfo::StageData& row : info->StageDataList) {
      engine::GameObject& copy = engine::Instantiate(m_StageIconTemplate->gameObject(), &m_IconParent->transform());
      copy.set_name(KVL::Format("Stage_{0}_{1}", info->DungeonIDN - HEAVENIAL_BEGIN_IDN, row.StageIDX));
      copy.SetActive(true);
      PWDM_HeavenialStageIcon* icon = copy.GetComponent<PWDM_HeavenialStageIcon>();
      icon->Init(*this, row, info->DungeonIDN, 1.0f);
      icon->Setup(mCustomDifficulty, false);
      mHeavenialStageIcons.emplace_back(icon);
    }
  }
  InitAchievements();
  ShowTabs(true);
}

void PAGE_WorldDungeonMap::InitAchievements() {
  for (auto& info : mHeavenialDungeonInfos) {
    PWDM_HeavenialDungeonInfo* panel = info.get();
    if (panel == nullptr) continue;
    // Each difficulty has its own star group; one without steps shows none.
    panel->UnInit();
    panel->SetAchievementShow(false);
    const eACHIEVE_GROUP_TYPE group = PWDM_HeavenialDungeonInfo::StarGroup(panel->DungeonIDN(), mCustomDifficulty);
    panel->InitAchieve(group != eACHIEVE_GROUP_TYPE::None ? AchievementInfoManager::Instance().GetInfoByGroupType(group)
                                                          : nullptr,
                       mCustomDifficulty);
    panel->RefreshAchievement();
  }
}

void PAGE_WorldDungeonMap::ShowTabs(bool show) {
  if (engine::GameObject* tabs = m_DifficultyTabs.get()) tabs->SetActive(show && mPortalContents == ePORTAL_CONTENS::Heavenial);
  for (std::size_t k = 0; k < m_DifficultyTabSprites.size(); ++k) {
    if (UISprite* tab = m_DifficultyTabSprites[k].get()) {
      const bool selected = static_cast<int>(k) == static_cast<int>(mCustomDifficulty);
      tab->set_color(selected ? engine::Color(1, 1, 1, 1) : engine::Color(0.7f, 0.6f, 0.5f, 1));
    }
  }
}

void PAGE_WorldDungeonMap::OnTabClicked(eDUNGEON_DIFFICULTY difficulty) {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (difficulty != mCustomDifficulty) ChangeDifficulty(difficulty);
}

void PAGE_WorldDungeonMap::ChangeDifficulty(eDUNGEON_DIFFICULTY difficulty) {
  mCustomDifficulty = difficulty;
  for (auto& icon : mHeavenialStageIcons) {
    if (icon) icon->Setup(difficulty, false);
  }
  InitAchievements();
  if (m_DungeonStage->IsOpen()) m_DungeonStage->Setup(m_DungeonStage->DungeonIDN(), m_DungeonStage->StageIDX(), difficulty);
  ShowTabs(!m_DungeonStage->IsOpen());
}

void PAGE_WorldDungeonMap::OnDungeonStageClicked(int32_t dungeon, uint8_t stage, eDUNGEON_DIFFICULTY difficulty) {
  const bool changed = difficulty != mCustomDifficulty;
  mCustomDungeonIDN = dungeon;
  mCustomStageIDX = stage;
  mCustomDifficulty = difficulty;
  for (auto& icon : mHeavenialStageIcons) {
    if (icon) icon->SetSelected(icon->DungeonIDN() == dungeon && icon->StageIDX() == stage);
  }
  m_DungeonStage->Setup(dungeon, stage, difficulty);
  if (changed) InitAchievements();
  ShowTabs(false);
}

std::optional<PAGE_WorldDungeonMap::IconAchievement> PAGE_WorldDungeonMap::WorldIconAchievement(int32_t dungeon) {
  const AchievementInfoManager& achievements = AchievementInfoManager::Instance();
  const PlayerAchieveData& records = PlayerAchieveData::Instance();
  // The current step of a group's record, while some step is left to take.
  const auto current = [&](eACHIEVE_GROUP_TYPE group) -> std::optional<IconAchievement> {
    const AchievementInfo* info = achievements.GetInfoByGroupType(group);
    const PlayerAchieveData::AchievementProgress* record = info != nullptr ? records.GetAchievementData(info->IDN) : nullptr;
    if (record == nullptr || record->m_IsFinished) return std::nullopt;
    for (const AchievementStepInfo& step : info->StepList) {
      if (step.AchieveStep == record->achieve_step) return IconAchievement{group, step, record->is_completed};
    }
    return std::nullopt;
  };
  // The clear achievement stands beside the dungeon its current step asks for; else the
  // dungeon's own star achievement.
  if (auto clear = current(eACHIEVE_GROUP_TYPE::DungeonClear); clear && clear->step.AchieveValue == dungeon) return clear;
  const int first = static_cast<int>(eACHIEVE_GROUP_TYPE::Dungeon1_ClearStar);
  const int last = static_cast<int>(eACHIEVE_GROUP_TYPE::Dungeon25_ClearStar);
  if (dungeon < 1 || first + dungeon - 1 > last) return std::nullopt;
  return current(static_cast<eACHIEVE_GROUP_TYPE>(first + dungeon - 1));
}

void PAGE_WorldDungeonMap::RefreshAchievement() {
  for (auto& icon : mDungeonIcons) {
    PWDM_DungeonIcon* i = icon.get();
    if (i == nullptr || i->DungeonIDN() == KERKIN_IDN || !i->gameObject().activeSelf()) continue;
    if (auto achievement = WorldIconAchievement(i->DungeonIDN())) {
      i->SetupRewardIcon(achievement->group, achievement->step, achievement->complete);
    } else {
      i->UnInitRewardIcon();
    }
  }
  for (auto& info : mHeavenialDungeonInfos) {
    if (PWDM_HeavenialDungeonInfo* panel = info.get()) panel->RefreshAchievement();
  }
}

void PAGE_WorldDungeonMap::DoStageMoveToMapCenter(bool is_reset, bool instant, int32_t dungeon, uint8_t stage, float x,
                                                  float width) {
  if (mPortalContents != ePORTAL_CONTENS::Heavenial) return;
  if (is_reset) {
    for (auto& info : mHeavenialDungeonInfos) {
      if (PWDM_HeavenialDungeonInfo* panel = info.get()) panel->MoveToPosition(true, 0);
    }
    return;
  }
  const PWDM_HeavenialStageIcon* target = nullptr;
  for (const auto& icon : mHeavenialStageIcons) {
    if (icon && icon->DungeonIDN() == dungeon && icon->StageIDX() == stage) target = icon.get();
  }
  if (target == nullptr) return;
  const float stageX = target->transform().localPosition().x;
  const float limit = std::max(0.0f, m_MapWidth - m_RootWidth + width);
  const float shift = std::clamp(stageX - x, 0.0f, limit);
  engine::Transform& map = m_IconParent->transform();
  const engine::Vector3 now = map.localPosition();
  SpringPosition::Begin(*m_IconParent, {mIconParentHome.x - shift, now.y, now.z}, instant ? 10000.0f : 8.0f);
  // The stage's dungeon keeps its title over the stage; the others go back to their places.
  for (auto& info : mHeavenialDungeonInfos) {
    PWDM_HeavenialDungeonInfo* panel = info.get();
    if (panel == nullptr) continue;
    if (panel->DungeonIDN() == dungeon) {
      panel->MoveToPosition(false, stageX);
    } else {
      panel->MoveToPosition(true, 0);
    }
  }
}

void PAGE_WorldDungeonMap::BackToTheBGOnHeavenial() {
  m_DungeonStage->SetShow(false);
  mCustomDungeonIDN = HEAVENIAL_BEGIN_IDN;
  for (auto& icon : mHeavenialStageIcons) {
    if (icon) icon->SetSelected(false);
  }
  ShowTabs(true);
}

bool PAGE_WorldDungeonMap::HandleBackKeyClicked() {
  if (mPortalContents != ePORTAL_CONTENS::Heavenial || !m_DungeonStage->IsOpen()) return false;
  BackToTheBGOnHeavenial();
  return true;
}

void PAGE_WorldDungeonMap::Begin() {
  PageBase::Begin();
  engine::Ref<PAGE_WorldDungeonMap> self(this);
  Lock();
  const bool sent = PlayerNetwork::Send<C2G_AchievementGet, G2C_AchievementGetAck>(
      C2G_AchievementGet{}, [self](const G2C_AchievementGetAck&) {
        Unlock();
        if (PAGE_WorldDungeonMap* page = self.get()) page->RefreshAchievement();
      });
  if (!sent) Unlock();
  PlayerDungeonData& model = PlayerDungeonData::Instance();
  if (mPortalContents == ePORTAL_CONTENS::Heavenial) {
    // The panel reopens at the stage asked for (or played last) when that stage is reachable.
    bool completed = false;
    if (mCustomStageIDX >= 1 && PWDM_HeavenialStageIcon::Playable(mCustomDungeonIDN, mCustomStageIDX, mCustomDifficulty, completed)) {
      BattleData::Instance().LAST_PAGE_ENTER_BATTLE = kPageName;
      OnDungeonStageClicked(mCustomDungeonIDN, mCustomStageIDX, mCustomDifficulty);
    }
    return;
  }
  if (WorldDungeonNewOpen) {
    // A newly opened dungeon is where the player goes next, not the last stage played.
    model.LAST_SELECTED_DUNGEON_IDN = 0;
    return;
  }
  if (isShortCut) {
    OpenShortcut();
  } else if (model.LAST_SELECTED_DUNGEON_IDN > 0 && model.LAST_SELECTED_DUNGEON_IDN < HEAVENIAL_BEGIN_IDN) {
    BattleData::Instance().LAST_PAGE_ENTER_BATTLE = kPageName;
    CS_WorldDungeonStageData stage;
    stage.stage_idx = model.LAST_SELECTED_STAGE_IDX;
    stage.difficulty = eDUNGEON_DIFFICULTY::Normal;
    POPUP_WorldDungeonStage::OpenPopup(model.LAST_SELECTED_DUNGEON_IDN, stage, false, eDUNGEON_DIFFICULTY::Normal, {}, 0.6f);
  }
}

void PAGE_WorldDungeonMap::OpenShortcut() {
  PlayerDungeonData& model = PlayerDungeonData::Instance();
  if (!model.IsEnableDungoneOnDifficulty(mCustomDungeonIDN, mCustomDifficulty)) {
    if (AlarmManager* alarms = AlarmManager::Instance()) alarms->Show("POPUP_Guide_NotDungeonClear");
    return;
  }
  C2G_WorldDungeonStageInfoGet request;
  request.dungeon_idn = mCustomDungeonIDN;
  engine::Ref<PAGE_WorldDungeonMap> self(this);
  Lock();
  const bool sent = PlayerNetwork::Send<C2G_WorldDungeonStageInfoGet, G2C_WorldDungeonStageInfoGetAck>(
      request, [self](const G2C_WorldDungeonStageInfoGetAck&) {
        Unlock();
        if (!self) return;
        const PlayerDungeonData& dungeon = PlayerDungeonData::Instance();
        CS_WorldDungeonStageData stage;
        stage.stage_idx = self->mCustomStageIDX;
        if (dungeon.LAST_SELECTED_DUNGEON_IDN == self->mCustomDungeonIDN) {
          stage.stage_idx = std::min(stage.stage_idx, dungeon.LAST_SELECTED_STAGE_IDX);
        }
        stage.difficulty = self->mCustomDifficulty;
        BattleData::Instance().LAST_PAGE_ENTER_BATTLE = kPageName;
        POPUP_WorldDungeonStage::OpenPopup(self->mCustomDungeonIDN, stage, false, self->mCustomDifficulty, {}, 0.6f);
      });
  if (!sent) Unlock();
}

void PAGE_WorldDungeonMap::UnInit() {
  for (auto& icon : mDungeonIcons) {
    if (icon) engine::Destroy(&icon->gameObject());
  }
  mDungeonIcons.clear();
  for (auto& icon : mHeavenialStageIcons) {
    if (icon) engine::Destroy(&icon->gameObject());
  }
  mHeavenialStageIcons.clear();
  for (auto& info : mHeavenialDungeonInfos) {
    if (PWDM_HeavenialDungeonInfo* panel = info.get()) {
      panel->UnInit();
      engine::Destroy(&panel->gameObject());
    }
  }
  mHeavenialDungeonInfos.clear();
  m_DungeonStage->UnInit();
  PageBase::UnInit();
}

void PAGE_WorldDungeonMap::SaveCurrentIDNAndStageAndDifficulty(int32_t dungeon, uint8_t stage,
                                                               eDUNGEON_DIFFICULTY difficulty) {
  set_Params({dungeon, stage, difficulty});
}

void PAGE_WorldDungeonMap::OnDungeonIconClicked(const PWDM_DungeonIcon& icon) {
  SoundPort::Get().PlayOneShot("UI_SelectDungeon");
  bool newOpen = false;
  if (WorldDungeonNewOpen && icon.DungeonIDN() == PlayerDungeonData::Instance().WorldDungeonLastCompleteIDN + 1) {
    WorldDungeonNewOpen = false;
    newOpen = true;
  }
  BattleData& battle = BattleData::Instance();
  battle.LAST_PAGE_ENTER_BATTLE = kPageName;
  battle.mPrevStageInfo.reset();
  POPUP_WorldDungeonStage::OpenPopup(icon.DungeonIDN(), std::nullopt, newOpen, eDUNGEON_DIFFICULTY::Normal, {}, 0.6f);
}

// ---- template ------------------------------------------------------------------------------------

namespace {

using namespace template_parts;

void BuildWorldDungeonMap(engine::TemplateBuilder& b) {
  engine::TemplateNode root = b.Root(PAGE_WorldDungeonMap::kPageName).Layer(kUILayer);
  root.Add<UIPanel>();
  PAGE_WorldDungeonMap& page = root.Add<PAGE_WorldDungeonMap>();
  page.m_PageName = PAGE_WorldDungeonMap::kPageName;
  Widget<UIWidget>(Child(root, "Map"), 1440, 960, 0);
  // The icon table's positions count from the map's top-left corner.
  engine::TemplateNode icons = Child(root, "Icons", {-720, 480, 0});
  page.m_IconParent = &icons.object();
  engine::TemplateNode icon = Child(icons, "IconTemplate");
  PWDM_DungeonIcon& item = icon.Add<PWDM_DungeonIcon>();
  engine::TemplateNode picture = Child(icon, "Icon");
  UISprite& sprite = Widget<UISprite>(picture, 160, 120, 2);
  Collider(sprite);
  EventDelegate::Add(picture.Add<UIButton>().onClick, EventDelegate(&item, "OnDungeonClicked"));
  item.m_DungeonIcon = &sprite;
  engine::TemplateNode plate = Child(icon, "NameFrame");
  item.m_DungeonNameFrame = &Widget<UISprite>(plate, 200, 36, 3);
  item.m_DungeonName = &Widget<UILabel>(Child(plate, "Name"), 180, 30, 4);
  // The achievement's reward with its captions, and the arrows that point from it to the icon.
  engine::TemplateNode reward = Child(icon, "Reward");
  UIRewardListItem& rewardItem = RewardItemRow(reward, 80, 5);
  Collider(*rewardItem.m_RewardRoot);
  EventDelegate::Add(reward.Add<UIButton>().onClick, EventDelegate(&item, "OnRewardIconClicked"));
  item.m_RewardIcon = &rewardItem;
  item.m_NormalRewardTittle = &Widget<UILabel>(Child(reward, "Caption", {0, -60, 0}), 200, 28, 8);
  engine::TemplateNode starCaption = Child(reward, "StarCaption", {0, -60, 0});
  UITable& starTable = starCaption.Add<UITable>();
  starTable.columns = 0;
  item.m_StarTable = &starTable;
  item.m_StarRewardIcon = &Widget<UISprite>(Child(starCaption, "1_Star"), 24, 24, 8);
  item.m_StarRewardTitle = &Widget<UILabel>(Child(starCaption, "2_Title"), 170, 28, 8);
  for (std::size_t k = 0; k < item.m_RewardArrow.size(); ++k) {
    item.m_RewardArrow[k] = &Widget<UISprite>(Child(reward, "Arrow_" + std::to_string(k)), 30, 30, 4);
  }
  page.m_IconTemplate = &item;

  // A heavenial stage: its title, three stars and the completed, playable and target marks.
  engine::TemplateNode stageNode = Child(icons, "StageIconTemplate");
  PWDM_HeavenialStageIcon& stage = stageNode.Add<PWDM_HeavenialStageIcon>();
  Collider(Widget<UISprite>(stageNode, 120, 120, 2));
  EventDelegate::Add(stageNode.Add<UIButton>().onClick, EventDelegate(&stage, "OnStageClicked"));
  stage.m_StageTitle = &Widget<UILabel>(Child(stageNode, "Title", {0, -70, 0}), 120, 30, 4);
  stage.m_SelectedIcon = &Widget<UISprite>(Child(stageNode, "Selected"), 130, 130, 3);
  engine::TemplateNode stars = Child(stageNode, "Stars", {0, 50, 0});
  stage.m_StarRoot = &stars.object();
  for (size_t k = 0; k < stage.m_Stars.size(); ++k) {
    engine::TemplateNode star = Child(stars, "Star_" + std::to_string(k + 1), {-30.0f + 30.0f * static_cast<float>(k), 0, 0});
    Widget<UISprite>(star, 24, 24, 4);
    stage.m_Stars[k] = &star.Add<UISpriteMulti>();
  }
  stage.m_CompletedRoot = &Child(stageNode, "Completed").object();
  stage.m_PlayableRoot = &Child(stageNode, "Playable").object();
  stage.m_TargetAlertIcon = &Child(stageNode, "TargetAlert", {50, 50, 0}).object();
  page.m_StageIconTemplate = &stage;

  // A heavenial dungeon's panel: title, stars earned and its star steps.
  engine::TemplateNode infoNode = Child(icons, "DungeonInfoTemplate");
  PWDM_HeavenialDungeonInfo& info = infoNode.Add<PWDM_HeavenialDungeonInfo>();
  info.m_Root = &Widget<UIWidget>(infoNode, 300, 200, 2);
  engine::TemplateNode title = Child(infoNode, "Title", {0, 60, 0});
  Widget<UILabel>(title, 300, 36, 3);
  info.m_Title = &title.Add<LocalizeText>();
  engine::TemplateNode achieve = Child(infoNode, "Achieve");
  info.m_AchieveRoot = &Widget<UIWidget>(achieve, 300, 140, 3);
  engine::TemplateNode progress = Child(achieve, "Progress", {0, 20, 0});
  Widget<UISprite>(progress, 240, 16, 3);
  UIProgressBar& bar = progress.Add<UIProgressBar>();
  bar.foregroundWidget = &Widget<UISprite>(Child(progress, "Fill"), 240, 16, 4);
  info.m_AchieveProgress = &bar;
  engine::TemplateNode total = Child(achieve, "TotalStars", {120, 20, 0});
  info.m_TotalStarCount = &Widget<UILabel>(total, 80, 30, 4);
  engine::TemplateNode steps = Child(achieve, "Steps", {-100, -40, 0});
  UIGrid& stepGrid = steps.Add<UIGrid>();
  stepGrid.cellWidth = 100.0f;
  info.m_AchieveGrid = &stepGrid;
  engine::TemplateNode stepNode = Child(steps, "Step");
  PWDM_HeavenialAchieveReward& step = stepNode.Add<PWDM_HeavenialAchieveReward>();
  step.m_RewardRoot = &Widget<UIWidget>(stepNode, 90, 90, 4);
  // The touch's OnClick message reaches the step's OnClick.
  Collider(*step.m_RewardRoot);
  step.m_RewardParent = &Child(stepNode, "Parent").object();
  step.m_AddWidgetDepth = 5;
  engine::TemplateNode stepIcon = Child(stepNode, "Icon");
  Widget<UISprite>(stepIcon, 70, 70, 5);
  step.m_RewardIcon = &stepIcon.Add<UIIcon>();
  step.m_RewardValue = &Widget<UILabel>(Child(stepNode, "Value", {0, -40, 0}), 90, 24, 6);
  step.m_StepCountText = &Widget<UILabel>(Child(stepNode, "Stars", {0, 50, 0}), 90, 24, 6);
  step.m_FinishedIcon = &Widget<UISprite>(Child(stepNode, "Finished"), 60, 60, 7);
  TweenScale& pulse = stepNode.Add<TweenScale>();
  pulse.style = UITweener::Style::PingPong;
  pulse.to = {1.1f, 1.1f, 1};
  pulse.set_enabled(false);
  step.m_TakeEnableTween = &pulse;
  info.m_AchieveRewardSrc = &step;
  page.m_DungeonInfoTemplate = &info;

  // The stage panel of the heavenial map, closed until a stage is chosen.
  engine::TemplateNode panelNode = Child(root, "DungeonStage", {360, 0, 0});
  PWDM_DungeonStage& panel = panelNode.Add<PWDM_DungeonStage>();
  // The panel's frame catches the taps that miss its buttons, so that they do not reach the map.
  UIWidget& frame = Widget<UIWidget>(panelNode, 700, 700, 1);
  panel.m_Panel = &frame;
  panel.m_ClickerCollider = &Collider(frame);
  panel.m_DungeonTitle = &Widget<UILabel>(Child(panelNode, "Title", {0, 300, 0}), 600, 40, 3);
  panel.m_CostSPCountText = &Widget<UILabel>(Child(panelNode, "CostSP", {0, 240, 0}), 200, 36, 3);
  BuildDungeonStageButtons(panelNode, panel, panel.m_Buttons);
  ClickButton(panelNode, "Btn_BG", {320, 320, 0}, 60, 60, 4, panel, "OnBGClicked");
  panel.m_StagePrevBtn = &ClickButton(panelNode, "Btn_StagePrev", {-320, 0, 0}, 60, 100, 4, panel, "OnStageMovePrevClicked").object();
  panel.m_StageNextBtn = &ClickButton(panelNode, "Btn_StageNext", {320, 0, 0}, 60, 100, 4, panel, "OnStageMoveNextClicked").object();
  // The heavenial difficulty tabs.
  engine::TemplateNode tabs = Child(root, "DifficultyTabs", {-500, 400, 0});
  page.m_DifficultyTabs = &tabs.object();
  const char* tabNames[] = {"Tab_Normal", "Tab_Hard", "Tab_VeryHard"};
  const char* tabMethods[] = {"OnNormalTabClicked", "OnHardTabClicked", "OnVeryHardTabClicked"};
  for (std::size_t k = 0; k < 3; ++k) {
    engine::TemplateNode tab = ClickButton(tabs, tabNames[k], {160.0f * static_cast<float>(k), 0, 0}, 150, 60, 4, page,
                                           tabMethods[k]);
    page.m_DifficultyTabSprites[k] = tab.object().GetComponent<UISprite>();
  }
  // Its monsters and the equipment the stage may drop, in two rows of the panel.
  engine::TemplateNode monsters = Child(panelNode, "Monsters", {-300, 160, 0});
  UITable& monsterTable = monsters.Add<UITable>();
  monsterTable.columns = 0;
  panel.m_MonsterTable = &monsterTable;
  engine::TemplateNode drops = Child(panelNode, "Drops", {-300, 40, 0});
  UITable& dropTable = drops.Add<UITable>();
  dropTable.columns = 0;
  panel.m_DropTable = &dropTable;
  panel.m_DropTemplate = &RewardItemRow(Child(drops, "Drop"), 80, 4);
  panel.m_CardDeck = &BuildDungeonStageCardDeck(panelNode);
  page.m_DungeonStage = &panel;
}

}  // namespace

void RegisterPAGE_WorldDungeonMapTemplate() {
  engine::TemplateRegistry::Register(std::string("Prefabs/PAGE/") + PAGE_WorldDungeonMap::kPageName, BuildWorldDungeonMap);
}
