#pragma once
// GameCalculator: the one shared calculator of the game's formulas: card ability and fighting
// power, equipment ability sums, enchant and enchant-plus experience, equipment upgrades,
// membership discounts and bonuses, guild supporter costs and gains, week and season arithmetic,
// ranking rates and reward conversions. It reads no clock: callers pass the server-corrected now.
//
//   GameCalculator& calc = GameCalculator::Instance();
//   calc.g_CS_CARD_CONFIG = login.card_config;     // the card model at login
//   calc.CalcCardAbility(card);                      // stats and fighting power from the tables
//
// Server formulas (fighting power, supporter employ cost, dispatch gain) are compiled once per
// text; a text that fails, or whose result is no finite number in range, logs a warning and the
// operation takes its fallback. Float-to-integer conversions truncate toward zero, and never
// convert a value that has no integer (NaN, infinities, out of range): that is a failure too.
//
// Sections: state; card ability and power; growth; membership and guild; time and seasons;
// rewards, ranking and misc.
#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/eGlobalType.h"
#include "kvl/data/DateTime.h"
#include "kvl/data/Singleton.h"
#include "net/messages/CS_ArenaLabCardBaseData.h"
#include "net/messages/CS_CardBaseData.h"
#include "net/messages/CS_CardConfig.h"
#include "net/messages/CS_CardEnchantPlusBonusCardPiece.h"
#include "net/messages/CS_CardEnchantSpecificData.h"
#include "net/messages/CS_CardPieceShortData.h"
#include "net/messages/CS_MembershipBuffInfo.h"
#include "net/messages/CS_RewardData.h"
#include "net/messages/Enums.h"

class CardInfo;
class CardTypeInfo;
class EquipmentInfo;
class FormulaExpression;

// The sums of skill-function values: adding to an absent key inserts it, reading one gives 0.
class FunctionValues {
 public:
  void Add(eFUNCTION_TYPE function, float value);
  float Get(eFUNCTION_TYPE function) const;
  bool Empty() const { return count_ == 0; }

 private:
  // The functions of the protocol sit in a flat array; a newer server's numbers in the map.
  static constexpr int kDirect = 128;
  std::array<float, kDirect> values_{};
  std::bitset<kDirect> present_;
  std::map<int32_t, float> others_;
  int count_ = 0;
};

class GameCalculator : public KVL::Singleton<GameCalculator> {
 public:
  GameCalculator();
  ~GameCalculator();

  // ---- State set from outside.
  // The build's region; GlobalData sets it with its own.
  eGlobalType g_GLOBAL_TYPE = eGlobalType::WL;
  // The card configuration of the last login answer.
  std::optional<CS_CardConfig> g_CS_CARD_CONFIG;
  // Special enchant multipliers (G2C_CardEnchantInfoGetAck).
  std::optional<std::vector<CS_CardEnchantSpecificData>> g_CS_CARD_ENCHANT_SPECIFIC_DATA_LIST;

  // The formulas that differ by region have one form for CN and WL and another for the rest.
  bool IsCnOrWl() const {
    return g_GLOBAL_TYPE == eGlobalType::CN || g_GLOBAL_TYPE == eGlobalType::WL;
  }

  // ---- Placeholders of the server formulas.
  static constexpr std::string_view CARD_FIGHTING_POWER_PARSE = "[#fp]";
  static constexpr std::string_view CARD_LEVEL_PARSE = "[#lv]";
  static constexpr std::string_view CARD_RATIO_MAX_HP = "[#hp]";
  static constexpr std::string_view CARD_RATIO_ATTACK_POWER = "[#ap]";
  static constexpr std::string_view CARD_RATIO_DEFENSE_POWER = "[#dp]";
  static constexpr std::string_view CARD_EVADE = "[#ev]";
  static constexpr std::string_view CARD_CRTICAL = "[#cr]";
  static constexpr std::string_view CARD_BLOCK = "[#bl]";
  static constexpr std::string_view CARD_COUNTER = "[#co]";
  static constexpr std::string_view CARD_ACTIVE_TIME = "[#at]";
  static constexpr std::string_view CARD_SKILL = "[#sk]";
  static constexpr std::string_view CARD_HEAL = "[#he]";
  static constexpr std::string_view CARD_INC_DAMAGE = "[#ic]";
  static constexpr std::string_view CARD_DEC_DAMAGE = "[#dc]";
  static constexpr std::string_view CARD_HIT = "[#hi]";
  static constexpr std::string_view CARD_CRITICAL_AMP = "[#ca]";
  static constexpr std::string_view CARD_ELSTIC = "[#el]";
  static constexpr std::string_view CARD_RATIO_RECOVER = "[#re]";
  static constexpr std::string_view CARD_HP_DRAIN = "[#hd]";
  static constexpr std::string_view CARD_DAMAGE_REFLECTION = "[#dr]";
  static constexpr std::string_view GUILD_SUPPORT_EMPLOY_USE_COUNT_PARSE = "[#ec]";
  static constexpr std::string_view GUILD_SUPPORT_EMPLOY_TIME_PARSE = "[#et]";
  static constexpr std::string_view IAP_CALLBACK_URL_PARSE = "[#iapurl]";
  static constexpr std::string_view IAP_CALLBACK_NOTIFY_ID = "[#iapnid]";

