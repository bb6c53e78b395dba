/*
 * Draws one gacha goods as a shop row and keeps it in step with the server clock. Setup stores the
 * goods, clears what the previous goods left behind and calls Refresh, which rebuilds the lines
 * from the model and arms the countdowns. Update polls them about once a second and calls Refresh
 * again when a free or limit countdown ends or the date changes. Init has to come first, since
 * Refresh needs its text colour and base height. Refresh can grey the price and disable the
 * purchase but does not undo either; its callers do that beforehand.
 */
#include "screens/gacha/UIPageGachaShopGoodsContent.h"

#include <algorithm>
#include <string>

#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "base/UIColor.h"
#include "base/URLData.h"
#include "engine/time/Time.h"
#include "kvl/data/Format.h"
#include "net/messages/ShopMessages.h"
#include "player/PlayerGachaShopData.h"
#include "player/PlayerNetwork.h"
#include "screens/gacha/GachaShell.h"
#include "screens/gacha/POPUP_GachaProductDetail.h"
#include "screens/gacha/POPUP_GachaRewardList.h"
#include "ui/SoundPort.h"

namespace {

constexpr float kCheckSeconds = 1.0f;

bool IsMix(const CS_GachaShopGoods& goods) {
  return goods.HasFlag(eGachaShopGoodsFlag::IsGachaMix);
}

}  // namespace

// Halfway through a ten-minute window gives 0.5; times before the start or after the end are
// clamped to 0 or 1.
float UIPageGachaShopGoodsContent::CooltimeFraction(KVL::DateTime begin, KVL::DateTime end,
                                                    KVL::DateTime now) {
  const double span = (end - begin).TotalSeconds();
  // Also keeps the division below away from a zero span.
  if (span <= 0.0) return 1.0f;
  return std::clamp(static_cast<float>((now - begin).TotalSeconds() / span), 0.0f, 1.0f);
}

void UIPageGachaShopGoodsContent::Init(delegatePurchase purchase_handler) {
  mGachaPurchaseHandler = std::move(purchase_handler);
  mFreeTextColor = UIColor::GetPresetColorString(UIColor::eCOLOR_PRE_SET::Green);
  // Taken before the first Refresh, which changes this height; measuring there instead would add
  // the extra lines again on each redraw.
  mDescriptionBGHeight = m_DescriptionBG->height();
  m_Icon->MakePixelPerfect(true);
  mEnablePurchase = true;
}

void UIPageGachaShopGoodsContent::Setup(const CS_GachaShopGoods& goods) {
  // The handler is copied into the parameter, so the move in the other overload puts the same one
  // back.
  Setup(goods, mGachaPurchaseHandler);
}

void UIPageGachaShopGoodsContent::Setup(const CS_GachaShopGoods& goods,
                                        delegatePurchase purchase_handler) {
  mGachaGoods = goods;
  mGachaPurchaseHandler = std::move(purchase_handler);
  // Refresh leaves these three as it finds them, so a reused row would otherwise keep the last
  // goods' cool-down, grey price or disabled purchase.
  CloseCooltime();
  ShowPriceGrey(false);
  mEnablePurchase = true;
  Refresh();
}

void UIPageGachaShopGoodsContent::UnSet() {
  m_Icon->UnSet();
  // Without goods, Update, Refresh and both buttons' actions do nothing.
  mGachaGoods.reset();
  ShowPriceGrey(false);
  CloseCooltime();
}

void UIPageGachaShopGoodsContent::UnInit() {
  m_Icon->UnSet();
}

void UIPageGachaShopGoodsContent::ShowPriceGrey(bool grey) {
  m_PriceDisable->SetDisable(grey);
}

void UIPageGachaShopGoodsContent::CloseCooltime() {
  mHasResetTime = false;
  m_CooltimeRoot->set_alpha(0.0f);
}

// Reads the goods without a check; Refresh, its caller, has already returned if there are none.
std::string UIPageGachaShopGoodsContent::LeftFreeCountText() const {
  const CS_GachaShopGoods& goods = *mGachaGoods;
  return GlobalData::GetLocalizeText(
      "PAGE_GachaShop_LeftCountFreeGacha", mFreeTextColor,
      PlayerGachaShopData::Instance().GetRemainDailyFreeGachaCount(goods),
      static_cast<int>(goods.daily_free_max_count));
}

