#include "ui/UITemplates.h"

#include "ui/POPUP_InputText.h"
#include "ui/POPUP_Message.h"
#include "ui/POPUP_MultiRewardItem.h"
#include "ui/POPUP_NumberInput.h"
#include "ui/POPUP_Progress.h"
#include "ui/POPUP_RewardItem.h"
#include "ui/POPUP_RewardPack.h"
#include "ui/Tooltip.h"
#include "ui/UI_CardLarge.h"
#include "ui/UI_CardMiddle.h"
#include "ui/UI_CardPiece.h"
#include "ui/UI_CardSmall.h"
#include "ui/UI_Equip.h"
#include "ui/UI_EquipSet.h"
#include "ui/UI_GameItem.h"
#include "ui/UI_Skill.h"
#include "ui/UI_UseItem.h"

void RegisterUITemplates() {
  RegisterPOPUP_MessageTemplate();
  RegisterPOPUP_InputTextTemplate();
  RegisterPOPUP_NumberInputTemplate();
  RegisterPOPUP_ProgressTemplate();
  RegisterPOPUP_RewardItemTemplate();
  RegisterPOPUP_MultiRewardItemTemplate();
  RegisterPOPUP_RewardPackTemplate();
  RegisterTooltipTemplate();
  RegisterUI_CardLargeTemplate();
  RegisterUI_CardMiddleTemplate();
  RegisterUI_CardSmallTemplate();
  RegisterUI_CardPieceTemplate();
  RegisterUI_EquipTemplate();
  RegisterUI_EquipSetTemplate();
  RegisterUI_GameItemTemplate();
  RegisterUI_SkillTemplate();
  RegisterUI_UseItemTemplate();
}
