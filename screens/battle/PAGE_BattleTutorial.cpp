// The first battles' tutorial inside the routines: the guides and talks when an own card opens
// its command bar (the prologue's skill guides, the basic guide's skill steps, the auto-battle
// guide), the prologue talks and the basic guide's buff step once a skill has fired, and the
// arena lesson's talks and pointers over the arena panel on its first own turn.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "battle/engine/ActiveSkillBase.h"
#include "battle/engine/Battle.h"
#include "battle/engine/BattleData.h"
#include "battle/engine/Buff.h"
#include "battle/engine/Card.h"
#include "engine/render/Camera.h"
#include "framework/core/WaitEventDelegate.h"
#include "net/dispatch/NetworkContent.h"
#include "net/messages/ContentMessages.h"
#include "player/SaveData.h"
#include "screens/battle/PAGE_Battle.h"
#include "screens/battle_hud/UIBattle_Buff.h"
#include "screens/battle_hud/UIBattle_Card.h"
#include "screens/battle_hud/UIBattle_Command.h"
#include "screens/battle_hud/UIBattle_Deck.h"
#include "screens/battle_hud/UIBattle_UI.h"
#include "screens/battle_hud/UIBattle_VSUser.h"
#include "ui/DialoguePort.h"

// Drives the tutorial as a chain of step strings in BattleData, PrologSceneStep for the prologue
// and GuideSceneStep for the basic and auto-battle guides. A hook compares the current string,
// shows a talk or pointer and writes the next string, which a different hook then picks up. The
// basic guide runs 301_0, 301_1, 301_2, 301_3, 301_4, 302_0, 302_1 across the activation, command,
// talk-end and skill-fired hooks. Coroutine hooks hold the battle by polling a wait once per
// frame, while the others chain through callbacks that check the page still exists. The arena
// lesson keeps no step string and is ordered by its talk numbers alone.
engine::Task PAGE_Battle::TalkAndWait(int scene, bool battleTalk) {
  DialoguePort& dialogue = DialoguePort::Get();
  if (!dialogue.Exists()) co_return;  // no tutorial on this page: no talk shows
  // The talk holds the wait, without time-out, until it ends: the player reads at their own pace.
  std::shared_ptr<WaitEventDelegate> talk = WaitEventDelegate::POP();
  dialogue.TalkWait(scene, talk, true, true, battleTalk);
  while (talk->IsWaitting()) co_await engine::NextFrame{};
  WaitEventDelegate::Release(std::move(talk));
}

// Points at a skill's button and returns true only once the guide has been requested. Callers
// advance their step on true alone, so a missing row or button leaves the step as it is and a
// later activation tries again.
bool PAGE_Battle::ShowSkillButtonGuide(int scene, int step) {
  DialoguePort& dialogue = DialoguePort::Get();
  const std::optional<DialoguePort::GuideValues> row = dialogue.GetDialogueGuide(scene, step);
  if (!row || !m_CommandContainer) return false;
  // The row's GuideValue is taken as the skill to look up in the command bar.
  UIBattle_Command* button = m_CommandContainer->FindSkillCommand(row->GuideValue);
  if (button == nullptr) return false;
  dialogue.Guide(scene, step, &button->gameObject(), false);
  return true;
}

engine::Task PAGE_Battle::ActivationGuideSteps() {
  if (mBattle == nullptr) co_return;
  BattleData& data = BattleData::Instance();
  if (mBattle->mBattleMode == eBattleMode::Prolog) {
    // A reference into BattleData, so the assignments below change the shared step that the other
    // hooks read.
    std::string& step = data.PrologSceneStep;
    if (step == "103_0") {
      if (ShowSkillButtonGuide(103, 1)) step = "103_1";
    } else if (step == "103_2_1") {
      if (ShowSkillButtonGuide(103, 3)) step = "103_3";
    } else if (step == "103_5") {
      // The talk has to end before the pointer opens. The step stays 103_5 until the button is
      // found, so a call that finds none leaves the whole stage to be entered again.
      co_await TalkAndWait(104);
      if (ShowSkillButtonGuide(104, 1)) step = "104_1";
    }
  } else if (IsBasicGuideEnable(2)) {
    std::string& step = data.GuideSceneStep;
    if (step == "301_0") {
      if (ShowSkillButtonGuide(301, 1)) step = "301_1";
    } else if (step == "301_3") {
      if (ShowSkillButtonGuide(301, 4)) step = "301_4";
    }
  }
  // Tested apart from the branches above, because the auto-battle guide has its own condition and
  // may follow either of them in the same call.
  if (data.GuideSceneStep == "341_0" && IsAutoBattleGuideEnable()) {
    // The guide asks for the auto button itself: auto is off and locked until it is tapped.
    mIsCurrentAutoBattle = false;
    SaveData::Instance().SetAutoBattle(mBattle->mBattleMode, false);
    // The flag is added with a bitwise or, so the battle's other flags survive. The casts are
    // needed because the result of the or is an integer.
    mBattle->mBattleFlags =
        static_cast<eBattleFlags>(static_cast<std::int32_t>(mBattle->mBattleFlags) |
                                  static_cast<std::int32_t>(eBattleFlags::CannotAuto));
    if (m_BattleUI) m_BattleUI->AutoButtonUpdateAll();
    // Written before the talk is awaited: a second activation during the talk no longer matches
    // 341_0 and cannot start the guide twice.
    data.GuideSceneStep = "341_1";
    co_await TalkAndWait(341);
    // Only now is the button shown for the guide's tap.
    if (m_BattleUI) m_BattleUI->AutoButtonUpdateAll();
    UISpriteMulti* autoButton = m_BattleUI ? m_BattleUI->m_Menus.m_AutoBtnSprite.get() : nullptr;
    DialoguePort::Get().Guide(341, 1, autoButton != nullptr ? &autoButton->gameObject() : nullptr,
                              false);
  }
}

