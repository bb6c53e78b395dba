/*
 * Runs a store popup that sells gems for cash, or another point type for points, together with the
 * tiles in its scrolling list. Opening fixes the target point, Init prepares an empty list, and
 * Begin fetches or reads the offers and then refreshes the scroll, which fills each row by index.
 * A row keeps its own copy of its offer and hands it back to the popup on a click, while ad offers
 * go to the row's ad widget instead. The last part builds the widget tree in code and registers it
 * under the popup's name.
 */
#include "screens/shop/POPUP_GemStore.h"

#include <charconv>
#include <cmath>

#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "data/LocalizeText.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/time/Time.h"
#include "kvl/data/Format.h"
#include "net/messages/ShopMessages.h"
#include "platform/QVRIAP.h"
#include "player/PlayerAdRewardData.h"
#include "player/PlayerData.h"
#include "player/PlayerEventData.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerPackageData.h"
#include "player/PlayerUiPort.h"
#include "player/SaveData.h"
#include "screens/gacha/GachaShell.h"
#include "screens/gacha/GachaTemplateParts.h"
#include "screens/home/UI_Menu.h"
#include "screens/shop/POPUP_GemConfirm.h"
#include "screens/shop/UIPageShopProductContent.h"
#include "ui/PopupManager.h"
#include "ui/SoundPort.h"
#include "ui/TemplateListParts.h"
#include "ui/TooltipDynamicTextProperty.h"
#include "ui/TooltipManager.h"

namespace {

// The ad of an "[ADDATA]" product, when the device can show it; 0 otherwise.
int32_t UsableAd(std::string_view product_id) {
  // Zero means "not an ad" to the callers, so an ordinary product id and an ad that can't be shown
  // give the same answer.
  if (!product_id.starts_with(POPUP_GemStore::kAdPrefix)) return 0;
  const std::string_view digits = product_id.substr(POPUP_GemStore::kAdPrefix.size());
  // The start value matters: from_chars leaves it untouched when the text has no leading digits or
  // overflows, and UsableAdType rejects 0. "[ADDATA]12" gives 12, while "[ADDATA]x" stays 0.
  int32_t ad = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), ad);
  return UI_GemInGemStore::UsableAdType(ad) != eAdType::None ? ad : 0;
}

}  // namespace

// ---- the row

eAdType UI_GemInGemStore::UsableAdType(int32_t ad_idn) {
  // An ad counts as usable only when the player data reports a type for it and also holds a config
  // for that same type. Ids of zero or below stop here, so an absent ad id can be passed in
  // directly.
  if (ad_idn <= 0) return eAdType::None;
  const PlayerAdRewardData& ads = PlayerAdRewardData::Instance();
  const eAdType type = ads.IsAdEnabled(ad_idn);
  return type != eAdType::None && ads.FindConfig(ad_idn, type) != nullptr ? type : eAdType::None;
}

// Works out the reward afresh from the config, the player's record and the current time, so the
// number can differ between two calls. A missing config or reward gives 0.
int32_t UI_GemInGemStore::AdRewardCount(int32_t ad_idn, eAdType type) {
  const PlayerAdRewardData& ads = PlayerAdRewardData::Instance();
  const CS_AdRewardConfigData* config = ads.FindConfig(ad_idn, type);
  if (config == nullptr) return 0;
  // A copy: the lookup takes the record by pointer to a mutable value.
  const CS_AdRewardUserData* found = ads.FindUserData(ad_idn, type);
  std::optional<CS_AdRewardUserData> user =
      found != nullptr ? std::optional<CS_AdRewardUserData>(*found) : std::nullopt;
  const CS_AdRewardRewardData* reward =
      config->GetCurrReward(user ? &*user : nullptr, TolvTime::REAL_TIME());
  return reward != nullptr ? reward->reward_count : 0;
}

// Switches the row between its ad button and its price, so one of the two is shown and the other
// hidden. On false the price is left visible and the title is untouched, which lets callers carry
// on as for a normal offer.
bool UI_GemInGemStore::SetupAd(int32_t ad_idn) {
  const eAdType type = UsableAdType(ad_idn);
  mIsAdProduct = type != eAdType::None;
  m_AdRewardRoot->gameObject().SetActive(mIsAdProduct);
  m_PriceRoot->gameObject().SetActive(!mIsAdProduct);
  if (!mIsAdProduct) return false;
  engine::Ref<UI_GemInGemStore> self(this);
  // The callback recounts the reward instead of keeping the number from setup, so the title
  // follows the reward that is current when it runs. It holds a Ref and tests it, because the row
  // may be gone by then.
  m_AdReward->Setup(
      ad_idn, type, nullptr,
      [self, ad_idn, type] {
        if (self) self->m_TitleText->set_text(KVL::Format("{0:N0}", AdRewardCount(ad_idn, type)));
      },
      nullptr, "");
  m_TitleText->set_text(KVL::Format("{0:N0}", AdRewardCount(ad_idn, type)));
  return true;
}

