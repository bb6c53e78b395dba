/*
 * Draws the product side of the shop page: the scrolling tiles, the time left, the paid list
 * refresh, slot unlocking and the mileage gauges. Init wires the scroll and the PlayerData
 * callbacks once; after that Refresh takes the selected shop from the page and the other methods
 * work from that stored selection. Rows are filled through SetupRow with the source that RowCount
 * counted, so the two must agree for each shop type. Update runs the arrows and, about once a
 * second, the timer, which closes an expired shop and asks the page for a new list.
 */
#include "screens/shop/UIPAGEShopProductBaseMode.h"

#include <string>

#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "engine/time/Time.h"
#include "net/messages/EnumInfo.h"
#include "net/messages/ShopMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerGachaShopData.h"
#include "player/PlayerMileageData.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerShopData.h"
#include "screens/gacha/GachaShell.h"
#include "screens/gacha/POPUP_PurchaseMileageProduct.h"
#include "screens/gacha/UIPageGachaShopMileagePoint.h"
#include "screens/shop/PAGE_Shop.h"
#include "screens/shop/UIPageShopProductContent.h"
#include "ui/POPUP_Message.h"
#include "ui/SoundPort.h"
#include "ui/TooltipManager.h"

namespace {

// The gacha goods of a group type, in the goods list's order.
std::vector<const CS_GachaShopGoods*> GoodsOfGroup(eGACHA_GROUP_TYPE group) {
  // The pointers lead into mGachaShopGoodsList and hold only while that list is unchanged, so the
  // callers build this list anew for each use and do not keep it.
  std::vector<const CS_GachaShopGoods*> list;
  for (const CS_GachaShopGoods& goods : PlayerGachaShopData::Instance().mGachaShopGoodsList) {
    if (goods.group_type == group) list.push_back(&goods);
  }
  return list;
}

}  // namespace

// Can be null, for instance before Init, so callers test the result.
PAGE_Shop* UIPAGEShopProductBaseMode::Page() const {
  return engine::AsComponent<PAGE_Shop>(mPageShop.get());
}

void UIPAGEShopProductBaseMode::Init(PAGE_Shop* page) {
  mPageShop = page;
  m_Root->gameObject().SetActive(true);
  // The callbacks below are kept by the scroll and by PlayerData and may run after this object is
  // gone. They hold this reference instead of a bare this and test it before use.
  engine::Ref<UIPAGEShopProductBaseMode> self(this);
  // Starts with no rows; Refresh sets the real count. The three callbacks that follow prepare new
  // tiles, release them, and fill the rows marked as needing it.
  m_ProductScroll->Init<UIPageShopProductContent>(
      0,
      [self](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          auto* tile = row->ItemComponent<UIPageShopProductContent>();
          if (tile == nullptr) continue;
          tile->Init(
              [self](UIPageShopProductContent& tapped) {
                if (!self || tapped.Product() == nullptr) return;
                // The shop is read at the tap and not when the tile is made, because the same
                // tiles serve whichever shop is selected later. Without a selection the type None
                // and the number 0 are passed.
                const CS_ItemShop* shop = self->mCurrentSelectedShopData;
                PlayerData::Instance().OnShopPurchaseGoods(
                    shop ? shop->shop_type : eITEM_SHOP_TYPE::None, shop ? shop->tbl_shop_idn : 0,
                    *tapped.Product());
              },
              [self](const CS_ItemShopProduct& product) {
                if (self) self->OnUnlockConfirmed(product);
              });
        }
      },
      [](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* tile = row->ItemComponent<UIPageShopProductContent>()) tile->UnInit();
        }
      },
      [self](UIDraggablePanel2::Rows rows) {
        if (!self) return;
        for (DP2ListItemBase* row : rows) {
          // Rows that are still up to date are skipped. The mark is cleared after the tile was
          // filled, so a row without a tile keeps it.
          if (!row->NeedRefresh) continue;
          auto* tile = row->ItemComponent<UIPageShopProductContent>();
          if (tile == nullptr) continue;
          self->SetupRow(*tile, row->Index());
          if (row->Target) row->Target->set_name("Product_" + std::to_string(row->Index()));
          row->NeedRefresh = false;
        }
      });
  // The mileage parts are hidden by alpha until InitGachaMileage knows whether there is anything
  // to show.
  m_PurchaseMileageProductButton->set_alpha(0.0f);
  m_MileagNoneWidget->set_alpha(0.0f);
  m_MileagePoint_One->Root().set_alpha(0.0f);
  for (const auto& gauge : m_MileagePoint_Two) gauge->Root().set_alpha(0.0f);
  m_MileageHelp->set_alpha(0.0f);
  m_WithRefreshRoot->gameObject().SetActive(false);
  m_WithoutRefreshRoot->gameObject().SetActive(false);
  PlayerData& player = PlayerData::Instance();
  // PlayerData reports through these three members, and assigning one replaces what was there, so
  // the latest mode to run Init is the one that hears purchases, mileage changes and list changes.
  player.OnShopPlaySoldOutCallback = [self](eItemShopPurchaseResult result, eITEM_SHOP_TYPE type,
                                            int32_t idn, int32_t product,
                                            const std::optional<CS_ItemShopBuyData>& buy) {
    if (self) self->PlaySoldOut(result, type, idn, product, buy);
  };
  player.OnShopMileageRefreshCallback = [self] {
    if (self) self->RefreshMileagePoint();
  };
  player.OnShopListRefreshCallback = [self] {
    if (self) self->RefreshProductScroll();
  };
}

