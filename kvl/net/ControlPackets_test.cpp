#include "kvl/net/ControlPackets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kvl/net/PacketTestTypes_test.h"
#include "kvl/net/PacketWriteFormatter.h"

namespace KVL {
namespace {

TEST(ControlPacketsTest, ErrorCodeStringNamesDefinedCodesAndPrintsOthers) {
  struct Case {
    int32_t code;
    const char* text;
  };
  const Case cases[] = {{109, "PingCheckError"}, {-3, "PacketInputError"},  {2001, "2001"},
                        {0, "Normal"},           {2000, "Err_CustomBegin"}, {-305, "-305"}};
  for (const Case& c : cases) EXPECT_EQ(PacketDisconnect::GetErrorCodeString(c.code), c.text);
  PacketDisconnect disconnect;
  disconnect.error_code = static_cast<int32_t>(DisconnectErrorCode::UnknownError);
  EXPECT_EQ(disconnect.ErrorCodeString(), "UnknownError");
}

TEST(ControlPacketsTest, RecordsCarryTheirIdsLogTypeAndInitialKeys) {
  struct Case {
    const ValueInfo& info;
    int16_t id;
  };
  const Case cases[] = {{PacketVerify::kvlValueInfo, -302},
                        {PassedPacketVerify::kvlValueInfo, -303},
                        {RelayPacketVerify::kvlValueInfo, -304},
                        {MasterPacketVerify::kvlValueInfo, -306},
                        {PacketDisconnect::kvlValueInfo, -307},
                        {SSPacketDisconnect::kvlValueInfo, -308},
                        {VersionedPacketVerify::kvlValueInfo, -309},
                        {SSConnectorPacketVerify::kvlValueInfo, -310},
                        {VersionKeyPacketVerify::kvlValueInfo, -311},
                        {ContentsVersionKeyPacketVerify::kvlValueInfo, -312},
                        {PacketVerified::kvlValueInfo, -301},
                        {PacketHeartbeat::kvlValueInfo, -376},
                        {PacketHeartbeatAck::kvlValueInfo, -392}};
  for (const Case& c : cases) {
    ASSERT_NE(c.info.packet, nullptr) << c.info.FullName();
    EXPECT_EQ(c.info.packet->GetPacketIdRaw(), c.id) << c.info.FullName();
    EXPECT_EQ(c.info.packet->_LogType, PacketLogType::Always) << c.info.FullName();
  }
  EXPECT_EQ(VersionKeyPacketVerify().connection_key, -1);
  EXPECT_EQ(ContentsVersionKeyPacketVerify().connection_key, -1);
  EXPECT_EQ(PassedPacketVerify().connection_key, 0);
}

TEST(ControlPacketsTest, FramesOnTheWire) {
  using test_types::Bytes;
  PacketHeartbeat heartbeat;
  heartbeat.heartbeat_key = 0x0102030405060708;
  EXPECT_EQ(PacketWriteFormatter::Serialize(heartbeat, {}),
            Bytes("0C 00 88 FE 08 07 06 05 04 03 02 01"));
  PacketHeartbeatAck ack;
  ack.heartbeat_key = -1;
  EXPECT_EQ(PacketWriteFormatter::Serialize(ack, {}), Bytes("0C 00 78 FE FF FF FF FF FF FF FF FF"));
  PacketVerified verified;
  verified.protocol_version = 125;
  EXPECT_EQ(PacketWriteFormatter::Serialize(verified, {}), Bytes("06 00 D3 FE 7D 00"));

  PacketDisconnect disconnect{109, "Ping Check Failed", "Ping Check Failed"};
  std::vector<uint8_t> expected = Bytes("2C 00 CD FE 6D 00 00 00 11");
  const std::string text = "Ping Check Failed";
  expected.insert(expected.end(), text.begin(), text.end());
  expected.push_back(0x11);
  expected.insert(expected.end(), text.begin(), text.end());
  EXPECT_EQ(PacketWriteFormatter::Serialize(disconnect, {}), expected);

  // Inherited fields first: verify_string, protocol_version, version, revision,
  // application_identifier, runtime_platform, device_language, connection_key, account_idx,
  // contents_flag, localize.
  ContentsVersionKeyPacketVerify verify;
  verify.verify_string = "Q";
  verify.protocol_version = 2;
  verify.version = "V";
  verify.revision = 3;
  verify.application_identifier = 4;
  verify.runtime_platform = 5;
  verify.device_language = "L";
  verify.account_idx = 6;
  verify.contents_flag = 7;
  verify.localize = "K";
  EXPECT_EQ(PacketWriteFormatter::Serialize(verify, {}),
            Bytes("2A 00 C8 FE 01 51 02 00 01 56 03 00 00 00 04 00 05 00 01 4C"
                  " FF FF FF FF FF FF FF FF 06 00 00 00 00 00 00 00 07 00 00 00 01 4B"));
}

}  // namespace
}  // namespace KVL
