#include "player/PlayerData.h"

// Planted: the player models reach the platform they do not link.
#include "platform/QVRLogin.h"
#include "ui/UIColor.h"
