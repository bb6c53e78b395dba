// The battle page's side of the server-run battles (arena, PvP, arena lab, raid) and of the guild
// crack boss's shared stream: the content server's listeners while the page is shown, the held
// action notifications and their acknowledgement, the server's clock, the command answers, the
// lost connections and the reconnect, and the once-a-second sync.
#include <algorithm>
#include <deque>
#include <string>
#include <utility>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "app/ShellChatPort.h"
#include "app/ShellPlatformPort.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "battle/engine/BattleData.h"
#include "battle/engine/Card.h"
#include "battle/engine/CardDeck.h"
#include "battle/engine/SkillBase.h"
#include "data/CardInfoManager.h"
#include "engine/core/Log.h"
#include "engine/ui/YarrowText.h"
#include "framework/core/WaitEventDelegate.h"
#include "net/dispatch/ChattingManager.h"
#include "net/dispatch/Network.h"
#include "net/dispatch/NetworkContent.h"
#include "net/dispatch/NetworkHandler.h"
#include "net/messages/ArenaDuelMessages.h"
#include "net/messages/CS_Chatting.h"
#include "net/messages/ContentMessages.h"
#include "net/messages/EquipmentMessages.h"
#include "net/messages/SC_RGCB_SYNC_CARD_DATA.h"
#include "net/messages/SC_RGCB_SYNC_STATE_DATA.h"
#include "net/messages/_P_RaidGuildCrackBossBattleActionData.h"
#include "net/messages/_P_RaidGuildCrackBossBattleSyncData.h"
#include "player/PlayerArenaData.h"
#include "player/PlayerData.h"
#include "player/PlayerDuel2Data.h"
#include "player/PlayerGuildData.h"
#include "player/PlayerRaidData.h"
#include "screens/battle/PAGE_Battle.h"
#include "screens/battle/PAGE_BattleRuntime.h"
#include "screens/battle/PAGE_BattleServerRules.h"
#include "screens/battle/PAGE_BattleSteps.h"
#include "screens/battle_hud/UIBattle_Card.h"
#include "screens/battle_hud/UIBattle_Command.h"
#include "screens/battle_hud/UIBattle_Deck.h"
#include "screens/battle_hud/UIBattle_UIRaidMode.h"
#include "ui/POPUP_Message.h"

// State the page keeps for its connection to the content server. Server() creates it on first use.
// The const queries and the routines that only drain or step test mServer first, so they never
// create it just to find it empty.
struct PAGE_Battle::ServerStream {
  // Filled while tmpSBBattleActionNotifyWaiting is set. CheckFinishedActionProcess empties it from
  // the front once the page's routine queue has run out.
  std::deque<CS2C_BattleActionNotify> waitingQueue;  // tmpSBBattleActionNotifyWaitingQueue
  // Card states and card actions that came with a NextBattle record. They describe the coming
  // battle, so they wait here for ApplyHeldStatesForNextBattle and ApplyHeldActionsForNextBattle.
  // A later notification of that kind replaces them rather than adding to them.
  std::vector<CS_CardStateSync> cardStateSyncForNextBattle;
  std::vector<CS_CardActions> cardActionSyncForNextBattle;
  // The sync data of the latest ChangePhase entry, possibly empty. TakeChangePhaseData hands it
  // out once.
  std::optional<_P_RaidGuildCrackBossBattleSyncData> changePhaseData;
  // The running reconnect coroutine. It advances only when StepServerRoutines steps it, and this
  // member must keep it alive until it ends.
  engine::Task reconnect;
  // Set from StartServerReconnect until the coroutine above has ended, which bars a second one.
  // The wait for the battle's own answer can outlast it, and reconnectAsked tracks that.
  bool reconnecting = false;
  bool reconnectAsked = false;  // a battle reconnect sent and not yet answered
  // Pairs adding with removing: ShowPage adds the listeners only when this is false, and
  // RemoveServerListeners takes them away only when it is true.
  bool listening = false;
  int chatListener = 0;  // the chat's listener handle of every line it stores (0: none)
  // Result popups that arrived before the finishing routine ran, in order of arrival.
  // RunHeldFinishNotifications opens them.
  std::vector<std::function<void()>> finishHeld;
};

namespace {

using battle_steps::UnlockInput;

using battle_server::eDisconnectReaction;

// A mode missing from this list gets no listeners, no disconnect callback and no chat listener
// from ShowPage, so a new server-run mode has to be added here.
bool ListensToServer(eBattleMode mode) {
  switch (mode) {
    case eBattleMode::Arena:
    case eBattleMode::Raid:
    case eBattleMode::RaidGuildCrackBoss:
    case eBattleMode::PvPBattle:
    case eBattleMode::ArenaLab:
      return true;
    default:
      return false;
  }
}

// Whether the battle has finished or has its finish queued.
bool HoldsFinish(const Battle& battle) {
  if (battle.IsFinished()) return true;
  // A finish still waiting in the action list counts too. The crack boss handler relies on this to
  // avoid queuing a second finish or starting a phase change behind one.
  return std::any_of(battle.mBattleActionList.begin(), battle.mBattleActionList.end(),
                     [](const auto& action) {
                       return action && action->action_type == eBattleActionType::BattleFinished;
                     });
}

// The player's record of this crack boss, changed by `change` when the player has one.
template <class F>
void EditCrackBossRecord(const Battle& battle, F&& change) {
  // The update takes a whole state, so the current values are copied in first. A caller that
  // changes one field then writes the others back as they were, not as defaults.
  PlayerGuildData& guild = PlayerGuildData::Instance();
  const CS_GuildCrackBossRaidInfo* info = guild.FindCrackBossInfo(battle.DungeonIDN);
  if (info == nullptr) return;
  CS_GuildCrackBossRaidState state;
  state.current_phase = info->current_phase;
  state.boss_finished_time = info->boss_finished_time;
  state.boss_hp_current = info->boss_hp_current;
  state.boss_hp_max = info->boss_hp_max;
  change(state);
  guild.UpdateGuildCrackBossState(battle.DungeonIDN, state);
}

void UpdateCrackBossRecord(const Battle& battle, std::uint8_t phase,
                           const std::optional<_P_RaidGuildCrackBossBattleSyncData>& sync) {
  // The phase is written even without sync data. The health follows only when the card list holds
  // an entry flagged as the boss, and the first such entry wins. Otherwise the stored health stays
  // as it was.
  EditCrackBossRecord(battle, [&](CS_GuildCrackBossRaidState& state) {
    state.current_phase = phase;
    if (!sync || !sync->sync_battle_data.card_list) return;
    for (const SC_RGCB_SYNC_CARD_DATA& card : *sync->sync_battle_data.card_list) {
      if ((static_cast<int>(card.flags) & static_cast<int>(eRGCB_SYNC_FLAG::IsBoss)) == 0) continue;
      state.boss_hp_current = card.hp;
      state.boss_hp_max = card.hp_max;
      break;
    }
  });
}

void MarkCrackBossDefeated(const Battle& battle, KVL::DateTime now) {
  // Phase and maximum health keep their stored values. Only the finish time and the current health
  // change.
  EditCrackBossRecord(battle, [&](CS_GuildCrackBossRaidState& state) {
    state.boss_finished_time = now;
    state.boss_hp_current = 0;
  });
}

// These three modes take their disconnect callback from PlayerArenaData, while both raid modes
// take it from PlayerRaidData.
bool IsArenaConnectionMode(eBattleMode mode) {
  return mode == eBattleMode::Arena || mode == eBattleMode::PvPBattle ||
         mode == eBattleMode::ArenaLab;
}

void OneButtonBox(const std::string& key, delegatePopupCallback callback) {
  POPUP_Message::OpenPopup(key, {PopupMessageButton(0, "ico_ok", "POPUP_OK", true)},
                           std::move(callback));
}

// Every persistent listener of the page, in the order the page adds them.
template <class F>
void ForEachListener(PAGE_Battle* page, F&& f) {
  // Adding and removing both walk this one list, so a handler entered here is registered and
  // unregistered together. Removal passes newly made bindings, not the objects that were added, so
  // each line must bind the same page and method both times.
  f(NetworkHandler::Bind(page, &PAGE_Battle::CS2C_BattleCommandSelectAckHandler));
  f(NetworkHandler::Bind(page, &PAGE_Battle::CS2C_BattleTimeSyncNotifyHandler));
  f(NetworkHandler::Bind(page, &PAGE_Battle::CS2C_BattleWaitingCommandNotifyHandler));
  f(NetworkHandler::Bind(page, &PAGE_Battle::CS2C_BattleActionNotifyHandler));
  f(NetworkHandler::Bind(page, &PAGE_Battle::CS2C_BattleAutoBattleChangedNotifyHandler));
  f(NetworkHandler::Bind(page, &PAGE_Battle::CS2C_BattlePlayerExitNotifyHandler));
  f(NetworkHandler::Bind(page, &PAGE_Battle::CS2C_BattlePlayerConnectNotifyHandler));
  f(NetworkHandler::Bind(page, &PAGE_Battle::CS2C_BattlePlayerAppPausedNotifyHandler));
  f(NetworkHandler::Bind(page, &PAGE_Battle::CS2C_ArenaBattleFinishedNotifyHandler));
  f(NetworkHandler::Bind(page, &PAGE_Battle::CS2C_RaidBattleFinishedNotifyHandler));
  f(NetworkHandler::Bind(page, &PAGE_Battle::CS2C_RaidGuildCrackBossPlayerNotifyHandler));
  f(NetworkHandler::Bind(page, &PAGE_Battle::CS2C_RaidGuildCrackBossCardSyncAckHandler));
  f(NetworkHandler::Bind(page, &PAGE_Battle::CS2C_RaidGuildCrackBossCardSyncNotifyHandler));
  f(NetworkHandler::Bind(page, &PAGE_Battle::CS2C_RaidGuildCrackBossBattleActionNotifyHandler));
  f(NetworkHandler::Bind(page, &PAGE_Battle::CS2C_PvPBattleFinishedNotifyHandler));
  f(NetworkHandler::Bind(page, &PAGE_Battle::CS2C_ArenaLabBattleFinishedNotifyHandler));
}

}  // namespace

