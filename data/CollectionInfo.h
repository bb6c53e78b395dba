#pragma once
// CollectionInfo: one card collection of "TBL_Collection": the cards to gather (each at a level and
// enchant) and the bonuses its completion grants. One collection may span several rows of one
// "IDN": the first creates it, each row (the first included) may add one card and one bonus.
//
//   <Row IDN="7" ID="Starter" Collect_Type="Card" Collect_IDN="101" Collect_Level="30"
//        Complete_ResultType="Reward" Complete_Type="Gold" Complete_Count="500"/>
//
// Texts: "TBL_Collection_Title_{ID}" and "TBL_Collection_Description_{ID}" (the string id). The
// bonus lists stay absent until their first entry.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kvl/data/EnumNames.h"
#include "kvl/data/InfoBase.h"
#include "net/messages/CS_CardData.h"
#include "net/messages/CS_RewardData.h"
#include "net/messages/Enums.h"

class CollectionInfo : public KVL::InfoBase {
 public:
  enum class eCollectType : int32_t { None = 0, Card = 1 };
  enum class eCompleteResultType : int32_t {
    None = 0,
    CollectionBuff = 1,
    SkillFunction = 2,
    Skill = 3,
    Reward = 4
  };
  enum class eCollectionBuffType : int32_t {
    None = 0,
    CB_ExpUp = 1,
    CB_GoldUp = 2,
    CB_EquipDrop = 3,
    CB_CPDrop = 4
  };

  // One thing to collect.
  struct CollectData {
    eCollectType CollectType = eCollectType::None;
    int IDN = 0;
    int Level = 0;
    int Enchant = 0;

    CollectData() = default;
    // Level and enchant from the row's "Collect_Level" and "Collect_Enchant" when a row is given.
    CollectData(eCollectType type, int idn, const KVL::XmlSelector* node = nullptr);
    CollectData Copy() const { return *this; }
    // The card counts: this number, at least this level and enchant. False for no card.
    bool CheckCard(const CS_CardData* card_data) const;
  };

  // The completion bonuses; ToInfo is a one-line description for logs.
  struct Complete_Base {
    virtual ~Complete_Base() = default;
    virtual std::string ToInfo() const { return {}; }
  };
  struct Complete_CollectionBuff : Complete_Base {
    eCollectionBuffType CollectionBuff = eCollectionBuffType::None;
    float Value = 0;
    std::string ToInfo() const override;
  };
  struct Complete_SkillFunction : Complete_Base {
    eFUNCTION_TYPE Function = eFUNCTION_TYPE::None;
    float Value = 0;
    std::string ToInfo() const override;
  };
  struct Complete_Skill : Complete_Base {
    int SkillIDN = 0;
    std::string ToInfo() const override;
  };
  struct Complete_Reward : Complete_Base {
    CS_RewardData RewardData;
    std::string ToInfo() const override;
  };

  int IDN = 0;
  std::string ID;
  std::string IconID;
  int Sort = 0;
  std::string TitleKey;
  std::string DescKey;
  std::vector<CollectData> CollectDataList;
  std::optional<std::vector<Complete_CollectionBuff>> Complete_CollectionBuffList;
  std::optional<std::vector<Complete_SkillFunction>> Complete_SkillFunctionList;
  std::optional<std::vector<Complete_Skill>> Complete_SkillList;
  std::optional<std::vector<Complete_Reward>> Complete_RewardList;

  // A collection without any card is kept but not valid; lists skip it.
  bool IsValid() const override { return IDN > 0 && !CollectDataList.empty(); }
  void Load(KVL::XmlSelector& node) override;
  // Reads one card and one bonus of the row (its "ID", "IconID" and "Sort" do not count).
  void LoadAppend(KVL::XmlSelector& node) override;

  bool HasCollect(eCollectType type, int idn) const;
  // The game buff of the same number for the four collection buffs; None otherwise.
  static eGameBuffType Convert(eCollectionBuffType collection_buff);
};

template <>
struct KVL::EnumNames<CollectionInfo::eCollectType> {
  using E = CollectionInfo::eCollectType;
  static constexpr std::string_view TypeName = "eCollectType";
  static constexpr std::pair<std::string_view, E> Entries[] = {{"None", E::None},
                                                               {"Card", E::Card}};
};

template <>
struct KVL::EnumNames<CollectionInfo::eCompleteResultType> {
  using E = CollectionInfo::eCompleteResultType;
  static constexpr std::string_view TypeName = "eCompleteResultType";
  static constexpr std::pair<std::string_view, E> Entries[] = {
      {"None", E::None},
      {"CollectionBuff", E::CollectionBuff},
      {"SkillFunction", E::SkillFunction},
      {"Skill", E::Skill},
      {"Reward", E::Reward}};
};

template <>
struct KVL::EnumNames<CollectionInfo::eCollectionBuffType> {
  using E = CollectionInfo::eCollectionBuffType;
  static constexpr std::string_view TypeName = "eCollectionBuffType";
  static constexpr std::pair<std::string_view, E> Entries[] = {{"None", E::None},
                                                               {"CB_ExpUp", E::CB_ExpUp},
                                                               {"CB_GoldUp", E::CB_GoldUp},
                                                               {"CB_EquipDrop", E::CB_EquipDrop},
                                                               {"CB_CPDrop", E::CB_CPDrop}};
};
