#include "screens/modes/ModesTemplates.h"

void RegisterModesTemplates() { RegisterRankingTemplates(); }
