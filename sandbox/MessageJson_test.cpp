/*
 * Drives MessageJson from JSON into message structs and back, and checks the outcome by field
 * values or by the text of the Error thrown. The FromJson helper fills a default-built message of
 * the type asked; unless a test passes a resolver of its own, a placeholder in the input ends in
 * an Error. One test goes on to send the filled message through the binary write and read
 * formatters, so that the JSON and wire forms are checked together. The tests share no state but
 * the local time offset of KVL::DateTime, which the date-time test sets and clears again.
 */
#include "sandbox/MessageJson.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "kvl/net/PacketReadFormatter.h"
#include "kvl/net/PacketWriteFormatter.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/CS_InstanceBossConfig.h"
#include "net/messages/CS_PrisonBoss2Config.h"
#include "net/messages/CS_PrisonBoss3Config.h"
#include "net/messages/CS_PrisonBossConfig.h"
#include "net/messages/LoginServerMessages.h"
#include "net/messages/RaidMessages.h"

namespace {

// Stands in where a test expects no placeholder. The message has the same wording as the sandbox's
// own resolver, and the refusal test below expects it behind the path of the field that held the
// placeholder.
MessageJson::Resolver NoPlaceholders() {
  return [](std::string_view name) -> Json {
    throw MessageJson::Error("unknown placeholder \"$" + std::string(name) + "\"");
  };
}

// T needs a default constructor and the static members kvlValueInfo and kName. The name becomes
// the start of the error paths, as in "L2C_LoginV2Ack.refresh_timeout". Fields left out of the
// JSON keep what the default constructor gave them.
template <class T>
T FromJson(const Json& fields, const MessageJson::Resolver& resolve = NoPlaceholders()) {
  T message;
  MessageJson::FromJson(T::kvlValueInfo, &message, fields, resolve, T::kName);
  return message;
}

// The message mixes a filled and a default record in one list and leaves fast_login_data unset, so
// the comparison at the end covers null and default values as well as set ones.
TEST(MessageJsonTest, ReadsWhatItWritesForListsNullablesRecordsAndDates) {
  L2C_LoginV2Ack ack;
  ack.refresh_timeout = 30;
  ack.server_time = KVL::DateTime(2025, 3, 1, 9, 30, 5, 250, KVL::DateTimeKind::Utc);
  P_LoginV2Data world;
  world.world_idn = 7;
  world.name = "Emberfall \xE2\x98\x85";
  // Close to the lower end of a signed 32-bit integer (-2147483648), so a narrower type or a lost
  // sign on the way would show.
  world.user_level = -2'000'000'000;
  world.port = 27011;
  world.is_recommend = true;
  ack.loginv2_list = std::vector<P_LoginV2Data>{world, P_LoginV2Data{}};

  const Json json = MessageJson::ToJson(L2C_LoginV2Ack::kvlValueInfo, &ack);
  EXPECT_EQ(json["loginv2_list"][0]["user_level"], -2'000'000'000);
  EXPECT_EQ(json["loginv2_list"][0]["connectionKey"], "(redacted)");  // a secret
  // The redacted text stands where a number belongs and could not be read back. Dropping it from a
  // copy lets the field keep its default, which is also what the original message holds, so the
  // two can still be equal.
  Json readable = json;
  for (Json& w : readable["loginv2_list"]) w.erase("connectionKey");
  EXPECT_EQ(json["fast_login_data"], nullptr);
  // 250 milliseconds come out as seven fraction digits, .2500000, which is the resolution of one
  // tick (100 ns).
  EXPECT_EQ(json["server_time"], "2025-03-01T09:30:05.2500000Z");
  EXPECT_EQ(FromJson<L2C_LoginV2Ack>(readable), ack);
}

// A scenario's raid information with every configuration kind filled, as the sandbox sends it
// and the client reads it: each kind carries the base set of costs, flags and ban times.
TEST(MessageJsonTest, RaidInformationWithEveryConfigurationReachesTheClientWhole) {
  // One JSON object serves all four configurations, since each derives from CS_BaseRaidConfig. The
  // two costs differ on purpose: the first leaves charge_data out, the second sets it, so both
  // states of the nullable go over the wire.
  const Json base = Json::parse(R"({
    "flags": "AllowBan|UseQuickInvitation",
    "default_room_option_flags": "ReqCardLevel",
    "enter_cost_list": [{"cost_data": {"reward_type": "Gold", "reward_value": 0, "reward_count": 100},
                         "raid_idns": [1]}],
    "open_cost_list": [{"cost_data": {"reward_type": "GameItem", "reward_value": 50, "reward_count": 1},
                        "charge_data": {"reward_type": "Gold", "reward_value": 0, "reward_count": 9},
                        "raid_idns": [2, 3]}],
    "continue_cost_list": [{"reward_type": "Gold", "reward_value": 0, "reward_count": 30,
                            "continue_count": 2, "raid_idns": [1]}],
    "disabled_idns": [4],
    "mercenary_enable_idns": [5],
    "auto_ban_data": {"enter_as_wait_seconds": 10, "wait_seconds": 20, "ui_show_seconds": 5}
  })");
  // The second and third kinds add a field of their own to the base set. If reading stopped at the
  // base's fields, or took them in the wrong order, these values would not come through.
  Json second = base;
  second["open_time_list"] =
      Json::parse(R"([{"raid_idn": 1, "time_type": "Weekly", "open_week_list": ["Saturday"],
                                               "force_quit": true, "description": "Sat"}])");
  Json third = base;
  third["end_time"] = "2026-05-01T12:00:00Z";
  const Json fields = {{"content_type", "PrisonBoss"},  {"is_reset", true},
                       {"instance_bosss_config", base}, {"prison_boss_config", base},
                       {"prison_boss2_config", second}, {"prison_boss3_config", third}};
  const auto sent = FromJson<G2C_RaidInfoGetAck>(fields);

  // Writer and reader must be given the same settings, the protocol version among them, as the
  // version decides which fields are on the wire.
  const std::vector<std::uint8_t> frame =
      KVL::PacketWriteFormatter::Serialize(sent, {false, false, 125});
  // The body starts after the first four bytes of the frame, so the reader gets a view from there
  // on. The view does not own the bytes; frame has to outlive the reader.
  KVL::BinaryReader reader(std::span<const std::uint8_t>(frame.data() + 4, frame.size() - 4));
  const auto read =
      KVL::PacketReadFormatter::Serialize<G2C_RaidInfoGetAck>(reader, {false, false, 125});
  // Equality alone would not notice bytes left behind. Nothing remaining shows that the reader
  // took exactly what the writer put out.
  EXPECT_EQ(reader.Remaining(), 0u);
  EXPECT_EQ(read, sent);
  // Pointers to the common base let one loop check the four different types. They point into read,
  // which lives to the end of the test.
  const std::vector<const CS_BaseRaidConfig*> configs = {
      &*read.instance_bosss_config, &*read.prison_boss_config, &*read.prison_boss2_config,
      &*read.prison_boss3_config};
  for (const CS_BaseRaidConfig* config : configs) {
    // ASSERT rather than EXPECT, because the lines below dereference these lists; on an empty one
    // the test has to stop here.
    ASSERT_TRUE(config->enter_cost_list && config->open_cost_list && config->continue_cost_list);
    EXPECT_EQ((*config->enter_cost_list)[0].cost_data.reward_count, 100);
    EXPECT_EQ((*config->open_cost_list)[0].charge_data->reward_count, 9);
    EXPECT_EQ((*config->continue_cost_list)[0].continue_count, 2);
    EXPECT_EQ(config->auto_ban_data->wait_seconds, 20);
    EXPECT_EQ(static_cast<int>(config->flags), 3);  // AllowBan and UseQuickInvitation
    EXPECT_EQ(config->default_room_option_flags, eRAID_ROOM_OPTION_FLAG::ReqCardLevel);
    EXPECT_EQ(config->disabled_idns, std::optional<std::vector<int32_t>>(std::vector<int32_t>{4}));
    EXPECT_EQ(config->mercenary_enable_idns,
              std::optional<std::vector<int32_t>>(std::vector<int32_t>{5}));
  }
  ASSERT_TRUE(read.prison_boss2_config->open_time_list);
  EXPECT_EQ((*read.prison_boss2_config->open_time_list)[0].description, "Sat");
  EXPECT_EQ(read.prison_boss3_config->end_time,
            KVL::DateTime(2026, 5, 1, 12, 0, 0, 0, KVL::DateTimeKind::Utc));
}

