#pragma once
// JQNumericMonitoringFloat: the monitor of a float value (see JQNumericMonitoringBase).
#include "framework/media/widgets/JQNumericMonitoringBase.h"

class JQNumericMonitoringFloat final : public jq_detail::Monitoring<float, false> {
 public:
  using Monitoring::Monitoring;
};
