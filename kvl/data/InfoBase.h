#pragma once
// KVL::InfoBase: the base of every design-table row class. A row reads its columns through the
// selector standing on its row, whatever form the table was loaded from.
#include <string>

#include "kvl/data/XmlSelector.h"

namespace KVL {

class InfoBase {
 public:
  virtual ~InfoBase() = default;

  virtual bool IsValid() const { return true; }
  virtual void Load(XmlSelector& node) = 0;
  // Merges a further row carrying this row's key (records that span several rows).
  virtual void LoadAppend(XmlSelector& node) = 0;
  virtual std::string DebugInfo() const { return {}; }
};

}  // namespace KVL
