/*
 * Lists supporters for a battle, prices them in gold and reports the one the player hires. An open
 * function packs one list, the gold already committed and the callbacks into a property record;
 * the popup reads that record for its texts, row count and row contents. Rows keep a copy of their
 * own record, from which both the price colour and the later hire check are worked out. A paid
 * hire writes owner and card into the property record and closes the popup. Init has to register
 * the list callbacks before Begin asks for rows, and the template at the end wires the widgets
 * these methods use.
 */
#include "screens/dungeons/POPUP_GuildSupporterInvite.h"

#include <array>
#include <string>

#include "app/AlarmManager.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "base/UIColor.h"
#include "data/CardInfoManager.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/core/Log.h"
#include "kvl/data/Format.h"
#include "player/PlayerCardData.h"
#include "player/PlayerData.h"
#include "player/PlayerDungeonData.h"
#include "player/PlayerGameBuffData.h"
#include "player/PlayerGuildData.h"
#include "player/PlayerUiPort.h"
#include "screens/dungeons/DungeonTemplateParts.h"
#include "ui/BuffTipTemplatePart.h"
#include "ui/PopupManager.h"
#include "ui/PrefabManager.h"
#include "ui/SoundPort.h"
#include "ui/TemplateParts.h"
#include "ui/UIGameBuffTip.h"

namespace {

// Both the price calculation and the raid tip read this list, so the discount a row displays and
// the one its hire check applies rest on the same buffs.
constexpr std::array<eGameBuffType, 2> kRaidMercenaryBuffs{
    eGameBuffType::AllMercenaryDiscount, eGameBuffType::RaidPrisonBossMercenaryDiscount};

}  // namespace

// ---- prices
// --------------------------------------------------------------------------------------

int32_t POPUP_GuildSupporterInvite::GuildSupportGold(int32_t raid_idn,
                                                     const CS_GuildSupportShortCardData& card) {
  // The price follows employ_use_count, not use_count. With the formula [#fp]+[#ec]*100, a power
  // of 1000 and an employ count of 3, it is 1000 + 300 = 1300.
  return PlayerGuildData::Instance().GetGuildSupportGold(
      raid_idn, card.fighting_power, card.employ_use_count, card.last_reset_time);
}

int32_t POPUP_GuildSupporterInvite::MercenaryPrice(eBattleMode mode, int32_t price_gold) {
  // Outside a raid the buffs are not consulted at all. In a raid, a 20 percent
  // AllMercenaryDiscount turns 1000 into 800.
  if (mode != eBattleMode::Raid) return price_gold;
  return PlayerGameBuffData::Instance().CalcBuffValueMulti(price_gold, true, kRaidMercenaryBuffs);
}

// ---- rows
// ----------------------------------------------------------------------------------------

void UIGuildSupporterInviteListItem::Init(POPUP_GuildSupporterInvite& popup, int32_t raid_idn) {
  // Popup and raid are stored ahead of the early return below, so a row that is initialised again
  // gets the current ones while keeping the small card it already has. Without a card parent the
  // row still works, just with no small card.
  mParentPopup = &popup;
  mRaidIDN = raid_idn;
  if (mCard || !m_CardParent) return;
  PrefabManager* prefabs = PrefabManager::Instance();
  mCard = prefabs != nullptr ? prefabs->GetUI<UI_CardSmall>("UI_CardSmall", m_CardParent.get())
                             : nullptr;
  if (UI_CardSmall* card = mCard.get()) {
    card->transform().set_localPosition({0, 0, 0});
    card->AddWidgetsDepth(0, 50);
  }
}

// The small card goes back to PrefabManager before the reference to it is dropped. With the popup
// cleared, a late tap on the row returns early, and with both records cleared no old supporter can
// be hired from it.
void UIGuildSupporterInviteListItem::UnInit() {
  if (UI_CardSmall* card = mCard.get()) {
    if (PrefabManager* prefabs = PrefabManager::Instance()) prefabs->ReleaseUI(card);
  }
  mCard = nullptr;
  mParentPopup = nullptr;
  mGuildSupporterData.reset();
  mMercenaryData.reset();
}

