/*
 * Keeps two lists of pooled items, those in use and those kept for later, and moves items between
 * them as the wanted count changes. Init stores the callbacks before Create runs, because Create
 * reports its batch through them. Refresh then resizes the pool, lets the callback fill the items
 * and lays out the grid last.
 */
#include "ui/UIGridItem.h"

#include "engine/core/Log.h"
#include "engine/ui/YarrowTools.h"
#include "kvl/data/Format.h"

// Both lists and all three callbacks start empty in the copy, so it needs its own Init before it
// can report items.
UIGridItem::UIGridItem(const UIGridItem& other)
    : engine::Behaviour(other),
      m_Root(other.m_Root),
      m_Grid(other.m_Grid),
      m_Template(other.m_Template) {}

UIGridItem::Items UIGridItem::InUse() const {
  Items items;
  for (const auto& item : mDataList) items.push_back(item.get());
  return items;
}

void UIGridItem::Init(int createCount, DelInitCallback initCallback,
                      DelUnInitCallback uninitCallback, DelRefreshCallback refreshCallback) {
  if (!initCallback) {
    engine::Log::Error("UIGridItem.Init: an init callback is required");
    return;
  }
  if (m_Template) m_Template->SetActive(false);
  mInitCallback = std::move(initCallback);
  mUnInitCallback = std::move(uninitCallback);
  mRefreshCallback = std::move(refreshCallback);
  Create(createCount);
}

void UIGridItem::Create(int count) {
  if (count <= 0) return;
  Items batch;
  for (int i = 0; i < count; ++i) {
    std::unique_ptr<UIGridItemBase> item;
    if (!mNotUseDataList.empty()) {
      item = std::move(mNotUseDataList.front());
      mNotUseDataList.erase(mNotUseDataList.begin());
    } else {
      // A kept item comes back without the template or the grid; only a new one needs both.
      // Stopping here still reports the items gathered so far.
      if (!m_Template || !m_Grid) break;
      item = std::make_unique<UIGridItemBase>();
      item->m_Target = YarrowTools::AddChild(&m_Grid->gameObject(), m_Template.get());
    }
    // Count() is read before the item joins the list, so the index equals its position: with one
    // item in use, the next gets index 1 and the name "001".
    item->Index = Count();
    if (item->m_Target) {
      item->m_Target->SetActive(true);
      item->m_Target->set_name(KVL::Format("{0:00#}", item->Index));
    }
    batch.push_back(item.get());
    mDataList.push_back(std::move(item));
  }
  // The batch mixes reused and new items, so the callback can meet the same object more than once.
  if (!batch.empty() && mInitCallback) mInitCallback(batch);
}

void UIGridItem::Remove(int count) {
  if (count < 1 || count > Count()) return;
  // The tail moves in order: going from 3 to 1 keeps items 1 and 2, and Create takes item 1 back
  // first.
  for (auto it = mDataList.end() - count; it != mDataList.end(); ++it) {
    if ((*it)->m_Target) (*it)->m_Target->SetActive(false);
    mNotUseDataList.push_back(std::move(*it));
  }
  // These slots hold only moved-out null pointers by now, and InUse must not see them.
  mDataList.erase(mDataList.end() - count, mDataList.end());
}

void UIGridItem::Refresh(int count) {
  if (count < Count()) {
    Remove(Count() - count);
  } else if (count > Count()) {
    Create(count - Count());
  }
  Refresh();
}

void UIGridItem::Refresh() {
  // The callback comes before the layout, so changes it makes to the items are there when the grid
  // repositions.
  if (mRefreshCallback) mRefreshCallback(InUse());
  if (m_Grid) m_Grid->Reposition();
}

void UIGridItem::UnInit() {
  if (mUnInitCallback) {
    mUnInitCallback(InUse());
    Items kept;
    for (const auto& item : mNotUseDataList) kept.push_back(item.get());
    mUnInitCallback(kept);
  }
  // This frees the item records, so pointers from InUse or an earlier batch are invalid from here
  // on.
  mDataList.clear();
  mNotUseDataList.clear();
}

void UIGridItem::SetShow(bool show) {
  if (m_Root) m_Root->set_alpha(show ? 1.0f : 0.0f);
}
