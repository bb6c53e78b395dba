/*
 * Dispatches a click by the configured action and checks the matching name before it reaches for
 * the popup manager or the shell.
 */
#include "ui/UIButtonAction.h"

#include <memory>

#include "base/GameShell.h"
#include "ui/PopupManager.h"
#include "ui/PopupProperty.h"

void UIButtonAction::OnClick() {
  switch (actionType) {
    case eActionType::OpenPOPUP: {
      if (popupName.empty()) return;
      PopupManager* popups = PopupManager::Instance();
      if (popups == nullptr) return;
      // The record carries the name alone, and the move hands its ownership over.
      auto record = std::make_unique<PopupProperty>();
      record->m_PopupName = popupName;
      popups->OpenPopup(std::move(record));
      return;
    }
    case eActionType::LoadPage:
      if (pageName.empty()) return;
      GameShell::Get().LoadPage(pageName, {});
      return;
    case eActionType::None:
      return;
  }
}
