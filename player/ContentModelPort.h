#pragma once
// ContentModelPort: left empty; the handlers and the content connections call the content models
// directly.
#include "framework/core/ServicePort.h"

class ContentModelPort : public ServicePort<ContentModelPort> {
 public:
  ContentModelPort();
  ~ContentModelPort() override;
};
