#pragma once
// BattleHudHost: what the battle HUD's widgets ask of the battle page that owns them. The page
// implements it; the widgets reach the page only through these operations, so the HUD does not
// depend on the page's library.
#include <array>
#include <vector>

#include "engine/core/Vector3.h"

class Battle;
class Card;
struct EffectInfo;
namespace engine {
class GameObject;
}
struct CardAction;
class UIBattle_BattleFront;
class UIBattle_Buff;
class UIBattle_BuffEffect;
class UIBattle_Card;
class UIBattle_Command;
class UIBattle_UI;

// How the player left a battle through the pause menu; Continue (0) when it ended by itself.
enum class eBattlePauseMenuType : int {
  Continue = 0,
  BattleExit = 1,
  GotoLobby = 2,
  Retry = 3,
  Setup = 4
};

class BattleHudHost {
 public:
  virtual ~BattleHudHost() = default;

  virtual Battle* GetBattle() = 0;
  // The card widgets stop playing their own pending actions while set.
  virtual bool ActionPause() const = 0;
  virtual bool IsCurrentAutoBattle() const = 0;

  // Touches the widgets pass on.
  virtual void OnCardSelected(UIBattle_Card& card) = 0;
  virtual void OnCommandSelected(UIBattle_Command& command) = 0;
  // A tap on the battle's background (or on a command tooltip's plain text).
  virtual void OnBackgroundClicked() = 0;
  // A held card: the card info window, where the page allows it.
  virtual void ShowBattleCardInfo(UIBattle_Card& card) = 0;

  // A floating text for a card action after `delay` seconds; answers the delay for the next text
  // and sets `forcedWaiting` when the caller must wait for this one.
  virtual float ShowBattleText(UIBattle_Card& card, const CardAction& action, float delay,
                               bool& forcedWaiting) = 0;

  // Pools of the page.
  virtual void PushBattleCard(UIBattle_Card* card) = 0;
  virtual UIBattle_Buff* PopBuff() = 0;
  virtual void PushBuff(UIBattle_Buff* buff) = 0;
  virtual UIBattle_BuffEffect* PopBuffEffect() = 0;
  virtual void PushBuffEffect(UIBattle_BuffEffect* effect) = 0;

  virtual UIBattle_UI* BattleUI() = 0;
  virtual UIBattle_BattleFront* BattleFront() = 0;
  // The panel over the HUD that holds the card info window (null: the HUD itself).
  virtual engine::GameObject* UIFrontPanel() = 0;

  // Loads an effect that a widget is about to play, when the page has not loaded it yet.
  virtual void LoadBattleEffect(const EffectInfo& /*info*/) {}
  // A card widget's death and resurrection, for both decks and the command in hand.
  virtual void OnBattleCardDead(Card* /*card*/) {}
  virtual void OnBattleCardResurrection(Card* /*card*/) {}

  // Draws the target arrows from the acting card to each end point (none: the arrows are hidden).
  virtual void TargetSelection_Draw(const engine::Vector3& begin,
                                    const std::vector<engine::Vector3>& ends) = 0;

  // The starting render queues of the board, enemy-deck, self-deck and board-top panels.
  virtual std::array<int, 4> BoardRenderQueues() const = 0;

  // The player's switches that the HUD's menus hand to the page.
  virtual void DoPause(bool pause) = 0;
  virtual void DoPauseExit(eBattlePauseMenuType menu) = 0;
  virtual void SetAutoBattle(bool on) = 0;
  // The auto-battle guide points at the auto button and waits for its tap, which turns auto on
  // although the battle keeps auto locked.
  virtual bool IsAutoBattleGuideWaiting() const = 0;
  virtual void Send2ServerAutoBattle(bool isBegin) = 0;
  virtual bool IsCurrentAutoFirstSkillBattle() const = 0;
  virtual void SetCurrentAutoFirstSkillBattle(bool on) = 0;
  // Server-run battles tell their server the auto-first-skill switch.
  virtual void Send2ServerAutoFirstSkill(bool /*on*/) {}
  virtual int CurrentBattleSpeedIdx() const = 0;
  // Applies the speed index through the battle data and keeps the index in force.
  virtual int UpdateBattleSpeed(int index) = 0;
};
