// The duel 2 page's entry step and round step.
#include <algorithm>
#include <random>

#include "app/GameMain.h"
#include "base/TolvTime.h"
#include "base/UIColor.h"
#include "base/URLData.h"
#include "battle/engine/BattleData.h"
#include "data/CardInfoManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/YarrowText.h"
#include "kvl/data/Random.h"
#include "net/messages/ArenaDuelMessages.h"
#include "net/messages/EnumInfo.h"
#include "player/PlayerCardData.h"
#include "player/PlayerData.h"
#include "player/PlayerNetwork.h"
#include "screens/cards/POPUP_CardDetail.h"
#include "screens/cards/POPUP_QuickSelection.h"
#include "screens/cards/UICardListItem.h"
#include "screens/dialogue/DialogueManager.h"
#include "screens/pvp/Duel2Widgets.h"
#include "screens/pvp/PAGE_Duel2.h"
#include "screens/pvp/PvpCards.h"
#include "screens/pvp/PvpShell.h"
#include "ui/POPUP_Message.h"
#include "ui/PopupManager.h"
#include "ui/PrefabManager.h"
#include "ui/ScreensPort.h"
#include "ui/TooltipManager.h"

using pvp_shell::Lock;
using pvp_shell::Sound;
using pvp_shell::Text;
using pvp_shell::Toast;
using pvp_shell::Unlock;
using Preset = UIColor::eCOLOR_PRE_SET;

namespace {

PlayerDuel2Data& Duel2() {
  return PlayerDuel2Data::Instance();
}

bool Owned(int32_t card_idn) {
  return PlayerCardData::Instance().GetCard(card_idn) != nullptr;
}

// Returns the live list inside the player data, not a copy, so edits made through it on the entry
// step change the player's pending registration directly. They are sent in the request
// OnEnterClicked builds.
std::vector<CS_Duel2EnterCardData>& Entries() {
  CS_Duel2EnterData& enter = Duel2().EnterData();
  return enter.enter_card_list;
}

// Looks for the card in every deck group, not just one, because a card may be registered once
// across the whole entry list.
bool Registered(int32_t card_idn) {
  const auto& entries = Entries();
  return std::any_of(entries.begin(), entries.end(),
                     [&](const CS_Duel2EnterCardData& e) { return e.card_idn == card_idn; });
}

// Does nothing when no dialogue manager is found, so the steps work the same with or without a
// dialogue listening.
void RaiseEvent(std::string_view name, engine::Component* source = nullptr) {
  if (DialogueManager* dialogue = DialogueManager::Find()) dialogue->CustomEvent(name, source);
}

}  // namespace

// ---- entry slots
// ---------------------------------------------------------------------------------

void UIPageDuel2StepEnterCard::Init(UIPageDuel2StepEnter& step, int position) {
  mStep = &step;
  mPosition = position;
  if (mCard) return;
  PrefabManager* prefabs = PrefabManager::Instance();
  UI_CardSmall* card = prefabs != nullptr
                           ? prefabs->GetUI<UI_CardSmall>("UI_CardSmall", m_CardParent.get())
                           : nullptr;
  if (card != nullptr) card->AddWidgetsDepth(30, -1);
  mCard = card;
}

// The widget goes back to the prefab manager that supplied it. The reference is dropped even if
// the manager is gone, so a later Init requests a fresh card.
void UIPageDuel2StepEnterCard::UnInit() {
  if (PrefabManager* prefabs = PrefabManager::Instance(); prefabs != nullptr && mCard)
    prefabs->ReleaseUI(mCard.get());
  mCard = nullptr;
}

void UIPageDuel2StepEnterCard::Setup(int deck_group, const CS_Duel2EnterCardData* entry) {
  // The group is stored before any early return because an empty slot still has to report its deck
  // group when clicked.
  mDeckGroup = deck_group;
  if (!mCard) return;
  // An entry whose card the player no longer holds is drawn as an empty slot, matching
  // OnSlotClick, which opens the picker for such a slot.
  if (entry == nullptr || !Owned(entry->card_idn)) {
    mCard->SetShow(false);
    return;
  }
  mCard->SetShow(true);
  mCard->Setup(entry->card_idn, entry->card_level, entry->card_enchant, entry->card_enchantplus,
               false);
}

void UIPageDuel2StepEnterCard::OnSlotClicked() {
  if (mStep) mStep->OnSlotClick(mDeckGroup, mPosition, 0);
}

void UIPageDuel2StepEnterDeckContent::Init(UIPageDuel2StepEnter& step) {
  // Slots are gathered once; a second call would append the same children again and shift their
  // positions. UnInit empties the list so that Init can run again.
  if (!mSlots.empty()) return;
  engine::Transform& grid = m_Grid->transform();
  for (int i = 0; i < grid.childCount(); ++i) {
    auto* slot = grid.GetChild(i)->gameObject().GetComponent<UIPageDuel2StepEnterCard>();
    if (slot == nullptr) continue;
    // Positions start at 1 and count slot components, not children. With children slot,
    // decoration, slot, the two slots get positions 1 and 2. These numbers are compared with
    // deck_idx in Setup, so reordering the grid's children changes which entry each slot shows.
    slot->Init(step, static_cast<int>(mSlots.size()) + 1);
    mSlots.emplace_back(slot);
  }
  if (!mSlots.empty()) m_FirstSlot = &mSlots.front()->gameObject();
}

