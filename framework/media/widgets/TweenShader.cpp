/*
 * Drives material properties of a shader group from a tween. Begin clears and configures the
 * tween, and AddProperty must follow it, since Clear drops the list. The first OnUpdate applies
 * the group through Init; updates then only compute m_Value, and OnRender copies those values into
 * the material when it is drawn. mGroupID links Init to Clear, with 0 meaning that no group is
 * applied.
 */
#include "framework/media/widgets/TweenShader.h"

#include "engine/core/Mathf.h"
#include "engine/time/RealTime.h"
#include "engine/time/Time.h"
#include "engine/ui/YarrowShader.h"

// mInit and mGroupID are left at their defaults, so the copy sets up a group at its first update
// and its Clear does not remove the source's group.
TweenShader::TweenShader(const TweenShader& other)
    : UITweener(other),
      shader(other.shader),
      destroyWhenFinished(other.destroyWhenFinished),
      widgets(other.widgets),
      keepPrev(other.keepPrev),
      mPropertyList(other.mPropertyList),
      mRenderCallback(other.mRenderCallback) {}

TweenShader& TweenShader::Begin(int group, engine::GameObject& object,
                                std::vector<UIWidget*> targets, float seconds,
                                engine::Shader* tweenShader, bool destroyAtEnd, bool keepPrevious) {
  TweenShader& tween = UITweener::Begin<TweenShader>(object, seconds, group);
  // Runs before widgets is replaced, because removing the old group needs the old widget list.
  tween.Clear();
  tween.shader = tweenShader;
  tween.widgets.assign(targets.begin(), targets.end());
  tween.destroyWhenFinished = destroyAtEnd;
  tween.keepPrev = keepPrevious;
  return tween;
}

TweenShader& TweenShader::Begin(int group, engine::GameObject& object, UIWidget* target,
                                float seconds, engine::Shader* tweenShader, bool destroyAtEnd,
                                bool keepPrevious) {
  // A null target still makes a list of one entry, so it does not select the widgets under the
  // object as an empty list would.
  return Begin(group, object, std::vector<UIWidget*>{target}, seconds, tweenShader, destroyAtEnd,
               keepPrevious);
}

void TweenShader::AddProperty(std::string name, ePropertyType type, Value begin, Value end) {
  // The current value starts at begin: a StaticFloat keeps it, and a Time property counts up from
  // it.
  mPropertyList.push_back({std::move(name), type, begin, std::nullopt, end, begin});
}

void TweenShader::AddProperty(std::string name, ePropertyType type, Value begin, Value middle,
                              Value end) {
  mPropertyList.push_back({std::move(name), type, begin, middle, end, begin});
}

std::vector<UIWidget*> TweenShader::Targets() const {
  std::vector<UIWidget*> targets;
  for (const auto& widget : widgets) {
    // Skips widgets that no longer exist, so the result can be shorter than widgets, or empty.
    if (widget) targets.push_back(widget.get());
  }
  return targets;
}

void TweenShader::Clear() {
  mInit = false;
  mPropertyList.clear();
  mRenderCallback = nullptr;
  if (mGroupID >= 1) {
    // Makes the same choice as Init, so widgets must not switch between empty and filled while a
    // group is applied.
    if (widgets.empty()) {
      YarrowShader::UnsetShaderChild(mGroupID, &gameObject());
    } else {
      std::vector<UIWidget*> targets = Targets();
      YarrowShader::UnsetShader(mGroupID, &targets);
    }
    // A second Clear in a row then has no group to remove.
    mGroupID = 0;
  }
}

void TweenShader::Init() {
  // Set before the shader check, so a tween without a shader does not try again until Clear resets
  // it.
  mInit = true;
  if (!shader) return;
  // The widgets keep the handler; it reaches this tween only while the tween exists.
  auto handler = [self = engine::Ref<TweenShader>(this)](engine::Material* material) {
    if (TweenShader* tween = self.get()) tween->OnRender(material);
  };
  if (widgets.empty()) {
    mGroupID = YarrowShader::SetShaderChild(&gameObject(), shader->name(), handler, keepPrev);
  } else {
    std::vector<UIWidget*> targets = Targets();
    mGroupID = YarrowShader::SetShader(&targets, shader->name(), handler, keepPrev);
  }
}

void TweenShader::OnUpdate(float factor, bool /*isFinished*/) {
  if (!mInit) Init();
  // Only Time properties use this; the others follow the factor.
  float delta = ignoreTimeScale ? engine::RealTime::deltaTime() : engine::Time::deltaTime();
  for (ShaderProperty& p : mPropertyList) {
    switch (p.m_Type) {
      case ePropertyType::Float: {
        // The stored values must match the type: std::get throws std::bad_variant_access if a
        // Float property was added with a colour.
        float begin = std::get<float>(p.m_BeginValue);
        float end = std::get<float>(p.m_EndValue);
        if (!p.m_MiddleValue) {
          p.m_Value = engine::Mathf::Lerp(begin, end, factor);
        } else {
          float middle = std::get<float>(*p.m_MiddleValue);
          // Each half uses the factor as it is, not rescaled to the half.
          p.m_Value = factor <= 0.5f ? engine::Mathf::Lerp(begin, middle, factor)
                                     : engine::Mathf::Lerp(middle, end, factor);
        }
        break;
      }
      case ePropertyType::Color:
        p.m_Value = engine::Color::Lerp(std::get<engine::Color>(p.m_BeginValue),
                                        std::get<engine::Color>(p.m_EndValue), factor);
        break;
      case ePropertyType::Time: {
        float value = std::get<float>(p.m_Value) + delta;
        // Wrapping drops the excess: from 0 to 1, a value of 0.95 plus 0.1 passes 1 and becomes 0,
        // not 0.05.
        if (value > std::get<float>(p.m_EndValue)) value = std::get<float>(p.m_BeginValue);
        p.m_Value = value;
        break;
      }
      case ePropertyType::StaticFloat:
        break;
    }
  }
}

void TweenShader::OnRender(engine::Material* material) {
  // Runs ahead of the checks below, so the callback must cope with a null material or one of
  // another shader.
  if (mRenderCallback) mRenderCallback(material);
  if (material == nullptr || !shader || material->shader() != shader.get()) return;
  for (const ShaderProperty& p : mPropertyList) {
    // The setter is picked by what the variant holds, not by m_Type, so Float, StaticFloat and
    // Time values share SetFloat.
    if (const auto* color = std::get_if<engine::Color>(&p.m_Value)) {
      material->SetColor(p.m_Name, *color);
    } else {
      material->SetFloat(p.m_Name, std::get<float>(p.m_Value));
    }
  }
}

void TweenShader::OnFinishedStep() {
  // When this is off, the group stays applied and draws keep getting the last computed values
  // until Clear is called.
  if (destroyWhenFinished) Clear();
  UITweener::OnFinishedStep();
}
