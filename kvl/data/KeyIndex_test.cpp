#include "kvl/data/KeyIndex.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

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

}  // namespace
}  // namespace KVL
