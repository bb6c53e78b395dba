/*
 * Sells SP at the one or two offers of the SP charge config that PlayerData holds. Init copies
 * that config and picks the layout, Begin puts the paying currencies in the menu and fetches the
 * config anew when its reset time has passed, and UpdateCount redraws the offers for the current
 * multiplier. A purchase runs from Charge through a confirmation and a points check to the
 * request, then through OnChargeAnswer to ChargeEffect, which books the result. The input lock
 * taken before sending must be released on every one of these paths. Close gives the menu its
 * former currencies back, and the builders at the end make the template that the popup is opened
 * from.
 */
#include "screens/shop/POPUP_PurchaseSP.h"

#include <algorithm>
#include <limits>
#include <string>

#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "base/URLData.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/time/Time.h"
#include "engine/ui/UITexture.h"
#include "kvl/data/Format.h"
#include "net/messages/ShopMessages.h"
#include "player/PlayerAdRewardData.h"
#include "player/PlayerData.h"
#include "player/PlayerNetwork.h"
#include "screens/gacha/GachaShell.h"
#include "screens/home/UI_Menu.h"
#include "ui/POPUP_Message.h"
#include "ui/PopupManager.h"
#include "ui/SoundPort.h"
#include "ui/TemplateParts.h"
#include "ui/TooltipManager.h"
#include "ui/UIDisable.h"

namespace {

// Null when there is no GameMain or when its current menu is not a UI_Menu; callers test for it
// and then leave the menu alone.
UI_Menu* Menu() {
  GameMain* main = GameMain::Instance();
  return main != nullptr ? dynamic_cast<UI_Menu*>(main->GetGameMenu()) : nullptr;
}

// Multiplies without overflowing for positive factors. With b = 3 the largest a that is still
// multiplied is 3074457345618258602; one more answers the int64 maximum. The test for b > 0 comes
// before the division, so a zero b never divides.
int64_t Saturated(int64_t a, int64_t b) {
  if (a > 0 && b > 0 && a > std::numeric_limits<int64_t>::max() / b)
    return std::numeric_limits<int64_t>::max();
  return a * b;
}

// The player can pay the total: never for a total beyond any 32-bit purse.
bool CanPay(ePOINT_TYPE point, int64_t total, ePointMixDisableContents contents) {
  // The range test has to come before the cast: a total of 4294967301 would be cut down to 5 and
  // look payable.
  if (total > std::numeric_limits<int32_t>::max()) return false;
  return PlayerData::Instance().IsEnoughPoint(point, static_cast<int32_t>(total), contents);
}

}  // namespace

// False means that nothing was opened and the callback will not be called: either there is no SP
// config or no popup manager. True only says that the request was handed to the manager; the
// purchase is still to come.
bool POPUP_PurchaseSP::OpenPopup(delegatePopupCallback callback) {
  if (PlayerData::Instance().GetPointChargetConfig(ePOINT_TYPE::SP) == nullptr) return false;
  PopupManager* popups = PopupManager::Instance();
  if (popups == nullptr) return false;
  auto record = std::make_unique<PopupProperty>();
  record->m_PopupName = kPopupName;
  record->m_Callback = std::move(callback);
  popups->OpenPopup(std::move(record));
  return true;
}

// The number of the charge about to be made today, so after two charges it answers 3. It must not
// be raised by one again.
int32_t POPUP_PurchaseSP::NextOrdinal(const CS_PointChargePriceData& price) {
  // The count check already answers today's uses plus one.
  return PlayerData::Instance().GetDailyCountCheckCount(price.charge_plus_dailt_count_checktype,
                                                        TolvTime::REAL_TIME());
}

// The total for one purchase. The step price of the ordinal applies to the whole multiplier: at
// ordinal 2 with a step of 80 and a multiplier of 3 the total is 240, with no climb to the later
// steps. The first charge of the day, or an offer without steps, uses the base price.
int64_t POPUP_PurchaseSP::ChargePlusPrice(const CS_PointChargePriceData& price, int32_t ordinal,
                                          int32_t multiply) {
  int64_t unit = price.price;
  if (price.charge_plus_list && ordinal >= 2) {
    // The record answers the largest price it can hold when no step applies yet.
    const int32_t step = price.ChargePlusPrice(ordinal);
    // This must be caught before multiplying. Times 1 it would stay 2147483647, which the range
    // tests in CanPay and Charge let through as an ordinary price.
    if (step == std::numeric_limits<int32_t>::max()) return kUnaffordable;
    unit = step;
  }
  // A multiplier below 1 counts as 1, so a total cannot drop to zero or turn negative through it.
  return Saturated(unit, std::max(multiply, 1));
}

