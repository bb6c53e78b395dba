/*
 * Shows one package with its reward stages, lets the player buy it and, where rewards are not sent
 * by themselves, take each stage by hand. The popup works on its own copy of the package record:
 * Init takes it from the player's data, and a purchase or a server answer replaces it, followed by
 * Refresh. Refresh redraws the texts, images and the one visible list, whose rows read their
 * stages from that copy. A small row whose take request is refused asks the popup to fetch the
 * record again. The template builder at the end makes both lists, and Init picks one.
 */
#include "screens/shop/POPUP_Package.h"

#include "app/AlarmManager.h"
#include "base/GlobalData.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UITexture.h"
#include "kvl/data/Format.h"
#include "net/messages/ShopMessages.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerPackageData.h"
#include "screens/gacha/GachaShell.h"
#include "screens/gacha/GachaTemplateParts.h"
#include "screens/shop/POPUP_GemConfirm.h"
#include "screens/shop/ShopRealMoney.h"
#include "ui/PopupManager.h"
#include "ui/RewardTemplateParts.h"
#include "ui/SoundPort.h"
#include "ui/TemplateListParts.h"
#include "ui/TooltipDynamicTextProperty.h"
#include "ui/TooltipManager.h"

namespace {

std::string Text(std::string_view key) {
  return GlobalData::GetLocalizeText(key);
}

}  // namespace

// ---- the stage rows

void UIPopupPackageContent::Setup(int32_t, const CS_IAPPackageRewardInfoData& stage, int index) {
  // The row keeps its own copy because the tooltip and the take button read the stage long after
  // this call.
  mStage = stage;
  // Only the first stage falls back to the "immediate reward" text; a later stage without a name
  // shows an empty label.
  m_RewardName->set_text(index == 0 && stage.reward_name.empty()
                             ? Text("POPUP_Package_PurchaseRewardImmediate")
                             : stage.reward_name);
  m_RewardText->set_text(stage.reward_text);
  // A missing list counts like an empty one, so the indexing below stays in range.
  const size_t count = stage.reward_list ? stage.reward_list->size() : 0;
  if (count > 0) {
    m_MainReward->Init(&(*stage.reward_list)[0]);
    m_MainReward->Setup(&(*stage.reward_list)[0]);
    m_MainReward->m_RewardRoot->set_alpha(1.0f);
  } else if (HideEmptyMainReward()) {
    m_MainReward->m_RewardRoot->set_alpha(0.0f);
  }
  // Only the second reward gets an icon of its own. With three rewards, index 0 is the main icon,
  // index 1 the bonus icon, and the tooltip lists 1 and 2. The alpha is set in both branches
  // because a reused row may still show or hide the icon from its previous stage.
  if (count >= 2) {
    m_BonusReward->Init(&(*stage.reward_list)[1]);
    m_BonusReward->Setup(&(*stage.reward_list)[1]);
    m_BonusReward->m_RewardRoot->set_alpha(1.0f);
  } else {
    m_BonusReward->m_RewardRoot->set_alpha(0.0f);
  }
}

void UIPopupPackageContent::OnRewardFrameClicked() {
  // With fewer than two rewards there is nothing beyond the main icon to list, so the tap stays
  // silent.
  if (!mStage.reward_list || mStage.reward_list->size() < 2) return;
  SoundPort::Get().PlayOneShot("UI_ToolTip");
  std::string text = Text("POPUP_Package_BonusRewards");
  // Starts at 1 to leave out the main reward, adding one line for each further reward.
  for (size_t i = 1; i < mStage.reward_list->size(); ++i) {
    const CS_RewardData& reward = (*mStage.reward_list)[i];
    text += KVL::Format("\n{0} x{1}", GlobalData::GetRewardNameText(&reward, false),
                        reward.reward_count);
  }
  auto tooltip = std::make_unique<TooltipDynamicTextProperty>();
  tooltip->Setup(m_RewardFrame.get(), {text});
  tooltip->SetCharacterSpacing(0, 4);
  // The manager takes over the tooltip; without a manager it is simply freed at the end of this
  // method.
  if (TooltipManager* tooltips = TooltipManager::Instance()) tooltips->Open(std::move(tooltip));
}

