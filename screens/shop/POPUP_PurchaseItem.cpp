/*
 * Shows what a shop purchase contains and costs, and reports the player's confirmation without
 * sending the purchase itself. The OpenPopup overloads pack reward, price and callback into one
 * property record, which Init reads to fill the labels, icon and price according to the reward's
 * type. Equipment goes through SetupEquipment, which adds jewel slots or the equipment a resource
 * can make, while a gift box has its contents fetched in Begin and drawn through a pooled list.
 * OnClickedPurchase checks the player's points, and OnEnoughChecked then closes with button 1 or
 * offers more points. UnInit takes down the copies and list rows made on the way.
 */
#include "screens/shop/POPUP_PurchaseItem.h"

#include <cmath>
#include <string>

#include "base/GlobalData.h"
#include "base/UIColor.h"
#include "data/CardInfoManager.h"
#include "data/EquipmentInfoManager.h"
#include "data/GameItemInfoManager.h"
#include "data/UseItemInfoManager.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/UIPanel.h"
#include "kvl/data/EnumNames.h"
#include "kvl/data/Format.h"
#include "net/messages/PlatformMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerNetwork.h"
#include "screens/cards/CardLinkTooltips.h"
#include "screens/gacha/GachaShell.h"
#include "screens/gacha/POPUP_GachaRewardList.h"
#include "ui/PlayerPort.h"
#include "ui/PopupManager.h"
#include "ui/PrefabManager.h"
#include "ui/RewardTemplateParts.h"
#include "ui/SoundPort.h"
#include "ui/TemplateListParts.h"
#include "ui/TemplateParts.h"
#include "ui/Tooltip_Card.h"
#include "ui/Tooltip_CardPiece.h"
#include "ui/Tooltip_Equipment.h"
#include "ui/Tooltip_GameItem.h"
#include "ui/Tooltip_UseItem.h"
#include "ui/UI_Equip.h"

namespace {

// Needs a UIPanel on the list's own object, as the result is dereferenced directly. Its alpha
// serves to show and hide the list.
UIPanel& ListPanel(const UIDraggablePanel2& list) {
  return *list.gameObject().GetComponent<UIPanel>();
}

}  // namespace

// ---- a made equipment

void UIPopupPurchaseItemEquipment::Init() {
  // Fetches the equipment widget once; a repeated call keeps the one already held. Without a
  // PrefabManager or a widget, mEquipment stays empty and the other methods do nothing with it.
  if (mEquipment) return;
  PrefabManager* prefabs = PrefabManager::Instance();
  UI_Equip* equipment =
      prefabs != nullptr ? prefabs->GetUI<UI_Equip>("UI_Equip", m_EquipmentParent.get()) : nullptr;
  if (equipment == nullptr) return;
  equipment->AddWidgetsDepth(30, 0);
  // The widget's own click is switched off, because the tile takes the tap and forwards it through
  // OnClick.
  equipment->ClickEnable(false, nullptr);
  equipment->TooltipEnable = true;
  mEquipment = equipment;
}

// Shows one equipment row in this tile. A tile with no widget of its own and none among its
// children stays blank.
void UIPopupPurchaseItemEquipment::Setup(const EquipmentInfo* row) {
  if (!mEquipment) {
    // A copy of the template carries the template's widget among its children.
    if (auto* found = m_EquipmentParent->GetComponentInChildren<UI_Equip>(true)) {
      mEquipment = found;
      found->Init();
      found->TooltipEnable = true;
    }
  }
  if (mEquipment) mEquipment->Setup(row);
}

void UIPopupPurchaseItemEquipment::OnClick() {
  if (mEquipment) mEquipment->Tooltip_Draw(true);
}

// Returns the widget to the PrefabManager. Clearing the reference makes a second call harmless and
// lets a later Init fetch anew; a tile that was never set up passes through unchanged.
void UIPopupPurchaseItemEquipment::UnInit() {
  if (PrefabManager* prefabs = PrefabManager::Instance(); prefabs != nullptr && mEquipment)
    prefabs->ReleaseUI(mEquipment.get());
  mEquipment = nullptr;
}

// ---- the popup

