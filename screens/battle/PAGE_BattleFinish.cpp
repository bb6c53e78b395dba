// The battle's end on the page: the finishing routine that decides it and presents it, the mode's
// result request or popup, the answers that open the result popups, the meter decks they show
// and the way out of the page.
#include <algorithm>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "app/ShellChatPort.h"
#include "base/GlobalData.h"
#include "battle/engine/BattleData.h"
#include "battle/engine/Card.h"
#include "battle/engine/CardDeck.h"
#include "data/DungeonInfoManager.h"
#include "data/DungeonStageInfo.h"
#include "data/DungeonStepInfo.h"
#include "engine/core/Log.h"
#include "engine/ui/TweenAlpha.h"
#include "framework/core/WaitEventDelegate.h"
#include "net/dispatch/Network.h"
#include "net/messages/DungeonMessages.h"
#include "net/messages/EnumInfo.h"
#include "net/messages/PlatformMessages.h"
#include "player/PlayerCardData.h"
#include "player/PlayerData.h"
#include "player/PlayerDungeonData.h"
#include "player/PlayerEventDungeonData.h"
#include "player/SaveData.h"
#include "player/SaveUserData.h"
#include "screens/battle/PAGE_Battle.h"
#include "screens/battle/PAGE_BattleResultSend.h"
#include "screens/battle/PAGE_BattleRuntime.h"
#include "screens/battle/PAGE_BattleVerdict.h"
#include "screens/battle_hud/UIBattle_Card.h"
#include "screens/battle_hud/UIBattle_Command.h"
#include "screens/battle_hud/UIBattle_Deck.h"
#include "screens/battle_hud/UIBattle_UI.h"
#include "screens/battle_hud/UIBattle_UIRaidMode.h"
#include "screens/home/HomeEffectPort.h"
#include "screens/results/POPUP_BattleDefeat.h"
#include "screens/results/POPUP_BattleResult.h"
#include "screens/results/PopupBattleDefeatProperty.h"
#include "screens/results/PopupBattleResultProperty.h"
#include "screens/results/ResultAnswerCheck.h"
#include "ui/DialoguePort.h"
#include "ui/POPUP_Message.h"
#include "ui/PopupManager.h"
#include "ui/SoundPort.h"

namespace {

constexpr const char* kVictorySound = "UI_Victory";
constexpr const char* kDefeatSound = "UI_Defeat";

// Used when the finish request is built, to pick out the borrowed card in the player's deck.
bool IsSupportCardType(eBATTLE_CARD_TYPE type) {
  return type == eBATTLE_CARD_TYPE::SupportFriend || type == eBATTLE_CARD_TYPE::SupportGM ||
         type == eBATTLE_CARD_TYPE::SupportMercenary ||
         type == eBATTLE_CARD_TYPE::SupportGuildFriend;
}

// The returned pointers are borrowed: order and null entries are kept, and they stay valid no
// longer than the decks in the source list.
std::vector<CardDeck*> Views(const std::vector<std::unique_ptr<CardDeck>>& decks) {
  std::vector<CardDeck*> views;
  for (const auto& deck : decks) views.push_back(deck.get());
  return views;
}

// A finish answer the result popup cannot show is the server's error: its message box leads to
// the main lobby, as the result's own lobby button does.
void RefuseResultAnswer(PAGE_Battle& page, const char* answer, const std::string& problem) {
  engine::Log::Error(std::string("PAGE_Battle: the server's ") + answer +
                     " is refused: " + problem);
  // The box may be answered after the page is gone, so the callback holds a reference and looks it
  // up again instead of capturing the page itself.
  engine::Ref<PAGE_Battle> self(page);
  POPUP_Message::OpenPopup(GlobalData::GetLocalizeText("COMMON_ERROR_None"),
                           POPUP_Message::OkButton(), [self](int, const ValueArray&) {
                             // The marker has to be emptied before OnBattleFinished runs:
                             // ReturnPage reads it there and turns an empty one into PAGE_Main.
                             // Both resets happen even if the page no longer lives.
                             BattleData::Instance().LAST_PAGE_ENTER_BATTLE.clear();
                             BattleData::Instance().mLoopBattle = false;
                             if (PAGE_Battle* live = self.get()) live->OnBattleFinished(-1, {});
                           });
}

}  // namespace

// ---- the decision ----