void UIPopupPackageSmallContent::Setup(int32_t package_idn,
                                       const CS_IAPPackageRewardInfoData& stage, int index) {
  mPackageIDN = package_idn;
  // The base fills mStage first, since UpdateButton decides from it.
  UIPopupPackageContent::Setup(package_idn, stage, index);
  UpdateButton();
}

void UIPopupPackageSmallContent::UpdateButton() {
  m_TakeButtonText->set_text(
      Text(mStage.is_alreayd_taked ? "POPUP_Package_AlreadyTake" : "POPUP_Package_Take"));
  // The cover is hidden only for a stage that can be taken and has not been. A stage with both
  // flags set counts as taken and stays covered.
  m_Disable->set_alpha(mStage.is_take_enable && !mStage.is_alreayd_taked ? 0.0f : 1.0f);
}

void UIPopupPackageSmallContent::OnTakeClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  // Repeats the cover's condition, so a tap that still gets through sends nothing. An id below 1
  // means the row has no package yet.
  if (mPackageIDN < 1 || !mStage.is_take_enable || mStage.is_alreayd_taked) return;
  C2G_PackageRewardTake request;
  request.package_idn = mPackageIDN;
  request.reward_idx = mStage.reward_idx;
  // Locked before sending so a second tap can't repeat the request. Exactly one side unlocks: the
  // answer when the request went out, or the line after the call when it did not.
  gacha_shell::LockInput();
  engine::Ref<UIPopupPackageSmallContent> self(this);
  const bool sent = PlayerNetwork::SendAwaited<C2G_PackageRewardTake, G2C_PackageRewardTakeAck>(
      request, [self](const G2C_PackageRewardTakeAck& ack) {
        // Unlocks before looking at the row; if the row is gone by the time the answer comes, the
        // input must still be freed.
        gacha_shell::UnlockInput();
        if (!self) return;
        if (ack.result == eInAppPurchaseResult::Success) {
          gacha_shell::Toast("POPUP_Package_RewardTakeSuccess");
          self->mStage.is_alreayd_taked = true;
          self->mStage.is_take_enable = false;
          self->UpdateButton();
          return;
        }
        if (ack.result == eInAppPurchaseResult::AlreadySendedReward) {
          gacha_shell::Toast("POPUP_Package_RewardTakeAlready");
        } else {
          gacha_shell::Toast("POPUP_Package_RewardTakeFailed", static_cast<int>(ack.result));
        }
        // Any refusal, including "already sent", suggests that the shown flags are out of date, so
        // the popup asks the server for the record again.
        if (self->mPopup) self->mPopup->NeedPackageInfoRefresh();
      });
  if (!sent) gacha_shell::UnlockInput();
}

// ---- the popup

bool POPUP_Package::OpenPopup(int32_t package_idn, delegatePopupCallback callback) {
  PopupManager* popups = PopupManager::Instance();
  // False means only that there is no popup manager; the callback is then dropped without being
  // called.
  if (popups == nullptr) return false;
  auto record = std::make_unique<PopupPackageProperty>();
  record->m_PopupName = kPopupName;
  record->m_PackageIDN = package_idn;
  record->m_Callback = std::move(callback);
  popups->OpenPopup(std::move(record));
  // True says the request was handed over, not that the package exists. The id is looked up later,
  // in Init.
  return true;
}

// Uses the same test as Init's choice of visible list; the two must stay in step, or rows would be
// filled in the hidden one. Without a package the small list is the answer.
UIDraggablePanel2* POPUP_Package::ShownList() const {
  return mPackage && mPackage->reward_auto_send ? m_BigRewardList.get() : m_SmallRewardList.get();
}

