/*
 * Hides the search overlay through one `hide` step, run at once or when the frame's 0.1 second
 * fade finishes.
 */
#include "screens/pvp/SearchOverlay.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"

namespace pvp_search {

void Close(UIWidget& frame, UISprite& block, UIPanel& panel, bool immediate,
           std::function<bool()> still_ended, std::function<void()> closed) {
  // The fade ends after this function has returned, so the widgets are held as Refs and tested
  // again before use.
  engine::Ref<UISprite> blocking(&block);
  engine::Ref<UIPanel> shown(&panel);
  auto hide = [blocking, shown, closed = std::move(closed)] {
    if (blocking) {
      if (auto* collider = blocking->gameObject().GetComponent<engine::BoxCollider>())
        collider->set_enabled(false);
    }
    if (shown) shown->set_alpha(0.0f);
    if (closed) closed();
  };
  if (immediate) {
    frame.set_alpha(0.0f);
    hide();
    return;
  }
  TweenAlpha& fade = TweenAlpha::Begin(frame.gameObject(), 0.1f, 0.0f);
  EventDelegate::Set(fade.onFinished,
                     [hide = std::move(hide), still_ended = std::move(still_ended)] {
                       // Without a `still_ended` test the overlay hides after the fade
                       // unconditionally.
                       if (!still_ended || still_ended()) hide();
                     });
}

}  // namespace pvp_search
