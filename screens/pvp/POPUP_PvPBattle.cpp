/*
 * Drives one live challenge as a chain of asynchronous steps, each started by the answer to the
 * one before. Init picks the request or response widgets and starts listening for the game
 * server's report; Begin sends the challenge or starts the answer countdown. An accepted report
 * leads through StartEntry, OnReconnected, DoEnter and OnEnterAck, while failures along the way
 * end in CloseWith(-1). Callbacks may arrive after the popup has begun to close, so they hold a
 * Ref to it and the steps stop once mClosing is set. Update runs the two countdowns, and Close
 * clears the state they share.
 */
#include "screens/pvp/POPUP_PvPBattle.h"

#include <utility>

#include "base/TolvTime.h"
#include "battle/engine/BattleData.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "kvl/data/Format.h"
#include "kvl/data/Random.h"
#include "net/messages/ArenaDuelMessages.h"
#include "net/messages/ContentMessages.h"
#include "net/messages/EnumInfo.h"
#include "player/ContentEntry.h"
#include "player/PlayerArenaData.h"
#include "player/PlayerCardData.h"
#include "player/PlayerData.h"
#include "player/PlayerFriendData.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerUseItemData.h"
#include "player/SaveData.h"
#include "screens/cards/POPUP_DeckSelect.h"
#include "screens/pvp/EntrySteps.h"
#include "screens/pvp/PvpShell.h"
#include "screens/pvp/PvpTemplateParts.h"
#include "ui/POPUP_Message.h"
#include "ui/PopupManager.h"

using pvp_shell::Lock;
using pvp_shell::Sound;
using pvp_shell::Text;
using pvp_shell::Toast;
using Content = ContentEntry::Content;

namespace {

// A result's text: {0} the other player's nickname, {1} the own one.
std::string ResultText(ePvPRequestResult result, const std::string& nickname) {
  // The text key ends in the enum value's own text, so each result that can be reported needs a
  // localized entry under the matching key.
  return Text("POPUP_PvPBattle_RequestResult_" + std::string(KVL::EnumText::ToString(result)),
              nickname, PlayerData::Instance().AccountNickName());
}

void ShowResult(ePvPRequestResult result, const std::string& nickname) {
  if (AlarmManager* alarms = AlarmManager::Instance())
    alarms->ShowFinishedText(ResultText(result, nickname));
}

}  // namespace

// ---- opening
// --------------------------------------------------------------------------------------

void POPUP_PvPBattle::OpenPopup(eOpenType open_type, ePvPType pvp_type, int64_t target_account_idx,
                                std::string target_nickname, int wait_timeout_seconds,
                                delegatePopupCallback callback) {
  // The arguments travel in the property, since the popup object does not exist yet; Init copies
  // them into mProp. Without a PopupManager nothing opens and the callback is dropped with the
  // property.
  auto property = std::make_unique<PopupPvPBattleProperty>();
  property->m_OpenType = open_type;
  property->m_PvPType = pvp_type;
  property->m_TargetAccountIdx = target_account_idx;
  property->m_TargetNickname = std::move(target_nickname);
  property->m_WaitTimeoutSeconds = wait_timeout_seconds;
  property->m_Callback = std::move(callback);
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(property));
}

// Gives null both without a manager and when the manager's current popup is of another type.
POPUP_PvPBattle* POPUP_PvPBattle::Current() {
  PopupManager* popups = PopupManager::Instance();
  return popups != nullptr ? dynamic_cast<POPUP_PvPBattle*>(popups->CurrentPopup()) : nullptr;
}

