/*
 * Collects a name and an identity number, has the server check them, and holds the player in the
 * popup until the check succeeds. The flag mCertSuccess is the gate: the server's answer sets it,
 * and Close lets the popup go only when it is set. Until then closing, cancelling and the back key
 * all end in the same question about quitting. The template at the end builds the widgets and ties
 * the buttons to the click methods by name.
 */
#include "startup/POPUP_RealNameCert.h"

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "data/LocalizeText.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/ui/UIEventTrigger.h"
#include "net/dispatch/Network.h"
#include "net/messages/AccountMessages.h"
#include "player/PlayerData.h"
#include "ui/POPUP_Message.h"
#include "ui/PopupManager.h"
#include "ui/SoundPort.h"
#include "ui/TemplateParts.h"

// The record carries the callback and passes to the manager. Without a manager it is destroyed
// here and the callback never runs.
void POPUP_RealNameCert::OpenPopup(delegatePopupCallback callback) {
  auto record = std::make_unique<PopupProperty>();
  record->m_PopupName = kPopupName;
  record->m_Callback = std::move(callback);
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(record));
}

void POPUP_RealNameCert::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  PopupBase::Init(addedPanelDepth, std::move(property));
  // Starts unset at every Init, so an earlier success does not open the gate for a new showing.
  mCertSuccess = false;
  m_NameInput->set_defaultText(GlobalData::GetLocalizeText("POPUP_RealNameCert_InputNameDefault"));
  m_IDInput->set_defaultText(GlobalData::GetLocalizeText("POPUP_RealNameCert_InputIDDefault"));
  // The field list is optional. Without it, both inputs keep the keyboard they have.
  const auto& fields = PlayerData::Instance().mAppConfig().real_name_cert_field_list;
  if (!fields) return;
  for (const CS_RealNameCertFieldData& field : *fields) {
    // Only numeric fields change anything: a Number entry for ID gives that input the number pad,
    // and other types are skipped.
    if (field.input_type != eRealNameCertInputType::Number) continue;
    if (field.field_type == eRealNameCertFieldType::Name)
      m_NameInput->keyboardType = UIInput::KeyboardType::NumberPad;
    if (field.field_type == eRealNameCertFieldType::ID)
      m_IDInput->keyboardType = UIInput::KeyboardType::NumberPad;
  }
}

void POPUP_RealNameCert::OnApplyClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  const std::string name = m_NameInput->value();
  const std::string id = m_IDInput->value();
  // Only emptiness is checked here; whether the two values are right is for the server to decide.
  if (name.empty() || id.empty()) {
    if (AlarmManager* alarms = AlarmManager::Instance())
      alarms->Show("POPUP_RealNameCert_ErrorInputEmpty");
    return;
  }
  GameMain* main = GameMain::Instance();
  // Locked before sending, so a second tap cannot start another request while this one waits. Each
  // lock is matched by one unlock, in the answer handler or, if nothing was sent, at the end of
  // this method.
  if (main != nullptr) main->LockInput();
  C2G_RealNameCertCheck request;
  request.field_name = name;
  request.field_id = id;
  // The answer may come after the popup is gone. The handler asks this reference for the popup
  // again and touches it only if it is still there.
  engine::Ref<POPUP_RealNameCert> self(this);
  const bool sent =
      Network::Instance().SendAwaitedPacket<C2G_RealNameCertCheck, G2C_RealNameCertCheckAck>(
          std::move(request), [self](const G2C_RealNameCertCheckAck& ack) {
            // Comes first and does not depend on the popup, so input returns on success and on
            // refusal alike.
            if (GameMain* m = GameMain::Instance()) m->UnlockInput();
            POPUP_RealNameCert* alive = self.get();
            if (ack.cert_success) {
              // Despite its name, error_message also carries the text shown on success.
              if (AlarmManager* alarms = AlarmManager::Instance()) alarms->Show(ack.error_message);
              if (alive != nullptr) {
                // Must be set before Close, which would otherwise ask about quitting instead of
                // closing.
                alive->mCertSuccess = true;
                alive->Close();
              }
            } else {
              POPUP_Message::OpenPopup(ack.error_message, {PopupMessageButton(0, "POPUP_OK", true)},
                                       nullptr);
            }
          });
  if (!sent && main != nullptr) main->UnlockInput();
}

void POPUP_RealNameCert::OnCancelClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  AskToQuit();
}

// The back key arrives here as well, so this one test guards every way out.
void POPUP_RealNameCert::Close() {
  if (!mCertSuccess) {
    AskToQuit();
    return;
  }
  PopupBase::Close();
}

// Button 0 quits the game. Button 1 only dismisses the question, and the certification popup stays
// open beneath it because nothing here closes it.
void POPUP_RealNameCert::AskToQuit() {
  POPUP_Message::OpenPopup("POPUP_RealNameCert_RationalConfirm",
                           {PopupMessageButton(0, "POPUP_RealNameCert_GameExit", true),
                            PopupMessageButton(1, "POPUP_YES", true)},
                           [](int btnId, const ValueArray&) {
                             if (btnId != 0) return;
                             if (GameMain* main = GameMain::Instance())
                               main->ApplicationQuit(false);
                           });
}

void RegisterPOPUP_RealNameCertTemplate() {
  engine::TemplateRegistry::Register(
      "Prefabs/POPUP/POPUP_RealNameCert", [](engine::TemplateBuilder& b) {
        using namespace template_parts;
        PopupParts<POPUP_RealNameCert> parts =
            PopupRoot<POPUP_RealNameCert>(b, POPUP_RealNameCert::kPopupName, 800, 500);
        POPUP_RealNameCert& popup = parts.popup;
        // Returns the input by reference so that its address can be stored in the popup, where
        // Init and OnApplyClicked read it.
        const auto input = [&](const char* name, float y) -> UIInput& {
          engine::TemplateNode node = Child(parts.frame, name, {0, y, 0});
          Collider(Widget<UISprite>(node, 600, 60, 3));
          UIInput& field = node.Add<UIInput>();
          field.label = &Widget<UILabel>(Child(node, "Label"), 580, 40, 4);
          return field;
        };
        popup.m_NameInput = &input("NameInput", 100);
        popup.m_IDInput = &input("IDInput", 0);
        const auto button = [&](const char* name, float x, const char* method, const char* key) {
          engine::TemplateNode node = Child(parts.frame, name, {x, -160, 0});
          Collider(Widget<UISprite>(node, 240, 70, 3));
          // The method is found by its name, so the string must match one listed in
          // ENGINE_METHODS.
          EventDelegate::Add(node.Add<UIEventTrigger>().onClick, EventDelegate(&popup, method));
          engine::TemplateNode label = Child(node, "Label");
          Widget<UILabel>(label, 220, 40, 4);
          label.Add<LocalizeText>().m_Key = key;
        };
        button("Btn_Cancel", -160, "OnCancelClicked", "POPUP_Cancel");
        button("Btn_Apply", 160, "OnApplyClicked", "POPUP_OK");
      });
}
