#pragma once
// Template parts the card screens share: the order chooser of the card lists, and the authored
// tween sequences of their animations.
#include <initializer_list>
#include <string>

#include "engine/assets/TemplateRegistry.h"
#include "framework/media/tween/FlitterMiniAnimData.h"
#include "framework/media/tween/FlitterMiniData.h"
#include "ui/TemplateParts.h"
#include "ui/UIComboBox.h"
#include "ui/UIComboBoxItem.h"

namespace card_template_parts {

// A drop-down of `count` items under its top item, each titled by a text key; its own panel at
// `depth` keeps the opened items above the list they drop over.
inline UIComboBox& OrderCombo(const engine::TemplateNode& parent, const std::string& name, engine::Vector3 at, int count,
                              int depth) {
  using namespace template_parts;
  engine::TemplateNode combo = Child(parent, name, at);
  combo.Add<UIPanel>().set_depth(depth);
  UIComboBox& box = combo.Add<UIComboBox>();
  const auto item = [&](const std::string& itemName) -> UIComboBoxItem& {
    engine::TemplateNode node = Child(combo, itemName);
    Collider(Widget<UISprite>(node, 160, 40, 20));
    UIComboBoxItem& made = node.Add<UIComboBoxItem>();
    made.m_Text = &Widget<UILabel>(Child(node, "Text"), 150, 34, 21);
    return made;
  };
  box.m_TopItem = &item("Top");
  for (int key = 0; key < count; ++key) box.m_Items.emplace_back(&item("Item_" + std::to_string(key)));
  box.m_ItemSpace = 4.0f;
  box.m_Root = &Widget<UIWidget>(Child(combo, "Root"), 1440, 960, 18);
  box.m_ColliderWidgetOnScreen = &Widget<UIWidget>(Child(combo, "Catcher"), 10, 10, 19);
  return box;
}

// One tween of a sequence, on unscaled time so that a paused game still animates its screens.
inline FlitterMiniData Tween(FlitterMiniData::eRegistType kind, float time, float delay = 0.0f) {
  FlitterMiniData tween;
  tween.registType = kind;
  tween.time = time;
  tween.delay = delay;
  tween.ignoretimescale = true;
  return tween;
}

// A scale from one size to another.
inline FlitterMiniData ScaleFromTo(float from, float to, float time, float delay = 0.0f) {
  FlitterMiniData scale = Tween(FlitterMiniData::eRegistType::ScaleTo, time, delay);
  scale.use_from_to = true;
  scale.vector3FromValue = {from, from, 1.0f};
  scale.vector3Value = {to, to, 1.0f};
  return scale;
}

// A fade from one alpha to another.
inline FlitterMiniData FadeFromTo(float from, float to, float time, float delay = 0.0f) {
  FlitterMiniData fade = Tween(FlitterMiniData::eRegistType::FadeTo, time, delay);
  fade.use_from_to = true;
  fade.floatFromValue = from;
  fade.floatValue = to;
  return fade;
}

// A named sequence of those tweens, all starting together (each after its own delay).
inline FlitterMiniAnimData Sequence(const char* name,
                                    std::initializer_list<FlitterMiniData> tweens) {
  FlitterMiniAnimData anim;
  anim.m_AnimName = name;
  anim.m_TweenDataList.assign(tweens.begin(), tweens.end());
  return anim;
}

}  // namespace card_template_parts
