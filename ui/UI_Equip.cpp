/*
 * Draws one equipment slot: icon, grade colour, count, upgrade value and up to two jewels, and
 * opens its tooltip. The public Setup overloads differ only in where the data comes from; they
 * settle mExpandIDN and then meet in the longest overload, which redraws the slot. The equipment
 * number, upgrade value and expand number stored on the way are what DrawTooltip reads later, so
 * the tooltip follows the last set-up or update. Most references are checked before use, so a
 * layout may omit parts. The end of the code registers the template that wires them.
 */
#include "ui/UI_Equip.h"

#include "base/UIColor.h"
#include "data/EquipmentInfoManager.h"
#include "engine/assets/TemplateRegistry.h"
#include "kvl/data/Format.h"
#include "net/messages/CS_EquipmentExpandData.h"
#include "ui/PlayerPort.h"
#include "ui/SoundPort.h"
#include "ui/TemplateParts.h"
#include "ui/TooltipDynamicTextProperty.h"
#include "ui/TooltipManager.h"
#include "ui/Tooltip_Equipment.h"

void UI_Equip::Init() {
  UIBase::Init();
  SetUpgradeIconPosition(m_UpgradeIconDefaultPosition);
}

// Disabling also drops the callback, even one passed in the same call, so OnClick then does
// nothing.
void UI_Equip::ClickEnable(bool enable, ClickCallback callback) {
  if (m_Collider) m_Collider->set_enabled(enable);
  mOnClickedCallback = enable ? std::move(callback) : nullptr;
}

void UI_Equip::SetShow(bool show) {
  // Hiding works through alpha alone: the object stays active and the collider keeps its state,
  // which ClickEnable controls separately.
  if (m_RootWidget) m_RootWidget->set_alpha(show ? 1.0f : 0.0f);
}

void UI_Equip::SetUpgradeIconPosition(const engine::Vector3& position) {
  if (m_UpgradePosition) m_UpgradePosition->set_localPosition(position);
}

engine::Vector3 UI_Equip::GetUpgradeIconPosition() const {
  return m_UpgradePosition ? m_UpgradePosition->localPosition() : engine::Vector3::zero;
}

// Zeroes the stored numbers so that the hidden slot no longer refers to its former equipment. The
// icon, count and jewels keep their old content until the next full Setup redraws them.
void UI_Equip::SetupEmpty() {
  mEquipmentIDN = 0;
  mExpandIDN = 0;
  mUpgradeValue = 0;
  SetShow(false);
}

// ---- set-ups ----

void UI_Equip::Setup(int equipmentIdn, int count) {
  // The longest overload does not touch mExpandIDN, so each caller sets it first. Zero here stops
  // a reused slot from handing the previous item's expand number to the tooltip.
  mExpandIDN = 0;
  if (const EquipmentInfo* row = EquipmentInfoManager::Instance().GetInfoByIntKey(equipmentIdn)) {
    Setup(equipmentIdn, row->IconID, row->Grade, row->JewelSlot, count, nullptr, nullptr);
  } else {
    // An unknown number still draws a slot: the invalid icon, grade 1, one jewel slot and the
    // given count. The number itself is kept.
    Setup(equipmentIdn, kInvalidIcon, 1, 1, count, nullptr, nullptr);
  }
}

void UI_Equip::Setup(std::string_view equipmentId) {
  mExpandIDN = 0;
  if (const EquipmentInfo* row = EquipmentInfoManager::Instance().GetInfoByStrKey(equipmentId)) {
    Setup(row->IDN, row->IconID, row->Grade, row->JewelSlot, 1, nullptr, nullptr);
  } else {
    Setup(0, kInvalidIcon, 1, 1, 1, nullptr, nullptr);
  }
}

void UI_Equip::Setup(const EquipmentInfo* row, int count) {
  mExpandIDN = 0;
  if (row == nullptr) {
    // A null row draws the same placeholder as an unknown key, but with equipment number 0 and
    // count 0.
    Setup(0, kInvalidIcon, 1, 1, 0, nullptr, nullptr);
    return;
  }
  Setup(row->IDN, row->IconID, row->Grade, row->JewelSlot, count, nullptr, nullptr);
}

