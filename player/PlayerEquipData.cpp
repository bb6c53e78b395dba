/*
 * Keeps the account's equipment in two lists, stacks by equipment idn and single pieces by expand
 * idn, and answers the screens' questions from them. The post-login notification fills both lists;
 * later updates patch one entry at a time, replacing the entry with the same idn so that no second
 * one appears. The list builders join entries with rows of the equipment table and keep pointers
 * to those rows. The composition check walks recipes recursively over the held stacks and leaves
 * its tally in a mutable finder, which the next check overwrites.
 */
#include "player/PlayerEquipData.h"

#include <algorithm>
#include <utility>

#include "base/GlobalData.h"
#include "data/CardOfferRules.h"
#include "data/EquipmentInfoManager.h"
#include "framework/core/Debug.h"
#include "net/messages/AccountMessages.h"
#include "player/PlayerDataSingletonImpl.h"
#include "ui/TooltipManager.h"

void PlayerEquipData::SetupFromLogin(const G2C_AccountLoginAck& ack) {
  equipmentConfig_ = ack.equipment_config;
}

void PlayerEquipData::SetupFromLoginPost(const G2C_AccountLoginPostNotify& notify) {
  SetupEquipList(notify.equipment_data_list, notify.equipment_expand_list);
}

void PlayerEquipData::SetupEquipList(const std::vector<CS_PossessedEquipData>& stacks,
                                     const std::vector<CS_EquipmentExpandData>& pieces) {
  equipList_.clear();
  for (const CS_PossessedEquipData& stack : stacks) {
    // Going through UpdateEquipmentX folds repeated idns into one stack, the last count winning:
    // {5, 2} then {5, 3} leaves one stack of 3. Entries without a count never reach its removal
    // branch.
    if (stack.count > 0) UpdateEquipmentX(stack);
  }
  expandList_.clear();
  for (const CS_EquipmentExpandData& piece : pieces) UpdateEquipmentExpandData(piece);
}

void PlayerEquipData::UpdateEquipmentX(const CS_PossessedEquipData& possessed) {
  // A negative idn names a single piece, whose data arrives through UpdateEquipmentExpandData.
  // Here a count can only say that it is gone; any other count leaves it alone. The early return
  // also keeps negative idns out of the stack list.
  if (possessed.idn < 0) {
    if (possessed.count == 0) RemoveEquipmentExpandData(possessed.idn);
    return;
  }
  const auto held =
      std::find_if(equipList_.begin(), equipList_.end(),
                   [&](const CS_PossessedEquipData& stack) { return stack.idn == possessed.idn; });
  if (possessed.count <= 0) {
    if (held != equipList_.end()) equipList_.erase(held);
  } else if (held != equipList_.end()) {
    // The count is the new total, not a change: a stack of 5 updated with 3 holds 3. The stack
    // keeps its place in the list.
    held->count = possessed.count;
  } else {
    equipList_.push_back(possessed);
  }
}

void PlayerEquipData::UpdateEquipmentXList(
    const std::optional<std::vector<CS_PossessedEquipData>>& list) {
  if (!list) return;
  for (const CS_PossessedEquipData& possessed : *list) UpdateEquipmentX(possessed);
}

void PlayerEquipData::UpdateEquipmentExpandData(const CS_EquipmentExpandData& piece) {
  // A known piece is overwritten in place and keeps its position; a new one goes to the end.
  if (CS_EquipmentExpandData* held = FindExpandEquipData(piece.expand_idn)) {
    *held = piece;
  } else {
    expandList_.push_back(piece);
  }
}

void PlayerEquipData::RemoveEquipmentExpandData(int32_t expand_idn) {
  std::erase_if(expandList_, [&](const CS_EquipmentExpandData& piece) {
    return piece.expand_idn == expand_idn;
  });
}

void PlayerEquipData::RemoveEquipmentsX(const std::vector<int32_t>& idns) {
  for (const int32_t idn : idns) {
    // No count is involved here: the whole entry goes, however many the stack holds.
    if (idn < 1) {
      RemoveEquipmentExpandData(idn);
    } else {
      std::erase_if(equipList_,
                    [&](const CS_PossessedEquipData& stack) { return stack.idn == idn; });
    }
  }
}

// The pointer leads into expandList_, so adding or removing a piece can invalidate it. Use it
// before the next update.
const CS_EquipmentExpandData* PlayerEquipData::FindExpandEquipData(int32_t expand_idn) const {
  for (const CS_EquipmentExpandData& piece : expandList_) {
    if (piece.expand_idn == expand_idn) return &piece;
  }
  return nullptr;
}

CS_EquipmentExpandData* PlayerEquipData::FindExpandEquipData(int32_t expand_idn) {
  // The const overload does the search. Casting its result back is valid because this object is
  // not const here.
  return const_cast<CS_EquipmentExpandData*>(std::as_const(*this).FindExpandEquipData(expand_idn));
}

int32_t PlayerEquipData::GetPossessionCount(int32_t idn) const {
  for (const CS_PossessedEquipData& stack : equipList_) {
    if (stack.idn == idn) return stack.count;
  }
  return 0;
}

