#pragma once
// JQNumericMonitoringLong: the monitor of a 64-bit value; while settled it reports the shown value
// with the state Animating on every update.
#include "framework/media/widgets/JQNumericMonitoringBase.h"

class JQNumericMonitoringLong final : public jq_detail::Monitoring<int64_t, true> {
 public:
  using Monitoring::Monitoring;
};
