// The duel 2 page's battle panel of one round.
#include <algorithm>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "battle/engine/BattleData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "kvl/data/Format.h"
#include "net/messages/ArenaDuelMessages.h"
#include "player/PlayerCardData.h"
#include "player/PlayerData.h"
#include "player/PlayerNetwork.h"
#include "screens/dialogue/DialogueManager.h"
#include "screens/pvp/Duel2Widgets.h"
#include "screens/pvp/PAGE_Duel2.h"
#include "screens/pvp/PvpShell.h"
#include "ui/POPUP_Message.h"
#include "ui/PrefabManager.h"
#include "ui/ScreensPort.h"
#include "ui/TooltipManager.h"

using pvp_shell::Lock;
using pvp_shell::Sound;
using pvp_shell::Text;
using pvp_shell::Toast;
using pvp_shell::Unlock;

namespace {

PlayerDuel2Data& Duel2() {
  return PlayerDuel2Data::Instance();
}

// The largest play count the list allows, 0 for no limit.
int MaxPlayCount(const std::optional<std::vector<CS_PriorityRequireItemData>>& list) {
  // Limits of 3, 10 and 5 give 10; a missing or empty list gives 0, which callers read as no
  // limit.
  int max = 0;
  if (list) {
    for (const CS_PriorityRequireItemData& entry : *list)
      max = std::max<int>(max, entry.max_play_count);
  }
  return max;
}

void SetEventNotifications(bool on) {
  if (AlarmManager* alarms = AlarmManager::Instance())
    alarms->set_EnabledUEventProgressNotification(on);
}

}  // namespace

// ---- card cells
// ----------------------------------------------------------------------------------

UIPageDuel2PopupBattleCard::Gauge UIPageDuel2PopupBattleCard::GaugeOf(int32_t hp, int32_t max_hp) {
  // The value -1 marks a card that has not fought yet and counts as full. It must be tested before
  // the next line, which would take it for a dead card.
  if (hp == -1) return {1.0f, true};
  if (hp <= 0) return {0.0f, false};
  // Catches a maximum of 0 before the division and caps the gauge at full: 150 of 600 gives 0.25,
  // while 700 of 600 gives 1.
  if (max_hp <= 0 || hp >= max_hp) return {1.0f, true};
  return {static_cast<float>(hp) / static_cast<float>(max_hp), true};
}

void UIPageDuel2PopupBattleCard::Init() {
  // A cell that holds a card keeps it, so repeated Init calls do not take further cards from the
  // pool.
  if (mCardSmall) return;
  PrefabManager* prefabs = PrefabManager::Instance();
  UI_CardSmall* card = prefabs != nullptr
                           ? prefabs->GetUI<UI_CardSmall>("UI_CardSmall", m_ParentCard.get())
                           : nullptr;
  if (card != nullptr) {
    card->AddWidgetsDepth(30, -1);
    // The panel reopens on every round: its faces show at once instead of fading in again.
    if (WQYarrow_ImageLoader* face = card->m_CardImageLoader.get()) face->m_SmoothedApply = false;
  }
  mCardSmall = card;
}

void UIPageDuel2PopupBattleCard::UnInit() {
  // The pooled card goes back as others take it: fading in.
  if (mCardSmall && mCardSmall->m_CardImageLoader)
    mCardSmall->m_CardImageLoader->m_SmoothedApply = true;
  if (PrefabManager* prefabs = PrefabManager::Instance(); prefabs != nullptr && mCardSmall)
    prefabs->ReleaseUI(mCardSmall.get());
  // Dropping the reference keeps a second UnInit from releasing the card twice and lets a later
  // Init take a new one.
  mCardSmall = nullptr;
}

void UIPageDuel2PopupBattleCard::Enable(bool on) {
  mEnabled = on;
  if (UIDisable* disable = m_DisableCard.get()) disable->SetDisable(!on);
}

// Shared by enemy and own cards: one gauge supplies the bar, the percent text and the enabled
// look, so the three cannot disagree. The background is made visible again because SetupEmpty may
// have hidden it on the same cell.
void UIPageDuel2PopupBattleCard::SetupRuntimeCard(const CS_RuntimeCardSyncData& runtime) {
  if (UIWidget* back = m_HPGuageRed->backgroundWidget.get()) back->set_alpha(1.0f);
  const Gauge gauge = GaugeOf(runtime.runtime_card_hp, runtime.runtime_card_max_hp);
  m_HPGuageRed->set_value(gauge.value);
  Enable(gauge.enabled);
  m_HPText->set_text(pvp_shell::Percent(gauge.value, 0));
}