void POPUP_PurchaseSP::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  const URLData::ImageURL background = URLData::GetUIImage(BACKGROUND_IMG_ID);
  m_Imageloader->UnSet();
  m_Imageloader->Setup(background.tag, background.url, background.path);
  PopupBase::Init(addedPanelDepth, std::move(property));
  SoundPort& sound = SoundPort::Get();
  sound.LoadEffectImmediate(POT_EFFECT_ID, m_EffectPanel->BeginRenderQueue());
  sound.Load(SOUND_USE_SP_POT);
  const CS_PointChargeConfig* config =
      PlayerData::Instance().GetPointChargetConfig(ePOINT_TYPE::SP);
  // Without a config the popup stays bare: Begin, UpdateCount and Charge test mSPConfig before
  // they read offers from it.
  if (config == nullptr) return;
  // A copy, so PlayerData may replace its own config while the popup is open; Begin takes over the
  // new one when it has asked for it.
  mSPConfig = *config;
  mEnabledAdType = PlayerAdRewardData::Instance().IsAdEnabled(config->ad_idn);
  // At least 1, which keeps the cap in OnIncreaseClicked from pushing the multiplier below 1.
  mMultiplyMax = std::max(config->charge_multiply_max, 1);
  // The currency of the first offer with rising prices. It doubles as a switch: None means that no
  // price starts over daily, so there is no countdown and the offers show their own SP amounts.
  mHasResetTimeForPoint = ePOINT_TYPE::None;
  const size_t offers = config->charge_price_list ? config->charge_price_list->size() : 0;
  if (config->charge_price_list) {
    for (const CS_PointChargePriceData& price : *config->charge_price_list) {
      if (price.charge_plus_list) {
        mHasResetTimeForPoint = price.point_type;
        break;
      }
    }
  }
  // With no offers both roots stay hidden. More than two still use the pair, and UpdateCount skips
  // those past the second.
  mMultiCharge = offers >= 2;
  m_SingelRoot->gameObject().SetActive(offers == 1);
  m_MultiRoot->gameObject().SetActive(mMultiCharge);
  const bool ad = mEnabledAdType != eAdType::None;
  const auto prepare = [this, ad](ChargeObject& object) {
    if (mHasResetTimeForPoint != ePOINT_TYPE::None) object.IconsDisable();
    object.PriceBtnRepostion(ad);
  };
  if (mMultiCharge) {
    for (const auto& object : m_MultiCharge) prepare(*object);
  } else if (offers == 1) {
    prepare(*m_SingleCharge);
  }
  m_TimeProgressRoot->gameObject().SetActive(mHasResetTimeForPoint != ePOINT_TYPE::None);
  m_AdBtnObject->gameObject().SetActive(ad);
  m_AmountWithAd->gameObject().SetActive(ad);
  m_AmountNormal->gameObject().SetActive(!ad);
  // With an ad the amount is a plain icon and number. Without one the plus and minus buttons
  // appear if the multiplier can go above 1, otherwise a single icon and number.
  if (ad) {
    m_MultiplyAdIcon->SetupPointIcon(ePOINT_TYPE::SP);
  } else {
    m_MultiplyXRoot->gameObject().SetActive(mMultiplyMax > 1);
    m_MultiplyOneRoot->gameObject().SetActive(mMultiplyMax <= 1);
    if (mMultiplyMax <= 1) m_MultiplyOneIcon->SetupPointIcon(ePOINT_TYPE::SP);
  }
  if (mHasResetTimeForPoint != ePOINT_TYPE::None) {
    m_TimeProgress->set_value(0.0f);
    m_TimeProgressText->set_text("");
    mHasResetTime = true;
    // The countdown spans today's date to the next one. Both ends must be set before
    // DrawCountdown, which measures against them.
    mHasPrevResetTime = TolvTime::REAL_TIME().Date();
    mHasNextResetTime = mHasPrevResetTime.AddDays(1);
    DrawCountdown();
  }
  if (mEnabledAdType != eAdType::None) {
    // The ad's callback may come after the popup is gone, so it holds a Ref and tests it before
    // use.
    engine::Ref<POPUP_PurchaseSP> self(this);
    const int32_t ad = config->ad_idn;
    const bool checkMax = HasAnyFlag(config->charge_flags, ePointChargeFlag::AD_CheckMax);
    m_AdReward->Setup(
        ad, mEnabledAdType,
        [self](bool success, bool rewarded) {
          if (self && success && rewarded) self->SetHasInteraction();
        },
        nullptr,
        [ad, checkMax](int32_t ad_idn, eAdType, bool clicked) {
          // Answers whether the ad may be watched. It refuses only this popup's ad, when the
          // config has the flag and SP is at or above its maximum: 100 of 100 is refused, 99 of
          // 100 is allowed. The check also runs without a tap, and then it refuses without a
          // toast.
          if (ad_idn != ad || !checkMax) return true;
          const PlayerData& player = PlayerData::Instance();
          if (player.GetPoint(ePOINT_TYPE::SP) < player.GetMaxPoint(ePOINT_TYPE::SP)) return true;
          if (clicked) gacha_shell::Toast("POPUP_PurchaseSP_AdViewCheckMaxAlarm");
          return false;
        },
        "");
  }
}

