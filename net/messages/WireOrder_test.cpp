// Messages against their wire order as the protocol documents it, byte for byte: every field
// in its place with its width, null flags, list counts and version windows, so that a field order,
// a width, a base record or a version gate copied wrongly into the schema fails here even though
// the generated writer and reader still agree with each other.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "kvl/net/PacketReadFormatter.h"
#include "kvl/net/PacketWriteFormatter.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/CS_InstanceBossConfig.h"
#include "net/messages/CS_PrisonBoss2Config.h"
#include "net/messages/CS_PrisonBoss3Config.h"
#include "net/messages/CS_PrisonBossConfig.h"
#include "net/messages/PlatformMessages.h"
#include "net/messages/RaidMessages.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The expected bytes, written out field by field.
class Wire {
 public:
  Wire& u8(unsigned v) { return Put(v, 1); }
  Wire& i16(std::int64_t v) { return Put(static_cast<std::uint64_t>(v), 2); }
  Wire& i32(std::int64_t v) { return Put(static_cast<std::uint64_t>(v), 4); }
  Wire& i64(std::int64_t v) { return Put(static_cast<std::uint64_t>(v), 8); }
  Wire& f32(float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, 4);
    return Put(bits, 4);
  }
  Wire& text(const std::string& v) {  // short texts: a one-byte length
    u8(static_cast<unsigned>(v.size()));
    bytes.insert(bytes.end(), v.begin(), v.end());
    return *this;
  }
  Wire& null() { return u8(1); }
  Wire& present() { return u8(0); }
  Wire& count(int n) { return i16(n); }
  Wire& then(const Wire& more) {
    bytes.insert(bytes.end(), more.bytes.begin(), more.bytes.end());
    return *this;
  }
  // The frame: length and id, then the body.
  Bytes Frame(int id) const {
    Bytes out;
    const std::size_t length = bytes.size() + 4;
    out.push_back(static_cast<std::uint8_t>(length & 0xFF));
    out.push_back(static_cast<std::uint8_t>(length >> 8));
    out.push_back(static_cast<std::uint8_t>(id & 0xFF));
    out.push_back(static_cast<std::uint8_t>((id >> 8) & 0xFF));
    out.insert(out.end(), bytes.begin(), bytes.end());
    return out;
  }

  Bytes bytes;

 private:
  Wire& Put(std::uint64_t v, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    return *this;
  }
};

template <class T>
Bytes Write(const T& message, std::int16_t version) {
  return KVL::PacketWriteFormatter::Serialize(message, {false, false, version});
}

// The frame reads back to a message that writes the same frame again, to its last byte.
template <class T>
void ExpectReadsBack(const Bytes& frame, std::int16_t version) {
  KVL::BinaryReader reader(std::span<const std::uint8_t>(frame.data() + 4, frame.size() - 4));
  const T back = KVL::PacketReadFormatter::Serialize<T>(reader, {false, false, version});
  EXPECT_EQ(reader.Remaining(), 0u);
  EXPECT_EQ(Write(back, version), frame);
}

CS_RewardData Reward(eREWARD_TYPE type, int32_t value, int32_t count) {
  return CS_RewardData::Make(type, value, count);
}

// Every field of the raid configuration base set, each with its own value.
template <class Config>
Config FilledConfig(int seed) {
  Config config;
  config.flags = static_cast<eRaidConfigFlag>(seed);
  config.default_room_option_flags = eRAID_ROOM_OPTION_FLAG::RewardAutoSelect;
  CS_RaidEnterCostData enter;
  enter.cost_data = Reward(eREWARD_TYPE::Gold, 0, 100 * seed);
  enter.raid_idns = {seed};
  config.enter_cost_list = std::vector<CS_RaidEnterCostData>{enter};
  CS_RaidOpenCostData open;
  open.cost_data = Reward(eREWARD_TYPE::Gold, 0, 500);
  open.charge_data = Reward(eREWARD_TYPE::Gold, 0, 7);
  open.raid_idns = {seed, seed + 1};
  config.open_cost_list = std::vector<CS_RaidOpenCostData>{open};
  CS_RaidContinueCostData again;
  again.reward_type = eREWARD_TYPE::Gold;
  again.reward_count = 30;
  again.continue_count = 2;
  again.raid_idns = {seed};
  config.continue_cost_list = std::vector<CS_RaidContinueCostData>{again};
  config.disabled_idns = std::vector<int32_t>{};
  config.mercenary_enable_idns = std::vector<int32_t>{seed};
  CS_RaidRoomAutoBanData ban;
  ban.enter_as_wait_seconds = 10;
  ban.wait_seconds = 20;
  ban.ui_show_seconds = 5;
  config.auto_ban_data = ban;
  return config;
}

