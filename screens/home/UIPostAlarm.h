#pragma once
// UIPostAlarm: the new-post mark on a mailbox button (the menu bar's): shown while a new post was
// announced since the last fetch, or any unexpired post is held.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UISprite.h"
#include "ui/UI_IconAlarm.h"

class UIPostAlarm : public UI_IconAlarm {
  ENGINE_COMPONENT(UIPostAlarm, UI_IconAlarm)

 public:
  static constexpr const char* kAnimName = "NewIconAnim";

  engine::Ref<UISprite> m_Icon;
  engine::Ref<engine::GameObject> m_NewLabelAnim;
  ENGINE_OPTIONAL_REFS(m_Icon, m_NewLabelAnim)

  void StateUpdate() override;
  void SetShowIcon(bool show) override;

  // Shows or hides a mailbox mark's icon and its "new" pulse; the mailbox's tab marks show the
  // same.
  static void ShowMark(UISprite* icon, engine::GameObject* anim, bool show);
};
