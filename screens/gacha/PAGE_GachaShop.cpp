/*
 * Runs the gacha shop page from its setup to its closing. PostInit wires the two lists, Begin
 * sends the request, and OnInfoAnswer copies the model's banners and goods into the page, then
 * builds dots, gauges and rows from those copies. A tap on a row goes to the model by gacha type,
 * and the draw's answer returns through callbacks the page leaves in PlayerData. Requests, popups
 * and callbacks can outlast the page, so the lambdas given to them hold a Ref and test it first.
 */
#include "screens/gacha/PAGE_GachaShop.h"

#include <string>

#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Object.h"
#include "net/messages/ShopMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerGachaShopData.h"
#include "player/PlayerMileageData.h"
#include "player/PlayerNetwork.h"
#include "screens/dialogue/DialogueManager.h"
#include "screens/gacha/GachaShell.h"
#include "screens/gacha/POPUP_PurchaseMileageProduct.h"
#include "screens/gacha/UIPageGachaShopBannerContent.h"
#include "screens/gacha/UIPageGachaShopGoodsContent.h"
#include "ui/DialoguePort.h"
#include "ui/SoundPort.h"
#include "ui/TooltipManager.h"

PAGE_GachaShop* PAGE_GachaShop::Current() {
  GameMain* main = GameMain::Instance();
  return main != nullptr ? engine::AsComponent<PAGE_GachaShop>(main->CurrentPage()) : nullptr;
}

// Each list gets three row callbacks: one prepares rows, one releases them and one fills those
// that need it. The lists stay empty until Refresh passes the real counts.
engine::Task PAGE_GachaShop::PostInit() {
  engine::Ref<PAGE_GachaShop> self(this);
  m_BannerList->Init<UIPageGachaShopBannerContent>(
      0,
      [self](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* banner = row->ItemComponent<UIPageGachaShopBannerContent>())
            banner->Init(self.get());
        }
      },
      [](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* banner = row->ItemComponent<UIPageGachaShopBannerContent>()) banner->UnInit();
        }
      },
      [self](UIDraggablePanel2::Rows rows) {
        if (!self) return;
        for (DP2ListItemBase* row : rows) {
          const int index = row->Index();
          // A row whose index has no banner is skipped with NeedRefresh still set, so a later pass
          // can fill it. With 3 banners, indexes 0 to 2 are filled, while -1 and 3 are not.
          if (!row->NeedRefresh || index < 0 || index >= static_cast<int>(self->mBannerList.size()))
            continue;
          if (auto* banner = row->ItemComponent<UIPageGachaShopBannerContent>())
            banner->Setup(index, self->mBannerList[index]);
          if (row->Target) row->Target->set_name("Banner_" + std::to_string(index));
          row->NeedRefresh = false;
        }
      });
  m_GoodsList->Init<UIPageGachaShopGoodsContent>(
      0,
      [self](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          auto* goods = row->ItemComponent<UIPageGachaShopGoodsContent>();
          if (goods == nullptr) continue;
          // Only the type goes on: GachaPurchase looks the goods up again, so the draw uses the
          // model's present entry and not the page's copy. A tap is no continue draw, hence the
          // zeros.
          goods->Init([self](const CS_GachaShopGoods& tapped) {
            if (self) self->GachaPurchase(tapped.gacha_type, 0, 0);
          });
        }
      },
      [](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* goods = row->ItemComponent<UIPageGachaShopGoodsContent>()) goods->UnInit();
        }
      },
      [self](UIDraggablePanel2::Rows rows) {
        if (!self) return;
        for (DP2ListItemBase* row : rows) {
          const int index = row->Index();
          if (!row->NeedRefresh || index < 0 || index >= static_cast<int>(self->mGoodsList.size()))
            continue;
          if (auto* goods = row->ItemComponent<UIPageGachaShopGoodsContent>())
            goods->Setup(self->mGoodsList[index]);
          // Rows are named by the goods they show, so that a tap can name its row.
          if (row->Target) row->Target->set_name("Goods_" + std::to_string(index));
          row->NeedRefresh = false;
        }
      });
  m_BannerList->SetSwipeChangeIndexCallback([self](int index, bool begin, bool finished) {
    if (self) self->BannerSwipeChangeIndex(index, begin, finished);
  });
  // Everything about mileage stays invisible, the no-mileage text included, until the answer lets
  // SetupMileage decide what to show.
  m_NoMileage->set_alpha(0.0f);
  m_HelpButton->set_alpha(0.0f);
  m_MileageOne->Root().set_alpha(0.0f);
  for (const auto& gauge : m_MileageTwo) gauge->Root().set_alpha(0.0f);
  m_MileageProductButton->set_alpha(0.0f);
  if (auto* script = gameObject().GetComponent<Dialogue_Gacha>()) script->set_Target(this);
  co_await engine::WaitFrames{1};
}

