#pragma once
// YarrowTest_Font: a developer test scene that lists the font bundles of a folder (a setting), and
// shows sample lines in many scripts with the font of the bundle a button loads.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/imgui/GUI.h"
#include "engine/ui/UIFont.h"
#include "engine/ui/UILabel.h"

class YarrowTest_Font : public engine::Behaviour, public engine::GUIDrawer {
  ENGINE_COMPONENT(YarrowTest_Font, engine::Behaviour)
  ENGINE_OPTIONAL_REFS(m_Label1)

  // The folder of font bundles; a developer points it at a build's output.
  static inline std::string FontFolder = "C:/_QVR_BUILD_TRUNK/_tmp";
  static const std::array<std::string_view, 8> kSampleLines;

  engine::Ref<UILabel> m_Label1;

  YarrowTest_Font() = default;
  YarrowTest_Font(const YarrowTest_Font& other)
      : engine::Behaviour(other), m_Label1(other.m_Label1) {}

  void OnGUI() override;
  // The bundle's first template's label font on m_Label1 with the sample lines; false when the
  // bundle does not load or holds no template with a label font.
  bool LoadAsset(const std::string& path);
  const std::vector<std::string>& FontAssets() const { return mFontAsset; }
  // The dynamic font's names, each followed by ","; the scene keeps the text and shows it nowhere.
  static std::string PrintFontNames(const UIFont* font);
  const std::string& FontNames() const { return mFontNames; }

 protected:
  void Start() override;

 private:
  std::vector<std::string> mFontAsset;
  std::string mFontNames;
};
