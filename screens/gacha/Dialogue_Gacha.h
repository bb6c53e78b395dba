#pragma once
// Dialogue_Gacha: the tutorial script of the gacha shop (and of the item shop while it sells the
// gacha). It runs the forced tutorial GachaGuide: the introduction talk, the goods row to tap and
// the purchase popup's OK, the step report once the draw is answered, the cards the tutorial gives,
// and the way back through the menu. The shop page it sits on shows it the goods row to point at.
#include <vector>

#include "screens/dialogue/DialogueScript.h"
#include "ui/PopupProperty.h"

// What the script asks of the shop page it sits on.
class GachaGuideTarget {
 public:
  virtual ~GachaGuideTarget() = default;
  // The row that shows the first goods of the gacha type (scrolled into view first with focus);
  // null when no row shows one.
  virtual engine::GameObject* GetDialogueBtn(int32_t gacha_type, bool is_focus) = 0;
};

class Dialogue_Gacha : public DialogueScript {
  ENGINE_COMPONENT(Dialogue_Gacha, DialogueScript)
  ENGINE_METHODS(OnDialogueTalkFinished)

 public:
  static constexpr const char* kRunGuide = "GachaGuide";
  // The attribution events' tokens.
  static inline std::string GachaStartToken = "gchst1";
  static inline std::string GachaSkipToken = "gchsk1";

  void set_Target(GachaGuideTarget* target) { mTarget = target; }

  using DialogueManager::CustomEvent;
  void CustomEvent(std::string_view callScriptName, engine::Component* script) override;
  bool CheckForcedDialogue(eFORCED_DIALOGUE_TYPE type) override;
  void SkipForceDialogue(eFORCED_DIALOGUE_TYPE type) override;
  void OnDialogueTalkFinished(int scene);
  void OnCloseCardMakePopup(int button, const ValueArray& parameters);

  // The cards the tutorial presents, in order (guide rows 402/1 and 402/2, values above 0).
  std::vector<int> PresentedCards();

 private:
  bool OnShopPage();
  void PresentCard(std::vector<int> cards);

  GachaGuideTarget* mTarget = nullptr;
};