void UIPAGEShopProductBaseMode::UnInit() {
  for (const auto& gauge : mMileagePointList) {
    if (gauge) gauge->UnInit();
  }
  mMileagePointList.clear();
}

void UIPAGEShopProductBaseMode::SetHide() {
  m_Root->gameObject().SetActive(false);
}

// The included gacha, equipment and gold shops do not sell from their own product_list: their rows
// come from the gacha goods or the page's gold prices. A new type with its own source needs a case
// here and in SetupRow.
int UIPAGEShopProductBaseMode::RowCount() const {
  const CS_ItemShop* shop = mCurrentSelectedShopData;
  if (shop == nullptr) return 0;
  switch (shop->shop_type) {
    case eITEM_SHOP_TYPE::CIncludeGacha:
      return static_cast<int>(GoodsOfGroup(eGACHA_GROUP_TYPE::Card).size());
    case eITEM_SHOP_TYPE::CIncludeEquipment:
      return static_cast<int>(GoodsOfGroup(eGACHA_GROUP_TYPE::Equipment).size());
    case eITEM_SHOP_TYPE::CIncludeGold:
      return Page() ? static_cast<int>(Page()->GoldPriceDataList().size()) : 0;
    default:
      return static_cast<int>(shop->product_list.size());
  }
}

void UIPAGEShopProductBaseMode::SetupRow(UIPageShopProductContent& tile, int index) {
  const CS_ItemShop* shop = mCurrentSelectedShopData;
  // A row can be filled after the selection or its list has changed. The index is therefore
  // checked against the current source here and in each branch: with three goods, 0 to 2 are drawn
  // and 3 is left alone.
  if (shop == nullptr || index < 0) return;
  switch (shop->shop_type) {
    case eITEM_SHOP_TYPE::CIncludeGacha:
    case eITEM_SHOP_TYPE::CIncludeEquipment: {
      const auto goods = GoodsOfGroup(shop->shop_type == eITEM_SHOP_TYPE::CIncludeGacha
                                          ? eGACHA_GROUP_TYPE::Card
                                          : eGACHA_GROUP_TYPE::Equipment);
      if (index >= static_cast<int>(goods.size())) return;
      tile.SetupGachaProduct(shop->shop_type, *goods[index], [](const CS_GachaShopGoods& tapped) {
        PlayerData::Instance().GachaPurchaseExecute(tapped, 0, 0, std::nullopt);
      });
      return;
    }
    case eITEM_SHOP_TYPE::CIncludeGold: {
      const PAGE_Shop* page = Page();
      if (page == nullptr || index >= static_cast<int>(page->GoldPriceDataList().size())) return;
      tile.SetupPointProduct(shop->shop_type, ePOINT_TYPE::Gold, page->GoldPriceDataList()[index]);
      return;
    }
    default:
      if (index >= static_cast<int>(shop->product_list.size())) return;
      tile.SetupProduct(shop->shop_type, shop->tbl_shop_idn, shop->product_list[index]);
      return;
  }
}