void POPUP_PurchaseItem::OpenPopup(eREWARD_TYPE type, int32_t value, int32_t count,
                                   ePOINT_TYPE price_type, int32_t price,
                                   std::vector<CS_ShopAddedData> added,
                                   delegatePopupCallback callback, ValueArray parameters) {
  // The record carries all that the popup later reads through Prop(). Without a PopupManager it is
  // dropped here, and the callback with it.
  auto record = std::make_unique<PopupPurchaseItemProperty>();
  record->m_PopupName = kPopupName;
  record->m_Callback = std::move(callback);
  record->m_CallbackParams = std::move(parameters);
  record->m_RewardType = type;
  record->m_RewardValue = value;
  record->m_RewardCount = count;
  record->m_PriceType = price_type;
  record->m_PricePoint = price;
  record->m_shop_added_data_list = std::move(added);
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(record));
}

// Unpacks a shop product into the general overload; a product without added data passes an empty
// list and so shows no discount prefix.
void POPUP_PurchaseItem::OpenPopup(const CS_ItemShopProduct& product, ePOINT_TYPE price_type,
                                   int32_t price, delegatePopupCallback callback,
                                   ValueArray parameters) {
  OpenPopup(product.product_type, product.product_value, product.count, price_type, price,
            product.shop_added_data_list.value_or(std::vector<CS_ShopAddedData>{}),
            std::move(callback), std::move(parameters));
}

// Does the same for a plain reward, which has no added shop data and therefore never a discount
// prefix.
void POPUP_PurchaseItem::OpenPopup(const CS_RewardData& reward, ePOINT_TYPE price_type,
                                   int32_t price, delegatePopupCallback callback,
                                   ValueArray parameters) {
  OpenPopup(reward.reward_type, reward.reward_value, reward.reward_count, price_type, price, {},
            std::move(callback), std::move(parameters));
}

