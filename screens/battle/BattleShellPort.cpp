/*
 * Passes the shell's requests on to whatever battle is on the loaded page. Page and battle are
 * looked up afresh on each call, so nothing here holds on to a battle that has ended; with none
 * loaded, queries answer nullopt or 0 and commands do nothing. The log switch is static and needs
 * no page.
 */
#include "screens/battle/BattleShellPort.h"

#include "battle/engine/Battle.h"
#include "battle/engine/Card.h"
#include "battle/engine/CardDeck.h"
#include "screens/battle/PAGE_Battle.h"

namespace {

Battle* PageBattle() {
  PAGE_Battle* page = PAGE_Battle::Current();
  return page != nullptr ? page->GetBattle() : nullptr;
}

}  // namespace

void BattleShellPort::SetBattleLogEnable(bool enable) {
  Battle::BATTLE_LOG_ENABLE = enable;
}

std::optional<eBattleMode> BattleShellPort::CurrentBattleMode() {
  const Battle* battle = PageBattle();
  if (battle == nullptr) return std::nullopt;
  return battle->mBattleMode;
}

int64_t BattleShellPort::CurrentBattleKey() {
  const Battle* battle = PageBattle();
  return battle != nullptr ? battle->mBattleKey : 0;
}

void BattleShellPort::PauseBattle() {
  if (PAGE_Battle* page = PAGE_Battle::Current()) page->DoPause(true);
}

void BattleShellPort::ForcedAllDead(int ownerBattleIndex) {
  Battle* battle = PageBattle();
  if (battle == nullptr) return;
  std::unique_ptr<BattleAction> action = battle->POP_BattleAction();
  action->action_type = eBattleActionType::ForcedAllDead;
  // The index is narrowed to eight bits, so only 0 to 255 survive: 256 would arrive as 0.
  action->owner_battle_index = static_cast<std::uint8_t>(ownerBattleIndex);
  battle->AddBattleAction(std::move(action), false);
}

void BattleShellPort::KillFirstFriendCard() {
  PAGE_Battle* page = PAGE_Battle::Current();
  Battle* battle = PageBattle();
  // The page is required too, since it runs the deck actions once the card is marked dead.
  if (page == nullptr || battle == nullptr || battle->mPlayerCardDeck_1 == nullptr) return;
  CardDeck& deck = *battle->mPlayerCardDeck_1;
  if (deck.mCardList.empty() || !deck.mCardList.front()) return;
  Card& card = *deck.mCardList.front();
  card.SetHP(0, true);
  card.SetDead(nullptr, eBattleAllDeadType::None);
  page->Do_DeckActions();
}
