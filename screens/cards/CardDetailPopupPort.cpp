/*
 * Opens POPUP_CardDetail from a CardDetailPort request. The callbacks are moved into the popup's
 * options, except `closed`, which is passed as a separate argument, and the popup's result is
 * returned.
 */
#include "screens/cards/CardDetailPopupPort.h"

#include "screens/cards/POPUP_CardDetail.h"

bool CardDetailPopupPort::OpenCardDetail(Request request) {
  POPUP_CardDetail::Options options;
  options.card_idn = request.card_idn;
  options.mode = request.mode;
  options.deck = request.deck;
  options.refresh = std::move(request.refresh);
  options.prev = std::move(request.prev);
  options.next = std::move(request.next);
  options.changed = std::move(request.changed);
  return POPUP_CardDetail::OpenPopup(std::move(options), std::move(request.closed));
}