void POPUP_PurchaseItem::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  PopupBase::Init(addedPanelDepth, std::move(property));
  const PopupPurchaseItemProperty* prop = Prop();
  if (prop == nullptr) return;
  // All texts are blanked first because the branches below fill only some of them: a gift box, for
  // instance, leaves the description empty, and an unknown key leaves more.
  m_ItemUpper->set_text("");
  m_ItemName->set_text("");
  m_ItemHaveCount->set_text("");
  m_Description->set_text("");
  m_ItemIcon->Init(nullptr, nullptr, false);
  m_ItemIcon->SetupEmpty();
  // The list is hidden through alpha rather than deactivated, and GiftBoxListShown later reads
  // this alpha to tell whether the list was set up.
  ListPanel(*m_GachaRewardListScrollView).set_alpha(0.0f);
  // Both equipment areas start hidden; SetupEquipment switches on the one it needs.
  m_MakeEquipmentRoot->gameObject().SetActive(false);
  m_ResourceWidget->gameObject().SetActive(false);
  const eREWARD_TYPE type = prop->m_RewardType;
  const int32_t value = prop->m_RewardValue;
  const int typeValue = static_cast<int>(type);
  // These types get no icon, name or description, so a type value of 26 skips the whole block
  // while 25 enters it. The count and price further down are filled either way.
  const bool nothing =
      type == eREWARD_TYPE::None || type == eREWARD_TYPE::MileagePoint || typeValue > 25;
  if (!nothing) {
    m_ItemIcon->Setup(type, value, prop->m_RewardCount);
    // None for a reward that is not a point, which the point branch further down relies on.
    const ePOINT_TYPE point = PlayerData::RewardToPoint(type);
    // The general name is a starting value that the equipment, card and item branches replace when
    // they find their row.
    m_ItemName->set_text(GlobalData::GetRewardNameText(type, false, value));
    // A gacha, a gift box and a point have no tooltip texts of their own: their name shows white.
    if (type == eREWARD_TYPE::GachaIDN || type == eREWARD_TYPE::GiftBox ||
        point != ePOINT_TYPE::None) {
      m_ItemName->set_text(UIColor::GetColorizePreSetString(
          GlobalData::GetRewardNameText(type, false, value), UIColor::eCOLOR_PRE_SET::WhiteGra));
    }
    if (type == eREWARD_TYPE::GachaIDN) {
      m_ItemUpper->set_text(GlobalData::GetLocalizeText("POPUP_PurchaseItem_GachaBox"));
    } else if (type == eREWARD_TYPE::EquipmentGR || type == eREWARD_TYPE::EquipmentIDN) {
      // Both equipment types pass their value as a key into the equipment table.
      SetupEquipment(value);
    } else if (type == eREWARD_TYPE::CardIDN || type == eREWARD_TYPE::CardPieceIDN ||
               type == eREWARD_TYPE::CardGrade || type == eREWARD_TYPE::CardPieceGrade) {
      // The card's and card piece's own tooltip texts, for the by-grade rewards too.
      if (const CardInfo* row = CardInfoManager::Instance().GetInfoByIntKey(value)) {
        const bool piece =
            type == eREWARD_TYPE::CardPieceIDN || type == eREWARD_TYPE::CardPieceGrade;
        m_ItemUpper->set_text(piece ? Tooltip_CardPiece::GetCardPieceGrade(row, true)
                                    : Tooltip_Card::GetCardGrade(row, true));
        m_ItemName->set_text(Tooltip_Card::GetName(row, false));
        m_ItemHaveCount->set_text(
            piece ? Tooltip_CardPiece::GetHaveInfo(value)
                  : Tooltip_Card::GetHaveInfo(value, PlayerPort::Get().GetCard(value)));
        m_Description->set_text(piece ? Tooltip_CardPiece::GetDescription(value)
                                      : Tooltip_Card::GetDescription(row));
      }
    } else if (type == eREWARD_TYPE::UseItem) {
      // Cleared before the lookup, so an unknown use item shows no name at all, whereas an unknown
      // game item below keeps the general one.
      m_ItemName->set_text("");
      if (const UseItemInfo* row = UseItemInfoManager::Instance().GetInfoByIntKey(value)) {
        // Needed for the GetHaveInfo call; its value is not read afterwards.
        int count = 0;
        m_ItemUpper->set_text(Tooltip_UseItem::GetUpperName());
        m_ItemName->set_text(Tooltip_UseItem::GetName(row));
        m_ItemHaveCount->set_text(Tooltip_UseItem::GetHaveInfo(value, count));
        m_Description->set_text(Tooltip_UseItem::GetDescription(row));
        // Starts watching the description for card links; UnInit ends it with the matching call.
        CardLinkTooltips::Watch(m_Description.get(), false);
      }
    } else if (type == eREWARD_TYPE::GameItem) {
      if (const GameItemInfo* row = GameItemInfoManager::Instance().GetInfoByIntKey(value)) {
        int count = 0;
        m_ItemUpper->set_text(
            Tooltip_GameItem::GetUpperName(KVL::EnumText::ToString(row->ItemType)));
        m_ItemName->set_text(Tooltip_GameItem::GetName(value));
        m_ItemHaveCount->set_text(Tooltip_GameItem::GetHaveInfo(value, count));
        m_Description->set_text(Tooltip_GameItem::GetFullDescription(value));
      }
    } else if (type == eREWARD_TYPE::GiftBox) {
      // Making the panel visible also marks the list for destruction in UnInit.
      ListPanel(*m_GachaRewardListScrollView).set_alpha(1.0f);
      engine::Ref<POPUP_PurchaseItem> self(this);
      // Only the row handlers are wired here. The rewards arrive after Begin, and
      // ShowServerRewards then gives the list its size. The three handlers set rows up, release
      // them and fill them.
      m_GachaRewardListScrollView->Init<UIPopupGachaRewardListContent>(
          0,
          [](UIDraggablePanel2::Rows rows) {
            for (DP2ListItemBase* row : rows) {
              if (auto* content = row->ItemComponent<UIPopupGachaRewardListContent>())
                content->Init();
            }
          },
          [](UIDraggablePanel2::Rows rows) {
            for (DP2ListItemBase* row : rows) {
              if (auto* content = row->ItemComponent<UIPopupGachaRewardListContent>())
                content->UnInit();
            }
          },
          [self](UIDraggablePanel2::Rows rows) {
            // The list may call back after the popup is gone, so the handler holds a Ref and tests
            // it first.
            if (!self) return;
            for (DP2ListItemBase* row : rows) {
              const int index = row->Index();
              // Skips rows that are already up to date or whose index has no reward: with 3
              // rewards, indices 0 to 2 are filled and index 3 is passed over with its flag still
              // set.
              if (!row->NeedRefresh || index < 0 ||
                  index >= static_cast<int>(self->mServerRewardList.size()))
                continue;
              if (auto* content = row->ItemComponent<UIPopupGachaRewardListContent>()) {
                content->Setup(self->mServerRewardList[static_cast<size_t>(index)]);
              }
              if (row->Target) row->Target->set_name("Content_" + std::to_string(index));
              // Cleared only after filling, so the row is not set up again until the list flags it
              // anew.
              row->NeedRefresh = false;
            }
          });
      m_ItemUpper->set_text(GlobalData::GetLocalizeText("POPUP_PurchaseItem_GiftBox"));
      m_ItemHaveCount->set_text(GlobalData::GetLocalizeText(
          "POPUP_PurchaseItem_HaveCountGiftBox",
          GlobalData::GetLocalizeText("POPUP_GachaRewardList_DescriptionOpenable")));
    } else if (point != ePOINT_TYPE::None) {
      // Reached only by points not caught by a branch above; shows the player's current balance of
      // that point.
      m_ItemUpper->set_text(GlobalData::GetLocalizeText("POPUP_PurchaseItem_Point"));
      m_ItemHaveCount->set_text(GlobalData::GetLocalizeText(
          "TOOLTIP_PossessionNum", PlayerData::Instance().GetPoint(point)));
      m_Description->set_text(GlobalData::Tooltip_Point(point));
    } else {
      // Any remaining type shows just the owned count, looked up by type and value.
      CS_RewardData reward;
      reward.reward_type = type;
      reward.reward_value = value;
      m_ItemHaveCount->set_text(GlobalData::GetLocalizeText(
          "TOOLTIP_PossessionNum", PlayerData::Instance().GetHaveItemCount(reward)));
    }
  }
  // The count is grouped in thousands, so 1500 reads "1,500", and the two preset colours are
  // passed in as format arguments.
  m_PurchaseCount->set_text(
      GlobalData::GetLocalizeText("POPUP_PurchaseItem_PurchaseCount",
                                  UIColor::GetPresetColorString(UIColor::eCOLOR_PRE_SET::BeigeWeak),
                                  UIColor::GetPresetColorString(UIColor::eCOLOR_PRE_SET::Orange),
                                  KVL::Format("{0:N0}", prop->m_RewardCount)));
  std::string prefix;
  // Looks for a discount among the added data; if there are several, the last one wins. The value
  // is cut, not rounded, so 29.9 is shown as 29.
  for (const CS_ShopAddedData& data : prop->m_shop_added_data_list) {
    if (data.add_type == eShopAddType::HasDiscount) {
      prefix = GlobalData::GetLocalizeText("PAGE_Shop_PriceDiscountPrefix",
                                           static_cast<int>(std::trunc(data.value)));
    }
  }
  // A price of 0 or less counts as free: the icon is hidden, and the free text replaces the price
  // together with any discount prefix.
  const bool paid = prop->m_PricePoint > 0;
  m_PriceIcon->gameObject().SetActive(paid);
  if (paid) {
    m_PriceIcon->SetupPointIcon(prop->m_PriceType);
    m_Price->set_text(prefix + KVL::Format("{0:N0}", prop->m_PricePoint));
  } else {
    m_Price->set_text(GlobalData::GetLocalizeText("PAGE_Shop_FreePurchase"));
  }
  // Has to come after the icon's visibility and the price text are set, since both change the
  // row's layout.
  m_PriceTable->Reposition();
}

