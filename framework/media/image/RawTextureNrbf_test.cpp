// The raw texture record in the object-graph format: the writer's layout, round trips, the other
// shapes a writer may choose, and refusal of damaged or hostile streams.
#include "framework/media/image/RawTextureNrbf.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Record = WQX_Texture::TextureRawData;

// The planes differ in how they vary: _r along both axes, _g by column only, _b by row only.
// Swapped planes or axes therefore show up in a comparison. In a 3 x 2 sample, column 2 of _r
// holds 20 and 21; larger values wrap at 256.
Record Sample(int w, int h) {
  Record r;
  r._width = w;
  r._height = h;
  r._format = 5;
  for (auto* plane : {&r._r, &r._g, &r._b, &r._a})
    plane->assign(static_cast<size_t>(w), std::vector<uint8_t>(static_cast<size_t>(h)));
  for (int x = 0; x < w; ++x) {
    for (int y = 0; y < h; ++y) {
      r._r[x][y] = static_cast<uint8_t>(10 * x + y);
      r._g[x][y] = static_cast<uint8_t>(100 + x);
      r._b[x][y] = static_cast<uint8_t>(200 + y);
      r._a[x][y] = static_cast<uint8_t>(x * y);
    }
  }
  return r;
}

// Comparing the nested vectors also compares the number of columns and the length of each.
void ExpectSame(const Record& a, const Record& b) {
  EXPECT_EQ(a._width, b._width);
  EXPECT_EQ(a._height, b._height);
  EXPECT_EQ(a._format, b._format);
  EXPECT_EQ(a._r, b._r);
  EXPECT_EQ(a._g, b._g);
  EXPECT_EQ(a._b, b._b);
  EXPECT_EQ(a._a, b._a);
}

// Builds streams by hand, for the shapes other writers produce and for damaged ones.
class Stream {
 public:
  // The methods return the stream itself, so a call chain reads in the order of the bytes.
  Stream& U8(uint8_t v) {
    bytes.push_back(v);
    return *this;
  }
  Stream& I32(int32_t v) {
    for (int i = 0; i < 4; ++i)
      bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
    return *this;
  }
  // Writes the length as a single byte, which is the complete prefix only for strings shorter than
  // 128 bytes.
  Stream& Str(const std::string& s) {
    U8(static_cast<uint8_t>(s.size()));
    bytes.insert(bytes.end(), s.begin(), s.end());
    return *this;
  }
  Stream& Header(int32_t root = 1) { return U8(0).I32(root).I32(-1).I32(1).I32(0); }
  // The record's class; formatAsInt32 types _format as a plain Int32 instead of an enumeration.
  Stream& RecordClass(int32_t id, bool formatAsInt32,
                      const std::string& name = RawTextureNrbf::kClassName) {
    // Writes the class description alone; the caller must append the seven member values in this
    // order, or the reader takes the following records for them.
    U8(5).I32(id).Str(name).I32(7);
    for (const char* m : {"_width", "_height", "_format", "_r", "_g", "_b", "_a"}) Str(m);
    U8(0).U8(0).U8(formatAsInt32 ? 0 : 4);
    for (int p = 0; p < 4; ++p) U8(3);
    U8(8).U8(8);
    if (formatAsInt32) {
      U8(8);
    } else {
      Str("Some.Format").I32(3);
    }
    for (int p = 0; p < 4; ++p) Str("System.Byte[][]");
    return I32(2);
  }
  // Only the head of a jagged array of byte arrays: the caller appends length elements, either
  // inline Bytes records or references.
  Stream& Columns(int32_t id, int32_t length) {
    return U8(7).I32(id).U8(1).I32(1).I32(length).U8(7).U8(2);
  }
  Stream& Bytes(int32_t id, const std::vector<uint8_t>& column) {
    U8(15).I32(id).I32(static_cast<int32_t>(column.size())).U8(2);
    bytes.insert(bytes.end(), column.begin(), column.end());
    return *this;
  }
  std::vector<uint8_t> bytes;
};

// Checks on each call that a null record and a non-empty error go together, so the tests need to
// look at only one of them.
std::shared_ptr<Record> Read(const std::vector<uint8_t>& bytes, std::string* why = nullptr) {
  std::string error;
  auto record = RawTextureNrbf::Read(bytes, error);
  EXPECT_EQ(record == nullptr, !error.empty());
  if (why != nullptr) *why = error;
  return record;
}

