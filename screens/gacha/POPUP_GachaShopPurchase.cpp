/*
 * Builds the purchase confirmation popup and carries an OK press through its checks to a result.
 * Both openers fill one GachaPurchaseProperty and queue it; Init later copies that record into the
 * widgets, and the button handlers read it again, so the record is the state they share. Its
 * m_IsRewardType picks the mode: None is a gacha draw, another value a reward. An OK press runs
 * OnOkButtonClicked, then OnMileageChecked for draws only, then OnEnoughChecked, which alone
 * closes the popup with button 1. The builder at the end makes the widget tree and must be
 * registered before a popup is opened.
 */
#include "screens/gacha/POPUP_GachaShopPurchase.h"

#include <string>

#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "base/URLData.h"
#include "engine/assets/TemplateRegistry.h"
#include "kvl/data/Format.h"
#include "player/PlayerData.h"
#include "player/PlayerGachaShopData.h"
#include "player/PlayerMileageData.h"
#include "ui/DialoguePort.h"
#include "ui/PopupManager.h"
#include "ui/SoundPort.h"
#include "ui/TemplateParts.h"

namespace {

// Shared last step of both openers: the name set here is the one the template is registered under.
// With no PopupManager instance the record is destroyed on return and its callback is not called
// from here.
void Queue(std::unique_ptr<GachaPurchaseProperty> record) {
  record->m_PopupName = POPUP_GachaShopPurchase::kPopupName;
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(record));
}

}  // namespace

// The goods are copied whole into the record, so the caller's object need not outlive this call.
// The price comes separately and is the one shown and checked; nothing here reads a price from the
// goods.
void POPUP_GachaShopPurchase::OpenPopup(const CS_GachaShopGoods& goods, int32_t price,
                                        std::string price_prefix, delegatePopupCallback callback) {
  auto record = std::make_unique<GachaPurchaseProperty>();
  record->m_Callback = std::move(callback);
  record->m_Title = goods.gacha_name;
  record->m_IconImage = goods.gacha_icon;
  record->m_PricePointType = goods.point_type;
  record->m_Price = price;
  record->m_PricePrefix = std::move(price_prefix);
  record->m_IsRewardType = eREWARD_TYPE::None;
  record->m_GachaGood = goods;
  Queue(std::move(record));
}

// Leaves m_GachaGood empty, so a reward gets no limited-count line and no mileage warning.
// reward_type must not be None, or Init, Begin and the OK handler would treat the record as a
// gacha draw.
void POPUP_GachaShopPurchase::OpenPopupReward(eREWARD_TYPE reward_type, std::string title,
                                              std::string icon, ePOINT_TYPE point_type,
                                              int32_t price, std::string price_prefix,
                                              eClientMembershipTypeFlag membership_flag,
                                              std::string membership_title,
                                              delegatePopupCallback callback) {
  auto record = std::make_unique<GachaPurchaseProperty>();
  record->m_Callback = std::move(callback);
  record->m_Title = std::move(title);
  record->m_IconImage = std::move(icon);
  record->m_PricePointType = point_type;
  record->m_Price = price;
  record->m_PricePrefix = std::move(price_prefix);
  record->m_IsRewardType = reward_type;
  record->m_MemberhipFlag = membership_flag;
  record->m_MembershipTitle = std::move(membership_title);
  Queue(std::move(record));
}

// Goes through the ids in list order and stops at the first full gauge: with ids 1 and 2, both
// with a maximum of 100 and holding 100 and 140 points, it returns 1. Goods without a list give 0.
int POPUP_GachaShopPurchase::FullMileage(const CS_GachaShopGoods& goods) {
  if (!goods.mileage_idn_list) return 0;
  const PlayerMileageData& mileage = PlayerMileageData::Instance();
  for (int32_t id : *goods.mileage_idn_list) {
    const int32_t max_value = mileage.GetMileagePointShopMaxPoint(id);
    // A maximum of 0 must be ruled out first, since 0 points would otherwise already count as a
    // full gauge.
    if (max_value > 0 && mileage.GetMileagePoint(id) >= max_value) return id;
  }
  return 0;
}

