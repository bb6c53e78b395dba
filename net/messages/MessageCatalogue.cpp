/*
 * Finds a message by binary search in its direction's list, which must be sorted by id.
 */
#include "net/messages/MessageCatalogue.h"

#include <algorithm>

const MessageInfo* MessageCatalogue::Find(MessageDirection direction, std::int16_t id) {
  const auto all = Messages(direction);
  const auto it =
      std::lower_bound(all.begin(), all.end(), id,
                       [](const MessageInfo& m, std::int16_t key) { return m.id < key; });
  // For an id in a gap the search stops at the next higher one, so equality must be tested before
  // returning it.
  return (it != all.end() && it->id == id) ? &*it : nullptr;
}