void UIPageDuel2StepEnterDeckContent::UnInit() {
  for (auto& slot : mSlots) {
    if (slot) slot->UnInit();
  }
  mSlots.clear();
}

void UIPageDuel2StepEnterDeckContent::Setup(
    int deck_group, const std::vector<const CS_Duel2EnterCardData*>& entries) {
  mDeckGroup = deck_group;
  m_DeckIndex->set_spriteName(PAGE_Duel2::GetDeckIndexSpriteName(deck_group));
  // Each slot is set up even when no entry matches, because a null entry hides the card left from
  // the row's previous contents. If two entries share a position, the later one is shown.
  for (auto& slot : mSlots) {
    if (!slot) continue;
    const CS_Duel2EnterCardData* found = nullptr;
    for (const CS_Duel2EnterCardData* entry : entries) {
      if (entry->deck_idx == slot->CardPosition()) found = entry;
    }
    slot->Setup(deck_group, found);
  }
}

// ---- the entry step
// ------------------------------------------------------------------------------

int UIPageDuel2StepEnter::NextNotice(int current, int count,
                                     const std::function<int(int, int)>& draw) {
  if (count <= 0) return 0;
  int next = draw(0, count - 1);
  for (int draws = 1; draws < 100 && next == current; ++draws) next = draw(0, count - 1);
  return next >= 0 && next < count ? next : 0;
}

void UIPageDuel2StepEnter::DropUnowned(std::vector<CS_Duel2EnterCardData>& entries) {
  std::erase_if(entries, [](const CS_Duel2EnterCardData& entry) { return !Owned(entry.card_idn); });
}

// One-time setup: binds the list rows to SetupRow and leaves the panel transparent until Begin.
// The typewriter's finish event is hooked here rather than in Begin, since Begin runs on each
// entry and would add another handler every time.
void UIPageDuel2StepEnter::Init(PAGE_Duel2& page) {
  mPage = &page;
  m_DeckList->InitBoundRows<UIPageDuel2StepEnterDeckContent>(*this,
                                                             &UIPageDuel2StepEnter::SetupRow);
  m_Description->set_text(
      Text("PAGE_Duel2_Description_Enter", static_cast<int32_t>(Duel2().MaxDeckCount())));
  m_Panel->set_alpha(0.0f);
  engine::Ref<UIPageDuel2StepEnter> self(this);
  EventDelegate::Add(m_NpcTypewriter->onFinished, [self] {
    if (self) self->OnNoticeTyped();
  });
}

void UIPageDuel2StepEnter::Begin() {
  m_Panel->set_alpha(1.0f);
  // Runs before the list is refreshed, so cards the player has since lost leave the registration
  // and free their slots.
  DropUnowned(Entries());
  const CS_Duel2ConfigData& config = Duel2().Config();
  if (WQYarrow_ImageLoader* background = m_NpcBackground.get();
      background != nullptr && !m_NpcBackgroundAsset.empty()) {
    background->SetupByResource(m_NpcBackgroundAsset, true);
  }
  if (WQYarrow_ImageLoader* portrait = m_NpcImage.get();
      portrait != nullptr && !config.npc_actor_image.empty()) {
    const URLData::ImageURL url =
        URLData::GetActorImageURL(eACTOR_IMAGE_TYPE::L, config.npc_actor_image);
    portrait->MakePixelPerfect(true);
    portrait->Setup(url.tag, url.url, url.path);
  }
  m_NpcName->set_text(config.npc_actor_name);
  // Both the message block and its list are optional, so each is tested before a pointer to the
  // list is taken. Null and empty both lead to a blank notice below.
  const auto* messages = config.message_info && config.message_info->message_list
                             ? &*config.message_info->message_list
                             : nullptr;
  if (messages != nullptr && !messages->empty()) {
    // The first notice shown is the first in the list; random choice starts with the following
    // one, in Update.
    mNoticeIndex = 0;
    TypeNotice();
  } else {
    m_NpcNotice->set_text("");
  }
  m_DeckList->Refresh(Duel2().MaxDeckCount());
  RaiseEvent("EnterStepEnter");
  PAGE_Duel2::CDuel2Memory& memory = PAGE_Duel2::Duel2Memory();
  GameMain* main = GameMain::Instance();
  DialogueManager* dialogue = DialogueManager::Find();
  // Arriving from the main page or during a guide starts afresh. Otherwise, if the memory says a
  // card detail was open, it is reopened on the same slot and card. This comes after the list
  // refresh, so the popups open over rows that are already filled.
  if ((main != nullptr && main->IsFromPageMain) ||
      (dialogue != nullptr && dialogue->IsRunGuide())) {
    memory.Clear();
  } else if (memory.IsOpenCardDetail()) {
    OnSlotClick(memory.EnterLastDeckIndex, memory.EnterLastPosition, memory.EnterLastCardIDN);
  }
}

