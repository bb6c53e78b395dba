// PAGE_SoulTower, tower 1: the entry (its checks, costs and the battle start), the quick clear, and
// the deck's cards with their detail and picker.
#include "screens/modes/PAGE_SoulTower.h"

#include <algorithm>
#include <cmath>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "base/UIColor.h"
#include "base/URLData.h"
#include "battle/engine/BattleData.h"
#include "data/GameCalculator.h"
#include "data/SoulTowerInfoManager.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/time/Time.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/UITexture.h"
#include "kvl/data/Format.h"
#include "net/messages/TowerRankingMessages.h"
#include "player/PlayerCardData.h"
#include "player/PlayerData.h"
#include "player/PlayerMembershipData.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerSoulTowerData.h"
#include "player/SaveData.h"
#include "screens/card_deck/CardDetailPort.h"
#include "screens/cards/POPUP_QuickSelection.h"
#include "screens/cards/UICardListItem.h"
#include "screens/dialogue/DialogueManager.h"
#include "screens/home/UI_Menu.h"
#include "screens/inventory/POPUP_UseItem.h"
#include "screens/modes/ModesWidgets.h"
#include "screens/modes/POPUP_RankReward.h"
#include "screens/modes/POPUP_SeasonFinish.h"
#include "screens/modes/POPUP_SoulTowerFloorRank.h"
#include "screens/modes/SoulTowerResult.h"
#include "screens/modes/UISoulTower2Achievement.h"
#include "screens/modes/UISoulTower2Limit.h"
#include "screens/modes/UISoulTowerDeck.h"
#include "screens/modes/UI_SoulTower.h"
#include "ui/POPUP_Message.h"
#include "ui/PopupManager.h"
#include "ui/PrefabManager.h"
#include "ui/SoundPort.h"

namespace {

PlayerSoulTowerData& Towers() {
  return PlayerSoulTowerData::Instance();
}
// Null while there is no tower 1 play data, so callers test it first. The pointer leads into
// PlayerSoulTowerData, which is why each method fetches it again and no callback captures it.
const CS_SoulTowerPlayData* Play() {
  const auto& play = Towers().PlayData();
  return play ? &*play : nullptr;
}

}  // namespace

// ---- entry
// ---------------------------------------------------------------------------------------

bool PAGE_SoulTower::DeckHasCard() {
  // Answers whether the selected deck can enter and, on the way, cleans up its saved list. Both
  // the normal entry and the quick clear ask it before anything is charged.
  SaveUserData::SaveDeckData* deck = SaveData::Instance().GetSoulTowerDeckSelected();
  if (deck == nullptr) return false;
  // The saved list loses its repeated cards.
  std::vector<int32_t> unique;
  // Ids of 0 or less are empty slots and may repeat; only real cards are reduced to one. A list of
  // 101, 0, 101, 0 becomes 101, 0, 0, so later slots move up.
  for (int32_t idn : deck->card_idns) {
    if (idn <= 0 || std::find(unique.begin(), unique.end(), idn) == unique.end())
      unique.push_back(idn);
  }
  // Saves only when something was removed, so an ordinary click writes nothing.
  if (unique != deck->card_idns) {
    deck->card_idns = unique;
    SaveData::Instance().DoSave();
  }
  const PlayerCardData& cards = PlayerCardData::Instance();
  // One card that the player still owns is enough. Ids without an owned card stay in the list but
  // do not count.
  return !deck->IsEmpty() && std::any_of(unique.begin(), unique.end(), [&](int32_t idn) {
    return idn > 0 && cards.GetCard(idn) != nullptr;
  });
}

void PAGE_SoulTower::OnEnterClicked() {
  modes::SoundB();
  if (!DeckHasCard()) {
    modes::Toast("PAGE_SoulTower_DeckIsEmpty");
    return;
  }
  EntryCheck(false);
}

