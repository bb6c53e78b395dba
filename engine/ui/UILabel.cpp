/*
 * Lays out a label's text and keeps the results: the processed text, the printed size and the
 * scale. Setters that affect the layout go through Changed to ProcessText, which loads the label's
 * fields into the shared YarrowText settings, wraps the text at one or more sizes and may resize
 * the widget. Labels that shrink can also hold each other to a common scale, through a link or a
 * scale adjuster. The hit tests read the processed text, so they bring it up to date first.
 */
#include "engine/ui/UILabel.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/ui/UIConstants.h"
#include "engine/ui/UILabelScaleAdjust.h"
#include "engine/ui/UIRoot.h"

using engine::Color;
using engine::Vector2;
using engine::Vector3;

namespace {

// False when there is no active scene.
bool Playing() {
  engine::Scene* scene = engine::Scene::TryActive();
  return scene != nullptr && scene->playing();
}

// The small margin keeps rounding noise from adding a unit: 40.0005 gives 40, while 40.2 still
// gives 41.
int CeilSize(float v) {
  return engine::Mathf::CeilToInt(v - 1e-3f);
}

}  // namespace

void UILabel::VisitOptionalRefs(engine::RefVisitor& visitor) {
  Super::VisitOptionalRefs(visitor);
  engine::VisitField(visitor, "mLinkForShrinkScale", mLinkForShrinkScale);
  engine::VisitField(visitor, "mScaleAdjuster", mScaleAdjuster);
  engine::VisitField(visitor, "mFont", mFont);
  engine::VisitField(visitor, "mTrueTypeFont", mTrueTypeFont);
}

// ---- text ----

namespace {

// Byte by byte for short texts: a text formatted just before is still in narrow stores, which a
// wide compare would have to wait out. From the end: a label's new text most often differs from
// its old one in its last characters (counts, numbers), so the loop mostly ends at once.
bool SameText(std::string_view a, const std::string& b) {
  if (a.size() != b.size()) return false;
  if (a.size() > 32) return a == b;
  for (size_t i = a.size(); i-- > 0;) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

}  // namespace

// With given false the comparison is skipped, so even an equal text is laid out again and reported
// to the callback. Going between empty and non-empty takes the full Changed; one text replacing
// another needs only a redraw.
void UILabel::AssignText(const char* data, size_t size, bool given) {
  const std::string_view value(data, size);
  if (given && SameText(value, mText)) return;
  if (value.empty()) {
    if (!mText.empty()) {
      mText.clear();
      Changed();
    }
  } else if (mText.empty()) {
    mText.assign(data, size);
    Changed();
  } else {
    // Still a text: the label draws with what it drew with, so its panel need not look at it.
    mText.assign(data, size);
    shouldBeProcessed_ = true;
    MarkRedraw();
    ProcessText();
  }
  // After the layout, which may have changed the widget's size.
  if (autoResizeBoxCollider) ResizeCollider();
  if (mTextChangedCallback) {
    // Called through a copy: a hook may remove itself.
    const TextChangedCallback callback = mTextChangedCallback;
    callback(*this);
  }
}

const std::string& UILabel::processedText() {
  if (shouldBeProcessed_) ProcessText();
  return mProcessedText;
}

// If this is reached while ProcessText is running, the inner call returns at once. The flag then
// stays set, and the next processedText or printedSize does the layout.
void UILabel::Changed() {
  shouldBeProcessed_ = true;
  MarkAsChanged();
  ProcessText();
}

// ---- setters ----

void UILabel::set_bitmapFont(UIFont* font) {
  // A label holds one kind of font: setting either clears the other. An equal font is therefore
  // ignored only when the other kind is not set.
  if (mFont == font && !mTrueTypeFont) return;
  mFont = font;
  mTrueTypeFont = nullptr;
  Changed();
}

void UILabel::set_trueTypeFont(engine::Font* font) {
  if (mTrueTypeFont == font && !mFont) return;
  mTrueTypeFont = font;
  mFont = nullptr;
  Changed();
}

void UILabel::set_fontSize(int value) {
  // Clamped before the comparison, so asking for 300 twice lays out once, at 256.
  value = engine::Mathf::Clamp(value, 0, 256);
  if (value == mFontSize) return;
  mFontSize = value;
  Changed();
}

// NOLINTBEGIN(bugprone-macro-parentheses): a type and a member name, which cannot take parentheses
#define UILABEL_SETTER(Name, Field, Type) \
  void UILabel::set_##Name(Type value) {  \
    if (Field == value) return;           \
    Field = value;                        \
    Changed();                            \
  }
