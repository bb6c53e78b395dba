#include "framework/media/widgets/PunchPosition.h"

using engine::Vector3;

Vector3 PunchPosition::Offset() {
  factor = Progress();
  return {start.x + punch(magnitude.x, factor) * perspectiveScale,
          start.y + punch(magnitude.y, factor) * perspectiveScale,
          start.z + punch(magnitude.z, factor)};
}
