// PlayerGuildData, part two: the guild pages, the emblem, the board, supporters and guild
// friends, points, donation and history (life cycle, queries and changes are in
// PlayerGuildData.cpp).
#include <algorithm>
#include <charconv>
#include <climits>
#include <cstring>

#include "base/GameShell.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "base/UIColor.h"
#include "data/GameCalculator.h"
#include "framework/core/Debug.h"
#include "kvl/data/ClientStringData.h"
#include "kvl/data/EnumNames.h"
#include "kvl/data/Format.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/ContentMessages.h"
#include "net/messages/GuildMessages.h"
#include "player/ModelLists.h"
#include "player/PlayerAdRewardData.h"
#include "player/PlayerData.h"
#include "player/PlayerGuildData.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerUiPort.h"
#include "ui/PageBase.h"

namespace {

using model_lists::EraseBy;

// Whole calendar days from the date of then to today.
int DaysSince(KVL::DateTime then) {
  // Both sides are cut to their date first, so the time of day does not count: from 23:50 to 00:10
  // the next day gives 1, from 00:10 to 23:50 on the same day gives 0.
  return (TolvTime::REAL_TIME().Date() - then.Date()).Days();
}

}  // namespace

// ---- the guild pages

void PlayerGuildData::CheckLoadGuildPage(eGuildUITab tab_type) {
  // Two gates stand before the request. A content that is waiting to open ends the call without a
  // toast from here; a locked one shows the level that IsLockedContent put into unlock_level.
  PlayerData& player = PlayerData::Instance();
  if (player.IsContentOpenWait("Guild", true)) return;
  int32_t unlock_level = 0;
  if (player.IsLockedContent("Guild", unlock_level)) {
    PlayerUiPort::Get().ShowToast(
        GlobalData::GetLocalizeText("COMMON_LevelLockedContent", unlock_level));
    return;
  }
  // Success and None say that no earlier refusal led to this page.
  LoadGuildPage(eGuildResult::Success, eGuildUserType::None, tab_type);
}

void PlayerGuildData::LoadGuildPage(eGuildResult result, eGuildUserType last_user,
                                    eGuildUITab tab_type) {
  // The three values are kept in members because the answer arrives later in a lambda without
  // captures, which reaches this object through Instance(). G2C_GuildInfoGetAckHandler reads them
  // back to build the page's arguments.
  mGuildPrevResult = result;
  mGuildLastUserType = last_user;
  mGuildLastTabType = tab_type;
  // The lock is taken before sending and must be released once on each path: by the answer
  // handler, or below when the request was not sent. Otherwise the player could not go on.
  PlayerUiPort::Get().LockInput();
  C2G_GuildInfoGet request;
  request.force_get = false;
  // The boss buff info is asked for only while none is held. UpdateGuildBossBuff fits this, as it
  // ignores an answer that has none.
  request.get_guild_boss_skill = !mGuildBossBuffInfo;
  const bool sent = PlayerNetwork::SendAwaited<C2G_GuildInfoGet, G2C_GuildInfoGetAck>(
      request, [](const G2C_GuildInfoGetAck& ack) { Instance().G2C_GuildInfoGetAckHandler(ack); });
  if (!sent) PlayerUiPort::Get().UnlockInput();
}

