/*
 * Keeps the shop page in step with the server's shop list. Begin sends the request, and its answer
 * leads through OnItemShopOpenAnswer to MainRefresh, with a detour for new gold prices when their
 * reset time has passed. MainRefresh rebuilds the list and then calls Refresh, which settles the
 * selection before the display mode draws. The list, the selection and the shop asked for by a
 * shortcut are shared by these steps, so their order matters. Requests lock input, and their
 * callbacks check that the page still exists before they use it.
 */
#include "screens/shop/PAGE_Shop.h"

#include <algorithm>
#include <charconv>

#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "net/messages/EnumInfo.h"
#include "net/messages/ShopMessages.h"
#include "player/PlayerAdRewardData.h"
#include "player/PlayerData.h"
#include "player/PlayerGachaShopData.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerShopData.h"
#include "player/SaveData.h"
#include "screens/dialogue/DialogueManager.h"
#include "screens/gacha/GachaShell.h"
#include "screens/home/UI_Menu.h"
#include "screens/shop/UIPAGEShopProductBaseMode.h"
#include "screens/shop/UIPageShopProductContent.h"
#include "screens/shop/UIPageShopSellerMode.h"
#include "ui/DialoguePort.h"
#include "ui/SoundPort.h"
#include "ui/TooltipManager.h"

namespace {

// A stand-alone entry for a shop that is not in the cached list. The end time is the latest
// possible, so it does not run out, and tbl_shop_idn keeps its default. The order is narrowed to
// eight bits and must stay within 0 to 255: 256 would become 0 and sort to the front.
std::shared_ptr<CS_ItemShop> BuiltInShop(eITEM_SHOP_TYPE type, int32_t order, const char* image) {
  auto shop = std::make_shared<CS_ItemShop>();
  shop->shop_type = type;
  shop->order_num = static_cast<uint8_t>(order);
  shop->seller_image = image;
  shop->end_time = KVL::DateTime::MaxValue();
  return shop;
}

}  // namespace

// Takes the wanted shop from the page parameters, type first and number second. The list does not
// exist yet, so both are kept until SelectPending can look them up. A parameter of another type is
// ignored.
engine::Task PAGE_Shop::PostInit() {
  engine::Ref<PAGE_Shop> self(this);
  PlayerData::Instance().OnShopRefreshCallback = [self] {
    if (self) self->RefreshItemShop();
  };
  const ValueArray& params = Params();
  if (!params.empty()) {
    if (const auto* type = params[0].As<eITEM_SHOP_TYPE>()) mSelectShopTypeInstant = *type;
  }
  if (params.size() > 1) {
    if (const auto* idn = params[1].As<int32_t>()) mSelectShopIDNInstant = *idn;
  }
  // Both modes stay hidden until MainRefresh picks one after the first answer.
  if (m_SellerMode) m_SellerMode->SetHide();
  if (m_BannerMode) m_BannerMode->SetHide();
  if (auto* script = gameObject().GetComponent<Dialogue_Gacha>()) script->set_Target(this);
  co_await engine::WaitFrames{1};
}

// Undoes what PostInit tied to the page: the tutorial script on the same object must not keep it
// as target. The mode is null if no answer ever arrived.
void PAGE_Shop::UnInit() {
  if (auto* script = gameObject().GetComponent<Dialogue_Gacha>()) script->set_Target(nullptr);
  PageBase::UnInit();
  PlayerData::Instance().ClearShopPurchaseCallback();
  if (mCurrentMode) mCurrentMode->UnInit();
}

void PAGE_Shop::Begin() {
  PageBase::Begin();
  SaveUserData& user = SaveData::Instance();
  if (user.ExistClientDialogue(eClientDialogueType::ItemShop)) {
    // Removed before the talk starts, so the same pending entry does not start it again on the
    // next visit.
    user.RemoveClientDialogue(eClientDialogueType::ItemShop);
    if (DialogueManager* dialogue = DialogueManager::Instance()) {
      engine::Ref<PAGE_Shop> self(this);
      dialogue->Talk(
          kTalkScene, &gameObject(), true, true, false, nullptr,
          [self](int scene) {
            // Acts for this page's own scene alone, and not once the page is gone.
            if (!self || scene != kTalkScene) return;
            // The first pending content unlock shows; its close goes home.
            if (DialogueManager* manager = DialogueManager::Instance()) {
              manager->CheckAllUnlockedPopup([](int, const ValueArray&) {
                if (GameMain* main = GameMain::Instance()) main->LoadPage("PAGE_Main");
              });
            }
          },
          nullptr);
    }
  }
  // Runs right away, without waiting for a talk started above.
  RefreshItemShop();
}

