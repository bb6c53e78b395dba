#include "platform/QVRLogin.h"
#include "player/PlayerData.h"
#include "ui/UIColor.h"