void UI_Equip::Setup(const EquipmentInfo* row, int count, int upgradeValue) {
  mExpandIDN = 0;
  // The plain value is wrapped in a temporary record to fit the shared overload. Passing its
  // address is fine because only the value is read, during the call.
  CS_EquipmentUpgradeData upgrade;
  upgrade.upgrade_value = upgradeValue;
  if (row == nullptr) {
    Setup(0, kInvalidIcon, 1, 1, 0, &upgrade, nullptr);
    return;
  }
  Setup(row->IDN, row->IconID, row->Grade, row->JewelSlot, count, &upgrade, nullptr);
}

void UI_Equip::Setup(int equipmentIdn, std::string_view iconId, int grade, int jewelSlot,
                     int count) {
  mExpandIDN = 0;
  Setup(equipmentIdn, iconId, grade, jewelSlot, count, nullptr, nullptr);
}

void UI_Equip::Setup(const CS_EquipmentExpandData& expand) {
  const EquipmentInfo* row = EquipmentInfoManager::Instance().GetInfoByIntKey(expand.equipment_idn);
  // Unlike the other overloads, this one draws no placeholder: with no table row it leaves the
  // slot exactly as it was, mExpandIDN included.
  if (!row) return;
  mExpandIDN = expand.expand_idn;
  Setup(row->IDN, row->IconID, row->Grade, row->JewelSlot, 1,
        expand.upgrade_data ? &*expand.upgrade_data : nullptr,
        expand.equipment_resource_list ? &*expand.equipment_resource_list : nullptr);
}

void UI_Equip::Setup(int equipmentIdn, std::string_view iconId, int grade, int jewelSlot, int count,
                     const CS_EquipmentUpgradeData* upgrade,
                     const std::vector<CS_EquipmentResourceData>* resources) {
  mEquipmentIDN = equipmentIdn;
  if (m_Item) m_Item->SetupEquipmentIcon(iconId);
  const engine::Color color = UIColor::GetEquipGradeColor(grade);
  if (m_BG) m_BG->set_color(color);
  if (m_Frame) m_Frame->set_color(color);
  // Undoes the zero alpha that SetupEmpty may have left.
  SetShow(true);
  UpdateCount(count);
  for (size_t i = 0; i < m_Jewels.size(); ++i) {
    // Shows as many jewel sockets as the equipment has: with jewelSlot 1 the first passes (1 >= 1)
    // and the second does not (1 >= 2).
    if (m_Jewels[i]) m_Jewels[i]->SetShow(jewelSlot >= static_cast<int>(i) + 1);
  }
  if (m_UpgradeIcon) m_UpgradeIcon->set_alpha(0.0f);
  if (m_UpgradeValue) m_UpgradeValue->set_text(std::nullopt);
  // UpdateUpgrade does not touch this label, so it has to be emptied here.
  if (m_JPUpgradeText) m_JPUpgradeText->set_text(std::nullopt);
  // Both calls run even with null, which resets the upgrade to 0 and gives both jewels resource 0;
  // otherwise a reused slot would keep the previous item's.
  UpdateUpgrade(upgrade);
  UpdateResource(resources);
}

void UI_Equip::UpdateCount(int count) {
  if (m_Count) m_Count->set_text(CountText(count));
}

void UI_Equip::CountRandom() {
  if (m_Count) m_Count->set_text("?");
}

void UI_Equip::CountHide() {
  if (m_Count) m_Count->set_text(std::nullopt);
}

void UI_Equip::UpdateUpgrade(const CS_EquipmentUpgradeData* upgrade) {
  UpdateUpgrade(upgrade != nullptr ? upgrade->upgrade_value : 0);
}

void UI_Equip::UpdateUpgrade(int upgradeValue) {
  mUpgradeValue = upgradeValue;
  // Zero and negative values both count as not upgraded and hide the icon and its number, though
  // mUpgradeValue keeps the value as given.
  if (upgradeValue < 1) {
    if (m_UpgradeIcon) m_UpgradeIcon->set_alpha(0.0f);
    if (m_UpgradeValue) m_UpgradeValue->set_text(std::nullopt);
    return;
  }
  if (m_UpgradeIcon) {
    m_UpgradeIcon->set_alpha(1.0f);
    m_UpgradeIcon->set_color(UIColor::GetEquipUpgradeColor(upgradeValue));
  }
  if (m_UpgradeValue) m_UpgradeValue->set_text(std::to_string(upgradeValue));
}