// The base call comes first because it takes over the property; the parameter is empty after the
// move, and the record is read through Prop() from then on.
void POPUP_GachaShopPurchase::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  PopupBase::Init(addedPanelDepth, std::move(property));
  const GachaPurchaseProperty* prop = Prop();
  if (prop == nullptr) return;
  m_Title->set_text(prop->m_Title);
  m_Icon->MakePixelPerfect(true);
  const URLData::ImageURL icon = URLData::GetUIImage(prop->m_IconImage);
  // The loader is set up only when its tag differs from the wanted one, so an image it already
  // carries is not requested again.
  if (m_Icon->ImageTag() != icon.tag) m_Icon->Setup(icon.tag, icon.url, icon.path);

  const bool member = prop->m_MemberhipFlag != eClientMembershipTypeFlag::None;
  m_Membership->gameObject().SetActive(member);
  if (member) {
    m_MembershipText->set_text(prop->m_MembershipTitle);
    m_MembershipIcon->SetupMembership(static_cast<int>(prop->m_MemberhipFlag));
    m_MembershipTable->Reposition();
  }
  // The membership row takes extra height, so the rows are packed closer while it is shown.
  m_ContentTable->padding.y = member ? 1.0f : 4.0f;

  const bool gacha = prop->m_IsRewardType == eREWARD_TYPE::None;
  // A price above 0 is shown with its point icon and thousands separators, so 1500 becomes "1,500"
  // after the prefix. A free draw hides the icon and shows a text instead, which differs for a
  // gacha mix.
  if (prop->m_Price > 0) {
    m_PriceIcon->gameObject().SetActive(true);
    m_PriceIcon->SetupPointIcon(prop->m_PricePointType);
    m_PriceText->set_text(prop->m_PricePrefix + KVL::Format("{0:N0}", prop->m_Price));
  } else if (gacha) {
    m_PriceIcon->gameObject().SetActive(false);
    const bool mix =
        prop->m_GachaGood && prop->m_GachaGood->HasFlag(eGachaShopGoodsFlag::IsGachaMix);
    m_PriceText->set_text(GlobalData::GetLocalizeText(mix ? "POPUP_GachaShopPurchase_FreeGachaMix"
                                                          : "POPUP_GachaShopPurchase_FreeGacha"));
  }

  // Only goods with a limit show this line. Its text is worked out once, from the time at Init,
  // and does not change while the popup stays open.
  const bool limited = prop->m_GachaGood && prop->m_GachaGood->IsLimited();
  m_InfoText->gameObject().SetActive(limited);
  if (limited) {
    m_InfoText->set_text(PlayerGachaShopData::Instance().CreateLimitedCountInfoText(
        *prop->m_GachaGood, TolvTime::REAL_TIME()));
  }
  // The inner price table is laid out before the content table that holds it, and the scroll view
  // is reset last, when the content has its final size. All of this has to follow the text and
  // visibility changes above.
  m_PriceTable->Reposition();
  m_ContentTable->Reposition();
  m_ContentScroll->ResetPosition();
}

void POPUP_GachaShopPurchase::Begin() {
  PopupBase::Begin();
  const GachaPurchaseProperty* prop = Prop();
  if (prop != nullptr && prop->m_IsRewardType == eREWARD_TYPE::None) {
    DialoguePort::Get().CustomEvent("POPUP_GachaShopPurchase_Begin", this);
  }
}

void POPUP_GachaShopPurchase::UnInit() {
  m_Icon->UnSet();
  PopupBase::UnInit();
}

// A reward goes straight to the point check, while a draw passes the mileage question first.
// Returning without closing leaves the popup open, so OK can be pressed again.
void POPUP_GachaShopPurchase::OnOkButtonClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  const GachaPurchaseProperty* prop = Prop();
  if (prop == nullptr) return;
  // The answers can arrive after this method has returned, so the lambdas hold a Ref and test it
  // before use instead of relying on a raw this.
  engine::Ref<POPUP_GachaShopPurchase> self(this);
  if (prop->m_IsRewardType != eREWARD_TYPE::None) {
    const bool checked = PlayerData::Instance().CheckEnoughPoint(
        prop->m_PricePointType, prop->m_Price,
        [self](int button) {
          if (self) self->OnEnoughChecked(button);
        },
        ePointMixDisableContents::GachaPointPurchase);
    // False means the purchase cannot go on, and it is handled like an answer of 0. On true, the
    // lambda brings the answer.
    if (!checked) OnEnoughChecked(0);
    return;
  }
  // A full gauge is told once, whatever the number of full gauges.
  if (prop->m_GachaGood && FullMileage(*prop->m_GachaGood) != 0) {
    POPUP_Message::OpenNoYesPopup(true, "POPUP_GachaShopPurchase_MileageMaxWarning",
                                  [self](int button, const ValueArray&) {
                                    if (self) self->OnMileageChecked(button);
                                  });
    return;
  }
  // With no full gauge there is nothing to ask, so the draw continues as if Yes had been pressed.
  OnMileageChecked(1);
}

// Any answer but 1 ends the attempt with the popup still open and the callback not run. Nothing
// remembers the answer, so the next OK asks again.
void POPUP_GachaShopPurchase::OnMileageChecked(int button) {
  if (button != 1) return;
  const GachaPurchaseProperty* prop = Prop();
  if (prop == nullptr) return;
  engine::Ref<POPUP_GachaShopPurchase> self(this);
  const bool checked = PlayerData::Instance().CheckEnoughPoint(
      prop->m_PricePointType, prop->m_Price,
      [self](int answer) {
        if (self) self->OnEnoughChecked(answer);
      },
      ePointMixDisableContents::GachaPurchase);
  if (!checked) OnEnoughChecked(0);
}

