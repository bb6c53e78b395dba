/*
 * Asks the player to type a check text back and, when it matches, sends the withdrawal request for
 * the account. OpenPopup queues the popup, and Init fixes the text that is both shown and
 * compared. A click on the confirm button compares first and locks the game's input only once a
 * request is about to go out. The lock is then released either by the server's answer or, when the
 * send reports failure, by the click handler itself. The template at the end builds the widgets
 * and ties the buttons to their handlers by method name.
 */
#include "startup/POPUP_AccountWithdrawal.h"

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/ui/UIEventTrigger.h"
#include "kvl/data/LowerCase.h"
#include "net/dispatch/Network.h"
#include "net/messages/AccountMessages.h"
#include "player/PlayerData.h"
#include "startup/StartLoginPort.h"
#include "ui/POPUP_Message.h"
#include "ui/PopupManager.h"
#include "ui/SoundPort.h"
#include "ui/TemplateParts.h"

namespace {

// Cuts ASCII white space from both ends and leaves inner spaces alone. For "  QV7K2P9D\t" the
// first kept index is 2 and the last is 9, so 9 - 2 + 1 = 8 characters remain.
std::string Trim(const std::string& text) {
  const char* space = " \t\r\n\f\v";
  const size_t first = text.find_first_not_of(space);
  // Blank or empty text has no first character to keep, and substr would throw if it were given
  // npos as its start.
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(space) - first + 1);
}

}  // namespace

// The record owns the callback. Without a popup manager the record is destroyed here, so the
// callback is dropped and not called.
void POPUP_AccountWithdrawal::OpenPopup(delegatePopupCallback callback) {
  auto record = std::make_unique<PopupProperty>();
  record->m_PopupName = kPopupName;
  record->m_Callback = std::move(callback);
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(record));
}

std::string POPUP_AccountWithdrawal::CheckText(const std::string& fixedCheckText,
                                               const std::string& accountCode) {
  return fixedCheckText.empty() ? accountCode : fixedCheckText;
}

bool POPUP_AccountWithdrawal::Matches(const std::string& typed, const std::string& checkText) {
  return KVL::LowerCase(typed) == KVL::LowerCase(checkText);
}

std::string POPUP_AccountWithdrawal::InputCode(const std::string& typed) {
  // Trimming changes the sent code only when the check text itself has outer spaces, because
  // Matches has already refused any others. A fixed text " Delete " typed in full goes out as
  // "delete".
  return KVL::LowerCase(Trim(typed));
}

void POPUP_AccountWithdrawal::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  PopupBase::Init(addedPanelDepth, std::move(property));
  const PlayerData& player = PlayerData::Instance();
  const auto& config = player.mGameConfig().withdrawal_config;
  // The text is taken once, so the label and the later comparison use the same string even if the
  // player data changes while the popup is open. A missing configuration counts as an empty fixed
  // text and gives the account code.
  mCheckText =
      CheckText(config ? config->fixed_check_text : std::string(), player.AccountPlayerIdxCode());
  m_lblIDCode->set_text(mCheckText);
}

void POPUP_AccountWithdrawal::OnAccountWithdrawalClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  const std::string typed = m_InputField->value();
  // The comparison comes before the input lock, so a mismatch can return without having anything
  // to release.
  if (!Matches(typed, mCheckText)) {
    if (AlarmManager* alarms = AlarmManager::Instance())
      alarms->Show("POPUP_AccountWithdrawal_AccountCodeError");
    return;
  }
  GameMain* main = GameMain::Instance();
  if (main != nullptr) main->LockInput();
  C2G_AccountWithdrawal request;
  request.account_idx = PlayerData::Instance().AccountPlayerIdx();
  request.set_withdrawal = true;
  request.input_code = InputCode(typed);
  engine::Ref<POPUP_AccountWithdrawal> self(this);
  const bool sent =
      Network::Instance().SendAwaitedPacket<C2G_AccountWithdrawal, G2C_AccountWithdrawalAck>(
          std::move(request), [self](const G2C_AccountWithdrawalAck& ack) {
            // Input is released before the result is looked at, whether or not the popup still
            // exists, so the message popup below can be tapped.
            if (GameMain* m = GameMain::Instance()) m->UnlockInput();
            if (ack.success) {
              // The sign-out does not depend on the popup, since the account is withdrawn by then.
              // Only the refusal message needs the popup to be alive.
              StartLoginPort::Get().Logout(LoginPlatform::None, eLoginTypeFlag::Normal);
            } else if (self) {
              POPUP_Message::OpenPopup(ack.message, {PopupMessageButton(0, "POPUP_OK", true)},
                                       nullptr);
            }
          });
  // A send that fails takes the lock back here, otherwise the player would be left with a screen
  // that ignores input.
  if (!sent && main != nullptr) main->UnlockInput();
}

void RegisterPOPUP_AccountWithdrawalTemplate() {
  engine::TemplateRegistry::Register(
      "Prefabs/POPUP/POPUP_AccountWithdrawal", [](engine::TemplateBuilder& b) {
        using namespace template_parts;
        PopupParts<POPUP_AccountWithdrawal> parts =
            PopupRoot<POPUP_AccountWithdrawal>(b, POPUP_AccountWithdrawal::kPopupName, 700, 400);
        POPUP_AccountWithdrawal& popup = parts.popup;
        popup.m_lblIDCode = &Widget<UILabel>(Child(parts.frame, "IDCode", {0, 100, 0}), 600, 40, 3);
        engine::TemplateNode input = Child(parts.frame, "Input", {0, 0, 0});
        Collider(Widget<UISprite>(input, 600, 60, 3));
        UIInput& field = input.Add<UIInput>();
        field.label = &Widget<UILabel>(Child(input, "Label"), 580, 40, 4);
        popup.m_InputField = &field;
        engine::TemplateNode confirm = Child(parts.frame, "Btn_Withdrawal", {150, -130, 0});
        Collider(Widget<UISprite>(confirm, 220, 70, 3));
        // The handler is given by name, so this string must stay equal to the method listed in
        // ENGINE_METHODS.
        EventDelegate::Add(confirm.Add<UIEventTrigger>().onClick,
                           EventDelegate(&popup, "OnAccountWithdrawalClicked"));
        engine::TemplateNode close = Child(parts.frame, "Btn_Close", {-150, -130, 0});
        Collider(Widget<UISprite>(close, 220, 70, 3));
        EventDelegate::Add(close.Add<UIEventTrigger>().onClick,
                           EventDelegate(&popup, "OnCloseClicked"));
      });
}
