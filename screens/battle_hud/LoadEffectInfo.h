#pragma once
// LoadEffectInfo: a list of particle effects to load into the effect player before they play, each
// with where it draws and how many copies may play at once. The battle page keeps its own list and
// each deck widget one for its cards and skills.
#include <string>
#include <string_view>
#include <vector>

// Where an effect draws (which panels' render queues and which effect layer).
enum class eBattleEffectType : int {
  None = 0,
  NormalAttack = 1,
  Skill = 2,
  SkillWide = 3,
  Buff = 4,
  UI_UnderBoardTop = 5,
  UI_UnderTop = 6,
  UI_UIFront = 7,
  UI_CommandFront = 8,
};

struct EffectInfo {
  std::string m_ID;
  eBattleEffectType m_EffectType = eBattleEffectType::None;
  std::string m_CustomID;  // a second id the effect is registered under; empty for none
  int m_MaxEmitterCount = 1;
};

class LoadEffectInfo {
 public:
  // An empty id adds nothing. An entry with the same id and custom id is kept (its type as it was)
  // and only raises its copy count; otherwise the entry is appended.
  EffectInfo* AddEffect(std::string_view id, eBattleEffectType type, int max_emitter_count = 1,
                        std::string_view custom_id = {});
  // The first entry with that id.
  const EffectInfo* FindEffect(std::string_view id) const;
  void Clear() { mEffectInfoList.clear(); }
  const std::vector<EffectInfo>& EffectInfoList() const { return mEffectInfoList; }

 private:
  std::vector<EffectInfo> mEffectInfoList;
};
