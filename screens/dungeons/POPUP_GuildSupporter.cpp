/*
 * Runs the popup in which a player lends cards to the guild and calls them back. The scroll list
 * has one row per configured slot, and each refresh pairs that slot with its record in
 * PlayerGuildData. A row starts both flows: a dispatch goes through quick selection and
 * confirmation to a request the row sends, while a return goes through the popup, which sends it.
 * Both requests lock input until the answer arrives. Nothing here writes the slot records, so a
 * refresh shows whatever PlayerGuildData holds at that moment. Init must put the small card on the
 * template row before the scroll view makes its rows.
 */
#include "screens/dungeons/POPUP_GuildSupporter.h"

#include <algorithm>
#include <string>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "base/UIColor.h"
#include "data/CardInfoManager.h"
#include "data/GameCalculator.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/core/Log.h"
#include "kvl/data/Format.h"
#include "net/messages/GuildMessages.h"
#include "net/messages/TowerRankingMessages.h"
#include "player/PlayerCardData.h"
#include "player/PlayerData.h"
#include "player/PlayerGuildData.h"
#include "player/PlayerNetwork.h"
#include "player/SaveData.h"
#include "screens/dungeons/DungeonTemplateParts.h"
#include "ui/POPUP_Message.h"
#include "ui/PopupManager.h"
#include "ui/PrefabManager.h"
#include "ui/SoundPort.h"
#include "ui/TemplateParts.h"
#include "ui/TooltipDynamicTextProperty.h"
#include "ui/TooltipManager.h"
#include "ui/UI_CardSmall.h"

namespace {

// Read again at each use, so limits and formulas follow the guild configuration currently held by
// PlayerGuildData.
const CS_GuildSupporterConfig& SupporterConfig() {
  return PlayerGuildData::Instance().GuildConfig().supporter_config;
}

// Linear search through the player's slot records. Both the candidate tags and the free-card count
// rely on it, so they agree on what counts as lent.
bool InSlot(int32_t card_idn) {
  const auto& slots = PlayerGuildData::Instance().GuildSupporterSlotList;
  return std::any_of(slots.begin(), slots.end(),
                     [&](const CS_GuildSupporterSlot& s) { return s.card_idn == card_idn; });
}

// The cast drops the fraction, so 29 minutes 59 seconds counts as 29 and still fails a minimum of
// 30.
int WholeMinutesSince(KVL::DateTime start) {
  return static_cast<int>((TolvTime::REAL_TIME() - start).TotalMinutes());
}

// A refused dispatch or return: the guild page, when it is the current page, fetches the guild
// again.
void RefetchGuildInfo() {
  // The hook is a std::function that may be empty, and calling an empty one throws, so it is
  // tested along with the page name.
  GameMain* main = GameMain::Instance();
  if (main != nullptr && main->CurrentPageName() == "PAGE_Guild" &&
      POPUP_GuildSupporter::s_RefetchGuildInfo) {
    POPUP_GuildSupporter::s_RefetchGuildInfo();
  }
}

// Each Lock needs exactly one Unlock: the answer callback gives it, or the sender does when the
// request could not be sent.
void Lock() {
  if (GameMain* main = GameMain::Instance()) main->LockInput();
}
void Unlock() {
  if (GameMain* main = GameMain::Instance()) main->UnlockInput();
}

}  // namespace

// ---- rules
// ---------------------------------------------------------------------------------------

PopupGuildSupporterProperty::PopupGuildSupporterProperty() {
  m_PopupName = POPUP_GuildSupporter::kPopupName;
}

int32_t POPUP_GuildSupporter::MinMinute() {
  return SupporterConfig().min_minute;
}

// Computed from the current time and the card's present fighting power, so the result can differ
// between two calls for the same record.
int32_t POPUP_GuildSupporter::DispatchGain(const CS_GuildSupporterSlot& record) {
  const CS_CardData* card = PlayerCardData::Instance().GetCard(record.card_idn);
  if (card == nullptr) return 0;
  return GameCalculator::Instance().GetGuildSupportDispatchGain(
      TolvTime::REAL_TIME(), record.start_time, card->fighting_power,
      SupporterConfig().dispatch_gain_formula);
}