// Shared last step of both setups. The price is used just for the colour of the gold label; the
// callers have already written its text, which for a raid mercenary is a different, undiscounted
// number.
void UIGuildSupporterInviteListItem::ShowCard(const CS_CardBaseShortData& card,
                                              const std::string& nickname, int32_t price) {
  m_NicknameText->set_text(nickname);
  // An id without card info still overwrites both labels, so a reused row does not go on naming
  // the card it showed before.
  if (const CardInfo* info = CardInfoManager::Instance().GetInfoByIntKey(card.card_idn)) {
    if (UI_CardSmall* small = mCard.get()) small->Setup(card, *info);
    m_CardText->set_text(KVL::Format("{0} {1}",
                                     GlobalData::GetLocalizeText("COMMON_Level", card.level),
                                     PlayerCardData::GetName(card.card_idn)));
    m_TypeText->set_text(KVL::Format("{0} {1}",
                                     PlayerCardData::GetCardTypeName(info->GetMainCardType()),
                                     PlayerCardData::GetRaceName(info->RaceType)));
  } else {
    m_CardText->set_text("invalid");
    m_TypeText->set_text(std::string());
  }
  const int32_t committed =
      mParentPopup && mParentPopup->Prop() ? mParentPopup->Prop()->m_AlreadySupporterTotalPrice : 0;
  // The sum is made in 64 bits so that two large int32 amounts cannot overflow. Gold equal to the
  // sum stays white; 1250 gold against a price of 1300 with nothing committed turns red. The
  // colour is a hint, as the tap runs its own check.
  const bool short_of_gold =
      PlayerData::Instance().GetPoint(ePOINT_TYPE::Gold) < static_cast<int64_t>(committed) + price;
  UIColor::SetLabelTextColor(
      *m_Gold, UIColor::GetPresetColor(short_of_gold ? UIColor::eCOLOR_PRE_SET::Red
                                                     : UIColor::eCOLOR_PRE_SET::White));
}

void UIGuildSupporterInviteListItem::SetupGuildSupport(const CS_GuildSupportShortCardData& record) {
  // Setting one record and resetting the other keeps at most one of them filled. OnEmployClicked
  // tests the guild record first, so a leftover one would be hired in place of the mercenary
  // shown.
  mGuildSupporterData = record;
  mMercenaryData.reset();
  // The price shown is the one the hire charges.
  const int32_t price = POPUP_GuildSupporterInvite::GuildSupportGold(mRaidIDN, record);
  m_Gold->set_text(KVL::Format("{0:N0}", price));
  ShowCard(record, record.nickname, price);
}

void UIGuildSupporterInviteListItem::SetupMercenary(eBattleMode mode,
                                                    const CS_SupportMercenaryCardData& record) {
  mMercenaryData = record;
  mGuildSupporterData.reset();
  // Kept because the tap works the price out again and needs to know whether the raid discounts
  // apply.
  mBattleMode = mode;
  // The full price has to be written before the tip is checked. With 1000 gold and 20 percent off,
  // the check leaves the label as [s]1,000[/s] and the tip reads 800, so setting the text
  // afterwards would wipe out the strike-through.
  m_Gold->set_text(KVL::Format("{0:N0}", record.price_gold));
  // In a raid the tip beside the price shows the mercenary discounts against the full price.
  UIGameBuffTip::HideUI(m_Gold.get());
  if (mode == eBattleMode::Raid) {
    // Static, so the vector is built once and the address handed to the tip stays valid after this
    // call.
    static const std::vector<eGameBuffType> kTypes(kRaidMercenaryBuffs.begin(),
                                                   kRaidMercenaryBuffs.end());
    UIGameBuffTip::CheckGameBuffTip(m_Gold.get(), record.price_gold, false, &kTypes);
  }
  // The colour goes by the discounted price: a player with 800 gold sees a struck-through 1,000 in
  // white.
  ShowCard(record, record.nickname,
           POPUP_GuildSupporterInvite::MercenaryPrice(mode, record.price_gold));
}

