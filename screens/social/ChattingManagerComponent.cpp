/*
 * Keeps the link to the chat server and stores, filters and hands out the chat lines. A connect
 * runs from TryConnectChattingServer through ConnectServer, OnConnected and SendEnter to
 * ChatEnterAck; a refused or timed-out step ends in WaitToReconnect, whose timer LateUpdate counts
 * down to the next try. Pushed lines meet in StoreMessage, which files them as chat or broadcast,
 * shows them in the window or as a notification, and then calls the listeners. Init has to run
 * before SetupFromLoginPost, because it writes the fallback config that the login's config
 * replaces.
 */
#include "screens/social/ChattingManagerComponent.h"

#include <algorithm>
#include <utility>

#include "app/GameMain.h"
#include "app/ShellBattlePort.h"
#include "base/GlobalData.h"
#include "base/SceneInstance.h"
#include "base/TolvTime.h"
#include "data/RaidInfoManager.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "kvl/data/EnumNames.h"
#include "kvl/data/Format.h"
#include "kvl/net/DisconnectErrorCode.h"
#include "net/dispatch/Network.h"
#include "net/dispatch/NetworkContent.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/ContentMessages.h"
#include "net/messages/SocialMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerDataBaseManager.h"
#include "player/PlayerGuildData.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerRaidData.h"
#include "player/SaveData.h"
#include "screens/social/CSSecurity.h"
#include "screens/social/UI_Chatting.h"
#include "ui/PopupBase.h"
#include "ui/PopupManager.h"

namespace {

using T = eCHATTING_MESSAGE_TYPE;

engine::Ref<ChattingManagerComponent> g_instance;

// Message types are bit flags, so one value can stand for several types. 0b0110 and 0b0010 share a
// bit; a type of 0 shares none with anything.
bool Shares(T a, T b) {
  return (static_cast<int32_t>(a) & static_cast<int32_t>(b)) != 0;
}

// Stands in from Init until SetupFromLoginPost brings the server's config. All sixteen option bits
// are set, so no option counts as withheld before login.
CS_ChattingConfig BuiltInConfig() {
  CS_ChattingConfig config;
  config.server_reconnect_time = 10;
  config.input_delay_time = 3;
  config.max_input_character = 30;
  config.max_save_message = 50;
  config.max_channel = 99;
  config.block_user_max = 10;
  config.max_tab_name_length = 5;
  config.broadcasting_type = T::SBroadcast;
  config.option_flags = static_cast<eCHATTING_OPTION_TYPE>(0xFFFF);
  config.option_transparency_min = 50;
  return config;
}

std::string CurrentPage() {
  GameMain* main = GameMain::Instance();
  return main != nullptr ? main->CurrentPageName() : std::string();
}

std::string PopupNameOf(const PopupBase* popup) {
  return popup != nullptr ? popup->PopupName() : std::string();
}

}  // namespace

// ---- life and set-up

ChattingManagerComponent* ChattingManagerComponent::Instance() {
  // Awake normally fills g_instance; the lookup covers a call that comes before it.
  return FindSceneInstance(g_instance, "ChattingManager instancing failed!");
}

void ChattingManagerComponent::Awake() {
  g_instance = this;
  ChattingManager::SetInstance(this);
  // Only a root object can be kept across scene loads by itself; as a child, the manager lives as
  // long as its parent.
  if (gameObject().parent() == nullptr) gameObject().DontDestroyOnLoad();
}

// Both registrations are cleared only if they still name this object, so a late destroy of an old
// manager does not unregister its successor.
void ChattingManagerComponent::OnDestroy() {
  if (g_instance.get() == this) g_instance = nullptr;
  if (ChattingManager::Instance() == this) ChattingManager::SetInstance(nullptr);
}

void ChattingManagerComponent::Init() {
  // A second call would put the built-in config back over the server's and create a second window.
  if (mIsInit) return;
  mChattingConfig = BuiltInConfig();
  // Set after the config and before the window's Init, because IsOnOption consults the config only
  // once this flag is up.
  mIsInit = true;
  GameMain* main = GameMain::Instance();
  engine::Transform& parent =
      main != nullptr && main->m_CommonRoot ? main->m_CommonRoot->transform() : transform();
  if (engine::GameObject* window = engine::Resources::Load<engine::GameObject>(kWindowPath)) {
    engine::GameObject& copy = engine::Instantiate(*window, &parent);
    mUIChatting = copy.GetComponentInChildren<UI_Chatting>(true);
  } else {
    engine::Log::Warning(std::string("ChattingManager: no template ").append(kWindowPath));
  }
  if (mUIChatting) {
    mUIChatting->Init(*this);
    // The window starts closed, whatever state the template was saved in.
    mUIChatting->ChatOpen(false, true, 0);
  }
  LastGMChattingColor = GlobalData::GetLocalizeText("COLORCODE_Chatting_GMChat");
}