// The first match wins. The slot test comes first because its tag is the only one that disables
// the card; a card that is both lent and in a deck must not come back as choosable.
UIGuildSupporterListItem::Tag UIGuildSupporterListItem::OnCheckedCard(int32_t card_idn) {
  if (InSlot(card_idn)) return {true, 0, "POPUP_GuildSupporter_Supporter", false};
  const PlayerCardData& cards = PlayerCardData::Instance();
  for (const CS_CardDeckData& deck : cards.mCardDeckList()) {
    // A deck has three card positions, and a match in one of them is enough.
    if (deck.card_idn_1 == card_idn || deck.card_idn_2 == card_idn || deck.card_idn_3 == card_idn) {
      return {true, 1, "POPUP_GuildSupporter_Use_Deck", true};
    }
  }
  const SaveUserData& save = SaveData::Instance();
  // Arena and event-dungeon decks are kept in the local save, not in PlayerCardData, so they are
  // searched separately. The loop holds pointers to avoid copying the lists.
  for (const auto* decks : {&save.mArenaDeckList(), &save.mEventDungeonDeckList()}) {
    for (const SaveUserData::SaveDeckData& deck : *decks) {
      if (std::find(deck.card_idns.begin(), deck.card_idns.end(), card_idn) !=
          deck.card_idns.end()) {
        return {true, 1, "POPUP_GuildSupporter_Use_Deck", true};
      }
    }
  }
  // The default Tag shows nothing and leaves the card enabled.
  return {};
}

std::vector<int32_t> POPUP_GuildSupporter::CandidateCards() {
  // A local vector of pointers: sorting it leaves the order held by PlayerCardData alone. Lent
  // cards stay in the list and are marked by OnCheckedCard instead of being filtered out.
  std::vector<const CS_CardData*> cards = PlayerCardData::Instance().CardList();
  const auto grade = [](const CS_CardData* c) {
    const CardInfo* info = CardInfoManager::Instance().GetInfoByIntKey(c->card_idn);
    // A card without an info entry sorts as grade 0.
    return info != nullptr ? info->Grade : 0;
  };
  // Each key counts only when the earlier ones tie. With equal power, a grade 5 card at level 1
  // comes before a grade 4 card at level 60. The final idn comparison keeps the order the same
  // from one opening to the next.
  std::stable_sort(cards.begin(), cards.end(), [&](const CS_CardData* a, const CS_CardData* b) {
    if (a->fighting_power != b->fighting_power) return a->fighting_power > b->fighting_power;
    if (grade(a) != grade(b)) return grade(a) > grade(b);
    if (a->level != b->level) return a->level > b->level;
    return a->card_idn > b->card_idn;
  });
  std::vector<int32_t> idns;
  for (const CS_CardData* card : cards) idns.push_back(card->card_idn);
  return idns;
}

// Counted before the new card is lent, so a dispatch leaves at least one card outside the slots.
// With five cards and three lent, two are free and a dispatch may go on; with four lent, only one
// is free and it is refused.
bool UIGuildSupporterListItem::CheckCardCount() {
  int free = 0;
  for (const CS_CardData* card : PlayerCardData::Instance().CardList()) {
    if (!InSlot(card->card_idn)) ++free;
  }
  return free >= 2;
}

// ---- rows
// ----------------------------------------------------------------------------------------

void UIGuildSupporterListItem::Init(POPUP_GuildSupporter& popup) {
  mPOPUP_GuildSupporter = &popup;
  // Each row made from the template carries a copy of the template's card.
  if (!mCardSmall && m_CardPos) mCardSmall = m_CardPos->GetComponentInChildren<UI_CardSmall>(true);
  // Drops a choice left from earlier use of the row; 0 stands for no card.
  mSelectedCardIDN = 0;
}

