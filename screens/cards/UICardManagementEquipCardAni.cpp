/*
 * Borrows one pooled card view at Init, fills it and flies it on each Play, and gives it back in
 * UnInit. Between flights the view stays under its parent, hidden by the parent's alpha.
 */
#include "screens/cards/UICardManagementEquipCardAni.h"

#include "engine/core/Transform.h"
#include "player/PlayerCardData.h"
#include "ui/PrefabManager.h"

void UICardManagementEquipCardAni::Init() {
  if (!mCardMiddle) {
    if (PrefabManager* prefabs = PrefabManager::Instance()) {
      mCardMiddle = prefabs->GetUI<UI_CardMiddle>("UI_CardMiddle", &m_CardParent->gameObject());
    }
    if (mCardMiddle) mCardMiddle->ClickEnable(false, nullptr);
  }
  m_CardParent->set_alpha(0.0f);
}

void UICardManagementEquipCardAni::UnInit() {
  if (PrefabManager* prefabs = PrefabManager::Instance()) prefabs->ReleaseUI(mCardMiddle.get());
  mCardMiddle = nullptr;
}

void UICardManagementEquipCardAni::Play(int32_t card_idn, const engine::Vector3& world_position,
                                        std::function<void()> end_callback) {
  if (mCardMiddle) {
    // A card the player does not own leaves the view as it was, but the flight still runs so that
    // the end callback comes.
    if (const CS_CardData* card = PlayerCardData::Instance().GetCard(card_idn)) {
      mCardMiddle->Setup(static_cast<const CS_CardBaseData&>(*card));
      mCardMiddle->UpdateAttributeIcons();
    }
  }
  m_CardParent->transform().set_localScale({1.35f, 1.35f, 1.0f});
  m_CardParent->transform().set_position(world_position);
  m_CardParent->set_alpha(1.0f);
  ++mPlayed;
  // The end callback may destroy this component, so the reference is tested again before the card
  // is hidden.
  engine::Ref<UICardManagementEquipCardAni> self(this);
  const auto landed = [self, end_callback = std::move(end_callback)] {
    if (end_callback) end_callback();
    if (self) self->m_CardParent->set_alpha(0.0f);
  };
  // With no animation, or one that does not start, the card lands at once; a caller waiting for
  // the callback is not left hanging.
  if (!m_Animation || !m_Animation->Play("Card_Equip", landed)) landed();
}
