/*
 * Runs the battle screen's overlay: menu buttons, title and step line, reward counters, play
 * clock, start banner, front-skill text and command alarms. Init stores the page, hides nearly
 * everything and builds the pools and the mode's panel; BattleUIStart then reveals what the mode
 * needs and may start the clock, which Update drives. Nearly every choice hangs on Mode(), read
 * from the page's battle, so Init has to come first. Work for the duel, arena, raid and training
 * modes is handed to panel objects, which are null-checked before use. UnInit empties the pools
 * and drops the page, after which a new Init is needed.
 */
#include "screens/battle_hud/UIBattle_UI.h"

#include <algorithm>

#include "base/TolvTime.h"
#include "base/UIColor.h"
#include "battle/engine/Battle.h"
#include "data/LocalizeText.h"
#include "engine/anim/Animation.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenPosition.h"
#include "framework/core/WaitEventDelegate.h"
#include "framework/media/tween/FlitterMiniContainer.h"
#include "framework/media/widgets/JQNumericMonitoringManager.h"
#include "screens/battle_hud/BattleHudHost.h"
#include "screens/battle_hud/UIBattle_BattleFront.h"
#include "screens/battle_hud/UIBattle_CardReward.h"
#include "screens/battle_hud/UIBattle_Command.h"
#include "screens/battle_hud/UIBattle_LoadingState.h"
#include "screens/battle_hud/UIBattle_UIDuelMode.h"
#include "screens/battle_hud/UIBattle_UIRaidMode.h"
#include "screens/battle_hud/UIBattle_UITrainingCenterMode.h"
#include "screens/battle_hud/UIBattle_VSUser.h"
#include "screens/battle_hud/UI_BattleCardInfo.h"

namespace {

// The modes that show reward counters with the dungeon title. EventDungeon and SoulTower2 stay out
// of it: they show the dungeon info too, but with the reward frames off.
bool IsDungeonGroup(eBattleMode mode) {
  return mode == eBattleMode::Simulation || mode == eBattleMode::WorldDungeon ||
         mode == eBattleMode::HeavenialDungeon;
}

// Picks the modes whose raid panel root SetAlphaUIMode dims. It can't stand in for the list of
// panel clocks in BattleUIStart: plain Raid belongs here but uses the general time frame.
bool IsRaidGroup(eBattleMode mode) {
  return mode == eBattleMode::Raid || mode == eBattleMode::RaidGuildCrackBoss ||
         mode == eBattleMode::GuildRaidBoss2 || mode == eBattleMode::StackDmageRaid;
}

// The modes whose beaten cards drop reward icons.
bool MakesRewardPool(eBattleMode mode) {
  // RaidGuildCrackBoss has a pool for dropped icons although BattleUIStart turns its counter
  // frames off.
  return IsDungeonGroup(mode) || mode == eBattleMode::SoulTower ||
         mode == eBattleMode::RaidGuildCrackBoss;
}

// Many widgets here are optional, so a missing one is skipped instead of being checked at each
// call.
void SetAlpha(const engine::Ref<UIWidget>& widget, float alpha) {
  if (widget) widget->set_alpha(alpha);
}

// The title frame stays 130 wider than its label.
void FitTitleFrame(UIWidget* frame, LocalizeText* title) {
  // The label's width depends on its current text, so this has to run after the text is set: a
  // label 200 wide gives a frame of 330.
  if (frame == nullptr || title == nullptr) return;
  if (auto* label = title->gameObject().GetComponent<UILabel>()) {
    frame->set_width(label->width() + 130);
  }
}

}  // namespace

// Without a page or a battle the answer is Simulation, so such a caller takes the dungeon group's
// branches. Code that needs the battle itself must still check it for null, as UpdateBattleStep
// does.
eBattleMode UIBattle_UI::Mode() const {
  const Battle* battle = mPageBattle != nullptr ? mPageBattle->GetBattle() : nullptr;
  return battle != nullptr ? battle->mBattleMode : eBattleMode::Simulation;
}

