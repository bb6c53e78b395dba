/*
 * Runs the duel page as a cycle of server replies and clock checks. Begin requests the opponent
 * list. Its reply handler stores the ranking, the reward times and the next challenge time, then
 * fills the widgets from them. Update afterwards only compares those stored times with the clock,
 * refreshing the countdowns, re-enabling the challenge button and asking for a new list when the
 * reward period ends. Requests take the input lock before sending and release it either in the
 * reply or when the send is refused, so a new exit path needs its own release. The configuration
 * version decides which of the two deck widgets is initialised, and code touching a deck has to
 * branch on it in the same way.
 */
#include "screens/pvp/PAGE_Duel.h"

#include <algorithm>

#include "app/GameMain.h"
#include "base/TolvTime.h"
#include "battle/engine/BattleData.h"
#include "data/GameCalculator.h"
#include "engine/time/Time.h"
#include "engine/ui/TweenAlpha.h"
#include "kvl/data/Format.h"
#include "kvl/data/Log.h"
#include "net/messages/TowerRankingMessages.h"
#include "player/PlayerCardData.h"
#include "player/PlayerData.h"
#include "player/PlayerDuelData.h"
#include "player/PlayerNetwork.h"
#include "player/SaveData.h"
#include "screens/cards/POPUP_CardDetail.h"
#include "screens/cards/POPUP_QuickSelection.h"
#include "screens/cards/UICardListItem.h"
#include "screens/dialogue/DialogueManager.h"
#include "screens/pvp/Dialogue_Duel.h"
#include "screens/pvp/POPUP_DuelHistory.h"
#include "screens/pvp/PvpCards.h"
#include "screens/pvp/PvpScreensPort.h"
#include "screens/pvp/PvpShell.h"
#include "ui/POPUP_Message.h"
#include "ui/TooltipManager.h"

using pvp_shell::Lock;
using pvp_shell::Sound;
using pvp_shell::Text;
using pvp_shell::Toast;
using pvp_shell::Unlock;

namespace {

std::string N0(int64_t value) {
  return KVL::FormatNumber(value, "N0");
}

const CS_DuelConfig& Config() {
  return PlayerDuelData::Instance().DuelConfig();
}
// Selects the dedicated duel deck over the general decks. It reads the configuration on each call,
// so nothing is cached in the page.
bool Version2() {
  return Config().version == 2;
}

// Without a dialogue manager the event is simply dropped.
void RaiseEvent(std::string_view name) {
  if (DialogueManager* dialogue = DialogueManager::Find()) dialogue->CustomEvent(name);
}

}  // namespace

// A function-local static, so the remembered card outlives any single page object and is still
// there when the page is built again.
PAGE_Duel::CDuelMemory& PAGE_Duel::DuelMemory() {
  static CDuelMemory memory;
  return memory;
}

// Null when there is no GameMain or when another page is showing, because the dynamic_cast then
// fails.
PAGE_Duel* PAGE_Duel::Current() {
  GameMain* main = GameMain::Instance();
  return main != nullptr ? dynamic_cast<PAGE_Duel*>(main->CurrentPage()) : nullptr;
}

// Divides elapsed time by the period and clamps the result to 0..1: 6 hours into a 24 hour period
// gives 0.25, and 30 hours gives 1. The negated test sends zero and negative periods to the full
// gauge before the division can happen.
float PAGE_Duel::RewardGauge(KVL::TimeSpan elapsed, KVL::TimeSpan period) {
  const double total = period.TotalSeconds();
  if (!(total > 0)) return 1.0f;
  return std::clamp(static_cast<float>(elapsed.TotalSeconds() / total), 0.0f, 1.0f);
}

// ---- life cycle
// ----------------------------------------------------------------------------------

