/*
 * Runs the strip of shop sellers above the shop's products: a recycling scroll list whose rows are
 * filled from the page's shop list. The mode registers row callbacks once in Init, and Refresh
 * then gives the list its size and centres the selected shop. Each seller keeps a pointer to its
 * shop and reports taps to the page, which owns the selection. Update watches the panel's scroll
 * position and wakes the sellers' tilt effect when it moves.
 */
#include "screens/shop/UIPageShopSellerMode.h"

#include <string>

#include "base/GlobalData.h"
#include "base/URLData.h"
#include "engine/assets/Instantiate.h"
#include "engine/ui/UIPanel.h"
#include "framework/media/tween/FlitterMini.h"
#include "net/messages/EnumInfo.h"
#include "player/PlayerShopData.h"
#include "screens/shop/PAGE_Shop.h"
#include "ui/SoundPort.h"

void UIPageShopSeller::Init(PAGE_Shop* page) {
  mPAGE_Shop = page;
}

void UIPageShopSeller::Setup(const CS_ItemShop* shop, bool selected) {
  mShop = shop;
  if (shop == nullptr || shop->shop_type == eITEM_SHOP_TYPE::None) {
    m_Close->gameObject().SetActive(true);
    m_FaceDefault->gameObject().SetActive(false);
    m_SelectIcons->set_alpha(0.0f);
    m_SellerName->set_text("???");
    m_SellerName->ApplyColorPreset("BeigeStrong");
    SetNew(false);
    ResetTilt();
    return;
  }
  m_Close->gameObject().SetActive(false);
  const std::string name = ToName(shop->shop_type);
  // The shop's own image and name take priority; when either is empty, a default is built from the
  // name of the shop type.
  const std::string image = shop->seller_image.empty() ? "itemshop_" + name : shop->seller_image;
  const URLData::ImageURL url = URLData::GetUIImage(image);
  if (m_FaceImageLoader->ImageTag() != url.tag) {
    // A recycled seller lets go of its last portrait first: the loader keeps a set-up.
    m_FaceImageLoader->UnSet();
    m_FaceImageLoader->Setup(url.tag, url.url, url.path);
  }
  m_SelectIcons->set_alpha(selected ? 1.0f : 0.0f);
  m_SellerName->set_text(shop->seller_name.empty()
                             ? GlobalData::GetLocalizeText("PAGE_Shop_SellerName_" + name)
                             : shop->seller_name);
  m_SellerName->ApplyColorPreset(selected ? "BeigeGraWeak" : "BeigeStrong");
  SetNew(PlayerShopData::Instance().IsNewShop(shop->shop_type, shop->tbl_shop_idn));
  ResetTilt();
}

// The tilt component is obtained on first use and reused for later shops. It is re-enabled after
// the reset because it may have gone to sleep while upright.
void UIPageShopSeller::ResetTilt() {
  if (!mTilt) {
    mTilt = &TweenTilt::Instance(m_Frame->gameObject());
    mTilt->m_SleepWhenUpright = true;
  }
  mTilt->ResetPosition();
  mTilt->set_enabled(true);
}

// Does nothing until ResetTilt has run once, that is, before the row's first Setup.
void UIPageShopSeller::WakeTilt() {
  if (mTilt) mTilt->set_enabled(true);
}

// Visibility is set through alpha, and the pulse is stopped when hidden so that it does not run on
// an unseen icon.
void UIPageShopSeller::SetNew(bool on) {
  m_NewIcon->set_alpha(on ? 1.0f : 0.0f);
  if (!on) {
    m_NewIconAnim->StopAll();
    return;
  }
  // The pulse is built once per seller and found by name afterwards, so recycling the row does not
  // add a second copy. It scales the icon to 1.2 and back without end, 0.6 seconds each way.
  if (!m_NewIconAnim->GetAnim(kNewIconAnim)) {
    engine::GameObject& icon = m_NewIcon->gameObject();
    auto pulse = FlitterMiniContainer::CreateAnim(kNewIconAnim);
    pulse->AddTween(FlitterMini::ScaleTo(
        icon, FlitterMini::Hash({"x", 1.2f, "y", 1.2f, "time", 0.6f, "easetype", "easeInOutSine",
                                 "looptype", "pingPong", "delay", 0.0f})));
    m_NewIconAnim->AddAnim(pulse);
  }
  m_NewIconAnim->set_enabled(true);
  m_NewIconAnim->Play(kNewIconAnim);
}

// True only when the icon is visible and its pulse is actually running; GetAnim yields null before
// SetNew has first built it.
bool UIPageShopSeller::IsNewShown() {
  const auto anim = m_NewIconAnim->GetAnim(kNewIconAnim);
  return m_NewIcon->alpha() > 0.0f && anim != nullptr && m_NewIconAnim->IsAnimRunning(*anim);
}

