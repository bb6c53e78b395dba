/*
 * Lets a developer pick a shader preset from a list, tune its properties with sliders and see it
 * on one widget or on a whole card. Select hands the shader's name and a callback to YarrowShader,
 * and the callback, OnRenderForShader, copies the property values into the material. OnGUI edits
 * those same stored values, so a slider change reaches the material at the next callback.
 * mSelectedShader points into one of the two preset lists, which must not be resized while it is
 * set.
 */
#include "fx/devscenes/YarrowTest_Shader.h"

#include <cmath>

#include "data/ConfigManager.h"
#include "engine/core/Rect.h"
#include "engine/imgui/GUILayout.h"
#include "engine/time/Time.h"
#include "engine/ui/YarrowShader.h"
#include "kvl/data/Format.h"

namespace {
using P = YarrowTest_Shader::ESSProperty;
using T = YarrowTest_Shader::ESSP_TYPE;
using D = YarrowTest_Shader::ESSData;

P Alpha() {
  return P("_Alpha", T::Float, 0.0f, 0.0f, 1.0f);
}
P Float(const char* name, float value, float begin, float end) {
  return P(name, T::Float, value, begin, end);
}
P ColorOf(const char* name, engine::Color value) {
  // A colour carries no range, since OnGUI gives its channels fixed sliders from 0 to 1.
  return P(name, T::Color, value);
}
P TimeOf(const char* name, float speed, float begin, float end, float reset) {
  P p(name, T::Time, speed, begin, end);
  p.m_TimeReset = reset;
  return p;
}
// A running clock of speed 1 (slider 0 to 3) that restarts above 100.
P Running(const char* name) {
  return TimeOf(name, 1, 0, 3, 100);
}
// Presets name their shader without the common folder, which is added here.
D Preset(const char* shader, std::vector<P> properties) {
  return D{std::string("EasySprite2D/") + shader, std::move(properties)};
}
}  // namespace

// Version 1 holds the animated presets (every Time property), most colour properties, the one Int
// and the one Texture; the presets without their own controls carry their alpha only.
std::vector<D> YarrowTest_Shader::ShaderSet1() {
  return {
      Preset("8BitBW_EasyS2D", {Alpha(), Float("_Size", 1, 0, 10), Float("_Offset", 1, 0, 10),
                                Float("_Offset2", 1, 0, 10)}),
      Preset("8Bitc64_EasyS2D", {Alpha()}),
      Preset("8BitGB_EasyS2D", {Alpha()}),
      Preset("Additive_EasyS2D", {Alpha(), ColorOf("_Color", engine::Color(1, 1, 1, 1))}),
      Preset("Circle_Fade_EasyS2D",
             {Alpha(), Float("_Offset", 0.5f, -0.2f, 1), P("_InOut", T::Int, 0, 0, 1)}),
      Preset("Clip_EasyS2D", {Alpha()}),
      Preset("Color_EasyS2D", {Alpha(), ColorOf("_Color", engine::Color(1, 1, 1, 1))}),
      Preset("Crystal_EasyS2D", {Alpha(), Running("_TimeX")}),
      Preset("Fire_EasyS2D",
             {Alpha(), Float("_OffsetX", 80, 32, 256), Float("_DistanceX", 0.006f, 0.005f, 0.009f),
              TimeOf("_WaveTimeX", 2, 0, 12.56f, 12.56f)}),
      Preset("Ghost_EasyS2D", {Alpha(), Float("_ClipLeft", 0, 0, 1), Float("_ClipRight", 0, 0, 1),
                               Float("_ClipUp", 0, 0, 1), Float("_ClipDown", 0, 0, 1),
                               Float("_offset", 0, 0, 1), Running("_TimeX")}),
      Preset("Gradient_EasyS2D", {Alpha(), ColorOf("_Color", engine::Color(0, 0, 0, 1)),
                                  ColorOf("_Color2", engine::Color(1, 1, 1, 1))}),
      Preset("Grass_EasyS2D", {Alpha(), Running("_TimeX")}),
      Preset("GrayScale_EasyS2D", {Float("_EffectAmount", 1, 0, 1), Alpha()}),
      Preset("Hologram_EasyS2D", {Alpha(), Running("_TimeX")}),
      Preset("Hologram2_EasyS2D", {Alpha(), Running("_TimeX")}),
      Preset("Hologram3_EasyS2D", {Alpha(), Running("_TimeX")}),
      Preset("HSV_EasyS2D", {Alpha(), Float("_HueShift", 180, 0, 360), Float("_Sat", 1, 1, 1),
                             Float("_Val", 1, 1, 1)}),
      Preset("Jelly_EasyS2D", {Alpha(), Running("_TimeX")}),
      Preset("Light_EasyS2D",
             {Alpha(), Float("_OffsetX", 0.5f, -2, 3), Float("_OffsetY", 0.5f, -2, 3),
              ColorOf("_Color", engine::Color(1, 1, 1, 1)), Float("_Intensity2", 0.5f, 1, 0),
              Float("_Intensity", 0, 0, 1), Float("_RadiusX", 0.25f, 0.001f, 1),
              Float("_BrightnessX", 0.02f, 0.001f, 10)}),
      Preset("Outline_EasyS2D", {}),
      Preset("Pattern_EasyS2D", {Float("_OffsetX", 0, 0, 100), Float("_OffsetY", 0, 0, 100),
                                 Alpha(), P("_MainTex2", T::Texture, {})}),
      Preset("Pixel_EasyS2D", {Alpha()}),
      Preset("PlasmaRainbow", {Alpha(), Running("_TimeX")}),
      Preset("PlasmaShield",
             {Alpha(), Float("_Size", 6, 0.1f, 8), Float("_Offset", 2.5f, 0.1f, 4),
              ColorOf("_Color", engine::Color(1, 1, 1, 1)), TimeOf("_TimeX", 1, 0, 3, 100)}),
      Preset("Wave_EasyS2D", {Alpha(), TimeOf("_WaveTimeX", 2, 0, 12.56f, 12.56f),
                              TimeOf("_WaveTimeY", 2, 0, 12.56f, 12.56f)}),
  };
}