engine::Task PAGE_Duel::PostInit() {
  mAutoRetrieveDuelList = true;
  m_Ranking->set_text("0");
  m_RankPercent->set_text("0.00%");
  m_RewardGauge->set_value(0.0f);
  m_RewardTime->set_text("--:--:--");
  m_OtherUserCardsInfo->SetShow(false);
  // The callbacks below hold this ref and test it before use, since they can run after the page
  // has gone.
  engine::Ref<PAGE_Duel> self(this);
  for (auto& slot : m_OtherUsers) {
    if (slot)
      slot->Init(*this, [self](const CS_DuelUser& user) {
        if (self) self->OnStartDuel(user);
      });
  }
  const auto click = [self](int32_t idn) {
    if (self) self->OnCardClicked(idn);
  };
  // Only the deck widget of the active version gets Init, and UnInit tears down that same one. The
  // other is just hidden.
  if (Version2()) {
    if (m_Version2Tip) m_Version2Tip->SetActive(true);
    m_OtherUserCardsInfo->Init(5, 50, Config().deck_card_max);
    m_DeckGeneral->SetShow(false);
    m_DeckDuel->Init(eDuelDeckType::Attack, click);
    m_DeckDuel->SetShow(true);
  } else {
    if (m_Version2Tip) m_Version2Tip->SetActive(false);
    m_OtherUserCardsInfo->Init(5, 50, 3);
    // The second callback saves the chosen deck number, which Refresh and OnStartDuel later read
    // back.
    m_DeckGeneral->Init(
        click, [](uint8_t deck) { SaveData::Instance().set_LastSelectedCardDeckIdx_OnDuel(deck); });
    m_DeckGeneral->SetShow(true);
    m_DeckDuel->SetShow(false);
  }
  m_ChallengeButtonText->set_text("");
  m_ChallengeWaitTime->UpdateText("");
  m_ResetPrice->set_text("");
  m_ChallengeIcons->set_alpha(0.0f);
  m_ChallengePriceIcon->SetAlpha(0.0f);
  m_TopInfo->Unset();
  co_await engine::NextFrame{};
}

void PAGE_Duel::Begin() {
  PageBase::Begin();
  // Coming from the main page counts as a fresh visit, so a card detail remembered from before
  // must not reopen. Arriving from elsewhere keeps the value for the list reply to use.
  if (GameMain* main = GameMain::Instance(); main != nullptr && main->IsFromPageMain)
    DuelMemory().OpenPopupCardDetailIDN = 0;
  // Until a list reply sets this flag again, Update leaves the reward countdown alone and the
  // placeholder text stays.
  mRewardTimeSetted = false;
  m_RewardTime->set_text("--:--:--");
  m_RewardGauge->set_value(0.0f);
  RequestDuelList();
  if (DialogueManager* dialogue = DialogueManager::Find()) dialogue->CheckAllDialogue();
}

void PAGE_Duel::UnInit() {
  // Cleared first, so that Update can't start another automatic list request while the page is
  // being taken down.
  mAutoRetrieveDuelList = false;
  for (auto& slot : m_OtherUsers) {
    if (slot) slot->UnInit();
  }
  m_OtherUserCardsInfo->UnInit();
  if (Version2()) {
    m_DeckDuel->UnInit();
  } else {
    m_DeckGeneral->UnInit();
  }
  m_TopInfo->Unset();
  PageBase::UnInit();
}

void PAGE_Duel::Refresh() {
  if (Version2()) {
    m_DeckDuel->Refresh(true);
    return;
  }
  SaveUserData& save = SaveData::Instance();
  const PlayerCardData& cards = PlayerCardData::Instance();
  uint8_t deck = save.LastSelectedCardDeckIdx_OnDuel();
  // Deck numbers start at 1. With 5 decks, a saved 1 to 5 is kept, while 0 or 6 is replaced by the
  // strongest deck, which is also saved. If no strongest deck is found, the saved number is passed
  // on unchanged.
  if (deck == 0 || deck > cards.CardDeckCount()) {
    if (const CS_CardDeckData* best = cards.FindBestPowerDeck()) {
      deck = best->deck_idx;
      save.set_LastSelectedCardDeckIdx_OnDuel(deck);
    }
  }
  m_DeckGeneral->OnRefresh(deck);
}