// Fills the texts for one equipment and then one of two extra areas, chosen by its socket type. An
// unknown key returns at once and leaves what Init has set.
void POPUP_PurchaseItem::SetupEquipment(int32_t equipment_idn) {
  const EquipmentInfo* row = EquipmentInfoManager::Instance().GetInfoByIntKey(equipment_idn);
  if (row == nullptr) return;
  m_ItemUpper->set_text(Tooltip_Equipment::GetGradeName(row));
  m_ItemName->set_text(Tooltip_Equipment::GetName(row, 0));
  m_ItemHaveCount->set_text(Tooltip_Equipment::GetHaveInfo(row->IDN, 0));
  m_Description->set_text(Tooltip_Equipment::GetDescription(row, 0, true));
  CardLinkTooltips::Watch(m_Description.get(), false);
  const eEQUIP_SOCKET_TYPE socket = row->SocketType;
  if (socket == eEQUIP_SOCKET_TYPE::Weapon || socket == eEQUIP_SOCKET_TYPE::Armor ||
      socket == eEQUIP_SOCKET_TYPE::Accessary) {
    // Equipment without jewel slots leaves the slot area hidden, as Init left it.
    if (row->JewelSlot < 1) {
      m_ResourceFirstSlot->Hide();
      return;
    }
    // One slot shows in the second place, so a single slot sits where a pair's last one does.
    m_ResourceWidget->gameObject().SetActive(true);
    m_ResourceSecondSlot->Setup(socket, nullptr);
    // One slot fills the second line only, two fill both, and a higher number also shows just
    // these two lines.
    if (row->JewelSlot >= 2) {
      m_ResourceFirstSlot->Setup(socket, nullptr);
    } else {
      m_ResourceFirstSlot->Hide();
    }
    return;
  }
  // Only a resource goes on to the list of equipment it can make; other sockets are finished here.
  if (socket != eEQUIP_SOCKET_TYPE::Resource) return;
  const std::vector<const EquipmentInfo*> made =
      EquipmentInfoManager::Instance().GetMakeEquipmentList(row->IDN);
  // A resource that makes nothing keeps the area hidden.
  if (made.empty()) return;
  m_MakeEquipmentRoot->gameObject().SetActive(true);
  m_EnalbleMakeEquipmentLabel->set_text(Tooltip_Equipment::EnableMakeItemString());
  // The template is switched on and given its widget before copying, so that the copies come out
  // active and already carry a UI_Equip child for Setup to find.
  m_MakeEquipmentTemplate->gameObject().SetActive(true);
  m_MakeEquipmentTemplate->Init();
  engine::Transform* parent = m_MakeEquipmentTemplate->transform().parent();
  for (size_t i = 0; i < made.size(); ++i) {
    UIPopupPurchaseItemEquipment* copy = engine::Instantiate(*m_MakeEquipmentTemplate, parent);
    if (copy == nullptr) continue;
    // The grid sorts by name, so the index is padded to two digits: "02" sorts before "10", where
    // a plain "2" would come after it.
    copy->gameObject().set_name(KVL::Format("{0:0#}", static_cast<int>(i)));
    copy->Setup(made[i]);
    // Kept so that UnInit can destroy the copies.
    mMakeEquipmentList.emplace_back(copy);
  }
  // Switched off before the grid is laid out, so the template does not stand among its copies.
  m_MakeEquipmentTemplate->gameObject().SetActive(false);
  m_MakeEquipmentGrid->Reposition();
}