// Takes over the server's config and starts the first connect. The window is set up last, so that
// it sees the finished filter list and option flags.
void ChattingManagerComponent::SetupFromLoginPost(const G2C_AccountLoginPostNotify& notify) {
  mChattingConfig = notify.chatting_config;
  SaveUserData& save = SaveData::Instance();
  // Without the server's transparency option, a value saved earlier is overwritten with 1.0, so it
  // cannot linger.
  if (!mChattingConfig.HasOptionFlag(eCHATTING_OPTION_TYPE::TransparencyOn))
    save.set_LastChatTransparencyValue(1.0f);
  if (CSSecurity::IsAllow(CSSecurity::eAllowType::GMChat,
                          PlayerData::Instance().PlayerSecurityLevel())) {
    // GM accounts get two extra filter entries. The whole config was replaced just above, so
    // repeated logins do not pile them up.
    for (T type : {T::GMChat, T::GMNotice}) {
      CS_ChattingMessageTypeInfo entry;
      entry.filter_type = type;
      entry.input_min_level = 0;
      entry.show_flag = eChattingMessageTypeShowFlag::None;
      mChattingConfig.filter_list.push_back(entry);
    }
  }
  // A link that is already up is kept, and the enter callback stays as it is.
  if (!mIsConnectedChattingServer) {
    ChattingEnterCallback = [this](int channel, bool success, bool full, const std::string& error) {
      OnOwnEnter(channel, success, full, error);
    };
    TryConnectChattingServer(save.LastConnectedChannel());
  }
  if (mUIChatting) mUIChatting->SetupAfterLogin();
}

// ---- connecting

void ChattingManagerComponent::TryConnectChattingServer(int channel) {
  // One request at a time, and none without the main connection, which carries it. The request is
  // dropped, not queued; the caller learns nothing of it.
  if (mIsConnectingChattingServer || !Network::Instance().is_Connected()) return;
  mIsConnectingChattingServer = true;
  // LateUpdate counts this down and gives the attempt up at zero. The time covers the whole way to
  // OnConnected, not just the wait for the ack.
  mTimeOutConnectingChattingServer = TIME_OUT_OF_GETTING_CHATTING_SERVER_INFO;
  C2G_ChatConnectionInfo request;
  request.channel = channel;
  PlayerNetwork::Send(request);
}

// Handles the main server's answer about where to chat. It either reports a refusal, enters the
// channel over the link already open, or drops the old link and connects to the new host.
void ChattingManagerComponent::ConnectServer(const G2C_ChatConnectionInfoAck& ack) {
  // A key below 1 means no server was assigned; the rest of the ack then serves only for the
  // message and the callback.
  if (ack.connectionKey < 1) {
    const std::string text = ack.is_channel_usermax
                                 ? GlobalData::GetLocalizeText("UI_Chatting_AllChannelUserMax")
                                 : GlobalData::GetLocalizeText("UI_Chatting_ChannelConnectionFail",
                                                               GetChannelName(ack.channel));
    PushMessageSystem(text, false, T::General);
    // Cleared before the callback runs, since TryConnectChattingServer returns at once while this
    // flag is set and the callback's retry would be lost.
    mIsConnectingChattingServer = false;
    mTimeOutConnectingChattingServer = 0.0f;
    mConnectHost.clear();
    mConnectPort = 0;
    WaitToReconnect(static_cast<float>(mChattingConfig.server_reconnect_time));
    // The listener may ask again at once (the manager's own tries any channel).
    if (EnterCallback callback = ChattingEnterCallback)
      callback(ack.channel, false, ack.is_channel_usermax, text);
    return;
  }
  // The same host and port serve the new channel too, so a fresh enter packet is enough and the
  // connection stays open.
  if (mIsConnectedChattingServer && mConnectHost == ack.chat_host_name &&
      mConnectPort == ack.port) {
    mIsConnectingChattingServer = false;
    mTimeOutConnectingChattingServer = 0.0f;
    SendEnter(ack.channel);
    return;
  }
  // The pending connect outlives the old connection's close.
  if (mIsConnectedChattingServer) CloseChatConnection();
  // The attempt has already timed out, so this ack came too late and must not open a connection.
  if (!mIsConnectingChattingServer) return;
  // The player asked for selected_channel, but it was full and the server chose another; the
  // message names both.
  if (ack.is_channel_usermax && ack.selected_channel != ack.channel) {
    PushMessageSystem(GlobalData::GetLocalizeText("UI_Chatting_ConnectNewChannel",
                                                  GetChannelName(ack.selected_channel),
                                                  GetChannelName(ack.channel)),
                      false, T::General);
  }
  // Saved before connecting because OnConnected reads the channel to enter from here.
  SaveData::Instance().set_LastConnectedChannel(ack.channel);
  mConnectHost = ack.chat_host_name;
  mConnectPort = ack.port;
  NetworkContent::Instance().ConnectContent(eContentServerFlags::Chat, ack.chat_host_name, ack.port,
                                            ack.connectionKey);
}

