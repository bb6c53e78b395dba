#pragma once
// UIGameBuffTip: a small tip under a number (a stamina cost, a reward amount, a fee) that shows
// what the player's active game buffs make of it: the buffed number (or, in buff-only mode, the
// summed percentage) beside the buff category's icon, with the unbuffed number struck through. A
// long press lists the buffs; the tip looks again when its earliest buff ends.
//
//   UIGameBuffTip::CheckGameBuffTip(&costLabel, 10, false, &kDungeonBuffs);
//
// With no active buff (a sum that is not above 0) the tip hides and the number shows as it was.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UIWidget.h"
#include "kvl/data/DateTime.h"
#include "net/messages/CS_GameBuffData.h"
#include "ui/UIIcon.h"

class TooltipDynamicTextProperty;

class UIGameBuffTip : public engine::Behaviour {
  ENGINE_COMPONENT(UIGameBuffTip, engine::Behaviour)

 public:
  engine::Ref<UIWidget> m_Root;
  engine::Ref<UITable> m_Table;
  engine::Ref<UIIcon> m_MainIcon;
  engine::Ref<UIIcon> m_Icon;  // the "free" icon
  engine::Ref<UILabel> m_Label;

  ENGINE_REFS(m_Root, m_Table, m_MainIcon, m_Icon, m_Label)
  ENGINE_OPTIONAL_REFS(mTargetWidget)
  ENGINE_METHODS(Tooltip_Draw)

  // The player's buffs of the types for the tip under the target: set up with them, or unset when
  // there are none. Nothing without types or without a tip.
  static void CheckGameBuffTip(UIWidget* target, int originalNumber, bool buffValueOnly,
                               const std::vector<eGameBuffType>* types);
  static void HideUI(UIWidget* target);

  void Setup(UIWidget* target, int originalNumber, bool buffValueOnly,
             std::vector<CS_GameBuffData> buffs);
  void UnSet();
  // Keeps a list for a later SetupBuffOnly (battle results set their tips up during a reveal).
  void PreSetupBuffOnly(std::vector<CS_GameBuffData> buffs, std::string iconCategory);
  void SetupBuffOnly();
  void Tooltip_Draw(bool show);
  // Evaluates the buffs now.
  void CheckGameBuff();

  const std::string& IconCategory() const { return mIconCategory; }
  bool CheckTime() const { return mCheckTime; }

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  UILabel* TargetLabel() const;

  engine::Ref<UIWidget> mTargetWidget;
  int mOriginalNumber = 0;
  std::string mOriginalText;
  bool mBuffValueOnly = false;
  std::string mIconCategory = "none";
  std::vector<CS_GameBuffData> mBuffDataList;
  bool mIsSetuped = false;
  bool mCheckTime = false;
  KVL::DateTime mMinEndTime = KVL::DateTime::MinValue();
  TooltipDynamicTextProperty* mTooltipProperty = nullptr;  // the open tooltip's record, not owned
  float _tmp_one_seconds = 1.0f;
};
