// The battle's end beyond the dungeon answers: keeping the page's battle over a restart, the
// retry's way back through the relay page, and the result requests and answers of the towers, the
// event dungeon, the crack boss, the stack-damage raids and the training centre (the ways out are
// in PAGE_BattleLeave.cpp).
#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/GameMain.h"
#include "battle/engine/BattleData.h"
#include "battle/engine/Card.h"
#include "battle/engine/CardDeck.h"
#include "battle/engine/CardMeterBase.h"
#include "data/RaidInfoManager.h"
#include "engine/core/Log.h"
#include "kvl/data/EnumNames.h"
#include "net/dispatch/ChattingManager.h"
#include "net/dispatch/Network.h"
#include "net/dispatch/NetworkContent.h"
#include "net/messages/CS_SupportCardShortData.h"
#include "net/messages/ContentMessages.h"
#include "net/messages/DungeonMessages.h"
#include "net/messages/PlatformMessages.h"
#include "net/messages/RaidMessages.h"
#include "net/messages/TowerRankingMessages.h"
#include "player/PlayerArenaData.h"
#include "player/PlayerData.h"
#include "player/PlayerDuel2Data.h"
#include "player/PlayerDungeonData.h"
#include "player/PlayerEventDungeonData.h"
#include "player/PlayerRaidData.h"
#include "player/PlayerSoulTowerData.h"
#include "player/PlayerTrainingCenterData.h"
#include "player/SaveData.h"
#include "player/SaveUserData.h"
#include "screens/battle/PAGE_Battle.h"
#include "screens/battle/PAGE_BattleResultSend.h"
#include "screens/battle/PAGE_BattleRuntime.h"
#include "screens/battle/PAGE_BattleVerdict.h"
#include "screens/results/POPUP_BattleDefeat.h"
#include "screens/results/POPUP_BattleResult.h"
#include "screens/results/PopupBattleDefeatProperty.h"
#include "screens/results/PopupBattleResultProperty.h"
#include "ui/POPUP_Message.h"

void PAGE_Battle::KeepReplacedBattle() {
  // The handler lives in a singleton and can be called after the page is gone, so it holds an
  // engine::Ref and tests it on each call instead of capturing this.
  engine::Ref<PAGE_Battle> self(*this);
  BattleData::Instance().mOnBattleReplaced = [self](std::unique_ptr<Battle> old) {
    PAGE_Battle* page = self.get();
    // Just the battle this page shows is kept. Any other one is still owned by the parameter and
    // is destroyed when the handler returns.
    if (page != nullptr && old.get() == page->mBattle) page->State().retired = std::move(old);
  };
}

// Sends the retry through PAGE_PageRelay, whose two parameters are the name of the page to load
// next and true. The flag has to be set before LoadPage: it makes the page leave its loaded
// effects in place when it goes, and the same page needs them again straight after the relay.
void PAGE_Battle::LoadRetryRelay() {
  mEffectDestroyIgnore = true;
  if (GameMain* main = GameMain::Instance())
    main->LoadPage("PAGE_PageRelay", {std::string("PAGE_Battle"), true});
}