void PlayerGuildData::G2C_GuildInfoGetAckHandler(const G2C_GuildInfoGetAck& ack) {
  // Released first, since the handler has more than one way out.
  PlayerUiPort::Get().UnlockInput();
  std::string page = "PAGE_Guild";
  eGuildUserType user = eGuildUserType::None;
  if (ack.result != eGuildResult::Success) {
    // Only Invalid carries a user type on. The answer's type goes first, and None falls back to
    // the one given to LoadGuildPage: called with Ban and answered with None, the result is Ban.
    if (ack.result == eGuildResult::Invalid) {
      user = ack.last_user_type != eGuildUserType::None ? ack.last_user_type : mGuildLastUserType;
    }
    const PageBase* current = GameShell::Get().CurrentPage();
    // The waiting page is already open, so the refusal is shown as a toast instead of loading the
    // same page again.
    if (current != nullptr && current->m_PageName == "PAGE_GuildWaiting") {
      ShowError(ack.result, user);
      return;
    }
    page = "PAGE_GuildWaiting";
  }
  // The first argument is the result LoadGuildPage was called with, not the one in this answer;
  // the answer decides the page and the user type.
  PlayerUiPort::Get().LoadPage(page, {mGuildPrevResult, user, mGuildLastTabType});
}

void PlayerGuildData::ShowError(eGuildResult error_code, eGuildUserType last_user_type) const {
  // The text key is built from the result's name, so each result needs a string under that exact
  // name. If no name comes back, the number is used: a nameless 77 looks up "GUILD_ERROR_77".
  const std::string name(KVL::EnumText::ToString(error_code));
  std::string key =
      "GUILD_ERROR_" + (name.empty() ? std::to_string(static_cast<int>(error_code)) : name);
  std::string text;
  switch (error_code) {
    case eGuildResult::Invalid:
      // Ban is tested before Destroy, so it wins when both flags are set. With neither, the key
      // built above stays.
      if (HasAnyFlag(last_user_type, eGuildUserType::Ban)) {
        key = "GUILD_ERROR_IsBan";
      } else if (HasAnyFlag(last_user_type, eGuildUserType::Destroy)) {
        key = "GUILD_ERROR_IsDeleted";
      }
      text = GlobalData::GetLocalizeText(key);
      break;
    // The three limit results have a number in their text, taken from the held guild config, so
    // the toast follows the limits the config gives.
    case eGuildResult::CreateTimeLimit:
      text = GlobalData::GetLocalizeText(key, mGuildConfig.guild_recreate_hour);
      break;
    case eGuildResult::JoinTimeLimit:
      text = GlobalData::GetLocalizeText(key, static_cast<int>(mGuildConfig.rejoin_requesthour));
      break;
    case eGuildResult::BanUserCannotJoinRequest:
      text = GlobalData::GetLocalizeText(key, mGuildConfig.banuser_rejoin_request_days);
      break;
    default:
      text = GlobalData::GetLocalizeText(key);
      break;
  }
  PlayerUiPort::Get().ShowToast(text);
}

// ---- the emblem string

namespace {

// One field of the written form: its key, then a plain decimal of at most nine digits (a tenth
// may not fit: the general reading decides). The key's length is known here, so its test is a
// compare of a few bytes in place rather than a call.
template <size_t N>
[[gnu::always_inline]] inline bool WrittenField(const char*& at, const char* stop,
                                                const char (&key)[N], int32_t& value) {
  // N counts the literal's closing zero as well: for "_EC_" N is 5 and the key is 4 bytes long.
  constexpr size_t kKey = N - 1;
  // The length is tested before the compare, so memcmp cannot read beyond stop. The position moves
  // only when the whole key matches.
  if (static_cast<size_t>(stop - at) < kKey || std::memcmp(at, key, kKey) != 0) return false;
  at += kKey;
  const char* const first = at;
  int32_t n = 0;
  // Nine digits give at most 999999999, which fits int32_t, so n cannot overflow. The cast makes
  // one compare enough: characters below '0' wrap to large values, for example '-' to 253, and end
  // the loop like a letter does.
  while (at != stop && at - first < 9 && static_cast<unsigned char>(*at - '0') < 10)
    n = n * 10 + (*at++ - '0');
  value = n;
  // Fails without a digit, and also when a tenth digit follows. "1234567890" stops after the 9,
  // sees '0' and is refused here; the general reading then accepts it, as it still fits. value has
  // been written by then, so it counts only when the result is true.
  return at != first && (at == stop || static_cast<unsigned char>(*at - '0') >= 10);
}

// The string as the server and CreateGuildEmblem2String write it: the five keys in their order,
// each with its number. Any other string is left to the general reading (false).
bool ParseWrittenEmblem(std::string_view text, PlayerGuildData::Emblem& emblem) {
  const char* at = text.data();
  const char* const stop = at + text.size();
  // Each call moves the shared position on, and && keeps the calls in the order of the string.
  // "E_3_EC_1_P_2_PC_4_BC_5" gives 3, 1, 2, 4 and 5. The last test refuses anything left after the
  // fifth number. On false, emblem may be partly filled and must be thrown away.
  return WrittenField(at, stop, "E_", emblem.emblem_idx) &&
         WrittenField(at, stop, "_EC_", emblem.emblem_color_idx) &&
         WrittenField(at, stop, "_P_", emblem.pattern_idx) &&
         WrittenField(at, stop, "_PC_", emblem.pattern_color_idx) &&
         WrittenField(at, stop, "_BC_", emblem.background_color_idx) && at == stop;
}

}  // namespace

