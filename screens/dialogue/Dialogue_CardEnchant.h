#pragma once
// The enchant page's tutorial script (the first enchant, BasicGuide steps 6 to 8) and the
// enchant-plus page's, which adds nothing to the controller.
#include "engine/core/Ref.h"
#include "screens/dialogue/DialogueScript.h"

// What the enchant script asks of its page.
class CardEnchantHost {
 public:
  virtual ~CardEnchantHost() = default;
  // The material slot at the index; null when the page has none there.
  virtual engine::GameObject* GetCardPieceItem(int index) = 0;
  // Puts the material (a card piece kind and its grade) into the first free slot (slot -1).
  virtual void PushSlot(int value, int value2, int slot) = 0;
  virtual void RunCardEnchant() = 0;
};

class Dialogue_CardEnchant : public DialogueScript {
  ENGINE_COMPONENT(Dialogue_CardEnchant, DialogueScript)
  ENGINE_OPTIONAL_REFS(m_Guide_EnchantBtn)
  ENGINE_METHODS(OnDialogueTalkFinished)

 public:
  static constexpr const char* kPageName = "PAGE_CardEnchant";

  engine::Ref<engine::GameObject> m_Guide_EnchantBtn;

  CardEnchantHost* Host() const { return mHost; }
  void set_Host(CardEnchantHost* host) { mHost = host; }

  bool CheckForcedDialogue(eFORCED_DIALOGUE_TYPE type) override;
  using DialogueManager::CustomEvent;
  void CustomEvent(std::string_view callScriptName, engine::Component* script) override;
  void G2C_ForcedDialogueCompleteStepAckHandler(
      const G2C_ForcedDialogueCompleteStepAck& packet) override;
  void G2C_ForcedDialogueCompleteStepAckWithSkipHandler(
      const G2C_ForcedDialogueCompleteStepAck& packet) override;
  void OnGuideFinished(int scene, int step) override;
  void SkipForceDialogue(eFORCED_DIALOGUE_TYPE type) override;
  void OnDialogueTalkFinished(int scene);

 private:
  // The first material slot's guide, or the step past the materials without one.
  void GuideFirstMaterial();
  // The skip past step 7: the table's two materials go in and the enchant runs.
  void SkipEnchant();
  engine::GameObject* Slot(int index) const {
    return mHost != nullptr ? mHost->GetCardPieceItem(index) : nullptr;
  }

  CardEnchantHost* mHost = nullptr;
};

class Dialogue_CardEnchantPlus : public DialogueScript {
  ENGINE_COMPONENT(Dialogue_CardEnchantPlus, DialogueScript)
};
