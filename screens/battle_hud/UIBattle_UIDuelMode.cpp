/*
 * Takes the duel panel through a battle: init hides the versus frame and prepares both player
 * frames, the start shows it and gives each frame its deck, and chat goes to both. Refs are tested
 * before use, so a panel with pieces left unset still runs.
 */
#include "screens/battle_hud/UIBattle_UIDuelMode.h"

#include "engine/core/GameObject.h"
#include "screens/battle_hud/UIBattle_UI.h"

void UIBattle_UIDuelMode::UIInit(eBattleMode mode, UIBattle_UI* battleUI) {
  mBattleMode = mode;
  if (m_VSFrame) m_VSFrame->gameObject().SetActive(false);
  for (std::size_t i = 0; i < m_VSUsers.size(); ++i) {
    if (m_VSUsers[i]) m_VSUsers[i]->Init(mode, i == 1);
  }
  // battleUI defaults to null, and the anchor then keeps its own position.
  if (battleUI != nullptr && m_AnchorTC && battleUI->m_AnchotTC)
    m_AnchorTC->set_position(battleUI->m_AnchotTC->position());
}

void UIBattle_UIDuelMode::UIUnInit() {
  for (const engine::Ref<UIBattle_VSUser>& user : m_VSUsers) {
    if (user && user->m_ProfileImage) user->m_ProfileImage->UnSet();
  }
}

void UIBattle_UIDuelMode::BattleStart(UIBattle_Deck* left, UIBattle_Deck* right) {
  if (m_VSFrame) m_VSFrame->gameObject().SetActive(true);
  if (m_VSUsers[0]) m_VSUsers[0]->BattleStart(left);
  if (m_VSUsers[1]) m_VSUsers[1]->BattleStart(right);
}

void UIBattle_UIDuelMode::OnBattleChat(const std::string& sender, const std::string& text) {
  for (const engine::Ref<UIBattle_VSUser>& user : m_VSUsers) {
    if (user) user->OnChatMessage(sender, text);
  }
}
