// The HUD's controls: the pause menu with its confirmation boxes, the skip button of scripted
// battles, and the left-bottom auto, loop, auto-first-skill and speed buttons. What the battle
// and the player's settings allow is checked here; the decision goes to the page.
#include <string>

#include "app/AlarmManager.h"
#include "base/GlobalData.h"
#include "battle/engine/Battle.h"
#include "battle/engine/BattleData.h"
#include "battle/engine/CardDeck.h"
#include "data/DungeonInfo.h"
#include "data/DungeonInfoManager.h"
#include "data/DungeonStageInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/TweenAlpha.h"
#include "kvl/data/Format.h"
#include "player/PlayerData.h"
#include "player/PlayerDuel2Data.h"
#include "player/PlayerDungeonData.h"
#include "screens/battle_hud/UIBattle_UI.h"
#include "screens/home/POPUP_Setting.h"
#include "ui/DialoguePort.h"
#include "ui/POPUP_Message.h"
#include "ui/SoundPort.h"
#include "ui/UIButtonText.h"

namespace {

void ButtonSound() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
}

// Takes null so that callers can pass the get() of an optional ref untested.
void SetAlpha(UIWidget* widget, float alpha) {
  if (widget != nullptr) widget->set_alpha(alpha);
}

void SetTextLook(UILabel* label, bool strong) {
  if (label == nullptr) return;
  label->set_alpha(strong ? 1.0f : 0.5f);
  label->set_effectStyle(strong ? UILabel::Effect::Outline : UILabel::Effect::None);
}

// has_flags is a bit mask. With no config loaded each flag reads as unset, so callers fall to
// their default branch.
bool DungeonConfigHas(eDungeonConfigHasFlag flag) {
  const auto& config = PlayerDungeonData::Instance().DungeonConfig();
  return config &&
         (static_cast<std::int32_t>(config->has_flags) & static_cast<std::int32_t>(flag)) != 0;
}

bool RaidTutorialRunning() {
  return DialoguePort::Get().CheckForcedDialogue(eFORCED_DIALOGUE_TYPE::Raid);
}

// A null battle counts as not finished, so the pause and skip buttons still reach the page when it
// has no battle.
bool FinishedAction(const Battle* battle) {
  return battle != nullptr && battle->CurrentBattleAction == eBattleActionType::BattleFinished;
}

}  // namespace

void UIBattle_UI::Toast(const char* key) const {
  if (AlarmManager* alarms = AlarmManager::Instance()) alarms->Show(key);
}

// ---- the pause menu ----

void UIBattle_UI::InitPauseMenu() {
  // The list is rebuilt at each init. Grid children without a UIButtonText take no index, so the
  // slot numbers used below count buttons in child order, not children.
  mPauseMenuList.clear();
  if (m_Menus.m_PauseMenuGrid) {
    const engine::Transform& grid = m_Menus.m_PauseMenuGrid->transform();
    for (int i = 0; i < grid.childCount(); ++i) {
      if (auto* button = grid.GetChild(i)->gameObject().GetComponent<UIButtonText>())
        mPauseMenuList.emplace_back(button);
    }
  }
  const eBattleMode mode = Mode();
  // Only these three modes offer a retry. OnPauseRetry tests for the same three, so a mode added
  // here needs a branch there too.
  const bool dungeon = mode == eBattleMode::Simulation || mode == eBattleMode::WorldDungeon ||
                       mode == eBattleMode::HeavenialDungeon;
  SetPauseMenuButton(0, true, "Battle_PauseContinue", 0, &UIBattle_UI::OnPauseClose);
  SetPauseMenuButton(1, true, "Battle_PauseExit", 1, &UIBattle_UI::OnPauseExit);
  SetPauseMenuButton(2, dungeon, "Battle_PauseRetry", 4, &UIBattle_UI::OnPauseRetry);
  // Simulation has no settings button; OnPauseSetup refuses that mode as well.
  SetPauseMenuButton(3, mode != eBattleMode::Simulation, "Battle_PauseSetup", 3,
                     &UIBattle_UI::OnPauseSetup);
  if (m_Menus.m_PauseBackground) {
    m_Menus.m_PauseBackground->SetDimensions(m_MainRoot->width(), m_MainRoot->height());
    // The menu starts out hidden by alpha alone. OnPauseClicked raises the background to
    // m_PauseBackgroundAlpha and fades the menu in.
    m_Menus.m_PauseBackground->set_alpha(0.0f);
  }
  SetAlpha(m_Menus.m_PauseMenuParent.get(), 0.0f);
  mIsPause = false;
  if (m_Menus.m_PauseMenuGrid) m_Menus.m_PauseMenuGrid->Reposition();
}

