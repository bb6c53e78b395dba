#pragma once
// PlayerRaidData: raids: the server's configuration of each raid content (costs, disabled raids,
// mercenaries, open times), the raid portals, the invitations received and the paid mercenaries;
// the open checks and schedule, the way from the portal to the lobby and the open-cost check
// before a room is made. It also runs the raid content connection: entering a room (flow A), the
// crack-boss battle connection (flow B) and the return to an unfinished raid battle (flow C), and
// keeps the room the player is in with the card brought into it.
//
// It holds the connection's two one-shot event handlers, which the connection runs on its
// reports, and the room record, whose seats the raid-room handlers edit in place.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/tasks/Task.h"
#include "kvl/data/DateTime.h"
#include "net/messages/CS_BaseRaidConfig.h"
#include "net/messages/CS_CardData.h"
#include "net/messages/CS_GuildBoss2PlayData.h"
#include "net/messages/CS_PortalData.h"
#include "net/messages/CS_RaidBattleConnectionData.h"
#include "net/messages/CS_RaidRoomConnectionData.h"
#include "net/messages/CS_RewardData.h"
#include "net/messages/CS_StackDamageRaidConfig.h"
#include "net/messages/CS_StackDamageRaidPlayData.h"
#include "net/messages/CS_StackDamageRaidReward.h"
#include "net/messages/CS_SupportMercenaryCardData.h"
#include "net/messages/P_RaidRoomEnterData.h"
#include "net/messages/RaidMessages.h"
#include "player/ContentServerCallbacks.h"
#include "player/PlayerDataSingleton.h"

struct CS2C_ContentReconnectAck;
struct CS2C_RaidRoomEnterAck;
struct CS2C_RaidBattleReturnAck;

class PlayerRaidData : public PlayerDataSingleton<PlayerRaidData> {
 public:
  enum class eRAID_FAIL_CLIENT_REASON : int32_t {
    RAID_CARD_INVALID = -201,
    ROOM_DISCONNECTED_NORMAL = -202,
    ROOM_CONNECT_FAIL = -203,
    ROOM_ENTER_FAIL = -204,
    BATTLE_CONNECT_FAIL = -205,
    BATTLE_DISCONNECTED_NORMAL = -206,
  };
  using EnterCallback = std::function<void(bool success, int32_t code)>;

  void SetupFromLogin(const G2C_AccountLoginAck& ack) override;
  void SetupFromLoginPost(const G2C_AccountLoginPostNotify& notify) override;
  // Invitations, configurations and the room are the account's; the next login would keep the
  // room and a pending entry's callback.
  void ClearFromLogout() override;

  static bool IsStackDamageRaidContent(eRAID_CONTENT_TYPE type);

  // ---- configurations
  void UpdateRaidConfig(const G2C_RaidInfoGetAck& ack);
  // A null config removes the type's one only when is_reset.
  template <class T>
  void UpdateRaidConfig(eRAID_CONTENT_TYPE type, const std::optional<T>& config, bool is_reset) {
    if (config) {
      HeldConfig held{typeid(T), std::make_shared<const T>(*config), {}};
      if constexpr (std::is_base_of_v<CS_BaseRaidConfig, T>) held.base = *config;
      mRaidConfig.insert_or_assign(type, std::move(held));
    } else if (is_reset) {
      mRaidConfig.erase(type);
    }
  }
  // The type's configuration when it is of that kind.
  template <class T>
  const T* FindConfig(eRAID_CONTENT_TYPE type) const {
    auto it = mRaidConfig.find(type);
    if (it == mRaidConfig.end() || it->second.kind != typeid(T)) return nullptr;
    return static_cast<const T*>(it->second.record.get());
  }
  const CS_BaseRaidConfig* FindBaseConfig(eRAID_CONTENT_TYPE type) const;
  bool GetAllowBan(eRAID_CONTENT_TYPE type) const;
  bool IsKeyCardChangeEnable(eRAID_CONTENT_TYPE type) const;
  bool IsUseLegacyUIEnable(eRAID_CONTENT_TYPE type) const;
  const std::optional<std::vector<int32_t>>* GetDisabledRaidIDNs(eRAID_CONTENT_TYPE type) const;
  bool IsMercenaryEnabled(eRAID_CONTENT_TYPE type, int32_t raid_idn) const;

  // ---- costs (none without a configuration or its list)
  std::optional<CS_RaidEnterCostData> GetEnterCost(eRAID_CONTENT_TYPE type, int32_t raid_idn) const;
  std::optional<std::vector<CS_RaidOpenCostData>> GetOpenCosts(eRAID_CONTENT_TYPE type,
                                                               int32_t raid_idn) const;
  // By continue_count ascending, equal counts in list order.
  std::optional<std::vector<CS_BattleContinueCostData>> GetContinueCostAll(eRAID_CONTENT_TYPE type,
                                                                           int32_t raid_idn) const;
  std::optional<CS_BattleContinueCostData> FindContinueCost(eRAID_CONTENT_TYPE type,
                                                            int32_t raid_idn,
                                                            int32_t continue_count) const;