// These fields feed the layout settings, so a new value wraps the text again.
UILABEL_SETTER(fontStyle, mFontStyle, FontStyle)
UILABEL_SETTER(alignment, mAlignment, Alignment)
UILABEL_SETTER(spacingX, mSpacingX, float)
UILABEL_SETTER(spacingY, mSpacingY, float)
UILABEL_SETTER(overflowMethod, mOverflow, Overflow)
UILABEL_SETTER(supportEncoding, mEncoding, bool)
UILABEL_SETTER(symbolStyle, mSymbols, YarrowText::SymbolStyle)
#undef UILABEL_SETTER

void UILabel::set_maxLineCount(int value) {
  value = std::max(value, 0);
  if (value == mMaxLineCount) return;
  mMaxLineCount = value;
  Changed();
}

// For fields that change the look but not the layout: the label is marked for drawing and its text
// is not wrapped again.
#define UILABEL_LOOK(Name, Field, Type)  \
  void UILabel::set_##Name(Type value) { \
    if (Field == value) return;          \
    Field = value;                       \
    MarkAsChanged();                     \
  }
UILABEL_LOOK(applyGradient, mApplyGradient, bool)
UILABEL_LOOK(gradientTop, mGradientTop, const Color&)
UILABEL_LOOK(gradientBottom, mGradientBottom, const Color&)
UILABEL_LOOK(effectStyle, mEffectStyle, Effect)
UILABEL_LOOK(effectColor, mEffectColor, const Color&)
UILABEL_LOOK(effectDistance, mEffectDistance, Vector2)
UILABEL_LOOK(effectStyle2, mEffectStyle2, Effect)
UILABEL_LOOK(effectDistance2, mEffectDistance2, Vector2)
#undef UILABEL_LOOK
// NOLINTEND(bugprone-macro-parentheses)

void UILabel::set_effectColor2(const Color& value) {
  if (mEffectColor2 == value) return;
  mEffectColor2 = value;
  // The colour is stored in any case; without a second effect it is not drawn, so nothing needs
  // refreshing.
  if (mEffectStyle2 != Effect::None) Changed();
}

void UILabel::set_ScaleAdjuster(UILabelScaleAdjust* adjuster) {
  // Does not lay out by itself; the adjuster counts from the next ProcessText.
  mScaleAdjuster = adjuster;
}

UILabelScaleAdjust* UILabel::ScaleAdjuster() const {
  return mScaleAdjuster.get();
}

// The first source that applies wins: custom shader, own material, then font. A UIFont without a
// material gives null and does not fall through to mTrueTypeFont.
engine::Material* UILabel::material() const {
  if (engine::Material* custom = mCustomShaders.material()) return custom;
  if (mMaterial != nullptr) return mMaterial;
  if (mFont) return mFont->material();
  if (mTrueTypeFont) return mTrueTypeFont->material();
  return nullptr;
}

void UILabel::set_material(engine::Material* m) {
  if (mMaterial == m) return;
  mMaterial = m;
  MarkAsChanged();
}

// ---- processing ----

