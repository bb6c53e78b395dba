#include "kvl/data/KeyIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace KVL {
namespace {

// Integer keys in the patterns tables use (steps, negatives, extremes) through growth, against
// std::map as the model; a second add of a key is refused and keeps the first value.
TEST(KeyIndexTest, IntegerKeysMatchAMapThroughGrowth) {
  KeyIndex<int, int> index;
  std::map<int, int> model;
  EXPECT_FALSE(index.Contains(0));
  EXPECT_EQ(index.Find(0), 0);
  for (const int step : {1, 1024, 65536, -7}) {
    for (int i = 0; i < 3000; ++i) {
      const int key = i * step;
      EXPECT_EQ(index.TryAdd(key, i + 1), model.try_emplace(key, i + 1).second) << key;
    }
  }
  for (const int key : {INT32_MIN, INT32_MAX}) {
    EXPECT_TRUE(index.TryAdd(key, 5));
    model.emplace(key, 5);
  }
  EXPECT_EQ(index.Size(), model.size());
  for (const auto& [key, value] : model) EXPECT_EQ(index.Find(key), value) << key;
  EXPECT_FALSE(index.Contains(3001));
  EXPECT_EQ(index.Find(-3), 0);

  index.Clear();
  EXPECT_EQ(index.Size(), 0u);
  EXPECT_FALSE(index.Contains(1));
  EXPECT_TRUE(index.TryAdd(1, 9));
  EXPECT_EQ(index.Find(1), 9);
}

// Keys in ascending order are searched in place; the first key out of order switches to the
// hashed table. Both answer the same, for present keys, gaps and keys beyond either end.
TEST(KeyIndexTest, AscendingKeysThenOneOutOfOrder) {
  KeyIndex<int, int> index;
  std::map<int, int> model;
  const auto check = [&] {
    for (const auto& [key, value] : model) EXPECT_EQ(index.Find(key), value) << key;
    for (const int key : {-1000, 0, 2, 17, 9999, 10001, 123456}) {
      EXPECT_EQ(index.Contains(key), model.contains(key)) << key;
    }
  };
  index.Reserve(100);
  for (const int key : {1, 3, 5, 6, 7, 100, 101, 5000, 10000}) {
    EXPECT_TRUE(index.TryAdd(key, key * 2));
    model.emplace(key, key * 2);
  }
  check();
  EXPECT_FALSE(index.TryAdd(5, 0));  // present, refused in either mode
  EXPECT_FALSE(index.TryAdd(10000, 0));
  check();
  EXPECT_TRUE(index.TryAdd(2, 4));  // out of order
  model.emplace(2, 4);
  EXPECT_FALSE(index.TryAdd(7, 0));
  EXPECT_TRUE(index.TryAdd(20000, 1));
  model.emplace(20000, 1);
  check();
  index.Clear();
  EXPECT_FALSE(index.Contains(2));
  EXPECT_TRUE(index.TryAdd(2, 9));
  EXPECT_TRUE(index.TryAdd(1, 8));
  EXPECT_EQ(index.Find(1), 8);
  EXPECT_EQ(index.Find(2), 9);
}

TEST(KeyIndexTest, TextKeysAreExactAndFoundByView) {
  KeyIndex<std::string, int> index;
  index.Reserve(4);
  EXPECT_TRUE(index.TryAdd("card", 1));
  EXPECT_TRUE(index.TryAdd("Card", 2));
  EXPECT_TRUE(index.TryAdd("a key far longer than any short text buffer", 3));
  EXPECT_TRUE(index.TryAdd(std::string("nul\0in", 6), 4));
  EXPECT_FALSE(index.TryAdd("card", 5));
  for (int i = 0; i < 1000; ++i) EXPECT_TRUE(index.TryAdd("card_" + std::to_string(i), 10 + i));
  EXPECT_EQ(index.Find("card"), 1);
  EXPECT_EQ(index.Find("Card"), 2);
  EXPECT_EQ(index.Find(std::string_view("a key far longer than any short text buffer")), 3);
  EXPECT_EQ(index.Find(std::string_view("nul\0in", 6)), 4);
  EXPECT_FALSE(index.Contains("nul"));
  EXPECT_FALSE(index.Contains("CARD"));
  EXPECT_EQ(index.Find("card_999"), 1009);
  EXPECT_EQ(index.Size(), 1004u);
}

// Text keys added in bursts, with present keys among them, lookups in between and no room made
// beforehand, then cleared and moved: every answer as a std::map gives it.
TEST(KeyIndexTest, TextKeysMatchAMapWhateverTheOrderOfAddsAndLookups) {
  struct Case {
    const char* name;
    size_t reserve;
    int lookupEvery;  // 0: none until the end
    int pool;         // distinct keys drawn from; fewer than the adds gives present keys
    int adds;
  };
  const Case cases[] = {
      {"burst of new keys", 0, 0, 1 << 30, 5000},    {"reserved burst", 5000, 0, 1 << 30, 5000},
      {"present keys among them", 0, 0, 1500, 5000}, {"lookup after every add", 0, 1, 2500, 5000},
      {"lookup now and then", 64, 97, 4000, 5000},   {"mostly present keys", 0, 13, 300, 5000},
      {"many new keys", 0, 0, 1 << 30, 40000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::mt19937 random(7);  // NOLINT(cert-msc51-cpp): every run the same keys
    KeyIndex<std::string, int> index;
    std::map<std::string, int> model;
    index.Reserve(c.reserve);
    for (int round = 0; round < 2; ++round) {
      for (int i = 0; i < c.adds; ++i) {
        const std::string key = "k" + std::to_string(random() % static_cast<unsigned>(c.pool));
        ASSERT_EQ(index.TryAdd(key, i), model.try_emplace(key, i).second) << key;
        if (c.lookupEvery > 0 && i % c.lookupEvery == 0) {
          const std::string probe =
              "k" + std::to_string(random() % static_cast<unsigned>(c.pool) + (i % 2) * 100000);
          const auto it = model.find(probe);
          ASSERT_EQ(index.Find(probe), it == model.end() ? 0 : it->second) << probe;
        }
      }
      EXPECT_EQ(index.Size(), model.size());
      for (const auto& [key, value] : model) ASSERT_EQ(index.Find(key), value) << key;
      EXPECT_FALSE(index.Contains("absent"));
      for (const auto& [key, value] : model) ASSERT_FALSE(index.TryAdd(key, -1)) << key;
      EXPECT_EQ(index.Size(), model.size());
      // The second round starts from an index moved from and cleared, as a reload leaves it.
      const KeyIndex<std::string, int> kept = std::move(index);
      EXPECT_EQ(kept.Size(), model.size());
      index.Clear();  // NOLINT(bugprone-use-after-move): a moved-from index is what the round tests
      model.clear();
    }
  }
}

// Keys appended unchecked, with repeats of earlier keys among them, lookups in between and no
// room made beforehand: every key answers its first value, and the first repeat is named.
TEST(KeyIndexTest, AppendedKeysAnswerTheirFirstValueAndTheFirstRepeatIsNamed) {
  struct Case {
    const char* name;
    std::vector<int> repeatsAt;  // adds that repeat the key of add 3
    int lookupEvery;             // 0: none until the end
  };
  const Case cases[] = {
      {"no repeats", {}, 0},
      {"one repeat", {2500}, 0},
      {"repeats, the first named", {4000, 17, 2500}, 0},
      {"repeat found by a lookup", {17, 40}, 5},
      {"repeat right after its key", {4}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeyIndex<std::string, int> index;
    EXPECT_TRUE(index.TryAdd("checked", -1));
    std::map<std::string, int> model{{"checked", -1}};
    std::optional<int> firstRepeat;
    for (int i = 0; i < 5000; ++i) {
      const bool repeat = std::find(c.repeatsAt.begin(), c.repeatsAt.end(), i) != c.repeatsAt.end();
      const std::string key = repeat ? "key3" : "key" + std::to_string(i);
      if (repeat && (!firstRepeat || i < *firstRepeat)) firstRepeat = i;
      index.Append(key, i);
      model.try_emplace(key, i);
      if (c.lookupEvery > 0 && i % c.lookupEvery == 0) {
        ASSERT_EQ(index.Find("key3"), i >= 3 ? 3 : 0) << i;
      }
    }
    index.Append("checked", 9999);
    // Without a repeat of "key3", the first repeat is the checked key appended again.
    const auto duplicate = index.FirstDuplicate();
    ASSERT_TRUE(duplicate.has_value());
    EXPECT_EQ(duplicate->key, firstRepeat ? "key3" : "checked");
    EXPECT_EQ(duplicate->value, firstRepeat.value_or(9999));
    for (const auto& [key, value] : model) ASSERT_EQ(index.Find(key), value) << key;
    EXPECT_FALSE(index.TryAdd("key3", 1));
    EXPECT_TRUE(index.TryAdd("fresh", 1));
    index.Clear();
    EXPECT_FALSE(index.FirstDuplicate().has_value());
    EXPECT_FALSE(index.Contains("key3"));
  }
}

}  // namespace
}  // namespace KVL
