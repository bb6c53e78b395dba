#pragma once
// EquipmentScene: the inventory scene with a small equipment table and the equipment the account
// holds after its login: stacks, individual pieces and the equipment configuration.
#include <string>
#include <vector>

#include "data/EquipmentInfoManager.h"
#include "data/TableFixture_testing.h"
#include "player/PlayerEquipData.h"
#include "screens/inventory/InventoryScene_test.h"

namespace inventory_testing {

// Weapons 10 (grade 3, two jewel slots, dissolvable) and 11 (grade 2, one slot, sellable), armour
// 20 (grade 3), an accessory 30 (grade 4, not sellable), a weapon upgrade material 40, a plain
// resource 41, jewels 50 and 51, and a recipe 60 made of two 41 and one 40. The sword promotes
// into 60 for two 41 and a cost of no type. The maul 61 (grade 3) needs ten 41.
inline constexpr const char* kEquipmentRows =
    R"(<Row IDN="10" ID="Sword" SocketType="Weapon" Grade="3" JewelSlot="2" UpgradeCost="40" GoldPrice="100" )"
    R"(AbilityFunction_1="AddAttackPower" AbilityValue_1="50" AbilityValueUpgrade_1="5" )"
    R"(Dissolve_RewardType="Gold" Dissolve_RewardCountMin="3" Dissolve_RewardCountMax="5" )"
    R"(Promotion_RewardType="EquipmentIDN" Promotion_RewardValue="60" Promotion_RewardCount="1" Promotion_CostCount="5" )"
    R"(Promotion_ReqType_1="EquipmentIDN" Promotion_ReqValue_1="41" Promotion_ReqCount_1="2"/>)"
    R"(<Row IDN="11" ID="Dagger" SocketType="Weapon" Grade="2" JewelSlot="1" UpgradeCost="20" GoldPrice="50"/>)"
    R"(<Row IDN="20" ID="Helm" SocketType="Armor" Grade="3" Level="3" UpgradeCost="30" GoldPrice="80"/>)"
    R"(<Row IDN="30" ID="Ring" SocketType="Accessary" Grade="4" UpgradeCost="30" GoldPrice="-1"/>)"
    R"(<Row IDN="40" ID="WhetStone" SocketType="Resource" Grade="3" UpgradeCost="10" GoldPrice="5" EquipFilter="ResWeaponUpgrade"/>)"
    R"(<Row IDN="41" ID="Ore" SocketType="Resource" Grade="1" GoldPrice="1"/>)"
    R"(<Row IDN="50" ID="Ruby" SocketType="Jewel" Grade="2" GoldPrice="10"/>)"
    R"(<Row IDN="51" ID="Opal" SocketType="Jewel" Grade="3" GoldPrice="10"/>)"
    R"(<Row IDN="60" ID="Axe" SocketType="Weapon" Grade="2" ProductionCost="300" GoldPrice="10" )"
    R"(ReqMaterialIDN_1="41" ReqMaterialCount_1="2" ReqMaterialIDN_2="40" ReqMaterialCount_2="1"/>)"
    R"(<Row IDN="61" ID="Maul" SocketType="Weapon" Grade="3" ProductionCost="500" ReqMaterialIDN_1="41" ReqMaterialCount_1="10"/>)";

inline CS_PossessedEquipData Stack(int32_t idn, int32_t count) {
  return CS_PossessedEquipData::Make(idn, count);
}

inline CS_EquipmentExpandData Piece(int32_t expandIdn, int32_t idn, int32_t upgrade = 0,
                                    float exp = 0) {
  CS_EquipmentExpandData piece;
  piece.expand_idn = expandIdn;
  piece.equipment_idn = idn;
  CS_EquipmentUpgradeData data;
  data.upgrade_value = upgrade;
  data.upgrade_exp = exp;
  piece.upgrade_data = data;
  return piece;
}

// Grades 1 to 6 reach upgrade 5; an unequip costs 100 gold.
inline CS_EquipmentConfig EquipmentConfig() {
  CS_EquipmentConfig config;
  P_EquipmentUpgradeConfig upgrade;
  upgrade.min_grade = 1;
  upgrade.max_grade = 6;
  upgrade.max_upgrade = 5;
  config.upgrade_config.push_back(upgrade);
  P_EquipmentUnEquipConfig unequip;
  unequip.grade = 3;
  unequip.unequip_point.point_type = ePOINT_TYPE::Gold;
  unequip.unequip_point.point = 100;
  config.unequip_configs.push_back(unequip);
  config.equipment_product_max_grade = 5;
  return config;
}

inline void LoadEquipmentRows() {
  LoadTable<EquipmentInfoManager>(kEquipmentRows);
}

inline void HoldEquipment(const std::vector<CS_PossessedEquipData>& stacks,
                          const std::vector<CS_EquipmentExpandData>& pieces) {
  PlayerEquipData::Instance().SetupEquipList(stacks, pieces);
}

}  // namespace inventory_testing

namespace inventory_testing {

inline void SetEquipmentConfig(const CS_EquipmentConfig& config) {
  G2C_AccountLoginAck ack;
  ack.equipment_config = config;
  PlayerEquipData::Instance().SetupFromLogin(ack);
}

}  // namespace inventory_testing

#include "net/messages/DungeonMessages.h"
#include "net/messages/EquipmentMessages.h"

namespace inventory_testing {

// Keeps every request as InventoryScene does, with a copy of the equipment screens' requests.
inline void CaptureEquipmentRequests(InventoryScene& scene) {
  PlayerNetwork::Capture = [&scene](const PlayerNetwork::Request& request) {
    std::shared_ptr<const void> packet;
    const auto copy = [&](auto* type) {
      using T = std::remove_pointer_t<decltype(type)>;
      if (!packet && request.type == std::type_index(typeid(T)))
        packet = std::make_shared<T>(*static_cast<const T*>(request.packet));
    };
    copy(static_cast<C2G_EquipmentDissolvePackage*>(nullptr));
    copy(static_cast<C2G_EquipmentDissolve*>(nullptr));
    copy(static_cast<C2G_EquipmentUnEquip*>(nullptr));
    copy(static_cast<C2G_EquipmentCompositionUpgrade*>(nullptr));
    copy(static_cast<C2G_DropGuideInfoGet*>(nullptr));
    copy(static_cast<C2G_EquipmentResourceEquip*>(nullptr));
    copy(static_cast<C2G_EquipmentPromotion*>(nullptr));
    copy(static_cast<C2G_EquipmentSkillActive*>(nullptr));
    copy(static_cast<C2G_EquipmentSkillApply*>(nullptr));
    copy(static_cast<C2G_EquipmentComposite*>(nullptr));
    scene.requests.push_back({std::string(request.name), packet, request.answer});
    return true;
  };
}

}  // namespace inventory_testing