// Decides how an entry is paid for, for the battle and the quick clear alike: by the counted
// entries and their items when there is reset data, otherwise by TP or the points that stand in
// for it. It ends in SendEntry, a question, a toast, or nothing.
void PAGE_SoulTower::EntryCheck(bool quick_clear) {
  const CS_SoulTowerPlayData* play = Play();
  if (play == nullptr) return;
  // Kept in a member because the payment callbacks reach StartWith later with nothing but a button
  // number.
  mIsQuickClear = quick_clear;
  PlayerData& account = PlayerData::Instance();
  // The popups answer later, when the page may be gone, so the callbacks hold a Ref and test it
  // before use.
  engine::Ref<PAGE_SoulTower> self(this);
  const auto start = [self](int button) {
    if (self) self->StartWith(button);
  };
  if (play->reset_data) {
    const CS_SoulTowerEnterResetData& reset = *play->reset_data;
    // With a maximum of 3, the entry after 2 used ones is still free and is sent with None as its
    // payment.
    if (reset.last_enter_count < reset.enter_max_count) {
      SendEntry(quick_clear, eREWARD_TYPE::None);
      return;
    }
    // Numbers the paid entries from 1: with a maximum of 3, a count of 3 gives 3 - 3 + 1 = 1 and a
    // count of 4 gives 2. No cost for that number means no further entry.
    const std::optional<CS_RewardData> cost = account.FindRequireItem(
        play->require_items, reset.last_enter_count - reset.enter_max_count + 1);
    if (!cost) {
      modes::Toast("PAGE_SoulTower_NotEnoughEnterAlarm");
      return;
    }
    // Must be set before the question opens, because StartWith sends this type for button 1.
    mTmpReqItemType = cost->reward_type;
    POPUP_Message::OpenNoYesPopup(
        "PAGE_SoulTower_NotEnoughRequireConfirm", &*cost,
        [self, cost = *cost, start](int button, const ValueArray&) {
          // Only button 1 is a yes; any other answer leaves without charging or sending.
          if (!self || button != 1) return;
          // `start` is handed on, so the entry goes out from its callback and not from here. A
          // false result means the cost cannot be met, and only the toast follows.
          if (!PlayerData::Instance().CheckEnoughReward(
                  cost, start, ePointMixDisableContents::SoultowerEnter, false)) {
            modes::Toast("PAGE_SoulTower_NotEnoughEnterAlarm");
          }
        });
    return;
  }
  // A negative cost ends the entry silently; 0 goes on to the TP check.
  if (play->use_point < 0) return;
  if (account.IsEnoughPoint(ePOINT_TYPE::TP, play->use_point,
                            ePointMixDisableContents::SoultowerEnter)) {
    SendEntry(quick_clear, eREWARD_TYPE::TP);
    return;
  }
  // Reached when the TP do not suffice. The first price in the TP charge list is offered instead,
  // and without such a price the entry ends with the toast.
  const CS_PointChargeConfig* charge = account.GetPointChargetConfig(ePOINT_TYPE::TP);
  if (charge == nullptr || !charge->charge_price_list || charge->charge_price_list->empty()) {
    modes::Toast("PAGE_SoulTower_NotEnoughEnterAlarm");
    return;
  }
  // Copied, because the popup's callback uses it after this method has returned.
  const CS_PointChargePriceData price = charge->charge_price_list->front();
  // The request names its payment as a reward type, so the point type is converted before it is
  // remembered.
  mTmpReqItemType = GameCalculator::Point2Reward(price.point_type);
  const std::string text = GlobalData::GetLocalizeText(
      "PAGE_SoulTower_NotEnoughTPConfirm", GlobalData::GetRewardNameText(mTmpReqItemType, false, 0),
      price.price);
  POPUP_Message::OpenNoYesPopup(text, [self, price, start](int button, const ValueArray&) {
    if (!self || button != 1) return;
    if (!PlayerData::Instance().CheckEnoughPoint(price.point_type, price.price, start,
                                                 ePointMixDisableContents::SoultowerEnter)) {
      modes::Toast("PAGE_SoulTower_NotEnoughEnterAlarm");
    }
  });
}

// Turns the payment button into what the server is told: 1 is the currency remembered by
// EntryCheck, 2 is TP, 3 is no payment. Other numbers send nothing.
void PAGE_SoulTower::StartWith(int button) {
  if (button == 1) SendEntry(mIsQuickClear, mTmpReqItemType);
  if (button == 2) SendEntry(mIsQuickClear, eREWARD_TYPE::TP);
  if (button == 3) SendEntry(mIsQuickClear, eREWARD_TYPE::None);
}

