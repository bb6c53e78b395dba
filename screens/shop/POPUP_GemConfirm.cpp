/*
 * Shows a gem product for confirmation, runs its real-money purchase and reports the outcome, and
 * also builds the layouts of this popup and of a small information popup. OpenPopup packs the
 * product into a property record for the popup manager; Init later reads that record back and
 * fills price, title and groups. Event rewards and bonus rewards become extra groups in one scroll
 * table, and both group lists share one number sequence that fixes their order. OnBuyClick hands
 * ShopRealMoney a set of callbacks, and the result returns through InAppPurchaseHandler, which
 * closes the popup or first shows a message. UnInit destroys the groups that were cloned while the
 * popup was open.
 */
#include "screens/shop/POPUP_GemConfirm.h"

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "data/LocalizeText.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/UICamera.h"
#include "kvl/data/Format.h"
#include "net/messages/CS_UEventObjectPlayerData.h"
#include "net/messages/ShopMessages.h"
#include "platform/QVRIAP.h"
#include "player/PlayerEventData.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerPackageData.h"
#include "screens/gacha/GachaTemplateParts.h"
#include "screens/shop/ShopRealMoney.h"
#include "ui/POPUP_Message.h"
#include "ui/PopupManager.h"
#include "ui/RewardTemplateParts.h"
#include "ui/SoundPort.h"

// ---- the groups

void SetupGemConfirmEventMark(UIWidget& root, UISpriteMulti& icon, LocalizeText& text,
                              const CS_UEventObject_GemStore* event) {
  if (event == nullptr) {
    // Without an event the mark is hidden through its alpha alone: the object stays active, and
    // icon and text keep whatever they held before.
    root.set_alpha(0.0f);
    return;
  }
  root.set_alpha(1.0f);
  const bool first = event->kind_type == eUEventObjectKindType::GemStoreFirst;
  icon.set_activeIndex(first ? 1 : 0);
  text.SetText(first ? "POPUP_GemConfirm_TitleEventFirstPurchase" : "POPUP_GemConfirm_TitleEvent");
}

void UIGemConfirmGemGroup::Setup(eREWARD_TYPE type, int32_t count, const std::string& icon_id,
                                 const CS_UEventObject_GemStore* event) {
  if (type == eREWARD_TYPE::Gem) {
    m_GemStoreIcon->SetupGemStoreIcon(icon_id);
  } else if (type == eREWARD_TYPE::BlueGem) {
    m_GemStoreIcon->SetupGemStoreBlueGemIcon(icon_id);
  }
  // The sprite is sized after its icon is chosen, because the pixel-perfect size depends on the
  // image. Types other than Gem and BlueGem leave the store icon as it was.
  m_GemStoreIcon->MakePixelPerfect();
  m_RewardIcon->SetupRewardIcon(type, 0);
  // The count gets thousands separators and no decimals, so 1200 reads "x1,200".
  m_RewardText->set_text(KVL::Format("x{0:N0}", count));
  // The count label grows with its text, so the icon and label can be laid out only once the text
  // is set.
  m_RewardTable->Reposition();
  SetupGemConfirmEventMark(*m_EventRoot, *m_EventIcon, *m_EventText, event);
  // The scale is written in both cases, so a group that was shrunk for an event returns to full
  // size when set up without one. Event gems are drawn at 0.8 of the product's size by default.
  m_GemStoreIcon->transform().set_localScale(event != nullptr ? m_GemIconBonusScale
                                                              : engine::Vector3::one);
}

void UIGemConfirmRewardGroup::Setup(const CS_RewardData& reward,
                                    const CS_UEventObject_GemStore* event) {
  m_RewardItem->Init(&reward);
  m_RewardItem->Setup(&reward);
  SetupGemConfirmEventMark(*m_EventRoot, *m_EventIcon, *m_EventText, event);
}

// ---- the popup

bool POPUP_GemConfirm::OpenPopup(const CS_GemStoreIAPData& product, const std::string& currency,
                                 delegatePopupCallback callback) {
  PopupManager* popups = PopupManager::Instance();
  if (popups == nullptr) return false;
  auto record = std::make_unique<PopupGemConfirmProperty>();
  record->m_PopupName = kPopupName;
  record->m_Product = product;
  record->m_Currency = currency;
  record->m_Callback = std::move(callback);
  popups->OpenPopup(std::move(record));
  return true;
}

