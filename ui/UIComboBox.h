#pragma once
// UIComboBox: the drop-down chooser. The top item shows the current choice; touching it opens a
// column (or grid) of items that slide out from under it with a staggered spring; touching an item
// selects it and closes the box; a full-area catcher closes it when the player touches elsewhere.
// While it moves, selections and deletions are ignored.
//
//   box.Init(initKey, &keys, &titles, nullptr, [](int key, bool forced) { Sort(key); }, nullptr);
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIWidget.h"
#include "framework/core/AnyValue.h"
#include "ui/UIComboBoxItem.h"
#include "ui/UIComboBoxItemContainer.h"

class UIComboBox : public engine::Behaviour {
  ENGINE_COMPONENT(UIComboBox, engine::Behaviour)

 public:
  enum class eComboDirection { Above = 0, Below = 1 };
  enum class eComboColumnDirection { Right = 0, Left = 1 };
  using delegateComboBoxChangeCallback = std::function<void(int key, bool is_force)>;
  using delegateComboBoxDeletedCallback = std::function<void(int key)>;

  engine::Ref<UIComboBoxItem> m_TopItem;
  engine::Ref<UIComboBoxItemContainer> m_ItemContainer;  // optional
  std::vector<engine::Ref<UIComboBoxItem>> m_Items;      // without a container
  float m_ItemSpace = 0.0f;
  int m_ColumnCount = 1;  // below 1: one column
  eComboColumnDirection m_ColumnDir = eComboColumnDirection::Right;
  bool m_WidgetStretch = false;
  int m_WidgetWidthPlus = 0;
  eComboDirection m_Direction = eComboDirection::Below;
  bool m_SmoothOpen = true;
  float m_SmoothStrength = 12.0f;
  float m_SmoothDelay = 0.03f;  // seconds added per item
  bool m_bNotViewSameTopItem = true;
  std::vector<engine::Ref<UIWidget>> m_WidgetsWhenShow;
  engine::Ref<UIWidget> m_Root;                    // the area the catcher covers
  engine::Ref<UIWidget> m_ColliderWidgetOnScreen;  // the catcher

  ENGINE_REFS(m_TopItem)
  ENGINE_OPTIONAL_REFS(m_ItemContainer, m_Items, m_WidgetsWhenShow, m_Root,
                       m_ColliderWidgetOnScreen, mComboBoxItems, mViewComboBoxItems)
  ENGINE_METHODS(Close)

  // Lists of keys, titles and values are optional (none: the items keep their own); an item past
  // the keys gets key -1, past the titles an empty title.
  void Init(int initKey, const std::vector<int>* keys, const std::vector<std::string>* titles,
            const std::vector<AnyValue>* objlist, bool dynamic_item,
            delegateComboBoxChangeCallback callbackChange, delegateComboBoxDeletedCallback deleted,
            std::function<void()> open_callback);
  void Init(int initKey, const std::vector<int>* keys, const std::vector<std::string>* titles,
            const std::vector<AnyValue>* objlist, delegateComboBoxChangeCallback callbackChange,
            std::function<void()> open_callback) {
    Init(initKey, keys, titles, objlist, false, std::move(callbackChange), nullptr,
         std::move(open_callback));
  }
  void Init(delegateComboBoxChangeCallback callbackChange) {
    Init(0, nullptr, nullptr, nullptr, std::move(callbackChange), nullptr);
  }

  void Open(bool bOpen, bool immediate);
  void Close() { Open(false, false); }
  // Selects, forced and silently, the first item in use with that key; nothing when none has it.
  void OnForceChange(int key, bool run_change_callback);
  void OnSelectedItem(UIComboBoxItem& item, bool is_play_sound, bool run_change_callback,
                      bool is_force);
  void OnDeletedItem(UIComboBoxItem& item, bool is_play_sound);
  float GetItemsHeight() const;
  void UnInit();

  int NowKey() const { return mNowKey; }
  bool IsOpen() const { return mIsOpen; }
  bool IsAnimating() const { return mIsAnimating; }
  bool IsDisable() const { return mIsDisable; }
  void set_IsDisable(bool disable) { mIsDisable = disable; }
  void set_TopItemSound(std::string sound) { mTopItemSound = std::move(sound); }
  void set_ItemSound(std::string sound) { mItemSound = std::move(sound); }
  const std::vector<engine::Ref<UIComboBoxItem>>& ComboBoxItems() const { return mComboBoxItems; }
  // The items the last opening showed.
  const std::vector<engine::Ref<UIComboBoxItem>>& ViewComboBoxItems() const {
    return mViewComboBoxItems;
  }

 private:
  void OnOpenFinished();
  void SetupCatcher();

  std::vector<engine::Ref<UIComboBoxItem>> mComboBoxItems;
  std::vector<engine::Ref<UIComboBoxItem>> mViewComboBoxItems;
  bool mIsOpen = false;
  bool mIsAnimating = false;
  int mNowKey = -1;
  delegateComboBoxChangeCallback mCallBackChange;
  delegateComboBoxDeletedCallback mCallbackDeleted;
  std::function<void()> mOpenCallback;
  std::string mTopItemSound;
  std::string mItemSound;
  bool mInitCollider = false;
  int mObjectItemCount = 0;
  bool mIsDisable = false;
};