// Fills one slot of the list made by InitPauseMenu, which must have run first. A slot the grid
// doesn't have is skipped, so a menu with fewer buttons still works.
void UIBattle_UI::SetPauseMenuButton(int index, bool enabled, const std::string& textKey,
                                     int iconIndex, void (UIBattle_UI::*handler)()) {
  if (index < 0 || index >= static_cast<int>(mPauseMenuList.size())) return;
  UIButtonText* button = mPauseMenuList[static_cast<std::size_t>(index)].get();
  if (button == nullptr) return;
  if (!enabled) {
    // The callback goes as well as the enabled state, so a handler from an earlier init can't stay
    // attached.
    button->SetCallback(nullptr);
    button->SetEnable(false);
    return;
  }
  button->SetEnable(true);
  button->SetText(textKey);
  button->SetSpriteMultiActiveIcon(iconIndex);
  // The lambda holds a plain this, so the HUD must outlive the buttons' callbacks. The handler is
  // a member pointer, which is why it is called through this.
  button->SetCallback([this, handler] { (this->*handler)(); });
}

// Opens the pause menu. During the basic guide a tap only shows a message, unless the caller
// passes ignoreTutorialCheck to pause anyway.
void UIBattle_UI::OnPauseClicked(bool ignoreTutorialCheck) {
  if (!ignoreTutorialCheck && PlayerData::Instance().IsProgressingBasicGuide()) {
    Toast("Battle_CannotWhenTutorial");
    return;
  }
  ButtonSound();
  // mIsPause is shared with the skip button, so neither can pause a battle that the other already
  // holds. The sound has played by now, so a tap refused here still clicks.
  if (mIsPause || mPageBattle == nullptr || FinishedAction(mPageBattle->GetBattle())) return;
  HideBattleCardInfo();
  mIsPause = true;
  mPageBattle->DoPause(true);
  SetAlpha(m_Menus.m_PauseBackground.get(), m_Menus.m_PauseBackgroundAlpha);
  // The background appears at once, while the menu fades in over 0.2 seconds.
  if (m_Menus.m_PauseMenuParent)
    TweenAlpha::Begin(m_Menus.m_PauseMenuParent->gameObject(), 0.2f, 1.0f);
}

// Undoes OnPauseClicked. The menu's exit and retry paths also come through here before they call
// DoPauseExit, so the page is told to resume first and to leave second.
void UIBattle_UI::OnPauseClose() {
  ButtonSound();
  mIsPause = false;
  SetAlpha(m_Menus.m_PauseBackground.get(), 0.0f);
  if (m_Menus.m_PauseMenuParent)
    TweenAlpha::Begin(m_Menus.m_PauseMenuParent->gameObject(), 0.2f, 0.0f);
  if (mPageBattle != nullptr) mPageBattle->DoPause(false);
}

