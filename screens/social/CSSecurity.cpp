/*
 * Answers whether a security level grants a given right, one switch case per right; a value
 * outside the enum falls through to false.
 */
#include "screens/social/CSSecurity.h"

#include "net/messages/Enums.h"

bool CSSecurity::IsAllow(eAllowType type, ePlayerSecurityLevel level) {
  switch (type) {
    case eAllowType::BroadcastingReward:
      return level != ePlayerSecurityLevel::GM;
    case eAllowType::MaintenanceLogin:
      return level == ePlayerSecurityLevel::MaintenanceLogin || level == ePlayerSecurityLevel::GM;
    case eAllowType::GMChat:
      return level == ePlayerSecurityLevel::GM;
  }
  return false;
}