// An enumeration is read here both by name ("Guest") and by number (99, which is Develop), and
// written back by name.
TEST(MessageJsonTest, EnumerationsByNameVersionsAndRedactedSecrets) {
  C2G_AccountLogin login = FromJson<C2G_AccountLogin>(
      {{"login_platform", "Guest"}, {"app_store_type", 99}, {"platform_key", "hunter2"}});
  EXPECT_EQ(login.login_platform, LoginPlatform::Guest);
  EXPECT_EQ(login.app_store_type, eAppStoreType::Develop);
  const Json json = MessageJson::ToJson(C2G_AccountLogin::kvlValueInfo, &login);
  EXPECT_EQ(json["login_platform"], "Guest");
  EXPECT_EQ(json["platform_key"], "(redacted)");
  // Searches the whole text and not just the one field, so the secret would also be found if it
  // turned up under another key.
  EXPECT_EQ(json.dump().find("hunter2"), std::string::npos);

  G2C_AccountLoginAck ack = FromJson<G2C_AccountLoginAck>({{"server_version", "1.2.3.5"}});
  EXPECT_EQ(ack.server_version, KVL::Version(1, 2, 3, 5));
}

// Version 100 lies between the two fields' first versions: 55 <= 100 keeps curr_localize, and 124
// > 100 leaves device_package_id out. Both are judged by key, so their values do not matter.
TEST(MessageJsonTest, ProtocolVersionLeavesOutLaterFields) {
  C2L_LoginV2 request;
  const Json json = MessageJson::ToJson(C2L_LoginV2::kvlValueInfo, &request, 100);
  EXPECT_TRUE(json.contains("curr_localize"));       // from version 55
  EXPECT_FALSE(json.contains("device_package_id"));  // from version 124
}

