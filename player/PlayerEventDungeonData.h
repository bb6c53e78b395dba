#pragma once
// PlayerEventDungeonData: the event dungeons: the server's list of main event dungeons with the
// short records of their variants ("linked" dungeons), the full records the player has opened and
// the play counts. It answers whether a dungeon may be entered now, whether a deck or a card meets
// its card conditions and whether a finished battle is reported.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "kvl/data/DateTime.h"
#include "net/messages/CS_CardBaseShortData.h"
#include "net/messages/CS_CardData.h"
#include "net/messages/CS_EventDungeonData.h"
#include "net/messages/CS_EventDungeonDataShort.h"
#include "net/messages/CS_EventDungeonEnterConditionData.h"
#include "net/messages/CS_EventDungeonListData.h"
#include "net/messages/CS_EventDungeonPlayData.h"
#include "player/PlayerDataSingleton.h"

struct G2C_EventDungeonListGetAck;
struct G2C_EventDungeonDataGetAck;
struct G2C_EventDungeonBattleStartAck;
struct G2C_EventDungeonBattleFinishedAck;

class PlayerEventDungeonData : public PlayerDataSingleton<PlayerEventDungeonData> {
 public:
  using delegatePopupCallback = std::function<void(int button_id)>;

  void SetupFromLogin(const G2C_AccountLoginAck& ack) override;
  // The caches are the account's (the next login would clear them too late for a screen between).
  void ClearFromLogout() override { Clear(); }

  void Clear();

  int32_t LAST_SELECTED_DUNGEON_IDN = 0;
  int32_t LAST_SELECTED_LIST_DUNGEON_IDN = 0;

  const std::optional<std::vector<CS_EventDungeonListData>>& ListCached() const {
    return mListCached;
  }
  KVL::DateTime LastListGetTime() const { return mLastListGetTime; }
  int32_t EventDungeonDeckMaxCount() const { return mEventDungeonDeckMaxCount; }
  bool IsListUpdateAll() const { return !mListCached || mIsListUpdateAll || IsNeedReset(); }
  void set_IsListUpdateAll(bool value) { mIsListUpdateAll = value; }
  // A new calendar day since the last list answer.
  bool IsNeedReset() const;

  void UpdateList(bool is_reset, const std::optional<std::vector<CS_EventDungeonListData>>& list);
  void UpdatePlayData(bool is_reset,
                      const std::optional<std::vector<CS_EventDungeonPlayData>>& data_list);
  void UpdatePlayData(int32_t dungeon_idn, uint8_t daily_count, uint8_t time_count);
  void UpdateDataCached(const std::optional<std::vector<CS_EventDungeonData>>& data_list);
  void ResetDailyEnter();

  // ---- the game server's answers
  void Apply(const G2C_EventDungeonListGetAck& ack);
  void Apply(const G2C_EventDungeonDataGetAck& ack);
  // A refused start (time or items) is the battle-start listener's: it calls Clear itself.
  void Apply(const G2C_EventDungeonBattleStartAck& ack);
  void Apply(const G2C_EventDungeonBattleFinishedAck& ack);

  const CS_EventDungeonListData* GetDungeonListData(int32_t idn) const;
  const CS_EventDungeonData* GetDungeonData(int32_t idn) const;
  const CS_EventDungeonPlayData* GetPlayData(int32_t dungeon_idn) const;
  const CS_EventDungeonDataShort* GetEventDungeonDataShort(
      int32_t idn, const CS_EventDungeonDataShort*& main_short_data) const;
  const std::optional<std::vector<CS_EventDungeonEnterConditionData>>* GetEnterConditionData(
      int32_t idn,
      const std::optional<std::vector<CS_EventDungeonEnterConditionData>>*& main_condition_list)
      const;
  static std::string GetDungeonName(const CS_EventDungeonDataShort* dungeon,
                                    const CS_EventDungeonDataShort* main_dungeon);
  static std::string GetDungeonBG_IMG(const CS_EventDungeonDataShort* dungeon,
                                      const CS_EventDungeonDataShort* main_dungeon);
  static std::string GetDungeonDescription(const CS_EventDungeonDataShort* dungeon,
                                           const CS_EventDungeonDataShort* main_dungeon);
  void LoadEventDungeon(int32_t custom_dungeon_idn);

  // The deck (card idns) against the dungeon's card conditions; the first failure is shown.
  bool IsAvailableDeck(int32_t dungeon_idn, const std::vector<int32_t>& deck) const;
  bool IsAvailableCard(int32_t dungeon_idn, int32_t cardIdn, int32_t level, uint8_t enchant) const;
  bool IsAvailableCard(int32_t dungeon_idn, const CS_CardBaseShortData& card) const;
  bool IsAvailableCard(int32_t dungeon_idn, int32_t cardIdn) const;
  static void ErrConditionAlarm(const CS_EventDungeonEnterConditionData& condition);
  bool CheckDungeonEntry(int32_t dungeon_idn, delegatePopupCallback popup_callback);
  static const CS_EventDungeonEnterConditionData* IsEnableEnterConditionData(
      const CS_EventDungeonDataShort* data, const std::vector<CS_CardData>& cards);
  bool CheckWinCondition(bool is_win, int32_t dungeon_idn, int32_t alive_card_count,
                         int32_t defeat_enemy_count) const;
  bool IsExistWinCondition(int32_t dungeon_idn, eEVENTDUNGEON_WIN_CONDITION_TYPE type) const;

 private:
  const std::vector<CS_EventDungeonEnterConditionData>* CardConditions(int32_t dungeon_idn,
                                                                       bool& known) const;

  std::optional<std::vector<CS_EventDungeonListData>> mListCached;
  std::optional<std::vector<CS_EventDungeonData>> mDataCached;
  std::optional<std::vector<CS_EventDungeonPlayData>> mPlayCached;
  bool mIsListUpdateAll = false;
  KVL::DateTime mLastListGetTime = KVL::DateTime::MinValue();
  int32_t mEventDungeonDeckMaxCount = 5;
};

// Made in PlayerEventDungeonData.cpp.
extern template class PlayerDataSingleton<PlayerEventDungeonData>;