// ---- the opponent list
// ---------------------------------------------------------------------------

void PAGE_Duel::RequestDuelList() {
  // Counts calls, including those whose send is refused.
  ++mDuelListRequests;
  m_StatusText->set_text(Text("PAGE_Duel_DuelLoading"));
  for (auto& slot : m_OtherUsers) {
    if (slot) slot->Unset();
  }
  // The panel is faded out over 0.2 seconds rather than unset; the handler decides on a successful
  // reply whether to fill or unset it.
  if (m_TopInfo->IsSetted()) TweenAlpha::Begin(m_TopInfo->m_Root->gameObject(), 0.2f, 0.0f);
  Lock();
  engine::Ref<PAGE_Duel> self(this);
  // The lock taken above has one release per outcome: the handler does it when the page still
  // exists, the callback when it doesn't, and the branch below when the send is refused.
  if (!PlayerNetwork::SendAwaited<C2G_DuelInfoGet, G2C_DuelInfoGetAck>(
          C2G_DuelInfoGet{}, [self](const G2C_DuelInfoGetAck& ack) {
            if (self) {
              self->G2C_DuelInfoGetAckHandler(ack);
            } else {
              Unlock();
            }
          })) {
    Unlock();
  }
}

void PAGE_Duel::G2C_DuelInfoGetAckHandler(const G2C_DuelInfoGetAck& ack) {
  Unlock();
  // Handled before the failure check, so the card detail reopens even when the list itself can't
  // be shown. OpenCardDetail writes the number back into the memory, which is why the clearing
  // comes after it.
  if (const int32_t reopen = DuelMemory().OpenPopupCardDetailIDN; reopen > 0) {
    OpenCardDetail(reopen, false);
    DuelMemory().OpenPopupCardDetailIDN = 0;
  }
  // A failed reply leaves before any stored time, price or ranking is changed, so the button is
  // worked out from the values already held.
  if (ack.fail_type != eDuelInfoFailType::None) {
    if (ack.fail_type == eDuelInfoFailType::Maintenance)
      m_StatusText->set_text(Text("PAGE_Duel_Maintenance"));
    UpdateChallengeButton();
    return;
  }
  m_StatusText->set_text("");
  mNextRewardTime = ack.next_reward_time;
  // The reward times are also kept as tick spans, so the gauge can subtract them from the clock's
  // span form in ShowRewardTime.
  mLastRewardTimeSpan = KVL::TimeSpan(ack.last_reward_time.Ticks());
  mNextRewardTimeSpan = KVL::TimeSpan(ack.next_reward_time.Ticks());
  mRewardTimeSetted = true;
  mChallengeResetPrice = ack.challenge_reset_price;
  // The wait runs from the last challenge, not from this reply. With a wait of 600 seconds, a
  // challenge at 12:00:00 allows the next at 12:10:00, however often the list is fetched in
  // between.
  mNextChallengeTime = ack.last_challenge_time.AddSeconds(Config().challenge_wait_seconds);
  UpdateChallengeButton();
  UpdateRankingText(ack.ranking, ack.ranker_total, ack.in_ranker_value);
  ShowRewardTime();
  const size_t offered = ack.duel_user_list ? ack.duel_user_list->size() : 0;
  // True only when the player is ranked first, exactly one opponent is offered and the top panel's
  // data came along. The same flag goes to the slot and decides whether the panel is shown, so the
  // two stay in step.
  const bool hidden = ack.top_info.has_value() && ack.ranking == 1 && offered == 1;
  // Bounded by both sizes: surplus opponents are ignored, and surplus slots stay unset from
  // RequestDuelList.
  for (size_t i = 0; i < offered && i < m_OtherUsers.size(); ++i) {
    if (m_OtherUsers[i]) m_OtherUsers[i]->Setup((*ack.duel_user_list)[i], hidden);
  }
  RaiseEvent("G2C_DuelInfoGetAckHandler");
  if (hidden) {
    m_TopInfo->Setup(*ack.top_info);
  } else {
    m_TopInfo->Unset();
  }
  Refresh();
}

