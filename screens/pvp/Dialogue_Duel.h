#pragma once
// Dialogue_Duel: the duel page's forced tutorial (PvP_Duel): talks and pointers over the opponent
// slots, the ranking and the history, then the first opponent's start button. With configuration
// version 2, while the tutorial runs, the opponent list's arrival fills the attack duel deck with
// the player's strongest cards.
#include <string_view>

#include "engine/core/Ref.h"
#include "screens/dialogue/DialogueScript.h"

class PAGE_Duel;

class Dialogue_Duel : public DialogueScript {
  ENGINE_COMPONENT(Dialogue_Duel, DialogueScript)
  ENGINE_OPTIONAL_REFS(mPage)
  ENGINE_METHODS(OnDialogueTalkFinished)

 public:
  static constexpr const char* kPageName = "PAGE_Duel";

  void set_Page(PAGE_Duel* page) { mPage = page; }
  bool CheckAllDialogue() override;
  bool CheckForcedDialogue(eFORCED_DIALOGUE_TYPE type) override;
  using DialogueManager::CustomEvent;
  void CustomEvent(std::string_view name, engine::Component* script) override;
  void OnDialogueTalkFinished(int scene);
  void OnGuideFinished(int scene, int step) override;

  // The attack duel deck from the strongest owned cards, position by position (0 past the end).
  static void FillAttackDeck();

 private:
  engine::Ref<PAGE_Duel> mPage;
};
