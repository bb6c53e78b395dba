/*
 * Pins the message catalogue to the protocol: how many messages each direction has, which ids
 * exist, what the classes are called and how they are logged. Most tests walk the catalogue lists
 * or look ids up through Find, while static assertions tie the constants of single classes to the
 * same numbers. Adding, removing or renaming a message therefore means updating the tables here as
 * well.
 */
#include "net/messages/MessageCatalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "net/messages/AccountMessages.h"
#include "net/messages/ArenaDuelMessages.h"
#include "net/messages/C_BattleDamageMeterCardData.h"
#include "net/messages/ContentMessages.h"
#include "net/messages/EquipmentMessages.h"
#include "net/messages/GuildMessages.h"
#include "net/messages/RaidMessages.h"

namespace {

// The counts must agree with the ranges of the next test: C2G runs from 0 to 333, which is 334 ids
// less 3 gaps, giving 331; G2C has 2 gaps, giving 332.
TEST(MessageCatalogueTest, CountsPerDirection) {
  EXPECT_EQ(MessageCatalogue::Messages(MessageDirection::C2L).size(), 3u);
  EXPECT_EQ(MessageCatalogue::Messages(MessageDirection::L2C).size(), 3u);
  EXPECT_EQ(MessageCatalogue::Messages(MessageDirection::C2G).size(), 331u);
  EXPECT_EQ(MessageCatalogue::Messages(MessageDirection::G2C).size(), 332u);
  EXPECT_EQ(MessageCatalogue::Messages(MessageDirection::C2CS).size(), 43u);
  EXPECT_EQ(MessageCatalogue::Messages(MessageDirection::CS2C).size(), 52u);
  EXPECT_EQ(kProtocolVersion, 125);
}

TEST(MessageCatalogueTest, IdsAreTheListedOnesWithTheirGaps) {
  struct Range {
    MessageDirection direction;
    int last;
    std::vector<int> gaps;
  };
  const Range ranges[] = {
      {MessageDirection::C2L, 2, {}},
      {MessageDirection::L2C, 2, {}},
      {MessageDirection::C2G, 333, {117, 288, 290}},
      {MessageDirection::G2C, 333, {227, 292}},
      {MessageDirection::C2CS, 42, {}},
      {MessageDirection::CS2C, 51, {}},
  };
  for (const Range& r : ranges) {
    // Starts at -1 and ends one past the last id, so that both outer neighbours are checked to be
    // absent along with the gaps.
    for (int id = -1; id <= r.last + 1; ++id) {
      const bool expected =
          id >= 0 && id <= r.last && std::find(r.gaps.begin(), r.gaps.end(), id) == r.gaps.end();
      EXPECT_EQ(MessageCatalogue::Find(r.direction, static_cast<std::int16_t>(id)) != nullptr,
                expected)
          << static_cast<int>(r.direction) << " " << id;
    }
  }
}

// The classes whose names are not their direction prefix and member.
TEST(MessageCatalogueTest, RenamedClasses) {
  struct Case {
    MessageDirection direction;
    int id;
    const char* member;
    const char* name;
  };
  // In some rows the odd spelling is in the enumeration member, in others in the class name; both
  // are matched exactly as they stand, so correcting either side breaks its row.
  const Case cases[] = {
      {MessageDirection::G2C, 18, "EquipmentCompostionUpgradeAck",
       "G2C_EquipmentCompositionUpgradeAck"},
      {MessageDirection::G2C, 208, "AddRewardPrepareAck", "G2C_AdRewardPrepareAck"},
      {MessageDirection::G2C, 284, "NicknameRandomSelectAck", "G2C_NameRandomSelectAck"},
      {MessageDirection::G2C, 290, "CardEnchantPlusInfoGetAck", "G2C_CardEnchantPlusInfoAck"},
      {MessageDirection::C2G, 299, "GuildBoss2RaidInfoGet", "C2G_GuildBossRaid2InfoGet"},
      {MessageDirection::G2C, 300, "GuildBoss2RaidInfoGetAck", "G2C_GuildBossRaid2InfoGetAck"},
      {MessageDirection::C2CS, 22, "BattleReconnect", "C2CS_BattleReconnent"},
  };
  for (const Case& c : cases) {
    const MessageInfo* info = MessageCatalogue::Find(c.direction, static_cast<std::int16_t>(c.id));
    // Stops the test at a missing message, since the next lines read through the pointer.
    ASSERT_NE(info, nullptr) << c.name;
    EXPECT_EQ(info->member, c.member);
    EXPECT_EQ(info->name, c.name);
  }
  static_assert(G2C_EquipmentCompositionUpgradeAck::kId == PID_G2C::EquipmentCompostionUpgradeAck);
  static_assert(C2CS_BattleReconnent::kId == PID_C2CS::BattleReconnect);
  // Every other class is its prefix and member.
  const char* prefixes[] = {"C2L_", "L2C_", "C2G_", "G2C_", "C2CS_", "CS2C_"};
  // Counts the mismatches by adding the comparison result, which is 0 or 1.
  int renamed = 0;
  // The number serves both as index into the prefixes and as direction, so the prefixes must keep
  // the order in which MessageDirection declares its values.
  for (int d = 0; d < 6; ++d) {
    for (const MessageInfo& m : MessageCatalogue::Messages(static_cast<MessageDirection>(d))) {
      renamed += m.name != std::string(prefixes[d]) + std::string(m.member);
    }
  }
  // Equals the number of rows in the table above; another class with an irregular name needs a row
  // there and a higher count here.
  EXPECT_EQ(renamed, 7);
}

TEST(MessageCatalogueTest, IdsAndLogTypesOfSingleMessages) {
  static_assert(static_cast<int>(C2G_StackDamageRaidRewardInfoGet::kId) == 305);
  static_assert(static_cast<int>(G2C_ArenaBattleHistoryInfoGetAck::kId) == 323);
  static_assert(static_cast<int>(C2G_TimeSync::kId) == 200);
  // One id, three connections.
  EXPECT_EQ(MessageCatalogue::Find(MessageDirection::C2L, 1)->name, "C2L_LoginV2");
  // The same id names a different class on each connection, so an id means nothing without its
  // direction.
  EXPECT_EQ(MessageCatalogue::Find(MessageDirection::C2G, 1)->name, "C2G_AccountLogin");
  EXPECT_EQ(MessageCatalogue::Find(MessageDirection::C2CS, 1)->name, "C2CS_ChatExit");
  int quiet = 0;
  for (int d = 0; d < 6; ++d) {
    for (const MessageInfo& m : MessageCatalogue::Messages(static_cast<MessageDirection>(d))) {
      if (m.logType == KVL::PacketLogType::None)
        ++quiet;
      else
        EXPECT_EQ(m.logType, KVL::PacketLogType::Detail) << m.name;
    }
  }
  // Together with the two assertions below this proves that no other message is quiet: two are
  // counted, and both are named.
  EXPECT_EQ(quiet, 2);
  EXPECT_EQ(CS2C_BattleTimeSyncNotify::kLogType, KVL::PacketLogType::None);
  EXPECT_EQ(CS2C_BattleWaitingCommandNotify::kLogType, KVL::PacketLogType::None);
}

TEST(MessageCatalogueTest, NewMessagesHoldNothing) {
  const C2G_AccountLogin login;
  EXPECT_EQ(login.player_idx, 0);
  EXPECT_TRUE(login.platform_key.empty());
  const G2C_AccountLoginAck ack;
  // A list that was not sent starts absent, which differs from one that is present but empty.
  EXPECT_FALSE(ack.connected_platform_list.has_value());
  // An unset time is the minimum date, not the current time.
  EXPECT_EQ(ack.server_time, KVL::DateTime::MinValue());
  const C_BattleDamageMeterCardData meter;
  EXPECT_EQ(meter.deck_group_idx, 1);  // the one record that starts otherwise
}

}  // namespace