// Only asks the question; the exit itself happens in AnswerExitBox. The battle stays paused while
// the box is open.
void UIBattle_UI::OnPauseExit() {
  ButtonSound();
  if (PlayerData::Instance().NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::BasicGuide)) {
    Toast("Battle_CannotWhenTutorial");
    return;
  }
  const eBattleMode mode = Mode();
  std::string key = "Battle_BattleQuitMsg";
  if (mode == eBattleMode::Duel2) {
    // A duel that costs nothing on defeat asks as any battle does.
    key = PlayerDuel2Data::Instance().Config().HasFlag(eDuel2ConfigFlag::NoDeadWhenDefeat)
              ? "Battle_BattleQuitMsg"
              : "Battle_BattleQuitDuel2Msg";
  } else if (mode == eBattleMode::GuildRaidBoss2 || mode == eBattleMode::StackDmageRaid) {
    // Both modes share one quit text of their own; modes not named here keep the general one.
    key = "Battle_BattleQuitStackDamageRaidMsg";
  }
  // Comes after the choice by mode because the raid tutorial's text replaces whichever key was
  // picked.
  if (RaidTutorialRunning()) key = "Battle_Tutorial_RaidQuitMsg";
  POPUP_Message::OpenPopup(true, GlobalData::GetLocalizeText(key),
                           {PopupMessageButton(1, "ico_cancel", "POPUP_Cancel", true),
                            PopupMessageButton(2, "ico_ok", "POPUP_OK", true)},
                           [this](int button, const ValueArray&) {
                             // The menu type is fixed when the box opens and is the only thing
                             // that sets this answer apart from the one in OnPauseGotoLobby.
                             AnswerExitBox(button, eBattlePauseMenuType::BattleExit);
                           });
}

// Asks as OnPauseExit does, but without the basic guide check and without texts by mode; only the
// raid tutorial changes the question.
void UIBattle_UI::OnPauseGotoLobby() {
  ButtonSound();
  const std::string key =
      RaidTutorialRunning() ? "Battle_Tutorial_RaidQuitMsg" : "Battle_BattleQuitMsg";
  POPUP_Message::OpenPopup(true, GlobalData::GetLocalizeText(key),
                           {PopupMessageButton(1, "ico_cancel", "POPUP_Cancel", true),
                            PopupMessageButton(2, "ico_ok", "POPUP_OK", true)},
                           [this](int button, const ValueArray&) {
                             AnswerExitBox(button, eBattlePauseMenuType::GotoLobby);
                           });
}

// Shared answer of both exit boxes, whose buttons are numbered 1 for cancel and 2 for OK. Any id
// but 2 returns at once, leaving the pause menu open and the battle paused.
void UIBattle_UI::AnswerExitBox(int buttonId, eBattlePauseMenuType menu) {
  if (buttonId != 2) return;
  if (GlobalData::IsGlobal({eGlobalType::CN, eGlobalType::WL}) && RaidTutorialRunning()) {
    // The raid guide's step is set before the page is told to leave the battle.
    DialoguePort::Get().SetForcedDialogueStep(eFORCED_DIALOGUE_TYPE::Raid, 1, true);
  }
  // The order matters: closing the menu clears mIsPause and resumes the page, and only then is the
  // page asked to exit.
  OnPauseClose();
  if (mPageBattle != nullptr) mPageBattle->DoPauseExit(menu);
}

// Splits into three paths. Simulation retries at once without a question, a dungeon entered with a
// supporter asks and then skips the checks, and a dungeon without one asks and goes on to
// RetryChecks. In other modes nothing follows the click sound.
void UIBattle_UI::OnPauseRetry() {
  ButtonSound();
  if (PlayerData::Instance().NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::BasicGuide)) {
    Toast("Battle_CannotWhenTutorial");
    return;
  }
  const eBattleMode mode = Mode();
  if (mode == eBattleMode::Simulation) {
    OnPauseClose();
    if (mPageBattle != nullptr) mPageBattle->DoPauseExit(eBattlePauseMenuType::Retry);
    return;
  }
  if (mode != eBattleMode::WorldDungeon && mode != eBattleMode::HeavenialDungeon) return;
  if (BattleData::Instance().LAST_DUNGEON_SUPPORT_TYPE != eSUPPORTER_TYPE::None) {
    // A supporter cannot be taken again: the retry goes without one, and without the SP check.
    POPUP_Message::OpenCancelOkPopup(GlobalData::GetLocalizeText("Battle_BattleQuitRetryCannotMsg"),
                                     [this](int button, const ValueArray&) {
                                       // Here 1 is the answer that retries, unlike the boxes built
                                       // from PopupMessageButton, where 1 is cancel and 2 is OK.
                                       if (button != 1) return;
                                       OnPauseClose();
                                       if (mPageBattle != nullptr)
                                         mPageBattle->DoPauseExit(eBattlePauseMenuType::Retry);
                                     });
    return;
  }
  POPUP_Message::OpenPopup(true, GlobalData::GetLocalizeText("Battle_BattleQuitRetryMsg"),
                           {PopupMessageButton(1, "ico_cancel", "POPUP_Cancel", true),
                            PopupMessageButton(2, "ico_ok", "POPUP_OK", true)},
                           [this](int button, const ValueArray&) {
                             // Cancel leaves the pause menu as it was; OK still has to pass the
                             // play count and SP checks.
                             if (button == 2) RetryChecks();
                           });
}