// Answers a request to start the stage again. Success goes to the relay, the two Client results
// load their page and return at once, and the other results only choose a text and a page, leave
// the switch and share the message box below it.
void PAGE_Battle::OnWorldDungeonStartCallback(eWorldDungeonStageStartAckResult result) {
  using R = eWorldDungeonStageStartAckResult;
  BattleData& data = BattleData::Instance();
  PlayerDungeonData& dungeons = PlayerDungeonData::Instance();
  // Copies the battle's dungeon and stage into the selection the dungeon map shares. Success,
  // StageLimitCount and BattleDataError use it; the other results leave the earlier selection
  // untouched, as they do not settle on this stage.
  const auto choose = [&] {
    if (mBattle == nullptr) return;
    dungeons.LAST_SELECTED_DUNGEON_IDN = mBattle->DungeonIDN;
    dungeons.LAST_SELECTED_STAGE_IDX = static_cast<std::uint8_t>(mBattle->DungeonStageIdx);
  };
  // The mode is copied before the battle is retired, since it is needed below as a page parameter.
  // Without a battle the answer is treated as one for the world dungeon.
  const eBattleMode mode = mBattle != nullptr ? mBattle->mBattleMode : eBattleMode::WorldDungeon;
  std::string page = "PAGE_WorldDungeonMap";
  std::string text;  // empty: the page loads at once
  switch (result) {
    case R::Success:
      // The next battle takes its way back from this name, so a retry that succeeds ends on the
      // map again.
      data.LAST_PAGE_ENTER_BATTLE = "PAGE_WorldDungeonMap";
      choose();
      LoadRetryRelay();
      return;
    case R::StageLimitCount:
    case R::BattleDataError:
      text = result == R::StageLimitCount ? "POPUP_BattleResult_NotEnoughPlayCount"
                                          : "Battle_Error_BattleData";
      choose();
      // No battle follows these two refusals, so the page to return to after one is forgotten.
      data.LAST_PAGE_ENTER_BATTLE.clear();
      break;
    case R::SupportNotFound:
      text = "PAGE_Support_SupportNotFound";
      page = "PAGE_Support";
      break;
    case R::FriendNotFound:
      text = "PAGE_Support_FriendNotFound";
      page = "PAGE_Support";
      break;
    // The client's own answers return before RetireBattle, so BattleData still holds its battle
    // when the next page loads.
    case R::ClientGotoSupport:
      if (GameMain* main = GameMain::Instance()) main->LoadPage("PAGE_Support", {mode});
      return;
    case R::ClientGotoDungeon:
      if (GameMain* main = GameMain::Instance()) main->LoadPage(page, {});
      return;
    // A result without a text of its own is shown by its enum name and leads to the dungeon map.
    default:
      text = std::string(KVL::EnumText::ToString(result));
      break;
  }
  // The refusal is said in a box whose button leads on: the support page for the mode, the
  // heavenial map for a heavenial stage.
  ValueArray parameters;
  // The page is tested before the mode, so the support page wins: FriendNotFound in
  // HeavenialDungeon passes the mode, whereas StageLimitCount in the same mode passes 1000. A
  // world dungeon stage opens its map without parameters.
  if (page == "PAGE_Support") {
    parameters = {mode};
  } else if (mode == eBattleMode::HeavenialDungeon) {
    parameters = {1000};
  }
  // BattleData lets go of the battle before the box opens, while the page keeps its own to show
  // behind the box until the button is pressed.
  RetireBattle();
  // The callback runs after this method has returned, so it captures page and parameters by value
  // and asks for GameMain again. It ignores which button was pressed, because there is just one.
  POPUP_Message::OpenPopup(text, {PopupMessageButton(0, "ico_ok", "POPUP_OK", true)},
                           [page, parameters](int, const ValueArray&) {
                             if (GameMain* main = GameMain::Instance())
                               main->LoadPage(page, parameters);
                           });
}

// ---- the other modes' result requests ----

