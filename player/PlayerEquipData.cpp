#include "player/PlayerEquipData.h"

#include <algorithm>
#include <utility>

#include "app/GlobalData.h"
#include "net/messages/AccountMessages.h"

void PlayerEquipData::SetupFromLogin(const G2C_AccountLoginAck& ack) { equipmentConfig_ = ack.equipment_config; }

void PlayerEquipData::SetupFromLoginPost(const G2C_AccountLoginPostNotify& notify) {
  SetupEquipList(notify.equipment_data_list, notify.equipment_expand_list);
}

void PlayerEquipData::SetupEquipList(const std::vector<CS_PossessedEquipData>& stacks,
                                     const std::vector<CS_EquipmentExpandData>& pieces) {
  equipList_.clear();
  for (const CS_PossessedEquipData& stack : stacks) {
    if (stack.count > 0) UpdateEquipmentX(stack);
  }
  expandList_.clear();
  for (const CS_EquipmentExpandData& piece : pieces) UpdateEquipmentExpandData(piece);
}

void PlayerEquipData::UpdateEquipmentX(const CS_PossessedEquipData& possessed) {
  if (possessed.idn < 0) {
    if (possessed.count == 0) RemoveEquipmentExpandData(possessed.idn);
    return;
  }
  const auto held = std::find_if(equipList_.begin(), equipList_.end(),
                                 [&](const CS_PossessedEquipData& stack) { return stack.idn == possessed.idn; });
  if (possessed.count <= 0) {
    if (held != equipList_.end()) equipList_.erase(held);
  } else if (held != equipList_.end()) {
    held->count = possessed.count;
  } else {
    equipList_.push_back(possessed);
  }
}

void PlayerEquipData::UpdateEquipmentXList(const std::optional<std::vector<CS_PossessedEquipData>>& list) {
  if (!list) return;
  for (const CS_PossessedEquipData& possessed : *list) UpdateEquipmentX(possessed);
}

void PlayerEquipData::UpdateEquipmentExpandData(const CS_EquipmentExpandData& piece) {
  if (CS_EquipmentExpandData* held = FindExpandEquipData(piece.expand_idn)) {
    *held = piece;
  } else {
    expandList_.push_back(piece);
  }
}

void PlayerEquipData::RemoveEquipmentExpandData(int32_t expand_idn) {
  std::erase_if(expandList_, [&](const CS_EquipmentExpandData& piece) { return piece.expand_idn == expand_idn; });
}

void PlayerEquipData::RemoveEquipmentsX(const std::vector<int32_t>& idns) {
  for (const int32_t idn : idns) {
    if (idn < 1) {
      RemoveEquipmentExpandData(idn);
    } else {
      std::erase_if(equipList_, [&](const CS_PossessedEquipData& stack) { return stack.idn == idn; });
    }
  }
}

const CS_EquipmentExpandData* PlayerEquipData::FindExpandEquipData(int32_t expand_idn) const {
  for (const CS_EquipmentExpandData& piece : expandList_) {
    if (piece.expand_idn == expand_idn) return &piece;
  }
  return nullptr;
}

CS_EquipmentExpandData* PlayerEquipData::FindExpandEquipData(int32_t expand_idn) {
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
  return piece != nullptr && piece->upgrade_data ? piece->upgrade_data->upgrade_value : 0;
}

std::string PlayerEquipData::GetGradeDesc(int grade) {
  return GlobalData::GetLocalizeText(KVL::Format("COMMON_EquipGrade_{0}", grade));
}
