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
#include "engine/anim/AnimationClip.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISpriteMulti.h"
#include "data/LocalizeText.h"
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
#include "player/SaveData.h"
#include "player/SaveUserData.h"
#include "screens/dialogue/DialogueManager.h"
#include "screens/dungeons/DungeonDialogues.h"
#include "app/UI_MenuBase.h"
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
#include "screens/dungeons/WorldMapLayout.h"
#include "base/URLData.h"
#include "engine/app/Screen.h"
#include "engine/time/Time.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/UIDragScrollView.h"
#include "engine/ui/UIMath.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UITexture.h"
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

void PWDM_DungeonIcon::SetPlayableDungeon(bool enabled, bool tween_alpha, float alpha_time) {
  if (mDungeonIDN == KERKIN_IDN) return;
  mDungeonEnabled = enabled;
  m_DungeonIcon->set_alpha(enabled ? 1.0f : 0.5f);
  const float plate = enabled ? 1.0f : 0.0f;
  if (tween_alpha && alpha_time > 0) {
    TweenAlpha::Begin(m_DungeonNameFrame->gameObject(), alpha_time, plate);
  } else {
    if (auto* tween = m_DungeonNameFrame->gameObject().GetComponent<TweenAlpha>()) tween->set_enabled(false);
    m_DungeonNameFrame->set_alpha(plate);
  }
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

// ---- UIWorldMapScrollView -------------------------------------------------------------------------

engine::Bounds UIWorldMapScrollView::bounds() {
  if (const UIWidget* map = m_Map.get()) return UIMath::CalculateRelativeWidgetBounds(transform(), map->transform());
  return UIScrollView::bounds();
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

namespace {

// The screen the map is seen through, in UI units.
engine::Vector2 RootSize(engine::Vector2 fallback) {
  if (UIRoot::list().empty() || UIRoot::list().front() == nullptr) return fallback;
  const float height = static_cast<float>(UIRoot::list().front()->activeHeight());
  const float aspect = static_cast<float>(std::max(engine::Screen::width(), 1)) /
                       static_cast<float>(std::max(engine::Screen::height(), 1));
  return height > 0 ? engine::Vector2(std::round(height * aspect), height) : fallback;
}

}  // namespace

engine::Task PAGE_WorldDungeonMap::PostInit() {
  const ValueArray& parameters = Params();
  mCustomDungeonIDN = Param<int32_t>(parameters, 0, 0);
  mCustomStageIDX = std::max<uint8_t>(Param<uint8_t>(parameters, 1, 1), 1);
  mCustomDifficulty = Param<eDUNGEON_DIFFICULTY>(parameters, 2, eDUNGEON_DIFFICULTY::Normal);
  isShortCut = mCustomDungeonIDN > 0;
  mTargetDropItemList.clear();
  if (parameters.size() > 3) {
    if (const auto* drops = parameters[3].As<std::vector<DungeonDropItemInfo>>()) mTargetDropItemList = *drops;
  }
  const engine::Vector2 root = RootSize({m_RootWidth, m_RootHeight});
  m_RootWidth = root.x;
  m_RootHeight = root.y;
  mIconParentHome = m_IconParent->transform().localPosition();
  m_StageIconTemplate->gameObject().SetActive(false);
  if (m_CloudTemplate) m_CloudTemplate->gameObject().SetActive(false);
  ShowTabs(false);
  // The heavenial panels are copies of the template; the template itself never shows.
  if (m_DungeonInfoTemplate) m_DungeonInfoTemplate->gameObject().SetActive(false);
  m_DungeonStage->Init(mCustomDungeonIDN > 999 ? ePORTAL_CONTENS::Heavenial : ePORTAL_CONTENS::WorldDungeon, *this);
  SoundPort::Get().Load("UI_SelectDungeon");
  SoundPort::Get().Load("UI_NewDungeon");
  // The map picture's pieces: the template and its copies beside it.
  if (WQYarrow_ImageLoader* first = m_BackgroundTemplate.get()) {
    const WorldMapIconInfoManager& settings = WorldMapIconInfoManager::Instance();
    const int pieces = std::clamp(mCustomDungeonIDN > 999 ? settings.HeavenialMapSplit : settings.WorldMapSplit, 1, 99);
    mBackgrounds.emplace_back(first);
    for (int k = 1; k < pieces; ++k) {
      engine::GameObject& copy = engine::Instantiate(first->gameObject(), first->transform().parent());
      copy.set_name(KVL::Format("Background_{0:00}", k + 1));
      mBackgrounds.emplace_back(copy.GetComponent<WQYarrow_ImageLoader>());
    }
  }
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
  // The map ends a little past the first dungeon not open yet.
  const WorldMapIconInfo* highest = WorldMapIconInfoManager::Instance().GetInfoByIntKey(max);
  const WorldMapIconInfo* next = WorldMapIconInfoManager::Instance().GetInfoByIntKey(max + 1);
  mMaxWidth = highest != nullptr && next != nullptr && !next->StageDataList.empty()
                  ? static_cast<float>(m_MaxMaxWidthPlus) + next->StageDataList.front().IconPosition.x
                  : -1.0f;
  {
    engine::Task background = UpdateBackGround();
    while (background.Step()) co_await engine::NextFrame{};
  }
  BuildClouds();
  const engine::Vector3 iconScale{mMapScale, mMapScale, 1};
  const auto place = [&](const WorldMapIconInfo& info) {
    engine::GameObject& copy = engine::Instantiate(m_IconTemplate->gameObject(), &m_IconParent->transform());
    copy.transform().set_localScale(iconScale);
    PWDM_DungeonIcon* icon = copy.GetComponent<PWDM_DungeonIcon>();
    icon->Setup(*this, info.StageDataList.front(), info.DungeonIDN, mMapScale);
    if (info.DungeonIDN != KERKIN_IDN && info.DungeonIDN > max) icon->HideDungeon();
    mDungeonIcons.emplace_back(icon);
  };
  if (const WorldMapIconInfo* kerkin = WorldMapIconInfoManager::Instance().GetInfoByIntKey(KERKIN_IDN)) {
    if (!kerkin->StageDataList.empty()) place(*kerkin);
  }
  for (const WorldMapIconInfo* info : WorldMapIconInfoManager::Instance().GetList(1, KERKIN_IDN - 1)) {
    const int32_t idn = info->DungeonIDN;
    if (DungeonInfoManager::Instance().GetInfoByIntKey(idn) == nullptr || info->StageDataList.empty()) continue;
    place(*info);
  }

  const int32_t lastComplete = model.WorldDungeonLastCompleteIDN;
  {
    engine::Task check = CheckNewOpen(lastComplete, max);
    while (check.Step()) co_await engine::NextFrame{};
  }
  // A dungeon opened by the last clear stays closed until its opening effect has run.
  mCurrentDungeonIDN = std::clamp(WorldDungeonNewOpen ? lastComplete : lastComplete + 1, 1, std::max(max, 1));
  if (mCustomDungeonIDN < 1 || mCustomDungeonIDN > mCurrentDungeonIDN) {
    // The save keeps no last played dungeon: the one to play next stands in for it.
    mCustomDungeonIDN = mCurrentDungeonIDN;
  }
  co_await engine::NextFrame{};
  for (auto& icon : mDungeonIcons) {
    if (icon && icon->DungeonIDN() != KERKIN_IDN) icon->SetPlayableDungeon(icon->DungeonIDN() <= mCurrentDungeonIDN);
  }
  // The basic guide moves the map itself.
  if (!PlayerData::Instance().NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::BasicGuide)) CenterOnDungeon(mCustomDungeonIDN, true);
}

engine::Task PAGE_WorldDungeonMap::CheckNewOpen(int32_t last_complete, int32_t max) {
  PlayerDungeonData& model = PlayerDungeonData::Instance();
  SaveUserData& save = SaveData::Instance();
  const int32_t next = last_complete + 1;
  WorldDungeonNewOpen = model.WorldDungeonNewOpen;
  model.WorldDungeonNewOpen = false;
  if (WorldDungeonNewOpen) {
    save.set_LastOpenEffectWorldDungeonIDN(next);
    co_return;
  }
  // An effect missed (the client closed after the clear) plays on a later visit, once. The first
  // dungeon is open from the start: no clear opened it.
  if (last_complete < 1 || next > max || save.LastOpenEffectWorldDungeonIDN() >= next) co_return;
  if (model.IsNeedGetInfoDungeon(next)) {
    C2G_WorldDungeonStageInfoGet request;
    request.dungeon_idn = next;
    auto answered = std::make_shared<bool>(false);
    Lock();
    const bool sent = PlayerNetwork::Send<C2G_WorldDungeonStageInfoGet, G2C_WorldDungeonStageInfoGetAck>(
        request, [answered](const G2C_WorldDungeonStageInfoGetAck&) {
          Unlock();
          *answered = true;
        });
    if (!sent) {
      Unlock();
      co_return;
    }
    while (!*answered) co_await engine::NextFrame{};
  }
  const PlayerDungeonData::WorldDungeonCacheData* cached = model.GetDungeonData(next);
  if (cached != nullptr && !cached->mWorldDungeonStageList.empty()) {
    // Already played: its opening is long past.
    save.set_LastOpenEffectWorldDungeonIDN(next);
    co_return;
  }
  WorldDungeonNewOpen = true;
  save.set_LastOpenEffectWorldDungeonIDN(next);
}

std::string PAGE_WorldDungeonMap::BackgroundName(ePORTAL_CONTENS contents, eDUNGEON_DIFFICULTY difficulty) {
  const WorldMapIconInfoManager& settings = WorldMapIconInfoManager::Instance();
  if (contents != ePORTAL_CONTENS::Heavenial) return settings.WorldMapImage;
  switch (difficulty) {
    case eDUNGEON_DIFFICULTY::Hard: return settings.HeavenialMapHardImage;
    case eDUNGEON_DIFFICULTY::VeryHard: return settings.HeavenialMapVeryHardImage;
    default: return settings.HeavenialMapImage;
  }
}

engine::Task PAGE_WorldDungeonMap::UpdateBackGround() {
  const std::string name = BackgroundName(mPortalContents, mCustomDifficulty);
  const int count = static_cast<int>(mBackgrounds.size());
  if (!name.empty()) {
    for (int k = 0; k < count; ++k) {
      WQYarrow_ImageLoader* loader = mBackgrounds[static_cast<size_t>(k)].get();
      if (loader == nullptr) continue;
      const URLData::ImageURL url = URLData::GetWorldMapImageURL(world_map::PieceName(name, count, k));
      if (loader->IsSetup() && loader->ImageTag() == url.tag) continue;
      loader->UnSet();
      loader->Setup(url.tag, url.url, url.path);
    }
  }
  for (;;) {
    bool loading = false;
    for (auto& loader : mBackgrounds) loading = loading || (loader && loader->IsDownloading());
    if (!loading) break;
    co_await engine::NextFrame{};
  }
  if (mIsFirstUpdateBackGround) {
    mIsFirstUpdateBackGround = false;
    ApplyLayout();
  }
}

void PAGE_WorldDungeonMap::ApplyLayout() {
  std::vector<engine::Vector2> sizes;
  for (auto& loader : mBackgrounds) {
    WQYarrow_ImageLoader* piece = loader.get();
    if (piece == nullptr) continue;
    // A picture not in the cache keeps the piece's own size.
    if (const engine::Texture* texture = piece->GetTexture()) {
      sizes.emplace_back(static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    } else if (const ::UITexture* widget = piece->UITexture()) {
      sizes.emplace_back(static_cast<float>(widget->width()), static_cast<float>(widget->height()));
    } else {
      sizes.emplace_back(m_RootWidth, m_RootHeight);
    }
  }
  if (sizes.empty()) sizes.emplace_back(m_MapWidth, m_RootHeight);
  const world_map::Layout layout = world_map::LayoutPieces(m_RootWidth, m_RootHeight, sizes, mMaxWidth);
  mMapScale = layout.scale;
  for (size_t k = 0; k < mBackgrounds.size() && k < layout.pieces.size(); ++k) {
    WQYarrow_ImageLoader* loader = mBackgrounds[k].get();
    if (loader == nullptr) continue;
    const world_map::Piece& piece = layout.pieces[k];
    loader->gameObject().SetActive(piece.shown);
    if (!piece.shown) continue;
    // The pieces hang from the map's top-left corner, each centred on its own span.
    loader->transform().set_localPosition({piece.x + piece.width * 0.5f, -m_RootHeight * 0.5f, 0});
    // Through the loader, which sizes its picture again when one arrives.
    loader->SetDimension(static_cast<int>(std::lround(piece.width)), static_cast<int>(std::lround(layout.scale * sizes[k].y)));
    if (::UITexture* widget = loader->UITexture()) widget->set_uvRect({0, 0, piece.uv_width, 1});
  }
  if (layout.total_width > 0) m_MapWidth = layout.total_width;
  if (UIWidget* map = m_MapWidget.get()) {
    map->set_width(static_cast<int>(std::lround(m_MapWidth)));
    map->transform().set_localPosition({m_MapWidth * 0.5f, -m_RootHeight * 0.5f, 0});
  }
  mMapDragEnabled = layout.drag;
  if (UIScrollView* scroll = m_MapScroll.get()) {
    // A map no wider than the screen stays put; the pieces just laid out are what it drags within.
    scroll->set_enabled(mMapDragEnabled);
    scroll->InvalidateBounds();
    scroll->ResetPosition();
  }
}

void PAGE_WorldDungeonMap::BuildClouds() {
  PWDM_DungeonCloud* source = m_CloudTemplate.get();
  if (source == nullptr) return;
  for (const WorldMapIconInfo* info : WorldMapIconInfoManager::Instance().GetList(CLOUD_BEGIN_IDN + 1, 999)) {
    if (info->StageDataList.empty()) continue;
    engine::GameObject& copy = engine::Instantiate(source->gameObject(), &m_IconParent->transform());
    PWDM_DungeonCloud* cloud = copy.GetComponent<PWDM_DungeonCloud>();
    cloud->Setup(info->StageDataList.front(), info->DungeonIDN - CLOUD_BEGIN_IDN, mMapScale);
    // A cloud past the open part of the map would hang over nothing.
    if (mMaxWidth > 0 && cloud->X() + cloud->Width() >= (mMaxWidth - static_cast<float>(m_MaxMaxWidthPlus)) * mMapScale) {
      copy.SetActive(false);
    }
    mClouds.emplace_back(cloud);
  }
}

void PAGE_WorldDungeonMap::CenterOnDungeon(int32_t dungeon, bool instant) {
  const PWDM_DungeonIcon* target = nullptr;
  for (const auto& icon : mDungeonIcons) {
    if (icon && icon->DungeonIDN() == dungeon) target = icon.get();
  }
  if (target == nullptr) return;
  const float x = target->m_DungeonIcon->transform().localPosition().x * target->transform().localScale().x;
  SpringMapTo(world_map::CenterOffset(x, m_MapWidth, m_RootWidth), instant ? 1000.0f : 8.0f);
}

void PAGE_WorldDungeonMap::SpringMapTo(float offset, float strength) {
  // The scroll view's own spring, so that a drag takes over from it and the clip follows.
  const engine::Vector3 now = m_IconParent->transform().localPosition();
  SpringPanel::Begin(*m_IconParent, {mIconParentHome.x + offset, now.y, now.z}, strength);
}

void PAGE_WorldDungeonMap::CenterOnHeavenialStage(int32_t dungeon, uint8_t stage, bool instant) {
  const PWDM_HeavenialStageIcon* target = nullptr;
  for (const auto& icon : mHeavenialStageIcons) {
    if (icon && icon->DungeonIDN() == dungeon && icon->StageIDX() == stage) target = icon.get();
  }
  if (target == nullptr) return;
  SpringMapTo(world_map::CenterOffset(target->transform().localPosition().x, m_MapWidth, m_RootWidth),
              instant ? 1000.0f : 8.0f);
}

bool PAGE_WorldDungeonMap::FindMaxEnableHeavenialStage(eDUNGEON_DIFFICULTY difficulty, int32_t& dungeon,
                                                       uint8_t& stage) const {
  bool found = false;
  for (const auto& icon : mHeavenialStageIcons) {
    if (!icon) continue;
    bool completed = false;
    if (!PWDM_HeavenialStageIcon::Playable(icon->DungeonIDN(), icon->StageIDX(), difficulty, completed)) continue;
    if (found && (icon->DungeonIDN() < dungeon || (icon->DungeonIDN() == dungeon && icon->StageIDX() < stage))) continue;
    dungeon = icon->DungeonIDN();
    stage = icon->StageIDX();
    found = true;
  }
  return found;
}

bool PAGE_WorldDungeonMap::IsTargetStage(int32_t dungeon, uint8_t stage) const {
  for (const DungeonDropItemInfo& drop : mTargetDropItemList) {
    if (drop.dungeonIdn != dungeon || drop.dungeonDifficulty != mCustomDifficulty) continue;
    if (std::find(drop.dungeonStageIDXes.begin(), drop.dungeonStageIDXes.end(), stage) != drop.dungeonStageIDXes.end()) {
      return true;
    }
  }
  return false;
}

bool PAGE_WorldDungeonMap::PickTargetStage(int32_t& dungeon, uint8_t& stage) {
  const DungeonDropItemInfo* picked = nullptr;
  const PlayerDungeonData& model = PlayerDungeonData::Instance();
  for (DungeonDropItemInfo& drop : mTargetDropItemList) {
    drop.is_play_enable = model.IsEnableDungoneOnDifficulty(drop.dungeonIdn, drop.dungeonDifficulty);
    if (!drop.is_play_enable || drop.dungeonStageIDXes.empty()) continue;
    if (drop.dungeonIdn == mCustomDungeonIDN && drop.dungeonDifficulty == mCustomDifficulty) {
      picked = &drop;
      break;
    }
    if (picked == nullptr || drop.dungeonIdn > picked->dungeonIdn) picked = &drop;
  }
  if (picked == nullptr) return false;
  dungeon = picked->dungeonIdn;
  stage = *std::max_element(picked->dungeonStageIDXes.begin(), picked->dungeonStageIDXes.end());
  return true;
}

bool PAGE_WorldDungeonMap::TutorialRuns() {
  if (PlayerData::Instance().NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::BasicGuide)) return true;
  const DialogueManager* dialogue = DialogueManager::Find();
  return dialogue != nullptr && dialogue->IsRunGuide();
}

engine::Task PAGE_WorldDungeonMap::NewOpenEffect(int32_t dungeon) {
  Lock();
  SoundPort& sound = SoundPort::Get();
  const UIPanel* panel = gameObject().GetComponent<UIPanel>();
  mOpenEffectLoaded = sound.LoadEffectImmediate(DUNGEON_OPEN_EFFECT_ID, (panel != nullptr ? panel->lastRenderQueue() : 3000) + 5);
  const float length = sound.PlayEffectEmitterStaticName(DUNGEON_OPEN_EFFECT_ID, "Act");
  sound.PlayOneShot("UI_NewDungeon");
  // The icon opens as the effect fades, a little before it ends.
  for (float waited = 0, wait = length - DUNGEON_OPEN_ENABLE_OFFSET_TIME; waited < wait;) {
    co_await engine::NextFrame{};
    waited += engine::Time::unscaledDeltaTime();
  }
  mCurrentDungeonIDN = std::max(mCurrentDungeonIDN, dungeon);
  for (auto& icon : mDungeonIcons) {
    if (icon && icon->DungeonIDN() == dungeon) icon->SetPlayableDungeon(true, true, 1.0f);
  }
  Unlock();
  if (PlayerData::Instance().NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::EventDailyMission)) {
    if (DialogueManager* dialogue = DialogueManager::Find()) dialogue->CustomEvent("PAGE_WorldDungeonMap_NewDungeonOpen", this);
  }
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
  const std::vector<const WorldMapIconInfo*> rows = WorldMapIconInfoManager::Instance().GetList(HEAVENIAL_BEGIN_IDN, std::max(max, 0));
  mMaxWidth = !rows.empty() && rows.back()->MaxWidth > 0 ? static_cast<float>(rows.back()->MaxWidth) : -1.0f;
  {
    engine::Task background = UpdateBackGround();
    while (background.Step()) co_await engine::NextFrame{};
  }
  for (const WorldMapIconInfo* info : rows) {
    if (info->DungeonIDN <= HEAVENIAL_BEGIN_IDN) continue;
    if (PWDM_HeavenialDungeonInfo* source = m_DungeonInfoTemplate.get()) {
      engine::GameObject& copy = engine::Instantiate(source->gameObject(), &m_IconParent->transform());
      copy.set_name(KVL::Format("Dungeon_{0}", info->DungeonIDN - HEAVENIAL_BEGIN_IDN));
      copy.SetActive(true);
      PWDM_HeavenialDungeonInfo* panel = copy.GetComponent<PWDM_HeavenialDungeonInfo>();
      panel->Init(*info, mMapScale);
      mHeavenialDungeonInfos.emplace_back(panel);
    }
    for (const WorldMapIconInfo::StageData& row : info->StageDataList) {
      engine::GameObject& copy = engine::Instantiate(m_StageIconTemplate->gameObject(), &m_IconParent->transform());
      copy.set_name(KVL::Format("Stage_{0}_{1}", info->DungeonIDN - HEAVENIAL_BEGIN_IDN, row.StageIDX));
      copy.SetActive(true);
      PWDM_HeavenialStageIcon* icon = copy.GetComponent<PWDM_HeavenialStageIcon>();
      icon->Init(*this, row, info->DungeonIDN, mMapScale);
      icon->Setup(mCustomDifficulty, IsTargetStage(info->DungeonIDN, row.StageIDX));
      mHeavenialStageIcons.emplace_back(icon);
    }
  }
  InitAchievements();
  int32_t dungeon = 0;
  uint8_t stage = 0;
  if (FindMaxEnableHeavenialStage(mCustomDifficulty, dungeon, stage)) CenterOnHeavenialStage(dungeon, stage, true);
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
  if (difficulty != mCustomDifficulty) ChangeDifficulty(difficulty, !m_DungeonStage->IsOpen());
}