// Runs the talk or buff pointer due after a skill. The wait belongs to the caller and is captured
// as a raw pointer by the guide's callback, so it must outlive that callback; this coroutine does
// not finish while the wait is still held.
engine::Task PAGE_Battle::FireSkillGuideSteps(WaitEventDelegate* wait) {
  if (mBattle == nullptr) co_return;
  BattleData& data = BattleData::Instance();
  if (mBattle->mBattleMode == eBattleMode::Prolog) {
    std::string& step = data.PrologSceneStep;
    // One prologue transition: at step "at", play "talk", then store "then".
    struct Next {
      const char* at;
      int talk;
      const char* then;
    };
    // For example, 101_1 plays talk 102 and stores 102_0, which is the step PrologAIFireScript
    // looks for when it picks the next scripted skill.
    static constexpr Next kTalks[] = {
        {"101_1", 102, "102_0"}, {"102_1", 103, "103_0"}, {"104_2", 105, "105_0"}};
    for (const Next& next : kTalks) {
      if (step != next.at) continue;
      co_await TalkAndWait(next.talk);
      // Stored after the talk has ended, so the hooks that look for the new step stay quiet while
      // the player is still reading.
      step = next.then;
      break;
    }
  }
  if (!IsBasicGuideEnable(2)) co_return;
  std::string& step = data.GuideSceneStep;
  if (step == "301_2") {
    // Advanced before the icon is searched for. If the buff is not on display, the pointer is
    // skipped but the lesson still goes on to the next skill button.
    step = "301_3";
    const std::optional<DialoguePort::GuideValues> row =
        DialoguePort::Get().GetDialogueGuide(301, 3);
    UIBattle_Buff* icon = nullptr;
    if (row && GetEnemyDeck() != nullptr) {
      // GuideValue names the enemy card and GuideValue2 the buff's function type. The first icon
      // that fits both is used; a matching card without that buff does not end the search.
      for (UIBattle_Card* card : GetEnemyDeck()->GetBattleCards()) {
        if (card == nullptr || card->GetCard() == nullptr ||
            card->GetCard()->m_CardData.card_idn != row->GuideValue) {
          continue;
        }
        for (const auto& buff : card->UIBuffList()) {
          if (buff && static_cast<int>(buff->mBuffFunctionType) == row->GuideValue2) {
            icon = buff.get();
            break;
          }
        }
        // The break above leaves just the buff loop, so the card loop needs its own exit.
        if (icon != nullptr) break;
      }
    }
    // Only a shown guide can end the hold.
    if (icon != nullptr && wait != nullptr && DialoguePort::Get().Exists()) {
      // The battle waits for the player to read the buff, however long that takes.
      wait->IgnoreWaitingTimeout = true;
      // The hold is taken before the guide opens, so the callback's decrement has a count to take
      // back even if it comes at once.
      wait->IncrementWaitCount();
      DialoguePort::Get().GuideWithoutButton(301, 3, icon->transform().position(),
                                             [wait](int, int) {
                                               // The time-out rule is restored before the hold is
                                               // dropped, so the wait is back to normal by the time
                                               // the loop below sees it end.
                                               wait->IgnoreWaitingTimeout = false;
                                               wait->DecrementWaitCount();
                                             });
      while (wait->IsWaitting()) co_await engine::NextFrame{};
    }
  } else if (step == "302_0") {
    // CommandGuideSteps stored 302_0 when it pointed at the second target. This talk closes the
    // chain, as none of the hooks here reacts to 302_1.
    co_await TalkAndWait(302);
    step = "302_1";
  }
}

