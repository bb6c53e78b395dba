#pragma once
// Dialogue_Main: the home page's tutorial script. It starts the forced tutorials whose first steps
// happen on the home page by pointing at the page's buttons and content icons, runs the new
// account's opening talks with the nickname popup, and sends a player still within the basic-guide
// levels into the world dungeon. The home page adds it to itself when its start-up asks for the
// dialogue (see DialogueHomeScreens).
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "screens/dialogue/DialogueManager.h"

class UIMainContentsIconItem;

class Dialogue_Main : public DialogueManager {
  ENGINE_COMPONENT(Dialogue_Main, DialogueManager)
  ENGINE_OPTIONAL_REFS(m_Guide_WorldDungeon, m_Guide_GachaBox, m_Guide_CardManagement,
                       m_Guide_EquipManagement, m_Guide_CardPieceManagement, m_Guide_Quest,
                       m_Guide_Achievement, m_Guide_Shop, m_Guide_Guild, mGuide_SoulTower,
                       mGuide_SpecialDungeon, mGuide_Arena, mGuide_Raid, mGuide_Duel,
                       m_Guide_EventDailyMission)
  ENGINE_METHODS(OnDialogueTalkFinished)

 public:
  // The analytics event tokens of the tutorial's start and of the new name (build settings).
  static inline std::string TutorialStartEventToken = "tutst1";
  static inline std::string CreateNameEventToken = "crnam1";

  engine::Ref<engine::GameObject> m_Guide_WorldDungeon;
  engine::Ref<engine::GameObject> m_Guide_GachaBox;
  engine::Ref<engine::GameObject> m_Guide_CardManagement;
  engine::Ref<engine::GameObject> m_Guide_EquipManagement;
  engine::Ref<engine::GameObject> m_Guide_CardPieceManagement;
  engine::Ref<engine::GameObject> m_Guide_Quest;
  engine::Ref<engine::GameObject> m_Guide_Achievement;
  engine::Ref<engine::GameObject> m_Guide_Shop;
  engine::Ref<engine::GameObject> m_Guide_Guild;
  engine::Ref<engine::GameObject> mGuide_SoulTower;
  engine::Ref<engine::GameObject> mGuide_SpecialDungeon;
  engine::Ref<engine::GameObject> mGuide_Arena;
  engine::Ref<engine::GameObject> mGuide_Raid;
  engine::Ref<engine::GameObject> mGuide_Duel;
  engine::Ref<engine::GameObject> m_Guide_EventDailyMission;

  // The home page's buttons by their names under the page, and its content icons by type.
  void BindPageButtons();
  void Setup(const std::vector<UIMainContentsIconItem*>& contentsList);

  bool CheckAllDialogue() override;
  void CustomEvent(std::string_view callScriptName, engine::Component* script) override;
  void G2C_ForcedDialogueCompleteStepAckHandler(
      const G2C_ForcedDialogueCompleteStepAck& packet) override;
  bool CheckClientDialogue(eClientDialogueType client) override;
  bool CheckForcedDialogue(eFORCED_DIALOGUE_TYPE type) override;
  void OnDialogueTalkFinished(int scene);
  void OnPopupNicknameClosed(int btnId, const ValueArray& parms);

 private:
  enum class Scroll { Keep, Start, End };
  // The guide, with the page's background first moved so that the target is on screen.
  void GuideOn(int scene, int step, engine::GameObject* target, Scroll scroll = Scroll::Keep);
  void SendTracking(const std::string& token, const char* event);
};
