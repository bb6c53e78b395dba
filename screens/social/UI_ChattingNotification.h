#pragma once
// UI_ChattingNotification: the one-line notice of a chat line that arrived while the chat window
// was closed. It fades in over half a second, stays a second (unscaled time) after the last line,
// then fades out; a touch hides it at once. The menu bar places it.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIWidget.h"

class UI_Chatting;
struct Chatting_Message_Data;

class UI_ChattingNotification : public engine::Behaviour {
  ENGINE_COMPONENT(UI_ChattingNotification, engine::Behaviour)

 public:
  static constexpr float kFadeSeconds = 0.5f;

  engine::Ref<UIWidget> m_Frame;
  engine::Ref<UILabel> m_Text;
  float m_ShowTime = 1.0f;
  ENGINE_REFS(m_Frame, m_Text)
  ENGINE_OPTIONAL_REFS(mUIChatting)
  ENGINE_METHODS(OnClick)

  void Init(UI_Chatting& owner);
  // The notice text of a line; empty when the line shows nothing here.
  static std::string NotificationText(const Chatting_Message_Data& line);
  // Shows the line, unless the window is shown or no tab shows its type.
  void RecivedMessage(const Chatting_Message_Data& line);
  void Show();
  void Hide(bool instant);
  bool IsShown() const { return mShown; }
  void OnClick() { Hide(true); }

 protected:
  void Update() override;

 private:
  engine::Ref<UI_Chatting> mUIChatting;
  bool mShown = false;
  float mTimer = 0.0f;
};