// Runs from the box's answer, so the page and battle are looked up again instead of being carried
// over from the tap. With no battle or no stage data the retry ends without a message and the
// pause menu stays open.
void UIBattle_UI::RetryChecks() {
  const Battle* battle = mPageBattle != nullptr ? mPageBattle->GetBattle() : nullptr;
  if (battle == nullptr) return;
  PlayerDungeonData& dungeons = PlayerDungeonData::Instance();
  const auto stageIdx = static_cast<std::uint8_t>(battle->DungeonStageIdx);
  const CS_WorldDungeonStageData* stage =
      dungeons.GetStageData(battle->DungeonIDN, stageIdx, battle->DungeonDifficulty);
  if (stage == nullptr) return;
  // The two dungeon kinds have separate daily limits, so the portal has to match the battle's
  // mode.
  const ePORTAL_CONTENS portal = battle->mBattleMode == eBattleMode::HeavenialDungeon
                                     ? ePORTAL_CONTENS::Heavenial
                                     : ePORTAL_CONTENS::WorldDungeon;
  const int dailyMax =
      dungeons.GetDungeonDifficultyDailyMax(portal, battle->DungeonIDN, battle->DungeonDifficulty);
  // The daily limit counts only where IsLimitedEnterCount accepts it. With such a limit of 3, a
  // play count of 2 goes on and a count of 3 is refused.
  if (PlayerDungeonData::IsLimitedEnterCount(dailyMax) && stage->daily_play_count >= dailyMax) {
    Toast("POPUP_BattleResult_NotEnoughPlayCount");
    return;
  }
  // Stays 0 when the dungeon or its stage row isn't found; the point check below still runs, with
  // that cost.
  int cost = 0;
  if (const DungeonInfo* info =
          DungeonInfoManager::Instance().GetInfoByIntKey(battle->DungeonIDN)) {
    if (const DungeonStageInfo* row = info->GetStageInfo(stageIdx)) {
      // GetUseSP is given the SP discount buff type, so the check uses the cost for entering now.
      cost = row->GetUseSP(eGameBuffType::DungeonEnterSPDiscount, battle->DungeonDifficulty);
    }
  }
  PlayerData::Instance().CheckEnoughPoint(
      ePOINT_TYPE::SP, cost,
      [this](int button) {
        // The pause menu closes only once the point check answers 1. Any other answer leaves the
        // player on the menu with the battle paused.
        if (button != 1) return;
        OnPauseClose();
        if (mPageBattle != nullptr) mPageBattle->DoPauseExit(eBattlePauseMenuType::Retry);
      },
      ePointMixDisableContents::WorldDungeonEnter);
}

// Opens the settings over the paused battle: mIsPause is left set, so the player comes back to the
// pause menu.
void UIBattle_UI::OnPauseSetup() {
  ButtonSound();
  if (PlayerData::Instance().NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::BasicGuide)) {
    Toast("Battle_CannotWhenTutorial");
    return;
  }
  if (Mode() != eBattleMode::Simulation) POPUP_Setting::OpenPopup(nullptr);
}

