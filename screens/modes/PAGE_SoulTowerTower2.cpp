// PAGE_SoulTower, tower 2: the set-up and begin of its branch, the floor panel (costs, limits,
// rewards, defeat buffs), the enter and sweep buttons, the floor ranking, the help tooltips and the
// background and tower effects.
#include <algorithm>
#include <string>

#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "data/SoulTower2InfoManager.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Random.h"
#include "engine/time/Time.h"
#include "engine/ui/UITexture.h"
#include "net/messages/EventMissionMessages.h"
#include "net/messages/TowerRankingMessages.h"
#include "player/PlayerAchieveData.h"
#include "player/PlayerData.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerSoulTowerData.h"
#include "player/SaveData.h"
#include "screens/dialogue/DialogueManager.h"
#include "screens/modes/ModesWidgets.h"
#include "screens/modes/PAGE_SoulTower.h"
#include "screens/modes/POPUP_SoulTowerFloorRank.h"
#include "screens/modes/UISoulTower2Achievement.h"
#include "screens/modes/UISoulTower2DefeatBuffContent.h"
#include "screens/modes/UISoulTower2Limit.h"
#include "screens/modes/UI_SoulTower.h"
#include "screens/results/POPUP_BattleResult.h"
#include "screens/results/PopupBattleResultProperty.h"
#include "ui/PrefabManager.h"
#include "ui/SoundPort.h"
#include "ui/TooltipManager.h"

namespace {

PlayerSoulTowerData& Towers() {
  return PlayerSoulTowerData::Instance();
}

// Gives null when there is no play data, and passes on a null from GetFloorData. Callers read null
// as a floor with no stars and no defeats.
const CS_SoulTower2_FloorData* FloorData(int32_t floor) {
  const auto& play = Towers().Play_2_Data();
  return play ? play->GetFloorData(floor) : nullptr;
}

// The vector is a range, with x as the lower and y as the upper end of a delay in seconds.
float Draw(const engine::Vector2& range) {
  return engine::Random::Range(range.x, range.y);
}

}  // namespace

// ---- set-up and begin
// ----------------------------------------------------------------------------

