#pragma once
// CardGradeTextPort: a text coloured by a card grade, as the widgets colour card names
// (UIColor::GetColorizeCardString). The UI installs its own; until then the text is the plain
// localised text of the key.
#include <string>
#include <string_view>

#include "framework/core/ServicePort.h"

class CardGradeTextPort : public ServicePort<CardGradeTextPort> {
 public:
  virtual std::string GetColorizeCardString(std::string_view text_or_key, int grade,
                                            bool gradient) const;
};
