#pragma once
// The content portal popup as the home page's tutorial sees it. The popup lives in a library above
// the tutorial, so when it tells the tutorial it has begun it answers through this interface.
#include "base/URLData.h"
#include "net/messages/Enums.h"

namespace engine {
class GameObject;
}

class PortalGuideRows {
 public:
  struct Row {
    ePORTAL_CONTENS content = ePORTAL_CONTENS::None;
    engine::GameObject* enterButton = nullptr;  // null when no row shows that list index
  };

  virtual ePORTAL_TYPE PortalType() const = 0;
  // The row that shows list index `index` (rows are recycled as the list scrolls).
  virtual Row PortalRow(int index) const = 0;

 protected:
  ~PortalGuideRows() = default;
};
