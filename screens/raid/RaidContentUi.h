#pragma once
// The raid screens' side of the content models' port: the content portal popup that the raid,
// soul tower, dungeon, arena and duel 2 models open from their portal lists; the rest goes to the
// wrapped port.
#include "player/PlayerContentUiForward.h"
#include "screens/raid/POPUP_RaidPortal.h"

class RaidContentUi : public PlayerContentUiForward {
 public:
  using PlayerContentUiForward::PlayerContentUiForward;
  void OpenPortalPopup(ePORTAL_TYPE portal) override { POPUP_RaidPortal::OpenPopup(portal); }
};
