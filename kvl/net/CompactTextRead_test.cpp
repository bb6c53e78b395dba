// A compact record read into an object whose texts already hold something (a message object that
// is reused, or members with defaults): each text read must replace what was there, whatever the
// lengths of the two, exactly as the member walk replaces it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kvl/net/BinaryReader.h"
#include "kvl/net/BinaryWriter.h"
#include "kvl/net/DescribeRecord.h"
#include "kvl/net/PacketReadFormatter.h"

namespace KVL::compact_text_test {

struct Held {
  std::string text = "held";
  int16_t kind = 0;
  std::string more;
  KVL_PACKET(Held, int16_t{31});
};
// The same members, one annotated so that only the walk reads it.
struct HeldWalked {
  std::string text = "held";
  int16_t kind = 0;
  std::string more;
  KVL_PACKET(HeldWalked, int16_t{31});
};

}  // namespace KVL::compact_text_test

KVL_DESCRIBE(KVL::compact_text_test::Held, void, KVL_FIELD(text), KVL_FIELD(kind), KVL_FIELD(more));
KVL_DESCRIBE(KVL::compact_text_test::HeldWalked, void, KVL_FIELD(text), KVL_FIELD(kind).Version(0),
             KVL_FIELD(more));

namespace KVL {
namespace {

using compact_text_test::Held;
using compact_text_test::HeldWalked;

std::vector<uint8_t> Body(const std::string& text, const std::string& more) {
  std::vector<uint8_t> body;
  BinaryWriter out(body);
  out.Write7BitEncoded(static_cast<uint32_t>(text.size()));
  out.WriteBytes(text.data(), text.size());
  out.Write<int16_t>(9);
  out.Write7BitEncoded(static_cast<uint32_t>(more.size()));
  out.WriteBytes(more.data(), more.size());
  out.Finish();
  return body;
}

TEST(CompactTextReadTest, ATextReadReplacesWhatTheMemberHeldWhateverTheLengths) {
  ASSERT_NE(Held::kvlValueInfo.compact, nullptr);
  ASSERT_EQ(HeldWalked::kvlValueInfo.compact, nullptr);
  // What the members held before: nothing, short texts, one just past the short copy, and one
  // long enough to live on the heap.
  std::vector<std::string> before = {"", std::string(140, 'h')};
  for (size_t n = 1; n <= 18; ++n) before.push_back(std::string(n, static_cast<char>('A' + n)));
  std::vector<std::string> incoming;
  for (size_t n = 0; n <= 20; ++n) {
    incoming.push_back(std::string(n, 'a'));
    if (n >= 2) incoming.push_back(std::string(n - 2, 'a') + "\xC3\xA9");  // not ASCII
    if (n >= 1) incoming.push_back(std::string(n - 1, 'a') + "\xFF");      // repaired by the walk
  }
  incoming.push_back(std::string(127, 'z'));
  for (const std::string& held : before) {
    for (const std::string& text : incoming) {
      const std::vector<uint8_t> body = Body(text, held + "!");
      Held compact;
      HeldWalked walked;
      compact.text = walked.text = held;
      compact.more = walked.more = held;
      BinaryReader compactReader(body);
      BinaryReader walkedReader(body);
      PacketReadFormatter::Read(Held::kvlValueInfo, &compact, compactReader, {});
      PacketReadFormatter::Read(HeldWalked::kvlValueInfo, &walked, walkedReader, {});
      ASSERT_EQ(compact.text, walked.text) << held.size() << " " << testing::PrintToString(text);
      ASSERT_EQ(compact.more, walked.more) << held.size() << " " << testing::PrintToString(text);
      ASSERT_EQ(compact.kind, 9);
      ASSERT_EQ(compactReader.Position(), body.size());
      ASSERT_EQ(walkedReader.Position(), body.size());
    }
  }
}

}  // namespace
}  // namespace KVL
