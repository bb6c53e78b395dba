/*
 * Copies records between the types declared here and checks the resulting fields, the failure
 * texts and the number of copiers kept. The records share field names but differ in order, bases,
 * widths and copy marks, so that each pair brings out one rule. Serialize matches two types and
 * heeds the NonCopy marks, while Copy works within one type and takes the marked fields too. Each
 * test makes its own formatter, so the copiers counted in the last one come from its own calls.
 */
#include "kvl/net/ValueCopyFormatter.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "kvl/net/DescribeRecord.h"
#include "kvl/net/PacketFormatException.h"

namespace KVL {
namespace {

// FullName has to be spelled exactly like the identifier that Payload's description gives to
// NonCopy for `local`.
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
  int32_t secret = 0;  // never copied by the annotation-aware copies
  int32_t local = 0;   // not copied for Ident
  KVL_RECORD(Payload);
};
// Holds Payload's fields in another order and with no base, so a copy by position or by offset
// would give wrong values here.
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
// Its `id` is 64 bits wide against 32 in IdOnly: same name, but the copy refuses it instead of
// widening.
struct Mistyped {
  int64_t id = 0;
  KVL_RECORD(Mistyped);
};
struct IdOnly {
  int32_t id = 0;
  KVL_RECORD(IdOnly);
};
struct Card {
  int32_t id = 0;
  std::string name;
  // A list inside a nullable, within records that Deck again holds in lists and nullables, so the
  // copy has to recurse through both.
  std::optional<std::vector<int32_t>> marks;
  bool operator==(const Card&) const = default;
  KVL_RECORD(Card);
};
struct Deck {
  std::vector<Card> cards;
  std::optional<std::vector<Card>> spare;
  std::optional<Card> leader;
  std::vector<std::vector<int32_t>> grid;
  bool operator==(const Deck&) const = default;
  KVL_RECORD(Deck);
};

}  // namespace
}  // namespace KVL

// The namespaces are closed above because the macro takes each type as it is named at file scope;
// members of the unnamed namespace are still found through KVL::.
KVL_DESCRIBE(KVL::PayloadBase, void, KVL_FIELD(id));
KVL_DESCRIBE(KVL::Payload, KVL::PayloadBase, KVL_FIELD(name), KVL_FIELD(values),
             KVL_FIELD(secret).NonCopy(), KVL_FIELD(local).NonCopy("KVL.Ident"));
// `local` carries no mark here but one for Ident in Payload. A copy for Ident therefore finds the
// two sides in disagreement.
KVL_DESCRIBE(KVL::Model, void, KVL_FIELD(values), KVL_FIELD(name), KVL_FIELD(id),
             KVL_FIELD(secret).NonCopy(), KVL_FIELD(local));
KVL_DESCRIBE(KVL::Wider, void, KVL_FIELD(id), KVL_FIELD(name), KVL_FIELD(values), KVL_FIELD(extra));
KVL_DESCRIBE(KVL::Mistyped, void, KVL_FIELD(id));
KVL_DESCRIBE(KVL::IdOnly, void, KVL_FIELD(id));
KVL_DESCRIBE(KVL::Card, void, KVL_FIELD(id), KVL_FIELD(name), KVL_FIELD(marks));
KVL_DESCRIBE(KVL::Deck, void, KVL_FIELD(cards), KVL_FIELD(spare), KVL_FIELD(leader),
             KVL_FIELD(grid));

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

// `id` comes from Payload's base. `secret` is 99 in the source, so the 0 expected below is Model's
// own default left untouched.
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

// The text depends on the side that lacks the field. With IdOnly as the source, the target's
// `name` has no origin; with Wider as the source, the text also says "from KVL.Wider". `id`
// matches in both, so `name`, next in Wider's description, is the first to fail.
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
      // Unlike FAIL, this does not leave the test, so the remaining cases still run.
      ADD_FAILURE() << c.message;
    } catch (const PacketFormatException& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

// Lists and nullables are copied element by element: whatever the target held before, it ends
// equal to the source, and the source keeps its values.
TEST(ValueCopyFormatterTest, ListsAndNullablesAreDeepCopies) {
  const Card ace{1, "ace", std::vector<int32_t>{4, 5}};
  // Has no marks, while `ace` has some: copying one over the other must both create and remove the
  // nested list.
  const Card two{2, "two", std::nullopt};
  Deck full;
  full.cards = {ace, two, ace};
  full.spare = std::vector<Card>{two};
  full.leader = ace;
  full.grid = {{1}, {}, {2, 3}};
  Deck empty;
  Deck other;
  // Four cards against three in `full`, and below one grid row of three numbers against three rows
  // of one, none and two: lists have to shrink and grow at both levels.
  other.cards = {two, two, two, two};
  // Present but empty, which must not turn into an absent value.
  other.spare = std::vector<Card>{};
  other.leader = two;
  other.grid = {{9, 9, 9}};
  struct Case {
    const char* what;
    Deck source;
    Deck target;
  };
  const Case cases[] = {
      {"into an empty record", full, empty},
      {"over longer lists and other values", full, other},
      {"absent values and empty lists over present ones", empty, full},
      {"an empty nullable list stays present", other, full},
  };
  ValueCopyFormatter formatter;
  for (const Case& c : cases) {
    Deck target = c.target;
    const Deck source = c.source;
    formatter.Copy(source, target);
    // Compares with the table's deck and not with the local source, so a copy that altered its
    // source could not hide the difference.
    EXPECT_EQ(target, c.source) << c.what;
    EXPECT_EQ(source, c.source) << c.what;
  }
  // Source and target are one object here: the copy must not empty a list or reset a nullable
  // before reading it.
  Deck self = full;
  formatter.Copy(self, self);
  EXPECT_EQ(self, full);
}

// The second Serialize reuses the first one's copier, so the count stays 1. Copy from Payload to
// Payload needs another and brings it to 2.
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
