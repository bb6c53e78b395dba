#pragma once
// UI_ChattingInput: the chat window's input: a single field, or a target field (a whisper's
// nickname, a GM line's colour) beside a message field; the send button with its price; its
// placeholder telling why it is off. Submitting sends through UI_Chatting.SendChatMessage and
// empties the message on success.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "net/messages/Enums.h"
#include "ui/UIDisable.h"
#include "ui/UIIcon.h"

class UI_Chatting;
struct CS_ChattingMessageTypeInfo;

class UI_ChattingInput : public engine::Behaviour {
  ENGINE_COMPONENT(UI_ChattingInput, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> m_SingleRoot;
  engine::Ref<UIInput> m_SingleInput;
  engine::Ref<engine::GameObject> m_DoubleRoot;
  engine::Ref<UIInput> m_TargetInput;
  engine::Ref<UIInput> m_MessageInput;
  engine::Ref<UILabel> m_SendLabel;
  engine::Ref<UIIcon> m_PriceIcon;
  engine::Ref<UILabel> m_PriceLabel;
  engine::Ref<UIDisable> m_Disable;
  ENGINE_REFS(m_SingleRoot, m_SingleInput, m_DoubleRoot, m_TargetInput, m_MessageInput, m_SendLabel,
              m_PriceIcon, m_PriceLabel, m_Disable)
  ENGINE_OPTIONAL_REFS(mUIChatting)
  ENGINE_METHODS(OnSubmit, OnClickSend)

  void Init(UI_Chatting& owner);
  // The fields, limits, price and placeholder of the input mode.
  void UpdateState(eCHATTING_MESSAGE_TYPE type);
  eCHATTING_MESSAGE_TYPE Type() const { return mType; }
  // The message field in use (the single one or the one beside the target).
  UIInput& MessageInput() const;
  // Whether one of the fields has the focus.
  bool HasFocus() const;
  void RemoveFocus();
  void SetTarget(const std::string& target);
  void OnSubmit();
  void OnClickSend();

 private:
  void Send();

  engine::Ref<UI_Chatting> mUIChatting;
  eCHATTING_MESSAGE_TYPE mType = eCHATTING_MESSAGE_TYPE::None;
  bool mDouble = false;
  bool mHadFocus = false;

 protected:
  void LateUpdate() override;
};
