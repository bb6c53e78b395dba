#pragma once
// JQLinkedList<T>: an intrusive doubly linked list of items that carry their own links (T derives
// from IJQLinkedListItem<T>), with iterators that survive the removal of the item they stand on.
// The list owns neither its items nor their memory; it only links them. An item sits in at most one
// list at a time, and the list it sits in is known, so removing an item from a list that does not
// hold it does nothing.
//
// Walking while items are removed: an iterator standing on a removed item is moved to the item's
// successor and told that it has already advanced, so its next step lands on that successor; no
// item is skipped or visited twice. Items added during a walk go to the head and are not visited by
// walks already under way. The list's own cursor (Rewind / Advance) remembers the successor of its
// current item and is fixed up the same way.
//
// Iterators are handed out by Begin and given back by End (or by Next when it runs off the end);
// given-back iterators are reused, so a steady walk allocates nothing.
#include <cstdint>
#include <deque>
#include <vector>

template <class T>
class JQLinkedList;

// The links an item needs to sit in a JQLinkedList<T>.
template <class T>
class IJQLinkedListItem {
 public:
  T* prev() const { return m_prev; }
  T* next() const { return m_next; }
  // The list that holds the item, or none.
  const void* owningList() const { return m_list; }

 protected:
  IJQLinkedListItem() = default;
  // A copy is a new item: it sits in no list.
  IJQLinkedListItem(const IJQLinkedListItem&) {}
  // NOLINTNEXTLINE(bugprone-unhandled-self-assignment): copies nothing
  IJQLinkedListItem& operator=(const IJQLinkedListItem&) { return *this; }
  ~IJQLinkedListItem() = default;

 private:
  friend class JQLinkedList<T>;
  T* m_prev = nullptr;
  T* m_next = nullptr;
  const JQLinkedList<T>* m_list = nullptr;
};

// A list node holding a value, for lists of things that carry no links themselves.
template <class V>
class JQLinkedListNode : public IJQLinkedListItem<JQLinkedListNode<V>> {
 public:
  V val{};
};

template <class T>
class JQLinkedListIterator {
 public:
  T* Current() const { return cur; }
  bool Done() const { return cur == nullptr; }
  // Advances; once past the last item the iterator is given back to its list and must not be used.
  void Next() {
    NextNoRemove();
    if (cur == nullptr) list->End(*this);
  }
  // Advances without giving the iterator back.
  void NextNoRemove() {
    if (advanced_) {
      advanced_ = false;
      return;
    }
    if (cur != nullptr) cur = cur->next();
  }

  T* cur = nullptr;
  JQLinkedList<T>* list = nullptr;

 private:
  friend class JQLinkedList<T>;
  bool advanced_ = false;  // moved on by a removal; the next step stays put
  bool inUse_ = false;
};

template <class T>
class JQLinkedList {
 public:
  JQLinkedList() = default;
  JQLinkedList(const JQLinkedList&) = delete;
  JQLinkedList& operator=(const JQLinkedList&) = delete;
  ~JQLinkedList() { Clear(); }

  int Count() const { return count; }
  bool Empty() const { return head == nullptr; }
  T* Head() const { return head; }
  bool Contains(const T& item) const { return item.m_list == this; }

  // Pushes the item at the head. An item already in a list is left where it is.
  void Add(T& item) {
    if (item.m_list != nullptr) return;
    item.m_list = this;
    item.m_prev = nullptr;
    item.m_next = head;
    if (head != nullptr) head->m_prev = &item;
    head = &item;
    ++count;
  }

  void Remove(T* item) {
    if (item == nullptr || item->m_list != this) return;
    T* successor = item->m_next;
    for (JQLinkedListIterator<T>* it : iters) {
      if (it->cur == item) {
        it->cur = successor;
        it->advanced_ = true;
      }
    }
    if (nextItem == item) nextItem = successor;
    if (cur == item) cur = nullptr;
    if (item == head) {
      head = successor;
      if (head != nullptr) head->m_prev = nullptr;
    } else {
      item->m_prev->m_next = successor;
      if (successor != nullptr) successor->m_prev = item->m_prev;
    }
    item->m_prev = nullptr;
    item->m_next = nullptr;
    item->m_list = nullptr;
    --count;
  }

  // Unlinks every item; iterators and the cursor end up on nothing.
  void Clear() {
    T* item = head;
    while (item != nullptr) {
      T* following = item->m_next;
      item->m_prev = nullptr;
      item->m_next = nullptr;
      item->m_list = nullptr;
      item = following;
    }
    head = nullptr;
    count = 0;
    cur = nullptr;
    nextItem = nullptr;
    for (JQLinkedListIterator<T>* it : iters) {
      it->cur = nullptr;
      it->advanced_ = false;
    }
  }

  // An iterator on the head; give it back with End.
  JQLinkedListIterator<T>& Begin() {
    JQLinkedListIterator<T>* it;
    if (!freeIters.empty()) {
      it = freeIters.back();
      freeIters.pop_back();
    } else {
      it = &storage_.emplace_back();
      it->list = this;
    }
    it->cur = head;
    it->advanced_ = false;
    it->inUse_ = true;
    iters.push_back(it);
    return *it;
  }
  void End(JQLinkedListIterator<T>& it) {
    if (!it.inUse_ || it.list != this) return;
    it.inUse_ = false;
    it.cur = nullptr;
    for (auto i = iters.begin(); i != iters.end(); ++i) {
      if (*i == &it) {
        *i = iters.back();
        iters.pop_back();
        break;
      }
    }
    freeIters.push_back(&it);
  }

  // The built-in cursor: Rewind puts it on the head; Advance moves to the successor remembered when
  // the cursor arrived, so the current item may be removed during the walk.
  T* Current() const { return cur; }
  void Rewind() {
    cur = head;
    nextItem = cur != nullptr ? cur->m_next : nullptr;
  }
  void Advance() {
    cur = nextItem;
    nextItem = cur != nullptr ? cur->m_next : nullptr;
  }

 private:
  std::vector<JQLinkedListIterator<T>*> iters;
  std::vector<JQLinkedListIterator<T>*> freeIters;
  std::deque<JQLinkedListIterator<T>> storage_;  // stable addresses for handed-out iterators
  T* head = nullptr;
  T* cur = nullptr;
  T* nextItem = nullptr;
  int count = 0;
};