void UILabel::UpdateYarrowText(int size) {
  // Every member is set, each once: a label is laid out on every text change.
  YarrowText::Settings& s = YarrowText::settings;
  // The settings are shared by all labels, so this has to run just before any YarrowText call that
  // depends on them.
  const UIFont* font = mFont.get();
  const engine::Font* df = font != nullptr ? font->dynamicFont() : nullptr;
  s.bitmapFont = font;
  // A UIFont hides mTrueTypeFont even when it is a bitmap font, and then there is no dynamic font.
  s.dynamicFont = font != nullptr ? df : mTrueTypeFont.get();
  s.fontSize = size;
  s.fontStyle = mFontStyle;
  s.alignment = mAlignment;
  s.spacingX = font != nullptr && mUseFontSpacingX && df != nullptr ? df->spacingX : mSpacingX;
  s.spacingY = mSpacingY;
  // Without a UIFont the scale is 1 and mCharWidthScale is not used.
  s.charWidthScale = font == nullptr          ? 1.0f
                     : mUseFontCharWidthScale ? (df != nullptr ? df->charWidthScale : 1.0f)
                                              : mCharWidthScale;
  s.encoding = mEncoding;
  s.symbolStyle = mSymbols;
  s.maxLines = mMaxLineCount;
  bool wrapMode =
      mLineBreakMode == LineBreakMode::WordWrap || mLineBreakMode == LineBreakMode::WordWrapForced;
  bool resizing = mOverflow == Overflow::ResizeFreely || mOverflow == Overflow::ResizeHeight;
  // ResizeFreely does not wrap, as its width has no limit. One line in a fixed box does not wrap
  // either, but ResizeHeight wraps even with a line count of 1.
  s.wordWrap = wrapMode && (resizing || mMaxLineCount != 1) && mOverflow != Overflow::ResizeFreely;
  s.wordWrapForced = mLineBreakMode == LineBreakMode::WordWrapForced;
  constexpr float inf = std::numeric_limits<float>::infinity();
  s.regionWidth = mOverflow == Overflow::ResizeFreely ? inf : static_cast<float>(width());
  s.regionHeight = resizing ? inf : static_cast<float>(height());
}

bool UILabel::SharesShrinking() const {
  return YarrowText::g_shrink_scale_adjust && !mText.empty() &&
         mOverflow == Overflow::ShrinkContent;
}

// The largest scale this label may use, infinity for no limit. A link takes precedence: if the
// linked label is not sharing its scale, the adjuster is still not asked.
float UILabel::ShrinkLimit() const {
  constexpr float inf = std::numeric_limits<float>::infinity();
  if (UILabel* linked = mLinkForShrinkScale.get())
    return linked->SharesShrinking() ? linked->mScale : inf;
  if (UILabelScaleAdjust* adjuster = mScaleAdjuster.get()) return adjuster->FixedScale();
  return inf;
}

