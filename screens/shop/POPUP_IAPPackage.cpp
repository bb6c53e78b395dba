/*
 * Shows a queue of package offers one after another, or a single event banner with up to two
 * shortcut buttons. Both ways in pack their data into a property record for the popup manager, and
 * the record's view type then decides what is loaded and what the buttons do. In the package view
 * each load takes the front entry off the queue; cancelling, or the server's answer after a
 * purchase, loads the next, and an empty queue closes the popup. The event view loads once, and
 * its buttons jump to their target and close. The record belongs to the base class after Init, so
 * the pointer kept here is valid only until UnInit.
 */
#include "screens/shop/POPUP_IAPPackage.h"

#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UITexture.h"
#include "net/messages/ShopMessages.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerNoticeData.h"
#include "player/PlayerPackageData.h"
#include "screens/gacha/GachaShell.h"
#include "screens/gacha/GachaTemplateParts.h"
#include "screens/shop/PAGE_InAppPackage.h"
#include "screens/shop/POPUP_GemConfirm.h"
#include "screens/shop/ShopRealMoney.h"
#include "ui/PopupManager.h"
#include "ui/SoundPort.h"
#include "ui/TemplateListParts.h"

namespace {

// Hands the record over to the popup manager. Without a manager the result is false and the record
// is destroyed along with its callback, which is not called from here. True means that the record
// was passed on, not that the popup is on screen.
bool Queue(std::unique_ptr<PopupIAPPackageProperty> record) {
  PopupManager* popups = PopupManager::Instance();
  if (popups == nullptr) return false;
  record->m_PopupName = POPUP_IAPPackage::kPopupName;
  popups->OpenPopup(std::move(record));
  return true;
}

std::string Text(std::string_view key) {
  return GlobalData::GetLocalizeText(key);
}

}  // namespace

// An empty queue is accepted: the popup opens, finds nothing to load in Begin and closes again.
bool POPUP_IAPPackage::Open(std::vector<PackagePopupPairData> queue,
                            delegatePopupCallback callback) {
  auto record = std::make_unique<PopupIAPPackageProperty>();
  record->m_ViewType = ViewType::Package;
  record->m_PackagePopupPairList = std::move(queue);
  record->m_Callback = std::move(callback);
  return Queue(std::move(record));
}

bool POPUP_IAPPackage::OpenEventShortcut(const CS_EventBannerShortcutData& shortcut,
                                         delegatePopupCallback callback) {
  auto record = std::make_unique<PopupIAPPackageProperty>();
  record->m_ViewType = ViewType::EventBannerShortcut;
  // The record holds its own copy, so the caller's data may go away while the popup waits or is
  // shown.
  record->m_EventBannerShortcutData = shortcut;
  record->m_Callback = std::move(callback);
  return Queue(std::move(record));
}

void POPUP_IAPPackage::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  // The pointer has to be taken before the record is moved into the base, after which property is
  // empty. A record of another type leaves it null, and Begin then ends in the package path, which
  // closes the popup.
  mProp = dynamic_cast<PopupIAPPackageProperty*>(property.get());
  if (mProp != nullptr && mProp->m_ViewType == ViewType::Package) mPackagePopupCheckIgnore = true;
  PopupBase::Init(addedPanelDepth, std::move(property));
  m_BigBanner->UnSet();
  // The list keeps this callback, so it holds a reference that it tests on each call instead of a
  // bare pointer to the popup.
  engine::Ref<POPUP_IAPPackage> self(this);
  UIPackageRewardItem::BindList(*m_RewardListScroll, [self](UIPackageRewardItem& row, int index) {
    if (self) self->SetupRewardRow(row, index);
  });
  // The blocks start out invisible, and the load functions turn on only those that have content.
  m_RewardListFrame->set_alpha(0.0f);
  m_DetailInfoFrame->set_alpha(0.0f);
  m_PurchasedInfo->set_alpha(0.0f);
  m_LeftButtonSprite->set_activeIndex(0);
}

