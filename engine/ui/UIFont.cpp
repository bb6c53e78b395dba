/*
 * Answers questions about a font by following its replacement links to the last font and reading
 * that font's fields. AddSymbol and set_replacement change this font itself, so symbols added to a
 * replaced font stay unread while the replacement stands. set_replacement refuses loops and tells
 * UIDrawSources when the link changes.
 */
#include "engine/ui/UIFont.h"

#include "engine/core/Log.h"

namespace engine {

// Both ends of each range count: U+65E5 lies in 0x2E80 to 0xA4CF and is wide, U+0041 is not.
bool IsWideCharacter(char32_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF && c != 0x303F) ||
         (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
         (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

}  // namespace engine

const UIFont* UIFont::Final() const {
  const UIFont* f = this;
  // At most 16 links are followed, so the walk ends even on a looping chain.
  for (int guard = 0; guard < 16 && f->replacement_; ++guard) f = f->replacement_.get();
  return f;
}

void UIFont::set_replacement(UIFont* value) {
  // If A is already replaced by B, A given to B as its replacement leads back to B and is refused,
  // and B keeps its old link. Null skips the walk and clears the replacement.
  for (const UIFont* f = value; f != nullptr; f = f->replacement_.get()) {
    if (f == this) {
      engine::Log::Error("A font cannot stand in for itself through its replacements: " + name());
      return;
    }
  }
  replacement_ = value;
  UIDrawSources::Changed();
}

engine::Font* UIFont::dynamicFont() const {
  return Final()->dynamicFont_.get();
}

const engine::IFontMetrics& UIFont::metrics() const {
  static const engine::FixedFontMetrics fallback;
  const UIFont* f = Final();
  if (f->dynamicFont_) return f->dynamicFont_->metrics();
  if (f->bitmap_) return *f->bitmap_;
  return fallback;
}

int UIFont::defaultSize() const {
  return Final()->defaultSize_;
}

engine::Material* UIFont::material() const {
  const UIFont* f = Final();
  // The font's own material wins over the dynamic font's.
  if (f->material_ == nullptr && f->dynamicFont_) return f->dynamicFont_->material();
  return f->material_;
}

const std::vector<UIFont::Symbol>& UIFont::symbols() const {
  return Final()->symbols_;
}

void UIFont::AddSymbol(std::string sequence, std::string spriteName, float advance) {
  // An empty sequence would match at every offset.
  if (sequence.empty()) return;
  symbols_.push_back({std::move(sequence), std::move(spriteName), advance});
}

const UIFont::Symbol* UIFont::MatchSymbol(std::string_view text, size_t offset) const {
  const Symbol* best = nullptr;
  for (const Symbol& s : symbols()) {
    // offset may equal text.size() but not pass it, or compare throws. Of two equally long matches
    // the one added first stays.
    if (text.compare(offset, s.sequence.size(), s.sequence) == 0 &&
        (best == nullptr || s.sequence.size() > best->sequence.size())) {
      best = &s;
    }
  }
  return best;
}