// Locks the screen for the whole round trip, so every way out has to unlock it: the two answer
// handlers, the callbacks that find the page gone, and the failed send at the end.
void PAGE_SoulTower::SendEntry(bool quick_clear, eREWARD_TYPE paid) {
  modes::Lock();
  // Progress notices are held back from here on; the refused and failed paths bring back the
  // page's own setting.
  if (AlarmManager* alarms = AlarmManager::Instance())
    alarms->set_EnabledUEventProgressNotification(false);
  engine::Ref<PAGE_SoulTower> self(this);
  bool sent = false;
  if (quick_clear) {
    // Set for the quick clear only, since that one stays on this page. It is lifted on an error,
    // on a failed send, or when the result is closed with button 1.
    mPauseLateUpdateTime = true;
    C2G_SoulTowerQuickClear request;
    request.selected_require_item = paid;
    sent = PlayerNetwork::SendAwaited<C2G_SoulTowerQuickClear, G2C_SoulTowerQuickClearAck>(
        request, [self](const G2C_SoulTowerQuickClearAck& ack) {
          if (self) {
            self->OnQuickClearAnswer(ack);
          } else {
            // Without the page no handler runs, so the lock is released here or it would stay.
            modes::Unlock();
          }
        });
  } else {
    C2G_SoulTowerStart request;
    // Sends the slots as saved, empty ones included; without a selected deck the request's card
    // list stays unfilled.
    if (SaveUserData::SaveDeckData* deck = SaveData::Instance().GetSoulTowerDeckSelected())
      request.card_list = deck->card_idns;
    request.selected_require_item = paid;
    sent = PlayerNetwork::SendAwaited<C2G_SoulTowerStart, G2C_SoulTowerStartAck>(
        request, [self](const G2C_SoulTowerStartAck& ack) {
          if (self) {
            self->OnStartAnswer(ack);
          } else {
            modes::Unlock();
          }
        });
  }
  // Nothing went out, so the steps taken above are undone right here instead of in an answer
  // handler.
  if (!sent) {
    modes::Unlock();
    mPauseLateUpdateTime = false;
    if (AlarmManager* alarms = AlarmManager::Instance())
      alarms->RevertUEventProgressNotifySetByCurrentPage();
  }
}

// Unlocks first, so that the toasts and early returns below cannot leave the screen locked. The
// battle page loads only after the answer, the play data and the battle setup have all held.
void PAGE_SoulTower::OnStartAnswer(const G2C_SoulTowerStartAck& ack) {
  modes::Unlock();
  const CS_SoulTowerPlayData* play = Play();
  if (!ack.is_success || play == nullptr) {
    // The answer carries no reason: the player is told that the entry did not happen.
    modes::Toast("PAGE_SoulTower_StartRefused");
    if (AlarmManager* alarms = AlarmManager::Instance())
      alarms->RevertUEventProgressNotifySetByCurrentPage();
    UpdatePlayData(false);
    return;
  }
  if (SaveUserData::SaveDeckData* deck = SaveData::Instance().GetSoulTowerDeckSelected()) {
    // The list the server accepted replaces the saved one, so the deck shown next time is the deck
    // that entered.
    deck->card_idns = ack.enter_card_idn_list;
    SaveData::Instance().DoSave();
  }
  std::vector<CS_CardData> cards;
  // Copies the player's own data for each accepted card. An id without a card is skipped, so this
  // list can be shorter than the server's.
  for (int32_t idn : ack.enter_card_idn_list) {
    if (const CS_CardData* card = PlayerCardData::Instance().GetCard(idn)) cards.push_back(*card);
  }
  BattleData& battle = BattleData::Instance();
  // An answer without monsters becomes an empty list, which the battle setup then accepts or
  // refuses.
  const std::vector<CS_MonsterCardData> enemies =
      ack.monster_card_list.value_or(std::vector<CS_MonsterCardData>{});
  // The setup has to succeed before the page changes; on false the player stays here and the
  // notices come back.
  if (!battle.SetupBattleSoulTower(cards, enemies, play->max_floor, Towers().SoulTowerKey(),
                                   ack.check_battle_timetype, ack.battle_flags)) {
    modes::Toast("Battle_Error_BattleData");
    if (AlarmManager* alarms = AlarmManager::Instance())
      alarms->RevertUEventProgressNotifySetByCurrentPage();
    return;
  }
  battle.LAST_PAGE_ENTER_BATTLE = kPageName;
  if (GameMain* main = GameMain::Instance()) main->LoadPage("PAGE_Battle", {});
}

