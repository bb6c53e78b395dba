/*
 * Runs the mileage shop popup from opening to teardown, and builds its template in code. OpenPopup
 * packs the shop list into a property record; Init unpacks it, makes the tabs and hands the
 * product list its row callbacks; Begin then starts the tab manager, whose callback OnTabChanged
 * picks mCurrentShop. Rows, description and purchase request all read that one field, and they do
 * nothing while it is empty. A purchase goes from the row's click through a question to
 * PurchaseProduct, and the answer comes back through OnPurchaseAnswer to Refresh.
 */
#include "screens/gacha/POPUP_PurchaseMileageProduct.h"

#include <string>

#include "base/GlobalData.h"
#include "base/UIColor.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/core/Object.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/time/Time.h"
#include "kvl/data/EnumNames.h"
#include "kvl/data/Format.h"
#include "net/messages/EventMissionMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerMileageData.h"
#include "player/PlayerNetwork.h"
#include "screens/gacha/GachaShell.h"
#include "screens/gacha/GachaTemplateParts.h"
#include "ui/POPUP_Message.h"
#include "ui/PopupManager.h"
#include "ui/RewardTemplateParts.h"
#include "ui/SoundPort.h"
#include "ui/TemplateListParts.h"

namespace {

std::string MileageName(int mileage_idn) {
  return GlobalData::GetRewardNameText(eREWARD_TYPE::MileagePoint, false, mileage_idn);
}

// Decides both the price colour in Setup and the check in OnPurchaseClicked, so a red price and a
// refused click go by the same count.
int HeldPoints(int mileage_idn) {
  return PlayerData::Instance().GetHaveItemCount(eREWARD_TYPE::MileagePoint, mileage_idn, 0);
}

}  // namespace

// ---- the tab

void UIPopupPurchaseMileageProductTabButton::Setup(int mileage_idn) {
  mMileageIDN = mileage_idn;
  m_Icon->SetupMileagePoint(mileage_idn);
}

// Needs Setup first, since the points are looked up by mMileageIDN. The colour is touched only on
// the selected tab: with a maximum of 500, 499 points give the active preset and 500 give Orange.
void UIPopupPurchaseMileageProductTabButton::Refresh(int max_value) {
  const int points = PlayerMileageData::Instance().GetMileagePoint(mMileageIDN);
  if (m_TabName) {
    m_TabName->set_text(KVL::Format("{0:N0}", points));
    if (IsSelected()) {
      m_TabName->ApplyColorPreset(points < max_value ? KVL::EnumText::ToString(m_ActiveColorPreset)
                                                     : std::string("Orange"));
    }
  }
  // The widget is an optional reference, and BuildMileageProduct leaves it unset; the step is then
  // skipped.
  if (m_TargetDepthChange) m_TargetDepthChange->set_depth(IsSelected() ? m_OnDepth : m_OffDpeth);
}

// ---- the product row

void UIPopupPurchaseMileageProductContent::Init(POPUP_PurchaseMileageProduct& popup) {
  mPOPUP_PurchaseMileageProduct = &popup;
  m_RewardItem->Init(nullptr, nullptr, false);
}

// Called again whenever the list gives the row another product, so it overwrites everything the
// row shows and keeps a copy of the product for the click.
void UIPopupPurchaseMileageProductContent::Setup(int mileage_idn,
                                                 const CS_MileagePointProductData& product) {
  mMileageIDN = mileage_idn;
  mMileageProduct = product;
  // The cast passes only the reward part of the product; price and idx stay behind in
  // mMileageProduct.
  m_RewardItem->Setup(static_cast<const CS_RewardData&>(product));
  m_PriceIcon->SetupRewardIcon(eREWARD_TYPE::MileagePoint, mileage_idn);
  m_Price->set_text(KVL::Format("{0:N0}", product.price));
  m_Price->ApplyColorPreset(HeldPoints(mileage_idn) < product.price ? "Red" : "White");
}