// Sends the type and number of the shops already cached, and asks for gacha goods and the banner
// configuration just when they are not held yet. An empty cache leaves the list field unset.
void PAGE_Shop::RefreshItemShop() {
  const PlayerShopData& shops = PlayerShopData::Instance();
  C2G_ItemShopOpen request;
  if (!shops.mCachedShopList().empty()) {
    auto& list = request.cached_shop_list.emplace();
    for (const CS_ItemShop& shop : shops.mCachedShopList()) {
      _P_ItemShopTypeData& pair = list.emplace_back();
      pair.shop_type = shop.shop_type;
      pair.tbl_shop_idn = shop.tbl_shop_idn;
    }
  }
  if (PlayerGachaShopData::Instance().mGachaShopGoodsList.empty())
    request.flag = request.flag | eITEMSHOP_GET_FLAG::IncludeGachaForced;
  if (!shops.BannerConfig()) request.flag = request.flag | eITEMSHOP_GET_FLAG::BannerConfig;
  gacha_shell::LockInput();
  engine::Ref<PAGE_Shop> self(this);
  const bool sent = PlayerNetwork::SendAwaited<C2G_ItemShopOpen, G2C_ItemShopOpenAck>(
      request, [self](const G2C_ItemShopOpenAck&) {
        // Unlocks before the page is checked; a page closed in the meantime would otherwise leave
        // input locked.
        gacha_shell::UnlockInput();
        if (self) self->OnItemShopOpenAnswer();
      });
  // A request that was not sent gets no answer, so the lock is released here instead.
  if (!sent) gacha_shell::UnlockInput();
}

// A reset time equal to the current time counts as passed: due at 12:00, it is true from 12:00 on.
// Without a configuration or without the reset flag the answer is false.
bool PAGE_Shop::GoldNeedsReset() {
  const CS_PointChargeConfig* gold =
      PlayerData::Instance().GetPointChargetConfig(ePOINT_TYPE::Gold);
  return gold != nullptr && HasAnyFlag(gold->charge_flags, ePointChargeFlag::HasResetTime) &&
         !(gold->next_reset_time > TolvTime::REAL_TIME());
}

// Fetches the gold configuration and then takes one of two ways: after a tap on the gold shop just
// the prices are rebuilt and redrawn, after the shop list's answer the postponed MainRefresh runs.
// It goes to MainRefresh and not back to OnItemShopOpenAnswer, so a configuration that is still
// due does not cause an endless chain of requests.
void PAGE_Shop::RequestGoldConfig(bool thenRebuildGold) {
  C2G_PointChargeConfigGet request;
  request.point_type = ePOINT_TYPE::Gold;
  gacha_shell::LockInput();
  engine::Ref<PAGE_Shop> self(this);
  const bool sent =
      PlayerNetwork::SendAwaited<C2G_PointChargeConfigGet, G2C_PointChargeConfigGetAck>(
          request, [self, thenRebuildGold](const G2C_PointChargeConfigGetAck&) {
            gacha_shell::UnlockInput();
            if (!self) return;
            if (thenRebuildGold) {
              self->UpdateGoldPriceList();
              self->Refresh();
            } else {
              self->MainRefresh();
            }
          });
  if (!sent) gacha_shell::UnlockInput();
}

void PAGE_Shop::OnItemShopOpenAnswer() {
  const PlayerShopData& shops = PlayerShopData::Instance();
  if (mCurrentMode) {
    // The answer came: a shop that runs out from now on asks again.
    mCurrentMode->mExpiredShopType = eITEM_SHOP_TYPE::None;
    mCurrentMode->mExpiredShopIdn = -1;
  }
  // The list is not built yet in this case, because its gold prices would come from the old
  // configuration.
  if (shops.HasIncludeFlag(eItemShopIncludeFlag::Gold) && GoldNeedsReset()) {
    RequestGoldConfig(false);
    return;
  }
  MainRefresh();
}

