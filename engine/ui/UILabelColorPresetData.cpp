/*
 * Holds the built-in label presets and applies one by name, writing its colours through the
 * label's setters; a name that matches no entry leaves the label as it was.
 */
#include "engine/ui/UILabelColorPresetData.h"

#include "engine/core/Color32.h"
#include "engine/ui/UILabel.h"

namespace {

engine::Color Rgb(int r, int g, int b) {
  return engine::Color32(r, g, b, 255);
}

}  // namespace

void UILabelColorPresetData::ColorPreset::Apply(UILabel& label) const {
  label.set_applyGradient(m_Gradient);
  if (!m_Gradient) {
    label.set_color(m_Color1);
  } else {
    label.set_color(engine::Color::white);
    label.set_gradientTop(m_Color2);
    label.set_gradientBottom(m_Color1);
  }
}

const std::vector<UILabelColorPresetData::ColorPreset>&
UILabelColorPresetData::mPresetDefaultList() {
  // Rows give name, colour 1, colour 2 and gradient, so a gradient's bottom comes first:
  // GoldGraStrong runs from 255, 232, 151 at the top to 169, 83, 19. The list is built on the
  // first call and then shared; ResetDefault copies it, so edits to an asset stay out of it.
  static const std::vector<ColorPreset> list = {
      {"BeigeStrong", Rgb(128, 124, 105), engine::Color::white, false},
      {"BeigeWeak", Rgb(255, 249, 210), engine::Color::white, false},
      {"BeigeGraStrong", Rgb(156, 136, 100), Rgb(237, 214, 172), true},
      {"BeigeGraWeak", Rgb(196, 191, 156), Rgb(253, 247, 208), true},
      {"White", Rgb(255, 255, 255), engine::Color::white, false},
      {"WhiteGra", Rgb(185, 185, 185), Rgb(255, 255, 255), true},
      {"GoldGraStrong", Rgb(169, 83, 19), Rgb(255, 232, 151), true},
      {"GoldGraWeak", Rgb(246, 186, 81), Rgb(255, 255, 255), true},
      {"GreenGra", Rgb(121, 148, 21), Rgb(191, 221, 69), true},
      {"YellowGra", Rgb(151, 92, 23), Rgb(220, 149, 69), true},
      {"RedGra", Rgb(152, 50, 24), Rgb(218, 98, 68), true},
  };
  return list;
}

void UILabelColorPresetData::Apply(std::string_view name, UILabel& label) const {
  for (const ColorPreset& p : m_PresetColorList) {
    if (p.m_Name == name) {
      p.Apply(label);
      return;
    }
  }
}
