#pragma once
// POPUP_RuneMix: the presentation of one piece of equipment made by a mix: the mix effect builds
// up, then the frame and the piece's name appear. Holds no rule and sends nothing.
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIWidget.h"
#include "ui/PopupBase.h"
#include "ui/PopupProperty.h"

class PopupRuneMixProperty : public PopupProperty {
 public:
  int32_t m_EquipmentIDN = 0;
};

class POPUP_RuneMix : public PopupBase {
  ENGINE_COMPONENT(POPUP_RuneMix, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_RuneMix";
  static constexpr const char* EFFEC_ID = "UI_RuneMix";
  // How long the build-up lasts before the frame shows.
  static constexpr float kBuildUpSeconds = 1.0f;

  engine::Ref<UIWidget> m_Frame;
  engine::Ref<UILabel> m_EquipText;
  ENGINE_OPTIONAL_REFS(m_Frame, m_EquipText)

  static void OpenPopup(int32_t equipmentIdn, delegatePopupCallback callback,
                        ValueArray parameters = {});

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void Begin() override;
  void Close() override;

 private:
  engine::Task PlayEffect();
};

void RegisterPOPUP_RuneMixTemplate();