// The base set as FilledConfig fills it: flags (uint8, from 125), default_room_option_flags
// (int32, from 111), enter_cost_list, open_cost_list, continue_cost_list (from 55), disabled_idns
// (from 56), mercenary_enable_idns (from 75), auto_ban_data (from 86); all but the first two
// nullable.
Wire BaseConfig(int seed, int version) {
  const unsigned gold = static_cast<unsigned>(eREWARD_TYPE::Gold);
  Wire w;
  if (version >= 125) w.u8(static_cast<unsigned>(seed));
  if (version >= 111) w.i32(2);
  // A cost: cost_data (reward_type uint8, reward_value int32, reward_count int32), charge_data
  // (nullable), raid_idns.
  w.present().count(1).u8(gold).i32(0).i32(100 * seed).null().count(1).i32(seed);
  w.present()
      .count(1)
      .u8(gold)
      .i32(0)
      .i32(500)
      .present()
      .u8(gold)
      .i32(0)
      .i32(7)
      .count(2)
      .i32(seed)
      .i32(seed + 1);
  // A continue cost: the reward, continue_count, raid_idns.
  w.present().count(1).u8(gold).i32(0).i32(30).i32(2).count(1).i32(seed);
  w.present().count(0);
  if (version >= 75) w.present().count(1).i32(seed);
  if (version >= 86) w.present().i32(10).i32(20).i32(5);
  return w;
}

G2C_RaidInfoGetAck EveryConfig() {
  G2C_RaidInfoGetAck ack;
  ack.content_type = eRAID_CONTENT_TYPE::InstanceBoss;
  ack.is_reset = true;
  ack.instance_bosss_config = FilledConfig<CS_InstanceBossConfig>(4);
  ack.prison_boss_config = FilledConfig<CS_PrisonBossConfig>(1);
  CS_PrisonBoss2Config second = FilledConfig<CS_PrisonBoss2Config>(3);
  CS_RaidOpenTime open;
  open.raid_idn = 3;
  open.time_type = eRAID_TIME_TYPE::Weekly;
  open.open_week_list = std::vector<DayOfWeek>{DayOfWeek::Saturday};
  open.force_quit = true;
  open.description = "Sat";
  second.open_time_list = std::vector<CS_RaidOpenTime>{open};
  ack.prison_boss2_config = second;
  CS_PrisonBoss3Config third = FilledConfig<CS_PrisonBoss3Config>(6);
  third.end_time = KVL::DateTime(0x1234, KVL::DateTimeKind::Utc);
  ack.prison_boss3_config = third;
  return ack;
}

TEST(WireOrderTest, RaidInformationWithEveryConfigurationFilled) {
  const G2C_RaidInfoGetAck ack = EveryConfig();
  for (const int version : {125, 111, 86, 75}) {
    SCOPED_TRACE(version);
    // content_type (uint8), is_reset, then the four configurations, each nullable; the second
    // ones' own fields follow the base set.
    Wire w;
    w.u8(4).u8(1);
    w.present().then(BaseConfig(4, version));
    w.present().then(BaseConfig(1, version));
    // open_time_list (from 87) of one: raid_idn, time_type (uint8), open_week_list (nullable,
    // int32 days), beginend_time (nullable), force_quit (from 111), description.
    w.present().then(BaseConfig(3, version));
    if (version >= 87) {
      w.present().count(1).i32(3).u8(3).present().count(1).i32(6).null();
      if (version >= 111) w.u8(1);
      w.text("Sat");
    }
    // The third kind comes from version 111: open_time_list (null), end_time (nullable, absolute
    // ticks with the kind in the top bits).
    if (version >= 111)
      w.present().then(BaseConfig(6, version)).null().present().i64(0x1234 | (1LL << 62));
    const Bytes frame = Write(ack, static_cast<std::int16_t>(version));
    EXPECT_EQ(frame, w.Frame(182));
    ExpectReadsBack<G2C_RaidInfoGetAck>(frame, static_cast<std::int16_t>(version));
  }
}

