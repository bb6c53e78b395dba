// Every generated type through the packet writer and reader, golden frames of small messages,
// and the redaction of secrets in the packet log.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "kvl/net/PacketLogFormatter.h"
#include "kvl/net/PacketReadFormatter.h"
#include "kvl/net/PacketWriteFormatter.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/CS_RewardData.h"
#include "net/messages/ContentMessages.h"
#include "net/messages/LoginServerMessages.h"
#include "net/messages/MessageCatalogue.h"
#include "net/messages/ShopMessages.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Fills every member of a value with data that depends only on the seed and the member's path,
// so that two fills that leave out different members agree on the others. Members outside the
// protocol version are left at their initial value (-1 fills all).
class Filler {
 public:
  explicit Filler(std::int16_t version) : version_(version) {}

  // Writes through an untyped pointer, guided by the type description, and calls itself for
  // elements. Children derive their seeds from the seed passed in, not from the mixed number, so a
  // value depends on its path alone. Depth grows with lists and nullables, and that growth ends
  // the recursion.
  void Fill(const KVL::ValueInfo& type, void* value, std::uint64_t seed, int depth) {
    std::uint64_t r = Mix(seed);
    switch (type.kind) {
      case KVL::ValueKind::Boolean:
        *static_cast<bool*>(value) = (r & 1) != 0;
        break;
      case KVL::ValueKind::Byte:
      case KVL::ValueKind::SByte:
        // Copying raw bytes serves the signed and unsigned kinds alike and reaches negative and
        // extreme values.
        std::memcpy(value, &r, 1);
        break;
      case KVL::ValueKind::Int16:
      case KVL::ValueKind::UInt16:
        std::memcpy(value, &r, 2);
        break;
      case KVL::ValueKind::Int32:
      case KVL::ValueKind::UInt32:
        std::memcpy(value, &r, 4);
        break;
      case KVL::ValueKind::Int64:
      case KVL::ValueKind::UInt64:
        std::memcpy(value, &r, 8);
        break;
      // An integer divided by a power of two is always finite. Random bits could form a NaN or an
      // infinity instead.
      case KVL::ValueKind::Single:
        *static_cast<float*>(value) = static_cast<float>(static_cast<std::int32_t>(r)) / 64;
        break;
      case KVL::ValueKind::Double:
        *static_cast<double*>(value) = static_cast<double>(static_cast<std::int64_t>(r)) / 1024;
        break;
      // The samples cover the empty string, separators, a line break, and characters of two and
      // three UTF-8 bytes, where byte length and character count differ.
      case KVL::ValueKind::String: {
        static const char* const texts[] = {
            "", "ok", "Gem;0;30", "caf\xC3\xA9", "\xED\x95\x9C\xEA\xB8\x80", "a\nb"};
        *static_cast<std::string*>(value) = texts[r % std::size(texts)];
        break;
      }
      // The remainder keeps the ticks below the maximum, and the top two bits choose the kind,
      // giving Utc in about three of four cases.
      case KVL::ValueKind::DateTime:
        *static_cast<KVL::DateTime*>(value) =
            KVL::DateTime(static_cast<std::int64_t>(r % KVL::DateTime::MaxTicks),
                          (r >> 62) != 0 ? KVL::DateTimeKind::Utc : KVL::DateTimeKind::Unspecified);
        break;
      // Each component takes its own bits and stays small and non-negative.
      case KVL::ValueKind::Version:
        *static_cast<KVL::Version*>(value) =
            KVL::Version(static_cast<int>(r % 9), static_cast<int>((r >> 8) % 99),
                         static_cast<int>((r >> 16) % 9), static_cast<int>((r >> 24) % 9));
        break;
      case KVL::ValueKind::List: {
        // Zero to two elements, and none once the depth exceeds 3, so types that contain
        // themselves through lists come to an end.
        const size_t count = depth > 3 ? 0 : (r >> 40) % 3;
        for (size_t i = 0; i < count; ++i)
          Fill(*type.element, type.list->append(value), seed * 31 + i + 1, depth + 1);
        break;
      }
      case KVL::ValueKind::Nullable:
        // About one in four stays absent, and below depth 4 all do, so both the present and the
        // absent encoding are exercised.
        if (depth <= 4 && (r >> 50) % 4 != 0)
          Fill(*type.element, type.nullable->emplace(value), seed * 7 + 3, depth + 1);
        break;
      case KVL::ValueKind::Record:
        FillRecord(type, value, seed, depth);
        break;
      default:
        // A kind added to the catalogue without a case here fails the test instead of passing
        // unfilled.
        ADD_FAILURE() << "a value kind the catalogue does not use: " << static_cast<int>(type.kind);
    }
  }

