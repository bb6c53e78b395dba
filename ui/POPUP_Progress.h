#pragma once
// POPUP_Progress: a progress bar with a text, shown while the caller works; the caller drives it
// from the created callback (which gets the popup) and closes it with CloseAdvance. It always
// closes silently and answers 1 unless told another id.
#include <optional>
#include <string_view>

#include "data/LocalizeText.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "framework/media/widgets/JQNumericFloat.h"
#include "ui/PopupBase.h"

class POPUP_Progress : public PopupBase {
  ENGINE_COMPONENT(POPUP_Progress, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_Progress";

  engine::Ref<UIProgressBar> m_Progress;
  engine::Ref<LocalizeText> m_Text;  // a localisation key, or the text itself

  ENGINE_REFS(m_Progress, m_Text)

  static void OpenPopup(float blockAlpha, delegatePopupCreatedCallback created,
                        delegatePopupCallback closed, ValueArray parameters = {});

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void UnInit() override;
  // The text, and the bar from begin to end over the duration (at once without a duration).
  void ShowProgress(std::string_view textOrKey, float beginValue, float endValue, float duration);
  // A full bar, the id stored, then the close after the wait (at once without one).
  void CloseAdvance(int btnId, float waitSeconds);

 protected:
  void LateUpdate() override;

 private:
  engine::Task CloseAfter(float seconds);

  std::optional<JQNumericFloat> mNumFloat;
};

// Registers "Prefabs/POPUP/POPUP_Progress".
void RegisterPOPUP_ProgressTemplate();
