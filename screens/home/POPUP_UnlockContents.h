#pragma once
// POPUP_UnlockContents: announces contents that the account has unlocked, one at a time in place:
// closing it shows the next content of its list (a close and an open animation between them) and
// closes it after the last. The custom form shows one given icon and message.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "net/messages/CS_ClientUnlockContent.h"
#include "ui/PopupBase.h"
#include "ui/PopupProperty.h"
#include "ui/UIIcon.h"

class POPUPUnlockContentsProperty : public PopupProperty {
 public:
  std::optional<std::vector<CS_ClientUnlockContent>> m_DataList;  // none: the custom form
  std::string m_CustomIcon;
  std::string m_CustomText;
};

class POPUP_UnlockContents : public PopupBase {
  ENGINE_COMPONENT(POPUP_UnlockContents, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_UnlockContents";
  static constexpr const char* EFFECT_ID = "UI_UnlockContent";

  engine::Ref<UIPanel> m_PanelForEffect;  // the effect is ordered against its first queue
  engine::Ref<UIIcon> m_Icon;
  engine::Ref<UILabel> m_DescText;
  ENGINE_REFS(m_PanelForEffect, m_Icon, m_DescText)

  static void OpenPopup(const CS_ClientUnlockContent& content, delegatePopupCallback closed);
  static void OpenPopup(std::vector<CS_ClientUnlockContent> contents, delegatePopupCallback closed);
  static void OpenPopupCustom(std::string customIcon, std::string customMessage,
                              delegatePopupCallback closed);

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void PostInit() override;
  void Begin() override;
  void Close() override;
  void UnInit() override;

  const std::string& ShownContent() const { return mShown; }
  size_t Remaining() const { return mPending.size(); }

 private:
  void ShowNext();

  std::deque<CS_ClientUnlockContent> mPending;
  std::string mShown;
  bool mCustom = false;
};

void RegisterPOPUP_UnlockContentsTemplate();
