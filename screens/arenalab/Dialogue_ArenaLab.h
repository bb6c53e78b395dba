#pragma once
// Dialogue_ArenaLab: the arena lab page's introductions: the first time the player reaches each
// step, that step's talk, then guides one after another at the step's key controls. Its
// seen-marks are the save's client dialogue flags.
#include <string_view>

#include "engine/core/Ref.h"
#include "screens/dialogue/DialogueScript.h"

class PAGE_ArenaLab;
class UIPageArenaLabCard;

class Dialogue_ArenaLab : public DialogueScript {
  ENGINE_COMPONENT(Dialogue_ArenaLab, DialogueScript)

 public:
  static constexpr const char* kPageName = "PAGE_ArenaLab";

  engine::Ref<engine::GameObject> m_BattleRuleOnEnterStep;
  engine::Ref<engine::GameObject> m_EnterBattleBtnOnEnterStep;
  engine::Ref<engine::GameObject> m_VoteBanCardBtnOnReadyStep;
  engine::Ref<engine::GameObject> m_DefeatCountInfoOnInBattleStep;
  engine::Ref<engine::GameObject> m_StopBattleBtnOnInBattleStep;
  ENGINE_OPTIONAL_REFS(m_BattleRuleOnEnterStep, m_EnterBattleBtnOnEnterStep,
                       m_VoteBanCardBtnOnReadyStep, m_DefeatCountInfoOnInBattleStep,
                       m_StopBattleBtnOnInBattleStep)
  ENGINE_METHODS(OnDialogueTalkFinished)

  using DialogueManager::CustomEvent;
  void CustomEvent(std::string_view name, engine::Component* script) override;
  void OnDialogueTalkFinished(int scene);
  void OnGuideFinished(int scene, int step) override;
  // The slot at a position of the Ready step's first deck row, or none.
  static UIPageArenaLabCard* GetCardOnReadyStep(int position);
};