void PAGE_Shop::MainRefresh() {
  // Chosen once and kept: a banner configuration that arrives later does not swap the mode. The
  // banner mode needs both a non-empty group list and a layout that has it.
  if (!mCurrentMode) {
    const auto& config = PlayerShopData::Instance().BannerConfig();
    const bool banner =
        config && config->shop_group_data_list && !config->shop_group_data_list->empty();
    mCurrentMode = banner && m_BannerMode
                       ? m_BannerMode
                       : engine::Ref<UIPAGEShopProductBaseMode>(m_SellerMode.get());
    mCurrentMode->Init(this);
  }
  // Comes after the mode is chosen, since the padding reads the mode's column count, and before
  // Refresh, which selects from the new list.
  CreateShopData();
  Refresh();
  const PlayerShopData& shops = PlayerShopData::Instance();
  // The tutorial is told last, when the gacha rows it may point at have been refreshed.
  if (shops.HasIncludeFlag(eItemShopIncludeFlag::Gacha) ||
      shops.HasIncludeFlag(eItemShopIncludeFlag::Equipment)) {
    if (DialogueManager* dialogue = DialogueManager::Instance()) dialogue->CheckAllDialogue();
    DialoguePort::Get().CustomEvent("GachaInfoGet", this);
  }
}

void PAGE_Shop::CreateShopData() {
  // The selected shop survives this, because the selection shares ownership of its entry;
  // SelectPending later compares that old entry with the new ones.
  mCS_ItemShop_List.clear();
  const PlayerShopData& shops = PlayerShopData::Instance();
  const bool hasGoods = !PlayerGachaShopData::Instance().mGachaShopGoodsList.empty();
  if (shops.HasIncludeFlag(eItemShopIncludeFlag::Gacha)) {
    // The gacha shop needs goods to be listed, while the mileage below is set up on the flag
    // alone.
    if (hasGoods) {
      mCS_ItemShop_List.push_back(
          BuiltInShop(eITEM_SHOP_TYPE::CIncludeGacha,
                      shops.FindIncludeOrderNum(eItemShopIncludeFlag::Gacha), "itemshop_Card"));
    }
    if (mCurrentMode) mCurrentMode->InitGachaMileage();
  }
  if (shops.HasIncludeFlag(eItemShopIncludeFlag::Equipment) && hasGoods) {
    mCS_ItemShop_List.push_back(BuiltInShop(
        eITEM_SHOP_TYPE::CIncludeEquipment,
        shops.FindIncludeOrderNum(eItemShopIncludeFlag::Equipment), "itemshop_Equipment"));
  }
  if (shops.HasIncludeFlag(eItemShopIncludeFlag::Gold)) {
    UpdateGoldPriceList();
    if (!mGoldPriceDataList.empty()) {
      mCS_ItemShop_List.push_back(BuiltInShop(eITEM_SHOP_TYPE::CIncludeGold,
                                              shops.FindIncludeOrderNum(eItemShopIncludeFlag::Gold),
                                              "itemshop_Gold"));
    }
  }
  for (const CS_ItemShop& shop : shops.mCachedShopList()) {
    if (shop.shop_type == eITEM_SHOP_TYPE::UEventShop) continue;
    // Copied, so the page's entries do not point into the model's cache.
    mCS_ItemShop_List.push_back(std::make_shared<CS_ItemShop>(shop));
  }
  // Must be a stable sort: the built-in shops were added first and have to stay ahead of cached
  // shops with the same order number.
  std::stable_sort(mCS_ItemShop_List.begin(), mCS_ItemShop_List.end(),
                   [](const auto& a, const auto& b) { return a->order_num < b->order_num; });
  if (mCurrentMode) {
    const int columns = mCurrentMode->m_ProductScroll->maxCol();
    // Padding follows the sort, so the default order number of a filler cannot move it among the
    // real shops. With 3 shops and 5 columns the same filler object is added twice.
    if (static_cast<int>(mCS_ItemShop_List.size()) < columns) {
      auto filler = std::make_shared<CS_ItemShop>();
      while (static_cast<int>(mCS_ItemShop_List.size()) < columns)
        mCS_ItemShop_List.push_back(filler);
    }
  }
}

// Keeps price rows that carry addition data and are either free of an ad or have one enabled:
// ad_idn 0 stays, while ad_idn 7 stays just if its ad type is not None. Without a configuration
// the list ends up empty, and CreateShopData then leaves the gold shop out.
void PAGE_Shop::UpdateGoldPriceList() {
  mGoldPriceDataList.clear();
  const CS_PointChargeConfig* gold =
      PlayerData::Instance().GetPointChargetConfig(ePOINT_TYPE::Gold);
  if (gold == nullptr || !gold->charge_price_list) return;
  for (const CS_PointChargePriceData& price : *gold->charge_price_list) {
    if (!price.addition_data) continue;
    if (price.addition_data->ad_idn < 1 ||
        PlayerAdRewardData::Instance().IsAdEnabled(price.addition_data->ad_idn) != eAdType::None) {
      mGoldPriceDataList.push_back(price);
    }
  }
}