void POPUP_PvPBattle::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  PopupBase::Init(addedPanelDepth, std::move(property));
  // The state is set back to its defaults first, so nothing from an earlier opening survives. If
  // the property is of another type, mProp keeps these defaults and the popup acts as a request.
  mProp = {};
  if (auto* record = PropertyAs<PopupPvPBattleProperty>()) {
    mProp = {record->m_OpenType, record->m_PvPType, record->m_TargetAccountIdx,
             record->m_TargetNickname, record->m_WaitTimeoutSeconds};
  }
  mBtnDisable = false;
  mAwaitingAccept = false;
  mClosing = false;
  mPvPConnectionInfo.reset();
  mDeckCardList.clear();
  mBattleUserData = {};
  mNumFloat_Waiting.reset();
  mNumFloat_Entering.reset();
  const bool response = mProp.m_OpenType == eOpenType::Response;
  m_RequestRoot->SetActive(!response);
  m_ResponseRoot->SetActive(response);
  // From here on Bar and MainText write through these two references, so the later steps shared by
  // both sides need not ask which side is showing.
  mCurrProgressBar = response ? m_ResponseProgress : m_RequestProgress;
  mCurrMainText = response ? m_ResponseText : m_RequestText;
  Bar(0.0f);
  if (response) {
    MainText(Text("POPUP_PvPBattle_ResponseConfirm", mProp.m_TargetNickname));
    const PlayerFriendData& friends = PlayerFriendData::Instance();
    m_RejectTimeoutText->set_text(
        Text("POPUP_PvPBattle_RequestAutoRejectTimeout",
             TolvTime::ParserShort(
                 KVL::TimeSpan::FromSeconds(friends.FriendConfig().pvp_reject_timeout), false)));
    // The options are edited as copies in this popup. PlayerFriendData gets them back only in
    // Close.
    mPvPAutoReject = friends.PvPAutoReject();
    mPvPRejectTimeoutDisable = friends.PvPRejectTimeoutDisable();
    RefreshOptionIcons();
  } else {
    // The challenger sees the Success text before the request has even been sent. A refusal closes
    // the popup, so the text never has to be taken back.
    MainText(ResultText(ePvPRequestResult::Success, mProp.m_TargetNickname));
  }
  // The listener is added before Begin sends anything, so no report can slip past between the
  // request and its registration. UnInit removes it again.
  mResponseListener = NetworkHandler::Bind(this, &POPUP_PvPBattle::G2C_PvPResponseNotifyHandler);
  NetworkHandler::Instance().Add_G2C_Handler(mResponseListener, false);
}

void POPUP_PvPBattle::Begin() {
  PopupBase::Begin();
  if (mProp.m_OpenType == eOpenType::Response) {
    StartWaiting(static_cast<float>(mProp.m_WaitTimeoutSeconds));
    return;
  }
  C2G_PvPRequest request;
  request.pvp_type = mProp.m_PvPType;
  request.res_account_idx = mProp.m_TargetAccountIdx;
  request.res_nickname = mProp.m_TargetNickname;
  // The lock taken here has two ways out: the ack callback, or the branch below when the request
  // could not be sent.
  Lock();
  engine::Ref<POPUP_PvPBattle> self(this);
  if (!PlayerNetwork::SendAwaited<C2G_PvPRequest, G2C_PvPRequestAck>(
          request, [self](const G2C_PvPRequestAck& ack) {
            // Unlocking comes before the check of self, so the lock is released even if the popup
            // is gone by the time the answer arrives.
            pvp_shell::Unlock();
            if (self) self->OnRequestAck(ack);
          })) {
    pvp_shell::Unlock();
    CloseWith(-1);
  }
}

void POPUP_PvPBattle::UnInit() {
  NetworkHandler::Instance().Remove_G2C_Handler(mResponseListener);
  mResponseListener = {};
  mCurrProgressBar = nullptr;
  mCurrMainText = nullptr;
  PopupBase::UnInit();
}

// ---- the widgets
// ------------------------------------------------------------------------------------

void POPUP_PvPBattle::Bar(float value) {
  // The reference is empty before Init and after UnInit; a late call then does nothing.
  if (mCurrProgressBar) mCurrProgressBar->set_value(value);
}

void POPUP_PvPBattle::MainText(const std::string& text) {
  if (mCurrMainText) mCurrMainText->set_text(text);
}