void UIPopupPurchaseMileageProductContent::UnInit() {
  m_RewardItem->UnInit();
}

void UIPopupPurchaseMileageProductContent::OnPurchaseClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  // Points are counted again at the click, as they may have changed since Setup coloured the
  // price. The comparison is strict: 200 points buy a product priced 200, while 199 bring the
  // toast.
  if (HeldPoints(mMileageIDN) < mMileageProduct.price) {
    gacha_shell::Toast("COMMON_NotEnoughRewardAlarm", MileageName(mMileageIDN));
    return;
  }
  // The question is answered later, when this row may already show another product. The lambda
  // therefore holds its own copy of the product and a reference to the popup, not to the row, and
  // buys only on button 1 with the popup still there.
  engine::Ref<POPUP_PurchaseMileageProduct> popup = mPOPUP_PurchaseMileageProduct;
  const CS_MileagePointProductData product = mMileageProduct;
  POPUP_Message::OpenNoYesPopup("POPUP_PurchaseMileage_BuyItem",
                                [popup, product](int button, const ValueArray&) {
                                  if (button == 1 && popup) popup->PurchaseProduct(product);
                                });
}

// ---- the popup

void POPUP_PurchaseMileageProduct::OpenPopup(const std::vector<CS_MileagePointShopData>& shop_list,
                                             delegatePopupCallback callback) {
  if (shop_list.empty()) return;
  auto record = std::make_unique<PopupPurchaseMileageProductProperty>();
  record->m_PopupName = kPopupName;
  record->m_Callback = std::move(callback);
  // The list is copied into the record, so the caller's vector need not outlive this call.
  record->m_ShopList = shop_list;
  // Without a popup manager the record is dropped here together with the callback, which is then
  // not called.
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(record));
}

// Order matters here: the base takes the property before PropertyAs can read it, and the tabs must
// be in m_TabButtons before the tab manager's Init. If the property is of another type, the popup
// is left without tabs and list callbacks.
void POPUP_PurchaseMileageProduct::Init(int addedPanelDepth,
                                        std::unique_ptr<PopupProperty> property) {
  PopupBase::Init(addedPanelDepth, std::move(property));
  const auto* prop = PropertyAs<PopupPurchaseMileageProductProperty>();
  if (prop == nullptr) return;
  mMileageShopList = prop->m_ShopList;
  mTabs.clear();
  m_TabManager->m_TabButtons.clear();
  for (size_t i = 0; i < mMileageShopList.size(); ++i) {
    // The template itself serves as the first tab and only the others are copies: three shops give
    // the template plus Tab_1 and Tab_2. UnInit relies on this when it decides what to destroy.
    UIPopupPurchaseMileageProductTabButton* tab = m_TabButtonTamplate.get();
    if (i > 0) {
      engine::GameObject& copy =
          engine::Instantiate(m_TabButtonTamplate->gameObject(), &m_TabGrid->transform());
      copy.set_name("Tab_" + std::to_string(i));
      tab = copy.GetComponent<UIPopupPurchaseMileageProductTabButton>();
    }
    // A copy is made after the template got the first shop's id, so Setup has to run on each tab
    // to give it its own.
    tab->Setup(mMileageShopList[i].mileage_idn);
    // Both lists hold the same tabs in shop order: mTabs keeps the concrete type for Refresh and
    // UnInit, m_TabButtons serves the tab manager.
    mTabs.emplace_back(tab);
    m_TabManager->m_TabButtons.emplace_back(tab);
  }
  m_TabGrid->Reposition();
  // The callbacks that capture self test it before use, so they do nothing once the reference is
  // empty.
  engine::Ref<POPUP_PurchaseMileageProduct> self(this);
  m_TabManager->Init([self](UITabButton* selected, bool isBegin) {
    if (self) self->OnTabChanged(selected, isBegin);
  });
  m_ProductScrollView->Init<UIPopupPurchaseMileageProductContent>(
      0,
      [self](UIDraggablePanel2::Rows rows) {
        if (!self) return;
        for (DP2ListItemBase* row : rows) {
          if (auto* content = row->ItemComponent<UIPopupPurchaseMileageProductContent>())
            content->Init(*self);
        }
      },
      [](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* content = row->ItemComponent<UIPopupPurchaseMileageProductContent>())
            content->UnInit();
        }
      },
      [self](UIDraggablePanel2::Rows rows) {
        // The products are looked up through mCurrentShop on each call, not captured, so this one
        // callback serves whichever tab is selected.
        if (!self || !self->mCurrentShop) return;
        const std::vector<CS_MileagePointProductData>& products = self->mCurrentShop->product_list;
        for (DP2ListItemBase* row : rows) {
          // Rows outside the product list are passed over: with two products only indexes 0 and 1
          // are filled. NeedRefresh is cleared after filling, so an unchanged row is not set up
          // again.
          const int index = row->Index();
          if (!row->NeedRefresh || index < 0 || index >= static_cast<int>(products.size()))
            continue;
          if (auto* content = row->ItemComponent<UIPopupPurchaseMileageProductContent>()) {
            content->Setup(self->mCurrentShop->mileage_idn, products[index]);
          }
          row->NeedRefresh = false;
        }
      });
  // Lets the first description appear without the 3 s wait. Update returns before it clears the
  // flag while no shop is chosen, so the request is not lost.
  mForceLateUpdate = true;
}

