#pragma once
// engine::IFontMetrics: what text layout needs of a font: which characters it has, how far each
// advances at a size, and how tall a line is. A real renderer's font (bitmap or FreeType) and the
// metric font for tests implement it.
#include <atomic>
#include <cstdint>
#include <string>

namespace engine {

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

// A metrics object answers the same for a character, size and style for as long as it lives (layout
// keeps its answers for ASCII characters, by the object's uid).
class IFontMetrics {
 public:
  IFontMetrics() : uid_(NextUid()) {}
  IFontMetrics(const IFontMetrics&) : uid_(NextUid()) {}
  IFontMetrics& operator=(const IFontMetrics&) { return *this; }
  virtual ~IFontMetrics() = default;
  // Unique among all metrics objects ever made.
  uint64_t uid() const { return uid_; }
  virtual bool HasCharacter(char32_t ch) const = 0;
  // Horizontal advance of the character at a font size of `size` pixels.
  virtual float Advance(char32_t ch, int size, FontStyle style) const = 0;
  virtual float LineHeight(int size) const = 0;

 private:
  static uint64_t NextUid() {
    static std::atomic<uint64_t> next{0};
    return ++next;
  }
  uint64_t uid_;
};

// Wide (East Asian full-width) characters: CJK ideographs, kana, hangul, full-width forms.
bool IsWideCharacter(char32_t ch);

// The deterministic metric font for headless layout and tests: a wide character advances by the
// size, every other character by half the size; a line is `size` tall. Characters listed as
// missing are reported absent (to exercise fallback fonts).
class FixedFontMetrics final : public IFontMetrics {
 public:
  FixedFontMetrics() = default;
  explicit FixedFontMetrics(std::u32string missing) : missing_(std::move(missing)) {}

  bool HasCharacter(char32_t ch) const override {
    return missing_.find(ch) == std::u32string::npos;
  }
  float Advance(char32_t ch, int size, FontStyle) const override {
    return IsWideCharacter(ch) ? static_cast<float>(size) : static_cast<float>(size) * 0.5f;
  }
  float LineHeight(int size) const override { return static_cast<float>(size); }

 private:
  std::u32string missing_;
};

}  // namespace engine