// Undoes Begin: stops the typewriter, unloads the images and empties the list. The negative timer
// keeps Update from typing another notice while the step is closed.
void UIPageDuel2StepEnter::End() {
  m_NpcTypewriter->Clear();
  if (m_NpcBackground) m_NpcBackground->UnSet();
  if (m_NpcImage) m_NpcImage->UnSet();
  mNoticeTimer = -1;
  m_DeckList->Refresh(0);
  m_Panel->set_alpha(0.0f);
}

// End goes first so the typewriter, images and rows are cleared before the list items are
// destroyed.
void UIPageDuel2StepEnter::UnInit() {
  End();
  m_DeckList->ItemDestroy();
}

void UIPageDuel2StepEnter::Refresh() {
  m_DeckList->Refresh(Duel2().MaxDeckCount());
}

// List rows count from 0 and deck groups from 1, so row 0 shows group 1. The collected pointers
// refer into the live entry list and are valid only while it is unchanged; the row uses them
// during Setup and doesn't keep them.
void UIPageDuel2StepEnter::SetupRow(UIPageDuel2StepEnterDeckContent& row, int index) {
  const int group = index + 1;
  std::vector<const CS_Duel2EnterCardData*> entries;
  for (const CS_Duel2EnterCardData& entry : Entries()) {
    if (entry.deck_group_idx == group) entries.push_back(&entry);
  }
  row.gameObject().set_name("Deck_" + std::to_string(group));
  row.Setup(group, entries);
}

void UIPageDuel2StepEnter::TypeNotice() {
  const CS_Duel2ConfigData& config = Duel2().Config();
  const auto* messages = config.message_info && config.message_info->message_list
                             ? &*config.message_info->message_list
                             : nullptr;
  if (messages == nullptr || messages->empty()) return;
  // The index may be left from an earlier or longer message list, so it falls back to the first
  // message instead of reading past the end.
  if (mNoticeIndex < 0 || mNoticeIndex >= static_cast<int>(messages->size())) mNoticeIndex = 0;
  // The countdown stays off while text is being typed; OnNoticeTyped starts it. The pause between
  // notices therefore runs from the end of typing, however long the message is.
  mNoticeTimer = -1;
  m_NpcNotice->set_text((*messages)[static_cast<size_t>(mNoticeIndex)]);
  if (UIScrollView* scroll = m_NpcNoticeScroll.get()) scroll->ResetPosition();
  m_NpcTypewriter->ResetToBeginning();
}

void UIPageDuel2StepEnter::OnNoticeTyped() {
  const CS_Duel2ConfigData& config = Duel2().Config();
  const size_t count = config.message_info && config.message_info->message_list
                           ? config.message_info->message_list->size()
                           : 0;
  // A single message isn't repeated, and a finish event that arrives while the step is hidden
  // doesn't start the countdown.
  if (count > 1 && IsShown()) mNoticeTimer = config.message_info->msg_repeat_sec;
}

// Counts down in unscaled time, so game speed doesn't affect it. With msg_repeat_sec at 5, a new
// notice starts about five seconds after the last one finished typing. TypeNotice then sets the
// timer to -1, which stops this method until the next finish event.
void UIPageDuel2StepEnter::Update() {
  if (mNoticeTimer < 0 || !IsShown()) return;
  mNoticeTimer -= engine::Time::unscaledDeltaTime();
  if (mNoticeTimer > 0) return;
  const CS_Duel2ConfigData& config = Duel2().Config();
  const int count = config.message_info && config.message_info->message_list
                        ? static_cast<int>(config.message_info->message_list->size())
                        : 0;
  mNoticeIndex = NextNotice(mNoticeIndex, count, [](int min, int max) {
    return KVL::Random::Instance().NextRange(min, max);
  });
  TypeNotice();
}

void UIPageDuel2StepEnter::OnNPCNoticeClicked() {
  Sound("UI_Button_A");
  m_NpcTypewriter->Finish();
}

// Handles a slot click and also the reopening from Begin. A slot holding an owned card opens its
// detail with the option to remove it, and force_card is ignored. An empty slot opens the picker,
// and a positive force_card then opens that card's detail on top. The slot is remembered first
// because OnCardDetailClosed reads it to know where the card goes.
void UIPageDuel2StepEnter::OnSlotClick(int deck_group, int position, int32_t force_card) {
  PAGE_Duel2::CDuel2Memory& memory = PAGE_Duel2::Duel2Memory();
  memory.EnterLastDeckIndex = deck_group;
  memory.EnterLastPosition = position;
  for (const CS_Duel2EnterCardData& entry : Entries()) {
    if (entry.deck_group_idx == deck_group && entry.deck_idx == position && Owned(entry.card_idn)) {
      OpenPopupCardDetail(entry.card_idn,
                          static_cast<int>(POPUP_CardDetail::eFORCE_DECK_STATE::UnSetDeck));
      return;
    }
  }
  engine::Ref<UIPageDuel2StepEnter> self(this);
  POPUP_QuickSelection::OpenPopupMiddle(
      false, Text("PAGE_Duel2_Title_SelectCardForBattle"), "", "", pvp_cards::OwnedStrongestFirst(),
      POPUP_QuickSelection::eShowTabButtonType::ExistsGrade,
      [self](POPUP_QuickSelection& picker, UICardQuickSelectionItem& item) {
        if (!self) return;
        if (Registered(item.CardIDN())) {
          Toast("PAGE_Duel2_IsAlreadySelectedAlarm");
          return;
        }
        // The picker stays open beneath the card detail. This reference lets OnCardDetailClosed
        // refresh it after a cancel or close it after the card is placed.
        self->mQuickSelection = &picker;
        self->OpenPopupCardDetail(item.CardIDN(),
                                  static_cast<int>(POPUP_CardDetail::eFORCE_DECK_STATE::SetDeck));
      },
      [](UICardQuickSelectionItem& item) {
        // All marks are reset before the check, so an item widget that showed a registered card
        // earlier doesn't carry its block and tag over to another card.
        item.SetRedBlock(false);
        item.SetTag(false, "");
        item.SetBanMark(false, "", "");
        item.SetEnable(true);
        if (Registered(item.CardIDN())) {
          item.SetRedBlock(true);
          item.SetTag(true, Text("PAGE_Duel2_InDeck"), "6E4620");
          item.SetTagkImg("img_tag_gold");
        }
      },
      [self](int, const ValueArray&) {
        // Closing the picker ends the selection, so the remembered slot and card are cleared and
        // the detail won't be reopened on the next Begin.
        PAGE_Duel2::Duel2Memory().Clear();
        if (self) self->mQuickSelection = nullptr;
      });
  if (force_card > 0)
    OpenPopupCardDetail(force_card, static_cast<int>(POPUP_CardDetail::eFORCE_DECK_STATE::SetDeck));
}

