#pragma once
// TweenShader: a widget tween that animates named material properties of a custom shader group on
// a set of widgets (all widgets under its object when none are given). At its first update it
// applies a group named like its shader; each draw of a material of that shader gets the current
// property values. Float properties run begin to end (or begin to middle to end, switching at half
// way), colours likewise, Time properties count frame time and wrap from end back to begin, and
// StaticFloat properties stay. The group is removed by Clear, which runs at the end unless
// destroyWhenFinished is off, and when the tween is begun again.
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/ui/UITweener.h"
#include "engine/ui/UIWidget.h"

class TweenShader : public UITweener {
  ENGINE_COMPONENT(TweenShader, UITweener)
  ENGINE_OPTIONAL_REFS(shader, widgets)

 public:
  enum class ePropertyType : int32_t { Float = 0, StaticFloat = 1, Time = 2, Color = 3 };
  using Value = std::variant<float, engine::Color>;
  struct ShaderProperty {
    std::string m_Name;
    ePropertyType m_Type = ePropertyType::Float;
    Value m_BeginValue;
    std::optional<Value> m_MiddleValue;
    Value m_EndValue;
    Value m_Value;
  };
  using delegateRenderCallback = std::function<void(engine::Material*)>;

  TweenShader() = default;
  // A copy has the settings and properties; it applies a group of its own.
  TweenShader(const TweenShader& other);

  // The object's shader tween of that tween group (added when missing), cleared and set up.
  static TweenShader& Begin(int group, engine::GameObject& object, std::vector<UIWidget*> targets,
                            float seconds, engine::Shader* tweenShader, bool destroyAtEnd,
                            bool keepPrevious);
  static TweenShader& Begin(int group, engine::GameObject& object, UIWidget* target, float seconds,
                            engine::Shader* tweenShader, bool destroyAtEnd, bool keepPrevious);

  void AddProperty(std::string name, ePropertyType type, Value begin, Value end);
  void AddProperty(std::string name, ePropertyType type, Value begin, Value middle, Value end);
  const std::vector<ShaderProperty>& Properties() const { return mPropertyList; }
  // Called with each drawn material, before the properties are set.
  void SetRenderCallback(delegateRenderCallback callback) { mRenderCallback = std::move(callback); }
  // Removes the group and forgets the properties and the extra callback.
  void Clear();
  int GroupID() const { return mGroupID; }

  engine::Ref<engine::Shader> shader;
  bool destroyWhenFinished = true;
  std::vector<engine::Ref<UIWidget>> widgets;
  bool keepPrev = true;

 protected:
  void OnUpdate(float factor, bool isFinished) override;
  void OnFinishedStep() override;

 private:
  void Init();
  void OnRender(engine::Material* material);
  std::vector<UIWidget*> Targets() const;

  bool mInit = false;
  int mGroupID = 0;
  std::vector<ShaderProperty> mPropertyList;
  delegateRenderCallback mRenderCallback;
};
