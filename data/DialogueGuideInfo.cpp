/*
 * Fills one guide step from the attributes of its XML row; a missing attribute gives 0, false, an
 * empty string or a default vector.
 */
#include "data/DialogueGuideInfo.h"

#include "data/DialogueGuideInfoManager.h"
#include "framework/core/WQX_XML.h"
#include "kvl/data/Format.h"
#include "kvl/data/XMLUtil.h"

using KVL::XMLUtil;

void DialogueGuideInfo::Load(KVL::XmlSelector& node) {
  Scene = XMLUtil::ParseAttribute<int>(node, "Scene", 0);
  Step = XMLUtil::ParseAttribute<int>(node, "Step", 0);
  FocusOnly = XMLUtil::ParseAttribute<bool>(node, "FocusOnly", false);
  GuideImage = XMLUtil::ParseAttribute(node, "GuideImage", "");
  GuidePosition = WQX_XML::Vector3Parse(&node, "GuidePosition", engine::Vector3());
  PointPosition = WQX_XML::Vector3Parse(&node, "PointPosition", engine::Vector3());
  GuideValue = XMLUtil::ParseAttribute<int>(node, "GuideValue", 0);
  GuideValue2 = XMLUtil::ParseAttribute<int>(node, "GuideValue2", 0);
  SkipButton = XMLUtil::ParseAttribute<bool>(node, "SkipButton", false);
  // Needs Scene and Step, so it comes after them. Scene 3, step 2 gives
  // "TBC_DialogueGuide_Text_3_2".
  TextKey = KVL::Format("{0}_Text_{1}_{2}", DialogueGuideInfoManager::DATA_XML_ID, Scene, Step);
}