void UIBattle_UI::Init(BattleHudHost& page) {
  // Set before anything else, because Mode() reads the battle through it and would otherwise
  // answer Simulation.
  mPageBattle = &page;
  const Battle* battle = page.GetBattle();
  const eBattleMode mode = Mode();
  SetAlpha(m_BattleStart, 0.0f);
  // The whole overlay stays transparent until BattleUIStart fades this parent to 1.
  m_AnchorParent->set_alpha(0.0f);
  for (UISpriteMulti* sprite :
       {m_Menus.m_AutoBtnSprite.get(), m_Menus.m_LoopBtnSprite.get(),
        m_Menus.m_SpeedBtnSprite.get(), m_Menus.m_AutoFirstSkillBtnSprite.get()}) {
    if (sprite != nullptr) sprite->set_alpha(0.0f);
  }
  if (m_Menus.m_AutoBtnSprite) m_Menus.m_AutoBtnSprite->set_activeIndex(0);
  if (m_Menus.m_SpeedBtnSprite)
    mSpeedBtnOrgLocalPosition = m_Menus.m_SpeedBtnSprite->transform().localPosition();
  InitLoadingState(mode);

  // Rewards: counters at 0, and the icon pool where the mode drops rewards.
  SetAlpha(m_Rewards.m_RewardRoot, 0.0f);
  if (m_Rewards.m_RewardGoldText) m_Rewards.m_RewardGoldText->set_text("0");
  if (m_Rewards.m_RewardText) m_Rewards.m_RewardText->set_text("0");
  mGoldValue = 0;
  mRewardItemCountValue = 0;
  mTakeRewardList.clear();
  mTakedHitDropRewardList.clear();
  if (m_Rewards.m_RewardSource) {
    // The source object serves only as the template for the copies and is never shown itself.
    m_Rewards.m_RewardSource->gameObject().SetActive(false);
    // In other modes, or without a root to hold the copies, no pool is made; UnInit checks for
    // that.
    if (MakesRewardPool(mode) && m_Rewards.m_RewardRoot) {
      engine::GameObject* parent = &m_Rewards.m_RewardRoot->gameObject();
      // The factory keeps a raw pointer to the root's object, so that object must outlive the
      // pool. Each copy gets its Init when it is made, matched by the UnInit that is passed to
      // Destroy at the end.
      mBattleRewardPool = std::make_shared<WQX_ComponentPool<UIBattle_CardReward>>(
          &m_Rewards.m_RewardSource->gameObject(),
          [parent](engine::GameObject* source) -> engine::GameObject* {
            engine::GameObject& copy = engine::Instantiate(*source, &parent->transform());
            if (auto* reward = copy.GetComponent<UIBattle_CardReward>()) reward->Init(nullptr);
            return &copy;
          },
          kRewardPoolCount);
    }
  }

  // Comes before the title switch below, since UpdateBattleStep passes the step to the raid or
  // arena panel and skips it when there is none.
  BuildModePanel(mode);
  for (const auto& deck : m_WatingDecks) {
    if (deck) deck->Init();
  }

  // BattleUIStart turns the frame back on for modes that have a time limit and no clock of their
  // own.
  m_TimeFrame->gameObject().SetActive(false);
  m_TimeText->set_text("");
  mMonitorManager = std::make_shared<JQNumericMonitoringManager>();

  // The title and the step line.
  LocalizeText* title = m_DungeonInfo.m_DungeonTitleText.get();
  UIWidget* titleFrame = m_DungeonInfo.m_DungeonTitleFrame.get();
  if (battle != nullptr && title != nullptr) {
    switch (mode) {
      case eBattleMode::Simulation:
      case eBattleMode::WorldDungeon:
      case eBattleMode::HeavenialDungeon: {
        // The callback fits the frame again whenever the title's localized text is updated, since
        // the new words may have another width. It holds raw pointers to the title and its frame,
        // so both must live as long as the callback is set.
        title->SetLocalizeUpdateCallback([titleFrame, title] { FitTitleFrame(titleFrame, title); });
        // The stage is a dash and the index, "-3" for index 3, and is handed over before SetText
        // so that the width measured afterwards includes it.
        std::string stage(1, '-');
        stage += std::to_string(battle->DungeonStageIdx);
        title->SetAddedText(false, std::vector<std::string>{stage});
        title->SetText(battle->DungeonNameKey);
        FitTitleFrame(titleFrame, title);
        UpdateBattleStep(1);
        break;
      }
      case eBattleMode::EventDungeon:
      case eBattleMode::SoulTower2:
        title->SetText(battle->DungeonNameKey);
        FitTitleFrame(titleFrame, title);
        UpdateBattleStep(1);
        break;
      case eBattleMode::SoulTower:
        // The tower's title text is set by UpdateBattleStep, because the stage number is a
        // parameter of it; the callback is therefore registered first, to fit the frame to that
        // text.
        title->SetLocalizeUpdateCallback([titleFrame, title] { FitTitleFrame(titleFrame, title); });
        // A resumed run opens at its stored stage, a fresh one at 1.
        UpdateBattleStep(battle->HasResumeData ? battle->StartSoulTowerStage : 1);
        break;
      case eBattleMode::Arena:
      case eBattleMode::Raid:
      case eBattleMode::RaidGuildCrackBoss:
      case eBattleMode::ArenaLab:
      case eBattleMode::GuildRaidBoss2:
      case eBattleMode::StackDmageRaid:
        UpdateBattleStep(1);
        break;
      default:
        break;
    }
  }
  SetAlpha(m_DungeonInfo.m_DungeonInfoRoot, 0.0f);
  mDungeonInfoEnabled = false;
  SetAlpha(m_FrontSkillInfo.m_FrontSkillTextDeco, 0.0f);
  if (m_FrontSkillInfo.m_FrontSkillText) {
    if (auto* label = m_FrontSkillInfo.m_FrontSkillText->gameObject().GetComponent<UILabel>())
      label->set_alpha(0.0f);
  }
  BuildBattleCardInfo();
  mBattleUIStarted = false;
  mBattleCardInfoEnabled = false;
  BattleCardInfoUpdatePause(false);
  // With the clock off, Update moves the running numbers but leaves the time text alone until
  // BattleUIStart.
  mUITimeUpdateEnabled = false;
  mUITimeUpdateEveryFrame = false;
  mTimeAccumulated = 0;

  m_CommandAlarmSrc->gameObject().SetActive(false);
  engine::GameObject* parent = m_CommandAlarmParent.get();
  // The copies hang under the alarm parent, whose raw pointer the factory dereferences; it must be
  // set here and stay alive until UnInit drops the pool.
  mCommandAlarmPool = std::make_shared<WQX_ComponentPool<UIBattle_CommandAlarm>>(
      &m_CommandAlarmSrc->gameObject(),
      [parent](engine::GameObject* source) -> engine::GameObject* {
        return &engine::Instantiate(*source, &parent->transform());
      },
      kCommandAlarmPoolCount);

  // The menu buttons: the prologue shows none.
  if (m_Menus.m_MenuBtnGrid) {
    UIGrid& grid = *m_Menus.m_MenuBtnGrid;
    const bool vertical = mode == eBattleMode::Duel || mode == eBattleMode::Duel2 ||
                          mode == eBattleMode::Arena || mode == eBattleMode::PvPBattle ||
                          mode == eBattleMode::ArenaLab;
    grid.arrangement = vertical ? UIGrid::Arrangement::Vertical : UIGrid::Arrangement::Horizontal;
    // By object name: down a column in name order, along a row in reverse name order.
    if (vertical) {
      grid.sorting = UIGrid::Sorting::Alphabetic;
    } else {
      grid.sorting = UIGrid::Sorting::Custom;
      // Comparing b with a reverses the order: buttons named 1, 2 and 3 stand as 3, 2, 1. Equal
      // names answer false both ways, as a sort's comparison must.
      grid.onCustomSort = [](const engine::Transform& a, const engine::Transform& b) {
        return b.name() < a.name();
      };
    }
    grid.Reposition();
  }
  if (mode == eBattleMode::Prolog) SetAlpha(m_Menus.m_MenuBtnRoot, 0.0f);
  SetAlpha(m_Menus.m_MenuSkipBtn, 0.0f);
  InitPauseMenu();
  SetAlpha(m_BossAlertWidget, 0.0f);
  m_BattleEventAlarm->Init();
}