void POPUP_Package::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  // Must come first: the property is moved into the base here and read back from it below.
  PopupBase::Init(addedPanelDepth, std::move(property));
  const auto* prop = PropertyAs<PopupPackageProperty>();
  if (prop != nullptr) {
    // An unknown id leaves mPackage empty, and Refresh, PositionList and the purchase handler then
    // return early.
    if (const CS_IAPPackageInfoData* record =
            PlayerPackageData::Instance().GetPackage(prop->m_PackageIDN))
      mPackage = *record;
  }
  const bool big = mPackage && mPackage->reward_auto_send;
  // Both lists stay in the scene and are switched by their panels' alpha alone.
  m_BigRewardList->gameObject().GetComponent<UIPanel>()->set_alpha(big ? 1.0f : 0.0f);
  m_SmallRewardList->gameObject().GetComponent<UIPanel>()->set_alpha(big ? 0.0f : 1.0f);
  engine::Ref<POPUP_Package> self(this);
  // The first callback gives the rows this popup, the second gives them null instead, and the
  // third fills them from the current record. They hold a Ref and test it, so a call after the
  // popup is gone does nothing.
  ShownList()->Init<UIPopupPackageContent>(
      0,
      [self](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* item = row->ItemComponent<UIPopupPackageContent>(); item != nullptr && self)
            item->Init(self.get());
        }
      },
      [](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* item = row->ItemComponent<UIPopupPackageContent>()) item->Init(nullptr);
        }
      },
      [self](UIDraggablePanel2::Rows rows) {
        if (!self || !self->mPackage || !self->mPackage->reward_list) return;
        const auto& stages = *self->mPackage->reward_list;
        for (DP2ListItemBase* row : rows) {
          // Rows that are already up to date are skipped. The flag is cleared below even when the
          // index lies outside the stages, so such a row isn't tried again until it is marked
          // anew.
          if (!row->NeedRefresh) continue;
          const int i = row->Index();
          auto* item = row->ItemComponent<UIPopupPackageContent>();
          if (item != nullptr && i >= 0 && i < static_cast<int>(stages.size())) {
            item->Setup(self->mPackage->package_idn, stages[static_cast<size_t>(i)], i);
          }
          // Follows the stage, not the row object: a row reused for index 3 is renamed "Stage_3".
          if (row->Target) row->Target->set_name("Stage_" + std::to_string(i));
          row->NeedRefresh = false;
        }
      });
  // Last, because it makes the list ask for rows and the callbacks must be in place by then.
  Refresh();
}

void POPUP_Package::Begin() {
  PopupBase::Begin();
  // Repeats the positioning done by Refresh during Init, now that the base has begun.
  PositionList();
}

// Picks the stage worth showing first: the first that can be taken, else the last one taken, else
// 0. With stages 0 to 2 taken and 3 ready it gives 3; with 0 to 2 taken and none ready it gives 2.
int POPUP_Package::HeadStage(const CS_IAPPackageInfoData& package) {
  if (!package.reward_list) return 0;
  const auto& stages = *package.reward_list;
  for (size_t i = 0; i < stages.size(); ++i) {
    if (stages[i].is_take_enable) return static_cast<int>(i);
  }
  int head = 0;
  for (size_t i = 0; i < stages.size(); ++i) {
    if (stages[i].is_alreayd_taked) head = static_cast<int>(i);
  }
  return head;
}

void POPUP_Package::PositionList() {
  if (!mPackage) return;
  const int head = HeadStage(*mPackage);
  UIDraggablePanel2* list = ShownList();
  // Heads 0 and 1 leave the list at its start, and a list too short to scroll is not moved at all.
  if (head > 1 && list->shouldMoveVertically()) list->UpdateHeadIndexMoveOnTop(head, true);
}