void POPUP_PurchaseSP::Begin() {
  PopupBase::Begin();
  if (UI_Menu* menu = Menu(); menu != nullptr && mSPConfig && mSPConfig->charge_price_list) {
    // Remembered before anything is changed, because Close restores the menu from these two.
    mPrevPointType01 = {menu->GetCurrentPointType(0), menu->GetCurrentPointType(1)};
    if (mMultiCharge) {
      if (mPrevPointType01[0] != ePOINT_TYPE::SP) menu->SetPointShow(0, ePOINT_TYPE::SP, true);
      // mMultiCharge was set from at least two offers, so index 1 exists.
      const ePOINT_TYPE second = (*mSPConfig->charge_price_list)[1].point_type;
      if (mPrevPointType01[1] != second) menu->SetPointShow(1, second, true);
    } else if (!menu->HasCurrentPointType(ePOINT_TYPE::SP)) {
      menu->SetPointShow(0, ePOINT_TYPE::SP, true);
    }
  }
  SoundPort::Get().PlayEffectEmitterStaticNameOn(POT_EFFECT_ID, "Idle", "Idle", PotEffectScaleSize,
                                                 m_StaminaPotParent.get());
  // A reset time equal to now already counts as passed. In that case the prices at hand are stale,
  // and the drawing waits for the answer.
  if (mSPConfig && HasAnyFlag(mSPConfig->charge_flags, ePointChargeFlag::HasResetTime) &&
      !(mSPConfig->next_reset_time > TolvTime::REAL_TIME())) {
    C2G_PointChargeConfigGet request;
    request.point_type = ePOINT_TYPE::SP;
    gacha_shell::LockInput();
    engine::Ref<POPUP_PurchaseSP> self(this);
    const bool sent =
        PlayerNetwork::SendAwaited<C2G_PointChargeConfigGet, G2C_PointChargeConfigGetAck>(
            request, [self](const G2C_PointChargeConfigGetAck&) {
              // Unlocked before the popup is tested: a popup that has gone away must not leave the
              // input locked.
              gacha_shell::UnlockInput();
              if (!self) return;
              // The answer itself is not read; the config is taken from PlayerData again.
              if (const CS_PointChargeConfig* config =
                      PlayerData::Instance().GetPointChargetConfig(ePOINT_TYPE::SP)) {
                self->mSPConfig = *config;
              }
              self->UpdateCount();
            });
    if (!sent) gacha_shell::UnlockInput();
    return;
  }
  UpdateCount();
}

// Redraws what depends on the multiplier, the ordinal or the purse. It is called after changes to
// any of these, and does nothing without offers.
void POPUP_PurchaseSP::UpdateCount() {
  if (!mSPConfig || !mSPConfig->charge_price_list) return;
  const auto& prices = *mSPConfig->charge_price_list;
  for (size_t i = 0; i < prices.size(); ++i) {
    if (mMultiCharge) {
      if (i < 2) SetupCharge(*m_MultiCharge[i], prices[i]);
    } else {
      SetupCharge(*m_SingleCharge, prices[i]);
    }
    if (prices[i].charge_plus_list) {
      // Opens the countdown for the current day. After midnight this is what sets the next end,
      // since Update has just cleared the flag.
      mHasResetTime = true;
      mHasPrevResetTime = TolvTime::REAL_TIME().Date();
      mHasNextResetTime = mHasPrevResetTime.AddDays(1);
    }
  }
  const std::string multiply = KVL::Format("x{0}", mCurrMultiply);
  m_MultiplyXCount->set_text(multiply);
  // With a maximum of 1 these two labels are left alone, as SetupCharge may just have written the
  // SP amount into them.
  if (mMultiplyMax >= 2) {
    m_MultiplyOneCount->set_text(multiply);
    m_MultiplayAdCount->set_text(multiply);
  }
}