// Each case pairs a JSON object with the start of the error it must raise. 3000000000 is a whole
// number but above the 32-bit limit of 2147483647, so it is "out of range", while 1.5 is refused
// instead of being cut to 1. In the list case the first record is accepted with its port of -1,
// and the path names the second one, [1], counting from zero.
TEST(MessageJsonTest, RefusesValuesThatDoNotFitWithTheFieldsPath) {
  struct Case {
    Json fields;
    std::string error;
  };
  const Case cases[] = {
      {{{"nope", 1}}, "L2C_LoginV2Ack: no field \"nope\" in L2C_LoginV2Ack"},
      {{{"refresh_timeout", "soon"}}, "L2C_LoginV2Ack.refresh_timeout: expected an integer"},
      {{{"refresh_timeout", 3'000'000'000LL}}, "L2C_LoginV2Ack.refresh_timeout: out of range"},
      {{{"refresh_timeout", 1.5}}, "L2C_LoginV2Ack.refresh_timeout: expected an integer"},
      {{{"loginv2_list", {{{"port", -1}}, {{"is_new", 1}}}}},
       "L2C_LoginV2Ack.loginv2_list[1].is_new: expected true or false"},
      {{{"loginv2_list", {{"port", 1}}}}, "L2C_LoginV2Ack.loginv2_list: expected an array"},
      {{{"server_time", "yesterday"}}, "L2C_LoginV2Ack.server_time: \"yesterday\" is no date-time"},
      {{{"fast_login_data", {{"port", "$game.port"}}}},
       "L2C_LoginV2Ack.fast_login_data.port: unknown placeholder \"$game.port\""},
  };
  for (const Case& c : cases) {
    try {
      FromJson<L2C_LoginV2Ack>(c.fields);
      // Reached if no Error was thrown. Without it a value wrongly accepted would pass the test
      // unnoticed.
      ADD_FAILURE() << c.fields.dump() << " was taken";
    } catch (const MessageJson::Error& e) {
      // Compares as many characters as the case gives, so an error text may go on after the
      // expected part.
      EXPECT_EQ(std::string(e.what()).substr(0, c.error.size()), c.error) << c.fields.dump();
    }
  }
  try {
    FromJson<C2G_AccountLogin>({{"login_platform", "Pigeon"}});
    ADD_FAILURE();
  } catch (const MessageJson::Error& e) {
    EXPECT_STREQ(e.what(),
                 "C2G_AccountLogin.login_platform: \"Pigeon\" is no member of LoginPlatform");
  }
}

// The members' bits are NeedAgree 1, IsNew 2 and NicknameCreate 4, so all three give 7. They are
// combined as bits, not added: IsNew named twice stays 2. An empty part before or after a bar
// counts as an unknown member and is refused.
TEST(MessageJsonTest, AFlagSetIsItsMembersJoinedByBars) {
  const struct {
    const char* text;
    int32_t flags;
  } cases[] = {{"IsNew", 2},
               {"NeedAgree|IsNew", 3},
               {"NeedAgree|IsNew|NicknameCreate", 7},
               {"IsNew|IsNew", 2}};
  for (const auto& c : cases) {
    const G2C_AccountLoginAck ack = FromJson<G2C_AccountLoginAck>({{"has_flags", c.text}});
    EXPECT_EQ(static_cast<int32_t>(ack.has_flags), c.flags) << c.text;
  }
  for (const char* text : {"IsNew|Pigeon", "IsNew|", "|IsNew"}) {
    try {
      FromJson<G2C_AccountLoginAck>({{"has_flags", text}});
      ADD_FAILURE() << text << " was taken";
    } catch (const MessageJson::Error& e) {
      EXPECT_NE(std::string(e.what()).find("is no member of eLOGIN_HAS_FLAG"), std::string::npos)
          << e.what();
    }
  }
}

// The resolver's three names cover a number, a text that itself looks like a placeholder, and
// null. Any other name throws, so a wrongly cut name such as "port}" would fail the test.
TEST(MessageJsonTest, PlaceholdersAreTypedWholeAndTextInsideAndTheirValuesAreLiteral) {
  const MessageJson::Resolver resolve = [](std::string_view name) -> Json {
    if (name == "port") return 27011;
    if (name == "name") return "$port";  // a client's text that looks like a placeholder
    if (name == "nothing") return nullptr;
    throw MessageJson::Error("unknown");
  };
  const P_FastLoginData fast =
      FromJson<L2C_LoginV2Ack>(
          {{"fast_login_data",
            {{"port", "$port"}, {"host_name", "host-${port}"}, {"connectionKey", "$nothing"}}}},
          resolve)
          .fast_login_data.value();
  // A whole-string placeholder keeps the JSON type of its value, so a numeric field takes it.
  // Inside the longer host name the same value is turned into text.
  EXPECT_EQ(fast.port, 27011);
  EXPECT_EQ(fast.host_name, "host-27011");
  EXPECT_EQ(fast.connectionKey, 0);  // a null resolution keeps the default

  // Declared as a value, so the record is copied out before the temporary message is destroyed; a
  // reference here would dangle.
  const auto world =
      FromJson<L2C_LoginV2Ack>({{"loginv2_list", {{{"name", "$name"}, {"state_text", "$$5 off"}}}}},
                               resolve)
          .loginv2_list.value()[0];
  // The resolved text is not searched again. If it were, a client that names itself "$port" would
  // be shown as 27011.
  EXPECT_EQ(world.name, "$port");
  EXPECT_EQ(world.state_text, "$5 off");

  // Substitute has no field types to go by, so the replaced value decides: "$port" becomes the
  // number 27011, while the embedded form stays a string.
  EXPECT_EQ(MessageJson::Substitute({{"a", "$port"}, {"b", {"x${port}y"}}}, resolve),
            Json({{"a", 27011}, {"b", {"x27011y"}}}));
}

TEST(MessageJsonTest, DateTimeText) {
  struct Case {
    const char* text;
    std::optional<KVL::DateTime> value;
  };
  // Fixes the local offset at nine hours, so the "+09:00" case means the same on every machine.
  // The offset outlives the test, which is why the last line clears it.
  KVL::DateTime::SetLocalOffset(KVL::TimeSpan::FromHours(9));
  // A case without a value must be refused. The fraction ".1234567" is 1234567 ticks of 100 ns;
  // eight digits are too many, and a dot with none after it is refused too. 2025 is no leap year,
  // so February 29 does not exist.
  const Case cases[] = {
      {"2025-03-01T09:30:05Z", KVL::DateTime(2025, 3, 1, 9, 30, 5, 0, KVL::DateTimeKind::Utc)},
      {"2025-03-01T09:30:05.1234567",
       KVL::DateTime(KVL::DateTime(2025, 3, 1, 9, 30, 5).Ticks() + 1'234'567)},
      {"2025-03-01T18:30:05+09:00",
       KVL::DateTime(2025, 3, 1, 18, 30, 5, 0, KVL::DateTimeKind::Local)},
      {"0001-01-01T00:00:00.0000000", KVL::DateTime::MinValue()},
      {"2025-02-29T00:00:00Z", std::nullopt},
      {"2025-03-01 09:30:05", std::nullopt},
      {"2025-03-01T09:30:05.", std::nullopt},
      {"2025-03-01T09:30:05.12345678", std::nullopt},
      {"2025-03-01T09:30:05+9", std::nullopt},
      {"2025-03-01T09:30:05Zulu", std::nullopt},
  };
  for (const Case& c : cases) {
    if (c.value) {
      const KVL::DateTime parsed = MessageJson::ParseDateTime(c.text);
      EXPECT_EQ(parsed.Ticks(), c.value->Ticks()) << c.text;
      EXPECT_EQ(parsed.Kind(), c.value->Kind()) << c.text;
      // Writing the parsed value and reading it again must give the same ticks, whichever of the
      // three kinds it has.
      EXPECT_EQ(MessageJson::ParseDateTime(MessageJson::DateTimeText(parsed)).Ticks(),
                parsed.Ticks());
    } else {
      EXPECT_THROW(MessageJson::ParseDateTime(c.text), MessageJson::Error) << c.text;
    }
  }
  KVL::DateTime::SetLocalOffset(std::nullopt);
}

}  // namespace