void POPUP_PvPBattle::RefreshOptionIcons() {
  m_AutoRejectCheckIcon->gameObject().SetActive(mPvPAutoReject);
  // The flag says that the time-out is disabled while the check mark says that it is on, hence the
  // negation. The auto-reject icon above follows its flag directly.
  m_RejectTimeoutCheckIcon->gameObject().SetActive(!mPvPRejectTimeoutDisable);
}

void POPUP_PvPBattle::StartWaiting(float seconds) {
  // Counts from 0 to 1 over the given seconds, replacing a count that is still running.
  mNumFloat_Waiting.emplace(0.0f, 1.0f, seconds);
}

void POPUP_PvPBattle::Update() {
  if (mNumFloat_Waiting) {
    const bool done = mNumFloat_Waiting->Update();
    Bar(mNumFloat_Waiting->Value());
    if (done) {
      // The count is dropped before acting on its end. DoCancel leaves the popup open until its
      // answer comes, so a finished count left in place would send another cancel every frame.
      mNumFloat_Waiting.reset();
      if (mProp.m_OpenType == eOpenType::Response) {
        Answer(ePvPRequestResult::RejectTimeout);
      } else {
        DoCancel();
      }
    }
  }
  // A time-out handled above may have closed the popup; Close has then emptied this count too, so
  // it is skipped. Reaching the end of this count triggers nothing: the entry ends through the
  // server's answer or the loss of the connection.
  if (mNumFloat_Entering) {
    mNumFloat_Entering->Update();
    Bar(mNumFloat_Entering->Value());
  }
}

// ---- the request side
// ---------------------------------------------------------------------------------

void POPUP_PvPBattle::OnRequestAck(const G2C_PvPRequestAck& ack) {
  if (mClosing) return;
  if (ack.result == ePvPRequestResult::Success) {
    // Only now does an accepted report count for the challenger. The wait lasts as long as the
    // server's ack says, not m_WaitTimeoutSeconds, which serves the response side.
    mAwaitingAccept = true;
    StartWaiting(static_cast<float>(ack.wait_timeout_seconds));
    return;
  }
  std::string text = ResultText(ack.result, ack.res_nickname);
  // MinValue stands for no end time. If the refusal runs until 12:00:30 and it is now 12:00:00, a
  // second line with the remaining 30 seconds is added; an end already past adds nothing.
  if (ack.fail_reason && ack.fail_reason->reject_end_time != KVL::DateTime::MinValue()) {
    const KVL::DateTime now = TolvTime::REAL_TIME();
    if (ack.fail_reason->reject_end_time > now) {
      text += "\n" + Text("POPUP_PvPBattle_RequestTimeout",
                          TolvTime::Parser(ack.fail_reason->reject_end_time - now, false));
    }
  }
  if (AlarmManager* alarms = AlarmManager::Instance()) alarms->ShowFinishedText(text);
  CloseWith(-1);
}

void POPUP_PvPBattle::OnRequestCancelClicked() {
  Sound("UI_Button_A");
  if (mBtnDisable) return;
  DoCancel();
}

// Reached from the cancel button and from the end of the wait. It only asks the server to cancel;
// the popup closes when the answer confirms it.
void POPUP_PvPBattle::DoCancel() {
  if (mClosing) return;
  C2G_PvPRequestCancel request;
  request.pvp_type = mProp.m_PvPType;
  Lock();
  engine::Ref<POPUP_PvPBattle> self(this);
  if (!PlayerNetwork::SendAwaited<C2G_PvPRequestCancel, G2C_PvPRequestCancelAck>(
          request, [self](const G2C_PvPRequestCancelAck& ack) {
            pvp_shell::Unlock();
            // The challenge may have been settled by a report while the cancel was under way, in
            // which case the popup is already closing and this answer no longer matters.
            if (!self || self->mClosing) return;
            // Both results confirm the cancellation and are shown with the same Cancel text.
            if (ack.result == ePvPRequestResult::Cancel ||
                ack.result == ePvPRequestResult::Success) {
              ShowResult(ePvPRequestResult::Cancel, self->mProp.m_TargetNickname);
              self->CloseWith(-1);
              return;
            }
            // Any other result leaves the popup open with mAwaitingAccept untouched, so an
            // accepted report can still start the entry.
            PlayerFriendData::PvPRequestResultAlarm(ack.result, self->mProp.m_TargetNickname);
          })) {
    pvp_shell::Unlock();
  }
}

