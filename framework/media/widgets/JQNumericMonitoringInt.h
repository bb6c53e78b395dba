#pragma once
// JQNumericMonitoringInt: the monitor of a 32-bit value (see JQNumericMonitoringBase).
#include "framework/media/widgets/JQNumericMonitoringBase.h"

class JQNumericMonitoringInt final : public jq_detail::Monitoring<int32_t, false> {
 public:
  using Monitoring::Monitoring;
};