// Works the price out again from the stored record instead of reading the label, adds the gold
// already committed and then either hires or offers the gold purchase.
void UIGuildSupporterInviteListItem::OnEmployClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  if (!mParentPopup) return;
  int32_t price = 0;
  int64_t owner = 0;
  int32_t card = 0;
  ePointMixDisableContents exclusion = ePointMixDisableContents::None;
  // The owner id is an account index for a guild member but a mercenary index otherwise. The
  // result does not say which, so the opener has to know what kind of list it passed in. The
  // exclusion also differs by kind and goes into the gold check.
  if (mGuildSupporterData) {
    price = POPUP_GuildSupporterInvite::GuildSupportGold(mRaidIDN, *mGuildSupporterData);
    exclusion = ePointMixDisableContents::GuildSupport;
    owner = mGuildSupporterData->account_idx;
    card = mGuildSupporterData->card_idn;
  } else if (mMercenaryData) {
    price = POPUP_GuildSupporterInvite::MercenaryPrice(mBattleMode, mMercenaryData->price_gold);
    exclusion = ePointMixDisableContents::BattleMercenary;
    owner = mMercenaryData->mercenary_idx;
    card = mMercenaryData->card_idn;
  } else {
    // A row without a record hires nobody.
    engine::Log::Warning("GuildSupporterInvite: a hire without a supporter record is ignored");
    return;
  }
  const int32_t committed =
      mParentPopup->Prop() ? mParentPopup->Prop()->m_AlreadySupporterTotalPrice : 0;
  // Gold promised to earlier supporters counts too: with 500 committed, a price of 1300 needs
  // 1800.
  if (PlayerData::Instance().IsEnoughPoint(ePOINT_TYPE::Gold, price + committed, exclusion)) {
    mParentPopup->OnInviteSuppoter(owner, card);
    return;
  }
  // The purchase can finish after this handler has returned, so the callback holds its own
  // reference to the popup, not to the row, and tests it before use. It refreshes the rows but
  // does not repeat the hire; the player has to tap again.
  engine::Ref<POPUP_GuildSupporterInvite> popup = mParentPopup;
  PlayerUiPort::Get().OpenPurchaseGold([popup] {
    if (popup) popup->RefreshRows();
  });
}

// ---- popup
// ---------------------------------------------------------------------------------------

void POPUP_GuildSupporterInvite::OpenPopupGuildRaidSupport(
    int32_t raid_idn, std::vector<CS_GuildSupportShortCardData> list, int32_t committed_gold,
    delegatePopupCallback closed) {
  // Only the guild list is filled here. It counts as present even when empty, so the popup keeps
  // its guild texts and simply has no rows.
  auto record = std::make_unique<PopupGuildSupporterInviteProperty>();
  record->m_PopupName = kPopupName;
  record->m_BattleMode = eBattleMode::Raid;
  record->m_RaidIDN = raid_idn;
  record->m_GuildSupportList = std::move(list);
  record->m_AlreadySupporterTotalPrice = committed_gold;
  record->m_Callback = std::move(closed);
  // Without a PopupManager nothing opens, and the record is dropped together with its callback.
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(record));
}

void POPUP_GuildSupporterInvite::OpenPopupBattleSupportMercenary(
    int32_t raid_idn, eBattleMode mode, std::vector<CS_SupportMercenaryCardData> list,
    int32_t committed_gold, delegatePopupCallback closed,
    std::function<void(POPUP_GuildSupporterInvite&)> refresh) {
  auto record = std::make_unique<PopupGuildSupporterInviteProperty>();
  record->m_PopupName = kPopupName;
  record->m_BattleMode = mode;
  record->m_RaidIDN = raid_idn;
  record->m_MercenaryList = std::move(list);
  record->m_AlreadySupporterTotalPrice = committed_gold;
  record->m_Callback = std::move(closed);
  // May be null; a tap on the refresh button then just starts the time-out.
  record->m_RefreshCallback = std::move(refresh);
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(record));
}

// A present guild list wins over a mercenary list, the same precedence the row callback in Init
// uses; the two must agree, or the count would belong to the other list.
int POPUP_GuildSupporterInvite::RowCount() const {
  if (mProp == nullptr) return 0;
  if (mProp->m_GuildSupportList) return static_cast<int>(mProp->m_GuildSupportList->size());
  if (mProp->m_MercenaryList) return static_cast<int>(mProp->m_MercenaryList->size());
  return 0;
}

