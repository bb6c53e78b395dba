/*
 * Fills one benefit row, showing or hiding its marks through alpha, not by deactivating them.
 */
#include "screens/home/POPUP_VIPInformation.h"

void UI_VipInfo::Setup(std::string_view nameKey, int value, bool enabled, bool bright) {
  m_Check->set_alpha(enabled ? 1.0f : 0.0f);
  m_Bright->set_alpha(bright ? 1.0f : 0.0f);
  m_Info->SetText(nameKey, std::vector<LocalizeText::Param>{LocalizeText::Param(value)});
}