void POPUP_Package::Refresh() {
  if (!mPackage) return;
  const CS_IAPPackageInfoData& package = *mPackage;
  // The address doubles as the image's tag, so a refresh with an unchanged address keeps the
  // loaded picture and doesn't fetch it again.
  if (m_Background->ImageTag() != package.bg_url) {
    m_Background->UnSet();
    m_Background->Setup(package.bg_url, package.bg_url,
                        GlobalData::WebImageSavePath(kImageFolder, package.bg_url));
  }
  if (auto* texture = m_ModelImage->gameObject().GetComponent<UITexture>())
    texture->MakePixelPerfect();
  if (m_ModelImage->ImageTag() != package.model_url) {
    m_ModelImage->UnSet();
    // An empty address still clears the old model picture; it just loads no new one.
    if (!package.model_url.empty()) {
      m_ModelImage->Setup(package.model_url, package.model_url,
                          GlobalData::WebImageSavePath(kImageFolder, package.model_url));
    }
  }
  m_Title->set_text(package.description);
  m_Caution->set_text(package.caution);
  m_Subscription->set_text(package.subscription);
  // After the texts, since their lengths decide how the table lays out its entries.
  m_CautionTable->Reposition();
  m_PurchaseDisable->set_alpha(package.is_purchase_enable ? 0.0f : 1.0f);
  if (package.is_purchase_enable || !GlobalData::IsServerVersionHigher("1.0.0.1")) {
    m_PurchaseLabel->set_text(Text("POPUP_Package_Purchase"));
    m_PurchaseLabelUpper->set_text("");
    m_PurchaseLabelLower->set_text("");
  } else if (package.is_purchase_disable_reason.empty()) {
    // Disabled without a reason: "complete" if it was bought, otherwise the usual text under the
    // disabled cover.
    m_PurchaseLabel->set_text(Text(package.is_already_purchased ? "POPUP_Package_PurchaseComplete"
                                                                : "POPUP_Package_Purchase"));
    m_PurchaseLabelUpper->set_text("");
    m_PurchaseLabelLower->set_text("");
  } else {
    m_PurchaseLabel->set_text("");
    m_PurchaseLabelUpper->set_text(Text("POPUP_Package_PurchaseComplete"));
    m_PurchaseLabelLower->set_text(package.is_purchase_disable_reason);
  }
  // The row count must be set before positioning, which scrolls to a stage index within it.
  ShownList()->Refresh(package.reward_list ? static_cast<int>(package.reward_list->size()) : 0);
  PositionList();
}

void POPUP_Package::OnPurchaseClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (!mPackage) return;
  if (mPackage->is_already_purchased) {
    gacha_shell::Toast("POPUP_Package_PurchaseAlready");
    return;
  }
  engine::Ref<POPUP_Package> self(this);
  // Copied out because mPackage may have been replaced or cleared by the time the purchase ends.
  const int32_t idn = mPackage->package_idn;
  ShopRealMoney::Request request;
  request.prefix = kPopupName;
  request.package_idn = idn;
  request.product_id = mPackage->product_id;
  request.on_success = [self, idn] {
    if (!self) return;
    // Reads the record again from the player's data. If it is no longer there, the popup keeps its
    // old copy and still redraws.
    if (const CS_IAPPackageInfoData* record = PlayerPackageData::Instance().GetPackage(idn))
      self->mPackage = *record;
    self->Refresh();
  };
  ShopRealMoney::Start(std::move(request));
}

void POPUP_Package::OnSubscriptionClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  // The label finds the link under the last pointer position, so this works only as a click
  // handler.
  OpenPurchaseDetailLink(m_Subscription->GetUrlAtPosition(UICamera::lastWorldPosition));
}