void UIPageDuel2PopupBattleCard::SetupEnemy(const CS_Duel2CardShortData& card) {
  // Cells are reused, so the look left by the previous card is reset first. SetupRuntimeCard comes
  // last because it may disable the cell again for a dead card.
  Enable(true);
  if (mCardSmall) {
    mCardSmall->SetShow(true);
    mCardSmall->Setup(static_cast<const CS_CardBaseShortData&>(card));
  }
  SetupRuntimeCard(card.runtime_card_data);
}

void UIPageDuel2PopupBattleCard::SetupEntered(const CS_Duel2EnterCardData& entry) {
  Enable(true);
  if (mCardSmall) {
    mCardSmall->SetShow(true);
    mCardSmall->Setup(entry.card_idn, entry.card_level, entry.card_enchant, entry.card_enchantplus,
                      false);
  }
  SetupRuntimeCard(entry.runtime_card_data);
}

void UIPageDuel2PopupBattleCard::SetupEmpty() {
  // An empty cell stays enabled so that it does not look like a dead card; it shows no card, no
  // gauge and no text.
  Enable(true);
  if (mCardSmall) mCardSmall->SetShow(false);
  if (UIWidget* back = m_HPGuageRed->backgroundWidget.get()) back->set_alpha(0.0f);
  m_HPGuageRed->set_value(0.0f);
  m_HPText->set_text("");
}

// ---- deck-group rows
// -----------------------------------------------------------------------------

void UIPageDuel2PopupBattleDeckContent::Init(UIPageDuel2PopupBattle& panel) {
  // The panel is set on each call, but the cells are collected once. Their order in the grid
  // matters, as Setup gives the first cell deck index 1, the second index 2 and so on.
  mPopupBattle = &panel;
  if (!mPopupBattleCards.empty()) return;
  engine::Transform& grid = m_GridCards->transform();
  for (int i = 0; i < grid.childCount(); ++i) {
    if (auto* cell = grid.GetChild(i)->gameObject().GetComponent<UIPageDuel2PopupBattleCard>()) {
      cell->Init();
      mPopupBattleCards.emplace_back(cell);
    }
  }
}

void UIPageDuel2PopupBattleDeckContent::UnInit() {
  for (auto& cell : mPopupBattleCards) {
    if (cell) cell->UnInit();
  }
  // An empty list is what makes the next Init collect and prepare the cells again.
  mPopupBattleCards.clear();
}

// Changes just the look of the row. Which group is selected is kept by the panel, which calls this
// for the old and the new row.
void UIPageDuel2PopupBattleDeckContent::SetupHighLight(bool on) {
  m_HighLight->set_alpha(on ? 1.0f : 0.0f);
  m_ButtonSelected->set_activeIndex(on ? 1 : 0);
  if (UISpriteMulti* icon = m_ButtonSelectedIcon.get()) icon->set_activeIndex(on ? 1 : 0);
  m_ButtonText->set_text(Text(on ? "PAGE_Duel2_SelectedDeckBtn" : "PAGE_Duel2_SelectDeckBtn"));
}

