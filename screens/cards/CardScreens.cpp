/*
 * Forwards calls made through ports to the card popups, so that callers need not include the popup
 * headers.
 */
#include "screens/cards/CardScreens.h"

#include "screens/cards/POPUP_CardBookDetail.h"
#include "screens/cards/POPUP_CollectionComplete.h"
#include "screens/cards/POPUP_DeckGuide.h"
#include "ui/PopupManager.h"

void CardScreensPort::OpenCardBookDetail(int cardIdn, bool flag) {
  POPUP_CardBookDetail::OpenPopup(cardIdn, flag, nullptr, nullptr);
}

namespace CardScreens {

void OpenCollectionComplete(const std::vector<int>& collections, const CS_RewardApplyData* delta,
                            delegatePopupCallback callback) {
  POPUP_CollectionComplete::OpenPopup(collections, delta, std::move(callback));
}

bool OpenDeckGuide(const CS_CardDeckGuideConfig& guide, PlayerUiPort::ButtonCallback closed) {
  // Without a popup manager nothing opens and closed is never called, so the caller must act on
  // the false result instead of waiting for an answer.
  if (PopupManager::Instance() == nullptr) return false;
  POPUP_DeckGuide::OpenPopup(guide, [closed = std::move(closed)](int button, const ValueArray&) {
    if (closed) closed(button);
  });
  return true;
}

}  // namespace CardScreens
