/*
 * Turns a raw texture record into a stream of numbered object records and back. Write appends to
 * one Out buffer the header, the libraries, the record's class with its values, then the planes
 * and the columns they refer to. Read works in two stages: Graph takes records from an In cursor
 * up to the end record and files classes and arrays by id, then Read starts at the root id and
 * follows the references to collect the planes. Since references are resolved only after the end
 * record, an object may stand before or after the places that refer to it. Malformed input travels
 * as a Failure, which Read turns into null and a text.
 */
#include "framework/media/image/RawTextureNrbf.h"

#include <map>
#include <set>
#include <stdexcept>
#include <utility>

namespace {

// Record, member-type and primitive-type numbers of the format.
enum RecordType : uint8_t {
  kHeader = 0,
  kClassWithId = 1,
  kSystemClassWithMembers = 2,
  kClassWithMembers = 3,
  kSystemClassWithMembersAndTypes = 4,
  kClassWithMembersAndTypes = 5,
  kBinaryObjectString = 6,
  kBinaryArray = 7,
  kMemberPrimitiveTyped = 8,
  kMemberReference = 9,
  kObjectNull = 10,
  kMessageEnd = 11,
  kBinaryLibrary = 12,
  kObjectNullMultiple256 = 13,
  kObjectNullMultiple = 14,
  kArraySinglePrimitive = 15,
  kArraySingleObject = 16,
  kArraySingleString = 17,
};
enum BinaryType : uint8_t {
  kPrimitive = 0,
  kString = 1,
  kObject = 2,
  kSystemClass = 3,
  kClass = 4,
  kObjectArray = 5,
  kStringArray = 6,
  kPrimitiveArray = 7,
};
enum PrimitiveType : uint8_t { kByte = 2, kInt32 = 8 };

constexpr int kPlanes = 4;
// Bounds the recursion from ReadRecord through ClassValues or Elements and back, and with it the
// call stack: a record at depth 32 is read, one at depth 33 is refused. The texture record needs
// three levels even with everything inline: record, plane, column.
constexpr int kMaxDepth = 32;
// The order must match the planes arrays in Write and Read, which are indexed by the same p.
const char* const kPlaneNames[kPlanes] = {"_r", "_g", "_b", "_a"};

// ---- writing ----

class Out {
 public:
  void U8(uint8_t v) { bytes.push_back(v); }
  // The conversion to unsigned gives negative values their two's complement bytes, low byte first:
  // -1 becomes ff ff ff ff.
  void I32(int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(u >> shift));
  }
  // A length-prefixed string: the UTF-8 length in 7-bit groups, low group first.
  void Str(const std::string& s) {
    // A size of 300 gives 0xac, 0x02: the low seven bits 0x2c with the continuation bit, then 300
    // >> 7. The test stands at the end of the loop so that an empty string still writes its one
    // zero byte.
    auto length = static_cast<uint32_t>(s.size());
    do {
      uint8_t group = length & 0x7f;
      length >>= 7;
      if (length != 0) group |= 0x80;
      bytes.push_back(group);
    } while (length != 0);
    bytes.insert(bytes.end(), s.begin(), s.end());
  }
  std::vector<uint8_t> bytes;
};

// ---- reading ----

struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A forward-only cursor over bytes it does not own, so the data behind the span must outlive it.
// Reads pass through Need before they touch the data or allocate for it.
class In {
 public:
  explicit In(std::span<const uint8_t> data) : data_(data) {}
  size_t remaining() const { return data_.size() - pos_; }
  uint8_t U8() {
    Need(1);
    return data_[pos_++];
  }
  int32_t I32() {
    Need(4);
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(data_[pos_ + i]) << (8 * i);
    pos_ += 4;
    return static_cast<int32_t>(u);
  }
  // Zero-extends, so a size below 8 never gives a negative number; a caller that needs the sign
  // must narrow the result, as Graph::Primitive does for Int32.
  int64_t Little(int size) {
    Need(static_cast<size_t>(size));
    uint64_t u = 0;
    for (int i = 0; i < size; ++i) u |= static_cast<uint64_t>(data_[pos_ + i]) << (8 * i);
    pos_ += static_cast<size_t>(size);
    return static_cast<int64_t>(u);
  }
  std::string Str() {
    uint32_t length = 0;
    for (int group = 0;; ++group) {
      // Five groups are enough for a 32-bit length, and stopping here keeps the shift at 28 or
      // less, within the width of uint32_t.
      if (group == 5) throw Failure("A string length runs over five bytes");
      const uint8_t b = U8();
      length |= static_cast<uint32_t>(b & 0x7f) << (7 * group);
      if ((b & 0x80) == 0) break;
    }
    Need(length);
    std::string s(reinterpret_cast<const char*>(data_.data() + pos_), length);
    pos_ += length;
    return s;
  }
  std::vector<uint8_t> Bytes(size_t n) {
    Need(n);
    std::vector<uint8_t> out(data_.begin() + static_cast<std::ptrdiff_t>(pos_),
                             data_.begin() + static_cast<std::ptrdiff_t>(pos_ + n));
    pos_ += n;
    return out;
  }
  void Skip(size_t n) {
    Need(n);
    pos_ += n;
  }
  // A count from the input that claims at least `unit` bytes per element.
  int32_t Count(int64_t unit = 1) {
    const int32_t n = I32();
    if (n < 0) throw Failure("A negative count or length");
    // With unit 0 the product is 0 and only the sign is checked. Array records use that, because a
    // few bytes of nulls can stand for a great many elements.
    if (static_cast<uint64_t>(n) * static_cast<uint64_t>(unit) > remaining()) {
      throw Failure("A count or length beyond the end of the stream");
    }
    return n;
  }

 private:
  void Need(size_t n) const {
    // Compares n with what is left instead of adding it to pos_, so a huge n cannot wrap past the
    // check. This also keeps pos_ within the data, so remaining() cannot underflow.
    if (n > remaining()) throw Failure("The stream ends inside a record");
  }
  std::span<const uint8_t> data_;
  size_t pos_ = 0;
};

struct MemberType {
  uint8_t binary = 0;
  uint8_t primitive = 0;
};

// members and types run in parallel, one entry each per declared member. Objects added by
// kClassWithId records share the layout of the object they name.
struct Layout {
  std::string name;
  std::vector<std::string> members;
  std::vector<MemberType> types;
};

// What one record amounts to for the code around it. Classes and arrays are filed under their id
// and come back as Ref, so a piece written inline looks the same as one referred to. Library and
// End are markers that MemberValue keeps away from members and elements.
struct Value {
  enum class Kind { Library, End, Null, Nulls, Primitive, Ref } kind = Kind::Null;
  int64_t number = 0;     // a primitive's value, or the count of nulls
  uint8_t primitive = 0;  // a primitive's type
  int32_t id = 0;         // a reference
};

struct ClassObject {
  std::shared_ptr<const Layout> layout;
  std::vector<Value> values;
};

// length counts nulls too, so an object array is free of nulls exactly when items.size() equals
// length.
struct ArrayObject {
  int32_t length = 0;
  bool isBytes = false;
  std::vector<uint8_t> bytes;  // a byte array
  // An array of objects: its non-null elements only, so that a long run of nulls costs nothing.
  std::vector<std::pair<int32_t, Value>> items;
};

// Also serves as the check of a type number: a type without a size here ends the read, since the
// position of whatever follows its value would be unknown.
int PrimitiveSize(uint8_t type) {
  switch (type) {
    case 1:
    case 2:
    case 10:
      return 1;  // Boolean, Byte, SByte
    case 7:
    case 14:
      return 2;  // Int16, UInt16
    case 8:
    case 11:
    case 15:
      return 4;  // Int32, Single, UInt32
    case 6:
    case 9:
    case 12:
    case 13:
    case 16:
      return 8;  // Double, Int64, TimeSpan, DateTime, UInt64
    default:
      throw Failure("An unsupported primitive type");
  }
}

// Reads records in stream order and files them without following references. It keeps a reference
// to the In, which must outlive it; classes and arrays are complete only once ReadStream has
// returned, so call that first.
class Graph {
 public:
  explicit Graph(In& in) : in_(in) {}

  int32_t ReadStream() {
    if (in_.U8() != kHeader) throw Failure("Not a serialisation stream");
    const int32_t rootId = in_.I32();
    in_.I32();  // header id
    const int32_t major = in_.I32();
    const int32_t minor = in_.I32();
    if (major != 1 || minor != 0) throw Failure("An unknown format version");
    for (;;) {
      // A Ref needs no handling here, because its object is already filed. Bytes after the end
      // record are not read.
      const Value v = ReadRecord(0);
      if (v.kind == Value::Kind::End) return rootId;
      if (v.kind == Value::Kind::Nulls || v.kind == Value::Kind::Null ||
          v.kind == Value::Kind::Primitive) {
        throw Failure("A value record outside any object");
      }
    }
  }