void POPUP_PurchaseMileageProduct::Begin() {
  PopupBase::Begin();
  m_TabManager->Begin(static_cast<UITabButton*>(nullptr));
}

// A null or foreign button leaves the current shop as it is. Otherwise the shop has to be set
// before Refresh, which takes the row count from it, and the scroll position is reset after the
// list has its new length.
void POPUP_PurchaseMileageProduct::OnTabChanged(UITabButton* selected, bool /*isBegin*/) {
  auto* tab = selected != nullptr
                  ? engine::AsComponent<UIPopupPurchaseMileageProductTabButton>(selected)
                  : nullptr;
  if (tab == nullptr) return;
  for (const CS_MileagePointShopData& shop : mMileageShopList) {
    if (shop.mileage_idn != tab->MileageIDN()) continue;
    // mCurrentShop is a copy, replaced only when the kind differs; choosing the same tab again
    // keeps it.
    if (!mCurrentShop || mCurrentShop->mileage_idn != shop.mileage_idn) mCurrentShop = shop;
    break;
  }
  mForceLateUpdate = true;
  Refresh();
  m_ProductScrollView->ResetPosition();
}

void POPUP_PurchaseMileageProduct::Refresh() {
  if (!mCurrentShop) return;
  for (const auto& tab : mTabs) {
    if (!tab) continue;
    // Stays 0 when no shop matches the tab.
    int max_value = 0;
    for (const CS_MileagePointShopData& shop : mMileageShopList) {
      if (shop.mileage_idn == tab->MileageIDN()) max_value = shop.max_value;
    }
    tab->Refresh(max_value);
  }
  m_ProductScrollView->Refresh(static_cast<int>(mCurrentShop->product_list.size()));
}

// Runs after the question was answered with Yes. The request carries only the mileage kind and the
// product's idx, not the price.
void POPUP_PurchaseMileageProduct::PurchaseProduct(const CS_MileagePointProductData& product) {
  if (!mCurrentShop) return;
  C2G_MileageProductPurchase request;
  request.mileage_idn = mCurrentShop->mileage_idn;
  request.product_idx = product.idx;
  // Input is locked before sending, so an answer can't unlock it too early. Exactly one of two
  // places releases it for a given outcome: the answer callback, or the line after the call when
  // nothing was sent.
  gacha_shell::LockInput();
  engine::Ref<POPUP_PurchaseMileageProduct> self(this);
  const bool sent =
      PlayerNetwork::SendAwaited<C2G_MileageProductPurchase, G2C_MileageProductPurchaseAck>(
          request, [self](const G2C_MileageProductPurchaseAck& ack) {
            // Unlocking comes before the test of self, so the input is freed even if the popup is
            // gone by then.
            gacha_shell::UnlockInput();
            if (self) self->OnPurchaseAnswer(ack);
          });
  if (!sent) gacha_shell::UnlockInput();
}