// Folds all events that touch one product into a single set of marks. It reads the player's
// progress only through the lookup passed in and changes no widget, so the result depends on its
// arguments alone.
UI_GemInGemStore::EventMarks UI_GemInGemStore::EvaluateEvents(
    const CS_GemStoreIAPData& product, const std::vector<CS_UEventData_GemStore>& events,
    const PlayerObjectLookup& lookup) {
  EventMarks marks;
  for (const CS_UEventData_GemStore& event : events) {
    const CS_UEventObject_GemStore* object = nullptr;
    for (const auto& candidate : event.object_list) {
      // An event applies to a product when one of its objects has an idx equal to the product's
      // package_idn. The loop doesn't stop at a match, so with duplicates the last one is used.
      if (candidate.idx == product.package_idn) object = &candidate;
    }
    if (object == nullptr) continue;
    // Both an empty lookup and a missing record leave this null, which is treated as no progress:
    // the object isn't completed and its count starts at 0.
    const CS_UEventObjectPlayerData* record =
        lookup ? lookup(event.event_idn, object->idx) : nullptr;
    if (record != nullptr && HasAnyFlag(record->flags, eUEventObjectPlayerFlag::IsCompleted))
      continue;
    // An end time of MaxValue marks an event without an end, so it gets no countdown.
    const bool timed = event.time_data && event.time_data->end_time != KVL::DateTime::MaxValue();
    switch (object->kind_type) {
      case eUEventObjectKindType::GemStoreCountLimit:
        marks.has_end_time = marks.has_end_time || timed;
        // Shows what is left, not what is used: a limit of 5 with 2 already bought reads "3/5". If
        // several count limits apply, the last one evaluated supplies the text.
        marks.count_text =
            KVL::Format("{0}/{1}", object->kind_value - (record ? record->current_value : 0),
                        object->kind_value);
        marks.count_limit = true;
        marks.bonus_event = true;
        break;
      case eUEventObjectKindType::GemStoreFirst:
        // Sets neither bonus_event nor has_end_time, so a first-purchase event alone shows its
        // icon but leaves the product's normal bonus in place.
        marks.first_purchase = true;
        break;
      default:
        marks.has_end_time = marks.has_end_time || timed;
        marks.bonus_event = true;
        break;
    }
    // The latest end among the matching events wins: ends on day 10 and day 20 give day 20.
    // First-purchase events take part too, although they don't turn on the countdown mark.
    if (timed && event.time_data->end_time > marks.end_time)
      marks.end_time = event.time_data->end_time;
    // First-purchase rewards stay out of the merged list, so the reward icons describe only the
    // other event kinds.
    if (object->kind_type == eUEventObjectKindType::GemStoreFirst) continue;
    for (const CS_RewardData& reward : object->reward_data_list) {
      // Rewards of equal type and value share one entry with summed counts: 100 and 50 of the same
      // item become a single 150. This matters because the row has just two reward slots.
      auto same =
          std::find_if(marks.rewards.begin(), marks.rewards.end(), [&](const CS_RewardData& r) {
            return r.reward_type == reward.reward_type && r.reward_value == reward.reward_value;
          });
      if (same != marks.rewards.end()) {
        same->reward_count += reward.reward_count;
      } else {
        marks.rewards.push_back(reward);
      }
    }
  }
  return marks;
}

// Keeps the whole list for the tooltip but draws only the first two entries. A missing list and an
// empty one both hide the strip and leave mBonusList empty, which also turns OnBonusClicked into a
// no-op.
void UI_GemInGemStore::SetupBonus(const std::optional<std::vector<CS_RewardData>>& list) {
  mBonusList = list.value_or(std::vector<CS_RewardData>{});
  const bool shown = list && !list->empty();
  m_BonusInfo->gameObject().SetActive(shown);
  if (!shown) return;
  m_BonusIcon->SetupRewardIcon(&(*list)[0]);
  m_BonusCount->set_text(KVL::Format("x{0}", (*list)[0].reward_count));
  const bool second = list->size() >= 2;
  m_BonusSpace->gameObject().SetActive(second);
  m_BonusIcon2->gameObject().SetActive(second);
  m_BonusCount2->gameObject().SetActive(second);
  if (second) {
    m_BonusIcon2->SetupRewardIcon(&(*list)[1]);
    m_BonusCount2->set_text(KVL::Format("x{0}", (*list)[1].reward_count));
  }
  // The layout runs last, after the icons and counts have their final visibility and text.
  m_BonusTable->Reposition();
}

// Redraws the event marks from mProduct, so the product must be stored before the call. The return
// value says whether an event bonus takes the place of the product's own bonus; a first purchase
// alone returns false.
bool UI_GemInGemStore::SetupGemStoreEvent() {
  const auto& events = PlayerPackageData::Instance().GemStoreEventList();
  if (!mProduct || !events || events->empty()) {
    m_EventGroupRoot->gameObject().SetActive(false);
    return false;
  }
  const EventMarks marks = EvaluateEvents(*mProduct, *events, [](int32_t idn, int32_t idx) {
    return static_cast<const PlayerEventData&>(PlayerEventData::Instance())
        .UEvent_FindObjectPlayerData(idn, idx);
  });
  // MinValue stands for "no timed event". This flag drives the ticking in Update and is separate
  // from marks.has_end_time, which decides whether the countdown is visible; a timed
  // first-purchase event sets only this one.
  mHasEventEndTime = marks.end_time != KVL::DateTime::MinValue();
  mEventEndTime = marks.end_time;
  m_EventGroupRoot->gameObject().SetActive(marks.first_purchase || marks.bonus_event);
  m_EventFirstPurchaseIcon->gameObject().SetActive(marks.first_purchase);
  m_EventBonusRoot->gameObject().SetActive(marks.count_limit || marks.has_end_time);
  m_EventIcons[0]->gameObject().SetActive(marks.has_end_time);
  m_EventTexts[0]->gameObject().SetActive(marks.has_end_time);
  m_EventTexts[0]->set_text(
      mHasEventEndTime ? TolvTime::Parser(mEventEndTime - TolvTime::REAL_TIME(), false) : "");
  m_EventIcons[1]->gameObject().SetActive(marks.count_limit);
  m_EventTexts[1]->gameObject().SetActive(marks.count_limit);
  m_EventTexts[1]->set_text(marks.count_text);
  // The gap between the two marks is needed only when both the time and the count are shown.
  m_EventIconSep->gameObject().SetActive(marks.has_end_time && marks.count_limit);
  m_EventIconTable->Reposition();
  // There are two slots, so a third merged reward is not drawn. Unused slots are hidden explicitly
  // because the row may have shown more rewards earlier.
  for (size_t i = 0; i < 2; ++i) {
    const bool shown = i < marks.rewards.size();
    m_EventBonusRewardIcons[i]->gameObject().SetActive(shown);
    m_EventBonusRewardTexts[i]->gameObject().SetActive(shown);
    if (!shown) continue;
    m_EventBonusRewardIcons[i]->SetupRewardIcon(&marks.rewards[i]);
    m_EventBonusRewardTexts[i]->set_text(KVL::Format("x{0:N0}", marks.rewards[i].reward_count));
  }
  m_EventBonusSep->gameObject().SetActive(marks.rewards.size() > 1);
  m_EventBonusRewardTable->Reposition();
  return marks.bonus_event;
}