// True only after Init has taken the gift box branch, because that is where the alpha is raised
// above 0.
bool POPUP_PurchaseItem::GiftBoxListShown() const {
  return ListPanel(*m_GachaRewardListScrollView).alpha() > 0.0f;
}

// Runs once Init has filled the texts, so the scroll position and the table are set for the final
// content.
void POPUP_PurchaseItem::PostInit() {
  PopupBase::PostInit();
  m_InformationScrollView->ResetPosition();
  m_InformationTable->Reposition();
}

// Only a gift box has anything to load; other rewards were completed in Init.
void POPUP_PurchaseItem::Begin() {
  PopupBase::Begin();
  const PopupPurchaseItemProperty* prop = Prop();
  if (prop == nullptr || prop->m_RewardType != eREWARD_TYPE::GiftBox) return;
  // The contents are asked once per box: later openings show the kept answer.
  const std::vector<CS_ServerRewardData>* cached =
      PlayerData::Instance().GetServerRewardDataList(eREWARD_TYPE::GiftBox, prop->m_RewardValue);
  // An empty stored list counts as no answer, so the server is asked again.
  if (cached != nullptr && !cached->empty()) {
    ShowServerRewards(*cached);
    return;
  }
  C2G_ServerRewardListGet request;
  CS_RewardTypeValueData ask;
  ask.reward_type = eREWARD_TYPE::GiftBox;
  ask.reward_value = prop->m_RewardValue;
  request.reward_value_data_list = std::vector<CS_RewardTypeValueData>{ask};
  // Input stays locked until the answer arrives, or is released below if the request was not sent.
  gacha_shell::LockInput();
  engine::Ref<POPUP_PurchaseItem> self(this);
  const bool sent = PlayerNetwork::SendAwaited<C2G_ServerRewardListGet, G2C_ServerRewardListGetAck>(
      request, [self](const G2C_ServerRewardListGetAck& ack) {
        // Unlocks before testing self, so that closing the popup during the wait cannot leave
        // input locked.
        gacha_shell::UnlockInput();
        if (!self) return;
        // Joins the reward lists of all entries into one, in their order: entries with 2 and 3
        // rewards give 5 rows. Entries without a list add nothing.
        std::vector<CS_ServerRewardData> all;
        for (const CS_ServerRewardDataInfo& info :
             ack.reward_data_info_list.value_or(std::vector<CS_ServerRewardDataInfo>{})) {
          if (info.reward_list)
            all.insert(all.end(), info.reward_list->begin(), info.reward_list->end());
        }
        self->ShowServerRewards(std::move(all));
      });
  if (!sent) gacha_shell::UnlockInput();
}

