#include "screens/results/POPUP_ArenaLeagueUpdate.h"

#include <string>

#include "ui/PopupManager.h"
#include "engine/assets/TemplateRegistry.h"
#include "ui/TemplateParts.h"

void POPUP_ArenaLeagueUpdate::OpenPopup(std::unique_ptr<PopupArenaLeagueUpdateProperty> property) {
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(property));
}

void POPUP_ArenaLeagueUpdate::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  PopupBase::Init(addedPanelDepth, std::move(property));
  if (auto* record = PropertyAs<PopupArenaLeagueUpdateProperty>()) {
    opened_.push_back({record->m_LeagueChanged, record->m_League, record->m_Tier, record->m_Division, record->m_IsWin});
  }
}

void RegisterPOPUP_ArenaLeagueUpdateTemplate() {
  engine::TemplateRegistry::Register(std::string("Prefabs/POPUP/") + PopupArenaLeagueUpdateProperty::kPopupName,
                                     [](engine::TemplateBuilder& b) {
                                       using namespace template_parts;
                                       auto [popup, frame] = PopupRoot<POPUP_ArenaLeagueUpdate>(
                                           b, PopupArenaLeagueUpdateProperty::kPopupName, 600, 400);
                                       ClickButton(frame, "Btn_OK", {0, -140, 0}, 240, 70, 4, popup, "OnCloseClicked");
                                     });
}