PlayerGuildData::Emblem PlayerGuildData::ParseGuildEmblem(std::string_view emblem_data) {
  // A failed attempt may leave some fields set, so it works on its own Emblem, which ends with
  // this statement; the general reading below starts from a fresh one.
  if (Emblem written; ParseWrittenEmblem(emblem_data, written)) return written;
  // Pieces between "_" taken in pairs, key then value, without collecting them: rows of every
  // guild list parse their emblem each time they are refilled, so the cuts are found by one scan
  // of the short text rather than a search call per piece.
  const char* const stop = emblem_data.data() + emblem_data.size();
  const char* at = emblem_data.data();
  // Set once a piece has run up to the end of the text. It is needed because the position alone
  // cannot tell "finished" from "one empty piece left", as after a closing "_".
  bool last = false;
  const auto next = [&](std::string_view& piece) {
    if (last) return false;
    // The cut is the next "_" or the end. The piece excludes the "_", and the next one starts just
    // behind it, so two in a row give an empty piece.
    const char* cut = at;
    while (cut != stop && *cut != '_') ++cut;
    piece = std::string_view(at, static_cast<size_t>(cut - at));
    last = cut == stop;
    at = last ? stop : cut + 1;
    return true;
  };
  Emblem emblem;
  std::string_view key, text;
  // A key without a value ends the loop and is ignored. Empty text gives one empty key and no
  // value, so the default emblem is returned.
  while (next(key) && next(text)) {
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A malformed emblem from the server draws the default emblem instead of failing the screen.
    if (error != std::errc() || end != text.data() + text.size()) {
      Debug::LogWarningFormat(
          "ParseGuildEmblem: bad value \"{0}\" in \"{1}\"; the default emblem is drawn", text,
          emblem_data);
      return Emblem{};
    }
    // The keys may come in any order, and a repeated key takes its last value. An unknown key is
    // skipped, but its value has already had to pass as a number above.
    if (key == "E") {
      emblem.emblem_idx = value;
    } else if (key == "EC") {
      emblem.emblem_color_idx = value;
    } else if (key == "P") {
      emblem.pattern_idx = value;
    } else if (key == "PC") {
      emblem.pattern_color_idx = value;
    } else if (key == "BC") {
      emblem.background_color_idx = value;
    }
  }
  return emblem;
}

std::string PlayerGuildData::CreateGuildEmblem2String(int32_t emblem_idx, int32_t emblem_color_idx,
                                                      int32_t pattern_idx,
                                                      int32_t pattern_color_idx,
                                                      int32_t background_color_idx) {
  // Key order and separators must stay in step with ParseWrittenEmblem. A different order would
  // still be read, but by the slower general reading.
  return KVL::Format("E_{0}_EC_{1}_P_{2}_PC_{3}_BC_{4}", emblem_idx, emblem_color_idx, pattern_idx,
                     pattern_color_idx, background_color_idx);
}