std::string UIPageGachaShopGoodsContent::LeftFreeTimeText(KVL::DateTime now) const {
  return GlobalData::GetLocalizeText("PAGE_GachaShop_LeftTimeFreeGacha", mFreeTextColor,
                                     TolvTime::Parser(mNextFreeGachaTime - now, false));
}

std::string UIPageGachaShopGoodsContent::LimitCountdownText(KVL::DateTime now) const {
  return GlobalData::GetLocalizeText("PAGE_GachaShop_RefreshLimitedCountLeftTime",
                                     TolvTime::Parser(mNextRefreshLimitedGachaTime - now, false));
}

void UIPageGachaShopGoodsContent::Refresh() {
  if (!mGachaGoods) return;
  const CS_GachaShopGoods& goods = *mGachaGoods;
  const PlayerGachaShopData& model = PlayerGachaShopData::Instance();
  const KVL::DateTime now = TolvTime::REAL_TIME();
  // Serves as the date that Update compares against and as the present moment for the cool-down
  // tests below.
  mLastCheckTime = now;
  mIsFreeGachaTimer = false;
  mIsLimitedGachaTimer = false;

  m_Title->set_text(UIColor::GetColorizePreSetString(goods.gacha_name, "GachaName"));
  const URLData::ImageURL icon = URLData::GetUIImage(goods.gacha_icon);
  // Refresh runs again at each expiry, so an icon that is already shown is not loaded anew.
  if (m_Icon->ImageTag() != icon.tag) {
    m_Icon->UnSet();
    m_Icon->Setup(icon.tag, icon.url, icon.path);
  }

  // Counts the visible lines; the background's height is worked out from it at the end.
  int lines = 0;
  const bool limited = goods.IsLimited();
  m_LimitText->gameObject().SetActive(limited);
  if (limited) {
    ++lines;
    if (model.GetRemainLimitedGachaCount(goods, now) < 1) {
      ShowPriceGrey(true);
      mEnablePurchase = false;
      // A limit with a cycle gets a countdown to its reset. One without has no timer to lift it,
      // so the row stays greyed until other goods are set.
      if (goods.limited_cycle_type != eGACHA_LIMITED_CYCLE_TYPE::None) {
        mIsLimitedGachaTimer = true;
        mNextRefreshLimitedGachaTime = model.GetNextRefreshLimitedTime(goods, now);
        m_LimitText->set_text(LimitCountdownText(now));
      } else {
        m_LimitText->set_text(model.CreateLimitedCountInfoText(goods, now));
      }
    } else {
      m_LimitText->set_text(model.CreateLimitedCountInfoText(goods, now));
    }
  }

  const bool described = !goods.gacha_description.empty();
  m_DescriptionText->gameObject().SetActive(described);
  if (described) {
    ++lines;
    m_DescriptionText->set_text(goods.gacha_description);
  }

  bool free = false;
  std::string info;
  // The order matters: priced goods without free draws show their guarantee text, a price of 0
  // counts as free even without free draws, and the last branch is left with free draws that are
  // not available now.
  if (!goods.IsFreeEnable() && goods.gacha_price != 0) {
    info = goods.guaranty_text;
  } else if (goods.gacha_price == 0 || model.IsFreeGachaNow(goods)) {
    free = true;
    if (goods.daily_free_max_count != 0) {
      info = LeftFreeCountText();
    } else if (!IsMix(goods)) {
      // A mix gets no information line here, since its price text already says it is free.
      info = GlobalData::GetLocalizeText("PAGE_GachaShop_FreeGacha");
    }
  } else {
    mNextFreeGachaTime = model.GetNextFreeGachaTime(goods);
    if (mNextFreeGachaTime < mLastCheckTime) {
      // The cool-down is over but today's free draws are used up.
      info = LeftFreeCountText();
    } else {
      mIsFreeGachaTimer = true;
      // Restarts the polling interval, so the text set here stands for a full second before Update
      // rewrites it.
      tmpCheckSeconds = 0.0f;
      info = LeftFreeTimeText(now);
    }
  }
  m_InfoText->gameObject().SetActive(!info.empty());
  if (!info.empty()) {
    ++lines;
    m_InfoText->set_text(info);
  }

  if (free) {
    m_PriceText->set_alignment(YarrowText::Alignment::Center);
    m_PriceText->set_text(GlobalData::GetLocalizeText(IsMix(goods) ? "PAGE_GachaShop_FreeGachaMix"
                                                                   : "PAGE_GachaShop_FreeGacha"));
    m_PriceIcon->gameObject().SetActive(false);
  } else {
    // A later discount entry replaces an earlier one: 10 followed by 20 shows 20.
    std::string prefix;
    for (const CS_ShopAddedData& added :
         goods.added_list.value_or(std::vector<CS_ShopAddedData>{})) {
      if (added.add_type == eShopAddType::HasDiscount) {
        prefix = GlobalData::GetLocalizeText("PAGE_GachaShop_PriceDiscountPrefix",
                                             static_cast<int>(added.value));
      } else if (added.add_type == eShopAddType::HasCooltime) {
        // The window starts at the last recorded draw, so without a record there is no cool-down
        // to show.
        const CS_FreeGachaData* record = model.GetGachaData(goods.gacha_type);
        if (record == nullptr) continue;
        // A last draw at 11:55 with a value of 10 gives a window that ends at 12:05.
        const KVL::DateTime end =
            record->last_free_gacha_time.AddMinutes(static_cast<int>(added.value));
        if (end < mLastCheckTime) continue;
        mHasResetTime = true;
        mHasPrevResetTime = record->last_free_gacha_time;
        mHasNextResetTime = end;
        m_CooltimeRoot->set_alpha(1.0f);
        if (m_CooltimeForeground) m_CooltimeForeground->set_activeIndex(0);
        if (m_CooltimeIcon) m_CooltimeIcon->set_activeIndex(0);
        if (m_CooltimeIconTween) {
          m_CooltimeIconTween->ResetToBeginning();
          m_CooltimeIconTween->set_enabled(true);
        }
        // Fills the text and bar at once instead of leaving old values until the next poll.
        UpdateCooltime();
      }
    }
    m_PriceText->set_alignment(YarrowText::Alignment::Right);
    // Groups thousands, so 12500 reads "12,500", and 0 still prints a digit.
    m_PriceText->set_text(prefix + KVL::Format("{0:#,##0}", goods.gacha_price));
    m_PriceIcon->gameObject().SetActive(true);
    m_PriceIcon->SetupPointIcon(goods.point_type);
    // The cool-down greys the price but leaves mEnablePurchase alone, so taps still reach the
    // handler.
    if (mHasResetTime) ShowPriceGrey(true);
  }

  m_DescriptionBG->gameObject().SetActive(lines > 0);
  if (lines > 0) {
    // The base height already holds one line: three lines with a cell height of 30 add 60.
    m_DescriptionBG->set_height(
        mDescriptionBGHeight +
        static_cast<int>(m_LineGrid->cellHeight * static_cast<float>(lines - 1)));
    m_LineGrid->Reposition();
  }
  const bool detail = goods.HasFlag(eGachaShopGoodsFlag::ShowDetailCard) ||
                      goods.HasFlag(eGachaShopGoodsFlag::ShowDetailMix);
  m_DetailButton->set_alpha(detail ? 1.0f : 0.0f);
}

