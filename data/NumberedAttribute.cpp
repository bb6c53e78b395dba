/*
 * Formats attribute names from a pattern and caches them by number or by pair. Once the pair cache
 * is full, names go into rotating scratch strings, so such a view lasts only until its slot is
 * reused.
 */
#include "data/NumberedAttribute.h"

#include <utility>

#include "kvl/data/Format.h"

NumberedAttribute::NumberedAttribute(std::string pattern) : pattern_(std::move(pattern)) {}

std::string_view NumberedAttribute::operator()(int n) const {
  if (n < 0) return (*this)(n, 0);
  while (byNumber_.size() <= static_cast<size_t>(n)) {
    byNumber_.push_back(KVL::Format(pattern_, static_cast<int>(byNumber_.size())));
  }
  return byNumber_[static_cast<size_t>(n)];
}

std::string_view NumberedAttribute::operator()(int first, int second) const {
  // Casting to 32 bits first keeps a negative second from overwriting the half that holds first.
  const uint64_t key =
      (uint64_t{static_cast<uint32_t>(first)} << 32) | static_cast<uint32_t>(second);
  auto found = byPair_.find(key);
  if (found != byPair_.end()) return found->second;
  if (byPair_.size() < kMaxPairs)
    return byPair_.emplace(key, KVL::Format(pattern_, first, second)).first->second;
  std::string& name = scratch_[nextScratch_++ % kScratch];
  name = KVL::Format(pattern_, first, second);
  return name;
}