// Fills the row for its slot; a null record means the slot has none. Config and record are both
// copied, so later clicks work on the row's own data even if the list in PlayerGuildData changes.
void UIGuildSupporterListItem::Setup(const CS_GuildSupporterSlotConfigData& config,
                                     const CS_GuildSupporterSlot* record) {
  mConfigData = config;
  mSlotData = record != nullptr ? std::optional<CS_GuildSupporterSlot>(*record) : std::nullopt;
  // A record whose card_idn is 0 also counts as empty, so having a record is not enough to show
  // the filled side.
  const bool filled = IsFilled();
  // Both sides always exist in the row and only their alpha changes, which lets a reused row
  // switch from filled to empty and back.
  m_Open->set_alpha(filled ? 1.0f : 0.0f);
  m_Empty->set_alpha(filled ? 0.0f : 1.0f);
  if (filled) {
    const CS_CardData* card = PlayerCardData::Instance().GetCard(mSlotData->card_idn);
    if (card == nullptr) return;
    const int minutes = WholeMinutesSince(mSlotData->start_time);
    // Grey marks a card that has not yet reached the minimum time; at exactly the minimum the
    // texts turn white. OnReturnSupporter makes the same comparison, so grey rows are those that
    // ask for confirmation before a return.
    const bool early = minutes < POPUP_GuildSupporter::MinMinute();
    const engine::Color colour = early ? engine::Color(128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1)
                                       : engine::Color(1, 1, 1, 1);
    // Shows the same sum as the reward panel's total: employment gold plus the dispatch gain so
    // far.
    m_GoldText->set_text(KVL::Format(
        "{0:N0}", POPUP_GuildSupporter::DispatchGain(*mSlotData) + mSlotData->employment_gold));
    UILabel* time = m_TimeText->Label();
    // Splits whole minutes into hours and minutes: 135 gives 2 and 15.
    if (time != nullptr) time->set_text(TolvTime::ParserByHourMin(minutes / 60, minutes % 60));
    UIColor::SetLabelTextColor(*m_GoldText, colour);
    if (time != nullptr) UIColor::SetLabelTextColor(*time, colour);
    if (UI_CardSmall* small = mCardSmall.get()) small->Setup(*card);
    return;
  }
  // Reached only for an empty slot. The slot opens at the condition level itself: with a condition
  // of 20, level 19 is locked and level 20 is open.
  const bool locked = PlayerData::Instance().AccountLevel() < config.ConditionLevel;
  m_LockIcon->set_alpha(locked ? 1.0f : 0.0f);
  if (locked) {
    m_Description->SetText("POPUP_GuildSupporter_Description_Lock",
                           std::vector<LocalizeText::Param>{std::to_string(config.ConditionLevel)});
  } else {
    m_Description->SetText("POPUP_GuildSupporter_Description_Empty");
  }
  if (UILabel* description = m_Description->Label())
    description->ApplyColorPreset(locked ? "BeigeStrong" : "BeigeWeak");
  // Set in both cases, because a reused row may have been locked before.
  m_Dispatch->set_isEnabled(!locked);
  const engine::Color tint =
      locked ? engine::Color(0.5f, 0.5f, 0.5f, 1) : engine::Color(1, 1, 1, 1);
  // Icon and text are optional references, so each is tested before it is tinted.
  if (UISprite* icon = m_DispatchIcon.get()) icon->set_color(tint);
  if (UILabel* text = m_DispatchText.get()) text->set_color(tint);
}

