#pragma once
// PAGE_GachaShop: the gacha shop. A banner strip that turns by itself every 10 s (one dot per
// banner), the list of gacha goods (one UIPageGachaShopGoodsContent per goods, in the server's
// order) and, while the server runs the mileage system, one or two mileage gauges with the mileage
// product button and a help button. The page asks the server for the shop each time it begins and
// shows the lists from the answer.
//
// A tap on a goods row draws through the account model's draw road (PlayerData: the price, the
// confirmation in POPUP_GachaShopPurchase, C2G_GachaShop, the result popup chosen by the answer and
// the continue draw); the page adds its own part: no new draw while a result popup is open
// (IsButtonLock), the rows drawn again and the tutorial told when an answer brings products, the
// page loaded again through the relay page when the server says the shop changed, and the gauges
// refreshed after each draw.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIWidget.h"
#include "kvl/data/DateTime.h"
#include "net/messages/CS_GachaShopBanner.h"
#include "net/messages/CS_GachaShopGoods.h"
#include "screens/gacha/Dialogue_Gacha.h"
#include "screens/gacha/UIPageGachaShopDot.h"
#include "screens/gacha/UIPageGachaShopMileagePoint.h"
#include "ui/PageBase.h"
#include "ui/UIDraggablePanel2.h"

struct G2C_GachaShopAck;
struct G2C_GachaShopInfoGetAck;

class PAGE_GachaShop : public PageBase, public GachaGuideTarget {
  ENGINE_COMPONENT(PAGE_GachaShop, PageBase)

 public:
  static constexpr const char* kPageName = "PAGE_GachaShop";
  static constexpr int BANNER_NEXT_TIME_SECOND = 10;
  static constexpr int DIALOGUE_GACHA_TYPE = 9001;
  static constexpr const char* BANNER_PATH = "gachabanner";

  engine::Ref<UIDraggablePanel2> m_BannerList;
  engine::Ref<UIDraggablePanel2> m_GoodsList;
  engine::Ref<UIGrid> m_DotGrid;
  engine::Ref<UIPageGachaShopDot> m_DotTemplate;
  engine::Ref<UIWidget> m_NoMileage;
  engine::Ref<UIPageGachaShopMileagePoint> m_MileageOne;
  std::array<engine::Ref<UIPageGachaShopMileagePoint>, 2> m_MileageTwo;
  engine::Ref<UIWidget> m_MileageProductButton;
  engine::Ref<UIWidget> m_HelpButton;
  ENGINE_REFS(m_BannerList, m_GoodsList, m_DotGrid, m_DotTemplate, m_NoMileage, m_MileageOne,
              m_MileageTwo, m_MileageProductButton, m_HelpButton)
  ENGINE_OPTIONAL_REFS(mDotsList, mMileagePointList)
  ENGINE_METHODS(OnPurchaseMileageProductClicked, OnHelpTooTipClicked)

  // ---- the life cycle
  engine::Task PostInit() override;
  void Begin() override;
  void Refresh() override;
  void UnInit() override;
  // The shop's answer to the page's request: the lists from the model, the dots and the gauges.
  void OnInfoAnswer(const G2C_GachaShopInfoGetAck& ack);

  // ---- the draw, the tutorial and the widgets' calls
  // True when the purchase popup opened.
  bool GachaPurchase(int32_t gacha_type, int32_t continue_count, int32_t continue_price);
  // The list row that shows the first goods of the type (scrolled to the head first when focus).
  engine::GameObject* GetDialogueBtn(int32_t gacha_type, bool is_focus) override;
  void RefreshMileagePoint();
  void BannerSwipeChangeIndex(int index, bool begin, bool finished);
  void OnDotClicked(int index);
  void OnPurchaseMileageProductClicked();
  void OnHelpTooTipClicked();

  // True while a draw result popup is open.
  bool IsButtonLock = false;

  // ---- read access
  const std::vector<CS_GachaShopBanner>& BannerList() const { return mBannerList; }
  const std::vector<CS_GachaShopGoods>& GoodsList() const { return mGoodsList; }
  const std::vector<engine::Ref<UIPageGachaShopDot>>& DotsList() const { return mDotsList; }
  const std::vector<engine::Ref<UIPageGachaShopMileagePoint>>& MileagePointList() const {
    return mMileagePointList;
  }
  KVL::DateTime LastBannerMoveTime() const { return mLastBannerMoveTime; }
  // The gacha shop page now shown, or null.
  static PAGE_GachaShop* Current();

 protected:
  void LateUpdate() override;

 private:
  void OnDrawAnswer(const G2C_GachaShopAck& ack);
  void SetupDots();
  void SetupMileage();
  void RegisterDrawCallbacks();

  std::vector<CS_GachaShopBanner> mBannerList;
  std::vector<CS_GachaShopGoods> mGoodsList;
  std::vector<engine::Ref<UIPageGachaShopDot>> mDotsList;
  std::vector<engine::Ref<UIPageGachaShopMileagePoint>> mMileagePointList;
  KVL::DateTime mLastBannerMoveTime = KVL::DateTime::MinValue();
};

void RegisterPAGE_GachaShopTemplate();
