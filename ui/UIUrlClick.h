#pragma once
// UIUrlClick: turns taps on a label that holds link tags ("[url=card@5]...[/url]") into calls: the
// link handler gets the label, the link target under the touch and the touch's world position; the
// plain-text handler gets the label when the touch was on no link.
//
//   UIUrlClick::CHECK_URL_CLICK(label, false, OpenLinkTooltip, CloseTooltips, true);
//   ...
//   UIUrlClick::CHECK_URL_CLICK(label, true);   // tearing the label down
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/UILabel.h"

class UIUrlClick : public engine::Behaviour {
  ENGINE_COMPONENT(UIUrlClick, engine::Behaviour)

 public:
  using delUrlClickedCallback =
      std::function<void(UILabel& label, const std::string& url, engine::Vector3 clickPosition)>;
  using delNoneUrlClickedCallback = std::function<void(UILabel& label)>;

  ENGINE_OPTIONAL_REFS(mUILabel, mCollider)
  ENGINE_METHODS(OnClick)

  // With is_unset, uninitialises the label's component (when it has one) and returns it; else,
  // for a label holding a link tag, adds the component when missing, initialises it and returns
  // it. None for no label, and for a label without links.
  static UIUrlClick* CHECK_URL_CLICK(UILabel* label, bool is_unset) {
    return CHECK_URL_CLICK(label, is_unset, nullptr, nullptr, true);
  }
  static UIUrlClick* CHECK_URL_CLICK(UILabel* label, bool is_unset,
                                     delUrlClickedCallback urlHandler,
                                     delNoneUrlClickedCallback noneHandler, bool resizeCollider);

  // Keeps the label and handlers; finds (or adds) and enables the label's collider, which follows
  // the label when resizeCollider.
  void Init(UILabel& label, delUrlClickedCallback urlHandler, delNoneUrlClickedCallback noneHandler,
            bool resizeCollider);
  // Forgets the handlers; the collider goes off unless DontDisableColliderWhenUnInit.
  void UnInit();
  void OnClick();

  bool DontDisableColliderWhenUnInit = false;

 private:
  engine::Ref<UILabel> mUILabel;
  delUrlClickedCallback mUrlClickCallback;
  delNoneUrlClickedCallback mNoneUrlClickCallback;
  engine::Ref<engine::BoxCollider> mCollider;
};