// Hands the decks of a new step to the card info, which would otherwise keep those of the step
// before.
void UIBattle_UI::BattleUINextStep(UIBattle_Deck* bottom, UIBattle_Deck* top, int step) {
  if (mUIBattleCardInfo) mUIBattleCardInfo->SetDecks(bottom, top);
  // Only the raid panel opens its steps.
  if (mRaidMode) mRaidMode->BattleStart(top, step);
}

// Reveals the overlay once both decks exist. The mode decides on reward frames, dungeon info and
// clock; the mode's panel is started near the end, after the shared widgets are set.
void UIBattle_UI::BattleUIStart(UIBattle_Deck* bottom, UIBattle_Deck* top) {
  mBattleCardInfoEnabled = true;
  mBattleUIStarted = true;
  if (mUIBattleCardInfo) mUIBattleCardInfo->SetDecks(bottom, top);
  TweenAlpha::Begin(m_AnchorParent->gameObject(), 0.1f, 1.0f);
  AutoButtonUpdateAll();
  // True for modes that show a time even when the battle has no limit: SoulTower and
  // TrainingCenter.
  bool clock = false;
  const eBattleMode mode = Mode();
  const auto setFrames = [this](bool on) {
    if (m_Rewards.m_RewardGoldFrame) m_Rewards.m_RewardGoldFrame->gameObject().SetActive(on);
    if (m_Rewards.m_RewardFrame) m_Rewards.m_RewardFrame->gameObject().SetActive(on);
  };
  if (m_Menus.m_DungeonCondition) m_Menus.m_DungeonCondition->gameObject().SetActive(false);
  if (IsDungeonGroup(mode) || mode == eBattleMode::SoulTower) {
    setFrames(true);
    if (m_Rewards.m_RewardIcon)
      m_Rewards.m_RewardIcon->set_activeIndex(mode == eBattleMode::SoulTower ? 1 : 0);
    clock = mode == eBattleMode::SoulTower;
    SetAlpha(m_DungeonInfo.m_DungeonInfoRoot, 1.0f);
    mDungeonInfoEnabled = true;
  } else {
    setFrames(false);
    if (mode == eBattleMode::EventDungeon || mode == eBattleMode::SoulTower2) {
      SetAlpha(m_DungeonInfo.m_DungeonInfoRoot, 1.0f);
      mDungeonInfoEnabled = true;
    } else if (mode == eBattleMode::TrainingCenter) {
      SetAlpha(m_DungeonInfo.m_DungeonInfoRoot, 0.0f);
      clock = true;
    }
  }
  const Battle* battle = mPageBattle != nullptr ? mPageBattle->GetBattle() : nullptr;
  // Either limit is enough to start the clock; which one is counted is decided by the battle's
  // time type in OnUpdateUIPlayTime.
  const bool limited =
      battle != nullptr && (battle->Timeout_PlayTotal > 0 || battle->Timeout_ActiveTotal > 0);
  if (clock || limited) {
    // These modes write the time into their own panel or the step line, so the general frame stays
    // hidden. The list has to match the cases in OnUpdateUIPlayTime: a mode that falls to the
    // default there writes to m_TimeText, which needs this frame.
    const bool panelClock =
        mode == eBattleMode::SoulTower || mode == eBattleMode::RaidGuildCrackBoss ||
        mode == eBattleMode::GuildRaidBoss2 || mode == eBattleMode::StackDmageRaid ||
        mode == eBattleMode::TrainingCenter;
    if (!panelClock) m_TimeFrame->gameObject().SetActive(true);
    mUITimeUpdateEnabled = true;
    // Writes the time at once; otherwise a clock that ticks by the second would stay blank for its
    // first second.
    OnUpdateUIPlayTime();
  }
  if (!IsDungeonGroup(mode) && mode != eBattleMode::SoulTower) ShowConditionButton();
  // Runs after the frames and the condition button are switched, so the table is laid out from
  // their final state.
  if (m_Menus.m_UITable) m_Menus.m_UITable->Reposition();
  StartModePanel(bottom, top);
  // Both modes have set clock above, so the update is enabled for them; this flag alone would not
  // start it.
  mUITimeUpdateEveryFrame = mode == eBattleMode::SoulTower || mode == eBattleMode::TrainingCenter;
}

