#pragma once
// POPUP_Webview: pages through web addresses with a close button that waits out a time-out and a
// "hide for today" check. The client keeps its records; nothing opens it yet.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "ui/PopupBase.h"
#include "ui/PopupProperty.h"

class WebviewPopupProperty : public PopupProperty {
 public:
  std::vector<std::string> m_URLList;
  bool m_ShowHideToday = true;
};

class POPUP_Webview : public PopupBase {
  ENGINE_COMPONENT(POPUP_Webview, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_Webview";

  engine::Ref<UILabel> m_CloseLabel;
  engine::Ref<UIButton> m_CloseBtn;
  engine::Ref<UIButton> m_HideTodayCheckBtn;
  ENGINE_OPTIONAL_REFS(m_CloseLabel, m_CloseBtn, m_HideTodayCheckBtn)

  int TimeoutTime() const { return mTimeoutTime; }
  const std::string& CurrentURL() const { return mCurrentURL; }

 private:
  std::string mCurrentURL;
  int mCurrentIndex = 0;
  int mTimeoutSeconds = 0;
  int mTimeoutTime = 15;
  bool mClickEnable = false;
  bool mIgnoreTimecheck = false;
  bool bNext = false;
  bool mCloseClickEnable = false;
  std::vector<std::string> mURLLinkStackList;
};