engine::Task PAGE_SoulTower::PostInitTower2() {
  // The set-up is spread over several frames, and its order matters: the tower is fetched, set up
  // a frame later, and only after another frame is its position read and a floor selected. The
  // tower reference is checked anew after each wait, since it may be empty.
  m_TowerJumpButton->gameObject().SetActive(true);
  m_TowerJumpButton->set_activeIndex(0);
  m_Tower1Info->SetActive(false);
  m_Tower2Info->SetActive(true);
  // Only the pattern for clones; left on, it would stand in the grid as a limit of its own.
  m_Tower2_LimitTemplate->gameObject().SetActive(false);
  PlayerSoulTowerData& towers = Towers();
  const CS_SoulTower2Config& config = towers.Tower2_Config();
  mBGEffectId = config.ui_background_effect_id;
  mTowerEffectId = config.ui_tower_effect_id;
  LoadBackground(config.ui_background_image_id);
  const auto& play = towers.Play_2_Data();
  // The lower of the two limits wins, so no row is made for a floor that the info table lacks: a
  // play maximum of 50 with 40 floors in the table gives 40. Without play data there are no
  // floors.
  const int32_t floors =
      std::min(play ? play->max_floor : 0, SoulTower2InfoManager::Instance().MaxFloor());
  if (PrefabManager* prefabs = PrefabManager::Instance()) {
    mUITower2 = prefabs->GetUI<UI_SoulTower>("UI_SoulTower2", m_TowerRoot.get());
  }
  co_await engine::NextFrame{};
  if (UI_SoulTower* tower = mUITower2.get()) {
    tower->Setup(*this, *m_Root, floors, UI_SoulTower::eTOWER_DIRECTION::ToAbobe);
    const float root = static_cast<float>(m_Root->height());
    // The background moves a fraction of the tower's scroll, so that both reach their ends
    // together. With a page of 720, an image of 2250 and a tower of 3780, this is 1530 / 3060 =
    // 0.5. A tower no higher than the page gives 0, which also avoids dividing by zero.
    const float span = tower->ContentHeight() - root;
    mBGScrollDelta =
        span > 0 ? (m_BGImageLoader->gameObject().GetComponent<UITexture>()->height() - root) / span
                 : 0.0f;
  }
  // Both reward widgets are initialised before Tower2_InfoUpdateFloor calls Setup on them.
  m_Tower2_FirstReward->Init(nullptr, nullptr, false);
  m_Tower2_RepeatReward->Init(nullptr, nullptr, false);
  // Both enter groups stay hidden until a floor is chosen. Tower2_InfoUpdateFloor returns early
  // for an unknown floor, and in that case neither should be seen.
  m_Tower2_EnterRoot->SetActive(false);
  m_Tower2_SweepRoot->SetActive(false);
  co_await engine::NextFrame{};
  if (UI_SoulTower* tower = mUITower2.get()) mTowerPosition = tower->m_TowerTrans->localPosition();
  const int32_t saved = SaveData::Instance().LastSelectedSoulTower2FLoor();
  const int32_t available = play ? play->AvailableFloor() : 0;
  // The saved floor is kept if it is the next one open or already cleared; otherwise the open
  // floor is taken. With floor 10 open, a saved 7 that is cleared stays 7, while an uncleared 12
  // becomes 10. Without play data the result is 0.
  const int32_t floor = saved == available || (play && play->ExistClear(saved)) ? saved : available;
  // The list holds these callbacks for as long as it lives, so they keep a reference they can test
  // instead of a bare pointer to the page.
  engine::Ref<PAGE_SoulTower> self(this);
  // Starts with no rows. This has to come before Tower2_InfoUpdateFloor, which gives the list its
  // real count through Refresh.
  m_Tower2_DefeatBuffList->Init<UISoulTower2DefeatBuffContent>(
      0, [](UIDraggablePanel2::Rows) {},
      [self](UIDraggablePanel2::Rows rows) {
        if (self) self->OnUnInitBattleBuffCallback(rows);
      },
      [self](UIDraggablePanel2::Rows rows) {
        if (self) self->OnChangeBattleBuffCallback(rows);
      });
  Tower2_InfoUpdateFloor(floor);
  // When the opening effect is to play, the tower starts at floor 1 and BeginTower2 moves it to
  // the chosen floor. Otherwise it goes to that floor at once.
  if (UI_SoulTower* tower = mUITower2.get()) tower->MoveToFloor(mShowOpenEffect ? 1 : floor, true);
  // Loads the effects ahead, so that UpdateEffects can play them by name later. Each is given the
  // render queue of the panel at whose level it should be drawn; an empty id means the tower has
  // no such effect.
  for (const std::string& effect : {mBGEffectId, mTowerEffectId}) {
    if (effect.empty()) continue;
    UIPanel& panel = effect == mBGEffectId ? *m_BGEffectPanel : *m_TowerEffectPanel;
    SoundPort::Get().LoadEffectImmediate(effect, panel.BeginRenderQueue());
  }
  co_await engine::NextFrame{};
}

void PAGE_SoulTower::BeginTower2() {
  // The second half of the opening move: PostInitTower2 left the tower at floor 1, and the saved
  // value is the floor that Tower2_InfoUpdateFloor stored there.
  if (mShowOpenEffect) {
    if (UI_SoulTower* tower = mUITower2.get())
      tower->MoveToFloor(SaveData::Instance().LastSelectedSoulTower2FLoor(), false);
  }
  if (DialogueManager* dialogue = DialogueManager::Find())
    dialogue->CustomEvent("PAGE_SoulTower_Tower2Begin", this);
  // With both delays at zero, the first UpdateEffects call plays both effects at once; after that
  // the drawn delays apply.
  mBGEffectDelay = 0.0f;
  mTowerEffectDelay = 0.0f;
  mAchievementGroup = eACHIEVE_GROUP_TYPE::SoulTower2_ClearStar;
  // Shared by both paths below: called directly when the achievements are already known, or from
  // the answer. By the time of the answer the page may be gone, hence the check.
  const auto show = [self = engine::Ref<PAGE_SoulTower>(this)] {
    if (!self) return;
    UISoulTower2Achievement& widget = *self->m_Tower2_Achievement;
    widget.Init(self->mAchievementGroup);
    const AchievementInfo* info = widget.Info();
    const auto* data =
        info != nullptr ? PlayerAchieveData::Instance().GetAchievementData(info->IDN) : nullptr;
    // The widget is hidden if the group has no achievement or if it is finished. An achievement
    // without any player data yet counts as unfinished and is shown.
    widget.SetShow(info != nullptr && !(data != nullptr && data->m_IsFinished));
  };
  if (PlayerAchieveData::Instance().GotAchievementInfo) {
    show();
    return;
  }
  // The lock is released exactly once on each path, by the answer or, if nothing was sent, by the
  // last line.
  modes::Lock();
  const bool sent = PlayerNetwork::SendAwaited<C2G_AchievementGet, G2C_AchievementGetAck>(
      C2G_AchievementGet{}, [show](const G2C_AchievementGetAck&) {
        modes::Unlock();
        show();
      });
  if (!sent) modes::Unlock();
}

