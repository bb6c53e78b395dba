#pragma once
// WQX_GameObjectPool: idle copies of one template scene object, oldest first, made by the caller's
// factory. The pool keeps only the idle ones and does not track what it handed out. Idle objects
// destroyed elsewhere count as missing and are skipped.
#include <deque>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class WQX_GameObjectPool {
 public:
  using delegateNeedInstantiate = std::function<engine::GameObject*(engine::GameObject* prefab)>;

  // With a default size of 1 or more, makes and releases that many objects at once.
  WQX_GameObjectPool(engine::GameObject* prefab, delegateNeedInstantiate factory, int defaultSize);
  WQX_GameObjectPool(engine::GameObject* prefab, delegateNeedInstantiate factory);
  explicit WQX_GameObjectPool(delegateNeedInstantiate factory);

  void SetPrefab(engine::GameObject* prefab) { mPrefab = prefab; }
  // count times: a new object from the factory, released into the pool.
  void CreatObject(int count);

  // The oldest idle object, else a new one from the factory, else null; its active state is left
  // as it is.
  engine::GameObject* POP();
  // Deactivate the object and queue it.
  void Release(engine::GameObject* object);
  void Add(engine::GameObject* object) { Release(object); }
  // Queues the object as it is.
  void PUSH(engine::GameObject* object);
  int GetQueueSize() const { return static_cast<int>(mQueue.size()); }
  // Destroys every idle object that still exists and forgets the template.
  void Destroy();

 private:
  engine::GameObject* Make();

  std::deque<engine::Ref<engine::GameObject>> mQueue;
  engine::Ref<engine::GameObject> mPrefab;
  delegateNeedInstantiate mInstantiateCallback;
};