void ChattingManagerComponent::OnConnected(ContentServer&, bool connected) {
  // A connect given up on its time-out was closed; a late report of it enters nothing.
  if (!mIsConnectingChattingServer && !mIsConnectedChattingServer && connected) {
    CloseChatConnection();
    return;
  }
  // The connect is settled either way, so the time-out stops. On success the channel still has to
  // be entered; ChatEnterAck reports how that went.
  mIsConnectingChattingServer = false;
  mTimeOutConnectingChattingServer = 0.0f;
  mIsConnectedChattingServer = connected;
  if (connected) {
    SendEnter(SaveData::Instance().LastConnectedChannel());
  } else {
    WaitToReconnect(static_cast<float>(mChattingConfig.server_reconnect_time));
  }
}

// Lost heartbeats, failed pings and unknown errors get the quick retry; other codes wait the
// configured time, 10 seconds in the built-in config.
float ChattingManagerComponent::DisconnectWait(int32_t error_code) const {
  switch (static_cast<KVL::DisconnectErrorCode>(error_code)) {
    case KVL::DisconnectErrorCode::HeartbeatError:
    case KVL::DisconnectErrorCode::UnknownError:
    case KVL::DisconnectErrorCode::PingCheckError:
      return kQuickReconnectWait;
    default:
      return static_cast<float>(mChattingConfig.server_reconnect_time);
  }
}

void ChattingManagerComponent::WaitToReconnect(float base) {
  // A server that fails every try (closes each connection at once, or answers with no server)
  // must not be asked several times a second: the wait doubles from the quick retry up to the cap,
  // and never falls below the one this failure asks for.
  ++mReconnectFailures;
  // The first failure gives 0 doublings, the fourth 3, which is eight times the quick wait. The
  // limit of 16 keeps the shift within an int however long the failures go on.
  const int doublings = std::min(mReconnectFailures - 1, 16);
  const float grown =
      std::min(kReconnectWaitCap, kQuickReconnectWait * static_cast<float>(1 << doublings));
  // The longer wait wins: with a base of 10 and a grown wait of 4 the result is 10, and once the
  // grown wait reaches 16 it is 16.
  mWaitingReconnectTimeChattingServer = std::max(base, grown);
}

void ChattingManagerComponent::OnDisconnected(ContentServer&, int32_t error_code) {
  mIsConnectedChattingServer = false;
  mEnteredSeconds = -1.0f;
  // The manager closed the link itself. The connecting flag and the host stay untouched, so
  // ConnectServer can go on to the next server, and whoever closed it decides about a retry.
  if (mClosingItself) return;
  mIsConnectingChattingServer = false;
  mTimeOutConnectingChattingServer = 0.0f;
  mConnectHost.clear();
  mConnectPort = 0;
  // A normal close starts no timer; the next connect then comes from opening the window or from a
  // new login.
  if (error_code != static_cast<int32_t>(KVL::DisconnectErrorCode::Normal)) {
    WaitToReconnect(DisconnectWait(error_code));
  }
}

// Closes the link without setting off a reconnect. The flag is up only during the call, so a
// disconnect reported inside it leaves OnDisconnected early; the state is then reset here as well,
// in case no report comes.
void ChattingManagerComponent::CloseChatConnection() {
  mClosingItself = true;
  NetworkContent::Instance().Disconnect(eContentServerFlags::Chat,
                                        static_cast<int32_t>(KVL::DisconnectErrorCode::Normal), "");
  mClosingItself = false;
  mIsConnectedChattingServer = false;
  mEnteredSeconds = -1.0f;
}

// Asks for a channel over the open link. The group and message index of the newest stored
// broadcast go along, so the server is told how far this client has got.
void ChattingManagerComponent::SendEnter(int channel) {
  C2CS_ChatEnter enter;
  enter.nickname = PlayerData::Instance().AccountNickName();
  enter.channel = channel;
  enter.filter = static_cast<T>(SaveData::Instance().LastChatFilter());
  enter.guild_idx = PlayerGuildData::Instance().CheckedGuildIdx();
  enter.broadcast_last_group_idx = mBroadcastLastGroupIdx;
  enter.broadcast_last_idx = mBroadcastLastMessageIdx;
  NetworkContent::Instance().SendChatPacket(std::move(enter));
}

