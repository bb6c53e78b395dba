#include "kvl/net/PacketDeserializer.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "kvl/net/DescribeRecord.h"
#include "kvl/net/PacketWriteFormatter.h"

namespace {

int g_liveTrackers = 0;

// Not on the wire: counts the objects made and not yet destroyed.
struct Tracker {
  Tracker() { ++g_liveTrackers; }
  Tracker(const Tracker&) { ++g_liveTrackers; }
  Tracker& operator=(const Tracker&) = default;
  ~Tracker() { --g_liveTrackers; }
};

// Messages of a small, a middle and a large size: objects of each size are made in their own way.
#define KVL_TEST_SIZED_MESSAGE(Name, id, padBytes) \
  struct Name {                                    \
    std::string text;                              \
    int32_t value = 0;                             \
    int32_t untouched = 5;                         \
    unsigned char pad[padBytes];                   \
    Tracker tracker;                               \
    KVL_PACKET(Name, int16_t{id});                 \
  }
KVL_TEST_SIZED_MESSAGE(SmallSized, 1, 8);
KVL_TEST_SIZED_MESSAGE(MiddleSized, 2, 400);
KVL_TEST_SIZED_MESSAGE(LargeSized, 3, 3000);
#undef KVL_TEST_SIZED_MESSAGE

}  // namespace

KVL_DESCRIBE(SmallSized, void, KVL_FIELD(text), KVL_FIELD(value));
KVL_DESCRIBE(MiddleSized, void, KVL_FIELD(text), KVL_FIELD(value));
KVL_DESCRIBE(LargeSized, void, KVL_FIELD(text), KVL_FIELD(value));

namespace {

const KVL::PacketFormatterConfig kConfig{false, true, -1};
const std::string kText = "a text longer than any string kept in place";

template <class T>
std::vector<uint8_t> FrameOf(int32_t value) {
  T message;
  message.text = kText;
  message.value = value;
  return KVL::PacketWriteFormatter::Serialize(message, kConfig);
}

template <class T>
void ChecksOneClass() {
  SCOPED_TRACE(T::kvlValueInfo.FullName());
  KVL::PacketPool pool;
  KVL::PacketDeserializer deserializer(T::kvlValueInfo);
  const std::vector<uint8_t> frame = FrameOf<T>(42);

  for (const bool pooled : {true, false}) {
    SCOPED_TRACE(pooled ? "in the pool" : "on the heap");
    std::optional<KVL::PacketContainer> out;
    KVL::BinaryReader reader(frame);
    reader.Read<uint32_t>();
    if (pooled) {
      deserializer.deserialize_packet(kConfig, reader, 0, static_cast<uint16_t>(frame.size()), pool,
                                      out);
    } else {
      out.emplace(
          deserializer.deserialize_packet(kConfig, reader, 0, static_cast<uint16_t>(frame.size())));
    }
    ASSERT_TRUE(out.has_value());
    const T* message = out->As<T>();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(message) % alignof(T), 0u);
    EXPECT_EQ(message->text, kText);
    EXPECT_EQ(message->value, 42);
    EXPECT_EQ(message->untouched, 5);  // made as a value-initialised T
    EXPECT_EQ(message->pad[sizeof(message->pad) - 1], 0);
    EXPECT_EQ(out->attr, &T::kvlPacketAttribute);
    EXPECT_EQ(g_liveTrackers, 1);
    EXPECT_EQ(pool.LiveBlocks() != 0, pooled);

    // A copy of the pointer keeps the message; the last one destroys it and frees its memory.
    std::shared_ptr<void> kept = out->packet;
    out.reset();
    EXPECT_EQ(g_liveTrackers, 1);
    EXPECT_EQ(static_cast<const T*>(kept.get())->text, kText);
    kept.reset();
    EXPECT_EQ(g_liveTrackers, 0);
    EXPECT_EQ(pool.LiveBlocks(), 0u);
  }

  // A body with a byte left over fails, and leaves no object and no block behind.
  std::vector<uint8_t> longer = frame;
  longer.push_back(0);
  longer[0] = static_cast<uint8_t>(longer.size());
  longer[1] = static_cast<uint8_t>(longer.size() >> 8);
  std::optional<KVL::PacketContainer> out;
  KVL::BinaryReader reader(longer);
  reader.Read<uint32_t>();
  EXPECT_THROW(deserializer.deserialize_packet(kConfig, reader, 0,
                                               static_cast<uint16_t>(longer.size()), pool, out),
               std::runtime_error);
  EXPECT_FALSE(out.has_value());
  EXPECT_EQ(g_liveTrackers, 0);
  EXPECT_EQ(pool.LiveBlocks(), 0u);
}

TEST(PacketDeserializerTest, MakesReadsAndEndsMessagesOfEverySize) {
  static_assert(sizeof(SmallSized) < 256 && sizeof(MiddleSized) > 256 &&
                sizeof(MiddleSized) < KVL::PacketPool::MaxBlock &&
                sizeof(LargeSized) > KVL::PacketPool::MaxBlock);
  ChecksOneClass<SmallSized>();
  ChecksOneClass<MiddleSized>();
  ChecksOneClass<LargeSized>();
}

TEST(PacketDeserializerTest, AFreedMessageServesTheNextOfItsClassFromThePool) {
  KVL::PacketPool pool;
  std::shared_ptr<void> first =
      KVL::PacketDeserializer::MakeObject(SmallSized::kvlValueInfo, &pool);
  const void* firstAt = first.get();
  first.reset();
  const size_t kept = pool.KeptBytes();
  EXPECT_GT(kept, 0u);
  std::shared_ptr<void> second =
      KVL::PacketDeserializer::MakeObject(SmallSized::kvlValueInfo, &pool);
  EXPECT_EQ(second.get(), firstAt);
  EXPECT_LT(pool.KeptBytes(), kept);
}

TEST(PacketDeserializerTest, ARecordThatIsNoMessageIsRefused) {
  struct Plain {
    static const KVL::ValueInfo& Info() {
      static const KVL::ValueInfo info{};
      return info;
    }
  };
  EXPECT_THROW(KVL::PacketDeserializer{Plain::Info()}, std::invalid_argument);
}

}  // namespace