  // ---- open checks and schedule
  bool IsOpenRaid(int32_t raid_idn, KVL::DateTime now, bool alarm_message) const;
  bool IsOpenRaid(eRAID_CONTENT_TYPE type, int32_t raid_idn, KVL::DateTime now,
                  bool alarm_message) const;
  KVL::DateTime GetNextRefreshTime(eRAID_CONTENT_TYPE type, KVL::DateTime now) const;

  // ---- portal and lobby entry
  void LoadPortal();
  void UpdateRaidPortal(const std::optional<std::vector<CS_PortalData>>& list);
  void G2C_RaidPortalListGetAckHandler(const G2C_RaidPortalListGetAck& ack);
  void OnRaidPortalSelected(ePORTAL_CONTENS raid_content, int32_t raid_idn);
  void G2C_GuildBossRaidInfoGetAckHandler(const G2C_GuildBossRaidInfoGetAck& ack);
  const std::vector<CS_PortalData>& PortalList() const { return mPortalList; }

  // ---- invitations
  void InviteRequest(const G2C_RaidRoomInviteRequest& request);
  void InviteCanceled(int64_t raid_key);
  std::optional<G2C_RaidRoomInviteRequest> POPInviteRequest();
  void ClearRequestList();
  bool HasInviteAlarm() const { return !mInviteRequestList.empty(); }
  const std::vector<G2C_RaidRoomInviteRequest>& InviteRequestList() const {
    return mInviteRequestList;
  }

  // ---- mercenaries: strongest first
  void UpdateRaidMercenary(const std::optional<std::vector<CS_SupportMercenaryCardData>>& list);
  const std::vector<CS_SupportMercenaryCardData>& MercenaryList() const { return mMercenaryList; }

  // ---- texts
  static std::string GetBossNameKey(const std::string& raid_id, int32_t stage_idx);
  static std::string GetBossNameKey(int32_t raid_idn, int32_t stage_idx);
  static std::string GetBossName(int32_t raid_idn);
  static std::string GetBossName(int32_t raid_idn, int32_t stage_idx);
  static std::string GetBossNickKey(const std::string& raid_id, int32_t stage_idx);
  static std::string GetRaidDescriptionKey(const std::string& raid_id, int32_t stage_idx);
  static std::string GetBossAnnounceKey(int32_t raid_idn, int32_t hp_rate);
  static std::string GetRaidReqIconText(const std::string& req_icon_id);

  int64_t GetRaidGuildIdx(eRAID_CONTENT_TYPE type) const;
  static void ShowError(eRaidRoomCreateResult code);
  // Frame-stepped: pays or buys each open cost, then calls finished_callback once; a refusal
  // ends it without the call.
  engine::Task OpenCostCheckRoutine(int32_t raid_idn, int32_t raid_stage,
                                    std::vector<CS_RaidOpenCostData> open_cost,
                                    std::function<void()> finished_callback);

  // ---- stack-damage raids (only guild boss 2 is ever supplied)
  void Apply(const G2C_GuildBossRaid2InfoGetAck& ack);
  void UpdateGuildBoss2Play(const std::optional<std::vector<CS_GuildBoss2PlayData>>& list) {
    mGuildBoss2PlayDataList = list;
  }
  void UpdateStackDamageReward(const std::optional<CS_StackDamageRaidReward>& reward);
  void UpdateTakedReward(eRAID_CONTENT_TYPE type, int32_t raid_idn, int32_t last_reward_season_idx);
  const CS_StackDamageRaidReward* GetStackDamageRewardData(int32_t raid_idn) const;
  // Guild boss 2 records are CS_GuildBoss2PlayData: a player who left the guild has no damage
  // and no reward.
  CS_StackDamageRaidPlayData* GetPlayData(eRAID_CONTENT_TYPE type, int32_t raid_idn);
  CS_StackDamageRaidPlayData* GetPlayData(int32_t raid_idn);
  bool IsEnableStackDamageRaidEnter(int32_t raid_idn, KVL::DateTime now, bool show_alarm) const;
  bool IsEnableStackDamageRaidEnter(eRAID_CONTENT_TYPE type, int32_t raid_idn, KVL::DateTime now,
                                    bool show_alarm) const;
  bool CheckStackDamageRaidEnter(eRAID_CONTENT_TYPE type, int32_t& daily_max_count,
                                 int32_t& daily_count,
                                 std::optional<CS_RewardData>& req_item) const;
  static bool CheckStackDamageRaidEnter(const CS_StackDamageRaidInfoData& info,
                                        int32_t& daily_max_count, int32_t& daily_count,
                                        std::optional<CS_RewardData>& req_item);
  bool IsEnableGetRewardStackDamage(eRAID_CONTENT_TYPE type, int32_t raid_idn);
  bool IsEnableGetRewardStackDamage(const CS_StackDamageRaidData& raid_data,
                                    eRAID_CONTENT_TYPE type, int32_t raid_idn);
  int32_t LAST_SELECTED_STACK_DAMAGE_BOSS_RAID_IDN = 0;
  // QVRLogin.mGameServerGUID: the login answer's, which the content servers check.
  int64_t GameServerGUID() const { return mGameServerGUID; }