// Fills the row for a cash product. Rows are reused, so each part that another kind of offer may
// have changed is set again here, and mPointPriceData is cleared so that OnClick hands over just
// one kind of offer.
void UI_GemInGemStore::SetupForGem(const CS_GemStoreIAPData& product, const std::string& currency) {
  mProduct = product;
  mPointPriceData.reset();
  const PlayerPackageData& packages = PlayerPackageData::Instance();
  m_PointIcon->gameObject().SetActive(false);
  m_CurrencyIcon->SetupGemStoreCurrencyIcon(currency);
  const bool newDesign = packages.HasGemStoreFlag(eGemStoreFlag::UseNewStoeUI);
  m_LegacyRoot->gameObject().SetActive(!newDesign);
  m_NewRoot->gameObject().SetActive(newDesign);
  m_TitleIcon->SetupPointIcon(ePOINT_TYPE::Gem);
  m_TitleText->set_text(KVL::Format("{0:N0}", product.gem_count));
  m_TitleTable->Reposition();
  m_LegacyTitle->SetText("POPUP_GemStore_GemTitle",
                         std::vector<LocalizeText::Param>{product.gem_count});
  m_PriceRoot->gameObject().SetActive(true);
  std::string price;
  if (packages.HasGemStoreFlag(eGemStoreFlag::UseStoreData))
    price = QVRIAP::Instance().GetProductLocalizePrice(product.product_id);
  // The store's own price string carries its currency; the cash price stands beside the currency's
  // icon.
  const bool storePrice = !price.empty();
  // Reached when the store-data flag is off or the store gave no price text, so a tile still shows
  // an amount if the store's products could not be loaded.
  if (!storePrice) price = KVL::Format("{0:#,##0.##}", product.cash_price);
  m_Price->set_alignment(storePrice ? UILabel::Alignment::Center : UILabel::Alignment::Right);
  m_CurrencyIcon->gameObject().SetActive(!storePrice);
  m_Price->set_text(price);
  m_ItemBG->set_activeIndex(0);
  // Only the background of the visible layout is loaded; both layouts use the same icon name, such
  // as "icon_gem_3" for an icon_id of "3".
  UIIcon& background = newDesign ? *m_ItemBGIcon : *m_LegacyItemBGIcon;
  background.Setup("icon_gem_" + product.icon_id);
  background.MakePixelPerfect();
  // This comes after the normal title and price are set because SetupAd replaces both. An ad row
  // also drops the event marks and keeps the product's own bonus; if the ad can't be used, the row
  // falls through to the cash layout.
  if (const int32_t ad = UsableAd(product.product_id); ad > 0 && SetupAd(ad)) {
    m_EventGroupRoot->gameObject().SetActive(false);
    if (!newDesign) {
      m_LegacyTitle->SetText("POPUP_GemStore_GemTitle",
                             std::vector<LocalizeText::Param>{AdRewardCount(ad, UsableAdType(ad))});
    }
    SetupBonus(product.bonus_reward_list);
    return;
  }
  // Clears what an earlier ad offer may have left on this row; otherwise a click would still go to
  // the ad widget.
  mIsAdProduct = false;
  m_AdRewardRoot->gameObject().SetActive(false);
  // An event bonus and the product's own bonus never show together: the event's rewards win and
  // the normal strip is hidden.
  const bool eventBonus = SetupGemStoreEvent();
  if (eventBonus) {
    m_BonusInfo->gameObject().SetActive(false);
  } else {
    SetupBonus(product.bonus_reward_list);
  }
}