void POPUP_PurchaseSP::SetupCharge(ChargeObject& object, const CS_PointChargePriceData& price) {
  object.SetPriceIcons(price.point_type);
  // An offer without steps is always treated as the first charge, so it keeps its base price and
  // shows no count.
  const int32_t ordinal = price.charge_plus_list ? NextOrdinal(price) : 1;
  const int64_t total = ChargePlusPrice(price, ordinal, mCurrMultiply);
  object.m_PricePlusCountText->set_text(
      price.charge_plus_list && ordinal >= 2
          ? GlobalData::GetLocalizeText("POPUP_PurchaseSP_ChargePlusCount", ordinal)
          : "");
  object.m_NeedPrice->set_text(KVL::Format("{0:N0}", total));
  // Colour only: a red price can still be pressed, and Charge then runs the points check.
  object.m_NeedPrice->ApplyColorPreset(
      CanPay(price.point_type, total, ePointMixDisableContents::PurchaseSP) ? "White" : "Red");
  const PlayerData& player = PlayerData::Instance();
  // With this flag one charge gives the player's full maximum in place of the offer's amount. A
  // maximum of 120 at a multiplier of 2 shows 240.
  const int64_t per = player.HasFlag_LoginPostHasFlag(eLOGINPOST_HAS_FLAG::ChargeByFullStamina)
                          ? player.GetMaxPoint(ePOINT_TYPE::SP)
                          : price.charge_count_per;
  const std::string amount = KVL::Format("{0:N0}", Saturated(per, mCurrMultiply));
  if (mHasResetTimeForPoint == ePOINT_TYPE::None) {
    object.m_SPIcon->SetupPointIcon(ePOINT_TYPE::SP);
    object.m_GetSPText->set_text(amount);
  } else if (mMultiplyMax <= 1) {
    // The offers' own amounts are hidden: the amount line tells it.
    m_MultiplyOneCount->set_text(amount);
    m_MultiplayAdCount->set_text(amount);
  }
  // Must come after the texts, because the labels grow with their content and the rows are laid
  // out by their width.
  object.UpdateArranges();
}

// The pair holds two x positions, not a point: x is the place without an ad and y the place with
// one. BuildCharge gives {-150, -250} for the left offer and {150, 50} for the right. The button's
// own height and depth are kept.
void ChargeObject::PriceBtnRepostion(bool ad_enabled) {
  engine::Vector3 at = m_PriceBtnTrans->localPosition();
  at.x = ad_enabled ? m_PriceBtnPostionWithAd.y : m_PriceBtnPostionWithAd.x;
  m_PriceBtnTrans->set_localPosition(at);
}

void ChargeObject::SetPriceIcons(ePOINT_TYPE point) {
  m_PriceIcon->SetupPointIcon(point);
  // The corner icon is optional, unlike the one beside the price.
  if (m_PriceIconBtn) m_PriceIconBtn->SetupPointIcon(point);
}

void ChargeObject::UpdateArranges() {
  m_PriceArrange->UpdateArrange(true);
  m_SPArrange->UpdateArrange(true);
}

// Relies on mHasPrevResetTime and mHasNextResetTime being set, so it is called only once Init or
// UpdateCount has opened a countdown.
void POPUP_PurchaseSP::DrawCountdown() {
  const std::string pointText = GlobalData::GetPointNameText(mHasResetTimeForPoint, true);
  m_TimeProgressText->set_text(GlobalData::GetLocalizeText(
      "POPUP_PurchaseSP_ChargeResetProgressText", pointText,
      TolvTime::Parser(mHasNextResetTime - TolvTime::REAL_TIME(), false)));
  m_TimeProgress->set_value(
      TolvTime::CalcRemainTimeValue(mHasPrevResetTime, mHasNextResetTime, true));
}