// ---- quick clear
// ---------------------------------------------------------------------------------

void PAGE_SoulTower::OnQuickClearClick() {
  // Goes through its conditions in order: play data, minimum floor, a usable deck, the membership
  // buff, then a confirmation. Only after these does EntryCheck look at the cost.
  modes::SoundA();
  const CS_SoulTowerPlayData* play = Play();
  if (play == nullptr) return;
  // Reaching the minimum is enough: with a minimum of 10, a last cleared floor of 9 is refused and
  // 10 passes.
  if (play->last_clear_floor < play->enable_quick_clear_minimum_floor) {
    modes::Toast("PAGE_SoulTower_NeedToClearMinimumFloor", play->enable_quick_clear_minimum_floor);
    return;
  }
  if (!DeckHasCard()) {
    modes::Toast("PAGE_SoulTower_DeckIsEmpty");
    return;
  }
  eMembershipType membership{};
  int type_flags = 0;
  // The call also fills type_flags, which tells the join popup which memberships to offer.
  if (!PlayerMembershipData::Instance().AvailableBuff(eMembershipBuffType::SoulTowerQuickClear,
                                                      membership, type_flags)) {
    PlayerMembershipData::Instance().OpenPopupMessageJoinMembership(type_flags);
    return;
  }
  // Without season data the season has no record: the warning about a missing record applies.
  const int32_t season = play->season_data ? play->season_data->season_idx : 0;
  const int32_t season_floor = play->season_data ? play->season_data->last_clear_floor : 0;
  SaveUserData& save = SaveData::Instance();
  engine::Ref<PAGE_SoulTower> self(this);
  // Shared by both confirmations, so either one continues to the cost check on button 1 only.
  const auto run = [self](int button, const ValueArray&) {
    if (self && button == 1) self->EntryCheck(true);
  };
  // Counts as recorded when the season has a cleared floor or when the player has silenced the
  // warning for this very season. In season 7 with floor 0 and a saved value of 0 the warning
  // appears; with a saved 7 it does not.
  const bool recorded =
      play->season_data &&
      (save.OpenPopupWithoutRecoredSeasonBeforeSoulTowerQuckClear() == season || season_floor > 0);
  if (recorded) {
    // The player has switched this confirmation off, so the cost check follows at once.
    if (!save.OpenPopupBeforeSoulTowerQuickClear()) {
      EntryCheck(true);
      return;
    }
    POPUP_Message::OpenNoYesCheckBoxPopup(
        "PAGE_SoulTower_QuickClearConfirm", "PAGE_SoulTower_QuickClearPopupCheckBeforeRun",
        [](bool first, PopupMessageProperty&) {
          SaveUserData& data = SaveData::Instance();
          // The first call only asks for the box's starting state, so it must not flip the
          // setting; later calls are clicks. The box is ticked when the popup is switched off,
          // hence the negated return.
          if (!first)
            data.set_OpenPopupBeforeSoulTowerQuickClear(!data.OpenPopupBeforeSoulTowerQuickClear());
          return !data.OpenPopupBeforeSoulTowerQuickClear();
        },
        run);
    return;
  }
  POPUP_Message::OpenNoYesCheckBoxPopup(
      "PAGE_SoulTower_NotRecoredClearTime", "PAGE_SoulTower_QuickClearPopupCheckBeforeRun",
      [season](bool first, PopupMessageProperty&) {
        SaveUserData& data = SaveData::Instance();
        // Stores the season's number and not a plain yes, so the choice ends with the season: a
        // saved 7 no longer matches season 8. Clicking again sets it back to 0.
        if (!first) {
          data.set_OpenPopupWithoutRecoredSeasonBeforeSoulTowerQuckClear(
              data.OpenPopupWithoutRecoredSeasonBeforeSoulTowerQuckClear() == season ? 0 : season);
        }
        return data.OpenPopupWithoutRecoredSeasonBeforeSoulTowerQuckClear() == season;
      },
      run);
}

