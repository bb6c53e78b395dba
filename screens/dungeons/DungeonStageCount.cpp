/*
 * Works out how many plays a dungeon stage has left today, then acts on taps of its ready and
 * sweep buttons. Check takes a snapshot of the player models, and the button handlers and Show
 * work from that copy, so it has to be taken again once a play, a reset or a new day changes the
 * counts. A tap either goes straight on, asks for a priced item in a popup, or ends in a toast.
 * Requests lock the input until their answer arrives, and a sweep also records the account's state
 * beforehand in BattleData for its result.
 */
#include "screens/dungeons/DungeonStageCount.h"

#include <algorithm>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "battle/engine/BattleData.h"
#include "data/DungeonInfoManager.h"
#include "data/DungeonStageInfo.h"
#include "kvl/data/EnumNames.h"
#include "kvl/data/Format.h"
#include "net/messages/DungeonMessages.h"
#include "player/PlayerCardData.h"
#include "player/PlayerData.h"
#include "player/PlayerDungeonData.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerUiPort.h"
#include "player/SaveData.h"
#include "screens/dungeons/DungeonResultPort.h"
#include "ui/POPUP_Message.h"
#include "ui/PlayerPort.h"

namespace {

// Without an alarm manager the message is dropped, so callers need no check of their own.
void Toast(std::string_view key) {
  if (AlarmManager* alarms = AlarmManager::Instance()) alarms->Show(key);
}

}  // namespace

// The later time goes first into CalcDays. Check uses this to drop old counts and NeedsRecheck to
// spot an outdated snapshot, so both follow the same day boundary.
bool DungeonDayPassed(KVL::DateTime earlier, KVL::DateTime now) {
  return TolvTime::CalcDays(now, earlier) >= 1;
}

// Fields are filled in an order that matters: the limit and today's plays must be known before
// Limited and UsedUp can be asked, and those decide the plays left and the price. A stage without
// a record keeps zero stars, plays and resets.
DungeonStageCount DungeonStageCount::Check(ePORTAL_CONTENS contents, int32_t dungeon, uint8_t stage,
                                           eDUNGEON_DIFFICULTY difficulty, KVL::DateTime now) {
  DungeonStageCount c;
  c.contents = contents;
  c.dungeon = dungeon;
  c.stage = stage;
  c.difficulty = difficulty;
  c.checkedAt = now;
  PlayerDungeonData& model = PlayerDungeonData::Instance();
  // Besides the limit it returns, this call supplies sweepMax and the two price lists. An absent
  // playReq or resetReq means that way of going on is not offered.
  c.limit = model.GetDungeonDifficultyDailyMax(contents, dungeon, difficulty, c.sweepMax, c.playReq,
                                               c.resetReq);
  if (const CS_WorldDungeonStageData* record = model.GetStageData(dungeon, stage, difficulty)) {
    // Stars are kept whatever the day, while plays and resets count only if the stage was last
    // started today. With 3 plays recorded yesterday, plays stays 0.
    c.stars = record->result_star;
    if (!DungeonDayPassed(record->last_stage_start_check_time, now)) {
      c.plays = record->daily_play_count;
      c.resets = record->daily_reset_count;
    }
  }
  // Called even for a limited stage, where the sweep count is replaced just below, because it also
  // supplies ticketsPerSweep.
  c.sweepCount = model.GetNormalSweepCount(contents, dungeon, difficulty, c.ticketsPerSweep);
  if (c.Limited()) {
    // With a limit of 3 and 1 play, 2 are left and 2 sweeps are offered. Plays can exceed the
    // limit through priced plays, so the sweep count is held at 0 or more. An unlimited stage has
    // sweepMax as its plays left.
    c.left = c.limit - c.plays;
    c.sweepCount = std::max(c.limit - c.plays, 0);
  } else {
    c.left = c.sweepMax;
  }
  if (c.UsedUp()) {
    const PlayerData& account = PlayerData::Instance();
    // A priced play comes before a priced reset: when playReq is set, resetReq is not looked at,
    // even if no price is found.
    if (c.playReq) {
      c.left = 0;
      // The price depends on which extra play this is, counted from 1. With a limit of 3, the play
      // after 3 plays is extra play 1, and after 5 plays it is extra play 3.
      c.readyCost = account.FindRequireItem(c.playReq, c.plays - c.limit + 1);
    } else if (c.resetReq) {
      // Resets are counted from 1 too: with none made today, the price is that of the first reset.
      c.readyCost = account.FindRequireItem(c.resetReq, c.resets + 1);
      c.readyCostIsReset = c.readyCost.has_value();
    }
  }
  return c;
}