// Fills one row for a deck group and decides which button it offers: select when the group can
// fight, resurrect when it was entered, cannot fight and a price exists, and otherwise a disabled
// select button.
void UIPageDuel2PopupBattleDeckContent::Setup(
    int deck_group, bool selected, const std::vector<const CS_Duel2EnterCardData*>& entries) {
  mDeckGroupIdx = deck_group;
  m_DeckIndexIcon->set_spriteName(PAGE_Duel2::GetDeckIndexSpriteName(deck_group));
  for (size_t i = 0; i < mPopupBattleCards.size(); ++i) {
    UIPageDuel2PopupBattleCard* cell = mPopupBattleCards[i].get();
    if (cell == nullptr) continue;
    const CS_Duel2EnterCardData* found = nullptr;
    for (const CS_Duel2EnterCardData* entry : entries) {
      // Deck indexes start at 1 while cells start at 0, so the cell at 0 looks for index 1. If two
      // entries share an index, the later one is shown.
      if (entry->deck_idx == static_cast<int>(i) + 1) found = entry;
    }
    if (found != nullptr) {
      cell->SetupEntered(*found);
    } else {
      cell->SetupEmpty();
    }
  }
  SetupHighLight(selected);
  PlayerDuel2Data& duel = Duel2();
  const bool fights = !entries.empty() && duel.IsEnableBattle(static_cast<uint8_t>(deck_group));
  std::optional<CS_RewardData> cost;
  // A group that was never entered has nobody to bring back, so it gets no resurrection price even
  // though it cannot fight.
  if (!entries.empty() && !fights && duel.Config().resurrection_enabled &&
      duel.Config().req_resurrection_list && !duel.Config().req_resurrection_list->empty()) {
    // The price is looked up for the coming use: after 2 resurrections it is that of the third.
    cost = PlayerData::Instance().FindRequireItem(duel.Config().req_resurrection_list,
                                                  duel.ResurrectionCount + 1);
  }
  mResurrectionShown = cost.has_value();
  mSelectEnabled = fights;
  m_ResurrectionButton->gameObject().SetActive(mResurrectionShown);
  m_DefaultButtonRoot->SetActive(!mResurrectionShown);
  if (mResurrectionShown) {
    // The list can be dereferenced here because a cost exists just when the list was found present
    // and not empty above.
    m_ResurrectionButton->Setup(*duel.Config().req_resurrection_list, duel.ResurrectionCount + 1);
    mTempRewardTypeForResurrection = cost->reward_type;
  }
  if (UIDisable* disable = m_DisableButton.get()) disable->SetDisable(!fights);
}

void UIPageDuel2PopupBattleDeckContent::OnSelectDeckClicked() {
  Sound("UI_Button_A");
  // The click sound plays in either case, but a row that cannot fight does not reach the panel.
  if (mPopupBattle && mSelectEnabled) mPopupBattle->OnSelectDeck(mDeckGroupIdx);
}

void UIPageDuel2PopupBattleDeckContent::OnResurrectDeckClick() {
  Sound("UI_Button_B");
  if (mPopupBattle) mPopupBattle->OnResurrect(mDeckGroupIdx);
}

// ---- the panel
// -----------------------------------------------------------------------------------

std::vector<const CS_Duel2EnterCardData*> UIPageDuel2PopupBattle::GroupEntries(int deck_group) {
  // The pointers lead into the entry list of the player data, so they are meant for immediate use,
  // as in SetupRow, and must not be kept across an update of that list. A group without cards
  // gives an empty result.
  std::vector<const CS_Duel2EnterCardData*> entries;
  for (const CS_Duel2EnterCardData& entry : Duel2().EnterData().enter_card_list) {
    if (entry.deck_group_idx == deck_group) entries.push_back(&entry);
  }
  return entries;
}

// Can be called again without doubling anything: enemy cells and the guild emblem are taken when
// they are not there yet. The panel starts invisible through its alpha, and Open shows it.
void UIPageDuel2PopupBattle::Init(PAGE_Duel2& page) {
  mPageDuel2 = &page;
  mCurrentSelectDeckGroupIndex = 1;
  if (mEnemyCards.empty()) {
    engine::Transform& grid = m_GridCards->transform();
    for (int i = 0; i < grid.childCount(); ++i) {
      if (auto* cell = grid.GetChild(i)->gameObject().GetComponent<UIPageDuel2PopupBattleCard>()) {
        cell->Init();
        mEnemyCards.emplace_back(cell);
      }
    }
  }
  m_Reward->Init(nullptr);
  // Rows are filled through SetupRow, which reads the current selection. The selection therefore
  // has to be settled before the list is refreshed.
  m_ScrollDeck->InitBoundRows<UIPageDuel2PopupBattleDeckContent>(*this,
                                                                 &UIPageDuel2PopupBattle::SetupRow);
  if (!mGuildEmblem) {
    if (PrefabManager* prefabs = PrefabManager::Instance()) {
      if (UIBase* emblem = prefabs->GetUI<UIBase>("UI_GuildEmblem", m_ParentEmblem.get())) {
        emblem->AddWidgetsDepth(20, -1);
        mGuildEmblem = emblem;
      }
    }
  }
  m_ChangeEnemyCostButton->Setup(nullptr);
  m_Panel->set_alpha(0.0f);
}

