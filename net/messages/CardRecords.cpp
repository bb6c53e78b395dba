// Operations of the card, equipment and card growth and item records.
#include <algorithm>
#include <array>

#include "net/messages/CS_AccountLevelData.h"
#include "net/messages/CS_AttributeCardBaseData.h"
#include "net/messages/CS_AttributeSupportCardData.h"
#include "net/messages/CS_CardBaseData.h"
#include "net/messages/CS_CardBaseShortData.h"
#include "net/messages/CS_CardData.h"
#include "net/messages/CS_DailyCountCheckData.h"
#include "net/messages/CS_EquipmentExpandData.h"
#include "net/messages/CS_EquipmentResourceData.h"
#include "net/messages/CS_EquipmentSkillChagnedData.h"
#include "net/messages/CS_EquipmentSkillData.h"
#include "net/messages/CS_EquipmentUpgradeData.h"
#include "net/messages/CS_SkillAdditionContainer.h"
#include "net/messages/CS_SkillAdditionValueData.h"
#include "net/messages/CS_SupportCardData.h"
#include "net/messages/CS_UseItemBagData.h"
#include "net/messages/FindIn.h"
#include "net/messages/RecordTime.h"

namespace {

// Gives the share of the way from begin to next: 150 between 100 and 300 is 50 / 200 = 0.25. The
// result is not clamped, so a value outside the range gives less than 0 or more than 1.
float BarAmount(std::int32_t value, std::int32_t begin, std::int32_t next) {
  // An empty range counts as full, which also avoids dividing by zero.
  if (next == begin) return 1.0f;
  return static_cast<float>(value - begin) / static_cast<float>(next - begin);
}

}  // namespace

// ---- cards -------------------------------------------------------------------------------------

void CS_CardBaseData::Set(const CS_CardBaseShortData& card) {
  card_idn = card.card_idn;
  level = card.level;
  enchant = card.enchant;
  enchantplus = card.enchantplus;
  fighting_power = card.fighting_power;
  // These values are not taken from the short record, so they are cleared to keep an earlier
  // card's numbers from staying next to the new id.
  max_hp = 0;
  attack_power = 0;
  defense_power = 0;
  active_time = 0;
  // The list becomes absent, not merely empty.
  equipment_list.reset();
}

// The other socket getters build on this lookup. The pointer refers to the entry held by this
// card, so it must not be kept across a change to equipment_list.
const CS_EquipmentExpandData* CS_CardBaseData::GetEquipmentExpandData(
    eEQUIP_SOCKET_TYPE socket) const {
  return FindIn(equipment_list,
                [&](const CS_EquipmentExpandData& e) { return e.socket_type == socket; });
}

std::int32_t CS_CardBaseData::GetEquipmentIDN(eEQUIP_SOCKET_TYPE socket) const {
  const auto* e = GetEquipmentExpandData(socket);
  // An empty socket reads as id 0.
  return e ? e->equipment_idn : 0;
}

const CS_EquipmentUpgradeData* CS_CardBaseData::GetEquipmentUpgradeData(
    eEQUIP_SOCKET_TYPE socket) const {
  const auto* e = GetEquipmentExpandData(socket);
  // Null covers both an empty socket and a piece without upgrade data; callers cannot tell the two
  // apart.
  return e && e->upgrade_data ? &*e->upgrade_data : nullptr;
}

const std::vector<CS_EquipmentResourceData>* CS_CardBaseData::GetEquipmentResourceData(
    eEQUIP_SOCKET_TYPE socket) const {
  const auto* e = GetEquipmentExpandData(socket);
  return e && e->equipment_resource_list ? &*e->equipment_resource_list : nullptr;
}

const std::vector<CS_EquipmentSkillData>* CS_CardBaseData::GetEquipmentSkillData(
    eEQUIP_SOCKET_TYPE socket) const {
  const auto* e = GetEquipmentExpandData(socket);
  return e && e->equip_skill_list ? &*e->equip_skill_list : nullptr;
}

// Pieces added by AddEquipmentFromDeckCard all carry expand_idn -1, so this lookup cannot tell
// them apart; use the socket for those.
const CS_EquipmentExpandData* CS_CardBaseData::GetEquipmentExpandDataById(
    std::int32_t expand_idn) const {
  return FindIn(equipment_list,
                [&](const CS_EquipmentExpandData& e) { return e.expand_idn == expand_idn; });
}

