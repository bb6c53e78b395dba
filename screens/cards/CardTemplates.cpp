#include "screens/cards/CardTemplates.h"

#include "screens/cards/PAGE_CardManagement.h"

void RegisterCardTemplates() { RegisterPAGE_CardManagementTemplate(); }
