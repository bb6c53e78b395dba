/*
 * Lets the player mark several items of a host's list and sell them in one request. The host opens
 * the panel with two callbacks, one for the mode going on or off and one for a change of choice,
 * and asks IsContain when it draws its rows. Each toggle updates the list of chosen id pairs and
 * the gold total worked out from the player's current holdings. Confirming leads to Sell, which
 * locks input, sends the request that fits the sell type and closes the panel when the answer
 * arrives.
 */
#include "screens/inventory/UIManagementPackageSell.h"

#include <algorithm>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "base/UIColor.h"
#include "data/CardInfoManager.h"
#include "data/EquipmentInfoManager.h"
#include "data/GameItemInfoManager.h"
#include "data/UseItemInfoManager.h"
#include "kvl/data/Format.h"
#include "net/messages/CardMessages.h"
#include "net/messages/EquipmentMessages.h"
#include "player/PlayerCardData.h"
#include "player/PlayerEquipData.h"
#include "player/PlayerGameItemData.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerUseItemData.h"
#include "ui/POPUP_Message.h"
#include "ui/SoundPort.h"

void UIManagementPackageSell::Init(eSellType type) {
  mSellType = type;
  if (m_Icon) m_Icon->SetupPointIcon(ePOINT_TYPE::Gold);
  SetShow(false, nullptr, nullptr);
}

// Both directions start from an empty choice. The callbacks are replaced only when showing; a
// plain hide neither runs nor clears them, so the host is not told. Close is the way to hide and
// notify.
void UIManagementPackageSell::SetShow(bool show, std::function<void()> onOff,
                                      std::function<void()> refresh) {
  IsShow = show;
  mSellPackageList.clear();
  if (show) {
    if (m_SellPanel) m_SellPanel->set_alpha(1.0f);
    mOnOffCallback = std::move(onOff);
    mRefreshCallback = std::move(refresh);
    UpdateTotal();
    // Runs after IsShow is set, so a host that rebuilds its list in here already sees the panel as
    // open.
    if (mOnOffCallback) mOnOffCallback();
  } else if (m_SellPanel) {
    m_SellPanel->set_alpha(0.0f);
  }
  if (m_ToggleButton) m_ToggleButton->set_activeIndex(show ? 1 : 0);
  if (m_ToggleText) {
    const std::string text =
        GlobalData::GetLocalizeText(show ? "PackageSell_SellCancel" : "PackageSell_Sell");
    m_ToggleText->set_text(
        show ? UIColor::GetColorizePreSetString(text, UIColor::eCOLOR_PRE_SET::BeigeStrong) : text);
  }
}

void UIManagementPackageSell::Close() {
  SetShow(false, nullptr, nullptr);
  // The panel is hidden first, so the host's callback reads IsShow as false. Taking the callback
  // out with exchange makes it run once per opening, and a second Close finds nothing to call.
  if (std::function<void()> onOff = std::exchange(mOnOffCallback, nullptr)) onOff();
}

void UIManagementPackageSell::OnSellItemClicked(int32_t itemIdn, int32_t expandIdn) {
  // An entry is identified by both ids together, so a stack and an individual piece with the same
  // item id are separate choices.
  const auto found = std::find_if(
      mSellPackageList.begin(), mSellPackageList.end(),
      [&](const SellPackageIDNX& e) { return e.item_idn == itemIdn && e.expand_idn == expandIdn; });
  if (found != mSellPackageList.end()) {
    mSellPackageList.erase(found);
  } else {
    mSellPackageList.push_back({itemIdn, expandIdn});
  }
  // The choice is already changed at this point, so rows redrawn by the host get the new answer
  // from IsContain.
  if (mRefreshCallback) mRefreshCallback();
  UpdateTotal();
}

bool UIManagementPackageSell::IsContain(int32_t itemIdn, int32_t expandIdn) const {
  return std::any_of(
      mSellPackageList.begin(), mSellPackageList.end(),
      [&](const SellPackageIDNX& e) { return e.item_idn == itemIdn && e.expand_idn == expandIdn; });
}