namespace {

// Gives plain pointers in deck order for calls that do not take ownership. They are valid only
// while the battle keeps its decks.
std::vector<CardDeck*> DeckViews(const std::vector<std::unique_ptr<CardDeck>>& decks) {
  std::vector<CardDeck*> views;
  for (const auto& deck : decks) views.push_back(deck.get());
  return views;
}

// Lists the card numbers in deck order; a null deck gives an empty list. With Self cards 100 and
// 101 and a SupportFriend 200, selfOnly gives {100, 101}, and without it the result is {100, 101,
// 200}.
std::vector<std::int32_t> CardIdns(const CardDeck* deck, bool selfOnly) {
  std::vector<std::int32_t> idns;
  if (deck == nullptr) return idns;
  for (const auto& card : deck->mCardList) {
    if (!selfOnly || card->m_BattleCardType == eBATTLE_CARD_TYPE::Self)
      idns.push_back(card->m_CardData.card_idn);
  }
  return idns;
}

// The friend and mercenary supporters of the deck as short records; none without one.
std::optional<std::vector<CS_SupportCardShortData>> SupportCards(const CardDeck* deck) {
  // A missing deck and a deck without supporters give the same result, so the optional request
  // field stays unset instead of carrying an empty list.
  if (deck == nullptr) return std::nullopt;
  std::vector<CS_SupportCardShortData> list;
  for (const auto& card : deck->mCardList) {
    const eBATTLE_CARD_TYPE type = card->m_BattleCardType;
    if (type != eBATTLE_CARD_TYPE::SupportFriend && type != eBATTLE_CARD_TYPE::SupportMercenary)
      continue;
    CS_SupportCardShortData& s = list.emplace_back();
    s.card_idn = card->m_CardData.card_idn;
    s.level = card->m_CardData.level;
    s.enchant = card->m_CardData.enchant;
    s.enchantplus = card->m_CardData.enchantplus;
    s.fighting_power = card->m_CardData.fighting_power;
    s.support_type = type == eBATTLE_CARD_TYPE::SupportFriend ? eSUPPORTER_TYPE::Friend
                                                              : eSUPPORTER_TYPE::Mercenary;
  }
  if (list.empty()) return std::nullopt;
  return list;
}

// Copies the deck's marker history, or gives nullopt for a missing deck or an empty history.
// SendMarkerHistory relies on that to send nothing when no marker was used.
std::optional<std::vector<CS_MarerkUsedHistroyData>> Markers(const CardDeck* deck) {
  if (deck == nullptr || deck->mMarkUsedHistoryDataList.empty()) return std::nullopt;
  return deck->mMarkUsedHistoryDataList;
}

// The damage every enemy deck took, over all its cards' damage meters.
std::int32_t EnemyDamage(const Battle& battle) {
  // The sum runs in 64 bits and is limited once at the end, so it cannot wrap on the way. Two
  // meters of 1,500,000,000 add up to 3,000,000,000 and are reported as 2,147,483,647; a negative
  // sum is reported as 0.
  std::int64_t total = 0;
  for (const auto& deck : battle.mEnemyCardDeckList) {
    const auto meters = deck->CollectMeter(eCardMeterTypeFlag::Damage);
    // A deck can come back without meters; it then adds nothing to the sum.
    if (!meters) continue;
    for (const CardDeck::CardMeters& card : *meters) {
      for (const CardMeterBase* meter : card.meters) total += meter->GetDamage();
    }
  }
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(total, 0, std::numeric_limits<std::int32_t>::max()));
}

using battle_result::Unlock;

// Answer appears in no parameter and cannot be deduced, so each caller names both message types
// and just the handler's type is deduced. The request is moved along, and the handler gets the
// page together with the answer. The event dungeon and the first soul tower pass connectedOnly as
// true, the other callers here as false.
template <class Request, class Answer, class Handler>
void SendResult(PAGE_Battle& page, Request request, bool connectedOnly, Handler handler) {
  battle_result::Send<Request, Answer>(page, std::move(request), connectedOnly, std::move(handler));
}

// Builds the damage meter block that the crack boss, stack-damage and training popups show: the
// own decks, with the meters picked against the enemy decks by the meter type in the battle's
// config. It reads the live battle, so it has to run while the battle still exists.
std::optional<C_BattleDamageMeterDeckData> MyMeterDeck(const PAGE_Battle& page,
                                                       const Battle& battle) {
  return page.CreateBattleMaxDamageMeterDeck(
      DeckViews(battle.mMyCardDeckList),
      battle.GetOnlyMaxDamageMeterList(DeckViews(battle.mMyCardDeckList),
                                       DeckViews(battle.mEnemyCardDeckList),
                                       battle.mBattleConfig.battle_damage_meter_type));
}

// Sends the marker history as a message of its own. It is for ends without a finish request that
// could carry it: an event dungeon whose win condition is not met, and the crack boss.
void SendMarkerHistory(const Battle& battle) {
  const auto markers = Markers(battle.mPlayerCardDeck_1);
  if (!markers) return;
  C2G_MarkerUseHistory history;
  history.battle_mode = battle.mBattleMode;
  history.marker_used_history_list = *markers;
  PlayerNetwork::Send(history);
}

}  // namespace

// Counts the dead over all enemy decks of the battle, not just the one on the board: 3 dead in the
// first deck and 2 in the second give 5.
int PAGE_Battle::DefeatedEnemyCount() const {
  if (mBattle == nullptr) return 0;
  int dead = 0;
  for (const auto& deck : mBattle->mEnemyCardDeckList) dead += deck->GetDeadCount();
  return dead;
}

