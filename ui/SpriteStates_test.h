#pragma once
// Template checks of a library's templates: their bound fields, and their multi-sprites. A
// multi-sprite is switched among its states by index (tab on and off, take and go, taken and
// missed); without a sprite of its own per state every state draws the sprite it was built with.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/assets/TemplateRegistry.h"
#include "engine/assets/UnboundRefs.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UISpriteMulti.h"
#include "ui/UIButtonOnCenterAlign.h"

namespace template_testing {

inline std::string PathOf(const engine::GameObject& object) {
  std::string path = object.name();
  for (engine::Transform* up = object.transform().parent(); up != nullptr; up = up->parent())
    path = up->gameObject().name() + "/" + path;
  return path;
}

// The multi-sprites of every registered template (inactive parts too) that list no state, a state
// without a sprite, or two states with one sprite; counted adds how many were seen. A
// centre-aligned button's icon is left out: its caller picks the sprite by name, falling back to
// the bare sprite.
inline std::vector<std::string> MultiSpritesWithoutStates(int* counted = nullptr) {
  std::vector<std::string> faults;
  for (const std::string& path : engine::TemplateRegistry::Paths()) {
    engine::GameObject* tmpl = engine::TemplateRegistry::Get(path);
    if (tmpl == nullptr) {
      faults.push_back(path + ": not built");
      continue;
    }
    std::vector<UISpriteMulti*> multis;
    tmpl->GetComponentsInChildren(multis, true);
    std::vector<UIButtonOnCenterAlign*> buttons;
    tmpl->GetComponentsInChildren(buttons, true);
    std::set<const UISpriteMulti*> byName;
    for (const UIButtonOnCenterAlign* button : buttons) byName.insert(button->m_ImgIcon.get());
    for (const UISpriteMulti* multi : multis) {
      if (byName.count(multi) != 0) continue;
      if (counted != nullptr) ++*counted;
      std::set<std::string> names;
      bool unnamed = false;
      for (const UISpriteMulti::SpriteMultiData& entry : multi->m_SpriteDataList) {
        unnamed = unnamed || entry.m_SpriteName.empty();
        names.insert(entry.m_SpriteName);
      }
      if (multi->Count() == 0 || unnamed || names.size() != multi->m_SpriteDataList.size())
        faults.push_back(PathOf(multi->gameObject()) + ": " + std::to_string(multi->Count()) +
                         " states, " + std::to_string(names.size()) + " sprites");
    }
  }
  return faults;
}

// One library's check: its templates registered alone (the registry emptied before and after)
// show no multi-sprite fault but the known ones, and at least one multi-sprite was looked at.
inline void ExpectEveryMultiSpriteNamesItsStates(void (*registerTemplates)(),
                                                 const std::vector<std::string>& known = {}) {
  engine::testing::Harness h;
  engine::TemplateRegistry::Clear();
  registerTemplates();
  int counted = 0;
  EXPECT_EQ(MultiSpritesWithoutStates(&counted), known);
  EXPECT_GT(counted, 0);
  engine::TemplateRegistry::Clear();
}

// One library's binding check: its templates registered alone bind every field they must, in the
// template and in each list row under it.
inline void ExpectEveryTemplateBindsEveryRequiredField(void (*registerTemplates)()) {
  engine::testing::Harness h;
  engine::TemplateRegistry::Clear();
  registerTemplates();
  for (const std::string& path : engine::TemplateRegistry::Paths()) {
    SCOPED_TRACE(path);
    engine::GameObject* tmpl = engine::TemplateRegistry::Get(path);
    ASSERT_NE(tmpl, nullptr);
    EXPECT_EQ(engine::UnboundRefs(*tmpl), std::vector<std::string>{});
  }
  engine::TemplateRegistry::Clear();
}

}  // namespace template_testing