void POPUP_PurchaseSP::Update() {
  // Unscaled time keeps the countdown going while the game's time is slowed or paused. Dropping
  // the remainder does no harm, as the time shown comes from the clock and not from this sum.
  tmpSeconds += engine::Time::unscaledDeltaTime();
  if (tmpSeconds < 1.0f) return;
  tmpSeconds = 0.0f;
  if (!mHasResetTime) return;
  DrawCountdown();
  if (TolvTime::REAL_TIME() > mHasNextResetTime) {
    // Cleared first, so the countdown ends here unless UpdateCount finds an offer with rising
    // prices and starts the next day's. The same call fetches the new ordinals, so prices fall
    // back to the day's first.
    mHasResetTime = false;
    UpdateCount();
  }
}

void POPUP_PurchaseSP::OnDecreaseClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  mCurrMultiply = std::max(mCurrMultiply - 1, 1);
  UpdateCount();
}

void POPUP_PurchaseSP::OnIncreaseClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  // At the maximum a tap still sounds and redraws, but the number stays; the decrease stops at 1
  // in the same way.
  mCurrMultiply = std::min(mCurrMultiply + 1, mMultiplyMax);
  UpdateCount();
}

void POPUP_PurchaseSP::OnHelpTooltipClicked() {
  SoundPort::Get().PlayOneShot("UI_ToolTip");
  if (TooltipManager* tooltips = TooltipManager::Instance()) {
    tooltips->ShowHelpTooltip(GlobalData::GetLocalizeText("POPUP_PurchaseSP_HelpTooltip"));
  }
}

void POPUP_PurchaseSP::OnSPIconClicked() {
  const PlayerData& player = PlayerData::Instance();
  // Only with this flag is there something to explain: a charge then gives the full maximum, and
  // the toast names that amount times the multiplier.
  if (!player.HasFlag_LoginPostHasFlag(eLOGINPOST_HAS_FLAG::ChargeByFullStamina)) return;
  SoundPort::Get().PlayOneShot("UI_Button_A");
  gacha_shell::Toast(
      "POPUP_PurchaseSP_ChargeSPOneAlarm",
      KVL::Format("{0:N0}", Saturated(player.GetMaxPoint(ePOINT_TYPE::SP), mCurrMultiply)));
}

// Runs in stages: confirmation, points check, request, effect. An index without an offer ends
// after the button sound.
void POPUP_PurchaseSP::Charge(size_t index) {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  if (!mSPConfig || !mSPConfig->charge_price_list || index >= mSPConfig->charge_price_list->size())
    return;
  // Offer and multiplier are copied, so the purchase keeps to what was on screen when the button
  // was pressed, even if mSPConfig is replaced while the message is open.
  const CS_PointChargePriceData price = (*mSPConfig->charge_price_list)[index];
  const int32_t multiply = mCurrMultiply;
  engine::Ref<POPUP_PurchaseSP> self(this);
  POPUP_Message::OpenCancelOkPopup(
      true, GlobalData::GetLocalizeText("POPUP_PurchaseSP_Confirm"),
      [self, price, multiply](int button, const ValueArray&) {
        if (button != 1 || !self) return;
        // Worked out again at the moment of the OK, because the ordinal may have changed since the
        // press, for instance over midnight.
        const int64_t total =
            ChargePlusPrice(price, price.charge_plus_list ? NextOrdinal(price) : 1, multiply);
        if (total > std::numeric_limits<int32_t>::max()) {
          // No purse holds this much: the check's own toast, nothing sent.
          PlayerData::Instance().CheckEnoughPoint(price.point_type,
                                                  std::numeric_limits<int32_t>::max(), nullptr,
                                                  ePointMixDisableContents::PurchaseSP);
          return;
        }
        PlayerData::Instance().CheckEnoughPoint(
            price.point_type, static_cast<int32_t>(total),
            [self, price, multiply](int answer) {
              if (answer != 1 || !self) return;
              // The request carries the currency and the multiplier but no total; the total above
              // serves the points check.
              C2G_SPChargeByGem request;
              request.price_type = price.point_type;
              request.multiply = multiply;
              gacha_shell::LockInput();
              const bool sent = PlayerNetwork::SendAwaited<C2G_SPChargeByGem, G2C_SPChargeByGemAck>(
                  request, [self](const G2C_SPChargeByGemAck& ack) {
                    // The lock changes hands here. A living popup keeps it until ChargeEffect
                    // ends; without one nobody else would release it, so it is released at once.
                    if (self) {
                      self->OnChargeAnswer(ack);
                    } else {
                      gacha_shell::UnlockInput();
                    }
                  });
              // Covers a request that never left, for which no answer will come to release the
              // lock.
              if (!sent) gacha_shell::UnlockInput();
            },
            ePointMixDisableContents::PurchaseSP);
      });
}