// Pauses under the same conditions as OnPauseClicked but leaves the pause menu and its background
// hidden, as the confirmation box stands in their place.
void UIBattle_UI::OnBattleSkipClicked() {
  ButtonSound();
  if (mIsPause || mPageBattle == nullptr || FinishedAction(mPageBattle->GetBattle())) return;
  HideBattleCardInfo();
  mIsPause = true;
  mPageBattle->DoPause(true);
  POPUP_Message::OpenNoYesPopup(GlobalData::GetLocalizeText("Battle_SkipConfirm"),
                                [this](int button, const ValueArray&) {
                                  // Both answers release the pause first, since no pause menu is
                                  // open from which the player could resume. Only 1 goes on to
                                  // leave the battle.
                                  mIsPause = false;
                                  if (mPageBattle == nullptr) return;
                                  mPageBattle->DoPause(false);
                                  if (button != 1) return;
                                  // The remaining scene steps and the open guide are dropped
                                  // before the exit is requested.
                                  BattleData::Instance().PrologSceneStep.clear();
                                  DialoguePort::Get().CloseGuide(false);
                                  mPageBattle->DoPauseExit(eBattlePauseMenuType::BattleExit);
                                });
}

// ---- auto, loop, auto first skill, speed ----

void UIBattle_UI::AutoButtonUpdateAll() {
  // Redraws the left-bottom buttons from state kept in the battle, the page and BattleData. The
  // auto, loop and first-skill handlers change that state first and then call this. Without a page
  // or battle the buttons stay as they are.
  if (mPageBattle == nullptr) return;
  Battle* battle = mPageBattle->GetBattle();
  if (battle == nullptr) return;
  BattleData& data = BattleData::Instance();
  // L tells whether this battle may loop, P whether looping is switched on, and A whether auto may
  // be tapped. P is kept in BattleData apart from the battle's own rules, so it can be on where L
  // is false; the two are therefore tested together below.
  const bool L = battle->CanLoopBattle();
  const bool P = data.mLoopBattle;
  // The guide's button must take its tap.
  const bool A = battle->CanAutoBattle() || mPageBattle->IsAutoBattleGuideWaiting();
  // Looping needs auto, so it is switched on here. This has to come before autoOn is read, or the
  // buttons would be drawn from the old state.
  if (P && L && !mPageBattle->IsCurrentAutoBattle()) mPageBattle->SetAutoBattle(true);
  const bool autoOn = mPageBattle->IsCurrentAutoBattle();
  const bool firstSkillOn = mPageBattle->IsCurrentAutoFirstSkillBattle();
  // Shown only while auto is running and at least one side of the deck check holds: the battle
  // must permit the option and mPlayerCardDeck_1 must report a first skill to use.
  const bool firstSkillVisible = autoOn && A && battle->CanAutoFirstSkill() &&
                                 battle->mPlayerCardDeck_1 != nullptr &&
                                 battle->mPlayerCardDeck_1->HasExistAutoFirstSkill();
  UI_Menus& m = m_Menus;
  if (m.m_AutoBtnSprite) {
    m.m_AutoBtnSprite->set_alpha(A ? 1.0f : 0.0f);
    // Picture 2 stands for looping, 1 for auto on and 0 for auto off. P is tested first, so
    // looping hides the plain auto picture.
    m.m_AutoBtnSprite->set_activeIndex(P ? 2 : autoOn ? 1 : 0);
  }
  // While looping the text is dimmed even though auto is on, because the auto button ignores taps
  // then.
  SetTextLook(m.m_AutoBtnText.get(), autoOn && !P);
  SetAlpha(m.m_AutoLockIcon.get(), A ? 0.0f : 1.0f);
  if (m.m_LoopBtnSprite) m.m_LoopBtnSprite->set_activeIndex(P && L ? 1 : 0);
  SetTextLook(m.m_LoopBtnText.get(), P && L);
  if (m.m_AutoFirstSkillBtnSprite) {
    m.m_AutoFirstSkillBtnSprite->set_alpha(firstSkillVisible ? 1.0f : 0.0f);
    m.m_AutoFirstSkillBtnSprite->set_activeIndex(!firstSkillOn ? 0 : P && L ? 2 : 1);
  }
  SetAlpha(m.m_AutoFirstSkillIcon.get(), firstSkillOn ? 1.0f : 0.6f);
  // Passing the current index redraws the speed button without stepping it. It must follow the
  // SetAutoBattle call above, because whether speed is allowed can depend on auto being on.
  UpdateBattleSpeed(mPageBattle->CurrentBattleSpeedIdx());
  if (L) {
    if (m.m_LoopBtnSprite) m.m_LoopBtnSprite->set_alpha(1.0f);
    if (P) {
      // Looping locks the auto button even where auto is allowed, so this overrides the alpha set
      // from A above.
      SetAlpha(m.m_AutoLockIcon.get(), 1.0f);
      SetAlpha(m.m_LoopInfo.get(), 1.0f);
      const int sp = PlayerData::Instance().GetPoint(ePOINT_TYPE::SP);
      const int cost = PlayerDungeonData::Instance().LAST_SELECTED_STAGE_COST;
      if (m.m_SPCountText) m.m_SPCountText->set_text(KVL::Format("{0:n0}", sp));
      // Whole runs the SP still pays for: 95 SP at a cost of 10 shows 9. A cost of 0 shows 0,
      // which also avoids dividing by zero.
      if (m.m_LoopCountText)
        m.m_LoopCountText->set_text(KVL::Format("{0:n0}", cost != 0 ? sp / cost : 0));
    } else {
      SetAlpha(m.m_LoopInfo.get(), 0.0f);
    }
    SetAlpha(m.m_LoopLockIcon.get(), 0.0f);
  } else {
    if (m.m_LoopBtnSprite) m.m_LoopBtnSprite->set_alpha(0.0f);
    SetAlpha(m.m_LoopLockIcon.get(), 1.0f);
    SetAlpha(m.m_LoopInfo.get(), 0.0f);
  }
  const eBattleMode mode = battle->mBattleMode;
  // With this flag set, dungeons keep both buttons visible even when locked, so a tap can explain
  // why. It must stay after the alphas set above and before the active states, which are taken
  // from those alphas.
  if ((mode == eBattleMode::WorldDungeon || mode == eBattleMode::HeavenialDungeon) &&
      DungeonConfigHas(eDungeonConfigHasFlag::ButtonShowAlways)) {
    if (m.m_AutoBtnSprite) m.m_AutoBtnSprite->set_alpha(1.0f);
    if (m.m_LoopBtnSprite) m.m_LoopBtnSprite->set_alpha(1.0f);
  }
  // A button hidden by its alpha takes no touches; the first-skill button hides by alpha alone.
  if (m.m_AutoBtnSprite) m.m_AutoBtnSprite->gameObject().SetActive(m.m_AutoBtnSprite->alpha() > 0);
  if (m.m_LoopBtnSprite) m.m_LoopBtnSprite->gameObject().SetActive(m.m_LoopBtnSprite->alpha() > 0);
  // Laid out last, once it is settled which buttons are active.
  if (m.m_LB_buttons_grid) m.m_LB_buttons_grid->Reposition();
}

