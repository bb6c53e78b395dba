// The arena lab side of PlayerArenaData, part two: the offered cards and equipment, the deck and
// the ban vote.
#include <algorithm>

#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "base/UIColor.h"
#include "data/ArenaLabRecordRules.h"
#include "data/CardInfoManager.h"
#include "data/EquipmentInfoManager.h"
#include "engine/core/Random.h"
#include "net/messages/ArenaDuelMessages.h"
#include "player/ModelLists.h"
#include "player/PlayerArenaData.h"
#include "player/PlayerContentUiPort.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerUiPort.h"

using model_lists::Holds;

// ---- the offer

const std::vector<CardPairDataInfo>* PlayerArenaData::GetArenaLabOfferCardPairDataList() {
  if (!mArenaLab_season_data) return nullptr;
  if (!mArenaLab_CachedOfferCardList) {
    mArenaLab_CachedOfferCardList =
        PlayerCardData::CreatePairDataFromOffer(mArenaLab_season_data->card_equip_offer_data);
  }
  return &*mArenaLab_CachedOfferCardList;
}

// Works like the card list above, with its own cache, so that asking for cards does not build the
// equipment.
const std::vector<EquipmentPairDataInfo>* PlayerArenaData::GetArenaLabOfferEquipmentPairDataList() {
  if (!mArenaLab_season_data) return nullptr;
  if (!mArenaLab_CachedOfferEquipList) {
    mArenaLab_CachedOfferEquipList =
        PlayerEquipData::CreatePairDataFromOffer(mArenaLab_season_data->card_equip_offer_data);
  }
  return &*mArenaLab_CachedOfferEquipList;
}

// Selects the offered equipment that fits one of the given sockets. The result points into the
// cached list and must not outlive it. No season gives nullopt, and a season without a match an
// empty list.
std::optional<std::vector<const EquipmentPairDataInfo*>>
PlayerArenaData::GetArenaLabOfferEquipmentPairDataList(
    const std::vector<eEQUIP_SOCKET_TYPE>& socket_types) {
  const std::vector<EquipmentPairDataInfo>* all = GetArenaLabOfferEquipmentPairDataList();
  if (all == nullptr) return std::nullopt;
  std::vector<const EquipmentPairDataInfo*> list;
  for (const EquipmentPairDataInfo& pair : *all) {
    if (pair.m_Info != nullptr && std::find(socket_types.begin(), socket_types.end(),
                                            pair.m_Info->SocketType) != socket_types.end()) {
      list.push_back(&pair);
    }
  }
  return list;
}

const CardPairDataInfo* PlayerArenaData::GetArenaLabOfferCardPairData(int32_t card_idn) {
  const std::vector<CardPairDataInfo>* all = GetArenaLabOfferCardPairDataList();
  if (all == nullptr) return nullptr;
  for (const CardPairDataInfo& pair : *all) {
    // Entries without m_Card are passed over, so a caller may use m_Card of the result without a
    // test of its own.
    if (pair.m_Card && pair.m_Card->card_idn == card_idn) return &pair;
  }
  return nullptr;
}

const EquipmentPairDataInfo* PlayerArenaData::GetArenaLabOfferEquipPairData(int32_t equipment_idn) {
  const std::vector<EquipmentPairDataInfo>* all = GetArenaLabOfferEquipmentPairDataList();
  if (all == nullptr) return nullptr;
  for (const EquipmentPairDataInfo& pair : *all) {
    // As with the cards, a non-null result has m_Info set; ArenaLabPlayCardToCSCard relies on
    // that.
    if (pair.m_Info != nullptr && pair.m_Info->IDN == equipment_idn) return &pair;
  }
  return nullptr;
}

// ---- deck and ban vote

bool PlayerArenaData::IsBan(int32_t card_idn) const {
  if (!mArenaLab_season_data || !mArenaLab_round_data) return false;
  const auto& system = mArenaLab_season_data->system_ban_card_list;
  const auto& voted = mArenaLab_round_data->voted_ban_card_list;
  return (system && Holds(*system, card_idn)) || (voted && Holds(*voted, card_idn));
}