// Called with the input still locked. The redraw here can already show the next ordinal's price,
// while the SP itself changes only at the end of the effect.
void POPUP_PurchaseSP::OnChargeAnswer(const G2C_SPChargeByGemAck& ack) {
  SoundPort::Get().PlayOneShot(SOUND_USE_SP_POT);
  SetHasInteraction();
  StartTask(ChargeEffect(ack));
  UpdateCount();
}

// Takes the answer by value: the coroutine outlives the callback whose reference it was given.
engine::Task POPUP_PurchaseSP::ChargeEffect(G2C_SPChargeByGemAck ack) {
  const float seconds = SoundPort::Get().PlayEffectEmitterStaticNameOn(
      POT_EFFECT_ID, "Act", "Act", PotEffectScaleSize, m_StaminaPotParent.get());
  // Waits in real time for as long as the pot's animation says it lasts; a length of zero or less
  // goes straight on.
  if (seconds > 0.0f) co_await engine::WaitRealtime{seconds};
  gacha_shell::Toast("POPUP_PurchaseSP_ChargeSuccessAlarm");
  PlayerData& player = PlayerData::Instance();
  if (ack.apply_reward_data) player.ApplyReward(*ack.apply_reward_data);
  // Written after the reward, so the SP figure from the answer is the one that stands. The lock
  // goes only after this, and the last redraw then sees the new points.
  player.UpdatePoint(ePOINT_TYPE::SP, ack.update_sp, ack.sp_last_charge_time);
  gacha_shell::UnlockInput();
  UpdateCount();
}

void POPUP_PurchaseSP::Close() {
  SoundPort::Get().HaltEffect(POT_EFFECT_ID);
  if (UI_Menu* menu = Menu()) {
    // A None entry is skipped, as there is nothing to put back. The second place is restored only
    // for two offers, the one case in which Begin changes it.
    if (mPrevPointType01[0] != ePOINT_TYPE::None) menu->SetPointShow(0, mPrevPointType01[0], true);
    if (mMultiCharge && mPrevPointType01[1] != ePOINT_TYPE::None)
      menu->SetPointShow(1, mPrevPointType01[1], true);
  }
  PopupBase::Close();
}

// Gives back what Init loaded: the picture, the pot effect and its sound. Close only halts the
// effect; here it is destroyed.
void POPUP_PurchaseSP::UnInit() {
  m_Imageloader->UnSet();
  SoundPort::Get().DestroyEffect(POT_EFFECT_ID);
  SoundPort::Get().Unload(SOUND_USE_SP_POT);
  PopupBase::UnInit();
}

// ---- the template

UIArrange& IconAmountArrange(const engine::TemplateNode& node, const char* iconName,
                             const char* labelName, float y, int depth, UIIcon*& icon,
                             UILabel*& label) {
  using namespace template_parts;
  // Lays an icon and a number side by side as one centred row with a gap of 6. The icon and the
  // label are handed back through the two reference parameters.
  UIArrange& arrange = node.Add<UIArrange>();
  arrange.m_ArrangeType = UIArrange::ArrangeType::Horizontal;
  arrange.m_ArrangeDirection = UIArrange::ArrangeDirection::Center;
  arrange.m_Orderly = true;
  arrange.m_OrderlySpace = 6;
  arrange.m_CenterByChildCountOne = true;
  arrange.m_LockY = true;
  engine::TemplateNode iconNode = Child(node, iconName, {0, y, 0});
  Widget<UISprite>(iconNode, 40, 40, depth);
  icon = &iconNode.Add<UIIcon>();
  engine::TemplateNode labelNode = Child(node, labelName, {0, y, 0});
  label = &Widget<UILabel>(labelNode, 60, 40, depth);
  // The label's width follows its text, so the row has to be arranged again after a text change,
  // as UpdateArranges does.
  label->set_overflowMethod(UILabel::Overflow::ResizeFreely);
  // This order puts the icon before the number.
  arrange.m_ChildOrderArray = {&iconNode.object(), &labelNode.object()};
  return arrange;
}

