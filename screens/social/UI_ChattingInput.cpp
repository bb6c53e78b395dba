/*
 * Switches the chat input between its modes and passes typed lines on. UpdateState is the centre:
 * it picks the single or the double layout for a type, sets limits, price and placeholder, and
 * decides whether input is enabled. MessageInput and Send rely on the layout it chose last.
 * LateUpdate watches the three fields as one and reports focus changes to the owning window. The
 * last whisper target and GM colour live in ChattingManagerComponent, from where UpdateState fills
 * the target field.
 */
#include "screens/social/UI_ChattingInput.h"

#include <string>

#include "base/GlobalData.h"
#include "engine/ui/YarrowTools.h"
#include "player/PlayerData.h"
#include "screens/social/ChattingManagerComponent.h"
#include "screens/social/UI_Chatting.h"
#include "ui/SoundPort.h"

namespace {

using T = eCHATTING_MESSAGE_TYPE;

constexpr float kPriceGap = 4.0f;

}  // namespace

void UI_ChattingInput::Init(UI_Chatting& owner) {
  // The owner is set first because UpdateState asks it whether the type is on the tab's filter.
  mUIChatting = &owner;
  UpdateState(T::None);
}

UIInput& UI_ChattingInput::MessageInput() const {
  return mDouble ? *m_MessageInput : *m_SingleInput;
}

bool UI_ChattingInput::HasFocus() const {
  return m_SingleInput->isSelected() || m_TargetInput->isSelected() || m_MessageInput->isSelected();
}

void UI_ChattingInput::RemoveFocus() {
  for (UIInput* input : {m_SingleInput.get(), m_TargetInput.get(), m_MessageInput.get()}) {
    if (input->isSelected()) input->RemoveFocus();
  }
}

void UI_ChattingInput::SetTarget(const std::string& target) {
  m_TargetInput->set_value(target);
}

