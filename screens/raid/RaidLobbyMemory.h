#pragma once
// The raid lobby's last selection per content type, kept for the whole process (never saved) so a
// return to the lobby shows the raid and stage the player left.
#include <cstdint>
#include <vector>

#include "net/messages/Enums.h"

class CRaidLobbyMemory {
 public:
  struct CRaidSelectData {
    eRAID_CONTENT_TYPE m_RaidContent = eRAID_CONTENT_TYPE::None;
    int32_t m_RaidIDN = 0;
    int32_t m_RaidStage = 0;
  };

  static CRaidLobbyMemory& Instance();

  // At most one record per content type: an existing one is overwritten.
  void SetRaidSelect(eRAID_CONTENT_TYPE content, int32_t idn, int32_t stage);
  // 0 and 0 when the content type has no record.
  void GetRaidStage(eRAID_CONTENT_TYPE content, int32_t& idn, int32_t& stage) const;
  void Clear() { mStageSelectData.clear(); }

  std::vector<CRaidSelectData> mStageSelectData;
};
