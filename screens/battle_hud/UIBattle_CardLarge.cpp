#include "screens/battle_hud/UIBattle_CardLarge.h"

#include <algorithm>
#include <cstdio>

void UIBattle_CardLarge::Init(BattleHudHost& page, UIBattle_Card& card, bool isEnemy) {
  mPage = &page;
  mCard = &card;
  mIsEnemy = isEnemy;
  mHP = mHPMax = mShield = 0;
  Refresh();
}

void UIBattle_CardLarge::SetHPMax(int value) {
  mHPMax = value;
  Refresh();
}

void UIBattle_CardLarge::SetHP(int value, int max) {
  mHP = value;
  mHPMax = max;
  Refresh();
}

void UIBattle_CardLarge::SetShield(int value) {
  mShield = value;
  Refresh();
}

void UIBattle_CardLarge::UnInit() {
  mPage = nullptr;
  mCard = nullptr;
}

void UIBattle_CardLarge::Refresh() {
  if (m_HPGauge) {
    m_HPGauge->set_value(
        mHPMax > 0 ? std::clamp(static_cast<float>(mHP) / static_cast<float>(mHPMax), 0.0f, 1.0f)
                   : 0.0f);
  }
  if (m_HPText) {
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d", mShield > 0 ? mShield : mHP,
                  mShield > 0 ? mHP : mHPMax);
    m_HPText->set_text(std::string_view(text));
  }
}
