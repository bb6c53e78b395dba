/*
 * Keeps what the hall of fame and statistics pages show between server answers. An answer comes in
 * through an Apply overload, and Paged::Update decides whether its rows replace the held list,
 * extend it or are dropped; last_row is the cursor for that decision. Guild details and statistics
 * are cached apart from the lists and looked up by guild index or by type and two values. A login
 * clears only part of this state, a logout resets it, so code that pages on after a login has to
 * begin with a reset.
 */
#pragma once
// PlayerHallOfFameData: the hall of fame lists (the best players or guilds of past periods per
// content), fetched page by page with the last row held as the cursor; the guild details opened
// from them; and the content statistics pages with a per-key minimum interval between requests.
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "kvl/data/DateTime.h"
#include "net/messages/CS_ContentStatsData.h"
#include "net/messages/CS_GuildListData.h"
#include "net/messages/CS_Guild_User.h"
#include "net/messages/CS_HallOfFame_ArenaLabUserInfo.h"
#include "net/messages/CS_HallOfFame_ArenaSeasonUserInfo.h"
#include "net/messages/CS_HallOfFame_ArenaUserInfo.h"
#include "net/messages/CS_HallOfFame_DuelUserInfo.h"
#include "net/messages/CS_HallOfFame_GuildCrackBossGuildInfo.h"
#include "net/messages/CS_HallOfFame_GuildCrackBossUserInfo.h"
#include "net/messages/CS_HallOfFame_SoulTowerUserInfo.h"
#include "net/messages/CS_HallOfFame_TrainingCenterSeasonInfo.h"
#include "net/messages/CS_HallOfFame_UserGuildInfo.h"
#include "player/PlayerDataSingleton.h"

struct G2C_HallOfFameArenaAck;
struct G2C_HallOfFameDuelAck;
struct G2C_HallOfFameSoulTowerAck;
struct G2C_HallOfFameGuildAck;
struct G2C_HallOfFameArenaLabAck;
struct G2C_HallOfFameCrackBossGuildAck;
struct G2C_HallOfFameCrackBossUserAck;
struct G2C_HallOfFameArenaSeasonAck;
struct G2C_HallOfFameTrainingCenterSeasonAck;
struct G2C_ContentStatsInfoGetAck;
struct G2C_GuildShortInfoGetAck;

class PlayerHallOfFameData : public PlayerDataSingleton<PlayerHallOfFameData> {
 public:
  // One paged list: a reset answer replaces it (null rows included); a later page is appended
  // only when its last row is beyond the one held, so a late or repeated page changes nothing.
  template <class Row>
  struct Paged {
    // Null means that no list is held, which differs from a held list with no rows.
    std::optional<std::vector<Row>> rows;
    // Compared with the last row of the next page. It starts at 0, so a first page without reset
    // is taken only when its last row is 1 or more.
    int32_t last_row = 0;
    // Update does not touch this time; whoever takes a reset answer has to store it separately.
    KVL::DateTime last_update = KVL::DateTime::MinValue();

    // True when the answer was taken.
    bool Update(const std::optional<std::vector<Row>>& page, int32_t page_last_row, bool reset) {
      // The cursor is taken as it comes, even when it is lower: with 40 held, a reset ending at
      // row 5 leaves 5, and the next page has to go beyond 5.
      if (reset) {
        rows = page;
        last_row = page_last_row;
        return true;
      }
      // The refusal comes before the cursor moves. With 40 held, an answer for row 60 without rows
      // leaves 40, so the same stretch can still be taken later; a page ending at 40 or 20 is
      // dropped and adds no duplicates.
      if (!page || page_last_row <= last_row) return false;
      last_row = page_last_row;
      // A reset without rows leaves null together with a cursor, so the next page may find no
      // vector to append to.
      if (!rows) rows.emplace();
      rows->insert(rows->end(), page->begin(), page->end());
      return true;
    }
  };
  // The earliest time of the next request for one key, made of main_type, v1 and v2 together.
  // MinValue puts no wait on a key.
  struct ContentsStatsNextGetTimeContainer {
    eContentStatsUI_TabFlag main_type{};
    int32_t v1 = 0;
    int32_t v2 = 0;
    KVL::DateTime next_get_time = KVL::DateTime::MinValue();
  };

  void SetupFromLogin(const G2C_AccountLoginAck& /*ack*/) override { ClearAll(); }
  // The login keeps several lists, their cursors and the request intervals; the next account must
  // not page on from this one's.
  void ClearFromLogout() override { ResetState(); }
  // Clears less than the name says: after it Arena.rows and mMyArena are null, but Arena.last_row
  // and ArenaSeason.rows keep their values. With a kept cursor of 3, a page ending at row 3 or
  // below is refused unless it is a reset.
  void ClearAll();

  eHallOfFameUI_TabFlag LastContents = eHallOfFameUI_TabFlag::None;
  // The own entries change only with a reset: an own entry in a later page is ignored, and a reset
  // without one sets null.
  std::optional<CS_HallOfFame_ArenaUserInfo> mMyArena;
  std::optional<CS_HallOfFame_DuelUserInfo> mMyDuel;
  std::optional<CS_HallOfFame_SoulTowerUserInfo> mMySoultower;
  std::optional<CS_HallOfFame_UserGuildInfo> mMyGuild;
  Paged<CS_HallOfFame_ArenaUserInfo> Arena;
  Paged<CS_HallOfFame_ArenaSeasonUserInfo> ArenaSeason;
  Paged<CS_HallOfFame_ArenaLabUserInfo> ArenaLab;
  Paged<CS_HallOfFame_DuelUserInfo> Duel;
  Paged<CS_HallOfFame_SoulTowerUserInfo> Soultower;
  Paged<CS_HallOfFame_UserGuildInfo> Guild;
  Paged<CS_HallOfFame_GuildCrackBossGuildInfo> GuildCrackBossGuild;
  Paged<CS_HallOfFame_GuildCrackBossUserInfo> GuildCrackBossUser;
  Paged<CS_HallOfFame_TrainingCenterSeasonInfo> TrainingCenter;

