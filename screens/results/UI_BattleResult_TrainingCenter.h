#pragma once
// UI_BattleResult_TrainingCenter: the panel after a training centre battle. It names the season's
// boss, counts the total damage up from 0 once the open clip has ended, and shows the ranking: the
// held one, an arrow and the new one when the battle changed it, else the new one alone. OK goes
// back to the training centre, Main lobby to the main page.
#include <cstdint>
#include <memory>

#include "data/LocalizeText.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UIWidget.h"
#include "framework/media/widgets/JQNumericMonitoringInt.h"
#include "screens/results/UIBattleResultPanel.h"

class UI_BattleResult_TrainingCenter : public UIBattleResultPanel {
  ENGINE_COMPONENT(UI_BattleResult_TrainingCenter, UIBattleResultPanel)

 public:
  static constexpr const char* kTemplateName = "UI_BattleResult_TrainingCenter";

  engine::Ref<engine::Animation> m_Animation;
  engine::Ref<UIWidget> m_Root;
  engine::Ref<LocalizeText> m_SubTitle;
  engine::Ref<UIWidget> m_ButtonWidget;
  engine::Ref<LocalizeText> m_txtBossName;
  engine::Ref<engine::Transform> m_damageTitle;
  engine::Ref<UILabel> m_txtDamage;
  engine::Ref<UITable> m_tableRanking;
  engine::Ref<LocalizeText> m_txtLeftRanking;
  engine::Ref<LocalizeText> m_txtRightRanking;
  engine::Ref<engine::GameObject> m_objArrow;
  ENGINE_REFS(m_Root, m_SubTitle, m_ButtonWidget, m_txtBossName, m_damageTitle, m_txtDamage,
              m_tableRanking, m_txtLeftRanking, m_txtRightRanking, m_objArrow)
  ENGINE_OPTIONAL_REFS(m_Animation)
  ENGINE_METHODS(OnOkClick, OnMainLobbyClick)

  void Init() override;
  void SetShow(bool show) override;
  void HandleBackKeyClicked() override;
  void LateUpdate() override;

  void Setup(std::int32_t totalDamage, std::int32_t totalRankers, std::int32_t currentRanking);

  void OnOkClick();
  void OnMainLobbyClick();

  bool PresentationEnded() const { return mBackKeyPossible; }

 private:
  engine::Task PlayAnimation();
  void ShowDamage(std::int32_t value);

  std::int32_t mDamage = 0;
  bool mDamageNumPlay = false;
  // Made again by every Init (a copy from the template never shares it).
  std::shared_ptr<JQNumericMonitoringInt> mDamageNum;
};