void UIPageDuel2StepEnter::OpenPopupCardDetail(int32_t card_idn, int force_deck_state) {
  // Recorded while the detail is open and set back to 0 by OnCardDetailClosed, so that Begin can
  // restore the popup if the page is left in between.
  PAGE_Duel2::Duel2Memory().EnterLastCardIDN = card_idn;
  engine::Ref<UIPageDuel2StepEnter> self(this);
  POPUP_CardDetail::Options options;
  options.card_idn = card_idn;
  options.mode = eBattleMode::Duel2;
  options.refresh = [self] {
    if (self) self->Refresh();
  };
  options.force_deck = static_cast<POPUP_CardDetail::eFORCE_DECK_STATE>(force_deck_state);
  POPUP_CardDetail::OpenPopup(std::move(options), [self](int button, const ValueArray& parameters) {
    if (self) self->OnCardDetailClosed(button, parameters);
  });
}

// Applies the result of the card detail. Button 0 carries an action and a card id, in that order;
// any other button is a cancel that leaves the registration untouched. Missing or wrongly typed
// parameters are ignored.
void UIPageDuel2StepEnter::OnCardDetailClosed(int button, const ValueArray& parameters) {
  PAGE_Duel2::CDuel2Memory& memory = PAGE_Duel2::Duel2Memory();
  memory.EnterLastCardIDN = 0;
  if (button != 0) {
    if (POPUP_QuickSelection* picker = mQuickSelection.get()) picker->Refresh(false);
    mQuickSelection = nullptr;
    return;
  }
  if (parameters.size() < 2) return;
  const auto* action = parameters[0].As<POPUP_CardDetail::eFORCE_DECK_STATE>();
  const auto* card = parameters[1].As<int32_t>();
  if (action == nullptr || card == nullptr) return;
  std::vector<CS_Duel2EnterCardData>& entries = Entries();
  if (*action == POPUP_CardDetail::eFORCE_DECK_STATE::UnSetDeck) {
    // Removal goes by card id rather than by slot, which is enough because SetDeck refuses a card
    // that is already registered.
    std::erase_if(entries,
                  [&](const CS_Duel2EnterCardData& entry) { return entry.card_idn == *card; });
  } else if (*action == POPUP_CardDetail::eFORCE_DECK_STATE::SetDeck) {
    // Ownership and registration are checked again here because the detail can be opened through
    // force_card, which skips the picker's own check. The remembered slot is read before the
    // picker is closed below, since the picker's close callback clears that memory.
    if (Owned(*card) && !Registered(*card)) {
      CS_Duel2EnterCardData* place = nullptr;
      for (CS_Duel2EnterCardData& entry : entries) {
        if (entry.deck_group_idx == memory.EnterLastDeckIndex &&
            entry.deck_idx == memory.EnterLastPosition)
          place = &entry;
      }
      // An entry already at this slot is reused, so a slot doesn't end up with two entries. The
      // pointer to a new entry is taken after push_back, because growing the vector can move its
      // elements.
      if (place == nullptr) {
        CS_Duel2EnterCardData made;
        made.deck_group_idx = static_cast<uint8_t>(memory.EnterLastDeckIndex);
        made.deck_idx = static_cast<uint8_t>(memory.EnterLastPosition);
        made.runtime_card_data.runtime_card_hp = -1;
        made.runtime_card_data.runtime_card_max_hp = -1;
        entries.push_back(made);
        place = &entries.back();
      }
      place->card_idn = *card;
    }
    if (POPUP_QuickSelection* picker = mQuickSelection.get()) {
      picker->set_DefaultPlaySoundWhenClosed(false);
      // When the detail was opened through force_card, the picker's select callback never ran and
      // mQuickSelection is unset, so the picker is closed by name instead.
      picker->Close();
    } else if (PopupManager* popups = PopupManager::Instance()) {
      popups->CloseCurrentPopupByName("POPUP_QuickSelection");
    }
    mQuickSelection = nullptr;
  } else {
    return;
  }
  Refresh();
}

