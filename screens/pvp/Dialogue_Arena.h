#pragma once
// Dialogue_Arena: the arena page's tutorial script. The forced arena tutorial (PvP_Arena) points at
// the league and the ranking, gives a player without a deck a default one, and leads to a
// scripted first battle against a guide opponent: its first search progress sends the guide
// battle's request (after storing step 1 on the server when the tutorial has not begun), and a
// search that times out completes the tutorial. Two one-time introductions (the promotion battle,
// the Master league) run when the page raises their events at the end of its begin sequence.
#include <string_view>

#include "engine/core/Ref.h"
#include "screens/dialogue/DialogueScript.h"

class PAGE_Arena;

class Dialogue_Arena : public DialogueScript {
  ENGINE_COMPONENT(Dialogue_Arena, DialogueScript)
  ENGINE_OPTIONAL_REFS(mPage)
  ENGINE_METHODS(OnDialogueTalkFinished)

 public:
  static constexpr const char* kPageName = "PAGE_Arena";

  void set_Page(PAGE_Arena* page) { mPage = page; }
  bool CheckAllDialogue() override;
  bool CheckForcedDialogue(eFORCED_DIALOGUE_TYPE type) override;
  using DialogueManager::CustomEvent;
  void CustomEvent(std::string_view name, engine::Component* script) override;
  void OnDialogueTalkFinished(int scene);
  void OnGuideFinished(int scene, int step) override;
  void G2C_ForcedDialogueCompleteStepAckHandler(
      const G2C_ForcedDialogueCompleteStepAck& packet) override;
  bool AlreadySendPacket() const { return mAlreadySendPacket; }

  // Deck 1 of the player's strongest cards when the last selected arena deck is missing or empty;
  // true when it was made.
  static bool MakeDefaultDeck();

 private:
  void TutorialEvent(std::string_view name);
  void Introduction(std::string_view name);
  void GuideOnPosition(int scene, int step, engine::GameObject* target);

  engine::Ref<PAGE_Arena> mPage;
  bool mAlreadySendPacket = false;
};