void UI_Equip::UpdateResource(const std::vector<CS_EquipmentResourceData>* resources) {
  int atPosition[2] = {0, 0};
  if (resources != nullptr) {
    for (const CS_EquipmentResourceData& resource : *resources) {
      // Positions count from 1 and the first non-zero resource for each wins: entries (1, 501),
      // (2, 502), (1, 503) give 501 and 502. Other positions are ignored.
      if (resource.position == 1 && atPosition[0] == 0) atPosition[0] = resource.resource_idn;
      if (resource.position == 2 && atPosition[1] == 0) atPosition[1] = resource.resource_idn;
    }
  }
  for (size_t i = 0; i < 2 && i < m_Jewels.size(); ++i) {
    if (m_Jewels[i]) m_Jewels[i]->SetResource(atPosition[i]);
  }
}

// Updates only the upgrade and the jewels of a slot already drawn; icon, grade and count stay. If
// the player has no such record, the number is still stored but the picture does not change.
void UI_Equip::SetupExpand(int expandIdn) {
  mExpandIDN = expandIdn;
  if (const CS_EquipmentExpandData* expand = PlayerPort::Get().FindExpandEquipData(expandIdn))
    SetupExpandData(*expand);
}

void UI_Equip::SetupExpandData(const CS_EquipmentExpandData& expand) {
  mExpandIDN = expand.expand_idn;
  UpdateUpgrade(expand.upgrade_data ? &*expand.upgrade_data : nullptr);
  UpdateResource(expand.equipment_resource_list ? &*expand.equipment_resource_list : nullptr);
}

// ---- tooltip and taps ----

void UI_Equip::Tooltip_Draw(bool show) {
  if (TooltipEnable && show) DrawTooltip(false);
}

void UI_Equip::DrawTooltip(bool fromTooltip) {
  SoundPort::Get().PlayOneShot("UI_ToolTip");
  TooltipManager* manager = TooltipManager::Instance();
  std::unique_ptr<TooltipProperty> record;
  // The text-only form needs the table row, and an unknown number ends here without a tooltip,
  // although the sound has already played. The other form passes the stored numbers on without a
  // lookup.
  if (mShowTooltipTextOnly) {
    const EquipmentInfo* row = EquipmentInfoManager::Instance().GetInfoByIntKey(mEquipmentIDN);
    if (!row) return;
    std::vector<std::string> lines{
        Tooltip_Equipment::GetName(row, mUpgradeValue), Tooltip_Equipment::GetGradeName(row),
        PlayerPort::Get().GetAbilityDesc(row->IDN, mUpgradeValue, false)};
    std::string resources;
    // Sockets that are missing, empty or hold an unknown resource are skipped. The rest are joined
    // by newlines into a single entry, so there are at most four entries: name, grade, ability and
    // resources.
    for (size_t i = 0; i < 2 && i < m_Jewels.size(); ++i) {
      const int idn = m_Jewels[i] ? m_Jewels[i]->mResourceIdn : 0;
      if (idn < 1) continue;
      const EquipmentInfo* resource = EquipmentInfoManager::Instance().GetInfoByIntKey(idn);
      if (!resource) continue;
      if (!resources.empty()) resources += "\n";
      resources +=
          Tooltip_Equipment::GetResourceDscription(resource, row->SocketType, mUpgradeValue);
    }
    if (!resources.empty()) lines.push_back(std::move(resources));
    auto text = TooltipProperty::POP<TooltipDynamicTextProperty>();
    text->Setup(m_RootWidget.get(), std::move(lines));
    text->SetFontSizes({32, 24, 28, 28, 28});
    text->SetCharacterSpacing(0.0f, 12.0f);
    text->SetSpacePerText({3, 10, 10});
    text->SetMaxDescriptionWidth(560);
    record = std::move(text);
  } else {
    auto equip = TooltipProperty::POP<Tooltip_Equipment>();
    equip->Setup(mEquipmentIDN, mUpgradeValue, mExpandIDN,
                 m_IMGGroup ? &m_IMGGroup->gameObject() : nullptr, m_IMGGroup.get());
    record = std::move(equip);
  }
  if (manager == nullptr) return;
  if (fromTooltip) {
    // A tooltip asked for from within another one takes its own route in the manager; Tooltip_Draw
    // always passes false and so uses Open.
    manager->OpenFromTooltip(std::move(record));
  } else {
    manager->Open(std::move(record));
  }
}