namespace battle_verdict {

// The owner index stands for the side that went down, so a locally run battle is won when that is
// not the own side. A server run also needs 255 in one of the two indexes. With own index 0, owner
// 1 and target 0 is a win locally but not in a server run; owner 1 and target 255 is a win in
// both.
bool IsWin(bool serverRun, int ownerIndex, int targetIndex, int ownIndex) {
  if (!serverRun) return ownerIndex != ownIndex;
  return (ownerIndex == 255 || targetIndex == 255) && ownerIndex != ownIndex;
}

// Works on the inputs alone and touches no page state. isWin is the plain outcome; customWin is a
// second flag by which some modes earn the victory presentation without having won. The two are
// kept apart because the end step receives both.
Verdict Decide(const Inputs& in) {
  Verdict v;
  v.isWin = IsWin(in.serverRun, in.ownerIndex, in.targetIndex, in.ownIndex);
  const bool exited = in.pauseExit == PAGE_Battle::eBattlePauseMenuType::BattleExit;
  switch (in.mode) {
    case eBattleMode::Arena:
    case eBattleMode::ArenaLab:
      // IsWin looks at the indexes alone, so a draw whose owner is the other side would count as a
      // win without this.
      if (in.isDraw) v.isWin = false;
      break;
    case eBattleMode::EventDungeon:
      // Both parts are needed: one defeated enemy is enough, but only in a dungeon that has the
      // time-defeat win condition.
      v.customWin = in.defeatedEnemies > 0 && in.timeDefeatWin;
      break;
    case eBattleMode::SoulTower:
      // Falling at enemy step 2 or later still counts as a custom win. Falling at step 1 does not,
      // and neither does leaving through the pause menu at step 5.
      v.customWin = !exited && in.enemyStep >= 2;
      break;
    case eBattleMode::RaidGuildCrackBoss:
      v.customWin = in.reason != eBATTLE_FORCED_FINISHED_REASON::CrackBossSeasonFinished;
      break;
    case eBattleMode::GuildRaidBoss2:
    case eBattleMode::StackDmageRaid:
    case eBattleMode::TrainingCenter:
      // These modes get the victory presentation whatever isWin says; isWin itself is left as
      // computed.
      v.customWin = true;
      break;
    default:
      break;
  }
  return v;
}

// Reports isWin and not customWin, so a training battle can read "lose" here while the page plays
// the victory effect.
std::string DecidedLine(eBattleMode mode, bool isWin, int turns) {
  return "battle: " + ToName(mode) + (isWin ? " win" : " lose") + " turns=" + std::to_string(turns);
}

// An empty result tells OnBattleFinished to load no page. Simulation is the one mode that gives
// it, since the other branches replace an empty marker with a page name.
std::string ReturnPage(eBattleMode mode, const std::string& lastPage) {
  switch (mode) {
    case eBattleMode::Prolog:
      return "PAGE_Prolog";
    case eBattleMode::Simulation:
      return "";
    case eBattleMode::WorldDungeon:
    case eBattleMode::HeavenialDungeon: {
      // The pages a dungeon battle goes back to; the empty marker, like any other, is the main
      // page.
      static constexpr std::string_view kReturns[] = {
          "PAGE_WorldDungeonMap",    "PAGE_WorldDungeonMap_Retry", "PAGE_Support",
          "PAGE_CardBook",           "PAGE_CardManagement",        "PAGE_Inventory",
          "PAGE_CardPieceManagement"};
      // A marker that is not listed falls through to PAGE_Main. PAGE_WorldDungeonMap_Retry is
      // returned unchanged because OnBattleFinished tests for that name to start its relay.
      for (std::string_view page : kReturns) {
        if (lastPage == page) return lastPage;
      }
      return "PAGE_Main";
    }
    default:
      return lastPage.empty() ? "PAGE_Main" : lastPage;
  }
}

}  // namespace battle_verdict

// A snapshot of account and cards for the result screen to compare against. It must be taken
// before the finish request goes out, while the player data still holds the old values.
BattleData::PrevBattleInfo PAGE_Battle::PrevBattleRecord(
    const std::vector<std::int32_t>& cardIdns) const {
  const PlayerData& player = PlayerData::Instance();
  BattleData::PrevBattleInfo prev;
  prev.m_BattleMode = mBattle != nullptr ? mBattle->mBattleMode : eBattleMode::_None_;
  prev.m_AccountLevel = player.AccountLevel();
  prev.m_AccountExp = player.AccountExp();
  prev.m_AccountNowSP = player.GetPoint(ePOINT_TYPE::SP);
  prev.m_AccountMaxSP = player.GetMaxPoint(ePOINT_TYPE::SP);
  prev.m_AccountExpAmount = player.GetAccountNextLevelExpAmount();
  // The cards as they were before the result's experience, for its gauges.
  for (const std::int32_t idn : cardIdns) {
    const CS_CardData* card = PlayerCardData::Instance().GetCard(idn);
    // Cards the player no longer holds are skipped, so the list can be shorter than cardIdns and
    // its positions need not line up with it.
    if (card == nullptr) continue;
    prev.m_BattleCardList.push_back(BattleData::PrevBattleCardData::Of(*card));
  }
  return prev;
}

void PAGE_Battle::ReleaseDecks() {
  for (const auto& deck : m_CardDecks) {
    if (deck) deck->ReleaseAll();
  }
}

void PAGE_Battle::CloseBattleChat() {
  // The end's presentation is not covered by the chat: its window closes, then its quick popup.
  ShellChatPort& chat = ShellChatPort::Get();
  if (chat.IsChattingShow()) chat.ChattingOpen(false, false, 0);
  if (PopupManager* popups = PopupManager::Instance())
    popups->CloseCurrentPopupByName("POPUP_ChattingMacro");
}