// Ends the enter: success saves the channel, starts the stability clock and stores the saved
// broadcasts; failure closes the link and schedules a retry. The callback, the window and the
// enter listener follow once that state is set.
void ChattingManagerComponent::ChatEnterAck(const CS2C_ChatEnterAck& ack) {
  const std::string name = GetChannelName(ack.channel);
  std::string error;
  if (ack.is_success) {
    PushMessageSystem(GlobalData::GetLocalizeText("UI_Chatting_ConnectChannel", name), false,
                      T::General);
    SaveData::Instance().set_LastConnectedChannel(ack.channel);
    // Zero starts the count in LateUpdate; a negative value means no count is running.
    mEnteredSeconds = 0.0f;
    if (ack.broadcast_saved_list) {
      std::vector<const CS_Chatting*> saved;
      for (const CS_Chatting& line : *ack.broadcast_saved_list) {
        // Lines without an index cannot be put in order and are skipped. The pointers refer into
        // the ack, which outlives this block.
        if (line.index_container) saved.push_back(&line);
      }
      // Orders by group first, then by message within it: (2,9) comes before (3,1). Stored oldest
      // first, the lines leave the list in the same order when it is full.
      std::stable_sort(saved.begin(), saved.end(), [](const CS_Chatting* a, const CS_Chatting* b) {
        if (a->index_container->idx_group != b->index_container->idx_group)
          return a->index_container->idx_group < b->index_container->idx_group;
        return a->index_container->message_idx < b->index_container->message_idx;
      });
      for (const CS_Chatting* line : saved) PushMessage(*line, false, false);
    }
  } else {
    error = GlobalData::GetLocalizeText("UI_Chatting_ConnectChannelFailed", name);
    PushMessageSystem(error, false, T::General);
    CloseChatConnection();
    WaitToReconnect(static_cast<float>(mChattingConfig.server_reconnect_time));
  }
  // A copy is called because OnOwnEnter clears ChattingEnterCallback while it runs, which would
  // otherwise destroy the function being executed.
  if (EnterCallback callback = ChattingEnterCallback)
    callback(ack.channel, ack.is_success, false, error);
  if (mUIChatting) mUIChatting->ChannelEnter(ack.is_success);
  if (ack.is_success && onChannelEntered) onChannelEntered(ack.channel);
}

// The manager's own enter callback, good for one answer. A full server leads to one more request,
// with channel 0; since the callback is already cleared, a second refusal does not repeat this and
// leaves the retry to the timer.
void ChattingManagerComponent::OnOwnEnter(int, bool success, bool channelFull, const std::string&) {
  ChattingEnterCallback = nullptr;
  if (!success && channelFull) TryConnectChattingServer(0);
}

// Runs three clocks on unscaled time, so a paused or slowed game does not stretch them: how long a
// channel has held, the connect time-out and the wait before a retry.
void ChattingManagerComponent::LateUpdate() {
  const float dt = engine::Time::unscaledDeltaTime();
  // A channel held long enough proves the server sound: the next failure retries quickly again.
  if (mIsConnectedChattingServer && mEnteredSeconds >= 0.0f) {
    mEnteredSeconds += dt;
    if (mEnteredSeconds >= kReconnectWaitCap) {
      mReconnectFailures = 0;
      mEnteredSeconds = -1.0f;
    }
  }
  if (mIsConnectingChattingServer && mTimeOutConnectingChattingServer > 0.0f) {
    mTimeOutConnectingChattingServer -= dt;
    if (mTimeOutConnectingChattingServer <= 0.0f) {
      mTimeOutConnectingChattingServer = 0.0f;
      mIsConnectingChattingServer = false;
      // An abandoned connect must not finish and enter a channel later.
      CloseChatConnection();
      mConnectHost.clear();
      mConnectPort = 0;
      WaitToReconnect(static_cast<float>(mChattingConfig.server_reconnect_time));
      return;
    }
  }
  // The wait counts down only while the player is logged in and the main connection is up.
  // Otherwise it stands still and goes on later, so the retry is not wasted on a request that
  // could not be sent.
  if (!mIsConnectedChattingServer && !mIsConnectingChattingServer &&
      mWaitingReconnectTimeChattingServer > 0.0f && PlayerDataBaseManager::mIsLogin() &&
      Network::Instance().is_Connected()) {
    mWaitingReconnectTimeChattingServer -= dt;
    if (mWaitingReconnectTimeChattingServer <= 0.0f) {
      mWaitingReconnectTimeChattingServer = 0.0f;
      TryConnectChattingServer(SaveData::Instance().LastConnectedChannel());
    }
  }
}

// ---- the store

bool ChattingManagerComponent::IsSystemMessage(eCHATTING_MESSAGE_TYPE type) {
  // StoreMessage leaves the text of these types unfiltered.
  return type == T::System || type == T::GMChat || type == T::GMNotice || type == T::SBroadcast ||
         type == T::Invite;
}