void PAGE_WorldDungeonMap::ChangeDifficulty(eDUNGEON_DIFFICULTY difficulty, bool focus) {
  mCustomDifficulty = difficulty;
  for (auto& icon : mHeavenialStageIcons) {
    if (icon) icon->Setup(difficulty, IsTargetStage(icon->DungeonIDN(), icon->StageIDX()));
  }
  int32_t dungeon = 0;
  uint8_t stage = 0;
  if (focus && FindMaxEnableHeavenialStage(difficulty, dungeon, stage)) CenterOnHeavenialStage(dungeon, stage, false);
  InitAchievements();
  // Each difficulty has its own picture of the heavenial map.
  StartTask(UpdateBackGround(), "UpdateBackGround");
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
  SpringMapTo(-shift, instant ? 10000.0f : 8.0f);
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
        PAGE_WorldDungeonMap* page = self.get();
        if (page == nullptr) return;
        page->RefreshAchievement();
        page->OnAchievementsAnswered();
      });
  if (!sent) {
    Unlock();
    OnAchievementsAnswered();
  }
  PlayerDungeonData& model = PlayerDungeonData::Instance();
  if (mPortalContents == ePORTAL_CONTENS::Heavenial) return;
  const WorldMapIconInfoManager& settings = WorldMapIconInfoManager::Instance();
  for (auto& cloud : mClouds) {
    if (cloud && cloud->gameObject().activeSelf()) {
      cloud->Play(settings.CloudLengthRange, settings.CloudDurationRange, settings.CloudHalfDelayRange);
    }
  }
  if (WorldDungeonNewOpen) {
    // A newly opened dungeon is where the player goes next, not the last stage played.
    model.LAST_SELECTED_DUNGEON_IDN = 0;
    const int32_t opened = model.WorldDungeonLastCompleteIDN + 1;
    CenterOnDungeon(opened, false);
    // The opening effect holds input itself, so it starts once the achievements let go of it.
    if (sent) {
      mPendingOpenEffect = opened;
    } else {
      StartTask(NewOpenEffect(opened), "NewOpenEffect");
    }
    return;
  }
  if (isShortCut) {
    // The daily-mission tutorial leads the player itself.
    if (!PlayerData::Instance().NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::EventDailyMission)) OpenShortcut();
  } else if (model.LAST_SELECTED_DUNGEON_IDN > 0 && model.LAST_SELECTED_DUNGEON_IDN < HEAVENIAL_BEGIN_IDN &&
             !TutorialRuns()) {
    BattleData::Instance().LAST_PAGE_ENTER_BATTLE = kPageName;
    CS_WorldDungeonStageData stage;
    stage.stage_idx = model.LAST_SELECTED_STAGE_IDX;
    stage.difficulty = eDUNGEON_DIFFICULTY::Normal;
    POPUP_WorldDungeonStage::OpenPopup(model.LAST_SELECTED_DUNGEON_IDN, stage, false, eDUNGEON_DIFFICULTY::Normal,
                                       StagePopupClosed(), 0.6f);
  }
}