// ---- the response side
// --------------------------------------------------------------------------------

void POPUP_PvPBattle::Answer(ePvPRequestResult result) {
  // Sends the player's decision. Accept keeps the popup open for the server's report, whereas
  // every other result closes it at once without waiting for a reply.
  if (mClosing) return;
  C2G_PvPResponse response;
  response.result = result;
  response.pvp_type = mProp.m_PvPType;
  response.req_account_idx = mProp.m_TargetAccountIdx;
  response.req_nickname = mProp.m_TargetNickname;
  switch (result) {
    case ePvPRequestResult::Accept:
      Lock();
      // Set before sending, so that the report is expected from the moment the answer leaves. On
      // success the lock stays on and the report handler releases it; if sending fails, both are
      // undone and the player can tap Accept again.
      mAwaitingAccept = true;
      if (!PlayerNetwork::Send(response)) {
        pvp_shell::Unlock();
        mAwaitingAccept = false;
      }
      return;
    case ePvPRequestResult::RejectTimeout:
      PlayerNetwork::Send(response);
      // The server is told RejectTimeout, but the player sees the Cancel text, as the wait ran out
      // without a decision.
      ShowResult(ePvPRequestResult::Cancel, mProp.m_TargetNickname);
      CloseWith(-1);
      return;
    default:
      PlayerNetwork::Send(response);
      CloseWith(-1);
      return;
  }
}

void POPUP_PvPBattle::OnAcceptClicked() {
  Sound("UI_Button_A");
  // The second condition keeps a repeated tap from sending Accept twice while the report is due.
  if (mBtnDisable || mAwaitingAccept) return;
  Answer(ePvPRequestResult::Accept);
}

void POPUP_PvPBattle::OnRejectClicked() {
  Sound("UI_Button_A");
  if (mBtnDisable) return;
  Answer(ePvPRequestResult::Reject);
}

void POPUP_PvPBattle::OnBlockClicked() {
  Sound("UI_Button_A");
  if (mBtnDisable) return;
  Answer(ePvPRequestResult::Block);
}

void POPUP_PvPBattle::OnOptAllRejectClicked() {
  Sound("UI_Button_A");
  if (mBtnDisable) return;
  mPvPAutoReject = !mPvPAutoReject;
  // The toast appears only when the option is switched on; switching it off is silent.
  if (mPvPAutoReject) Toast("POPUP_PvPBattle_SettingAllowAlarm");
  RefreshOptionIcons();
}

void POPUP_PvPBattle::OnOptRejectTimeoutClicked() {
  Sound("UI_Button_A");
  if (mBtnDisable) return;
  mPvPRejectTimeoutDisable = !mPvPRejectTimeoutDisable;
  // Here the toast goes with the check mark disappearing, because the flag turns true when the
  // time-out is disabled.
  if (mPvPRejectTimeoutDisable) Toast("POPUP_PvPBattle_SettingAllowAlarm");
  RefreshOptionIcons();
}

// ---- the answer reported, on either side
// -----------------------------------------------------------

