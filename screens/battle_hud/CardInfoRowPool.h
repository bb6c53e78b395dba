#pragma once
// CardInfoRowPool: the rows of a card info list: the template first, then copies made beside it
// when more are needed. Released rows stay for the next card; only the copies are destroyed.
#include <cstddef>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/YarrowTools.h"

template <class Row>
class CardInfoRowPool {
 public:
  void Init(Row* source, int capacity) {
    mSource = source;
    mRows.clear();
    mUsed = 0;
    if (mSource == nullptr) return;
    mSource->gameObject().SetActive(false);
    mRows.push_back(mSource);
    while (static_cast<int>(mRows.size()) < capacity && Make() != nullptr) {
    }
  }
  // A free row (made when none is left); null without a template.
  Row* Take() {
    if (mUsed == mRows.size() && Make() == nullptr) return nullptr;
    return mRows[mUsed++];
  }
  // Every row free again; the caller has cleared them.
  void ReleaseAll() { mUsed = 0; }
  void Destroy() {
    for (std::size_t i = 1; i < mRows.size(); ++i) YarrowTools::Destroy(&mRows[i]->gameObject());
    mRows.clear();
    mUsed = 0;
    mSource = nullptr;
  }
  std::size_t Size() const { return mRows.size(); }

 private:
  Row* Make() {
    if (mSource == nullptr) return nullptr;
    engine::Transform* parent = mSource->transform().parent();
    engine::GameObject* copy = YarrowTools::AddChild(
        parent != nullptr ? &parent->gameObject() : nullptr, &mSource->gameObject());
    if (copy == nullptr) return nullptr;
    copy->transform().set_localScale(mSource->transform().localScale());
    Row* row = copy->GetComponent<Row>();
    if (row == nullptr) {
      YarrowTools::Destroy(copy);
      return nullptr;
    }
    mRows.push_back(row);
    return row;
  }

  Row* mSource = nullptr;
  std::vector<Row*> mRows;
  std::size_t mUsed = 0;
};