// Does nothing when the player has switched vibration off in the saved settings.
void PAGE_Battle::Vibrate() {
  if (!SaveData::Instance().Vibration()) return;
  if (GameMain* main = GameMain::Instance()) main->DeviceVibrate();
}

// Loads the effect first and then plays it. The returned time is what the finishing routine adds
// to its wait, so that it does not go on before the effect has run.
float PAGE_Battle::PlayEndEffect(const char* id) {
  EffectInfo info;
  info.m_ID = id;
  info.m_EffectType = eBattleEffectType::UI_UnderTop;
  LoadBattleEffect(info);
  return HomeEffectPort::Get().PlayEffectAllTimed(id, nullptr, 1.0f);
}

// Returns null whenever no stage talk applies: no battle, another region, another mode, a looping
// battle or an unknown stage. Both talk routines read null as scene 0.
const DungeonStepInfo* PAGE_Battle::StageTalkStep() const {
  // The regions with stage talks show the stage's scenes, unless looping.
  if (mBattle == nullptr || !GlobalData::IsGlobal({eGlobalType::WL, eGlobalType::CN})) return {};
  const eBattleMode mode = mBattle->mBattleMode;
  if (mode != eBattleMode::WorldDungeon && mode != eBattleMode::HeavenialDungeon) return {};
  if (BattleData::Instance().mLoopBattle) return {};
  const DungeonStageInfo* stage =
      DungeonInfoManager::Instance().GetStageInfo(mBattle->DungeonIDN, mBattle->DungeonStageIdx);
  return stage != nullptr ? stage->GetStepInfo(mBattle->DungeonDifficulty) : nullptr;
}

// A scene number of 0 or less means the stage has no talk, and the task then ends without waiting.
// The finishing routine passes true for its whole victory branch, which custom wins also take.
engine::Task PAGE_Battle::StageSceneTalk(bool win) {
  const DungeonStepInfo* step = StageTalkStep();
  const int scene = step == nullptr ? 0 : win ? step->BattleWinScene : step->BattleLoseScene;
  if (scene > 0) co_await TalkAndWait(scene, true);
}

engine::Task PAGE_Battle::StageBeginTalk() {
  const DungeonStepInfo* step = StageTalkStep();
  const int scene = step == nullptr ? 0 : step->BattleBeginScene;
  if (scene > 0) co_await TalkAndWait(scene, true);
}

