// Operations of the guild records.
#include "net/messages/CS_Guild_History.h"

bool CS_Guild_History::IsGuildAlarm() const {
  const int type = static_cast<int>(history_type);
  return (type >= 0 && type <= 4) || type == 13 || type == 14;
}
