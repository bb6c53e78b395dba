// The player's commands on the battle page: the command bar's choice (a second tap fires), the
// target marking on the decks, the card taps that pick or fire, and the background tap that
// takes the choice back.
#include "app/AlarmManager.h"
#include "base/GlobalData.h"
#include "battle/engine/ActiveSkillBase.h"
#include "battle/engine/Battle.h"
#include "battle/engine/BattleData.h"
#include "battle/engine/Card.h"
#include "battle/engine/SkillDesign.h"
#include "engine/core/Log.h"
#include "net/dispatch/NetworkContent.h"
#include "net/messages/ContentMessages.h"
#include "net/messages/EnumInfo.h"
#include "screens/battle/PAGE_Battle.h"
#include "screens/battle_hud/UIBattle_Card.h"
#include "screens/battle_hud/UIBattle_Command.h"
#include "screens/battle_hud/UIBattle_Deck.h"
#include "screens/battle_hud/UIBattle_TargetCurve.h"
#include "screens/battle_hud/UIBattle_UI.h"
#include "ui/DialoguePort.h"
#include "ui/SoundPort.h"

namespace {

void TimedToast(const char* key) {
  if (AlarmManager* alarms = AlarmManager::Instance()) alarms->ShowWithTime(0.2f, 0.2f, 0.2f, key);
}

// With these types a tap on any selectable card fires the command, as OnCardSelected does not ask
// for the marked one.
bool HitsAll(eSKILL_TARGET_TYPE type) {
  return type == eSKILL_TARGET_TYPE::Friend_All || type == eSKILL_TARGET_TYPE::Enemy_All;
}

// Attack and defense have fixed targets, while skills and items take theirs from the skill design.
// A missing skill or design gives None, for which OnCommandSelected starts no target marking.
eSKILL_TARGET_TYPE TargetTypeOf(const UIBattle_Command& command) {
  switch (command.CommandType()) {
    case eCOMMAND_TYPE::Attack:
      return eSKILL_TARGET_TYPE::Enemy;
    case eCOMMAND_TYPE::Skill:
    case eCOMMAND_TYPE::UseItem:
      return command.GetSkill() != nullptr && command.GetSkill()->mDesign != nullptr
                 ? command.GetSkill()->mDesign->target
                 : eSKILL_TARGET_TYPE::None;
    case eCOMMAND_TYPE::Defense:
      return eSKILL_TARGET_TYPE::Self;
    default:
      return eSKILL_TARGET_TYPE::None;
  }
}

}  // namespace

void PAGE_Battle::OnCommandSelected(UIBattle_Command& command) {
  // Called ahead of the checks, so the hook hears of a tap even when the command is then refused.
  if (mOnRoutineFinished) mOnRoutineFinished("OnCommandSelected:" + ToName(command.CommandType()));
  if (!mBackgroundClickEnable || !mCommandSelectEnable) return;
  if (mSelectedCommand == &command) {
    CommandFire();  // a second tap fires
    return;
  }
  SoundPort::Get().PlayOneShot("UI_Button_E");
  if (mSelectedCommand != nullptr) mSelectedCommand->SetSelected(false, false);
  mSelectedCommand = &command;
  command.SetSelected(true, false);
  const eSKILL_TARGET_TYPE type = TargetTypeOf(command);
  if (type != eSKILL_TARGET_TYPE::None)
    TargetSelectionActive(mActiveCard, type, command.GetSkill());
  if (command.CommandType() == eCOMMAND_TYPE::Skill) CommandGuideSteps();
}