std::vector<std::string> PlayerGuildData::GetAllGuildCodeList() {
  std::vector<std::string> codes;
  const KVL::ClientStringData& strings = KVL::ClientStringData::Instance();
  // The colours are numbered from 1 without gaps, and the first missing key ends the list: with 1,
  // 2 and 4 present, two codes come back. Colour 1 lands at index 0, so an index is one less than
  // the number in its key.
  for (int i = 1; i <= 99; ++i) {
    const std::string key = "COLORCODE_GuildColor_" + std::to_string(i);
    if (!strings.Contains(key)) break;
    codes.push_back(strings.GetString(key));
  }
  return codes;
}

// ---- the guild board

void PlayerGuildData::UpdateGuildBoardConfig(const std::optional<CS_GuildBoardConfig>& config) {
  // Without a config the addresses built earlier stay in use.
  if (!config) return;
  mGuildBoardConfig = config;
  // The parts are joined as they are, with no slash put between them, so the config has to supply
  // it.
  GetGuildBoardNotice = config->guild_board_url + config->get_notice_guild_board_list;
  GetGuildBoardList = config->guild_board_url + config->get_guild_board_list;
  WriteGuildBoard = config->guild_board_url + config->write_guild_board;
  DeleteGuildBoard = config->guild_board_url + config->delete_guild_board;
  ModifyGuildBoard = config->guild_board_url + config->modify_guild_board;
}

// ---- guild supporters and guild friends

bool PlayerGuildData::IsEnableGuildSupprot(eRAID_CONTENT_TYPE content) const {
  const std::vector<eRAID_CONTENT_TYPE>& contents = mGuildConfig.supporter_config.contents_list;
  // Both must hold: the general switch is on, and the config lists this content.
  return mEnableGuildSupport &&
         std::find(contents.begin(), contents.end(), content) != contents.end();
}

int32_t PlayerGuildData::GetGuildSupportGold(int32_t raid_idn, int32_t fighting_power,
                                             int32_t use_count,
                                             KVL::DateTime last_reset_time) const {
  const CS_GuildSupporterConfig& config = mGuildConfig.supporter_config;
  GameCalculator& calc = GameCalculator::Instance();
  // Filled by the call below, which requires it; the price does not depend on it.
  bool reset = false;
  // The use count is passed through the calculator with the last reset, the present time and the
  // player's start of the week, so the price depends on the count for the current cycle rather
  // than on use_count alone.
  const int count = calc.GetGuildSupprotEmployCount(
      config.reset_cost_cycle_type, use_count, last_reset_time, TolvTime::REAL_TIME(),
      static_cast<KVL::DayOfWeek>(PlayerData::Instance().GetStartWeek()), reset);
  const int cost =
      calc.GetGuildSupportEmployCost(fighting_power, count, config.employ_cost_formula);
  // INT_MAX is handed on unscaled. As a float it becomes 2147483648, which no longer fits int32_t,
  // so even a factor of 1 could not be converted back.
  if (cost == INT_MAX) return cost;
  for (const CS_GuildEmploySupportCost& adjust : config.adjust_employ_cost_list) {
    if (adjust.raid_idn != raid_idn) continue;
    // The first entry for the raid is used as a factor, and the cast drops the fraction: a cost of
    // 1001 with a factor of 0.5 gives 500. A raid without an entry pays the plain cost.
    return static_cast<int32_t>(static_cast<float>(cost) *
                                static_cast<float>(adjust.adjust_employ_cost));
  }
  return cost;
}

void PlayerGuildData::SetSupporterCardList(
    bool is_reset, const std::optional<std::vector<CS_GuildSupportShortCardData>>& list) {
  // Without is_reset the held list stays, even if a new one was sent. With it the list is taken as
  // it comes, and an absent one empties the held one.
  if (is_reset) GuildSupporterCardList = list;
}