  std::map<int32_t, ClassObject> classes;
  std::map<int32_t, ArrayObject> arrays;

 private:
  // One set covers strings, classes and arrays, so filing an object never overwrites another.
  // Callers claim before they read the contents, so a nested object cannot take the id of the one
  // around it.
  void Claim(int32_t id) {
    if (!ids_.insert(id).second) throw Failure("Two objects share an id");
  }

  Value Ref(int32_t id) const {
    Value v;
    v.kind = Value::Kind::Ref;
    v.id = id;
    return v;
  }

  Value Primitive(uint8_t type) {
    Value v;
    v.kind = Value::Kind::Primitive;
    v.primitive = type;
    const int size = PrimitiveSize(type);
    v.number = in_.Little(size);
    // The bytes ff ff ff ff arrive from Little as 4294967295 and become -1 here.
    if (type == kInt32) v.number = static_cast<int32_t>(v.number);
    return v;
  }

  MemberType TypeInfo(uint8_t binary) {
    MemberType t;
    t.binary = binary;
    switch (binary) {
      case kPrimitive:
      case kPrimitiveArray:
        t.primitive = in_.U8();
        // Called only for its throw, so that an unsupported type is refused before a value of it
        // is reached.
        PrimitiveSize(t.primitive);
        break;
      case kSystemClass:
        in_.Str();
        break;
      case kClass:
        in_.Str();
        in_.I32();  // library id
        break;
      case kString:
      case kObject:
      case kObjectArray:
      case kStringArray:
        break;
      default:
        throw Failure("An unknown member type");
    }
    return t;
  }

