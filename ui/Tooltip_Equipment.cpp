/*
 * Shows one equipment item in the shared icon frame and, for a resource, a grid of the items it
 * can make. CreateTooltip takes the frame from the base, fills the labels from the item row and
 * calls MakeSubIcons for resources. The sub icons come from a pool of copies of one hidden
 * template under the grid. Unset returns the icons in use but keeps pool and template for the next
 * request; DropPool gives both up when the grid changes. The text builders are independent of the
 * open tooltip.
 */
#include "ui/Tooltip_Equipment.h"

#include "base/GlobalData.h"
#include "base/UIColor.h"
#include "data/EquipmentInfoManager.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/ui/UIGrid.h"
#include "kvl/data/EnumNames.h"
#include "kvl/data/Format.h"
#include "ui/PlayerPort.h"
#include "ui/PrefabManager.h"
#include "ui/Tooltip_StaticIcon.h"
#include "ui/UI_Equip.h"

Tooltip_Equipment::Tooltip_Equipment() = default;
Tooltip_Equipment::~Tooltip_Equipment() = default;

void Tooltip_Equipment::Setup(int equipmentIdn, int upgradeValue, int expandIdn,
                              engine::GameObject* iconObject, UIWidget* clickedWidget) {
  TooltipStaticIconProperty::Setup(equipmentIdn, iconObject, clickedWidget);
  mUpgradeValue = upgradeValue;
  mExpandIDN = expandIdn;
}

bool Tooltip_Equipment::CreateTooltip(Tooltip& tooltip) {
  if (!TooltipStaticIconProperty::CreateTooltip(tooltip)) return false;
  const EquipmentInfo* row = EquipmentInfoManager::Instance().GetInfoByIntKey(mIDN);
  // An unknown item stops here, before any icon is borrowed.
  if (!row) {
    engine::Log::Error(KVL::Format("dont find EquipmentInfo info : {0}", mIDN));
    return false;
  }
  CreateIcon();
  Tooltip_StaticIcon& frame = *Frame();
  frame.m_Label_3.Set(GetGradeName(row), GetName(row, mUpgradeValue),
                      GetHaveInfo(mIDN, mExpandIDN));
  if (frame.m_Description) {
    frame.m_Description->set_fontSize(36);
    frame.m_Description->set_text(PlayerPort::Get().GetAbilityDesc(row->IDN, mUpgradeValue, false));
  }
  // Only jewels and resources get an extra part; other socket types end with the description.
  if (row->SocketType == eEQUIP_SOCKET_TYPE::Jewel && frame.m_SubDescription) {
    frame.m_SubDescription->set_text(
        UIColor::GetColorizePreSetString(GlobalData::GetLocalizeText("TOOLTIP_JewelDescription"),
                                         UIColor::eCOLOR_PRE_SET::BeigeStrong));
    frame.m_SubDescription->set_pivot(UIPivot::Left);
  } else if (row->SocketType == eEQUIP_SOCKET_TYPE::Resource) {
    if (frame.m_SubIconDescription) frame.m_SubIconDescription->set_text(EnableMakeItemString());
    MakeSubIcons(*row);
  }
  return true;
}

void Tooltip_Equipment::CreateIcon() {
  TooltipStaticIconProperty::CreateIcon();
  Tooltip_StaticIcon* frame = Frame();
  // An icon object from the caller is already copied into the slot by the base, so no widget of
  // our own is made.
  if (mIconObject || frame == nullptr || !frame->m_IconParents) return;
  PrefabManager* prefabs = PrefabManager::Instance();
  if (prefabs == nullptr) return;
  UI_Equip* icon = prefabs->GetUI<UI_Equip>("UI_Equip", &frame->m_IconParents->gameObject());
  if (icon == nullptr) return;
  icon->Setup(mIDN);
  icon->AddWidgetsDepth(10, 50);
  icon->ClickEnable(false, nullptr);
  mCreatedEquipIcon = icon;
}