// ---- the player's side of the guides ----

bool PAGE_Battle::PrologAIFireScript(Card& card, SkillBase*& skill, std::vector<Card*>& targets) {
  // Picks the scripted skill and targets for the acting card in the prologue. True means both
  // outputs were filled; every false return leaves them untouched, so the caller can go on with
  // its own choice.
  if (mBattle == nullptr || mBattle->mBattleMode != eBattleMode::Prolog) return false;
  std::string& step = BattleData::Instance().PrologSceneStep;
  // One scripted shot: the step it answers to, the guide scene whose row 1 describes it, and the
  // step stored afterwards.
  struct Script {
    const char* at;
    int scene;
    const char* then;
    bool wholeDeck;  // every own card; else the one the row names
  };
  static constexpr Script kScripts[] = {{"101_0", 101, "101_1", false},
                                        {"102_0", 102, "102_1", false},
                                        {"105_0", 105, "105_1", true}};
  const Script* script = nullptr;
  for (const Script& s : kScripts) {
    if (step == s.at) script = &s;
  }
  if (script == nullptr) return false;
  step = script->then;  // the script is used once, found or not
  const std::optional<DialoguePort::GuideValues> row =
      DialoguePort::Get().GetDialogueGuide(script->scene, 1);
  if (!row) return false;
  // The columns change meaning with the script. At 101_0, GuideValue is the target card and
  // GuideValue2 the skill; at 105_0 the targets are the whole deck, so GuideValue itself holds the
  // skill.
  const int skillIdn = script->wholeDeck ? row->GuideValue : row->GuideValue2;
  ActiveSkillBase* found = nullptr;
  for (const auto& active : card.mActiveSkillList) {
    if (active && active->Idn() == skillIdn) found = active.get();
  }
  UIBattle_Deck* own = GetSelfDeck();
  if (found == nullptr || own == nullptr) return false;
  std::vector<Card*> picked;
  for (UIBattle_Card* widget : own->GetBattleCards()) {
    Card* target = widget != nullptr ? widget->GetCard() : nullptr;
    if (target == nullptr) continue;
    if (script->wholeDeck || target->m_CardData.card_idn == row->GuideValue)
      picked.push_back(target);
    // A single-target script stops at the first match, so a deck holding the same card twice still
    // yields one target.
    if (!script->wholeDeck && !picked.empty()) break;
  }
  if (picked.empty()) return false;
  skill = found;
  targets = std::move(picked);
  return true;
}

// Once a skill has been chosen in the command bar, points at the enemy card to aim it at. Steps
// move on only when the pointer could be placed, except at 301_1, where the talk's end does it.
void PAGE_Battle::CommandGuideSteps() {
  if (mBattle == nullptr) return;
  BattleData& data = BattleData::Instance();
  DialoguePort& dialogue = DialoguePort::Get();
  if (mBattle->mBattleMode == eBattleMode::Prolog) {
    std::string& step = data.PrologSceneStep;
    const auto onEnemyNamedBy = [&](int scene, int guideStep) -> UIBattle_Card* {
      const std::optional<DialoguePort::GuideValues> row =
          dialogue.GetDialogueGuide(scene, guideStep);
      return row ? FindEnemyCardByIdn(row->GuideValue) : nullptr;
    };
    if (step == "103_1" || step == "103_3") {
      // 103_1 shows guide step 2 and stores 103_2; 103_3 shows guide step 4 and stores 103_4.
      const int guideStep = step == "103_1" ? 2 : 4;
      if (UIBattle_Card* card = onEnemyNamedBy(103, guideStep)) {
        ShowCardGuide(103, guideStep, *card, false);
        step = guideStep == 2 ? "103_2" : "103_4";
      }
    } else if (step == "104_1" && mEnemyTargetedCard != nullptr &&
               dialogue.GetDialogueGuide(104, 2).has_value()) {
      // The pointer goes to the enemy already targeted; the guide row is checked for existence
      // only and does not choose the card.
      ShowCardGuide(104, 2, *mEnemyTargetedCard, true);
      step = "104_2";
    }
    return;
  }
  if (!IsBasicGuideEnable(2)) return;
  std::string& step = data.GuideSceneStep;
  if (step == "301_1") {
    // The step remains 301_1 while the talk runs. OnDialogueTalkFinished stores 301_2 and then
    // places the pointer.
    TalkThenReact(301);
  } else if (step == "301_4") {
    const std::optional<DialoguePort::GuideValues> row = dialogue.GetDialogueGuide(301, 5);
    if (UIBattle_Card* card = row ? FindEnemyCardByIdn(row->GuideValue) : nullptr) {
      ShowCardGuide(301, 5, *card, true);
      step = "302_0";
    }
  }
}