PAGE_Battle::ServerStream& PAGE_Battle::Server() {
  // The returned reference stays good as long as mServer is not replaced, so callers may hold it
  // through a function.
  if (!mServer) mServer = std::make_shared<ServerStream>();
  return *mServer;
}

std::size_t PAGE_Battle::HeldServerNotifyCount() const {
  return mServer ? mServer->waitingQueue.size() : 0;
}

bool PAGE_Battle::IsReconnecting() const {
  return mServer && mServer->reconnecting;
}

// ---- listeners ----

void PAGE_Battle::ShowPage(WaitEventDelegate* wait, engine::GameObject* parent) {
  // The base page is shown first. The listeners follow only for a battle in a listening mode, and
  // showing the page again while they are in place adds nothing.
  PageBase::ShowPage(wait, parent);
  if (mBattle == nullptr || !ListensToServer(mBattle->mBattleMode)) return;
  ServerStream& server = Server();
  if (server.listening) return;
  server.listening = true;
  ForEachListener(this, [](auto listener) {
    NetworkHandler::Instance().Add_CS2C_Handler(std::move(listener), false);
  });
  InstallDisconnectCallback();
  // The chat port keeps this callback beyond the call, so it holds a checked reference instead of
  // a bare pointer and does nothing once the page is gone.
  engine::Ref<PAGE_Battle> self(*this);
  // Every line the chat stores: the battle connection's lines and the player's own.
  server.chatListener = ShellChatPort::Get().AddMessageCallback([self](const CS_Chatting& message) {
    if (self) self->OnChattingMessageCallback(message);
  });
}

void PAGE_Battle::HidePage(WaitEventDelegate* wait) {
  // The listeners go before the base page hides, so no server message is handled by a page already
  // hidden.
  RemoveServerListeners();
  PageBase::HidePage(wait);
}

void PAGE_Battle::RemoveServerListeners() {
  if (!mServer || !mServer->listening) return;
  mServer->listening = false;
  ForEachListener(
      this, [](const auto& listener) { NetworkHandler::Instance().Remove_CS2C_Handler(listener); });
  // Both callbacks are cleared whatever the mode, so this still works when mBattle has already
  // been let go.
  PlayerArenaData::set_OnServerDisconnectedCallback(nullptr);
  PlayerRaidData::set_OnServerDisconnectedCallback(nullptr);
  // Zero means no listener was registered. Resetting the handle afterwards keeps a later call from
  // removing the same one twice.
  if (mServer->chatListener != 0) ShellChatPort::Get().RemoveMessageCallback(mServer->chatListener);
  mServer->chatListener = 0;
}

void PAGE_Battle::InstallDisconnectCallback() {
  if (mBattle == nullptr) return;
  // The model clears its callback once it has run; a page gone by then is not touched.
  engine::Ref<PAGE_Battle> self(*this);
  // The callback answers true when the page no longer exists, the same answer OnServerDisconnected
  // gives.
  auto callback = [self](ContentServer& server, int32_t code, const std::string& text) {
    PAGE_Battle* page = self.get();
    return page != nullptr ? page->OnServerDisconnected(server, code, text) : true;
  };
  // Any other mode installs nothing. As the callback is used up by one disconnect, the reconnect
  // path calls this method again.
  const eBattleMode mode = mBattle->mBattleMode;
  if (IsArenaConnectionMode(mode)) {
    PlayerArenaData::set_OnServerDisconnectedCallback(callback);
  } else if (mode == eBattleMode::Raid || mode == eBattleMode::RaidGuildCrackBoss) {
    PlayerRaidData::set_OnServerDisconnectedCallback(callback);
  }
}

// ---- the battle's begin on the server ----

void PAGE_Battle::BeginServerBattle() {
  if (mBattle == nullptr) return;
  // The player's own entry has to be online before UpdateNetworkState(0) below reads that list, or
  // a raid would show the player's own cards as offline.
  BattleData::Instance().SetInNetworkPlayerState(PlayerData::Instance().AccountPlayerIdx(),
                                                 eNetworkBattlePlayerState::Online);
  if (ChattingManager* chat = ChattingManager::Instance()) chat->EnterBattleChannel(true);
  if (m_BattleUI) m_BattleUI->ShowNetworkStatePopup(true);
  UpdateNetworkState(0);
  // A battle being returned to already runs on the server, so it is asked for with a reconnect
  // request and no begin is sent.
  if (mBattle->IsReturnBattle) {
    // The previous socket index is the one of the mode's own connection.
    SendBattleReconnect(
        NetworkContent::Instance().GetServer(NetworkContent::BattleContent(mBattle->mBattleMode)));
    return;
  }
  C2CS_BattleBegin begin;
  begin.battle_mode = mBattle->mBattleMode;
  begin.battle_key = mBattle->mBattleKey;
  // A failed send is only logged. The network state popup opened above stays as it is.
  if (!NetworkContent::Instance().SendBattlePacket(begin, mBattle->mBattleMode)) {
    engine::Log::Warning("PAGE_Battle: the battle begin could not be sent");
  }
}