void UIBattle_UI::OnAutoBattleClicked() {
  // Looping holds auto on, so taps are ignored without even a sound until looping is switched off.
  if (BattleData::Instance().mLoopBattle || mPageBattle == nullptr) return;
  ButtonSound();
  Battle* battle = mPageBattle->GetBattle();
  if (battle == nullptr) return;
  // The auto-battle guide's tap turns auto on, though the battle itself keeps auto locked.
  const bool guided = mPageBattle->IsAutoBattleGuideWaiting();
  if (guided || battle->CanAutoBattle()) {
    // A guided tap can only turn auto on; otherwise the tap toggles it. With auto already on, a
    // guided tap leaves it on and a plain one turns it off.
    mPageBattle->SetAutoBattle(guided || !mPageBattle->IsCurrentAutoBattle());
    AutoButtonUpdateAll();
    mPageBattle->Send2ServerAutoBattle(false);
    return;
  }
  // Auto is locked from here on, and the message depends on the mode. Modes not listed give only
  // the click sound.
  switch (battle->mBattleMode) {
    case eBattleMode::Simulation:
    case eBattleMode::WorldDungeon:
    case eBattleMode::HeavenialDungeon:
      Toast(DungeonConfigHas(eDungeonConfigHasFlag::AutoUnlockWhenStageClear)
                ? "Battle_CannotAutoAlarm_WorldDungeon"
                : "Battle_CannotWhenTutorial");
      break;
    case eBattleMode::Duel:
    case eBattleMode::Duel2:
      Toast("Battle_CannotAutoAlarm_Duel");
      break;
    case eBattleMode::Arena:
      Toast("Battle_CannotAutoAlarm_Arena");
      break;
    case eBattleMode::PvPBattle:
      Toast("Battle_CannotAutoAlarm_PvPBattle");
      break;
    case eBattleMode::ArenaLab:
      Toast("Battle_CannotAutoAlarm_ArenaLab");
      break;
    default:
      break;
  }
}

