#pragma once
// UIGridItem: a simple pool of objects made from a template inside a grid. Growing takes kept
// objects first and makes new ones after; shrinking deactivates the last ones and keeps them for
// the next growth. The callbacks get the items they concern as a batch.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIWidget.h"

// One pooled object: its index, the object and a cached component.
class UIGridItemBase {
 public:
  int Index = 0;
  engine::Ref<engine::GameObject> m_Target;

  // The target's component of that type, fetched once and kept; none when it has none.
  template <class T>
  T* ItemComponent() {
    if (!mComponent && m_Target) mComponent = m_Target->GetComponent<T>();
    return dynamic_cast<T*>(mComponent.get());
  }

 private:
  engine::Ref<engine::Component> mComponent;
};

class UIGridItem : public engine::Behaviour {
  ENGINE_COMPONENT(UIGridItem, engine::Behaviour)

 public:
  using Items = std::vector<UIGridItemBase*>;
  using DelInitCallback = std::function<void(const Items& items)>;
  using DelUnInitCallback = std::function<void(const Items& items)>;
  using DelRefreshCallback = std::function<void(const Items& items)>;

  engine::Ref<UIWidget> m_Root;
  engine::Ref<UIGrid> m_Grid;
  engine::Ref<engine::GameObject> m_Template;

  ENGINE_OPTIONAL_REFS(m_Root, m_Grid, m_Template)

  UIGridItem() = default;
  // A copy carries the settings; the items belong to the original.
  UIGridItem(const UIGridItem& other);

  // Hides the template, then makes create_count items; the init callback is required.
  void Init(int createCount, DelInitCallback initCallback,
            DelUnInitCallback uninitCallback = nullptr,
            DelRefreshCallback refreshCallback = nullptr);
  // Grows or shrinks to count, then the refresh callback with the items in use and the layout.
  void Refresh(int count);
  void Refresh();
  // The uninit callback with the items in use, then with the kept ones; the objects stay.
  void UnInit();
  void SetShow(bool show);
  int Count() const { return static_cast<int>(mDataList.size()); }
  Items InUse() const;

 private:
  void Create(int count);
  void Remove(int count);

  DelInitCallback mInitCallback;
  DelUnInitCallback mUnInitCallback;
  DelRefreshCallback mRefreshCallback;
  std::vector<std::unique_ptr<UIGridItemBase>> mDataList;
  std::vector<std::unique_ptr<UIGridItemBase>> mNotUseDataList;
};
