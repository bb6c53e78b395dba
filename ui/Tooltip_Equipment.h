#pragma once
// Tooltip_Equipment: the equipment tooltip: grade and kind, name with its upgrade, possession, the
// ability text; a jewel adds its sub-description, a socket resource the equipment it makes (each
// touchable for its own tooltip in the second layer). Its text builders serve screens too.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/core/WQX_ComponentPool.h"
#include "net/messages/Enums.h"
#include "ui/TooltipStaticIconProperty.h"

class EquipmentInfo;
class UI_Equip;

class Tooltip_Equipment : public TooltipStaticIconProperty {
 public:
  Tooltip_Equipment();
  ~Tooltip_Equipment() override;

  using TooltipStaticIconProperty::Setup;
  // expandIdn below 0: one equipment instance of the player.
  void Setup(int equipmentIdn, int upgradeValue, int expandIdn, engine::GameObject* iconObject,
             UIWidget* clickedWidget);
  bool CreateTooltip(Tooltip& tooltip) override;
  // Without an icon object, a "UI_Equip" widget of the equipment.
  void CreateIcon() override;
  // Sub-icons back to the pool and the made icon back to the template manager.
  void Unset() override;

  int UpgradeValue() const { return mUpgradeValue; }
  int ExpandIDN() const { return mExpandIDN; }
  const std::vector<engine::Ref<UI_Equip>>& UsingEquipmentList() const {
    return mUsingEquipmentList;
  }

  // ---- text builders ----
  static std::string GetGradeName(const EquipmentInfo* row);
  static std::string GetName(const EquipmentInfo* row, int upgradeValue);
  static std::string GetName(int equipmentIdn, int upgradeValue);
  // "TOOLTIP_PossessionNum": 1 or 0 for an instance (expansion IDN below 0), else the stack count.
  static std::string GetHaveInfo(int equipmentIdn, int expandIdn, int& count);
  static std::string GetHaveInfo(int equipmentIdn, int expandIdn) {
    int count = 0;
    return GetHaveInfo(equipmentIdn, expandIdn, count);
  }
  static std::string GetDescription(const EquipmentInfo* row, int upgradeValue, bool withLinks);
  static std::string GetDescription(int equipmentIdn, int upgradeValue, bool withLinks);
  static std::string GetResourceDscription(const EquipmentInfo* resource, eEQUIP_SOCKET_TYPE socket,
                                           int upgradeValue);
  static std::string EnableMakeItemString();

 private:
  void MakeSubIcons(const EquipmentInfo& resource);
  void ReleaseSubIcons();
  void DropPool();

  std::unique_ptr<WQX_ComponentPool<UI_Equip>> mEquipmentPool;
  std::vector<engine::Ref<UI_Equip>> mUsingEquipmentList;
  engine::Ref<UI_Equip> mTemplateEquipment;
  engine::Ref<UI_Equip> mCreatedEquipIcon;
  int mUpgradeValue = 0;
  int mExpandIDN = 0;
};