// Drops the player's own whispers before they are stored; PushLocalMessage is the way in that
// keeps them.
void ChattingManagerComponent::PushMessage(const CS_Chatting& message, bool is_mine,
                                           bool notification) {
  if (is_mine && message.message_type == T::Whisper) return;
  StoreMessage(message, is_mine, notification);
}

void ChattingManagerComponent::PushLocalMessage(const CS_Chatting& message, bool is_mine,
                                                bool notification) {
  StoreMessage(message, is_mine, notification);
}

// Stores a line of the client's own making. It has no sender and the System type, so the word
// filter leaves it alone; specific_filter travels with it.
void ChattingManagerComponent::PushMessageSystem(const std::string& text, bool notification,
                                                 eCHATTING_MESSAGE_TYPE specific_filter) {
  CS_Chatting line;
  line.message_type = T::System;
  line.message_txt = text;
  line.specific_filter = specific_filter;
  StoreMessage(line, true, notification);
}

// Every push ends here. The line is checked, filtered, numbered and filed, then shown, and the
// listeners run last, when the store is already up to date.
void ChattingManagerComponent::StoreMessage(const CS_Chatting& message, bool is_mine,
                                            bool notification) {
  if (!message.IsValid() || IsBlocked(message.sender)) return;
  Chatting_Message_Data data;
  data.Chatting = message;
  // Keeps the text as it came, since the word filter may change message_txt below.
  data.OriginalMessage = message.message_txt;
  T kind = message.message_type;
  // A chat line without a sender is treated as a system line for the filter decision alone; the
  // stored message keeps its own type.
  if ((kind == T::General || kind == T::Battle || kind == T::Guild) && message.sender.empty())
    kind = T::System;
  if (!IsSystemMessage(kind))
    data.Chatting.message_txt = PlayerData::Instance().FilteredReplaceMessage(message.message_txt);
  data.IDX = mIncrementMessageIndex++;
  data.IsMine = is_mine;
  data.ReceivedTime = TolvTime::REAL_TIME();
  const int max = mChattingConfig.max_save_message;
  const bool broadcast = Shares(message.message_type, mChattingConfig.broadcasting_type);
  if (broadcast) {
    if (static_cast<int>(mBroadcastingDataList.size()) > max)
      mBroadcastingDataList.erase(mBroadcastingDataList.begin());
    if (message.index_container) {
      const CS_ChattingIndex& at = *message.index_container;
      // The position only moves forward, compared by group and then by message. From (3,9), a line
      // at (4,1) moves it to (4,1), while (3,5) changes nothing, so an older line arriving late
      // does not set it back.
      if (at.idx_group > mBroadcastLastGroupIdx) {
        mBroadcastLastGroupIdx = at.idx_group;
        mBroadcastLastMessageIdx = at.message_idx;
      } else if (at.idx_group == mBroadcastLastGroupIdx &&
                 at.message_idx > mBroadcastLastMessageIdx) {
        mBroadcastLastMessageIdx = at.message_idx;
      }
    }
    mBroadcastingDataList.push_back(std::move(data));
  } else {
    // Invites do not count toward the limit; RemoveExpiredInvites takes them out by age instead.
    const auto kept = std::count_if(
        mChattingDataList.begin(), mChattingDataList.end(),
        [](const Chatting_Message_Data& d) { return d.Chatting.message_type != T::Invite; });
    if (kept > max && !mChattingDataList.empty())
      mChattingDataList.erase(mChattingDataList.begin());
    mChattingDataList.push_back(std::move(data));
  }
  // Read back from the list because data has been moved from and no longer holds the line.
  const Chatting_Message_Data& stored =
      broadcast ? mBroadcastingDataList.back() : mChattingDataList.back();
  bool callListeners = true;
  // An open window takes the line directly and no notification is considered, so callListeners
  // stays true in that case.
  if (IsChattingShow()) {
    mUIChatting->AddMessage(stored, broadcast);
  } else if (notification && NotificationAllowed(message, callListeners)) {
    if (mUIChatting) mUIChatting->ShowNotification(stored);
  }
  if (!callListeners) return;
  if (mMessageCallback.empty()) return;
  // The handles first, each listener copied as it runs: a listener may remove itself or another.
  std::vector<int> handles;
  handles.reserve(mMessageCallback.size());
  for (const auto& entry : mMessageCallback) handles.push_back(entry.first);
  for (int handle : handles) {
    const auto found = mMessageCallback.find(handle);
    if (found == mMessageCallback.end() || !found->second) continue;
    const MessageListener listener = found->second;
    // Listeners get the message as it was pushed, not the filtered copy in the store.
    listener(message);
  }
}