void UIManagementPackageSell::UpdateTotal() {
  int64_t total = 0;
  for (const SellPackageIDNX& e : mSellPackageList) {
    switch (mSellType) {
      case eSellType::Equipment:
        if (const EquipmentInfo* row =
                EquipmentInfoManager::Instance().GetInfoByIntKey(e.item_idn)) {
          // An individual piece counts as one, while a stack counts as everything held. At a price
          // of 200, a stack of 3 adds 600 and one individual piece adds 200.
          const int64_t count =
              e.expand_idn != 0 ? 1 : PlayerEquipData::Instance().GetPossessionCount(e.item_idn);
          total += count * row->GoldPrice;
        }
        break;
      case eSellType::UseItem:
        if (const UseItemInfo* row = UseItemInfoManager::Instance().GetInfoByIntKey(e.item_idn)) {
          // Widened to 64 bits before the multiplication, so a large count times the price does
          // not overflow 32 bits.
          total += static_cast<int64_t>(PlayerUseItemData::Instance().GetUseItemCount(e.item_idn)) *
                   row->GoldPrice;
        }
        break;
      case eSellType::CardPiece: {
        const PlayerCardData& cards = PlayerCardData::Instance();
        const CardInfo* row = CardInfoManager::Instance().GetInfoByIntKey(e.item_idn);
        // The price of a card piece depends on the grade of its card. A card without a row, or a
        // grade without a config, adds nothing to the total.
        if (const CS_CardPieceConfig* config =
                row != nullptr ? cards.GetCardPieceConfig(row->Grade) : nullptr) {
          total += static_cast<int64_t>(config->sell_price) * cards.GetCardPieceCount(e.item_idn);
        }
        break;
      }
      case eSellType::GameItem:
        if (const GameItemInfo* row = GameItemInfoManager::Instance().GetInfoByIntKey(e.item_idn)) {
          total += static_cast<int64_t>(row->GoldPrice) *
                   PlayerGameItemData::Instance().GetItemCount(e.item_idn);
        }
        break;
      default:
        break;
    }
  }
  mSellPackageTotalGold = total;
  if (m_TotalPackageGold) m_TotalPackageGold->set_text(KVL::Format("{0:N0}", total));
}

void UIManagementPackageSell::OnSellClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  // Pressing sell with nothing chosen works as cancel: the mode closes and no popup opens.
  if (mSellPackageList.empty()) {
    Close();
    return;
  }
  engine::Ref<UIManagementPackageSell> self(this);
  POPUP_Message::OpenNoYesPopup(true, "PackageSell_confirm", [self](int btnId, const ValueArray&) {
    // Button 1 is the one that sells; another button leaves the panel and its choice as they were.
    // The Ref covers the panel being gone by the time the popup answers.
    if (self && btnId == 1) self->Sell();
  });
}

void UIManagementPackageSell::Sell() {
  GameMain* main = GameMain::Instance();
  if (main != nullptr) main->LockInput(false, true);
  engine::Ref<UIManagementPackageSell> self(this);
  // Copied now, so the completion message shows the total as it stood when the request went out,
  // whatever happens to the panel meanwhile.
  const int64_t total = mSellPackageTotalGold;
  // The generic parameter lets one handler serve the four acknowledgement types. Unlocking input
  // and showing the message do not depend on the panel still existing; closing it does.
  const auto done = [self, total](const auto&) {
    if (GameMain* m = GameMain::Instance()) m->UnlockInput();
    if (AlarmManager* alarms = AlarmManager::Instance())
      alarms->Show("PackageSell_Complete", KVL::Format("{0:N0}", total));
    if (self) self->Close();
  };
  bool sent = false;
  switch (mSellType) {
    case eSellType::Equipment: {
      C2G_EquipmentSellPackage request;
      for (const SellPackageIDNX& e : mSellPackageList) {
        // A stack is sent by its item id and an individual piece, whose expand id is negative, by
        // that id alone.
        if (e.expand_idn == 0) request.equipment_idn_list.push_back(e.item_idn);
        if (e.expand_idn < 0) request.expand_idn_list.push_back(e.expand_idn);
      }
      sent = PlayerNetwork::SendAwaited<C2G_EquipmentSellPackage, G2C_EquipmentSellPackageAck>(
          request, done);
      break;
    }
    case eSellType::UseItem: {
      C2G_UseItemSellPackage request;
      for (const SellPackageIDNX& e : mSellPackageList)
        request.useitem_idn_list.push_back(e.item_idn);
      sent = PlayerNetwork::SendAwaited<C2G_UseItemSellPackage, G2C_UseItemSellPackageAck>(request,
                                                                                           done);
      break;
    }
    case eSellType::CardPiece: {
      C2G_CardPieceSellPackage request;
      for (const SellPackageIDNX& e : mSellPackageList)
        request.cardpiece_idn_list.push_back(e.item_idn);
      sent = PlayerNetwork::SendAwaited<C2G_CardPieceSellPackage, G2C_CardPieceSellPackageAck>(
          request, done);
      break;
    }
    case eSellType::GameItem: {
      C2G_GameItemSellPackage request;
      for (const SellPackageIDNX& e : mSellPackageList) request.item_idn_list.push_back(e.item_idn);
      sent = PlayerNetwork::SendAwaited<C2G_GameItemSellPackage, G2C_GameItemSellPackageAck>(
          request, done);
      break;
    }
    default:
      break;
  }
  // No answer will come for a request that was not sent, so the input lock is released here. A
  // sell type without a request also ends up here, since sent stays false.
  if (!sent && main != nullptr) main->UnlockInput();
}
