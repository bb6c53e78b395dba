#pragma once
// Dialogue_EventDungeon: the event dungeon page's one-time introduction (client dialogue
// SpecialDungeon). When the list arrives a talk explains the page; after it a guide points at the
// tutorial's dungeon in the list, and once that dungeon is chosen the first event deck takes the
// player's first deck and a second guide points at the enter button. Without the dungeon listed
// the introduction ends and the home page's unlock popups lead back home.
#include <cstdint>
#include <string_view>

#include "engine/core/Ref.h"
#include "screens/dialogue/DialogueScript.h"

// What the script asks of the event dungeon page.
class EventDungeonHost {
 public:
  virtual ~EventDungeonHost() = default;
  // The list row showing the dungeon (by its main idn); null when no row shows it.
  virtual engine::GameObject* ListRowOf(int32_t main_dungeon_idn) = 0;
};

class Dialogue_EventDungeon : public DialogueScript {
  ENGINE_COMPONENT(Dialogue_EventDungeon, DialogueScript)
  ENGINE_OPTIONAL_REFS(m_EnterDungeonBtn)
  ENGINE_METHODS(OnDialogueTalkFinished)

 public:
  static constexpr int kIntroTalk = 9905;
  static constexpr int kGuideScene = 9941;
  static constexpr const char* kRunGuide = "SpecialDungeon";

  engine::Ref<engine::GameObject> m_EnterDungeonBtn;

  void set_Host(EventDungeonHost* host) { mHost = host; }
  bool CheckAllDialogue() override;
  using DialogueManager::CustomEvent;
  void CustomEvent(std::string_view callScriptName, engine::Component* script) override;
  void OnDialogueTalkFinished(int scene);
  void OnCloseUnlockPopup(int btn_id, const ValueArray& params);
  bool IsOnSelectedDungeon() const { return mIsOnSelectedDungeon; }

 private:
  void EndIntroduction();

  EventDungeonHost* mHost = nullptr;
  bool mIsOnSelectedDungeon = false;
};