// Runs in a fixed order: shut the input, decide the outcome from the finish action, let the decks
// finish and clear, play the victory or defeat, then hand over to BattleFinishedEndStep. It
// suspends several times on the way, so the input is shut and the outcome fixed before the first
// co_await.
engine::Task PAGE_Battle::Process_BattleFinished(ActionRoutine* routine) {
  RoutineBegin(routine);
  const BattleAction& action = *routine->action;
  BattleData::Instance().UpdateBattleTimeScale(false);
  CloseBattleChat();
  m_BattleUI->HideBattleCardInfo();
  m_BattleUI->SetBattleCardInfoEnabled(false);
  m_BattleUI->SetBattleUIStarted(false);
  // Clicks, the battle clock, the active card and any pending automatic shot are all stopped here,
  // because the page stays on screen while the routine waits.
  mBattleClickEnable = false;
  mTimePause = true;
  mActiveCard = nullptr;
  mPendingAutoFire = false;
  // The finish action reuses general fields: intValue holds the forced-finish reason, floatValue
  // the total play time and skill_invalid the draw flag.
  const auto reason = static_cast<eBATTLE_FORCED_FINISHED_REASON>(action.intValue);
  // Borrowed from the routine, which gives the delegate up near the end; this pointer must not be
  // used after that release.
  WaitEventDelegate* wait = routine->wait.get();
  BattleCameraMoveReset(0.5f);
  m_BattleUI->SetAlphaUIMode(1.0f);
  battle_verdict::Verdict verdict;
  battle_verdict::EventOutcome events;
  // Without a battle the mode falls back to Simulation, the decision below is skipped and the
  // verdict keeps its defaults. BattleFinishedEndStep then returns at once.
  const eBattleMode mode = mBattle != nullptr ? mBattle->mBattleMode : eBattleMode::Simulation;
  const bool serverRun = mBattle != nullptr && mBattle->WithServerSide();
  if (mBattle != nullptr) {
    mBattle->SetTime_PlayTotal(action.floatValue);
    battle_verdict::Inputs in;
    in.mode = mode;
    in.serverRun = serverRun;
    in.ownerIndex = action.owner_battle_index;
    in.targetIndex = action.target_battle_index;
    // A server run takes its own side from the page's first deck, a local run from the battle's
    // first player deck. If there is none, index 0 is used.
    const CardDeck* own = in.serverRun ? m_CardDecks[0]->GetCardDeck() : mBattle->mPlayerCardDeck_1;
    in.ownIndex = own != nullptr ? own->m_BattleIndex : 0;
    in.isDraw = action.skill_invalid;
    in.reason = reason;
    in.pauseExit = mPauseExitType;
    in.enemyStep = mBattle->CurrentEnemyStep();
    in.defeatedEnemies = DefeatedEnemyCount();
    // The mode is tested first so that the win condition is looked up for event dungeons alone;
    // other modes get false.
    in.timeDefeatWin = in.mode == eBattleMode::EventDungeon &&
                       PlayerEventDungeonData::Instance().IsExistWinCondition(
                           mBattle->DungeonIDN, eEVENTDUNGEON_WIN_CONDITION_TYPE::TimeDefeat);
    verdict = battle_verdict::Decide(in);
    // Fed with the plain isWin, not with customWin. Its stepFailed flag is used twice below: to
    // choose the presentation and as an argument of the end step.
    events = battle_verdict::BattleEventOutcome(*mBattle, verdict.isWin,
                                                mPauseExitType == eBattlePauseMenuType::BattleExit);
    // The listener is optional. It hears the outcome as soon as it is decided, before any effect
    // or talk has played.
    if (onBattleDecided)
      onBattleDecided(battle_verdict::DecidedLine(in.mode, verdict.isWin, mBattle->Turn_Total));
  }
  m_BattleUI->BattleFinished();
  m_CommandContainer->Close(nullptr);
  m_UseItemCmdContainer->Close(nullptr);
  CommandUnSelect();
  if (serverRun) {
    m_BattleUI->HideCommandWaiting(true);
    m_BattleUI->HideCommandWaiting(false);
  }
  // Deck actions still queued have to run out before the decks are cleared, as they work on the
  // cards the next two calls remove.
  co_await DoRoutine_DeckActions(wait);
  m_CardDecks[0]->ClearAll(wait);
  m_CardDecks[1]->ClearAll(wait);
  wait->AddWaitTime(0.5f);
  co_await WaitOut(routine);
  if (mode == eBattleMode::Raid) {
    if (GlobalData::IsGlobal({eGlobalType::WL, eGlobalType::CN})) {
      DialoguePort::Get().SetForcedDialogueStep(eFORCED_DIALOGUE_TYPE::Raid, 1, true);
    }
    if (UIBattle_UIRaidMode* raid = m_BattleUI->RaidMode()) {
      // The announcement is given the shared wait object, so the WaitOut after it is what keeps
      // the routine from running on over it.
      raid->CheckBossAnnounce(wait);
      co_await WaitOut(routine);
    }
  }
  const bool exited = mPauseExitType == eBattlePauseMenuType::BattleExit;
  // An offered continue holds back the ending. If a player loses, has not exited and may continue,
  // the music change, vibration, defeat sound and defeat effect are all skipped and the routine
  // goes straight on to the end step.
  const bool continueOffered = mBattle != nullptr && mBattle->IsContinueAvailable();
  if (exited || !continueOffered) {
    PlayMusic(false, false, true);
    Vibrate();
  }
  // Any one of the three flags is enough for the victory presentation. This choice affects only
  // what is shown: the flags go on to the end step unchanged.
  if (verdict.isWin || verdict.customWin || events.stepFailed) {
    co_await StageSceneTalk(true);
    if (mode == eBattleMode::Arena || mode == eBattleMode::PvPBattle ||
        mode == eBattleMode::ArenaLab) {
      // Tells the winner why a duel ended early. Any reason other than a disconnect or an exit
      // shows no message.
      if (AlarmManager* alarms = AlarmManager::Instance()) {
        if (reason == eBATTLE_FORCED_FINISHED_REASON::PlayerDisconnected) {
          alarms->Show("Battle_ProcessAllDead_ReasonPlayerDisconnected");
        } else if (reason == eBATTLE_FORCED_FINISHED_REASON::PlayerExit) {
          alarms->Show("Battle_ProcessAllDead_ReasonPlayerExit");
        }
      }
    }
    SoundPort::Get().PlayOneShot(kVictorySound);
    wait->AddWaitTime(PlayEndEffect("UI_BattleWin"));
    co_await WaitOut(routine);
  } else if (exited || !continueOffered) {
    SoundPort::Get().PlayOneShot(kDefeatSound);
    // On a defeat the sound comes before the stage talk; on a victory the talk comes first and the
    // sound follows with the effect.
    co_await StageSceneTalk(false);
    // The prologue's lost battle is part of its story, so a talk takes the place of the defeat
    // effect.
    if (mode == eBattleMode::Prolog) {
      co_await TalkAndWait(106, false);
    } else {
      wait->AddWaitTime(PlayEndEffect("UI_BattleLose"));
      co_await WaitOut(routine);
    }
  }
  // The wait object and the action are given back before the end step, which may open a popup or
  // leave the page. After these two lines neither wait nor action may be read.
  WaitEventDelegate::Release(std::move(routine->wait));
  if (mBattle != nullptr) mBattle->PUSH_BattleAction(std::move(routine->action));
  mBattleClickEnable = true;
  mBattleBegin = false;
  BattleFinishedEndStep(verdict.isWin, verdict.customWin, events.stepFailed, reason);
  CheckFinishedActionProcess("Process_BattleFinished", serverRun);
  // Runs last, so a held notification is handled after the presentation and the end step rather
  // than in the middle of them. Duels and raids depend on it, as their end step does nothing by
  // itself.
  RunHeldFinishNotifications();
}