// Decides by page, and on some pages by the sender, whether a notification may appear. It clears
// callListeners in one case only: the player's own broadcast while a gacha result popup is current
// or loading on a shop page.
bool ChattingManagerComponent::NotificationAllowed(const CS_Chatting& message,
                                                   bool& callListeners) const {
  const std::string page = CurrentPage();
  if (page.empty()) return false;
  if (page == "PAGE_WorldEnding" || page == "PAGE_Prolog" || page == "PAGE_Splash" ||
      page == "PAGE_Title")
    return false;
  const bool ownBroadcast = message.message_type == T::SBroadcast &&
                            message.sender == PlayerData::Instance().AccountNickName();
  if (page == "PAGE_Battle") {
    const std::optional<eBattleMode> mode = ShellBattlePort::Get().CurrentBattleMode();
    // A battle whose mode is unknown still allows notifications; only the prologue battle refuses
    // them.
    return !(mode && *mode == eBattleMode::Prolog);
  }
  if (page == "PAGE_CardPieceManagement" || page == "PAGE_ArenaLab") return !ownBroadcast;
  if ((page == "PAGE_GachaShop" || page == "PAGE_Shop") && ownBroadcast) {
    const PopupManager* popups = PopupManager::Instance();
    for (const std::string& name : {PopupNameOf(popups ? popups->CurrentPopup() : nullptr),
                                    PopupNameOf(popups ? popups->LoadingPopup() : nullptr)}) {
      if (name == "POPUP_GachaShopCardResult" || name == "POPUP_GachaShopItemResult" ||
          name == "POPUP_GachaShopCardResultNew") {
        callListeners = false;
        return false;
      }
    }
  }
  return true;
}

void ChattingManagerComponent::RemoveExpiredInvites() {
  const KVL::DateTime now = TolvTime::REAL_TIME();
  const double seconds = mChattingConfig.invite_expire_sec;
  std::erase_if(mChattingDataList, [&](const Chatting_Message_Data& d) {
    // With a limit of 60 seconds, an invite received at 12:00:00 is still there at 12:01:00 and
    // goes after that.
    return d.Chatting.message_type == T::Invite && d.ReceivedTime.AddSeconds(seconds) < now;
  });
}

// Expired invites leave the list here, just before it is read. The result is the live list, so
// later pushes and Clear show through the reference.
const ChatLines& ChattingManagerComponent::GetAllMessage() {
  RemoveExpiredInvites();
  return mChattingDataList;
}

// Looks through the chat list only, so the index of a broadcast gives null. The pointer leads into
// the list; do not keep it across a push, an expiry or Clear.
const Chatting_Message_Data* ChattingManagerComponent::FindMessageData(int idx) const {
  for (const Chatting_Message_Data& d : mChattingDataList) {
    if (d.IDX == idx) return &d;
  }
  return nullptr;
}

// The first entry of a type wins, and a type without an entry gives null. A new login replaces the
// config and with it the entry behind the pointer.
const CS_ChattingMessageTypeInfo* ChattingManagerComponent::GetMessageTypeInfo(
    eCHATTING_MESSAGE_TYPE filter_type) const {
  for (const CS_ChattingMessageTypeInfo& entry : mChattingConfig.filter_list) {
    if (entry.filter_type == filter_type) return &entry;
  }
  return nullptr;
}

// A channel without a custom name goes by its number: 7 becomes "7".
std::string ChattingManagerComponent::GetChannelName(int channel) const {
  if (mChattingConfig.custom_channel_list) {
    for (const CS_ChatCustomChannelData& custom : *mChattingConfig.custom_channel_list) {
      if (custom.channel_value == channel) return custom.channel_name;
    }
  }
  return std::to_string(channel);
}

// Empties the store and starts the numbering at 0 again, so an index held from before may later
// name another line. The broadcast position is reset too, and the next enter reports 0 and 0.
// Blocked names and listeners stay.
void ChattingManagerComponent::Clear() {
  mChattingDataList.clear();
  mBroadcastingDataList.clear();
  mBroadcastLastGroupIdx = 0;
  mBroadcastLastMessageIdx = 0;
  mIncrementMessageIndex = 0;
}

int ChattingManagerComponent::AddMessageCallback(MessageListener listener) {
  // Message and open listeners draw from one counter, so a handle is not shared between the two
  // maps.
  const int handle = mNextListener++;
  mMessageCallback[handle] = std::move(listener);
  return handle;
}

void ChattingManagerComponent::RemoveMessageCallback(int handle) {
  mMessageCallback.erase(handle);
}

// ---- blocking and options

void ChattingManagerComponent::SetupBlockUser(const std::vector<std::string>& nicknames) {
  // The given list replaces the old one. Each name goes through UpdateBlockUser as part of a
  // set-up, which skips duplicates and posts no notice.
  mBlockedUserList.clear();
  for (const std::string& nickname : nicknames) {
    UpdateBlockUser(eChatBlockUserResult::BlockSuccess, eChatBlockUserCommand::Block, nickname,
                    true);
  }
}

