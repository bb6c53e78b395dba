/*
 * Fills one deck card from battle data and lends its widgets to the deck's greyscale. Init borrows
 * the card widget and keeps a pointer to the card, CollectShaderWidgets needs both to judge and
 * dress a dead card, and UnInit gives the widget back and drops the pointer.
 */
#include "screens/results/UIBattleResultUserCard.h"

#include <cmath>
#include <string>

#include "battle/engine/Card.h"
#include "kvl/data/Format.h"
#include "ui/PrefabManager.h"

void UIBattleResultUserCard::Init(const Card& card) {
  mBattleCard = &card;
  if (PrefabManager* prefabs = PrefabManager::Instance()) {
    mCardMiddle = prefabs->GetUI<UI_CardMiddle>("UI_CardMiddle", m_Parent.get());
  }
  if (UI_CardMiddle* widget = mCardMiddle.get()) {
    widget->AddWidgetsDepth(30, 50);
    widget->Setup(card.m_CardData, false);
  }
  // HPPercent is on a scale of 100, while the bar and the P0 format take a fraction: 45 becomes
  // 0.45, shown as 45 percent.
  const float hp = card.HPPercent() / 100.0f;
  if (UIProgressBar* bar = m_HP.get()) bar->set_value(hp);
  if (UILabel* text = m_HPText.get()) text->set_text(KVL::Format("{0:P0}", hp));
}

std::vector<UIWidget*> UIBattleResultUserCard::CollectShaderWidgets() {
  UI_CardMiddle* widget = mCardMiddle.get();
  if (mBattleCard == nullptr || widget == nullptr || !mBattleCard->IsDead()) return {};
  widget->SetDeadFromBattle(true);
  std::vector<UIWidget*> widgets;
  for (const engine::Ref<UIWidget>& w : widget->GetFXWidgets(false)) {
    if (UIWidget* live = w.get()) widgets.push_back(live);
  }
  return widgets;
}

void UIBattleResultUserCard::UnInit() {
  mBattleCard = nullptr;
  if (UI_CardMiddle* widget = mCardMiddle.get()) {
    if (PrefabManager* prefabs = PrefabManager::Instance()) prefabs->ReleaseUI(widget);
  }
  mCardMiddle = nullptr;
}