// Sends the step to wherever the mode shows it. Modes without a case, such as Simulation and
// Arena, change nothing, so callers need not check the mode first.
void UIBattle_UI::UpdateBattleStep(int enemyStep, int myStep) {
  const Battle* battle = mPageBattle != nullptr ? mPageBattle->GetBattle() : nullptr;
  if (battle == nullptr) return;
  switch (Mode()) {
    case eBattleMode::WorldDungeon:
    case eBattleMode::EventDungeon:
    case eBattleMode::SoulTower2:
    case eBattleMode::HeavenialDungeon:
      if (m_DungeonInfo.m_DungeonStepText) {
        // Step 2 of 5 becomes "2/5" and goes into the localized line as a single parameter.
        const std::string steps =
            std::to_string(enemyStep) + "/" + std::to_string(battle->DungeonStageStepMax);
        m_DungeonInfo.m_DungeonStepText->SetText("Battle_DungeonBattleStep",
                                                 std::vector<LocalizeText::Param>{steps});
      }
      break;
    case eBattleMode::SoulTower:
      if (m_DungeonInfo.m_DungeonTitleText) {
        m_DungeonInfo.m_DungeonTitleText->SetText(battle->DungeonNameKey,
                                                  std::vector<LocalizeText::Param>{enemyStep});
      }
      break;
    case eBattleMode::Raid:
    case eBattleMode::GuildRaidBoss2:
    case eBattleMode::StackDmageRaid:
      if (mRaidMode) mRaidMode->UpdateBattleStep(enemyStep, battle->DungeonStageStepMax);
      break;
    case eBattleMode::RaidGuildCrackBoss:
      // The step shown is fixed at 1, whatever enemyStep says.
      if (mRaidMode) mRaidMode->UpdateBattleStep(1, battle->DungeonStageStepMax);
      break;
    case eBattleMode::ArenaLab:
      // Only a battle with dual decks counts steps here, and it is the one case that uses myStep.
      if (mArenaMode && battle->IsDeckTypeDual) mArenaMode->UpdateBattleStep(enemyStep, myStep);
      break;
    default:
      break;
  }
}