// Needs a frame, so call it only after the base CreateTooltip succeeded. It adds to
// mUsingEquipmentList, which Unset has to empty before the next request.
void Tooltip_Equipment::MakeSubIcons(const EquipmentInfo& resource) {
  Tooltip_StaticIcon& frame = *Frame();
  if (!frame.m_SubIconGrid) return;
  UIGrid& grid = *frame.m_SubIconGrid;
  // The pool belongs to one layer's grid; a record shown in the other layer makes its own there.
  if (mEquipmentPool &&
      (!mTemplateEquipment || mTemplateEquipment->transform().parent() != &grid.transform()))
    DropPool();
  if (!mEquipmentPool) {
    PrefabManager* prefabs = PrefabManager::Instance();
    UI_Equip* tmpl =
        prefabs != nullptr ? prefabs->GetUI<UI_Equip>("UI_Equip", &grid.gameObject()) : nullptr;
    if (tmpl == nullptr) return;
    tmpl->AddWidgetsDepth(10, 50);
    tmpl->ClickEnable(false, nullptr);
    // The template is itself a child of the grid; left active, it would show up as an extra icon.
    tmpl->gameObject().SetActive(false);
    mTemplateEquipment = tmpl;
    mEquipmentPool = std::make_unique<WQX_ComponentPool<UI_Equip>>(
        &tmpl->gameObject(), [](engine::GameObject* source) -> engine::GameObject* {
          if (source == nullptr) return nullptr;
          // The copy goes under the source's parent, which is the grid. The check above relies on
          // this when it compares the template's parent with the current grid.
          return &engine::Instantiate(*source, source->transform().parent());
        });
  }
  const std::vector<const EquipmentInfo*> makes =
      EquipmentInfoManager::Instance().GetMakeEquipmentList(resource.IDN);
  for (size_t i = 0; i < makes.size(); ++i) {
    UI_Equip* icon = mEquipmentPool->POP();
    // A pool that cannot supply an icon ends the list early; the icons made so far are still laid
    // out.
    if (icon == nullptr) break;
    // Copies come from an inactive template and start inactive themselves.
    icon->gameObject().SetActive(true);
    icon->transform().set_localScale({0.62f, 0.62f, 1.0f});
    icon->Setup(makes[i]);
    // The handler holds a Ref, not the raw pointer, so a click after the icon is destroyed does
    // nothing.
    engine::Ref<UI_Equip> self(icon);
    // Unlike the main icon, these stay clickable, and a click opens the made item's own tooltip.
    icon->ClickEnable(true, [self](UIBase&) {
      if (self) self->DrawTooltip(true);
    });
    // Two digits keep name order equal to list order: index 3 becomes 03 and sorts before 10.
    icon->gameObject().set_name(KVL::Format("{0:0#}", static_cast<int>(i)));
    mUsingEquipmentList.emplace_back(icon);
  }
  // Laid out once, after every icon is active and in place.
  grid.Reposition();
}

// Icons go back to the pool instead of being destroyed, so the next resource can reuse them. The
// list is cleared even without a pool.
void Tooltip_Equipment::ReleaseSubIcons() {
  for (engine::Ref<UI_Equip>& icon : mUsingEquipmentList) {
    if (icon && mEquipmentPool) mEquipmentPool->Release(icon.get());
  }
  mUsingEquipmentList.clear();
}

// The order matters: icons in use return to the pool first, then the pool is destroyed, and only
// then does the template its copies are made from go back to PrefabManager. With the pool empty,
// MakeSubIcons builds a new one.
void Tooltip_Equipment::DropPool() {
  ReleaseSubIcons();
  if (mEquipmentPool) mEquipmentPool->Destroy();
  mEquipmentPool.reset();
  if (PrefabManager* prefabs = PrefabManager::Instance();
      prefabs != nullptr && mTemplateEquipment) {
    prefabs->ReleaseUI(mTemplateEquipment.get());
  }
  mTemplateEquipment = nullptr;
}