void PAGE_Battle::SendBattleReconnect(const ContentServer* connection) {
  if (mBattle == nullptr) return;
  const PlayerData& player = PlayerData::Instance();
  C2CS_BattleReconnent request;
  request.battle_mode = mBattle->mBattleMode;
  request.battle_key = mBattle->mBattleKey;
  // Without a connection the previous index is sent as 0. BeginServerBattle can pass null here,
  // while OnServerConnected always passes the connection it was given.
  request.prev_socket_userindex = connection != nullptr ? connection->GetPrevSocketUserIndex() : 0;
  if (mBattle->mBattleMode == eBattleMode::RaidGuildCrackBoss)
    request.nickname = player.AccountNickName();
  request.acc_level = static_cast<std::int16_t>(player.AccountLevel());
  request.key_card_idn = player.AccountKeyCardIDN;
  request.gameserver_guid = ShellPlatformPort::Get().GameServerGUID();
  engine::Ref<PAGE_Battle> self(*this);
  // Awaited: a server that never answers closes the connection within the bound, and the page
  // then says the reconnect failed instead of holding a frozen battle.
  const bool sent =
      NetworkContent::Instance().SendAwaitedPacket<C2CS_BattleReconnent, CS2C_BattleReconnentAck>(
          request, NetworkContent::BattleContent(mBattle->mBattleMode),
          [self](const CS2C_BattleReconnentAck& ack) {
            // The page's handler releases the input lock itself. When the page has gone, the
            // answer must still release it, or input would stay locked on whatever page is shown
            // next.
            if (PAGE_Battle* page = self.get()) {
              page->CS2C_BattleReconnentAckHandler(ack);
            } else {
              UnlockInput();
            }
          });
  // This flag changes how the next disconnect is read: while it is set, OnServerDisconnected
  // treats a loss as a failed reconnect. A request that was never sent leaves it false, so the
  // loss is handled in the ordinary way.
  Server().reconnectAsked = sent;
  if (!sent) engine::Log::Warning("PAGE_Battle: the battle reconnect could not be sent");
}

// ---- action notifications ----

void PAGE_Battle::CS2C_BattleActionNotifyHandler(const CS2C_BattleActionNotify& notify) {
  // After an S_CardActivated record, later notifications wait until the page has played what it
  // has. Example: one notification activates a card, and the two that follow go into the queue
  // untouched until CheckFinishedActionProcess runs with nothing left to play.
  if (tmpSBBattleActionNotifyWaiting) {
    Server().waitingQueue.push_back(notify);
    return;
  }
  HandleBattleActionNotify(notify);
}

void PAGE_Battle::HandleBattleActionNotify(const CS2C_BattleActionNotify& notify) {
  if (mBattle == nullptr) return;
  // Starts true when the notification carries either list, and any begin, attack, cast, skill or
  // finish record turns it off for the whole notification. A list of NextBattle and FireSkill
  // therefore ends false, while NextBattle alone ends true.
  bool runDeckActions = notify.action_list.has_value() || notify.card_action_list.has_value();
  bool forNextBattle = false;
  if (notify.action_list) {
    for (const BattleAction& record : *notify.action_list) {
      using T = eBattleActionType;
      switch (record.action_type) {
        case T::BattleBegin:
        case T::FireAttack:
        case T::CastingSkill:
        case T::BattleFinished:
          runDeckActions = false;
          break;
        case T::FireSkill: {
          runDeckActions = false;
          // Only the player's own deck reports item use. The opponent's item skills arrive as the
          // same FireSkill records and must not be charged to this player.
          CardDeck* own = m_CardDecks[0]->GetCardDeck();
          if (own != nullptr && record.owner_battle_index == own->m_BattleIndex) {
            if (SkillBase::IsUseItemSkillIndex(record.skill_idx)) {
              if (UseItemSkill* item = own->GetUseItemSkill(record.skill_idx, true)) {
                C2G_UseItemUse use;
                use.useitem_idn = item->mUseItemIdn;
                // The item's use is reported through Network, not over the battle connection that
                // brought this record.
                Network::Instance().SendPacket(use);
              }
              // The cooltime starts for every item skill of the own deck, even when no matching
              // item was found and no packet was sent.
              own->SetUseItemGlobalCooltime();
            }
          }
          break;
        }
        case T::NextBattle:
          // The whole list is read before the syncs below are looked at, so a NextBattle anywhere
          // in it puts off both of them.
          forNextBattle = true;
          break;
        // Holds back only the notifications still to come. The remaining records of this list are
        // queued as usual.
        case T::S_CardActivated:
          tmpSBBattleActionNotifyWaiting = true;
          break;
        default:
          break;
      }
      // The record belongs to the notification, so it is copied into an action of the battle's own
      // before being queued. The true marks it as the server's, where the crack boss handler
      // passes false.
      std::unique_ptr<BattleAction> action = mBattle->POP_BattleAction();
      *action = record;
      mBattle->AddBattleAction(std::move(action), true);
    }
  }
  ServerStream& server = Server();
  // Without a NextBattle record the states are applied at once, ahead of the actions just queued,
  // which play later.
  if (notify.card_state_sync_list) {
    if (forNextBattle) {
      server.cardStateSyncForNextBattle = *notify.card_state_sync_list;
    } else {
      mBattle->Sync_CardStates(*notify.card_state_sync_list);
    }
  }
  if (notify.card_action_list) {
    if (forNextBattle) {
      server.cardActionSyncForNextBattle = *notify.card_action_list;
    } else {
      mBattle->Sync_CardActionLists(*notify.card_action_list);
    }
  }
  // Runs last, so the deck works from the card action lists synced just above.
  if (runDeckActions) Do_DeckActions();
}

void PAGE_Battle::CheckFinishedActionProcess(const std::string& /*finishedAction*/,
                                             bool sendToServer) {
  // Does nothing while routines are still queued, so it can be called after every finished action
  // and acts only after the last one.
  if (mBattle == nullptr || !mBattle->WithServerSide()) return;
  if (!State().queue.empty()) return;
  // Cleared before the held notifications are handed on, because one of them may activate a card
  // and set it again. The loop checks for exactly that.
  tmpSBBattleActionNotifyWaiting = false;
  // A held notification that queues nothing would park the ones behind it: hand them on until one
  // gives the page something to play, and acknowledge once none is left.
  ServerStream& server = Server();
  bool handledHeld = false;
  // Example with A, B and C held: A carries only card states, so it is applied and the loop goes
  // on. B queues an attack, so the function returns without an acknowledgement and C stays held
  // for a later call.
  while (!server.waitingQueue.empty()) {
    // Moved into a local before the pop, which destroys the front element the handler would
    // otherwise be reading.
    CS2C_BattleActionNotify next = std::move(server.waitingQueue.front());
    server.waitingQueue.pop_front();
    handledHeld = true;
    HandleBattleActionNotify(next);
    if (mBattle->HasBattleAction() || tmpSBBattleActionNotifyWaiting) return;
  }
  // Sent only when nothing is left to play, and then for one of two reasons: the caller asked for
  // it, or a held notification was handled here. One acknowledgement covers every notification
  // handled in the loop.
  if (sendToServer || handledHeld) {
    C2CS_BattleActionNotifyAck ack;
    ack.battle_mode = mBattle->mBattleMode;
    ack.battle_key = mBattle->mBattleKey;
    NetworkContent::Instance().SendBattlePacket(ack, mBattle->mBattleMode);
  }
}

// ---- the server's activation ----