void PAGE_Duel::UpdateRankingText(int64_t ranking, int64_t total, int32_t in_ranker) {
  // Unchanged numbers don't restart the counting animation. Both fields start at -1, so a first
  // reply with real values gets through. A change in in_ranker alone is not enough to recompute
  // the rate.
  if (ranking == mRanking && total == mRanker_total) return;
  mRanking = ranking;
  mRanker_total = total;
  const float rate = GameCalculator::CalcHighRankerRate(ranking, total, in_ranker);
  // Only sets up two half-second counters starting from zero; Update advances them and writes the
  // labels.
  mRankingCount.emplace(0, ranking, 0.5f);
  mPercentCount.emplace(0.0f, rate, 0.5f);
}

void PAGE_Duel::ShowRewardTime() {
  if (!mRewardTimeSetted) {
    m_RewardTime->set_text("--:--:--");
    m_RewardGauge->set_value(0.0f);
    return;
  }
  const KVL::DateTime now = TolvTime::REAL_TIME();
  // Clamped to zero, because the period can end before the next list reply arrives.
  const KVL::TimeSpan left = mNextRewardTime > now ? mNextRewardTime - now : KVL::TimeSpan(0);
  m_RewardTime->set_text(Text("PAGE_Duel_RemainFinishTime", TolvTime::Parser(left, false)));
  const KVL::TimeSpan elapsed = TolvTime::REAL_TIMESPAN() - mLastRewardTimeSpan;
  m_RewardGauge->set_value(RewardGauge(elapsed, mNextRewardTimeSpan - mLastRewardTimeSpan));
}

// ---- the challenge
// -------------------------------------------------------------------------------

void PAGE_Duel::UpdateChallengeButton() {
  mChallengeAvailable = false;
  mChallengeWaitTimeSetted = false;
  const KVL::DateTime now = TolvTime::REAL_TIME();
  const int n = Config().daily_free_challenge_count;
  bool free = false;
  if (n > 0) {
    const int c = PlayerData::Instance().GetDailyCountCheckCount(
        eDailyCountCheckType::DuelFreeChallenge, now);
    if (n >= c) {
      free = true;
      mChallengeAvailable = true;
      m_ChallengeWaitTime->SetAddedText(
          false, std::vector<std::string>{Text("PAGE_Duel_ChallengeHasFreeCount", n - c + 1, n)});
    }
  }
  // Without a free challenge the time decides. Setting the wait flag is what makes Update run the
  // countdown and call this method again when it ends.
  if (!free) {
    m_ChallengeWaitTime->SetAddedText(false, std::nullopt);
    if (mNextChallengeTime > now) {
      mChallengeWaitTimeSetted = true;
    } else {
      mChallengeAvailable = true;
    }
  }
  if (mChallengeAvailable) {
    m_ChallengeButtonText->set_text(Text("PAGE_Duel_RefreshDuelUser"));
    m_ChallengeWaitTime->SetText("PAGE_Duel_ChallengeAvailable");
    m_ChallengeIcons->set_alpha(1.0f);
    m_ChallengePriceIcon->SetAlpha(0.0f);
    m_ResetPrice->set_text("");
    return;
  }
  const KVL::TimeSpan left = mNextChallengeTime > now ? mNextChallengeTime - now : KVL::TimeSpan(0);
  m_ChallengeWaitTime->SetText("PAGE_Duel_ChallengeWaitTime",
                               std::vector<LocalizeText::Param>{TolvTime::Parser(left, false)});
  m_ChallengeIcons->set_alpha(0.0f);
  // With no price from the server a reset can't be bought, so only the wait is shown and
  // OnChallengeClicked does nothing beyond its sound.
  if (!mChallengeResetPrice) {
    m_ChallengeButtonText->set_text(Text("PAGE_Duel_ChallengeResetCannotText"));
    m_ChallengePriceIcon->SetAlpha(0.0f);
    m_ResetPrice->set_text("");
    return;
  }
  m_ChallengeButtonText->set_text(Text("PAGE_Duel_ChallengeResetText"));
  m_ChallengePriceIcon->SetAlpha(1.0f);
  m_ChallengePriceIcon->SetupRewardIcon(&*mChallengeResetPrice);
  m_ResetPrice->set_text(N0(mChallengeResetPrice->reward_count));
}