// Puts a piece in its socket, or empties the socket when remove is true. Only the socket type
// decides what is erased, so removal works even if the other fields of expand differ from the
// stored piece.
void CS_CardBaseData::UpdateEquipmentExpand(const CS_EquipmentExpandData* expand, bool remove) {
  if (expand == nullptr) return;
  const CS_EquipmentExpandData entry = *expand;  // expand may point into the list
  // Created even for a removal, so afterwards the list is present, though it may be empty.
  if (!equipment_list) equipment_list.emplace();
  std::erase_if(*equipment_list, [&](const CS_EquipmentExpandData& e) {
    return e.socket_type == entry.socket_type;
  });
  // Erasing first keeps one entry per socket; the new piece goes to the end, so the list is not in
  // socket order.
  if (!remove) equipment_list->push_back(entry);
}

// Builds a piece from plain deck values, attaching only the parts with a positive value. It
// appends without looking for a piece already in that socket, so call it once per socket, or use
// UpdateEquipmentExpand to replace one.
void CS_CardBaseData::AddEquipmentFromDeckCard(
    eEQUIP_SOCKET_TYPE socket, std::int32_t equipment_idn, std::int32_t upgrade_value,
    std::int32_t jewel_1, std::int32_t jewel_2, std::int32_t skill_1, std::int32_t skill_2,
    const std::optional<std::vector<CS_SkillAdditionContainer>>& additions_1,
    const std::optional<std::vector<CS_SkillAdditionContainer>>& additions_2) {
  // No piece means no entry, and an absent list stays absent.
  if (equipment_idn <= 0) return;
  CS_EquipmentExpandData e;
  e.socket_type = socket;
  e.expand_idn = -1;
  e.equipment_idn = equipment_idn;
  if (upgrade_value > 0) e.upgrade_data.emplace().upgrade_value = upgrade_value;
  // The list is created only when a jewel exists. Positions are fixed: with jewel_1 at 0 and
  // jewel_2 set, the single entry still has position 2.
  if (jewel_1 > 0 || jewel_2 > 0) {
    e.equipment_resource_list.emplace();
    if (jewel_1 > 0)
      e.equipment_resource_list->push_back(CS_EquipmentResourceData::Make(1, jewel_1));
    if (jewel_2 > 0)
      e.equipment_resource_list->push_back(CS_EquipmentResourceData::Make(2, jewel_2));
  }
  if (skill_1 > 0 || skill_2 > 0) {
    e.equip_skill_list.emplace();
    // Skills keep their slot number in the same way, so a lone skill_2 is stored under slot 2.
    // Each skill takes its own additions, which may be absent.
    const auto add = [&](std::uint8_t slot, std::int32_t skill,
                         const std::optional<std::vector<CS_SkillAdditionContainer>>& additions) {
      CS_EquipmentSkillData& s = e.equip_skill_list->emplace_back();
      s.slot_idx = slot;
      s.skill_idn = skill;
      s.skill_addition_data = additions;
    };
    if (skill_1 > 0) add(1, skill_1, additions_1);
    if (skill_2 > 0) add(2, skill_2, additions_2);
  }
  if (!equipment_list) equipment_list.emplace();
  equipment_list->push_back(std::move(e));
}

std::int32_t CS_CardData::GetEquipemntExpand(eEQUIP_SOCKET_TYPE socket) const {
  switch (socket) {
    case eEQUIP_SOCKET_TYPE::Weapon:
      return socket_weapon_expand_idn;
    case eEQUIP_SOCKET_TYPE::Armor:
      return socket_armor_expand_idn;
    case eEQUIP_SOCKET_TYPE::Accessary:
      return socket_accessary_expand_idn;
    default:
      return 0;
  }
}

// A socket counts as filled only when its expand id is negative; the 0 written on removal does not
// count.
bool CS_CardData::HasEquipment() const {
  return socket_weapon_expand_idn < 0 || socket_armor_expand_idn < 0 ||
         socket_accessary_expand_idn < 0;
}

// Returns nullopt instead of an empty list when nothing is equipped. The ids come in the order
// weapon, armor, accessary with gaps left out, so an index does not tell the socket.
std::optional<std::vector<std::int32_t>> CS_CardData::GetEquipmentExpandIdnList() const {
  if (!HasEquipment()) return std::nullopt;
  std::vector<std::int32_t> idns;
  for (std::int32_t idn :
       {socket_weapon_expand_idn, socket_armor_expand_idn, socket_accessary_expand_idn}) {
    if (idn < 0) idns.push_back(idn);
  }
  return idns;
}

