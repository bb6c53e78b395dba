#include "app/SetResolution.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/SceneInstance.h"
#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIRoot.h"
#include "ui/UIArrange.h"

namespace {

constexpr float kRadToDeg = 57.29578f;
constexpr int kBattleLayers =
    (1 << SetResolution::LAYER_BATTLE_1) | (1 << SetResolution::LAYER_BATTLE_2);

}  // namespace

SetResolution* SetResolution::Instance() {
  return FindSceneInstance(_instance, "SetResolution instance not yet!");
}

void SetResolution::Awake() {
  _instance = this;
  UpdateCamera();
}

void SetResolution::Start() {
  if (engine::Application::isPlaying() && gameObject().parent() == nullptr)
    gameObject().DontDestroyOnLoad();
}

void SetResolution::UpdateCamera() {
  const float W = baseResolution.x;
  const float H = baseResolution.y;
  BASE_RESOLUTION = baseResolution;
  if (!m_MainCamera) return;
  engine::Camera& camera = *m_MainCamera;
  const float d = std::fabs(camera.transform().localPosition().z);
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  BASE_FOV = 2.0f * std::atan((H / 2.0f) / d) * kRadToDeg;
  float effective = H;
  const bool narrower = h > 0.0f && (H / h) * w < W;
  if (narrower) effective = H * W / ((H / h) * w);
  if (m_UIRoot) {
    const int height = static_cast<int>(narrower ? h : H);
    m_UIRoot->manualHeight = height;
    m_UIRoot->minimumHeight = height;
  }
  camera.set_fieldOfView(2.0f * std::atan((effective / 2.0f) / d) * kRadToDeg);
  camera.set_clearFlags(engine::CameraClearFlags::SolidColor);
  camera.set_backgroundColor(engine::Color::black);
  camera.set_cullingMask(camera.cullingMask() & ~kBattleLayers);
  camera.set_depth(CAMERA_DEPTH_UI);
  if (m_MainUICamera) m_MainUICamera->eventReceiverMask &= ~kBattleLayers;
}

float SetResolution::SafeAreaScale() const {
  if (!m_MainCamera || !m_UIRoot) return 1.0f;
  const engine::Rect r = m_MainCamera->pixelRect();
  if (m_UIRoot->pixelSizeAdjustment() != 1.0f && r.height > 1.0f) {
    return static_cast<float>(m_UIRoot->activeHeight()) / r.height;
  }
  return 1.0f;
}

engine::Vector3 SetResolution::GetSafeTopBottomMove() const {
  const engine::Rect r = m_MainCamera
                             ? m_MainCamera->pixelRect()
                             : engine::Rect(0, 0, static_cast<float>(engine::Screen::width()),
                                            static_cast<float>(engine::Screen::height()));
  const engine::Rect s = engine::Screen::safeArea();
  const float k = SafeAreaScale();
  const float top = k * (r.height - s.height - s.y);
  const float bottom = k * s.y;
  return {top, bottom, (bottom - top) * 0.5f};
}

float SetResolution::GetSafeLeftRightSize() const {
  const engine::Rect r = m_MainCamera
                             ? m_MainCamera->pixelRect()
                             : engine::Rect(0, 0, static_cast<float>(engine::Screen::width()),
                                            static_cast<float>(engine::Screen::height()));
  const engine::Rect s = engine::Screen::safeArea();
  const float k = SafeAreaScale();
  return std::max(k * s.x, k * (r.width - s.width - s.x));
}

void SetResolution::RefreshComponents() {
  if (!m_UIRoot) return;
  std::vector<UIArrange*> arranges;
  m_UIRoot->gameObject().GetComponentsInChildren(arranges, true);
  for (UIArrange* arrange : arranges) arrange->UpdateArrange(false);
}

engine::Camera* SetResolution::CloneCamera(int layer, float depth) {
  if (!m_MainCamera) return nullptr;
  engine::Transform& source = m_MainCamera->transform();
  engine::GameObject& copy = engine::Instantiate(source.gameObject(), source.parent());
  copy.transform().set_localPosition(source.localPosition());
  copy.transform().set_localScale(source.localScale());
  copy.transform().set_localRotation(source.localRotation());
  copy.set_layer(source.gameObject().layer());
  engine::Camera* camera = copy.GetComponent<engine::Camera>();
  if (camera == nullptr) return nullptr;
  camera->set_cullingMask(1 << layer);
  camera->set_depth(depth);
  if (UICamera* ui = copy.GetComponent<UICamera>()) ui->eventReceiverMask = 1 << layer;
  return camera;
}

void SetResolution::DestroyCamera(engine::Camera* camera) {
  // Deferred to the end of the frame while the game runs, at once otherwise.
  if (camera != nullptr) engine::Destroy(&camera->gameObject());
}

void SetResolution::SetMainCameraClearFlag(engine::CameraClearFlags flags) {
  if (m_MainCamera) m_MainCamera->set_clearFlags(flags);
}
