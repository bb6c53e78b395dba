#include "screens/event/EventTemplates.h"

#include "screens/event/POPUP_Post.h"

void RegisterEventTemplates() { RegisterPOPUP_PostTemplate(); }