// There are two kinds of "no deck" here: a null pointer means no play data, and a pointer to an
// empty optional means play data without a deck.
const std::optional<std::vector<CS_ArenaLabPlayCardData>>* PlayerArenaData::GetArenaLabPlayCards()
    const {
  return mArenaLab_play_data ? &mArenaLab_play_data->card_list : nullptr;
}

// Turns a full card into the short form the deck stores. Deck groups other than 1 and 2 are
// refused. Upgrade values are not carried over; ArenaLabPlayCardToCSCard takes them from the offer
// again.
std::optional<CS_ArenaLabPlayCardData> PlayerArenaData::ArenaLabCSCardToPlayCard(
    const CS_CardData& card, uint8_t deck_group_idx, uint8_t deck_idx) {
  if (deck_group_idx != 1 && deck_group_idx != 2) return std::nullopt;
  CS_ArenaLabPlayCardData play;
  play.deck_group_idx = deck_group_idx;
  play.deck_idx = deck_idx;
  play.card_idn = card.card_idn;
  // A card without an equipment list gets none here either, so "no list" and "empty list" stay
  // distinct.
  if (card.equipment_list) {
    auto& equipment = play.equipment_list.emplace();
    for (const CS_EquipmentExpandData& item : *card.equipment_list) {
      CS_CardBaseOfferData_Equip entry;
      entry.equipment_idn = item.equipment_idn;
      entry.socket_type = item.socket_type;
      entry.resource_list = item.equipment_resource_list;
      equipment.push_back(std::move(entry));
    }
  }
  return play;
}

// Looks up the points of a grade; a grade without an entry is worth 0. Season data and its point
// table are used unchecked, so the caller must test both first, as ArenaLab_PointCardGradePoint
// does.
int32_t PlayerArenaData::PointOfGrade(int32_t grade) const {
  for (const CS_ArenaLabMode_PointCard_Data& entry :
       mArenaLab_season_data->mode_pointcard_data->data_list) {
    if (entry.card_type == eREWARD_TYPE::CardGrade && entry.value == grade) return entry.point;
  }
  return 0;
}

int32_t PlayerArenaData::ArenaLab_PointCardCalculateGradePoint(
    const std::optional<std::vector<CS_ArenaLabPlayCardData>>& cards) const {
  if (!mArenaLab_season_data) return 0;
  // A missing deck is passed on as null. The same calculation follows each change of the deck in
  // this part, which keeps mode_point in line with the cards.
  return CalcModePoint(*mArenaLab_season_data, cards ? &*cards : nullptr);
}

int32_t PlayerArenaData::ArenaLab_PointCardGradePoint(int32_t card_idn) const {
  if (!mArenaLab_season_data || !mArenaLab_season_data->mode_pointcard_data) return 0;
  const CardInfo* row = CardInfoManager::Instance().GetInfoByIntKey(card_idn);
  return row != nullptr ? PointOfGrade(row->Grade) : 0;
}

// A card may go on the deck when it is offered and not banned. In a season with a point table it
// must also not be in the deck yet: with 11 in the deck, 11 is refused and 12 allowed. Without
// such a table the deck is not looked at.
bool PlayerArenaData::IsEnablePutOnDeck(int32_t card_idn) {
  const std::vector<CardPairDataInfo>* offered = GetArenaLabOfferCardPairDataList();
  if (offered == nullptr) return false;
  const bool is_offered =
      std::any_of(offered->begin(), offered->end(), [&](const CardPairDataInfo& pair) {
        return pair.m_Info != nullptr && pair.m_Info->IDN == card_idn;
      });
  if (!is_offered || IsBan(card_idn)) return false;
  // The season can be used without a test here, since an offer list exists only with season data.
  if (!mArenaLab_season_data->mode_pointcard_data || !mArenaLab_play_data ||
      !mArenaLab_play_data->card_list)
    return true;
  const auto& deck = *mArenaLab_play_data->card_list;
  return std::none_of(deck.begin(), deck.end(), [&](const CS_ArenaLabPlayCardData& card) {
    return card.card_idn == card_idn;
  });
}