// Both buttons are hidden before the view is loaded. The event view shows the two again; the
// package view brings back only the left one, and only for a package that can be bought.
void POPUP_IAPPackage::Begin() {
  PopupBase::Begin();
  m_LeftButton->set_alpha(0.0f);
  if (m_CloseButton) {
    if (auto* widget = m_CloseButton->gameObject().GetComponent<UIWidget>())
      widget->set_alpha(0.0f);
  }
  if (mProp != nullptr && mProp->m_ViewType == ViewType::EventBannerShortcut) {
    LoadEventShortcut();
  } else {
    LoadNextPackage();
  }
}

// The back key closes the whole popup, whatever is left in the queue, unlike the cancel button,
// which goes on to the next package.
void POPUP_IAPPackage::HandleBackKeyClicked() {
  Close();
}

// Takes the next package off the queue and fills the popup with it. Each call shortens the queue
// by one: with three packages the third call shows the last, and the fourth closes the popup.
void POPUP_IAPPackage::LoadNextPackage() {
  if (mProp == nullptr || mProp->m_PackagePopupPairList.empty()) {
    mCurrentSelectedPackage.reset();
    // The close is silent here, because the tap that used up the queue has already played its
    // button sound.
    set_DefaultPlaySoundWhenClosed(false);
    Close();
    return;
  }
  // The entry is moved out and then erased, so the queue holds only the packages still to come.
  PackagePopupPairData pair = std::move(mProp->m_PackagePopupPairList.front());
  mProp->m_PackagePopupPairList.erase(mProp->m_PackagePopupPairList.begin());
  mCurrentSelectPackagePopup = std::move(pair.m_PopupData);
  mCurrentSelectedPackage = std::move(pair.m_InfoData);
  // Refers to the kept package, not to the erased queue entry. It must be taken after the
  // assignment above and is valid until the next load replaces the package.
  const CS_IAPPackagePageInfoData& record = *mCurrentSelectedPackage;
  const std::string tag = PAGE_InAppPackage::GetBannerTag(record.package_idn, false);
  if (m_BigBanner->ImageTag() != tag) {
    // The loader ignores a set-up while the last package's banner is in force.
    m_BigBanner->UnSet();
    m_BigBanner->Setup(
        tag, record.banner_url_2,
        GlobalData::WebImageSavePath(PAGE_InAppPackage::kBannerFolder, record.banner_url_2));
  }
  // Both the flag and a list are needed, so a package with a list but without the flag shows no
  // rewards. With a title the big frame is used, without one the short frame.
  if (HasAnyFlag(record.package_flags, eIAPPackageFlag::RewardList) && record.reward_list) {
    m_RewardListFrame->set_alpha(1.0f);
    const bool titled = !record.reward_title.empty();
    m_RewarFrameBig->gameObject().SetActive(titled);
    m_RewardFrameShort->gameObject().SetActive(!titled);
    if (titled) m_RewardListTitle->set_text(Text(record.reward_title));
    m_RewardListScroll->Refresh(PAGE_InAppPackage::RewardRowCount(record));
    // The scroll list is reused for the whole queue, so it goes back to its start and does not
    // keep the last package's position.
    m_RewardListScroll->ResetPosition();
  } else {
    m_RewardListFrame->set_alpha(0.0f);
  }
  if (record.sub_description.empty()) {
    m_DetailInfoFrame->set_alpha(0.0f);
  } else {
    m_DetailInfoFrame->set_alpha(1.0f);
    m_DetailInfoText->set_text(Text(record.sub_description));
  }
  PlayerPackageData& packages = PlayerPackageData::Instance();
  // Recorded as soon as the package is shown, before any button is pressed, so closing the popup
  // makes no difference to it.
  packages.UpdatePackagePopupSaveData(record.package_idn);
  // Set only here: a later package of the queue does not hide them again.
  if (record.is_purchase_enable) {
    m_LeftButton->set_alpha(1.0f);
    m_RightButtonText->set_text(packages.GetPriceText(
        record.product_id, packages.PackageStateCurrency(), record.cash_price));
  } else {
    // For a package that cannot be bought the right button reads as a close button. Its tap is
    // passed on to the cancel handler, which goes on to the next package if there is one.
    m_PurchasedInfo->set_alpha(1.0f);
    m_PurchasedInfoText->set_text(packages.GetInformationText(record));
    m_RightButtonText->set_text(Text("POPUP_Close"));
  }
}

