/*
 * Row lookups fetch a record by id from its table manager and copy the wanted fields out, so
 * callers hold values and not pointers into the tables. A null record ends as nullopt. Cards,
 * equipment and skills share that path through Found and the ToRow overloads, while the other rows
 * are built in their own methods. Texts, icon ids and reward formulas are passed on to the data
 * classes. Nothing is cached, so an answer reflects the tables as they are at the time of the
 * call.
 */
#include "ui/IconTables.h"

#include "data/CardInfoManager.h"
#include "data/CardPieceInfoManager.h"
#include "data/CardTypeInfoManager.h"
#include "data/DungeonInfo.h"
#include "data/DungeonInfoManager.h"
#include "data/EquipmentInfoManager.h"
#include "data/EquipmentSetInfoManager.h"
#include "data/GameCalculator.h"
#include "data/GameItemInfoManager.h"
#include "data/InfoStatic.h"
#include "data/SkillInfoManager.h"
#include "data/UseItemInfoManager.h"
#include "kvl/data/EnumNames.h"
#include "net/messages/CS_EquipmentExpandData.h"

namespace {

// Designated initializers must keep the order in which CardRow declares its members, so a
// reordering there has to be followed here.
IconTablePort::CardRow ToRow(const CardInfo& info) {
  return {.IDN = info.IDN,
          .ID = info.ID,
          .ImageID = info.ImageID,
          .Grade = info.Grade,
          .RaceType = info.RaceType,
          .CardTypeID = info.CardTypeID,
          .NameKey = info.NameKey,
          .DescriptionKey = info.DescriptionKey,
          .CPMake = info.CPMake,
          .CannotSummon = info.HasCardFilter(eCARD_FILTER_FLAG::CannotSummon)};
}

IconTablePort::EquipmentRow ToRow(const EquipmentInfo& info) {
  IconTablePort::EquipmentRow row;
  row.IDN = info.IDN;
  row.ID = info.ID;
  row.IconID = info.IconID;
  row.SocketType = info.SocketType;
  row.Grade = info.Grade;
  row.JewelSlot = info.JewelSlot;
  row.NameKey = info.NameKey;
  // The row carries one flag of the equipment filter as a bool; the other filter flags do not
  // reach the widgets.
  row.ResWeaponUpgrade = info.HasEquipFilter(eEQUIP_FILTER_FLAG::ResWeaponUpgrade);
  return row;
}

IconTablePort::SkillRow ToRow(const SkillInfo& info) {
  IconTablePort::SkillRow row;
  row.IDN = info.IDN;
  row.ID = info.ID;
  row.NameKey = info.NameKey;
  // SkillRow promises 1 passive, 2 active and 3 theme. The cast hands on the enumerator's own
  // number, so renumbering the enum would change what the widgets read.
  row.SkillType = static_cast<int>(info.SkillType);
  row.CastingTime = info.CastingTime;
  row.CoolTime = info.CoolTime;
  return row;
}

// Row is named by the caller, since it appears only in the return type; Info is deduced from the
// pointer and selects the ToRow overload. A new overload has to stand above this template to be
// found.
template <class Row, class Info>
std::optional<Row> Found(const Info* info) {
  if (info == nullptr) return std::nullopt;
  return ToRow(*info);
}

}  // namespace

std::string IconTables::GachaIconID(int gachaIdn) {
  return InfoStatic::GetGachaInfo(gachaIdn, InfoStatic::eGachaInfoCategory::IconID, false);
}

std::string IconTables::GiftBoxIconID(int giftBoxIdn) {
  return InfoStatic::GetGiftBoxInfo(giftBoxIdn, InfoStatic::eGiftBoxCategory::IconID, false);
}

std::string IconTables::GameItemIconID(int gameItemIdn) {
  return GameItemInfo::GetGameItemInfo(gameItemIdn, GameItemInfo::eGameItemInfoCategory::IconID);
}