void POPUP_PvPBattle::G2C_PvPResponseNotifyHandler(const G2C_PvPResponseNotify& notify) {
  if (mClosing) return;
  // Accept is the only result that opens a connection, so it must match a wait in progress and the
  // same kind of battle.
  if (notify.result == ePvPRequestResult::Accept &&
      (!mAwaitingAccept || notify.pvp_type != mProp.m_PvPType)) {
    engine::Log::Warning(
        KVL::Format("POPUP_PvPBattle: an accepted challenge ({0}, from {1}) that this popup does "
                    "not wait for is ignored",
                    KVL::EnumText::ToString(notify.pvp_type), notify.target_nickname));
    return;
  }
  // Unlocks only after the filter above, so an ignored report does not release a lock held for
  // this popup's own pending message.
  pvp_shell::Unlock();
  if (notify.result != ePvPRequestResult::Accept) {
    ShowResult(notify.result, notify.target_nickname);
    CloseWith(-1);
    return;
  }
  // An accepted report without connection data cannot be followed. It is shown as InvalidRequest,
  // with "(-1)" appended to tell it from an InvalidRequest sent by the server.
  if (!notify.connection_info) {
    if (AlarmManager* alarms = AlarmManager::Instance()) {
      alarms->ShowFinishedText(
          ResultText(ePvPRequestResult::InvalidRequest, notify.target_nickname) + "(-1)");
    }
    CloseWith(-1);
    return;
  }
  StartEntry(*notify.connection_info);
}

// ---- the entry on the content server
// -----------------------------------------------------------------

void POPUP_PvPBattle::StartEntry(const CS_PvPConnectionInfo& info) {
  // Ends the waiting phase before connecting: a second accepted report is now ignored, the
  // countdown can no longer reject or cancel, and the buttons stay off until the popup closes.
  mAwaitingAccept = false;
  mNumFloat_Waiting.reset();
  mBtnDisable = true;
  Bar(0.0f);
  MainText(Text("POPUP_PvPBattle_PvPEntrance"));
  mPvPConnectionInfo = info;
  engine::Ref<POPUP_PvPBattle> self(this);
  // A successful connection continues in OnReconnected. Both failure steps close with -1, but only
  // the first shows a toast of its own.
  ContentEntry::Connect(
      Content::Arena, info.host_name, ContentEntry::WirePort(info.port), info.pvp_key,
      pvp_entry::Steps(
          self, &POPUP_PvPBattle::OnReconnected,
          [](POPUP_PvPBattle& popup) {
            Toast("POPUP_PvPBattle_PvPConnectFailed");
            popup.CloseWith(-1);
          },
          [](POPUP_PvPBattle& popup) { popup.CloseWith(-1); },
          {"POPUP_PvPBattle_PvPServerDisconnected", "POPUP_PvPBattle_PvPWaitEnemyDisconnectAlarm"},
          pvp_entry::EndLost::AfterMessage));
}

// Indexes into the result are not indexes into the saved decks. If the second of three saved decks
// has no owned card left, the third one comes out at index 1.
std::vector<std::vector<int32_t>> POPUP_PvPBattle::BuildDecks(bool& random) {
  random = false;
  const PlayerCardData& cards = PlayerCardData::Instance();
  std::vector<std::vector<int32_t>> decks;
  for (const SaveUserData::SaveDeckData& saved : SaveData::Instance().mArenaDeckList()) {
    std::vector<int32_t> owned;
    for (int32_t idn : saved.card_idns) {
      // Zero entries and cards the player no longer has are skipped, so a deck can come out
      // shorter than it was saved.
      if (idn != 0 && cards.GetCard(idn) != nullptr) owned.push_back(idn);
    }
    if (!owned.empty()) decks.push_back(std::move(owned));
  }
  // One usable saved deck is enough to rule out random ones; they are never mixed.
  if (!decks.empty() ||
      !PlayerFriendData::Instance().FriendConfig().HasFlag(eFriendFlag::PvPUseRandomDeck))
    return decks;
  const auto& config = PlayerArenaData::Instance().ArenaConfig();
  const int per_deck = config ? config->deck_card_max : 0;
  const int deck_count = config ? config->deck_max : 0;
  // Without an arena config both sizes are 0, and the empty list is returned. A per_deck of 0
  // would also keep the cutting loop below from advancing.
  if (per_deck < 1 || deck_count < 1) return decks;
  std::vector<int32_t> pool;
  for (const CS_CardData* card : cards.GetTopCardList(per_deck * deck_count))
    pool.push_back(card->card_idn);
  random = !pool.empty();
  std::vector<int32_t> shuffled;
  // Each card drawn leaves the pool, so no pool entry is used twice, within a deck or across
  // decks.
  while (!pool.empty()) {
    const int at = KVL::Random::Instance().NextRange(0, static_cast<int>(pool.size()) - 1);
    shuffled.push_back(pool[static_cast<size_t>(at)]);
    pool.erase(pool.begin() + at);
  }
  // Only full decks are cut. With 13 shuffled cards and 5 per deck, the loop takes 0 to 4 and 5 to
  // 9, then stops at 10 because 10 + 5 exceeds 13, leaving three cards out.
  for (size_t from = 0; from + static_cast<size_t>(per_deck) <= shuffled.size();
       from += static_cast<size_t>(per_deck)) {
    decks.emplace_back(
        shuffled.begin() + static_cast<std::ptrdiff_t>(from),
        shuffled.begin() + static_cast<std::ptrdiff_t>(from + static_cast<size_t>(per_deck)));
  }
  return decks;
}

