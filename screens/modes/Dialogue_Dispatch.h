#pragma once
// Dialogue_Dispatch: the dispatch page's tutorial script: a talk, then guides to the first
// openable slot's lock, the unlock popup's confirmation, the newest mission's button and the
// mission popup's reward, conditions and card list, after which the tutorial is complete.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "screens/dialogue/DialogueScript.h"
#include "ui/UIDraggablePanel2.h"

class Dialogue_Dispatch : public DialogueScript {
  ENGINE_COMPONENT(Dialogue_Dispatch, DialogueScript)
  ENGINE_OPTIONAL_REFS(m_ScrollIMission, m_objPopupUnlockBtn, m_objGuideReward, m_objGuideCondition,
                       m_objGuideCardList)
  ENGINE_METHODS(OnDialogueTalkFinished)

 public:
  static constexpr int kScene = 20021;

  engine::Ref<UIDraggablePanel2> m_ScrollIMission;
  engine::Ref<engine::GameObject> m_objPopupUnlockBtn;
  engine::Ref<engine::GameObject> m_objGuideReward;
  engine::Ref<engine::GameObject> m_objGuideCondition;
  engine::Ref<engine::GameObject> m_objGuideCardList;

  bool CheckForcedDialogue(eFORCED_DIALOGUE_TYPE type) override;
  using DialogueManager::CustomEvent;
  void CustomEvent(std::string_view name, engine::Component* sender) override;
  void OnDialogueTalkFinished(int scene);
  void OnGuideFinished(int scene, int step) override;
};