// Chooses the way on for each mode: leave at once, fade out, open the defeat popup, send a finish
// request, or do nothing and leave the result to the server's notification.
void PAGE_Battle::BattleFinishedEndStep(bool isWin, bool customWin, bool stepFailed,
                                        eBATTLE_FORCED_FINISHED_REASON reason) {
  if (mBattle == nullptr) return;
  Battle& battle = *mBattle;
  BattleData& data = BattleData::Instance();
  const CardDeck* own = battle.mPlayerCardDeck_1;
  switch (battle.mBattleMode) {
    case eBattleMode::Simulation:
      // ReturnPage gives an empty name for this mode, so unless LeaveForMode takes over, this call
      // ends without loading a page.
      OnBattleFinished(1, {});
      return;
    case eBattleMode::Prolog: {
      // The battle fades out before the prologue page comes back.
      UIPanel& panel = *m_Panels[Panel_Battle];
      // The alpha is set to full first so that the fade starts from a fully visible panel. The
      // callback goes through a reference because the page may be gone when the tween ends.
      panel.set_alpha(1.0f);
      TweenAlpha& fade = TweenAlpha::Begin(panel.gameObject(), 1.0f, 0.0f);
      engine::Ref<PAGE_Battle> self(*this);
      fade.onFinished.emplace_back(
          [self] {
            if (PAGE_Battle* page = self.get()) page->OnPrologFinished();
          },
          true);
      return;
    }
    case eBattleMode::WorldDungeon:
    case eBattleMode::HeavenialDungeon: {
      const PlayerDungeonData& dungeons = PlayerDungeonData::Instance();
      // Recorded for wins and losses alike, with the rune count from before the server's answer.
      // NextHeavenialStage later depends on the win flag.
      data.SetPrevStageInfo(
          {battle.DungeonIDN, battle.DungeonStageIdx, battle.DungeonDifficulty,
           dungeons.GetStageRuneCount(battle.DungeonIDN,
                                      static_cast<std::uint8_t>(battle.DungeonStageIdx)),
           isWin});
      std::vector<CS_MarerkUsedHistroyData> markers;
      if (own != nullptr) markers = own->mMarkUsedHistoryDataList;
      if (!isWin) {
        // A loss sends no stage finish request, so the used markers need a message of their own.
        // After a win they travel inside the finish request instead.
        if (!markers.empty()) {
          C2G_MarkerUseHistory history;
          history.battle_mode = battle.mBattleMode;
          history.marker_used_history_list = markers;
          PlayerNetwork::Send(history);
        }
        // The defeat popup is for a battle that ran to its end. Exit, Retry and GotoLobby from the
        // pause menu skip it and go straight to OnBattleFinished, which acts on the choice.
        if (mPauseExitType != eBattlePauseMenuType::Continue) {
          OnBattleFinished(-1, {});
          return;
        }
        auto defeat = std::make_unique<Popup_WorldDungeonDefeatProperty>(battle.mBattleMode);
        defeat->m_DungeonIDN = battle.DungeonIDN;
        defeat->m_StageIDX = static_cast<std::uint8_t>(battle.DungeonStageIdx);
        defeat->m_DungeonDifficulty = battle.DungeonDifficulty;
        defeat->m_UserDamageMeterDeck = CreateBattleMaxDamageMeterDeck(
            Views(battle.mMyCardDeckList),
            battle.GetOnlyMaxDamageMeterList(Views(battle.mMyCardDeckList),
                                             Views(battle.mEnemyCardDeckList),
                                             battle.mBattleConfig.battle_damage_meter_type));
        defeat->m_Callback = ScreenCallback(*this, &PAGE_Battle::OnBattleFinished);
        POPUP_BattleDefeat::OpenPopup(std::move(defeat));
        return;
      }
      std::vector<std::int32_t> deckCards;
      if (own != nullptr) {
        // The card ids come from the player's stored deck, not from the battle's card list. If the
        // deck is not found the list stays empty and the snapshot holds no cards.
        if (const CS_CardDeckData* deck = PlayerCardData::Instance().GetCardDeck(own->m_DeckIndex))
          deckCards = deck->CollectCardIDNs();
      }
      BattleData::PrevBattleInfo prev = PrevBattleRecord(deckCards);
      prev.m_StageRuneCount = dungeons.GetStageRuneCount(
          battle.DungeonIDN, static_cast<std::uint8_t>(battle.DungeonStageIdx));
      // Has to be stored before the request is sent, because the result shows growth from these
      // old values.
      data.SetPrevBattleInfo(prev);
      C2G_WorldDungeonStageFinish request;
      request.battle_mode = battle.mBattleMode;
      request.dungeon_idn = battle.DungeonIDN;
      request.stage_idx = static_cast<std::uint8_t>(battle.DungeonStageIdx);
      request.difficulty = battle.DungeonDifficulty;
      if (own != nullptr) {
        request.battle_deck_idx = static_cast<std::uint8_t>(own->m_DeckIndex);
        // The first support card found is reported and the search stops; without one the field
        // keeps its default.
        for (const auto& card : own->mCardList) {
          if (IsSupportCardType(card->m_BattleCardType)) {
            request.support_card_idn = card->m_CardData.card_idn;
            break;
          }
        }
        request.all_card_count = static_cast<std::uint8_t>(own->CardCount());
        request.alive_card_count = static_cast<std::uint8_t>(own->GetAliveCount());
      }
      request.play_time_sec = static_cast<float>(battle.Time_PlayTotal());
      request.selected_require_item = battle.DungeonRequireRewardItem;
      if (!markers.empty()) request.marker_used_history_list = markers;
      // The answer finds the page by reference (one that a disconnect has left is not touched); a
      // finish that cannot go leaves the page rather than sitting on the finished battle.
      battle_result::Send<C2G_WorldDungeonStageFinish, G2C_WorldDungeonStageFinishAck>(
          *this, std::move(request), true,
          [](PAGE_Battle& page, const G2C_WorldDungeonStageFinishAck& ack) {
            page.G2C_WorldDungeonStageFinishAckHandler(ack);
          });
      return;
    }
    case eBattleMode::Arena:
    case eBattleMode::PvPBattle:
    case eBattleMode::ArenaLab:
    case eBattleMode::Raid:
      return;  // the content server's finish notification opens the result
    default:
      // ModeResultRequest returns true when it has taken the mode over. On false the page leaves,
      // as nothing else would move it off the finished battle.
      if (ModeResultRequest(isWin, customWin, stepFailed, reason)) return;
      // Modes without a result request of their own (a duel without its duel records): leave.
      engine::Log::Warning("PAGE_Battle: no result request for " + ToName(battle.mBattleMode));
      OnBattleFinished(-1, {});
      return;
  }
}

