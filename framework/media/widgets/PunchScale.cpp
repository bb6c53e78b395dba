/*
 * Re-centres the punch on the current scale, or stops it when there is no transform left.
 */
#include "framework/media/widgets/PunchScale.h"

void PunchScale::WaitDone() {
  if (!subTrans) {
    _stop();
    return;
  }
  start = Current();
}