namespace {
// Gives 0 for a missing widget or an empty one, so the countdown calls need no checks of their
// own.
std::int32_t CardIdnOf(const UIBattle_Card* card) {
  return card != nullptr && card->GetCard() != nullptr ? card->GetCard()->m_CardData.card_idn : 0;
}
}  // namespace

engine::Task PAGE_Battle::Process_S_CardActivated(ActionRoutine* routine) {
  RoutineBegin(routine);
  const BattleAction& action = *routine->action;
  // The record's target list does not name targets here. It goes to the command container as its
  // list of cooling entries.
  std::vector<int> cooling(action.target_card_list.begin(), action.target_card_list.end());
  // An owner index of 255 names no deck, so no card is looked up, and the commands open only if
  // mActiveCard is already set.
  if (action.owner_battle_index != 255) {
    if (UIBattle_Card* card = FindBattleCard(action.owner_battle_index, action.owner_card_index)) {
      if (card->Battle_Deck() == GetEnemyDeck()) {
        // The opponent's turn: only its countdown.
        if (m_BattleUI) m_BattleUI->ShowCommandWaiting(false, action.floatValue, CardIdnOf(card));
      } else if (card->GetCard() != nullptr &&
                 card->GetCard()->m_BattleCardType == eBATTLE_CARD_TYPE::Self) {
        // Only a card of type Self becomes the active card and opens the commands below. Another
        // card on the player's side is just selected and given the countdown.
        mActiveCard = card;
      } else {
        card->SetSelected(true);
        if (m_BattleUI) m_BattleUI->ShowCommandWaiting(true, action.floatValue, CardIdnOf(card));
      }
    }
  }
  if (mActiveCard != nullptr) {
    UIBattle_Card& card = *mActiveCard;
    FocusActivatedCard(card, routine->wait.get());
    // The camera's move and a still-running activation burst are both waited out.
    routine->wait->AddWaitTime(card.ActiveEffectTimeLeft());
    co_await WaitOut(routine);
    // Choosing stays off while the containers open and goes back on only after the second wait, so
    // a click cannot pick a command from a half-opened container.
    mCommandSelectEnable = false;
    mTargetCardSelectEnable = false;
    card.SetSelected(true);
    if (m_BattleUI) m_BattleUI->ShowCommandWaiting(true, action.floatValue, CardIdnOf(&card));
    mSelectedCommand = nullptr;
    m_CommandContainer->Open(card, routine->wait.get(), cooling, true);
    m_UseItemCmdContainer->Open(card, routine->wait.get(), {}, false);
    co_await WaitOut(routine);
    mCommandSelectEnable = true;
    mBackgroundClickEnable = true;
    mCardSelectEnable = true;
    mTargetCardSelectEnable = true;
    // Taken by reference, since the step is moved on through it below. The change from 1003_0 to
    // 1003_1 keeps the talk from starting again on the next turn.
    std::string& guideStep = BattleData::Instance().GuideSceneStep;
    if (guideStep == "1003_0" &&
        PlayerData::Instance().NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::PvP_Arena)) {
      // The arena lesson's first own turn: its talks lead on to the turn's scripted command.
      TalkThenReact(1003);
      guideStep = "1003_1";
    }
    // Attack is selected in advance, so the turn opens with a command already chosen.
    m_CommandContainer->SetSelectedCommand(eCOMMAND_TYPE::Attack, nullptr, true, false);
    if (mBattle != nullptr) {
      // Told to the server only after the commands have opened and input is on. An opponent's turn
      // with no active card set never gets here.
      C2CS_Battle_CardActivatedNotify activated;
      activated.battle_mode = mBattle->mBattleMode;
      activated.battle_key = mBattle->mBattleKey;
      NetworkContent::Instance().SendBattlePacket(activated, mBattle->mBattleMode);
    }
  }
  RoutineEnd(routine, "Process_S_CardActivated", false, false);
}

engine::Task PAGE_Battle::Process_S_CardActivatedTimeout(ActionRoutine* routine) {
  RoutineBegin(routine);
  WaitEventDelegate* wait = routine->wait.get();
  // Undoes what the activation and the player's unfinished choice left on screen. Each card
  // pointer may be null, because the turn can run out before any target was picked.
  if (mActiveCard != nullptr) mActiveCard->SetSelected(false);
  if (mTargetedCard != nullptr) mTargetedCard->SetTarget(false);
  if (mEnemyTargetedCard != nullptr) mEnemyTargetedCard->SetTarget(false);
  CommandUnSelect();
  if (m_BattleUI) {
    // Both countdowns are hidden, the player's (true) and the opponent's (false), as the record
    // does not say here which side ran out.
    m_BattleUI->HideCommandWaiting(true);
    m_BattleUI->HideCommandWaiting(false);
  }
  m_CommandContainer->Close(wait);
  m_UseItemCmdContainer->Close(wait);
  co_await WaitOut(routine);
  RoutineEnd(routine, "Process_S_CardActivatedTimeout", true, true);
}

// ---- the clock, commands, auto and players ----

void PAGE_Battle::CS2C_BattleCommandSelectAckHandler(const CS2C_BattleCommandSelectAck& ack) {
  // Only a refusal is shown, always with the same late-command alarm, whatever its cause.
  if (ack.is_success) return;
  if (AlarmManager* alarms = AlarmManager::Instance()) alarms->Show("Battle_CommandFireLate");
}

void PAGE_Battle::CS2C_BattleTimeSyncNotifyHandler(const CS2C_BattleTimeSyncNotify& notify) {
  // Set before the tick, so a pause announced in this message already holds for the time it
  // brings.
  mTimePause = notify.time_pause;
  try {
    // The server's time step drives the battle through this call. An exception is caught here,
    // reported, and pauses the page, so it does not travel up into the network dispatch.
    Tick(notify.sync_delta_time);
  } catch (const std::exception& e) {
    ReportException(e.what());
    mIsPause = true;
  } catch (...) {
    ReportException("unknown exception");
    mIsPause = true;
  }
  // The server's total overrides whatever the tick added up, so small differences cannot build up
  // over a long battle. It is set even after a failed tick.
  if (mBattle != nullptr) mBattle->SetTime_PlayTotal(notify.sync_playing_time_real);
}

void PAGE_Battle::CS2C_BattleWaitingCommandNotifyHandler(
    const CS2C_BattleWaitingCommandNotify& notify) {
  if (mBattle == nullptr) return;
  if (m_BattleUI) {
    // Any index other than the enemy's counts as the player's side.
    const bool self = notify.active_player_battle_idx != mBattle->EnemyBattleIndex();
    m_BattleUI->UpdateCommandWaitingTime(self, notify.active_player_waiting_time);
  }
  mBattle->SetTime_PlayTotal(notify.sync_playing_time_real);
}

void PAGE_Battle::CS2C_BattleAutoBattleChangedNotifyHandler(
    const CS2C_BattleAutoBattleChangedNotify& notify) {
  SetAutoBattle(notify.is_auto_battle);
}

void PAGE_Battle::CS2C_BattlePlayerExitNotifyHandler(const CS2C_BattlePlayerExitNotify& notify) {
  // The timeout goes to the interface unchanged. When a player connects, the handler below passes
  // 0 in its place.
  UpdateNetworkState(notify.is_disconneted_timeout);
}

void PAGE_Battle::CS2C_BattlePlayerConnectNotifyHandler(
    const CS2C_BattlePlayerConnectNotify& /*notify*/) {
  UpdateNetworkState(0);
}