// Appends a card and recalculates the points. It does not look at what the slot holds, so a card
// already there has to be taken off first with RemoveArenalLabOfferCard. Offer and ban are the
// subject of IsEnablePutOnDeck, which is not called here.
bool PlayerArenaData::AddArenaLabOfferCard(const CS_CardData& card, uint8_t deck_group_idx,
                                           uint8_t deck_idx) {
  if (!mArenaLab_play_data) return false;
  std::optional<CS_ArenaLabPlayCardData> play =
      ArenaLabCSCardToPlayCard(card, deck_group_idx, deck_idx);
  // The card is converted before the deck is created, so a refused deck group leaves no empty deck
  // behind.
  if (!play) return false;
  auto& deck = mArenaLab_play_data->card_list;
  if (!deck) deck.emplace();
  deck->push_back(std::move(*play));
  mArenaLab_play_data->mode_point = ArenaLab_PointCardCalculateGradePoint(deck);
  return true;
}

void PlayerArenaData::RemoveArenalLabOfferCard(uint8_t deck_group_idx, uint8_t deck_idx) {
  if (!mArenaLab_play_data || !mArenaLab_play_data->card_list) return;
  auto& deck = mArenaLab_play_data->card_list;
  std::erase_if(*deck, [&](const CS_ArenaLabPlayCardData& card) {
    return card.deck_group_idx == deck_group_idx && card.deck_idx == deck_idx;
  });
  // A deck that loses its last card becomes "no deck" again, the state AddArenaLabOfferCard starts
  // from. The points are then calculated without cards.
  if (deck->empty()) deck.reset();
  mArenaLab_play_data->mode_point = ArenaLab_PointCardCalculateGradePoint(deck);
}

// Rebuilds a full card from the deck's short form by way of the offer. The base values come from
// the offered card, so a card that is not offered cannot be rebuilt and gives nullopt.
std::optional<CS_CardData> PlayerArenaData::ArenaLabPlayCardToCSCard(
    const CS_ArenaLabPlayCardData& play_card) {
  const CardPairDataInfo* offered = GetArenaLabOfferCardPairData(play_card.card_idn);
  if (offered == nullptr) return std::nullopt;
  CS_CardData card;
  card.Update(*offered->m_Card);
  if (!play_card.equipment_list) return card;
  for (const CS_CardBaseOfferData_Equip& entry : *play_card.equipment_list) {
    const EquipmentPairDataInfo* equipment = GetArenaLabOfferEquipPairData(entry.equipment_idn);
    // Equipment missing from the offer is left out and the rest of the card is kept. The list is
    // created with the first piece found, so a card with no piece left has no list.
    if (equipment == nullptr) continue;
    if (!card.equipment_list) card.equipment_list.emplace();
    CS_EquipmentExpandData& item = card.equipment_list->emplace_back();
    item.expand_idn = 0;
    item.equipment_idn = entry.equipment_idn;
    // Socket and enchant come from the offer, not from the deck entry; the jewels are the deck's
    // own. An enchant of 0 leaves upgrade_data unset.
    item.socket_type = equipment->m_Info->SocketType;
    if (equipment->m_OfferEnchant > 0)
      item.upgrade_data.emplace().upgrade_value = equipment->m_OfferEnchant;
    item.equipment_resource_list = entry.resource_list;
  }
  return card;
}