  // ClassInfo and MemberTypeInfo of a class record.
  std::shared_ptr<Layout> ClassInfo(int32_t& id) {
    auto layout = std::make_shared<Layout>();
    id = in_.I32();
    layout->name = in_.Str();
    const int32_t count = in_.Count();
    layout->members.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) layout->members.push_back(in_.Str());
    // Each member still owes one type byte, so a larger count cannot be met; checking first keeps
    // the vector below no longer than the input.
    if (static_cast<size_t>(count) > in_.remaining())
      throw Failure("Member types beyond the end of the stream");
    std::vector<uint8_t> binaries(static_cast<size_t>(count));
    // The stream holds all type bytes first and then, in the same order, the extra information of
    // those that have some, so these two loops cannot be merged.
    for (uint8_t& b : binaries) b = in_.U8();
    layout->types.reserve(binaries.size());
    for (uint8_t b : binaries) layout->types.push_back(TypeInfo(b));
    return layout;
  }

  Value ClassValues(int32_t id, std::shared_ptr<const Layout> layout, int depth) {
    Claim(id);
    ClassObject object;
    object.layout = layout;
    object.values.reserve(layout->types.size());
    for (const MemberType& type : layout->types) {
      // A primitive member is bare bytes with no record type in front; any other member is a full
      // record, which may nest further objects.
      if (type.binary == kPrimitive) {
        object.values.push_back(Primitive(type.primitive));
      } else {
        const Value v = MemberValue(depth + 1);
        // values must stay at one entry per member, or Member would return the value of a
        // neighbour; a run could stand for several.
        if (v.kind == Value::Kind::Nulls) throw Failure("A run of nulls in a class member");
        object.values.push_back(v);
      }
    }
    // Filed under this object's id even when the layout itself was found by id, so a later
    // kClassWithId record may name any finished object of the class.
    layouts_[id] = std::move(layout);
    classes[id] = std::move(object);
    return Ref(id);
  }

  // The next value record, past any library records.
  Value MemberValue(int depth) {
    // Libraries are passed by looping, not by recursion, so a long row of them adds no depth.
    for (;;) {
      const Value v = ReadRecord(depth);
      if (v.kind == Value::Kind::Library) continue;
      if (v.kind == Value::Kind::End) throw Failure("The stream ends inside an object");
      return v;
    }
  }

  void Elements(ArrayObject& array, int depth) {
    int64_t index = 0;
    while (index < array.length) {
      const Value v = MemberValue(depth + 1);
      if (v.kind == Value::Kind::Nulls) {
        // Compares the run with the room left: with length 10 and index 4, a run of 6 ends the
        // array and one of 7 is refused. The loop therefore ends with index exactly at length.
        if (v.number > array.length - index) throw Failure("A run of nulls beyond the array's end");
        index += v.number;
      } else {
        if (v.kind != Value::Kind::Null) array.items.emplace_back(static_cast<int32_t>(index), v);
        ++index;
      }
    }
  }

  Value PrimitiveArray(int32_t id, int32_t length, uint8_t type) {
    Claim(id);
    ArrayObject array;
    array.length = length;
    const int size = PrimitiveSize(type);
    // Count(0) has checked only the sign of the length, so the size in bytes is checked here,
    // before Bytes allocates: 5 elements of Int32 need 20 bytes.
    if (static_cast<uint64_t>(length) * static_cast<uint64_t>(size) > in_.remaining()) {
      throw Failure("An array beyond the end of the stream");
    }
    if (type == kByte) {
      array.isBytes = true;
      array.bytes = in_.Bytes(static_cast<size_t>(length));
    } else {
      // The contents are dropped, but id and length stay filed with isBytes false, so Read refuses
      // such an array where it expects a column.
      in_.Skip(static_cast<size_t>(length) * static_cast<size_t>(size));
    }
    arrays[id] = std::move(array);
    return Ref(id);
  }

  Value ObjectArray(int32_t id, int32_t length, int depth) {
    Claim(id);
    ArrayObject array;
    array.length = length;
    Elements(array, depth);
    arrays[id] = std::move(array);
    return Ref(id);
  }

  Value ReadRecord(int depth) {
    if (depth > kMaxDepth) throw Failure("Objects nested too deeply");
    Value v;
    const uint8_t type = in_.U8();
    switch (type) {
      case kBinaryLibrary:
        in_.I32();
        in_.Str();
        v.kind = Value::Kind::Library;
        return v;
      case kMessageEnd:
        v.kind = Value::Kind::End;
        return v;
      case kClassWithId: {
        const int32_t id = in_.I32();
        // The object's own id comes first, then the id of the earlier object whose layout it
        // reuses.
        const auto it = layouts_.find(in_.I32());
        if (it == layouts_.end()) throw Failure("A class record refers to an unknown class");
        return ClassValues(id, it->second, depth);
      }
      case kSystemClassWithMembersAndTypes:
      case kClassWithMembersAndTypes: {
        int32_t id = 0;
        std::shared_ptr<Layout> layout = ClassInfo(id);
        if (type == kClassWithMembersAndTypes) in_.I32();  // library id
        return ClassValues(id, std::move(layout), depth);
      }
      case kSystemClassWithMembers:
      case kClassWithMembers:
        // Without types the extent of the member values is unknown, so the read cannot go on past
        // such a record.
        throw Failure("A class record without member types");
      case kBinaryObjectString: {
        const int32_t id = in_.I32();
        Claim(id);
        in_.Str();
        return Ref(id);
      }
      case kBinaryArray: {
        const int32_t id = in_.I32();
        const uint8_t shape = in_.U8();
        if (shape > 5) throw Failure("An unknown array shape");
        if (in_.I32() != 1) throw Failure("An array of more than one dimension");
        const int32_t length = in_.Count(0);
        // Shapes 3 to 5 carry a lower bound, which must be consumed to reach the element type;
        // items are numbered from 0 regardless.
        if (shape >= 3) in_.I32();  // lower bound
        const MemberType element = TypeInfo(in_.U8());
        if (element.binary == kPrimitive) return PrimitiveArray(id, length, element.primitive);
        return ObjectArray(id, length, depth);
      }
      case kMemberPrimitiveTyped:
        return Primitive(in_.U8());
      case kMemberReference:
        return Ref(in_.I32());
      case kObjectNull:
        return v;
      case kObjectNullMultiple256:
        v.kind = Value::Kind::Nulls;
        v.number = in_.U8();
        return v;
      case kObjectNullMultiple:
        v.kind = Value::Kind::Nulls;
        v.number = in_.I32();
        if (v.number < 0) throw Failure("A negative run of nulls");
        return v;
      case kArraySinglePrimitive: {
        const int32_t id = in_.I32();
        const int32_t length = in_.Count(0);
        return PrimitiveArray(id, length, in_.U8());
      }
      case kArraySingleObject:
      case kArraySingleString: {
        const int32_t id = in_.I32();
        const int32_t length = in_.Count(0);
        return ObjectArray(id, length, depth);
      }
      default:
        throw Failure("An unknown record type " + std::to_string(type));
    }
  }

  In& in_;
  std::set<int32_t> ids_;
  std::map<int32_t, std::shared_ptr<const Layout>> layouts_;
};