int32_t PlayerEquipData::GetExpandUpgradeValue(int32_t expand_idn) const {
  if (expand_idn >= 0) return 0;
  const CS_EquipmentExpandData* piece = FindExpandEquipData(expand_idn);
  // A piece without upgrade data reads as upgrade 0, the same as a piece that is not held.
  return piece != nullptr && piece->upgrade_data ? piece->upgrade_data->upgrade_value : 0;
}

std::string PlayerEquipData::GetGradeDesc(int grade) {
  return GlobalData::GetLocalizeText(KVL::Format("COMMON_EquipGrade_{0}", grade));
}

bool EquipmentPairDataInfo::IsEquipJewelAvailable() const {
  if (m_Info == nullptr) return false;
  const eEQUIP_SOCKET_TYPE socket = m_Info->SocketType;
  return socket == eEQUIP_SOCKET_TYPE::Weapon || socket == eEQUIP_SOCKET_TYPE::Armor ||
         socket == eEQUIP_SOCKET_TYPE::Accessary;
}

bool EquipmentPairDataInfo::IsJewel() const {
  return m_Info != nullptr && m_Info->SocketType == eEQUIP_SOCKET_TYPE::Jewel;
}

CS_EquipmentResourceData EquipmentPairDataInfo::ToResorceData(uint8_t position) const {
  CS_EquipmentResourceData data;
  data.position = position;
  // Only the equipment idn is passed on, not m_ExpandIDN; an entry without a table row gives 0.
  data.resource_idn = m_Info == nullptr ? 0 : m_Info->IDN;
  return data;
}

std::vector<EquipmentPairDataInfo> PlayerEquipData::CreatePairData(
    eEQUIP_FILTER_FLAG filter, const std::vector<eEQUIP_SOCKET_TYPE>& sockets) const {
  const EquipmentInfoManager& table = EquipmentInfoManager::Instance();
  const auto listed = [&](eEQUIP_SOCKET_TYPE socket) {
    return std::find(sockets.begin(), sockets.end(), socket) != sockets.end();
  };
  const auto row = [&](int32_t idn) {
    const EquipmentInfo* info = table.GetInfoByIntKey(idn);
    if (info == nullptr) Debug::LogWarningFormat("PlayerEquipData: no equipment row {0}", idn);
    return info;
  };
  std::vector<EquipmentPairDataInfo> list;
  for (const CS_PossessedEquipData& stack : equipList_) {
    if (stack.count <= 0) continue;
    const EquipmentInfo* info = row(stack.idn);
    if (info == nullptr) continue;
    // The filter widens the choice for stacks: one whose socket is not listed still gets in when
    // its row matches. With None only the socket list counts.
    const bool by_filter = filter != eEQUIP_FILTER_FLAG::None && info->HasEquipFilter(filter);
    if (!listed(info->SocketType) && !by_filter) continue;
    EquipmentPairDataInfo& pair = list.emplace_back();
    pair.m_Item = stack;
    pair.m_Info = info;
  }
  for (const CS_EquipmentExpandData& piece : expandList_) {
    const EquipmentInfo* info = row(piece.equipment_idn);
    // The filter is not consulted for pieces, so one with an unlisted socket stays out even if its
    // row would match.
    if (info == nullptr || !listed(info->SocketType)) continue;
    EquipmentPairDataInfo& pair = list.emplace_back();
    pair.m_Item = CS_PossessedEquipData::Make(piece.equipment_idn, 1);
    // Two pieces of the same equipment share idn and count 1; the expand idn is what tells them
    // apart.
    pair.m_ExpandIDN = piece.expand_idn;
    pair.m_Info = info;
  }
  return list;
}

int32_t PlayerEquipData::GetProductMaxGrade() const {
  // A configured limit above 0 wins outright; the table is scanned only without one.
  if (equipmentConfig_.equipment_product_max_grade > 0)
    return equipmentConfig_.equipment_product_max_grade;
  int32_t grade = 0;
  for (const EquipmentInfo& info : EquipmentInfoManager::Instance().Values()) {
    if (!info.HasEquipmentSet(true)) grade = std::max(grade, info.Grade);
  }
  return grade;
}

const PlayerEquipData::ComposeMaterialFinder::Element&
PlayerEquipData::ComposeMaterialFinder::GetElement(int32_t idn) const {
  // One shared empty element answers for materials the last check never touched, so a lookup adds
  // nothing to the map.
  static const Element none;
  const auto found = elements_.find(idn);
  return found == elements_.end() ? none : found->second;
}

