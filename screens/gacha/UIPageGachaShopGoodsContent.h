#pragma once
// UIPageGachaShopGoodsContent: one gacha goods as a row: its name, icon and description, the limit
// line (draws left in the cycle, or the countdown to the next cycle), the free-draw line (free
// draws left today, or the countdown to the next free draw), the price with its discount prefix and
// the cool-down bar, and the detail button. The row reads the gacha model and the server clock
// only; it checks its timers once a second (unscaled) and draws again when one runs out or the date
// changes.
//
//   row.Init(handler);                 // once, when the list makes the row
//   row.Setup(goods);                  // for every goods shown
//   row.UnSet();                       // when a tile that reuses the row shows something else
//   row.UnInit();                      // when the list removes the row
//
// A tap passes the goods to the purchase handler only while the purchase is enabled (no limit used
// up). The detail button asks the server for the product detail (cards) or opens the reward list
// (mixed goods).
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISpriteMulti.h"
#include "engine/ui/UITweener.h"
#include "engine/ui/UIWidget.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "kvl/data/DateTime.h"
#include "net/messages/CS_GachaShopGoods.h"
#include "ui/UIDisable.h"
#include "ui/UIIcon.h"

struct G2C_GachaProductDetailGetAck;

class UIPageGachaShopGoodsContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIPageGachaShopGoodsContent, engine::Behaviour)

 public:
  using delegatePurchase = std::function<void(const CS_GachaShopGoods& goods)>;

  // ---- layout ----
  engine::Ref<UILabel> m_Title;
  engine::Ref<WQYarrow_ImageLoader> m_Icon;
  engine::Ref<UIGrid> m_LineGrid;  // the limit, description and information lines
  engine::Ref<UILabel> m_LimitText;
  engine::Ref<UILabel> m_DescriptionText;
  engine::Ref<UILabel> m_InfoText;
  engine::Ref<UIWidget> m_DescriptionBG;
  engine::Ref<UILabel> m_PriceText;
  engine::Ref<UIIcon> m_PriceIcon;
  engine::Ref<UIDisable> m_PriceDisable;  // greys the price
  engine::Ref<UIWidget> m_CooltimeRoot;
  engine::Ref<UIProgressBar> m_CooltimeBar;
  engine::Ref<UISpriteMulti> m_CooltimeForeground;
  engine::Ref<UISpriteMulti> m_CooltimeIcon;
  engine::Ref<UITweener> m_CooltimeIconTween;
  engine::Ref<UILabel> m_CooltimeText;
  engine::Ref<UIWidget> m_DetailButton;
  ENGINE_REFS(m_Title, m_Icon, m_LineGrid, m_LimitText, m_DescriptionText, m_InfoText,
              m_DescriptionBG, m_PriceText, m_PriceIcon, m_PriceDisable, m_CooltimeRoot,
              m_CooltimeBar, m_CooltimeText, m_DetailButton)
  ENGINE_OPTIONAL_REFS(m_CooltimeForeground, m_CooltimeIcon, m_CooltimeIconTween)
  ENGINE_METHODS(OnPurchaseClicked, OnClick, OnShowGachaListClicked)

  void Init(delegatePurchase purchase_handler);
  void Setup(const CS_GachaShopGoods& goods);
  void Setup(const CS_GachaShopGoods& goods, delegatePurchase purchase_handler);
  void UnSet();
  void UnInit();
  void Refresh();
  void UpdateCooltime();

  void OnPurchaseClicked();
  void OnClick() { OnPurchaseClicked(); }
  void OnShowGachaListClicked();

  // ---- state ----
  const std::optional<CS_GachaShopGoods>& GachaGoods() const { return mGachaGoods; }
  bool EnablePurchase() const { return mEnablePurchase; }
  bool IsFreeGachaTimer() const { return mIsFreeGachaTimer; }
  bool IsLimitedGachaTimer() const { return mIsLimitedGachaTimer; }
  bool HasCooltimeWindow() const { return mHasResetTime; }
  bool PriceGreyed() const { return m_PriceDisable && m_PriceDisable->IsDisabled(); }
  // The part of the cool-down window gone by at now, 0 to 1; a window of no length is over.
  static float CooltimeFraction(KVL::DateTime begin, KVL::DateTime end, KVL::DateTime now);

 protected:
  void Update() override;

 private:
  void ShowPriceGrey(bool grey);
  void CloseCooltime();
  std::string LeftFreeCountText() const;
  std::string LeftFreeTimeText(KVL::DateTime now) const;
  std::string LimitCountdownText(KVL::DateTime now) const;
  static void OnProductDetailAnswer(const engine::Ref<UIPageGachaShopGoodsContent>& row,
                                    const G2C_GachaProductDetailGetAck& ack);

  std::optional<CS_GachaShopGoods> mGachaGoods;
  delegatePurchase mGachaPurchaseHandler;
  bool mEnablePurchase = true;
  bool mIsFreeGachaTimer = false;
  KVL::DateTime mNextFreeGachaTime;
  bool mIsLimitedGachaTimer = false;
  KVL::DateTime mNextRefreshLimitedGachaTime;
  bool mHasResetTime = false;
  KVL::DateTime mHasPrevResetTime;
  KVL::DateTime mHasNextResetTime;
  KVL::DateTime mLastCheckTime;
  float tmpCheckSeconds = 0.0f;
  std::string mFreeTextColor;
  int mDescriptionBGHeight = 0;
};
