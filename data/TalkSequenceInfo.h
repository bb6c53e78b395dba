#pragma once
// TalkSequenceInfo: one line of a talk of "TBL_Talk": who speaks, with which portrait, animated
// figure and voice. Its texts are "TBL_Talk_ActorName_{scene}_{sequence}" and
// "TBL_Talk_ActorDialogue_{scene}_{sequence}".
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "kvl/data/EnumNames.h"
#include "kvl/data/XmlSelector.h"

enum class eTALK_ACTOR_POSITION : int32_t { None = 0, Left = 1, Right = 2, Middle = 3 };

class TalkSequenceInfo {
 public:
  enum class eTalkActorReverse : int32_t { None = 0, Auto = 1, Left = 2 };

  int Scene = 0;
  int Sequence = 0;
  std::string VoiceID;
  std::string SkelvaActor;
  std::string SkelvaActorEffect;
  std::string ActorImage;
  eTALK_ACTOR_POSITION ActorPosition = eTALK_ACTOR_POSITION::None;
  eTalkActorReverse ActorReverse = eTalkActorReverse::Auto;
  std::string ActorNameKey;
  std::string ActorDialogueKey;

  TalkSequenceInfo(int scene, const KVL::XmlSelector& node);
  // A line that no row holds (a talk built in code): no texts and no keys.
  TalkSequenceInfo(int scene, int sequence) : Scene(scene), Sequence(sequence) {}

  // The voice clip: VoiceID, else "{scene}_{sequence}".
  std::string GetVoiceID() const;
};

template <>
struct KVL::EnumNames<eTALK_ACTOR_POSITION> {
  using E = eTALK_ACTOR_POSITION;
  static constexpr std::string_view TypeName = "eTALK_ACTOR_POSITION";
  static constexpr std::pair<std::string_view, E> Entries[] = {
      {"None", E::None}, {"Left", E::Left}, {"Right", E::Right}, {"Middle", E::Middle}};
};

template <>
struct KVL::EnumNames<TalkSequenceInfo::eTalkActorReverse> {
  using E = TalkSequenceInfo::eTalkActorReverse;
  static constexpr std::string_view TypeName = "eTalkActorReverse";
  static constexpr std::pair<std::string_view, E> Entries[] = {
      {"None", E::None}, {"Auto", E::Auto}, {"Left", E::Left}};
};