void ChattingManagerComponent::UpdateBlockUser(eChatBlockUserResult result,
                                               eChatBlockUserCommand command,
                                               const std::string& nickname, bool is_setup) {
  std::string key;
  switch (command) {
    case eChatBlockUserCommand::Clear:
      mBlockedUserList.clear();
      return;
    case eChatBlockUserCommand::UnBlock:
      // A name the server did not find is removed here as well, which brings a stale local list
      // back in line.
      if (result != eChatBlockUserResult::UnBlockSuccess &&
          result != eChatBlockUserResult::NotFoundRemoveUser)
        return;
      std::erase(mBlockedUserList, nickname);
      key = "UI_Chatting_BlockAlarm_UnBlockSuccess";
      break;
    case eChatBlockUserCommand::Block:
      // A name already on the list returns early, so it is neither stored twice nor announced
      // again.
      if (result != eChatBlockUserResult::BlockSuccess || IsBlockedContain(nickname)) return;
      mBlockedUserList.push_back(nickname);
      key = "UI_Chatting_BlockAlarm_BlockSuccess";
      break;
    default:
      return;
  }
  if (!is_setup) PushMessageSystem(GlobalData::GetLocalizeText(key, nickname), false, T::None);
}

// With the ChatBlock option off, blocked users' lines come through, but the list is kept for when
// it is turned on again.
bool ChattingManagerComponent::IsBlocked(const std::string& nickname) const {
  return IsOnOption(eCHATTING_OPTION_TYPE::ChatBlock) && IsBlockedContain(nickname);
}

bool ChattingManagerComponent::IsBlockedContain(const std::string& nickname) const {
  return std::find(mBlockedUserList.begin(), mBlockedUserList.end(), nickname) !=
         mBlockedUserList.end();
}

bool ChattingManagerComponent::IsOnOption(eCHATTING_OPTION_TYPE option) const {
  // If the server does not offer the abuse filter as a choice, it counts as on, whatever the save
  // says.
  if (option == eCHATTING_OPTION_TYPE::AbuseFilterOn && mIsInit &&
      !mChattingConfig.HasOptionFlag(eCHATTING_OPTION_TYPE::AbuseFilterOn)) {
    return true;
  }
  return (SaveData::Instance().LastChatOption() & static_cast<uint16_t>(option)) != 0;
}

void ChattingManagerComponent::EnableFilter(bool enable, eCHATTING_MESSAGE_TYPE filter) {
  SaveUserData& save = SaveData::Instance();
  const auto bits = static_cast<uint16_t>(filter);
  // Sets or clears just the given bits: turning 0b0100 off in 0b0101 leaves 0b0001. The cast is
  // needed because the bit operators widen to int.
  save.set_LastChatFilter(enable ? static_cast<uint16_t>(save.LastChatFilter() | bits)
                                 : static_cast<uint16_t>(save.LastChatFilter() & ~bits));
}

// ---- the window

void ChattingManagerComponent::Open(bool is_open, bool is_force_open, int depth) {
  if (mUIChatting) {
    mUIChatting->ChatOpen(is_open, is_force_open, depth);
    // Listeners are told what the window really shows, which may differ from what was asked for.
    const bool shown = IsChattingShow();
    // Runs over a copy, since a listener may remove itself or others; the count check then skips
    // those removed in the meantime.
    const std::map<int, OpenListener> listeners = ChattingOnOpenCallBack;
    for (const auto& [handle, listener] : listeners) {
      if (listener && ChattingOnOpenCallBack.count(handle) != 0) listener(shown);
    }
  }
  if (is_open && !mIsConnectedChattingServer && !mIsConnectingChattingServer) {
    // Opening the window is a reason to connect now, so the remaining wait is dropped. The failure
    // count stays, and another failure still waits longer.
    mWaitingReconnectTimeChattingServer = 0.0f;
    ChattingEnterCallback = [this](int channel, bool success, bool full, const std::string& error) {
      OnOwnEnter(channel, success, full, error);
    };
    TryConnectChattingServer(SaveData::Instance().LastConnectedChannel());
  }
}

void ChattingManagerComponent::OpenToggle(int depth) {
  Open(!IsChattingShow(), false, mUIChatting ? depth : 0);
}

bool ChattingManagerComponent::IsChattingShow() const {
  return mUIChatting && mUIChatting->IsChattingShow();
}

int ChattingManagerComponent::AddOpenCallback(OpenListener listener) {
  const int handle = mNextListener++;
  ChattingOnOpenCallBack[handle] = std::move(listener);
  return handle;
}

void ChattingManagerComponent::RemoveOpenCallback(int handle) {
  ChattingOnOpenCallBack.erase(handle);
}

