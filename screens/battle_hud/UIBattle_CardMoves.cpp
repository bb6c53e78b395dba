// The battle card widget's moves between its deck slot and the battle front, where a skill scene
// shows it large, and its greyed look while another card's skill plays.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/TweenPosition.h"
#include "framework/core/WaitEventDelegate.h"
#include "screens/battle_hud/UIBattle_Card.h"
#include "screens/battle_hud/UIBattle_CardLarge.h"


void UIBattle_Card::SetFrontPosition(const engine::Vector3& frontPosition, bool right, bool single) {
  mMoveTweenPosition = frontPosition;
  mFrontRight = right;
  if (m_CardLarge != nullptr) m_CardLarge->SetFrontSide(right, single);
}

void UIBattle_Card::SetDeckPosition(const engine::Vector3& position) {
  mMoveTweenPosition = position;
  if (m_CardLarge != nullptr) m_CardLarge->SetDeckPosition(position);
}

void UIBattle_Card::MoveToBattle(WaitEventDelegate* wait) {
  mCardIsLarge = true;
  if (wait != nullptr) wait->AddWaitTime(kMoveSeconds);
  if (m_CardLarge == nullptr) return;
  // The large view waits hidden in the front's pool between scenes.
  m_CardLarge->gameObject().SetActive(true);
  m_CardLarge->SetShown(true);
  TweenPosition::Begin(m_CardLarge->gameObject(), kMoveSeconds, mMoveTweenPosition);
}

void UIBattle_Card::MoveToDeck(WaitEventDelegate* wait) {
  mCardIsLarge = false;
  if (wait != nullptr) wait->AddWaitTime(kMoveSeconds);
  if (m_CardLarge == nullptr) return;
  m_CardLarge->transform().set_localPosition(mMoveTweenPosition);
  m_CardLarge->SetShown(false);
  m_CardLarge->gameObject().SetActive(false);
}

void UIBattle_Card::SetDisable(bool disable) {
  mDisabled = disable;
  ApplyShade();
}

void UIBattle_Card::CardInfoFocused(bool focused, bool closed) {
  mCardInfoGreyed = !closed && !focused;
  if (m_FocusMark) m_FocusMark->set_alpha(!closed && focused ? 1.0f : 0.0f);
  ApplyShade();
}

void UIBattle_Card::SetNetworkState(bool online) {
  if (!m_NetworkStateIcon) return;
  m_NetworkStateIcon->set_alpha(1.0f);
  m_NetworkStateIcon->set_spriteName(online ? "icon_connect_on" : "icon_connect_off");
}

void UIBattle_Card::ApplyShade() {
  if (!m_CardRoot) return;
  const float shade = mDisabled || mCardInfoGreyed ? 0.5f : 1.0f;
  engine::Color color = m_CardRoot->color();
  color.r = color.g = color.b = shade;
  m_CardRoot->set_color(color);
}