// The selection must be stored before the scroll is refreshed, since both RowCount and the filling
// of rows read it. With no shop selected the scroll is emptied and the headers stay as they are.
void UIPAGEShopProductBaseMode::Refresh() {
  mCurrentLeaveTimeText = m_WithRefreshSellerLeaveTime;
  PAGE_Shop* page = Page();
  mCurrentSelectedShopData = page != nullptr ? page->GetCurrentSelectedShop(false) : nullptr;
  m_ProductScroll->Refresh(RowCount());
  // -1 matches neither 0 nor 1, so the next Update sets both arrows even if their state is the
  // same as before.
  tmpLastShouldMove = {-1, -1};
  const CS_ItemShop* shop = mCurrentSelectedShopData;
  if (shop == nullptr) return;
  // These two shops show a fixed text in place of a countdown.
  if (shop->shop_type == eITEM_SHOP_TYPE::CIncludeEquipment) {
    m_WithoutRefreshLeaveTime->set_text(
        GlobalData::GetLocalizeText("PAGE_Shop_LeftTime_CIncludeEquipment"));
  } else if (shop->shop_type == eITEM_SHOP_TYPE::CIncludeGold) {
    m_WithoutRefreshLeaveTime->set_text(
        GlobalData::GetLocalizeText("PAGE_Shop_LeftTime_CIncludeGold"));
  }
  switch (shop->shop_type) {
    case eITEM_SHOP_TYPE::CIncludeGacha:
      m_WithRefreshRoot->gameObject().SetActive(false);
      m_WithoutRefreshRoot->gameObject().SetActive(false);
      ShowGachaMileage(true);
      return;
    case eITEM_SHOP_TYPE::CIncludeGold:
    case eITEM_SHOP_TYPE::CIncludeEquipment:
      m_WithoutRefreshRoot->gameObject().SetActive(true);
      m_WithRefreshRoot->gameObject().SetActive(false);
      ShowGachaMileage(false);
      return;
    default:
      // A shop that can be refreshed uses the header with the refresh controls, another shop the
      // plain one. The timer's target label is switched along with it, so that TickTimer writes to
      // the header in view.
      m_WithRefreshRoot->gameObject().SetActive(shop->refresh_data.has_value());
      m_WithoutRefreshRoot->gameObject().SetActive(!shop->refresh_data.has_value());
      if (!shop->refresh_data) mCurrentLeaveTimeText = m_WithoutRefreshLeaveTime;
      ShowGachaMileage(false);
      // Makes the next Update write the time at once; otherwise the previous shop's text could
      // stand for up to a second.
      mCheckSecondsForceUpdate = true;
      return;
  }
}

void UIPAGEShopProductBaseMode::Update() {
  const int head = m_ProductScroll->HeadIDX();
  // The first entry tells whether there is more after the shown part, the second whether there is
  // more before it. With 10 items and maxCol 4, head 2 gives 6 < 10 and shows the first arrow,
  // while head 6 gives 10 < 10 and hides it.
  const std::array<bool, 2> now{head + m_ProductScroll->maxCol() < m_ProductScroll->ItemMaxCount(),
                                head > 0};
  for (size_t i = 0; i < 2; ++i) {
    const int state = now[i] ? 1 : 0;
    // Acting on a change alone keeps the tween running; restarting it each frame would hold it at
    // its beginning.
    if (tmpLastShouldMove[i] == state) continue;
    m_ProductArrows[i]->set_alpha(now[i] ? 1.0f : 0.0f);
    if (now[i]) {
      m_ProductArrowTweens[i]->ResetToBeginning();
      m_ProductArrowTweens[i]->PlayForward();
    } else {
      m_ProductArrowTweens[i]->set_enabled(false);
    }
    tmpLastShouldMove[i] = state;
  }
  // Unscaled time keeps the countdown going when the game's time scale is changed or zero.
  tmpCheckSeconds += engine::Time::unscaledDeltaTime();
  if (tmpCheckSeconds < 1.0f && !mCheckSecondsForceUpdate) return;
  tmpCheckSeconds = 0.0f;
  mCheckSecondsForceUpdate = false;
  TickTimer();
}