void UIPageDuel2StepEnter::OnEnterClicked() {
  Sound("UI_Button_A");
  PAGE_Duel2::Duel2Memory().Clear();
  std::vector<CS_Duel2EnterCardData>& entries = Entries();
  // Dropping unowned cards comes before the empty check, so a registration made up solely of lost
  // cards is reported as empty.
  DropUnowned(entries);
  // Copies the current level and enchant values from the player's cards, since the card may have
  // been upgraded after it was placed and SetDeck stores just the id.
  for (CS_Duel2EnterCardData& entry : entries) {
    if (const CS_CardData* card = PlayerCardData::Instance().GetCard(entry.card_idn)) {
      entry.card_level = card->level;
      entry.card_enchant = static_cast<uint8_t>(card->enchant);
      entry.card_enchantplus = static_cast<uint8_t>(card->enchantplus);
    }
  }
  if (entries.empty()) {
    Toast("PAGE_Duel2_DeckEmpty");
    return;
  }
  engine::Ref<UIPageDuel2StepEnter> self(this);
  POPUP_Message::OpenNoYesPopup(
      Text("PAGE_Duel2_EnterBtnMsg"), [self](int button, const ValueArray&) {
        if (!self || button != 1) return;
        C2G_Duel2Enter request;
        // The request is built from the live list when the player confirms, not when the popup
        // opens. It carries the slot and card id of each entry; the levels copied above are not
        // sent.
        for (const CS_Duel2EnterCardData& entry : Entries()) {
          _P_Duel2EnterRegistCardData regist;
          regist.deck_group_idx = entry.deck_group_idx;
          regist.deck_idx = entry.deck_idx;
          regist.card_idn = entry.card_idn;
          request.enter_regist_card_list.push_back(regist);
        }
        Lock();
        // Each Lock needs one Unlock: the ack handler releases it when the reply arrives, and the
        // branch below releases it when the send fails. The handler unlocks before testing self,
        // so input returns even if the step is gone.
        if (!PlayerNetwork::SendAwaited<C2G_Duel2Enter, G2C_Duel2EnterAck>(
                request, [self](const G2C_Duel2EnterAck& ack) {
                  Unlock();
                  if (!self || !self->mPage) return;
                  // Round data in the reply means the duel has started. Without it the player
                  // stays here, the slots are redrawn if new entry data came, and a no-enemy
                  // message is shown.
                  if (ack.play_round_data) {
                    self->mPage->GoToRound();
                    return;
                  }
                  if (ack.update_enter_data) self->Refresh();
                  POPUP_Message::OpenPopup(Text("PAGE_Duel2_NoEnemy"), nullptr);
                })) {
          Unlock();
        }
      });
}

void UIPageDuel2StepEnter::OnHelpTooltipClicked() {
  Sound("UI_ToolTip");
  const std::string text =
      Text("PAGE_Duel2_HelpTooltip_Enter", static_cast<int32_t>(Duel2().MaxDeckCount()),
           static_cast<int32_t>(Duel2().MaxCardCount())) +
      "\n" + Text("PAGE_Duel2_HelpTooltip_Enter2");
  if (TooltipManager* tooltips = TooltipManager::Instance()) tooltips->ShowHelpTooltip(text);
}

// ---- round rows
// ----------------------------------------------------------------------------------

void UIPageDuel2StepRoundContent::Init(UIPageDuel2StepRound& step) {
  mStep = &step;
  SetFace(0);
  m_Reward->Init(nullptr);
  // The emblem widget is created once per row and kept across repeated Init calls; UnInit hands it
  // back.
  if (mEmblem) return;
  if (PrefabManager* prefabs = PrefabManager::Instance()) {
    if (UIBase* emblem = prefabs->GetUI<UIBase>("UI_GuildEmblem", m_GuildEmblemParent.get())) {
      emblem->AddWidgetsDepth(20, -1);
      mEmblem = emblem;
    }
  }
}

void UIPageDuel2StepRoundContent::UnInit() {
  SetFace(0);
  m_Reward->UnInit();
  if (PrefabManager* prefabs = PrefabManager::Instance(); prefabs != nullptr && mEmblem)
    prefabs->ReleaseUI(mEmblem.get());
  mEmblem = nullptr;
}

// Loads the face for a card, or clears it when the id is 0 or has no card info. The tag of the
// loaded image is remembered so that refreshing a row with the same face doesn't reload it. The
// tag must be cleared whenever the loader is unset, or the same face would later be skipped and
// stay blank.
void UIPageDuel2StepRoundContent::SetFace(int32_t card_idn) {
  WQYarrow_ImageLoader* loader = m_UserFaceLoader.get();
  if (loader == nullptr) return;
  const CardInfo* row =
      card_idn > 0 ? CardInfoManager::Instance().GetInfoByIntKey(card_idn) : nullptr;
  if (row == nullptr) {
    loader->UnSet();
    mFaceTag.clear();
    return;
  }
  const URLData::ImageURL url = URLData::GetCardImageURL(eCARD_IMAGE_TYPE::ISIZE, row->ImageID);
  if (url.tag == mFaceTag) return;
  loader->UnSet();
  loader->Setup(url.tag, url.url, url.path);
  mFaceTag = url.tag;
}