void POPUP_PurchaseMileageProduct::OnPurchaseAnswer(const G2C_MileageProductPurchaseAck& ack) {
  // An absent and an empty reward list are treated alike: nothing is presented, but the points are
  // still redrawn. Refresh does not wait for the reward task.
  if (ack.real_reward_list && !ack.real_reward_list->empty()) {
    StartTask(PlayerData::Instance().RealRewardProcess(*ack.real_reward_list, ack.reward_apply_data,
                                                       false, eREWARD_EFFECT_ID::UI_GetItem, true));
  }
  Refresh();
}

void POPUP_PurchaseMileageProduct::Update() {
  if (!mCurrentShop) return;
  // Unscaled time keeps the texts turning at the same pace when the game's time scale changes.
  tmpCheckSeconds += engine::Time::unscaledDeltaTime();
  if (tmpCheckSeconds <= kDescriptionSeconds && !mForceLateUpdate) return;
  // The counter restarts at zero and drops any excess: reaching 3.1 s turns the text, and the next
  // turn again needs more than 3 s. A forced update restarts the wait as well.
  tmpCheckSeconds = 0.0f;
  mForceLateUpdate = false;
  UpdateDescription();
}

// mCurrentDescriptionIDN holds the number to try next, not the one on screen. With keys 1 and 2 in
// the table it shows 1, then 2, finds no 3, shows 1 again and leaves the field at 2. Needs a
// chosen shop, which Update has checked.
void POPUP_PurchaseMileageProduct::UpdateDescription() {
  std::string key = KVL::Format("POPUP_PurchaseMileage_Description_{0}", mCurrentDescriptionIDN);
  if (!GlobalData::LocalizeTextContain(key)) {
    mCurrentDescriptionIDN = 1;
    key = "POPUP_PurchaseMileage_Description_1";
  }
  // The texts can use {0} for the mileage name and {1} for the shop's maximum in orange.
  m_Description->set_text(GlobalData::GetLocalizeText(
      key, MileageName(mCurrentShop->mileage_idn),
      UIColor::GetColorizePreSetString(std::to_string(mCurrentShop->max_value),
                                       UIColor::eCOLOR_PRE_SET::Orange)));
  ++mCurrentDescriptionIDN;
}

void POPUP_PurchaseMileageProduct::UnInit() {
  PopupBase::UnInit();
  m_ProductScrollView->ItemDestroy();
  for (const auto& tab : mTabs) {
    // The template belongs to the popup's own hierarchy and is kept, so a later Init can copy it
    // again; only the copies made in Init are destroyed. This has to happen before mTabs is
    // cleared, as nothing else here finds them.
    if (tab && tab.get() != m_TabButtonTamplate.get()) engine::Destroy(&tab->gameObject());
  }
  mTabs.clear();
  m_TabManager->UnInit();
  m_TabManager->m_TabButtons.clear();
}

// ---- the template

