/*
 * Builds one talk line from a table row and derives the keys of its name and dialogue texts. The
 * voice clip is worked out on request, so a line without a voice of its own still gets an ID.
 */
#include "data/TalkSequenceInfo.h"

#include "data/TalkInfoManager.h"
#include "kvl/data/Format.h"
#include "kvl/data/XMLUtil.h"

using KVL::XMLUtil;

// Scene and Sequence are declared before the two keys and so are initialised first, which the keys
// rely on: scene 5 with sequence 3 gives "TBL_Talk_ActorName_5_3".
TalkSequenceInfo::TalkSequenceInfo(int scene, const KVL::XmlSelector& node)
    : Scene(scene),
      Sequence(XMLUtil::ParseAttribute<int>(node, "Sequence", 0)),
      VoiceID(XMLUtil::ParseAttribute(node, "Voice", "")),
      SkelvaActor(XMLUtil::ParseAttribute(node, "SkelvaActor", "")),
      SkelvaActorEffect(XMLUtil::ParseAttribute(node, "SkelvaActorEffect", "")),
      ActorImage(XMLUtil::ParseAttribute(node, "ActorImage", "")),
      ActorPosition(XMLUtil::ParseAttribute(node, "ActorPosition", eTALK_ACTOR_POSITION::None)),
      ActorReverse(XMLUtil::ParseAttribute(node, "ActorReverse", eTalkActorReverse::Auto)),
      ActorNameKey(
          KVL::Format("{0}_ActorName_{1}_{2}", TalkInfoManager::DATA_XML_ID, Scene, Sequence)),
      ActorDialogueKey(KVL::Format("{0}_ActorDialogue_{1}_{2}", TalkInfoManager::DATA_XML_ID, Scene,
                                   Sequence)) {}

std::string TalkSequenceInfo::GetVoiceID() const {
  return VoiceID.empty() ? KVL::Format("{0}_{1}", Scene, Sequence) : VoiceID;
}
