/*
 * Plays a card out of its slot: UnEquipAni starts the clip, and EndUnEquipAni, reached from the
 * clip's end or directly without one, empties the slot and restores its look.
 */
#include "screens/dungeons/UIPageSupportCardInDeck.h"

#include "engine/core/Transform.h"
#include "engine/ui/UIWidget.h"

void UIPageSupportCardInDeck::Init(int slot, CardClickCallback callback) {
  // Recorded at set-up, before a clip can shrink the parent.
  if (m_CardParent) mCardParentBaseScale = m_CardParent->transform().localScale();
  interactable = false;
  UICardDeckCardItem::Init(slot, std::move(callback));
}

void UIPageSupportCardInDeck::UnEquipAni(std::function<void()> end_callback) {
  mIsClickEnable = false;
  mCardChangeAniEndCallback = std::move(end_callback);
  engine::Ref<UIPageSupportCardInDeck> self(this);
  const auto ended = [self] {
    if (self) self->EndUnEquipAni();
  };
  if (!m_AniContainer || !m_AniContainer->Play("Card_UnEquip", ended)) EndUnEquipAni();
}

void UIPageSupportCardInDeck::EndUnEquipAni() {
  Setup(0);
  if (m_CardParent) {
    if (auto* widget = m_CardParent->GetComponent<UIWidget>()) widget->set_alpha(1.0f);
    m_CardParent->transform().set_localScale(mCardParentBaseScale);
  }
  // Moved out and cleared before the call, so a callback that starts another take-out does not
  // lose its own callback.
  std::function<void()> callback = std::move(mCardChangeAniEndCallback);
  mCardChangeAniEndCallback = nullptr;
  if (callback) callback();
}