namespace {

using namespace gacha_parts;

// Builds the nodes and fills the references that the code above uses unchecked, such as m_TabGrid,
// m_Description and m_Price. A new reference of that kind has to be set here too.
void BuildMileageProduct(engine::TemplateBuilder& b) {
  auto [popup, frame] = PopupRoot<POPUP_PurchaseMileageProduct>(
      b, POPUP_PurchaseMileageProduct::kPopupName, 900, 760);
  KeyLabel(frame, "Title", {0, 340, 0}, 600, 50, 4, "POPUP_PurchaseMileage_Title");
  engine::TemplateNode tabs = Child(frame, "Tabs", {-300, 260, 0});
  UIGrid& grid = tabs.Add<UIGrid>();
  // A cell of 200 against a tab 190 wide leaves 10 units free per cell.
  grid.cellWidth = 200.0f;
  popup.m_TabGrid = &grid;
  popup.m_TabManager = &tabs.Add<UITabManager>();
  engine::TemplateNode tab = Child(tabs, "Tab_0");
  Collider(Widget<UISprite>(tab, 190, 70, 5));
  auto& button = tab.Add<UIPopupPurchaseMileageProductTabButton>();
  engine::TemplateNode icon = Child(tab, "Icon", {-60, 0, 0});
  Widget<UISprite>(icon, 44, 44, 6);
  button.m_Icon = &icon.Add<UIIcon>();
  button.m_TabName = &Widget<UILabel>(Child(tab, "Point", {30, 0, 0}), 120, 40, 7);
  // The off image comes first and the on image second.
  button.m_OnOffFrames.emplace_back(&MultiSprite(tab, {"img_tab_off", "img_tab_on"}));
  popup.m_TabButtonTamplate = &button;

  engine::TemplateNode scroll = Child(frame, "Products", {0, -20, 0});
  UIDraggablePanel2& list =
      ClippedList(scroll, 3, 820, 460, UIScrollView::Movement::Vertical, 820, 110, 1);
  popup.m_ProductScrollView = &list;
  engine::TemplateNode row = Child(scroll, "Row");
  // This row is the pattern for the list's items; its content component is what the callbacks in
  // Init ask each row for.
  list.TemplatePrefab = &row.object();
  Widget<UISprite>(row, 800, 100, 4);
  auto& content = row.Add<UIPopupPurchaseMileageProductContent>();
  engine::TemplateNode reward = Child(row, "Reward", {-320, 0, 0});
  UIRewardListItem& item = reward.Add<UIRewardListItem>();
  item.m_RewardRoot = &Widget<UIWidget>(reward, 90, 90, 5);
  item.m_RewardParent = &Child(reward, "Parent").object();
  engine::TemplateNode rewardIcon = Child(reward, "Icon");
  Widget<UISprite>(rewardIcon, 80, 80, 6);
  item.m_RewardIcon = &rewardIcon.Add<UIIcon>();
  template_parts::RewardBadgeIcon(item);
  item.m_RewardValue = &Widget<UILabel>(Child(reward, "Value", {160, 0, 0}), 240, 36, 7);
  item.m_ValueWithName = true;
  item.m_AddWidgetDepth = 5;
  content.m_RewardItem = &item;
  engine::TemplateNode buy =
      ClickButton(row, "Btn_Purchase", {280, 0, 0}, 200, 70, 5, content, "OnPurchaseClicked");
  engine::TemplateNode priceIcon = Child(buy, "Icon", {-60, 0, 0});
  Widget<UISprite>(priceIcon, 40, 40, 6);
  content.m_PriceIcon = &priceIcon.Add<UIIcon>();
  content.m_Price = &Widget<UILabel>(Child(buy, "Price", {20, 0, 0}), 120, 36, 7);

  popup.m_Description = &Widget<UILabel>(Child(frame, "Description", {0, -300, 0}), 820, 60, 4);
  engine::TemplateNode close =
      ClickButton(frame, "Btn_Close", {400, 340, 0}, 60, 60, 5, popup, "OnCloseClicked");
  popup.m_CloseButton = close.object().GetComponent<UIButton>();
}

}  // namespace

void RegisterPOPUP_PurchaseMileageProductTemplate() {
  // The path uses the same kPopupName that OpenPopup writes into the record, which keeps the two
  // in step.
  engine::TemplateRegistry::Register(
      engine::PrefabPath("POPUP", POPUP_PurchaseMileageProduct::kPopupName), BuildMileageProduct);
}
