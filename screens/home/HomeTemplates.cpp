#include "screens/home/HomeTemplates.h"

#include "screens/home/UI_Menu.h"

void RegisterHomeTemplates() { RegisterUI_MenuTemplate(); }