void PAGE_GachaShop::Begin() {
  PageBase::Begin();
  IsButtonLock = false;
  RegisterDrawCallbacks();
  C2G_GachaShopInfoGet request;
  request.need_force = PlayerGachaShopData::Instance().mGachaShopGoodsList.empty();
  // The lock comes before the send, so that an answer cannot unlock input ahead of it. The answer
  // releases it even if the page is gone by then; if nothing was sent, it is released below.
  gacha_shell::LockInput();
  engine::Ref<PAGE_GachaShop> self(this);
  const bool sent = PlayerNetwork::SendAwaited<C2G_GachaShopInfoGet, G2C_GachaShopInfoGetAck>(
      request, [self](const G2C_GachaShopInfoGetAck& ack) {
        gacha_shell::UnlockInput();
        if (self) self->OnInfoAnswer(ack);
      });
  if (!sent) gacha_shell::UnlockInput();
  if (DialogueManager* dialogue = DialogueManager::Instance()) dialogue->CheckAllDialogue();
}

// The slots belong to the PlayerData singleton and are assigned, not added to, so running this on
// every Begin replaces the earlier callbacks.
void PAGE_GachaShop::RegisterDrawCallbacks() {
  PlayerData& player = PlayerData::Instance();
  engine::Ref<PAGE_GachaShop> self(this);
  player.OnShopGachaAnswerCallback = [self](const G2C_GachaShopAck& ack) {
    if (self) self->OnDrawAnswer(ack);
  };
  // The shop changed under the player: the page comes again through the relay page.
  player.OnShopRefreshCallback = [self] {
    if (!self) return;
    if (GameMain* main = GameMain::Instance())
      main->LoadPage("PAGE_PageRelay", ValueArray{std::string(kPageName)});
  };
  player.OnShopMileageRefreshCallback = [self] {
    if (self) self->RefreshMileagePoint();
  };
}

// Only the maintenance flag is read from the ack. The lists come from the model, which must have
// taken in the answer before this runs. Maintenance shows a toast, and the page is still filled.
void PAGE_GachaShop::OnInfoAnswer(const G2C_GachaShopInfoGetAck& ack) {
  if (ack.maintenance) gacha_shell::Toast("PAGE_GachaShop_MaintenanceAlarmText");
  const PlayerGachaShopData& model = PlayerGachaShopData::Instance();
  mBannerList = model.mGachaShopBannerList;
  // With no banners one default entry stands in, so the strip has one row and one dot, and
  // LateUpdate, which needs two banners, does not turn it.
  if (mBannerList.empty()) mBannerList.emplace_back();
  mGoodsList = model.mGachaShopGoodsList;
  // The order matters: Refresh updates the gauges that SetupMileage chose, and
  // BannerSwipeChangeIndex lights a dot that SetupDots listed. The tutorial is told last, when all
  // of this is in place.
  SetupDots();
  SetupMileage();
  Refresh();
  BannerSwipeChangeIndex(0, true, false);
  DialoguePort::Get().CustomEvent("GachaInfoGet", this);
}