bool DungeonStageCount::NeedsRecheck(KVL::DateTime now) const {
  // A default-made count still holds MinValue and is never reported as outdated, since there is no
  // check to repeat.
  return checkedAt != KVL::DateTime::MinValue() && DungeonDayPassed(checkedAt, now);
}

std::string DungeonStageCount::ReadyText() const {
  std::string text = GlobalData::GetLocalizeText("PAGE_WorldDungeonMap_StageReadyBtn");
  // With a limit of 3 and 1 play made, the caption ends in " (2/3)"; an unlimited stage shows the
  // caption alone.
  if (Limited()) text += KVL::Format(" ({0}/{1})", left, limit);
  return text;
}

std::string DungeonStageCount::ReadyCostCaption() const {
  return GlobalData::GetLocalizeText(readyCostIsReset ? "PAGE_WorldDungeonMap_StageReadyResetBtn"
                                                      : "PAGE_WorldDungeonMap_StageReadyBtn");
}

// The checks run in order: deck, then free plays, then price. SP is tested here only for a free
// play; a used-up stage goes to the price popups without looking at useSP.
void DungeonStageReady::OnReadyClicked() const {
  if (!deckHasCard) {
    Toast("PAGE_WorldDungeonMap_StageDeckIsEmpty");
    return;
  }
  PlayerData& account = PlayerData::Instance();
  if (!count.UsedUp()) {
    if (account.IsEnoughPoint(ePOINT_TYPE::SP, useSP,
                              ePointMixDisableContents::WorldDungeonEnter)) {
      if (go) go(std::nullopt);
    } else {
      PlayerUiPort::Get().OpenPurchaseSP({});
    }
    return;
  }
  // Shared by the priced play and the priced reset. The action runs only after two confirmations:
  // button 1 in the popup, then a value of 1 from CheckEnoughReward. The callbacks hold copies of
  // the cost and the action because they run after this function has returned.
  const auto confirm = [](const char* key, CS_RewardData cost,
                          std::function<void(CS_RewardData)> then) {
    POPUP_Message::OpenNoYesPopup(GlobalData::GetLocalizeText(key), &cost,
                                  [cost, then](int button, const ValueArray&) {
                                    if (button != 1) return;
                                    const bool enough = PlayerData::Instance().CheckEnoughReward(
                                        cost,
                                        [cost, then](int confirmed) {
                                          if (confirmed == 1) then(cost);
                                        },
                                        ePointMixDisableContents::WorldDungeonEnter, false);
                                    if (!enough)
                                      Toast("PAGE_WorldDungeonMap_StageNotEnoughEnterAlarm");
                                  });
  };
  if (count.playReq) {
    // The price is looked up again at the tap instead of taken from readyCost. If none is found,
    // control falls through to the toast at the end.
    if (const auto cost = account.FindRequireItem(count.playReq, count.plays - count.limit + 1)) {
      auto proceed = go;
      confirm("PAGE_WorldDungeonMap_StageNotEnoughRequireConfirm", *cost,
              [proceed](CS_RewardData item) {
                if (proceed) proceed(item);
              });
      return;
    }
  } else if (count.resetReq) {
    if (const auto cost = account.FindRequireItem(count.resetReq, count.resets + 1)) {
      C2G_DungeonStagePlayCountReset request;
      request.battle_mode = mode;
      request.dungeon_idn = count.dungeon;
      request.stage_idx = count.stage;
      request.difficulty = count.difficulty;
      // Copied into a local so that the callbacks hold the function itself and not this object,
      // which may be gone when the answer comes.
      auto again = recheck;
      confirm("PAGE_WorldDungeonMap_StageResetCountConfirm", *cost,
              [request, again](CS_RewardData item) mutable {
                // The item type is known only once the player has confirmed, so the captured
                // request is completed here; that is why the lambda is mutable.
                request.selected_req_item_type = item.reward_type;
                if (GameMain* main = GameMain::Instance()) main->LockInput();
                const bool sent = PlayerNetwork::SendAwaited<C2G_DungeonStagePlayCountReset,
                                                             G2C_DungeonStagePlayCountResetAck>(
                    request, [again](const G2C_DungeonStagePlayCountResetAck&) {
                      if (GameMain* main = GameMain::Instance()) main->UnlockInput();
                      if (again) again();
                    });
                // A request that was not sent gets no answer to unlock the input, so the lock is
                // released here.
                if (!sent) {
                  if (GameMain* main = GameMain::Instance()) main->UnlockInput();
                }
              });
      return;
    }
  }
  // Reached when the plays are used up and neither list gives a price.
  Toast("PAGE_WorldDungeonMap_StageNotEnoughEnterAlarm");
}

