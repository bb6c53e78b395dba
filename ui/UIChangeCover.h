#pragma once
// UIChangeCover: the full-screen cover on which the player picks the slot a card, equipment or item
// goes to: a pulsing marker over each candidate slot widget. Touching a marker reports its number
// (from 1), touching the cover elsewhere 0; either way the cover closes.
//
//   cover.Setup({&slot1, &slot2}, [](int slot) { if (slot > 0) Equip(slot); });
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"
#include "framework/core/WQX_ComponentPool.h"
#include "ui/UIChangeFocus.h"
#include "ui/UIChangeRoot.h"

namespace engine {
class TemplateNode;
}

class UIChangeCover : public engine::Behaviour {
  ENGINE_COMPONENT(UIChangeCover, engine::Behaviour)

 public:
  using DelOnClickedChaneSlot = std::function<void(int clicked)>;

  // The cover's template part under a page or popup node: a panel at depth 20, a full-screen root
  // that takes every touch, and the focus marker its slots are framed with.
  static UIChangeCover& BuildTemplate(const engine::TemplateNode& parent);

  UIChangeCover() = default;
  UIChangeCover(const UIChangeCover& other);
  ~UIChangeCover() override;

  engine::Ref<UIChangeRoot> m_MyRootwidget;
  engine::Ref<UIChangeFocus> m_FocusTamplate;

  ENGINE_REFS(m_MyRootwidget, m_FocusTamplate)
  ENGINE_OPTIONAL_REFS(mPanel, mShowFocuslist)

  void Init();
  // Shows the cover with a marker numbered i + 1 over each widget (added to those already shown).
  void Setup(const std::vector<UIWidget*>& widgets, DelOnClickedChaneSlot delegate_clickedslot);
  // Hiding gives every marker back to the pool and forgets the callback.
  void SetShow(bool show);
  void OnClickedChange(int clicked);
  engine::GameObject* GetFocusCover(int index) const;
  int ShownCount() const { return static_cast<int>(mShowFocuslist.size()); }
  int IdleCount() const { return mFocusPool ? mFocusPool->GetQueueSize() : 0; }
  void UnInit();

 private:
  DelOnClickedChaneSlot mDelOnClicked;
  engine::Ref<UIPanel> mPanel;
  std::unique_ptr<WQX_ComponentPool<UIChangeFocus>> mFocusPool;
  std::vector<engine::Ref<UIChangeFocus>> mShowFocuslist;
};
