#pragma once
// engine::Camera: renders the layers of its culling mask, in depth order with the other cameras.
//
// The viewport rect is normalised (0..1) over the target: the target texture when set, else the
// screen (engine::Screen). View space looks down the camera's forward axis; a screen point's
// z is its distance in front of the camera, in world units.
//
// A copy (Instantiate of the camera's object) takes every setting except the command buffers.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Ray.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/RenderTexture.h"

namespace engine {

enum class CameraClearFlags : int { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

// Where a command buffer runs within a camera's rendering, in this order.
enum class CameraEvent : int {
  BeforeForwardOpaque,
  AfterForwardOpaque,
  BeforeImageEffectsOpaque,
  AfterImageEffectsOpaque,
  BeforeForwardAlpha,
  AfterForwardAlpha,
  BeforeImageEffects,
  AfterImageEffects,
  AfterEverything,
};
inline constexpr int kCameraEventCount = static_cast<int>(CameraEvent::AfterEverything) + 1;

class Camera final : public Behaviour {
  ENGINE_COMPONENT(Camera, Behaviour)

 public:
  Camera() = default;
  Camera(const Camera& other);

  float depth() const { return depth_; }
  void set_depth(float depth) { depth_ = depth; }
  CameraClearFlags clearFlags() const { return clearFlags_; }
  void set_clearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
  Color backgroundColor() const { return backgroundColor_; }
  void set_backgroundColor(const Color& color) { backgroundColor_ = color; }
  // Layer masks: bit n stands for layer n.
  int cullingMask() const { return cullingMask_; }
  void set_cullingMask(int mask) { cullingMask_ = mask; }
  int eventMask() const { return eventMask_; }
  void set_eventMask(int mask) { eventMask_ = mask; }

  bool orthographic() const { return orthographic_; }
  void set_orthographic(bool value) { orthographic_ = value; }
  // Half the view's height in world units, for orthographic cameras.
  float orthographicSize() const { return orthographicSize_; }
  void set_orthographicSize(float size) { orthographicSize_ = size; }
  // The vertical field of view in degrees, for perspective cameras.
  float fieldOfView() const { return fieldOfView_; }
  void set_fieldOfView(float degrees) { fieldOfView_ = degrees; }
  float nearClipPlane() const { return near_; }
  void set_nearClipPlane(float distance) { near_ = distance; }
  float farClipPlane() const { return far_; }
  void set_farClipPlane(float distance) { far_ = distance; }

  // Normalised viewport; pixelRect is the same in pixels of the target.
  Rect rect() const { return rect_; }
  void set_rect(const Rect& rect) { rect_ = rect; }
  Rect pixelRect() const;
  void set_pixelRect(const Rect& rect);
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  RenderTexture* targetTexture() const { return targetTexture_.get(); }
  void set_targetTexture(RenderTexture* texture) { targetTexture_ = texture; }

  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 cameraToWorldMatrix() const { return worldToCameraMatrix().inverse(); }
  Matrix4x4 projectionMatrix() const;

  Vector3 WorldToScreenPoint(const Vector3& position) const;
  Vector3 ScreenToWorldPoint(const Vector3& position) const;
  Vector3 WorldToViewportPoint(const Vector3& position) const;
  Vector3 ViewportToWorldPoint(const Vector3& position) const;
  Vector3 ScreenToViewportPoint(const Vector3& position) const;
  Vector3 ViewportToScreenPoint(const Vector3& position) const;
  // From the near plane through the point.
  Ray ScreenPointToRay(const Vector3& position) const;
  Ray ViewportPointToRay(const Vector3& position) const;

  // Renders this camera once, now (into its target texture when set).
  void Render();

  // The buffer runs each time the camera renders, at the event, until removed or destroyed.
  void AddCommandBuffer(CameraEvent event, CommandBuffer& buffer);
  void RemoveCommandBuffer(CameraEvent event, CommandBuffer& buffer);
  void RemoveCommandBuffers(CameraEvent event);
  void RemoveAllCommandBuffers();
  std::vector<CommandBuffer*> GetCommandBuffers(CameraEvent event) const;
  int commandBufferCount() const;

  // Enabled cameras on active objects, by depth (ties: in the order they were enabled).
  static std::vector<Camera*> allCameras();
  static int allCamerasCount();
  // The camera being rendered now; null outside rendering.
  static Camera* current();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderPipeline;
  Vector3 ViewPoint(const Vector3& viewport) const;  // viewport (x, y, distance) to view space
  Vector2 TargetSize() const;                        // the target texture's pixels, or the screen's

  float depth_ = 0.0f;
  CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
  Color backgroundColor_{0.19215687f, 0.3019608f, 0.4745098f, 0.0f};
  int cullingMask_ = -1;
  int eventMask_ = -1;
  bool orthographic_ = false;
  float orthographicSize_ = 5.0f;
  float fieldOfView_ = 60.0f;
  float near_ = 0.3f;
  float far_ = 1000.0f;
  Rect rect_{0.0f, 0.0f, 1.0f, 1.0f};
  Ref<RenderTexture> targetTexture_;
  std::vector<Ref<CommandBuffer>> buffers_[kCameraEventCount];
  uint64_t order_ = 0;    // when it was enabled
  uint64_t walks_ = 0;    // how often it rendered, so that renderers can tell its last walk
  size_t lastDraws_ = 0;  // the draws of its last walk
};

}  // namespace engine
