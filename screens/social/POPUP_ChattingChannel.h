#pragma once
// POPUP_ChattingChannel: the chat channels (1 to the configuration's maximum, then its named
// channels) as number buttons; touching another channel than the current one asks the chat
// manager for it, and the popup closes once it is entered (a failure is a toast and the popup
// stays).
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "net/messages/CS_ChatCustomChannelData.h"
#include "ui/PopupBase.h"
#include "ui/PopupProperty.h"
#include "ui/UIDraggablePanel2.h"

class POPUP_ChattingChannel;

class PopupChattingChannelProperty : public PopupProperty {};

class UI_ChattingChannelNum : public engine::Behaviour {
  ENGINE_COMPONENT(UI_ChattingChannelNum, engine::Behaviour)

 public:
  engine::Ref<UILabel> m_Number;
  ENGINE_REFS(m_Number)
  ENGINE_OPTIONAL_REFS(mPopup)
  ENGINE_METHODS(OnClick)

  void Init(POPUP_ChattingChannel& popup) { mPopup = &popup; }
  void Setup(const CS_ChatCustomChannelData& channel, bool current);
  const CS_ChatCustomChannelData& Channel() const { return mChannel; }
  void OnClick();

 private:
  engine::Ref<POPUP_ChattingChannel> mPopup;
  CS_ChatCustomChannelData mChannel;
};

class POPUP_ChattingChannel : public PopupBase {
  ENGINE_COMPONENT(POPUP_ChattingChannel, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_ChattingChannel";

  engine::Ref<UILabel> m_Title;
  engine::Ref<UIDraggablePanel2> m_Scroll;
  engine::Ref<engine::GameObject> m_RefreshIcon;
  ENGINE_REFS(m_Title, m_Scroll, m_RefreshIcon)

  static void OpenPopup();

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void UnInit() override;
  void HandleBackKeyClicked() override { Close(); }
  void OnChannelClicked(int channel);
  const std::vector<CS_ChatCustomChannelData>& Channels() const { return mChannelList; }

 private:
  void OnEnter(int channel, bool success, bool full, const std::string& error);

  std::vector<CS_ChatCustomChannelData> mChannelList;
};

void RegisterPOPUP_ChattingChannelTemplate();