// ---- the floor panel
// -----------------------------------------------------------------------------

void PAGE_SoulTower::Tower2_InfoUpdateFloor(int32_t floor) {
  // An unknown floor leaves before anything is changed, so the earlier selection and its panel
  // stay as they were.
  const SoulTower2Info* row = SoulTower2InfoManager::Instance().GetInfoByIntKey(floor);
  if (row == nullptr) return;
  mCurrentSelectedFloor = floor;
  SaveData::Instance().set_LastSelectedSoulTower2FLoor(floor);
  // A floor that costs no TP gives an empty optional, and the buttons then receive a null cost.
  // The pointers passed below refer to this local, so it must stay alive until the set-up calls
  // are done.
  const std::optional<CS_RewardData> cost =
      row->UseTP >= 1
          ? std::optional<CS_RewardData>(CS_RewardData::Make(eREWARD_TYPE::TP, 0, row->UseTP))
          : std::nullopt;
  const CS_SoulTower2_FloorData* data = FloorData(floor);
  const int stars = data != nullptr ? data->clear_star : 0;
  // Decides between the two button groups. If three stars are required, a floor with two shows the
  // single enter button and a floor with three shows enter and sweep. Only the group that is shown
  // gets its costs set.
  const bool sweepable = stars >= Towers().Tower2_Config().sweep_enable_clear_star_count;
  m_Tower2_SweepRoot->SetActive(sweepable);
  m_Tower2_EnterRoot->SetActive(!sweepable);
  if (sweepable) {
    m_Tower2_EnterBtn2->SetupCost(cost ? &*cost : nullptr);
    m_Tower2_SweepBtn->SetupWithSweep(row->UseSweep, cost ? &*cost : nullptr);
  } else {
    m_Tower2_EnterBtn->SetupCost(cost ? &*cost : nullptr);
  }
  if (UI_SoulTower* tower = mUITower2.get()) tower->RedrawSelection(floor);
  m_Tower2_Title->set_text(GlobalData::GetLocalizeText("PAGE_SoulTower_Tower2_InfoTitle", floor));
  SetupTower2Limits(floor);
  m_Tower2_FirstReward->Setup(row->FirstClearReward);
  const auto& play = Towers().Play_2_Data();
  m_Tower2_FirstCleared->SetActive(play && play->ExistClear(floor));
  // Kept in a member because OnChangeBattleBuffCallback reads it when the list fills its rows. It
  // must therefore be replaced before Refresh is called further down.
  mDefeatBuffList = Towers().GetSoulTower2DefeatBuffList(floor, false);
  m_Tower2_NoDefeatBuff->SetActive(!mDefeatBuffList);
  std::string title = GlobalData::GetLocalizeText("PAGE_SoulTower_Tower2_DefeatBuff");
  // The count is added to the title only after at least one defeat.
  const int32_t defeats = data != nullptr ? data->defeat_count : 0;
  if (defeats > 0)
    title += GlobalData::GetLocalizeText("PAGE_SoulTower_Tower2_DefeatBuff_Count", defeats);
  m_Tower2_DefeatBuffTitle->set_text(title);
  m_Tower2_DefeatBuffList->Refresh(mDefeatBuffList ? static_cast<int>(mDefeatBuffList->size()) : 0);
  const CS_SoulTowerFloorRepeatRewardData* repeat =
      Towers().FindRepeatReward(ePORTAL_CONTENS::SoulTower2, floor);
  // Without a repeat reward an empty one is set, so the reward of the previous floor doesn't stay
  // on screen. The cast to the base type gives both branches of the choice the same type.
  m_Tower2_RepeatReward->Setup(repeat != nullptr ? static_cast<const CS_RewardData&>(*repeat)
                                                 : CS_RewardData{});
}