void UIPAGEShopProductBaseMode::TickTimer() {
  const CS_ItemShop* shop = mCurrentSelectedShopData;
  if (shop == nullptr) return;
  const int type = static_cast<int>(shop->shop_type);
  // Types outside 1 to 50 have no countdown and do not expire here.
  if (type < 1 || type > 50) return;
  KVL::DateTime target = shop->close_time;
  bool endText = false;
  // The nearer date counts. A shop that closes in 2 hours and ends in 2 days counts down to the
  // close; if the end is at or before the close, it counts down to the end and says so with
  // another text.
  if (!(shop->end_time > shop->close_time)) {
    target = shop->end_time;
    endText = true;
  }
  const std::string name = ToName(shop->shop_type);
  const KVL::DateTime now = TolvTime::REAL_TIME();
  const std::string left = TolvTime::Parser(target - now, false);
  std::string key;
  if (endText) {
    key = "PAGE_Shop_EndTime_" + name;
    // The end text falls back to a default for types without their own; the text for the time left
    // has no such fallback.
    if (!GlobalData::LocalizeTextContain(key)) key = "PAGE_Shop_EndTime_Default";
  } else {
    key = "PAGE_Shop_LeftTime_" + name;
  }
  if (mCurrentLeaveTimeText) {
    mCurrentLeaveTimeText->set_text(GlobalData::GetLocalizeText("PAGE_Shop_Alarm_" + name) +
                                    GlobalData::GetLocalizeText(key, left));
  }
  // At exactly the target time the shop still counts as open.
  if (!(now > target)) return;
  // Asked once per expiry: the shown list keeps the shop until the answer rebuilds it.
  if (mExpiredShopType == shop->shop_type && mExpiredShopIdn == shop->tbl_shop_idn) return;
  // Noted before the calls below, so a tick that comes while the new list is awaited returns above
  // instead of asking again.
  mExpiredShopType = shop->shop_type;
  mExpiredShopIdn = shop->tbl_shop_idn;
  // shop is not read after this call, which changes the model's shops and so may affect the data
  // it points to.
  PlayerShopData::Instance().CloseShop(shop->shop_type, shop->tbl_shop_idn);
  if (PAGE_Shop* page = Page()) page->RefreshItemShop();
}