std::optional<IconTablePort::CardRow> IconTables::Card(int idn) {
  return Found<CardRow>(CardInfoManager::Instance().GetInfoByIntKey(idn));
}

std::string IconTables::CardMainType(std::string_view cardTypeId) {
  // There is no null check because the manager returns an enum value, not a record. For an id it
  // lacks, that value's name is "None".
  return KVL::EnumText::ToString(CardTypeInfoManager::Instance().GetMainTypeByStringID(cardTypeId));
}

std::string IconTables::ParseCPValue(int cardIdn, std::string_view text, std::string_view colorCode) {
  const CardInfo* card = CardInfoManager::Instance().GetInfoByIntKey(cardIdn);
  // For an unknown card the text comes back unchanged, with any "[#v]" still in it.
  return card != nullptr ? card->ParseCPValue(text, colorCode) : std::string(text);
}

int IconTables::TotalEnchantPieceValue(int grade, int enchant) {
  return CardPieceInfoManager::Instance().GetTotalEnchantPieceValue(grade, enchant);
}

std::optional<IconTablePort::EquipmentRow> IconTables::Equipment(int idn) {
  return Found<EquipmentRow>(EquipmentInfoManager::Instance().GetInfoByIntKey(idn));
}

std::optional<IconTablePort::EquipmentRow> IconTables::EquipmentByKey(std::string_view id) {
  return Found<EquipmentRow>(EquipmentInfoManager::Instance().GetInfoByStrKey(id));
}

std::vector<int> IconTables::MakeEquipmentList(int resourceIdn) {
  std::vector<int> idns;
  // The manager's order is kept, because the port promises it to the widgets. Only the IDNs go
  // out; a caller gets the details of one through Equipment.
  for (const EquipmentInfo* info : EquipmentInfoManager::Instance().GetMakeEquipmentList(resourceIdn)) {
    idns.push_back(info->IDN);
  }
  return idns;
}

std::optional<IconTablePort::FunctionValue> IconTables::ResourceFunction(int resourceIdn, eEQUIP_SOCKET_TYPE socket,
                                                                         int upgrade) {
  const EquipmentInfo* resource = EquipmentInfoManager::Instance().GetInfoByIntKey(resourceIdn);
  if (resource == nullptr) return std::nullopt;
  const EquipmentAbilityInfo* ability = resource->GetAbilityBySocket(socket);
  // An unknown resource, a socket without an ability and an invalid ability entry all give the
  // same empty result.
  if (ability == nullptr || !ability->IsValid()) return std::nullopt;
  // The ability tells which function applies to the socket; its value is asked of the resource,
  // because it also depends on the upgrade. An ability of 50 that gains 5 per upgrade gives 60 at
  // upgrade 2.
  return FunctionValue{KVL::EnumText::ToString(ability->Function),
                       resource->GetFunctionValueBySocket(ability->Function, socket, upgrade)};
}

std::optional<IconTablePort::EquipmentSetRow> IconTables::EquipmentSet(int idn) {
  const EquipmentSetInfo* info = EquipmentSetInfoManager::Instance().GetInfoByIntKey(idn);
  if (info == nullptr) return std::nullopt;
  EquipmentSetRow row;
  row.IDN = info->IDN;
  row.IconID = info->IconID;
  row.NameKey = info->NameKey;
  row.DescKey = info->DescKey;
  for (const EquipmentSetApplyInfo& apply : info->ApplyList) {
    // Filled by position: SetCount and ApplyType are both int, so exchanging them would still
    // compile. ApplyType leaves as its number, the function as its enumerator name.
    row.ApplyList.push_back({apply.SetCount, static_cast<int>(apply.ApplyType), KVL::EnumText::ToString(apply.ApplyFunctionType),
                             apply.ApplyValue});
  }
  return row;
}

std::optional<int> IconTables::FindFullSet(const std::vector<CS_EquipmentExpandData>& equipment) {
  const EquipmentSetInfo* set = EquipmentSetInfoManager::Instance().FindFullSet(equipment);
  if (set == nullptr) return std::nullopt;
  // The IDN can be passed to EquipmentSet to get the set's row.
  return set->IDN;
}

