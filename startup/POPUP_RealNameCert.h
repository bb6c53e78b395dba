#pragma once
// POPUP_RealNameCert: the player's legal name and identity number, sent to the game server for
// certification. It cannot be dismissed before the server certifies: every close asks whether to
// quit the game instead.
//
//   POPUP_RealNameCert::OpenPopup([](int, const ValueArray&) { /* certified */ });
#include <memory>

#include "engine/core/Ref.h"
#include "engine/ui/UIInput.h"
#include "ui/PopupBase.h"
#include "ui/PopupProperty.h"

class POPUP_RealNameCert : public PopupBase {
  ENGINE_COMPONENT(POPUP_RealNameCert, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_RealNameCert";

  engine::Ref<UIInput> m_NameInput;
  engine::Ref<UIInput> m_IDInput;
  ENGINE_REFS(m_NameInput, m_IDInput)
  ENGINE_METHODS(OnApplyClicked, OnCancelClicked)

  static void OpenPopup(delegatePopupCallback callback);

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void OnApplyClicked();
  void OnCancelClicked();
  void Close() override;
  void HandleBackKeyClicked() override { Close(); }
  bool CertSuccess() const { return mCertSuccess; }

 private:
  void AskToQuit();

  bool mCertSuccess = false;
};

// Registers "Prefabs/POPUP/POPUP_RealNameCert".
void RegisterPOPUP_RealNameCertTemplate();