void POPUP_GuildSupporterInvite::Init(int addedPanelDepth,
                                      std::unique_ptr<PopupProperty> property) {
  PopupBase::Init(addedPanelDepth, std::move(property));
  // The base has taken ownership of the record; mProp is a plain pointer into it and must not
  // outlive it.
  mProp = PropertyAs<PopupGuildSupporterInviteProperty>();
  if (mProp == nullptr) return;
  // Decided by the presence of the list, not its size, so an empty guild list still gets the guild
  // title.
  const bool guild = mProp->m_GuildSupportList.has_value();
  m_Title->set_text(GlobalData::GetLocalizeText(
      guild ? "POPUP_GuildSupporterInvite_Title" : "POPUP_GuildSupporterInvite_TitleMercenary"));
  m_Description->set_text(
      GlobalData::GetLocalizeText(guild ? "POPUP_GuildSupporterInvite_Description"
                                        : "POPUP_GuildSupporterInvite_SupportDescriptMercenary"));
  // This merely makes the sprite invisible. OnMercenaryRefreshClicked itself turns away taps when
  // there is no mercenary list.
  m_MercenaryRefreshBtn->set_alpha(guild || !mProp->m_MercenaryList ? 0.0f : 1.0f);
  engine::Ref<POPUP_GuildSupporterInvite> self(this);
  // The first callback prepares new rows, the second releases them, the third fills them.
  // Preparation has to come before filling, because the guild price needs the raid id that the
  // row's Init stores.
  m_scrollview->Init<UIGuildSupporterInviteListItem>(
      0,
      [self](UIDraggablePanel2::Rows rows) {
        if (!self) return;
        for (DP2ListItemBase* row : rows) {
          if (auto* item = row->ItemComponent<UIGuildSupporterInviteListItem>())
            item->Init(*self, self->mProp->m_RaidIDN);
        }
      },
      [](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* item = row->ItemComponent<UIGuildSupporterInviteListItem>()) item->UnInit();
        }
      },
      [self](UIDraggablePanel2::Rows rows) {
        if (!self || self->mProp == nullptr) return;
        const PopupGuildSupporterInviteProperty& prop = *self->mProp;
        // Guild rows stay unfilled until the guild model holds its supporter list, even though the
        // rows themselves come from the property record.
        if (prop.m_GuildSupportList && !PlayerGuildData::Instance().GuildSupporterCardList) return;
        for (DP2ListItemBase* row : rows) {
          const int index = row->Index();
          auto* item = row->ItemComponent<UIGuildSupporterInviteListItem>();
          // Rows not marked for refresh keep their contents, and a negative index would not
          // address a list entry.
          if (!row->NeedRefresh || item == nullptr || index < 0) continue;
          item->gameObject().set_name("Supporter_" + std::to_string(index));
          if (prop.m_GuildSupportList) {
            if (index < static_cast<int>(prop.m_GuildSupportList->size())) {
              item->SetupGuildSupport((*prop.m_GuildSupportList)[static_cast<size_t>(index)]);
            }
          } else if (prop.m_MercenaryList &&
                     index < static_cast<int>(prop.m_MercenaryList->size())) {
            item->SetupMercenary(prop.m_BattleMode,
                                 (*prop.m_MercenaryList)[static_cast<size_t>(index)]);
          }
        }
      });
}

void POPUP_GuildSupporterInvite::Begin() {
  PopupBase::Begin();
  RefreshRows();
}

// The count is read from the property record again each time, so a replaced list shows up here.
void POPUP_GuildSupporterInvite::RefreshRows() {
  m_scrollview->Refresh(RowCount());
}

// The rows go first, while the popup and its record are still in place. mProp is cleared before
// the base is torn down, since the base side owns what it points to.
void POPUP_GuildSupporterInvite::UnInit() {
  m_scrollview->ItemDestroy();
  mProp = nullptr;
  PopupBase::UnInit();
}

void POPUP_GuildSupporterInvite::OnInviteSuppoter(int64_t owner, int32_t card) {
  if (mProp == nullptr) return;
  // Button and parameters must be set before Close, so the closing callback finds them. The
  // receiver reads them by type, int64 for the owner and int32 for the card, so the argument types
  // matter.
  mProp->SetCallbackBtnID(1);
  mProp->SetCallbackParams({owner, card});
  Close();
}

