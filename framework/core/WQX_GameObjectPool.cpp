#include "framework/core/WQX_GameObjectPool.h"

WQX_GameObjectPool::WQX_GameObjectPool(engine::GameObject* prefab, delegateNeedInstantiate factory,
                                       int defaultSize)
    : WQX_GameObjectPool(prefab, std::move(factory)) {
  if (mInstantiateCallback) CreatObject(defaultSize);
}

WQX_GameObjectPool::WQX_GameObjectPool(engine::GameObject* prefab, delegateNeedInstantiate factory)
    : mPrefab(prefab), mInstantiateCallback(std::move(factory)) {}

WQX_GameObjectPool::WQX_GameObjectPool(delegateNeedInstantiate factory)
    : mInstantiateCallback(std::move(factory)) {}

void WQX_GameObjectPool::CreatObject(int count) {
  if (!mInstantiateCallback) return;
  for (int i = 0; i < count; ++i) Release(Make());
}

engine::GameObject* WQX_GameObjectPool::POP() {
  while (!mQueue.empty()) {
    engine::Ref<engine::GameObject> object = std::move(mQueue.front());
    mQueue.pop_front();
    if (object) return object.get();
  }
  return Make();
}

void WQX_GameObjectPool::Release(engine::GameObject* object) {
  if (object == nullptr) return;
  object->SetActive(false);
  mQueue.emplace_back(object);
}

void WQX_GameObjectPool::PUSH(engine::GameObject* object) {
  if (object != nullptr) mQueue.emplace_back(object);
}

void WQX_GameObjectPool::Destroy() {
  std::deque<engine::Ref<engine::GameObject>> idle = std::move(mQueue);
  mQueue.clear();
  for (engine::Ref<engine::GameObject>& object : idle) {
    if (object) engine::Destroy(object.get());
  }
  mPrefab = nullptr;
}

engine::GameObject* WQX_GameObjectPool::Make() {
  return mInstantiateCallback ? mInstantiateCallback(mPrefab.get()) : nullptr;
}