// The number counts both lists together, so gem and reward groups never share one. With two gem
// groups and one reward group already listed, the next name starts with 14 (3 + 11). Call this
// before adding the new group to its list, or the number comes out one too high.
std::string POPUP_GemConfirm::NextGroupName(const char* kind) const {
  return KVL::Format(
      "{0}.{1}",
      static_cast<int>(mGemGroupList.size() + mRewardGroupList.size()) + kFirstGroupNumber, kind);
}

// The first reward group is the layout's own m_RewardGroup, renamed and switched on; later calls
// clone it. Entry 0 of the list is therefore not a clone, which UnInit relies on. A clone starts
// out with the contents of the first group, so the caller has to run Setup on it. Returns null
// when no group could be had, and the list then stays unchanged.
UIGemConfirmRewardGroup* POPUP_GemConfirm::AddRewardGroup() {
  UIGemConfirmRewardGroup* group = m_RewardGroup.get();
  if (!mRewardGroupList.empty())
    group = engine::Instantiate(*m_RewardGroup, &m_ScrollTable->transform());
  if (group == nullptr) return nullptr;
  group->gameObject().set_name(NextGroupName(REWARD_GROUP_NAME));
  group->gameObject().SetActive(true);
  mRewardGroupList.emplace_back(group);
  return group;
}

void POPUP_GemConfirm::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  PopupBase::Init(addedPanelDepth, std::move(property));
  // The record was moved into the base Init, so it is read back from there; the property parameter
  // no longer holds it. With a record of another type, product and currency keep the values they
  // had.
  if (const auto* prop = PropertyAs<PopupGemConfirmProperty>()) {
    mProduct = prop->m_Product;
    mCurrency = prop->m_Currency;
  }
  m_CurrencyIcon->SetupGemStoreCurrencyIcon(mCurrency);
  std::string price;
  // The store's own localized price is preferred and shown without the currency icon. An empty
  // answer falls through to the server's price below, which brings the icon back.
  if (PlayerPackageData::Instance().HasGemStoreFlag(eGemStoreFlag::UseStoreData)) {
    price = QVRIAP::Instance().GetProductLocalizePrice(mProduct.product_id);
    if (!price.empty()) m_CurrencyIcon->SetAlpha(0.0f);
  }
  if (price.empty()) {
    // Decimals appear only when needed: 1200 reads "1,200" and 1234.5 reads "1,234.5".
    price = KVL::Format("{0:#,##0.##}", mProduct.cash_price);
    m_CurrencyIcon->SetAlpha(1.0f);
  }
  m_Price->set_text(price);
  m_GemGroup->Setup(eREWARD_TYPE::Gem, mProduct.gem_count, mProduct.icon_id, nullptr);
  // Events go first, so their groups take the lower numbers and stand before the product's bonus
  // rewards. With two event groups, named 11 and 12, the first bonus reward becomes 13.
  SetupGemStoreEvent(mProduct);
  if (mProduct.bonus_reward_list) {
    for (const CS_RewardData& reward : *mProduct.bonus_reward_list) {
      if (UIGemConfirmRewardGroup* group = AddRewardGroup()) group->Setup(reward, nullptr);
    }
  }
  // Both lists must be complete here: they decide the plus sign and the wording of the title.
  const bool bonus = !mGemGroupList.empty() || !mRewardGroupList.empty();
  m_BonusPlusIcon->gameObject().SetActive(bonus);
  // An empty list means the layout's reward group was not used, so it is hidden instead of
  // standing in the table as a blank cell.
  if (mRewardGroupList.empty()) m_RewardGroup->gameObject().SetActive(false);
  m_Title->SetText(bonus ? "POPUP_GemConfirm_GemTitleWithBonus" : "POPUP_GemConfirm_GemTitle",
                   std::vector<LocalizeText::Param>{mProduct.gem_count});
  // The table sorts by object name, so naming and switching groups on or off has to be done before
  // this call; the scroll width below is then measured from the result.
  m_ScrollTable->Reposition();
  // The content widget follows the laid-out groups: measured from the start with no width.
  m_ScrollWidget->set_width(0);
  m_Scroll->ResetPosition();
  m_ScrollWidget->set_width(static_cast<int>(m_Scroll->bounds().size().x));
}