// Version 2 holds mainly presets with nothing but an alpha. The order of insertion is the order of
// the buttons, which is why the names come in two loops around the one preset with more controls.
std::vector<D> YarrowTest_Shader::ShaderSet2() {
  std::vector<D> set = {
      Preset("Black_Hole_EasyS2D",
             {Alpha(), Float("_Distortion", 1.6f, -1, 1), Float("_Hole", 0, 0, 1),
              Float("_Speed", 4, -10, 10), ColorOf("_Color", engine::Color(1, 1, 1, 1))}),
  };
  for (const char* name : {"Blur_FX_EasyS2D", "Burning_FX_EasyS2D", "Cartoon_EasyS2D",
                           "ColorRGB_EasyS2D", "Compression_FX_EasyS2D"})
    set.push_back(Preset(name, {Alpha()}));
  // _Color is a Float in this preset, so it gets one slider and SetFloat, unlike the colour
  // property of the same name elsewhere.
  set.push_back(Preset("Desintegration_FX_EasyS2D",
                       {Alpha(), Float("_Distortion", 0.5f, 0, 1), Float("_Color", 1, 0, 2),
                        Float("_Size", 1, 0.001f, 1)}));
  for (const char* name :
       {"Destroyed_FX_EasyS2D", "EdgeColor_FX_EasyS2D", "Golden_FX_EasyS2D", "Gold_FX_EasyS2D",
        "Heat_FX_EasyS2D", "Iced_FX_EasyS2D", "Metal_FX_EasyS2D", "Negative_FX_EasyS2D",
        "Noise_FX_EasyS2D", "NoiseAnimated_FX_EasyS2D", "Posterize_FX_EasyS2D", "Sand_FX_EasyS2D",
        "Sepia_FX_EasyS2D", "Sharpen_FX_EasyS2D", "Stone_FX_EasyS2D", "Teleportation_FX_EasyS2D",
        "Threshold_FX_EasyS2D", "Wood_FX_EasyS2D"})
    set.push_back(Preset(name, {Alpha()}));
  return set;
}

// Goes by the alternative the variant holds and not by m_Type. A Time property therefore shows its
// speed, a colour shows three decimals, as 0.500, and a texture property gives an empty text.
std::string YarrowTest_Shader::ESSProperty::ValueText() const {
  if (const auto* f = std::get_if<float>(&m_Value)) return KVL::Format("{0}", *f);
  if (const auto* i = std::get_if<int32_t>(&m_Value)) return std::to_string(*i);
  if (const auto* c = std::get_if<engine::Color>(&m_Value))
    return KVL::Format("RGBA({0:F3}, {1:F3}, {2:F3}, {3:F3})", c->r, c->g, c->b, c->a);
  return {};
}

