/*
 * Applies deck and offer data from messages to the card, equipment and string tables, which are
 * reached through their singletons and so must be loaded first. CheckCardValid tests exclusions,
 * then the card, then each piece with its jewels, and leaves the verdict on a single equipment row
 * to CheckEquipmentValid. GetCardOfferState is independent of that check: it looks only for the
 * entry that sets a card's growth.
 */
#include "data/CardOfferRules.h"

#include <algorithm>

#include "data/CardInfoManager.h"
#include "data/EquipmentInfoManager.h"
#include "kvl/data/ClientStringData.h"

namespace {

bool Holds(const std::vector<int32_t>& values, int value) {
  return std::find(values.begin(), values.end(), value) != values.end();
}

// The entries of an optional list of offer entries of one reward type.
template <class Entry, class Visit>
bool AnyEntry(const std::optional<std::vector<Entry>>& list, eREWARD_TYPE type, Visit&& visit) {
  // An absent list matches nothing, which lets callers pass static_list without testing it first.
  if (!list) return false;
  // The type is compared first, so visit sees only entries whose values are the kind of number it
  // compares.
  return std::any_of(list->begin(), list->end(),
                     [&](const Entry& entry) { return entry._type == type && visit(entry); });
}

}  // namespace

std::string GetDeckName(const CS_CardDeckData& deck) {
  return deck.deck_name.empty()
             ? KVL::ClientStringData::Instance().GetString("COMMON_EmptyDeckName")
             : deck.deck_name;
}

bool IsSetFullJewels(const CS_CardBaseOfferData_Equip& piece) {
  const EquipmentInfo* info = EquipmentInfoManager::Instance().GetInfoByIntKey(piece.equipment_idn);
  // Equality also covers a piece without jewels: it counts as full when its row has 0 sockets.
  return info != nullptr && info->JewelSlot == piece.GetEquipJewelCount();
}

bool CheckEquipmentValid(const CS_CardEquipOfferData& offer, const EquipmentInfo& equipment) {
  if (!offer.managed_list) return false;
  const bool managed = AnyEntry(offer.managed_list, eREWARD_TYPE::EquipmentGR,
                                [&](const CS_CardEquipOfferManagedData& entry) {
                                  // Value and filter must match within the same entry; the value
                                  // of one entry and the filter of another do not add up to an
                                  // offer.
                                  return Holds(entry.values, equipment.GRValue) &&
                                         equipment.HasManagedFilter(entry.manage_filter);
                                });
  return managed || AnyEntry(offer.static_list, eREWARD_TYPE::EquipmentIDN,
                             [&](const CS_CardEquipOfferStaticData& entry) {
                               return Holds(entry.values, equipment.IDN);
                             });
}

int CheckCardValid(const CS_CardEquipOfferData& offer, const CS_CardBaseOfferData& card) {
  if (offer.exclude_list) {
    // List order decides the code when several exclusions apply. With card 3 listed before jewel
    // 21, card 3 carrying that jewel gives 10; with the entries swapped it gives 20.
    for (const CS_CardEquipOfferExcludeData& exclude : *offer.exclude_list) {
      if (exclude._type == eREWARD_TYPE::EquipmentIDN && card.equipment_list) {
        for (const CS_CardBaseOfferData_Equip& piece : *card.equipment_list) {
          if (Holds(exclude.values, piece.equipment_idn)) return 20;
          if (piece.resource_list) {
            for (const CS_EquipmentResourceData& jewel : *piece.resource_list) {
              // Jewels are rows of the equipment table, so an exclusion by equipment number covers
              // them as well as the pieces.
              if (Holds(exclude.values, jewel.resource_idn)) return 20;
            }
          }
        }
      } else if (exclude._type == eREWARD_TYPE::CardIDN && Holds(exclude.values, card.card_idn)) {
        return 10;
      }
    }
  }
  // Looked up only after the exclusions, so an excluded number without a row gives 10 and not -11.
  const CardInfo* info = CardInfoManager::Instance().GetInfoByIntKey(card.card_idn);
  if (info == nullptr) return -11;
  // Leaves before any piece is looked up, so even a piece without a table row passes here.
  if (!offer.managed_list) return 0;
  const bool offered = AnyEntry(offer.managed_list, eREWARD_TYPE::CardGrade,
                                [&](const CS_CardEquipOfferManagedData& entry) {
                                  return info->HasManagedFilter(entry.manage_filter) &&
                                         Holds(entry.values, info->Grade);
                                }) ||
                       AnyEntry(offer.static_list, eREWARD_TYPE::CardIDN,
                                [&](const CS_CardEquipOfferStaticData& entry) {
                                  return Holds(entry.values, card.card_idn);
                                });
  if (!offered) return 11;
  if (!card.equipment_list) return 0;
  const EquipmentInfoManager& equipments = EquipmentInfoManager::Instance();
  // The first failure ends the walk. A piece is judged before its own jewels, and those before the
  // next piece.
  for (const CS_CardBaseOfferData_Equip& piece : *card.equipment_list) {
    const EquipmentInfo* row = equipments.GetInfoByIntKey(piece.equipment_idn);
    if (row == nullptr) return -21;
    if (!CheckEquipmentValid(offer, *row)) return 21;
    if (!piece.resource_list) continue;
    for (const CS_EquipmentResourceData& jewel : *piece.resource_list) {
      const EquipmentInfo* jewelRow = equipments.GetInfoByIntKey(jewel.resource_idn);
      if (jewelRow == nullptr) return -22;
      // A jewel needs an offer of its own, by its own grade value and filter or its number; an
      // allowed piece does not bring its jewels with it.
      if (!CheckEquipmentValid(offer, *jewelRow)) return 22;
    }
  }
  return 0;
}

void GetCardOfferState(const CS_CardEquipOfferData& offer, int card_idn, int& level, int& enchant,
                       int& enchantplus) {
  // Set before any return, so the outputs hold usable values even for an unknown card.
  level = 1;
  enchant = 0;
  enchantplus = 0;
  const CardInfo* info = CardInfoManager::Instance().GetInfoByIntKey(card_idn);
  if (info == nullptr) return;
  // Static entries are searched first, so one naming the card wins over the managed entry of its
  // grade. Within a list the first match counts.
  if (offer.static_list) {
    for (const CS_CardEquipOfferStaticData& entry : *offer.static_list) {
      if (entry._type == eREWARD_TYPE::CardIDN && Holds(entry.values, card_idn)) {
        level = entry.level;
        enchant = entry.enchant;
        enchantplus = entry.enchantplus;
        return;
      }
    }
  }
  if (offer.managed_list) {
    for (const CS_CardEquipOfferManagedData& entry : *offer.managed_list) {
      if (entry._type == eREWARD_TYPE::CardGrade && Holds(entry.values, info->Grade)) {
        level = entry.level;
        enchant = entry.enchant;
        enchantplus = entry.enchantplus;
        return;
      }
    }
  }
}