void UIBattle_UI::Update() {
  // Comes before the clock check, so running counters keep moving in battles without a clock.
  if (mMonitorManager) mMonitorManager->Update();
  if (!mUITimeUpdateEnabled) return;
  mTimeAccumulated += engine::Time::deltaTime();
  if (mTimeAccumulated < 1.0f && !mUITimeUpdateEveryFrame) return;
  // The remainder is dropped: after 0.99 s, a frame of 0.03 s triggers the update and counting
  // starts again at 0, not 0.02. The shown time doesn't drift, since it is read from the battle
  // and not summed here.
  mTimeAccumulated = 0.0f;
  OnUpdateUIPlayTime();
}

void UIBattle_UI::OnUpdateUIPlayTime() {
  const Battle* battle = mPageBattle != nullptr ? mPageBattle->GetBattle() : nullptr;
  if (battle == nullptr) return;
  double limit = 0;
  double elapsed = 0;
  // The two play-time types share one limit and differ in whether pauses count as elapsed. Any
  // other type returns before the mode is looked at, so even the panels with their own countdown
  // stay as they are.
  switch (battle->mUITimeType) {
    case eCheckBattleTimeType::PlayTotal:
      limit = battle->Timeout_PlayTotal;
      elapsed = battle->Time_PlayTotal();
      break;
    case eCheckBattleTimeType::PlayTotalIncludePause:
      limit = battle->Timeout_PlayTotal;
      elapsed = battle->Time_PlayTotalIncludePause();
      break;
    case eCheckBattleTimeType::ActiveTime:
      limit = battle->Timeout_ActiveTotal;
      elapsed = battle->Time_ActiveTotal();
      break;
    default:
      return;
  }
  // The raid and training panels count the play time down, whatever the battle's time type.
  const auto playTimeLeft = [battle] {
    // Clamped at 0, so a limit of 180 with 200 s played shows zero and not a negative time.
    return TolvTime::ParserTimeFormat(static_cast<float>(
        std::max(0.0, static_cast<double>(battle->Timeout_PlayTotal) - battle->Time_PlayTotal())));
  };
  switch (Mode()) {
    case eBattleMode::SoulTower:
      // The tower counts up: the time spent, not the time left.
      if (m_DungeonInfo.m_DungeonStepText) {
        m_DungeonInfo.m_DungeonStepText->UpdateText(TolvTime::ParserByMinSec(elapsed, true));
      }
      return;
    case eBattleMode::RaidGuildCrackBoss:
    case eBattleMode::GuildRaidBoss2:
    case eBattleMode::StackDmageRaid:
      // The raid panel shows the clock, with the content's end time.
      if (mRaidMode) mRaidMode->UpdatePlayTime(playTimeLeft());
      return;
    case eBattleMode::TrainingCenter:
      if (mTrainingCenterMode) mTrainingCenterMode->UpdateTime(playTimeLeft());
      return;
    default:
      // The limit and elapsed time picked above are used here: 180 with 61.5 gone leaves 118.5 s.
      m_TimeText->set_text(
          TolvTime::ParserTimeFormat(static_cast<float>(std::max(0.0, limit - elapsed))));
      return;
  }
}

