// PlayerCardData: the requests that freshen the card model before a card page loads.
#include "net/messages/CardMessages.h"
#include "player/PlayerCardData.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerUiPort.h"

void PlayerCardData::UpdateCardEnchantSpecificData(
    const std::optional<std::vector<CS_CardEnchantSpecificData>>& list) {
  if (list) enchantSpecific_ = *list;
}

bool PlayerCardData::GoToCardEnchantPage(int32_t card_idn) {
  C2G_CardEnchantInfoGet request;
  request.is_force = !enchantSpecific_.has_value();
  PlayerUiPort::Get().LockInput();
  const bool sent = PlayerNetwork::SendAwaited<C2G_CardEnchantInfoGet, G2C_CardEnchantInfoGetAck>(
      request, [card_idn](const G2C_CardEnchantInfoGetAck& ack) {
        // A replacement: the same list stored twice changes nothing.
        PlayerCardData::Instance().UpdateCardEnchantSpecificData(ack.enchant_specific_data_list);
        PlayerUiPort& ui = PlayerUiPort::Get();
        ui.UnlockInput();
        ui.LoadPage("PAGE_CardEnchant", {card_idn});
      });
  // Nothing will answer a request that never left: the input must not stay locked.
  if (!sent) PlayerUiPort::Get().UnlockInput();
  return sent;
}

bool PlayerCardData::LoadCardPiecePage() {
  PlayerUiPort::Get().LockInput();
  const bool sent = PlayerNetwork::SendAwaited<C2G_CardPieceExtractionGuarantee,
                                               G2C_CardPieceExtractionGuaranteeAck>(
      C2G_CardPieceExtractionGuarantee{}, [](const G2C_CardPieceExtractionGuaranteeAck&) {
        PlayerUiPort& ui = PlayerUiPort::Get();
        ui.UnlockInput();
        ui.LoadPage("PAGE_CardPieceManagement", {});
      });
  if (!sent) PlayerUiPort::Get().UnlockInput();
  return sent;
}