// Replaces the popup's copy with the server's current record and redraws. It uses the same lock
// rule as the take request: the answer unlocks, or the failed send does.
void POPUP_Package::NeedPackageInfoRefresh() {
  if (!mPackage) return;
  C2G_PackageInfoGet request;
  request.package_idn = mPackage->package_idn;
  gacha_shell::LockInput();
  engine::Ref<POPUP_Package> self(this);
  const bool sent = PlayerNetwork::SendAwaited<C2G_PackageInfoGet, G2C_PackageInfoGetAck>(
      request, [self](const G2C_PackageInfoGetAck& ack) {
        gacha_shell::UnlockInput();
        if (!self) return;
        // An answer without a record leaves the old contents on display and only tells the player.
        if (!ack.package_info) {
          gacha_shell::Toast("Main_PackageInfoInvalidAlarm");
          return;
        }
        self->mPackage = *ack.package_info;
        self->Refresh();
      });
  if (!sent) gacha_shell::UnlockInput();
}

void POPUP_Package::UnInit() {
  // Rows of both lists are destroyed while the popup's record still exists; the base is shut down
  // last.
  m_BigRewardList->ItemDestroy();
  m_SmallRewardList->ItemDestroy();
  mPackage.reset();
  PopupBase::UnInit();
}

// ---- the template