// Takes its own copy, so the rows do not depend on the stored list. The member is set before
// Refresh because the row handler reads from it.
void POPUP_PurchaseItem::ShowServerRewards(std::vector<CS_ServerRewardData> list) {
  mServerRewardList = std::move(list);
  m_GachaRewardListScrollView->Refresh(static_cast<int>(mServerRewardList.size()));
}

void POPUP_PurchaseItem::UnInit() {
  // The rows exist only if the gift box branch set the list up, hence the test. It runs before the
  // rewards are cleared.
  if (GiftBoxListShown()) m_GachaRewardListScrollView->ItemDestroy();
  mServerRewardList.clear();
  for (const auto& made : mMakeEquipmentList) {
    // A copy may already be gone, so each reference is tested before its object is destroyed.
    if (made) engine::Destroy(&made->gameObject());
  }
  mMakeEquipmentList.clear();
  // Releases the widget fetched for copying; does nothing if no resource was shown.
  m_MakeEquipmentTemplate->UnInit();
  CardLinkTooltips::Watch(m_Description.get(), true);
  if (m_ItemIcon) m_ItemIcon->UnInit();
  PopupBase::UnInit();
}

void POPUP_PurchaseItem::OnClickedPurchase() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  const PopupPurchaseItemProperty* prop = Prop();
  if (prop == nullptr) return;
  // Without a price type there is nothing to check, so the purchase is confirmed directly. A price
  // of 0 with a type set still goes through the check.
  if (prop->m_PriceType == ePOINT_TYPE::None) {
    OnEnoughChecked(1);
    return;
  }
  engine::Ref<POPUP_PurchaseItem> self(this);
  const bool checked = PlayerData::Instance().CheckEnoughPoint(
      prop->m_PriceType, prop->m_PricePoint,
      [self](int answer) {
        if (self) self->OnEnoughChecked(answer);
      },
      ePointMixDisableContents::ItemPurchase);
  // A check that returns false is treated as not enough points and leads to the same offer of
  // more.
  if (!checked) OnEnoughChecked(0);
}

// Acts on the check's answer: 1 confirms the purchase, anything else leaves the popup open. The
// property is fetched as mutable here because the button id is written into it.
void POPUP_PurchaseItem::OnEnoughChecked(int answer) {
  PopupPurchaseItemProperty* prop = PropertyAs<PopupPurchaseItemProperty>();
  if (prop == nullptr) return;
  if (answer == 1) {
    // The id must be set before Close, as it is how the caller learns that the player confirmed
    // rather than dismissed the popup.
    prop->SetCallbackBtnID(1);
    // The purchase button has already played its own sound, so the closing sound is turned off.
    set_DefaultPlaySoundWhenClosed(false);
    Close();
    return;
  }
  // The popup stays; the way to more of that point opens over it.
  PlayerData::Instance().PurchasePoint(prop->m_PriceType, nullptr);
}

// ---- the template