TEST(RawTextureNrbfTest, WriterLayoutRoundTrips) {
  const Record sample = Sample(3, 2);
  const std::vector<uint8_t> bytes = RawTextureNrbf::Write(sample);
  // Record type 0, root id 1, header id -1, version 1 and 0, each number low byte first, then the
  // 12 that opens the first library record.
  const std::vector<uint8_t> header = {0, 1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff,
                                       1, 0, 0, 0, 0, 0,    0,    0,    12};
  ASSERT_GT(bytes.size(), header.size());
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(header.size())),
            header);
  EXPECT_EQ(bytes.back(), 11);  // the end record
  const std::string text(bytes.begin(), bytes.end());
  for (const char* name :
       {"WQX_Texture+TextureRawData", "System.Byte[][]", "value__", "_width", "_a"}) {
    EXPECT_NE(text.find(name), std::string::npos) << name;
  }
  auto back = Read(bytes);
  ASSERT_NE(back, nullptr);
  ExpectSame(*back, sample);
  EXPECT_EQ(back->GetPixel(2, 1).r, (10 * 2 + 1) / 255.0f);
  // A width of 300 needs two bytes, and the column ids run from 9 to 1208, so this covers numbers
  // that the small sample keeps within one byte.
  auto big = Read(RawTextureNrbf::Write(Sample(300, 7)));
  ASSERT_NE(big, nullptr);
  ExpectSame(*big, Sample(300, 7));
}

TEST(RawTextureNrbfTest, OtherWriterShapesRead) {
  const Record sample = Sample(2, 3);
  // Objects out of order, a plain Int32 format, columns written inside their jagged arrays, two
  // planes pointing at arrays defined later, and library records between the pieces.
  Stream s;
  // The root is object 7, not the usual 1, and its class comes after a library. The last three
  // numbers are width, height and format.
  s.Header(7).U8(12).I32(2).Str("AnyLib").RecordClass(7, true).I32(2).I32(3).I32(5);
  // None of the arrays 40 to 43 exists yet; the references can be resolved only after the whole
  // stream has been read.
  s.U8(9).I32(40).U8(9).I32(41).U8(9).I32(42).U8(9).I32(43);
  int32_t next = 100;
  const std::vector<std::vector<uint8_t>>* planes[4] = {&sample._r, &sample._g, &sample._b,
                                                        &sample._a};
  // Runs backwards so that the planes are defined in the opposite order to their members.
  for (int p = 3; p >= 0; --p) {
    s.U8(12).I32(50 + p).Str("Lib");
    s.Columns(40 + p, 2);
    // The columns stand directly where Elements expects its values, and ReadRecord turns each into
    // a Ref.
    for (int x = 0; x < 2; ++x) s.Bytes(next++, (*planes[p])[static_cast<size_t>(x)]);
  }
  s.U8(11);
  auto back = Read(s.bytes);
  ASSERT_NE(back, nullptr);
  ExpectSame(*back, sample);
}

TEST(RawTextureNrbfTest, EnumerationByClassIdReads) {
  const Record sample = Sample(1, 1);
  Stream s;
  s.Header().RecordClass(1, false).I32(1).I32(1);
  // A first enumeration object defines the class; the record's _format reuses it by id.
  s.U8(9).I32(30);
  for (int p = 0; p < 4; ++p) s.U8(9).I32(5 + p);
  // Object 30 is what _format refers to; its own value is the final 4, after library id 3.
  s.U8(5).I32(30).Str("Some.Format").I32(1).Str("value__").U8(0).U8(8).I32(3).I32(4);
  // Takes the layout of object 30 but has its own id and the value 9. Reading 4 at the end shows
  // that the two objects were kept apart.
  s.U8(1).I32(31).I32(30).I32(9);  // an unrelated second object of the same class
  const std::vector<std::vector<uint8_t>>* planes[4] = {&sample._r, &sample._g, &sample._b,
                                                        &sample._a};
  for (int p = 0; p < 4; ++p) s.Columns(5 + p, 1).U8(9).I32(20 + p);
  for (int p = 0; p < 4; ++p) s.Bytes(20 + p, (*planes[p])[0]);
  s.U8(11);
  std::string why;
  auto back = Read(s.bytes, &why);
  ASSERT_NE(back, nullptr) << why;
  EXPECT_EQ(back->_format, 4);
}