// Before the minimum time the player must confirm, and the return then skips the reward panel.
// From the minimum on, the reward panel itself serves as the confirmation.
void UIGuildSupporterListItem::OnReturnSupporter() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (!mPOPUP_GuildSupporter || !IsFilled()) return;
  if (WholeMinutesSince(mSlotData->start_time) < POPUP_GuildSupporter::MinMinute()) {
    // The answer comes later, when the row may be gone, so the callback holds a Ref and tests it
    // before use.
    engine::Ref<UIGuildSupporterListItem> self(this);
    POPUP_Message::OpenCancelOkPopup(
        GlobalData::GetLocalizeText("POPUP_GuildSupporter_Return_Description",
                                    POPUP_GuildSupporter::MinMinute()),
        [self](int button, const ValueArray& parms) {
          if (self) self->OnReturnPopupClose(button, parms);
        });
    return;
  }
  mPOPUP_GuildSupporter->SetSupporterReturn(mConfigData.ID, *mSlotData, true);
}

void UIGuildSupporterListItem::OnReturnPopupClose(int btn_id, const ValueArray&) {
  // Button 1 is the confirming one. The record is tested again because a refresh may have emptied
  // the row while the message was open.
  if (btn_id != 1 || !mPOPUP_GuildSupporter || !mSlotData) return;
  mPOPUP_GuildSupporter->SetSupporterReturn(mConfigData.ID, *mSlotData, false);
}

// Starts a dispatch from an empty row. The chosen card comes back through OnCardSelected, and
// nothing is sent until the player confirms.
void UIGuildSupporterListItem::OnDispatch() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (!mPOPUP_GuildSupporter || IsFilled()) return;
  mSelectedCardIDN = 0;
  if (!POPUP_GuildSupporter::s_OpenQuickSelection) {
    engine::Log::Warning("GuildSupporter: no quick selection to choose the supporter from");
    return;
  }
  engine::Ref<UIGuildSupporterListItem> self(this);
  POPUP_GuildSupporter::QuickSelection selection;
  selection.title = "POPUP_GuildSupporter_Select_Popup_Title";
  selection.message = "POPUP_GuildSupporter_Select_Popup_Description";
  selection.cards = POPUP_GuildSupporter::CandidateCards();
  selection.selected = [self](int32_t card) {
    if (self) self->OnCardSelected(card);
  };
  // OnCheckedCard is static, so the tags need no live row.
  selection.checked = &UIGuildSupporterListItem::OnCheckedCard;
  POPUP_GuildSupporter::s_OpenQuickSelection(std::move(selection));
}

// The free-card rule is checked before the choice is stored or a confirmation opens. The
// confirmation reports only a button, so the card waits in mSelectedCardIDN for OnPopupClose.
void UIGuildSupporterListItem::OnCardSelected(int32_t card_idn) {
  if (!CheckCardCount()) {
    if (AlarmManager* alarms = AlarmManager::Instance())
      alarms->Show("POPUP_GuildSupporter_NotEnoughCard");
    return;
  }
  mSelectedCardIDN = card_idn;
  engine::Ref<UIGuildSupporterListItem> self(this);
  POPUP_Message::OpenCancelOkPopup(GlobalData::GetLocalizeText("POPUP_GuildSupporter_Confirm",
                                                               POPUP_GuildSupporter::MinMinute()),
                                   [self](int button, const ValueArray& parms) {
                                     if (self) self->OnPopupClose(button, parms);
                                   });
}

void UIGuildSupporterListItem::OnEventConfirmPopup(int btn_id, const ValueArray& parms) {
  if (btn_id != 1 || parms.empty()) return;
  // The parameter is read by type; a null result means it holds no int32_t, and the event is
  // ignored.
  const int32_t* card = parms.front().As<int32_t>();
  if (card == nullptr) return;
  SaveUserData& save = SaveData::Instance();
  // The list is read only for its deck indices; the change goes through the deck pointer looked up
  // for each index.
  for (const SaveUserData::SaveDeckData& kept : save.mEventDungeonDeckList()) {
    if (SaveUserData::SaveDeckData* deck = save.GetEventDungoneDeck(kept.deck_idx)) {
      // Writing 0 keeps the other cards in their positions: lending 7 turns 12, 7, 30 into 12, 0,
      // 30.
      std::replace(deck->card_idns.begin(), deck->card_idns.end(), *card, 0);
    }
  }
  // The decks are saved before the request goes out, and the answer callback does not put the card
  // back.
  save.DoSave();
  mSelectedCardIDN = *card;
  // Joins the normal confirm path with button 1, which sends the card just stored.
  OnPopupClose(1, {});
}