void PlayerGuildData::SetSupporterDataList(
    const std::optional<std::vector<CS_GuildSupporterSlot>>& list) {
  if (!list) return;
  for (const CS_GuildSupporterSlot& slot : *list) {
    for (CS_GuildSupporterSlot& held : GuildSupporterSlotList) {
      // Only the employment gold is copied, into the held slot with the same supporter_idn. A
      // supporter that is not held is not added.
      if (held.supporter_idn != slot.supporter_idn) continue;
      held.employment_gold = slot.employment_gold;
      break;
    }
  }
}

bool PlayerGuildData::IsUsingGuildSupport(int32_t card_idn) const {
  return std::any_of(GuildSupporterSlotList.begin(), GuildSupporterSlotList.end(),
                     [card_idn](const CS_GuildSupporterSlot& s) { return s.card_idn == card_idn; });
}

void PlayerGuildData::UpdateGuildFriendSupport(
    const std::optional<std::vector<CS_SupportGuildFriendCardData>>& list) {
  if (!list) return;
  for (const CS_SupportGuildFriendCardData& card : *list) {
    // The old card of this friend goes before the new one is added, which keeps one entry per
    // friend. An updated card thereby moves to the end, and if the answer names a friend twice,
    // the later card stays.
    EraseBy(mGuildFriendSupportList, &CS_SupportGuildFriendCardData::guild_friend_idx,
            card.guild_friend_idx);
    mGuildFriendSupportList.push_back(card);
  }
}

void PlayerGuildData::UpdateGuildFriendSupportTime(
    const std::optional<CS_GuildFriendUpdateData>& data) {
  if (!data) return;
  for (CS_SupportGuildFriendCardData& card : mGuildFriendSupportList) {
    // Only the two time fields change; a friend who is not in the list is passed over.
    if (card.guild_friend_idx != data->guild_friend_idx) continue;
    card.last_supported_time = data->last_supported_time;
    card.decrease_minutes_supported_time = data->decrease_minutes_supported_time;
    return;
  }
}

void PlayerGuildData::UpdateSupporterDecreaseMinutes(int64_t guild_friend_idx, int32_t minutes) {
  for (CS_SupportGuildFriendCardData& card : mGuildFriendSupportList) {
    if (card.guild_friend_idx == guild_friend_idx) card.decrease_minutes_supported_time = minutes;
  }
}

bool PlayerGuildData::IsSupportEnable(const CS_SupportGuildFriendCardData& card,
                                      KVL::DateTime current_time) const {
  // Support is possible from the very moment the time is reached, as equal times pass.
  return card.GetEnableSupportTime(mGuildConfig.friends_config.support_timeout_minutes) <=
         current_time;
}

bool PlayerGuildData::IsSupportADEnable(const CS_SupportGuildFriendCardData& card,
                                        KVL::DateTime current_time) const {
  const CS_GuildFriendsConfig& config = mGuildConfig.friends_config;
  // Without an ad to show there is no ad support, whatever the time.
  if (PlayerAdRewardData::Instance().IsAdEnabled(config.ad_idn) == eAdType::None) return false;
  // The shorter timeout lets an ad open support earlier: with a timeout of 60 and 10 ad minutes,
  // 50 is passed where IsSupportEnable passes 60. Unlike there, equal times do not pass.
  return card.GetEnableSupportTime(config.support_timeout_minutes - config.enable_ad_left_minutes) <
         current_time;
}

bool PlayerGuildData::HasGuildFriendSupportEnable() const {
  // The time is read once, so all cards are measured against the same moment.
  const KVL::DateTime now = TolvTime::REAL_TIME();
  return std::any_of(
      mGuildFriendSupportList.begin(), mGuildFriendSupportList.end(),
      [&](const CS_SupportGuildFriendCardData& card) { return IsSupportEnable(card, now); });
}

// ---- points, donation, history

