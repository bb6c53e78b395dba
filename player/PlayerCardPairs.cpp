// The card model's answers that need the design tables: the pair lists of the card screens, the
// extraction guarantee and the experience cap.
#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <string>

#include "base/GlobalData.h"
#include "data/CardInfoManager.h"
#include "data/CardLevelExpInfoManager.h"
#include "data/CardOfferRules.h"
#include "data/CardTypeInfoManager.h"
#include "data/GameCalculator.h"
#include "framework/core/Debug.h"
#include "player/PlayerCardData.h"
#include "player/PlayerData.h"

namespace {

// Looks a card up in the design table and logs a warning when the row is missing. The result can
// be null, so each caller drops that card and carries on with the rest of its list.
const CardInfo* CardRow(int32_t card_idn) {
  const CardInfo* info = CardInfoManager::Instance().GetInfoByIntKey(card_idn);
  if (info == nullptr) Debug::LogWarningFormat("invalid CardInfo: {0}", card_idn);
  return info;
}

int32_t CardTypeIdn(const CardInfo& info) {
  return CardTypeInfoManager::Instance().GetTypeIDNByStringID(info.CardTypeID);
}

// Adds in double because a float stops holding every integer exactly above 16777216, then cuts the
// fraction off: 100 with 12.7 added shows 112. An infinite or NaN sum falls back to the base
// value, since converting it to an integer is undefined.
int32_t Shown(int32_t base, float added) {
  const double value = static_cast<double>(base) + static_cast<double>(added);
  return std::isfinite(value) ? static_cast<int32_t>(value) : base;
}

// The top of the experience the card may reach: the Exp of the row of cap - 1, one less when the
// account level set the cap; none when the row is missing.
std::optional<int32_t> ExpTop(const PlayerCardData& cards, int32_t grade) {
  int32_t cap = cards.mCardConfig().card_level_max;
  bool by_account = false;
  const int32_t account_level = PlayerData::Instance().AccountLevel();
  // The account only matters when its level is strictly below the configured maximum. With a
  // maximum of 60 and account level 40 the cap becomes 41, the row of level 40 is read, and the
  // result is that row's Exp minus 1. At account level 60 the cap stays 60 and the Exp of row 59
  // is returned unreduced.
  if (cards.HasCardLevelMaxAccountMax() && account_level < cap) {
    cap = account_level + 1;
    by_account = true;
  }
  const CardLevelExpPerGrade* row =
      CardLevelExpInfoManager::Instance().GetInfoByLevel(cap - 1, grade);
  if (row == nullptr) return std::nullopt;
  return by_account ? row->Exp - 1 : row->Exp;
}

}  // namespace

// Builds one record per owned card, then, on request, one per piece stack. Every record points at
// its design row instead of copying it. Cards without a row are left out, so the list can be
// shorter than the collection.
std::vector<CardPairDataInfo> PlayerCardData::CreatePairData(bool include_pieces, bool collect_new,
                                                             bool new_from_key_card) {
  const GameCalculator& calc = GameCalculator::Instance();
  std::vector<CardPairDataInfo> list;
  list.reserve(cardOrder_.size() + (include_pieces ? pieceOrder_.size() : 0));
  // Fills the part common to cards and pieces. The returned reference points into the list, so it
  // must be used before the next call appends another record.
  const auto add = [&](const CardInfo& info, int32_t card_idn) -> CardPairDataInfo& {
    CardPairDataInfo& pair = list.emplace_back();
    pair.m_Info = &info;
    pair.m_CardTypeIDN = CardTypeIdn(info);
    pair.m_CardName = GlobalData::GetLocalizeText(info.NameKey);
    pair.m_IsNew = IsNewCard(card_idn, new_from_key_card);
    return pair;
  };
  for (const CS_CardData* card : CardList()) {
    const CardInfo* info = CardRow(card->card_idn);
    if (info == nullptr) continue;
    CardPairDataInfo& pair = add(*info, card->card_idn);
    pair.m_Card = *card;
    float hp = 0, attack = 0, defense = 0, active_time = 0;
    // The four bonuses come back through reference arguments. The active time is required by the
    // call but is not shown in the record.
    calc.CalculateAddedPower(*card, hp, attack, defense, active_time);
    pair.m_CalculatedAttack = Shown(card->attack_power, attack);
    pair.m_CalculatedDefense = Shown(card->defense_power, defense);
    pair.m_CalculatedHP = Shown(card->max_hp, hp);
  }
  if (include_pieces) {
    for (const CS_CardPieceData* piece : CardPieceList()) {
      // An empty piece stack gets no record. A piece record carries only the common part and the
      // piece itself; its calculated powers keep their initial values.
      if (piece->piece_count <= 0) continue;
      const CardInfo* info = CardRow(piece->card_idn);
      if (info == nullptr) continue;
      add(*info, piece->card_idn).m_CardPiece = *piece;
    }
  }
  // The new marks are cleared only after both loops have copied them into m_IsNew. Clearing
  // earlier would lose them before the records are made.
  if (collect_new) ClearNewCards(new_from_key_card);
  return list;
}