// Redraws the target marking for a command: the side it aims at is marked, the other side is
// cleared. None clears both decks but leaves the target pointers alone, so the last choice can be
// offered again.
void PAGE_Battle::TargetSelectionActive(UIBattle_Card* owner, eSKILL_TARGET_TYPE type,
                                        const SkillBase* skill) {
  // A current target is remembered, and an empty one is filled from that memory. If A was the
  // target last time and the pointer is null now, A is proposed again; the enemy side below keeps
  // its own memory.
  if (mTargetedCard != nullptr) {
    mPrevTargetedCard = mTargetedCard;
  } else {
    mTargetedCard = mPrevTargetedCard;
  }
  if (mEnemyTargetedCard != nullptr) {
    mPrevEnemyTargetedCard = mEnemyTargetedCard;
  } else {
    mEnemyTargetedCard = mPrevEnemyTargetedCard;
  }
  mLastTargetType = type;
  mTargetedCardAll = false;
  // Every arrow goes off; the new marking draws the ones it needs again.
  for (const auto& curve : mTargetCurveList) {
    if (curve) curve->Activate(false);
  }
  mTargetCurveInfo.m_Draw = false;
  mTargetCurveInfo.m_EndPositions.clear();
  UIBattle_Deck* self = GetSelfDeck();
  UIBattle_Deck* enemy = GetEnemyDeck();
  switch (type) {
    case eSKILL_TARGET_TYPE::Friend:
    case eSKILL_TARGET_TYPE::Friend_All:
      enemy->TargetSelectionActive(eSKILL_TARGET_TYPE::None, owner, nullptr, nullptr);
      // The remembered card is only a proposal: the deck's answer is stored as the target and may
      // be another card or null.
      mTargetedCard = self->TargetSelectionActive(type, owner, skill, mTargetedCard);
      mTargetCardSelectEnable = true;
      break;
    case eSKILL_TARGET_TYPE::Enemy:
    case eSKILL_TARGET_TYPE::Enemy_All:
      self->TargetSelectionActive(eSKILL_TARGET_TYPE::None, owner, nullptr, nullptr);
      mEnemyTargetedCard = enemy->TargetSelectionActive(type, owner, skill, mEnemyTargetedCard);
      mTargetCardSelectEnable = true;
      break;
    case eSKILL_TARGET_TYPE::Self:
      enemy->TargetSelectionActive(eSKILL_TARGET_TYPE::None, owner, nullptr, nullptr);
      // The owner itself is the proposal here. mTargetCardSelectEnable is not raised in this case,
      // so it keeps the value it had.
      mTargetedCard = self->TargetSelectionActive(type, owner, skill, owner);
      break;
    default:
      self->TargetSelectionActive(eSKILL_TARGET_TYPE::None, owner, nullptr, nullptr);
      enemy->TargetSelectionActive(eSKILL_TARGET_TYPE::None, owner, nullptr, nullptr);
      break;
  }
}

// A tap first goes to QueueActiveCardChange, which may use it to change the acting card. Only then
// is it read as a target: tapping the marked card fires, tapping another selectable card moves the
// mark.
void PAGE_Battle::OnCardSelected(UIBattle_Card& card) {
  if (!mBattleClickEnable || !mCardSelectEnable || mIsCurrentAutoBattle) return;
  if (QueueActiveCardChange(card)) return;
  if (mSelectedCommand == nullptr || !mTargetCardSelectEnable) return;
  if (!card.TargetSelectionEnabled()) {
    TimedToast("Battle_InvalidTargetAlarm");
    return;
  }
  const bool hasTarget = mTargetedCard != nullptr || mEnemyTargetedCard != nullptr;
  // A reference, so the new steps assigned below are written straight into BattleData.
  std::string& prologStep = BattleData::Instance().PrologSceneStep;
  const bool prolog = mBattle != nullptr && mBattle->mBattleMode == eBattleMode::Prolog;
  if (hasTarget &&
      (&card == mEnemyTargetedCard || &card == mTargetedCard || HitsAll(mLastTargetType))) {
    if (prolog && prologStep == "103_2") {
      DialoguePort::Get().CloseGuide(false);
      prologStep = "103_2_1";
    }
    CommandFire();
    return;
  }
  // Both marks go off, but only the tapped card's side gets a new pointer. The other side keeps
  // its card, which does no harm to the shot since CommandFire picks the side by target type.
  if (mTargetedCard != nullptr) mTargetedCard->SetTarget(false);
  if (mEnemyTargetedCard != nullptr) mEnemyTargetedCard->SetTarget(false);
  if (card.Battle_Deck() == GetEnemyDeck()) {
    mEnemyTargetedCard = &card;
  } else {
    mTargetedCard = &card;
  }
  card.SetTarget(true);
  // Only the first arrow is bent to the new card; with no arrows drawn there is nothing to move.
  if (!mTargetCurveInfo.m_EndPositions.empty())
    mTargetCurveInfo.m_EndPositions[0] =
        CurveEnd(mTargetCurveInfo.m_BeginPosition, card.WorldPosition());
  if (prolog && prologStep == "103_4") {
    ShowCardGuide(103, 5, card, true);
    prologStep = "103_5";
  }
}

