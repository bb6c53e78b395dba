/*
 * Turns touch messages into runs of delegate lists, with boolean messages choosing between two
 * lists. Run does the shared work and publishes the active trigger in current meanwhile.
 */
#include "engine/ui/UIEventTrigger.h"

void UIEventTrigger::Run(std::vector<EventDelegate>& list) {
  // A message that arrives while current is set is dropped, not queued.
  if (current != nullptr || !isActiveAndEnabled()) return;
  current = this;
  EventDelegate::Execute(list);
  current = nullptr;
}

void UIEventTrigger::OnHover(bool isOver) {
  Run(isOver ? onHoverOver : onHoverOut);
}
void UIEventTrigger::OnPress(bool isPressed) {
  Run(isPressed ? onPress : onRelease);
}
void UIEventTrigger::OnSelect(bool selected) {
  Run(selected ? onSelect : onDeselect);
}
void UIEventTrigger::OnClick() {
  Run(onClick);
}
void UIEventTrigger::OnDoubleClick() {
  Run(onDoubleClick);
}
void UIEventTrigger::OnDragStart() {
  Run(onDragStart);
}
void UIEventTrigger::OnDragEnd() {
  Run(onDragEnd);
}
void UIEventTrigger::OnDragOver(engine::GameObject*) {
  Run(onDragOver);
}
void UIEventTrigger::OnDragOut(engine::GameObject*) {
  Run(onDragOut);
}
// The delta is not passed on to the delegates.
void UIEventTrigger::OnDrag(engine::Vector2) {
  Run(onDrag);
}
