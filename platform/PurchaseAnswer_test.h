#pragma once
// PurchaseAnswer: one answer of a purchase's result handler, comparable and printable in tests.
#include <ostream>
#include <string>

#include "net/messages/Enums.h"

struct PurchaseAnswer {
  eInAppPurchaseResult result;
  std::string text;
  bool operator==(const PurchaseAnswer&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const PurchaseAnswer& a) {
  return os << static_cast<int>(a.result) << " '" << a.text << "'";
}