// The template itself serves as the first dot, so only the others are destroyed and copied: 4
// banners give Dot_0 plus the copies Dot_1 to Dot_3.
void PAGE_GachaShop::SetupDots() {
  for (const auto& dot : mDotsList) {
    if (!dot || dot.get() == m_DotTemplate.get()) continue;
    dot->gameObject().SetActive(false);
    engine::Destroy(&dot->gameObject());
  }
  mDotsList.clear();
  for (size_t i = 1; i < mBannerList.size(); ++i) {
    engine::GameObject& copy =
        engine::Instantiate(m_DotTemplate->gameObject(), &m_DotGrid->transform());
    copy.set_name("Dot_" + std::to_string(i));
  }
  m_DotGrid->Reposition();
  engine::Ref<PAGE_GachaShop> self(this);
  int index = 0;
  for (engine::Transform* child : m_DotGrid->GetChildList()) {
    auto* dot = child->gameObject().GetComponent<UIPageGachaShopDot>();
    if (dot == nullptr) continue;
    dot->Init(
        [self](int i) {
          if (self) self->OnDotClicked(i);
        },
        index++);
    mDotsList.emplace_back(dot);
  }
}

// Picks gauges by the number of mileage shops: 1 takes the single gauge, 2 or more take the pair,
// which show shops[0] and shops[1]. Earlier gauges are released and all are hidden first, so going
// from two shops to one leaves nothing behind.
void PAGE_GachaShop::SetupMileage() {
  for (const auto& gauge : mMileagePointList) {
    if (gauge) gauge->UnInit();
  }
  mMileagePointList.clear();
  const PlayerMileageData& mileage = PlayerMileageData::Instance();
  const std::vector<CS_MileagePointShopData>& shops = mileage.MileagePointShopList();
  m_MileageOne->Root().set_alpha(0.0f);
  for (const auto& gauge : m_MileageTwo) gauge->Root().set_alpha(0.0f);
  if (!mileage.UseMileageSystem() || shops.empty()) {
    m_NoMileage->set_alpha(1.0f);
    m_HelpButton->set_alpha(0.0f);
    m_MileageProductButton->set_alpha(0.0f);
    return;
  }
  m_NoMileage->set_alpha(0.0f);
  m_HelpButton->set_alpha(1.0f);
  m_MileageProductButton->set_alpha(1.0f);
  if (shops.size() == 1) {
    mMileagePointList.push_back(m_MileageOne);
  } else {
    for (const auto& gauge : m_MileageTwo) mMileagePointList.push_back(gauge);
  }
  for (size_t i = 0; i < mMileagePointList.size(); ++i) {
    mMileagePointList[i]->Root().set_alpha(1.0f);
    mMileagePointList[i]->Init(shops[i].mileage_idn);
  }
}

void PAGE_GachaShop::Refresh() {
  PageBase::Refresh();
  m_BannerList->Refresh(static_cast<int>(mBannerList.size()));
  m_GoodsList->Refresh(static_cast<int>(mGoodsList.size()));
  RefreshMileagePoint();
}

void PAGE_GachaShop::RefreshMileagePoint() {
  for (const auto& gauge : mMileagePointList) {
    if (gauge) gauge->Refresh();
  }
}

void PAGE_GachaShop::BannerSwipeChangeIndex(int index, bool begin, bool /*finished*/) {
  for (const auto& dot : mDotsList) {
    if (dot) dot->SetOn(dot->IDX == index);
  }
  // Despite its name the field holds the time of the next turn, not of the last move: a swipe
  // begun at 12:00:00 sets 12:00:10.
  if (begin) mLastBannerMoveTime = TolvTime::REAL_TIME().AddSeconds(BANNER_NEXT_TIME_SECOND);
}

// Turns the strip once the stored time has passed. The time is not moved on here but in
// BannerSwipeChangeIndex, so the strip's swipe callback must report a begin for the wait to start
// anew.
void PAGE_GachaShop::LateUpdate() {
  if (mBannerList.size() < 2 || !(mLastBannerMoveTime < TolvTime::REAL_TIME())) return;
  m_BannerList->ScrollMoveToNextItem();
}

