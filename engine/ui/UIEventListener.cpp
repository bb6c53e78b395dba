/*
 * Passes each message to the matching callback, with the listener's own object as first argument.
 * The handlers share one macro, which does nothing when the component is inactive or the callback
 * is empty.
 */
#include "engine/ui/UIEventListener.h"

UIEventListener& UIEventListener::Get(engine::GameObject& object) {
  // Repeated calls return the same listener, so assigning a callback replaces the one another
  // caller set.
  if (auto* listener = object.GetComponent<UIEventListener>()) return *listener;
  return object.AddComponent<UIEventListener>();
}

// __VA_OPT__ adds the comma only when there are extra arguments: onClick gets just the object,
// onPress the object and isPressed.
#define UIEL_CALL(cb, ...) \
  if (isActiveAndEnabled() && cb) cb(&gameObject() __VA_OPT__(, ) __VA_ARGS__)

void UIEventListener::OnClick() {
  UIEL_CALL(onClick);
}
void UIEventListener::OnDoubleClick() {
  UIEL_CALL(onDoubleClick);
}
void UIEventListener::OnSubmit() {
  UIEL_CALL(onSubmit);
}
void UIEventListener::OnHover(bool isOver) {
  UIEL_CALL(onHover, isOver);
}
void UIEventListener::OnPress(bool isPressed) {
  UIEL_CALL(onPress, isPressed);
}
void UIEventListener::OnSelect(bool selected) {
  UIEL_CALL(onSelect, selected);
}
void UIEventListener::OnDragStart() {
  UIEL_CALL(onDragStart);
}
void UIEventListener::OnDrag(engine::Vector2 delta) {
  UIEL_CALL(onDrag, delta);
}
void UIEventListener::OnDragOver(engine::GameObject* dragged) {
  UIEL_CALL(onDragOver, dragged);
}
void UIEventListener::OnDragOut(engine::GameObject* dragged) {
  UIEL_CALL(onDragOut, dragged);
}
void UIEventListener::OnDragEnd() {
  UIEL_CALL(onDragEnd);
}
void UIEventListener::OnDrop(engine::GameObject* dragged) {
  UIEL_CALL(onDrop, dragged);
}
void UIEventListener::OnKey(int key) {
  UIEL_CALL(onKey, key);
}
#undef UIEL_CALL
