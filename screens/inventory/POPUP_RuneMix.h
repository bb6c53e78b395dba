#pragma once
// POPUP_RuneMix: the presentation of one piece of equipment made by a mix: the mix effect builds
// up, then the frame and the piece's name appear. Holds no rule and sends nothing.
#include <cstdint>

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"
#include "ui/PopupBase.h"
#include "ui/PopupProperty.h"
#include "ui/UI_Equip.h"

class PopupRuneMixProperty : public PopupProperty {
 public:
  int32_t m_EquipmentIDN = 0;
};

class POPUP_RuneMix : public PopupBase {
  ENGINE_COMPONENT(POPUP_RuneMix, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_RuneMix";
  static constexpr const char* EFFEC_ID = "UI_RuneMix";

  engine::Ref<UIWidget> m_Frame;
  engine::Ref<engine::GameObject> m_EquipParent;
  engine::Ref<engine::Animation> m_EquipTextAnim;
  engine::Ref<UILabel> m_EquipText;
  engine::Ref<UIPanel> m_EffectPanel;
  ENGINE_OPTIONAL_REFS(m_Frame, m_EquipParent, m_EquipTextAnim, m_EquipText, m_EffectPanel)

  static void OpenPopup(int32_t equipmentIdn, delegatePopupCallback callback,
                        ValueArray parameters = {});

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void PostInit() override;
  void Begin() override;
  void Close() override;
  void UnInit() override;

  UI_Equip* Equip() const { return mEquip.get(); }

 private:
  engine::Task PlayEffect();

  engine::Ref<UI_Equip> mEquip;
};

void RegisterPOPUP_RuneMixTemplate();