// The pointer belongs to the shown list. Do not keep it across CreateShopData, which replaces the
// entries.
CS_ItemShop* PAGE_Shop::GetItemShop(eITEM_SHOP_TYPE type, int32_t tbl_shop_idn) {
  for (const auto& shop : mCS_ItemShop_List) {
    if (PlayerShopData::IsCompareShopType(shop->shop_type, shop->tbl_shop_idn, type, tbl_shop_idn))
      return shop.get();
  }
  return nullptr;
}

// Settles the selection in three steps: find the old shop again in the new list, apply a waiting
// shortcut, and fall back to the first entry.
void PAGE_Shop::SelectPending() {
  auto find = [this](auto&& match) -> std::shared_ptr<CS_ItemShop> {
    for (const auto& shop : mCS_ItemShop_List) {
      if (match(*shop)) return shop;
    }
    return nullptr;
  };
  if (mCurrentSelectedShopData) {
    // Matching goes by type and number, because a rebuild makes new objects. A shop that has gone
    // leaves the selection empty for the steps below.
    const CS_ItemShop old = *mCurrentSelectedShopData;
    mCurrentSelectedShopData = find([&](const CS_ItemShop& s) {
      return s.shop_type == old.shop_type && s.tbl_shop_idn == old.tbl_shop_idn;
    });
  }
  if (mSelectShopTypeInstant != eITEM_SHOP_TYPE::None) {
    const eITEM_SHOP_TYPE type = mSelectShopTypeInstant;
    const int32_t idn = mSelectShopIDNInstant;
    // An exact match comes first, and a miss clears the selection so that the type alone is tried
    // next. GuildShop with number 5, for example, falls back to another GuildShop and then to
    // Honor.
    if (idn > 0)
      mCurrentSelectedShopData =
          find([&](const CS_ItemShop& s) { return s.shop_type == type && s.tbl_shop_idn == idn; });
    if (!mCurrentSelectedShopData)
      mCurrentSelectedShopData = find([&](const CS_ItemShop& s) { return s.shop_type == type; });
    if (!mCurrentSelectedShopData && type == eITEM_SHOP_TYPE::GuildShop) {
      mCurrentSelectedShopData =
          find([](const CS_ItemShop& s) { return s.shop_type == eITEM_SHOP_TYPE::Honor; });
    }
    // Used up here, so a later refresh does not pull the player back to the shortcut's shop.
    mSelectShopTypeInstant = eITEM_SHOP_TYPE::None;
    mSelectShopIDNInstant = 0;
  }
  if (!mCurrentSelectedShopData && !mCS_ItemShop_List.empty())
    mCurrentSelectedShopData = mCS_ItemShop_List.front();
}

CS_ItemShop* PAGE_Shop::GetCurrentSelectedShop(bool recalculate) {
  if (recalculate) SelectPending();
  return mCurrentSelectedShopData.get();
}

// Accepts null, so callers can pass the result of GetItemShop straight in. A tap on the shop
// already selected ends early and keeps the scroll position.
void PAGE_Shop::OnClickedSeller(const CS_ItemShop* shop) {
  if (shop == nullptr) return;
  if (mCurrentSelectedShopData &&
      PlayerShopData::IsCompareShopType(shop->shop_type, shop->tbl_shop_idn,
                                        mCurrentSelectedShopData->shop_type,
                                        mCurrentSelectedShopData->tbl_shop_idn)) {
    return;
  }
  // Looks up the shared entry behind the raw pointer, so the selection owns its shop; a pointer
  // from outside the list changes nothing.
  for (const auto& entry : mCS_ItemShop_List) {
    if (entry.get() == shop) mCurrentSelectedShopData = entry;
  }
  if (mCurrentMode) {
    mCurrentMode->m_ProductScroll->ResetPosition();
    mCurrentMode->tmpLastShouldMove = {-1, -1};
  }
  if (shop->shop_type == eITEM_SHOP_TYPE::CIncludeGold) {
    // When new prices are needed, the Refresh below still shows the switch at once, and the answer
    // refreshes a second time with the new prices.
    if (GoldNeedsReset()) {
      RequestGoldConfig(true);
    } else {
      UpdateGoldPriceList();
    }
  }
  Refresh();
}

