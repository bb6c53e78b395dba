#pragma once
// engine::Font: a dynamic (scalable) font: its metrics, the material its glyphs draw with, and the
// character-width scale and letter spacing that labels using it take over.
#include <memory>

#include "engine/core/Object.h"
#include "engine/ui/IFontMetrics.h"
#include "engine/ui/UIRender.h"

namespace engine {

class Font : public Object {
 public:
  explicit Font(std::string name,
                std::shared_ptr<const IFontMetrics> metrics = std::make_shared<FixedFontMetrics>())
      : Object(std::move(name)), metrics_(std::move(metrics)) {}

  const IFontMetrics& metrics() const { return *metrics_; }
  Material* material() const { return material_; }
  void set_material(Material* value) {
    material_ = value;
    UIDrawSources::Changed();
  }
  // Scales every character's advance (1 keeps the font's own widths).
  float charWidthScale = 1.0f;
  // Extra horizontal space after each character, in pixels.
  float spacingX = 0.0f;

 private:
  std::shared_ptr<const IFontMetrics> metrics_;
  Material* material_ = nullptr;
};

}  // namespace engine