// Reports the end of the battle in the way its mode needs. True means the end is dealt with here,
// by a request whose answer opens the popup, by a popup opened at once or by leaving the page.
// False, for a missing battle or a mode not listed, leaves the end to the caller.
bool PAGE_Battle::ModeResultRequest(bool isWin, bool customWin, bool stepFailed,
                                    eBATTLE_FORCED_FINISHED_REASON reason) {
  if (mBattle == nullptr) return false;
  Battle& battle = *mBattle;
  const CardDeck* own = battle.mPlayerCardDeck_1;
  const CardDeck* lastBeaten = battle.GetLastDefeatEnemyDeck();
  switch (battle.mBattleMode) {
    case eBattleMode::EventDungeon: {
      PlayerEventDungeonData& events = PlayerEventDungeonData::Instance();
      int alive = own != nullptr ? own->GetAliveCount() : 0;
      const CardDeck* enemy = battle.mPlayerCardDeck_2;
      // When the step failed, the count of living cards comes from the event save on the enemy
      // deck instead of the own deck as it stands now. With nobody left alive and a save that
      // noted 3, the request reports 3.
      if (stepFailed && enemy != nullptr && enemy->mBattleEventSave)
        alive = enemy->mBattleEventSave->alive_player_card_count;
      const int defeated = DefeatedEnemyCount();
      // A failed step counts as won for the win condition and the stage record, while the battle
      // event's outcome below is still judged by isWin alone.
      const bool won = isWin || stepFailed;
      // The condition is checked here first, and the finish request goes out only when it is met.
      // The server's answer can still turn it down, which its handler shows as a defeat.
      if (events.CheckWinCondition(won, battle.DungeonIDN, alive, defeated)) {
        BattleData& data = BattleData::Instance();
        // Both records are written before the request is sent, so they already describe this stage
        // when the answer's popup opens.
        data.SetPrevBattleInfo(PrevBattleRecord(CardIdns(own, true)));
        data.SetPrevStageInfo(
            {battle.DungeonIDN, battle.DungeonStageIdx, battle.DungeonDifficulty, 0, won});
        C2G_EventDungeonBattleFinished request;
        request.dungeon_idn = battle.DungeonIDN;
        request.alive_card_count = alive;
        request.defeat_enemy_count = defeated;
        request.card_idn_list = CardIdns(own, true);
        request.battle_event_result =
            battle_verdict::BattleEventOutcome(battle, isWin,
                                               mPauseExitType == eBattlePauseMenuType::BattleExit)
                .result;
        request.marker_used_history_list = Markers(own);
        SendResult<C2G_EventDungeonBattleFinished, G2C_EventDungeonBattleFinishedAck>(
            *this, std::move(request), true,
            [](PAGE_Battle& page, const G2C_EventDungeonBattleFinishedAck& ack) {
              page.G2C_EventDungeonBattleFinishedAckHandler(ack);
            });
        return true;
      }
      SendMarkerHistory(battle);
      // A player who left through the pause menu gets no defeat popup; the page is left at once.
      if (mPauseExitType != eBattlePauseMenuType::Continue) {
        OnBattleFinished(-1, {});
        return true;
      }
      auto defeat = std::make_unique<Popup_EventDungeonDefeatProperty>();
      defeat->m_DungeonIDN = battle.DungeonIDN;
      defeat->m_StageIDX = static_cast<std::uint8_t>(battle.DungeonStageIdx);
      defeat->m_Callback = ScreenCallback(*this, &PAGE_Battle::OnBattleFinished);
      POPUP_BattleDefeat::OpenPopup(std::move(defeat));
      return true;
    }
    case eBattleMode::SoulTower: {
      // The request is filled before the outcome is looked at. It goes out after a win or a loss
      // on an enemy step below 2; a loss further up drops it and just leaves the page. The cleared
      // floor is the step of the last beaten enemy deck, or 0 when none was beaten.
      C2G_SoulTowerFinish request;
      request.soultower_key = PlayerSoulTowerData::Instance().SoulTowerKey();
      request.clear_floor = lastBeaten != nullptr ? lastBeaten->Step : 0;
      request.enemy_step = battle.CurrentEnemyStep();
      // A custom win counts as a win in this mode. The times come from the last beaten deck and
      // keep their defaults when there is none.
      if (isWin || customWin) {
        if (lastBeaten != nullptr) {
          request.clear_time_seconds = static_cast<float>(lastBeaten->BattleTime_PlayTotal);
          request.clear_activetime_seconds = static_cast<float>(lastBeaten->BattleTime_ActiveTotal);
          request.clear_time_include_pause_seconds =
              static_cast<float>(lastBeaten->BattleTime_PlayTotalIncludePause);
        }
        // Supporters are listed too here, unlike in the other requests of this method, which pass
        // true.
        request.card_idn_list = CardIdns(own, false);
        SendResult<C2G_SoulTowerFinish, G2C_SoulTowerFinishAck>(
            *this, std::move(request), true,
            [](PAGE_Battle& page, const G2C_SoulTowerFinishAck& ack) {
              page.G2C_SoulTowerFinishAckHandler(ack);
            });
      } else if (battle.CurrentEnemyStep() < 2) {
        // Lost on the first floor: the floor is still reported, then the page is left.
        SendResult<C2G_SoulTowerFinish, G2C_SoulTowerFinishAck>(
            *this, std::move(request), true, [](PAGE_Battle& page, const G2C_SoulTowerFinishAck&) {
              // This answer does not pass through G2C_SoulTowerFinishAckHandler, so the input lock
              // has to be released here before leaving.
              Unlock();
              page.OnBattleFinished(-1, {});
            });
      } else {
        OnBattleFinished(-1, {});
      }
      return true;
    }
    case eBattleMode::SoulTower2: {
      if (isWin) {
        C2G_SoulTower_2_BattleFinished request;
        // The battle carries the floor in its dungeon number in this mode.
        request.floor = battle.DungeonIDN;
        request.clear_time_seconds =
            lastBeaten != nullptr ? static_cast<float>(lastBeaten->BattleTime_PlayTotal) : 0.0f;
        if (own != nullptr) {
          request.all_card_count = static_cast<std::uint8_t>(own->CardCount());
          request.alive_card_count = static_cast<std::uint8_t>(own->GetAliveCount());
        }
        request.defeat_enemy_count = DefeatedEnemyCount();
        request.card_idn_list = CardIdns(own, true);
        request.support_card_short_list = SupportCards(own);
        request.marker_used_history_list = Markers(own);
        SendResult<C2G_SoulTower_2_BattleFinished, G2C_SoulTower_2_BattleFinishedAck>(
            *this, std::move(request), false,
            [](PAGE_Battle& page, const G2C_SoulTower_2_BattleFinishedAck& ack) {
              page.G2C_SoulTower_2_BattleFinishedAckHandler(ack);
            });
      } else {
        // A loss has a message of its own, with the reason but without times or card counts. Both
        // messages carry the marker history.
        C2G_SoulTower_2_BattleFailed request;
        request.floor = battle.DungeonIDN;
        request.reason = reason;
        request.marker_used_history_list = Markers(own);
        SendResult<C2G_SoulTower_2_BattleFailed, G2C_SoulTower_2_BattleFailedAck>(
            *this, std::move(request), false,
            [](PAGE_Battle& page, const G2C_SoulTower_2_BattleFailedAck& ack) {
              page.G2C_SoulTower_2_BattleFailedAckHandler(ack);
            });
      }
      return true;
    }
    // This mode sends no finish request from here. The popup opens at once from what the battle
    // and its board have gathered, so there is no answer to wait for and no lock to release.
    // m_IsDefeat is true when the player won.
    case eBattleMode::RaidGuildCrackBoss: {
      SendMarkerHistory(battle);
      auto result = std::make_unique<Popup_GuildCrackBossProperty>();
      result->m_RaidIdn = battle.DungeonIDN;
      result->m_IsDefeat = isWin;
      result->m_Damage = EnemyDamage(battle);
      result->m_RewardList = m_BattleUI->TakedHitDropRewardList();
      result->m_UserDamageMeterDeck = MyMeterDeck(*this, battle);
      result->m_Callback = ScreenCallback(*this, &PAGE_Battle::OnBattleFinished);
      POPUP_BattleResult::OpenPopup(std::move(result));
      return true;
    }
    case eBattleMode::GuildRaidBoss2:
    case eBattleMode::StackDmageRaid: {
      C2G_StackDamageRaidBattleFinish request;
      request.battle_key = battle.mBattleKey;
      request.season_index = battle.DungeonStageIdx;  // the set-up keeps the season there
      request.raid_idn = battle.DungeonIDN;
      request.total_damage = EnemyDamage(battle);
      // All enemy decks are searched for the raid boss. If several cards have that type the last
      // one sets boss_hp, and without one the field keeps its default.
      for (const auto& deck : battle.mEnemyCardDeckList) {
        for (const auto& card : deck->mCardList) {
          if (card->m_BattleCardType == eBATTLE_CARD_TYPE::RaidBoss) request.boss_hp = card->m_HP;
        }
      }
      request.reason = reason;
      request.marker_used_history_list = Markers(own);
      SendResult<C2G_StackDamageRaidBattleFinish, G2C_StackDamageRaidBattleFinishAck>(
          *this, std::move(request), false,
          [](PAGE_Battle& page, const G2C_StackDamageRaidBattleFinishAck& ack) {
            page.G2C_StackDamageRaidBattleFinishAckHandler(ack);
          });
      return true;
    }
    case eBattleMode::TrainingCenter: {
      C2G_TrainingCenterBattleFinish request;
      request.battle_key = battle.mBattleKey;
      // The season travels in the battle's stage index here, as in the stack-damage raids.
      request.season_index = battle.DungeonStageIdx;
      request.total_damage = EnemyDamage(battle);
      request.total_turn = battle.Turn_Total;
      request.deck_card_idns = CardIdns(own, true);
      request.reason = reason;
      request.marker_used_history_list = Markers(own);
      SendResult<C2G_TrainingCenterBattleFinish, G2C_TrainingCenterBattleFinishAck>(
          *this, std::move(request), false,
          [](PAGE_Battle& page, const G2C_TrainingCenterBattleFinishAck& ack) {
            page.G2C_TrainingCenterBattleFinishAckHandler(ack);
          });
      return true;
    }
    case eBattleMode::Duel:
    case eBattleMode::Duel2:
      return DuelResultRequest(isWin);
    default:
      return false;
  }
}