void PAGE_WorldDungeonMap::OnAchievementsAnswered() {
  if (mPortalContents == ePORTAL_CONTENS::Heavenial) {
    const bool panelOpen = m_DungeonStage->IsOpen();
    ChangeDifficulty(mCustomDifficulty, !panelOpen);
    if (!TutorialRuns()) {
      int32_t dungeon = 0;
      uint8_t stage = 0;
      bool completed = false;
      if (PickTargetStage(dungeon, stage)) {
        CenterOnHeavenialStage(dungeon, stage, false);
      } else if (mCustomStageIDX >= 1 &&
                 PWDM_HeavenialStageIcon::Playable(mCustomDungeonIDN, mCustomStageIDX, mCustomDifficulty, completed)) {
        // The panel reopens at the stage asked for (or played last) when that stage is reachable.
        BattleData::Instance().LAST_PAGE_ENTER_BATTLE = kPageName;
        OnDungeonStageClicked(mCustomDungeonIDN, mCustomStageIDX, mCustomDifficulty);
      }
    }
    ShowTabs(!m_DungeonStage->IsOpen());
    return;
  }
  if (mPendingOpenEffect > 0) StartTask(NewOpenEffect(mPendingOpenEffect), "NewOpenEffect");
  mPendingOpenEffect = 0;
}

