// The intrusive list: order, counts, removal from the wrong list, and walks that remove items as
// they go (the item under the iterator, its neighbours, the head, everything), with nested walks.
#include "framework/media/widgets/JQLinkedList.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

struct Item : IJQLinkedListItem<Item> {
  explicit Item(char n) : name(n) {}
  char name;
};

std::string Names(const JQLinkedList<Item>& list) {
  std::string names;
  for (Item* i = list.Head(); i != nullptr; i = i->next()) names += i->name;
  return names;
}

class JQLinkedListTest : public ::testing::Test {
 protected:
  // a, b, c, d, e from the head (added in reverse).
  void SetUp() override {
    for (int i = 4; i >= 0; --i) list.Add(items[i]);
  }
  // Walks with an iterator, calling visit on each item; returns the visited names.
  std::string Walk(const std::function<void(Item&)>& visit) {
    std::string visited;
    auto& it = list.Begin();
    while (!it.Done()) {
      visited += it.Current()->name;
      visit(*it.Current());
      it.NextNoRemove();
    }
    list.End(it);
    return visited;
  }

  Item items[5] = {Item('a'), Item('b'), Item('c'), Item('d'), Item('e')};
  JQLinkedList<Item> list;
};

TEST_F(JQLinkedListTest, AddsAtTheHeadAndRemovesAnywhere) {
  EXPECT_EQ(Names(list), "abcde");
  EXPECT_EQ(list.Count(), 5);
  list.Remove(&items[0]);
  list.Remove(&items[2]);
  list.Remove(&items[4]);
  EXPECT_EQ(Names(list), "bd");
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(items[1].prev(), nullptr);
  EXPECT_EQ(items[3].next(), nullptr);
  EXPECT_EQ(items[3].prev(), &items[1]);
  list.Clear();
  EXPECT_TRUE(list.Empty());
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(items[1].owningList(), nullptr);
}

TEST_F(JQLinkedListTest, AnItemSitsInOneListOnly) {
  JQLinkedList<Item> other;
  other.Add(items[0]);  // already in `list`: refused
  EXPECT_TRUE(other.Empty());
  other.Remove(&items[1]);  // not in `other`: nothing happens
  list.Remove(nullptr);
  EXPECT_EQ(Names(list), "abcde");
  EXPECT_TRUE(list.Contains(items[1]));
  EXPECT_FALSE(other.Contains(items[1]));
}

TEST_F(JQLinkedListTest, RemovalsDuringAWalkSkipAndRepeatNothing) {
  struct Case {
    const char* what;
    char at;           // while visiting this item...
    const char* drop;  // ...remove these
    const char* visited;
    const char* left;
  };
  const Case cases[] = {
      {"the head under the iterator", 'a', "a", "abcde", "bcde"},
      {"an inner item under the iterator", 'c', "c", "abcde", "abde"},
      {"the last item under the iterator", 'e', "e", "abcde", "abcd"},
      {"the next item", 'b', "c", "abde", "abde"},
      {"the item under the iterator and the next", 'b', "bc", "abde", "ade"},
      {"an item already visited", 'd', "a", "abcde", "bcde"},
      {"everything", 'b', "abcde", "ab", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    list.Clear();
    for (int i = 4; i >= 0; --i) list.Add(items[i]);
    std::string visited = Walk([&](Item& item) {
      if (item.name != c.at) return;
      for (const char* d = c.drop; *d != '\0'; ++d) list.Remove(&items[*d - 'a']);
    });
    EXPECT_EQ(visited, c.visited);
    EXPECT_EQ(Names(list), c.left);
  }
}

TEST_F(JQLinkedListTest, NestedWalksAreFixedUpToo) {
  std::string inner;
  std::string outer = Walk([&](Item& item) {
    if (item.name != 'b') return;
    inner = Walk([&](Item& i) {
      if (i.name == 'b' || i.name == 'c') list.Remove(&i);
    });
  });
  EXPECT_EQ(outer, "abde");
  EXPECT_EQ(inner, "abcde");
  EXPECT_EQ(Names(list), "ade");
}

TEST_F(JQLinkedListTest, ItemsAddedDuringAWalkWaitForTheNextWalk) {
  Item f('f');
  std::string visited = Walk([&](Item& item) {
    if (item.name == 'c') list.Add(f);
  });
  EXPECT_EQ(visited, "abcde");
  EXPECT_EQ(Names(list), "fabcde");
  list.Remove(&f);  // the list does not outlive what it links
}

TEST_F(JQLinkedListTest, NextGivesTheIteratorBackAtTheEndAndIteratorsAreReused) {
  auto& first = list.Begin();
  std::string visited;
  while (!first.Done()) {
    visited += first.Current()->name;
    first.Next();
  }
  EXPECT_EQ(visited, "abcde");
  auto& second = list.Begin();
  EXPECT_EQ(&second, &first);  // the given-back iterator
  auto& third = list.Begin();
  EXPECT_NE(&third, &second);
  list.End(second);
  list.End(third);
  list.End(third);  // twice: ignored
  EXPECT_EQ(&list.Begin(), &third);
}

TEST_F(JQLinkedListTest, TheCursorMayRemoveTheCurrentItem) {
  std::string visited;
  for (list.Rewind(); list.Current() != nullptr; list.Advance()) {
    visited += list.Current()->name;
    if (list.Current()->name == 'b') list.Remove(list.Current());
    if (list.Current() == nullptr) continue;
    if (list.Current()->name == 'c') list.Remove(&items[3]);  // the remembered successor
  }
  EXPECT_EQ(visited, "abce");
  EXPECT_EQ(Names(list), "ace");
}

}  // namespace