// Adds the groups of the events that offer this product. Each event is looked at by itself, so
// several running events can all add theirs, in list order.
void POPUP_GemConfirm::SetupGemStoreEvent(const CS_GemStoreIAPData& product) {
  const auto& events = PlayerPackageData::Instance().GemStoreEventList();
  if (!events || events->empty()) return;
  const PlayerEventData& players = PlayerEventData::Instance();
  for (const CS_UEventData_GemStore& event : *events) {
    const CS_UEventObject_GemStore* object = nullptr;
    for (const CS_UEventObject_GemStore& candidate : event.object_list) {
      // An event object belongs to the product when its idx equals the package_idn; the first
      // match within an event wins.
      if (candidate.idx == product.package_idn) {
        object = &candidate;
        break;
      }
    }
    if (object == nullptr) continue;
    const CS_UEventObjectPlayerData* record =
        players.UEvent_FindObjectPlayerData(event.event_idn, object->idx);
    // A completed object gives nothing more, so its rewards are not advertised. A player without a
    // record for it counts as not completed.
    if (record != nullptr && HasAnyFlag(record->flags, eUEventObjectPlayerFlag::IsCompleted))
      continue;
    for (const CS_UEventObject_GemStoreReward& reward : object->reward_data_list) {
      // The icon id picks the kind of group: an empty one gives a plain reward item, any other a
      // gem group with that store icon.
      if (reward.icon_id.empty()) {
        if (UIGemConfirmRewardGroup* group = AddRewardGroup()) group->Setup(reward, object);
        continue;
      }
      // Gem groups are always clones, as m_GemGroup keeps showing the product itself. The clone
      // carries the product's amount and icon until Setup replaces them.
      UIGemConfirmGemGroup* group = engine::Instantiate(*m_GemGroup, &m_ScrollTable->transform());
      if (group == nullptr) continue;
      group->gameObject().set_name(NextGroupName(GEM_GROUP_NAME));
      mGemGroupList.emplace_back(group);
      group->Setup(reward.reward_type, reward.reward_count, reward.icon_id, object);
    }
  }
}

void POPUP_GemConfirm::OnInformationClick() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  // The link is taken from the spot last touched in the description text; a tap that yields no
  // link opens nothing.
  OpenPurchaseDetailLink(m_Description->GetUrlAtPosition(UICamera::lastWorldPosition));
}

void POPUP_GemConfirm::OnBuyClick() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  // The answers may arrive after the popup is gone, so the callbacks hold a Ref and test it before
  // use instead of capturing this.
  engine::Ref<POPUP_GemConfirm> self(this);
  ShopRealMoney::Request request;
  request.prefix = "POPUP_GemStore";
  request.product_id = mProduct.product_id;
  // The check captures its own copy of the product id and so does not depend on the popup still
  // being there.
  const std::string product = mProduct.product_id;
  request.check = [product](std::function<void(const ShopRealMoney::CheckAnswer&)> answer) {
    C2G_PurchaseAllowCheck check;
    check.product_id = product;
    check.dcpass_idn = 0;
    const bool sent = PlayerNetwork::Send<C2G_PurchaseAllowCheck, G2C_PurchaseAllowCheckAck>(
        check, [answer](const G2C_PurchaseAllowCheckAck& ack) {
          // The store buys the popup's own product: the answer's product ids are not used.
          ShopRealMoney::CheckAnswer result;
          result.result = ack.result;
          result.message = ack.message;
          answer(result);
        });
    // A request that could not be sent gets no acknowledgement, so a default answer is given at
    // once; otherwise the purchase flow would wait without end.
    if (!sent) answer(ShopRealMoney::CheckAnswer{});
  };
  request.tell = [self](eInAppPurchaseResult result, const std::string& message) {
    if (self) self->InAppPurchaseHandler(result, message);
  };
  // The store's refused permission closes the popup; every refusal of the check leaves it open.
  request.on_store_end = [self](eInAppPurchaseResult result) {
    if (self && result == eInAppPurchaseResult::PermissionGrant) self->Close();
  };
  ShopRealMoney::Start(std::move(request));
}

