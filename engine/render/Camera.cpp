/*
 * Converts points between world, viewport and screen, builds the view and projection matrices, and
 * keeps a list of command buffers for each event. Screen conversions go through the viewport,
 * using the pixel rect for scale, and world conversions go through the half height of the view at
 * a given distance. They work from the transform and settings, not from the matrices, so a change
 * to the projection has to be made in both places. Results are computed anew on each call;
 * registration and rendering are passed on to RenderPipeline.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Screen.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderPipeline.h"

namespace engine {

namespace {

Vector3 DivideSafe(const Vector3& v, float d) {
  // Zero comes up for a point level with a perspective camera (local z 0): it maps to the
  // viewport's centre, (0.5, 0.5), instead of infinity.
  return d == 0.0f ? Vector3() : v / d;
}

}  // namespace

// A new setting must be added to this list by hand or copies silently get its default. The enable
// order and render counters are left out on purpose of the list, so a copy starts them at 0.
Camera::Camera(const Camera& other)
    : Behaviour(other),
      depth_(other.depth_),
      clearFlags_(other.clearFlags_),
      backgroundColor_(other.backgroundColor_),
      cullingMask_(other.cullingMask_),
      eventMask_(other.eventMask_),
      orthographic_(other.orthographic_),
      orthographicSize_(other.orthographicSize_),
      fieldOfView_(other.fieldOfView_),
      near_(other.near_),
      far_(other.far_),
      rect_(other.rect_),
      targetTexture_(other.targetTexture_) {}

void Camera::OnEnable() {
  RenderPipeline::AddCamera(*this);
}
void Camera::OnDisable() {
  RenderPipeline::RemoveCamera(*this);
}

Vector2 Camera::TargetSize() const {
  if (RenderTexture* target = targetTexture_.get()) {
    return {static_cast<float>(target->width()), static_cast<float>(target->height())};
  }
  return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

Rect Camera::pixelRect() const {
  const Vector2 size = TargetSize();
  const float width = size.x, height = size.y;
  // The edges are clamped, not the size, so a rect that sticks out is cut and not shifted. With y
  // 0.5 and height 0.75 the top edge 1.25 becomes 1, leaving a height of 0.5.
  const float x0 = Mathf::Clamp01(rect_.xMin()), x1 = Mathf::Clamp01(rect_.xMax());
  const float y0 = Mathf::Clamp01(rect_.yMin()), y1 = Mathf::Clamp01(rect_.yMax());
  return {x0 * width, y0 * height, (x1 - x0) * width, (y1 - y0) * height};
}

void Camera::set_pixelRect(const Rect& r) {
  const Vector2 size = TargetSize();
  const float width = size.x, height = size.y;
  // Only fractions are stored, so the pixel size changes later with the screen or target.
  rect_ = {r.x / width, r.y / height, r.width / width, r.height / height};
}

int Camera::pixelWidth() const {
  return Mathf::RoundToInt(pixelRect().width);
}
int Camera::pixelHeight() const {
  return Mathf::RoundToInt(pixelRect().height);
}

float Camera::aspect() const {
  const Rect r = pixelRect();
  // A viewport without height counts as square, which avoids a division by zero.
  return r.height > 0.0f ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  const Transform& t = transform();
  // The camera's own axes have +z ahead, while the projection expects -z ahead, so z is flipped
  // after the inverse. The object's scale is left out, so scaling a camera does not change its
  // view.
  return Matrix4x4::Scale({1.0f, 1.0f, -1.0f}) *
         Matrix4x4::TRS(t.position(), t.rotation(), Vector3::one).inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
  Matrix4x4 m;
  const float a = aspect();
  if (orthographic_) {
    m(0, 0) = 1.0f / (orthographicSize_ * a);
    m(1, 1) = 1.0f / orthographicSize_;
    m(2, 2) = -2.0f / (far_ - near_);
    m(2, 3) = -(far_ + near_) / (far_ - near_);
    m(3, 3) = 1.0f;
  } else {
    // Only x is divided by the aspect: the height of the view is fixed and the width follows. At
    // 60 degrees f is about 1.73, and with aspect 1.5 the x factor is about 1.15.
    const float f = 1.0f / std::tan(fieldOfView_ * Mathf::Deg2Rad * 0.5f);
    m(0, 0) = f / a;
    m(1, 1) = f;
    m(2, 2) = -(far_ + near_) / (far_ - near_);
    m(2, 3) = -2.0f * far_ * near_ / (far_ - near_);
    // Puts the distance ahead into w, so the later division by w shrinks far points.
    m(3, 2) = -1.0f;
  }
  return m;
}

// (x, y) on the viewport at distance z in front of the camera, in the camera's own axes.
Vector3 Camera::ViewPoint(const Vector3& viewport) const {
  // Viewport 0..1 becomes -1..1 around the centre. At 60 degrees, distance 10 and aspect 1.5, the
  // corner (1, 1) gives about (8.66, 5.77, 10). Here z stays positive, unlike in the view matrix.
  const float nx = viewport.x * 2.0f - 1.0f, ny = viewport.y * 2.0f - 1.0f;
  const float halfHeight = orthographic_
                               ? orthographicSize_
                               : viewport.z * std::tan(fieldOfView_ * Mathf::Deg2Rad * 0.5f);
  return {nx * halfHeight * aspect(), ny * halfHeight, viewport.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& position) const {
  const Transform& t = transform();
  return t.position() + t.rotation() * ViewPoint(position);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& position) const {
  const Transform& t = transform();
  const Vector3 local = Quaternion::Inverse(t.rotation()) * (position - t.position());
  // Behind a perspective camera local z is negative and so is the half height, which mirrors x and
  // y. Callers must look at the sign of the returned z to tell such points apart.
  const float halfHeight =
      orthographic_ ? orthographicSize_ : local.z * std::tan(fieldOfView_ * Mathf::Deg2Rad * 0.5f);
  const Vector3 ndc = DivideSafe({local.x / aspect(), local.y, 0.0f}, halfHeight);
  return {(ndc.x + 1.0f) * 0.5f, (ndc.y + 1.0f) * 0.5f, local.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& position) const {
  const Rect r = pixelRect();
  return {r.width != 0.0f ? (position.x - r.x) / r.width : 0.0f,
          r.height != 0.0f ? (position.y - r.y) / r.height : 0.0f, position.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& position) const {
  const Rect r = pixelRect();
  return {r.x + position.x * r.width, r.y + position.y * r.height, position.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& position) const {
  return ViewportToScreenPoint(WorldToViewportPoint(position));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& position) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(position));
}

Ray Camera::ViewportPointToRay(const Vector3& position) const {
  // The z of the argument is ignored. Orthographic rays are all parallel; perspective ones spread
  // from the near plane towards the matching point on the far plane, and Ray normalises the
  // difference.
  const Vector3 start = ViewportToWorldPoint({position.x, position.y, near_});
  if (orthographic_) return Ray(start, transform().forward());
  return Ray(start, ViewportToWorldPoint({position.x, position.y, far_}) - start);
}

Ray Camera::ScreenPointToRay(const Vector3& position) const {
  return ViewportPointToRay(ScreenToViewportPoint(position));
}

void Camera::Render() {
  RenderPipeline::RenderCamera(*this);
}

void Camera::AddCommandBuffer(CameraEvent event, CommandBuffer& buffer) {
  buffers_[static_cast<int>(event)].emplace_back(&buffer);
}

void Camera::RemoveCommandBuffer(CameraEvent event, CommandBuffer& buffer) {
  auto& list = buffers_[static_cast<int>(event)];
  // Takes out every entry of this buffer, even if it was added several times, and also sweeps out
  // references that have become empty.
  list.erase(std::remove_if(list.begin(), list.end(),
                            [&](const auto& b) { return b.get() == &buffer || !b; }),
             list.end());
}

void Camera::RemoveCommandBuffers(CameraEvent event) {
  buffers_[static_cast<int>(event)].clear();
}

void Camera::RemoveAllCommandBuffers() {
  for (auto& list : buffers_) list.clear();
}

std::vector<CommandBuffer*> Camera::GetCommandBuffers(CameraEvent event) const {
  std::vector<CommandBuffer*> out;
  for (const auto& b : buffers_[static_cast<int>(event)]) {
    // Empty references stay in the list until a removal, so they are skipped here and in the
    // count.
    if (b) out.push_back(b.get());
  }
  return out;
}

int Camera::commandBufferCount() const {
  int n = 0;
  for (const auto& list : buffers_) {
    for (const auto& b : list) n += b ? 1 : 0;
  }
  return n;
}

std::vector<Camera*> Camera::allCameras() {
  return RenderPipeline::SortedCameras();
}
int Camera::allCamerasCount() {
  return static_cast<int>(RenderPipeline::SortedCameras().size());
}
Camera* Camera::current() {
  return RenderPipeline::current_;
}

}  // namespace engine
