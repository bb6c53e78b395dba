#pragma once
// The lookups that record operations make in their lists: the first entry that matches, or null.
// Optional lists are absent on the wire when the server sends none.
#include <algorithm>
#include <optional>
#include <vector>

template <class T, class Pred>
const T* FindIn(const std::vector<T>& list, Pred pred) {
  const auto it = std::find_if(list.begin(), list.end(), pred);
  return it == list.end() ? nullptr : &*it;
}

template <class T, class Pred>
const T* FindIn(const std::optional<std::vector<T>>& list, Pred pred) {
  return list ? FindIn(*list, pred) : nullptr;
}