void DungeonStageReady::OnStageReady(eBattleMode mode, int32_t dungeon, uint8_t stage,
                                     eDUNGEON_DIFFICULTY difficulty,
                                     const std::optional<CS_RewardData>& req_item,
                                     ValueArray parameters) {
  // The selection is stored before LoadPage so that the next page can read it from the models. A
  // stage without a record counts as 0 stars.
  BattleData::Instance().LAST_PAGE_ENTER_BATTLE = "PAGE_WorldDungeonMap";
  PlayerDungeonData& model = PlayerDungeonData::Instance();
  model.LAST_SELECTED_DUNGEON_IDN = dungeon;
  model.LAST_SELECTED_STAGE_IDX = stage;
  model.LAST_SELECTED_DIFFICULTY = difficulty;
  model.LAST_SELECTED_REQ_ITEM = req_item;
  const CS_WorldDungeonStageData* record = model.GetStageData(dungeon, stage, difficulty);
  model.LAST_SELECTED_STAGE_STARS = record != nullptr ? record->result_star : 0;
  (void)mode;
  if (GameMain* main = GameMain::Instance()) main->LoadPage("PAGE_Support", std::move(parameters));
}

// The limit refusal has a text key of its own; other refusals use the enum value's name as the
// key.
std::string DungeonStageSweep::RefusalKey(eWorldDungeonStageStartAckResult result) {
  if (result == eWorldDungeonStageStartAckResult::Success) return {};
  if (result == eWorldDungeonStageStartAckResult::StageLimitCount)
    return "POPUP_BattleResult_NotEnoughPlayCount";
  return std::string(KVL::EnumText::ToString(result));
}

void DungeonStageSweep::OnSweepOnce() const {
  // The final false asks for a single sweep, where OnSweepMany passes true. A result below 1 stops
  // here without a toast from this method.
  const int32_t n = PlayerDungeonData::Instance().CheckSweepTicket(
      count.contents, count.dungeon, count.stage, count.difficulty, count.stars, count.left, false);
  if (n < 1) return;
  if (!count.UsedUp()) {
    UseSweepTicket(n, eREWARD_TYPE::None);
    return;
  }
  // Only a priced play can extend a sweep. A stage that offers just a reset gets the toast, as the
  // reset belongs to the ready button.
  const auto cost = count.playReq ? PlayerData::Instance().FindRequireItem(
                                        count.playReq, count.plays - count.limit + 1)
                                  : std::nullopt;
  if (!cost) {
    Toast("PAGE_WorldDungeonMap_StageNotEnoughEnterAlarm");
    return;
  }
  // The popup's callback keeps copies of this object and of the price, since both may be gone when
  // the button is pressed. Capturing the reference by value copies the reward itself.
  const DungeonStageSweep self = *this;
  const CS_RewardData& price = *cost;
  POPUP_Message::OpenNoYesPopup(
      GlobalData::GetLocalizeText("PAGE_WorldDungeonMap_StageNotEnoughRequireConfirm"), &price,
      [self, price, n](int button, const ValueArray&) {
        if (button != 1) return;
        const bool enough = PlayerData::Instance().CheckEnoughReward(
            price,
            [self, price, n](int confirmed) {
              if (confirmed == 1) self.UseSweepTicket(n, price.reward_type);
            },
            ePointMixDisableContents::WorldDungeonEnter, false);
        if (!enough) Toast("PAGE_WorldDungeonMap_StageNotEnoughEnterAlarm");
      });
}