// When a challenge is available the button fetches a new list; the fight itself starts from an
// opponent slot. Otherwise it offers the paid reset, which passes through a confirmation, a check
// that the player can pay, and then the request.
void PAGE_Duel::OnChallengeClicked() {
  Sound("UI_Button_A");
  if (mChallengeAvailable) {
    RequestDuelList();
    return;
  }
  if (!mChallengeResetPrice) return;
  // Copied because a list reply may replace the stored price while the popup is open. The callback
  // captures this copy, so the amount checked is the one the player confirmed.
  const CS_RewardData price = *mChallengeResetPrice;
  engine::Ref<PAGE_Duel> self(this);
  POPUP_Message::OpenPopup(
      Text("PAGE_Duel_ChallengeResetConfirm"), &price,
      {PopupMessageButton(0, "ico_cancel", "POPUP_NO", true),
       PopupMessageButton(1, "ico_ok", "POPUP_YES", true)},
      [self, price](int button, const ValueArray&) {
        // Button 1 is yes; any other result ends here with nothing sent.
        if (!self || button != 1) return;
        PlayerData::Instance().CheckEnoughReward(
            price,
            [self](int answer) {
              if (!self || answer != 1) return;
              Lock();
              if (!PlayerNetwork::SendAwaited<C2G_DuelChallengeReset, G2C_DuelChallengeResetAck>(
                      C2G_DuelChallengeReset{}, [self](const G2C_DuelChallengeResetAck& ack) {
                        Unlock();
                        if (!self) return;
                        // The minimum time lies before any current time, so the refresh that
                        // follows finds the wait over. For any other result the old time stays and
                        // the refresh shows the remaining wait again.
                        if (ack.result == eDuelChallengeResetResult::Success)
                          self->mNextChallengeTime = KVL::DateTime::MinValue();
                        self->UpdateChallengeButton();
                      })) {
                Unlock();
              }
            },
            ePointMixDisableContents::Duel2, false);
      });
}

std::vector<int32_t> PAGE_Duel::AttackCards() const {
  return PlayerDuelData::Instance().GetDuelDeck(eDuelDeckType::Attack).card_idns;
}