void UIPageDuel2StepRoundContent::Setup(const PlayerDuel2Data::RoundContainer& container) {
  const CS_Duel2RoundData& round = container.round_data;
  mRoundIdx = round.round_idx;
  m_Cover->set_alpha(0.0f);
  m_Elite->set_alpha(round.round_type == eDUEL2_ROUND_TYPE::Elite ? 1.0f : 0.0f);
  m_RoundText->set_text(Text("PAGE_Duel2_Round", round.round_idx));
  SetFace(round.represent_card_idn);
  m_UnknownUser->set_alpha(0.0f);
  // An enemy without a nickname is shown under the name of its representative card, without a
  // level.
  m_Name->set_text(round.enemy_nickname.empty() ? PlayerCardData::GetName(round.represent_card_idn)
                                                : Text("PAGE_Duel2_RoundEnemyName",
                                                       round.enemy_level, round.enemy_nickname));
  SetGuildName(round.guild_name, round.guild_emblem);
  m_Reward->gameObject().SetActive(true);
  m_Reward->Setup(round.reward_data);
  m_UnknownReward->set_alpha(0.0f);
  // Must stay after the name and guild texts are set: for a cleared round it strips symbols from
  // the name already in the label and recolours both.
  SetClear(round.is_clear);
}

void UIPageDuel2StepRoundContent::SetupUnknown(int round_number) {
  // Round index 0 makes the row unclickable in effect, because the step's OnRoundClicked ignores
  // values of 0 or less. The displayed number comes from round_number instead.
  mRoundIdx = 0;
  m_Cover->set_alpha(0.7f);
  m_Elite->set_alpha(0.0f);
  m_RoundText->set_text(Text("PAGE_Duel2_Round", round_number));
  m_Name->set_text(Text("PAGE_Duel2_UnknownUser"));
  SetFace(0);
  m_UnknownUser->set_alpha(1.0f);
  SetGuildName("", "");
  m_UnknownReward->set_alpha(1.0f);
  m_Reward->gameObject().SetActive(false);
  SetClear(false);
}

void UIPageDuel2StepRoundContent::SetGuildName(const std::string& name, const std::string& emblem) {
  if (name.empty()) {
    if (mEmblem) mEmblem->SetShow(false);
    m_GuildEmblemParent->SetActive(false);
    m_GuildName->set_text("-");
  } else {
    m_GuildEmblemParent->SetActive(true);
    if (mEmblem) {
      ScreensPort::Get().SetupGuildEmblem(*mEmblem, emblem);
      mEmblem->SetShow(true);
    }
    m_GuildName->set_text(name);
  }
  // Runs after the emblem is shown or hidden and the name changed, so the table lays out the final
  // contents.
  if (UITable* table = m_GuildTable.get()) table->Reposition();
}

// Sets both states in full, including the colours for an uncleared round, because a row can be
// reused for a round in the other state.
void UIPageDuel2StepRoundContent::SetClear(bool cleared) {
  mCleared = cleared;
  m_Clear->set_alpha(cleared ? 1.0f : 0.0f);
  m_GotReward->set_alpha(cleared ? 1.0f : 0.0f);
  if (UIDisable* face = m_FaceDisable.get()) face->SetDisable(cleared);
  if (UIDisable* reward = m_RewardDisable.get()) reward->SetDisable(cleared);
  if (cleared) {
    m_RoundText->set_color(engine::Color(0.7f, 0.7f, 0.7f, 1.0f));
    m_Name->set_text(YarrowText::StripSymbols(m_Name->text()));
    UIColor::SetLabelTextColor(*m_Name, UIColor::GetPresetColor(Preset::BeigeStrong));
    UIColor::SetLabelTextColor(*m_GuildName, UIColor::GetPresetColor(Preset::BeigeStrong));
  } else {
    UIColor::SetLabelTextColor(*m_RoundText, UIColor::GetPresetColor(Preset::White));
    UIColor::SetLabelTextColor(*m_Name, UIColor::GetPresetColor(Preset::WhiteGra));
    UIColor::SetLabelTextColor(*m_GuildName, UIColor::GetPresetColor(Preset::BeigeGraWeak));
  }
}

void UIPageDuel2StepRoundContent::OnRoundClicked() {
  Sound("UI_Button_A");
  if (mStep) mStep->OnRoundClicked(mRoundIdx);
}

// ---- the round step
// ------------------------------------------------------------------------------

void UIPageDuel2StepRound::Init(PAGE_Duel2& page) {
  mPage = &page;
  m_RoundList->InitBoundRows<UIPageDuel2StepRoundContent>(*this, &UIPageDuel2StepRound::SetupRow);
  m_Panel->set_alpha(0.0f);
  m_ResetButton->Setup(nullptr);
  // Keeps Update idle until Begin opens the step.
  mPaused = true;
}

