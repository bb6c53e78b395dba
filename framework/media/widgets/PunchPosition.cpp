/*
 * Computes the swung position for the current progress; z is left out of the perspective scaling.
 */
#include "framework/media/widgets/PunchPosition.h"

using engine::Vector3;

Vector3 PunchPosition::Offset() {
  factor = Progress();
  const Vector3 swing = punch(magnitude, factor);
  return {start.x + swing.x * perspectiveScale, start.y + swing.y * perspectiveScale,
          start.z + swing.z};
}