// ---- their answers ----

void PAGE_Battle::G2C_EventDungeonBattleFinishedAckHandler(
    const G2C_EventDungeonBattleFinishedAck& ack) {
  // The lock ends before either popup opens, since both need input. Each handler below starts in
  // the same way.
  Unlock();
  // The page's battle is preferred over the answer for the dungeon number. Without a battle the
  // answer's number is used, and the stage becomes 0.
  const std::int32_t dungeon = mBattle != nullptr ? mBattle->DungeonIDN : ack.dungeon_idn;
  const std::uint8_t stage =
      mBattle != nullptr ? static_cast<std::uint8_t>(mBattle->DungeonStageIdx) : 0;
  if (ack.is_win_condition_failed) {
    auto defeat = std::make_unique<Popup_EventDungeonDefeatProperty>();
    defeat->m_DungeonIDN = dungeon;
    defeat->m_StageIDX = stage;
    defeat->m_Callback = ScreenCallback(*this, &PAGE_Battle::OnBattleFinished);
    POPUP_BattleDefeat::OpenPopup(std::move(defeat));
    return;
  }
  // The decks are released on the way to the result only, after the dungeon and stage were read;
  // the defeat above returns before this.
  ReleaseDecks();
  auto result = std::make_unique<Popup_EventDungeonResultProperty>();
  result->m_DungeonIDN = dungeon;
  result->m_StageIDX = stage;
  const P_EventDungeonFinishData& finish = ack.finish_data;
  // The parts the server may leave out are copied only when present. Without experience m_ExpData
  // stays empty, and the panel then hides the gain instead of showing one of 0.
  if (finish.exp_data) result->m_ExpData = *finish.exp_data;
  if (finish.real_reward_list) result->m_RewardList = *finish.real_reward_list;
  if (finish.battle_event_reward_list)
    result->m_BattleEventRewardList = *finish.battle_event_reward_list;
  result->m_RewardApplyData = finish.reward_apply_data;
  result->m_Callback = ScreenCallback(*this, &PAGE_Battle::OnBattleFinished);
  POPUP_BattleResult::OpenPopup(std::move(result));
}