// Copies just the scene references. The selection is left out because it points into the other
// object's preset list, and the copy starts with its own mode, lists and clocks.
YarrowTest_Shader::YarrowTest_Shader(const YarrowTest_Shader& other)
    : engine::Behaviour(other),
      m_Card1(other.m_Card1),
      m_SingelWidget(other.m_SingelWidget),
      m_Card2(other.m_Card2),
      m_CardPiece(other.m_CardPiece),
      m_CardPieceMaskTexture(other.m_CardPieceMaskTexture),
      m_Card2ColorBlendAnim(other.m_Card2ColorBlendAnim),
      m_TempTexture(other.m_TempTexture) {}

void YarrowTest_Shader::Start() {
  // The configuration is brought up before the cards are set up. The cards are optional, and one
  // that is not assigned is skipped.
  ConfigManager& config = ConfigManager::Instance();
  config.FirstInit();
  config.Init();
  config.Reload();
  if (UI_CardMiddle* card = m_Card1.get())
    card->Setup(1, "FireMage", "FireMage", 1, 2, 0, 1, eCARD_RACE_TYPE::Human, "Dealer_1", false);
  if (UI_CardMiddle* card = m_Card2.get())
    card->Setup(2, "Axe", "Axe", 1, 2, 0, 1, eCARD_RACE_TYPE::Human, "Dealer_1", false);
  if (UI_CardPiece* piece = m_CardPiece.get()) piece->SetupCardPiece(1, 1);
}

// Takes the shader and its callback off the card or off the single widget. The mode is a parameter
// because the caller has to name the target that carries the shader now, which matters while the
// mode is changing.
void YarrowTest_Shader::Unapply(bool allCard) {
  if (allCard) {
    if (UI_CardMiddle* card = m_Card2.get())
      YarrowShader::SetShaderChild(&card->gameObject(), {}, nullptr, false);
  } else if (UIWidget* widget = m_SingelWidget.get()) {
    YarrowShader::SetShader(widget, {}, nullptr, false);
  }
}

// Null clears the selection and the target. Another preset first removes the current one and then
// takes its place; the preset already selected changes nothing.
void YarrowTest_Shader::Select(ESSData* preset) {
  if (preset == nullptr) {
    mSelectedShader = nullptr;
    Unapply(mAllCard);
    return;
  }
  if (preset == mSelectedShader) return;
  if (mSelectedShader != nullptr) Unapply(mAllCard);
  // Set before the shader is applied, so a callback that comes during SetShader already finds the
  // new preset's properties.
  mSelectedShader = preset;
  // The callback holds a reference that turns null with the scene, not a bare this, because the
  // material may ask for values after the scene object is gone.
  engine::Ref<YarrowTest_Shader> self = this;
  auto callback = [self](engine::Material* material) {
    if (YarrowTest_Shader* scene = self.get()) scene->OnRenderForShader(material);
  };
  if (mAllCard) {
    if (UI_CardMiddle* card = m_Card2.get())
      YarrowShader::SetShaderChild(&card->gameObject(), preset->m_ShaderName, callback, false);
  } else if (UIWidget* widget = m_SingelWidget.get()) {
    YarrowShader::SetShader(widget, preset->m_ShaderName, callback, false);
  }
}