void DungeonStageSweep::OnSweepMany() const {
  // With no plays left this button does nothing, so no priced item is ever sent from here.
  if (count.left < 1) return;
  const int32_t n = PlayerDungeonData::Instance().CheckSweepTicket(
      count.contents, count.dungeon, count.stage, count.difficulty, count.stars, count.left, true);
  if (n > 0) UseSweepTicket(n, eREWARD_TYPE::None);
}

// The account and deck must be recorded before the request goes out, because the sweep's answer
// can change them and the result compares against the old values.
void DungeonStageSweep::UseSweepTicket(int32_t n, eREWARD_TYPE req_item) const {
  GameMain* main = GameMain::Instance();
  if (main != nullptr) main->LockInput();
  PlayerDungeonData& dungeon = PlayerDungeonData::Instance();
  SaveUserData& save = SaveData::Instance();
  const int32_t runes = dungeon.GetStageRuneCount(count.dungeon, count.stage);
  // A sweep pays the sweep-discounted cost of each play.
  int32_t sp = 0;
  if (const DungeonStageInfo* row =
          DungeonInfoManager::Instance().GetStageInfo(count.dungeon, count.stage)) {
    sp = row->GetUseSP(eGameBuffType::DungeonSweepSPDiscount, count.difficulty);
  }
  // The account and the deck's cards as they were, for the result's gauges.
  const PlayerData& player = PlayerData::Instance();
  BattleData& battle = BattleData::Instance();
  BattleData::PrevBattleInfo info;
  info.m_BattleMode = mode;
  info.m_AccountLevel = player.AccountLevel();
  info.m_AccountExp = player.AccountExp();
  info.m_AccountMaxSP = player.GetMaxPoint(ePOINT_TYPE::SP);
  info.m_AccountExpAmount = player.GetAccountNextLevelExpAmount();
  info.m_StageRuneCount = runes;
  // SP is recorded as it will be after paying: 48 SP with 3 sweeps at 6 each gives 30. Without a
  // stage row the cost is 0 and SP stays as it is.
  info.m_AccountNowSP = player.GetPoint(ePOINT_TYPE::SP) - n * sp;
  PlayerCardData& cards = PlayerCardData::Instance();
  // A missing deck leaves the card list empty, and deck entries without an owned card are skipped.
  if (const CS_CardDeckData* deck = cards.GetCardDeck(save.LastSelectedCardDeckIdx())) {
    for (const int32_t idn : deck->CollectCardIDNs()) {
      if (const CS_CardData* card = cards.GetCard(idn))
        info.m_BattleCardList.push_back(BattleData::PrevBattleCardData::Of(*card));
    }
  }
  battle.SetPrevBattleInfo(info);
  BattleData::PrevStageInfo stage;
  stage.m_DungeonIdn = count.dungeon;
  stage.m_StageIdx = count.stage;
  stage.m_Difficulty = count.difficulty;
  stage.m_RuneCount = runes;
  // Recorded as a win before the server has answered; a refusal clears the record again.
  stage.m_IsWin = true;
  battle.SetPrevStageInfo(stage);
  C2G_WorldDungeonSweepDirect request;
  request.contents = count.contents;
  request.dungeon_idn = count.dungeon;
  request.difficulty = count.difficulty;
  request.last_selected_deck_idx = save.LastSelectedCardDeckIdx();
  request.selected_require_item = req_item;
  CS_WorldDungeonSweepData entry;
  entry.stage_idx = count.stage;
  entry.sweep_count = n;
  request.sweep_stage_list.push_back(entry);
  // The answer's callback uses these copies and not this object, which may not live until then.
  auto finished = done;
  const eBattleMode mode = this->mode;
  const int32_t dungeon_idn = count.dungeon;
  const bool sent =
      PlayerNetwork::SendAwaited<C2G_WorldDungeonSweepDirect, G2C_WorldDungeonSweepDirectAck>(
          request, [finished, mode, dungeon_idn](const G2C_WorldDungeonSweepDirectAck& ack) {
            if (GameMain* main = GameMain::Instance()) main->UnlockInput();
            // A refusal drops both records, so no later result can show a battle that did not
            // happen, and still runs done so the screen can refresh.
            if (ack.result != eWorldDungeonStageStartAckResult::Success) {
              BattleData::Instance().ClearPrevBattleInfo();
              BattleData::Instance().mPrevStageInfo.reset();
              Toast(RefusalKey(ack.result));
              if (finished) finished();
              return;
            }
            SaveData::Instance().set_LastSelectedCardDeckIdx(ack.deck_idx);
            // The sweep's result popup belongs to the battle-result screens; its close ends the
            // sweep.
            auto closed = [finished, dungeon_idn](int, const ValueArray&) {
              // Cleanup waits for the close because the result popup may still read the records
              // while it is open.
              SaveData::Instance().set_LastPlayedDungeonIDN(dungeon_idn);
              BattleData::Instance().ClearPrevBattleInfo();
              BattleData::Instance().mPrevStageInfo.reset();
              if (finished) finished();
            };
            DungeonResultPort::SweepResult result;
            result.mode = mode;
            result.exp = ack.exp_simulation_data;
            result.accountLevel = ack.apply_account_exp_data.account_level_data;
            result.rewards = ack.reward_list.value_or(std::vector<CS_RewardData>{});
            result.applyData = ack.reward_apply_data;
            result.deckIdx = ack.deck_idx;
            result.applyKey = ack.apply_key;
            result.closed = closed;
            // If no result popup could be opened, closed is called directly so that the cleanup
            // and done still run. The result holds its own copy, so the local one stays usable
            // after the move.
            if (!DungeonResultPort::Get().OpenSweepResult(std::move(result))) closed(-1, {});
          });
  if (!sent && main != nullptr) main->UnlockInput();
}