void Tooltip_Equipment::Unset() {
  // Only the icons in use go back here; the pool stays, so showing another resource in the same
  // grid needs no new template.
  ReleaseSubIcons();
  if (mCreatedEquipIcon) {
    if (PrefabManager* prefabs = PrefabManager::Instance())
      prefabs->ReleaseUI(mCreatedEquipIcon.get());
  }
  mCreatedEquipIcon = nullptr;
  mUpgradeValue = 0;
  mExpandIDN = 0;
  TooltipStaticIconProperty::Unset();
}

// ---- text builders ----

std::string Tooltip_Equipment::GetGradeName(const EquipmentInfo* row) {
  if (row == nullptr) return {};
  const std::string color = UIColor::GetUpperGradeColorText(row->Grade);
  const std::string type = PlayerPort::Get().GetEquipmentType(row->IDN);
  const int socket = static_cast<int>(row->SocketType);
  // Socket types 1 to 3, and items with the ResWeaponUpgrade filter, show the grade before the
  // type; the rest show the type alone. The trailing [-] closes the colour tag opened in front.
  if ((socket >= 1 && socket <= 3) || row->HasEquipFilter(eEQUIP_FILTER_FLAG::ResWeaponUpgrade)) {
    return KVL::Format("[{0}]{1} {2}[-]", color, PlayerPort::Get().GetGradeDesc(row->Grade), type);
  }
  return KVL::Format("[{0}]{1}[-]", color, type);
}

std::string Tooltip_Equipment::GetName(const EquipmentInfo* row, int upgradeValue) {
  if (row == nullptr) return {};
  return UIColor::GetColorizeEquipString(row->NameKey, row->Grade, upgradeValue, true);
}

std::string Tooltip_Equipment::GetName(int equipmentIdn, int upgradeValue) {
  const EquipmentInfo* row = EquipmentInfoManager::Instance().GetInfoByIntKey(equipmentIdn);
  return GetName(row, upgradeValue);
}

std::string Tooltip_Equipment::GetHaveInfo(int equipmentIdn, int expandIdn, int& count) {
  // A negative expandIdn stands for one particular item, so the count is 1 if the player has it
  // and 0 if not. Zero or more, including the 0 left by Unset, counts what the player holds of
  // equipmentIdn.
  if (expandIdn < 0) {
    count = PlayerPort::Get().FindExpandEquipData(expandIdn) != nullptr ? 1 : 0;
  } else {
    count = PlayerPort::Get().GetPossessionCount(equipmentIdn);
  }
  return GlobalData::GetLocalizeText("TOOLTIP_PossessionNum", count);
}

std::string Tooltip_Equipment::GetDescription(const EquipmentInfo* row, int upgradeValue,
                                              bool withLinks) {
  if (row == nullptr) return {};
  return PlayerPort::Get().GetAbilityDesc(row->IDN, upgradeValue, withLinks);
}

std::string Tooltip_Equipment::GetDescription(int equipmentIdn, int upgradeValue, bool withLinks) {
  const EquipmentInfo* row = EquipmentInfoManager::Instance().GetInfoByIntKey(equipmentIdn);
  return GetDescription(row, upgradeValue, withLinks);
}

std::string Tooltip_Equipment::GetResourceDscription(const EquipmentInfo* resource,
                                                     eEQUIP_SOCKET_TYPE socket, int upgradeValue) {
  // The plain word is returned, not a localized text, both for a missing resource and for one with
  // no valid ability in this socket.
  if (resource == nullptr) return "invalid";
  const EquipmentAbilityInfo* ability = resource->GetAbilityBySocket(socket);
  if (ability == nullptr || !ability->IsValid()) return "invalid";
  // The ability's function name completes the text key, and its value for this socket and upgrade
  // level fills the text.
  return GlobalData::GetLocalizeText(
      KVL::Format("TBL_ActFunction_Resource_{0}", KVL::EnumText::ToString(ability->Function)),
      resource->GetFunctionValueBySocket(ability->Function, socket, upgradeValue));
}

std::string Tooltip_Equipment::EnableMakeItemString() {
  // The text receives the green colour string as its argument, so the wording decides which part
  // is coloured.
  return GlobalData::GetLocalizeText("Tooltip_EnableMakeItem",
                                     UIColor::GetPresetColorString(UIColor::eCOLOR_PRE_SET::Green));
}