namespace {

// The entries of the highest GRValue; each pick gives every candidate a key in [0, key_range) from
// the engine's shared generator, and the smallest key wins (ties to the earlier candidate).
std::vector<const EquipmentPairDataInfo*> HighestGrade(
    const std::vector<const EquipmentPairDataInfo*>& offered) {
  // Starts at the lowest value so that negative grades work as well. Each pair needs its m_Info,
  // which the socket filter of the offer has ensured.
  int32_t highest = INT32_MIN;
  for (const EquipmentPairDataInfo* pair : offered)
    highest = std::max(highest, pair->m_Info->GRValue);
  std::vector<const EquipmentPairDataInfo*> candidates;
  for (const EquipmentPairDataInfo* pair : offered) {
    if (pair->m_Info->GRValue == highest) candidates.push_back(pair);
  }
  return candidates;
}

const EquipmentPairDataInfo* Pick(const std::vector<const EquipmentPairDataInfo*>& candidates,
                                  int key_range) {
  const EquipmentPairDataInfo* chosen = nullptr;
  int smallest = INT32_MAX;
  for (const EquipmentPairDataInfo* pair : candidates) {
    const int key = engine::Random::Range(0, key_range);
    // The strict comparison keeps the earlier candidate on equal keys: with keys 2, 0 and 0 the
    // second candidate wins. An empty candidate list returns null.
    if (key < smallest) {
      smallest = key;
      chosen = pair;
    }
  }
  return chosen;
}

}  // namespace

// Draws jewels of the highest offered grade for positions 1 to jewel_count. Each position is drawn
// on its own, so one jewel can appear more than once. A count below 1, or an offer without jewels,
// gives nullopt.
std::optional<std::vector<CS_EquipmentResourceData>> PlayerArenaData::GetRandomJewels(
    int32_t jewel_count) {
  if (jewel_count < 1) return std::nullopt;
  const auto offered = GetArenaLabOfferEquipmentPairDataList({eEQUIP_SOCKET_TYPE::Jewel});
  if (!offered || offered->empty()) return std::nullopt;
  const std::vector<const EquipmentPairDataInfo*> candidates = HighestGrade(*offered);
  std::vector<CS_EquipmentResourceData> jewels;
  for (int32_t i = 0; i < jewel_count; ++i) {
    // There is at least one candidate, because the offer was found not empty and its highest grade
    // has an entry. The winner is therefore not null.
    const EquipmentPairDataInfo* winner = Pick(candidates, static_cast<int>(candidates.size()));
    CS_EquipmentResourceData& jewel = jewels.emplace_back();
    jewel.position = static_cast<decltype(jewel.position)>(i + 1);
    jewel.resource_idn = winner->m_Info->IDN;
  }
  return jewels;
}

std::optional<CS_CardBaseOfferData_Equip> PlayerArenaData::GetRandomFullSetEquipment(
    eEQUIP_SOCKET_TYPE socket_type) {
  const auto offered = GetArenaLabOfferEquipmentPairDataList({socket_type});
  if (!offered || offered->empty()) return std::nullopt;
  // Candidates are the highest grade alone, while the key range is the number of pieces offered
  // for the socket. With 10 offered and 3 of the highest grade, the three get keys from 0 to 9.
  const EquipmentPairDataInfo* chosen =
      Pick(HighestGrade(*offered), static_cast<int>(offered->size()));
  CS_CardBaseOfferData_Equip entry;
  entry.socket_type = socket_type;
  entry.equipment_idn = chosen->m_Info->IDN;
  // Fills all of the piece's jewel slots. For a piece without slots the count is 0 and
  // resource_list stays unset.
  entry.resource_list = GetRandomJewels(chosen->m_Info->JewelSlot);
  return entry;
}