void UIPAGEShopProductBaseMode::ShopRefreshClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  const CS_ItemShop* shop = mCurrentSelectedShopData;
  if (shop == nullptr || !shop->refresh_data) return;
  const CS_ItemShopRefreshData& refresh = *shop->refresh_data;
  // With 3 of 3 refreshes used the player gets the toast and no popup; with 1 of 3 used the popup
  // names 2 as left.
  if (refresh.refresh_count >= refresh.refresh_max) {
    gacha_shell::Toast("PAGE_Shop_NotEnoughRefreshCount");
    return;
  }
  // Type, number and cost are copied because the popup stays open for as long as the player likes,
  // and the selected shop may change or go meanwhile.
  const eITEM_SHOP_TYPE type = shop->shop_type;
  const int32_t idn = shop->tbl_shop_idn;
  const CS_RewardData cost = refresh.refresh_item;
  engine::Ref<UIPAGEShopProductBaseMode> self(this);
  POPUP_Message::OpenPopup(
      GlobalData::GetLocalizeText("PAGE_Shop_RefreshMessage",
                                  refresh.refresh_max - refresh.refresh_count),
      &cost,
      {PopupMessageButton(0, "ico_cancel", "POPUP_Cancel", true),
       PopupMessageButton(1, "ico_ok", "POPUP_OK", true)},
      [self, type, idn, cost](int button, const ValueArray&) {
        if (button != 1) return;
        // Confirming is not enough: the request goes out after the check of the cost has also
        // answered 1.
        PlayerData::Instance().CheckEnoughReward(
            cost,
            [self, type, idn](int answer) {
              if (answer != 1) return;
              C2G_ItemShopRefresh request;
              request.shop_type = type;
              request.tbl_shop_idn = idn;
              // Locked before sending, so that the answer finds a lock to release. A request that
              // could not be sent gets no answer, which is why the lock is released below in that
              // case.
              gacha_shell::LockInput();
              const bool sent =
                  PlayerNetwork::SendAwaited<C2G_ItemShopRefresh, G2C_ItemShopRefreshAck>(
                      request, [self](const G2C_ItemShopRefreshAck& ack) {
                        // Released before the page is looked up, because the input must come back
                        // even when this screen has gone.
                        gacha_shell::UnlockInput();
                        PAGE_Shop* page = self ? self->Page() : nullptr;
                        if (page == nullptr) return;
                        // If the shop closed meanwhile, the page's list is rebuilt first, so that
                        // Refresh does not draw from the old one.
                        if (ack.is_closed) page->CreateShopData();
                        page->Refresh();
                      });
              if (!sent) gacha_shell::UnlockInput();
            },
            ePointMixDisableContents::ShopPurchase, false);
      });
}

// Runs after the player confirmed the unlock on a tile. The shop is the one selected now, and
// without one nothing is sent.
void UIPAGEShopProductBaseMode::OnUnlockConfirmed(const CS_ItemShopProduct& product) {
  const CS_ItemShop* shop = mCurrentSelectedShopData;
  if (shop == nullptr) return;
  C2G_ItemShopUnLockSlot request;
  request.shop_type = shop->shop_type;
  request.tbl_shop_idn = shop->tbl_shop_idn;
  request.unlock_product_idx = product.product_idx;
  gacha_shell::LockInput();
  engine::Ref<UIPAGEShopProductBaseMode> self(this);
  const bool sent = PlayerNetwork::SendAwaited<C2G_ItemShopUnLockSlot, G2C_ItemShopUnLockSlotAck>(
      request, [self](const G2C_ItemShopUnLockSlotAck& ack) {
        if (self) self->OnUnlockAnswer(ack);
      });
  if (!sent) gacha_shell::UnlockInput();
}

void UIPAGEShopProductBaseMode::OnUnlockAnswer(const G2C_ItemShopUnLockSlotAck& ack) {
  gacha_shell::UnlockInput();
  if (ack.result != eSHOP_UNLOCK_SLOT_ERROR::Success) {
    // The slot did not open: the lock record stays, the player is told and the list reloads.
    gacha_shell::Toast("PAGE_Shop_UnLockResult_" + ToName(ack.result));
    if (PAGE_Shop* page = Page()) page->RefreshItemShop();
    return;
  }
  // Nothing is written to the model here; the tiles are drawn again from the shop data as it
  // stands.
  Refresh();
}

// Searches the scroll's rows and not the product list, so a product without a row gives null.
// Tiles that carry no product are passed over.
UIPageShopProductContent* UIPAGEShopProductBaseMode::FindTile(int32_t product_idx) const {
  for (DP2ListItemBase* row : m_ProductScroll->GetList()) {
    auto* tile = row->ItemComponent<UIPageShopProductContent>();
    if (tile != nullptr && tile->Product() != nullptr &&
        tile->Product()->product_idx == product_idx)
      return tile;
  }
  return nullptr;
}

