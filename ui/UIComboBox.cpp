/*
 * Runs a drop-down list: a top item shows the current choice and the others unfold from it. Init
 * fills the items from parallel lists and Open lays them out. A press arrives in OnSelectedItem,
 * which toggles the list for the top item and otherwise takes over the choice and closes. While a
 * smooth move runs, mIsAnimating blocks selection and deletion until OnOpenFinished clears it.
 * mComboBoxItems holds every item, its first mObjectItemCount entries are in use, and
 * mViewComboBoxItems holds those last laid out.
 */
#include "ui/UIComboBox.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/UIEventTrigger.h"
#include "kvl/data/Format.h"
#include "ui/SoundPort.h"

using engine::Vector3;

void UIComboBox::Init(int initKey, const std::vector<int>* keys,
                      const std::vector<std::string>* titles, const std::vector<AnyValue>* objlist,
                      bool dynamic_item, delegateComboBoxChangeCallback callbackChange,
                      delegateComboBoxDeletedCallback deleted,
                      std::function<void()> open_callback) {
  mCallBackChange = std::move(callbackChange);
  mCallbackDeleted = std::move(deleted);
  mOpenCallback = std::move(open_callback);
  mNowKey = initKey;
  if (m_ItemContainer) {
    if (dynamic_item) {
      // A dynamic container is sized by the titles, so null titles ask for no items.
      m_ItemContainer->Init(titles != nullptr ? static_cast<int>(titles->size()) : 0);
    } else {
      m_ItemContainer->Init();
    }
    mComboBoxItems = m_ItemContainer->ItemList();
  } else {
    mComboBoxItems = m_Items;
  }
  std::erase_if(mComboBoxItems, [](const engine::Ref<UIComboBoxItem>& item) { return !item; });
  // Without items the top item is left untouched; the callbacks and the key are already stored.
  if (mComboBoxItems.empty()) return;
  const int items = static_cast<int>(mComboBoxItems.size());
  // Without lists every item is in use with its own key and title.
  mObjectItemCount = items;
  if (keys != nullptr) mObjectItemCount = static_cast<int>(keys->size());
  // The object list outranks the keys for the count, and the number of items caps it. With 4
  // items, 5 keys and 3 objects, 3 items are in use and both warnings are logged.
  if (objlist != nullptr) mObjectItemCount = static_cast<int>(objlist->size());
  mObjectItemCount = std::min(mObjectItemCount, items);
  if (keys != nullptr && static_cast<int>(keys->size()) > items) {
    engine::Log::Warning(KVL::Format(
        "UIComboBox:Key Length is many (some missing). KVP:{0} != Item:{1}", keys->size(), items));
  }
  if (objlist != nullptr && static_cast<int>(objlist->size()) != items) {
    engine::Log::Warning(
        KVL::Format("UIComboBox:Object Length not matched(some missing). Obj:{0} != Item:{1}",
                    objlist->size(), items));
  }
  for (int i = 0; i < items; ++i) {
    UIComboBoxItem& item = *mComboBoxItems[static_cast<size_t>(i)];
    // A key list that is too short gives the items past its end the key -1; only a null list keeps
    // the items' own keys.
    const int key =
        keys != nullptr
            ? (i < static_cast<int>(keys->size()) ? (*keys)[static_cast<size_t>(i)] : -1)
            : item.Key;
    const std::string title = titles != nullptr ? (i < static_cast<int>(titles->size())
                                                       ? (*titles)[static_cast<size_t>(i)]
                                                       : std::string())
                                                : item.Title;
    AnyValue value = objlist != nullptr && i < static_cast<int>(objlist->size())
                         ? (*objlist)[static_cast<size_t>(i)]
                         : AnyValue();
    item.Init(*this, key, title, value);
    item.SetActive(false);
    // When several items share the initial key, each refreshes the top item in turn and the last
    // one has the final word.
    if (key == initKey) m_TopItem->TopRefresh(title, key, value);
  }
  // Placed after the loop so that it reads the top item's fields once a matching item has had its
  // turn; with no match the top item keeps its own.
  m_TopItem->Init(*this, m_TopItem->Key, m_TopItem->Title, m_TopItem->ItemObject);
  m_TopItem->m_IsTopItem = true;
  if (m_ColliderWidgetOnScreen) m_ColliderWidgetOnScreen->set_alpha(0.0f);
  for (engine::Ref<UIWidget>& widget : m_WidgetsWhenShow) {
    if (widget) widget->set_alpha(0.0f);
  }
}