void PAGE_SoulTower::SetupTower2Limits(int32_t floor) {
  const SoulTower2Info* row = SoulTower2InfoManager::Instance().GetInfoByIntKey(floor);
  std::vector<std::string> tooltips;
  // The call returns the icons and fills tooltips on the side; the two lists belong together by
  // index.
  const std::optional<std::vector<std::string>> icons =
      row != nullptr ? row->GetLimitInfo(tooltips) : std::nullopt;
  // A missing floor row, no limit info and an empty list all end the same way, with the no-limit
  // text.
  if (!icons || icons->empty()) {
    m_Tower2_NoLimit->SetActive(true);
    m_Tower2_LimitRoot->SetActive(false);
    return;
  }
  m_Tower2_NoLimit->SetActive(false);
  m_Tower2_LimitRoot->SetActive(true);
  // Too many limits for one line switch every cell to the half form and the grid to its second, y,
  // width. If the maximum were 4, four limits would stay full size and five would all be halved.
  const bool half = static_cast<int>(icons->size()) > m_Tower2_LimitMaxCountLine;
  m_Tower2_LimitGrid->cellWidth =
      half ? m_Tower2_LimitGridCellWidth.y : m_Tower2_LimitGridCellWidth.x;
  // Cells are reused from floor to floor. All are switched off first, so going from five limits to
  // three leaves the last two hidden instead of showing old content.
  for (engine::Ref<UISoulTower2Limit>& limit : mTower2LimitObjects) {
    if (limit) limit->SetupActive(false);
  }
  for (size_t i = 0; i < icons->size(); ++i) {
    // A cell is made only where the list is too short or its entry has died; a dead entry is
    // replaced in place, so index and cell keep matching.
    if (i >= mTower2LimitObjects.size() || !mTower2LimitObjects[i]) {
      UISoulTower2Limit* made =
          engine::Instantiate(*m_Tower2_LimitTemplate, &m_Tower2_LimitGrid->transform());
      made->gameObject().set_name("Limit_" + std::to_string(i));
      if (i < mTower2LimitObjects.size()) {
        mTower2LimitObjects[i] = made;
      } else {
        mTower2LimitObjects.emplace_back(made);
      }
    }
    // There may be fewer tooltips than icons, and such a limit gets an empty text.
    mTower2LimitObjects[i]->Setup(half, (*icons)[i],
                                  i < tooltips.size() ? tooltips[i] : std::string());
  }
  // Runs last, when the number of visible cells and the cell width are both final.
  m_Tower2_LimitGrid->Reposition();
}

// ---- enter, sweep, ranking, help
// -----------------------------------------------------------------

void PAGE_SoulTower::OnTower2_EnterClicked() {
  modes::SoundB();
  const SoulTower2Info* row =
      SoulTower2InfoManager::Instance().GetInfoByIntKey(mCurrentSelectedFloor);
  if (row == nullptr) return;
  // This only checks that there is enough TP; nothing is deducted in this method.
  if (!PlayerData::Instance().CheckEnoughPoint(ePOINT_TYPE::TP, row->UseTP, nullptr,
                                               ePointMixDisableContents::SoultowerEnter)) {
    return;
  }
  PlayerSoulTowerData& towers = Towers();
  // The floor and its cards are stored before the page changes, since PAGE_Support is told only
  // the battle mode. With no card list for the floor, an empty one is stored, which also clears
  // the choice from an earlier floor.
  towers.LAST_SELECTED_TOWER_2_FLOOR = mCurrentSelectedFloor;
  towers.LAST_SELECTED_TOWER_2_CARDIDNS =
      towers.Tower2_GetFloorCardIdns(mCurrentSelectedFloor, true).value_or(std::vector<int32_t>{});
  if (GameMain* main = GameMain::Instance())
    main->LoadPage("PAGE_Support", {eBattleMode::SoulTower2});
}