void UIPAGEShopProductBaseMode::PlaySoldOut(eItemShopPurchaseResult result,
                                            eITEM_SHOP_TYPE shop_type, int32_t tbl_shop_idn,
                                            int32_t product_idx,
                                            const std::optional<CS_ItemShopBuyData>& buy_data) {
  const CS_ItemShop* shop = mCurrentSelectedShopData;
  // The answer to a purchase may arrive after the player moved to another shop, where the same
  // product index can mean something else. Type and number must both match before a tile is
  // touched.
  if (shop == nullptr || shop->shop_type != shop_type || shop->tbl_shop_idn != tbl_shop_idn) return;
  if (UIPageShopProductContent* tile = FindTile(product_idx))
    tile->CheckSoldout(result, buy_data, true);
}

void UIPAGEShopProductBaseMode::InitGachaMileage() {
  const PlayerMileageData& mileage = PlayerMileageData::Instance();
  const auto& shops = mileage.MileagePointShopList();
  if (!mileage.UseMileageSystem() || shops.empty()) {
    m_MileagNoneWidget->set_alpha(1.0f);
    return;
  }
  // May be called again: until there are mileage shops the notice for none is shown and the flag
  // stays unset, so a later call can still set up the gauges. Once set up, they are not
  // initialised twice.
  if (mIsMileagePointInit) return;
  mIsMileagePointInit = true;
  m_MileagNoneWidget->set_alpha(0.0f);
  m_MileageHelp->set_alpha(1.0f);
  m_PurchaseMileageProductButton->set_alpha(1.0f);
  mMileagePointList.clear();
  // A single mileage shop gets the gauge made for one, more than one the group in
  // m_MileagePoint_Two.
  if (shops.size() == 1) {
    mMileagePointList.push_back(m_MileagePoint_One);
  } else {
    mMileagePointList.assign(m_MileagePoint_Two.begin(), m_MileagePoint_Two.end());
  }
  // Stops at the shorter of the two lists, so a gauge without a shop stays hidden and a shop
  // without a gauge is not shown.
  for (size_t i = 0; i < mMileagePointList.size() && i < shops.size(); ++i) {
    mMileagePointList[i]->Root().set_alpha(1.0f);
    mMileagePointList[i]->Init(shops[i].mileage_idn);
  }
}

void UIPAGEShopProductBaseMode::ShowGachaMileage(bool show) {
  const float alpha = show ? 1.0f : 0.0f;
  // An empty list means that InitGachaMileage found nothing to set up, so the notice for none is
  // switched in place of the gauges.
  if (mMileagePointList.empty()) {
    m_MileagNoneWidget->set_alpha(alpha);
    return;
  }
  for (const auto& gauge : mMileagePointList) {
    gauge->Root().set_alpha(alpha);
    // Hidden gauges are not refreshed; they catch up when they are next shown.
    if (show) gauge->Refresh();
  }
  m_PurchaseMileageProductButton->set_alpha(alpha);
}

void UIPAGEShopProductBaseMode::RefreshMileagePoint() {
  for (const auto& gauge : mMileagePointList) {
    if (gauge) gauge->Refresh();
  }
}

void UIPAGEShopProductBaseMode::OnPurchaseMileageProductClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  engine::Ref<UIPAGEShopProductBaseMode> self(this);
  POPUP_PurchaseMileageProduct::OpenPopup(PlayerMileageData::Instance().MileagePointShopList(),
                                          [self](int, const ValueArray&) {
                                            // The gauges are read again whichever button closed
                                            // the popup, since points may have been spent in it.
                                            if (self) self->RefreshMileagePoint();
                                          });
}

void UIPAGEShopProductBaseMode::OnMileageHelpClicked() {
  if (PAGE_Shop* page = Page()) page->OnGachaMileageHelpTooTipClicked();
}

// Fills the rows again with the item count unchanged and without asking the page for its
// selection. A list that has grown or shrunk needs Refresh instead.
void UIPAGEShopProductBaseMode::RefreshProductScroll() {
  m_ProductScroll->Refresh(m_ProductScroll->ItemMaxCount());
  tmpLastShouldMove = {-1, -1};
}