void UI_Equip::OnClick() {
  if (mOnClickedCallback) mOnClickedCallback(*this);
}

// ---- the template ----

void RegisterUI_EquipTemplate() {
  // The lambda builds the node tree and points the component's references at it. UI_Equip is added
  // before its children exist, so each reference is filled in as its node is made.
  engine::TemplateRegistry::Register("Prefabs/UI/UI_Equip", [](engine::TemplateBuilder& b) {
    using namespace template_parts;
    engine::TemplateNode root = b.Root("UI_Equip").Layer(kUILayer);
    UIWidget& rootWidget = Widget<UIWidget>(root, 120, 120, 0);
    UI_Equip& equip = root.Add<UI_Equip>();
    equip.m_RootWidget = &rootWidget;
    equip.m_Collider = &Collider(rootWidget);
    // Background, item and frame sit under this group, which DrawTooltip hands to
    // Tooltip_Equipment. The count, upgrade and jewels hang from the root and are not part of it.
    engine::TemplateNode img = Child(root, "IMG");
    equip.m_IMGGroup = &Widget<UIWidget>(img, 120, 120, 1);
    UISprite& back = Widget<UISprite>(Child(img, "BG"), 120, 120, 1);
    back.set_spriteName("frm_equip_bg");
    equip.m_BG = &back;
    engine::TemplateNode item = Child(img, "Item");
    Widget<UISprite>(item, 100, 100, 2);
    equip.m_Item = &item.Add<UIIcon>();
    UISprite& frame = Widget<UISprite>(Child(img, "Frame"), 120, 120, 3);
    frame.set_spriteName("frm_equip");
    equip.m_Frame = &frame;
    UILabel& count = Widget<UILabel>(Child(root, "Count", {40, -45, 0}), 60, 24, 5);
    count.set_overflowMethod(UILabel::Overflow::ResizeFreely);
    equip.m_Count = &count;
    engine::TemplateNode upgrade = Child(root, "Upgrade", {-40, 45, 0});
    // The icon and its value are both children of this node, so SetUpgradeIconPosition moves them
    // together; the JPUpgrade label is not and stays put.
    equip.m_UpgradePosition = &upgrade.transform();
    // Must repeat the position given to the Upgrade node above, because Init moves the node to
    // this value.
    equip.m_UpgradeIconDefaultPosition = {-40.0f, 45.0f, 0.0f};
    UISprite& upgradeIcon = Widget<UISprite>(Child(upgrade, "Icon"), 36, 36, 4);
    upgradeIcon.set_spriteName("icon_equip_upgrade");
    equip.m_UpgradeIcon = &upgradeIcon;
    equip.m_UpgradeValue = &Widget<UILabel>(Child(upgrade, "Value"), 36, 24, 5);
    equip.m_JPUpgradeText = &Widget<UILabel>(Child(root, "JPUpgrade", {0, 45, 0}), 60, 24, 5);
    // Two sockets, matching the limit of 2 in UpdateResource and DrawTooltip. They are centred 40
    // apart, at x -20 and 20, and their order in m_Jewels decides which resource position each one
    // shows.
    for (int i = 0; i < 2; ++i) {
      engine::TemplateNode jewel = Child(root, "Jewel" + std::to_string(i),
                                         {-20.0f + 40.0f * static_cast<float>(i), -40, 0});
      UIEquipJewel& slot = jewel.Add<UIEquipJewel>();
      slot.m_Root = &Widget<UIWidget>(jewel, 30, 30, 4);
      engine::TemplateNode icon = Child(jewel, "Icon");
      slot.m_Icon = &Widget<UISprite>(icon, 30, 30, 5);
      slot.m_JewelIcon = &icon.Add<UIIcon>();
      equip.m_Jewels.emplace_back(&slot);
    }
  });
}
