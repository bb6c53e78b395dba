#pragma once
// Dialogue_Duel2: the duel 2 page's introductions: one talk per area the first time the player
// reaches it (the entry step, the round step, the battle panel), with pointers to the first card
// choice and to the first battle start. Its seen-marks are the save's client dialogue flags.
#include <string_view>

#include "engine/core/Ref.h"
#include "screens/dialogue/DialogueScript.h"

class PAGE_Duel2;

class Dialogue_Duel2 : public DialogueScript {
  ENGINE_COMPONENT(Dialogue_Duel2, DialogueScript)
  ENGINE_OPTIONAL_REFS(mPage)
  ENGINE_METHODS(OnDialogueTalkFinished)

 public:
  static constexpr const char* kPageName = "PAGE_Duel2";

  void set_Page(PAGE_Duel2* page) { mPage = page; }
  using DialogueManager::CustomEvent;
  void CustomEvent(std::string_view name, engine::Component* script) override;
  void OnDialogueTalkFinished(int scene);
  void OnGuideFinished(int scene, int step) override;

 private:
  engine::Ref<PAGE_Duel2> mPage;
  bool mPopupDetailIsAlreadyShow = false;
  bool mPopupQuickSelectionIsAlreadyShow = false;
};