void UIPageDuel2PopupBattle::SetGuild(const std::string& name, const std::string& emblem) {
  // Without a guild the emblem is hidden and a dash stands for the name.
  if (name.empty()) {
    m_ParentEmblem->SetActive(false);
    m_GuildName->set_text("-");
  } else {
    m_ParentEmblem->SetActive(true);
    if (mGuildEmblem) ScreensPort::Get().SetupGuildEmblem(*mGuildEmblem, emblem);
    m_GuildName->set_text(name);
  }
  // Name and emblem have changed what the row contains, so the table is laid out anew afterwards.
  if (UITable* table = m_GuildTable.get()) table->Reposition();
}

void UIPageDuel2PopupBattle::Open(const PlayerDuel2Data::RoundContainer& round) {
  // The panel keeps its own copy of the round, so later changes in the player data reach it
  // through Refresh or another Open.
  mRoundContainer = round;
  const CS_Duel2RoundData& data = round.round_data;
  m_Title->set_text(Text("PAGE_Duel2_Round", data.round_idx));
  m_Elite->set_alpha(data.round_type == eDUEL2_ROUND_TYPE::Elite ? 1.0f : 0.0f);
  // An enemy without a nickname is titled with the name of its representative card.
  m_NickName->set_text(
      data.enemy_nickname.empty()
          ? PlayerCardData::GetName(data.represent_card_idn)
          : Text("PAGE_Duel2_RoundEnemyName", data.enemy_level, data.enemy_nickname));
  SetGuild(data.guild_name, data.guild_emblem);
  for (size_t i = 0; i < mEnemyCards.size(); ++i) {
    if (!mEnemyCards[i]) continue;
    // Card positions start at 1: the cell at 0 asks for card 1. Positions without a card are
    // emptied, since the cells may still show the previous round.
    if (const CS_Duel2CardShortData* card = round.GetCard(static_cast<uint8_t>(i + 1))) {
      mEnemyCards[i]->SetupEnemy(*card);
    } else {
      mEnemyCards[i]->SetupEmpty();
    }
  }
  m_Reward->Setup(data.reward_data);
  // Starts from the group of the last battle. RefreshChangeEnemyPrice then replaces it if that
  // group can no longer fight, and the rows are refreshed after that so that they highlight the
  // final choice.
  mCurrentSelectDeckGroupIndex = PAGE_Duel2::Duel2Memory().BattleLastSelectedDeckGroupIndex;
  RefreshChangeEnemyPrice();
  m_ScrollDeck->Refresh(Duel2().MaxDeckCount());
  m_Panel->set_alpha(1.0f);
  // Raised last, because the introduction points at one of the deck rows and these must be filled
  // by then.
  if (DialogueManager* dialogue = DialogueManager::Find())
    dialogue->CustomEvent("EnterPopupBattle", this);
}

void UIPageDuel2PopupBattle::Refresh() {
  // Does nothing while the panel is closed. When open, it renews the price and the deck rows; the
  // enemy cells and the reward are drawn by Open alone.
  if (!mRoundContainer) return;
  if (const PlayerDuel2Data::RoundContainer* fresh =
          Duel2().GetRoundContainer(mRoundContainer->round_data.round_idx)) {
    mRoundContainer = *fresh;
  }
  RefreshChangeEnemyPrice();
  m_ScrollDeck->Refresh(Duel2().MaxDeckCount());
}

void UIPageDuel2PopupBattle::End() {
  // Without a round, Refresh, starting a battle and changing the enemy do nothing until the next
  // Open.
  mRoundContainer.reset();
  m_Panel->set_alpha(0.0f);
}

void UIPageDuel2PopupBattle::UnInit() {
  if (PrefabManager* prefabs = PrefabManager::Instance(); prefabs != nullptr && mGuildEmblem)
    prefabs->ReleaseUI(mGuildEmblem.get());
  mGuildEmblem = nullptr;
  // The cells give their pooled cards back before the list forgets them; with the list empty, a
  // later Init collects them again.
  for (auto& cell : mEnemyCards) {
    if (cell) cell->UnInit();
  }
  mEnemyCards.clear();
  m_Reward->UnInit();
  m_ScrollDeck->ItemDestroy();
}