// Fills the row for an offer paid in points. Two point types are in play: target is what the
// player receives and fills the title, while price.point_type is what they pay and fills the
// price. This kind of offer uses the new layout whatever the store flag says.
void UI_GemInGemStore::SetupForPoint(ePOINT_TYPE target, const CS_PointChargePriceData& price) {
  mProduct.reset();
  mPointPriceData = price;
  mHasEventEndTime = false;
  m_LegacyRoot->gameObject().SetActive(false);
  m_NewRoot->gameObject().SetActive(true);
  m_EventGroupRoot->gameObject().SetActive(false);
  m_PriceRoot->gameObject().SetActive(true);
  m_AdRewardRoot->gameObject().SetActive(false);
  mIsAdProduct = false;
  // The index picks from the two sprites listed in BuildRow: 0 is the normal frame, 1 the gold
  // one.
  m_ItemBG->set_activeIndex(target == ePOINT_TYPE::Gold ? 1 : 0);
  m_CurrencyIcon->gameObject().SetActive(false);
  m_PointIcon->gameObject().SetActive(true);
  m_PointIcon->SetupPointIcon(price.point_type);
  m_Price->set_text(UIPageShopProductContent::DiscountPrefix(price.shop_added_data_list,
                                                             POPUP_GemStore::kDiscountPrefix) +
                    KVL::Format("{0:N0}", price.price));
  m_TitleIcon->SetupPointIcon(target);
  m_TitleText->set_text(KVL::Format("{0:N0}", price.charge_count_per));
  // Has to follow the default price setup above, since a usable ad hides the price and rewrites
  // the title. With an unusable ad the row stays an ordinary priced tile.
  if (price.addition_data && price.addition_data->ad_idn > 0) SetupAd(price.addition_data->ad_idn);
  m_TitleTable->Reposition();
  m_ItemBGIcon->SetupGemStoreGoldIcon(price.addition_data ? price.addition_data->icon_id
                                                          : std::string());
  m_ItemBGIcon->MakePixelPerfect();
  SetupBonus(price.bonus_list);
}

void UI_GemInGemStore::Update() {
  if (!mHasEventEndTime) return;
  // Unscaled time keeps the countdown running while game time is slowed or stopped. The text
  // changes about once a second: with frames of 0.4 s the third one reaches 1.2, redraws, and
  // counting restarts from 0.
  tmp_one_sec += engine::Time::unscaledDeltaTime();
  if (tmp_one_sec < 1.0f) return;
  tmp_one_sec = 0.0f;
  m_EventTexts[0]->set_text(TolvTime::Parser(mEventEndTime - TolvTime::REAL_TIME(), false));
  if (!(mEventEndTime > TolvTime::REAL_TIME())) {
    // Cleared before the re-evaluation because SetupGemStoreEvent returns early, without touching
    // the flag, when no events are left. If a timed event still applies, that call sets it again.
    mHasEventEndTime = false;
    SetupGemStoreEvent();
  }
}

void UI_GemInGemStore::Init(POPUP_GemStore* popup) {
  mPopupStore = popup;
}

void UI_GemInGemStore::OnClick() {
  // Ad rows never reach the popup's purchase path; the ad widget handles the click by itself.
  if (mIsAdProduct) {
    m_AdReward->OnAdClicked();
    return;
  }
  auto* popup = engine::AsComponent<POPUP_GemStore>(mPopupStore.get());
  if (popup == nullptr) return;
  // The pointers refer to the row's own copies, and the setup methods clear the other kind, so at
  // most one of them is non-null.
  popup->OnClickedGem(mProduct ? &*mProduct : nullptr,
                      mPointPriceData ? &*mPointPriceData : nullptr);
}

// Lists all bonus rewards, including those beyond the two drawn on the tile, with one line each
// under a heading.
void UI_GemInGemStore::OnBonusClicked() {
  if (mBonusList.empty()) return;
  SoundPort::Get().PlayOneShot("UI_ToolTip");
  std::string text = GlobalData::GetLocalizeText("POPUP_GemStore_BonusRewards");
  for (const CS_RewardData& reward : mBonusList) {
    text += KVL::Format("\n{0} x{1}", GlobalData::GetRewardNameText(&reward, false),
                        reward.reward_count);
  }
  auto tooltip = std::make_unique<TooltipDynamicTextProperty>();
  tooltip->Setup(m_BonusInfo.get(), {text});
  tooltip->SetCharacterSpacing(0, 4);
  if (TooltipManager* tooltips = TooltipManager::Instance()) tooltips->Open(std::move(tooltip));
}

void UI_GemInGemStore::UnInit() {
  mProduct.reset();
  mPointPriceData.reset();
  // Stops Update from ticking on a row that no longer has an offer.
  mHasEventEndTime = false;
}

// ---- the older tile

void UI_Shop_Gem::Init(int id, const std::string&, const std::string&,
                       std::function<void(int)> click) {
  // The two string arguments are ignored; a tile needs only its id and the click handler.
  mIDN = id;
  mClickDelegate = std::move(click);
}

void UI_Shop_Gem::Purchase() {
  // Calling an empty std::function throws, so a tile without a handler ignores the purchase.
  if (mClickDelegate) mClickDelegate(mIDN);
}

// ---- the popup

bool POPUP_GemStore::OpenPopupForPoint(ePOINT_TYPE target_point, delegatePopupCallback callback) {
  // The purchase switch in the app config blocks only the gem store; stores for other points still
  // open. False means that no popup was requested, and the callback is then not passed on.
  if (target_point == ePOINT_TYPE::Gem &&
      PlayerData::Instance().mAppConfig().HasFlag(eAppConfigFlag::IAPDisable))
    return false;
  PopupManager* popups = PopupManager::Instance();
  if (popups == nullptr) return false;
  auto record = std::make_unique<PopupGemStoreProperty>();
  record->m_PopupName = kPopupName;
  record->m_Callback = std::move(callback);
  record->m_TargetPoint = target_point;
  popups->OpenPopup(std::move(record));
  return true;
}