TEST(WireOrderTest, ReadingRaidInformationKeepsEveryCostOfEveryKind) {
  const G2C_RaidInfoGetAck ack = EveryConfig();
  const Bytes frame = Write(ack, 125);
  KVL::BinaryReader reader(std::span<const std::uint8_t>(frame.data() + 4, frame.size() - 4));
  const auto back =
      KVL::PacketReadFormatter::Serialize<G2C_RaidInfoGetAck>(reader, {false, false, 125});
  EXPECT_EQ(back, ack);
  ASSERT_TRUE(back.prison_boss_config && back.prison_boss_config->enter_cost_list);
  EXPECT_EQ((*back.prison_boss_config->enter_cost_list)[0].cost_data.reward_count, 100);
  ASSERT_TRUE(back.instance_bosss_config && back.instance_bosss_config->open_cost_list);
  EXPECT_EQ((*back.instance_bosss_config->open_cost_list)[0].raid_idns,
            (std::vector<int32_t>{4, 5}));
}

TEST(WireOrderTest, RaidRequests) {
  C2G_RaidInfoGet info;
  info.content_type = eRAID_CONTENT_TYPE::PrisonBoss2;
  info.forced = true;
  // content_type (uint8) and forced, both from version 55.
  EXPECT_EQ(Write(info, 125), Wire().u8(3).u8(1).Frame(174));
  EXPECT_EQ(Write(info, 54), Wire().Frame(174));

  C2G_RaidRoomListGet list;
  list.raid_idn = 7;
  list.stage = 2;
  list.page = 3;
  list.guild_idx = 0x0102030405;
  // raid_idn, stage (from 42), page, guild_idx (int64, from 42).
  EXPECT_EQ(Write(list, 125), Wire().i32(7).i32(2).i32(3).i64(0x0102030405).Frame(95));
  EXPECT_EQ(Write(list, 41), Wire().i32(7).i32(3).Frame(95));
}