// Does two jobs: works out the price of changing the enemy, and moves the selection off a deck
// group that can no longer fight. Open and Refresh call it before refreshing the rows for the
// second reason.
void UIPageDuel2PopupBattle::RefreshChangeEnemyPrice() {
  // Reset first, so a condition that fails below leaves no price, which disables the button and
  // makes its click return early.
  mChangeEnemyPrice.reset();
  PlayerDuel2Data& duel = Duel2();
  const auto& entries = duel.EnterData().enter_card_list;
  const bool anyOwnAlive =
      std::any_of(entries.begin(), entries.end(),
                  [](const CS_Duel2EnterCardData& e) { return e.runtime_card_data.IsAlive(); });
  if (mRoundContainer) {
    const CS_Duel2RoundData& round = mRoundContainer->round_data;
    const CS_Duel2RoundChangeEnemyData* change = duel.GetRoundChangeEnemyData(round.round_idx);
    const auto& enemies = mRoundContainer->enemy_card_list;
    const bool anyEnemyAlive =
        std::any_of(enemies.begin(), enemies.end(),
                    [](const CS_Duel2CardShortData& c) { return c.runtime_card_data.IsAlive(); });
    // A change is offered while both sides still have a living card; once either side is beaten
    // there is no price.
    if (change != nullptr && !change->change_enemy_require_items.empty() && anyOwnAlive &&
        anyEnemyAlive) {
      // The price depends on how often this round's enemy was changed: after 2 changes the third
      // price applies.
      mChangeEnemyPrice = PlayerData::Instance().FindRequireItem(change->change_enemy_require_items,
                                                                 round.change_enemy_count + 1);
    }
  }
  m_ChangeEnemyCostButton->Setup(mChangeEnemyPrice ? &*mChangeEnemyPrice : nullptr);
  if (UIDisable* disable = m_ChangeEnemyDisable.get()) disable->SetDisable(!mChangeEnemyPrice);
  if (mCurrentSelectDeckGroupIndex > 0 &&
      duel.IsEnableBattle(static_cast<uint8_t>(mCurrentSelectDeckGroupIndex)))
    return;
  // The value 0 stands for no group able to fight, and the start button answers it with a message.
  // Otherwise the group of the first living card in entry order is taken.
  mCurrentSelectDeckGroupIndex = 0;
  for (const CS_Duel2EnterCardData& entry : entries) {
    if (entry.runtime_card_data.IsAlive()) {
      mCurrentSelectDeckGroupIndex = entry.deck_group_idx;
      break;
    }
  }
}

void UIPageDuel2PopupBattle::SetupRow(UIPageDuel2PopupBattleDeckContent& row, int index) {
  // List rows count from 0 and deck groups from 1, so row 0 is group 1 and is named Deck_1.
  const int group = index + 1;
  row.gameObject().set_name("Deck_" + std::to_string(group));
  row.Setup(group, group == mCurrentSelectDeckGroupIndex, GroupEntries(group));
}

void UIPageDuel2PopupBattle::SetupHighLightOnDeck(int list_index, bool on) {
  // A row without an item is skipped; SetupRow gives it the right highlight when it is filled.
  if (DP2ListItemBase* item = m_ScrollDeck->GetItem(list_index)) {
    if (auto* row = item->ItemComponent<UIPageDuel2PopupBattleDeckContent>())
      row->SetupHighLight(on);
  }
}

void UIPageDuel2PopupBattle::OnSelectDeck(int deck_group) {
  if (deck_group == mCurrentSelectDeckGroupIndex ||
      !Duel2().IsEnableBattle(static_cast<uint8_t>(deck_group)))
    return;
  // The old highlight is removed before the index is overwritten, as that index is what finds the
  // old row.
  SetupHighLightOnDeck(mCurrentSelectDeckGroupIndex - 1, false);
  SetupHighLightOnDeck(deck_group - 1, true);
  mCurrentSelectDeckGroupIndex = deck_group;
}

