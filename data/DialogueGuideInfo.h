#pragma once
// DialogueGuideInfo: one guide step of "TBC_DialogueGuide": where the pointer and the text box
// stand relative to the guided widget, the picture beside the text, the text key and two numbers
// that scripts compare and texts show. Its text is "TBC_DialogueGuide_Text_{scene}_{step}".
#include <string>

#include "engine/core/Vector3.h"
#include "kvl/data/InfoBase.h"
#include "kvl/data/XmlSelector.h"

class DialogueGuideInfo : public KVL::InfoBase {
 public:
  int Scene = 0;
  int Step = 0;
  bool FocusOnly = false;
  std::string GuideImage;
  engine::Vector3 GuidePosition;
  engine::Vector3 PointPosition;
  int GuideValue = 0;
  int GuideValue2 = 0;
  bool SkipButton = false;
  std::string TextKey;

  void Load(KVL::XmlSelector& node) override;
  void LoadAppend(KVL::XmlSelector& /*node*/) override {}
};