void POPUP_PvPBattle::OnReconnected() {
  if (mClosing) return;
  bool random = false;
  // Kept in a member because the deck choice answers with an index only. The list offered below
  // has the same order, so DoEnter can look the deck up directly.
  mDeckCardList = BuildDecks(random);
  std::vector<POPUP_DeckSelect::DeckCardData> offered;
  for (const std::vector<int32_t>& deck : mDeckCardList) offered.push_back({deck});
  const int timeout = mPvPConnectionInfo ? mPvPConnectionInfo->deck_select_timeout : 0;
  engine::Ref<POPUP_PvPBattle> self(this);
  POPUP_DeckSelect::OpenPopup(
      Text(random ? "POPUP_PvPBattle_DeckTitle_RANDOM" : "POPUP_PvPBattle_DeckTitle_Arena"),
      std::move(offered), Text("POPUP_PvPBattle_DeckSelectInfoText"), timeout,
      [self](int deck_index, const ValueArray&) {
        if (self) self->DoEnter(deck_index);
      });
}

void POPUP_PvPBattle::DoEnter(int deck_index) {
  if (mClosing) return;
  const float seconds =
      mPvPConnectionInfo ? static_cast<float>(mPvPConnectionInfo->enter_check_timeout) : 0.0f;
  // The entry countdown starts even when there is no deck to send, so the bar keeps moving until
  // the connection ends.
  mNumFloat_Entering.emplace(0.0f, 1.0f, seconds);
  // With no deck nothing goes: the content server ends the connection.
  if (mDeckCardList.empty()) return;
  // An index outside the list falls back to the first deck: with two decks, both -1 and 2 select
  // deck 0. This relies on the check for an empty list just above.
  const bool in_range = deck_index >= 0 && deck_index < static_cast<int>(mDeckCardList.size());
  const std::vector<int32_t>& deck = mDeckCardList[in_range ? static_cast<size_t>(deck_index) : 0];
  const PlayerData& player = PlayerData::Instance();
  const PlayerCardData& cards = PlayerCardData::Instance();
  CS_PvPBattleUser user;
  // A provisional value; OnEnterAck replaces it with the index the server assigned.
  user.battle_index = 0;
  user.account_idx = player.AccountPlayerIdx();
  user.user_nickname = player.AccountNickName();
  user.user_level = player.AccountLevel();
  for (int32_t idn : deck) {
    const CS_CardData* card = cards.GetCard(idn);
    // Ownership is looked up again, since time has passed in the deck choice; a card gone by now
    // is left out.
    if (card == nullptr) continue;
    CS_AttributeCardBaseData entry;
    // Assigning through base references copies just the CS_CardBaseData part of the owned card.
    // The attribute is then set separately.
    static_cast<CS_CardBaseData&>(entry) = static_cast<const CS_CardBaseData&>(*card);
    entry.attribute = card->attribute;
    user.card_list.push_back(std::move(entry));
  }
  user.key_card_idn = player.AccountKeyCardIDN;
  if (auto buffs = BattleData::Instance().CollectDeckBuff(user.key_card_idn); !buffs.empty()) {
    user.deck_buff_functions = std::move(buffs);
  }
  const eBattleFlags flags =
      mPvPConnectionInfo ? mPvPConnectionInfo->battle_flags : eBattleFlags::None;
  // When the battle forbids items, the list stays empty and the server receives none.
  if (!HasAnyFlag(flags, eBattleFlags::CannotUseItem))
    user.useitem_list = PlayerUseItemData::Instance().ToBagItemList();
  user.use_auto_first_skill = false;
  // Kept for OnEnterAck, which sets up the local battle with the same data that was sent to the
  // server.
  mBattleUserData = user;
  C2CS_PvPEnter request;
  request.pvp_key = PlayerArenaData::Instance().BattleKey;
  request.battle_user_info = user;
  engine::Ref<POPUP_PvPBattle> self(this);
  ContentEntry::Enter<C2CS_PvPEnter, CS2C_PvPEnterAck>(Content::Arena, request,
                                                       [self](const CS2C_PvPEnterAck& ack) {
                                                         if (self) self->OnEnterAck(ack);
                                                       });
}

