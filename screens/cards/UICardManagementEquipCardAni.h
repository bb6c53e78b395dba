#pragma once
// UICardManagementEquipCardAni: the card that flies into a slot when it is put into the deck.
#include <cstdint>
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/ui/UIWidget.h"
#include "framework/media/tween/FlitterMiniContainer.h"
#include "ui/UI_CardMiddle.h"

class UICardManagementEquipCardAni : public engine::Behaviour {
  ENGINE_COMPONENT(UICardManagementEquipCardAni, engine::Behaviour)

 public:
  engine::Ref<UIWidget> m_CardParent;
  // Holds the "Card_Equip" sequence of the flight.
  engine::Ref<FlitterMiniContainer> m_Animation;
  ENGINE_REFS(m_CardParent)
  ENGINE_OPTIONAL_REFS(m_Animation, mCardMiddle)

  void Init();
  void UnInit();
  // Shows the owned card at the world position and flies it in; the end callback runs when it
  // lands.
  void Play(int32_t card_idn, const engine::Vector3& world_position,
            std::function<void()> end_callback);
  // Cards flown so far (for what watches the page).
  int Played() const { return mPlayed; }

 private:
  engine::Ref<UI_CardMiddle> mCardMiddle;
  int mPlayed = 0;
};