std::optional<IconTablePort::GameItemRow> IconTables::GameItem(int idn) {
  const GameItemInfo* info = GameItemInfoManager::Instance().GetInfoByIntKey(idn);
  if (info == nullptr) return std::nullopt;
  // HasAbility is worked out by the record at this moment and stored in the row as a plain bool.
  // The two enums become names, so the widgets compare text.
  return GameItemRow{.IDN = info->IDN,
                     .ItemType = KVL::EnumText::ToString(info->ItemType),
                     .HasAbility = info->HasAbility(),
                     .OptionFunction = KVL::EnumText::ToString(info->OptionFunction),
                     .OptionValue = info->OptionValue,
                     .OptionDuration = info->OptionDuration,
                     .UseCoolTime = info->UseCoolTime,
                     .OptionMaxCount = info->OptionMaxCount,
                     .DeleteTime = info->DeleteTime};
}

std::string IconTables::GameItemText(int idn, bool description) {
  return GameItemInfo::GetGameItemInfo(idn, description ? GameItemInfo::eGameItemInfoCategory::Description
                                                        : GameItemInfo::eGameItemInfoCategory::Name);
}

std::optional<IconTablePort::UseItemRow> IconTables::UseItem(int idn) {
  const UseItemInfo* info = UseItemInfoManager::Instance().GetInfoByIntKey(idn);
  if (info == nullptr) return std::nullopt;
  // Filled by position as well: the last three members are strings, so their order must match
  // UseItemRow.
  return UseItemRow{info->IDN, info->IconID, info->NameKey, info->ActiveSkillID};
}

std::optional<IconTablePort::SkillRow> IconTables::Skill(int idn) {
  return Found<SkillRow>(SkillInfoManager::Instance().GetInfoByIntKey(idn));
}

std::optional<IconTablePort::DungeonRow> IconTables::Dungeon(int idn) {
  // The record serves only as proof that the dungeon exists. Without this test an unknown id would
  // be returned as a found row. The values below are keys for the caller to look up, not localised
  // text.
  if (DungeonInfoManager::Instance().GetInfoByIntKey(idn) == nullptr) return std::nullopt;
  return DungeonRow{
      .IDN = idn,
      .NameKey = DungeonInfo::GetDungeonInfoOnlyKey(idn, DungeonInfo::eDungeonInfoCategory::Name),
      .BgiKey = DungeonInfo::GetDungeonInfoOnlyKey(idn, DungeonInfo::eDungeonInfoCategory::BackGroundImage)};
}

std::optional<IconTablePort::SkillRow> IconTables::SkillByID(std::string_view id) {
  return Found<SkillRow>(SkillInfoManager::Instance().GetInfoByStrKey(id));
}

std::string IconTables::SkillDescription(int idn, bool withLinks) {
  const SkillInfo* skill = SkillInfoManager::Instance().GetInfoByIntKey(idn);
  // GetDescription is called on the record itself, so an unknown skill is answered here with an
  // empty string.
  return skill != nullptr ? skill->GetDescription(withLinks, nullptr) : std::string();
}

std::string IconTables::TagDescription(std::string_view tag) { return SkillInfoManager::GetTagDescription(tag); }

std::vector<CS_RewardData> IconTables::RealRewardSum(const std::vector<CS_RewardData>& rewards,
                                                     const std::vector<eREWARD_TYPE>& ignored) {
  return GameCalculator::RealRewardSum(rewards, ignored);
}

CS_RewardData IconTables::CalcMembershipDiscount(const CS_RewardData& reward, float rate,
                                                 const std::vector<eREWARD_TYPE>& onlyTypes) {
  // An empty list restricts nothing: the widgets pass one only when the discount is limited.
  return GameCalculator::CalcMembershipDiscount(reward, rate, onlyTypes.empty() ? nullptr : &onlyTypes);
}