void PlayerGuildData::SetPoint(eGUILD_POINT_TYPE type, int32_t value) {
  // The guild's own points live in the guild record, the other types in mGuildAdditionalPoint.
  // GetPoint makes the same split, so both must change together. Without a guild record the value
  // is dropped.
  if (type == eGUILD_POINT_TYPE::GuildPoint) {
    if (mGuildData) mGuildData->guild_point = value;
    return;
  }
  for (CS_GuildPoint& point : mGuildAdditionalPoint) {
    if (point.point_type == type) {
      point.value = value;
      return;
    }
  }
  // The first value of a type creates its entry; later ones find it in the loop above, so a type
  // has a single entry.
  CS_GuildPoint& point = mGuildAdditionalPoint.emplace_back();
  point.point_type = type;
  point.value = value;
}

int32_t PlayerGuildData::GetPoint(eGUILD_POINT_TYPE type) const {
  if (type == eGUILD_POINT_TYPE::GuildPoint) return mGuildData ? mGuildData->guild_point : 0;
  for (const CS_GuildPoint& point : mGuildAdditionalPoint) {
    if (point.point_type == type) return point.value;
  }
  // A type that was never set counts as 0, like the guild points without a guild.
  return 0;
}

void PlayerGuildData::UpdateGuildPoints(const std::optional<std::vector<CS_GuildPoint>>& list) {
  if (!list) return;
  // Types that the list does not name keep their value.
  for (const CS_GuildPoint& point : *list) SetPoint(point.point_type, point.value);
}

void PlayerGuildData::UpdateGuildPoint(int32_t value) {
  SetPoint(eGUILD_POINT_TYPE::GuildPoint, value);
}

bool PlayerGuildData::CheckPoint(const std::optional<std::vector<CS_GuildPoint>>& costs) const {
  // No cost list means nothing to pay, and an empty one passes as well. A type the guild does not
  // hold reads as 0, so a cost above 0 fails.
  if (!costs) return true;
  return std::all_of(costs->begin(), costs->end(), [this](const CS_GuildPoint& cost) {
    return cost.value <= GetPoint(cost.point_type);
  });
}

std::string PlayerGuildData::GetPointDiffText(eGUILD_POINT_TYPE type, int32_t cost_point,
                                              bool show_current, bool with_text) const {
  const int32_t held = GetPoint(type);
  // The colour belongs to the cost alone: red when less is held than needed, green otherwise, also
  // when both are equal. With 1500 held, a cost of 2000 is red and one of 1500 green.
  const std::string cost = UIColor::GetColorizePreSetString(
      KVL::FormatNumber(cost_point, "N0"),
      held < cost_point ? UIColor::eCOLOR_PRE_SET::Red : UIColor::eCOLOR_PRE_SET::Green);
  const std::string name =
      GlobalData::GetLocalizeText("COMMON_GuildPoint_" + KVL::EnumText::ToString(type));
  if (!show_current) return with_text ? KVL::Format("{0} : {1}", name, cost) : cost;
  return with_text ? KVL::Format("{0} : {1} / {2:N0}", name, cost, held)
                   : KVL::Format("{0} / {1:N0}", cost, held);
}

void PlayerGuildData::UpdateDonation(int64_t account_idx, int32_t add_guild_point,
                                     int32_t update_guild_point, KVL::DateTime donation_time) {
  // The guild's points are set to the answer's total, while the member's total below grows by the
  // added amount. A donation must therefore be applied once: a second time would leave the guild
  // right but count the member's share twice.
  if (mGuildData) mGuildData->guild_point = update_guild_point;
  for (CS_Guild_User& user : mGuildMemberList) {
    if (user.account_idx != account_idx) continue;
    user.donation_time = donation_time;
    user.total_donation_point += add_guild_point;
  }
  // The mask clears the donation bit and leaves the other alarms as they are.
  GuildHasFlag = static_cast<eGuildHasFlag>(
      static_cast<int32_t>(GuildHasFlag) & ~static_cast<int32_t>(eGuildHasFlag::HasDonationEnable));
}