// Wraps the text at the largest size that fits, stores size, scale and measure, then applies the
// overflow mode. Outside ShrinkContent only the full size is tried. processing_ stops the label's
// own SetDimensions from starting another layout through OnResize.
void UILabel::ProcessText(bool /*legacyMode*/, bool full) {
  if (processing_) return;
  processing_ = true;
  shouldBeProcessed_ = false;
  if (full) {
    // Steps of the width cap. 1 means the cap was just applied and this is its follow-up layout; 2
    // means a later full layout, which returns to ResizeFreely so the text is measured without the
    // cap again.
    if (mIsMaxWidthApplyWhenResizeFreely == 1) {
      mIsMaxWidthApplyWhenResizeFreely = 2;
    } else if (mIsMaxWidthApplyWhenResizeFreely == 2) {
      mOverflow = Overflow::ResizeFreely;
      mIsMaxWidthApplyWhenResizeFreely = 0;
    }
  }
  std::string vertical;
  std::string_view source = mText;
  if (mLineBreakMode == LineBreakMode::VerticalText)
    source = vertical = YarrowText::ConvertVerticalText(mText);
  const bool shrinking = mOverflow == Overflow::ShrinkContent && !mText.empty();
  const float limit = shrinking ? ShrinkLimit() : std::numeric_limits<float>::infinity();
  const int full_size = mFontSize;
  int chosen = full_size;
  std::string& processed = mProcessedText;  // each try replaces it; the last one is kept
  Vector2 printed;
  // Without a limit no size is passed over: the scale of a size need not be worked out first.
  const bool limited = shrinking && limit != std::numeric_limits<float>::infinity();
  // Goes down one size at a time. Size 1 is kept whether it fits or not, so at least one wrap
  // runs; size 0 is reached only when the font size is 0.
  for (int ps = full_size; ps >= 0; --ps) {
    if (limited && ps > 1) {
      const float candidate =
          full_size > 0 ? static_cast<float>(ps) / static_cast<float>(full_size) : 1.0f;
      // With size 30 and a limit of 0.5, size 15 gives exactly 0.5 and is tried, while 20 gives
      // 0.67 and is skipped unless the tolerance covers the difference.
      if (candidate > limit + UIConstants::kShrinkScaleTolerance) continue;
    }
    UpdateYarrowText(ps);
    bool fits = YarrowText::WrapText(source, processed, &printed);
    chosen = ps;
    if (!shrinking || fits || ps <= 1) break;
  }
  mPrintedSize = chosen;
  // Size 40 shrunk to 30 gives 0.75. The test for zero avoids a division by zero.
  mScale = full_size > 0 && chosen != full_size
               ? static_cast<float>(chosen) / static_cast<float>(full_size)
               : 1.0f;
  // The settings are those of the chosen size already: it was the last one tried.
  mCalculatedSize = printed;  // measured by the wrap at the chosen size

  if (mOverflow == Overflow::ResizeFreely) {
    SetDimensions(CeilSize(mCalculatedSize.x), CeilSize(mCalculatedSize.y));
  } else if (mOverflow == Overflow::ResizeHeight) {
    SetDimensions(width(), CeilSize(mCalculatedSize.y));
  }
  // Has to be cleared before the calls below, or the nested ProcessText would return at once.
  processing_ = false;

  // The width cap. With a cap of 200, a text 260 wide gets a 200 wide box and is laid out again,
  // either growing in height or shrinking. A cap below 1 means none.
  if (mOverflow == Overflow::ResizeFreely && !isFullyAnchored() && Playing() &&
      mMaxWidthWhenResizeFreely >= 1 && width() > mMaxWidthWhenResizeFreely) {
    mOverflow = mMaxWidthWhenResizeFreelyToResigeHeight && !YarrowText::g_ignore_rf_2_rh
                    ? Overflow::ResizeHeight
                    : Overflow::ShrinkContent;
    SetDimensions(mMaxWidthWhenResizeFreely, height());
    mIsMaxWidthApplyWhenResizeFreely = 1;
    ProcessText(false, true);
    return;
  }

  // Two labels linked to each other process each other in turn; the depth bounds that recursion.
  if (mOverflow == Overflow::ShrinkContent && !mText.empty() && linkDepth_ < 4) {
    // Most labels have neither a link nor an adjuster: they need not ask whether the scene plays.
    UILabel* linked = mLinkForShrinkScale.get();
    UILabelScaleAdjust* adjuster = mScaleAdjuster.get();
    if ((linked != nullptr || adjuster != nullptr) && Playing()) {
      ++linkDepth_;
      // The linked label is drawn at a larger scale. If it links back, its new layout takes this
      // label's mScale as its limit and follows it down.
      if (linked != nullptr && linked != this && linked->SharesShrinking() &&
          linked->mScale > mScale) {
        linked->ProcessText();
      }
      // The linked label's processing may have changed this label's adjuster.
      if (UILabelScaleAdjust* now = mScaleAdjuster.get()) now->CheckLabel(*this);
      --linkDepth_;
    }
  }
}

Vector2 UILabel::printedSize() {
  if (shouldBeProcessed_) ProcessText();
  return mCalculatedSize;
}

void UILabel::OnResize() {
  // Passes full as false, so a resize does not move the width cap on to its next step.
  if (!processing_) ProcessText(false, false);
}

void UILabel::ProcessAndRequestBatch(std::optional<std::string_view> text, int fontSize,
                                     FontStyle fontStyle, Alignment alignment,
                                     Vector2 effectDistance, Vector2 effectDistance2) {
  bool changed = false, textChanged = false;
  // Takes several fields at once and lays out at most once for all of them. No text counts as an
  // empty one. mTextChangedCallback is not called on this path.
  if (!(text.has_value() && *text == mText)) {
    if (!text.has_value() || text->empty()) {
      if (!mText.empty()) {
        mText.clear();
        textChanged = true;
      }
    } else {
      mText.assign(text->data(), text->size());
      textChanged = true;
    }
  }
  changed = textChanged;
  fontSize = engine::Mathf::Clamp(fontSize, 0, 256);
  if (fontSize != mFontSize) {
    mFontSize = fontSize;
    changed = true;
  }
  if (fontStyle != mFontStyle) {
    mFontStyle = fontStyle;
    changed = true;
  }
  if (alignment != mAlignment) {
    mAlignment = alignment;
    changed = true;
  }
  auto distanceChanged = [](Effect style, Vector2 before, Vector2 after) {
    // A distance counts only while its effect is on, and only if it moved by about 1e-5 or more,
    // since the length is compared squared.
    return style != Effect::None && (after - before).sqrMagnitude() >= 1e-10f;
  };
  if (distanceChanged(mEffectStyle, mEffectDistance, effectDistance)) changed = true;
  if (distanceChanged(mEffectStyle2, mEffectDistance2, effectDistance2)) changed = true;
  // Stored even when nothing counts as changed, so an effect switched on later uses the latest
  // distance.
  mEffectDistance = effectDistance;
  mEffectDistance2 = effectDistance2;
  if (!changed) return;
  shouldBeProcessed_ = true;
  MarkAsChanged();
  ProcessText();
  if (textChanged && autoResizeBoxCollider) ResizeCollider();
}

