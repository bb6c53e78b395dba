#pragma once
// UIFont: the font asset labels name: either a dynamic font (engine::Font) or a bitmap font with
// its own metrics, plus the symbols it prints from sprites (a sequence of characters replaced by
// one image, such as bitmap digits), and a replacement that stands in for it entirely.
//
// Everything reads through the replacement chain: a font with a replacement answers with the
// replacement's metrics, material and symbols (a chain that loops ends at the font that closes it).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Font.h"
#include "engine/ui/IFontMetrics.h"
#include "engine/ui/UIRender.h"

class UIFont : public engine::Object {
 public:
  struct Symbol {
    std::string sequence;  // the characters it replaces
    std::string spriteName;
    float advance = 0.0f;  // at the font's default size
  };

  explicit UIFont(std::string name) : Object(std::move(name)) {}

  // A bitmap font: its own metrics at defaultSize.
  void SetBitmapMetrics(std::shared_ptr<const engine::IFontMetrics> metrics) {
    bitmap_ = std::move(metrics);
  }

  const engine::Ref<UIFont>& replacement() const { return replacement_; }
  // Refuses a replacement that would make the chain loop back to this font.
  void set_replacement(UIFont* value);

  // The dynamic font of the font, through its replacement; none for a bitmap font.
  engine::Font* dynamicFont() const;
  void set_dynamicFont(engine::Font* font) {
    dynamicFont_ = font;
    UIDrawSources::Changed();
  }
  bool isDynamic() const { return dynamicFont() != nullptr; }
  // The metrics labels lay out with (the dynamic font's, the bitmap's, or the metric font).
  const engine::IFontMetrics& metrics() const;

  int defaultSize() const;
  void set_defaultSize(int value) { defaultSize_ = value; }
  engine::Material* material() const;
  void set_material(engine::Material* m) {
    material_ = m;
    UIDrawSources::Changed();
  }

  const std::vector<Symbol>& symbols() const;
  void AddSymbol(std::string sequence, std::string spriteName, float advance);
  // The longest symbol starting at text[offset], or none.
  const Symbol* MatchSymbol(std::string_view text, size_t offset) const;

 private:
  const UIFont* Final() const;

  engine::Ref<UIFont> replacement_;
  engine::Ref<engine::Font> dynamicFont_;
  std::shared_ptr<const engine::IFontMetrics> bitmap_;
  int defaultSize_ = 16;
  engine::Material* material_ = nullptr;
  std::vector<Symbol> symbols_;
};