void PAGE_Battle::G2C_WorldDungeonStageFinishAckHandler(const G2C_WorldDungeonStageFinishAck& ack) {
  // Input is unlocked before the answer is checked, so that both the result popup and the
  // refusal's message box can be used.
  if (GameMain* main = GameMain::Instance()) main->UnlockInput();
  ReleaseDecks();
  if (const std::string problem = result_answer::StageFinishProblem(ack); !problem.empty()) {
    // Stops before any result is built, so a refused answer shows none of its values.
    RefuseResultAnswer(*this, G2C_WorldDungeonStageFinishAck::kName, problem);
    return;
  }
  auto result = std::make_unique<Popup_WorldDungeonResultProperty>(ack.battle_mode);
  result->m_StartCount = ack.result_star;
  result->m_DungeonRuneCount = 0;
  result->m_ExpData = ack.exp_data;
  if (ack.real_reward_list) result->m_RewardList = *ack.real_reward_list;
  result->m_DungeonIDN = ack.dungeon_idn;
  result->m_DungeonDifficulty = ack.difficulty;
  result->m_StageIDX = ack.stage_idx;
  // An empty list is treated like an absent one: the popup's achievements are left unset.
  if (ack.complete_achievement_list && !ack.complete_achievement_list->empty()) {
    result->m_CompleteAchievement = *ack.complete_achievement_list;
  }
  result->m_RewardApplyData = ack.reward_apply_data;
  // The popup can open without a battle; it then has no meter deck.
  if (mBattle != nullptr) {
    Battle& battle = *mBattle;
    result->m_UserDamageMeterDeck = CreateBattleMaxDamageMeterDeck(
        Views(battle.mMyCardDeckList),
        battle.GetOnlyMaxDamageMeterList(Views(battle.mMyCardDeckList),
                                         Views(battle.mEnemyCardDeckList),
                                         battle.mBattleConfig.battle_damage_meter_type));
  }
  result->m_Callback = ScreenCallback(*this, &PAGE_Battle::OnBattleFinished);
  POPUP_BattleResult::OpenPopup(std::move(result));
}

// ---- meters ----

std::optional<C_BattleDamageMeterDeckData> PAGE_Battle::CreateBattleMaxDamageMeterDeck(
    const std::vector<CardDeck*>& decks,
    const std::optional<std::vector<CS_BattleDamageMeterCardData>>& meters) const {
  // No decks or no meters gives no deck at all, which differs from a deck whose cards have empty
  // meter lists.
  if (decks.empty() || !meters) return std::nullopt;
  C_BattleDamageMeterDeckData deck;
  // The name comes from the first deck and stands for all of them. If that entry is null the name
  // is empty, although cards of later decks are still listed.
  deck.user_name = decks.front() != nullptr ? decks.front()->mVSNickName : std::string();
  deck.card_list = _CreateBattleMaxDamageMeterCardList(decks, *meters);
  return deck;
}