// Whispers at once if the window is open; otherwise it keeps the name, opens the window and sets
// the whisper up from an open listener.
void ChattingManagerComponent::StartToWisper(const std::string& nickname) {
  if (!mUIChatting) return;
  if (IsChattingShow()) {
    mUIChatting->SetWhisper(nickname);
    return;
  }
  LastWhisperNickName = nickname;
  // Zero means no listener is waiting. A second call before the window opens just replaces the
  // name, and the one listener uses the latest.
  if (mWhisperSetupListener == 0) {
    mWhisperSetupListener = AddOpenCallback([this](bool shown) {
      if (!shown) return;
      // Removing itself here is possible because Open runs a copy of the listener, so erasing the
      // map's entry does not destroy the running one.
      RemoveOpenCallback(mWhisperSetupListener);
      mWhisperSetupListener = 0;
      if (mUIChatting) mUIChatting->SetWhisper(LastWhisperNickName);
    });
  }
  Open(true, false, 0);
}

void ChattingManagerComponent::SetNotificationPosition(const engine::Vector3& world) {
  if (mUIChatting) mUIChatting->SetNotificationPosition(world);
}

void ChattingManagerComponent::SendMacroMessage(int macro_index) {
  const std::string text = SaveData::Instance().GetMacroMessage(macro_index);
  // An empty macro slot sends nothing.
  if (text.empty() || !mUIChatting) return;
  mUIChatting->SendChatMessage(T::Battle, "", text);
}

// ---- helpers

std::string ChattingManagerComponent::AsTyped(const std::string& text) {
  // A removal can join its neighbours into a new tag ("[/pr[/pre]e]"): strip until none is left.
  std::string plain = text;
  // The outer loop is needed when removing one tag forms the other: "[p[/pre]re]" becomes "[pre]"
  // after the search for that tag is over, and the next pass takes it out. Each removal shortens
  // the text, so the loop ends.
  for (bool removed = true; removed;) {
    removed = false;
    for (const std::string_view tag : {std::string_view("[pre]"), std::string_view("[/pre]")}) {
      for (size_t at = plain.find(tag); at != std::string::npos; at = plain.find(tag)) {
        plain.erase(at, tag.size());
        removed = true;
      }
    }
  }
  // With the inner tags gone, this closing tag is the only one, and the typed text cannot end the
  // block early.
  return "[pre]" + plain + "[/pre]";
}

// Builds the invite's line from raid type, boss, required level and room title. Without invite
// data or with an unknown raid the result is empty.
std::string ChattingManagerComponent::GetInviteRaidTitle(const CS_Chatting& message) {
  if (!message.raid_invite_data) return {};
  const CS_ChattingRaidInvite& invite = *message.raid_invite_data;
  const RaidInfo* raid = RaidInfoManager::Instance().GetInfoByIntKey(invite.raid_idn);
  if (raid == nullptr) return {};
  const std::string content = GlobalData::GetLocalizeText(
      "POPUP_RaidPortal_Title_" + KVL::EnumText::ToString(raid->ContentType));
  const std::string boss = PlayerRaidData::GetBossName(invite.raid_idn, invite.raid_stage);
  const std::string level =
      GlobalData::GetLocalizeText("UI_Chatting_RaidInviteReqLevel", invite.req_level);
  // The room's title is the leader's own text.
  const std::string title = AsTyped(message.message_txt);
  const RaidStageInfo* stage = raid->GetStage(invite.raid_stage);
  // A stage without a required icon, or an unknown stage, gives four parts; otherwise the icon
  // text goes in as the third of five.
  if (stage == nullptr || stage->ReqIconID.empty())
    return KVL::Format("{0}/{1}/{2}/{3}", content, boss, level, title);
  return KVL::Format("{0}/{1}/{2}/{3}/{4}", content, boss,
                     PlayerRaidData::GetRaidReqIconText(stage->ReqIconID), level, title);
}

// Puts the colour in front of the text, with the split character between them;
// ChattingMessageColorParse takes the two apart again.
std::string ChattingManagerComponent::CombineColorWithChattingMessage(const std::string& color,
                                                                      const std::string& text) {
  return color + CHATTING_COLOR_SPLIT_CHAR + text;
}

bool ChattingManagerComponent::ChattingMessageColorParse(const std::string& text,
                                                         std::string& color, std::string& line) {
  const size_t at = text.find(CHATTING_COLOR_SPLIT_CHAR);
  // No split character, or one at the very start with no colour before it, counts as a failure,
  // and both outputs are emptied so no old values remain.
  if (at == std::string::npos || at < 1) {
    color.clear();
    line.clear();
    return false;
  }
  color = text.substr(0, at);
  // Only the first split character separates, so further ones stay part of the line.
  line = text.substr(at + 1);
  return true;
}