// Completes a card without changing what it wears: first the empty sockets get a piece, then
// pieces with free jewel slots get jewels. The order matters, as the second pass also covers the
// pieces just added.
void PlayerArenaData::SetEmptySlotToEquipRandomEquipment(CS_ArenaLabPlayCardData& play_card) {
  auto& equipment = play_card.equipment_list;
  if (!equipment) equipment.emplace();
  for (eEQUIP_SOCKET_TYPE socket :
       {eEQUIP_SOCKET_TYPE::Weapon, eEQUIP_SOCKET_TYPE::Armor, eEQUIP_SOCKET_TYPE::Accessary}) {
    const bool held = std::any_of(
        equipment->begin(), equipment->end(),
        [&](const CS_CardBaseOfferData_Equip& entry) { return entry.socket_type == socket; });
    if (held) continue;
    // A socket for which nothing is offered stays empty.
    if (auto random = GetRandomFullSetEquipment(socket)) equipment->push_back(std::move(*random));
  }
  for (CS_CardBaseOfferData_Equip& entry : *equipment) {
    const EquipmentInfo* row =
        EquipmentInfoManager::Instance().GetInfoByIntKey(entry.equipment_idn);
    const int32_t held =
        entry.resource_list ? static_cast<int32_t>(entry.resource_list->size()) : 0;
    // Pieces that already have their full number of jewels are skipped, as are those without an
    // info row. This also makes the count asked for below at least 1.
    if (row == nullptr || held >= row->JewelSlot) continue;
    if (!entry.resource_list) entry.resource_list.emplace();
    auto& jewels = *entry.resource_list;
    auto added = GetRandomJewels(row->JewelSlot - held);
    if (!added) continue;
    // The new jewels go into the free positions, so that no two jewels share a socket.
    int32_t position = 0;
    for (CS_EquipmentResourceData& jewel : *added) {
      const auto taken = [&](int32_t p) {
        return std::any_of(jewels.begin(), jewels.end(),
                           [&](const CS_EquipmentResourceData& j) { return j.position == p; });
      };
      // Position keeps rising over the whole loop, so the new jewels differ from each other as
      // well as from the held ones. With 3 slots and a jewel at position 2, the two new ones get 1
      // and, after 2 is found taken, 3.
      do ++position;
      while (taken(position));
      jewel.position = static_cast<decltype(jewel.position)>(position);
    }
    jewels.insert(jewels.end(), added->begin(), added->end());
  }
}

// Replaces the deck with one from the battle history. Empty input or missing play data leaves the
// present deck as it is.
void PlayerArenaData::CopyToMyDeck(
    const std::optional<std::vector<CS_ArenaLabBattleHistoryCardData>>& cards) {
  if (!cards || cards->empty() || !mArenaLab_play_data) return;
  auto& deck = mArenaLab_play_data->card_list;
  if (!deck) deck.emplace();
  deck->clear();
  for (const CS_ArenaLabBattleHistoryCardData& card : *cards) {
    // Banned cards are left out and the others keep their group and index, so the place of a
    // banned card stays open instead of being closed up.
    if (IsBan(card.card_idn)) continue;
    // The cast copies just the play card part of the history record, which is what the deck
    // stores.
    deck->push_back(static_cast<const CS_ArenaLabPlayCardData&>(card));
  }
  mArenaLab_play_data->mode_point = ArenaLab_PointCardCalculateGradePoint(deck);
}

// Counts votes, not entries, since one entry can hold several. With max_ban_vote 3, entries of 2
// and 0 leave one vote free. Without round data no vote is possible.
bool PlayerArenaData::IsEnableVoteBanCard() const {
  int32_t votes = 0;
  if (mArenaLab_ban_vote_list) {
    for (const CS_ArenaLabBanCardVoteData& vote : *mArenaLab_ban_vote_list)
      votes += vote.vote_count;
  }
  return mArenaLab_round_data && votes < mArenaLab_round_data->max_ban_vote;
}

namespace {

// Finds the entry with which the player is voting for this card. An entry with a count of 0 is not
// a vote, so it gives null like a missing one.
const CS_ArenaLabBanCardVoteData* HeldVote(
    const std::optional<std::vector<CS_ArenaLabBanCardVoteData>>& list, int32_t card_idn) {
  if (!list) return nullptr;
  for (const CS_ArenaLabBanCardVoteData& vote : *list) {
    if (vote.ban_card_idn == card_idn && vote.vote_count >= 1) return &vote;
  }
  return nullptr;
}

}  // namespace

