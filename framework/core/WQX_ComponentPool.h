#pragma once
// WQX_ComponentPool<CType>: idle copies of one template scene object, handed out and taken back as
// their CType component. The caller's factory makes each copy from the template (placing and
// initialising it); the pool keeps only the idle ones, oldest first, and does not track what it
// handed out. Idle copies destroyed elsewhere count as missing and are skipped.
#include <deque>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

template <class CType>
class WQX_ComponentPool {
 public:
  // Given the template, returns a new scene object that carries a CType.
  using delegateNeedInstantiate = std::function<engine::GameObject*(engine::GameObject* source)>;
  using delegatePreDestroy = std::function<void(CType& item)>;

  // With a default size of 1 or more, makes and releases that many items at once.
  WQX_ComponentPool(engine::GameObject* source, delegateNeedInstantiate factory,
                    int defaultSize = 0)
      : mSourceObject(source), mInstantiateCallback(std::move(factory)) {
    Fill(defaultSize);
  }

  // Makes and releases size items; nothing without a template or a factory.
  void MakePool(int size) {
    if (!mSourceObject) return;
    Fill(size);
  }

  // The oldest idle item, else a new one from the factory, else null. Its active state is left
  // as it is: idle items are inactive, new ones as the factory left them.
  CType* POP() {
    while (!mQueue.empty()) {
      engine::Ref<CType> item = std::move(mQueue.front());
      mQueue.pop_front();
      if (item) return item.get();
    }
    return Make();
  }

  // Deactivates the item's object and queues it (a second release queues it twice).
  void Release(CType* item) {
    if (item == nullptr) return;
    item->gameObject().SetActive(false);
    mQueue.emplace_back(item);
  }
  // Queues the item as it is.
  void PUSH(CType* item) {
    if (item != nullptr) mQueue.emplace_back(item);
  }

  int GetQueueSize() const { return static_cast<int>(mQueue.size()); }

  // Destroys every idle item whose object still exists, after handing it to preDestroy, and forgets
  // the template. Items handed out are not touched.
  void Destroy(const delegatePreDestroy& preDestroy = nullptr) {
    std::deque<engine::Ref<CType>> idle = std::move(mQueue);
    mQueue.clear();
    for (engine::Ref<CType>& item : idle) {
      if (!item) continue;
      if (preDestroy) preDestroy(*item);
      if (item) engine::Destroy(&item->gameObject());
    }
    mSourceObject = nullptr;
  }

 private:
  void Fill(int size) {
    if (!mInstantiateCallback) return;
    for (int i = 0; i < size; ++i) Release(Make());
  }
  CType* Make() {
    if (!mInstantiateCallback) return nullptr;
    engine::GameObject* made = mInstantiateCallback(mSourceObject.get());
    return made != nullptr ? made->GetComponent<CType>() : nullptr;
  }

  std::deque<engine::Ref<CType>> mQueue;
  engine::Ref<engine::GameObject> mSourceObject;
  delegateNeedInstantiate mInstantiateCallback;
};