// Continues the lesson by the number of the talk that ended. The arena runs talk 1003, player-time
// pointer, talk 1004, time-gauge pointer, talk 1005, then the empty command.
void PAGE_Battle::OnDialogueTalkFinished(int scene) {
  UIBattle_UIArenaMode* arena = m_BattleUI ? m_BattleUI->ArenaMode() : nullptr;
  if (scene == 301) {
    // Stored even when the card below is not found, since FireSkillGuideSteps needs 301_2 to reach
    // the buff step.
    BattleData::Instance().GuideSceneStep = "301_2";
    const std::optional<DialoguePort::GuideValues> row =
        DialoguePort::Get().GetDialogueGuide(301, 2);
    if (UIBattle_Card* card = row ? FindEnemyCardByIdn(row->GuideValue) : nullptr)
      ShowCardGuide(301, 2, *card, true);
  } else if (scene == 342) {
    SetAutoBattle(true);
  } else if (scene == 1003) {
    ArenaGuideThenTalk(1003, arena != nullptr ? arena->m_guide_playertime.get() : nullptr, 1004);
  } else if (scene == 1004) {
    ArenaGuideThenTalk(1004, arena != nullptr ? arena->m_guide_timegauge.get() : nullptr, 1005);
  } else if (scene == 1005) {
    // The tutorial's own turn is spent on nothing; the server then plays on.
    const Card* owner = mActiveCard != nullptr ? mActiveCard->GetCard() : nullptr;
    // Without an active card or a battle no command goes out, but the forced dialogue step below
    // is still set.
    if (owner != nullptr && mBattle != nullptr) {
      C2CS_BattleCommandSelect command;
      command.battle_mode = mBattle->mBattleMode;
      command.battle_key = mBattle->mBattleKey;
      command.owner_battle_idx = owner->BattleIndex();
      command.owner_card_idx = static_cast<std::uint8_t>(owner->m_Index);
      command.target_battle_idx = 0;
      command.target_card_idx = 0;
      command.command_type = eCOMMAND_TYPE::None;
      command.skill_idx = 0;
      NetworkContent::Instance().SendBattlePacket(command, mBattle->mBattleMode);
    }
    DialoguePort::Get().SetForcedDialogueStep(eFORCED_DIALOGUE_TYPE::PvP_Arena, 2, false);
  }
}

// Starts a talk whose end leads back to OnDialogueTalkFinished. The callback goes through a Ref,
// because the page may be gone by the time the player closes the talk.
void PAGE_Battle::TalkThenReact(int scene) {
  engine::Ref<PAGE_Battle> self(*this);
  DialoguePort::Get().Talk(scene, nullptr, true, true, true, [self](int ended) {
    if (PAGE_Battle* page = self.get()) page->OnDialogueTalkFinished(ended);
  });
}

void PAGE_Battle::ArenaGuideThenTalk(int scene, engine::GameObject* anchor, int nextTalk) {
  if (anchor == nullptr) {
    // No panel to point at: the lesson goes on rather than stalling the battle.
    TalkThenReact(nextTalk);
    return;
  }
  engine::Ref<PAGE_Battle> self(*this);
  DialoguePort::Get().GuideWithoutButton(scene, 1, anchor->transform().position(),
                                         [self, nextTalk](int, int) {
                                           if (PAGE_Battle* page = self.get())
                                             page->TalkThenReact(nextTalk);
                                         });
}

// Returns the first enemy widget showing this card, or null when there is no enemy deck or no
// match; callers then show no pointer.
UIBattle_Card* PAGE_Battle::FindEnemyCardByIdn(int cardIdn) const {
  UIBattle_Deck* enemy = GetEnemyDeck();
  if (enemy == nullptr) return nullptr;
  for (UIBattle_Card* card : enemy->GetBattleCards()) {
    if (card != nullptr && card->GetCard() != nullptr &&
        card->GetCard()->m_CardData.card_idn == cardIdn)
      return card;
  }
  return nullptr;
}

// The offset is the camera's negated position: a camera moved to x = 3 gives x = -3. Without a
// battle camera it is zero.
void PAGE_Battle::ShowCardGuide(int scene, int step, UIBattle_Card& card, bool autoClose) {
  // The pointer stays on the card however the battle camera has moved.
  const engine::Vector3 offset =
      mBattleCamera != nullptr ? -mBattleCamera->transform().position() : engine::Vector3::zero;
  DialoguePort::Get().GuideWithOffset(scene, step, &card.gameObject(), offset, autoClose);
}
