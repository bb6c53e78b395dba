#pragma once
// The card screens that the common widgets, the shell and the player models open by port: the card
// book detail (ScreensPort), the collection-complete popup and the deck guide.
#include <vector>

#include "player/PlayerUiPort.h"
#include "ui/PopupProperty.h"
#include "ui/ScreensPort.h"

struct CS_CardDeckGuideConfig;
struct CS_RewardApplyData;

class CardScreensPort : public ScreensPort {
 public:
  // Any card, with or without the gain-root button.
  void OpenCardBookDetail(int cardIdn, bool flag) override;
};

namespace CardScreens {

void OpenCollectionComplete(const std::vector<int>& collections, const CS_RewardApplyData* delta,
                            delegatePopupCallback callback);
// The guide picture of the entry; the answer comes when it closed.
bool OpenDeckGuide(const CS_CardDeckGuideConfig& guide, PlayerUiPort::ButtonCallback closed);

}  // namespace CardScreens
