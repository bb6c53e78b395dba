#pragma once
// CardInfo: one card of "TBL_Card": grade, type and race, skills and leader buffs, piece values
// and the filter bits that restrict and list it. Skills and leader buffs are numbered families
// ("PassiveSkillID_{n}", "ActiveSkillID_{n}", "LeaderBuff_Function_{n}" with
// "LeaderBuff_Value_{n}"), gaps allowed, probed up to the row's attribute count. Texts:
// "TBL_Card_Name_{ID}" and "TBL_Card_Description_{ID}".
//
// The server may change a card's filters for the length of a login; the table values stay in
// OriginalCardFilter and OriginalManageFilter for the next login's reset.
#include <climits>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kvl/data/EnumNames.h"
#include "kvl/data/InfoBase.h"
#include "net/messages/Enums.h"

enum class eCARD_FILTER_FLAG : int32_t {
  None = 0,
  CannotSummon = 1,
  CannotPieceExt = 2,
  CannotUseEnchant = 4,
  CannotCardEnchant = 8,
  CannotUseCardEnchantPlus = 16,
  CanCardEnchantPlus = 32,
};

class CardInfo : public KVL::InfoBase {
 public:
  struct LeaderBuffInfo {
    eFUNCTION_TYPE FunctionType = eFUNCTION_TYPE::None;
    float Value = 0;
  };

  int IDN = 0;
  std::string ID;
  std::string ImageID;
  int Grade = 0;
  std::string CardTypeID;  // the card type row's string key
  eCARD_RACE_TYPE RaceType = eCARD_RACE_TYPE::None;
  int CPMake = INT_MAX;
  int UpgradeCost = INT_MAX;
  int CPValue = 0;
  std::vector<std::string> PassiveSkillIDList;
  std::vector<std::string> ActiveSkillIDList;
  std::vector<LeaderBuffInfo> LeaderBuffList;
  std::string EffectID;
  std::string NameKey;
  std::string DescriptionKey;
  int CardFilter = 0;
  int ManageFilter = 0;
  int OriginalManageFilter = 0;
  int OriginalCardFilter = 0;
  eCARD_FILTER_FLAG CardFilterFlag = eCARD_FILTER_FLAG::None;
  eMANAGE_FILTER_FLAG ManageFilterFlag = eMANAGE_FILTER_FLAG::None;

  bool IsValid() const override { return IDN != 0 && !ID.empty(); }
  void Load(KVL::XmlSelector& node) override;
  void LoadAppend(KVL::XmlSelector& /*node*/) override {}

  // The filter's raw bits, and the set of named flags all of whose bits they hold.
  void UpdateCardFilter(int filter);
  void UpdateManageFilter(int filter);
  bool HasCardFilter(eCARD_FILTER_FLAG flag) const;
  bool HasManagedFilter(eMANAGE_FILTER_FLAG flag) const;
  // The main role of the card's type; None when the card type table lacks it.
  eCARD_TYPE GetMainCardType() const;
  // source with every "[#v]" replaced by CPValue with thousands separators, coloured as
  // "[colour]value[-]" when color_code is not empty.
  std::string ParseCPValue(std::string_view source, std::string_view color_code) const;
};

template <>
struct KVL::EnumNames<eCARD_FILTER_FLAG> {
  using E = eCARD_FILTER_FLAG;
  static constexpr std::string_view TypeName = "eCARD_FILTER_FLAG";
  static constexpr std::pair<std::string_view, E> Entries[] = {
      {"None", E::None},
      {"CannotSummon", E::CannotSummon},
      {"CannotPieceExt", E::CannotPieceExt},
      {"CannotUseEnchant", E::CannotUseEnchant},
      {"CannotCardEnchant", E::CannotCardEnchant},
      {"CannotUseCardEnchantPlus", E::CannotUseCardEnchantPlus},
      {"CanCardEnchantPlus", E::CanCardEnchantPlus}};
};