void PAGE_Duel::OnStartDuel(const CS_DuelUser& user) {
  Sound("UI_Button_B");
  const std::vector<int32_t> deck =
      Version2() ? AttackCards()
                 : PlayerCardData::Instance().GetDeckCardList(
                       SaveData::Instance().LastSelectedCardDeckIdx_OnDuel());
  // Entries of 0 or below are empty places. A deck of 0, 0, 12 passes, while 0, 0, 0 or a list
  // with no entries is refused, since none_of is true for an empty range.
  if (std::none_of(deck.begin(), deck.end(), [](int32_t idn) { return idn > 0; })) {
    Toast("PAGE_Duel_DeckEmpty");
    return;
  }
  if (!mChallengeAvailable) {
    Toast("PAGE_Duel_ChallengeNotAvailable");
    return;
  }
  // Stored by value because the reply needs the opponent after this call has returned and the
  // reference may no longer hold.
  mSelectedDuelUser = user;
  RaiseEvent("OnDuelBattleClickedCallback");
  C2G_DuelBattleStart request;
  request.duel_user_idx = user.duel_user_idx;
  request.duel_deck_attack_data = PlayerDuelData::Instance().GetDuelDeck(eDuelDeckType::Attack);
  Lock();
  engine::Ref<PAGE_Duel> self(this);
  if (!PlayerNetwork::SendAwaited<C2G_DuelBattleStart, G2C_DuelBattleStartAck>(
          request, [self](const G2C_DuelBattleStartAck& ack) {
            // Released before the page is tested, so a reply that arrives after the page has gone
            // still frees the input.
            Unlock();
            if (!self || !self->mSelectedDuelUser) return;
            std::vector<CS_CardData> cards;
            // Collects full card data for the attack deck as it stands when the reply arrives.
            // Numbers without a matching card, including empty places, are skipped, so the list
            // can be shorter than the deck.
            for (int32_t idn :
                 PlayerDuelData::Instance().GetDuelDeck(eDuelDeckType::Attack).card_idns) {
              if (const CS_CardData* card = PlayerCardData::Instance().GetCard(idn))
                cards.push_back(*card);
            }
            BattleData& data = BattleData::Instance();
            // The battle page is loaded only after its data has been built. If that fails, the
            // player stays here and the return page is not recorded.
            if (!data.SetupBattleDuel(ack.background_image_name, ack.board_image_name,
                                      ack.screen_effect_name, cards, *self->mSelectedDuelUser,
                                      self->mRanking, ack.battle_flags)) {
              KVL::Log::WriteError("PAGE_Duel: the duel could not be built; the page stays");
              return;
            }
            // Recorded before the page change, while this page is still the one being left.
            data.LAST_PAGE_ENTER_BATTLE = kPageName;
            if (GameMain* main = GameMain::Instance()) main->LoadPage("PAGE_Battle");
          })) {
    Unlock();
  }
}

// ---- cards
// ---------------------------------------------------------------------------------------

uint8_t PAGE_Duel::CurrentDeck() const {
  return Version2() ? static_cast<uint8_t>(m_DeckDuel->CurrentSelectDeckType())
                    : m_DeckGeneral->NowSelectDeck();
}

// Opens the detail popup and remembers its card. from_picker tells whether the previous and next
// buttons walk through the picker's list or through the deck's cards.
void PAGE_Duel::OpenCardDetail(int32_t card_idn, bool from_picker) {
  DuelMemory().OpenPopupCardDetailIDN = card_idn;
  engine::Ref<PAGE_Duel> self(this);
  POPUP_CardDetail::Options options;
  options.card_idn = card_idn;
  options.mode = eBattleMode::Duel;
  options.deck = CurrentDeck();
  // Lets the popup ask for a redraw of the deck behind it.
  options.refresh = [self] {
    if (self) self->Refresh();
  };
  // One function serves both directions: -1 asks for the previous card, 1 for the next. If the
  // page has gone, the same card is returned and the popup stays where it is.
  const auto step = [self, from_picker](int32_t idn, int direction) {
    if (!self) return idn;
    // The picker ref is tested as well, because it is cleared when the picker closes; stepping
    // then falls back to the deck.
    if (from_picker && self->mQuickSelection) {
      const int32_t next = direction < 0 ? self->mQuickSelection->GetPrevCardIDN(idn)
                                         : self->mQuickSelection->GetNextCardIDN(idn);
      DuelMemory().OpenPopupCardDetailIDN = next;
      return next;
    }
    if (Version2())
      return direction < 0 ? self->m_DeckDuel->GetPrevCardIDN(idn)
                           : self->m_DeckDuel->GetNextCardIDN(idn);
    const int32_t next = direction < 0 ? self->m_DeckGeneral->GetPrevCardIDN(idn)
                                       : self->m_DeckGeneral->GetNextCardIDN(idn);
    DuelMemory().OpenPopupCardDetailIDN = next;
    return next;
  };
  options.prev = [step](int32_t idn) { return step(idn, -1); };
  options.next = [step](int32_t idn) { return step(idn, 1); };
  POPUP_CardDetail::OpenPopup(std::move(options), [self](int button, const ValueArray&) {
    if (self) self->OnCardDetailClosed(button);
  });
}