void UIPageDuel2PopupBattle::OnStartBattleClick() {
  Sound("UI_StartGame");
  // Tells the player that no deck can fight; the checks after it return silently.
  if (mCurrentSelectDeckGroupIndex == 0) {
    Toast("PAGE_Duel2_Error_AllDeckIsDie");
    return;
  }
  if (!mRoundContainer ||
      !Duel2().IsEnableBattle(static_cast<uint8_t>(mCurrentSelectDeckGroupIndex)))
    return;
  SetEventNotifications(false);
  C2G_Duel2BattleStart request;
  request.round_idx = mRoundContainer->round_data.round_idx;
  request.deck_group_idx = static_cast<uint8_t>(mCurrentSelectDeckGroupIndex);
  Lock();
  engine::Ref<UIPageDuel2PopupBattle> self(this);
  // The input lock taken above is released once: in the answer, or after the call when it returns
  // false.
  if (!PlayerNetwork::SendAwaited<C2G_Duel2BattleStart, G2C_Duel2BattleStartAck>(
          request, [self](const G2C_Duel2BattleStartAck& ack) {
            Unlock();
            BattleData& data = BattleData::Instance();
            const _P_Duel2BattleStartData& start = ack.battle_start_data;
            // The round must still be known before the battle is set up; if either check fails,
            // the page stays and the notifications are put back.
            if (Duel2().GetRoundContainer(start.round_idx) != nullptr &&
                data.SetupBattleDuel2(start, nullptr, nullptr)) {
              // Remembers the group the server confirmed, which Open selects again after the
              // battle. This and the return page are stored before the battle page is loaded.
              PAGE_Duel2::Duel2Memory().BattleLastSelectedDeckGroupIndex = start.deck_group_idx;
              data.LAST_PAGE_ENTER_BATTLE = PAGE_Duel2::kPageName;
              if (GameMain* main = GameMain::Instance()) main->LoadPage("PAGE_Battle");
              return;
            }
            // Notifications go back to what the current page wants for itself, and to on when
            // there is no page to ask.
            bool own = true;
            if (GameMain* main = GameMain::Instance()) {
              if (PageBase* page = main->CurrentPage())
                own = page->AutoEanbleUEventProgressNotification();
            }
            SetEventNotifications(own);
            (void)self;
          })) {
    Unlock();
  }
}

void UIPageDuel2PopupBattle::OnChangeEnemeyClick() {
  Sound("UI_Button_A");
  if (!mRoundContainer || !mChangeEnemyPrice) return;
  const CS_Duel2RoundData& round = mRoundContainer->round_data;
  const CS_Duel2RoundChangeEnemyData* change = Duel2().GetRoundChangeEnemyData(round.round_idx);
  if (change == nullptr) return;
  std::string message;
  const auto& enemies = mRoundContainer->enemy_card_list;
  // Adds a line when no enemy has the untouched value -1 any more. The empty list is excluded
  // first because none_of is true for it.
  if (!enemies.empty() &&
      std::none_of(enemies.begin(), enemies.end(), [](const CS_Duel2CardShortData& c) {
        return c.runtime_card_data.runtime_card_hp == -1;
      })) {
    message += Text("PAGE_Duel2_ChangeEnemyAlreadyBattlePop") + "\n";
  }
  message += Text("PAGE_Duel2_ChangeEnemyDescPop");
  const int max = MaxPlayCount(change->change_enemy_require_items);
  if (!change->change_enemy_require_items.empty() && max != 0) {
    message.push_back('\n');
    // Shows the changes left: with a maximum of 5 and 2 already made, it says 3. A maximum of 0
    // means no limit, so the line is left out.
    message += Text("PAGE_Duel2_ChangeEnemyLeftPop", max - round.change_enemy_count);
  }
  // Price and round are copied because the panel may be refreshed or closed while the popup is
  // open, which would change or reset its own values.
  const CS_RewardData price = *mChangeEnemyPrice;
  const int32_t round_idx = round.round_idx;
  engine::Ref<UIPageDuel2PopupBattle> self(this);
  POPUP_Message::OpenNoYesPopup(
      message, &price, [self, price, round_idx](int button, const ValueArray&) {
        // The request goes out after two answers, the popup and then the check that the player can
        // pay. The panel may be destroyed during either wait, so self is tested in each callback
        // before it is used.
        if (!self || button != 1) return;
        PlayerData::Instance().CheckEnoughReward(
            price,
            [self, price, round_idx](int answer) {
              if (!self || answer != 1) return;
              C2G_Duel2ChangeEnemy request;
              request.round_idx = round_idx;
              request.selected_req_item_type = price.reward_type;
              Lock();
              if (!PlayerNetwork::SendAwaited<C2G_Duel2ChangeEnemy, G2C_Duel2ChangeEnemyAck>(
                      request, [self](const G2C_Duel2ChangeEnemyAck& ack) {
                        // Unlocks before looking at self, so input returns even when the panel is
                        // gone.
                        Unlock();
                        if (!self) return;
                        // An answer without a round means that no new enemy came; the panel keeps
                        // showing the old one.
                        if (!ack.play_round_data) {
                          Toast("PAGE_Duel2_ChangeEnemyError");
                          return;
                        }
                        if (self->mPageDuel2) self->mPageDuel2->m_StepRound->Refresh();
                        if (const PlayerDuel2Data::RoundContainer* round =
                                Duel2().GetRoundContainer(
                                    ack.play_round_data->round_data.round_idx)) {
                          // Opening again, rather than refreshing, is needed to draw the new
                          // enemy's cards, name and reward.
                          self->Open(*round);
                        }
                      })) {
                Unlock();
              }
            },
            ePointMixDisableContents::Duel2, false);
      });
}

