/*
 * Turns a button object into the chat toggle: a click opens or closes the chat through the
 * manager, and a hold opens the macro popup. Attach builds the missing parts and then runs Init,
 * which registers an open callback with the manager. That callback drives SetOpen, so the icon and
 * the pulsing dots follow the window's state and not the click itself.
 */
#include "screens/social/UI_ChattingBtn.h"

#include <string>

#include "engine/ui/TweenScale.h"
#include "engine/ui/YarrowTools.h"
#include "screens/social/ChattingManagerComponent.h"
#include "screens/social/POPUP_ChattingMacro.h"
#include "ui/SoundPort.h"
#include "ui/TemplateParts.h"
#include "ui/UIPressingCallback.h"

// Can be called again on the same button: each part is added only if absent, and Init registers no
// second listener while mListener is nonzero.
UI_ChattingBtn& UI_ChattingBtn::Attach(engine::GameObject& button) {
  UI_ChattingBtn* chat = button.GetComponent<UI_ChattingBtn>();
  if (chat == nullptr) chat = &button.AddComponent<UI_ChattingBtn>();
  if (!chat->m_IconBackGround) {
    if (engine::Transform* back = button.transform().Find("IconBackGround"))
      chat->m_IconBackGround = back->gameObject().GetComponent<UISprite>();
  }
  if (button.GetComponent<UIPressingCallback>() == nullptr) {
    UIPressingCallback& hold = button.AddComponent<UIPressingCallback>();
    EventDelegate::Add(hold.onPressing, EventDelegate(chat, "OnPressing"));
  }
  if (chat->m_Dots.empty()) {
    for (int i = 0; i < 3; ++i) {
      engine::GameObject& dot =
          engine::GameObject::Create("Dot_" + std::to_string(i), &button.transform());
      dot.set_layer(button.layer());
      // Centres the row on the button: x is -15, 0 and 15 for i = 0, 1 and 2.
      dot.transform().set_localPosition({-15.0f + 15.0f * static_cast<float>(i), -20.0f, 0.0f});
      UISprite& sprite = dot.AddComponent<UISprite>();
      sprite.SetDimensions(8, 8);
      sprite.set_depth(12);
      TweenScale& pulse = dot.AddComponent<TweenScale>();
      pulse.from = {1, 1, 1};
      pulse.to = {1.6f, 1.6f, 1};
      pulse.duration = 0.6f;
      // Staggered starts of 0, 0.2 and 0.4 seconds make the dots pulse one after another.
      pulse.delay = 0.2f * static_cast<float>(i);
      pulse.style = UITweener::Style::PingPong;
      pulse.set_enabled(false);
      chat->m_Dots.emplace_back(&pulse);
    }
  }
  chat->Init();
  return *chat;
}

void UI_ChattingBtn::Init() {
  ChattingManagerComponent* manager = ChattingManagerComponent::Instance();
  if (manager != nullptr && mListener == 0) {
    engine::Ref<UI_ChattingBtn> self(this);
    mListener = manager->AddOpenCallback([self](bool shown) {
      if (self) self->SetOpen(shown);
    });
  }
  // Sets the present state at once, without waiting for a callback; with no manager the button
  // starts closed.
  SetOpen(manager != nullptr && manager->IsChattingShow());
}

void UI_ChattingBtn::SetOpen(bool open) {
  mOpen = open;
  if (m_IconBackGround) m_IconBackGround->set_spriteName(open ? kOpenSprite : kClosedSprite);
  for (engine::Ref<UITweener>& dot : m_Dots) {
    if (!dot) continue;
    if (open) {
      dot->ResetToBeginning();
      dot->PlayForward();
    } else {
      dot->ResetToBeginning();
      // Applies the starting scale before disabling, so a dot stopped in mid-pulse doesn't stay
      // enlarged.
      dot->Sample(0.0f, false);
      dot->set_enabled(false);
    }
  }
}

void UI_ChattingBtn::OnClick() {
  // The hold that opened the macros is no touch as well.
  if (mHeld) {
    mHeld = false;
    return;
  }
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (ChattingManagerComponent* manager = ChattingManagerComponent::Instance())
    manager->OpenToggle(0);
}

void UI_ChattingBtn::OnPressing() {
  // Tells OnClick to swallow the next click, which would otherwise also toggle the chat.
  mHeld = true;
  SoundPort::Get().PlayOneShot("UI_Button_A");
  POPUP_ChattingMacro::OpenPopupAt(m_IconBackGround ? m_IconBackGround->gameObject() : gameObject(),
                                   false, kSpacing);
}

void UI_ChattingBtn::OnDestroy() {
  // Zero means that no callback is registered, as when Init found no manager.
  if (mListener == 0) return;
  if (ChattingManagerComponent* manager = ChattingManagerComponent::Instance())
    manager->RemoveOpenCallback(mListener);
  mListener = 0;
}