void PAGE_Battle::G2C_SoulTowerFinishAckHandler(const G2C_SoulTowerFinishAck& ack) {
  Unlock();
  auto result = std::make_unique<Popup_SoulTowerProperty>();
  // An answer without finished data still opens the popup, with floor and time at 0 and no
  // rewards, so the player is not left on a finished battle.
  if (ack.finished_data) {
    result->m_ClearFloor = ack.finished_data->last_clear_floor;
    result->m_TimeSeconds = ack.finished_data->last_clear_time_seconds;
    if (ack.finished_data->real_reward_list)
      result->m_RewardList = *ack.finished_data->real_reward_list;
    result->m_RewardApplyData = ack.finished_data->reward_apply_data;
  }
  result->m_Callback = ScreenCallback(*this, &PAGE_Battle::OnBattleFinished);
  POPUP_BattleResult::OpenPopup(std::move(result));
}

void PAGE_Battle::G2C_SoulTower_2_BattleFinishedAckHandler(
    const G2C_SoulTower_2_BattleFinishedAck& ack) {
  // The result popup takes input: the request's lock ends here rather than being taken again.
  Unlock();
  auto result =
      std::make_unique<Popup_SoulTower2Property>(ack.is_first_clear, ack.update_floor_data);
  if (ack.real_reward_list) result->m_RewardList = *ack.real_reward_list;
  result->m_RewardApplyData = ack.reward_apply_data;
  result->m_Callback = ScreenCallback(*this, &PAGE_Battle::OnBattleFinished);
  POPUP_BattleResult::OpenPopup(std::move(result));
}