void YarrowTest_Shader::OnGUI() {
  using engine::GUILayout;
  GUILayout::Label("Card Shader Test");
  GUILayout::Label("");
  GUILayout::BeginHorizontal();
  const bool all = GUILayout::Toggle(mAllCard, "Card");
  // On a mode change the shader is removed while mAllCard still names the old target; switching
  // first would leave it there. The selection is dropped, so a preset has to be pressed again for
  // the new target.
  if (all != mAllCard) {
    mSelectedShader = nullptr;
    Unapply(mAllCard);
    mAllCard = all;
  }
  // The two toggles act as a pair of radio buttons. With version 2 active, a click on "Ver 1" sets
  // 1, and the next line then draws its toggle as off and leaves it so. Clicking the active one
  // returns false and changes nothing.
  if (GUILayout::Toggle(mEZSprite2DVer == 1, "Ver 1")) mEZSprite2DVer = 1;
  if (GUILayout::Toggle(mEZSprite2DVer == 2, "Ver 2")) mEZSprite2DVer = 2;
  GUILayout::EndHorizontal();
  mScrollPos = GUILayout::BeginScrollView(mScrollPos);
  if (GUILayout::Button("Clear", {GUILayout::Width(500)})) Select(nullptr);
  // A reference, so the sliders edit the stored presets. Changing the version keeps the shader
  // applied, but its sliders are hidden until its own list is shown again.
  std::vector<ESSData>& presets = mEZSprite2DVer == 2 ? mEasySpriteShaders2 : mEasySpriteShaders;
  for (ESSData& preset : presets) {
    const bool selected = &preset == mSelectedShader;
    const engine::Color previous = engine::GUI::color();
    if (selected) engine::GUI::set_color(engine::Color::green);
    const bool pressed = GUILayout::Button(preset.m_ShaderName);
    // The colour is restored before anything else is drawn, so the green stays on the selected
    // button.
    engine::GUI::set_color(previous);
    if (pressed) Select(&preset);
    // Compared again instead of using selected, because the press above may have changed the
    // selection; the new preset's sliders then show in this same pass.
    if (&preset != mSelectedShader) continue;
    for (ESSProperty& property : preset.m_Properties) {
      GUILayout::Label(KVL::Format("{0}:{1} ", property.m_Name, property.ValueText()));
      // The type must agree with the alternative stored in the value and the range, since std::get
      // throws on a mismatch.
      switch (property.m_Type) {
        case ESSP_TYPE::Int: {
          const float begin = static_cast<float>(std::get<int32_t>(property.m_RangeBegin));
          const float end = static_cast<float>(std::get<int32_t>(property.m_RangeEnd));
          const float now = static_cast<float>(std::get<int32_t>(property.m_Value));
          // The slider works in floats and the cast cuts toward zero: in a range of 0 to 1, 0.99
          // still gives 0.
          property.m_Value = static_cast<int32_t>(
              GUILayout::HorizontalSlider(now, begin, end, {GUILayout::Width(300)}));
          break;
        }
        case ESSP_TYPE::Color: {
          // Works on a copy that is written back below; alpha has no slider and keeps its value.
          engine::Color c = std::get<engine::Color>(property.m_Value);
          GUILayout::Label(KVL::Format("Color R:{0}", c.r));
          c.r = GUILayout::HorizontalSlider(c.r, 0, 1, {GUILayout::Width(200)});
          GUILayout::Label(KVL::Format("Color G:{0}", c.g));
          c.g = GUILayout::HorizontalSlider(c.g, 0, 1, {GUILayout::Width(200)});
          GUILayout::Label(KVL::Format("Color B:{0}", c.b));
          c.b = GUILayout::HorizontalSlider(c.b, 0, 1, {GUILayout::Width(200)});
          property.m_Value = c;
          break;
        }
        case ESSP_TYPE::Float:
        // For a Time property this slider sets the speed, while the running clock is left alone.
        case ESSP_TYPE::Time:
          property.m_Value = GUILayout::HorizontalSlider(
              std::get<float>(property.m_Value), std::get<float>(property.m_RangeBegin),
              std::get<float>(property.m_RangeEnd), {GUILayout::Width(300)});
          break;
        case ESSP_TYPE::Texture:
          break;
      }
    }
  }
  GUILayout::EndScrollView();
  if (GUILayout::Button("Card 2 ColorBlend ANim")) {
    if (JQAnimate* animate = m_Card2ColorBlendAnim.get()) animate->PlayAll();
  }
}

void YarrowTest_Shader::OnRenderForShader(engine::Material* material) {
  // A callback that arrives after the selection was cleared finds nothing to write.
  if (material == nullptr || mSelectedShader == nullptr) return;
  for (ESSProperty& property : mSelectedShader->m_Properties) {
    switch (property.m_Type) {
      case ESSP_TYPE::Float:
        material->SetFloat(property.m_Name, std::get<float>(property.m_Value));
        break;
      case ESSP_TYPE::Int:
        material->SetInt(property.m_Name, std::get<int32_t>(property.m_Value));
        break;
      case ESSP_TYPE::Color:
        material->SetColor(property.m_Name, std::get<engine::Color>(property.m_Value));
        break;
      case ESSP_TYPE::Time:
        // The clock moves on with each callback by real time, so a changed time scale does not
        // affect it. At 0.02 seconds and speed 2 it gains 0.04, and passes 12.56 after about 314
        // calls.
        property.m_TimeValue +=
            engine::Time::unscaledDeltaTime() * std::get<float>(property.m_Value);
        // Restarts at exactly 0 and drops the overshoot.
        if (property.m_TimeValue > property.m_TimeReset) property.m_TimeValue = 0.0f;
        material->SetFloat(property.m_Name, property.m_TimeValue);
        break;
      case ESSP_TYPE::Texture:
        if (engine::Texture* texture = m_TempTexture.get()) {
          // The wrap mode is set on the texture itself, so it holds for other users of that
          // texture too. Without a texture the material keeps what it has.
          texture->set_wrapMode(engine::TextureWrapMode::Repeat);
          material->SetTexture(property.m_Name, texture);
        }
        break;
    }
  }
}
