/*
 * Turns an arriving chat line into a coloured notice and times its fades. RecivedMessage decides
 * whether the line is shown, NotificationText composes it, and Show starts or prolongs the
 * display. Update counts down in unscaled time and calls Hide, which clears mShown at once
 * although the fade still runs.
 */
#include "screens/social/UI_ChattingNotification.h"

#include "base/GlobalData.h"
#include "base/UIColor.h"
#include "engine/time/Time.h"
#include "engine/ui/TweenAlpha.h"
#include "kvl/data/EnumNames.h"
#include "kvl/data/Format.h"
#include "player/SaveData.h"
#include "screens/social/ChattingManagerComponent.h"
#include "screens/social/UI_Chatting.h"

namespace {

using T = eCHATTING_MESSAGE_TYPE;

// Joins a text of several lines into one: "a\nb" becomes "[pre]ab[/pre]", with nothing put where
// the break was.
std::string Flatten(std::string text) {
  for (const std::string_view cut : {std::string_view("[pre]"), std::string_view("[/pre]"),
                                     std::string_view("\n"), std::string_view("\r")}) {
    for (size_t at = text.find(cut); at != std::string::npos; at = text.find(cut, at))
      text.erase(at, cut.size());
  }
  return "[pre]" + text + "[/pre]";
}

}  // namespace

void UI_ChattingNotification::Init(UI_Chatting& owner) {
  mUIChatting = &owner;
  Hide(true);
}

std::string UI_ChattingNotification::NotificationText(const Chatting_Message_Data& data) {
  const CS_Chatting& m = data.Chatting;
  const ChattingManagerComponent* chat = ChattingManagerComponent::Instance();
  T type = m.message_type;
  std::string color = UIColor::GetChattingColor(type);
  std::string name = m.sender;
  // For the player's own whisper the other side is the receiver, so that name is shown, in the
  // sending colour.
  if (type == T::Whisper && data.IsMine) {
    name = m.receiver;
    color = UIColor::GetChattingColor(std::string_view("Whisper_Send"));
  }
  // A line without a sender is worded as a system line from here on. The colour was picked before
  // the change, so General and Battle keep their own and only Guild gets a separate one.
  if ((type == T::General || type == T::Battle || type == T::Guild) && m.sender.empty()) {
    if (type == T::Guild) color = UIColor::GetChattingColor(std::string_view("Guild_System"));
    type = T::System;
  }
  const bool filtered = chat != nullptr && chat->IsOnOption(eCHATTING_OPTION_TYPE::AbuseFilterOn);
  std::string text = filtered ? m.message_txt : data.OriginalMessage;
  if (type == T::Invite) {
    // The empty result makes RecivedMessage show nothing.
    if (!m.raid_invite_data) return {};
    text = GlobalData::GetLocalizeText("UI_Chatting_RaidInviteMessage",
                                       ChattingManagerComponent::GetInviteRaidTitle(m));
  } else if (type == T::GMChat) {
    std::string split_color, line;
    // When the text carries no colour, it stays whole and in the type's colour.
    if (ChattingManagerComponent::ChattingMessageColorParse(text, split_color, line)) {
      color = split_color;
      text = line;
    }
  }
  // The line's own references are resolved for server and system texts only: a player's text and
  // name show as typed, never as the tags they may spell.
  if (ChattingManagerComponent::IsSystemMessage(type)) {
    text = GlobalData::GetLocalizeTextParse(text, true, false, false, "");
  } else {
    text = Flatten(std::move(text));
  }
  const std::string format = GlobalData::GetLocalizeTextParse(
      GlobalData::GetLocalizeText("UI_Chatting_From" + KVL::EnumText::ToString(type)), true, false,
      false, "");
  const std::string body = KVL::Format(format, KVL::Format("[pre]{0}[/pre]", name), text);
  return KVL::Format("[{0}]{1}[-]", color, body);
}

void UI_ChattingNotification::RecivedMessage(const Chatting_Message_Data& line) {
  if (mUIChatting && mUIChatting->IsChattingShow()) return;
  const auto all = static_cast<int32_t>(SaveData::Instance().GetChattingAllFilters(-1));
  // The test uses the line's original type, so a General line without a sender still follows the
  // General filter.
  if ((all & static_cast<int32_t>(line.Chatting.message_type)) == 0) return;
  const std::string text = NotificationText(line);
  if (text.empty()) return;
  m_Text->set_text(text);
  Show();
}

void UI_ChattingNotification::Show() {
  // Each line restarts the time, but the fade in starts only from the hidden state. At the default
  // of one second, a single line fades in for 0.5 s, stands for about 0.5 s, then fades out.
  mTimer = m_ShowTime;
  if (!mShown) {
    mShown = true;
    gameObject().SetActive(true);
    TweenAlpha::Begin(m_Frame->gameObject(), kFadeSeconds, 1.0f).ignoreTimeScale = true;
  }
}

void UI_ChattingNotification::Hide(bool instant) {
  mShown = false;
  mTimer = 0.0f;
  if (instant) {
    // A fade still running would go on writing its own alpha over the zero set below.
    if (auto* fade = m_Frame->gameObject().GetComponent<TweenAlpha>()) fade->set_enabled(false);
    m_Frame->set_alpha(0.0f);
    return;
  }
  TweenAlpha::Begin(m_Frame->gameObject(), kFadeSeconds, 0.0f).ignoreTimeScale = true;
}

void UI_ChattingNotification::Update() {
  if (!mShown) return;
  mTimer -= engine::Time::unscaledDeltaTime();
  if (mTimer <= 0.0f) Hide(false);
}