// Fills the popup from the event banner's data. It runs once per popup, so it sets both the
// visible and the hidden state of each block without regard to an earlier entry.
void POPUP_IAPPackage::LoadEventShortcut() {
  if (mProp == nullptr || !mProp->m_EventBannerShortcutData) {
    Close();
    return;
  }
  const CS_EventBannerShortcutData& data = *mProp->m_EventBannerShortcutData;
  m_BigBanner->UnSet();
  m_BigBanner->Setup(
      kEventBannerTag, data.banner_url,
      GlobalData::WebImageSavePath(PAGE_InAppPackage::kBannerFolder, data.banner_url));
  if (m_CloseButton) {
    if (auto* widget = m_CloseButton->gameObject().GetComponent<UIWidget>())
      widget->set_alpha(1.0f);
  }
  // A list with entries is enough here; there is no flag to check as there is for packages.
  if (data.reward_list && !data.reward_list->empty()) {
    m_RewardListFrame->set_alpha(1.0f);
    const bool titled = !data.reward_title.empty();
    m_RewarFrameBig->gameObject().SetActive(titled);
    m_RewardFrameShort->gameObject().SetActive(!titled);
    if (titled) m_RewardListTitle->set_text(Text(data.reward_title));
    m_RewardListScroll->Refresh(static_cast<int>(data.reward_list->size()));
    m_RewardListScroll->ResetPosition();
  } else {
    m_RewardListFrame->set_alpha(0.0f);
  }
  if (data.sub_description.empty()) {
    m_DetailInfoFrame->set_alpha(0.0f);
  } else {
    m_DetailInfoFrame->set_alpha(1.0f);
    m_DetailInfoText->set_text(Text(data.sub_description));
  }
  m_LeftButton->set_alpha(1.0f);
  // The first entry belongs to the right button and the second to the left, the same order in
  // which the click handlers pass 0 and 1 to JumpTo. Further entries are not shown. Without
  // entries the right button reads as close, the left one keeps its template text, and both just
  // close.
  const auto& buttons = data.shortcut_btn_list;
  if (buttons.empty()) {
    m_RightButtonText->set_text(Text("POPUP_Close"));
    return;
  }
  m_RightButtonText->set_text(Text(buttons[0].btn_text));
  if (buttons.size() == 1) {
    m_LeftButtonSprite->set_activeIndex(0);
    m_LeftButtonText->set_text(Text("POPUP_Cancel"));
  } else {
    m_LeftButtonSprite->set_activeIndex(1);
    m_LeftButtonText->set_text(Text(buttons[1].btn_text));
  }
}

// Fills one reward row for either view. In the event view an index outside the list leaves the row
// as it is.
void POPUP_IAPPackage::SetupRewardRow(UIPackageRewardItem& row, int index) {
  if (mProp != nullptr && mProp->m_ViewType == ViewType::EventBannerShortcut) {
    const auto& data = mProp->m_EventBannerShortcutData;
    if (data && data->reward_list && index >= 0 &&
        index < static_cast<int>(data->reward_list->size())) {
      row.SetupReward((*data->reward_list)[static_cast<size_t>(index)], false);
    }
    return;
  }
  if (mCurrentSelectedPackage)
    PAGE_InAppPackage::FillRewardRow(row, *mCurrentSelectedPackage, index);
}

// Follows one of the banner's shortcuts. The record and its shortcut data must be there, which
// both callers check first. An index past the end or a missing GameMain does nothing. Callers
// close the popup right afterwards, so the callback has to be settled here, before that close;
// with a result other than 1 or 2 it stays as it was.
void POPUP_IAPPackage::JumpTo(size_t button) {
  const auto& buttons = mProp->m_EventBannerShortcutData->shortcut_btn_list;
  GameMain* main = GameMain::Instance();
  if (button >= buttons.size() || main == nullptr) return;
  PopupProperty* record = GetProperty();
  const int jumped =
      main->ShortcutJump(buttons[button].contents_name, buttons[button].contents_param,
                         record != nullptr ? record->m_Callback : nullptr);
  if (record == nullptr) return;
  // An opened popup calls the callback itself; a loaded page is this popup's positive answer.
  if (jumped == 2) record->m_Callback = nullptr;
  if (jumped == 1) record->SetCallbackBtnID(1);
}

