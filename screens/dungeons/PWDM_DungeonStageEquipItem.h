#pragma once
// PWDM_DungeonStageEquipItem: one equipment icon the stage panel's scene may place, e.g. beside a
// possible drop. The icon lies under m_IconParent; it starts hidden, ignores taps and shows the
// equipment tooltip on a long press.
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "ui/UI_Equip.h"

class PWDM_DungeonStageEquipItem : public engine::Behaviour {
  ENGINE_COMPONENT(PWDM_DungeonStageEquipItem, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> m_IconParent;
  ENGINE_REFS(m_IconParent)
  ENGINE_OPTIONAL_REFS(mEquipment)

  void Init();
  // Shows the equipment of that string id; an id without a table row hides the icon.
  void Setup(std::string_view equipment_id);
  // Gives the icon back to the widget pool.
  void UnInit();

  UI_Equip* Equipment() const { return mEquipment.get(); }

 private:
  engine::Ref<UI_Equip> mEquipment;
};
