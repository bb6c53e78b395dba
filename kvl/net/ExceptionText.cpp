#include "kvl/net/ExceptionText.h"

#include <typeinfo>

#include "kvl/data/TypeName.h"

namespace KVL {

std::string ExceptionText(const std::exception& exception) {
  return DemangledTypeName(typeid(exception)) + ": " + exception.what();
}

}  // namespace KVL