void UI_ChattingInput::UpdateState(eCHATTING_MESSAGE_TYPE type) {
  mType = type;
  const ChattingManagerComponent* chat = ChattingManagerComponent::Instance();
  const CS_ChattingConfig* config = chat != nullptr ? &chat->Config() : nullptr;
  const CS_ChattingMessageTypeInfo* info =
      chat != nullptr ? chat->GetMessageTypeInfo(type) : nullptr;
  // A type without configuration falls back to the single field, which then carries the "don't
  // input" placeholder.
  mDouble = info != nullptr && (type == T::GMChat || type == T::Whisper);
  YarrowTools::SetActive(m_SingleRoot.get(), !mDouble);
  YarrowTools::SetActive(m_DoubleRoot.get(), mDouble);
  if (info == nullptr) {
    m_SingleInput->set_defaultText(GlobalData::GetLocalizeText("UI_Chatting_DontInputType"));
    m_PriceIcon->SetAlpha(0.0f);
    m_PriceLabel->set_text("");
    m_Disable->SetDisable(true);
    return;
  }
  // config is read without a check because info can only be set when chat is, and then config is
  // too.
  const int limit = config->max_input_character;
  const int gmLimit = config->gm_max_input_character;
  if (type == T::GMNotice) {
    m_SingleInput->characterLimit = gmLimit;
  } else if (type == T::GMChat) {
    // The target field is shared by both double modes, so each sets its limit, placeholder and
    // value anew; here it holds a colour of at most six characters.
    m_TargetInput->characterLimit = 6;
    m_TargetInput->set_defaultText("");
    m_TargetInput->set_value(chat->LastGMChattingColor);
    m_MessageInput->characterLimit = gmLimit;
  } else if (type == T::Whisper) {
    m_TargetInput->characterLimit =
        PlayerData::Instance().mGameConfig().nickname_config.nickname_length_max;
    m_TargetInput->set_defaultText(GlobalData::GetLocalizeText("UI_Chatting_InputNickName"));
    m_TargetInput->set_value(chat->LastWhisperNickName);
    m_MessageInput->characterLimit = limit;
  } else {
    m_SingleInput->characterLimit = limit;
  }
  // A price shows its point and amount, with the send label pushed left of it.
  const int price = info->input_price ? info->input_price->point : 0;
  // A missing price and a price of zero are treated alike: no icon and no amount.
  if (price > 0) {
    m_PriceIcon->SetAlpha(1.0f);
    m_PriceIcon->SetupPointIcon(info->input_price->point_type);
    std::string priceText(1, '-');
    priceText += std::to_string(price);
    m_PriceLabel->set_text(priceText);
    m_SendLabel->set_alignment(UILabel::Alignment::Right);
    const engine::Vector3 icon = m_PriceIcon->transform().localPosition();
    const float left =
        icon.x -
        static_cast<float>(m_PriceIcon->IconSprite() ? m_PriceIcon->IconSprite()->width() : 0) /
            2.0f;
    const engine::Vector3 at = m_SendLabel->transform().localPosition();
    // Half the label's width is taken off because its position is its centre. With a 36 wide icon
    // at x 60, left is 42; a 120 wide label goes to 42 - 4 - 60 = -22 and its right edge ends at
    // 38, four short of the icon.
    m_SendLabel->transform().set_localPosition(
        {left - kPriceGap - static_cast<float>(m_SendLabel->width()) / 2.0f, at.y, at.z});
  } else {
    m_PriceIcon->SetAlpha(0.0f);
    m_PriceLabel->set_text("");
    m_SendLabel->set_alignment(UILabel::Alignment::Center);
    const engine::Vector3 at = m_SendLabel->transform().localPosition();
    // An earlier type with a price may have pushed the label left, so it is put back in the
    // middle.
    m_SendLabel->transform().set_localPosition({0.0f, at.y, at.z});
  }
  UIInput& message = MessageInput();
  const bool shown = mUIChatting && mUIChatting->IsOnFilter(type);
  // The filter is checked before the level, so a type hidden in this tab gives that reason even to
  // a player whose level is too low.
  if (!shown) {
    message.set_defaultText(GlobalData::GetLocalizeText("UI_Chatting_NotEnableFilter"));
    message.set_value("");
    m_Disable->SetDisable(true);
  } else if (PlayerData::Instance().AccountLevel() < info->input_min_level) {
    message.set_defaultText(
        GlobalData::GetLocalizeText("UI_Chatting_LimitedLevel", info->input_min_level));
    m_Disable->SetDisable(true);
  } else {
    message.set_defaultText(GlobalData::GetLocalizeText("UI_Chatting_TouchToInput"));
    message.set_value("");
    m_Disable->SetDisable(false);
  }
}

void UI_ChattingInput::OnSubmit() {
  Send();
}

void UI_ChattingInput::OnClickSend() {
  Send();
}

void UI_ChattingInput::Send() {
  if (!mUIChatting) return;
  // The return key sends as the button does, with the same sound.
  SoundPort::Get().PlayOneShot("UI_Button_B");
  UIInput& message = MessageInput();
  const std::string target = mDouble ? m_TargetInput->value() : std::string();
  // A refused line stays in the field so that the player can correct it or send it again.
  if (mUIChatting->SendChatMessage(mType, target, message.value())) message.set_value("");
}

void UI_ChattingInput::LateUpdate() {
  const bool focus = HasFocus();
  // Only a change goes further. Moving from the target to the message field between two frames
  // keeps HasFocus true, so it is not reported as a loss.
  if (focus == mHadFocus) return;
  mHadFocus = focus;
  // Losing the focus of a whisper keeps its target for the next one.
  if (!focus && mType == T::Whisper) {
    if (ChattingManagerComponent* chat = ChattingManagerComponent::Instance())
      chat->LastWhisperNickName = m_TargetInput->value();
  }
  if (mUIChatting) mUIChatting->OnInputFocus(focus);
}
