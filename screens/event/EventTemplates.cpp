/*
 * Gathers the register functions of the single screens into one call, which the template tests use
 * as well.
 */
#include "screens/event/EventTemplates.h"

#include "screens/event/PAGE_Achievement.h"
#include "screens/event/PAGE_Quest.h"
#include "screens/event/PAGE_UEvent.h"
#include "screens/event/POPUP_Attendance.h"
#include "screens/event/POPUP_Event.h"
#include "screens/event/POPUP_EventProgress.h"
#include "screens/event/POPUP_Mission.h"
#include "screens/event/POPUP_Post.h"
#include "screens/event/POPUP_TimeEvent.h"
#include "screens/event/POPUP_UNotice.h"
#include "screens/event/POPUP_WeekAttendance.h"
#include "screens/event/UEventProgressNotification.h"
#include "screens/event/UIPageMainEvent.h"
#include "screens/event/UIProfile_BadgeMission.h"

// A new screen needs its include above and its call here; a template left out is also missed by
// the two tests, since they take their templates from this function. PAGE_Achievement shows what a
// call does: it hands a build function to the registry under the prefab path.
void RegisterEventTemplates() {
  RegisterPOPUP_PostTemplate();
  RegisterPOPUP_AttendanceTemplate();
  RegisterPOPUP_WeekAttendanceTemplate();
  RegisterPOPUP_EventTemplate();
  RegisterPOPUP_EventProgressTemplate();
  RegisterPOPUP_TimeEventTemplate();
  RegisterUIPageMainEventTemplate();
  RegisterUIProfile_BadgeMissionTemplate();
  RegisterPOPUP_MissionTemplate();
  RegisterPAGE_AchievementTemplate();
  RegisterPAGE_UEventTemplate();
  RegisterPAGE_QuestTemplate();
  RegisterUEventProgressNotificationTemplate();
  RegisterPOPUP_UNoticeTemplate();
}