namespace {

using namespace template_parts;

// Builds the popup's object tree and fills the references that the methods above use without
// testing. Names given as strings, such as "OnClickedPurchase", have to match the popup's methods.
void BuildPurchaseItem(engine::TemplateBuilder& b) {
  auto [popup, frame] = PopupRoot<POPUP_PurchaseItem>(b, POPUP_PurchaseItem::kPopupName, 720, 640);
  engine::TemplateNode icon = Child(frame, "Icon", {-220, 170, 0});
  UIRewardListItem& item = icon.Add<UIRewardListItem>();
  // The item widget draws above the popup's frame.
  item.m_AddWidgetDepth = 20;
  item.m_RewardRoot = &Widget<UIWidget>(icon, 140, 140, 4);
  item.m_RewardParent = &Child(icon, "Parent").object();
  engine::TemplateNode rewardIcon = Child(icon, "RewardIcon");
  Widget<UISprite>(rewardIcon, 120, 120, 5);
  item.m_RewardIcon = &rewardIcon.Add<UIIcon>();
  RewardBadgeIcon(item);
  item.m_RewardValue = &Widget<UILabel>(Child(icon, "Value", {0, -60, 0}), 140, 30, 6);
  popup.m_ItemIcon = &item;
  popup.m_ItemUpper = &Widget<UILabel>(Child(frame, "Upper", {80, 220, 0}), 440, 36, 4);
  popup.m_ItemName = &Widget<UILabel>(Child(frame, "Name", {80, 175, 0}), 440, 40, 4);
  popup.m_ItemHaveCount = &Widget<UILabel>(Child(frame, "HaveCount", {80, 130, 0}), 440, 36, 4);
  engine::TemplateNode information = Child(frame, "Information", {0, 20, 0});
  UIPanel& informationClip = information.Add<UIPanel>();
  informationClip.set_depth(2);
  // The description scrolls vertically inside this clipped area, 660 by 150, so long texts do not
  // run over the rest of the popup.
  informationClip.set_clipping(UIPanel::Clipping::SoftClip);
  informationClip.set_baseClipRegion({0, 0, 660, 150});
  UIScrollView& informationView = information.Add<UIScrollView>();
  informationView.movement = UIScrollView::Movement::Vertical;
  popup.m_InformationScrollView = &informationView;
  engine::TemplateNode informationTable = Child(information, "Table", {0, 70, 0});
  popup.m_InformationTable = &informationTable.Add<UITable>();
  engine::TemplateNode description = Child(informationTable, "1_Description");
  popup.m_Description = &Widget<UILabel>(description, 640, 140, 4);
  popup.m_PurchaseCount = &Widget<UILabel>(Child(frame, "PurchaseCount", {0, -100, 0}), 640, 40, 4);
  // Icon and price in one row, laid out again once the price is set (a free price has no icon).
  engine::TemplateNode priceTable = Child(frame, "PriceTable", {-170, -160, 0});
  UITable& prices = priceTable.Add<UITable>();
  // No column limit, and no sorting, so the icon stays in front of the price in the order they are
  // created.
  prices.columns = 0;
  prices.sorting = UITable::Sorting::None;
  popup.m_PriceTable = &prices;
  engine::TemplateNode priceIcon = Child(priceTable, "PriceIcon");
  Widget<UISprite>(priceIcon, 44, 44, 5);
  popup.m_PriceIcon = &priceIcon.Add<UIIcon>();
  popup.m_Price = &Widget<UILabel>(Child(priceTable, "Price"), 300, 44, 5);
  engine::TemplateNode slots = Child(frame, "Resource", {0, -40, 0});
  popup.m_ResourceWidget = &Widget<UIWidget>(slots, 640, 100, 4);
  // Builds one jewel slot line, an icon with a description, at the given height. The node owns the
  // component, so the returned reference outlives the lambda.
  const auto slotLine = [&](const std::string& name, float y) -> UIResourceInfo& {
    engine::TemplateNode node = Child(slots, name, {0, y, 0});
    UIResourceInfo& line = node.Add<UIResourceInfo>();
    engine::TemplateNode slotIcon = Child(node, "Icon", {-280, 0, 0});
    Widget<UISprite>(slotIcon, 40, 40, 5);
    line.m_SocketIcon = &slotIcon.Add<UIIcon>();
    line.m_SocketDescription = &Widget<UILabel>(Child(node, "Description", {30, 0, 0}), 560, 32, 5);
    return line;
  };
  // The lines stand 22 above and 22 below the centre; SetupEquipment uses the lower one first.
  popup.m_ResourceFirstSlot = &slotLine("FirstSlot", 22);
  popup.m_ResourceSecondSlot = &slotLine("SecondSlot", -22);
  engine::TemplateNode make = Child(frame, "Make", {0, -40, 0});
  popup.m_MakeEquipmentRoot = &Widget<UIWidget>(make, 640, 100, 4);
  popup.m_EnalbleMakeEquipmentLabel =
      &Widget<UILabel>(Child(make, "Label", {0, 40, 0}), 640, 30, 5);
  engine::TemplateNode makeGrid = Child(make, "Grid", {-250, -10, 0});
  UIGrid& grid = makeGrid.Add<UIGrid>();
  // Tiles are 80 wide, which leaves a gap of 10 between neighbours.
  grid.cellWidth = 90.0f;
  // Goes with the padded names that SetupEquipment gives the copies; changing one without the
  // other would break their order.
  grid.sorting = UIGrid::Sorting::Alphabetic;
  popup.m_MakeEquipmentGrid = &grid;
  engine::TemplateNode madeNode = Child(makeGrid, "Template");
  // The collider lets the tile receive touches.
  Collider(Widget<UIWidget>(madeNode, 80, 80, 5));
  UIPopupPurchaseItemEquipment& madeItem = madeNode.Add<UIPopupPurchaseItemEquipment>();
  // The button gives the touch its states; the tap's own OnClick reaches the component.
  madeNode.Add<UIButton>();
  madeItem.m_EquipmentParent = &Child(madeNode, "Parent").object();
  popup.m_MakeEquipmentTemplate = &madeItem;
  // Shares its position with the description area. The two do not cover each other, since a gift
  // box leaves the description blank and other rewards keep this list at alpha 0.
  engine::TemplateNode contents = Child(frame, "GiftBoxList", {0, 20, 0});
  UIDraggablePanel2& list =
      ClippedList(contents, 3, 640, 140, UIScrollView::Movement::Vertical, 620, 60, 1);
  popup.m_GachaRewardListScrollView = &list;
  engine::TemplateNode row = Child(contents, "Row");
  // The list makes its rows from this node, so each row carries the UIPopupGachaRewardListContent
  // that Init's handlers look up.
  list.TemplatePrefab = &row.object();
  Widget<UIWidget>(row, 620, 56, 4);
  UIPopupGachaRewardListContent& content = row.Add<UIPopupGachaRewardListContent>();
  engine::TemplateNode reward = Child(row, "Reward", {-270, 0, 0});
  UIRewardListItem& rewardItem = reward.Add<UIRewardListItem>();
  rewardItem.m_RewardRoot = &Widget<UIWidget>(reward, 50, 50, 5);
  rewardItem.m_RewardParent = &Child(reward, "Parent").object();
  engine::TemplateNode rowIcon = Child(reward, "Icon");
  Widget<UISprite>(rowIcon, 46, 46, 6);
  rewardItem.m_RewardIcon = &rowIcon.Add<UIIcon>();
  RewardBadgeIcon(rewardItem);
  rewardItem.m_RewardValue = &Widget<UILabel>(Child(reward, "Value", {0, -20, 0}), 50, 20, 7);
  content.m_RewardItem = &rewardItem;
  content.m_Text = &Widget<UILabel>(Child(row, "Text", {40, 0, 0}), 520, 40, 5);
  engine::TemplateNode buy =
      ClickButton(frame, "Btn_Purchase", {120, -260, 0}, 200, 70, 4, popup, "OnClickedPurchase");
  Widget<UILabel>(Child(buy, "Label"), 180, 40, 5).set_text("Buy");
  engine::TemplateNode close =
      ClickButton(frame, "Btn_Close", {-120, -260, 0}, 200, 70, 4, popup, "OnCloseClicked");
  // The popup base gets the close button through this reference, taken from the node that
  // ClickButton has just built.
  popup.m_CloseButton = close.object().GetComponent<UIButton>();
}

}  // namespace

// Registers the builder under the kPopupName that OpenPopup writes into its record; the popup is
// found by that shared name.
void RegisterPOPUP_PurchaseItemTemplate() {
  engine::TemplateRegistry::Register(engine::PrefabPath("POPUP", POPUP_PurchaseItem::kPopupName),
                                     BuildPurchaseItem);
}