void PAGE_Battle::CS2C_BattlePlayerAppPausedNotifyHandler(
    const CS2C_BattlePlayerAppPausedNotify& notify) {
  UpdateNetworkState(notify.is_paused_disconneted_timeout);
}

void PAGE_Battle::UpdateNetworkState(int disconnectedTimeout) {
  // Only a raid marks single cards, since several players bring cards to its first deck. The other
  // modes just pass the timeout to the interface.
  if (mBattle != nullptr && mBattle->mBattleMode == eBattleMode::Raid && !m_CardDecks.empty() &&
      m_CardDecks[0]) {
    // A card nobody brought (a negative player index) counts as online.
    const auto& network = BattleData::Instance().mInNetworkBattlePlayerList;
    for (UIBattle_Card* widget : m_CardDecks[0]->GetBattleCards()) {
      const Card* card = widget != nullptr ? widget->GetCard() : nullptr;
      if (card == nullptr) continue;
      // Example: a card with player index -1 is online at once. A card with index 42 is online
      // only if the list has an entry for account 42 in the Online state, so a player missing from
      // the list shows as offline.
      bool online = card->mPlayerIdx < 0;
      for (const BattleData::InNetworkBattlePlayer& player : network) {
        if (player.account_idx == card->mPlayerIdx &&
            player.current_state == eNetworkBattlePlayerState::Online) {
          online = true;
        }
      }
      widget->SetNetworkState(online);
    }
  }
  if (m_BattleUI) m_BattleUI->UpdateNetworkState(disconnectedTimeout);
}

void PAGE_Battle::ApplyHeldStatesForNextBattle() {
  if (!mServer || mBattle == nullptr || !mBattle->WithServerSide()) return;
  // Taken out before being applied, so one set of states is used once. The clear that follows is
  // needed because a moved-from vector is not guaranteed to be empty.
  std::vector<CS_CardStateSync> held = std::move(mServer->cardStateSyncForNextBattle);
  mServer->cardStateSyncForNextBattle.clear();
  if (!held.empty()) mBattle->Sync_CardStates(held);
}

void PAGE_Battle::ApplyHeldActionsForNextBattle() {
  // Kept apart from the states so the caller can apply them at a later point. The deck actions run
  // only when something was held.
  if (!mServer || mBattle == nullptr || !mBattle->WithServerSide()) return;
  std::vector<CS_CardActions> held = std::move(mServer->cardActionSyncForNextBattle);
  mServer->cardActionSyncForNextBattle.clear();
  if (held.empty()) return;
  mBattle->Sync_CardActionLists(held);
  Do_DeckActions();
}

std::size_t PAGE_Battle::HeldStatesForNextBattle() const {
  return mServer ? mServer->cardStateSyncForNextBattle.size() : 0;
}

// Plays the opening that a raid still loading at the time of the disconnect never showed. Both
// decks and the boss announcement share one wait.
engine::Task PAGE_Battle::RaidReconnectOpening() {
  m_BattleBoard->Begin();
  std::shared_ptr<WaitEventDelegate> wait = WaitEventDelegate::POP();
  m_CardDecks[0]->Spawn(wait.get(), true);
  m_CardDecks[1]->Spawn(wait.get(), false);
  m_BattleUI->BattleUIStart(m_CardDecks[0].get(), m_CardDecks[1].get());
  if (UIBattle_UIRaidMode* raid = m_BattleUI->RaidMode()) raid->CheckBossAnnounce(wait.get());
  co_await battle_steps::WaitUntilDone(wait.get());
  WaitEventDelegate::Release(std::move(wait));
  // Clicks, the clock and the real play time start only after the spawn has been waited out, so no
  // battle time passes while the cards are still appearing.
  mBattleClickEnable = true;
  mTimePause = false;
  if (mBattle != nullptr) mBattle->mBattlePlayTimeRealStart = true;
}

// ---- finish notifications ----

void PAGE_Battle::HoldUntilFinished(std::function<void()> open) {
  if (!open) return;
  // Once the finishing routine has run, a late result opens at once, as waiting in the list would
  // leave it with nobody to open it.
  if (mBattleFinishedRun) {
    open();
    return;
  }
  Server().finishHeld.push_back(std::move(open));
}

void PAGE_Battle::RunHeldFinishNotifications() {
  // Set before the held popups run, so a result handed in by one of them opens directly. The list
  // is moved to a local first, so the loop never walks a vector that is being changed.
  mBattleFinishedRun = true;
  if (!mServer) return;
  std::vector<std::function<void()>> held = std::move(mServer->finishHeld);
  mServer->finishHeld.clear();
  for (auto& open : held) open();
}

// The result answers of the server-run modes fill their popups elsewhere; here they only wait for
// the finishing routine, so that no popup opens over routines still playing.
void PAGE_Battle::CS2C_ArenaBattleFinishedNotifyHandler(
    const CS2C_ArenaBattleFinishedNotify& notify) {
  // The notification is captured by copy, because the popup may open long after the handler's
  // reference has ended.
  HoldUntilFinished([this, notify] { OpenArenaResult(notify); });
}

void PAGE_Battle::CS2C_RaidBattleFinishedNotifyHandler(
    const CS2C_RaidBattleFinishedNotify& notify) {
  // A step reward is shown by the step-reward routine; the raid's end once the finish has run.
  if (notify.is_step_reward) {
    // A step reward comes in the middle of the raid, so it must not wait for a finish that may be
    // far off.
    DoRaidBattleStepReward(notify, true);
    return;
  }
  HoldUntilFinished([this, notify] { DoRaidBattleStepReward(notify, true); });
}

void PAGE_Battle::CS2C_PvPBattleFinishedNotifyHandler(const CS2C_PvPBattleFinishedNotify& notify) {
  HoldUntilFinished([this, notify] { OpenPvPResult(notify); });
}

void PAGE_Battle::CS2C_ArenaLabBattleFinishedNotifyHandler(
    const CS2C_ArenaLabBattleFinishedNotify& notify) {
  HoldUntilFinished([this, notify] { OpenArenaLabResult(notify); });
}

// ---- lost connections and the reconnect ----

