/*
 * Shows which of up to three materials are complete by setting widget alphas to 0 or 1, without
 * activating or deactivating objects. The manager picks a layout by index and passes the three
 * flags to that layout's link, which lights one group at most. Lighting a layout leaves the others
 * as they are, so switching layouts needs AllOffWidgets first.
 */
#include "screens/inventory/MaterialLinks.h"

#include "engine/core/GameObject.h"

namespace {

void Show(const engine::Ref<UIWidget>& widget, bool on) {
  if (widget) widget->set_alpha(on ? 1.0f : 0.0f);
}

}  // namespace

void MaterialLinkBase::SetAlpha(Widgets& widgets, bool show) {
  for (const engine::Ref<UIWidget>& widget : widgets) Show(widget, show);
}

void MaterialLinkBase::SetShow(bool show) {
  Show(m_ParentWidget, show);
}

void MaterialLinkBase::Setup(bool first, bool second, bool third) {
  // Everything goes dark before the choice, so a group lit by an earlier call cannot stay on
  // beside the new one.
  for (Widgets* group : {&m_Material_1_Widgets, &m_Material_2_Widgets, &m_Material_3_Widgets,
                         &m_Material_1_2_Widgets, &m_Material_1_3_Widgets, &m_Material_2_3_Widgets,
                         &m_Material_1_2_3_Widgets}) {
    SetAlpha(*group, false);
  }
  // Larger sets are tested first: with first and third complete, only the 1_3 group lights, not
  // groups 1 and 3.
  if (first && second && third) {
    SetAlpha(m_Material_1_2_3_Widgets, true);
  } else if (first && second) {
    SetAlpha(m_Material_1_2_Widgets, true);
  } else if (first && third) {
    SetAlpha(m_Material_1_3_Widgets, true);
  } else if (second && third) {
    SetAlpha(m_Material_2_3_Widgets, true);
  } else if (first) {
    SetAlpha(m_Material_1_Widgets, true);
  } else if (second) {
    SetAlpha(m_Material_2_Widgets, true);
  } else if (third) {
    SetAlpha(m_Material_3_Widgets, true);
  }
}

const char* MaterialLinkBase::LitGroup() const {
  // Only the first widget is read, as SetAlpha gives a whole group one value; an empty group
  // counts as dark.
  const auto lit = [](const Widgets& group) {
    return !group.empty() && group.front() && group.front()->alpha() > 0.0f;
  };
  if (lit(m_Material_1_2_3_Widgets)) return "1_2_3";
  if (lit(m_Material_1_2_Widgets)) return "1_2";
  if (lit(m_Material_1_3_Widgets)) return "1_3";
  if (lit(m_Material_2_3_Widgets)) return "2_3";
  if (lit(m_Material_1_Widgets)) return "1";
  if (lit(m_Material_2_Widgets)) return "2";
  if (lit(m_Material_3_Widgets)) return "3";
  return "";
}

void MaterialLinkManagerBase::AllOffWidgets() {
  // The tween is disabled before the glows are hidden, or it could raise their alpha again.
  if (mEffectAlphaAnim) mEffectAlphaAnim->set_enabled(false);
  mEffectAlphaAnim = nullptr;
  for (const engine::Ref<UIWidget>& line : m_BackGroundLines) Show(line, false);
  for (const engine::Ref<UIWidget>& glow : m_Effects) Show(glow, false);
  for (int i = 0; i < LinkCount(); ++i) {
    if (MaterialLinkBase* link = LinkAt(i)) {
      link->Setup(false, false, false);
      link->SetShow(false);
    }
  }
}

void MaterialLinkManagerBase::Light(int index, bool glow, bool first, bool second, bool third) {
  if (glow && index >= 0 && index < static_cast<int>(m_Effects.size()) &&
      m_Effects[static_cast<size_t>(index)]) {
    UIWidget& effect = *m_Effects[static_cast<size_t>(index)];
    effect.set_alpha(0.25f);
    TweenAlpha& tween = TweenAlpha::Begin(effect.gameObject(), 1.0f, 1.0f);
    // The start is set to the alpha just given, so the pulse runs between 0.25 and 1.
    tween.from = 0.25f;
    tween.style = UITweener::Style::PingPong;
    mEffectAlphaAnim = &tween;
  }
  if (index >= 0 && index < static_cast<int>(m_BackGroundLines.size()))
    Show(m_BackGroundLines[static_cast<size_t>(index)], true);
  if (MaterialLinkBase* link = LinkAt(index)) {
    link->SetShow(true);
    link->Setup(first, second, third);
  }
}