void POPUP_GemStore::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  mPackagePopupCheckIgnore = true;
  PopupBase::Init(addedPanelDepth, std::move(property));
  // Read back through the base class because the argument was moved into it above. Without a
  // property of this type the popup acts as a gem store.
  const auto* prop = PropertyAs<PopupGemStoreProperty>();
  mTarget = prop != nullptr ? prop->m_TargetPoint : ePOINT_TYPE::Gem;
  mCurrency.clear();
  m_LoadingPriceText->gameObject().SetActive(true);
  mShowType = mTarget == ePOINT_TYPE::Gem ? eIAPShowType::GemStore : eIAPShowType::PointStore;
  m_RestoreRoot->gameObject().SetActive(mShowType == eIAPShowType::GemStore);
  if (mShowType == eIAPShowType::GemStore) {
    m_Title->set_text(GlobalData::GetLocalizeText("POPUP_GemStore_Title"));
  } else {
    m_Title->set_text(mTarget == ePOINT_TYPE::Gold
                          ? GlobalData::GetLocalizeText("POPUP_GemStore_TitleGoldStore")
                          : "");
  }
  // Hidden through alpha until Begin knows whether there is anything to restore.
  m_RestoreAlarmIcon->set_alpha(0.0f);
  engine::Ref<POPUP_GemStore> self(this);
  // The list starts empty and is filled by later Refresh calls. The callbacks hold a Ref and not a
  // bare pointer, so they can tell when the popup is gone. The first links rows to the popup, the
  // second clears them, and the third fills those marked for refresh.
  m_Scroll->Init<UI_GemInGemStore>(
      0,
      [self](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* item = row->ItemComponent<UI_GemInGemStore>(); item != nullptr && self)
            item->Init(self.get());
        }
      },
      [](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* item = row->ItemComponent<UI_GemInGemStore>()) item->UnInit();
        }
      },
      [self](UIDraggablePanel2::Rows rows) {
        if (!self) return;
        for (DP2ListItemBase* row : rows) {
          if (!row->NeedRefresh) continue;
          if (auto* item = row->ItemComponent<UI_GemInGemStore>())
            self->SetupRow(*item, row->Index());
          if (row->Target) row->Target->set_name("Row_" + std::to_string(row->Index()));
          // Clearing the mark keeps the row from being set up again on the next pass.
          row->NeedRefresh = false;
        }
      });
}

// An index outside the current list is ignored and leaves the row as it was.
void POPUP_GemStore::SetupRow(UI_GemInGemStore& row, int index) {
  if (index < 0) return;
  if (mShowType == eIAPShowType::PointStore) {
    if (index < static_cast<int>(mPointPriceList.size()))
      row.SetupForPoint(mTarget, mPointPriceList[index]);
    return;
  }
  if (index < static_cast<int>(mGemProductList.size()))
    row.SetupForGem(mGemProductList[index], mCurrency);
}

namespace {

// Gives null when there is no game instance, no menu, or a menu of another class, so callers need
// a single check.
UI_Menu* GameMenu() {
  GameMain* main = GameMain::Instance();
  return main != nullptr ? dynamic_cast<UI_Menu*>(main->GetGameMenu()) : nullptr;
}

// Tells on which builds the gem store also swaps the point shown in the menu. Begin and Close must
// use the same test, or a swapped point would not be put back.
bool MenuPointReplaced() {
  const eGlobalType build = GlobalData::g_GlobalType();
  return build != eGlobalType::CN && build != eGlobalType::WL;
}

}  // namespace

// Remembers the point in slot 0 before replacing it, so that Close can restore it. If the menu
// already shows the wanted point, nothing is swapped or remembered.
void POPUP_GemStore::ShowPointInMenu(ePOINT_TYPE point) {
  UI_Menu* menu = GameMenu();
  if (menu == nullptr || menu->HasCurrentPointType(point)) return;
  mCurrentMenuPoint0 = menu->GetCurrentPointType(0);
  menu->SetPointShow(0, point, true);
}

void POPUP_GemStore::Close() {
  if (mShowType == eIAPShowType::PointStore || MenuPointReplaced()) {
    if (UI_Menu* menu = GameMenu(); menu != nullptr && mCurrentMenuPoint0 != ePOINT_TYPE::None) {
      menu->SetPointShow(0, mCurrentMenuPoint0, true);
    }
    // Back to None so that a second Close doesn't set the menu again.
    mCurrentMenuPoint0 = ePOINT_TYPE::None;
  }
  PopupBase::Close();
}

// Starts loading the offers. A point store lists its prices straight from the player data, or
// after a new config has arrived; a gem store waits for the server's answer and then for the
// platform store's products.
void POPUP_GemStore::Begin() {
  PopupBase::Begin();
  engine::Ref<POPUP_GemStore> self(this);
  if (mShowType == eIAPShowType::PointStore) {
    ShowPointInMenu(mTarget);
    const CS_PointChargeConfig* config = PlayerData::Instance().GetPointChargetConfig(mTarget);
    // A reset time that has been reached, including one equal to now, means the local config is
    // out of date, so it is requested again before the prices are listed.
    if (config != nullptr && HasAnyFlag(config->charge_flags, ePointChargeFlag::HasResetTime) &&
        !(config->next_reset_time > TolvTime::REAL_TIME())) {
      C2G_PointChargeConfigGet request;
      request.point_type = config->point_type;
      gacha_shell::LockInput();
      const bool sent =
          PlayerNetwork::SendAwaited<C2G_PointChargeConfigGet, G2C_PointChargeConfigGetAck>(
              request, [self](const G2C_PointChargeConfigGetAck&) {
                // The unlock precedes the popup check, because input must come back even if the
                // popup was destroyed while waiting.
                gacha_shell::UnlockInput();
                if (self) self->ListPointPrices();
              });
      // The answer handler releases the lock for a request that went out; this line covers one
      // that did not.
      if (!sent) gacha_shell::UnlockInput();
      return;
    }
    ListPointPrices();
    return;
  }
  m_RestoreAlarmIcon->set_alpha(QVRIAP::Instance().HasRestore() ? 1.0f : 0.0f);
  if (MenuPointReplaced()) ShowPointInMenu(ePOINT_TYPE::Ether);
  C2G_GemStoreGet request;
  // Forces the fetch when no gem products are held locally yet.
  request.need_force = PlayerPackageData::Instance().mGemStoreDataList().empty();
  gacha_shell::LockInput();
  const bool sent = PlayerNetwork::SendAwaited<C2G_GemStoreGet, G2C_GemStoreGetAck>(
      request, [self](const G2C_GemStoreGetAck& ack) {
        if (!self) {
          gacha_shell::UnlockInput();
          return;
        }
        // Copied because the product load finishes later, when the answer passed by reference may
        // no longer exist.
        const std::string currency = ack.currency;
        PlayerUiPort::Get().ShowActivityIndicator(true);
        // The input lock spans both steps and is released only here. The result flag is ignored:
        // the list is shown even after a failed load, and rows without a store price fall back to
        // the cash price.
        QVRIAP::Instance().DoStoreProductLoad([self, currency](bool) {
          gacha_shell::UnlockInput();
          PlayerUiPort::Get().ShowActivityIndicator(false);
          if (self) self->OnGemStoreAnswer(currency);
        });
      });
  if (!sent) gacha_shell::UnlockInput();
}