void PAGE_Battle::G2C_SoulTower_2_BattleFailedAckHandler(
    const G2C_SoulTower_2_BattleFailedAck& /*ack*/) {
  Unlock();
  // The answer's content is not used; its arrival is what lets the page go on. After an exit by
  // the pause menu the page is left directly, otherwise the defeat popup comes first.
  if (mPauseExitType != eBattlePauseMenuType::Continue) {
    OnBattleFinished(0, {});
    return;
  }
  auto defeat = std::make_unique<Popup_SoulTower2DefeatProperty>(
      mBattle != nullptr ? mBattle->DungeonIDN : 0);
  defeat->m_Callback = ScreenCallback(*this, &PAGE_Battle::OnBattleFinished);
  POPUP_BattleDefeat::OpenPopup(std::move(defeat));
}

void PAGE_Battle::G2C_TrainingCenterBattleFinishAckHandler(
    const G2C_TrainingCenterBattleFinishAck& ack) {
  Unlock();
  auto result = std::make_unique<Popup_TrainingCenterProperty>();
  result->m_TotalDamage = ack.total_damage;
  result->m_TotalRanker = ack.total_ranker;
  result->m_CurrentRanking = ack.ranking;
  // The battle may be missing when the answer arrives. The popup then opens with the server's
  // damage and rankings but without the mode and the damage meters.
  if (mBattle != nullptr) {
    result->m_BattleMode = mBattle->mBattleMode;
    result->m_UserDamageMeterDeck = MyMeterDeck(*this, *mBattle);
  }
  result->m_Callback = ScreenCallback(*this, &PAGE_Battle::OnBattleFinished);
  POPUP_BattleResult::OpenPopup(std::move(result));
}

void PAGE_Battle::G2C_StackDamageRaidBattleFinishAckHandler(
    const G2C_StackDamageRaidBattleFinishAck& ack) {
  // The request's lock would outlast the popup: it ends here.
  Unlock();
  auto result = std::make_unique<Popup_StackDamageRaidProperty>();
  result->m_IsBossKill = ack.is_boss_kill;
  result->m_Damage = ack.total_damage;
  if (ack.reward_list) result->m_RewardList = *ack.reward_list;
  // Damage, kill and rewards are the server's figures. The mode, the raid number and the meters
  // are known only to the battle, so they are left out when it is missing.
  if (mBattle != nullptr) {
    result->m_BattleMode = mBattle->mBattleMode;
    result->m_RaidIDN = mBattle->DungeonIDN;
    result->m_UserDamageMeterDeck = MyMeterDeck(*this, *mBattle);
  }
  result->m_Callback = ScreenCallback(*this, &PAGE_Battle::OnBattleFinished);
  POPUP_BattleResult::OpenPopup(std::move(result));
}