// ---- banners ----

void UIBattle_UI::PlayBattleStart(const std::string& text, WaitEventDelegate* wait,
                                  const std::string& animation) {
  // Shows the banner and makes the caller's wait cover the clip's length. If the animation or the
  // named clip is missing, the text still appears but no wait time is added, so the caller goes on
  // at once.
  if (!m_BattleStart) return;
  if (m_StartText) m_StartText->set_text(text);
  m_BattleStart->set_alpha(1.0f);
  if (auto* anim = m_BattleStart->gameObject().GetComponent<engine::Animation>()) {
    if (const engine::AnimationClip* clip = anim->GetClip(animation)) {
      anim->Play(animation);
      if (wait != nullptr) wait->AddWaitTime(clip->length());
    }
  }
}

void UIBattle_UI::HideBattleStart(WaitEventDelegate* wait, float duration, float delay) {
  if (!m_BattleStart) return;
  TweenAlpha& fade = TweenAlpha::Begin(m_BattleStart->gameObject(), duration, 0.0f);
  if (delay > 0) fade.delay = delay;
  // The wait hangs on the tween's finish callback, unlike PlayBattleStart, which adds a length
  // known in advance.
  WaitEventDelegate::AddWaitCallback(wait, &fade.onFinished);
}

void UIBattle_UI::SetAlphaUIMode(float alpha) {
  const eBattleMode mode = Mode();
  // Without this return TrainingCenter would fall to the last branch and show the dungeon info
  // that BattleUIStart keeps at 0.
  if (mode == eBattleMode::Prolog || mode == eBattleMode::TrainingCenter) return;
  // The duel, arena and raid groups dim their panel's root instead of the dungeon info.
  if (mode == eBattleMode::Duel || mode == eBattleMode::Duel2) {
    if (mDuelMode) SetAlpha(mDuelMode->m_VSRoot, alpha);
  } else if (mode == eBattleMode::Arena || mode == eBattleMode::PvPBattle ||
             mode == eBattleMode::ArenaLab) {
    if (mArenaMode) SetAlpha(mArenaMode->m_Root, alpha);
  } else if (IsRaidGroup(mode)) {
    if (mRaidMode) SetAlpha(mRaidMode->m_Root, alpha);
  } else {
    SetAlpha(m_DungeonInfo.m_DungeonInfoRoot, alpha);
  }
}

void UIBattle_UI::SetTransparentDungeonInfo(bool transparent) {
  // Only modes whose info was turned on in BattleUIStart may fade it; elsewhere the tween back to
  // 1 would reveal a hidden panel.
  if (!mDungeonInfoEnabled || !m_DungeonInfo.m_DungeonInfoRoot) return;
  TweenAlpha::Begin(m_DungeonInfo.m_DungeonInfoRoot->gameObject(),
                    m_FrontSkillInfo.m_FrontSkillTextAnimTime, transparent ? 0.2f : 1.0f);
}