// An error undoes the lock, the pause and the held notices at once. On success the rewards and the
// result wait until the tower's clearing animation has ended.
void PAGE_SoulTower::OnQuickClearAnswer(const G2C_SoulTowerQuickClearAck& ack) {
  if (ack.error_code != eCommonError::None) {
    PlayerData::ShowCommonErrorAlarm(ack.error_code);
    modes::Unlock();
    mPauseLateUpdateTime = false;
    if (AlarmManager* alarms = AlarmManager::Instance())
      alarms->RevertUEventProgressNotifySetByCurrentPage();
    return;
  }
  const CS_SoulTowerPlayData* play = Play();
  const int32_t clear_floor = play != nullptr ? play->last_clear_floor : 0;
  // Copied out of the answer, because `ended` may run long after the answer is gone.
  std::vector<CS_RewardData> rewards = ack.real_reward_list.value_or(std::vector<CS_RewardData>{});
  std::optional<CS_RewardApplyData> delta = ack.reward_apply_data;
  engine::Ref<PAGE_SoulTower> self(this);
  const auto ended = [self, clear_floor, rewards, delta] {
    // Unlocking and applying the rewards come before the page check: the server has already
    // granted them, so they count even when the page was left during the animation.
    modes::Unlock();
    if (delta) PlayerData::Instance().ApplyReward(*delta);
    if (!self) return;
    PopupManager* popups = PopupManager::Instance();
    // Another popup is already open, so the result is not put on top of it; the page carries on as
    // if it had been closed with button 1.
    if (popups != nullptr && popups->CurrentPopup() != nullptr) {
      self->OnQuickClearResult(1);
      return;
    }
    soul_tower_result::Open(clear_floor, 0.0f, rewards, delta ? &*delta : nullptr,
                            [self](int button, const ValueArray&) {
                              // Should the page vanish while the result is open, leaving for the
                              // main page still works from here; button 1 then has nothing left to
                              // refresh.
                              if (self) {
                                self->OnQuickClearResult(button);
                              } else if (button != 1) {
                                if (GameMain* main = GameMain::Instance())
                                  main->LoadPage("PAGE_Main", {});
                              }
                            });
  };
  // Without the tower widget there is no animation to call `ended`, so it is called directly;
  // otherwise the lock would stay and the rewards would not be applied.
  if (UI_SoulTower* tower = mUITower1.get()) {
    StartTask(tower->AnimClearFloorAnim(clear_floor, ended), "AnimClearFloorAnim");
  } else {
    ended();
  }
}

// Button 1 stays on the page: the pause is lifted, then the play data and the tower are brought up
// to date. Any other button leaves for the main page.
void PAGE_SoulTower::OnQuickClearResult(int btn_id) {
  if (btn_id != 1) {
    if (GameMain* main = GameMain::Instance()) main->LoadPage("PAGE_Main", {});
    return;
  }
  mPauseLateUpdateTime = false;
  UpdatePlayData(false);
  if (UI_SoulTower* tower = mUITower1.get()) tower->Refresh();
}

// ---- cards and decks
// -----------------------------------------------------------------------------

void PAGE_SoulTower::RefreshDeck() {
  // Draws whichever deck the save data names as selected, so a change of deck must be stored there
  // first, as OnChangeDeck does.
  if (m_CardDeck) m_CardDeck->OnRefresh(SaveData::Instance().SoulTowerLastSelectedDeckIdx());
}

void PAGE_SoulTower::OnChangeDeck(uint8_t deck) {
  SaveData::Instance().set_SoulTowerLastSelectedDeckIdx(deck);
}

void PAGE_SoulTower::OnCardClicked(int32_t card_idn) {
  modes::SoundA();
  // An empty slot and a card that the player no longer owns are treated alike: both lead to the
  // picker.
  if (card_idn > 0 && PlayerCardData::Instance().GetCard(card_idn) != nullptr) {
    OpenCardDetail(card_idn, false);
  } else {
    OpenCardPicker();
  }
}

