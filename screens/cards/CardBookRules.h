#pragma once
// The pure rules of the card book and the collection pages: the book's race tabs and their walk,
// what a book cell shows for an owned, once-made or unseen card, the collection list's order, an
// entry's progress and the summed collection effects.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/CardInfo.h"
#include "data/CollectionInfo.h"
#include "net/messages/CS_CardData.h"
#include "player/PlayerCollectionData.h"

struct CS_CardMakedRecordData;
struct CS_CardPieceData;

namespace CardBookRules {

// ---- card book
// The cards of one race, by grade then idn, both highest first.
std::vector<const CardInfo*> RaceTab(const std::vector<const CardInfo*>& book,
                                     eCARD_RACE_TYPE race);
// The previous / next card of the list, wrapping; a card not in the list goes to the last /
// first; an empty list gives the card back.
int32_t PrevCard(const std::vector<const CardInfo*>& list, int32_t card_idn);
int32_t NextCard(const std::vector<const CardInfo*>& list, int32_t card_idn);
// "{0}/{1}": owned or made once, over the tab's cards.
std::pair<int, int> HaveCount(const std::vector<const CardInfo*>& list);

struct CellLook {
  bool covered = false;
  int enchant = 0;
  int enchant_plus = 0;
  bool stars_up = false;
  int gauge_count = 0;
  int gauge_target = 0;  // 0: no gauge
};
CellLook Cell(const CardInfo& card, const CS_CardData* owned, const CS_CardMakedRecordData* made,
              const CS_CardPieceData* pieces, int enchant_max);

// ---- collections
// The list order; only_completed keeps the complete collections.
std::vector<CollectionInfoPairData> CollectionOrder(std::vector<CollectionInfoPairData> pairs,
                                                    bool only_completed);
// One card entry's progress for the owned card (0 without one): 1 when met, else half for the
// level and half for the enchant, a requirement of 0 counting as met.
float EntryProgress(const CollectionInfo::CollectData& entry, const CS_CardData* owned);
// The list row's bar: the entries' progress over the entry count, owned cards only.
float CollectionProgress(const CollectionInfo& info);
// What the condition panel orders its entries by, highest first: the card's grade for a card entry
// whose card has a row, else 0.
int ConditionSortLevel(const CollectionInfo::CollectData& entry);

// The summed effects of the complete collections with at least one met entry, each type once in
// the order it first appeared, buffs before skill functions.
struct Summary {
  std::vector<std::pair<CollectionInfo::eCollectionBuffType, float>> buffs;
  std::vector<std::pair<eFUNCTION_TYPE, float>> functions;
};
Summary SumEffects(const std::vector<CollectionInfoPairData>& pairs);

}  // namespace CardBookRules