// Clears the remembered card, so a closed detail is not reopened later. A result of -1 leaves an
// open picker in place and only refreshes it; any other button closes the picker too and redraws
// the deck.
void PAGE_Duel::OnCardDetailClosed(int button) {
  DuelMemory().OpenPopupCardDetailIDN = 0;
  POPUP_QuickSelection* picker = mQuickSelection.get();
  if (button != -1) {
    if (picker != nullptr) {
      // Must come before Close, so that the picker goes away without its own closing sound.
      picker->set_DefaultPlaySoundWhenClosed(false);
      picker->Close();
    }
    Refresh();
  } else if (picker != nullptr) {
    picker->Refresh(false);
  }
  // Dropped even when the picker stays open; choosing another item in it sets the ref again.
  mQuickSelection = nullptr;
}

void PAGE_Duel::OnCardClicked(int32_t card_idn) {
  Sound("UI_Button_A");
  // Card numbers start at 1, so anything lower means an empty place was clicked and the player
  // wants to fill it.
  if (card_idn >= 1) {
    OpenCardDetail(card_idn, false);
    return;
  }
  if (!Version2()) {
    // Hands the deck shown here to the card management page through the general selection, which
    // is saved separately from the duel selection.
    SaveData::Instance().set_LastSelectedCardDeckIdx(m_DeckGeneral->NowSelectDeck());
    if (GameMain* main = GameMain::Instance())
      main->LoadPage("PAGE_CardManagement", {eBattleMode::Duel});
    return;
  }
  engine::Ref<PAGE_Duel> self(this);
  POPUP_QuickSelection::OpenPopupMiddle(
      false, Text("PAGE_Duel_CardSelectionTitle"), "", "", pvp_cards::OwnedStrongestFirst(),
      POPUP_QuickSelection::eShowTabButtonType::ALLGrade,
      [self](POPUP_QuickSelection& picker, UICardQuickSelectionItem& item) {
        if (!self) return;
        // Has to be set before the detail opens, since the stepping function looks it up to follow
        // the picker's order.
        self->mQuickSelection = &picker;
        self->OpenCardDetail(item.CardIDN(), true);
      },
      [self](UICardQuickSelectionItem& item) {
        if (!self) return;
        const CS_DuelDeckData deck =
            PlayerDuelData::Instance().GetDuelDeck(self->m_DeckDuel->CurrentSelectDeckType());
        // Cards already in the selected deck are tagged and disabled, so they can't be picked
        // twice. The deck is read anew for each item, so a refresh of the picker reflects changes
        // made meanwhile.
        const bool in_deck =
            item.CardIDN() > 0 && std::find(deck.card_idns.begin(), deck.card_idns.end(),
                                            item.CardIDN()) != deck.card_idns.end();
        item.SetTag(in_deck, Text("PAGE_Duel_CardMark"), Text("PAGE_Duel_CardMark_COLOR"));
        if (in_deck) item.SetTagkImg("img_tag_gold");
        item.SetEnable(!in_deck);
      },
      [self](int, const ValueArray&) {
        if (self) self->mQuickSelection = nullptr;
      });
}

void PAGE_Duel::OpenOtherUserCards(const engine::Vector3& at, const CS_DuelUser& user) {
  m_OtherUserCardsInfo->Setup(at, user);
}

// ---- buttons
// -------------------------------------------------------------------------------------

void PAGE_Duel::OnDailyRewardClicked() {
  Sound("UI_Button_A");
  C2G_RankRewardGet request;
  request.get_type = eRankRewardKindType::Duel;
  // Sends the reward records already held on the client along with the request; the reply then
  // names one by number, and it is looked up locally.
  request.cached_rank_reward_idns =
      PlayerData::Instance().GetRankRewardCached(eRankRewardKindType::Duel);
  Lock();
  engine::Ref<PAGE_Duel> self(this);
  if (!PlayerNetwork::SendAwaited<C2G_RankRewardGet, G2C_RankRewardGetAck>(
          request, [self](const G2C_RankRewardGetAck& ack) {
            Unlock();
            if (!self) return;
            // If the named record isn't found, no popup opens.
            if (const CS_RankRewardData* record = PlayerData::Instance().FindRankRewardData(
                    eRankRewardKindType::Duel, ack.rank_reward_idn)) {
              PvpScreensPort::Get().OpenRankReward("PAGE_Duel_TodayRewardTitle", self->mRanking,
                                                   self->mRanker_total, *record, nullptr);
            }
          })) {
    Unlock();
  }
}