void PAGE_SoulTower::OpenCardDetail(int32_t card_idn, bool from_picker) {
  // Remembers the open card outside the page; it is set back to 0 when the detail closes.
  SoulTowerMemory().OpenPopupCardDetailIDN = card_idn;
  CardDetailPort::Request request;
  request.card_idn = card_idn;
  request.mode = eBattleMode::SoulTower;
  request.deck = SaveData::Instance().SoulTowerLastSelectedDeckIdx();
  engine::Ref<PAGE_SoulTower> self(this);
  request.refresh = [self] {
    if (self) self->RefreshDeck();
  };
  // The detail's previous and next buttons follow the list it was opened from: the picker's order
  // when it came from there, otherwise the cards of the deck.
  if (from_picker && mQuickSelectionPopup) {
    // A reference of its own, because OnCardDetailClosed clears the member.
    engine::Ref<POPUP_QuickSelection> picker = mQuickSelectionPopup;
    request.prev = [picker](int32_t idn) {
      // With the picker gone the same card is returned, so the detail stays where it is.
      if (!picker) return idn;
      // Stores the neighbour as the open card and returns it in one step, so the memory follows
      // the browsing.
      return SoulTowerMemory().OpenPopupCardDetailIDN = picker->GetPrevCardIDN(idn);
    };
    request.next = [picker](int32_t idn) {
      if (!picker) return idn;
      return SoulTowerMemory().OpenPopupCardDetailIDN = picker->GetNextCardIDN(idn);
    };
  } else {
    request.prev = [self](int32_t idn) {
      return self ? self->m_CardDeck->GetPrevCardIDN(idn) : idn;
    };
    request.next = [self](int32_t idn) {
      return self ? self->m_CardDeck->GetNextCardIDN(idn) : idn;
    };
  }
  request.closed = [self](int btn_id, const ValueArray&) {
    // Cleared before the page check, so no open card is remembered even when the page is gone.
    SoulTowerMemory().OpenPopupCardDetailIDN = 0;
    if (self) self->OnCardDetailClosed(btn_id);
  };
  CardDetailPort::Get().OpenCardDetail(std::move(request));
}

// A btn_id of -1 means the detail was closed without a choice that affects the deck: an open
// picker stays and is refreshed. Any other value closes the picker and redraws the deck.
void PAGE_SoulTower::OnCardDetailClosed(int btn_id) {
  if (POPUP_QuickSelection* picker = mQuickSelectionPopup.get()) {
    if (btn_id != -1) {
      // Has to come before Close, or the picker would play its own closing sound.
      picker->set_DefaultPlaySoundWhenClosed(false);
      picker->Close();
      RefreshDeck();
    } else {
      picker->Refresh(false);
    }
    // Dropped even when the picker stays open; the next card picked in it sets the reference
    // again.
    mQuickSelectionPopup = nullptr;
    return;
  }
  if (btn_id != -1) RefreshDeck();
}

void PAGE_SoulTower::OpenCardPicker() {
  SaveUserData& save = SaveData::Instance();
  // Copies the tower's deck index into the general deck selection before the picker opens.
  save.set_LastSelectedCardDeckIdx(save.SoulTowerLastSelectedDeckIdx());
  std::vector<CardPairDataInfo> cards = modes::CardsStrongestFirst();
  engine::Ref<PAGE_SoulTower> self(this);
  POPUP_QuickSelection::OpenPopupMiddle(
      false, GlobalData::GetLocalizeText("PAGE_SoulTower_CardSelectionTitle"), "", "",
      std::move(cards), POPUP_QuickSelection::eShowTabButtonType::ALLGrade,
      [self](POPUP_QuickSelection& picker, UICardQuickSelectionItem& item) {
        if (!self) return;
        // Must be stored before the detail opens, because OpenCardDetail reads it to browse in the
        // picker's order.
        self->mQuickSelectionPopup = &picker;
        self->OpenCardDetail(item.CardIDN(), true);
      },
      [](UICardQuickSelectionItem& item) {
        // Read again for each item, so a refresh of the picker marks the deck as it is now and not
        // as it was on opening.
        const SaveUserData::SaveDeckData* deck = SaveData::Instance().GetSoulTowerDeckSelected();
        const bool inDeck =
            deck != nullptr && std::find(deck->card_idns.begin(), deck->card_idns.end(),
                                         item.CardIDN()) != deck->card_idns.end();
        if (inDeck) {
          item.SetTag(true, GlobalData::GetLocalizeText("PAGE_SoulTower_CardMark"), "6E4620");
          item.SetTagkImg("img_tag_gold");
        } else {
          // Removes the mark explicitly, so an item drawn again after its card left the deck does
          // not keep it.
          item.SetTag(false, "");
        }
        // Cards already in the deck are disabled, which keeps the same card from being picked into
        // it twice.
        item.SetEnable(!inDeck);
      },
      nullptr);
}
