#include "screens/dungeons/PAGE_WorldDungeonMap.h"

#include <algorithm>
#include <string>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "app/UI_MenuBase.h"
#include "base/URLData.h"
#include "battle/engine/BattleData.h"
#include "data/AchievementInfoManager.h"
#include "data/DungeonDropInfoManager.h"
#include "data/DungeonInfoManager.h"
#include "data/WorldMapIconInfoManager.h"
#include "engine/app/Screen.h"
#include "engine/assets/Instantiate.h"
#include "engine/time/Time.h"
#include "engine/ui/SpringPanel.h"
#include "engine/ui/UIMath.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UITweener.h"
#include "framework/core/WQX_Text.h"
#include "kvl/data/Format.h"
#include "net/messages/CS_PageMainContentOpenWithValueData.h"
#include "net/messages/DungeonMessages.h"
#include "player/PlayerAchieveData.h"
#include "player/PlayerData.h"
#include "player/PlayerDungeonData.h"
#include "player/PlayerNetwork.h"
#include "player/SaveData.h"
#include "player/SaveUserData.h"
#include "screens/dialogue/DialogueManager.h"
#include "screens/dungeons/DungeonDialogues.h"
#include "screens/dungeons/POPUP_WorldDungeonStage.h"
#include "screens/dungeons/WorldMapLayout.h"
#include "ui/SoundPort.h"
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
    parts.push_back(
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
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

// ---- UIWorldMapScrollView
// -------------------------------------------------------------------------

engine::Bounds UIWorldMapScrollView::bounds() {
  if (const UIWidget* map = m_Map.get())
    return UIMath::CalculateRelativeWidgetBounds(transform(), map->transform());
  return UIScrollView::bounds();
}

// ---- PAGE_WorldDungeonMap
// ------------------------------------------------------------------------

ValueArray PAGE_WorldDungeonMap::ConvertShortcutParams(std::string_view parameter) {
  if (parameter.empty()) return {int32_t{0}, uint8_t{0}, eDUNGEON_DIFFICULTY::Normal, AnyValue()};
  const std::vector<std::string_view> parts = Split(parameter, '|');
  const int32_t dungeon = WQX_Text::SafeParse(parts[0], int32_t{0});
  int32_t stage = parts.size() > 1 ? WQX_Text::SafeParse(parts[1], int32_t{1}) : 1;
  // A stage the byte cannot hold, or an unknown difficulty, is the default one.
  if (stage < 0 || stage > 255) stage = 1;
  eDUNGEON_DIFFICULTY difficulty = parts.size() > 2
                                       ? WQX_Text::SafeParse(parts[2], eDUNGEON_DIFFICULTY::Normal)
                                       : eDUNGEON_DIFFICULTY::Normal;
  if (difficulty != eDUNGEON_DIFFICULTY::Normal && difficulty != eDUNGEON_DIFFICULTY::Hard &&
      difficulty != eDUNGEON_DIFFICULTY::VeryHard) {
    difficulty = eDUNGEON_DIFFICULTY::Normal;
  }
  // A world dungeon with drops gets its target marks: the one stage, or (stage 0) every stage
  // that drops something.
  AnyValue targets;
  if (dungeon > 0 && dungeon < HEAVENIAL_BEGIN_IDN) {
    if (const DungeonDropInfo* drops =
            DungeonDropInfoManager::Instance().GetInfoByIntKey(dungeon)) {
      std::vector<uint8_t> stages;
      if (stage == 0) {
        for (const auto& [idx, unused] : drops->DropPerStages) {
          if (idx >= 1 && idx <= 255) stages.push_back(static_cast<uint8_t>(idx));
        }
      } else {
        stages.push_back(static_cast<uint8_t>(stage));
      }
      using Category = DungeonInfo::eDungeonInfoCategory;
      targets = std::vector<DungeonDropItemInfo>{DungeonDropItemInfo(
          dungeon, std::move(stages), DungeonInfo::GetDungeonInfoOnlyKey(dungeon, Category::Name),
          DungeonInfo::GetDungeonInfo(dungeon, Category::BackGroundImage), difficulty)};
    }
  }
  if (stage == 0) stage = 1;
  return {dungeon, static_cast<uint8_t>(stage), difficulty, std::move(targets)};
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
    if (const auto* drops = parameters[3].As<std::vector<DungeonDropItemInfo>>())
      mTargetDropItemList = *drops;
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
  m_DungeonStage->Init(
      mCustomDungeonIDN > 999 ? ePORTAL_CONTENS::Heavenial : ePORTAL_CONTENS::WorldDungeon, *this);
  SoundPort::Get().Load("UI_SelectDungeon");
  SoundPort::Get().Load("UI_NewDungeon");
  // The map picture's pieces: the template and its copies beside it.
  if (WQYarrow_ImageLoader* first = m_BackgroundTemplate.get()) {
    const WorldMapIconInfoManager& settings = WorldMapIconInfoManager::Instance();
    const int pieces = std::clamp(
        mCustomDungeonIDN > 999 ? settings.HeavenialMapSplit : settings.WorldMapSplit, 1, 99);
    mBackgrounds.emplace_back(first);
    for (int k = 1; k < pieces; ++k) {
      engine::GameObject& copy =
          engine::Instantiate(first->gameObject(), first->transform().parent());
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
  const int32_t max =
      model.GetMaxDungeonIDN(ePORTAL_CONTENS::WorldDungeon, eDUNGEON_DIFFICULTY::Normal);
  m_IconTemplate->gameObject().SetActive(false);
  // The map ends a little past the first dungeon not open yet.
  const WorldMapIconInfo* highest = WorldMapIconInfoManager::Instance().GetInfoByIntKey(max);
  const WorldMapIconInfo* next = WorldMapIconInfoManager::Instance().GetInfoByIntKey(max + 1);
  mMaxWidth =
      highest != nullptr && next != nullptr && !next->StageDataList.empty()
          ? static_cast<float>(m_MaxMaxWidthPlus) + next->StageDataList.front().IconPosition.x
          : -1.0f;
  {
    engine::Task background = UpdateBackGround();
    while (background.Step()) co_await engine::NextFrame{};
  }
  BuildClouds();
  const engine::Vector3 iconScale{mMapScale, mMapScale, 1};
  const auto place = [&](const WorldMapIconInfo& info) {
    engine::GameObject& copy =
        engine::Instantiate(m_IconTemplate->gameObject(), &m_IconParent->transform());
    copy.transform().set_localScale(iconScale);
    PWDM_DungeonIcon* icon = copy.GetComponent<PWDM_DungeonIcon>();
    icon->Setup(*this, info.StageDataList.front(), info.DungeonIDN, mMapScale);
    if (info.DungeonIDN != KERKIN_IDN && info.DungeonIDN > max) icon->HideDungeon();
    mDungeonIcons.emplace_back(icon);
  };
  if (const WorldMapIconInfo* kerkin =
          WorldMapIconInfoManager::Instance().GetInfoByIntKey(KERKIN_IDN)) {
    if (!kerkin->StageDataList.empty()) place(*kerkin);
  }
  for (const WorldMapIconInfo* info :
       WorldMapIconInfoManager::Instance().GetList(1, KERKIN_IDN - 1)) {
    const int32_t idn = info->DungeonIDN;
    if (DungeonInfoManager::Instance().GetInfoByIntKey(idn) == nullptr ||
        info->StageDataList.empty())
      continue;
    place(*info);
  }

  // A shortcut opens its stage once the server has told the dungeon's stages; the daily-mission
  // tutorial leads the player itself, and a dungeon about to open goes first.
  if (isShortCut && !model.WorldDungeonNewOpen &&
      !PlayerData::Instance().NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::EventDailyMission)) {
    engine::Task shortcut = OpenShortcut();
    while (shortcut.Step()) co_await engine::NextFrame{};
  }
  const int32_t lastComplete = model.WorldDungeonLastCompleteIDN;
  {
    engine::Task check = CheckNewOpen(lastComplete);
    while (check.Step()) co_await engine::NextFrame{};
  }
  // A dungeon opened by the last clear stays closed until its opening effect has run.
  mCurrentDungeonIDN =
      std::clamp(WorldDungeonNewOpen ? lastComplete : lastComplete + 1, 1, std::max(max, 1));
  if (mCustomDungeonIDN < 1 || mCustomDungeonIDN > mCurrentDungeonIDN) {
    // Back at the dungeon the battle page saved last (never past the map's end); before any battle
    // the one to play next.
    const int32_t lastPlayed = std::min(SaveData::Instance().LastPlayedDungeonIDN(), max);
    mCustomDungeonIDN = lastPlayed >= 1 ? lastPlayed : mCurrentDungeonIDN;
  }
  co_await engine::NextFrame{};
  for (auto& icon : mDungeonIcons) {
    if (!icon || icon->DungeonIDN() == KERKIN_IDN) continue;
    if (icon->DungeonIDN() <= max) {
      icon->SetPlayableDungeon(icon->DungeonIDN() <= mCurrentDungeonIDN);
      continue;
    }
    // Past the map's end only a dungeon announced to open shows, closed, with its opening date.
    if (const CS_PageMainContentOpenWithValueData* wait =
            PlayerData::Instance().GetContentOpenWait("WorldDungeon", icon->DungeonIDN())) {
      icon->gameObject().SetActive(true);
      icon->SetPlayableDungeon(false, false, 0.0f, wait);
    }
  }
  // The basic guide moves the map itself.
  if (!PlayerData::Instance().NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::BasicGuide))
    CenterOnDungeon(mCustomDungeonIDN, true);
}

engine::Task PAGE_WorldDungeonMap::CheckNewOpen(int32_t last_complete) {
  PlayerDungeonData& model = PlayerDungeonData::Instance();
  SaveUserData& save = SaveData::Instance();
  const int32_t next = last_complete + 1;
  WorldDungeonNewOpen = model.WorldDungeonNewOpen;
  model.WorldDungeonNewOpen = false;
  if (WorldDungeonNewOpen) {
    save.set_LastOpenEffectWorldDungeonIDN(next);
    co_return;
  }
  // An effect missed (the client closed after the clear, or a first visit) plays on a later
  // visit, once.
  if (save.LastOpenEffectWorldDungeonIDN() >= next) co_return;
  if (model.IsNeedGetInfoDungeon(next)) {
    C2G_WorldDungeonStageInfoGet request;
    request.dungeon_idn = next;
    auto answered = std::make_shared<bool>(false);
    Lock();
    const bool sent =
        PlayerNetwork::SendAwaited<C2G_WorldDungeonStageInfoGet, G2C_WorldDungeonStageInfoGetAck>(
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

std::string PAGE_WorldDungeonMap::BackgroundName(ePORTAL_CONTENS contents,
                                                 eDUNGEON_DIFFICULTY difficulty) {
  const WorldMapIconInfoManager& settings = WorldMapIconInfoManager::Instance();
  if (contents != ePORTAL_CONTENS::Heavenial) return settings.WorldMapImage;
  switch (difficulty) {
    case eDUNGEON_DIFFICULTY::Hard:
      return settings.HeavenialMapHardImage;
    case eDUNGEON_DIFFICULTY::VeryHard:
      return settings.HeavenialMapVeryHardImage;
    default:
      return settings.HeavenialMapImage;
  }
}

engine::Task PAGE_WorldDungeonMap::UpdateBackGround() {
  const std::string name = BackgroundName(mPortalContents, mCustomDifficulty);
  const int count = static_cast<int>(mBackgrounds.size());
  if (!name.empty()) {
    for (int k = 0; k < count; ++k) {
      WQYarrow_ImageLoader* loader = mBackgrounds[static_cast<size_t>(k)].get();
      if (loader == nullptr) continue;
      const URLData::ImageURL url =
          URLData::GetWorldMapImageURL(world_map::PieceName(name, count, k));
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
      sizes.emplace_back(static_cast<float>(texture->width()),
                         static_cast<float>(texture->height()));
    } else if (const ::UITexture* widget = piece->UITexture()) {
      sizes.emplace_back(static_cast<float>(widget->width()), static_cast<float>(widget->height()));
    } else {
      sizes.emplace_back(m_RootWidth, m_RootHeight);
    }
  }
  if (sizes.empty()) sizes.emplace_back(m_MapWidth, m_RootHeight);
  const world_map::Layout layout =
      world_map::LayoutPieces(m_RootWidth, m_RootHeight, sizes, mMaxWidth);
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
    loader->SetDimension(static_cast<int>(std::lround(piece.width)),
                         static_cast<int>(std::lround(layout.scale * sizes[k].y)));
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
  for (const WorldMapIconInfo* info :
       WorldMapIconInfoManager::Instance().GetList(CLOUD_BEGIN_IDN + 1, 999)) {
    if (info->StageDataList.empty()) continue;
    engine::GameObject& copy =
        engine::Instantiate(source->gameObject(), &m_IconParent->transform());
    PWDM_DungeonCloud* cloud = copy.GetComponent<PWDM_DungeonCloud>();
    cloud->Setup(info->StageDataList.front(), info->DungeonIDN - CLOUD_BEGIN_IDN, mMapScale);
    // Clouds cover the part of the map not open yet: past its open end, and everywhere once the
    // whole map is open (no end: the width is -1).
    if (cloud->X() + cloud->Width() >=
        (mMaxWidth - static_cast<float>(m_MaxMaxWidthPlus)) * mMapScale) {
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
  const float x =
      target->m_DungeonIcon->transform().localPosition().x * target->transform().localScale().x;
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
  SpringMapTo(
      world_map::CenterOffset(target->transform().localPosition().x, m_MapWidth, m_RootWidth),
      instant ? 1000.0f : 8.0f);
}

bool PAGE_WorldDungeonMap::FindMaxEnableHeavenialStage(eDUNGEON_DIFFICULTY difficulty,
                                                       int32_t& dungeon, uint8_t& stage) const {
  bool found = false;
  for (const auto& icon : mHeavenialStageIcons) {
    if (!icon) continue;
    bool completed = false;
    if (!PWDM_HeavenialStageIcon::Playable(icon->DungeonIDN(), icon->StageIDX(), difficulty,
                                           completed))
      continue;
    if (found && (icon->DungeonIDN() < dungeon ||
                  (icon->DungeonIDN() == dungeon && icon->StageIDX() < stage)))
      continue;
    dungeon = icon->DungeonIDN();
    stage = icon->StageIDX();
    found = true;
  }
  return found;
}

bool PAGE_WorldDungeonMap::IsTargetStage(int32_t dungeon, uint8_t stage) const {
  for (const DungeonDropItemInfo& drop : mTargetDropItemList) {
    if (drop.dungeonIdn != dungeon || drop.dungeonDifficulty != mCustomDifficulty) continue;
    if (std::find(drop.dungeonStageIDXes.begin(), drop.dungeonStageIDXes.end(), stage) !=
        drop.dungeonStageIDXes.end()) {
      return true;
    }
  }
  return false;
}

bool PAGE_WorldDungeonMap::PickTargetStage(int32_t& dungeon, uint8_t& stage) {
  const DungeonDropItemInfo* picked = nullptr;
  const PlayerDungeonData& model = PlayerDungeonData::Instance();
  for (DungeonDropItemInfo& drop : mTargetDropItemList) {
    drop.is_play_enable =
        model.IsEnableDungoneOnDifficulty(drop.dungeonIdn, drop.dungeonDifficulty);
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
  mOpenEffectLoaded = sound.LoadEffectImmediate(
      DUNGEON_OPEN_EFFECT_ID, (panel != nullptr ? panel->lastRenderQueue() : 3000) + 5);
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
    if (DialogueManager* dialogue = DialogueManager::Find())
      dialogue->CustomEvent("PAGE_WorldDungeonMap_NewDungeonOpen", this);
  }
}

engine::Task PAGE_WorldDungeonMap::BuildHeavenial() {
  PlayerDungeonData& model = PlayerDungeonData::Instance();
  const int32_t max = model.GetMaxDungeonIDN(ePORTAL_CONTENS::Heavenial, mCustomDifficulty);
  mCustomDungeonIDN = std::clamp(mCustomDungeonIDN, HEAVENIAL_BEGIN_IDN + 1,
                                 std::max(max, HEAVENIAL_BEGIN_IDN + 1));
  // The stages of every heavenial dungeon not cached yet; with none missing nothing is asked.
  C2G_DungeonStageInfoGet request;
  request.dungeon_contents = ePORTAL_CONTENS::Heavenial;
  const int32_t normalMax =
      model.GetMaxDungeonIDN(ePORTAL_CONTENS::Heavenial, eDUNGEON_DIFFICULTY::Normal);
  for (int32_t idn = HEAVENIAL_BEGIN_IDN + 1; idn <= normalMax; ++idn) {
    if (model.IsNeedGetInfoDungeon(idn)) request.dungeon_idns.push_back(idn);
  }
  if (!request.dungeon_idns.empty()) {
    auto answered = std::make_shared<bool>(false);
    Lock();
    const bool sent =
        PlayerNetwork::SendAwaited<C2G_DungeonStageInfoGet, G2C_DungeonStageInfoGetAck>(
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
  const std::vector<const WorldMapIconInfo*> rows =
      WorldMapIconInfoManager::Instance().GetList(HEAVENIAL_BEGIN_IDN, std::max(max, 0));
  mMaxWidth = !rows.empty() && rows.back()->MaxWidth > 0 ? static_cast<float>(rows.back()->MaxWidth)
                                                         : -1.0f;
  {
    engine::Task background = UpdateBackGround();
    while (background.Step()) co_await engine::NextFrame{};
  }
  for (const WorldMapIconInfo* info : rows) {
    if (info->DungeonIDN <= HEAVENIAL_BEGIN_IDN) continue;
    if (PWDM_HeavenialDungeonInfo* source = m_DungeonInfoTemplate.get()) {
      engine::GameObject& copy =
          engine::Instantiate(source->gameObject(), &m_IconParent->transform());
      copy.set_name(KVL::Format("Dungeon_{0}", info->DungeonIDN - HEAVENIAL_BEGIN_IDN));
      copy.SetActive(true);
      PWDM_HeavenialDungeonInfo* panel = copy.GetComponent<PWDM_HeavenialDungeonInfo>();
      panel->Init(*info, mMapScale);
      mHeavenialDungeonInfos.emplace_back(panel);
    }
    for (const WorldMapIconInfo::StageData& row : info->StageDataList) {
      engine::GameObject& copy =
          engine::Instantiate(m_StageIconTemplate->gameObject(), &m_IconParent->transform());
      copy.set_name(
          KVL::Format("Stage_{0}_{1}", info->DungeonIDN - HEAVENIAL_BEGIN_IDN, row.StageIDX));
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
  if (FindMaxEnableHeavenialStage(mCustomDifficulty, dungeon, stage))
    CenterOnHeavenialStage(dungeon, stage, true);
  ShowTabs(true);
}

void PAGE_WorldDungeonMap::InitAchievements() {
  for (auto& info : mHeavenialDungeonInfos) {
    PWDM_HeavenialDungeonInfo* panel = info.get();
    if (panel == nullptr) continue;
    // Each difficulty has its own star group; one without steps shows none.
    panel->UnInit();
    panel->SetAchievementShow(false);
    const eACHIEVE_GROUP_TYPE group =
        PWDM_HeavenialDungeonInfo::StarGroup(panel->DungeonIDN(), mCustomDifficulty);
    panel->InitAchieve(group != eACHIEVE_GROUP_TYPE::None
                           ? AchievementInfoManager::Instance().GetInfoByGroupType(group)
                           : nullptr,
                       mCustomDifficulty);
    panel->RefreshAchievement();
  }
}

void PAGE_WorldDungeonMap::ShowTabs(bool show) {
  if (engine::GameObject* tabs = m_DifficultyTabs.get())
    tabs->SetActive(show && mPortalContents == ePORTAL_CONTENS::Heavenial);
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
  if (focus && FindMaxEnableHeavenialStage(difficulty, dungeon, stage))
    CenterOnHeavenialStage(dungeon, stage, false);
  InitAchievements();
  // Each difficulty has its own picture of the heavenial map.
  StartTask(UpdateBackGround(), "UpdateBackGround");
  if (m_DungeonStage->IsOpen())
    m_DungeonStage->Setup(m_DungeonStage->DungeonIDN(), m_DungeonStage->StageIDX(), difficulty);
  ShowTabs(!m_DungeonStage->IsOpen());
}

void PAGE_WorldDungeonMap::OnDungeonStageClicked(int32_t dungeon, uint8_t stage,
                                                 eDUNGEON_DIFFICULTY difficulty) {
  const bool changed = difficulty != mCustomDifficulty;
  mCustomDungeonIDN = dungeon;
  mCustomStageIDX = stage;
  mCustomDifficulty = difficulty;
  for (auto& icon : mHeavenialStageIcons) {
    if (!icon) continue;
    // Another difficulty has its own stage states and target marks.
    if (changed) icon->Setup(difficulty, IsTargetStage(icon->DungeonIDN(), icon->StageIDX()));
    icon->SetSelected(icon->DungeonIDN() == dungeon && icon->StageIDX() == stage);
  }
  m_DungeonStage->Setup(dungeon, stage, difficulty);
  if (changed) InitAchievements();
  ShowTabs(false);
}

std::optional<PAGE_WorldDungeonMap::IconAchievement> PAGE_WorldDungeonMap::WorldIconAchievement(
    int32_t dungeon) {
  const AchievementInfoManager& achievements = AchievementInfoManager::Instance();
  const PlayerAchieveData& records = PlayerAchieveData::Instance();
  // The current step of a group's record, while some step is left to take.
  const auto current = [&](eACHIEVE_GROUP_TYPE group) -> std::optional<IconAchievement> {
    const AchievementInfo* info = achievements.GetInfoByGroupType(group);
    const PlayerAchieveData::AchievementProgress* record =
        info != nullptr ? records.GetAchievementData(info->IDN) : nullptr;
    if (record == nullptr || record->m_IsFinished) return std::nullopt;
    for (const AchievementStepInfo& step : info->StepList) {
      if (step.AchieveStep == record->achieve_step)
        return IconAchievement{group, step, record->is_completed};
    }
    return std::nullopt;
  };
  // The clear achievement stands beside the dungeon its current step asks for; else the
  // dungeon's own star achievement.
  if (auto clear = current(eACHIEVE_GROUP_TYPE::DungeonClear);
      clear && clear->step.AchieveValue == dungeon)
    return clear;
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

void PAGE_WorldDungeonMap::DoStageMoveToMapCenter(bool is_reset, bool instant, int32_t dungeon,
                                                  uint8_t stage, float x, float width) {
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
  const bool sent = PlayerNetwork::SendAwaited<C2G_AchievementGet, G2C_AchievementGetAck>(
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
      cloud->Play(settings.CloudLengthRange, settings.CloudDurationRange,
                  settings.CloudHalfDelayRange);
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
  // A shortcut's stage opened during the set-up.
  if (!isShortCut && model.LAST_SELECTED_DUNGEON_IDN > 0 &&
      model.LAST_SELECTED_DUNGEON_IDN < HEAVENIAL_BEGIN_IDN && !TutorialRuns()) {
    BattleData::Instance().LAST_PAGE_ENTER_BATTLE = kPageName;
    CS_WorldDungeonStageData stage;
    stage.stage_idx = model.LAST_SELECTED_STAGE_IDX;
    stage.difficulty = eDUNGEON_DIFFICULTY::Normal;
    POPUP_WorldDungeonStage::OpenPopup(model.LAST_SELECTED_DUNGEON_IDN, stage, false,
                                       eDUNGEON_DIFFICULTY::Normal, StagePopupClosed(), 0.6f);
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
                 PWDM_HeavenialStageIcon::Playable(mCustomDungeonIDN, mCustomStageIDX,
                                                   mCustomDifficulty, completed)) {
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
  if (dialogue != nullptr)
    dialogue->Guide(206, 2, menu != nullptr ? menu->GuideBackButton() : nullptr, false);
}

engine::Task PAGE_WorldDungeonMap::OpenShortcut() {
  C2G_WorldDungeonStageInfoGet request;
  request.dungeon_idn = mCustomDungeonIDN;
  auto answered = std::make_shared<bool>(false);
  Lock();
  const bool sent =
      PlayerNetwork::SendAwaited<C2G_WorldDungeonStageInfoGet, G2C_WorldDungeonStageInfoGetAck>(
          request, [answered](const G2C_WorldDungeonStageInfoGetAck&) {
            Unlock();
            *answered = true;
          });
  if (!sent) {
    Unlock();
    co_return;
  }
  while (!*answered) co_await engine::NextFrame{};
  const PlayerDungeonData& model = PlayerDungeonData::Instance();
  if (!model.IsEnableDungoneOnDifficulty(mCustomDungeonIDN, mCustomDifficulty)) {
    if (AlarmManager* alarms = AlarmManager::Instance())
      alarms->Show("POPUP_Guide_NotDungeonClear");
    co_return;
  }
  CS_WorldDungeonStageData stage;
  // Never past the stage chosen last (none chosen yet does not count).
  stage.stage_idx = mCustomStageIDX;
  if (model.LAST_SELECTED_STAGE_IDX >= 1)
    stage.stage_idx = std::min(stage.stage_idx, model.LAST_SELECTED_STAGE_IDX);
  stage.difficulty = mCustomDifficulty;
  BattleData::Instance().LAST_PAGE_ENTER_BATTLE = kPageName;
  POPUP_WorldDungeonStage::OpenPopup(mCustomDungeonIDN, stage, false, mCustomDifficulty,
                                     StagePopupClosed(), 0.6f);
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
  // Every tween still on its way stops here: the map's centring spring and the stage panel's
  // slides and fades would otherwise go on moving a page that is being released.
  std::vector<SpringPanel*> springs;
  gameObject().GetComponentsInChildren(springs, true);
  for (SpringPanel* spring : springs) spring->set_enabled(false);
  std::vector<UITweener*> tweens;
  gameObject().GetComponentsInChildren(tweens, true);
  for (UITweener* tween : tweens) tween->set_enabled(false);
  m_DungeonStage->UnInit();
  ShowTabs(false);
  PageBase::UnInit();
}

void PAGE_WorldDungeonMap::SaveCurrentIDNAndStageAndDifficulty(int32_t dungeon, uint8_t stage,
                                                               eDUNGEON_DIFFICULTY difficulty) {
  set_Params({dungeon, stage, difficulty});
}

void PAGE_WorldDungeonMap::OnDungeonIconClicked(const PWDM_DungeonIcon& icon) {
  SoundPort::Get().PlayOneShot("UI_SelectDungeon");
  bool newOpen = false;
  if (WorldDungeonNewOpen &&
      icon.DungeonIDN() == PlayerDungeonData::Instance().WorldDungeonLastCompleteIDN + 1) {
    WorldDungeonNewOpen = false;
    newOpen = true;
  }
  BattleData& battle = BattleData::Instance();
  battle.LAST_PAGE_ENTER_BATTLE = kPageName;
  battle.mPrevStageInfo.reset();
  POPUP_WorldDungeonStage::OpenPopup(icon.DungeonIDN(), std::nullopt, newOpen,
                                     eDUNGEON_DIFFICULTY::Normal, StagePopupClosed(), 0.6f);
}
