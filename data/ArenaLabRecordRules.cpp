/*
 * Checks a chosen arena-lab deck against the rules of its season and adds up its mode points.
 * CheckValidCards covers deck groups and offers, and CheckValidMode passes the deck to whichever
 * mode the season has. Grades come from the shared card table, which must be loaded before points
 * are counted. The checks stop at the first failure, so the order of the tests decides which code
 * a deck with several faults gets.
 */
#include "data/ArenaLabRecordRules.h"

#include <algorithm>
#include <cstdint>

#include "data/CardInfoManager.h"
#include "data/CardOfferRules.h"

int CheckValidCards(const CS_ArenaLabSeasonData& season,
                    const std::vector<CS_ArenaLabPlayCardData>* cards) {
  if (cards == nullptr || cards->empty()) return -1;
  // Keeps the order of first appearance, which fixes which fault is reported first.
  std::vector<uint8_t> groups;
  for (const CS_ArenaLabPlayCardData& card : *cards) {
    if (std::find(groups.begin(), groups.end(), card.deck_group_idx) == groups.end())
      groups.push_back(card.deck_group_idx);
  }
  const bool dual = season.IsDeckTypeDual();
  for (uint8_t group : groups) {
    // A group number is tested just before its own cards, so a bad card in group 1 is reported
    // ahead of a wrong group that appears later.
    if (dual ? (group != 1 && group != 2) : group != 1) return dual ? -1000 : -1001;
    for (const CS_ArenaLabPlayCardData& card : *cards) {
      if (card.deck_group_idx != group) continue;
      if (const int result = CheckCardValid(season.card_equip_offer_data, card); result != 0)
        return result;
    }
  }
  return 0;
}

int CheckValidMode(const CS_ArenaLabSeasonData& season, int mode_point,
                   const std::vector<CS_ArenaLabPlayCardData>* cards) {
  // A season with both modes set is checked by the point-card mode alone.
  if (season.mode_pointcard_data) return CheckValid(*season.mode_pointcard_data, mode_point, cards);
  if (season.mode_dupcard_data) {
    return season.mode_dupcard_data->CheckValid(
        cards != nullptr ? std::span<const CS_ArenaLabPlayCardData>(*cards)
                         : std::span<const CS_ArenaLabPlayCardData>());
  }
  return 0;
}

int CalcModePoint(const CS_ArenaLabSeasonData& season,
                  const std::vector<CS_ArenaLabPlayCardData>* cards) {
  if (cards == nullptr || !season.mode_pointcard_data) return 0;
  int64_t points = 0;
  for (const CS_ArenaLabPlayCardData& card : *cards) {
    const CardInfo* info = CardInfoManager::Instance().GetInfoByIntKey(card.card_idn);
    // A card without a table row adds nothing here, whereas CheckValid rejects it with -10.
    if (info == nullptr) continue;
    for (const CS_ArenaLabMode_PointCard_Data& entry : season.mode_pointcard_data->data_list) {
      if (entry.card_type == eREWARD_TYPE::CardGrade && entry.value == info->Grade) {
        points += entry.point;
        // One grade entry per card: with grade 5 listed at 3 and again at 100, the card adds 3.
        break;
      }
    }
  }
  return static_cast<int32_t>(points);
}

int CheckValid(const CS_ArenaLabModeData_PointCard& mode, int mode_point,
               const std::vector<CS_ArenaLabPlayCardData>* cards) {
  if (mode.max_point < mode_point) return -1;
  // The sum is 64-bit so that large point entries do not wrap before the comparison.
  int64_t points = 0;
  if (cards != nullptr) {
    for (const CS_ArenaLabPlayCardData& card : *cards) {
      if (card.deck_group_idx != 1 && card.deck_group_idx != 2) return card.deck_group_idx - 1000;
      const CardInfo* info = CardInfoManager::Instance().GetInfoByIntKey(card.card_idn);
      if (info == nullptr) return -10;
      for (const CS_ArenaLabMode_PointCard_Data& entry : mode.data_list) {
        if ((entry.card_type == eREWARD_TYPE::CardIDN && entry.value == card.card_idn) ||
            (entry.card_type == eREWARD_TYPE::CardGrade && entry.value == info->Grade)) {
          // No break here: a card collects every entry that matches its number or its grade.
          points += entry.point;
        }
      }
    }
  }
  // Without cards the sum is 0, so a mode_point of 0 passes.
  return points == mode_point ? 0 : -20;
}

bool IsSetFullEquips(const CS_ArenaLabPlayCardData& card) {
  if (!card.equipment_list) return false;
  const auto has = [&](eEQUIP_SOCKET_TYPE socket) {
    return std::any_of(
        card.equipment_list->begin(), card.equipment_list->end(),
        [&](const CS_CardBaseOfferData_Equip& piece) { return piece.socket_type == socket; });
  };
  if (!has(eEQUIP_SOCKET_TYPE::Weapon) || !has(eEQUIP_SOCKET_TYPE::Armor) ||
      !has(eEQUIP_SOCKET_TYPE::Accessary))
    return false;
  // Covers all pieces in the list, so one unfilled extra piece fails the card even when the three
  // required sockets are present.
  return std::all_of(card.equipment_list->begin(), card.equipment_list->end(), IsSetFullJewels);
}
