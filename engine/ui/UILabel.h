#pragma once
// UILabel: the text widget. It lays its text out with YarrowText in its rectangle (wrapping,
// shrinking or resizing by its overflow method), reports the printed size, and finds links under a
// point. Layout-changing setters process the label at once.
//
// Overflow: ShrinkContent tries font sizes from fontSize down to 1 until the text fits (the scale
// is size / fontSize); ClampContent keeps the lines that fit; ResizeFreely sizes the widget to the
// text (no wrapping); ResizeHeight wraps at the width and sizes the height.
//
// Beyond layout: colour presets through the UI root, a second effect, a maximum width for freely
// resizing labels, shrinking shared with a linked label or a UILabelScaleAdjust group,
// character-width scale and spacing from the font, a text-changed callback, a batch setter, a link
// test, and custom shader groups (YarrowShader).
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Font.h"
#include "engine/ui/UIFont.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/YarrowShader.h"
#include "engine/ui/YarrowText.h"

class UILabelScaleAdjust;

class UILabel : public UIWidget {
  ENGINE_COMPONENT(UILabel, UIWidget)

 public:
  enum class Effect { None = 0, Shadow = 1, Outline = 2, Outline8 = 3 };
  enum class Overflow { ShrinkContent = 0, ClampContent = 1, ResizeFreely = 2, ResizeHeight = 3 };
  enum class LineBreakMode { None = 0, WordWrap = 1, WordWrapForced = 2, VerticalText = 3 };
  using Alignment = YarrowText::Alignment;
  using FontStyle = engine::FontStyle;
  using TextChangedCallback = std::function<void(UILabel&)>;

  UILabel() = default;
  UILabel(const UILabel& other) = default;

  // ---- text ----
  const std::string& text() const { return mText; }
  // An equal value changes nothing; an empty or missing (nullopt) value clears the text. The
  // text-changed callback runs whenever the value differed from the stored text.
  // Inline so that the optional never goes through memory: callers pass a text they just made.
  void set_text(std::optional<std::string_view> value) {
    if (value.has_value()) {
      AssignText(value->data(), value->size(), true);
    } else {
      AssignText(nullptr, 0, false);
    }
  }
  void SetTextChangedCallback(TextChangedCallback callback) {
    mTextChangedCallback = std::move(callback);
  }
  // The text after layout (with the line breaks of wrapping).
  const std::string& processedText();
  // The text holds a link end tag.
  bool HasURLSymbol() const { return mText.find("[/url]") != std::string::npos; }

  // ---- font and layout ----
  UIFont* bitmapFont() const { return mFont.get(); }
  // Setting a bitmap font clears the dynamic font.
  void set_bitmapFont(UIFont* font);
  engine::Font* trueTypeFont() const { return mTrueTypeFont.get(); }
  void set_trueTypeFont(engine::Font* font);
  int fontSize() const { return mFontSize; }
  void set_fontSize(int value);  // clamped to 0..256
  FontStyle fontStyle() const { return mFontStyle; }
  void set_fontStyle(FontStyle value);
  Alignment alignment() const { return mAlignment; }
  void set_alignment(Alignment value);
  float spacingX() const { return mSpacingX; }
  void set_spacingX(float value);
  float spacingY() const { return mSpacingY; }
  void set_spacingY(float value);
  Overflow overflowMethod() const { return mOverflow; }
  void set_overflowMethod(Overflow value);
  int maxLineCount() const { return mMaxLineCount; }
  void set_maxLineCount(int value);
  bool supportEncoding() const { return mEncoding; }
  void set_supportEncoding(bool value);
  YarrowText::SymbolStyle symbolStyle() const { return mSymbols; }
  void set_symbolStyle(YarrowText::SymbolStyle value);

  // ---- colour and effects ----
  bool applyGradient() const { return mApplyGradient; }
  void set_applyGradient(bool value);
  const engine::Color& gradientTop() const { return mGradientTop; }
  void set_gradientTop(const engine::Color& value);
  const engine::Color& gradientBottom() const { return mGradientBottom; }
  void set_gradientBottom(const engine::Color& value);
  Effect effectStyle() const { return mEffectStyle; }
  void set_effectStyle(Effect value);
  const engine::Color& effectColor() const { return mEffectColor; }
  void set_effectColor(const engine::Color& value);
  engine::Vector2 effectDistance() const { return mEffectDistance; }
  void set_effectDistance(engine::Vector2 value);
  Effect effectStyle2() const { return mEffectStyle2; }
  void set_effectStyle2(Effect value);
  const engine::Color& effectColor2() const { return mEffectColor2; }
  void set_effectColor2(const engine::Color& value);
  engine::Vector2 effectDistance2() const { return mEffectDistance2; }
  void set_effectDistance2(engine::Vector2 value);

