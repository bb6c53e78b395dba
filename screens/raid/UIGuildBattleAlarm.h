#pragma once
// UIGuildBattleAlarm: the mark on the guild screens' battle entry, shown while the guild has a
// battle the player can still play (a battle count left, or the battle or guild boss 2 flag).
#include "engine/core/Ref.h"
#include "engine/ui/UISprite.h"
#include "ui/UI_IconAlarm.h"

class FlitterMiniContainer;
namespace engine {
class TemplateNode;
}

class UIGuildBattleAlarm : public UI_IconAlarm {
  ENGINE_COMPONENT(UIGuildBattleAlarm, UI_IconAlarm)

 public:
  static constexpr const char* kAnimName = "NewIconAnim";
  engine::Ref<UISprite> m_Icon;
  engine::Ref<FlitterMiniContainer> m_NewLabelAnim;
  ENGINE_REFS(m_Icon, m_NewLabelAnim)

  static bool HasState();
  void StateUpdate() override;
  void SetShowIcon(bool show) override;
};

// Builds the mark (its icon and pulse) under `parent`, hidden until its first state update.
UIGuildBattleAlarm& BuildGuildBattleAlarm(const engine::TemplateNode& parent);