void PAGE_Shop::Refresh() {
  PageBase::Refresh();
  // Runs before the mode draws, so the mode does not work from a shop that has left the list.
  SelectPending();
  if (mCurrentMode) mCurrentMode->Refresh();
  if (!mCurrentSelectedShopData) return;
  GameMain* main = GameMain::Instance();
  auto* menu = main != nullptr ? dynamic_cast<UI_Menu*>(main->GetGameMenu()) : nullptr;
  if (menu == nullptr) return;
  const PageAttribute& attribute = GameMain::GetAttribute(kPageName);
  const auto& points = mCurrentSelectedShopData->show_menu_point_type_list;
  // A shop without its own point list passes null, leaving the page's attribute as the one source.
  menu->ShowPoints(&attribute, points && !points->empty() ? &*points : nullptr);
}

// Starts from None and 0, so an unreadable half keeps its default without spoiling the other. The
// number counts just when the whole rest is digits that fit: "Honor|12" gives 12, while
// "Honor|12x", "Honor|" and a number too large for 32 bits give 0.
void PAGE_Shop::ParseShortcut(std::string_view parameter, eITEM_SHOP_TYPE& type,
                              int32_t& tbl_shop_idn) {
  type = eITEM_SHOP_TYPE::None;
  tbl_shop_idn = 0;
  const size_t bar = parameter.find('|');
  const std::string_view first = parameter.substr(0, bar);
  if (auto parsed = ParseEnum<eITEM_SHOP_TYPE>(first)) type = *parsed;
  if (bar != std::string_view::npos) {
    const std::string_view second = parameter.substr(bar + 1);
    int32_t value = 0;
    const auto [end, error] = std::from_chars(second.data(), second.data() + second.size(), value);
    if (error == std::errc() && end == second.data() + second.size()) tbl_shop_idn = value;
  }
}

// Yields the two values in the order PostInit reads them; an empty text yields none.
ValueArray PAGE_Shop::ConvertShortcutParams(std::string_view parameter) {
  if (parameter.empty()) return {};
  eITEM_SHOP_TYPE type;
  int32_t idn;
  ParseShortcut(parameter, type, idn);
  return ValueArray{AnyValue(type), AnyValue(idn)};
}

// Applies a shortcut directly to the shown list. A shop that is not shown gives null, which
// OnClickedSeller ignores.
void PAGE_Shop::RunShortcutParam(std::string_view parameter) {
  eITEM_SHOP_TYPE type;
  int32_t idn;
  ParseShortcut(parameter, type, idn);
  OnClickedSeller(GetItemShop(type, idn));
}

engine::GameObject* PAGE_Shop::GachaDialogue_GetDialogueBtn(int32_t gacha_type, bool focus) {
  if (!mCurrentMode) return nullptr;
  if (focus) {
    const auto& goods = PlayerGachaShopData::Instance().mGachaShopGoodsList;
    for (size_t i = 0; i < goods.size(); ++i) {
      if (goods[i].gacha_type != gacha_type) continue;
      // The position in the goods list is used as the row to scroll to, so the rows must keep the
      // order of the goods.
      mCurrentMode->m_ProductScroll->ForceHeadIndexMove(static_cast<int>(i));
      break;
    }
    return nullptr;
  }
  // Checks the list's current rows and passes over inactive tiles. Type 0 matches no row, even if
  // a tile reports 0.
  for (DP2ListItemBase* row : mCurrentMode->m_ProductScroll->GetList()) {
    auto* tile = row->ItemComponent<UIPageShopProductContent>();
    if (tile != nullptr && tile->gameObject().activeInHierarchy() &&
        tile->GachaType() == gacha_type && gacha_type != 0) {
      return &tile->gameObject();
    }
  }
  return nullptr;
}

void PAGE_Shop::OnGachaMileageHelpTooTipClicked() {
  SoundPort::Get().PlayOneShot("UI_ToolTip");
  if (TooltipManager* tooltips = TooltipManager::Instance()) {
    tooltips->ShowHelpTooltip(GlobalData::GetLocalizeText("PAGE_GachaShop_HelpTooltip"));
  }
}

engine::GameObject* PAGE_Shop::GetDialogueBtn(int32_t gacha_type, bool is_focus) {
  // Selected first, because the scrolling that follows works on the product list of the shop being
  // shown.
  if (is_focus) GachaDialogue_SetGacha();
  return GachaDialogue_GetDialogueBtn(gacha_type, is_focus);
}

void PAGE_Shop::GachaDialogue_SetGacha() {
  OnClickedSeller(GetItemShop(eITEM_SHOP_TYPE::CIncludeGacha, 0));
}
