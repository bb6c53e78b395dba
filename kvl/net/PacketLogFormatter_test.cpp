#include "kvl/net/PacketLogFormatter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kvl/data/Log.h"
#include "kvl/net/ControlPackets.h"
#include "kvl/net/DescribeRecord.h"
#include "kvl/net/PacketTestTypes_test.h"
#include "kvl/testing/allocations/AllocationCounter.h"

namespace {

struct Pos {
  int32_t x = 0;
  KVL_RECORD(Pos);
};
struct S {
  int32_t a = 0;
  std::vector<int32_t> ids;
  Pos pos;
  KVL_PACKET(S, int16_t{9});
};
struct Keyed {
  std::vector<std::vector<int32_t>> rows;
  std::vector<int32_t> ids;
  std::map<int16_t, std::string> names;
  std::map<int16_t, std::string> none;
  KVL_RECORD(Keyed);
};

}  // namespace

KVL_DESCRIBE(Pos, void, KVL_FIELD(x));
KVL_DESCRIBE(S, void, KVL_FIELD(a), KVL_FIELD(ids), KVL_FIELD(pos));
KVL_DESCRIBE(Keyed, void, KVL_FIELD(rows), KVL_FIELD(ids).KeyName("id"), KVL_FIELD(names),
             KVL_FIELD(none));

namespace KVL {
namespace {

class PacketLogFormatterTest : public testing::Test {
 protected:
  void TearDown() override {
    Log::_Log = nullptr;
    Log::_LogError = nullptr;
  }
};

TEST_F(PacketLogFormatterTest, RendersTheExampleMessage) {
  S s{1, {5, 6}, {0}};
  EXPECT_EQ(PacketLogFormatter::Serialize(s),
            R"j({"S":{"a":"1","ids(2)":[{"ids.Value":"5"},{"ids.Value":"6"}],"pos":{"x":"0"}}})j");
  EXPECT_EQ(PacketLogFormatter::Serialize(test_types::Empty{}), R"j({"KVL.test_types.Empty":{}})j");
}

TEST_F(PacketLogFormatterTest, RendersEveryKind) {
  test_types::AllKinds v = test_types::FilledAllKinds();
  v.maybeInner.reset();
  v.texts.clear();
  v.text = "line\nback\\slash \"q\"";
  EXPECT_EQ(PacketLogFormatter::Serialize(v),
            R"j({"KVL.test_types.AllKinds":{"flag":"True","u8":"250","i8":"-100","ch":"é",)j"
            R"j("i16":"-12345","u16":"54321","i32":"-123456789","u32":"3000000000",)j"
            R"j("i64":"-1234567890123","u64":"18000000000000000000","f32":"1.5","f64":"-2.25",)j"
            R"j("dec":"-1.50","text":"line/nback/slash "q"","when":"03/04/2021 05:06:07",)j"
            R"j("version":"1.2.3.4","ip":"192.168.0.1","stream":"stream_3","mood":"Angry",)j"
            R"j("ints(3)":[{"ints.Value":"1"},{"ints.Value":"-2"},{"ints.Value":"3"}],)j"
            R"j("texts":"0",)j"
            R"j("inners(2)":[{"inners.Value":{"x":"1","label":"one"}},)j"
            R"j({"inners.Value":{"x":"2","label":"two"}}],)j"
            R"j("nested(3)":[{"nested.Value(2)":[{"nested.Value.Value":"1"},)j"
            R"j({"nested.Value.Value":"2"}]},{"nested.Value":"0"},)j"
            R"j({"nested.Value(1)":[{"nested.Value.Value":"3"}]}],)j"
            R"j("dict(2)":{"dict.Key":"-5","dict.Value":"y","dict.Key":"1","dict.Value":"x"},)j"
            R"j("inner":{"x":"42","label":"inner"},"maybeInner":"null","maybeInt":"5",)j"
            R"j("maybeText":"null","maybeWhen":"01/01/0001 00:00:00","late":"8","early":"7"}})j");
}

TEST_F(PacketLogFormatterTest, KeyNamesDictionariesAndRedactedFields) {
  Keyed keyed{{{1}}, {2}, {{3, "c"}}, {}};
  EXPECT_EQ(PacketLogFormatter::Serialize(Keyed::kvlValueInfo, &keyed),
            R"j({"Keyed":{"rows(1)":[{"rows.Value(1)":[{"rows.Value.Value":"1"}]}],)j"
            R"j("ids(1)":[{"id":"2"}],"names(1)":{"names.Key":"3","names.Value":"c"},)j"
            R"j("none(0)":{}}})j");
  VersionKeyPacketVerify verify;
  verify.connection_key = 987654321;
  std::string text = PacketLogFormatter::Serialize(verify);
  EXPECT_NE(text.find(R"j("connection_key":"(redacted)")j"), std::string::npos) << text;
  EXPECT_EQ(text.find("987654321"), std::string::npos);
}

TEST_F(PacketLogFormatterTest, SerializeDirectNeverFails) {
  EXPECT_EQ(PacketLogFormatter::SerializeDirect(nullptr, nullptr), "");
  PacketHeartbeat heartbeat{5};
  EXPECT_EQ(PacketLogFormatter::SerializeDirect(&PacketHeartbeat::kvlValueInfo, nullptr), "");
  EXPECT_EQ(PacketLogFormatter::SerializeDirect(&PacketHeartbeat::kvlValueInfo, &heartbeat),
            R"j({"KVL.PacketHeartbeat":{"heartbeat_key":"5"}})j");
}

TEST_F(PacketLogFormatterTest, DeferredTextIsRenderedOnlyWhenALineIsWritten) {
  S s{1, std::vector<int32_t>(100, 7), {0}};
  {
    qvr::testing::AllocationCounter allocations;
    for (int i = 0; i < 100; ++i)
      Log::Write("[{0}] Recv : {1}", "node", PacketLogFormatter::Deferred(s));
    EXPECT_EQ(allocations.Count(), 0u);
  }
  std::vector<std::string> lines;
  Log::_Log = [&](const std::string& line) { lines.push_back(line); };
  Log::Write("[{0}] Recv : {1}", "node", PacketLogFormatter::Deferred(Pos{3}));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], R"j([node] Recv : {"Pos":{"x":"3"}})j");
}

}  // namespace
}  // namespace KVL