// Walks the whole card table and keeps the cards the offer accepts, so the result follows table
// order. These cards need not be owned: each is built from its row and the state the offer gives
// it.
std::vector<CardPairDataInfo> PlayerCardData::CreatePairDataFromOffer(
    const CS_CardEquipOfferData& offer) {
  const GameCalculator& calc = GameCalculator::Instance();
  std::vector<CardPairDataInfo> list;
  for (const CardInfo& info : CardInfoManager::Instance().Values()) {
    if (!info.IsValid()) continue;
    // Only the idn is set on the probe, so the offer is checked against the bare card.
    // CheckCardValid returns 0 for a card that fits.
    CS_CardBaseOfferData probe;
    probe.card_idn = info.IDN;
    if (CheckCardValid(offer, probe) != 0) continue;
    int level = 1, enchant = 0, enchantplus = 0;
    GetCardOfferState(offer, info.IDN, level, enchant, enchantplus);
    CS_CardData card;
    card.card_idn = info.IDN;
    // The level field is 16 bits wide. The clamp keeps the value within 1 to 32767, so a larger
    // level cannot wrap to a negative one.
    card.level = static_cast<int16_t>(std::clamp(level, 1, static_cast<int>(INT16_MAX)));
    card.enchant = static_cast<uint8_t>(enchant);
    card.enchantplus = static_cast<uint8_t>(enchantplus);
    // The abilities are calculated after level and enchant are set and before the powers are
    // copied below. The card is moved into the record last, once nothing reads it any more.
    calc.CalcCardAbility(card, &info);
    CardPairDataInfo& pair = list.emplace_back();
    pair.m_Info = &info;
    pair.m_CardTypeIDN = CardTypeIdn(info);
    pair.m_CardName = GlobalData::GetLocalizeText(info.NameKey);
    pair.m_CalculatedAttack = card.attack_power;
    pair.m_CalculatedDefense = card.defense_power;
    pair.m_CalculatedHP = card.max_hp;
    pair.m_Card = std::move(card);
  }
  return list;
}

// Collects pieces from two places: those stored on an owned card, marked true, and those in the
// separate piece list, marked false. Counts of 0 or less are skipped in both.
std::vector<CardPiecePairDataInfo> PlayerCardData::CreateCardPiecePairData() const {
  std::vector<CardPiecePairDataInfo> list;
  for (const CS_CardData* card : CardList()) {
    if (card->card_piece <= 0) continue;
    if (const CardInfo* info = CardRow(card->card_idn))
      list.push_back({info, CardTypeIdn(*info), card->card_piece, true});
  }
  for (const CS_CardPieceData* piece : CardPieceList()) {
    if (piece->piece_count <= 0) continue;
    if (const CardInfo* info = CardRow(piece->card_idn))
      list.push_back({info, CardTypeIdn(*info), piece->piece_count, false});
  }
  return list;
}

