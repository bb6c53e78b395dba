#pragma once
// TooltipFrameBase: the base of every tooltip frame. Each tooltip layer keeps one frame of each
// kind and a request refills it: Resizing lays the content out and sizes m_Frame (its background,
// whose transform placement moves; its local position is its top-left corner), SetEnable shows it,
// and Clear empties it when its request goes back to the pool.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

class TooltipFrameBase : public engine::Behaviour {
  ENGINE_COMPONENT(TooltipFrameBase, engine::Behaviour)

 public:
  engine::Ref<UISprite> m_Frame;
  engine::Ref<engine::BoxCollider> mColliderForInsideTooltip;  // optional: disabled on clear

  ENGINE_REFS(m_Frame)
  ENGINE_OPTIONAL_REFS(mColliderForInsideTooltip)

  bool IsEnabled() const { return mIsEnabled; }

  // ---- slots ----
  virtual void Resizing(int /*rootWidth*/, int /*rootHeight*/, int /*maxWidth*/,
                        bool /*checkRootSize*/) {}
  // Frame alpha 0, not enabled, the inside collider off.
  virtual void Clear();
  virtual void SetEnable();
  // Attaches (false) or detaches (true) link handling on the frame's labels.
  virtual void CheckInsideTooltip(bool /*is_unset*/) {}
  // A link inside a tooltip opens its tooltip in the second layer at the touch.
  virtual void OnTextURLClicked(UILabel& label, const std::string& url,
                                engine::Vector3 clickPosition);
  // Plain text inside a tooltip closes the tooltips.
  virtual void OnTextNoneURLClicked(UILabel& label);

 protected:
  // Link handling on one label, bound to this frame's two handlers.
  void CheckLabel(UILabel* label, bool is_unset);

 private:
  bool mIsEnabled = false;
};
