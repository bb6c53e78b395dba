/*
 * Start lists the bundle files of the folder, OnGUI draws one button for each path, and a press
 * loads that bundle and puts its font on m_Label1. mFontNames follows the font in use: Start fills
 * it from the label's own font and LoadAsset from the loaded one.
 */
#include "fx/devscenes/YarrowTest_Font.h"

#include <filesystem>

#include "engine/assets/Instantiate.h"
#include "engine/bundles/AssetBundle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Rect.h"
#include "engine/ui/Font.h"

// The text is spelled as UTF-8 bytes. The German literal is split before its "e" because a hex
// escape takes in all hex digits that follow, so \x9F and "e" would become one escape.
const std::array<std::string_view, 8> YarrowTest_Font::kSampleLines = {
    "\xEC\x95\x84\xEB\xA6\xB0",              // Hangul
    "Arin",                                  // Latin
    "\xE3\x82\xA2\xE3\x83\xAA\xE3\x83\xB3",  // katakana
    "\xE6\x88\x91\xE4\xBB\xAC\xE4\xB8\x80\xE8\xB5\xB7\xE5\x8E\xBB\xE5\x90\xA7\xE3\x80"
    "\x82",                                                                      // Chinese
    "\xE0\xB8\xAA\xE0\xB8\xA7\xE0\xB8\xB1\xE0\xB8\xAA\xE0\xB8\x94\xE0\xB8\xB5",  // Thai
    "Gr\xC3\xBC\xC3\x9F"
    "e aus M\xC3\xBCnchen",  // German
    "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xD0\xB8\xD0\xB7 "
    "\xD0\x9C\xD1\x8E\xD0\xBD\xD1\x85\xD0\xB5\xD0\xBD\xD0\xB0",  // Russian
    "\xC3\x80 bient\xC3\xB4t",                                   // French
};

void YarrowTest_Font::Start() {
  mFontAsset.clear();
  std::error_code error;
  // With the error code a missing folder gives an empty range instead of an exception. Subfolders
  // are not entered, and the order of the files is unspecified.
  for (const auto& entry : std::filesystem::directory_iterator(FontFolder, error)) {
    if (entry.is_regular_file(error) && entry.path().extension() == ".qbundle")
      mFontAsset.push_back(entry.path().string());
  }
  mFontNames = PrintFontNames(m_Label1 ? m_Label1->bitmapFont() : nullptr);
}

std::string YarrowTest_Font::PrintFontNames(const UIFont* font) {
  const engine::Font* dynamic = font != nullptr ? font->dynamicFont() : nullptr;
  return dynamic != nullptr ? dynamic->name() + "," : std::string();
}

void YarrowTest_Font::OnGUI() {
  float y = 10.0f;
  // Loops over a copy, so a press could change mFontAsset without breaking the loop.
  for (const std::string& path : std::vector<std::string>(mFontAsset)) {
    if (engine::GUI::Button(engine::Rect(10, y, 400, 30), "Font Load:" + path)) LoadAsset(path);
    y += 35.0f;
  }
}

bool YarrowTest_Font::LoadAsset(const std::string& path) {
  engine::AssetBundle* bundle = engine::AssetBundle::LoadFromFile(path);
  if (bundle == nullptr) return false;
  const std::vector<engine::GameObject*> templates = bundle->LoadAllAssets<engine::GameObject>();
  bool shown = false;
  if (!templates.empty()) {
    engine::GameObject& copy = engine::Instantiate(*templates.front());
    UILabel* source = copy.GetComponentInChildren<UILabel>(true);
    UILabel* label = m_Label1.get();
    // The names and the label change together, and only when both a source font and a target label
    // exist.
    if (source != nullptr && source->bitmapFont() != nullptr && label != nullptr) {
      mFontNames = PrintFontNames(source->bitmapFont());
      label->set_bitmapFont(source->bitmapFont());
      label->set_text(std::string());
      std::string text;
      for (std::string_view line : kSampleLines) text += std::string(line) + "\n";
      label->set_text(text);
      shown = true;
    }
  }
  // Passing false keeps the loaded assets alive; the label goes on using a font that came from
  // this bundle.
  bundle->Unload(false);
  return shown;
}