void UIGuildSupporterListItem::OnPopupClose(int btn_id, const ValueArray&) {
  if (btn_id != 1 || !mPOPUP_GuildSupporter) return;
  if (PopupManager* popups = PopupManager::Instance())
    popups->CloseCurrentPopupByName("POPUP_QuickSelection");
  C2G_GuildSupporterDispatch request;
  request.supporter_idn = mConfigData.ID;
  request.card_idn = mSelectedCardIDN;
  // Copied because Init or a new OnDispatch can reset mSelectedCardIDN before the answer arrives.
  // The callback captures this copy and the popup, so it does not depend on the row.
  const int32_t card = mSelectedCardIDN;
  engine::Ref<POPUP_GuildSupporter> popup = mPOPUP_GuildSupporter;
  // Locked before sending, so the Unlock in the callback always has a Lock to match.
  Lock();
  const bool sent =
      PlayerNetwork::SendAwaited<C2G_GuildSupporterDispatch, G2C_GuildSupporterDispatchAck>(
          request, [popup, card](const G2C_GuildSupporterDispatchAck& ack) {
            Unlock();
            if (ack.result == eGuildResult::Success) {
              // The saved raid card is lent now; a refused dispatch keeps it.
              SaveUserData& save = SaveData::Instance();
              // Uses only the captured card, so the save is updated even when the popup has closed
              // in the meantime.
              if (save.LastRaidCardIdn() == card) save.set_LastRaidCardIdn(0);
            }
            if (popup) popup->OnGuildSupportDispatchAck(ack.result);
          });
  // A failed send brings no answer to wait for, so the lock is released here.
  if (!sent) Unlock();
}

// ---- popup
// ---------------------------------------------------------------------------------------

void POPUP_GuildSupporter::OpenPopup() {
  if (PopupManager* popups = PopupManager::Instance())
    popups->OpenPopup(std::make_unique<PopupGuildSupporterProperty>());
}

void POPUP_GuildSupporter::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  PopupBase::Init(addedPanelDepth, std::move(property));
  mProp = dynamic_cast<PopupGuildSupporterProperty*>(GetProperty());
  // The template row carries one small card; every row made from it carries its copy.
  if (!mSupportContentCard && m_SupprotContentTemplate && m_SupprotContentTemplate->m_CardPos) {
    // Fetched once and parented to the template's card position. This must come before the scroll
    // view's Init, or the rows would be made without a card.
    if (PrefabManager* prefabs = PrefabManager::Instance()) {
      mSupportContentCard =
          prefabs->GetUI<UI_CardSmall>("UI_CardSmall", m_SupprotContentTemplate->m_CardPos.get());
    }
    if (UI_CardSmall* card = mSupportContentCard.get()) {
      card->Init();
      card->AddWidgetsDepth(30, 50);
      // The card in a row is display only; clicks belong to the row's own buttons.
      card->ClickEnable(false, nullptr);
    }
  }
  engine::Ref<POPUP_GuildSupporter> self(this);
  // The first callback links new rows to this popup, the second fills rows with slot data. Both
  // test the Ref in case the popup is gone.
  m_ScrollView->Init<UIGuildSupporterListItem>(
      0,
      [self](UIDraggablePanel2::Rows rows) {
        if (self) self->OnItemInit(rows);
      },
      nullptr,
      [self](UIDraggablePanel2::Rows rows) {
        if (self) self->OnScrollChangeCallback(rows);
      });
  m_ScrollView->Refresh(static_cast<int>(SupporterConfig().slot_list.size()));
  // The reward panel is hidden through its alpha, which is also what RewardPanelShown reads.
  m_RewardPopup->set_alpha(0.0f);
}

