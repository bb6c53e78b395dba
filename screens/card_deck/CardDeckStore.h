#pragma once
// Where a battle mode keeps its decks: the game server's decks (changed only by its answers), the
// saved decks of the device (arena, event dungeon, soul tower, training centre, written with the
// save file) or the soul tower 2 list (one deck in memory).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "net/messages/Enums.h"
#include "player/SaveData.h"

struct C2G_CardDeckSet;
struct G2C_CardDeckSetAck;

namespace card_decks {

// The mode's decks are the device's or the tower 2 list, not the server's.
bool IsLocal(eBattleMode mode);
// The mode's decks are written to the save file.
bool IsSaved(eBattleMode mode);
// How many decks the mode has, and how many slots each.
int32_t DeckCount(eBattleMode mode);
int32_t SlotCount(eBattleMode mode);
// The card idns of a local deck, slot n at entry n - 1; null for the server's decks and for a saved
// deck that does not exist.
std::vector<int32_t>* LocalList(eBattleMode mode, uint8_t deck);
// The device's saved deck of a mode that saves its decks; null otherwise and for a deck that does
// not exist.
SaveUserData::SaveDeckData* SavedDeck(eBattleMode mode, uint8_t deck);
// The deck's name: the saved deck's, the server deck's (or "COMMON_EmptyDeckName"); empty for tower
// 2 and for a deck that does not exist.
std::string DeckName(eBattleMode mode, uint8_t deck);
// Writes the save file for modes whose decks it holds.
void Save(eBattleMode mode);
// The deck number the deck pages remember for a mode: the soul tower's and the event dungeon's own,
// none for tower 2 (always deck 1), and the general one for every other mode, the arena and the
// training centre included (their own screens keep their numbers themselves).
uint8_t LastSelected(eBattleMode mode);
void SetLastSelected(eBattleMode mode, uint8_t deck);
// A remembered number of 0 or above the mode's decks becomes 1 (the server decks' count for the
// general number); tower 2 keeps nothing to repair.
void RepairLastSelected(eBattleMode mode);
// Sends one slot change of a server deck; false when it cannot be sent. The network handler writes
// the answer's card into the slot, so the answer to a take-out empties that slot again before the
// caller hears it, whichever card the answer names.
bool SendDeckSet(const C2G_CardDeckSet& request,
                 std::function<void(const G2C_CardDeckSetAck&)> answered);

}  // namespace card_decks
