#pragma once
// KVL::Multicast: a list of callbacks called in the order they were added. Set replaces them
// all; Add answers a token that Remove takes back (callbacks have no identity of their own).
// A call runs over a copy of the list, so a callback may add or remove callbacks.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace KVL {

template <class... Args>
class Multicast {
 public:
  using Callback = std::function<void(Args...)>;

  void Set(Callback callback) {
    entries_.clear();
    if (callback) entries_.emplace_back(++next_, std::move(callback));
  }
  uint64_t Add(Callback callback) {
    entries_.emplace_back(++next_, std::move(callback));
    return next_;
  }
  void Remove(uint64_t token) {
    std::erase_if(entries_, [token](const auto& entry) { return entry.first == token; });
  }
  bool Empty() const { return entries_.empty(); }

  void operator()(Args... args) const {
    const auto entries = entries_;
    for (const auto& entry : entries) entry.second(args...);
  }

 private:
  std::vector<std::pair<uint64_t, Callback>> entries_;
  uint64_t next_ = 0;
};

}  // namespace KVL