// The labels and buttons are used without a check and must be bound; only the cost icon and the
// buff tip may be missing.
void DungeonStageButtons::Show(const DungeonStageCount& count) const {
  m_SweepTicketCount->set_text(std::to_string(PlayerData::Instance().DungeonSweepTicket()));
  const char* title = "PAGE_WorldDungeonMap_StageSweepCountTitle";
  m_SweepOnceTitle->set_text(GlobalData::GetLocalizeText(title, 1));
  m_SweepTicketPerOnce->set_text(KVL::Format("x{0}", count.ticketsPerSweep));
  m_SweepMultiTitle->set_text(GlobalData::GetLocalizeText(title, count.sweepCount));
  // The total for all offered sweeps: 4 sweeps at 2 tickets each show "x8".
  m_SweepTickerPerMulti->set_text(KVL::Format("x{0}", count.sweepCount * count.ticketsPerSweep));
  m_SweepOnce->set_isEnabled(count.sweepCount >= 1);
  m_SweepMulti->set_isEnabled(count.sweepCount >= 1);
  if (count.readyCost) {
    m_ReadyBtnText->set_text(count.ReadyCostCaption());
    m_ReadyCostText->set_text(KVL::Format("-{0}", count.readyCost->reward_count));
  } else {
    m_ReadyBtnText->set_text(count.ReadyText());
    m_ReadyCostText->set_text(std::string());
  }
  // Without a price the icon keeps its last picture and is hidden by an alpha of 0, so the alpha
  // must be set on both paths.
  if (UIIcon* icon = m_ReadyCostIcon.get()) {
    if (count.readyCost) icon->SetupRewardIcon(&*count.readyCost);
    icon->SetAlpha(count.readyCost ? 1.0f : 0.0f);
  }
  if (UIGameBuffTip* tip = m_SweepGameBuffTip.get()) {
    std::vector<CS_GameBuffData> buffs =
        PlayerPort::Get().GetBuff(eGameBuffType::DungeonSweepSPDiscount);
    // The tip is unset when no discount is active, or one from an earlier call would stay on
    // screen.
    if (buffs.empty()) {
      tip->UnSet();
    } else {
      tip->Setup(m_SweepTicketCount.get(), 0, true, std::move(buffs));
    }
  }
}