void UIComboBox::SetupCatcher() {
  // The flag stops a second Close handler from being added on later opens. It is set only when
  // both widgets exist, so otherwise the next open tries again.
  if (mInitCollider || !m_Root || !m_ColliderWidgetOnScreen) return;
  mInitCollider = true;
  UIWidget& catcher = *m_ColliderWidgetOnScreen;
  UIEventTrigger* trigger = catcher.GetComponent<UIEventTrigger>();
  if (trigger == nullptr) trigger = &catcher.gameObject().AddComponent<UIEventTrigger>();
  // Close is bound by its name as text, so renaming the method must include this string.
  EventDelegate::Add(trigger->onClick, EventDelegate(this, "Close"));
  if (catcher.GetComponent<engine::BoxCollider>() == nullptr)
    catcher.gameObject().AddComponent<engine::BoxCollider>();
  catcher.transform().set_position(m_Root->transform().position());
  catcher.SetDimensions(m_Root->width(), m_Root->height());
  catcher.autoResizeBoxCollider = true;
  catcher.ResizeCollider();
}

void UIComboBox::Open(bool bOpen, bool immediate) {
  // Asking for the current state does nothing, so no callback or layout runs twice.
  if (bOpen == mIsOpen) return;
  mIsOpen = bOpen;
  const bool smooth = m_SmoothOpen && !immediate;
  if (bOpen) {
    // Rebuilt only on opening; closing walks the same list, so exactly the items that were
    // unfolded fold back.
    mViewComboBoxItems.clear();
    for (int i = 0; i < mObjectItemCount && i < static_cast<int>(mComboBoxItems.size()); ++i) {
      engine::Ref<UIComboBoxItem>& item = mComboBoxItems[static_cast<size_t>(i)];
      if (!item) continue;
      if (m_bNotViewSameTopItem && item->Key == mNowKey) continue;
      mViewComboBoxItems.push_back(item);
    }
  }
  const float a = m_Direction == eComboDirection::Below ? -1.0f : 1.0f;
  const float columnSign = m_ColumnDir == eComboColumnDirection::Left ? -1.0f : 1.0f;
  const Vector3 start = m_TopItem->transform().localPosition();
  const float topHeight = m_TopItem->GetHeight();
  // y starts at the top item's edge and sum at 0. Going down from 0 with a top height of 40, item
  // height 30 and spacing 2, y starts at -20, the centres are at -37 and -69, and sum ends at 64.
  float y = start.y + a * (topHeight * 0.5f);
  float sum = 0.0f, rowWidth = 0.0f, widest = 0.0f, rowX = start.x, rowY = y;
  const int columns = std::max(1, m_ColumnCount);
  const int shown = static_cast<int>(mViewComboBoxItems.size());
  // Raised before any item moves, so that a finish callback always comes after it and can lower
  // it.
  if (smooth && shown > 0) mIsAnimating = true;
  // The finish callback may run after the combo box is gone, so it holds a checked reference
  // instead of this.
  engine::Ref<UIComboBox> self(this);
  auto finished = [self] {
    if (self) self->OnOpenFinished();
  };
  for (int i = 0; i < shown; ++i) {
    UIComboBoxItem& item = *mViewComboBoxItems[static_cast<size_t>(i)];
    const float delay = m_SmoothDelay * static_cast<float>(i);
    if (!bOpen) {
      // Closing sends the items back to the top item's position, and the first item carries the
      // finish callback; on opening the last one does.
      item.Open(start, delay, m_SmoothStrength, smooth,
                i == 0 ? std::function<void()>(finished) : nullptr, true);
      continue;
    }
    const float h = item.GetHeight();
    const float w = item.GetWidth();
    Vector3 target(start.x, 0.0f, start.z);
    if (columns == 1 || i % columns == 0) {
      // Starts a new row at the far edge of the rows so far, which sum measures. Only the first
      // item of a row adds to sum, so its height counts for the whole row.
      if (columns > 1 && i >= columns) y = start.y + a * (sum + topHeight * 0.5f);
      y += a * (m_ItemSpace + h * 0.5f);
      sum += m_ItemSpace + h * 0.5f;
      rowX = start.x;
      rowY = y;
      target = {rowX, rowY, start.z};
      y += a * h * 0.5f;
      sum += h * 0.5f;
      rowWidth = w;
    } else {
      // Further columns step sideways by the item's own width: with width 100 to the right, the
      // offsets are 0, 100 and 200, and the row is 300 wide.
      rowX += columnSign * w;
      rowWidth += w;
      target = {rowX, rowY, start.z};
    }
    widest = std::max(widest, rowWidth);
    item.SetActive(true);
    // Items ignore clicks while they unfold; OnOpenFinished turns clicks on.
    item.SetClickEnable(false);
    item.Open(target, delay, m_SmoothStrength, smooth,
              i == shown - 1 ? std::function<void()>(finished) : nullptr, false);
  }
  // With nothing to show there is no item to carry the callback, so the finish step is called
  // directly.
  if (shown == 0) OnOpenFinished();
  if (bOpen) SetupCatcher();
  if (m_ColliderWidgetOnScreen) m_ColliderWidgetOnScreen->set_alpha(bOpen ? 1.0f : 0.0f);
  for (engine::Ref<UIWidget>& widget : m_WidgetsWhenShow) {
    if (!widget) continue;
    widget->set_alpha(bOpen ? 1.0f : 0.0f);
    if (bOpen && m_WidgetStretch) {
      // The background is as wide as the widest row plus its margin. Its height adds two spacings
      // to sum, so 64 with spacing 2 gives 68.
      widget->SetDimensions(static_cast<int>(widest) + m_WidgetWidthPlus,
                            static_cast<int>(sum + 2.0f * m_ItemSpace));
    }
  }
}