void UIBattle_UI::OnLoopBattleClicked() {
  ButtonSound();
  Battle* battle = mPageBattle != nullptr ? mPageBattle->GetBattle() : nullptr;
  if (battle == nullptr) return;
  if (battle->CanLoopBattle()) {
    // Switching looping on also brings auto on, through the redraw below. Switching it off leaves
    // auto running, since the redraw never turns auto off.
    BattleData::Instance().mLoopBattle = !BattleData::Instance().mLoopBattle;
    AutoButtonUpdateAll();
    return;
  }
  const eBattleMode mode = battle->mBattleMode;
  if (mode != eBattleMode::Simulation && mode != eBattleMode::WorldDungeon &&
      mode != eBattleMode::HeavenialDungeon)
    return;
  // The supporter is named first, because it is reported as the reason even where auto is allowed.
  // After that, CanAutoBattle separates a stage that can't loop from a tutorial lock.
  if (PlayerDungeonData::Instance().LAST_SELECTED_SUPPORT_IDN != 0) {
    Toast("Battle_CannotLoopAlarm_WithSupport");
  } else if (battle->CanAutoBattle()) {
    Toast("Battle_CannotLoopAlarm_WorldDungeon");
  } else {
    Toast("Battle_CannotWhenTutorial");
  }
}

void UIBattle_UI::OnBattleSpeedClicked() {
  ButtonSound();
  // Asks for one step past the current speed without a range check here; the display uses
  // whichever index the page returns.
  if (mPageBattle != nullptr) UpdateBattleSpeed(mPageBattle->CurrentBattleSpeedIdx() + 1);
}