void PAGE_GachaShop::OnDotClicked(int index) {
  m_BannerList->UpdateHeadIndexMoveOnTop(index, false);
  BannerSwipeChangeIndex(index, true, false);
}

// While the lock is on, the call returns false with no sign to the player. A type that the model
// no longer holds gives a toast and sends the tutorial GachaResultClose, since no draw follows.
bool PAGE_GachaShop::GachaPurchase(int32_t gacha_type, int32_t continue_count,
                                   int32_t continue_price) {
  if (IsButtonLock) return false;
  const CS_GachaShopGoods* goods = PlayerGachaShopData::Instance().GetGachaItem(gacha_type);
  if (goods == nullptr) {
    DialoguePort::Get().CustomEvent("GachaResultClose", this);
    gacha_shell::Toast("PAGE_GachaShop_MaintenanceAlarmText");
    return false;
  }
  // A copy: the confirmation outlives a shop answer that replaces the model's goods.
  const CS_GachaShopGoods chosen = *goods;
  return PlayerData::Instance().GachaPurchaseExecute(chosen, continue_count, continue_price,
                                                     std::nullopt);
}

void PAGE_GachaShop::OnDrawAnswer(const G2C_GachaShopAck& /*ack*/) {
  // Every row shows its free-draw and limit state again.
  m_GoodsList->Refresh(static_cast<int>(mGoodsList.size()));
  DialoguePort::Get().CustomEvent("GachaAck", this);
}

// Takes the first match: among types 7, 9001, 9001 a search for 9001 gives index 1. Null means
// that the type is not listed or that the list has no row for it.
engine::GameObject* PAGE_GachaShop::GetDialogueBtn(int32_t gacha_type, bool is_focus) {
  int index = -1;
  for (size_t i = 0; i < mGoodsList.size(); ++i) {
    if (mGoodsList[i].gacha_type == gacha_type) {
      index = static_cast<int>(i);
      break;
    }
  }
  if (index < 0) return nullptr;
  // The scroll comes before GetItem, so that the row asked for is one the list has been told to
  // bring to its head.
  if (is_focus) m_GoodsList->UpdateHeadIndexMoveOnTop(index, true);
  DP2ListItemBase* row = m_GoodsList->GetItem(index);
  return row != nullptr ? row->Target.get() : nullptr;
}

void PAGE_GachaShop::OnPurchaseMileageProductClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  engine::Ref<PAGE_GachaShop> self(this);
  POPUP_PurchaseMileageProduct::OpenPopup(PlayerMileageData::Instance().MileagePointShopList(),
                                          [self](int, const ValueArray&) {
                                            if (self) self->RefreshMileagePoint();
                                          });
}

void PAGE_GachaShop::OnHelpTooTipClicked() {
  SoundPort::Get().PlayOneShot("UI_ToolTip");
  if (TooltipManager* tooltips = TooltipManager::Instance()) {
    tooltips->ShowHelpTooltip(GlobalData::GetLocalizeText("PAGE_GachaShop_HelpTooltip"));
  }
}

void PAGE_GachaShop::UnInit() {
  m_BannerList->ItemDestroy();
  m_GoodsList->ItemDestroy();
  for (const auto& dot : mDotsList) {
    // mDotsList also holds the template, which is part of the page's own tree and the source of
    // later copies, so it is left alone.
    if (dot && dot.get() != m_DotTemplate.get()) engine::Destroy(&dot->gameObject());
  }
  mDotsList.clear();
  for (const auto& gauge : mMileagePointList) {
    if (gauge) gauge->UnInit();
  }
  mMileagePointList.clear();
  PlayerData::Instance().ClearShopPurchaseCallback();
  // Otherwise the script would keep pointing at a page that has closed.
  if (auto* script = gameObject().GetComponent<Dialogue_Gacha>()) script->set_Target(nullptr);
  PageBase::UnInit();
}