void UIPageDuel2PopupBattle::OnResurrect(int deck_group) {
  const CS_Duel2ConfigData& config = Duel2().Config();
  if (!config.resurrection_enabled) return;
  // Looks up the price by the number of the coming resurrection, as the row's button does. Without
  // a price nothing is asked.
  const std::optional<CS_RewardData> cost = PlayerData::Instance().FindRequireItem(
      config.req_resurrection_list, Duel2().ResurrectionCount + 1);
  if (!cost) return;
  std::string message = Text("PAGE_Duel2_ResurrectionMsg");
  if (config.req_resurrection_list) {
    for (const CS_PriorityRequireItemData& entry : *config.req_resurrection_list) {
      // The remaining count comes from the first limited entry paid with the same type as the
      // price: a limit of 3 with 1 used shows 2.
      if (entry.reward_type == cost->reward_type && entry.max_play_count != 0) {
        message.push_back('\n');
        message +=
            Text("PAGE_Duel2_ChangeEnemyLeftPop", entry.max_play_count - Duel2().ResurrectionCount);
        break;
      }
    }
  }
  const CS_RewardData& price = *cost;  // the answer keeps a copy
  engine::Ref<UIPageDuel2PopupBattle> self(this);
  POPUP_Message::OpenNoYesPopup(
      message, &price, [self, price, deck_group](int button, const ValueArray&) {
        if (!self || button != 1) return;
        PlayerData::Instance().CheckEnoughReward(
            price,
            [self, price, deck_group](int answer) {
              if (!self || answer != 1) return;
              C2G_Duel2Resurrection request;
              request.deck_group_idx = static_cast<uint8_t>(deck_group);
              request.require_type = price.reward_type;
              Lock();
              if (!PlayerNetwork::SendAwaited<C2G_Duel2Resurrection, G2C_Duel2ResurrectionAck>(
                      request, [self, deck_group](const G2C_Duel2ResurrectionAck&) {
                        Unlock();
                        if (!self) return;
                        // Refresh comes first because it may move the selection itself.
                        // OnSelectDeck then chooses the revived group if it can fight, and the
                        // last refresh fills the rows with that selection.
                        self->Refresh();
                        self->OnSelectDeck(deck_group);
                        self->m_ScrollDeck->Refresh(Duel2().MaxDeckCount());
                      })) {
                Unlock();
              }
            },
            ePointMixDisableContents::Duel2, false);
      });
}

void UIPageDuel2PopupBattle::OnTooltipClick() {
  Sound("UI_Button_A");
  std::string text = Text("PAGE_Duel2_HelpTooltip_Battle");
  // The resurrection help is added just when the configuration allows it, matching the rows, which
  // offer the button under the same setting.
  if (Duel2().Config().resurrection_enabled) {
    text.push_back('\n');
    text += Text("PAGE_Duel2_HelpTooltip_Resurrection");
  }
  if (TooltipManager* tooltips = TooltipManager::Instance()) tooltips->ShowHelpTooltip(text);
}

void UIPageDuel2PopupBattle::OnCloseClicked() {
  Sound("UI_Button_C");
  // Closing hides the panel but keeps its cells, emblem and rows for the next Open; UnInit is what
  // gives them back.
  End();
}
