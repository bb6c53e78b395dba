#include "screens/cards/UIPopupCardDetailEquipmentList.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace {

using Order = UIPopupCardDetailEquipmentList::eEquipmentOrderBy;
using S = eEQUIP_SOCKET_TYPE;

struct Item {
  int32_t idn;
  S socket;
  int grade;
  int level;
  int32_t expand;  // < 0: an individual item
};

std::vector<int32_t> Sorted(const std::vector<Item>& items, Order order, bool descending,
                            int card_level) {
  std::deque<EquipmentInfo> rows;
  std::vector<EquipmentPairDataInfo> pairs;
  for (const Item& item : items) {
    EquipmentInfo& row = rows.emplace_back();
    row.IDN = item.idn;
    row.SocketType = item.socket;
    row.Grade = item.grade;
    row.Level = item.level;
    EquipmentPairDataInfo pair;
    pair.m_Item.idn = item.idn;
    pair.m_ExpandIDN = item.expand;
    pair.m_Info = &row;
    pairs.push_back(pair);
  }
  UIPopupCardDetailEquipmentList::Sort(pairs, order, descending, card_level);
  std::vector<int32_t> idns;
  for (const auto& pair : pairs) idns.push_back(pair.m_Item.idn);
  return idns;
}

// The card is level 10; item 5 needs level 20.
TEST(CardDetailEquipmentSort, EachOrderAndDirectionSortsByItsKeys) {
  const std::vector<Item> items = {
      {1, S::Armor, 2, 1, 0},     {2, S::Weapon, 2, 1, 0},  {3, S::Weapon, 2, 1, -7},
      {4, S::Accessary, 3, 1, 0}, {5, S::Weapon, 4, 20, 0}, {6, S::Weapon, 1, 1, 0},
  };
  struct Case {
    Order order;
    bool descending;
    std::vector<int32_t> idns;
  };
  const Case cases[] = {
      // locked last; grade high first; socket low first; individual first; idn high first
      {Order::All, true, {4, 3, 2, 1, 6, 5}},
      // locked last; grade low first; socket low first; stackable first
      {Order::All, false, {6, 2, 3, 1, 4, 5}},
      // weapons first; locked last; grade high first; individual first
      {Order::Weapon, true, {3, 2, 6, 5, 4, 1}},
      // weapons first; locked first; grade low first; stackable first
      {Order::Weapon, false, {5, 6, 2, 3, 1, 4}},
      {Order::Armor, true, {1, 4, 3, 2, 6, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.order) * 10 + c.descending);
    EXPECT_EQ(Sorted(items, c.order, c.descending, 10), c.idns);
  }
}

}  // namespace
