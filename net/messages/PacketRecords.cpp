// Operations of the packet-level records.
#include "net/messages/CS_EquipmentExpandData.h"
#include "net/messages/C_RewardDataEquipmentExpand.h"
#include "net/messages/P_InAppPurchaseData.h"
#include "net/messages/P_InAppPurchaseFailData.h"

// The count is fixed at 1 and is no parameter, so a caller granting several pieces of equipment
// needs one record for each.
C_RewardDataEquipmentExpand C_RewardDataEquipmentExpand::Make(
    eREWARD_TYPE type, std::int32_t value, const CS_EquipmentExpandData& expand) {
  C_RewardDataEquipmentExpand reward;
  reward.reward_type = type;
  reward.reward_value = value;
  reward.reward_count = 1;
  reward.equipment_expand_data = expand;
  return reward;
}

// Product, transaction and payload are carried over so that the failure can be matched to its
// purchase; the code and message come from the caller.
P_InAppPurchaseFailData P_InAppPurchaseData::ToFail(eInAppPurchaseResult code,
                                                    std::string_view message) const {
  P_InAppPurchaseFailData fail;
  fail.product_id = product_id;
  fail.transaction_id = transaction_id;
  fail.payload = payload;
  fail.fail_code = code;
  fail.fail_message = message;
  return fail;
}
