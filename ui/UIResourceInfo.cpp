#include "ui/UIResourceInfo.h"

#include "base/GlobalData.h"
#include "base/UIColor.h"
#include "data/EquipmentInfo.h"
#include "engine/core/GameObject.h"
#include "ui/TooltipManager.h"
#include "ui/Tooltip_Equipment.h"

void UIResourceInfo::Setup(eEQUIP_SOCKET_TYPE socket, const EquipmentInfo* resource) {
  gameObject().SetActive(true);
  if (resource == nullptr) {
    m_SocketIcon->SetupSocketResourceAddIcon();
    m_SocketDescription->set_text(UIColor::GetColorizePreSetString(
        GlobalData::GetLocalizeText("TOOLTIP_SocketResource_Empty"),
        UIColor::eCOLOR_PRE_SET::BeigeWeak));
  } else {
    m_SocketIcon->SetupSocketResourceIcon(resource->IconID);
    // A resource that does nothing in this socket has no line.
    std::string text;
    if (const EquipmentAbilityInfo* ability = resource->GetAbilityBySocket(socket);
        ability != nullptr && ability->IsValid()) {
      text = TooltipManager::MakeSkillTagTooltip(
          Tooltip_Equipment::GetResourceDscription(resource, socket, 0), ability->Function);
    }
    m_SocketDescription->set_text(text);
  }
  m_SocketIcon->MakePixelPerfect();
}

void UIResourceInfo::Hide() {
  m_SocketDescription->set_text(std::nullopt);
  gameObject().SetActive(false);
}