void POPUP_GemStore::ListPointPrices() {
  m_LoadingPriceText->gameObject().SetActive(false);
  mPointPriceList.clear();
  if (const CS_PointChargeConfig* config = PlayerData::Instance().GetPointChargetConfig(mTarget);
      config != nullptr && config->charge_price_list) {
    for (const CS_PointChargePriceData& price : *config->charge_price_list) {
      if (!price.addition_data) continue;
      // An ad id below 1 marks an ordinary priced entry, which is always listed. An entry with ad
      // id 5 is listed only while that ad is enabled. Entries without addition_data were already
      // skipped.
      if (price.addition_data->ad_idn < 1 || PlayerAdRewardData::Instance().IsAdEnabled(
                                                 price.addition_data->ad_idn) != eAdType::None) {
        mPointPriceList.push_back(price);
      }
    }
  }
  // Runs even without a config, so the scroll then gets a count of 0.
  m_Scroll->Refresh(static_cast<int>(mPointPriceList.size()));
  PlayerPackageData::Instance().CheckPackagePopupShowCondition(
      eIAPPackagePopupCondition::POPUPOpen, static_cast<int32_t>(mTarget), 0, 0, kPopupName);
}

// Turns the loaded store data into rows. During maintenance, or with no products, it shows a toast
// and leaves the popup open with its list unchanged.
void POPUP_GemStore::OnGemStoreAnswer(const std::string& currency) {
  m_LoadingPriceText->gameObject().SetActive(false);
  const PlayerPackageData& packages = PlayerPackageData::Instance();
  if (packages.mGemStoreDataList().empty() ||
      packages.HasGemStoreFlag(eGemStoreFlag::Maintenance)) {
    gacha_shell::Toast("UI_MENU_GemStoreMaintenance");
    return;
  }
  // Set before the refresh, since SetupRow passes it on to each row for the currency icon.
  mCurrency = currency;
  mGemProductList.clear();
  for (const CS_GemStoreIAPData& product : packages.mGemStoreDataList()) {
    // An ad product whose ad can't be shown is left out; SetupForGem would otherwise draw it as a
    // cash product.
    if (product.product_id.starts_with(kAdPrefix) && UsableAd(product.product_id) == 0) continue;
    mGemProductList.push_back(product);
  }
  m_Scroll->Refresh(static_cast<int>(mGemProductList.size()));
  PlayerPackageData::Instance().CheckPackagePopupShowCondition(eIAPPackagePopupCondition::POPUPOpen,
                                                               0, 0, 0, kPopupName);
}

// Handles a click from a row. A cash product leads to the confirmation popup, and a point price is
// charged only in the gold store.
void POPUP_GemStore::OnClickedGem(const CS_GemStoreIAPData* product,
                                  const CS_PointChargePriceData* point_price_data) {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  if (product != nullptr) {
    const PlayerPackageData& packages = PlayerPackageData::Instance();
    // Guest accounts may buy only if the store flag allows it, and the check comes before the
    // confirmation opens.
    if (!packages.HasGemStoreFlag(eGemStoreFlag::GuestEnable) &&
        SaveData::ThisLoginPlatform() == LoginPlatform::Guest) {
      gacha_shell::Toast("POPUP_GemStore_IsGuestDisabled");
      return;
    }
    SetHasInteraction();
    engine::Ref<POPUP_GemStore> self(this);
    POPUP_GemConfirm::OpenPopup(*product, mCurrency, [self](int button, const ValueArray&) {
      // Button 1 refreshes the scroll with the same product list, without asking the server again;
      // other buttons leave the rows alone.
      if (self && button == 1)
        self->m_Scroll->Refresh(static_cast<int>(self->mGemProductList.size()));
    });
    return;
  }
  // Point prices for targets other than gold, and those without addition_data, end here without
  // any request.
  if (point_price_data == nullptr || mTarget != ePOINT_TYPE::Gold ||
      !point_price_data->addition_data)
    return;
  // The gold price goes through the same confirmation and request as the item shop's gold tile.
  UIPageShopProductContent::ChargeGoldPrice(
      *point_price_data,
      [self = engine::Ref<POPUP_GemStore>(this)] {
        if (self) self->SetHasInteraction();
      },
      kDiscountPrefix);
}

