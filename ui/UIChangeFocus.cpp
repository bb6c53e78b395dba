/*
 * Lays a marker over its target slot and passes a tap on to the cover with the number given at
 * SetShow.
 */
#include "ui/UIChangeFocus.h"

#include "engine/core/Transform.h"
#include "ui/UIChangeCover.h"

void UIChangeFocus::SetShow(bool show, UIWidget* target, int clickIdx) {
  mClickIDX = clickIdx;
  if (!show) {
    if (m_FocusAnimation) m_FocusAnimation->Stop();
    return;
  }
  if (m_FocusAnimation) m_FocusAnimation->Play();
  if (target == nullptr || !m_FocusWidget) return;
  m_FocusWidget->transform().set_position(target->transform().position());
  m_FocusWidget->SetDimensions(target->width(), target->height());
  if (m_FocusPivot) {
    engine::Transform& pointer = m_FocusPivot->transform();
    const engine::Vector3 at = pointer.localPosition();
    // The pointer's height follows the resized frame: for a slot 160 high it is -20 + 80 = 60.
    pointer.set_localPosition(
        {at.x, OFFSET_FOCUS_IMG + static_cast<float>(m_FocusWidget->height()) * 0.5f, at.z});
  }
}

void UIChangeFocus::OnClick() {
  if (mCover) mCover->OnClickedChange(mClickIDX);
}