// Last step of both modes. Button 1 closes the popup; any other value, including a declined offer,
// opens the way to more points and leaves the popup in place.
void POPUP_GachaShopPurchase::OnEnoughChecked(int button) {
  GachaPurchaseProperty* prop = PropertyAs<GachaPurchaseProperty>();
  if (prop == nullptr) return;
  if (button == 1) {
    // Set before Close so that the callback reports 1. The default closing sound is turned off as
    // well, as the OK press has already played its own.
    prop->SetCallbackBtnID(1);
    set_DefaultPlaySoundWhenClosed(false);
    Close();
    return;
  }
  PlayerData::Instance().PurchasePoint(prop->m_PricePointType, nullptr);
}

// ---- the template

namespace {

using namespace template_parts;

// Builds the node tree and fills each reference listed in ENGINE_REFS, which Init uses without
// null checks. A widget added to that list needs its node here too.
void BuildPurchase(engine::TemplateBuilder& b) {
  auto [popup, frame] =
      PopupRoot<POPUP_GachaShopPurchase>(b, POPUP_GachaShopPurchase::kPopupName, 720, 620);
  popup.m_Title = &Widget<UILabel>(Child(frame, "Title", {0, 250, 0}), 600, 50, 4);
  engine::TemplateNode scroll = Child(frame, "Content", {0, 20, 0});
  UIPanel& clip = scroll.Add<UIPanel>();
  clip.set_depth(2);
  clip.set_clipping(UIPanel::Clipping::SoftClip);
  clip.set_baseClipRegion({0, 0, 640, 380});
  UIScrollView& view = scroll.Add<UIScrollView>();
  view.movement = UIScrollView::Movement::Vertical;
  popup.m_ContentScroll = &view;
  engine::TemplateNode table = Child(scroll, "Table", {0, 170, 0});
  UITable& content = table.Add<UITable>();
  content.columns = 1;
  // Rows are ordered by node name, so the prefixes 0_ to 3_ set the order icon, membership, price,
  // info. Renaming a node can move its row.
  content.sorting = UITable::Sorting::Alphabetic;
  popup.m_ContentTable = &content;

  engine::TemplateNode icon = Child(table, "0_Icon");
  Widget<UITexture>(icon, 200, 200, 4);
  popup.m_Icon = &icon.Add<WQYarrow_ImageLoader>();
  engine::TemplateNode member = Child(table, "1_Membership");
  popup.m_Membership = &Widget<UIWidget>(member, 500, 50, 4);
  engine::TemplateNode memberTable = Child(member, "Table");
  popup.m_MembershipTable = &memberTable.Add<UITable>();
  engine::TemplateNode memberIcon = Child(memberTable, "0_Icon");
  Widget<UISprite>(memberIcon, 40, 40, 5);
  popup.m_MembershipIcon = &memberIcon.Add<UIIcon>();
  popup.m_MembershipText = &Widget<UILabel>(Child(memberTable, "1_Text"), 400, 40, 5);
  engine::TemplateNode price = Child(table, "2_Price");
  Widget<UIWidget>(price, 400, 50, 4);
  engine::TemplateNode priceTable = Child(price, "Table");
  UITable& prices = priceTable.Add<UITable>();
  prices.columns = 2;
  popup.m_PriceTable = &prices;
  engine::TemplateNode pointIcon = Child(priceTable, "0_Icon");
  Widget<UISprite>(pointIcon, 44, 44, 5);
  popup.m_PriceIcon = &pointIcon.Add<UIIcon>();
  popup.m_PriceText = &Widget<UILabel>(Child(priceTable, "1_Price"), 300, 44, 5);
  popup.m_InfoText = &Widget<UILabel>(Child(table, "3_Info"), 600, 40, 4);

  // The handler is bound by its name as text, so it has to match the entry in ENGINE_METHODS;
  // renaming the method alone would break the button.
  engine::TemplateNode ok =
      ClickButton(frame, "Btn_OK", {120, -250, 0}, 200, 70, 4, popup, "OnOkButtonClicked");
  Widget<UILabel>(Child(ok, "Label"), 180, 40, 5).set_text("OK");
  popup.m_Guide_OK = &ok.object();
  engine::TemplateNode close =
      ClickButton(frame, "Btn_Close", {-120, -250, 0}, 200, 70, 4, popup, "OnCloseClicked");
  popup.m_CloseButton = close.object().GetComponent<UIButton>();
}

}  // namespace

// Registers the builder under the path made from kPopupName, the same name Queue writes into each
// record.
void RegisterPOPUP_GachaShopPurchaseTemplate() {
  engine::TemplateRegistry::Register(
      engine::PrefabPath("POPUP", POPUP_GachaShopPurchase::kPopupName), BuildPurchase);
}