void POPUP_GuildSupporter::OnItemInit(UIDraggablePanel2::Rows rows) {
  for (DP2ListItemBase* row : rows) {
    if (auto* item = row->ItemComponent<UIGuildSupporterListItem>()) item->Init(*this);
  }
}

void POPUP_GuildSupporter::OnScrollChangeCallback(UIDraggablePanel2::Rows rows) {
  const auto& slots = SupporterConfig().slot_list;
  for (DP2ListItemBase* row : rows) {
    const int index = row->Index();
    auto* item = row->ItemComponent<UIGuildSupporterListItem>();
    // Skips rows that need no refresh and indices outside the configured slots, which would read
    // past the end of the list.
    if (!row->NeedRefresh || item == nullptr || index < 0 ||
        index >= static_cast<int>(slots.size()))
      continue;
    item->gameObject().set_name("Slot_" + std::to_string(index));
    const CS_GuildSupporterSlotConfigData& config = slots[static_cast<size_t>(index)];
    const auto& records = PlayerGuildData::Instance().GuildSupporterSlotList;
    // Matched by id, not position, since records need not line up with the configuration. If only
    // slot 3 is in use, its record is first in the list but still belongs to the row of slot 3.
    const auto found =
        std::find_if(records.begin(), records.end(),
                     [&](const CS_GuildSupporterSlot& s) { return s.supporter_idn == config.ID; });
    // The pointer into the record list is needed only during this call, because Setup copies the
    // record.
    item->Setup(config, found != records.end() ? &*found : nullptr);
  }
}

void POPUP_GuildSupporter::Begin() {
  PopupBase::Begin();
  RefreshList();
}

// The row count comes from the configuration, so slots without a record get a row too.
void POPUP_GuildSupporter::RefreshList() {
  m_ScrollView->Refresh(static_cast<int>(SupporterConfig().slot_list.size()));
}

bool POPUP_GuildSupporter::RewardPanelShown() const {
  // The panel is set only to 0 or 1 here; the threshold avoids an exact floating-point comparison.
  return m_RewardPopup->alpha() > 0.1f;
}

// With the reward panel open, the first close only hides it, which amounts to cancelling the
// return; the next one closes the popup.
void POPUP_GuildSupporter::Close() {
  if (RewardPanelShown()) {
    m_RewardPopup->set_alpha(0.0f);
    return;
  }
  PopupBase::Close();
}

void POPUP_GuildSupporter::UnInit() {
  if (UI_CardSmall* card = mSupportContentCard.get()) {
    if (PrefabManager* prefabs = PrefabManager::Instance()) prefabs->ReleaseUI(card);
  }
  // Cleared after the release so that a later Init fetches a new card instead of keeping the
  // released one.
  mSupportContentCard = nullptr;
  m_ScrollView->ItemDestroy();
  mProp = nullptr;
  PopupBase::UnInit();
}

// The rows are refreshed whatever the result. A refusal also shows the error and asks the guild
// page for fresh data, since the local records may be out of date.
void POPUP_GuildSupporter::OnGuildSupportDispatchAck(eGuildResult result) {
  RefreshList();
  if (result == eGuildResult::Success) return;
  PlayerGuildData::Instance().ShowError(result, eGuildUserType::None);
  RefetchGuildInfo();
}

void POPUP_GuildSupporter::SetSupporterReturn(int32_t supporter_idn,
                                              const CS_GuildSupporterSlot& record,
                                              bool reward_panel) {
  // Both ids are stored first because SendReturn takes no arguments and reads them, either at once
  // or later from OnRewardOK.
  current_supporter_idn = supporter_idn;
  current_card_idn = record.card_idn;
  if (!reward_panel) {
    SendReturn();
    return;
  }
  // Computed once for both labels, so the lines add up even as time passes: employment gold 1000
  // and gain 250 give a total of 1250.
  const int32_t gain = DispatchGain(record);
  m_RewardPopup->set_alpha(1.0f);
  m_Reward_Emploryment->set_text(KVL::Format("{0:N0}", record.employment_gold));
  m_Reward_Dispatch->set_text(KVL::Format("{0:N0}", gain));
  m_Reward_Total->set_text(KVL::Format("{0:N0}", record.employment_gold + gain));
}

