/*
 * Fills the row in one call; a hidden background only turns transparent, its object stays active.
 */
#include "screens/home/UIAccountLevelUp_Conents.h"

void UIAccountLevelUp_Conents::Setup(std::string_view textKey, bool bg) {
  m_BG->set_alpha(bg ? 1.0f : 0.0f);
  m_WhatOpen->SetText(textKey);
}
