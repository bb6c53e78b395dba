#include "ui/UIResourceInfo.h"

#include "base/GlobalData.h"
#include "base/UIColor.h"
#include "data/EquipmentInfo.h"
#include "engine/core/GameObject.h"
#include "kvl/data/EnumNames.h"
#include "kvl/data/Format.h"
#include "ui/TooltipManager.h"

void UIResourceInfo::Setup(eEQUIP_SOCKET_TYPE socket, const EquipmentInfo* resource) {
  gameObject().SetActive(true);
  if (resource == nullptr) {
    m_SocketIcon->SetupSocketResourceAddIcon();
    m_SocketDescription->set_text(UIColor::GetColorizePreSetString(
        GlobalData::GetLocalizeText("TOOLTIP_SocketResource_Empty"),
        UIColor::eCOLOR_PRE_SET::BeigeWeak));
  } else {
    m_SocketIcon->SetupSocketResourceIcon(resource->IconID);
    std::string text;
    if (const EquipmentAbilityInfo* ability = resource->GetAbilityBySocket(socket);
        ability != nullptr && ability->IsValid()) {
      text = GlobalData::GetLocalizeText(
          KVL::Format("TBL_ActFunction_Resource_{0}", KVL::EnumText::ToString(ability->Function)),
          resource->GetFunctionValueBySocket(ability->Function, socket, 0));
      text = TooltipManager::MakeSkillTagTooltip(text, ability->Function);
    }
    m_SocketDescription->set_text(text);
  }
  m_SocketIcon->MakePixelPerfect();
}

void UIResourceInfo::Hide() {
  m_SocketDescription->set_text(std::nullopt);
  gameObject().SetActive(false);
}
