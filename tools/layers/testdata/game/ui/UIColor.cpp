#include "ui/UIColor.h"

// Planted: the UI reaches the platform it does not link.
#include "platform/QVRLogin.h"