void POPUP_GemConfirm::InAppPurchaseHandler(eInAppPurchaseResult result,
                                            const std::string& message) {
  switch (result) {
    case eInAppPurchaseResult::Success:
      if (AlarmManager* alarms = AlarmManager::Instance())
        alarms->Show("POPUP_GemStore_SucceedPurchaseGem");
      // The button id is stored before Close, while the record is still at hand. The cancel path
      // closes without setting it, which keeps a purchase distinct from a cancellation.
      if (PopupProperty* record = GetProperty()) record->SetCallbackBtnID(1);
      Close();
      return;
    case eInAppPurchaseResult::Cancel:
      if (AlarmManager* alarms = AlarmManager::Instance())
        alarms->Show("POPUP_GemStore_CancelPurchaseGem");
      Close();
      return;
    default: {
      // The popup stays open under the failure message and closes when that message is answered.
      // By then it may already be gone, hence the Ref.
      engine::Ref<POPUP_GemConfirm> self(this);
      // A refusal without words of its own still says what it means for the player.
      const std::string words =
          message.empty() ? GlobalData::GetLocalizeText("POPUP_GemStore_NotGranted") : message;
      POPUP_Message::OpenPopup(GlobalData::GetLocalizeText("POPUP_GemStore_FailedPurchaseGem",
                                                           static_cast<int>(result), words),
                               [self](int, const ValueArray&) {
                                 if (!self) return;
                                 // Set before Close, so that this popup does not play its default
                                 // closing sound right after the message's own closing.
                                 self->set_DefaultPlaySoundWhenClosed(false);
                                 self->Close();
                               });
      return;
    }
  }
}

void POPUP_GemConfirm::OnCancelClick() {
  Close();
}
void POPUP_GemConfirm::HandleBackKeyClicked() {
  Close();
}

void POPUP_GemConfirm::UnInit() {
  for (const auto& group : mGemGroupList) {
    if (group) engine::Destroy(&group->gameObject());
  }
  // Starts at 1 because entry 0 is the layout's m_RewardGroup, which is not a clone. With three
  // reward groups, entries 1 and 2 are destroyed. The gem list holds clones only and is destroyed
  // whole.
  for (size_t i = 1; i < mRewardGroupList.size(); ++i) {
    if (mRewardGroupList[i]) engine::Destroy(&mRewardGroupList[i]->gameObject());
  }
  mGemGroupList.clear();
  mRewardGroupList.clear();
  PopupBase::UnInit();
}

// ---- the purchase information

bool POPUP_GemPurchaseInformation::OpenPopup(delegatePopupCallback callback) {
  PopupManager* popups = PopupManager::Instance();
  if (popups == nullptr) return false;
  auto record = std::make_unique<PopupProperty>();
  record->m_PopupName = kPopupName;
  record->m_Callback = std::move(callback);
  popups->OpenPopup(std::move(record));
  return true;
}

void POPUP_GemPurchaseInformation::HandleBackKeyClicked() {
  Close();
}

void OpenPurchaseDetailLink(const std::string& link) {
  if (link.empty()) return;
  // The comparison is exact, including case; any other text is passed on as a link.
  if (link == "iappopup") {
    POPUP_GemPurchaseInformation::OpenPopup(nullptr);
    return;
  }
  if (GameMain* main = GameMain::Instance()) main->OpenURLText(link, nullptr);
}

// ---- the templates

