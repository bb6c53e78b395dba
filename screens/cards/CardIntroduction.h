#pragma once
// The texts both card detail popups show about a card: the setting text, its main type and race
// lines with their descriptions, and its skills in the order the skill tabs list them.
#include <string>
#include <vector>

#include "data/CardInfo.h"
#include "data/SkillInfo.h"

namespace CardIntroduction {

struct Texts {
  std::string setting;
  std::string type;
  std::string type_description;
  std::string race;
  std::string race_description;
};
Texts Of(const CardInfo& card);

// Active skills, then passive ones, looked up by their string key; unknown keys are skipped.
std::vector<const SkillInfo*> Skills(const CardInfo& card);

}  // namespace CardIntroduction