TEST(WireOrderTest, RaidRoomList) {
  CS_RaidPlayerListShort player;
  player.card_idn = 101;
  player.level = 30;
  player.enchant = 2;
  player.enchantplus = 1;
  player.fighting_power = 5000;
  player.equipment_set_idn = 9;
  player.player_idx = 77;
  player.nickname = "Ann";
  player.user_state = eRAID_USER_STATE::Leader;
  CS_RaidRoomListData room;
  room.raid_idn = 1;
  room.raid_stage = 2;
  room.raid_key = 901;
  room.guild_idx = 5;
  room.req_level = 10;
  room.room_type = eRAID_ROOM_TYPE::Guild;
  room.room_title = "Run";
  room.leader_nickname = "Ann";
  room.leader_profile_url = "";
  room.leader_key_card_idn = 101;
  room.user_count = 1;
  room.max_count = 4;
  room.created_time = KVL::DateTime(0x10, KVL::DateTimeKind::Unspecified);
  room.content_server_id = 3;
  room.in_battle = true;
  room.card_list = std::vector<CS_RaidPlayerListShort>{player};
  room.room_options = eRAID_ROOM_OPTION_FLAG::ReqCardLevel;
  G2C_RaidRoomListGetAck ack;
  ack.page = 1;
  ack.room_list = std::vector<CS_RaidRoomListData>{room};

  const struct {
    int version;
    Wire expected;
  } cases[] = {
      // page, room_list (nullable) of one room: raid_idn, raid_stage, raid_key (int64), guild_idx,
      // req_level, room_type (uint8), three texts, leader_key_card_idn, user_count, max_count,
      // created_time, content_server_id, in_battle (from 45), card_list (from 78) of short cards
      // (card_idn, level int16, enchant, enchantplus from 102, fighting_power, equipment_set_idn
      // from 54, player_idx, nickname, user_state), room_options (int32, from 78).
      {125, Wire()
                .i32(1)
                .present()
                .count(1)
                .i32(1)
                .i32(2)
                .i64(901)
                .i64(5)
                .i32(10)
                .u8(2)
                .text("Run")
                .text("Ann")
                .text("")
                .i32(101)
                .i32(1)
                .i32(4)
                .i64(0x10)
                .i32(3)
                .u8(1)
                .present()
                .count(1)
                .i32(101)
                .i16(30)
                .u8(2)
                .u8(1)
                .i32(5000)
                .i32(9)
                .i64(77)
                .text("Ann")
                .u8(1)
                .i32(1)},
      {78, Wire()
               .i32(1)
               .present()
               .count(1)
               .i32(1)
               .i32(2)
               .i64(901)
               .i64(5)
               .i32(10)
               .u8(2)
               .text("Run")
               .text("Ann")
               .text("")
               .i32(101)
               .i32(1)
               .i32(4)
               .i64(0x10)
               .i32(3)
               .u8(1)
               .present()
               .count(1)
               .i32(101)
               .i16(30)
               .u8(2)
               .i32(5000)
               .i32(9)
               .i64(77)
               .text("Ann")
               .u8(1)
               .i32(1)},
      {44, Wire()
               .i32(1)
               .present()
               .count(1)
               .i32(1)
               .i32(2)
               .i64(901)
               .i64(5)
               .i32(10)
               .u8(2)
               .text("Run")
               .text("Ann")
               .text("")
               .i32(101)
               .i32(1)
               .i32(4)
               .i64(0x10)
               .i32(3)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    const Bytes frame = Write(ack, static_cast<std::int16_t>(c.version));
    EXPECT_EQ(frame, c.expected.Frame(98));
    ExpectReadsBack<G2C_RaidRoomListGetAck>(frame, static_cast<std::int16_t>(c.version));
  }
}

TEST(WireOrderTest, UpdateCheckAndCustomerSupport) {
  C2G_CheckUpdateData check;
  check.notice_alert_last_idx = 0x1122334455;
  check.request_flag =
      eCheckUpdateRequestFlag::PackageForced | eCheckUpdateRequestFlag::CrackBossBegin;
  check.has_uevent_day_mission_list = std::vector<int32_t>{301, 302};
  // notice_alert_last_idx (int64), request_flag (int32, from 76), has_uevent_day_mission_list
  // (nullable, from 108).
  const struct {
    int version;
    Wire expected;
  } checks[] = {
      {125, Wire().i64(0x1122334455).i32(130).present().count(2).i32(301).i32(302)},
      {107, Wire().i64(0x1122334455).i32(130)},
      {75, Wire().i64(0x1122334455)},
  };
  for (const auto& c : checks) {
    SCOPED_TRACE(c.version);
    EXPECT_EQ(Write(check, static_cast<std::int16_t>(c.version)), c.expected.Frame(108));
  }

  C2G_CustomerSupport ask;
  ask.content = "Lost card";
  ask.email = "a@b.c";
  ask.category_idn = 3;
  // content, email, category_idn (uint8, from 68).
  EXPECT_EQ(Write(ask, 125), Wire().text("Lost card").text("a@b.c").u8(3).Frame(116));
  EXPECT_EQ(Write(ask, 67), Wire().text("Lost card").text("a@b.c").Frame(116));

  G2C_CustomerSupportAck answer;
  answer.error_code = 0;
  answer.submit_time = KVL::DateTime(0x8000, KVL::DateTimeKind::Utc);
  // error_code and submit_time (absolute ticks, kind UTC in bit 62), both from 68.
  const Bytes frame = Wire().i32(0).i64(0x8000 | (1LL << 62)).Frame(120);
  EXPECT_EQ(Write(answer, 125), frame);
  ExpectReadsBack<G2C_CustomerSupportAck>(frame, 125);
  EXPECT_EQ(Write(answer, 67), Wire().Frame(120));
}

}  // namespace