// ---- hit positions ----

int UILabel::GetCharacterIndexAtPosition(const Vector3& worldPosition) const {
  // The layout may be out of date and is refreshed here, hence the cast. The result is an index
  // into the processed text, not into the text as set, or -1 outside every character.
  auto* self = const_cast<UILabel*>(this);
  const std::string& text = self->processedText();
  if (text.empty()) return -1;
  Vector3 local = transform().InverseTransformPoint(worldPosition);
  // Another label may have used the shared settings since. The size is the printed one, so the
  // boxes match a shrunk text.
  self->UpdateYarrowText(mPrintedSize);
  for (const YarrowText::CharBox& b :
       YarrowText::PrintCharacterBoxes(text, drawingDimensions(), pivot())) {
    // The edges count as inside; on an edge shared by two boxes the first one listed wins.
    if (local.x >= b.x0 && local.x <= b.x1 && local.y >= b.y0 && local.y <= b.y1)
      return static_cast<int>(b.index);
  }
  return -1;
}

std::string UILabel::GetUrlAtPosition(const Vector3& worldPosition) const {
  int index = GetCharacterIndexAtPosition(worldPosition);
  // The call above has already refreshed mProcessedText, so the index fits it.
  if (index < 0 || !mEncoding) return {};
  const std::string& text = mProcessedText;
  // The last link opened before the character and not closed since.
  std::string url;
  bool open = false;
  bool pre = false;
  for (size_t i = 0; i < static_cast<size_t>(index);) {
    YarrowText::Markup m;
    // On a match ParseSymbol itself moves i past the tag, so the loop continues without stepping.
    // pre carries its state from tag to tag.
    if (YarrowText::ParseSymbol(text, i, &m, pre)) {
      if (m.kind == YarrowText::Markup::Kind::Url) {
        url.assign(m.url);
        open = true;
      } else if (m.kind == YarrowText::Markup::Kind::EndUrl) {
        // Links do not nest: one end tag closes whatever is open, and a character after it has no
        // link.
        open = false;
      }
      continue;
    }
    ++i;
  }
  return open ? url : std::string();
}

// ---- presets ----

void UILabel::ApplyColorPreset(std::string_view name) {
  if (name.empty() || UIRoot::list().empty()) return;
  // Keeps OnInit from replacing this choice with mColorPresetName.
  mColorPresetDontApplyOnAwake = true;
  UIRoot::list().front()->ApplyLabelColorPreset(name, *this);
}

void UILabel::OnInit() {
  UIWidget::OnInit();
  if (!mColorPresetDontApplyOnAwake) ApplyColorPreset(mColorPresetName);
  // Comes after the preset, and only if no earlier step has laid the text out.
  if (shouldBeProcessed_) ProcessText();
}

void UILabel::OnEnable() {
  UIWidget::OnEnable();
  // Runs on each enable when asked for, and uses the root this label sits under, while
  // ApplyColorPreset takes the first root in the list.
  if (mColorPresetOnEnable && !mColorPresetName.empty()) {
    if (UIRoot* r = root()) r->ApplyLabelColorPreset(mColorPresetName, *this);
  }
}

// ---- custom shader groups ----

bool UILabel::SetCustomShader(int groupID, std::string_view shaderName,
                              YarrowShader::RenderCallback callback, bool keepPrev) {
  // Only a UIFont and its material are handed over; a label with just mTrueTypeFont passes null
  // for both.
  return mCustomShaders.Set(*this, mFont.get(), mFont ? mFont->material() : nullptr, groupID,
                            shaderName, std::move(callback), keepPrev);
}

bool UILabel::UnsetCustomShader(int groupID) {
  return mCustomShaders.Unset(*this, mFont.get(), mFont ? mFont->material() : nullptr, groupID);
}