namespace {

using namespace gacha_parts;

// Builds one reward icon in three layers: root at the given depth, picture one above, count two
// above. For size 110 the picture is 100 wide and the count sits 49.5 below the centre.
UIRewardListItem& RewardIcon(const engine::TemplateNode& node, int size, int depth) {
  UIRewardListItem& item = node.Add<UIRewardListItem>();
  item.m_RewardRoot = &Widget<UIWidget>(node, size, size, depth);
  item.m_RewardParent = &Child(node, "Parent").object();
  item.m_AddWidgetDepth = depth + 1;
  engine::TemplateNode icon = Child(node, "Icon");
  Widget<UISprite>(icon, size - 10, size - 10, depth + 1);
  item.m_RewardIcon = &icon.Add<UIIcon>();
  template_parts::RewardBadgeIcon(item);
  item.m_RewardValue =
      &Widget<UILabel>(Child(node, "Value", {0, -size * 0.45f, 0}), size, 24, depth + 2);
  return item;
}

// Shared by both row kinds, with sizes taken from the height. A height of 140 gives a frame of
// 130, a main icon of 110 and a bonus icon of 55; a height of 100 gives 90, 70 and 35.
template <class Row>
Row& StageRow(const engine::TemplateNode& row, int height) {
  Widget<UIWidget>(row, 520, height, 4);
  Row& item = row.Add<Row>();
  engine::TemplateNode frame = Child(row, "Frame", {-150, 0, 0});
  item.m_RewardFrame = &Widget<UISprite>(frame, 200, height - 10, 5);
  Collider(*item.m_RewardFrame);
  // The handler is bound by its name as a string, so renaming the method means changing it here
  // too.
  EventDelegate::Add(frame.Add<UIButton>().onClick, EventDelegate(&item, "OnRewardFrameClicked"));
  item.m_MainReward = &RewardIcon(Child(frame, "Main", {-40, 0, 0}), height - 30, 6);
  item.m_BonusReward = &RewardIcon(Child(frame, "Bonus", {50, 0, 0}), (height - 30) / 2, 6);
  item.m_RewardName = &Widget<UILabel>(Child(row, "Name", {100, 20, 0}), 280, 30, 5);
  item.m_RewardText = &Widget<UILabel>(Child(row, "Text", {100, -20, 0}), 280, 30, 5);
  return item;
}

UIDraggablePanel2& StageList(const engine::TemplateNode& list, int height) {
  // The step is 10 more than the row height, which leaves a gap between rows.
  UIDraggablePanel2& rows =
      ClippedList(list, 3, 540, 440, UIScrollView::Movement::Vertical, 520, height + 10, 1);
  return rows;
}

void BuildPackage(engine::TemplateBuilder& b) {
  auto [popup, frame] = PopupRoot<POPUP_Package>(b, POPUP_Package::kPopupName, 1200, 760);
  engine::TemplateNode background = Child(frame, "Background");
  Widget<UITexture>(background, 1180, 740, 2);
  popup.m_Background = &background.Add<WQYarrow_ImageLoader>();
  engine::TemplateNode model = Child(frame, "Model", {-320, 0, 0});
  Widget<UITexture>(model, 400, 600, 3);
  popup.m_ModelImage = &model.Add<WQYarrow_ImageLoader>();
  popup.m_Title = &Widget<UILabel>(Child(frame, "Title", {0, 330, 0}), 900, 50, 4);

  engine::TemplateNode caution = Child(frame, "Caution", {-320, -260, 0});
  popup.m_CautionTable = &caution.Add<UITable>();
  popup.m_Caution = &Widget<UILabel>(Child(caution, "1_Caution"), 500, 60, 4);
  engine::TemplateNode subscription = Child(caution, "2_Subscription");
  popup.m_Subscription = &Widget<UILabel>(subscription, 500, 60, 4);
  Collider(*popup.m_Subscription);
  EventDelegate::Add(subscription.Add<UIButton>().onClick,
                     EventDelegate(&popup, "OnSubscriptionClicked"));

  // Both lists share one position, as only one is visible at a time.
  engine::TemplateNode big = Child(frame, "BigList", {260, 40, 0});
  popup.m_BigRewardList = &StageList(big, 140);
  engine::TemplateNode bigRow = Child(big, "Row");
  // The row built under the list serves as the pattern from which its rows are made.
  popup.m_BigRewardList->TemplatePrefab = &bigRow.object();
  StageRow<UIPopupPackageBigContent>(bigRow, 140);

  engine::TemplateNode small = Child(frame, "SmallList", {260, 40, 0});
  popup.m_SmallRewardList = &StageList(small, 100);
  engine::TemplateNode smallRow = Child(small, "Row");
  popup.m_SmallRewardList->TemplatePrefab = &smallRow.object();
  UIPopupPackageSmallContent& item = StageRow<UIPopupPackageSmallContent>(smallRow, 100);
  engine::TemplateNode take =
      ClickButton(smallRow, "Btn_Take", {210, 0, 0}, 100, 60, 6, item, "OnTakeClicked");
  item.m_TakeButtonText = &Widget<UILabel>(Child(take, "Label"), 90, 30, 7);
  // Depth 8 puts the cover above the button at 6 and its label at 7.
  item.m_Disable = &Widget<UISprite>(Child(take, "Disable"), 100, 60, 8);

  engine::TemplateNode buy =
      ClickButton(frame, "Btn_Purchase", {260, -300, 0}, 300, 80, 4, popup, "OnPurchaseClicked");
  popup.m_PurchaseLabel = &Widget<UILabel>(Child(buy, "Label"), 280, 40, 5);
  // Placed 16 above and 16 below the middle label, so the two lines fit where the single one would
  // be.
  popup.m_PurchaseLabelUpper = &Widget<UILabel>(Child(buy, "Upper", {0, 16, 0}), 280, 30, 5);
  popup.m_PurchaseLabelLower = &Widget<UILabel>(Child(buy, "Lower", {0, -16, 0}), 280, 26, 5);
  popup.m_PurchaseDisable = &Widget<UISprite>(Child(buy, "Disable"), 300, 80, 6);
  engine::TemplateNode close =
      ClickButton(frame, "Btn_Close", {570, 350, 0}, 60, 60, 4, popup, "OnCloseClicked");
  popup.m_CloseButton = close.object().GetComponent<UIButton>();
}

}  // namespace

void RegisterPOPUP_PackageTemplate() {
  // Registered under the same name that OpenPopup puts in its record; the two must match for the
  // popup to be found.
  engine::TemplateRegistry::Register(engine::PrefabPath("POPUP", POPUP_Package::kPopupName),
                                     BuildPackage);
}