 private:
  // The base part is filled first, through a pointer adjusted by toBase. Its changed seed keeps
  // the first base field from receiving the same data as the first derived field.
  void FillRecord(const KVL::ValueInfo& type, void* record, std::uint64_t seed, int depth) {
    if (type.base != nullptr) FillRecord(*type.base, type.toBase(record), seed ^ 0xBA5E, depth);
    std::uint64_t index = 0;
    for (const KVL::FieldInfo& field : type.Fields()) {
      // The count must rise before the skip. Field 3 then gets seed * 131 + 3 whether or not the
      // version leaves out field 2, and the comparison of two fills relies on that.
      ++index;
      if (!field.IsMember() || !field.IsVersion(version_)) continue;
      Fill(*field.type, static_cast<char*>(record) + field.offset, seed * 131 + index, depth);
    }
  }

  // The splitmix64 step: neighbouring seeds, such as those of adjacent fields, give unrelated
  // numbers, and equal seeds always give the same one.
  static std::uint64_t Mix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
  }

  std::int16_t version_;
};

// Encodes the fields alone, without the four header bytes that Write puts in front.
Bytes Body(const KVL::ValueInfo& type, const void* value, std::int16_t version) {
  Bytes out;
  KVL::BinaryWriter writer(out);
  KVL::PacketWriteFormatter::WriteBody(type, value, {false, false, version}, writer);
  writer.Finish();
  return out;
}

// Each type is filled, written, read into a fresh object and compared in encoded form, which
// spares the records an equality operator.
TEST(CatalogueCodecTest, EveryTypeRoundTripsAtBothVersions) {
  const auto all = MessageCatalogue::All();
  // The exact totals make a type that drops out of the catalogue show up here, since the loop
  // below could not miss it.
  EXPECT_EQ(all.size(), 764u + 582u + 2u);  // messages, records, the two battle records
  EXPECT_EQ(MessageCatalogue::Records().size(), 582u + 2u);
  for (const CatalogueType* entry : all) {
    const CatalogueType& e = *entry;
    SCOPED_TRACE(std::string(e.name));
    ASSERT_EQ(e.type->FullName(), e.name);
    // Several seeds vary list lengths and absent values, so one lucky fill can't hide a layout
    // error.
    for (std::uint64_t seed : {1u, 2u, 3u}) {
      const CatalogueObject full = e.make();
      // The object holds members of all versions, so the writer itself has to leave out those that
      // don't belong to the version asked for.
      Filler(-1).Fill(*e.type, full.get(), seed, 0);
      for (std::int16_t version : {std::int16_t{125}, std::int16_t{75}}) {
        const Bytes body = Body(*e.type, full.get(), version);
        const CatalogueObject back = e.make();
        KVL::BinaryReader reader(body);
        KVL::PacketReadFormatter::Read(*e.type, back.get(), reader, {false, false, version});
        // Leftover bytes would mean that reader and writer disagree on the layout.
        EXPECT_EQ(reader.Remaining(), 0u) << version;
        // What was read is the value without the members outside the version.
        const CatalogueObject expected = e.make();
        // The same seed gives the shared members the same data as in the full object, while the
        // rest stay at their initial values.
        Filler(version).Fill(*e.type, expected.get(), seed, 0);
        // Encoding with -1 rather than the tested version brings the left-out members into the
        // comparison, so one that was wrongly filled on reading is noticed.
        EXPECT_EQ(Body(*e.type, back.get(), -1), Body(*e.type, expected.get(), -1)) << version;
      }
    }
  }
}