void PAGE_SoulTower::OnTower2_SweepEnterClicked() {
  modes::SoundB();
  const SoulTower2Info* row =
      SoulTower2InfoManager::Instance().GetInfoByIntKey(mCurrentSelectedFloor);
  if (row == nullptr) return;
  PlayerData& account = PlayerData::Instance();
  // Three conditions are tested in turn, TP, stars and sweep tickets, and the first that fails
  // ends the click before any lock is taken.
  if (!account.CheckEnoughPoint(ePOINT_TYPE::TP, row->UseTP, nullptr,
                                ePointMixDisableContents::SoultowerEnter))
    return;
  const CS_SoulTower2_FloorData* data = FloorData(mCurrentSelectedFloor);
  const int needed = Towers().Tower2_Config().sweep_enable_clear_star_count;
  // Repeats the test that shows the button, this time on the current data; a floor without data
  // counts as zero stars and leads to the toast.
  if ((data != nullptr ? data->clear_star : 0) < needed) {
    modes::Toast("PAGE_SoulTower_Tower2_SweepWarning", needed);
    return;
  }
  if (!account.CheckEnoughPoint(ePOINT_TYPE::SweepTicket, row->UseSweep, nullptr,
                                ePointMixDisableContents::SoultowerEnter)) {
    return;
  }
  modes::Lock();
  C2G_SoulTower_2_BattleSweep request;
  request.sweep_count = 1;
  request.floor = mCurrentSelectedFloor;
  // The answer can arrive after the page has closed, so the callback holds a reference it can
  // test.
  engine::Ref<PAGE_SoulTower> self(this);
  const bool sent =
      PlayerNetwork::SendAwaited<C2G_SoulTower_2_BattleSweep, G2C_SoulTower_2_BattleSweepAck>(
          request, [self](const G2C_SoulTower_2_BattleSweepAck& ack) {
            // Unlocks before testing the page: otherwise a page closed in the meantime would leave
            // the lock in place.
            modes::Unlock();
            if (self)
              self->OnSweepAnswer(ack.floor,
                                  ack.real_reward_list.value_or(std::vector<CS_RewardData>{}),
                                  ack.reward_apply_data);
          });
  // Nothing was sent, so no answer will release the lock.
  if (!sent) modes::Unlock();
}

void PAGE_SoulTower::OnSweepAnswer(int32_t floor, std::vector<CS_RewardData> rewards,
                                   std::optional<CS_RewardApplyData> delta) {
  // Looked up after the answer, by the floor it names and not by the current selection. If there
  // is no data, the popup gets an empty record.
  const CS_SoulTower2_FloorData* data = FloorData(floor);
  auto result = std::make_unique<Popup_SoulTower2Property>(
      false, data != nullptr ? *data : CS_SoulTower2_FloorData{});
  result->m_IsSweep = true;
  result->m_RewardList = std::move(rewards);
  result->m_RewardApplyData = std::move(delta);
  engine::Ref<PAGE_SoulTower> self(this);
  // When the popup calls back, the panel is rebuilt for the floor selected at that moment, so the
  // stars, defeat count and buttons follow the new data.
  result->m_Callback = [self](int, const ValueArray&) {
    if (self) self->Tower2_InfoUpdateFloor(self->mCurrentSelectedFloor);
  };
  POPUP_BattleResult::OpenPopup(std::move(result));
}

void PAGE_SoulTower::OnTower2_RankingClicked() {
  modes::SoundA();
  modes::Lock();
  C2G_SoulTower_2_FloorRankGet request;
  request.floor = mCurrentSelectedFloor;
  // A copy, so the answer is matched to the floor that was asked for even if the selection
  // changes. The callback uses no page member and so needs no reference to the page.
  const int32_t floor = mCurrentSelectedFloor;
  const bool sent =
      PlayerNetwork::SendAwaited<C2G_SoulTower_2_FloorRankGet, G2C_SoulTower_2_FloorRankGetAck>(
          request, [floor](const G2C_SoulTower_2_FloorRankGetAck&) {
            modes::Unlock();
            // The ranking is read from the player's tower data, not from the answer, whose
            // parameter is unused. Null means there is no ranking to show, and a toast replaces
            // the popup.
            const std::vector<P_SoulTower2FloorRankData>* ranks =
                Towers().Tower2_GetFloorRank(floor);
            if (ranks == nullptr) {
              modes::Toast("PAGE_SoulTower_Tower2_RankEmpty");
              return;
            }
            POPUP_SoulTowerFloorRank::OpenPopupTower2(floor, *ranks);
          });
  if (!sent) modes::Unlock();
}

