#pragma once
// UI_ChattingBtn: the menu bar's chat button: a touch opens or closes the chat window, holding it
// opens the macro popup beside it; while the window is open it shows its second background and
// runs its three dots.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITweener.h"

class UI_ChattingBtn : public engine::Behaviour {
  ENGINE_COMPONENT(UI_ChattingBtn, engine::Behaviour)

 public:
  static constexpr const char* kClosedSprite = "btn_chatting_off";
  static constexpr const char* kOpenSprite = "btn_chatting_on";
  static constexpr float kSpacing = 5.0f;

  engine::Ref<UISprite> m_IconBackGround;
  std::vector<engine::Ref<UITweener>> m_Dots;
  ENGINE_OPTIONAL_REFS(m_IconBackGround, m_Dots)
  ENGINE_METHODS(OnClick, OnPressing)

  // On a button made elsewhere (the menu bar's): adds the press handler and the dots it lacks and
  // starts listening to the chat window.
  static UI_ChattingBtn& Attach(engine::GameObject& button);
  void Init();
  void OnClick();
  void OnPressing();
  void SetOpen(bool open);
  bool IsOpenShown() const { return mOpen; }

 protected:
  void OnDestroy() override;

 private:
  int mListener = 0;
  bool mOpen = false;
  bool mHeld = false;
};
