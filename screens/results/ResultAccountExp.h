#pragma once
// ResultAccountExp: the account exp bar of the dungeon result panels counting from the state
// before the battle to the state after it: within the level, or through every level gained (the
// level text counting up beside the bar's passes), then from 0 to the new level's fraction.
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "net/messages/CS_AccountLevelData.h"

struct ResultAccountExp {
  engine::Ref<UILabel> level;
  engine::Ref<UILabel> percent;
  engine::Ref<UIProgressBar> bar;
  const char* levelKey;  // "...Level" with the level
  const char* maxKey;    // the maximum level's text
  const char* loopId;    // the gauge sound's loop
  float plainSeconds;    // the count within one level
  float levelSeconds;    // per gained level (0: all gained levels share totalLevelSeconds)
  float totalLevelSeconds;
  float finalSeconds;  // the last pass to the new fraction

  // begin: the fraction before; end: the fraction now (without a level-up). The task keeps its
  // own copy of the parts.
  static engine::Task Count(ResultAccountExp parts, int prevLevel, float begin, float end,
                            std::optional<CS_AccountLevelData> levelUp, int accountExp);
  void ShowLevel(int value) const;
  // checkMax: at the account's maximum level the bar is full with the maximum text.
  void ShowExp(float value, bool checkMax) const;
};