// Taking ints lets hex numbers, characters and computed values mix in one list; each is cut to its
// low byte.
Bytes Frame(std::initializer_list<int> bytes) {
  Bytes out;
  for (int b : bytes) out.push_back(static_cast<std::uint8_t>(b));
  return out;
}

template <class T>
Bytes Write(const T& message, std::int16_t version = 125) {
  return KVL::PacketWriteFormatter::Serialize(message, {false, false, version});
}

TEST(CatalogueCodecTest, GoldenFrames) {
  C2L_Test test;
  test.number = 1;
  // A frame starts with its total length in two bytes, low byte first, then the id in two. Here 4
  // header bytes and a 4-byte number make 8, and the id is 0.
  EXPECT_EQ(Write(test), Frame({0x08, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00}));

  C2G_SetPingCheckEnable ping;
  ping.check_enabled = true;
  EXPECT_EQ(Write(ping), Frame({0x09, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00}));

  // Two absent nullable records and a date-time that exists from version 125 on.
  L2C_LoginV2Ack ack;
  ack.refresh_timeout = 30;
  // 18 bytes: 4 of header, 4 for the timeout, one marker of 1 for each absent record, and 8 for
  // the unset date-time. At version 124 the date-time goes and 10 remain.
  EXPECT_EQ(Write(ack), Frame({0x12, 0x00, 0x01, 0x00, 0x1E, 0x00, 0x00, 0x00, 0x01, 0x01, 0, 0, 0,
                               0, 0, 0, 0, 0}));
  EXPECT_EQ(Write(ack, 124), Frame({0x0A, 0x00, 0x01, 0x00, 0x1E, 0x00, 0x00, 0x00, 0x01, 0x01}));
  ack.loginv2_list.emplace();
  // A present record is marked 0 and followed by its contents, here two zero bytes, so the length
  // is 4 + 4 + 1 + 2 + 1 = 12.
  EXPECT_EQ(Write(ack, 124),
            Frame({0x0C, 0x00, 0x01, 0x00, 0x1E, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01}));

  C2CS_ChatMessageSend chat;  // id 2 on a content connection
  EXPECT_EQ(Write(chat)[2], 0x02);
}

TEST(CatalogueCodecTest, AccountLoginAtVersions75And125) {
  C2G_AccountLogin login;
  login.is_fast_login = 1;
  // Two different bytes reveal the byte order: 0x02 must come before 0x01.
  login.player_idx = 0x0102;
  login.login_type_flag = eLoginTypeFlag::IDPWNewRegist;
  login.login_platform = LoginPlatform::Google;
  login.platform_id = "id";
  login.platform_key = "k";
  login.push_enable = true;
  login.app_store_type = eAppStoreType::Google;
  login.prev_socket_userindex = -1;
  login.advertising_id = "ad";
  login.device_package_id = "p";
  // The number after a field's name is the version that field starts at. Strings are a length byte
  // followed by their text, so an unset one is a single 0.
  const Bytes common =
      Frame({0x01,                                            // is_fast_login (75)
             0x02, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // player_idx
             0x01,                                            // login_type_flag
             0x0D, 0x00,                                      // login_platform
             0x02, 'i',  'd',                                 // platform_id
             0x01, 'k',                                       // platform_key
             0x00,                                            // platform_name (63)
             0x00, 0x00, 0x00, 0x00,    // device_type, device_key, location, os_version
             0x00,                      // push_token
             0x01,                      // push_enable
             0x00, 0x00,                // localize, profile_picture_url
             0x01,                      // app_store_type
             0xFF, 0xFF, 0xFF, 0xFF});  // prev_socket_userindex (43)
  // The body has 31 bytes, so the length is 35 and fits in the first header byte; the second stays
  // 0.
  Bytes at75 = Frame({static_cast<int>(4 + common.size()), 0x00, 0x01, 0x00});
  at75.insert(at75.end(), common.begin(), common.end());
  EXPECT_EQ(Write(login, 75), at75);
  Bytes at125 = at75;
  for (int b : {0x02, int{'a'}, int{'d'}, 0x01, int{'p'}})
    at125.push_back(static_cast<std::uint8_t>(b));  // from 83 and 98
  // Five bytes were appended for the two later strings, so the copied length must be raised from
  // 35 to 40.
  at125[0] = static_cast<std::uint8_t>(at125.size());
  EXPECT_EQ(Write(login, 125), at125);
  // Before version 75 the first field is gone too.
  EXPECT_EQ(Write(login, 74).size(), at75.size() - 1);
}