float CS_CardData::GetNextLevelExpAmount() const {
  return BarAmount(exp, level_prev_exp, level_next_exp);
}

// Keeps the per-socket ids in step with the base class's equipment list; both must change
// together, or the id getters and the list lookups would disagree.
void CS_CardData::UpdateEquipmentExpand(const CS_EquipmentExpandData* expand, bool remove) {
  if (expand == nullptr) return;
  // Removal stores 0, which HasEquipment reads as empty.
  const std::int32_t idn = remove ? 0 : expand->expand_idn;
  switch (expand->socket_type) {
    case eEQUIP_SOCKET_TYPE::Weapon:
      socket_weapon_expand_idn = idn;
      break;
    case eEQUIP_SOCKET_TYPE::Armor:
      socket_armor_expand_idn = idn;
      break;
    case eEQUIP_SOCKET_TYPE::Accessary:
      socket_accessary_expand_idn = idn;
      break;
    default:
      break;
  }
  // Called last because expand may point into the list that this call rearranges; its fields must
  // be read before then.
  CS_CardBaseData::UpdateEquipmentExpand(expand, remove);
}

CS_AttributeCardBaseData CS_AttributeCardBaseData::ConvertFrom(const CS_CardBaseData& base) {
  CS_AttributeCardBaseData card;
  card.Set(base);
  return card;
}

CS_AttributeSupportCardData CS_AttributeSupportCardData::ConvertFrom(
    const CS_SupportCardData& support) {
  CS_AttributeSupportCardData card;
  card.Set(support);
  // Assigned after Set, so nothing that Set writes can replace these support fields.
  card.support_type = support.support_type;
  card.nickname = support.nickname;
  card.player_idx = support.player_idx;
  return card;
}

// With a level running from 1000 to 1500, an exp of 1250 gives 0.5. Pass the total exp, not the
// part gained within the level.
float CS_AccountLevelData::GetAmount(std::int32_t exp) const {
  return BarAmount(exp, account_level_begin_exp, account_level_next_exp);
}

// ---- equipment ---------------------------------------------------------------------------------

const CS_EquipmentResourceData* CS_EquipmentExpandData::GetResource(int position) const {
  return FindIn(equipment_resource_list,
                [&](const CS_EquipmentResourceData& r) { return r.position == position; });
}

// Slots are matched by slot_idx, not by place in the list.
const CS_EquipmentSkillData* CS_EquipmentExpandData::GetSkill(int slot) const {
  const auto* skill =
      FindIn(equip_skill_list, [&](const CS_EquipmentSkillData& s) { return s.slot_idx == slot; });
  // An entry without a positive skill id marks an unfilled slot and is reported as no skill.
  return skill && skill->skill_idn > 0 ? skill : nullptr;
}

// Replaces whatever the slot holds, so there is one entry per slot_idx. The entry is stored even
// if its skill id is 0, in which case GetSkill reports the slot as unfilled.
void CS_EquipmentExpandData::UpdateSkill(const CS_EquipmentSkillData& skill) {
  const CS_EquipmentSkillData entry = skill;  // skill may point into the list
  if (!equip_skill_list) equip_skill_list.emplace();
  std::erase_if(*equip_skill_list,
                [&](const CS_EquipmentSkillData& s) { return s.slot_idx == entry.slot_idx; });
  equip_skill_list->push_back(entry);
}

// True only for a piece with no upgrade, no resource and no skill on it. Entries with an id of 0
// or less are ignored, so lists that hold only unfilled slots do not stand in the way.
bool CS_EquipmentExpandData::IsNormalizePossible() const {
  if (upgrade_data && !upgrade_data->IsEmpty()) return false;
  if (equipment_resource_list &&
      std::any_of(equipment_resource_list->begin(), equipment_resource_list->end(),
                  [](const CS_EquipmentResourceData& r) { return r.resource_idn > 0; })) {
    return false;
  }
  return !equip_skill_list ||
         std::none_of(equip_skill_list->begin(), equip_skill_list->end(),
                      [](const CS_EquipmentSkillData& s) { return s.skill_idn > 0; });
}

// Takes the new total, not an increment. Count and time are written together because GetCount uses
// the time to decide whether the count still applies.
void CS_EquipmentSkillData::UpdateChangedCount(std::int32_t count, KVL::DateTime time) {
  if (!changed_data) changed_data.emplace();
  changed_data->changed_count = count;
  changed_data->changed_time = time;
}