// Opens the picker for the ban vote with the offered cards. A missing season or round, or a round
// whose end time has passed, gives a toast instead.
void PlayerArenaData::OpenPopupVoteBanCard() {
  if (!mArenaLab_season_data || !mArenaLab_round_data ||
      mArenaLab_round_data->end_time < TolvTime::REAL_TIME()) {
    PlayerUiPort::Get().ShowToast(
        GlobalData::GetLocalizeText("PAGE_ArenaLab_RoundFinishedVoteBanCard"));
    return;
  }
  struct Keyed {
    int32_t card_idn;
    bool banned;
    int32_t key;
  };
  std::vector<Keyed> keyed;
  for (const CardPairDataInfo& pair :
       PlayerCardData::CreatePairDataFromOffer(mArenaLab_season_data->card_equip_offer_data)) {
    if (!pair.m_Card) continue;
    const int32_t idn = pair.m_Card->card_idn;
    // The random key is drawn once per card before sorting. Drawing it inside the comparison would
    // give contradictory answers for the same pair, which std::stable_sort does not allow.
    keyed.push_back({idn, IsBan(idn), static_cast<int32_t>(engine::Random::Range(0, 10000))});
  }
  // Banned cards come first, and within both groups the random key decides. Keys 70 (banned), 20
  // and 50 give the order 70, 20, 50.
  std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
    return a.banned != b.banned ? a.banned : a.key < b.key;
  });
  std::vector<int32_t> cards;
  for (const Keyed& k : keyed) cards.push_back(k.card_idn);
  PlayerContentUiPort::Get().OpenVoteBanCardPicker(
      cards,
      [](int32_t card_idn) {
        // The mark is worked out from the current state on each call, so a vote made while the
        // picker is open shows up when it asks again. A ban goes before the player's own vote.
        const PlayerArenaData& arena = Instance();
        if (arena.IsBan(card_idn)) return PlayerContentUiPort::eVoteMark::Banned;
        return HeldVote(arena.mArenaLab_ban_vote_list, card_idn)
                   ? PlayerContentUiPort::eVoteMark::Voted
                   : PlayerContentUiPort::eVoteMark::None;
      },
      [](int32_t card_idn) { Instance().DelegateVoteSelectCallback(card_idn); });
}

// Works out what choosing a card means and asks for confirmation. A card already voted for is
// withdrawn, a new one is voted for, and with no vote left an older vote is exchanged. An id of 0
// in ban or cancel means that this half does not take place.
void PlayerArenaData::DelegateVoteSelectCallback(int32_t card_idn) {
  const CardInfo* row = CardInfoManager::Instance().GetInfoByIntKey(card_idn);
  if (IsBan(card_idn) || row == nullptr) return;
  const std::string name = UIColor::GetColorizeCardString(row->NameKey, row->Grade, true);
  int32_t ban = 0;
  int32_t cancel = 0;
  const char* question = "PAGE_ArenaLab_BanVoteConfirm";
  if (HeldVote(mArenaLab_ban_vote_list, card_idn) != nullptr) {
    cancel = card_idn;
    question = "PAGE_ArenaLab_BanVoteCancelConfirm";
  } else {
    ban = card_idn;
    // With one vote allowed and held by card 11, choosing 12 sets cancel to 11 and ban to 12, and
    // both go out in one request. If no entry counts, cancel stays 0 and the plain question is
    // asked.
    if (!IsEnableVoteBanCard() && mArenaLab_ban_vote_list && !mArenaLab_ban_vote_list->empty()) {
      // The vote to give up is one that counts: an entry left at 0 holds no vote.
      for (const CS_ArenaLabBanCardVoteData& vote : *mArenaLab_ban_vote_list) {
        if (vote.vote_count < 1) continue;
        cancel = vote.ban_card_idn;
        question = "PAGE_ArenaLab_BanVoteChangeConfirm";
        break;
      }
    }
  }
  // The two ids are fixed when the question opens, whereas season and round are read when it is
  // answered. Button 1 is the one that sends the vote; other answers change nothing.
  PlayerUiPort::Get().OpenYesNoMessage(
      GlobalData::GetLocalizeText(question, name), [ban, cancel](int button) {
        if (button != 1) return;
        PlayerArenaData& arena = Instance();
        // Tells the ack handler to refresh the quick selection after a successful vote.
        arena.mQuickSelectionPopup = true;
        C2G_ArenaLabBanCardVote request;
        request.season_idx =
            arena.mArenaLab_season_data ? arena.mArenaLab_season_data->season_idx : 0;
        request.round_idx = arena.mArenaLab_round_data ? arena.mArenaLab_round_data->round_idx : 0;
        request.cancel_ban_card_idn = cancel;
        request.ban_card_idn = ban;
        PlayerUiPort::Get().LockInput();
        const bool sent =
            PlayerNetwork::SendAwaited<C2G_ArenaLabBanCardVote, G2C_ArenaLabBanCardVoteAck>(
                request, [](const G2C_ArenaLabBanCardVoteAck& ack) {
                  Instance().G2C_ArenaLabBanCardVoteAckHandler(ack);
                });
        if (!sent) PlayerUiPort::Get().UnlockInput();
      });
}