void UIPageDuel2StepRound::Begin() {
  m_Panel->set_alpha(1.0f);
  mSecond = 0;
  // Must come before RunResetState, which pauses the countdown again when a free reset is
  // available. In the reverse order that pause would be lost.
  mPaused = false;
  RunResetState(true);
  m_RoundList->Refresh(Duel2().MaxRound());
  if (const auto& rounds = Duel2().RoundContainerList(); rounds && !rounds->empty()) {
    // Centres the list on the first uncleared round, or on the last known one if all are cleared.
    // With rounds cleared, cleared, open, open, the focus is index 2.
    int focus = static_cast<int>(rounds->size()) - 1;
    for (size_t i = 0; i < rounds->size(); ++i) {
      if (!(*rounds)[i].round_data.is_clear) {
        focus = static_cast<int>(i);
        break;
      }
    }
    m_RoundList->UpdateHeadIndexMoveOnCenter(focus, true);
  }
  RaiseEvent("EnterStepRound");
  if (!Duel2().HasFlag(eDuel2Flag::ResumeExist)) return;
  engine::Ref<UIPageDuel2StepRound> self(this);
  POPUP_Message::OpenCancelOkPopup(
      Text("PAGE_Duel2_ResumeExistConfirm"), [self](int button, const ValueArray&) {
        C2G_Duel2BattleResume request;
        // Both answers are sent: OK asks to resume the battle, and any other button asks the
        // server to cancel it.
        request.cancel = button != 1;
        Lock();
        if (!PlayerNetwork::SendAwaited<C2G_Duel2BattleResume, G2C_Duel2BattleResumeAck>(
                request, [self](const G2C_Duel2BattleResumeAck& ack) {
                  Unlock();
                  if (!self) return;
                  if (ack.result == eDuel2ResumeResult::InvalidResumeData) {
                    Toast("PAGE_Duel2_ResumeDataInvalid");
                    return;
                  }
                  if (ack.result != eDuel2ResumeResult::Success || !ack.resume_data) return;
                  const _P_Duel2BattleResumeData& resume = *ack.resume_data;
                  // The battle page loads only after the round is found in the player's list and
                  // BattleData accepts the resume data. If either fails, the player stays on the
                  // round list.
                  if (Duel2().GetRoundContainer(resume.round_idx) == nullptr) return;
                  BattleData& data = BattleData::Instance();
                  if (!data.SetupBattleDuel2(resume, &resume.mine_card_stat_sync_list,
                                             &resume.enemy_card_stat_sync_list))
                    return;
                  // The deck group and return page are recorded before the battle page is loaded.
                  PAGE_Duel2::Duel2Memory().BattleLastSelectedDeckGroupIndex =
                      resume.deck_group_idx;
                  data.LAST_PAGE_ENTER_BATTLE = PAGE_Duel2::kPageName;
                  if (GameMain* main = GameMain::Instance()) main->LoadPage("PAGE_Battle");
                })) {
          Unlock();
        }
      });
}

void UIPageDuel2StepRound::End() {
  m_RoundList->Refresh(0);
  mPaused = true;
  m_Panel->set_alpha(0.0f);
}

void UIPageDuel2StepRound::UnInit() {
  m_RoundList->ResetPosition();
  m_RoundList->ItemDestroy();
  mPaused = true;
}

void UIPageDuel2StepRound::Refresh() {
  m_RoundList->Refresh(Duel2().MaxRound());
}

// The list has a row for every round up to MaxRound, but data only for the rounds in the container
// list. With 10 rounds and 3 containers, indexes 0 to 2 show real data and 3 to 9 appear as
// unknown rounds 4 to 10.
void UIPageDuel2StepRound::SetupRow(UIPageDuel2StepRoundContent& row, int index) {
  const auto& rounds = Duel2().RoundContainerList();
  row.gameObject().set_name("Round_" + std::to_string(index + 1));
  if (rounds && index >= 0 && index < static_cast<int>(rounds->size())) {
    row.Setup((*rounds)[static_cast<size_t>(index)]);
  } else {
    row.SetupUnknown(index + 1);
  }
}

// Finds the first uncleared round and returns its row, converting the round number from 1-based to
// the list's 0-based index. Gives null when there are no rounds, all are cleared, or the list has
// no item at that index, so callers must check.
UIPageDuel2StepRoundContent* UIPageDuel2StepRound::GetCurrentRoundContent() const {
  const auto& rounds = Duel2().RoundContainerList();
  if (!rounds) return nullptr;
  for (const PlayerDuel2Data::RoundContainer& round : *rounds) {
    if (round.round_data.is_clear) continue;
    const int index = round.round_data.round_idx - 1;
    if (DP2ListItemBase* item = m_RoundList->GetItem(index))
      return item->ItemComponent<UIPageDuel2StepRoundContent>();
    return nullptr;
  }
  return nullptr;
}

// Only a known, uncleared round opens the battle popup. The round is looked up again by index, so
// the row doesn't have to hold on to container data.
void UIPageDuel2StepRound::OnRoundClicked(int32_t round_idx) {
  Sound("UI_Button_B");
  if (round_idx <= 0 || !mPage) return;
  const PlayerDuel2Data::RoundContainer* round = Duel2().GetRoundContainer(round_idx);
  if (round == nullptr || round->round_data.is_clear) return;
  mPage->OpenPopupBattle(*round);
}