  // ---- Card ability and power. A card is any record with the base card fields.
  // Adds the abilities of the card's equipment, jewels, equipment skills and worn sets.
  void CalcEquipmentAblilty(const CS_CardBaseData& card, FunctionValues& dic) const;
  // What the equipment adds to the card's stats and its active-time ratio.
  void CalculateAddedPower(const CS_CardBaseData& card, float& hp, float& attack, float& defense,
                           float& active_time) const;
  // The card's stats and fighting power from its level, enchant and type; the card is left as it
  // is when a table row or the card configuration is missing.
  void CalcCardAbility(CS_CardBaseData& card) const;
  void CalcCardAbility(CS_CardBaseData& card, const CardInfo* card_info) const;
  void CalcCardAbility(CS_CardBaseData& card, const CardInfo* card_info,
                       const CardTypeInfo* type_info) const;
  // The card's fighting_power from its stats and equipment (the server's formula when set).
  void CalcFightingPower(CS_CardBaseData& card, const CardTypeInfo* type_info) const;

  // ---- Growth.
  float CalcEnchantMultiply(const CardInfo* element_info, const CardInfo* target_info) const;
  int CalcEnchantEXP(const CardInfo* element_info, int piece_count,
                     const CardInfo* target_info) const;
  using BonusList = std::optional<std::vector<CS_CardEnchantPlusBonusCardPiece>>;
  int CalcEnchantPlusPoint(const CardInfo* target_info, int piece_card_idn, int piece_count,
                           const BonusList& bonus) const;
  int CalcEnchantPlusPoint(const CardInfo* target_info, const CS_CardPieceShortData* piece,
                           const BonusList& bonus) const;
  int CalcEnchantPlusPoint(const CardInfo* target_info,
                           const std::vector<CS_CardPieceShortData>& pieces,
                           const BonusList& bonus) const;
  int CalcEnchantPlusPoint(int target_card_idn, const CS_CardPieceShortData* piece,
                           const BonusList& bonus) const;
  int CalcEnchantPlusPoint(int target_card_idn, const std::vector<CS_CardPieceShortData>& pieces,
                           const BonusList& bonus) const;
  float CalcEquipmentUpgradeExp(const EquipmentInfo* source_info,
                                const EquipmentInfo* material_info, int material_upgrade_value,
                                int material_count) const;
  int CalcEquipmentUpgradePrice(const EquipmentInfo* target_info,
                                const EquipmentInfo* material_info, int material_count) const;
  static int CaclUnEquipEquipmentCost(int cost, float discount_rate);

  // ---- Membership and guild.
  // The reward with its count cut by the discount when include_only_list is absent, empty or
  // holds the type.
  static CS_RewardData CalcMembershipDiscount(eREWARD_TYPE type, int value, int count,
                                              float discount,
                                              const std::vector<eREWARD_TYPE>* include_only_list);
  static CS_RewardData CalcMembershipDiscount(const CS_RewardData& reward,
                                              const CS_MembershipBuffInfo* buff_info,
                                              eMembershipType applied_membership);
  // The reward unchanged for no discount, or when a given list lacks the type.
  static CS_RewardData CalcMembershipDiscount(const CS_RewardData& reward, float discount,
                                              const std::vector<eREWARD_TYPE>* include_only_list);
  static int CalcMembershipBonus(int count, float rate);
  static eMembershipBuffType GameBuff2MembershipBuff(eGameBuffType buff_type);
  // The supporter's employ count in the current cycle; 0, with is_reset, once the cycle turned.
  int GetGuildSupprotEmployCount(eSUPPORT_EMPLOY_RESET_CYCLE_TYPE cycle_type, int use_count,
                                 KVL::DateTime last_reset_time, KVL::DateTime server_time,
                                 KVL::DayOfWeek start_week, bool& is_reset) const;
  // 2147483647 when the formula fails.
  int GetGuildSupportEmployCost(int card_fp, int use_count, std::string_view formula) const;
  // 0 when the formula fails.
  int GetGuildSupportDispatchGain(KVL::DateTime now, KVL::DateTime start_time, int card_fp,
                                  std::string_view formula) const;

