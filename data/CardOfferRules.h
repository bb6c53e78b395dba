#pragma once
// The deck and card-offer rules that need the design tables: a deck's shown name, full jewel
// sockets, and whether a chosen card and its equipment are offered (the arena lab's offers by card
// and equipment number, by grade and table filter, and their exclusions).
#include <string>

#include "data/EquipmentInfo.h"
#include "net/messages/CS_CardBaseOfferData.h"
#include "net/messages/CS_CardBaseOfferData_Equip.h"
#include "net/messages/CS_CardDeckData.h"
#include "net/messages/CS_CardEquipOfferData.h"

// The deck's name, or the text of "COMMON_EmptyDeckName" when it has none.
std::string GetDeckName(const CS_CardDeckData& deck);
// The piece's table row exists and has as many jewel sockets as the piece has jewels.
bool IsSetFullJewels(const CS_CardBaseOfferData_Equip& piece);
// 0 when the card and its equipment are allowed. Else, in the order checked: 20 an excluded
// equipment or jewel, 10 an excluded card, -11 no card row, 11 a card not offered, -21/21 a piece
// without a row or not offered, -22/22 a jewel without a row or not offered. Without a managed
// list every existing card that is not excluded is valid, whatever its equipment.
int CheckCardValid(const CS_CardEquipOfferData& offer, const CS_CardBaseOfferData& card);
// An equipment row offered by grade (and filter) or by number; never without a managed list.
bool CheckEquipmentValid(const CS_CardEquipOfferData& offer, const EquipmentInfo& equipment);
// The growth at which an offered card is handed out: level 1, enchant 0 and no enchant plus unless
// a static entry of the card or a managed entry of its grade says otherwise.
void GetCardOfferState(const CS_CardEquipOfferData& offer, int card_idn, int& level, int& enchant,
                       int& enchantplus);