void POPUP_PvPBattle::OnEnterAck(const CS2C_PvPEnterAck& ack) {
  if (mClosing) return;
  Bar(1.0f);
  mNumFloat_Entering.reset();
  // Has to happen before SetupBattlePvP, which is given this user data and would otherwise see the
  // provisional index.
  mBattleUserData.battle_index = ack.self_battle_idx;
  BattleData& data = BattleData::Instance();
  // The order matters: PrepareBattle runs only if the battle data was set up, and a failure of
  // either closes the popup as a failed connection.
  if (!data.SetupBattlePvP(ack.background_image_name, ack.board_image_name, ack.screen_effect_name,
                           ack.command_waiting_timeout, ack.command_waiting_alert_time,
                           ack.battle_flags, mBattleUserData, ack.enemy_user_info) ||
      !ContentEntry::PrepareBattle(Content::Arena, ack.random_seed, ack.sync_time_per_seconds,
                                   static_cast<float>(ack.pause_timeout_sec))) {
    Toast("POPUP_PvPBattle_PvPConnectFailed");
    CloseWith(-1);
    return;
  }
  // Button id 1 is used nowhere else here; it tells the opener that the battle is ready.
  CloseWith(1);
}

// ---- closing
// -----------------------------------------------------------------------------------------

void POPUP_PvPBattle::CloseWith(int button) {
  // The check comes before the id is stored, so the first outcome stands. A late failure cannot
  // turn a 1 into a -1.
  if (mClosing) return;
  if (PopupProperty* record = GetProperty()) record->SetCallbackBtnID(button);
  Close();
}

void POPUP_PvPBattle::Close() {
  if (mClosing) return;
  // Set before anything else, so a callback triggered by the steps below finds the popup closing
  // and returns.
  mClosing = true;
  ContentEntry::Finish(Content::Arena);
  mPvPConnectionInfo.reset();
  mDeckCardList.clear();
  mBattleUserData = {};
  mBtnDisable = true;
  mAwaitingAccept = false;
  mNumFloat_Waiting.reset();
  mNumFloat_Entering.reset();
  // The options are saved however the response popup ends, including by time-out. Both are handed
  // over before PvPOptionChangedCheck, so that it sees the final pair.
  if (mProp.m_OpenType == eOpenType::Response) {
    PlayerFriendData& friends = PlayerFriendData::Instance();
    friends.set_PvPAutoRejectChecked(mPvPAutoReject);
    friends.set_PvPRejectTimeoutDisableChecked(mPvPRejectTimeoutDisable);
    friends.PvPOptionChangedCheck();
  }
  PopupBase::Close();
}

