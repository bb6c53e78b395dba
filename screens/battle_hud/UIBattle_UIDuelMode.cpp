#include "screens/battle_hud/UIBattle_UIDuelMode.h"

#include "engine/core/GameObject.h"

void UIBattle_UIDuelMode::UIInit(eBattleMode mode) {
  mBattleMode = mode;
  if (m_VSFrame) m_VSFrame->gameObject().SetActive(false);
  for (std::size_t i = 0; i < m_VSUsers.size(); ++i) {
    if (m_VSUsers[i]) m_VSUsers[i]->Init(mode, i == 1);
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