void POPUP_GuildSupporter::OnRewardOK() {
  m_RewardPopup->set_alpha(0.0f);
  SendReturn();
}

// Sends nothing. The stored ids may stay, as the next SetSupporterReturn overwrites them.
void POPUP_GuildSupporter::OnRewardCancel() {
  m_RewardPopup->set_alpha(0.0f);
}

// The tooltip text takes two values from the configuration: the minimum minutes, and the reward
// post's expiry turned from minutes into a short time text.
void POPUP_GuildSupporter::OnHelpTooltipClicked() {
  SoundPort::Get().PlayOneShot("UI_ToolTip");
  TooltipManager* tooltips = TooltipManager::Instance();
  if (tooltips == nullptr) return;
  const CS_GuildSupporterConfig& config = SupporterConfig();
  auto tooltip = TooltipProperty::POP<TooltipDynamicTextProperty>();
  tooltip->Setup(m_HelpButton.get(),
                 {GlobalData::GetLocalizeText(
                     "POPUP_GuildSupporter_HelpTooltip", config.min_minute,
                     TolvTime::ParserShort(
                         KVL::TimeSpan::FromMinutes(config.reward_post_expire_minute), false))});
  tooltip->SetCharacterSpacing(0.0f, 14.0f);
  tooltip->SetFontSizes({28});
  tooltips->Open(std::move(tooltip), nullptr);
}

// Sends the ids stored by SetSupporterReturn, so that must have run first. Locking follows the
// same pattern as the dispatch request.
void POPUP_GuildSupporter::SendReturn() {
  C2G_GuildSupporterReturn request;
  request.supporter_idn = current_supporter_idn;
  request.card_idn = current_card_idn;
  engine::Ref<POPUP_GuildSupporter> self(this);
  Lock();
  const bool sent =
      PlayerNetwork::SendAwaited<C2G_GuildSupporterReturn, G2C_GuildSupporterReturnAck>(
          request, [self](const G2C_GuildSupporterReturnAck& ack) {
            Unlock();
            // Error display and refetch do not touch the popup, so they also run after it has
            // closed; only the list refresh needs it alive.
            if (ack.result != eGuildResult::Success) {
              PlayerGuildData::Instance().ShowError(ack.result, eGuildUserType::None);
              RefetchGuildInfo();
            }
            if (self && ack.result == eGuildResult::Success) self->RefreshList();
          });
  if (!sent) Unlock();
}

// ---- template
// ------------------------------------------------------------------------------------