// Stores the vote count of one card. The count is the new total, not a difference: 2 over a held 1
// gives 2. A count of 0 or less removes the entry.
void PlayerArenaData::UpdateArenaLabBanVote(int32_t card_idn, int32_t vote_count) {
  if (mArenaLab_ban_vote_list) {
    // Entries without a vote are cleared out first, whichever card they belong to, so they do not
    // pile up in the list.
    std::erase_if(*mArenaLab_ban_vote_list,
                  [](const CS_ArenaLabBanCardVoteData& vote) { return vote.vote_count < 1; });
  }
  if (vote_count > 0) {
    if (!mArenaLab_ban_vote_list) mArenaLab_ban_vote_list.emplace();
    for (CS_ArenaLabBanCardVoteData& vote : *mArenaLab_ban_vote_list) {
      if (vote.ban_card_idn == card_idn) {
        vote.vote_count = vote_count;
        return;
      }
    }
    CS_ArenaLabBanCardVoteData& made = mArenaLab_ban_vote_list->emplace_back();
    made.ban_card_idn = card_idn;
    made.vote_count = vote_count;
    return;
  }
  if (mArenaLab_ban_vote_list) {
    std::erase_if(*mArenaLab_ban_vote_list, [&](const CS_ArenaLabBanCardVoteData& vote) {
      return vote.ban_card_idn == card_idn;
    });
  }
}

// Reports the outcome of a vote; the held votes are not changed here. The refresh at the end shows
// a new vote only if UpdateArenaLabBanVote has stored it before.
void PlayerArenaData::G2C_ArenaLabBanCardVoteAckHandler(const G2C_ArenaLabBanCardVoteAck& ack) {
  PlayerUiPort::Get().UnlockInput();
  if (ack.result != eArenaLabResultType::Success) return ArenaLabResultMessage(ack.result);
  const char* toast = nullptr;
  // The number of returned entries tells the case: two mean an exchange, the old card and the new
  // one. A single entry is a withdrawal when its count is below 1 and a new vote otherwise. An
  // empty list shows no toast.
  if (ack.vote_card_list.size() > 1) {
    toast = "PAGE_ArenaLab_BanVoteChangeSuccessAlarm";
  } else if (ack.vote_card_list.size() == 1) {
    toast = ack.vote_card_list[0].vote_count < 1 ? "PAGE_ArenaLab_BanVoteCancelSuccessAlarm"
                                                 : "PAGE_ArenaLab_BanVoteSuccessAlarm";
  }
  if (toast != nullptr) PlayerUiPort::Get().ShowToast(GlobalData::GetLocalizeText(toast));
  if (mQuickSelectionPopup) {
    PlayerContentUiPort::Get().RefreshQuickSelection();
    mQuickSelectionPopup = false;
  }
}