void PAGE_SoulTower::OnTower2_HelpTooltipClicked() {
  modes::SoundTooltip();
  const SoulTower2Info* row =
      SoulTower2InfoManager::Instance().GetInfoByIntKey(mCurrentSelectedFloor);
  const CS_PointChargeConfig* charge =
      PlayerData::Instance().GetPointChargetConfig(ePOINT_TYPE::TP);
  int n = 1;
  std::string text;
  std::string separator;
  // Needs both a TP cost on this floor and a recharge rule. The recharge time is divided by 60 for
  // the text, so 300 appears as 5.
  if (row != nullptr && row->UseTP > 0 && charge != nullptr) {
    text = GlobalData::GetLocalizeText("PAGE_SoulTower_Tower2_HelpTooltip_TP", 1,
                                       charge->auto_charge_time / 60, charge->auto_charge_count);
    separator = "\n";
    n = 2;
  }
  text += separator + GlobalData::GetLocalizeText("PAGE_SoulTower_Tower2_HelpTooltip", n);
  const int stars = Towers().Tower2_Config().sweep_enable_clear_star_count;
  // A star requirement of zero drops the sweep line.
  if (stars != 0)
    text += separator +
            GlobalData::GetLocalizeText("PAGE_SoulTower_Tower2_HelpTooltip_Sweep", n + 1, stars);
  if (TooltipManager* tooltips = TooltipManager::Instance())
    tooltips->ShowHelpTooltip(text, m_Tower2_HelpTooltipTarget.get());
}

void PAGE_SoulTower::OnTower2_HelpTooltipBonusFunctionClicked() {
  modes::SoundTooltip();
  std::string text = GlobalData::GetLocalizeText("PAGE_SoulTower_Tower2_HelpTooltip_DefeatBuff");
  const int32_t max = Towers().Tower2_Config().max_defeat_buff_count;
  // The stack limit is mentioned only if the config sets one above zero.
  if (max > 0) {
    text.push_back('\n');
    text += GlobalData::GetLocalizeText(
        "PAGE_SoulTower_Tower2_HelpTooltip_DefeatBuffLimitStackCount", 2, max);
  }
  if (TooltipManager* tooltips = TooltipManager::Instance())
    tooltips->ShowHelpTooltip(text, m_Tower2_DefeatBuffTitle.get());
}

// ---- effects
// -------------------------------------------------------------------------------------

void PAGE_SoulTower::UpdateEffects() {
  // Uses unscaled time, so the effects keep their pace when the game's time scale changes. The two
  // countdowns are independent, and an empty effect id switches its own off.
  const float dt = engine::Time::unscaledDeltaTime();
  if (!mBGEffectId.empty()) {
    mBGEffectDelay -= dt;
    if (mBGEffectDelay <= 0.0f) {
      SoundPort::Get().PlayEffectEmitterStaticName(mBGEffectId, "Act");
      // A new random delay starts after each play; time by which the old one was overrun is not
      // carried over.
      mBGEffectDelay = Draw(m_BGEffectDelayTimeMinMax);
    }
  }
  if (!mTowerEffectId.empty()) {
    mTowerEffectDelay -= dt;
    if (mTowerEffectDelay <= 0.0f) {
      UI_SoulTower* tower = mUITower2.get();
      // This effect is played as a clone and given the tower's bottom anchor, while the background
      // one above is played by name alone. Without a tower it gets null for the anchor.
      SoundPort::Get().PlayEffectEmitterClone(
          mTowerEffectId, "Act", 1.0f,
          tower != nullptr ? &tower->m_TowerBottomAnchor->gameObject() : nullptr, nullptr);
      mTowerEffectDelay = Draw(m_TowerEffectDelayTimeMinMax);
    }
  }
}

void PAGE_SoulTower::OnChangeBattleBuffCallback(UIDraggablePanel2::Rows rows) {
  // The list may ask for rows before a floor with buffs has been chosen.
  if (!mDefeatBuffList) return;
  for (DP2ListItemBase* row : rows) {
    const int index = row->Index();
    // Skips rows that are up to date and rows whose index lies outside the current buffs, which
    // guards the lookup below.
    if (!row->NeedRefresh || index < 0 || index >= static_cast<int>(mDefeatBuffList->size()))
      continue;
    if (auto* buff = row->ItemComponent<UISoulTower2DefeatBuffContent>()) {
      const CS_DeckBuffFuctionData& data = (*mDefeatBuffList)[static_cast<size_t>(index)];
      buff->Setup(data.func_type, data.func_value);
    }
  }
}

void PAGE_SoulTower::OnUnInitBattleBuffCallback(UIDraggablePanel2::Rows rows) {
  // Every row handed in is released whatever its index, because the buff list may already belong
  // to another floor.
  for (DP2ListItemBase* row : rows) {
    if (auto* buff = row->ItemComponent<UISoulTower2DefeatBuffContent>()) buff->UnInit();
  }
}