// The main addition is the one without a parent, marked by a parent id of 0.
const CS_SkillAdditionContainer* CS_EquipmentSkillData::FindMainSkillAddition() const {
  return FindIn(skill_addition_data,
                [](const CS_SkillAdditionContainer& a) { return a.parent_unique_idn == 0; });
}

// With daily_reset, a count from an earlier day reads as 0, but the stored value is left as it is.
// Without it, the count holds whatever the date.
std::int32_t CS_EquipmentSkillChagnedData::GetCount(KVL::DateTime now, bool daily_reset) const {
  if (daily_reset && record_time::DaysBetween(changed_time, now) >= 1) return 0;
  return changed_count;
}

// Searches by value_idx, so the order of the list does not matter.
const CS_SkillAdditionValueData* CS_SkillAdditionContainer::FindActionValue(int value_idx) const {
  return FindIn(action_value_list,
                [&](const CS_SkillAdditionValueData& v) { return v.value_idx == value_idx; });
}

const CS_SkillAdditionValueData* CS_SkillAdditionContainer::FindConditionProb(int value_idx) const {
  return FindIn(condition_probability_list,
                [&](const CS_SkillAdditionValueData& v) { return v.value_idx == value_idx; });
}

// ---- items and daily counters ------------------------------------------------------------------

int CS_UseItemBagData::GetPosition(std::int32_t idn) const {
  // The array order sets the numbering and must agree with GetUseItemIDN and UpdateBagPosition,
  // which use the same positions 1 to 4.
  const std::array<std::int32_t, 4> bag = {useitem_idn_1, useitem_idn_2, useitem_idn_3,
                                           useitem_idn_4};
  for (int i = 0; i < 4; ++i) {
    // Positions start at 1, leaving 0 for not found. If an item lies in two slots, the lower
    // position is returned.
    if (bag[static_cast<size_t>(i)] == idn) return i + 1;
  }
  return 0;
}

// Skips unfilled slots, so the result can be shorter than four and an index in it is not a bag
// position: 0, 5, 0, 9 gives 5, 9.
std::vector<std::int32_t> CS_UseItemBagData::CollectUseItemIDNs() const {
  std::vector<std::int32_t> idns;
  for (std::int32_t idn : {useitem_idn_1, useitem_idn_2, useitem_idn_3, useitem_idn_4}) {
    if (idn > 0) idns.push_back(idn);
  }
  return idns;
}

std::int32_t CS_UseItemBagData::GetUseItemIDN(int position) const {
  switch (position) {
    case 1:
      return useitem_idn_1;
    case 2:
      return useitem_idn_2;
    case 3:
      return useitem_idn_3;
    case 4:
      return useitem_idn_4;
    // A position outside 1 to 4 reads like an empty slot.
    default:
      return 0;
  }
}

// Overwrites the slot without checking whether the item is already in another one. A position
// outside 1 to 4 changes nothing.
void CS_UseItemBagData::UpdateBagPosition(int position, std::int32_t idn) {
  switch (position) {
    case 1:
      useitem_idn_1 = idn;
      break;
    case 2:
      useitem_idn_2 = idn;
      break;
    case 3:
      useitem_idn_3 = idn;
      break;
    case 4:
      useitem_idn_4 = idn;
      break;
    default:
      break;
  }
}

// The reset happens on reading: a count from an earlier day is reported as 0 while the field keeps
// its old value. Code that reads count directly skips this.
std::int32_t CS_DailyCountCheckData::GetCount(KVL::DateTime now) const {
  return record_time::DaysBetween(check_time, now) >= 1 ? 0 : count;
}

// Returns the grade from 4 to 7 for the CPExtraction types and 0 for other types. The arithmetic
// relies on the four enum values being consecutive.
int CS_DailyCountCheckData::ToCardGrade() const {
  const int type = static_cast<int>(check_type);
  const int first = static_cast<int>(eDailyCountCheckType::CPExtraction_4);
  const int last = static_cast<int>(eDailyCountCheckType::CPExtraction_7);
  return type >= first && type <= last ? type - first + 4 : 0;
}

// The reverse of ToCardGrade: grade 6 becomes the value two after CPExtraction_4, which converts
// back to 2 + 4 = 6.
eDailyCountCheckType CS_DailyCountCheckData::ToTypeFromCardGrade(int grade) {
  // Checked before the cast, which would otherwise turn other grades into unrelated or undefined
  // types.
  if (grade < 4 || grade > 7) return eDailyCountCheckType::None;
  return static_cast<eDailyCountCheckType>(static_cast<int>(eDailyCountCheckType::CPExtraction_4) +
                                           grade - 4);
}
