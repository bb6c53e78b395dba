/*
 * Declares the stamina frame: its label references, the tick state and a counter of refreshes.
 * SetEnable and LateUpdate both refresh through UpdateTime, and UpdateCount lets a caller see how
 * often that has happened.
 */
#pragma once
// Tooltip_Stamina: the stamina frame. While it shows it refreshes once a second, starting at once;
// it shows what its template holds.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "ui/TooltipFrameBase.h"

namespace engine {
class TemplateNode;
}

class Tooltip_Stamina : public TooltipFrameBase {
  ENGINE_COMPONENT(Tooltip_Stamina, TooltipFrameBase)

 public:
  int m_BackGround4ContentsHeight = 180;
  int m_BackGround3ContentsHeight = 150;
  engine::Ref<UIGrid> m_Grid;
  engine::Ref<UILabel> m_NowRealTime;
  engine::Ref<UILabel> m_PurchaseSP_Time;
  engine::Ref<engine::GameObject> m_NextRecovery;
  engine::Ref<UILabel> m_NextRecoverySP_Time;
  engine::Ref<UILabel> m_MaxRecoverySP;
  engine::Ref<UILabel> m_MaxRecoverySP_Time;

  // BuildStaminaFrame sets all of these except m_Grid, so code that uses m_Grid has to check it
  // first.
  ENGINE_OPTIONAL_REFS(m_Grid, m_NowRealTime, m_PurchaseSP_Time, m_NextRecovery,
                       m_NextRecoverySP_Time, m_MaxRecoverySP, m_MaxRecoverySP_Time)

  void SetEnable() override;
  void Clear() override;
  int UpdateCount() const { return mUpdates; }

 protected:
  void LateUpdate() override;

 private:
  // A refresh only raises the counter, which Clear does not reset, so it runs on over several
  // showings.
  void UpdateTime() { ++mUpdates; }

  bool mIsSetSPFull = false;
  bool mTicking = false;
  float mSeconds = 0.0f;
  int mUpdates = 0;
};

void BuildStaminaFrame(const engine::TemplateNode& layer,
                       std::vector<engine::Ref<TooltipFrameBase>>& frames);