ChargeButtonParts BuildChargeButton(const engine::TemplateNode& parent, const char* name,
                                    const engine::Vector3& at, engine::Component& popup,
                                    const char* method, const char* iconName,
                                    const char* amountName) {
  using namespace template_parts;
  // Depends on no particular popup: the handler is given as a component and a method name. The
  // name is plain text, so the compiler does not notice a misspelt one.
  ChargeButtonParts parts;
  engine::TemplateNode node = ClickButton(parent, name, at, 260, 160, 4, popup, method);
  parts.button = &node.object();
  engine::TemplateNode icons = Child(node, "Icons", {0, 40, 0});
  parts.iconRoot = &Widget<UIWidget>(icons, 200, 50, 5);
  parts.amountArrange =
      &IconAmountArrange(icons, iconName, amountName, 0, 6, parts.amountIcon, parts.amount);
  // At depth 7 the corner icon is drawn over the button and its two rows, which sit at 4 to 6.
  engine::TemplateNode cornerIcon = Child(node, "PriceIconBtn", {-110, 60, 0});
  Widget<UISprite>(cornerIcon, 30, 30, 7);
  parts.priceIconBtn = &cornerIcon.Add<UIIcon>();
  parts.priceArrange =
      &IconAmountArrange(node, "PriceIcon", "Price", -30, 6, parts.priceIcon, parts.price);
  parts.plusCount = &Widget<UILabel>(Child(node, "PlusCount", {0, -65, 0}), 240, 30, 6);
  return parts;
}

