#pragma once
// UILabelColorPresetData: a data asset of named label colour presets (solid or gradient). A UI
// root carries one; labels apply presets by name through their root.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Object.h"

class UILabel;

class UILabelColorPresetData : public engine::Object {
 public:
  struct ColorPreset {
    std::string m_Name;
    engine::Color m_Color1 = engine::Color::white;
    engine::Color m_Color2 = engine::Color::white;
    bool m_Gradient = false;
    // Without gradient the label takes colour 1; with it the label turns white with colour 2 at
    // the top and colour 1 at the bottom.
    void Apply(UILabel& label) const;
  };

  UILabelColorPresetData() : Object("UILabelColorPresetData") {}

  std::vector<ColorPreset> m_PresetColorList;
  static const std::vector<ColorPreset>& mPresetDefaultList();

  // The first preset of that name; nothing when there is none.
  void Apply(std::string_view name, UILabel& label) const;
  // Appends a default preset (no name, white, white, no gradient).
  void Add() { m_PresetColorList.emplace_back(); }
  // The list becomes a copy of the built-in presets.
  void ResetDefault() { m_PresetColorList = mPresetDefaultList(); }
};
