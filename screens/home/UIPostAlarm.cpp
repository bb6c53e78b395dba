/*
 * Turns the question whether a post exists into an icon's alpha and a looping scale pulse.
 * StateUpdate asks the post data, SetShowIcon passes the answer on, and the static ShowMark does
 * the drawing for whichever icon and object it is given.
 */
#include "screens/home/UIPostAlarm.h"

#include "framework/media/tween/FlitterMini.h"
#include "framework/media/tween/FlitterMiniContainer.h"
#include "player/PlayerPostData.h"

void UIPostAlarm::StateUpdate() {
  SetShowIcon(PlayerPostData::Instance().IsExistPost());
}

void UIPostAlarm::SetShowIcon(bool show) {
  ShowMark(m_Icon.get(), m_NewLabelAnim.get(), show);
}

void UIPostAlarm::ShowMark(UISprite* icon, engine::GameObject* anim, bool show) {
  if (icon != nullptr) icon->set_alpha(show ? 1.0f : 0.0f);
  if (anim == nullptr) return;
  FlitterMiniContainer& container = FlitterMiniContainer::Instance(*anim);
  if (!show) {
    container.StopAll();
    return;
  }
  // The pulse is looked up by name first, so repeated updates do not add a second copy.
  if (!container.GetAnim(kAnimName)) {
    auto pulse = FlitterMiniContainer::CreateAnim(kAnimName);
    pulse->AddTween(FlitterMini::ScaleTo(
        *anim, FlitterMini::Hash({"x", 0.75f, "y", 0.75f, "time", 1.5f, "easetype",
                                  "easeOutElastic", "looptype", "pingPong", "delay", 0.0f})));
    container.AddAnim(pulse);
  }
  container.set_enabled(true);
  container.Play(kAnimName);
}
