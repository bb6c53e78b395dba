#pragma once
// PvpScreensPort: the popups of other screen libraries that the PvP screens open: the season-end
// popup and the rank reward table (towers and rankings). Those libraries install the
// implementation; this base shows nothing and answers that each popup closed at once without a
// button.
#include <cstdint>
#include <functional>
#include <string>

#include "framework/core/ServicePort.h"
#include "ui/PopupProperty.h"

struct CS_RankRewardData;

class PvpScreensPort : public ServicePort<PvpScreensPort> {
 public:
  enum class eSeasonFinishType { ArenaSeason = 1, ArenaRound = 2 };

  // POPUP_SeasonFinish: its reward button runs `reward`; closing runs `closed`.
  virtual void OpenSeasonFinish(eSeasonFinishType /*type*/, std::function<void()> /*reward*/,
                                delegatePopupCallback closed) {
    if (closed) closed(-1, {});
  }
  // POPUP_RankReward with its title key, the player's ranking among the total and the table.
  virtual void OpenRankReward(const std::string& /*title_key*/, int64_t /*ranking*/,
                              int64_t /*total*/, const CS_RankRewardData& /*record*/,
                              delegatePopupCallback closed) {
    if (closed) closed(-1, {});
  }
};