delegatePopupCallback PAGE_WorldDungeonMap::StagePopupClosed() {
  engine::Ref<PAGE_WorldDungeonMap> self(this);
  return [self](int, const ValueArray&) {
    if (PAGE_WorldDungeonMap* page = self.get()) page->OnStagePopupClosed();
  };
}

void PAGE_WorldDungeonMap::OnStagePopupClosed() {
  // At this step of the basic guide the player is sent home through the menu's back button.
  PlayerData& player = PlayerData::Instance();
  if (!player.NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::BasicGuide) ||
      player.GetForcedDialogueLastStep(eFORCED_DIALOGUE_TYPE::BasicGuide) != 3) {
    return;
  }
  DialogueManager* dialogue = DialogueManager::Find();
  GameMain* main = GameMain::Instance();
  UI_MenuBase* menu = main != nullptr ? main->GetGameMenu() : nullptr;
  if (dialogue != nullptr) dialogue->Guide(206, 2, menu != nullptr ? menu->GuideBackButton() : nullptr, false);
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
        POPUP_WorldDungeonStage::OpenPopup(self->mCustomDungeonIDN, stage, false, self->mCustomDifficulty,
                                           self->StagePopupClosed(), 0.6f);
      });
  if (!sent) Unlock();
}

void PAGE_WorldDungeonMap::UnInit() {
  SoundPort& sound = SoundPort::Get();
  sound.Unload("UI_SelectDungeon");
  sound.Unload("UI_NewDungeon");
  if (mOpenEffectLoaded) sound.DestroyEffect(DUNGEON_OPEN_EFFECT_ID);
  mOpenEffectLoaded = false;
  for (auto& cloud : mClouds) {
    if (cloud) engine::Destroy(&cloud->gameObject());
  }
  mClouds.clear();
  // The first piece is the template itself and stays.
  for (size_t k = 1; k < mBackgrounds.size(); ++k) {
    if (mBackgrounds[k]) engine::Destroy(&mBackgrounds[k]->gameObject());
  }
  if (!mBackgrounds.empty() && mBackgrounds.front()) mBackgrounds.front()->UnSet();
  mBackgrounds.clear();
  mIsFirstUpdateBackGround = true;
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
  POPUP_WorldDungeonStage::OpenPopup(icon.DungeonIDN(), std::nullopt, newOpen, eDUNGEON_DIFFICULTY::Normal,
                                     StagePopupClosed(), 0.6f);
}