void UIPageGachaShopGoodsContent::UpdateCooltime() {
  if (!mHasResetTime) return;
  const KVL::DateTime now = TolvTime::REAL_TIME();
  m_CooltimeText->set_text(GlobalData::GetLocalizeText(
      "PAGE_GachaShop_PriceCooltimeDesc", TolvTime::Parser(mHasNextResetTime - now, false)));
  m_CooltimeBar->set_value(CooltimeFraction(mHasPrevResetTime, mHasNextResetTime, now));
}

void UIPageGachaShopGoodsContent::Update() {
  if (!mGachaGoods) return;
  // Unscaled time keeps the countdowns going when the game's time scale is changed or zero.
  tmpCheckSeconds += engine::Time::unscaledDeltaTime();
  if (tmpCheckSeconds < kCheckSeconds) return;
  tmpCheckSeconds = 0.0f;
  const KVL::DateTime now = TolvTime::REAL_TIME();
  if (mIsFreeGachaTimer) {
    m_InfoText->set_text(LeftFreeTimeText(now));
    // Strictly past, to match Refresh, which still arms the countdown when the two times are
    // equal.
    if (mNextFreeGachaTime < now) {
      mIsFreeGachaTimer = false;
      Refresh();
    }
  } else if (mHasResetTime) {
    UpdateCooltime();
    if (now > mHasNextResetTime) {
      CloseCooltime();
      ShowPriceGrey(false);
    }
  }
  if (mIsLimitedGachaTimer) {
    m_LimitText->set_text(LimitCountdownText(now));
    if (mNextRefreshLimitedGachaTime < now) {
      // Both are lifted before Refresh, which sets them again if the limit still turns out to be
      // used up.
      mEnablePurchase = true;
      mIsLimitedGachaTimer = false;
      ShowPriceGrey(false);
      Refresh();
    }
  }
  // Daily free counts and daily limits start again with the server clock's date.
  if (now.Date() > mLastCheckTime.Date()) {
    mLastCheckTime = now;
    Refresh();
  }
}