const CS_CardPieceExtractionGuaranteeInfo* PlayerCardData::GetCardPieceExtGuaranteeOnExtraction(
    const std::vector<CS_CardPieceShortData>& pieces, int32_t& total) const {
  const CardInfoManager& table = CardInfoManager::Instance();
  // Summed in 64 bits so that large counts cannot overflow. Three pieces of CPValue 50 and two of
  // 200 give 550. Pieces with an idn below 1 or without a row add nothing.
  int64_t sum = 0;
  for (const CS_CardPieceShortData& piece : pieces) {
    if (piece.card_idn < 1) continue;
    const CardInfo* info = table.GetInfoByIntKey(piece.card_idn);
    if (info != nullptr) sum += static_cast<int64_t>(piece.piece_count) * info->CPValue;
  }
  // A total past the integer range still reaches every guarantee.
  total = static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
  // Picks the highest grade whose need_value the sum reaches and which the extraction limit
  // allows. With 550, needs of 500 for grade 4 and 1000 for grade 5 select grade 4. On equal
  // grades the earlier entry stays. The result points into guarantees_ and is null when nothing is
  // reached.
  const CS_CardPieceExtractionGuaranteeInfo* best = nullptr;
  for (const CS_CardPieceExtractionGuaranteeInfo& entry : guarantees_) {
    if (entry.grade > GetMaxExtractionGrade() || entry.need_value > sum) continue;
    if (best == nullptr || entry.grade > best->grade) best = &entry;
  }
  return best;
}

// An unknown card gives an empty name without a warning, unlike the lookups that build the lists.
std::string PlayerCardData::GetName(int32_t card_idn) {
  const CardInfo* info = CardInfoManager::Instance().GetInfoByIntKey(card_idn);
  return info == nullptr ? std::string() : GlobalData::GetLocalizeText(info->NameKey);
}

std::string PlayerCardData::GetGradeDesc(int32_t grade) {
  return GlobalData::GetLocalizeText("COMMON_CardGrade_" + std::to_string(grade));
}

bool PlayerCardData::IsCardExpAddPossible(int32_t card_idn, int32_t exp) const {
  return IsCardExpAddPossible(card_idn, exp, CardInfoManager::Instance().GetCardGrade(card_idn));
}

// Without the account limit, the level reached at this experience must be below the configured
// maximum. With it, the experience must be below the top from ExpTop. A grade below 1 or a missing
// level row answers false.
bool PlayerCardData::IsCardExpAddPossible(int32_t /*card_idn*/, int32_t exp, int32_t grade) const {
  if (grade < 1) return false;
  if (!HasCardLevelMaxAccountMax()) {
    const CardLevelExpPerGrade* reached =
        CardLevelExpInfoManager::Instance().GetInfoByExp(exp, grade);
    return reached != nullptr && reached->Level < mCardConfig().card_level_max;
  }
  const std::optional<int32_t> top = ExpTop(*this, grade);
  return top && exp < *top;
}

// Needs the feature switched on, a data list, the card's own filter flag, and the card's grade in
// the grade list of at least one data entry.
bool PlayerCardData::IsEnableCardEnchantPlus(int32_t card_idn) const {
  const CS_CardEnchantPlusConfig& config = mCardConfig().card_enchant_plus_config;
  if (!config.enabled || !config.enchant_plus_data_info_list) return false;
  const CardInfo* info = CardInfoManager::Instance().GetInfoByIntKey(card_idn);
  if (info == nullptr || !info->HasCardFilter(eCARD_FILTER_FLAG::CanCardEnchantPlus)) return false;
  return std::any_of(config.enchant_plus_data_info_list->begin(),
                     config.enchant_plus_data_info_list->end(),
                     [&](const CS_CardEnchantPlusDataInfo& data) {
                       return std::find(data.grade_list.begin(), data.grade_list.end(),
                                        info->Grade) != data.grade_list.end();
                     });
}

int32_t PlayerCardData::LeftCardMaxExp(int32_t /*card_idn*/, int32_t grade, int32_t exp) const {
  if (grade < 1) return 0;
  const std::optional<int32_t> top = ExpTop(*this, grade);
  if (!top) return 0;
  // Subtracted in 64 bits so that extreme values cannot overflow, and never below 0: a top of 1000
  // leaves 300 at 700 experience and 0 at 1200.
  return static_cast<int32_t>(std::max<int64_t>(static_cast<int64_t>(*top) - exp, 0));
}
