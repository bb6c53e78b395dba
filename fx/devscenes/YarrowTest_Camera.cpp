/*
 * On start both scripts hand their target's transform to the camera mover, or null when no target
 * is assigned; without a mover nothing happens.
 */
#include "fx/devscenes/YarrowTest_Camera.h"

#include "engine/ui/UICamera.h"
#include "framework/media/image/WQ_CameraMove.h"

void YarrowTest_Camera::Start() {
  if (WQ_CameraMove* mover = m_CameraMover.get())
    mover->SetTarget(m_TargetTransform.get() != nullptr ? &m_TargetTransform->transform()
                                                        : nullptr);
}

void YarrowTest_CameraSmoothMove::Start() {
  if (WQ_CameraMove* mover = m_CameraMover.get())
    mover->SetTarget(m_TargetTransform.get() != nullptr ? &m_TargetTransform->transform()
                                                        : nullptr);
}

void YarrowTest_CameraSmoothMove::OnBackgrounClicked() {
  // Moves the target object and not the camera, which is left to the mover.
  if (engine::GameObject* target = m_TargetTransform.get())
    target->transform().set_position(UICamera::lastWorldPosition);
}
