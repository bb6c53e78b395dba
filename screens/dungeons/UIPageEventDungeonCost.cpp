/*
 * Shows the cost of entering an event dungeon as a row of reward items taken from a pool. Init
 * hides the template and builds the pool on it; Setup for an entrance returns the earlier items
 * through Clear, then takes one item for each cost and names it so that the table sorts it into
 * place. UnInit drops the pool, so Init has to run again before more items can be taken.
 */
#include "screens/dungeons/UIPageEventDungeonCost.h"

#include <utility>

#include "data/GameCalculator.h"
#include "engine/assets/Instantiate.h"
#include "kvl/data/Format.h"

void UIPageEventDungeonCost::Init() {
  m_CostItem->Init(nullptr);
  // The pool's callback holds a reference it can test instead of a plain this, so a copy asked for
  // after the component is gone yields null.
  engine::Ref<UIPageEventDungeonCost> self(this);
  mRewardPoolData = std::make_shared<WQX_ComponentPool<UIRewardListItem>>(
      &m_CostItem->gameObject(), [self](engine::GameObject* source) -> engine::GameObject* {
        if (source == nullptr || !self) return nullptr;
        // The copy is made active and initialised empty; the template goes back to hidden.
        source->SetActive(true);
        engine::GameObject& copy = engine::Instantiate(*source, &self->m_Table->transform());
        source->SetActive(false);
        copy.SetActive(true);
        if (auto* item = copy.GetComponent<UIRewardListItem>()) item->Init(nullptr);
        return &copy;
      });
  m_CostItem->gameObject().SetActive(false);
}

std::vector<std::string> UIPageEventDungeonCost::ItemNames(
    const CS_EventDungeonEntranceData& entrance) {
  std::vector<std::string> names;
  const bool point = entrance.point_type != ePOINT_TYPE::None;
  const int paid =
      entrance.paid_gameitem_list ? static_cast<int>(entrance.paid_gameitem_list->size()) : 0;
  // With a point cost and two paid items the names are "12", "02", "03", which sort to 02, 03, 12.
  // The point alone is "01". Text order holds while the names have two digits, up to 89 paid
  // items.
  if (point) names.push_back(paid > 0 ? KVL::Format("{0:00}", paid + 10) : std::string("01"));
  for (int i = 0; i < paid; ++i) names.push_back(KVL::Format("{0:00}", i + 1 + (point ? 1 : 0)));
  return names;
}

// Null when there is no pool or it yields nothing. A taken item is recorded so that Clear can give
// it back.
UIRewardListItem* UIPageEventDungeonCost::Take(const std::string& name) {
  UIRewardListItem* item = mRewardPoolData ? mRewardPoolData->POP() : nullptr;
  if (item == nullptr) return nullptr;
  item->gameObject().SetActive(true);
  item->gameObject().set_name(name);
  mCostRewardListItem.emplace_back(item);
  return item;
}

void UIPageEventDungeonCost::Setup(const CS_EventDungeonEntranceData& entrance) {
  Clear();
  m_CostName->SetText("PAGE_EventDungeon_EnergyCost");
  m_Table->padding.x = 2;
  const std::vector<std::string> names = ItemNames(entrance);
  std::size_t next = 0;
  if (entrance.point_type != ePOINT_TYPE::None) {
    m_CostName->gameObject().SetActive(true);
    // The name index advances even when no item comes back, so later items keep their own names.
    if (UIRewardListItem* item = Take(names[next++])) {
      item->Setup(GameCalculator::Point2Reward(entrance.point_type), 0, entrance.point);
    }
    m_CostText->gameObject().SetActive(true);
    m_CostText->set_text(std::to_string(entrance.point));
  }
  if (entrance.paid_gameitem_list) {
    for (const CS_PaidGameItemData& paid : *entrance.paid_gameitem_list) {
      m_CostName->gameObject().SetActive(true);
      if (UIRewardListItem* item = Take(names[next++]))
        item->Setup(eREWARD_TYPE::GameItem, paid.item_idn, paid.item_count);
    }
  }
  m_Table->Reposition();
}

void UIPageEventDungeonCost::Setup(const std::string& name_key, eREWARD_TYPE reward_type, int value,
                                   int count) {
  m_CostName->SetText(name_key);
  m_CostItem->Setup(reward_type, value, count);
  m_Table->Reposition();
}

void UIPageEventDungeonCost::Clear() {
  for (auto& item : mCostRewardListItem) {
    if (UIRewardListItem* i = item.get(); i != nullptr && mRewardPoolData)
      mRewardPoolData->Release(i);
  }
  mCostRewardListItem.clear();
  // Both labels start hidden; Setup turns them on only for a cost that exists, so a free entry
  // shows neither.
  m_CostName->gameObject().SetActive(false);
  m_CostText->gameObject().SetActive(false);
}

void UIPageEventDungeonCost::UnInit() {
  m_CostItem->UnInit();
  // Has to come before the pool is reset, because Clear can hand items back only while the pool
  // exists.
  Clear();
  if (mRewardPoolData) {
    mRewardPoolData->Destroy([](UIRewardListItem& item) { item.UnInit(); });
    mRewardPoolData.reset();
  }
}