void POPUP_GuildSupporterInvite::OnMercenaryRefreshClicked() {
  if (mProp == nullptr || !mProp->m_MercenaryList) return;
  const auto& config = PlayerDungeonData::Instance().DungeonConfig();
  const int timeout = config ? config->support_refresh_timeout : 5;
  const KVL::DateTime now = TolvTime::REAL_TIME();
  // MinValue means no refresh yet. With a time-out of 5 seconds, a refresh at 10:00:00 blocks a
  // tap at 10:00:04 and lets one at 10:00:05 through. A blocked tap leaves the stored time alone,
  // so tapping on does not lengthen the wait.
  if (mLastSupportRefreshTime != KVL::DateTime::MinValue() &&
      mLastSupportRefreshTime.AddSeconds(timeout) > now) {
    if (AlarmManager* alarms = AlarmManager::Instance())
      alarms->Show("POPUP_GuildSupporterInvite_SupportRefreshTimeoutAlarm");
    return;
  }
  mLastSupportRefreshTime = now;
  if (mProp->m_RefreshCallback) mProp->m_RefreshCallback(*this);
}

void POPUP_GuildSupporterInvite::RefreshMercenaryList(
    std::optional<std::vector<CS_SupportMercenaryCardData>> list) {
  if (mProp == nullptr) return;
  // No value keeps the present list, while an empty vector replaces it and leaves no rows. In both
  // cases the list is redrawn and its scroll position reset.
  if (list) mProp->m_MercenaryList = std::move(list);
  RefreshRows();
  m_scrollview->ResetPosition();
}

// ---- template
// ------------------------------------------------------------------------------------

namespace {

using namespace template_parts;

void BuildGuildSupporterInvite(engine::TemplateBuilder& b) {
  auto [popup, frame] =
      PopupRoot<POPUP_GuildSupporterInvite>(b, POPUP_GuildSupporterInvite::kPopupName, 800, 700);
  popup.m_Title = &Widget<UILabel>(Child(frame, "Title", {0, 310, 0}), 600, 40, 3);
  popup.m_Description = &Widget<UILabel>(Child(frame, "Description", {0, 260, 0}), 700, 30, 3);
  // The handler is bound by name, so this text has to match the method listed in ENGINE_METHODS.
  engine::TemplateNode refresh = ClickButton(frame, "Btn_Refresh", {340, 310, 0}, 60, 60, 4, popup,
                                             "OnMercenaryRefreshClicked");
  popup.m_MercenaryRefreshBtn = refresh.object().GetComponent<UISprite>();
  engine::TemplateNode list = Child(frame, "List", {0, -30, 0});
  UIDraggablePanel2* drag = nullptr;
  engine::TemplateNode row = ScrollList(list, 740, 500, 740, 110, drag);
  Widget<UIWidget>(row, 720, 100, 3);
  UIGuildSupporterInviteListItem& item = row.Add<UIGuildSupporterInviteListItem>();
  item.m_CardParent = &Child(row, "CardParent", {-310, 0, 0}).object();
  item.m_NicknameText = &Widget<UILabel>(Child(row, "Nickname", {-200, 25, 0}), 300, 30, 4);
  item.m_CardText = &Widget<UILabel>(Child(row, "Card", {-200, -5, 0}), 300, 28, 4);
  item.m_TypeText = &Widget<UILabel>(Child(row, "Type", {-200, -35, 0}), 300, 28, 4);
  // The tip hangs under the gold label's node, and SetupMercenary passes that label when it hides
  // or checks the tip.
  engine::TemplateNode gold = Child(row, "Gold", {120, 0, 0});
  item.m_Gold = &Widget<UILabel>(gold, 160, 30, 4);
  BuffTip(Child(gold, "GameBuffTip", {0, -30, 0}));
  ClickButton(row, "Btn_Employ", {290, 0, 0}, 120, 80, 5, item, "OnEmployClicked");
  // ScrollList has filled drag in above; Init, RefreshRows and UnInit use this reference without a
  // null test.
  popup.m_scrollview = drag;
}

}  // namespace

void RegisterPOPUP_GuildSupporterInviteTemplate() {
  // The path is built from the same kPopupName that the open functions put into the record.
  engine::TemplateRegistry::Register(
      engine::PrefabPath("POPUP", POPUP_GuildSupporterInvite::kPopupName),
      BuildGuildSupporterInvite);
}