  // ---- the raid connection's event slots (one handler each, emptied after it runs)
  static void set_OnServerConnectedCallback(ContentServerCallbacks::Connected callback);
  static void set_OnServerDisconnectedCallback(ContentServerCallbacks::Disconnected callback);
  // The connection's reports: each runs the armed handler once; true when none is armed.
  bool OnServerConnected(ContentServer& connection, bool success, bool fast);
  bool OnServerDisconnected(ContentServer& connection, int32_t error_code,
                            const std::string& error);

  // ---- rooms
  void DoRoomConnect(const CS_RaidRoomConnectionData& connection_data, int32_t req_card_level,
                     EnterCallback callback, const CS_CardData* forced_set_card = nullptr);
  void DoRaidRoomEnter(int64_t raid_key, EnterCallback callback);
  void DoRaidBattleConnect(const CS_RaidBattleConnectionData& connection_data,
                           EnterCallback callback);
  void DoRaidRoomBattleConnect(const CS_RaidRoomConnectionData& connection_data,
                               EnterCallback callback);
  void SetRaidCard(const CS_CardData& card_data);
  void SetRoomEnterData(const P_RaidRoomEnterData& room_data);
  void ExitRaidRoom(bool notify);
  void Clear();
  const std::optional<CS_CardData>& RaidCard() const { return mRaidCard; }
  const P_RaidRoomEnterData* RoomData() const;
  // The room for the raid-room handlers to edit its seats; null outside a room.
  P_RaidRoomEnterData* EditRoom() { return mRoom ? &*mRoom : nullptr; }
  // Drops the room record, keeping the card brought.
  void ClearRoom() { mRoom.reset(); }
  // The raid connection lost once the room was entered and before the room's page listened (its
  // code, the normal close as ROOM_DISCONNECTED_NORMAL); taken once.
  struct LostConnection {
    int32_t code = 0;
    std::string text;
  };
  std::optional<LostConnection> TakeLostRoomConnection() {
    return std::exchange(mLostRoomConnection, std::nullopt);
  }
  int64_t RaidKey() const;
  bool IsLeader() const;

 private:
  // The prison-boss and instance-boss records carry no base fields on the wire: their base
  // reads as empty (no flags, no costs).
  struct HeldConfig {
    std::type_index kind;
    std::shared_ptr<const void> record;
    CS_BaseRaidConfig base;
  };

  void FinishRoomEnter(bool success, int32_t code);
  void FinishBattleConnect(bool success, int32_t code);
  bool SendContentReconnect(bool for_battle);
  void CS2C_RaidRoomEnterAckHandler(const CS2C_RaidRoomEnterAck& ack);
  void CS2C_RaidBattleReturnAckHandler(const CS2C_RaidBattleReturnAck& ack);

  std::optional<CS_CardData> mRaidCard;
  std::optional<P_RaidRoomEnterData> mRoom;
  ContentServerCallbacks mServerCallbacks;
  std::vector<G2C_RaidRoomInviteRequest> mInviteRequestList;
  std::map<eRAID_CONTENT_TYPE, HeldConfig> mRaidConfig;
  std::vector<CS_PortalData> mPortalList;
  std::vector<CS_SupportMercenaryCardData> mMercenaryList;
  EnterCallback mRaidBattleEnterCallback;
  int64_t mRaidBattleEnterKey = 0;
  EnterCallback mRaidRoomEnterCallback;
  int64_t mRaidRoomEnterKey = 0;
  std::optional<LostConnection> mLostRoomConnection;
  int32_t _tmp_raid_idn_for_guild = 0;
  bool _OpenCostCheckRoutineWait = false;
  bool _OpenCostCheckRoutineBreak = false;
  std::function<void()> _OpenCostCheckRoutineFinishedCallback;
  std::optional<std::vector<CS_StackDamageRaidReward>> mRewardDataList;
  std::optional<std::vector<CS_StackDamageRaidPlayData>> mRaidPlayDataList;
  std::optional<std::vector<CS_GuildBoss2PlayData>> mGuildBoss2PlayDataList;
  int64_t mGameServerGUID = 0;
};

// Made in PlayerRaidData.cpp.
extern template class PlayerDataSingleton<PlayerRaidData>;