// ---- template ------------------------------------------------------------------------------------

namespace {

using namespace template_parts;

// The stage marks' clip: a soft pulse, over and over.
engine::AnimationClip* MarkClip() {
  constexpr const char* kPath = "AnimationClip/Anim_HeavenialStageMark";
  if (auto* clip = engine::Resources::Load<engine::AnimationClip>(kPath)) return clip;
  auto clip = std::make_unique<engine::AnimationClip>("Anim_HeavenialStageMark", 1.0f);
  clip->SetCurve("", "alpha", engine::AnimationCurve({{0.0f, 1.0f}, {0.5f, 0.6f}, {1.0f, 1.0f}}));
  clip->set_wrapMode(engine::ClipWrapMode::Loop);
  engine::Resources::Add(kPath, std::move(clip));
  return engine::Resources::Load<engine::AnimationClip>(kPath);
}

// A mark of a stage icon: its sprite with the pulse that plays while it shows.
engine::Animation& StageMark(const engine::TemplateNode& node, int size, int depth) {
  Widget<UISprite>(node, size, size, depth);
  engine::Animation& animation = node.Add<engine::Animation>();
  animation.set_playAutomatically(false);
  animation.set_clip(MarkClip());
  animation.AddClip(MarkClip(), "Anim_HeavenialStageMark");
  return animation;
}

void BuildWorldDungeonMap(engine::TemplateBuilder& b) {
  engine::TemplateNode root = b.Root(PAGE_WorldDungeonMap::kPageName).Layer(kUILayer);
  root.Add<UIPanel>();
  PAGE_WorldDungeonMap& page = root.Add<PAGE_WorldDungeonMap>();
  root.Add<Dialogue_WorldDungeonMap>();
  page.m_PageName = PAGE_WorldDungeonMap::kPageName;
  // The icon table's positions count from the map's top-left corner.
  engine::TemplateNode icons = Child(root, "Icons", {-720, 480, 0});
  page.m_IconParent = &icons.object();
  // The icon layer drags sideways in its own scroll view, under the stage panel and the tabs.
  icons.Add<UIPanel>().set_depth(-1);
  UIWorldMapScrollView& scroll = icons.Add<UIWorldMapScrollView>();
  scroll.movement = UIScrollView::Movement::Horizontal;
  page.m_MapScroll = &scroll;
  // The map's span, from its top-left corner; a drag anywhere on it drags the map.
  engine::TemplateNode map = Child(icons, "Map", {720, -480, 0});
  UIWidget& mapWidget = Widget<UIWidget>(map, 1440, 960, 0);
  Collider(mapWidget);
  map.Add<UIDragScrollView>();
  page.m_MapWidget = &mapWidget;
  scroll.m_Map = &mapWidget;
  // The map picture under everything on it; its pieces are copies of this one.
  engine::TemplateNode background = Child(icons, "Background_01", {720, -480, 0});
  Widget<UITexture>(background, 1440, 960, 0);
  page.m_BackgroundTemplate = &background.Add<WQYarrow_ImageLoader>();
  engine::TemplateNode cloud = Child(icons, "CloudTemplate");
  PWDM_DungeonCloud& cloudItem = cloud.Add<PWDM_DungeonCloud>();
  cloudItem.m_Cloud = &Widget<UISprite>(cloud, 320, 140, 12);
  cloudItem.m_Cloud->set_spriteName("Cloud");
  page.m_CloudTemplate = &cloudItem;
  engine::TemplateNode icon = Child(icons, "IconTemplate");
  PWDM_DungeonIcon& item = icon.Add<PWDM_DungeonIcon>();
  engine::TemplateNode picture = Child(icon, "Icon");
  UISprite& sprite = Widget<UISprite>(picture, 160, 120, 2);
  Collider(sprite);
  EventDelegate::Add(picture.Add<UIButton>().onClick, EventDelegate(&item, "OnDungeonClicked"));
  picture.Add<UIDragScrollView>();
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
  stage.m_PositionRoot = &stageNode.object();
  stage.m_Root = &Widget<UISprite>(stageNode, 120, 120, 2);
  Collider(*stage.m_Root);
  EventDelegate::Add(stageNode.Add<UIButton>().onClick, EventDelegate(&stage, "OnStageClicked"));
  stageNode.Add<UIDragScrollView>();
  stage.m_StageTitle = &Widget<UILabel>(Child(stageNode, "Title", {0, -70, 0}), 120, 30, 4);
  stage.m_SelectedIcon = &Widget<UISprite>(Child(stageNode, "Selected"), 130, 130, 3);
  engine::TemplateNode stars = Child(stageNode, "Stars", {0, 50, 0});
  stage.m_StarRoot = &stars.object();
  for (size_t k = 0; k < stage.m_Stars.size(); ++k) {
    engine::TemplateNode star = Child(stars, "Star_" + std::to_string(k + 1), {-30.0f + 30.0f * static_cast<float>(k), 0, 0});
    Widget<UISprite>(star, 24, 24, 4);
    stage.m_Stars[k] = &star.Add<UISpriteMulti>();
  }
  engine::TemplateNode completed = Child(stageNode, "Completed");
  stage.m_CompletedRoot = &completed.object();
  stage.m_CompletedAnim = &StageMark(completed, 140, 1);
  engine::TemplateNode playable = Child(stageNode, "Playable");
  stage.m_PlayableRoot = &playable.object();
  stage.m_PlayableAnim = &StageMark(playable, 140, 1);
  // The three play-stage marks: state 1 on the dungeon's last stage.
  engine::TemplateNode marks = Child(stageNode, "PlayStage", {0, -100, 0});
  for (size_t k = 0; k < stage.m_PlayStageIcons.size(); ++k) {
    engine::TemplateNode mark = Child(marks, "PlayStage_" + std::to_string(k + 1), {-24.0f + 24.0f * static_cast<float>(k), 0, 0});
    Widget<UISprite>(mark, 20, 20, 4);
    UISpriteMulti& multi = mark.Add<UISpriteMulti>();
    multi.m_SpriteDataList = {{"icon_stage_play_off", false, 20, 20}, {"icon_stage_play_boss", false, 20, 20}};
    stage.m_PlayStageIcons[k] = &multi;
  }
  engine::TemplateNode alert = Child(stageNode, "TargetAlert", {50, 50, 0});
  stage.m_TargetAlertIcon = &alert.object();
  stage.m_TargetAlertAnim = &StageMark(alert, 40, 5);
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
  engine::TemplateNode costSP = Child(panelNode, "CostSP", {0, 240, 0});
  panel.m_CostSPCountText = &Widget<UILabel>(costSP, 200, 36, 3);
  BuffTip(Child(costSP, "GameBuffTip", {0, -30, 0}));
  BuildDungeonStageButtons(panelNode, panel, panel.m_Buttons);
  // The panel slides between its marks; the page holds them beside it.
  panel.m_PositionObj = &panelNode.object();
  panel.m_ShowPosition = &Child(root, "DungeonStageShow", {360, 0, 0}).object();
  panel.m_HidePosition = &Child(root, "DungeonStageHide", {1200, 0, 0}).object();
  // The dungeon's story: its button (state 0 closed, 1 open), the panel with its scroll and close.
  const auto twoStates = [](const engine::TemplateNode& node, const char* closed, const char* open) -> UISpriteMulti& {
    UISpriteMulti& multi = node.Add<UISpriteMulti>();
    multi.m_SpriteDataList = {{closed, false, 0, 0}, {open, false, 0, 0}};
    return multi;
  };
  engine::TemplateNode story = ClickButton(panelNode, "Btn_Story", {-320, 320, 0}, 60, 60, 4, panel, "OnStoryClicked");
  panel.m_StoryBtnSprite = &twoStates(story, "btn_story_off", "btn_story_on");
  engine::TemplateNode storyIcon = Child(story, "Icon");
  Widget<UISprite>(storyIcon, 40, 40, 5);
  panel.m_StoryBtnIconSprite = &twoStates(storyIcon, "icon_story_off", "icon_story_on");
  engine::TemplateNode storyPanel = Child(panelNode, "StoryPanel", {0, 60, 0});
  panel.m_StoryPanel = &Widget<UIWidget>(storyPanel, 640, 420, 20);
  panel.m_StoryPanel->set_alpha(0.0f);
  engine::TemplateNode storyScroll = Child(storyPanel, "Scroll");
  UIPanel& storyClip = storyScroll.Add<UIPanel>();
  storyClip.set_depth(21);
  storyClip.set_clipping(UIPanel::Clipping::SoftClip);
  storyClip.set_baseClipRegion({0, 0, 600, 340});
  UIScrollView& storyView = storyScroll.Add<UIScrollView>();
  storyView.movement = UIScrollView::Movement::Vertical;
  panel.m_StoryScroll = &storyView;
  engine::TemplateNode storyText = Child(storyScroll, "Text");
  Widget<UILabel>(storyText, 600, 340, 22);
  panel.m_StoryText = &storyText.Add<LocalizeText>();
  ClickButton(storyPanel, "Btn_Close", {290, 190, 0}, 50, 50, 23, panel, "OnStoryClosedClicked");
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