void UIPageGachaShopGoodsContent::OnPurchaseClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (mEnablePurchase && mGachaPurchaseHandler && mGachaGoods) mGachaPurchaseHandler(*mGachaGoods);
}

void UIPageGachaShopGoodsContent::OnShowGachaListClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  if (!mGachaGoods) return;
  const CS_GachaShopGoods& goods = *mGachaGoods;
  if (goods.HasFlag(eGachaShopGoodsFlag::ShowDetailCard)) {
    C2G_GachaProductDetailGet request;
    request.detail_type = eGachaProductDetailType::GachaShop;
    request.gacha_type = goods.gacha_type;
    request.is_forced = false;
    // Input stays locked until the answer arrives; if the request cannot be sent no answer will
    // come, so it is unlocked below.
    gacha_shell::LockInput();
    engine::Ref<UIPageGachaShopGoodsContent> self(this);
    const bool sent =
        PlayerNetwork::SendAwaited<C2G_GachaProductDetailGet, G2C_GachaProductDetailGetAck>(
            request,
            [self](const G2C_GachaProductDetailGetAck& ack) { OnProductDetailAnswer(self, ack); });
    if (!sent) gacha_shell::UnlockInput();
  } else if (goods.HasFlag(eGachaShopGoodsFlag::ShowDetailMix)) {
    POPUP_GachaRewardList::OpenPopup(eREWARD_TYPE::GachaIDN, goods.gacha_idn, goods.gacha_name,
                                     nullptr, goods.chance_tooltip);
  }
}

void UIPageGachaShopGoodsContent::OnProductDetailAnswer(
    const engine::Ref<UIPageGachaShopGoodsContent>& row, const G2C_GachaProductDetailGetAck& ack) {
  // Comes before the early return, so that a missing detail does not leave the input locked.
  gacha_shell::UnlockInput();
  const PlayerGachaShopData& model = PlayerGachaShopData::Instance();
  const CS_GachaProductDetailData* detail = model.GetGachaProductDetail(ack.gacha_type);
  // The row may be gone or emptied by the time the answer arrives; the model's goods of the
  // answered type then supply the title.
  const CS_GachaShopGoods* goods =
      row && row->mGachaGoods ? &*row->mGachaGoods : model.GetGachaItem(ack.gacha_type);
  if (detail == nullptr || goods == nullptr) {
    gacha_shell::Toast("PAGE_GachaShop_CannotShowDetail");
    return;
  }
  POPUP_GachaProductDetail::Open(goods->gacha_name, "", goods->chance_tooltip, *detail, nullptr);
}