// Every message without fields: the four header bytes alone.
TEST(CatalogueCodecTest, EmptyMessagesAreTheirHeader) {
  struct Case {
    MessageDirection direction;
    int id;
    const char* name;
  };
  using D = MessageDirection;
  const Case cases[] = {
      {D::C2L, 2, "C2L_GetServerList"},
      {D::C2G, 2, "C2G_CardListGet"},
      {D::C2G, 7, "C2G_EquipmentListGet"},
      {D::C2G, 24, "C2G_DuelInfoGet"},
      {D::C2G, 27, "C2G_DuelHistoryGet"},
      {D::C2G, 28, "C2G_DuelChallengeReset"},
      {D::C2G, 29, "C2G_DuelRewardInfoGet"},
      {D::C2G, 31, "C2G_CardLevelUpGoldInfoGet"},
      {D::G2C, 32, "G2C_CardLevelUpGoldInfoGetAck"},
      {D::C2G, 51, "C2G_GemStoreFriendGet"},
      {D::C2G, 53, "C2G_PostInfoGet"},
      {D::G2C, 56, "G2C_PostNewNotify"},
      {D::C2G, 57, "C2G_MissionGet"},
      {D::C2G, 59, "C2G_AchievementGet"},
      {D::C2G, 62, "C2G_FriendInGameListGet"},
      {D::C2G, 63, "C2G_FriendWaitAcceptListGet"},
      {D::C2G, 64, "C2G_FriendRecommendListGet"},
      {D::C2G, 70, "C2G_FriendAllSendBP"},
      {D::C2G, 93, "C2G_SoulTowerFloorUsers"},
      {D::C2G, 101, "C2G_AttendanceRefresh"},
      {D::C2G, 105, "C2G_AccountAgree"},
      {D::C2G, 109, "C2G_CardPieceExtractionGuarantee"},
      {D::C2G, 129, "C2G_GuildWithdraw"},
      {D::C2G, 131, "C2G_GuildSkillInfoGet"},
      {D::C2G, 135, "C2G_GuildLevelUp"},
      {D::C2G, 139, "C2G_GuildJoinWaitList"},
      {D::C2G, 141, "C2G_GuildDestroy"},
      {D::C2G, 147, "C2G_ArenaOpenTimeCheck"},
      {D::C2G, 148, "C2G_GuildEventGet"},
      {D::C2G, 149, "C2G_PlayerEventGet"},
      {D::C2G, 159, "C2G_GuildBattleListGet"},
      {D::C2G, 160, "C2G_GuildBossRaidInfoGet"},
      {D::C2G, 162, "C2G_RaidPortalListGet"},
      {D::C2G, 164, "C2G_PlayerEventValueGet"},
      {D::C2G, 173, "C2G_GuildMySupporterListGet"},
      {D::C2G, 184, "C2G_SoulTowerResume"},
      {D::C2G, 185, "C2G_SoulTowerResumeCanceled"},
      {D::C2G, 200, "C2G_TimeSync"},
      {D::C2G, 209, "C2G_CardExtractionDropExpGet"},
      {D::C2G, 224, "C2G_GuildCrackBossRaidInfoGet"},
      {D::C2G, 241, "C2G_QuestDataRefresh"},
      {D::C2G, 294, "C2G_AddictionCheck"},
      {D::C2G, 307, "C2G_GuildRaidBossBuffInfoGet"},
      {D::C2G, 315, "C2G_DispatchInfoGet"},
      {D::C2G, 320, "C2G_DispatchMissionChange"},
      {D::C2G, 325, "C2G_ProfileBadgeMissionInfoGet"},
      {D::C2G, 327, "C2G_ProfileSeasonBadgeInfoGet"},
      {D::C2G, 331, "C2G_UNoticeGet"},
      {D::C2CS, 1, "C2CS_ChatExit"},
      {D::CS2C, 24, "CS2C_RaidBattlePrepareNotify"},
  };
  int empty = 0;
  for (int d = 0; d < 6; ++d) {
    for (const MessageInfo& m : MessageCatalogue::Messages(static_cast<MessageDirection>(d))) {
      // Counting over all directions catches a new message without fields that the table lacks;
      // the table alone could only confirm the ones it names.
      if (m.entry->type->fieldCount == 0) ++empty;
    }
  }
  EXPECT_EQ(empty, static_cast<int>(std::size(cases)));
  for (const Case& c : cases) {
    // An id is unique only within its direction: 2 occurs under both C2L and C2G in the table.
    const MessageInfo* m = MessageCatalogue::Find(c.direction, static_cast<std::int16_t>(c.id));
    ASSERT_NE(m, nullptr) << c.name;
    EXPECT_EQ(m->name, c.name);
    const CatalogueObject message = m->entry->make();
    Bytes frame;
    KVL::PacketWriteFormatter::SerializeFrame(*m->entry->type, message.get(), {false, false, 125},
                                              frame);
    // The id is split low byte first: 294 becomes 0x26, 0x01.
    EXPECT_EQ(frame, Frame({0x04, 0x00, c.id & 0xFF, c.id >> 8})) << c.name;
  }
}

