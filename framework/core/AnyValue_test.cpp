/*
 * Checks which types Cast accepts: exact matches for plain values, and base classes too for raw
 * and shared pointers to objects.
 */
#include "framework/core/AnyValue.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

enum class Grade { Normal = 1, Rare = 2 };

struct Base {
  virtual ~Base() = default;
};
struct Derived : Base {};
struct Other {};

TEST(AnyValueTest, ValuesAndEnumerationsMatchOnlyTheirExactType) {
  const ValueArray values{5, "x", Grade::Rare, 1, 2.5f};
  EXPECT_EQ(values[0].Cast<int>(), 5);
  EXPECT_EQ(values[1].Cast<std::string>(), "x");
  EXPECT_EQ(values[2].Cast<Grade>(), Grade::Rare);
  EXPECT_EQ(values[3].Cast<Grade>(), std::nullopt);  // an int is no enumeration
  EXPECT_EQ(values[4].Cast<double>(), std::nullopt);
  EXPECT_EQ(AnyValue().Cast<int>(), std::nullopt);
}

TEST(AnyValueTest, ClassObjectsAlsoMatchTheirBaseClasses) {
  Derived object;
  const AnyValue pointer(&object);
  EXPECT_EQ(pointer.Cast<Derived*>(), &object);
  // The held type is Derived*, so the exact match fails and the result comes from the upcast.
  EXPECT_EQ(pointer.Cast<Base*>(), static_cast<Base*>(&object));
  EXPECT_EQ(pointer.Cast<Other*>(), std::nullopt);

  auto shared = std::make_shared<Derived>();
  const AnyValue owned(shared);
  std::optional<std::shared_ptr<Base>> base = owned.Cast<std::shared_ptr<Base>>();
  ASSERT_TRUE(base.has_value());
  EXPECT_EQ(base->get(), shared.get());
  EXPECT_EQ(shared.use_count(), 3);  // the array's copy, ours and the base view share ownership
  EXPECT_EQ(owned.Cast<std::shared_ptr<Other>>(), std::nullopt);

  // The cast gives the null a class pointer type, so Cast takes the upcast route; the null Base*
  // it yields is turned into none.
  EXPECT_EQ(AnyValue(static_cast<Derived*>(nullptr)).Cast<Base*>(),
            std::nullopt);  // a missing object
}

}  // namespace
