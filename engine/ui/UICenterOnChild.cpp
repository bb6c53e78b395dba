/*
 * Recentring measures the active direct children against the middle of the panel's world rectangle
 * and passes the closest to CenterOn, which turns the gap into an offset in panel space and starts
 * a spring on the panel. Without a scroll view above, or a panel on it, both do nothing.
 */
#include "engine/ui/UICenterOnChild.h"

#include "engine/core/Transform.h"
#include "engine/ui/SpringPanel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"

using engine::Vector3;

UIScrollView* UICenterOnChild::ScrollView() const {
  return gameObject().GetComponentInParent<UIScrollView>();
}

namespace {

Vector3 ViewCentre(const UIPanel& panel) {
  auto c = panel.worldCorners();
  return (c[0] + c[2]) * 0.5f;
}

}  // namespace

void UICenterOnChild::Recenter() {
  UIScrollView* view = ScrollView();
  UIPanel* panel = view != nullptr ? view->panel() : nullptr;
  if (panel == nullptr) return;
  Vector3 centre = ViewCentre(*panel);
  engine::Transform* best = nullptr;
  float bestDistance = 0.0f;
  for (int i = 0; i < transform().childCount(); ++i) {
    engine::Transform* child = transform().GetChild(i);
    if (!child->gameObject().activeInHierarchy()) continue;
    // Squared distances rank like real ones without a square root. On a tie the earlier child
    // stays, as the comparison is strict.
    float d = (child->position() - centre).sqrMagnitude();
    if (best == nullptr || d < bestDistance) {
      best = child;
      bestDistance = d;
    }
  }
  if (best != nullptr) CenterOn(*best);
}

void UICenterOnChild::CenterOn(engine::Transform& target) {
  UIScrollView* view = ScrollView();
  UIPanel* panel = view != nullptr ? view->panel() : nullptr;
  if (panel == nullptr) return;
  engine::Transform& panelTransform = panel->transform();
  // A target 120 to the right of the middle gives x = 120, so the panel springs to its own x minus
  // 120.
  Vector3 offset = panelTransform.InverseTransformPoint(target.position()) -
                   panelTransform.InverseTransformPoint(ViewCentre(*panel));
  if (!view->canMoveHorizontally()) offset.x = 0.0f;
  if (!view->canMoveVertically()) offset.y = 0.0f;
  offset.z = 0.0f;
  centered_ = &target.gameObject();
  SpringPanel& spring = SpringPanel::Begin(panel->gameObject(),
                                           panelTransform.localPosition() - offset, springStrength);
  spring.onFinished = onFinished;
  // onCenter runs as the motion starts, while onFinished is handed to the spring.
  if (onCenter) onCenter(&target.gameObject());
}