  // The paging rule per list; a reset also stores the own entry where the list has one.
  void UpdateArenaData(const std::optional<CS_HallOfFame_ArenaUserInfo>& mine,
                       const std::optional<std::vector<CS_HallOfFame_ArenaUserInfo>>& rows,
                       int32_t last_row, bool reset);
  void UpdateDuelData(const std::optional<CS_HallOfFame_DuelUserInfo>& mine,
                      const std::optional<std::vector<CS_HallOfFame_DuelUserInfo>>& rows,
                      int32_t last_row, bool reset);
  void UpdateSoultowerData(const std::optional<CS_HallOfFame_SoulTowerUserInfo>& mine,
                           const std::optional<std::vector<CS_HallOfFame_SoulTowerUserInfo>>& rows,
                           int32_t last_row, bool reset);
  void UpdateGuildData(const std::optional<CS_HallOfFame_UserGuildInfo>& mine,
                       const std::optional<std::vector<CS_HallOfFame_UserGuildInfo>>& rows,
                       int32_t last_row, bool reset);
  void UpdateArenaSeasonData(
      const std::optional<std::vector<CS_HallOfFame_ArenaSeasonUserInfo>>& rows, int32_t last_row,
      bool reset);
  void UpdateArenaLabData(const std::optional<std::vector<CS_HallOfFame_ArenaLabUserInfo>>& rows,
                          int32_t last_row, bool reset);
  void UpdateGuildCrackBossGuildData(
      const std::optional<std::vector<CS_HallOfFame_GuildCrackBossGuildInfo>>& rows,
      int32_t last_row, bool reset);
  void UpdateGuildCrackBossUserData(
      const std::optional<std::vector<CS_HallOfFame_GuildCrackBossUserInfo>>& rows,
      int32_t last_row, bool reset);
  void UpdateTrainingCenterData(
      const std::optional<std::vector<CS_HallOfFame_TrainingCenterSeasonInfo>>& rows,
      int32_t last_row, bool reset);

  void Apply(const G2C_HallOfFameArenaAck& ack);
  void Apply(const G2C_HallOfFameDuelAck& ack);
  void Apply(const G2C_HallOfFameSoulTowerAck& ack);
  void Apply(const G2C_HallOfFameGuildAck& ack);
  void Apply(const G2C_HallOfFameArenaLabAck& ack);
  void Apply(const G2C_HallOfFameCrackBossGuildAck& ack);
  void Apply(const G2C_HallOfFameCrackBossUserAck& ack);
  void Apply(const G2C_HallOfFameArenaSeasonAck& ack);
  void Apply(const G2C_HallOfFameTrainingCenterSeasonAck& ack);
  void Apply(const G2C_ContentStatsInfoGetAck& ack);

  // Stores nothing unless the answer's result is Success, even when guild data is present.
  void UpdateGuildDetailInfo(const G2C_GuildShortInfoGetAck& ack);
  // False both before the first stored guild and for an unknown index, so the map needs no check
  // by the caller.
  bool IsExistGuildDetailInfo(int64_t guild_idx) const {
    return mGuildDetailInfo && mGuildDetailInfo->count(guild_idx) != 0;
  }
  const CS_GuildListData* GetGuildDetailInfo(int64_t guild_idx) const;
  const std::vector<CS_Guild_User>* GetGuildUserInfo(int64_t guild_idx) const;

  // All three key parts have to match; null when no entry does.
  const CS_ContentStatsData* FindContentsStats(eContentStatsUI_TabFlag type, int32_t v1,
                                               int32_t v2) const;
  // The time tells whether the cached entries still belong together. A difference of 3 ms keeps
  // the entries of other keys, a time one day later drops them before the new one is held.
  void UpdateContentsStats(const std::optional<CS_ContentStatsData>& data, KVL::DateTime time);
  KVL::DateTime ContentsStatsLastUpdateTime() const { return mContentsStatsLastUpdateTime; }
  bool IsContentsStatsGetEnable(eContentStatsUI_TabFlag type, int32_t v1, int32_t v2) const;
  // Starts the wait for this key from the current time, with the length taken from the login's
  // game config in minutes; IsContentsStatsGetEnable stays false until it has run out.
  void SetContentsStatsNextGetTime(eContentStatsUI_TabFlag type, int32_t v1, int32_t v2);

 private:
  std::optional<std::map<int64_t, CS_GuildListData>> mGuildDetailInfo;
  std::optional<std::map<int64_t, std::vector<CS_Guild_User>>> mGuildUserInfo;
  std::vector<CS_ContentStatsData> mContentsStatsCacheList;
  KVL::DateTime mContentsStatsLastUpdateTime = KVL::DateTime::MinValue();
  std::vector<ContentsStatsNextGetTimeContainer> mContentsStatsNextGetTimeList;
};

// Made in PlayerHallOfFameData.cpp.
extern template class PlayerDataSingleton<PlayerHallOfFameData>;