  // ---- results ----
  // Size of the printed text in the label's units (after processing).
  engine::Vector2 printedSize();
  // The shrink scale of the last processing (1 unless the text was shrunk).
  float scale() const { return mScale; }
  // The font size the text was printed at.
  int finalFontSize() const { return mPrintedSize; }
  // Lays the text out now. A full processing also steps the maximum-width switch.
  void ProcessText() { ProcessText(false, true); }
  void ProcessText(bool legacyMode, bool full);
  // Fills YarrowText::settings for this label at a font size.
  void UpdateYarrowText() { UpdateYarrowText(mFontSize); }
  // Byte offset of the character under a world point, or -1.
  int GetCharacterIndexAtPosition(const engine::Vector3& worldPosition) const;
  // The link target under a world point, or empty.
  std::string GetUrlAtPosition(const engine::Vector3& worldPosition) const;

  // Sets all of them and processes once (see the setters for what counts as a change).
  void ProcessAndRequestBatch(std::optional<std::string_view> text, int fontSize,
                              FontStyle fontStyle, Alignment alignment,
                              engine::Vector2 effectDistance, engine::Vector2 effectDistance2);

  // ---- presets and shared shrinking ----
  // Applies a named preset through the first UI root and suppresses the wake-time preset.
  void ApplyColorPreset(std::string_view name);
  void set_ScaleAdjuster(UILabelScaleAdjust* adjuster);
  UILabelScaleAdjust* ScaleAdjuster() const;

  // ---- custom shader groups (see UIWidget::CustomShaderGroups; the owner is the bitmap font) ----
  bool SetCustomShader(int groupID, std::string_view shaderName,
                       YarrowShader::RenderCallback callback, bool keepPrev);
  bool UnsetCustomShader(int groupID);
  int customShaderGroupID() const { return mCustomShaders.groupID(); }  // -1: none
  engine::Shader* customShader() const { return mCustomShaders.shader(); }
  const std::vector<YarrowShader::KeepingShader>& keepingShaderList() const {
    return mCustomShaders.kept();
  }

  // ---- widget ----
  engine::Material* material() const override;
  void set_material(engine::Material* m) override;
  bool hasContent() const override { return !mText.empty(); }

  // Settings, set where the label is placed.
  bool mUseFontSpacingX = true;
  bool mUseFontCharWidthScale = true;
  float mCharWidthScale = 1.0f;
  LineBreakMode mLineBreakMode = LineBreakMode::WordWrap;
  std::string mColorPresetName;
  bool mColorPresetDontApplyOnAwake = false;
  bool mColorPresetOnEnable = false;
  int mMaxWidthWhenResizeFreely = 0;
  bool mMaxWidthWhenResizeFreelyToResigeHeight = false;
  engine::Ref<UILabel> mLinkForShrinkScale;

  void VisitOptionalRefs(engine::RefVisitor& visitor) override;

 protected:
  void OnInit() override;
  void OnEnable() override;
  void OnResize() override;

 private:
  // set_text's work; `given` is false for a missing value.
  void AssignText(const char* data, size_t size, bool given);
  friend class UILabelScaleAdjust;
  void Changed();  // marks the label changed and processes it
  void UpdateYarrowText(int size);
  bool SharesShrinking() const;
  // The largest accepted shrink scale (infinite without a limit).
  float ShrinkLimit() const;

  std::string mText;
  std::string mProcessedText;
  engine::Ref<UIFont> mFont;
  engine::Ref<engine::Font> mTrueTypeFont;
  engine::Material* mMaterial = nullptr;
  int mFontSize = 16;
  FontStyle mFontStyle = FontStyle::Normal;
  Alignment mAlignment = Alignment::Automatic;
  bool mEncoding = true;
  int mMaxLineCount = 0;
  Effect mEffectStyle = Effect::None;
  engine::Color mEffectColor = engine::Color::black;
  engine::Vector2 mEffectDistance{1.0f, 1.0f};
  Effect mEffectStyle2 = Effect::None;
  engine::Color mEffectColor2 = engine::Color::black;
  engine::Vector2 mEffectDistance2{1.0f, 1.0f};
  YarrowText::SymbolStyle mSymbols = YarrowText::SymbolStyle::Normal;
  Overflow mOverflow = Overflow::ShrinkContent;
  bool mApplyGradient = false;
  engine::Color mGradientTop = engine::Color::white;
  engine::Color mGradientBottom{0.7f, 0.7f, 0.7f, 1.0f};
  float mSpacingX = 0.0f;
  float mSpacingY = 0.0f;
  engine::Ref<UILabelScaleAdjust> mScaleAdjuster;
  TextChangedCallback mTextChangedCallback;
  // 0 none, 1 the maximum width was just applied, 2 applied in an earlier processing.
  int mIsMaxWidthApplyWhenResizeFreely = 0;
  CustomShaderGroups mCustomShaders;

  engine::Vector2 mCalculatedSize;
  float mScale = 1.0f;
  int mPrintedSize = 16;
  bool shouldBeProcessed_ = true;
  bool processing_ = false;
  int linkDepth_ = 0;
};