// In the event view this is the second shortcut if there is one, otherwise a plain close. In the
// package view it means "next time": it sets the package page's alarm, clears the daily alarm
// entry and goes on with the queue.
void POPUP_IAPPackage::OnCancelClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (mProp != nullptr && mProp->m_ViewType == ViewType::EventBannerShortcut) {
    if (mProp->m_EventBannerShortcutData &&
        mProp->m_EventBannerShortcutData->shortcut_btn_list.size() >= 2)
      JumpTo(1);
    Close();
    return;
  }
  PlayerPackageData::Instance().HasPackagePageAlarm = true;
  PlayerNoticeData::Instance().ClearDailyAlarmData("main_recommendpackage");
  LoadNextPackage();
}

void POPUP_IAPPackage::OnPurchaseClicked() {
  if (mProp != nullptr && mProp->m_ViewType == ViewType::EventBannerShortcut) {
    if (mProp->m_EventBannerShortcutData &&
        !mProp->m_EventBannerShortcutData->shortcut_btn_list.empty())
      JumpTo(0);
    Close();
    return;
  }
  SoundPort& sound = SoundPort::Get();
  if (!mCurrentSelectedPackage) {
    sound.PlayOneShot("UI_Button_C");
    Close();
    return;
  }
  if (!mCurrentSelectedPackage->is_purchase_enable) {
    // The cancel handler plays its own sound, so none is played on this path.
    OnCancelClicked();
    return;
  }
  // One purchase at a time: a tap while one is in flight starts nothing.
  if (ShopRealMoney::InFlight()) return;
  engine::Ref<POPUP_IAPPackage> self(this);
  // The id is copied because the purchase ends later: by then the queue may have moved on or the
  // kept package may have been reset, and the relay request must still name the package that was
  // bought.
  const int32_t checked = mCurrentSelectedPackage->package_idn;
  ShopRealMoney::Request request;
  request.prefix = PAGE_InAppPackage::kPageName;
  request.package_idn = checked;
  request.product_id = mCurrentSelectedPackage->product_id;
  request.on_success = [self, checked] {
    if (self) self->AskRelay(checked);
  };
  // Refused only when unfinished purchases are due: their restore runs instead.
  if (!ShopRealMoney::Start(std::move(request))) {
    sound.PlayOneShot("UI_Button_C");
    Close();
    return;
  }
  // Played only once the purchase has started; a refused start has its own sound above.
  sound.PlayOneShot("UI_Button_A");
}

// Asks the server for the bought package's relay data and goes on with the queue when the answer
// is in. The content of the answer is not used here. Input is held in between and released on both
// paths, the answer and the failed send.
void POPUP_IAPPackage::AskRelay(int32_t package_idn) {
  C2G_InAppPackagePageInfoRelayDataGet request;
  request.package_idn = package_idn;
  // Locked before sending, so that the unlock can never come ahead of it.
  gacha_shell::LockInput();
  engine::Ref<POPUP_IAPPackage> self(this);
  const bool sent = PlayerNetwork::SendAwaited<C2G_InAppPackagePageInfoRelayDataGet,
                                               G2C_InAppPackagePageInfoRelayDataGetAck>(
      request, [self](const G2C_InAppPackagePageInfoRelayDataGetAck&) {
        // Released before the popup is tested, because input has to come back even if the popup
        // was closed in the meantime.
        gacha_shell::UnlockInput();
        if (self) self->LoadNextPackage();
      });
  if (!sent) {
    gacha_shell::UnlockInput();
    LoadNextPackage();
  }
}

// The text is tapped as a whole, and the link is looked up from the position of the last touch.
// The event view uses the same label, but taps on it do nothing there.
void POPUP_IAPPackage::OnInformationClicked() {
  if (mProp == nullptr || mProp->m_ViewType != ViewType::Package) return;
  SoundPort::Get().PlayOneShot("UI_Button_A");
  OpenPurchaseDetailLink(m_DetailInfoText->GetUrlAtPosition(UICamera::lastWorldPosition));
}

void POPUP_IAPPackage::UnInit() {
  m_BigBanner->UnSet();
  mCurrentSelectedPackage.reset();
  mCurrentSelectPackagePopup.reset();
  m_RewardListScroll->ItemDestroy();
  // Cleared before the base is taken down, since the record behind it was handed to the base in
  // Init.
  mProp = nullptr;
  PopupBase::UnInit();
}