void UIPageShopSeller::OnClick() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (mShop == nullptr || mShop->shop_type == eITEM_SHOP_TYPE::None) return;
  if (auto* page = engine::AsComponent<PAGE_Shop>(mPAGE_Shop.get())) page->OnClickedSeller(mShop);
}

void UIPageShopSellerMode::Init(PAGE_Shop* page) {
  UIPAGEShopProductBaseMode::Init(page);
  // The row callbacks hold the mode through this reference and test it before asking for the page.
  engine::Ref<UIPageShopSellerMode> self(this);
  m_SellerScroll->Init<UIPageShopSeller>(
      0,
      [self](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* seller = row->ItemComponent<UIPageShopSeller>(); seller != nullptr && self)
            seller->Init(self->Page());
        }
      },
      [](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* seller = row->ItemComponent<UIPageShopSeller>()) seller->UnInit();
        }
      },
      [self](UIDraggablePanel2::Rows rows) {
        PAGE_Shop* shopPage = self ? self->Page() : nullptr;
        if (shopPage == nullptr) return;
        const auto& list = shopPage->CS_ItemShop_List();
        const CS_ItemShop* selected = shopPage->GetCurrentSelectedShop(false);
        for (DP2ListItemBase* row : rows) {
          const int index = row->Index();
          // Rows outside the list are skipped with NeedRefresh still set. For the others the flag
          // is cleared after filling, so a row is redrawn only when the list asks again.
          if (!row->NeedRefresh || index < 0 || index >= static_cast<int>(list.size())) continue;
          if (auto* seller = row->ItemComponent<UIPageShopSeller>())
            seller->Setup(list[index].get(), list[index].get() == selected);
          if (row->Target) row->Target->set_name("Seller_" + std::to_string(index));
          row->NeedRefresh = false;
        }
      });
  // The arrows stay invisible until Refresh knows whether there is anything to scroll.
  for (const auto& button : m_LeftAndRightButton) button->set_alpha(0.0f);
}

void UIPageShopSellerMode::UnInit() {
  UIPAGEShopProductBaseMode::UnInit();
  m_SellerScroll->ItemDestroy();
}

void UIPageShopSellerMode::Refresh() {
  UIPAGEShopProductBaseMode::Refresh();
  PAGE_Shop* page = Page();
  if (page == nullptr) return;
  const auto& list = page->CS_ItemShop_List();
  m_SellerScroll->Refresh(static_cast<int>(list.size()));
  const CS_ItemShop* selected = page->GetCurrentSelectedShop(false);
  // Matches by type and id rather than by pointer, and stops at the first hit so the list is
  // centred once.
  for (size_t i = 0; i < list.size(); ++i) {
    if (selected != nullptr && list[i]->shop_type == selected->shop_type &&
        list[i]->tbl_shop_idn == selected->tbl_shop_idn) {
      m_SellerScroll->UpdateHeadIndexMoveOnCenter(static_cast<int>(i), true);
      break;
    }
  }
  // Arrows appear only when the list is longer than the visible columns: 5 entries in 4 columns
  // show them, 4 do not.
  const bool movable = static_cast<int>(list.size()) > m_SellerScroll->maxCol();
  for (const auto& button : m_LeftAndRightButton) button->set_alpha(movable ? 1.0f : 0.0f);
}

void UIPageShopSellerMode::OnLeftSellerMove() {
  const int head = m_SellerScroll->HeadIDX();
  if (head > 0) m_SellerScroll->UpdateHeadIndexMoveOnTop(head - 1, false);
}

// Counts only shops with a type, so closed placeholders do not extend the scroll. With 6 real
// shops and 4 columns the head stops at 2; with fewer shops than columns the limit is negative and
// nothing moves.
void UIPageShopSellerMode::OnRightSellerMove() {
  PAGE_Shop* page = Page();
  if (page == nullptr) return;
  int real = 0;
  for (const auto& shop : page->CS_ItemShop_List()) {
    if (shop->shop_type != eITEM_SHOP_TYPE::None) ++real;
  }
  const int head = m_SellerScroll->HeadIDX();
  if (head < real - m_SellerScroll->maxCol())
    m_SellerScroll->UpdateHeadIndexMoveOnTop(head + 1, false);
}

void UIPageShopSellerMode::Update() {
  UIPAGEShopProductBaseMode::Update();
  if (!mSellerPanel) mSellerPanel = m_SellerScroll->gameObject().GetComponent<UIPanel>();
  const UIPanel* panel = mSellerPanel.get();
  // Compared each frame, so an unmoved strip costs one check and lets the tilts stay asleep. The
  // new offset is stored before waking the rows, so one movement wakes them once.
  if (panel == nullptr || panel->clipOffset() == mLastSellerOffset) return;
  mLastSellerOffset = panel->clipOffset();
  for (DP2ListItemBase* row : m_SellerScroll->GetList()) {
    if (auto* seller = row->ItemComponent<UIPageShopSeller>()) seller->WakeTilt();
  }
}
