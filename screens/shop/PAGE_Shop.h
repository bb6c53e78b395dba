#pragma once
// PAGE_Shop: the item shops the server opened for the account, with the built-in card gacha,
// equipment gacha and gold shops where the server switches them on. The page asks for the shop
// list on every begin, builds the shown list from the model (built-ins first among equal orders,
// then the cached shops, padded with empty fillers up to the product list's columns), picks its
// display mode once on the first answer and re-selects the shop after every change. Buying runs
// through the player model and POPUP_PurchaseItem.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "net/messages/CS_ItemShop.h"
#include "net/messages/CS_PointChargePriceData.h"
#include "screens/gacha/Dialogue_Gacha.h"
#include "screens/shop/UIPageShopSellerMode.h"
#include "ui/PageBase.h"

struct G2C_ItemShopOpenAck;

class PAGE_Shop : public PageBase, public GachaGuideTarget {
  ENGINE_COMPONENT(PAGE_Shop, PageBase)

 public:
  static constexpr const char* kPageName = "PAGE_Shop";
  static constexpr int kTalkScene = 9904;

  engine::Ref<UIPageShopSellerMode> m_SellerMode;
  // The banner mode; the seller mode serves while the layout has none.
  engine::Ref<UIPAGEShopProductBaseMode> m_BannerMode;
  ENGINE_REFS(m_SellerMode)
  ENGINE_OPTIONAL_REFS(m_BannerMode)

  // ---- the life cycle
  engine::Task PostInit() override;
  void UnInit() override;
  void Refresh() override;
  void Begin() override;
  ValueArray ConvertShortcutParams(std::string_view parameter) override;
  void RunShortcutParam(std::string_view parameter) override;

  // ---- the shop list
  void RefreshItemShop();
  void OnItemShopOpenAnswer();
  void CreateShopData();
  void UpdateGoldPriceList();
  // The first shown shop that is the same shop (built-ins by type alone); null for none.
  CS_ItemShop* GetItemShop(eITEM_SHOP_TYPE type, int32_t tbl_shop_idn);
  CS_ItemShop* GetCurrentSelectedShop(bool recalculate);
  void OnClickedSeller(const CS_ItemShop* shop);
  void OnClickedSeller(eITEM_SHOP_TYPE type, int32_t tbl_shop_idn) {
    OnClickedSeller(GetItemShop(type, tbl_shop_idn));
  }
  // Selects the built-in card gacha shop when it is shown.
  void GachaDialogue_SetGacha();
  // The tutorial's row: with focus the product list scrolls to the goods of that gacha type and
  // nothing is returned; without, the first shown row of that gacha type, or null.
  engine::GameObject* GachaDialogue_GetDialogueBtn(int32_t gacha_type, bool focus);
  // The gacha tutorial's row: with focus the card gacha shop is selected first.
  engine::GameObject* GetDialogueBtn(int32_t gacha_type, bool is_focus) override;
  void OnGachaMileageHelpTooTipClicked();

  // ---- read access
  const std::vector<std::shared_ptr<CS_ItemShop>>& CS_ItemShop_List() const {
    return mCS_ItemShop_List;
  }
  const std::vector<CS_PointChargePriceData>& GoldPriceDataList() const {
    return mGoldPriceDataList;
  }
  UIPAGEShopProductBaseMode* CurrentMode() const { return mCurrentMode.get(); }
  // Shortcut text "TYPE|IDN": the type by name or number (None when unreadable), the number (0).
  static void ParseShortcut(std::string_view parameter, eITEM_SHOP_TYPE& type,
                            int32_t& tbl_shop_idn);

 private:
  // The gold charge configuration has a reset time that has passed.
  static bool GoldNeedsReset();
  void RequestGoldConfig(bool thenRebuildGold);
  void MainRefresh();
  void SelectPending();

  engine::Ref<UIPAGEShopProductBaseMode> mCurrentMode;
  // Shared entries, so a filler can be the same object repeated and a selection survives a
  // re-sort by identity.
  std::vector<std::shared_ptr<CS_ItemShop>> mCS_ItemShop_List;
  std::shared_ptr<CS_ItemShop> mCurrentSelectedShopData;
  eITEM_SHOP_TYPE mSelectShopTypeInstant = eITEM_SHOP_TYPE::None;
  int32_t mSelectShopIDNInstant = 0;
  std::vector<CS_PointChargePriceData> mGoldPriceDataList;
};

void RegisterPAGE_ShopTemplate();