// ---- the template

namespace {

using namespace gacha_parts;

void BuildIAPPackage(engine::TemplateBuilder& b) {
  auto [popup, frame] = PopupRoot<POPUP_IAPPackage>(b, POPUP_IAPPackage::kPopupName, 1100, 760);
  engine::TemplateNode big = Child(frame, "BigBanner", {0, 200, 0});
  Widget<UITexture>(big, 1000, 300, 3);
  popup.m_BigBanner = &big.Add<WQYarrow_ImageLoader>();

  engine::TemplateNode rewards = Child(frame, "Rewards", {0, -60, 0});
  // The load functions change only the alpha of this outer widget, so everything that belongs to
  // the reward block sits under its node. The detail and purchased blocks are built the same way.
  popup.m_RewardListFrame = &Widget<UIWidget>(rewards, 1000, 220, 3);
  popup.m_RewarFrameBig = &Widget<UISprite>(Child(rewards, "FrameBig"), 1000, 220, 3);
  popup.m_RewardFrameShort = &Widget<UISprite>(Child(rewards, "FrameShort"), 1000, 180, 3);
  popup.m_RewardListTitle = &Widget<UILabel>(Child(rewards, "Title", {0, 90, 0}), 960, 36, 4);
  engine::TemplateNode list = Child(rewards, "List", {0, -20, 0});
  UIDraggablePanel2& rewardList =
      ClippedList(list, 4, 960, 170, UIScrollView::Movement::Horizontal, 150, 170, 1);
  popup.m_RewardListScroll = &rewardList;
  UIPackageRewardItem::BuildRow(list, rewardList);

  engine::TemplateNode detail = Child(frame, "Detail", {0, -200, 0});
  popup.m_DetailInfoFrame = &Widget<UIWidget>(detail, 1000, 50, 3);
  engine::TemplateNode text = Child(detail, "Text");
  popup.m_DetailInfoText = &Widget<UILabel>(text, 980, 44, 4);
  Collider(*popup.m_DetailInfoText);
  // Handlers are bound by name here and for the buttons below, so renaming a method means changing
  // its string as well.
  EventDelegate::Add(text.Add<UIButton>().onClick, EventDelegate(&popup, "OnInformationClicked"));

  engine::TemplateNode purchased = Child(frame, "Purchased", {0, -250, 0});
  popup.m_PurchasedInfo = &Widget<UIWidget>(purchased, 600, 40, 3);
  popup.m_PurchasedInfoText = &Widget<UILabel>(Child(purchased, "Text"), 600, 36, 4);

  engine::TemplateNode left =
      ClickButton(frame, "Btn_Left", {-200, -320, 0}, 280, 80, 4, popup, "OnCancelClicked");
  popup.m_LeftButton = left.object().GetComponent<UIWidget>();
  // The order matters: index 0 is the cancel picture and index 1 the shortcut picture that the
  // event view selects for a second shortcut.
  popup.m_LeftButtonSprite =
      &MultiSprite(left, {"btn_iappackage_cancel", "btn_iappackage_shortcut"});
  // The package view never sets this text, so the key given here is what its left button shows.
  popup.m_LeftButtonText =
      &KeyLabel(left, "Label", {}, 260, 40, 5, "PAGE_InAppPackage_PopupNextTime");
  engine::TemplateNode right =
      ClickButton(frame, "Btn_Right", {200, -320, 0}, 280, 80, 4, popup, "OnPurchaseClicked");
  popup.m_RightButtonText = &Widget<UILabel>(Child(right, "Label"), 260, 40, 5);
  engine::TemplateNode close =
      ClickButton(frame, "Btn_Close", {520, 350, 0}, 60, 60, 4, popup, "OnCloseClicked");
  popup.m_CloseButton = close.object().GetComponent<UIButton>();
}

}  // namespace

// The path is built from the same name that Queue writes into the record, which keeps the template
// and the opened popup in step.
void RegisterPOPUP_IAPPackageTemplate() {
  engine::TemplateRegistry::Register(engine::PrefabPath("POPUP", POPUP_IAPPackage::kPopupName),
                                     BuildIAPPackage);
}
