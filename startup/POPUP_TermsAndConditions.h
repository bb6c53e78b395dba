#pragma once
// POPUP_TermsAndConditions: the two terms documents side by side, each with an agree box. At
// account creation both ticks record the agreement on the server (C2G_AccountAgree) and close; on a
// first install both ticks only close (Installed) or the player agrees or quits
// (InstalledAgreeDenied); from the settings it only shows the texts.
//
//   POPUP_TermsAndConditions::OpenPopup(POPUP_TermsAndConditions::POPUP_TYPE::ACCOUNT_CREATE,
//   callback);
//
// A document is read from the downloaded data file "config/{name}{_agreement}.bytes", then the
// built-in resource, then both again without the agreement suffix; one found nowhere leaves its
// side empty.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "startup/StartupPorts.h"
#include "ui/PopupBase.h"
#include "ui/PopupProperty.h"

class POPUP_TermsAndConditions : public PopupBase {
  ENGINE_COMPONENT(POPUP_TermsAndConditions, PopupBase)

 public:
  enum class POPUP_TYPE : int {
    ACCOUNT_CREATE = 0,
    SETTING = 1,
    Installed = 2,
    InstalledAgreeDenied = 3
  };
  static constexpr const char* kPopupName = "POPUP_TermsAndConditions";

  engine::Ref<UISprite> m_LeftTOSSprite;
  engine::Ref<UISprite> m_RightTOSSprite;
  engine::Ref<UIWidget> m_LeftCheck;
  engine::Ref<UIWidget> m_RightCheck;
  engine::Ref<UILabel> m_LeftOSTextList;
  engine::Ref<UILabel> m_RightOSTextList;
  // The clipped views the texts scroll in (a drag area behind each takes the drags).
  engine::Ref<UIScrollView> m_LeftOSScroll;
  engine::Ref<UIScrollView> m_RightOSScroll;
  engine::Ref<UIWidget> m_bottomAccount;
  engine::Ref<UIWidget> m_bottomSetting;
  engine::Ref<UIWidget> m_bottomAgreeDenied;
  ENGINE_REFS(m_LeftTOSSprite, m_RightTOSSprite, m_LeftCheck, m_RightCheck, m_bottomAccount,
              m_bottomSetting, m_bottomAgreeDenied)
  ENGINE_OPTIONAL_REFS(m_LeftOSTextList, m_RightOSTextList, m_LeftOSScroll, m_RightOSScroll)
  ENGINE_METHODS(OnLeftTOSClicked, OnRightTOSClicked, OnAgreeClicked, OnDenyClicked)

  static void OpenPopup(POPUP_TYPE type, delegatePopupCallback callback);

  // The text of one document: the terms row's file under the agreement suffix ("_3"; none for 0)
  // and then without it, each first as a data file ("config/{name}.bytes" in dataFolder), then as a
  // text resource under resourcePath. A row of another language that is a default row reads the
  // current language's file. None when nothing is found.
  static std::optional<std::string> ReadDocument(const StartupPorts::TermsRow& row,
                                                 const std::string& language, int agreementIdx,
                                                 const std::string& dataFolder,
                                                 const std::string& resourcePath);

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void PostInit() override;
  void HandleBackKeyClicked() override;
  void OnLeftTOSClicked();
  void OnRightTOSClicked();
  void OnAgreeClicked();
  void OnDenyClicked();

  POPUP_TYPE Type() const { return mType; }
  bool LeftChecked() const { return mCheckLeftTOS; }
  bool RightChecked() const { return mCheckRightTOS; }

 private:
  void LoadDocument(int order, UILabel* list, UIScrollView* scroll);
  static void Relayout(UILabel* list, UIScrollView* scroll);
  void AfterTick();

  bool mCheckLeftTOS = false;
  bool mCheckRightTOS = false;
  POPUP_TYPE mType = POPUP_TYPE::ACCOUNT_CREATE;
  bool mAgreed = false;
};

class PopupTermsAndConditionsProperty : public PopupProperty {
 public:
  POPUP_TermsAndConditions::POPUP_TYPE m_PopupType =
      POPUP_TermsAndConditions::POPUP_TYPE::ACCOUNT_CREATE;
};

// Registers "Prefabs/POPUP/POPUP_TermsAndConditions".
void RegisterPOPUP_TermsAndConditionsTemplate();
