#pragma once
// SetResolution: fits the UI root and the main camera to the base resolution when it is created
// (the root's height and the camera's field of view follow a screen narrower than the base), gives
// the safe-area margins in the root's units, and clones or destroys the extra cameras of the
// battle layers.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Camera.h"

class UICamera;
class UIRoot;

class SetResolution : public engine::Behaviour {
  ENGINE_COMPONENT(SetResolution, engine::Behaviour)

 public:
  static constexpr int LAYER_BATTLE_1 = 20;
  static constexpr int LAYER_BATTLE_2 = 21;
  static constexpr float CAMERA_DEPTH_UI = 10.0f;
  static constexpr float CAMERA_DEPTH_BATTLE_1 = 5.0f;
  static constexpr float CAMERA_DEPTH_BATTLE_2 = 6.0f;

  // ---- scene settings ----
  engine::Vector2 baseResolution{1440.0f, 960.0f};
  engine::Ref<UIRoot> m_UIRoot;
  engine::Ref<engine::Camera> m_MainCamera;
  engine::Ref<UICamera> m_MainUICamera;
  ENGINE_OPTIONAL_REFS(m_UIRoot, m_MainCamera, m_MainUICamera)

  // The vertical field of view of the base height, in degrees, and the base resolution (zero until
  // set).
  static inline float BASE_FOV = 0.0f;
  static inline engine::Vector2 BASE_RESOLUTION{0.0f, 0.0f};

  static SetResolution* Instance();

  void UpdateCamera();
  // (top, bottom, (bottom - top) / 2): the screen's unsafe strips at the top and bottom.
  engine::Vector3 GetSafeTopBottomMove() const;
  // The wider of the unsafe strips at the left and right.
  float GetSafeLeftRightSize() const;
  // Every arrangement under the UI root, inactive ones too, lays out again.
  void RefreshComponents();
  // A copy of the main camera for one layer at the depth; none without a main camera.
  engine::Camera* CloneCamera(int layer, float depth);
  void DestroyCamera(engine::Camera* camera);
  void SetMainCameraClearFlag(engine::CameraClearFlags flags);

 protected:
  void Awake() override;
  void Start() override;

 private:
  // Units of the UI root per pixel of the camera's rectangle.
  float SafeAreaScale() const;

  static inline engine::Ref<SetResolution> _instance;
};