TEST(RawTextureNrbfTest, EveryTruncationIsRefused) {
  // A cut inside a record leaves a read asking for more than remains. The shortest case, no bytes
  // at all, already fails at the header's type byte.
  const std::vector<uint8_t> bytes = RawTextureNrbf::Write(Sample(3, 2));
  for (size_t n = 0; n + 1 < bytes.size(); ++n) {
    EXPECT_EQ(Read(std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(n))),
              nullptr)
        << n;
  }
}

TEST(RawTextureNrbfTest, MisshapenAndHostileRecordsAreRefused) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* reason;
  };
  // w and h are the size the record declares, columns and height the shape its arrays really have,
  // so a case can make the two disagree.
  auto shaped = [](int32_t w, int32_t h, int columns, int height, bool shareColumn,
                   const std::string& name) {
    Stream s;
    s.Header().RecordClass(1, true, name).I32(w).I32(h).I32(5);
    for (int p = 0; p < 4; ++p) s.U8(9).I32(5 + p);
    for (int p = 0; p < 4; ++p) {
      s.Columns(5 + p, columns);
      // With two columns the ids are 100 to 107, matching the 4 * 2 Bytes records below. When
      // shared, all references name 100 and only one column is written, since a second one would
      // fail as a duplicate id instead.
      for (int x = 0; x < columns; ++x) s.U8(9).I32(shareColumn ? 100 : 100 + p * columns + x);
    }
    for (int i = 0; i < (shareColumn ? 1 : 4 * columns); ++i)
      s.Bytes(100 + i, std::vector<uint8_t>(static_cast<size_t>(height), 1));
    s.U8(11);
    return s.bytes;
  };
  Stream hugeArray;
  // The length passes Count(0), which checks only the sign; PrimitiveArray then finds three bytes
  // left and refuses before allocating.
  hugeArray.Header().U8(15).I32(2).I32(0x7fffffff).U8(2).U8(1).U8(2).U8(3);
  Stream hugeNulls;  // a billion nulls in a few bytes: counted, never stored
  // The stream itself is well formed and read to its end; it is refused because no class has the
  // root id 1.
  hugeNulls.Header().U8(16).I32(2).I32(1000000000).U8(14).I32(1000000000).U8(11);
  Stream deep;
  deep.Header();
  // Each array of one element holds the next. The first 33 are at depths 0 to 32, and the 34th
  // exceeds kMaxDepth.
  for (int i = 0; i < 100; ++i) deep.U8(16).I32(2 + i).I32(1);
  Stream wrongVersion;
  wrongVersion.U8(0).I32(1).I32(-1).I32(2).I32(0).U8(11);
  Stream duplicate;
  duplicate.Header().Bytes(3, {1}).Bytes(3, {2}).U8(11);
  // The reason is a part of the expected message, which ties each stream to the check it is meant
  // to reach. The huge size has only one column per plane, yet fails on its size because Read
  // checks that before the planes.
  const Case cases[] = {
      {"a column too short", shaped(2, 3, 2, 2, false, RawTextureNrbf::kClassName),
       "is not 3 bytes"},
      {"a column too long", shaped(2, 3, 2, 4, false, RawTextureNrbf::kClassName),
       "is not 3 bytes"},
      {"too few columns", shaped(2, 3, 1, 3, false, RawTextureNrbf::kClassName), "columns"},
      {"a shared column", shaped(2, 3, 2, 3, true, RawTextureNrbf::kClassName), "share"},
      {"another class", shaped(2, 3, 2, 3, false, "Other+Record"), "root"},
      {"a huge size", shaped(100000, 100000, 1, 1, false, RawTextureNrbf::kClassName), "size"},
      {"a zero size", shaped(0, 3, 0, 3, false, RawTextureNrbf::kClassName), "size"},
      {"a huge array", hugeArray.bytes, "beyond the end"},
      {"a huge run of nulls", hugeNulls.bytes, "root"},
      {"deep nesting", deep.bytes, "nested"},
      {"another version", wrongVersion.bytes, "version"},
      {"two objects of one id", duplicate.bytes, "share an id"},
      {"not a stream", {'P', 'K', 3, 4}, "Not a serialisation stream"},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_EQ(Read(c.bytes, &why), nullptr) << c.what;
    EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
  }
}

}  // namespace
