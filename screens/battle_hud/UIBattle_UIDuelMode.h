#pragma once
// UIBattle_UIDuelMode: the duel battles' panel: the versus frame between the two players' frames
// (index 0 the own side on the left, 1 the opponent).
#include <array>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "net/messages/Enums.h"
#include "screens/battle_hud/UIBattle_VSUser.h"
#include "ui/UIBase.h"

class UIBattle_Deck;
class UIBattle_UI;

class UIBattle_UIDuelMode : public UIBase {
  ENGINE_COMPONENT(UIBattle_UIDuelMode, UIBase)

 public:
  engine::Ref<engine::Transform> m_AnchorTC;
  engine::Ref<UISprite> m_VSFrame;
  engine::Ref<UIWidget> m_VSRoot;
  std::array<engine::Ref<UIBattle_VSUser>, 2> m_VSUsers;
  ENGINE_OPTIONAL_REFS(m_AnchorTC, m_VSFrame, m_VSRoot, m_VSUsers)

  void UIInit(eBattleMode mode, UIBattle_UI* battleUI = nullptr);
  void BattleStart(UIBattle_Deck* left, UIBattle_Deck* right);
  void UIUnInit();
  // Each line goes to both frames; only its sender's frame shows it.
  void OnBattleChat(const std::string& sender, const std::string& text);

 private:
  eBattleMode mBattleMode = eBattleMode::Duel;
};