// ---- the template
// -------------------------------------------------------------------------------------

namespace {

using namespace pvp_parts;

constexpr int kPopupOverPageDepth = 10;

// Builds both sides under one frame, and Init activates the one that applies. Buttons name their
// handlers as strings, which must match the names listed in ENGINE_METHODS.
void BuildPvPBattle(engine::TemplateBuilder& b) {
  auto [popup, frame] = PopupRoot<POPUP_PvPBattle>(b, POPUP_PvPBattle::kPopupName, 760, 460);
  popup.m_CloseWhenFrameOutside = false;
  // The challenge opens over whatever page the player is on, whose root panel shares the first
  // popup's depth 0 (so the page's deeper widgets would take its taps): a step above every page,
  // still under the popup the manager opens over it (the deck choice, 50 up).
  popup.gameObject().GetComponent<UIPanel>()->set_depth(kPopupOverPageDepth);
  Label(frame, "Title", {0, 190, 0}, 600, 40, 5);

  engine::TemplateNode request = Child(frame, "Request");
  popup.m_RequestRoot = &request.object();
  popup.m_RequestText = &Label(request, "Text", {0, 60, 0}, 660, 120, 5);
  popup.m_RequestProgress = &Bar(request, "Progress", {0, -50, 0}, 600, 24, 4);
  ClickButton(request, "Btn_Cancel", {0, -150, 0}, 220, 64, 5, popup, "OnRequestCancelClicked");

  engine::TemplateNode response = Child(frame, "Response");
  popup.m_ResponseRoot = &response.object();
  popup.m_ResponseText = &Label(response, "Text", {0, 90, 0}, 660, 100, 5);
  popup.m_ResponseProgress = &Bar(response, "Progress", {0, 10, 0}, 600, 24, 4);
  engine::TemplateNode all = ClickButton(response, "Opt_AllReject", {-170, -60, 0}, 300, 44, 4,
                                         popup, "OnOptAllRejectClicked");
  Sprite(all, "Box", {-130, 0, 0}, 32, 32, 5, "img_check_box");
  // The check mark lies exactly over its box, one depth above it. RefreshOptionIcons switches only
  // the mark, so the empty box remains visible.
  popup.m_AutoRejectCheckIcon = &Sprite(all, "Check", {-130, 0, 0}, 32, 32, 6, "img_check");
  Label(all, "Text", {20, 0, 0}, 240, 30, 5);
  engine::TemplateNode timeout = ClickButton(response, "Opt_RejectTimeout", {170, -60, 0}, 300, 44,
                                             4, popup, "OnOptRejectTimeoutClicked");
  Sprite(timeout, "Box", {-130, 0, 0}, 32, 32, 5, "img_check_box");
  popup.m_RejectTimeoutCheckIcon = &Sprite(timeout, "Check", {-130, 0, 0}, 32, 32, 6, "img_check");
  // This label is kept in a member because Init writes the configured time into it; the label of
  // the other option is not touched by this code.
  popup.m_RejectTimeoutText = &Label(timeout, "Text", {20, 0, 0}, 240, 30, 5);
  ClickButton(response, "Btn_Block", {-240, -160, 0}, 200, 64, 5, popup, "OnBlockClicked");
  ClickButton(response, "Btn_Reject", {0, -160, 0}, 200, 64, 5, popup, "OnRejectClicked");
  ClickButton(response, "Btn_Accept", {240, -160, 0}, 200, 64, 5, popup, "OnAcceptClicked");
}

}  // namespace

void RegisterPOPUP_PvPBattleTemplate() {
  // The path comes from the same constant that PopupPvPBattleProperty stores as its popup name,
  // which keeps the registration and the opening in step.
  engine::TemplateRegistry::Register(engine::PrefabPath("POPUP", POPUP_PvPBattle::kPopupName),
                                     BuildPvPBattle);
}