// Decides between three cases: a free reset, a paid one, or none. The price is looked up for the
// coming reset, so after 2 resets it asks for number 3. An empty cost with free unset means no
// reset is possible now.
UIPageDuel2StepRound::ResetState UIPageDuel2StepRound::CheckResetChallenge() {
  ResetState state;
  PlayerDuel2Data& duel = Duel2();
  if (duel.EnableResetChallenge()) {
    state.free = true;
    state.key = "PAGE_Duel2_Info_EnableResetChallenge";
    return state;
  }
  state.cost = PlayerData::Instance().FindRequireItem(duel.Config().require_item_list,
                                                      duel.ResetChallengeCount + 1);
  state.key = state.cost ? "PAGE_Duel2_Info_DisableResetChallengeForFree"
                         : "PAGE_Duel2_Info_DisableResetChallenge";
  return state;
}

// Redraws the reset button and its description from a fresh CheckResetChallenge. A free reset
// stops the per-second updates, as there is no time left to count. Otherwise the button shows the
// price, or is disabled when there is none, beside the time to the next reset.
void UIPageDuel2StepRound::RunResetState(bool force) {
  (void)force;
  const ResetState state = CheckResetChallenge();
  if (state.free) {
    m_ResetButton->Setup(nullptr);
    if (UIDisable* disable = m_ResetDisable.get()) disable->SetDisable(false);
    m_Description->set_text(Text(state.key));
    mPaused = true;
    return;
  }
  m_ResetButton->Setup(state.cost ? &*state.cost : nullptr);
  if (UIDisable* disable = m_ResetDisable.get()) disable->SetDisable(!state.cost);
  const KVL::DateTime now = TolvTime::REAL_TIME();
  const KVL::DateTime next = Duel2().NextResetChallengeTime();
  // Clamped to zero so that a reset time already passed doesn't show a negative duration.
  const KVL::TimeSpan left = next > now ? next - now : KVL::TimeSpan(0);
  m_Description->set_text(Text(state.key, TolvTime::Parser(left, false)));
}

// Gathers unscaled frame time and redraws the countdown about once a second instead of every
// frame.
void UIPageDuel2StepRound::Update() {
  if (mPaused) return;
  mSecond += engine::Time::unscaledDeltaTime();
  if (mSecond < 1.0f) return;
  mSecond = 0;
  RunResetState(false);
}

// Sends whatever is in mResetType, so the caller must set it first. As with entering, the lock is
// released by the reply or by the failed-send branch. Success returns the player to the entry
// step; any other result is shown as a toast.
void UIPageDuel2StepRound::SendReset() {
  C2G_Duel2ResetChallenge request;
  request.require_type = mResetType;
  Lock();
  engine::Ref<UIPageDuel2StepRound> self(this);
  if (!PlayerNetwork::SendAwaited<C2G_Duel2ResetChallenge, G2C_Duel2ResetChallengeAck>(
          request, [self](const G2C_Duel2ResetChallengeAck& ack) {
            Unlock();
            if (!self) return;
            if (ack.result == eDuel2ResetResult::Success) {
              if (self->mPage) self->mPage->GoToEnter();
              return;
            }
            Toast(Text("PAGE_Duel2_Error_" + ToName(ack.result)));
          })) {
    Unlock();
  }
}

void UIPageDuel2StepRound::OnResetChallengeClicked() {
  Sound("UI_Button_A");
  // Worked out anew on the click, since the state behind the button's last redraw may have
  // changed.
  const ResetState state = CheckResetChallenge();
  engine::Ref<UIPageDuel2StepRound> self(this);
  if (state.free) {
    // None marks the reset as free; a paid one sends the reward type of its cost instead.
    mResetType = eREWARD_TYPE::None;
    POPUP_Message::OpenNoYesPopup(Text("PAGE_Duel2_ResetChallengeBtnMsg"),
                                  [self](int button, const ValueArray&) {
                                    if (self && button == 1) self->SendReset();
                                  });
    return;
  }
  if (!state.cost) {
    Toast(Text("PAGE_Duel2_Error" + ToName(eDuel2ResetResult::NotAvailableResetTime)));
    return;
  }
  // The callback captures its own copy of the cost because the local state is gone by the time the
  // player answers.
  const CS_RewardData cost = *state.cost;
  POPUP_Message::OpenNoYesPopup(Text("PAGE_Duel2_ResetChallengeBtnMsg"), &cost,
                                [self, cost](int button, const ValueArray&) {
                                  if (!self || button != 1) return;
                                  self->mResetType = cost.reward_type;
                                  // A paid reset passes two gates: the confirmation popup, then
                                  // the check that the player can afford it. The request is sent
                                  // only when the second also answers 1.
                                  PlayerData::Instance().CheckEnoughReward(
                                      cost,
                                      [self](int answer) {
                                        if (self && answer == 1) self->SendReset();
                                      },
                                      ePointMixDisableContents::Duel2, false);
                                });
}

void UIPageDuel2StepRound::OnHelpTooltipClicked() {
  Sound("UI_ToolTip");
  // The reset hint applies to the daily reset type; with other types the tooltip text is empty.
  const std::string text = Duel2().Config().reset_type == eDUEL2_RESET_TIME_TYPE::Daily
                               ? Text("PAGE_Duel2_HelpTooltip_Round", "00:00:00")
                               : std::string();
  if (TooltipManager* tooltips = TooltipManager::Instance()) tooltips->ShowHelpTooltip(text);
}