  // ---- Time and seasons.
  // Midnight of the latest day, 0 to 6 days back, whose day of the week is start_day_of_week.
  static KVL::DateTime GetWeeklyBeginTime(KVL::DateTime time, KVL::DayOfWeek start_day_of_week);
  // The season number counted from 1 at the begin date.
  static int GetStackDamageRaidSeason(eSTACK_DUNGEON_RAID_CYCLE_TYPE cycle_type,
                                      KVL::DateTime season_begin_time, KVL::DateTime server_time,
                                      KVL::DayOfWeek weekly_start);
  static int CalcAge(KVL::DateTime now, KVL::DateTime birthday, int international_age);
  static double TruncateNumber(double value, int place);
  static float CalcCycleAmount(float src_amount, float calc_value, int cycle_count, int& cycle_idx);

  // ---- Rewards, ranking and misc.
  static eREWARD_TYPE Point2Reward(ePOINT_TYPE point_type);
  static ePOINT_TYPE Reward2Point(eREWARD_TYPE reward_type);
  // Rewards of equal type and value added up in input order, except the ignored types, which stay
  // one entry each. Equipment instances are no plain rewards and never reach such a list.
  static std::vector<CS_RewardData> RealRewardSum(const std::vector<CS_RewardData>& list,
                                                  std::span<const eREWARD_TYPE> ignore_types);
  static float CalcHighRankerRate(int64_t ranking, int64_t ranker_total, int64_t in_ranker_value);
  static int CalcArenaMasterLeagueAchievementLeague2Value(int tier, int division, int max_division);
  static int CalcArenaMasterLeagueAchievementValue2Tier(int value, int max_tier);
  static int CalcArenaMasterLeagueAchievementValue2Division(int value, int max_division);
  // Every card attribute in ascending order, and where the automatic skills lie in it.
  std::vector<eCARD_ATTRIBUTE_FLAG> GetCardAttributeList() const { return mCardAttributeList; }
  int GetAutoSkillBeginIndex() const { return mAutoSkillBeginIndex; }
  int GetAutoSkillEndIndex() const { return mAutoSkillEndIndex; }
  // 0, 1 or 2 for the first automatic skill set in flags; -1 when none.
  int GetAutoSkillActiveIndex(eCARD_ATTRIBUTE_FLAG flags) const;
  // The distinct deck groups in ascending order; none for no cards.
  static std::optional<std::vector<uint8_t>> GetDeckGroupIDXList(
      const std::vector<CS_ArenaLabCardBaseData>* arena_lab_cards);
  // The most cards sharing one card number; 0 for fewer than two cards.
  template <class Card>
  static int CaclDupCardCount(const std::vector<Card>* cards);
  static void GetWorldDungeonBonusType(int dungeon_idn, eDUNGEON_DIFFICULTY difficulty, int& idn,
                                       eWORLD_DUNGEON_TYPE& type);
  static eWORLD_DUNGEON_TYPE ConvertDifficult2DungeonType(eDUNGEON_DIFFICULTY difficulty);
  template <class T>
  static T Clamp(T value, T min, T max) {
    return value < min ? min : (max < value ? max : value);
  }

 private:
  struct CompiledFormula;
  // The kinds of server formula; each has its own placeholders.
  enum FormulaKind { kFightingPower, kEmployCost, kDispatchGain, kFormulaKinds };
  // The program of a formula text of a kind, compiled at its first use; null with error when it
  // fails.
  const FormulaExpression* Formula(FormulaKind kind, std::string_view text,
                                   std::string& error) const;
  // A ratio as the number its shortest decimal text reads as, the way a formula text holds it.
  double AsWritten(float value) const;

  std::vector<eCARD_ATTRIBUTE_FLAG> mCardAttributeList;
  int mAutoSkillBeginIndex = 0;
  int mAutoSkillEndIndex = 0;
  mutable std::array<std::map<std::string, std::unique_ptr<CompiledFormula>, std::less<>>,
                     kFormulaKinds>
      mFormulas;
  // The formula of each kind used last, asked again for every card.
  mutable std::array<const CompiledFormula*, kFormulaKinds> mLastFormula{};
  // Ratios repeat from card to card: their decimal readings are kept by the float's bits.
  struct WrittenValue {
    uint32_t bits = 0;
    bool set = false;
    double value = 0;
  };
  mutable std::array<WrittenValue, 64> mWritten{};
};

template <class Card>
int GameCalculator::CaclDupCardCount(const std::vector<Card>* cards) {
  if (cards == nullptr || cards->size() < 2) return 0;
  std::map<int32_t, int> counts;
  int most = 0;
  for (const Card& card : *cards) most = std::max(most, ++counts[card.card_idn]);
  return most;
}