bool PAGE_Battle::OnServerDisconnected(ContentServer& server, int32_t errorCode,
                                       const std::string& errorText) {
  const eContentServerFlags content = server.ContentType();
  // Only the raid and arena connections matter to this page. A loss of any other is answered true
  // with nothing done.
  if (content != eContentServerFlags::Raid && content != eContentServerFlags::Arena) return true;
  const eBattleMode mode = mBattle != nullptr ? mBattle->mBattleMode : eBattleMode::Simulation;
  engine::Ref<PAGE_Battle> self(*this);
  const auto finish = [self](int button, const ValueArray& parameters) {
    if (PAGE_Battle* page = self.get()) page->OnBattleFinished(button, parameters);
  };
  // Lost again, or closed for want of an answer, while the reconnect waited: it failed, and
  // reconnecting once more would only wait again.
  if (mServer && mServer->reconnectAsked) {
    // Cleared at once, so a further loss is judged by its own error code and not taken for this
    // same failed attempt.
    mServer->reconnectAsked = false;
    // The answer that would have released the input will not come now, and the box below needs
    // input to be closed.
    UnlockInput();
    const battle_server::TextAndPage text = battle_server::ReconnectFailedText(mode);
    if (mode == eBattleMode::Arena) PlayerArenaData::Instance().NeedServerCacheReset = true;
    // Stored before the box opens, because its button ends the battle and the page to return to
    // has to be known by then.
    BattleData::Instance().LAST_PAGE_ENTER_BATTLE = text.page;
    OneButtonBox(text.key, finish);
    return true;
  }
  switch (battle_server::DisconnectReaction(errorCode)) {
    case eDisconnectReaction::Nothing:
      break;
    case eDisconnectReaction::ShellReason:
      // The reason is handed to the game's main object, and this page opens no box of its own.
      if (GameMain* main = GameMain::Instance())
        main->CheckDisconnectedReason(errorCode, errorText, nullptr);
      break;
    case eDisconnectReaction::NotFound:
      if (content == eContentServerFlags::Arena)
        PlayerArenaData::Instance().NeedServerCacheReset = true;
      OneButtonBox(content == eContentServerFlags::Raid ? "Battle_NotFoundRaidBattle"
                                                        : "Battle_NotFoundArenaBattle",
                   finish);
      break;
    case eDisconnectReaction::Reconnect:
      StartServerReconnect();
      break;
    case eDisconnectReaction::Ask: {
      const battle_server::TextAndPage text = battle_server::DisconnectedText(mode);
      // Copied into a string because the popup's callback runs after this local text is gone.
      const std::string page = text.page;
      POPUP_Message::OpenPopup(text.key,
                               {PopupMessageButton(0, "ico_cancel", "POPUP_GoMain", true),
                                PopupMessageButton(1, "ico_ok", "POPUP_Reconnect", true)},
                               [self, page](int button, const ValueArray&) {
                                 PAGE_Battle* battle = self.get();
                                 if (battle == nullptr) return;
                                 // Only button 1 reconnects. Every other way of closing the box
                                 // leaves the battle, which then ends with -1 in place of a button
                                 // number.
                                 if (button == 1) {
                                   battle->StartServerReconnect();
                                 } else {
                                   BattleData::Instance().LAST_PAGE_ENTER_BATTLE = page;
                                   battle->OnBattleFinished(-1, {});
                                 }
                               });
      break;
    }
  }
  return true;
}

void PAGE_Battle::StartServerReconnect() {
  ServerStream& server = Server();
  // A second loss, or a second press, during a running reconnect is ignored. Replacing the task
  // would drop the coroutine halfway.
  if (server.reconnecting) return;
  server.reconnecting = true;
  server.reconnect = OnServerDisconnectedCoroutine();
}

engine::Task PAGE_Battle::OnServerDisconnectedCoroutine() {
  // Waits a frame so the disconnect callback that led here has returned. That callback is cleared
  // after it runs, so one installed from inside it would be lost.
  co_await engine::NextFrame{};
  InstallDisconnectCallback();
  if (mBattle == nullptr) co_return;
  ContentServer* connection =
      NetworkContent::Instance().GetServer(NetworkContent::BattleContent(mBattle->mBattleMode));
  if (connection == nullptr) co_return;
  engine::Ref<PAGE_Battle> self(*this);
  engine::Task reconnect = NetworkContent::Instance().ProcessNetworkReconnect(
      *connection, [self](ContentServer& server, bool connected, bool fast) {
        PAGE_Battle* page = self.get();
        return page != nullptr ? page->OnServerConnected(server, connected, fast) : true;
      });
  while (reconnect.Step()) co_await engine::NextFrame{};
}

void PAGE_Battle::StepServerRoutines() {
  if (!mServer || !mServer->reconnecting) return;
  // Step returns false once the routine has ended, and only then may another reconnect start.
  if (!mServer->reconnect.Step()) mServer->reconnecting = false;
}

bool PAGE_Battle::OnServerConnected(ContentServer& server, bool connected, bool /*fastConnect*/) {
  // A failed attempt goes through the same choice of reaction as a lost connection, under the
  // ConnectFail code.
  if (!connected)
    return OnServerDisconnected(server, static_cast<int32_t>(KVL::DisconnectErrorCode::ConnectFail),
                                "");
  if (mBattle != nullptr && mBattle->WithServerSide()) {
    // A command or target picked before the loss may no longer be valid, so the choice is dropped
    // and target selection is switched off on both decks before the server's state comes in.
    CommandUnSelect();
    m_CardDecks[0]->TargetSelectionActive(eSKILL_TARGET_TYPE::None, nullptr, nullptr, nullptr);
    m_CardDecks[1]->TargetSelectionActive(eSKILL_TARGET_TYPE::None, nullptr, nullptr, nullptr);
  }
  UnlockInput();
  // Has to be in place before the request goes out: a connection lost while waiting must reach
  // OnServerDisconnected, which then reports the failed reconnect.
  InstallDisconnectCallback();
  SendBattleReconnect(&server);
  return true;
}

void PAGE_Battle::CS2C_BattleReconnentAckHandler(const CS2C_BattleReconnentAck& ack) {
  // The input lock and the flag are released before any early return, so neither a missing battle
  // nor a refusal can leave them set.
  UnlockInput();
  Server().reconnectAsked = false;
  if (mBattle == nullptr) return;
  const eBattleMode mode = mBattle->mBattleMode;
  // A refusal ends as a loss during the wait does: the page to return to is stored, and closing
  // the box finishes the battle.
  if (!ack.is_success) {
    const battle_server::TextAndPage text = battle_server::ReconnectFailedText(mode);
    if (mode == eBattleMode::Arena) PlayerArenaData::Instance().NeedServerCacheReset = true;
    BattleData::Instance().LAST_PAGE_ENTER_BATTLE = text.page;
    engine::Ref<PAGE_Battle> self(*this);
    OneButtonBox(text.key, [self](int button, const ValueArray& parameters) {
      if (PAGE_Battle* page = self.get()) page->OnBattleFinished(button, parameters);
    });
    return;
  }
  if (mBattle->WithServerSide() && ack.card_state_sync_list) {
    for (const CS_CardBattleSync& entry : *ack.card_state_sync_list) {
      UIBattle_Card* widget = FindBattleCard(entry.battle_deck_idx, entry.card_idx);
      if (widget == nullptr || widget->GetCard() == nullptr) continue;
      Card& card = *widget->GetCard();
      // Buffs are cleared on the widget and on the card before the server's are added. Example:
      // the card had buffs A and B, and the server now reports B and C. Without the clear, A would
      // linger although it ended while the player was away.
      widget->ClearBuff();
      card.ClearBuff();
      card.Sync_CardState(entry);
      if (entry.active_buffs) {
        for (const CS_CardBuffSync& buff : *entry.active_buffs) card.Sync_AddBuff(buff);
      }
      if (entry.active_skill_list) card.DoActiveSkillSync(*entry.active_skill_list);
      card.Sync_FireDefenseCooltime(entry.fire_defense_buffid, entry.fire_defense_cooltime,
                                    entry.fire_defense_remaincooltime);
    }
    // The player's countdown belongs to the time before the loss. A turn still open on the server
    // has to be announced again.
    if (m_BattleUI) m_BattleUI->HideCommandWaiting(true);
  }
  // A return into a raid room that was still loading: the battle had not opened yet.
  if (mode == eBattleMode::Raid && m_BattleUI && m_BattleUI->IsNetworkStatePopupShown()) {
    UpdateNetworkState(0);
    StartTask(RaidReconnectOpening(), "raid-reconnect-opening");
  }
  if (m_BattleUI) m_BattleUI->SetShowWaitingDecks(true);
  // Auto off, then the auto button's own action: on where the battle allows it (shown on the
  // button and told to the server), else the button's refusal.
  SetAutoBattle(false);
  if (m_BattleUI) m_BattleUI->OnAutoBattleClicked();
}

// ---- the once-a-second sync ----