void POPUP_GemStore::OnPurchaseSyncClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  GameMain* main = GameMain::Instance();
  if (main == nullptr) return;
  engine::Ref<POPUP_GemStore> self(this);
  // The alarm mark is read again once the check has finished, since a completed restore can leave
  // nothing pending.
  main->CheckIAPRestoreSilent(
      [self] {
        if (self)
          self->m_RestoreAlarmIcon->set_alpha(QVRIAP::Instance().HasRestore() ? 1.0f : 0.0f);
      },
      false, true);
}

void POPUP_GemStore::UnInit() {
  m_Scroll->ItemDestroy();
  PopupBase::UnInit();
}

// ---- the template

namespace {

using namespace gacha_parts;

// Builds one tile and stores each widget in the field that the setup code uses. The legacy and new
// layouts are siblings of equal size, and setup shows one of them; bonus, event, price and ad
// parts hang on the row itself and so serve both.
void BuildRow(const engine::TemplateNode& row) {
  Collider(Widget<UISprite>(row, 300, 360, 4));
  UI_GemInGemStore& item = row.Add<UI_GemInGemStore>();
  engine::TemplateNode legacy = Child(row, "Legacy");
  item.m_LegacyRoot = &Widget<UIWidget>(legacy, 300, 360, 4);
  engine::TemplateNode legacyTitle = Child(legacy, "Title", {0, 140, 0});
  Widget<UILabel>(legacyTitle, 260, 36, 5);
  item.m_LegacyTitle = &legacyTitle.Add<LocalizeText>();
  engine::TemplateNode legacyBg = Child(legacy, "ItemBG", {0, 30, 0});
  Widget<UISprite>(legacyBg, 180, 180, 5);
  item.m_LegacyItemBGIcon = &legacyBg.Add<UIIcon>();
  engine::TemplateNode fresh = Child(row, "New");
  item.m_NewRoot = &Widget<UIWidget>(fresh, 300, 360, 4);
  engine::TemplateNode frameBg = Child(fresh, "Frame");
  Widget<UISprite>(frameBg, 300, 360, 4);
  UISpriteMulti& frameSprite = frameBg.Add<UISpriteMulti>();
  frameSprite.m_UseWidgetDimension = true;
  // The order is part of the contract with set_activeIndex: normal first, gold second.
  frameSprite.m_SpriteDataList = {{"img_gemstore_item_bg"}, {"img_gemstore_item_bg_gold"}};
  item.m_ItemBG = &frameSprite;
  engine::TemplateNode titleTable = Child(fresh, "TitleTable", {-60, 140, 0});
  UITable& titles = titleTable.Add<UITable>();
  titles.columns = 0;
  // The cells are sorted by name, so the number prefixes of the children set their order from here
  // on. Renaming a child can move it.
  titles.sorting = UITable::Sorting::Alphabetic;
  item.m_TitleTable = &titles;
  engine::TemplateNode titleIcon = Child(titleTable, "1_TitleIcon");
  Widget<UISprite>(titleIcon, 36, 36, 5);
  item.m_TitleIcon = &titleIcon.Add<UIIcon>();
  item.m_TitleText = &Widget<UILabel>(Child(titleTable, "2_Title"), 180, 36, 5);
  engine::TemplateNode bg = Child(fresh, "ItemBG", {0, 30, 0});
  Widget<UISprite>(bg, 180, 180, 5);
  item.m_ItemBGIcon = &bg.Add<UIIcon>();
  engine::TemplateNode bonus = Child(row, "Bonus", {0, -80, 0});
  item.m_BonusInfo = &Widget<UIWidget>(bonus, 260, 36, 5);
  Collider(*item.m_BonusInfo);
  // The handler is given by name, so renaming the method requires changing this string as well.
  EventDelegate::Add(bonus.Add<UIButton>().onClick, EventDelegate(&item, "OnBonusClicked"));
  engine::TemplateNode bonusTable = Child(bonus, "Table", {-120, 0, 0});
  UITable& bonusCells = bonusTable.Add<UITable>();
  bonusCells.columns = 0;
  bonusCells.sorting = UITable::Sorting::Alphabetic;
  item.m_BonusTable = &bonusCells;
  const auto rewardIcon = [](const engine::TemplateNode& parent, const std::string& name,
                             int depth) -> UIIcon& {
    engine::TemplateNode node = Child(parent, name);
    Widget<UISprite>(node, 30, 30, depth);
    return node.Add<UIIcon>();
  };
  item.m_BonusIcon = &rewardIcon(bonusTable, "1_Icon", 6);
  item.m_BonusCount = &Widget<UILabel>(Child(bonusTable, "2_Count"), 70, 30, 6);
  // A separate spacer cell, so that the gap can be hidden together with the second reward.
  item.m_BonusSpace = &Widget<UIWidget>(Child(bonusTable, "3_Space"), 12, 30, 6);
  item.m_BonusIcon2 = &rewardIcon(bonusTable, "4_Icon", 6);
  item.m_BonusCount2 = &Widget<UILabel>(Child(bonusTable, "5_Count"), 70, 30, 6);
  engine::TemplateNode event = Child(row, "Event", {0, 100, 0});
  item.m_EventGroupRoot = &Widget<UIWidget>(event, 280, 60, 6);
  item.m_EventFirstPurchaseIcon = &Widget<UISprite>(Child(event, "First", {-110, 0, 0}), 50, 50, 7);
  engine::TemplateNode eventBonus = Child(event, "Bonus");
  item.m_EventBonusRoot = &Widget<UIWidget>(eventBonus, 200, 60, 7);
  engine::TemplateNode marks = Child(eventBonus, "Marks", {-90, 15, 0});
  UITable& markCells = marks.Add<UITable>();
  markCells.columns = 0;
  markCells.sorting = UITable::Sorting::Alphabetic;
  item.m_EventIconTable = &markCells;
  UISprite& timeIcon = Widget<UISprite>(Child(marks, "1_TimeIcon"), 24, 24, 8);
  timeIcon.set_spriteName("icon_gemstore_event_time");
  // Slot 0 is the time mark and slot 1 the count mark; SetupGemStoreEvent and Update rely on these
  // positions.
  item.m_EventIcons[0] = &timeIcon;
  item.m_EventTexts[0] = &Widget<UILabel>(Child(marks, "2_Time"), 90, 26, 8);
  item.m_EventIconSep = &Widget<UIWidget>(Child(marks, "3_Sep"), 10, 26, 8);
  UISprite& countIcon = Widget<UISprite>(Child(marks, "4_CountIcon"), 24, 24, 8);
  countIcon.set_spriteName("icon_gemstore_event_count");
  item.m_EventIcons[1] = &countIcon;
  item.m_EventTexts[1] = &Widget<UILabel>(Child(marks, "5_Count"), 60, 26, 8);
  engine::TemplateNode rewards = Child(eventBonus, "Rewards", {-90, -15, 0});
  UITable& rewardCells = rewards.Add<UITable>();
  rewardCells.columns = 0;
  rewardCells.sorting = UITable::Sorting::Alphabetic;
  item.m_EventBonusRewardTable = &rewardCells;
  item.m_EventBonusRewardIcons[0] = &rewardIcon(rewards, "1_Icon", 8);
  item.m_EventBonusRewardTexts[0] = &Widget<UILabel>(Child(rewards, "2_Count"), 70, 26, 8);
  item.m_EventBonusSep = &Widget<UIWidget>(Child(rewards, "3_Sep"), 10, 26, 8);
  item.m_EventBonusRewardIcons[1] = &rewardIcon(rewards, "4_Icon", 8);
  item.m_EventBonusRewardTexts[1] = &Widget<UILabel>(Child(rewards, "5_Count"), 70, 26, 8);
  engine::TemplateNode price = Child(row, "Price", {0, -140, 0});
  item.m_PriceRoot = &Widget<UIWidget>(price, 260, 44, 5);
  engine::TemplateNode pointIcon = Child(price, "PointIcon", {-90, 0, 0});
  Widget<UISprite>(pointIcon, 36, 36, 6);
  item.m_PointIcon = &pointIcon.Add<UIIcon>();
  engine::TemplateNode currencyIcon = Child(price, "CurrencyIcon", {90, 0, 0});
  Widget<UISprite>(currencyIcon, 36, 36, 6);
  item.m_CurrencyIcon = &currencyIcon.Add<UIIcon>();
  // With centred pivots the label ends at x = 70 and the currency icon begins at 72, so a
  // right-aligned cash price sits directly beside its icon.
  item.m_Price = &Widget<UILabel>(Child(price, "Text", {-10, 0, 0}), 160, 40, 6);
  // Shares the position of the price part, which works because SetupAd shows only one of the two.
  engine::TemplateNode ad = Child(row, "Ad", {0, -140, 0});
  item.m_AdRewardRoot = &Widget<UISprite>(ad, 200, 50, 5);
  UIAdReward& adReward = ad.Add<UIAdReward>();
  engine::TemplateNode adIcon = Child(ad, "Icon");
  Widget<UISprite>(adIcon, 40, 40, 6);
  adReward.m_IconAd = &adIcon.Add<UIIcon>();
  adReward.m_Disabler = &ad.Add<UIDisable>();
  item.m_AdReward = &adReward;
}

// Builds the popup frame, the list and its buttons, and connects them to the popup's fields.
void BuildGemStore(engine::TemplateBuilder& b) {
  auto [popup, frame] = PopupRoot<POPUP_GemStore>(b, POPUP_GemStore::kPopupName, 1200, 700);
  popup.m_Title = &Widget<UILabel>(Child(frame, "Title", {0, 300, 0}), 800, 50, 4);
  engine::TemplateNode list = Child(frame, "List", {0, 0, 0});
  UIDraggablePanel2& rows =
      ClippedList(list, 3, 1100, 380, UIScrollView::Movement::Horizontal, 310, 370, 1);
  popup.m_Scroll = &rows;
  engine::TemplateNode row = Child(list, "Row");
  // The list makes its rows from this child, so the pointers set in BuildRow must stay within the
  // row's own subtree.
  rows.TemplatePrefab = &row.object();
  BuildRow(row);
  engine::TemplateNode restore = ClickButton(frame, "Btn_Restore", {-420, -290, 0}, 240, 60, 4,
                                             popup, "OnPurchaseSyncClicked");
  popup.m_RestoreRoot = restore.object().GetComponent<UIWidget>();
  // A child of the restore button, so hiding the button in a point store hides the mark too.
  popup.m_RestoreAlarmIcon = &Widget<UISprite>(Child(restore, "Alarm", {110, 25, 0}), 30, 30, 5);
  popup.m_LoadingPriceText =
      &KeyLabel(frame, "Loading", {0, 0, 0}, 600, 40, 5, "POPUP_GemStore_LoadingPrice");
  engine::TemplateNode close =
      ClickButton(frame, "Btn_Close", {560, 320, 0}, 60, 60, 4, popup, "OnCloseClicked");
  popup.m_CloseButton = close.object().GetComponent<UIButton>();
}

}  // namespace

void RegisterPOPUP_GemStoreTemplate() {
  // Uses the same name that OpenPopupForPoint puts in its record; the two must match for the popup
  // to find this template.
  engine::TemplateRegistry::Register(engine::PrefabPath("POPUP", POPUP_GemStore::kPopupName),
                                     BuildGemStore);
}