void PlayerGuildData::UpdateDonationMileageValue(
    const std::optional<CS_GuildDonationConfig>& config,
    const std::optional<CS_GuildDonationMileageValueData>& value) {
  if (config) mDonationConfig = config;
  if (!value) return;
  std::optional<CS_GuildDonationMileageValuInfo> previous;
  // An update may come without info_data, so the held one is saved before the whole value is
  // replaced and put back below if the new value has none. Copying it afterwards would be too
  // late.
  if (mDonationMileageCurrentValue) previous = mDonationMileageCurrentValue->info_data;
  mDonationMileageCurrentValue = value;
  if (!mDonationMileageCurrentValue->info_data) mDonationMileageCurrentValue->info_data = previous;
}

bool PlayerGuildData::CheckDonation(bool show_alarm) const {
  // Without the donation config or a guild there is nothing to judge: the answer is no, and no
  // toast appears even with show_alarm.
  if (!mDonationConfig || !mGuildData) return false;
  const auto refuse = [&](eGuildResult code) {
    if (show_alarm) ShowError(code, eGuildUserType::None);
    return false;
  };
  const CS_Guild_User* me = MyRecord();
  if (me == nullptr) return refuse(eGuildResult::IsNotMember);
  const auto flags = mDonationConfig->value_flags;
  // Each flag lifts one of the three day limits: the guild's creation, the last donation and the
  // joining. The first limit that fails decides the toast, so the order matters. Calendar days
  // count: a guild made at 23:50 passes this test from midnight on.
  if (!HasAnyFlag(flags, eGuildDonationValueFlag::CreateDayUnlimit) &&
      DaysSince(mGuildData->maked_time) < 1) {
    return refuse(eGuildResult::CannotDonationJoinDate);
  }
  if (!HasAnyFlag(flags, eGuildDonationValueFlag::DayUnlimit) && DaysSince(me->donation_time) < 1) {
    return refuse(eGuildResult::DonationTimeLimit);
  }
  // The last test is turned round and returns true on passing; reaching the line below means the
  // player joined today.
  if (HasAnyFlag(flags, eGuildDonationValueFlag::JoinDayUnlimit) || DaysSince(me->join_time) >= 1)
    return true;
  // The same result as for a guild made today, so both cases show the same text.
  return refuse(eGuildResult::CannotDonationJoinDate);
}

void PlayerGuildData::AddGuildHistory(const std::optional<std::vector<CS_Guild_History>>& list) {
  if (list) {
    for (const CS_Guild_History& record : *list) {
      const bool held = std::any_of(
          mGuildHistoryList.begin(), mGuildHistoryList.end(),
          [&](const CS_Guild_History& h) { return h.history_idx == record.history_idx; });
      // A record already held under this history_idx stays and the new copy is dropped, so
      // overlapping answers do not double the rows.
      if (!held) mGuildHistoryList.push_back(record);
    }
  }
  std::stable_sort(mGuildHistoryList.begin(), mGuildHistoryList.end(),
                   [](const CS_Guild_History& a, const CS_Guild_History& b) {
                     // The highest index comes first. Holding 9 and 7 and getting 8 and 7 gives 9,
                     // 8, 7.
                     return a.history_idx > b.history_idx;
                   });
}

std::vector<CS_Guild_History> PlayerGuildData::GetDefaultHistoryList(bool only_get_donation) const {
  std::vector<CS_Guild_History> list;
  for (const CS_Guild_History& record : mGuildHistoryList) {
    // Comparing the two truth values splits the history in two: true returns the donations alone,
    // false everything except them. No call returns both.
    if ((record.history_type == eGuildHistoryType::User_Donation) == only_get_donation)
      list.push_back(record);
  }
  return list;
}