// Fires the selected command at the marked target, by packet in server-run battles and directly on
// the battle otherwise. It then gives up the choice and the active card.
void PAGE_Battle::CommandFire() {
  if (mSelectedCommand == nullptr || mActiveCard == nullptr || mBattle == nullptr) return;
  const eSKILL_TARGET_TYPE type = TargetTypeOf(*mSelectedCommand);
  const bool friendly = type == eSKILL_TARGET_TYPE::Friend ||
                        type == eSKILL_TARGET_TYPE::Friend_All || type == eSKILL_TARGET_TYPE::Self;
  // Self counts as friendly, so a defense uses mTargetedCard, which the Self marking has set. A
  // leftover target on the other side is not looked at.
  UIBattle_Card* target = friendly ? mTargetedCard : mEnemyTargetedCard;
  // Returns before CommandUnSelect, so the command stays selected and the player can still pick a
  // target.
  if (target == nullptr) {
    TimedToast("Battle_TargetEmptyAlarm");
    return;
  }
  // Marked fired: the bar's closing keeps the button in place and plays its fire effect there.
  mSelectedCommand->Fire();
  Card* owner = mActiveCard->GetCard();
  Card* aim = target->GetCard();
  if (mBattle->WithServerSide()) {
    // Nothing is applied here: the server's actions come back through its stream.
    C2CS_BattleCommandSelect command;
    command.battle_mode = mBattle->mBattleMode;
    command.battle_key = mBattle->mBattleKey;
    if (owner != nullptr) {
      command.owner_battle_idx = owner->BattleIndex();
      command.owner_card_idx = static_cast<std::uint8_t>(owner->m_Index);
    }
    if (aim != nullptr) {
      command.target_battle_idx = aim->BattleIndex();
      command.target_card_idx = static_cast<std::uint8_t>(aim->m_Index);
    }
    command.command_type = mSelectedCommand->CommandType();
    const SkillBase* skill = mSelectedCommand->GetSkill();
    // 255 stands for "no skill", since 0 would be read as a skill index.
    command.skill_idx = skill != nullptr ? static_cast<std::uint8_t>(skill->mIndex) : 255;
    NetworkContent::Instance().SendBattlePacket(command, mBattle->mBattleMode);
  } else if (owner != nullptr) {
    switch (mSelectedCommand->CommandType()) {
      case eCOMMAND_TYPE::Attack:
        mBattle->FireAttack(*owner, aim);
        break;
      case eCOMMAND_TYPE::Skill:
      case eCOMMAND_TYPE::UseItem:
        if (mSelectedCommand->GetSkill() != nullptr)
          mBattle->FireSkill(*owner, mSelectedCommand->GetSkill()->mIndex, aim);
        break;
      case eCOMMAND_TYPE::Defense:
        mBattle->FireDefense(*owner);
        break;
      default:
        break;
    }
    // The crack boss's server hears of the fire's damage at once, not at the next second.
    SendSyncDataToServerOneSeconds();
  }
  // Has to come last: it clears mSelectedCommand and mActiveCard, which the code above reads.
  CommandUnSelect();
}

// Ends the card's turn at the command bar. It closes the three gates for commands, background taps
// and target taps, so those taps are ignored until the gates are opened again elsewhere.
void PAGE_Battle::CommandUnSelect() {
  if (mSelectedCommand != nullptr) mSelectedCommand->SetSelected(false, false);
  mSelectedCommand = nullptr;
  // Called while mActiveCard is still set, because the decks receive it as the owner when their
  // marks are cleared.
  TargetSelectionActive(mActiveCard, eSKILL_TARGET_TYPE::None, nullptr);
  mCommandSelectEnable = false;
  mBackgroundClickEnable = false;
  mTargetCardSelectEnable = false;
  mActiveCard = nullptr;
  mTargetedCardAll = false;
  mTargetCurveInfo.m_Draw = false;
}

void PAGE_Battle::ShowBattleCardInfo(UIBattle_Card& card) {
  if (mBattle == nullptr || mBattle->mBattleMode == eBattleMode::Prolog) return;
  if (IsBasicGuideEnable(2) || IsAutoBattleGuideEnable()) return;
  const Card* model = card.GetCard();
  // Cards flagged as hidden open no info window for players; a development build shows it anyway,
  // with a toast to say so.
  if (model != nullptr && model->IsContainSecretValue(eCardSecretValueFlag::BattleCardInfoHidden)) {
    if (!GlobalData::g_IsDevVersion()) return;
    TimedToast("!! DEV VERSION ONLY !!");
  }
  if (m_BattleUI) m_BattleUI->ShowBattleCardInfo(&card);
}

void PAGE_Battle::CardInfoUpdatePause(bool pause) {
  if (m_BattleUI) m_BattleUI->BattleCardInfoUpdatePause(pause);
}

// Null when the panel list is too short or its slot is empty, so callers must check the result.
engine::GameObject* PAGE_Battle::UIFrontPanel() {
  const auto front = static_cast<std::size_t>(Panel_UIFront);
  return front < m_Panels.size() && m_Panels[front] ? &m_Panels[front]->gameObject() : nullptr;
}

void PAGE_Battle::OnBackgroundClicked() {
  // An open info window takes the tap before the checks below, so it can be closed even while
  // battle clicks are disabled.
  if (m_BattleUI && m_BattleUI->IsOpenUIBattleCardInfo()) {
    m_BattleUI->HideBattleCardInfo();
    return;
  }
  if (!mBattleClickEnable || !mBackgroundClickEnable || !mBattleBegin || !mTimePause) return;
  // Battles with this flag hold the player to the chosen command: the tap changes nothing.
  if (mBattle != nullptr && mBattle->HasBattleFlag(eBattleFlags::CannotCommandCancel)) return;
  if (mSelectedCommand == nullptr) return;
  // Does by hand what CommandUnSelect would do only in part: mActiveCard and the gates stay as
  // they are, so another command can be chosen at once.
  mSelectedCommand->SetSelected(false, false);
  TargetSelectionActive(mActiveCard, eSKILL_TARGET_TYPE::None, nullptr);
  mSelectedCommand = nullptr;  // the card keeps its turn
}