void UIComboBox::OnOpenFinished() {
  mIsAnimating = false;
  // After a close the items stay unclickable.
  if (!mIsOpen) return;
  for (engine::Ref<UIComboBoxItem>& item : mViewComboBoxItems) {
    if (item) item->SetClickEnable(true);
  }
}

void UIComboBox::OnSelectedItem(UIComboBoxItem& item, bool is_play_sound, bool run_change_callback,
                                bool is_force) {
  // A running animation drops even a forced change, while a disabled box still accepts a forced
  // one.
  if (mIsAnimating) return;
  if (mIsDisable && !is_force) return;
  if (&item != m_TopItem.get()) {
    if (is_play_sound && !mItemSound.empty()) SoundPort::Get().PlayOneShot(mItemSound);
    m_TopItem->TopRefresh(item.Title, item.Key, item.ItemObject);
    mNowKey = item.Key;
    // The change callback runs after the new choice is stored but before the list closes. It is
    // also called when the same key is picked again.
    if (run_change_callback && mCallBackChange) mCallBackChange(item.Key, is_force);
    Close();
    return;
  }
  if (is_play_sound && !mTopItemSound.empty()) SoundPort::Get().PlayOneShot(mTopItemSound);
  // Read before Open flips the state, so that the open callback runs only when this press opened
  // the list.
  const bool wasClosed = !mIsOpen;
  Open(!mIsOpen, false);
  if (wasClosed && mOpenCallback) mOpenCallback();
}

// Changes the choice from code, without sound, to the first item in use that has the key. An
// unknown key changes nothing.
void UIComboBox::OnForceChange(int key, bool run_change_callback) {
  for (int i = 0; i < mObjectItemCount && i < static_cast<int>(mComboBoxItems.size()); ++i) {
    engine::Ref<UIComboBoxItem>& item = mComboBoxItems[static_cast<size_t>(i)];
    if (item && item->Key == key) {
      OnSelectedItem(*item, false, run_change_callback, true);
      return;
    }
  }
}

void UIComboBox::OnDeletedItem(UIComboBoxItem& item, bool is_play_sound) {
  // The top item only mirrors a choice, so it cannot be deleted itself.
  if (mIsAnimating || &item == m_TopItem.get()) return;
  if (is_play_sound && !mItemSound.empty()) SoundPort::Get().PlayOneShot(mItemSound);
  const int key = item.Key;
  // Deleting the current choice moves it to the first other item in use (none: no choice);
  // deleting another item leaves the choice as it is.
  if (key == m_TopItem->Key) {
    UIComboBoxItem* next = nullptr;
    for (int i = 0; i < mObjectItemCount && i < static_cast<int>(mComboBoxItems.size()); ++i) {
      UIComboBoxItem* candidate = mComboBoxItems[static_cast<size_t>(i)].get();
      if (candidate != nullptr && candidate != &item) {
        next = candidate;
        break;
      }
    }
    if (next != nullptr) {
      m_TopItem->TopRefresh(next->Title, next->Key, next->ItemObject);
      mNowKey = next->Key;
    } else {
      // Key -1 with an empty title stands for no choice.
      m_TopItem->TopRefresh("", -1, AnyValue());
      mNowKey = -1;
    }
  }
  // Folds the list without animation before the owner hears the key. The change callback is not
  // called, even if the choice has moved.
  Open(false, true);
  if (mCallbackDeleted) mCallbackDeleted(key);
}

// Adds up the items in use as a single column, whatever the column count: three items of height 30
// with spacing 2 give 96.
float UIComboBox::GetItemsHeight() const {
  float height = 0.0f;
  for (int i = 0; i < mObjectItemCount && i < static_cast<int>(mComboBoxItems.size()); ++i) {
    if (const engine::Ref<UIComboBoxItem>& item = mComboBoxItems[static_cast<size_t>(i)])
      height += m_ItemSpace + item->GetHeight();
  }
  return height;
}

void UIComboBox::UnInit() {
  mTopItemSound.clear();
  mItemSound.clear();
  mViewComboBoxItems.clear();
  // The items are released before their container, and the view list that refers to them is
  // emptied first.
  for (engine::Ref<UIComboBoxItem>& item : mComboBoxItems) {
    if (item) item->UnInit();
  }
  if (m_ItemContainer) m_ItemContainer->UnInit();
}
