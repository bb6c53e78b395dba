#include "kvl/net/ValueCopyFormatter.h"

#include <gtest/gtest.h>

#include <functional>

#include <string>
#include <vector>

#include "kvl/net/DescribeRecord.h"
#include "kvl/net/PacketFormatException.h"

namespace KVL {
namespace {

struct Ident {
  static constexpr const char* FullName = "KVL.Ident";
};

struct PayloadBase {
  int32_t id = 0;
  KVL_RECORD(PayloadBase);
};
struct Payload : PayloadBase {
  std::string name;
  std::vector<int32_t> values;
  int32_t secret = 0;   // never copied by the annotation-aware copies
  int32_t local = 0;    // not copied for Ident
  KVL_RECORD(Payload);
};
struct Model {
  std::vector<int32_t> values;
  std::string name;
  int32_t id = 0;
  int32_t secret = 0;
  int32_t local = 0;
  KVL_RECORD(Model);
};
struct Wider {
  int32_t id = 0;
  std::string name;
  std::vector<int32_t> values;
  int32_t extra = 0;
  KVL_RECORD(Wider);
};
struct Mistyped {
  int64_t id = 0;
  KVL_RECORD(Mistyped);
};
struct IdOnly {
  int32_t id = 0;
  KVL_RECORD(IdOnly);
};

}  // namespace
}  // namespace KVL

KVL_DESCRIBE(KVL::PayloadBase, void, KVL_FIELD(id));
KVL_DESCRIBE(KVL::Payload, KVL::PayloadBase,
             KVL_FIELD(name),
             KVL_FIELD(values),
             KVL_FIELD(secret).NonCopy(),
             KVL_FIELD(local).NonCopy("KVL.Ident"));
KVL_DESCRIBE(KVL::Model, void,
             KVL_FIELD(values),
             KVL_FIELD(name),
             KVL_FIELD(id),
             KVL_FIELD(secret).NonCopy(),
             KVL_FIELD(local));
KVL_DESCRIBE(KVL::Wider, void, KVL_FIELD(id), KVL_FIELD(name), KVL_FIELD(values), KVL_FIELD(extra));
KVL_DESCRIBE(KVL::Mistyped, void, KVL_FIELD(id));
KVL_DESCRIBE(KVL::IdOnly, void, KVL_FIELD(id));

namespace KVL {
namespace {

Payload MakePayload() {
  Payload p;
  p.id = 7;
  p.name = "seven";
  p.values = {1, 2};
  p.secret = 99;
  p.local = 5;
  return p;
}

TEST(ValueCopyFormatterTest, CopiesFieldsByNameAcrossTypesAndBases) {
  ValueCopyFormatter formatter;
  Payload p = MakePayload();
  Model m;
  formatter.Serialize(p, m);
  EXPECT_EQ(m.id, 7);
  EXPECT_EQ(m.name, "seven");
  EXPECT_EQ(m.values, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(m.secret, 0);  // marked not to be copied, on both sides
  EXPECT_EQ(m.local, 5);   // marked for Ident only
}

TEST(ValueCopyFormatterTest, AnnotationsDecideWhatTakesPart) {
  ValueCopyFormatter formatter;
  const Payload p = MakePayload();
  Payload copy;
  formatter.Copy(p, copy);  // every field
  EXPECT_EQ(copy.secret, 99);
  EXPECT_EQ(copy.local, 5);
  // For Ident, `local` is not copyable in the source but copyable in the model: a mismatch.
  Model m;
  try {
    formatter.Serialize<Ident>(p, m);
    FAIL();
  } catch (const PacketFormatException& e) {
    EXPECT_STREQ(e.what(), "local is not copyable in KVL.Payload");
  }
}

TEST(ValueCopyFormatterTest, FailuresNameTheField) {
  ValueCopyFormatter formatter;
  struct Case {
    std::function<void()> copy;
    const char* message;
  };
  const Case cases[] = {
      {[&] {
         Wider w;
         IdOnly i;
         formatter.Serialize(i, w);
       },
       "name doesn't exist in KVL.IdOnly"},
      {[&] {
         Wider w;
         IdOnly i;
         formatter.Serialize(w, i);
       },
       "name doesn't exist in KVL.IdOnly from KVL.Wider"},
      {[&] {
         IdOnly i{3};
         Mistyped m;
         formatter.Serialize(i, m);
       },
       "id of KVL.IdOnly does not fit the field of KVL.Mistyped"},
  };
  for (const Case& c : cases) {
    try {
      c.copy();
      ADD_FAILURE() << c.message;
    } catch (const PacketFormatException& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

TEST(ValueCopyFormatterTest, OneCopierPerTypePairAndPredicate) {
  ValueCopyFormatter formatter;
  Payload p = MakePayload();
  Model m;
  formatter.Serialize(p, m);
  formatter.Serialize(p, m);
  EXPECT_EQ(formatter.m_CopierManager.Count(), 1u);
  Payload copy;
  formatter.Copy(p, copy);
  EXPECT_EQ(formatter.m_CopierManager.Count(), 2u);
}

}  // namespace
}  // namespace KVL
