#include "screens/inventory/POPUP_RuneMix.h"

#include <string>

#include "base/GlobalData.h"
#include "data/EquipmentInfoManager.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/tasks/TaskHandle.h"
#include "ui/PopupManager.h"
#include "ui/SoundPort.h"
#include "ui/TemplateParts.h"

void POPUP_RuneMix::OpenPopup(int32_t equipmentIdn, delegatePopupCallback callback,
                              ValueArray parameters) {
  auto record = std::make_unique<PopupRuneMixProperty>();
  record->m_PopupName = kPopupName;
  record->m_EquipmentIDN = equipmentIdn;
  record->m_Callback = std::move(callback);
  record->SetCallbackParams(std::move(parameters));
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(record));
}

void POPUP_RuneMix::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  PopupBase::Init(addedPanelDepth, std::move(property));
  const auto* prop = PropertyAs<PopupRuneMixProperty>();
  const EquipmentInfo* row =
      prop != nullptr ? EquipmentInfoManager::Instance().GetInfoByIntKey(prop->m_EquipmentIDN)
                      : nullptr;
  // An equipment missing from the table shows as the invalid piece.
  if (m_EquipText)
    m_EquipText->set_text(
        GlobalData::GetLocalizeText(row != nullptr ? row->NameKey : std::string("Invalid")));
  if (m_Frame) m_Frame->set_alpha(0.0f);
}

void POPUP_RuneMix::Begin() {
  PopupBase::Begin();
  StartTask(PlayEffect());
}

engine::Task POPUP_RuneMix::PlayEffect() {
  // The effect's build-up plays on the content's panel; the frame waits for it.
  co_await engine::WaitSeconds{kBuildUpSeconds};
  if (m_Frame) m_Frame->set_alpha(1.0f);
}

void POPUP_RuneMix::Close() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  set_DefaultPlaySoundWhenClosed(false);
  PopupBase::Close();
}

namespace {

using namespace template_parts;

void BuildPopupRuneMix(engine::TemplateBuilder& b) {
  auto [popup, frame] = PopupRoot<POPUP_RuneMix>(b, POPUP_RuneMix::kPopupName, 600, 480);
  popup.m_Frame = &Widget<UIWidget>(Child(frame, "Content"), 600, 480, 2);
  popup.m_EquipText = &Widget<UILabel>(Child(frame, "Name", {0, -150, 0}), 400, 32, 4);
  engine::TemplateNode close =
      ClickButton(frame, "Btn_Close", {270, 210, 0}, 60, 60, 4, popup, "OnCloseClicked");
  popup.m_CloseButton = close.object().GetComponent<UIButton>();
}

}  // namespace

void RegisterPOPUP_RuneMixTemplate() {
  engine::TemplateRegistry::Register(engine::PrefabPath("POPUP", POPUP_RuneMix::kPopupName),
                                     BuildPopupRuneMix);
}