// Builds one row for each card of each non-null deck, in deck order and then card order. A card
// without a meter still gets its row, with an empty meter list.
std::vector<C_BattleDamageMeterCardData> PAGE_Battle::_CreateBattleMaxDamageMeterCardList(
    const std::vector<CardDeck*>& decks,
    const std::vector<CS_BattleDamageMeterCardData>& meters) const {
  std::vector<C_BattleDamageMeterCardData> rows;
  const bool raid = mBattle != nullptr && mBattle->mBattleMode == eBattleMode::Raid;
  const auto& players = BattleData::Instance().RaidPlayerCardList;
  for (const CardDeck* deck : decks) {
    if (deck == nullptr) continue;
    // The position restarts at 0 in each deck. It is also the key by which the raid player and the
    // meter are looked up, so the card list must keep the order the meters were recorded in.
    for (std::size_t i = 0; i < deck->mCardList.size(); ++i) {
      const Card& card = *deck->mCardList[i];
      C_BattleDamageMeterCardData row;
      // Clamped before the narrowing cast: step 300 becomes 255, where a bare cast would wrap it
      // to 44, and -1 becomes 0.
      row.deck_group_idx = static_cast<std::uint8_t>(std::clamp(deck->Step, 0, 255));
      row.card_idx = static_cast<std::int32_t>(i);
      if (raid) {
        const auto player =
            std::find_if(players.begin(), players.end(), [i](const CS_RaidPlayerCardData& p) {
              return p.card_battle_idx == static_cast<std::uint8_t>(i);
            });
        // A card that no raid player claims falls back to player index 0.
        row.player_idx = player != players.end() ? player->player_idx : 0;
        row.card_name = card.m_PlayerName;
      }
      row.card_base_data = card.m_CardData;
      // All three keys must agree, since the same card id can appear in more than one deck or
      // place. Card 7 at position 2 of step 1 does not take the meter recorded for position 2 of
      // step 0.
      const auto meter =
          std::find_if(meters.begin(), meters.end(), [&](const CS_BattleDamageMeterCardData& m) {
            return m.card_idn == card.m_CardData.card_idn &&
                   m.card_idx == static_cast<std::int32_t>(i) &&
                   m.deck_group_idx == row.deck_group_idx;
          });
      if (meter != meters.end() && meter->max_meter_list) row.meter_list = *meter->max_meter_list;
      rows.push_back(std::move(row));
    }
  }
  return rows;
}

// ---- leaving ----

void PAGE_Battle::OnBattleFinished(int /*btnId*/, const ValueArray& parameters) {
  const PlayerData& player = PlayerData::Instance();
  // Sits before any split by mode, so a dialogue standing at step 1 moves to step 2 whichever
  // battle is being left.
  if (player.NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::PvP_Arena) &&
      player.GetForcedDialogueLastStep(eFORCED_DIALOGUE_TYPE::PvP_Arena) == 1) {
    DialoguePort::Get().SetForcedDialogueStep(eFORCED_DIALOGUE_TYPE::PvP_Arena, 2, false);
  }
  mTargetCurveInfo.m_Draw = false;
  BattleData& data = BattleData::Instance();
  const eBattleMode mode = mBattle != nullptr ? mBattle->mBattleMode : eBattleMode::Simulation;
  // On true the mode has arranged its own exit, and nothing below runs here, RetireBattle
  // included.
  if (LeaveForMode(mode)) return;
  if (mode == eBattleMode::WorldDungeon || mode == eBattleMode::HeavenialDungeon) {
    // The guide's battle taught auto: the next battle starts without it.
    const bool guide = GlobalData::IsGlobal({eGlobalType::WL, eGlobalType::CN})
                           ? IsAutoBattleGuideEnable()
                           : IsBasicGuideEnable(6);
    if (guide) SetAutoBattle(false);
  }
  // For dungeon battles GotoLobby hides the marker by passing an empty one. With the marker at
  // PAGE_Inventory the result is then PAGE_Main instead of PAGE_Inventory.
  const std::string page = battle_verdict::ReturnPage(
      mode, mode == eBattleMode::WorldDungeon || mode == eBattleMode::HeavenialDungeon
                ? (mPauseExitType == eBattlePauseMenuType::GotoLobby ? std::string()
                                                                     : data.LAST_PAGE_ENTER_BATTLE)
                : data.LAST_PAGE_ENTER_BATTLE);
  if (page.empty()) return;
  ValueArray pageParameters;
  if (mode == eBattleMode::Prolog)
    pageParameters = {true};  // the prologue goes on after its battle
  if ((mode == eBattleMode::WorldDungeon || mode == eBattleMode::HeavenialDungeon) &&
      mBattle != nullptr) {
    if (mPauseExitType == eBattlePauseMenuType::Retry) {
      // The pause menu's retry: the same stage is started again; its answer goes on.
      const std::uint8_t deck = SaveData::Instance().LastSelectedCardDeckIdx();
      const std::optional<CS_RewardData>& item =
          PlayerDungeonData::Instance().LAST_SELECTED_REQ_ITEM;
      engine::Ref<PAGE_Battle> self(*this);
      // The battle is not retired here: the page stays until the start is answered, and
      // OnWorldDungeonStartCallback takes it from there. The reference covers a page that has gone
      // by then.
      data.WorldDungeonStageStart(mode, mBattle->DungeonIDN, mBattle->DungeonStageIdx,
                                  mBattle->DungeonDifficulty, deck, std::nullopt,
                                  item ? item->reward_type : eREWARD_TYPE::None,
                                  [self](eWorldDungeonStageStartAckResult result) {
                                    if (PAGE_Battle* page = self.get())
                                      page->OnWorldDungeonStartCallback(result);
                                  });
      return;
    }
    if (mPauseExitType == eBattlePauseMenuType::GotoLobby) {
      // The page name was already worked out above, so clearing the marker and the selection
      // affects what comes later, not this exit.
      data.LAST_PAGE_ENTER_BATTLE.clear();
      PlayerDungeonData::Instance().LAST_SELECTED_DUNGEON_IDN = 0;
      PlayerDungeonData::Instance().LAST_SELECTED_STAGE_IDX = 0;
    }
    if (page == "PAGE_WorldDungeonMap_Retry") {
      // The stage was started again from the result: back to the map afterwards, this stage chosen.
      data.LAST_PAGE_ENTER_BATTLE = "PAGE_WorldDungeonMap";
      PlayerDungeonData& dungeons = PlayerDungeonData::Instance();
      dungeons.LAST_SELECTED_DUNGEON_IDN = mBattle->DungeonIDN;
      dungeons.LAST_SELECTED_STAGE_IDX = static_cast<std::uint8_t>(mBattle->DungeonStageIdx);
      LoadRetryRelay();
      return;
    }
    if (!parameters.empty()) {
      // The result popup named where to go (a button of its own).
      const std::optional<std::string> named = parameters[0].Cast<std::string>();
      // The first value is the page and the rest are its parameters: {"PAGE_Inventory", 5} loads
      // that page with {5}. If the first value is not a string, the page worked out above is
      // loaded, still with the rest.
      ValueArray rest(parameters.begin() + 1, parameters.end());
      RetireBattle();
      if (GameMain* main = GameMain::Instance()) main->LoadPage(named.value_or(page), rest);
      return;
    }
    if (page == "PAGE_WorldDungeonMap") {
      PlayerDungeonData& dungeons = PlayerDungeonData::Instance();
      dungeons.LAST_SELECTED_DUNGEON_IDN = 0;
      dungeons.LAST_SELECTED_STAGE_IDX = 0;
      dungeons.LAST_SELECTED_DIFFICULTY = eDUNGEON_DIFFICULTY::None;
      // Local copies, because NextHeavenialStage may change them in place; the battle's own stage
      // stays as it was played.
      std::int32_t dungeon = mBattle->DungeonIDN;
      std::uint8_t stage = static_cast<std::uint8_t>(mBattle->DungeonStageIdx);
      if (mode == eBattleMode::HeavenialDungeon &&
          mPauseExitType == eBattlePauseMenuType::Continue) {
        NextHeavenialStage(dungeon, stage, mBattle->DungeonDifficulty);
      }
      pageParameters = {dungeon, stage, mBattle->DungeonDifficulty};
    }
    data.LAST_PAGE_ENTER_BATTLE.clear();
  }
  // The battle data is cleared before the next page is loaded, so that page does not start with
  // this battle in it.
  RetireBattle();
  if (GameMain* main = GameMain::Instance()) main->LoadPage(page, pageParameters);
}