// Claims held stock first and makes only the shortfall, one level deeper. If 3 of a material are
// needed and 2 are held, m_UseCount grows by 2 and Make runs for the missing 1; if that succeeds,
// m_MakeCount grows by 1 and cost by one production cost of that material. The cost of the piece
// asked for at depth 0 is not added.
bool PlayerEquipData::ComposeMaterialFinder::Make(const PlayerEquipData& held, int32_t idn,
                                                  int64_t count, int depth, int64_t& cost) {
  // Tables are data: a material tree that loops or runs too deep cannot be made.
  if (depth > kMaxDepth) return false;
  const EquipmentInfoManager& table = EquipmentInfoManager::Instance();
  const EquipmentInfo* info = table.GetInfoByIntKey(idn);
  // This ends the recursion at raw materials: what has no recipe or production cost must be held
  // in full.
  if (info == nullptr || info->ProductionCost <= 0 || info->ProductionList.empty()) return false;
  for (const EquipmentProductionInfo& material : info->ProductionList) {
    const int64_t need = static_cast<int64_t>(material.ReqMaterialCount) * count;
    // References into a std::map survive insertions, so this one is still good after the recursive
    // call has added entries of its own.
    Element& element = elements_[material.ReqMaterialIDN];
    // Stock claimed by an earlier branch of the walk is subtracted, so one piece is not spent
    // twice: 5 held with 3 already claimed leaves 2.
    const int64_t available =
        std::max<int64_t>(held.GetPossessionCount(material.ReqMaterialIDN) - element.m_UseCount, 0);
    const int64_t used = std::min(available, need);
    element.m_UseCount += used;
    const int64_t missing = need - used;
    if (missing == 0) continue;
    if (!Make(held, material.ReqMaterialIDN, missing, depth + 1, cost)) return false;
    element.m_MakeCount += missing;
    // The row cannot be null here, because Make has just succeeded for this idn.
    cost += missing * table.GetInfoByIntKey(material.ReqMaterialIDN)->ProductionCost;
  }
  return true;
}

bool PlayerEquipData::IsEnablecompositeness(int32_t idn, int64_t& sub_material_cost) const {
  // The tally belongs to one check only; leftovers would count as stock already claimed. After a
  // failed check it holds the part walked until then.
  composeFinder_.elements_.clear();
  int64_t cost = 0;
  const bool possible = composeFinder_.Make(*this, idn, 1, 0, cost);
  sub_material_cost = possible ? cost : 0;
  return possible;
}

std::string PlayerEquipData::GetAbilityDesc(const EquipmentInfo* info, int upgrade,
                                            bool with_links) {
  if (info == nullptr) return {};
  std::string text;
  for (const EquipmentAbilityInfo& ability : info->AbilityList) {
    if (!ability.IsValid()) continue;
    std::string line = GlobalData::GetFunctionDesc(ability.Function, ability.GetValue(upgrade));
    if (with_links) line = TooltipManager::MakeSkillTagTooltip(line, ability.Function);
    // The break goes in front of every line but the first, so skipped abilities leave no blank
    // lines and the text does not end in one.
    if (!text.empty()) text += '\n';
    text += line;
  }
  return text;
}

std::string PlayerEquipData::GetEquipmentType(const EquipmentInfo* info) {
  if (info == nullptr) return {};
  return GlobalData::GetLocalizeText(
      KVL::Format("COMMON_EquipType_{0}", KVL::EnumText::ToString(info->SocketType)));
}

std::string PlayerEquipData::GetName(const EquipmentInfo* info) {
  return info == nullptr ? std::string() : GlobalData::GetLocalizeText(info->NameKey);
}

std::vector<EquipmentPairDataInfo> PlayerEquipData::CreatePairDataFromOffer(
    const CS_CardEquipOfferData& offer) {
  const auto holds = [](const std::vector<int32_t>& values, int value) {
    return std::find(values.begin(), values.end(), value) != values.end();
  };
  // The first match wins, static entries before managed ones. A row named by idn with enchant 2
  // and also covered by a grade entry with enchant 5 gets 2.
  const auto offered_enchant = [&](const EquipmentInfo& info) -> int32_t {
    if (offer.static_list) {
      for (const CS_CardEquipOfferStaticData& entry : *offer.static_list) {
        if (entry._type == eREWARD_TYPE::EquipmentIDN && holds(entry.values, info.IDN))
          return entry.enchant;
      }
    }
    if (offer.managed_list) {
      for (const CS_CardEquipOfferManagedData& entry : *offer.managed_list) {
        // A managed entry has to match both the grade value and the filter.
        if (entry._type == eREWARD_TYPE::EquipmentGR && holds(entry.values, info.GRValue) &&
            info.HasManagedFilter(entry.manage_filter)) {
          return entry.enchant;
        }
      }
    }
    return 0;
  };
  std::vector<EquipmentPairDataInfo> list;
  // Walking the table rather than the offer's entries lists a row once even when several entries
  // cover it.
  for (const EquipmentInfo& info : EquipmentInfoManager::Instance().Values()) {
    if (!info.IsValid() || !CheckEquipmentValid(offer, info)) continue;
    EquipmentPairDataInfo& pair = list.emplace_back();
    pair.m_Item = CS_PossessedEquipData::Make(info.IDN, 1);
    pair.m_Info = &info;
    pair.m_OfferEnchant = offered_enchant(info);
  }
  return list;
}

// Emits the singleton template's code here, to match the extern template declaration in the
// header.
template class PlayerDataSingleton<PlayerEquipData>;