namespace {

using namespace template_parts;

// Builds the popup's template in code: frame, scroll list with one template row, help button and
// reward panel. The references assigned here are the ones the popup and row methods use without a
// null test, apart from the optional ones.
void BuildGuildSupporter(engine::TemplateBuilder& b) {
  auto [popup, frame] =
      PopupRoot<POPUP_GuildSupporter>(b, POPUP_GuildSupporter::kPopupName, 800, 700);
  engine::TemplateNode list = Child(frame, "List", {0, 0, 0});
  UIDraggablePanel2* drag = nullptr;
  // ScrollList returns the row node and hands back the panel through drag, which is stored in
  // m_ScrollView further down.
  engine::TemplateNode row = ScrollList(list, 740, 560, 740, 120, drag);
  Widget<UIWidget>(row, 720, 110, 3);
  UIGuildSupporterListItem& item = row.Add<UIGuildSupporterListItem>();
  item.m_CardPos = &Child(row, "CardPos", {-300, 0, 0}).object();
  engine::TemplateNode open = Child(row, "Open");
  item.m_Open = &Widget<UIWidget>(open, 720, 110, 3);
  item.m_GoldText = &Widget<UILabel>(Child(open, "Gold", {-100, 0, 0}), 200, 30, 4);
  engine::TemplateNode time = Child(open, "Time", {100, 0, 0});
  Widget<UILabel>(time, 200, 30, 4);
  item.m_TimeText = &time.Add<LocalizeText>();
  // Handlers are bound by name, so the string must match a method listed in the row's
  // ENGINE_METHODS.
  ButtonCaption(ClickButton(open, "Btn_Return", {290, 0, 0}, 120, 80, 5, item, "OnReturnSupporter"),
                110, 6, "POPUP_GuildSupporter_Return");
  engine::TemplateNode empty = Child(row, "Empty");
  item.m_Empty = &Widget<UIWidget>(empty, 720, 110, 3);
  item.m_LockIcon = &Widget<UISprite>(Child(empty, "Lock", {-300, 0, 0}), 40, 40, 4);
  engine::TemplateNode description = Child(empty, "Description");
  Widget<UILabel>(description, 400, 30, 4);
  item.m_Description = &description.Add<LocalizeText>();
  engine::TemplateNode dispatch = Child(empty, "Btn_Dispatch", {290, 0, 0});
  Collider(Widget<UISprite>(dispatch, 120, 80, 5));
  // The row keeps the UIButton itself because Setup disables it while the slot is locked.
  item.m_Dispatch = &dispatch.Add<UIButton>();
  EventDelegate::Add(item.m_Dispatch->onClick, EventDelegate(&item, "OnDispatch"));
  item.m_DispatchIcon = &Widget<UISprite>(Child(dispatch, "Icon", {-35, 0, 0}), 40, 40, 6);
  engine::TemplateNode dispatchText = Child(dispatch, "Text", {15, 0, 0});
  item.m_DispatchText = &Widget<UILabel>(dispatchText, 70, 30, 6);
  dispatchText.Add<LocalizeText>().m_Key = "POPUP_GuildSupporter_Dispatch";
  popup.m_ScrollView = drag;
  // Init reaches the template row through this reference to attach the small card at m_CardPos.
  popup.m_SupprotContentTemplate = &item;
  popup.m_HelpButton =
      ClickButton(frame, "Btn_Help", {340, 300, 0}, 60, 60, 5, popup, "OnHelpTooltipClicked")
          .object()
          .GetComponent<UIWidget>();
  engine::TemplateNode reward = Child(frame, "RewardPanel");
  // The panel uses depths 10 to 13, above the 3 to 6 given to the row's widgets, so it belongs in
  // front of them.
  popup.m_RewardPopup = &Widget<UIWidget>(reward, 600, 400, 10);
  popup.m_Reward_Emploryment =
      &Widget<UILabel>(Child(reward, "Employment", {0, 80, 0}), 300, 30, 11);
  popup.m_Reward_Dispatch = &Widget<UILabel>(Child(reward, "Dispatch", {0, 30, 0}), 300, 30, 11);
  popup.m_Reward_Total = &Widget<UILabel>(Child(reward, "Total", {0, -20, 0}), 300, 30, 11);
  ButtonCaption(ClickButton(reward, "Btn_OK", {100, -140, 0}, 160, 60, 12, popup, "OnRewardOK"),
                150, 13, "POPUP_OK");
  ButtonCaption(
      ClickButton(reward, "Btn_Cancel", {-100, -140, 0}, 160, 60, 12, popup, "OnRewardCancel"), 150,
      13, "POPUP_Cancel");
}

}  // namespace

// The path is built from kPopupName, the same name the popup property carries, so the two stay in
// step if the name changes.
void RegisterPOPUP_GuildSupporterTemplate() {
  engine::TemplateRegistry::Register(engine::PrefabPath("POPUP", POPUP_GuildSupporter::kPopupName),
                                     BuildGuildSupporter);
}
