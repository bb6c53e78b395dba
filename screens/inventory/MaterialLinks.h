#pragma once
// The lines between a recipe's materials (the crafting recipe's and the promotion's): per material
// count a background line, a link with seven line groups (one per set of complete materials, of
// which exactly the complete set lights) and a glow that pulses while everything is at hand.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/UIWidget.h"

class MaterialLinkBase : public engine::Behaviour {
  ENGINE_COMPONENT(MaterialLinkBase, engine::Behaviour)

 public:
  using Widgets = std::vector<engine::Ref<UIWidget>>;
  engine::Ref<UIWidget> m_ParentWidget;
  Widgets m_Material_1_Widgets;
  Widgets m_Material_2_Widgets;
  Widgets m_Material_3_Widgets;
  Widgets m_Material_1_2_Widgets;
  Widgets m_Material_1_3_Widgets;
  Widgets m_Material_2_3_Widgets;
  Widgets m_Material_1_2_3_Widgets;
  ENGINE_OPTIONAL_REFS(m_ParentWidget, m_Material_1_Widgets, m_Material_2_Widgets,
                       m_Material_3_Widgets, m_Material_1_2_Widgets, m_Material_1_3_Widgets,
                       m_Material_2_3_Widgets, m_Material_1_2_3_Widgets)

  // Every group hidden, then the group of the complete materials: all three, else the first two,
  // else first and third, else second and third, else the one complete; none when none is.
  void Setup(bool first, bool second, bool third);
  static void SetAlpha(Widgets& widgets, bool show);
  void SetShow(bool show);
  // The lit group's name ("1_2_3", "1_3", "2", ...); empty when none is lit.
  const char* LitGroup() const;
};

class MaterialLinkManagerBase : public engine::Behaviour {
  ENGINE_COMPONENT(MaterialLinkManagerBase, engine::Behaviour)

 public:
  std::vector<engine::Ref<UIWidget>> m_BackGroundLines;
  std::vector<engine::Ref<UIWidget>> m_Effects;
  ENGINE_OPTIONAL_REFS(m_BackGroundLines, m_Effects, mEffectAlphaAnim)

  // The glow tween off and forgotten; every line, link and glow hidden.
  void AllOffWidgets();
  TweenAlpha* EffectAlphaAnim() const { return mEffectAlphaAnim.get(); }

 protected:
  // Lights layout `index` (0 to 2): its background line and link with the complete set, and its
  // glow pulsing from 0.25 to 1 over a second, back and forth, when `glow`.
  void Light(int index, bool glow, bool first, bool second, bool third);
  virtual MaterialLinkBase* LinkAt(int /*index*/) const { return nullptr; }
  virtual int LinkCount() const { return 0; }

 private:
  engine::Ref<TweenAlpha> mEffectAlphaAnim;
};
