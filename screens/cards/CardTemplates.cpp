/*
 * Calls the registration function of each card page and popup in turn, so one call makes all their
 * templates available. In the card book's case, registering hands the registry a path and a
 * builder function.
 */
#include "screens/cards/CardTemplates.h"

#include "screens/cards/PAGE_CardBook.h"
#include "screens/cards/PAGE_CardManagement.h"
#include "screens/cards/PAGE_Collection.h"
#include "screens/cards/POPUP_CardBookDetail.h"
#include "screens/cards/POPUP_CardDetail.h"
#include "screens/cards/POPUP_CardDiscussion.h"
#include "screens/cards/POPUP_CardDiscussionRegist.h"
#include "screens/cards/POPUP_CardFilter.h"
#include "screens/cards/POPUP_CardLevelUp.h"
#include "screens/cards/POPUP_CardQuickApply.h"
#include "screens/cards/POPUP_CollectionComplete.h"
#include "screens/cards/POPUP_DeckGuide.h"
#include "screens/cards/POPUP_DeckSelect.h"
#include "screens/cards/POPUP_KeyCardSet.h"
#include "screens/cards/POPUP_QuickSelection.h"
#include "screens/cards/POPUP_Skill.h"

// A new card screen needs its own register call here, or this function leaves its template out of
// the registry. The template test also passes this function to its sprite check, so a screen added
// here is covered by that check as well.
void RegisterCardTemplates() {
  RegisterPAGE_CardManagementTemplate();
  RegisterPOPUP_DeckSelectTemplate();
  RegisterPOPUP_CardFilterTemplate();
  RegisterPOPUP_KeyCardSetTemplate();
  RegisterPOPUP_QuickSelectionTemplate();
  RegisterPOPUP_DeckGuideTemplate();
  RegisterPOPUP_CardDetailTemplate();
  RegisterPOPUP_CardLevelUpTemplate();
  RegisterPOPUP_CardQuickApplyTemplate();
  RegisterPOPUP_CardDiscussionTemplate();
  RegisterPOPUP_CardDiscussionRegistTemplate();
  RegisterPOPUP_SkillTemplate();
  RegisterPOPUP_CardBookDetailTemplate();
  RegisterPAGE_CardBookTemplate();
  RegisterPAGE_CollectionTemplate();
  RegisterPOPUP_CollectionCompleteTemplate();
}
