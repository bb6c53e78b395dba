#pragma once
// POPUP_AccountWithdrawal: the last step of deleting the account. It shows a check text (the
// configuration's fixed text, else the account code) that the player types back; a match in
// culture-free lower case asks the game server to withdraw the account, and its success signs out
// to the title. A mismatch is refused here; a refusal of the server shows the server's text and the
// popup stays.
//
//   POPUP_AccountWithdrawal::OpenPopup(nullptr);
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "ui/PopupBase.h"
#include "ui/PopupProperty.h"

class POPUP_AccountWithdrawal : public PopupBase {
  ENGINE_COMPONENT(POPUP_AccountWithdrawal, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_AccountWithdrawal";

  engine::Ref<UILabel> m_lblIDCode;
  engine::Ref<UIInput> m_InputField;
  ENGINE_REFS(m_lblIDCode, m_InputField)
  ENGINE_METHODS(OnAccountWithdrawalClicked)

  static void OpenPopup(delegatePopupCallback callback);
  // The text to type: the fixed text when there is one, else the account code.
  static std::string CheckText(const std::string& fixedCheckText, const std::string& accountCode);
  // Whether the typed text matches the check text (letter case aside, white space counts).
  static bool Matches(const std::string& typed, const std::string& checkText);
  // The code sent: the typed text trimmed and lower-cased.
  static std::string InputCode(const std::string& typed);

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void OnAccountWithdrawalClicked();
  const std::string& GetCheckText() const { return mCheckText; }

 private:
  std::string mCheckText;
};

// Registers "Prefabs/POPUP/POPUP_AccountWithdrawal".
void RegisterPOPUP_AccountWithdrawalTemplate();