// Slides the front-skill line in from the right edge to the centre, or from where it stands out to
// the left. On hiding, the key and the side are ignored and the old text and colours stay while it
// leaves.
void UIBattle_UI::ActiveFrontSkillText(bool active, const std::string& textKey, bool targetEnemy) {
  UI_FrontSkillInfo& info = m_FrontSkillInfo;
  if (!info.m_FrontSkillText) return;
  if (info.m_FrontSkillTextDecoRoot) {
    engine::Transform& root = info.m_FrontSkillTextDecoRoot->transform();
    engine::Vector3 at = root.localPosition();
    at.y = FrontSkillTextDecoRootTopPosY;
    root.set_localPosition(at);
  }
  UILabel* label = info.m_FrontSkillText->gameObject().GetComponent<UILabel>();
  engine::GameObject& object = info.m_FrontSkillText->gameObject();
  // Half the screen plus the label's full width puts the line well outside: with a root 1280 wide
  // and a label of 300 it enters from 940 and leaves to -940.
  const float half = m_MainRoot->width() * 0.5f;
  if (active) {
    // Set before the width is read below, since the start position depends on the new text's
    // width.
    info.m_FrontSkillText->SetText(textKey);
    if (info.m_FrontSkillBG) {
      info.m_FrontSkillBG->set_color(UIColor::GetColorCode(
          targetEnemy ? "BattleFrontSkillBGEnemy" : "BattleFrontSkillBGFriend"));
    }
    if (label != nullptr) {
      label->set_color(UIColor::GetColorCode(targetEnemy ? "BattleFrontSkillTextEnemy"
                                                         : "BattleFrontSkillTextFriend"));
    }
    const float width = label != nullptr ? static_cast<float>(label->width()) : 0.0f;
    engine::Vector3 from = object.transform().localPosition();
    from.x = half + width;
    object.transform().set_localPosition(from);
    TweenPosition& move =
        TweenPosition::Begin(object, info.m_FrontSkillTextAnimTime, {0, from.y, from.z});
    move.method = UITweener::Method::EaseOut;
    // Set to 0 first so the fade starts from nothing even when an earlier line is still visible.
    if (label != nullptr) label->set_alpha(0.0f);
    TweenAlpha::Begin(object, info.m_FrontSkillTextAnimTime, 1.0f);
    PlayFrontSkillDeco(true);
  } else {
    const float width = label != nullptr ? static_cast<float>(label->width()) : 0.0f;
    const engine::Vector3 at = object.transform().localPosition();
    TweenPosition& move =
        TweenPosition::Begin(object, info.m_FrontSkillTextAnimTime, {-(half + width), at.y, at.z});
    // Speeds up on the way out, where the entry slows down toward the centre.
    move.method = UITweener::Method::EaseIn;
    TweenAlpha::Begin(object, info.m_FrontSkillTextAnimTime, 0.0f);
    PlayFrontSkillDeco(false);
  }
}

void UIBattle_UI::PlayFrontSkillDeco(bool show) {
  UI_FrontSkillInfo& info = m_FrontSkillInfo;
  // With an animation, the clip alone handles showing and hiding; the plain alpha switch is for a
  // layout without one.
  if (FlitterMiniContainer* anim = info.m_FrontSkillTextDecoAnim.get()) {
    anim->Play(show ? "Show" : "Hide");
    return;
  }
  SetAlpha(info.m_FrontSkillTextDeco, show ? 1.0f : 0.0f);
}

// ---- command alarms ----

UIBattle_CommandAlarm* UIBattle_UI::POPCommandAlarm() {
  // Null before Init and after UnInit, so callers have to check the result. An alarm taken here
  // goes back through ReleaseCommandAlarm.
  return mCommandAlarmPool ? mCommandAlarmPool->POP() : nullptr;
}

void UIBattle_UI::ReleaseCommandAlarm(UIBattle_CommandAlarm* alarm) {
  // An alarm handed back after UnInit is ignored, as its pool is gone by then.
  if (alarm != nullptr && mCommandAlarmPool) mCommandAlarmPool->Release(alarm);
}

void UIBattle_UI::UnInit() {
  if (UIBattle_LoadingState* state = LoadingState()) state->UnInit();
  if (mBattleRewardPool) {
    // Icons still in use go back to the pool before it is destroyed, and the list is cleared so
    // that it holds no pointers to destroyed rewards.
    for (UIBattle_CardReward* reward : mTakeRewardList) mBattleRewardPool->Release(reward);
    mTakeRewardList.clear();
    mFlyingRewardCount = 0;
    mBattleRewardPool->Destroy([](UIBattle_CardReward& reward) { reward.UnInit(); });
  }
  mBattleRewardPool.reset();
  if (mCommandAlarmPool) mCommandAlarmPool->Destroy();
  mCommandAlarmPool.reset();
  if (mMonitorManager) mMonitorManager->Clear();
  // With the manager gone and the clock turned off below, a late Update returns without doing
  // anything.
  mMonitorManager.reset();
  ReleaseBattleCardInfo();
  ReleaseModePanel();
  for (const auto& deck : m_WatingDecks) {
    if (deck) deck->UnInit();
  }
  mBattleUIStarted = false;
  mUITimeUpdateEnabled = false;
  // Cleared last: from here on Mode() answers Simulation, whatever the battle was.
  mPageBattle = nullptr;
}