TEST(CatalogueCodecTest, SecretsAreRedactedInThePacketLog) {
  C2G_AccountLogin login;
  login.platform_id = "player-one";
  login.platform_key = "sesame-4711";
  const std::string text = KVL::PacketLogFormatter::Serialize(login);
  // The platform id must stay readable, which also proves that the log isn't simply empty.
  EXPECT_NE(text.find("player-one"), std::string::npos) << text;
  EXPECT_EQ(text.find("sesame-4711"), std::string::npos) << text;
  // The key's field must still appear with the marker in place of its value, not vanish from the
  // log.
  EXPECT_NE(text.find("\"platform_key\":\"(redacted)\""), std::string::npos) << text;

  C2G_InAppPurchase purchase;
  // Here the secrets sit in a record inside a list, so redaction has to work below the top level
  // too.
  auto& data = purchase.purchase_data_list.emplace_back();
  data.product_id = "gems.100";
  data.token = "tok-secret";
  data.receipt = "rcpt-secret";
  data.signature = "sig-secret";
  const std::string log = KVL::PacketLogFormatter::Serialize(purchase);
  EXPECT_NE(log.find("gems.100"), std::string::npos);
  for (const char* secret : {"tok-secret", "rcpt-secret", "sig-secret"}) {
    EXPECT_EQ(log.find(secret), std::string::npos) << log;
  }
}

TEST(CatalogueCodecTest, ClientFieldsStayOffTheWire) {
  CS_RewardData reward = CS_RewardData::Make(eREWARD_TYPE::Gem, 0, 30);
  reward.iap_package_idn = 9;
  reward.source_reward_type = eREWARD_TYPE::Gold;
  // Nine bytes: one for the type, four for the idn and four for the amount of 30. The 9 and the
  // source type set above must leave no trace.
  EXPECT_EQ(Body(CS_RewardData::kvlValueInfo, &reward, 125), Frame({10, 0, 0, 0, 0, 30, 0, 0, 0}));
}

}  // namespace

namespace {

// Leaf paths of a message are unique without regard to case.
TEST(CatalogueCodecTest, LeafNamesAreUnique) {
  for (const CatalogueType* e : MessageCatalogue::All()) {
    // The check reports a clash by throwing. Catching it per type lets the loop go on and list
    // every clash in one run.
    EXPECT_NO_THROW(KVL::ValueInfo::CheckNames(*e->type, e->name)) << e->name;
  }
}

}  // namespace