namespace {

using namespace template_parts;

// Puts the parts of a finished button into a ChargeObject on the button itself, so the transform
// that PriceBtnRepostion moves carries icons, price and count with it.
ChargeObject& BuildCharge(const engine::TemplateNode& parent, const char* name,
                          const engine::Vector3& at, engine::Component& popup, const char* method) {
  const ChargeButtonParts parts =
      BuildChargeButton(parent, name, at, popup, method, "SPIcon", "GetSP");
  ChargeObject& charge = parts.button->AddComponent<ChargeObject>();
  charge.m_PriceBtnTrans = &parts.button->transform();
  charge.m_IconRoot = parts.iconRoot;
  charge.m_SPIcon = parts.amountIcon;
  charge.m_SPArrange = parts.amountArrange;
  charge.m_GetSPText = parts.amount;
  charge.m_PriceIcon = parts.priceIcon;
  charge.m_PriceIconBtn = parts.priceIconBtn;
  charge.m_PriceArrange = parts.priceArrange;
  charge.m_NeedPrice = parts.price;
  charge.m_PricePlusCountText = parts.plusCount;
  // Beside the ad button the offers move left to make room for it.
  charge.m_PriceBtnPostionWithAd = {at.x, at.x - 100.0f};
  return charge;
}

void BuildSP(engine::TemplateBuilder& b) {
  auto [popup, frame] = PopupRoot<POPUP_PurchaseSP>(b, POPUP_PurchaseSP::kPopupName, 760, 620);
  engine::TemplateNode background = Child(frame, "Background");
  Widget<UITexture>(background, 740, 600, 2);
  popup.m_Imageloader = &background.Add<WQYarrow_ImageLoader>();
  engine::TemplateNode effect = Child(frame, "Effect");
  // The pot gets a panel of its own because Init loads the effect at that panel's render queue.
  UIPanel& effectPanel = effect.Add<UIPanel>();
  effectPanel.set_depth(5);
  popup.m_EffectPanel = &effectPanel;
  popup.m_StaminaPotParent = &Child(effect, "StaminaPot", {0, 160, 0}).object();
  engine::TemplateNode single = Child(frame, "Single", {0, -60, 0});
  popup.m_SingelRoot = &Widget<UIWidget>(single, 600, 200, 3);
  // The single button and the first of the pair share a handler; the second of the pair has its
  // own.
  popup.m_SingleCharge = &BuildCharge(single, "Btn_Charge", {}, popup, "OnClikedPurchaseSP");
  engine::TemplateNode multi = Child(frame, "Multi", {0, -60, 0});
  popup.m_MultiRoot = &Widget<UIWidget>(multi, 600, 200, 3);
  popup.m_MultiCharge[0] =
      &BuildCharge(multi, "Btn_Charge_0", {-150, 0, 0}, popup, "OnClikedPurchaseSP");
  popup.m_MultiCharge[1] =
      &BuildCharge(multi, "Btn_Charge_1", {150, 0, 0}, popup, "OnClickedPurchaseSP2");
  engine::TemplateNode amount = Child(frame, "Amount", {0, 100, 0});
  popup.m_AmountNormal = &Widget<UIWidget>(amount, 400, 60, 3);
  // MultiplyX and MultiplyOne lie on the same spot under Amount, and AmountWithAd stands there
  // too. Init switches on just one of the three, so overlapping here is intended.
  engine::TemplateNode multiplyX = Child(amount, "MultiplyX");
  popup.m_MultiplyXRoot = &Widget<UIWidget>(multiplyX, 400, 60, 3);
  ClickButton(multiplyX, "Btn_Decrease", {-120, 0, 0}, 60, 60, 4, popup, "OnDecreaseClicked");
  ClickButton(multiplyX, "Btn_Increase", {120, 0, 0}, 60, 60, 4, popup, "OnIncreaseClicked");
  popup.m_MultiplyXCount = &Widget<UILabel>(Child(multiplyX, "Multiply"), 120, 40, 4);
  engine::TemplateNode multiplyOne = Child(amount, "MultiplyOne");
  popup.m_MultiplyOneRoot = &Widget<UIWidget>(multiplyOne, 300, 60, 3);
  engine::TemplateNode oneIcon = Child(multiplyOne, "Icon", {-60, 0, 0});
  Widget<UISprite>(oneIcon, 40, 40, 4);
  popup.m_MultiplyOneIcon = &oneIcon.Add<UIIcon>();
  popup.m_MultiplyOneCount = &Widget<UILabel>(Child(multiplyOne, "Count", {40, 0, 0}), 160, 40, 4);
  engine::TemplateNode amountAd = Child(frame, "AmountWithAd", {0, 100, 0});
  popup.m_AmountWithAd = &Widget<UIWidget>(amountAd, 300, 60, 3);
  engine::TemplateNode adAmountIcon = Child(amountAd, "Icon", {-60, 0, 0});
  Widget<UISprite>(adAmountIcon, 40, 40, 4);
  popup.m_MultiplyAdIcon = &adAmountIcon.Add<UIIcon>();
  popup.m_MultiplayAdCount = &Widget<UILabel>(Child(amountAd, "Count", {40, 0, 0}), 160, 40, 4);
  ClickButton(frame, "Btn_SPIcon", {-280, 100, 0}, 60, 60, 4, popup, "OnSPIconClicked");
  ClickButton(frame, "Btn_Help", {320, 260, 0}, 50, 50, 4, popup, "OnHelpTooltipClicked");
  engine::TemplateNode time = Child(frame, "Time", {0, 180, 0});
  popup.m_TimeProgressRoot = &Widget<UIWidget>(time, 600, 40, 3);
  UIProgressBar& bar = time.Add<UIProgressBar>();
  bar.foregroundWidget = &Widget<UISprite>(Child(time, "Foreground"), 600, 20, 4);
  popup.m_TimeProgress = &bar;
  popup.m_TimeProgressText = &Widget<UILabel>(Child(time, "Text"), 600, 30, 5);
  engine::TemplateNode ad = Child(frame, "Ad", {0, -220, 0});
  UISprite& adSprite = Widget<UISprite>(ad, 200, 60, 4);
  Collider(adSprite);
  popup.m_AdBtnObject = &adSprite;
  UIAdReward& reward = ad.Add<UIAdReward>();
  // The tap goes to the UIAdReward on the same object, not to the popup; the popup hears of the
  // result through the callbacks set in Init.
  EventDelegate::Add(ad.Add<UIButton>().onClick, EventDelegate(&reward, "OnAdClicked"));
  engine::TemplateNode adIcon = Child(ad, "Icon");
  Widget<UISprite>(adIcon, 40, 40, 5);
  reward.m_IconAd = &adIcon.Add<UIIcon>();
  // Greyed out, the button still hears a tap so that the pre-check can say why.
  UIDisable& disabler = ad.Add<UIDisable>();
  disabler.m_IncludeCollider = false;
  reward.m_Disabler = &disabler;
  popup.m_AdReward = &reward;
  engine::TemplateNode close =
      ClickButton(frame, "Btn_Close", {340, 280, 0}, 60, 60, 4, popup, "OnCloseClicked");
  popup.m_CloseButton = close.object().GetComponent<UIButton>();
}

}  // namespace

// Has to run before the first OpenPopup: the template is registered under the same kPopupName that
// OpenPopup puts into its record.
void RegisterPOPUP_PurchaseSPTemplate() {
  engine::TemplateRegistry::Register(engine::PrefabPath("POPUP", POPUP_PurchaseSP::kPopupName),
                                     BuildSP);
}