namespace {

using namespace gacha_parts;

void EventMark(const engine::TemplateNode& group, engine::Ref<UIWidget>& root,
               engine::Ref<UISpriteMulti>& icon, engine::Ref<LocalizeText>& text, int depth) {
  engine::TemplateNode event = Child(group, "Event", {0, 90, 0});
  root = &Widget<UIWidget>(event, 160, 40, depth);
  engine::TemplateNode mark = Child(event, "Icon", {-60, 0, 0});
  Widget<UISprite>(mark, 36, 36, depth + 1);
  // The order of the names matters: SetupGemConfirmEventMark selects index 0 for an ordinary event
  // and 1 for a first purchase.
  icon = &MultiSprite(mark, {"icon_gemconfirm_event", "icon_gemconfirm_first"});
  engine::TemplateNode title = Child(event, "Title", {20, 0, 0});
  Widget<UILabel>(title, 120, 30, depth + 1);
  text = &title.Add<LocalizeText>();
}

void BuildGemGroup(const engine::TemplateNode& node, UIGemConfirmGemGroup& group) {
  Widget<UIWidget>(node, 180, 220, 4);
  engine::TemplateNode gem = Child(node, "Gem", {0, 20, 0});
  Widget<UISprite>(gem, 140, 140, 5);
  group.m_GemStoreIcon = &gem.Add<UIIcon>();
  engine::TemplateNode table = Child(node, "Count", {-50, -80, 0});
  UITable& cells = table.Add<UITable>();
  cells.columns = 2;
  group.m_RewardTable = &cells;
  // The prefixes 1_ and 2_ keep the icon left of the count when the table sorts its cells by name.
  engine::TemplateNode icon = Child(table, "1_Icon");
  Widget<UISprite>(icon, 30, 30, 6);
  group.m_RewardIcon = &icon.Add<UIIcon>();
  UILabel& text = Widget<UILabel>(Child(table, "2_Text"), 120, 30, 6);
  text.set_overflowMethod(UILabel::Overflow::ResizeFreely);
  group.m_RewardText = &text;
  // The event mark starts at depth 7, above the group's icons and count at 5 and 6. The reward
  // group uses 8, since its value label is already at 7.
  EventMark(node, group.m_EventRoot, group.m_EventIcon, group.m_EventText, 7);
}

void BuildRewardGroup(const engine::TemplateNode& node, UIGemConfirmRewardGroup& group) {
  Widget<UIWidget>(node, 180, 220, 4);
  engine::TemplateNode row = Child(node, "Reward");
  UIRewardListItem& item = row.Add<UIRewardListItem>();
  item.m_RewardRoot = &Widget<UIWidget>(row, 140, 140, 5);
  item.m_RewardParent = &Child(row, "Parent").object();
  item.m_AddWidgetDepth = 6;
  engine::TemplateNode icon = Child(row, "Icon");
  Widget<UISprite>(icon, 110, 110, 6);
  item.m_RewardIcon = &icon.Add<UIIcon>();
  template_parts::RewardBadgeIcon(item);
  item.m_RewardValue = &Widget<UILabel>(Child(row, "Value", {0, -80, 0}), 160, 30, 7);
  group.m_RewardItem = &item;
  EventMark(node, group.m_EventRoot, group.m_EventIcon, group.m_EventText, 8);
}

void BuildGemConfirm(engine::TemplateBuilder& b) {
  auto [popup, frame] = PopupRoot<POPUP_GemConfirm>(b, POPUP_GemConfirm::kPopupName, 900, 640);
  engine::TemplateNode title = Child(frame, "Title", {0, 270, 0});
  Widget<UILabel>(title, 700, 50, 4);
  popup.m_Title = &title.Add<LocalizeText>();

  engine::TemplateNode list = Child(frame, "Groups", {0, 40, 0});
  UIPanel& clip = list.Add<UIPanel>();
  clip.set_depth(2);
  clip.set_clipping(UIPanel::Clipping::SoftClip);
  clip.set_baseClipRegion({0, 0, 820, 260});
  UIScrollView& view = list.Add<UIScrollView>();
  // The groups scroll sideways only, inside a clip region 820 wide.
  view.movement = UIScrollView::Movement::Horizontal;
  popup.m_Scroll = &view;
  engine::TemplateNode content = Child(list, "Content");
  popup.m_ScrollWidget = &Widget<UIWidget>(content, 820, 240, 3);
  engine::TemplateNode table = Child(content, "Table", {-300, 0, 0});
  UITable& cells = table.Add<UITable>();
  // One row takes 16 cells: the product, the plus and 14 added groups, numbered 11 to 24.
  cells.columns = 16;
  cells.padding = {10, 0};
  popup.m_ScrollTable = &cells;
  // The table lays its cells out by name: the product's gems, the plus, then the added groups
  // (numbered from 11).
  engine::TemplateNode gem = Child(table, "09.product");
  UIGemConfirmGemGroup& gemGroup = gem.Add<UIGemConfirmGemGroup>();
  BuildGemGroup(gem, gemGroup);
  popup.m_GemGroup = &gemGroup;
  engine::TemplateNode plus = Child(table, "10.plus");
  popup.m_BonusPlusIcon = &Widget<UISprite>(plus, 40, 40, 5);
  // The 99 keeps the unused group behind the others. AddRewardGroup renames it on first use, which
  // moves it to its place in the sequence.
  engine::TemplateNode reward = Child(table, "99.reward_group");
  UIGemConfirmRewardGroup& rewardGroup = reward.Add<UIGemConfirmRewardGroup>();
  BuildRewardGroup(reward, rewardGroup);
  popup.m_RewardGroup = &rewardGroup;

  engine::TemplateNode price = Child(frame, "Price", {0, -130, 0});
  engine::TemplateNode currency = Child(price, "Currency", {-110, 0, 0});
  Widget<UISprite>(currency, 36, 36, 4);
  popup.m_CurrencyIcon = &currency.Add<UIIcon>();
  popup.m_Price = &Widget<UILabel>(Child(price, "Text", {20, 0, 0}), 200, 40, 4);

  engine::TemplateNode detail = Child(frame, "Description", {0, -190, 0});
  popup.m_Description = &Widget<UILabel>(detail, 800, 50, 4);
  detail.Add<LocalizeText>().m_Key = "POPUP_GemConfirm_Description";
  // The label needs a collider to receive the click that OnInformationClick turns into a link.
  Collider(*popup.m_Description);
  // The handler is bound by its name as text, so renaming the method means changing this string
  // and the ENGINE_METHODS list as well; the compiler does not notice a mismatch here.
  EventDelegate::Add(detail.Add<UIButton>().onClick, EventDelegate(&popup, "OnInformationClick"));

  engine::TemplateNode buy =
      ClickButton(frame, "Btn_Buy", {150, -270, 0}, 240, 70, 4, popup, "OnBuyClick");
  KeyLabel(buy, "Label", {}, 220, 40, 5, "POPUP_GemConfirm_Buy");
  engine::TemplateNode cancel =
      ClickButton(frame, "Btn_Cancel", {-150, -270, 0}, 240, 70, 4, popup, "OnCancelClick");
  KeyLabel(cancel, "Label", {}, 220, 40, 5, "POPUP_Cancel");
}

void BuildPurchaseInformation(engine::TemplateBuilder& b) {
  auto [popup, frame] = PopupRoot<POPUP_GemPurchaseInformation>(
      b, POPUP_GemPurchaseInformation::kPopupName, 900, 640);
  KeyLabel(frame, "Title", {0, 270, 0}, 700, 50, 4, "POPUP_GemPurchaseInformation_Title");
  KeyLabel(frame, "Text", {0, 0, 0}, 820, 440, 4, "POPUP_GemPurchaseInformation_Text");
  engine::TemplateNode close =
      ClickButton(frame, "Btn_Close", {420, 290, 0}, 60, 60, 4, popup, "OnCloseClicked");
  // The button is fetched from the node that ClickButton built and stored in m_CloseButton, a
  // member inherited by the popup.
  popup.m_CloseButton = close.object().GetComponent<UIButton>();
}

}  // namespace

void RegisterPOPUP_GemConfirmTemplate() {
  // The path is built from the same kPopupName that OpenPopup writes into its record, so that the
  // name in the record leads to this layout.
  engine::TemplateRegistry::Register(engine::PrefabPath("POPUP", POPUP_GemConfirm::kPopupName),
                                     BuildGemConfirm);
}

void RegisterPOPUP_GemPurchaseInformationTemplate() {
  engine::TemplateRegistry::Register(
      engine::PrefabPath("POPUP", POPUP_GemPurchaseInformation::kPopupName),
      BuildPurchaseInformation);
}
