#include "kvl/net/IPAddress.h"

namespace KVL {

std::string IPAddress::ToString() const {
  std::string text;
  for (size_t i = 0; i < bytes_.size(); ++i) {
    if (i > 0) text += '.';
    text += std::to_string(bytes_[i]);
  }
  return text;
}

}  // namespace KVL
