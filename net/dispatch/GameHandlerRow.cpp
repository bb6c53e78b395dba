#include "net/dispatch/GameHandlerRow.h"

#include <string>

#include "kvl/data/Log.h"
#include "net/messages/Enums.h"
#include "player/PlayerData.h"

namespace handler_shape {

void ShowCommonError(eCommonError code) {
  PlayerData::ShowCommonErrorAlarm(code);
}

void MissingRecord(std::string_view message, std::string_view record) {
  KVL::Log::WriteWarning("{0} without {1}: its steps that need it are skipped",
                         std::string(message), std::string(record));
}

}  // namespace handler_shape
