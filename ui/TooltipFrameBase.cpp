/*
 * Gives every frame its shown and hidden state and its reaction to taps on text. Visibility works
 * through the background's alpha, so the object itself stays active.
 */
#include "ui/TooltipFrameBase.h"

#include "ui/TooltipManager.h"
#include "ui/UIUrlClick.h"

void TooltipFrameBase::Clear() {
  if (m_Frame) m_Frame->set_alpha(0.0f);
  mIsEnabled = false;
  if (mColliderForInsideTooltip) mColliderForInsideTooltip->set_enabled(false);
}

void TooltipFrameBase::SetEnable() {
  mIsEnabled = true;
  if (m_Frame) m_Frame->set_alpha(1.0f);
}

void TooltipFrameBase::OnTextURLClicked(UILabel& label, const std::string& url,
                                        engine::Vector3 clickPosition) {
  // The two flags ask for placement at the click and for the second layer, which keeps this
  // tooltip open.
  if (TooltipManager* manager = TooltipManager::Instance())
    manager->OpenFromText(url, &label, clickPosition, true, true);
}

void TooltipFrameBase::OnTextNoneURLClicked(UILabel& /*label*/) {
  if (TooltipManager* manager = TooltipManager::Instance()) manager->Close();
}

void TooltipFrameBase::CheckLabel(UILabel* label, bool is_unset) {
  // Both handlers keep this reference and test it before use, because a click may arrive when the
  // frame is gone.
  engine::Ref<TooltipFrameBase> self(this);
  UIUrlClick::CHECK_URL_CLICK(
      label, is_unset,
      [self](UILabel& l, const std::string& url, engine::Vector3 at) {
        if (self) self->OnTextURLClicked(l, url, at);
      },
      [self](UILabel& l) {
        if (self) self->OnTextNoneURLClicked(l);
      },
      true);
}