void PAGE_Battle::StartDuel2Sync() {
  if (mBattle == nullptr || mBattle->mBattleMode != eBattleMode::Duel2) return;
  const CS_Duel2ConfigData& config = PlayerDuel2Data::Instance().Config();
  // Leaves the countdown alone when the config has sync off. SendDuel2Sync does nothing while it
  // is zero or less.
  if (config.IsSyncData()) mSyncDataTimeout = static_cast<float>(config.sync_every_seconds);
}

void PAGE_Battle::SendDuel2Sync() {
  if (mSyncDataTimeout <= 0) return;
  // Called once a second. With an interval of 5, the first four calls bring the countdown from 5
  // to 1, the fifth reaches 0, sends, and starts again from 5. The interval is read anew each
  // round, and one of 0 stops the sync.
  mSyncDataTimeout -= 1;
  if (mSyncDataTimeout > 0) return;
  const CS_Duel2ConfigData& config = PlayerDuel2Data::Instance().Config();
  mSyncDataTimeout = static_cast<float>(config.sync_every_seconds);
  CardDeck* mine = m_CardDecks[0] ? m_CardDecks[0]->GetCardDeck() : nullptr;
  CardDeck* enemy = m_CardDecks[1] ? m_CardDecks[1]->GetCardDeck() : nullptr;
  const BattleData& data = BattleData::Instance();
  // The two flags are independent, so one round can send both packets, one or none. Each goes out
  // only if at least one deck had data for it.
  if (config.HasFlag(eDuel2ConfigFlag::BattleStatusSync)) {
    C2G_Duel2BattleSync sync;
    sync.round_idx = data.Duel2RoundIdx;
    sync.deck_group_idx = data.EnterDeckGroupIdx;
    if (mine != nullptr) sync.mine_card_stat_sync_list = mine->CollectAllCardStatusSyncClient();
    if (enemy != nullptr) sync.enemy_card_stat_sync_list = enemy->CollectAllCardStatusSyncClient();
    if (sync.mine_card_stat_sync_list || sync.enemy_card_stat_sync_list)
      Network::Instance().SendPacket(std::move(sync));
  }
  if (config.HasFlag(eDuel2ConfigFlag::RuntimeDataSync)) {
    C2G_Duel2RuntimeDataSync sync;
    sync.round_idx = data.Duel2RoundIdx;
    if (mine != nullptr) sync.mine_runtime_sync_data = mine->CollectDuel2SyncRuntimeData();
    if (enemy != nullptr) sync.enemy_runtime_sync_data = enemy->CollectDuel2SyncRuntimeData();
    if (sync.mine_runtime_sync_data || sync.enemy_runtime_sync_data)
      Network::Instance().SendPacket(std::move(sync));
  }
}

void PAGE_Battle::SendSyncDataToServerOneSeconds() {
  if (mBattle == nullptr) return;
  if (mBattle->mBattleMode == eBattleMode::Duel2) {
    SendDuel2Sync();
    return;
  }
  // Only the crack boss gets past this line, and its reports stop once mServerBattlePlayerExit is
  // set.
  if (mBattle->mBattleMode != eBattleMode::RaidGuildCrackBoss || mServerBattlePlayerExit) return;
  CardDeck* enemy = m_CardDecks[1]->GetCardDeck();
  if (enemy == nullptr) return;
  C2CS_RaidGuildCrackBossCardSync sync;
  sync.battle_key = mBattle->mBattleKey;
  // The phase goes with the report, and the answer's phase is compared with the current one before
  // it is applied.
  sync.target_phase = static_cast<std::uint8_t>(mBattle->DungeonStageIdx);
  // One row per card, the damage and the heal it received since the last report.
  for (const eCardMeterTypeFlag type : {eCardMeterTypeFlag::Damage, eCardMeterTypeFlag::Heal}) {
    const std::optional<std::vector<CardDeck::CardMeters>> meters =
        enemy->CollectMeter(type, true, true);
    if (!meters) continue;
    for (const CardDeck::CardMeters& entry : *meters) {
      if (entry.card == nullptr || entry.meters.empty()) continue;
      const auto index = static_cast<std::uint8_t>(entry.card->m_Index);
      auto row =
          std::find_if(sync.damage_data_list.begin(), sync.damage_data_list.end(),
                       [index](const CS_RGCB_SYNC_STATE_DATA& r) { return r.card_idx == index; });
      if (row == sync.damage_data_list.end()) {
        CS_RGCB_SYNC_STATE_DATA made;
        made.card_idx = index;
        made.card_idn = entry.card->m_CardData.card_idn;
        sync.damage_data_list.push_back(made);
        // The iterator is taken again after the push, because growing the vector can invalidate
        // the old one.
        row = sync.damage_data_list.end() - 1;
      }
      // Meters are added up, not overwritten, as one card can have several of the same type.
      for (const CardMeterBase* meter : entry.meters) {
        if (meter == nullptr) continue;
        (type == eCardMeterTypeFlag::Heal ? row->heal : row->damage) += meter->value;
      }
    }
  }
  // A second without damage or healing sends nothing.
  if (sync.damage_data_list.empty()) return;
  NetworkContent::Instance().SendBattlePacket(sync, mBattle->mBattleMode);
}

// ---- the guild crack boss's shared stream ----

std::string battle_server::CrackBossPlayerLine(eRaidGuildCrackBossPlayerNotifyType type,
                                               const std::string& nickname) {
  const char* key =
      type == eRaidGuildCrackBossPlayerNotifyType::PlayerEnter  ? "Battle_PlayerEnterBattleAlarm"
      : type == eRaidGuildCrackBossPlayerNotifyType::PlayerExit ? "Battle_PlayerExitBattleAlarm"
                                                                : nullptr;
  // Any type other than entering or leaving gives an empty line.
  if (key == nullptr) return std::string();
  // Symbols are stripped from the nickname so they cannot act as text markup in the finished line.
  return GlobalData::GetLocalizeText(key, YarrowText::StripSymbols(nickname));
}

std::string battle_server::CrackBossDamageLine(const std::string& nickname,
                                               const std::string& cardName, std::int32_t damage) {
  return GlobalData::GetLocalizeText("Battle_PlayerDamageNotifyAlarm",
                                     YarrowText::StripSymbols(nickname), cardName, damage);
}

void PAGE_Battle::OnChattingMessageCallback(const CS_Chatting& message) {
  if (mBattle == nullptr || message.message_type != eCHATTING_MESSAGE_TYPE::Battle || !m_BattleUI)
    return;
  const eBattleMode mode = mBattle->mBattleMode;
  // Arena modes show the line in the interface by sender, and a raid shows it at the first deck.
  // The crack boss mode shows no battle chat here.
  if (mode == eBattleMode::Arena || mode == eBattleMode::PvPBattle ||
      mode == eBattleMode::ArenaLab) {
    m_BattleUI->OnBattleChat(message.sender, message.message_txt);
  } else if (mode == eBattleMode::Raid && !m_CardDecks.empty() && m_CardDecks[0]) {
    m_CardDecks[0]->OnBattleChat(message.sender, message.message_txt);
  }
}

void PAGE_Battle::CS2C_RaidGuildCrackBossPlayerNotifyHandler(
    const CS2C_RaidGuildCrackBossPlayerNotify& notify) {
  if (mBattle == nullptr || mBattle->mBattleMode != eBattleMode::RaidGuildCrackBoss) return;
  // Stored before the interface is checked, so the count is right even when no raid panel is there
  // to show it.
  BattleData::Instance().GuildCrackBossPlayerCount = notify.battle_player_count;
  UIBattle_UIRaidMode* raid = m_BattleUI ? m_BattleUI->RaidMode() : nullptr;
  if (raid == nullptr) return;
  for (const std::string& nickname : notify.nickname_list) {
    raid->ShowPlayerHistory(battle_server::CrackBossPlayerLine(notify.notify_type, nickname));
  }
  raid->UpdateBattlePlayerCount(notify.battle_player_count);
}

