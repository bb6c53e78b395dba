#pragma once
// Dialogue_TrainingCenter: the training centre page's tutorial script: on the first visit a talk,
// then guides over the ranking, the rank rewards, the record and the start button, after which the
// tutorial is recorded as complete.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "screens/dialogue/DialogueScript.h"

class Dialogue_TrainingCenter : public DialogueScript {
  ENGINE_COMPONENT(Dialogue_TrainingCenter, DialogueScript)
  ENGINE_OPTIONAL_REFS(m_Guide_Ranking, m_Guide_RankingReward, m_Guide_Record, m_Guide_BattleStart)
  ENGINE_METHODS(OnDialogueTalkFinished)

 public:
  static constexpr int kScene = 20015;

  engine::Ref<engine::GameObject> m_Guide_Ranking;
  engine::Ref<engine::GameObject> m_Guide_RankingReward;
  engine::Ref<engine::GameObject> m_Guide_Record;
  engine::Ref<engine::GameObject> m_Guide_BattleStart;

  bool CheckForcedDialogue(eFORCED_DIALOGUE_TYPE type) override;
  using DialogueManager::CustomEvent;
  void CustomEvent(std::string_view name, engine::Component* sender) override;
  void OnDialogueTalkFinished(int scene);
  void OnGuideFinished(int scene, int step) override;

 private:
  bool mAlreadySendPacket = false;
};
