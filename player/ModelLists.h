#pragma once
// Small searches over the models' lists, shared by the files a model is split into.
#include <algorithm>
#include <cstdint>
#include <vector>

namespace model_lists {

inline bool Holds(const std::vector<int32_t>& idns, int32_t idn) {
  return std::find(idns.begin(), idns.end(), idn) != idns.end();
}

template <class T, class Key>
void EraseBy(std::vector<T>& list, Key T::*field, Key value) {
  std::erase_if(list, [&](const T& entry) { return entry.*field == value; });
}

}  // namespace model_lists