// Serves both the speed button, with a new index, and AutoButtonUpdateAll, with the current one.
// It decides whether speed may be used, applies the index through the page and draws the result.
void UIBattle_UI::UpdateBattleSpeed(int index) {
  if (mPageBattle == nullptr) return;
  Battle* battle = mPageBattle->GetBattle();
  if (battle == nullptr) return;
  UI_Menus& m = m_Menus;
  // CannotSpeed overrules the rest. Without it, speed is open at any time under SpeedWhenNotAuto
  // and otherwise only while auto is on.
  const bool allowed =
      !battle->HasBattleFlag(eBattleFlags::CannotSpeed) &&
      (battle->HasBattleFlag(eBattleFlags::SpeedWhenNotAuto) || mPageBattle->IsCurrentAutoBattle());
  if (m.m_SpeedBtnSprite) m.m_SpeedBtnSprite->set_alpha(allowed ? 1.0f : 0.0f);
  SetAlpha(m.m_SpeedLockIcon.get(), 0.0f);
  if (!allowed) {
    // The index stays: it applies again once speed is allowed.
    BattleData::Instance().UpdateBattleTimeScale(0);
    return;
  }
  if (m.m_SpeedBtnSprite) {
    engine::Transform& button = m.m_SpeedBtnSprite->transform();
    // Both branches place the button, so a change in CanAutoBattle during the battle also brings
    // it back to its stored position.
    if (battle->CanAutoBattle()) {
      button.set_localPosition(mSpeedBtnOrgLocalPosition);
    } else if (m.m_LB_buttons_grid) {
      button.set_position(m.m_LB_buttons_grid->transform().position());
    }
  }
  // The returned index counts from 0. A result of 1 gives the label the number 2 and turns on the
  // first two icons.
  const int shown = mPageBattle->UpdateBattleSpeed(index);
  const bool loop = BattleData::Instance().mLoopBattle;
  if (m.m_SpeedBtnSprite) m.m_SpeedBtnSprite->set_activeIndex(loop ? 2 : shown < 1 ? 0 : 1);
  SetTextLook(m.m_SpeedBtnText.get(), shown >= 1);
  // SetTextLook dims the label at the lowest speed; while looping it is brought back to full
  // alpha, though still without the outline.
  if (loop && m.m_SpeedBtnText) m.m_SpeedBtnText->set_alpha(1.0f);
  if (m.m_SpeedBtnText) {
    m.m_SpeedBtnText->set_text(GlobalData::GetLocalizeText("Battle_SpeedBtn", shown + 1));
  }
  for (int i = 0; i < static_cast<int>(m.m_SpeedIcons.size()); ++i) {
    UIWidget* icon = m.m_SpeedIcons[static_cast<std::size_t>(i)].get();
    if (icon == nullptr) continue;
    icon->gameObject().SetActive(i < shown + 1);
    // Resets the dimming that the end of this method may have given the first icon on an earlier
    // call.
    icon->set_alpha(1.0f);
  }
  if (m.m_SpeedIconGrid) m.m_SpeedIconGrid->Reposition();
  // At the lowest speed without looping one icon is left active, and it is dimmed to match the
  // label.
  if (shown == 0 && !loop && !m.m_SpeedIcons.empty() && m.m_SpeedIcons[0])
    m.m_SpeedIcons[0]->set_alpha(0.5f);
}

void UIBattle_UI::OnAutoFirstSkillClicked() {
  if (mPageBattle == nullptr) return;
  Battle* battle = mPageBattle->GetBattle();
  // A refused tap makes no sound and shows no message, unlike the auto and loop buttons.
  if (battle == nullptr || !battle->CanAutoFirstSkill()) return;
  ButtonSound();
  const bool on = !mPageBattle->IsCurrentAutoFirstSkillBattle();
  // The page keeps the choice, and the switch below passes it on. The first group applies it to
  // mPlayerCardDeck_1 directly, the second sends it to the server instead, and in the remaining
  // modes only the page's setting changes.
  mPageBattle->SetCurrentAutoFirstSkillBattle(on);
  switch (battle->mBattleMode) {
    case eBattleMode::WorldDungeon:
    case eBattleMode::EventDungeon:
    case eBattleMode::SoulTower:
    case eBattleMode::SoulTower2:
    case eBattleMode::RaidGuildCrackBoss:
    case eBattleMode::HeavenialDungeon:
    case eBattleMode::GuildRaidBoss2:
    case eBattleMode::StackDmageRaid:
      if (battle->mPlayerCardDeck_1 != nullptr) battle->mPlayerCardDeck_1->SetupAutoFirstSkill(on);
      break;
    case eBattleMode::Arena:
    case eBattleMode::Raid:
    case eBattleMode::PvPBattle:
    case eBattleMode::ArenaLab:
      mPageBattle->Send2ServerAutoFirstSkill(on);
      break;
    default:
      break;
  }
  AutoButtonUpdateAll();
}