// values has one entry per name, because ClassInfo reads one type per name and ClassValues one
// value per type. The first match wins if a name is repeated. The result refers into object and
// lives no longer than it.
const Value& Member(const ClassObject& object, const std::string& name) {
  const std::vector<std::string>& members = object.layout->members;
  for (size_t i = 0; i < members.size(); ++i) {
    if (members[i] == name) return object.values[i];
  }
  throw Failure("The record has no member " + name);
}

int32_t Int32Of(const Value& v, const std::string& name) {
  if (v.kind != Value::Kind::Primitive || v.primitive != kInt32)
    throw Failure(name + " is not an Int32");
  return static_cast<int32_t>(v.number);
}

}  // namespace

// One set of names for the whole process: a change through the reference shows in each later
// Write. Only the first construction is synchronised, so set the names before other threads write.
RawTextureNrbf::Names& RawTextureNrbf::names() {
  static Names settings;
  return settings;
}

std::vector<uint8_t> RawTextureNrbf::Write(const WQX_Texture::TextureRawData& record) {
  const int32_t w = record._width;
  const int32_t h = record._height;
  Out o;
  // A column costs 15 bytes beside its pixels: 5 for the reference in its plane and 10 for the
  // head of its own record (type, id, length, element type). A 300 x 7 record reserves 4 * 300 *
  // 22 + 512 = 26912 bytes. This affects speed only, as the vector grows when the names are
  // longer.
  o.bytes.reserve(static_cast<size_t>(kPlanes) *
                      (static_cast<size_t>(w) * (static_cast<size_t>(h) + 15)) +
                  512);
  o.U8(kHeader);
  // Ids in use: the record 1, the libraries 2 and 3, the enumeration 4, the planes 5 to 8, the
  // columns from 9 on. Graph refuses an object id that occurs twice, so a new object needs a free
  // one.
  o.I32(1);   // root id
  o.I32(-1);  // header id
  o.I32(1);
  o.I32(0);
  o.U8(kBinaryLibrary);
  o.I32(2);
  o.Str(names().recordLibrary);
  o.U8(kBinaryLibrary);
  o.I32(3);
  o.Str(names().formatLibrary);

  o.U8(kClassWithMembersAndTypes);
  o.I32(1);
  o.Str(kClassName);
  o.I32(3 + kPlanes);
  for (const char* member : {"_width", "_height", "_format"}) o.Str(member);
  for (const char* plane : kPlaneNames) o.Str(plane);
  // Seven type bytes in member order, then the extra information in that same order, as ClassInfo
  // reads them.
  o.U8(kPrimitive);
  o.U8(kPrimitive);
  o.U8(kClass);
  for (int p = 0; p < kPlanes; ++p) o.U8(kSystemClass);
  o.U8(kInt32);
  o.U8(kInt32);
  o.Str(names().formatType);
  o.I32(3);
  for (int p = 0; p < kPlanes; ++p) o.Str("System.Byte[][]");
  o.I32(2);  // library of the record's class

  // From here the values follow in declared order: two bare Int32, the enumeration object, four
  // references to planes.
  o.I32(w);
  o.I32(h);
  o.U8(kClassWithMembersAndTypes);  // the enumeration value, nested
  o.I32(4);
  o.Str(names().formatType);
  o.I32(1);
  o.Str("value__");
  o.U8(kPrimitive);
  o.U8(kInt32);
  o.I32(3);
  o.I32(record._format);
  for (int p = 0; p < kPlanes; ++p) {
    o.U8(kMemberReference);
    o.I32(5 + p);
  }

  const std::vector<std::vector<uint8_t>>* planes[kPlanes] = {&record._r, &record._g, &record._b,
                                                              &record._a};
  const int32_t firstColumn = 5 + kPlanes;
  for (int p = 0; p < kPlanes; ++p) {
    o.U8(kBinaryArray);
    o.I32(5 + p);
    o.U8(1);  // jagged
    o.I32(1);
    o.I32(w);
    o.U8(kPrimitiveArray);
    o.U8(kByte);
    for (int32_t x = 0; x < w; ++x) {
      o.U8(kMemberReference);
      // Columns are numbered plane by plane: with w = 3, column 2 of plane 1 gets 9 + 1 * 3 + 2 =
      // 14. The loop that writes the columns must use the same formula, or the references miss
      // their bytes.
      o.I32(firstColumn + p * w + x);
    }
  }
  for (int p = 0; p < kPlanes; ++p) {
    for (int32_t x = 0; x < w; ++x) {
      const std::vector<uint8_t>& column = (*planes[p])[static_cast<size_t>(x)];
      o.U8(kArraySinglePrimitive);
      o.I32(firstColumn + p * w + x);
      // The length comes from the column itself; one that differs from _height would be written as
      // it is and refused by Read.
      o.I32(static_cast<int32_t>(column.size()));
      o.U8(kByte);
      o.bytes.insert(o.bytes.end(), column.begin(), column.end());
    }
  }
  o.U8(kMessageEnd);
  // A member of a local object is not moved implicitly on return; without std::move the whole
  // buffer would be copied.
  return std::move(o.bytes);
}