// Moves dungeon and stage to the one to offer next, or leaves both alone. Nothing moves unless the
// recorded previous stage was won.
void PAGE_Battle::NextHeavenialStage(std::int32_t& dungeon, std::uint8_t& stage,
                                     eDUNGEON_DIFFICULTY difficulty) const {
  const std::optional<BattleData::PrevStageInfo>& prev = BattleData::Instance().mPrevStageInfo;
  if (!prev || !prev->m_IsWin) return;
  PlayerDungeonData& dungeons = PlayerDungeonData::Instance();
  if (stage >= DungeonInfoManager::Instance().GetLastStageIdx(dungeon)) {
    // From the last stage the step goes to stage 1 of the next dungeon. With a highest dungeon of
    // 5, dungeon 3 leads to dungeon 4 stage 1, while dungeon 5 stays on its last stage.
    if (dungeon <
        dungeons.GetMaxDungeonIDN(ePORTAL_CONTENS::Heavenial, eDUNGEON_DIFFICULTY::Normal)) {
      ++dungeon;
      stage = 1;
    }
    return;
  }
  const CS_WorldDungeonStageData* cleared = dungeons.GetStageData(dungeon, stage, difficulty);
  const auto next = static_cast<std::uint8_t>(stage + 1);
  // Advances only onto a stage without a record yet. Stage 4 with 2 stars leads to stage 5 if that
  // has no data; replaying stage 4 after stage 5 has been recorded stays on 4.
  if (cleared != nullptr && cleared->result_star > 0 &&
      dungeons.GetStageData(dungeon, next, difficulty) == nullptr) {
    stage = next;
  }
}

void PAGE_Battle::RetireBattle() {
  // The page and its widgets read the battle until the page is released: the page keeps it, and
  // the battle data is cleared for the next one.
  BattleData& data = BattleData::Instance();
  // The move must come before Clear: mBattle is a plain pointer into this object and would dangle
  // if the battle went with the data. The comparison makes sure the page keeps just its own
  // battle. A second call finds nothing left to move and simply clears again.
  if (data.mBattle && data.mBattle.get() == mBattle) State().retired = std::move(data.mBattle);
  data.Clear();
}