void PAGE_Duel::OnHistoryClicked() {
  Sound("UI_Button_A");
  Lock();
  // The callback captures nothing from the page, so the history opens even if the page has gone by
  // the time the reply arrives.
  if (!PlayerNetwork::SendAwaited<C2G_DuelHistoryGet, G2C_DuelHistoryGetAck>(
          C2G_DuelHistoryGet{}, [](const G2C_DuelHistoryGetAck& ack) {
            Unlock();
            POPUP_DuelHistory::OpenPopup(ack.history_list);
          })) {
    Unlock();
  }
}

void PAGE_Duel::OnTipClicked() {
  Sound("UI_ToolTip");
  std::string text = Text("PAGE_Duel_HelpTooltip");
  // The free challenge sentence is added only when the configuration grants some, so a count of 0
  // never appears in the tip.
  if (Config().daily_free_challenge_count > 0)
    text += Text("PAGE_Duel_HelpTooltipFreeAdded", Config().daily_free_challenge_count);
  if (TooltipManager* tooltips = TooltipManager::Instance()) tooltips->ShowHelpTooltip(text);
}

void PAGE_Duel::OnChangeKeyCardClicked() {
  Sound("UI_Button_A");
  PlayerData::Instance().OpenPopupChangeKeyCard(nullptr);
}

// ---- per frame
// -----------------------------------------------------------------------------------

void PAGE_Duel::Update() {
  // The label is written before the counter is dropped, so the final value is the one that stays
  // on screen.
  if (mRankingCount) {
    const bool done = mRankingCount->Update();
    m_Ranking->set_text(N0(mRankingCount->Value()));
    if (done) mRankingCount.reset();
  }
  if (mPercentCount) {
    const bool done = mPercentCount->Update();
    m_RankPercent->set_text(pvp_shell::Percent(mPercentCount->Value(), 2));
    if (done) mPercentCount.reset();
  }
  // Unscaled time keeps the once-a-second refresh steady whatever the game's time scale is.
  const float dt = engine::Time::unscaledDeltaTime();
  const KVL::DateTime now = TolvTime::REAL_TIME();
  if (mRewardTimeSetted) {
    mRewardSecond += dt;
    if (mRewardSecond >= 1.0f) {
      // Resetting to zero drops the fraction above one second. That costs no accuracy, because the
      // text is computed from the clock and not from this sum.
      mRewardSecond = 0;
      ShowRewardTime();
    }
    // The flag is cleared before the request, because the stored reward time stays in the past
    // until a reply comes and each frame would otherwise send again. Only PostInit sets it back,
    // so a page makes one automatic request.
    if (mAutoRetrieveDuelList && now > mNextRewardTime) {
      mAutoRetrieveDuelList = false;
      RequestDuelList();
    }
  }
  if (mChallengeWaitTimeSetted) {
    mWaitSecond += dt;
    if (mWaitSecond >= 1.0f) {
      mWaitSecond = 0;
      const KVL::TimeSpan left =
          mNextChallengeTime > now ? mNextChallengeTime - now : KVL::TimeSpan(0);
      m_ChallengeWaitTime->SetText("PAGE_Duel_ChallengeWaitTime",
                                   std::vector<LocalizeText::Param>{TolvTime::Parser(left, false)});
    }
    // Checked each frame and not once a second, so the button changes as soon as the wait is over.
    // The call clears the wait flag, which ends this branch.
    if (now >= mNextChallengeTime) UpdateChallengeButton();
  }
}