std::shared_ptr<WQX_Texture::TextureRawData> RawTextureNrbf::Read(std::span<const uint8_t> bytes,
                                                                  std::string& error) {
  error.clear();
  try {
    In in(bytes);
    Graph graph(in);
    const int32_t rootId = graph.ReadStream();
    const auto root = graph.classes.find(rootId);
    if (root == graph.classes.end() || root->second.layout->name != kClassName) {
      throw Failure("The root object is not a raw texture record");
    }
    auto record = std::make_shared<WQX_Texture::TextureRawData>();
    record->_width = Int32Of(Member(root->second, "_width"), "_width");
    record->_height = Int32Of(Member(root->second, "_height"), "_height");
    const int32_t w = record->_width;
    const int32_t h = record->_height;
    // The product is taken in 64 bits: 100000 x 100000 is 10000000000, which an int32_t cannot
    // hold.
    if (w < 1 || h < 1 || static_cast<int64_t>(w) * h > kMaxPixels)
      throw Failure("The record's size is out of range");

    const Value& format = Member(root->second, "_format");
    // The enumeration arrives as a Ref whether it was nested or defined elsewhere; a plain Int32
    // member arrives as its value.
    if (format.kind == Value::Kind::Ref) {
      const auto it = graph.classes.find(format.id);
      if (it == graph.classes.end()) throw Failure("_format refers to no object");
      record->_format = Int32Of(Member(it->second, "value__"), "_format");
    } else {
      record->_format = Int32Of(format, "_format");
    }

    // Declared outside the plane loop, so a column shared between two planes is caught as well as
    // one used twice in a plane.
    std::set<int32_t> usedColumns;
    std::vector<std::vector<uint8_t>>* planes[kPlanes] = {&record->_r, &record->_g, &record->_b,
                                                          &record->_a};
    for (int p = 0; p < kPlanes; ++p) {
      const Value& ref = Member(root->second, kPlaneNames[p]);
      const auto plane =
          ref.kind == Value::Kind::Ref ? graph.arrays.find(ref.id) : graph.arrays.end();
      // length and items.size() both equal to w mean that no element is null, so items holds
      // columns 0 to w - 1 in order and index needs no check.
      if (plane == graph.arrays.end() || plane->second.isBytes || plane->second.length != w ||
          plane->second.items.size() != static_cast<size_t>(w)) {
        throw Failure(std::string("Plane ") + kPlaneNames[p] + " is missing or not " +
                      std::to_string(w) + " columns");
      }
      planes[p]->reserve(static_cast<size_t>(w));
      for (const auto& [index, column] : plane->second.items) {
        const auto it =
            column.kind == Value::Kind::Ref ? graph.arrays.find(column.id) : graph.arrays.end();
        if (it == graph.arrays.end() || !it->second.isBytes || it->second.length != h) {
          throw Failure(std::string("A column of ") + kPlaneNames[p] + " is not " +
                        std::to_string(h) + " bytes");
        }
        // Must come before the move below. A column's length field stays h after its bytes are
        // moved out, so a second use would pass the size check and yield an emptied vector.
        if (!usedColumns.insert(column.id).second) throw Failure("Two columns share their bytes");
        planes[p]->push_back(std::move(it->second.bytes));
      }
    }
    return record;
  } catch (const Failure& failure) {
    error = failure.what();
    return nullptr;
  }
}
