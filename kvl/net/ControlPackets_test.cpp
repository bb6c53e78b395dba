#include "kvl/net/ControlPackets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace KVL {
namespace {

TEST(ControlPacketsTest, ErrorCodeStringNamesDefinedCodesAndPrintsOthers) {
  struct Case {
    int32_t code;
    const char* text;
  };
  const Case cases[] = {{109, "PingCheckError"}, {-3, "PacketInputError"}, {2001, "2001"},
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

}  // namespace
}  // namespace KVL
