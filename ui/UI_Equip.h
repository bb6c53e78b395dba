#pragma once
// UI_Equip: the equipment icon: the item's sprite on a background and frame tinted by grade, a
// count from 2 up, the upgrade mark, and the socket slots (the first two hold socket resources).
// A long press opens the equipment tooltip when the widget's tooltip is enabled.
//
// Every set-up ends in the full form (IDN, icon id, grade, jewel slot count, count, upgrade
// record, resource list). Only the set-up from an equipment instance record keeps an expansion IDN;
// the others clear it, so a reused widget never shows a former instance's state.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "ui/UIBase.h"
#include "ui/UIEquipJewel.h"
#include "ui/UIIcon.h"

class EquipmentInfo;
struct CS_EquipmentExpandData;
struct CS_EquipmentResourceData;
struct CS_EquipmentUpgradeData;

class UI_Equip : public UIBase {
  ENGINE_COMPONENT(UI_Equip, UIBase)

 public:
  static constexpr const char* kInvalidIcon = "Invalid";

  engine::Ref<UISprite> m_BG;
  engine::Ref<UIIcon> m_Item;
  engine::Ref<UISprite> m_Frame;
  engine::Ref<engine::BoxCollider> m_Collider;
  engine::Ref<UILabel> m_Count;
  engine::Ref<engine::Transform> m_UpgradePosition;
  engine::Ref<UISprite> m_UpgradeIcon;
  engine::Ref<UILabel> m_UpgradeValue;
  engine::Vector3 m_UpgradeIconDefaultPosition;
  engine::Ref<UILabel> m_JPUpgradeText;
  engine::Ref<UIWidget> m_RootWidget;
  engine::Ref<UIWidget> m_IMGGroup;
  std::vector<engine::Ref<UIEquipJewel>> m_Jewels;

  ENGINE_REFS(m_BG, m_Item, m_Frame, m_Collider, m_Count, m_UpgradePosition, m_UpgradeIcon,
              m_UpgradeValue, m_RootWidget, m_IMGGroup)
  ENGINE_OPTIONAL_REFS(m_JPUpgradeText, m_Jewels)
  ENGINE_METHODS(OnClick, Tooltip_Draw)

  int EquipmentIDN() const { return mEquipmentIDN; }
  int ExpandIDN() const { return mExpandIDN; }
  int UpgradeValue() const { return mUpgradeValue; }
  void ShowTooltipTextOnly(bool textOnly) { mShowTooltipTextOnly = textOnly; }

  void Init() override;
  void ClickEnable(bool enable, ClickCallback callback) override;
  void SetShow(bool show) override;
  bool IsShow() const { return m_RootWidget && m_RootWidget->alpha() > 0.0f; }

  void SetUpgradeIconPosition(const engine::Vector3& position);
  engine::Vector3 GetUpgradeIconPosition() const;
  // IDN, expansion and upgrade 0, hidden.
  void SetupEmpty();

  // ---- set-ups ----
  void Setup(int equipmentIdn) { Setup(equipmentIdn, 1); }
  void Setup(int equipmentIdn, int count);
  void Setup(std::string_view equipmentId);
  void Setup(const EquipmentInfo* row) { Setup(row, row != nullptr ? 1 : 0); }
  void Setup(const EquipmentInfo* row, int count);
  void Setup(const EquipmentInfo* row, int count, int upgradeValue);
  void Setup(int equipmentIdn, std::string_view iconId, int grade, int jewelSlot, int count = 1);
  // An equipment instance: only when its equipment has a row.
  void Setup(const CS_EquipmentExpandData& expand);
  void Setup(int equipmentIdn, std::string_view iconId, int grade, int jewelSlot, int count,
             const CS_EquipmentUpgradeData* upgrade,
             const std::vector<CS_EquipmentResourceData>* resources);

  void UpdateCount(int count);
  void CountRandom();
  void CountHide();
  void UpdateUpgrade(const CS_EquipmentUpgradeData* upgrade);
  void UpdateUpgrade(int upgradeValue);
  // Slot 0 takes the resource at position 1, slot 1 the one at position 2; none empties both.
  void UpdateResource(const std::vector<CS_EquipmentResourceData>* resources);
  // The player's instance of that expansion IDN, when the player has it.
  void SetupExpand(int expandIdn);
  void SetupExpandData(const CS_EquipmentExpandData& expand);

  void Tooltip_Draw(bool show);
  // The equipment's tooltip (or its text form), in the second layer when from a tooltip.
  void DrawTooltip(bool fromTooltip);
  void OnClick();

 private:
  ClickCallback mOnClickedCallback;
  int mEquipmentIDN = 0;
  int mExpandIDN = 0;
  bool mShowTooltipTextOnly = false;
  int mUpgradeValue = 0;
};

// Registers "Prefabs/UI/UI_Equip".
void RegisterUI_EquipTemplate();
