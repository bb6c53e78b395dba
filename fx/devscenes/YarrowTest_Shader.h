#pragma once
// YarrowTest_Shader: a developer test scene for trying sprite-effect shaders ("EasySprite2D/...",
// outside this system) on card widgets: pick a preset of shader set 1 or 2, apply it to one widget
// or every widget of a sample card, and tune its properties with sliders; the render callback
// writes the tuned values into the material at each render.
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/imgui/GUI.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "framework/media/widgets/JQAnimate.h"
#include "ui/UI_CardMiddle.h"
#include "ui/UI_CardPiece.h"

class YarrowTest_Shader : public engine::Behaviour, public engine::GUIDrawer {
  ENGINE_COMPONENT(YarrowTest_Shader, engine::Behaviour)
  ENGINE_OPTIONAL_REFS(m_Card1, m_SingelWidget, m_Card2, m_CardPiece, m_CardPieceMaskTexture,
                       m_Card2ColorBlendAnim, m_TempTexture)

  enum class ESSP_TYPE : int32_t { Float = 0, Int = 1, Color = 2, Time = 3, Texture = 4 };

  struct ESSProperty {
    using Value = std::variant<std::monostate, float, int32_t, engine::Color>;
    ESSProperty(std::string name, ESSP_TYPE type, Value value, Value rangeBegin = {},
                Value rangeEnd = {})
        : m_Name(std::move(name)),
          m_Type(type),
          m_Value(value),
          m_RangeBegin(rangeBegin),
          m_RangeEnd(rangeEnd) {}
    std::string m_Name;
    ESSP_TYPE m_Type;
    Value m_Value;
    Value m_RangeBegin, m_RangeEnd;
    float m_TimeReset = 0.0f;
    float m_TimeValue = 0.0f;
    // The value's text form, as its label shows it.
    std::string ValueText() const;
  };

  struct ESSData {
    std::string m_ShaderName;
    std::vector<ESSProperty> m_Properties;
  };

  engine::Ref<UI_CardMiddle> m_Card1;
  engine::Ref<UIWidget> m_SingelWidget;
  engine::Ref<UI_CardMiddle> m_Card2;
  engine::Ref<UI_CardPiece> m_CardPiece;
  engine::Ref<engine::Texture> m_CardPieceMaskTexture;
  engine::Ref<JQAnimate> m_Card2ColorBlendAnim;
  engine::Ref<engine::Texture> m_TempTexture;

  std::vector<ESSData> mEasySpriteShaders = ShaderSet1();
  std::vector<ESSData> mEasySpriteShaders2 = ShaderSet2();
  bool mAllCard = false;
  int mEZSprite2DVer = 1;
  engine::Vector2 mScrollPos;

  YarrowTest_Shader() = default;
  YarrowTest_Shader(const YarrowTest_Shader& other);

  static std::vector<ESSData> ShaderSet1();
  static std::vector<ESSData> ShaderSet2();

  void OnGUI() override;
  void OnRenderForShader(engine::Material* material);
  // Selects a preset of the shown set (as its button does); none clears the selection.
  void Select(ESSData* preset);
  ESSData* Selected() const { return mSelectedShader; }

 protected:
  void Start() override;

 private:
  void Unapply(bool allCard);
  ESSData* mSelectedShader = nullptr;
};
