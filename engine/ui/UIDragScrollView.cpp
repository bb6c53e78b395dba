/*
 * Relays presses and drags to a scroll view, which is looked up once and kept in scrollView; a
 * message is dropped when either component is inactive.
 */
#include "engine/ui/UIDragScrollView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIScrollView.h"

UIScrollView* UIDragScrollView::View() {
  if (!scrollView) {
    // The search begins at the parent, and a failed one is repeated on the next message.
    for (engine::GameObject* o = gameObject().parent(); o != nullptr; o = o->parent()) {
      if (auto* v = o->GetComponent<UIScrollView>()) {
        scrollView = v;
        break;
      }
    }
  }
  return scrollView.get();
}

void UIDragScrollView::OnPress(bool pressed) {
  if (!isActiveAndEnabled()) return;
  if (UIScrollView* v = View(); v != nullptr && v->isActiveAndEnabled()) v->Press(pressed);
}

void UIDragScrollView::OnDrag(engine::Vector2 delta) {
  if (!isActiveAndEnabled()) return;
  if (UIScrollView* v = View(); v != nullptr && v->isActiveAndEnabled()) v->Drag(delta);
}