void PAGE_Battle::CS2C_RaidGuildCrackBossCardSyncAckHandler(
    const CS2C_RaidGuildCrackBossCardSyncAck& ack) {
  if (mBattle == nullptr || mBattle->mBattleMode != eBattleMode::RaidGuildCrackBoss) return;
  // An answer for another phase is dropped. Example: with the battle at stage 3, a late answer for
  // phase 2 would put the old boss's numbers on the new one.
  if (ack.target_phase != mBattle->DungeonStageIdx) return;
  for (const SC_RGCB_SYNC_BASE_DATA& entry : ack.sync_data_list)
    m_CardDecks[1]->ApplyRGCBCardSync(ack.target_phase, &entry);
}

void PAGE_Battle::CS2C_RaidGuildCrackBossCardSyncNotifyHandler(
    const CS2C_RaidGuildCrackBossCardSyncNotify& notify) {
  if (mBattle == nullptr || mBattle->mBattleMode != eBattleMode::RaidGuildCrackBoss) return;
  if (notify.target_phase != mBattle->DungeonStageIdx) return;
  UIBattle_UIRaidMode* raid = m_BattleUI ? m_BattleUI->RaidMode() : nullptr;
  for (const SC_RGCB_SYNC_STATE_DATA& entry : notify.sync_data_list) {
    // The state is applied whether or not a history line can be shown. The line also needs the
    // raid panel and a card in that slot.
    m_CardDecks[1]->ApplyRGCBCardSync(notify.target_phase, &entry);
    const UIBattle_Card* widget = m_CardDecks[1]->GetCard(entry.card_idx);
    if (raid != nullptr && widget != nullptr && widget->GetCard() != nullptr) {
      const CardInfo* row =
          CardInfoManager::Instance().GetInfoByIntKey(widget->GetCard()->m_CardData.card_idn);
      // A card without an info row still gets its line, with an empty name.
      raid->ShowPlayerHistory(battle_server::CrackBossDamageLine(
          notify.from_nickname, row != nullptr ? GlobalData::GetLocalizeText(row->NameKey) : "",
          entry.damage));
    }
  }
}

void PAGE_Battle::CS2C_RaidGuildCrackBossBattleActionNotifyHandler(
    const CS2C_RaidGuildCrackBossBattleActionNotify& notify) {
  if (mBattle == nullptr || mBattle->mBattleMode != eBattleMode::RaidGuildCrackBoss ||
      !notify.action_list)
    return;
  Battle& battle = *mBattle;
  const std::uint8_t enemy = battle.EnemyBattleIndex();
  // Queues one action. The fill step runs after type and owner are set, so it adds only the fields
  // that a given type needs.
  const auto append = [&battle](eBattleActionType type, std::uint8_t owner, auto&& fill) {
    std::unique_ptr<BattleAction> action = battle.POP_BattleAction();
    action->action_type = type;
    action->owner_battle_index = owner;
    fill(*action);
    // The crack boss is simulated here: its server's entries go in as the client's own.
    battle.AddBattleAction(std::move(action), false);
  };
  const auto none = [](BattleAction&) {};
  for (const _P_RaidGuildCrackBossBattleActionData& entry : *notify.action_list) {
    using T = eBattleActionType;
    switch (entry.action_type) {
      case T::BossAnnounce:
        append(T::BossAnnounce, enemy, [&](BattleAction& a) {
          a.intValue = entry.int_value;
          // A byte value of 0 marks the announced skill as invalid.
          a.skill_invalid = entry.byte_value == 0;
        });
        break;
      case T::ChangePhase: {
        // The battle is already in this phase. Example: at stage 3, an entry with byte 3 and float
        // 1.0 is skipped, while the same byte with another float value still plays the change.
        if (entry.float_value == 1.0f && entry.byte_value == battle.DungeonStageIdx) break;
        Server().changePhaseData = entry.p_sync_data;
        // With a finish already played or queued, the phase is not played any more. Only the
        // player's record is brought up to date.
        if (HoldsFinish(battle)) {
          UpdateCrackBossRecord(battle, entry.byte_value, entry.p_sync_data);
          break;
        }
        // Time stops and the old phase's queued actions are dropped, so nothing from it plays on
        // the new boss. The announcement goes in ahead of the change, and the lock is raised only
        // after both are in the list.
        mTimePause = true;
        battle.ClearActions();
        if (entry.int_value > 0)
          append(T::BossAnnounce, enemy, [&](BattleAction& a) { a.intValue = entry.int_value; });
        append(T::ChangePhase, enemy, [&](BattleAction& a) { a.intValue = entry.byte_value; });
        battle.AddBattleActionLock = true;
        if (entry.p_sync_data) {
          BattleData::Instance().GuildCrackBossPlayerCount =
              entry.p_sync_data->sync_battle_data.curr_battle_player_count;
        }
        break;
      }
      case T::BossDefeat:
        // The order is the announcement, then the deaths, then the finish. The check keeps a
        // repeated defeat from queuing this a second time.
        if (!HoldsFinish(battle)) {
          if (entry.int_value > 0) {
            append(T::BossAnnounce, enemy, [&](BattleAction& a) {
              a.intValue = entry.int_value;
              a.skill_invalid = true;
            });
          }
          append(T::ForcedAllDead, enemy, [](BattleAction& a) { a.intValue = 0; });
          append(T::BattleFinished, enemy, [&](BattleAction& a) {
            a.floatValue = static_cast<float>(battle.Time_PlayTotal());
            a.intValue = static_cast<std::int32_t>(eBATTLE_FORCED_FINISHED_REASON::AllDead);
          });
        }
        // The record is marked even when the finish was already held, so the boss counts as beaten
        // either way.
        MarkCrackBossDefeated(battle, TolvTime::REAL_TIME());
        break;
      case T::SeasonFinished:
        // The finish is queued under the player's own index, where a defeated boss queues it under
        // the enemy's. The reason in intValue tells the two apart.
        append(T::BattleFinished, battle.MyBattleIndex(), [&](BattleAction& a) {
          a.floatValue = static_cast<float>(battle.Time_PlayTotal());
          a.intValue =
              static_cast<std::int32_t>(eBATTLE_FORCED_FINISHED_REASON::CrackBossSeasonFinished);
        });
        break;
      case T::ResurrectionCard:
        append(T::ResurrectionCard, enemy, [&](BattleAction& a) {
          // The byte names the card to bring back by its index in the enemy deck.
          a.owner_card_index = entry.byte_value;
          a.intValue = entry.int_value;
          a.floatValue = entry.float_value;
        });
        break;
      default:
        (void)none;
        break;
    }
  }
}

std::optional<_P_RaidGuildCrackBossBattleSyncData> PAGE_Battle::TakeChangePhaseData() {
  std::optional<_P_RaidGuildCrackBossBattleSyncData> data = std::move(Server().changePhaseData);
  // A moved-from optional still counts as holding a value, so it is reset. A second call then
  // gives nothing instead of an emptied leftover.
  Server().changePhaseData.reset();
  return data;
}

void PAGE_Battle::StoreCrackBossPhase(
    std::uint8_t phase, const std::optional<_P_RaidGuildCrackBossBattleSyncData>& sync) {
  // Lets the page's other code write the record by the same rules as the handler above.
  if (mBattle != nullptr) UpdateCrackBossRecord(*mBattle, phase, sync);
}
