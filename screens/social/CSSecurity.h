#pragma once
// CSSecurity: the rights an account's security level grants. The client only offers what the right
// allows; the servers decide.
#include <cstdint>

enum class ePlayerSecurityLevel : std::int32_t;

class CSSecurity {
 public:
  enum class eAllowType : int32_t { BroadcastingReward = 0, MaintenanceLogin = 1, GMChat = 2 };

  // BroadcastingReward for every level but GM, MaintenanceLogin for that level and GM, GMChat for
  // GM only, anything else for nobody.
  static bool IsAllow(eAllowType type, ePlayerSecurityLevel level);
};
