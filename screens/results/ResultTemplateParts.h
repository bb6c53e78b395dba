#pragma once
// The small steps the result panels' template builders share: labels, labels that show a text key,
// tables that keep their children's order, and a reward entry under a grid.
#include <memory>
#include <string>

#include "data/LocalizeText.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateBuilder.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UITable.h"
#include "screens/results/UIPWDR_RewardResult.h"
#include "ui/BuffTipTemplatePart.h"
#include "ui/RewardTemplateParts.h"
#include "ui/TemplateParts.h"
#include "ui/UIIcon.h"

namespace result_template_parts {

// A panel whose popup adds no depth to it (every defeat panel, and the result panels of the PvP
// modes) carries its own depths above the popup's block, as the popup templates do.
inline void AbovePopupBlock(engine::TemplateBuilder& b) {
  b.Finally(&PopupBase::RaiseTemplatePanels);
}

// A clip made once and kept as a resource under "AnimationClip/{name}".
inline engine::AnimationClip* ResultClip(const char* name, float length, const char* property,
                                         float from, float to, const char* property2 = nullptr) {
  const std::string path = std::string("AnimationClip/") + name;
  if (auto* clip = engine::Resources::Load<engine::AnimationClip>(path)) return clip;
  auto made = std::make_unique<engine::AnimationClip>(name, length);
  made->SetCurve("", property, engine::AnimationCurve::Linear(0.0f, from, length, to));
  if (property2 != nullptr)
    made->SetCurve("", property2, engine::AnimationCurve::Linear(0.0f, from, length, to));
  engine::Resources::Add(path, std::move(made));
  return engine::Resources::Load<engine::AnimationClip>(path);
}

inline engine::Animation& ClipPlayer(const engine::TemplateNode& node,
                                     engine::AnimationClip* clip) {
  engine::Animation& animation = node.Add<engine::Animation>();
  animation.set_playAutomatically(false);
  animation.set_clip(clip);
  animation.AddClip(clip, std::string(clip->name()));
  return animation;
}

// A mode panel's opening: it settles from a little under its size in 0.3 s; its end starts the
// panel's presentation.
template <class P>
void PanelOpenAnimation(const engine::TemplateNode& root, P& panel) {
  if constexpr (requires { panel.m_Animation; }) {
    panel.m_Animation = &ClipPlayer(
        root, ResultClip("ResultPanelOpen", 0.3f, "localScale.x", 0.9f, 1.0f, "localScale.y"));
  }
}

// The result and defeat popups' own opening: the board fades in over 0.25 s.
inline engine::Animation& BoardOpenAnimation(const engine::TemplateNode& board) {
  return ClipPlayer(board, ResultClip("ResultBoardOpen", 0.25f, "alpha", 0.0f, 1.0f));
}

// A star's appearance on a result panel: it lands from twice its size in a quarter second. The
// presentation waits for the clip's length before the star's effect.
inline engine::Animation& StarAppear(const engine::TemplateNode& star) {
  return ClipPlayer(
      star, ResultClip("ResultStarAppear", 0.25f, "localScale.x", 2.0f, 1.0f, "localScale.y"));
}

inline UILabel& Text(const engine::TemplateNode& parent, const char* name,
                     const engine::Vector3& at, int width, int depth = 3) {
  return template_parts::Widget<UILabel>(template_parts::Child(parent, name, at), width, 36, depth);
}

inline LocalizeText& Localized(const engine::TemplateNode& parent, const char* name,
                               const engine::Vector3& at) {
  engine::TemplateNode node = template_parts::Child(parent, name, at);
  template_parts::Widget<UILabel>(node, 500, 36, 3);
  return node.Add<LocalizeText>();
}

// Up to four in a row, in their child order.
inline UITable& Table(const engine::TemplateNode& node) {
  UITable& table = node.Add<UITable>();
  table.columns = 4;
  table.sorting = UITable::Sorting::None;
  return table;
}

// The reward entry template of a reward row: root, icon and count.
inline UIPWDR_RewardResult& RewardEntry(const engine::TemplateNode& grid) {
  using namespace template_parts;
  engine::TemplateNode entry = Child(grid, "Reward");
  UIPWDR_RewardResult& reward = entry.Add<UIPWDR_RewardResult>();
  reward.m_RewardRoot = &Widget<UIWidget>(entry, 130, 170, 4);
  reward.m_Animation =
      &ClipPlayer(entry, ResultClip("ResultRewardAppear", 0.3f, "alpha", 0.0f, 1.0f));
  reward.m_RewardParent = &Child(entry, "Parent").object();
  reward.m_AddWidgetDepth = 5;
  engine::TemplateNode icon = Child(entry, "Icon");
  Widget<UISprite>(icon, 100, 100, 5);
  reward.m_RewardIcon = &icon.Add<UIIcon>();
  RewardBadgeIcon(reward);
  reward.m_RewardValue = &Widget<UILabel>(Child(entry, "Value", {0, -70, 0}), 130, 30, 6);
  UISprite& mark = Widget<UISprite>(Child(entry, "BattleEvent", {45, 60, 0}), 30, 30, 7);
  mark.set_spriteName("icon_battle_event");
  mark.set_alpha(0);
  reward.m_BattleEventIcon = &mark;
  return reward;
}

// The horizontal scroll bar under a reward row, `width` wide, beside the row (not in its moving
// content); hidden until the row needs it or the presentation forces it shown.
inline UIProgressBar& RowScrollBar(const engine::TemplateNode& parent, UIScrollView& scroll,
                                   const engine::Vector3& at, int width) {
  using namespace template_parts;
  engine::TemplateNode node = Child(parent, "RewardScrollBar", at);
  UIProgressBar& bar = node.Add<UIProgressBar>();
  UISprite& back = Widget<UISprite>(node, width, 8, 8);
  back.set_spriteName("img_scrollbar_bg");
  bar.backgroundWidget = &back;
  UISprite& thumb = Widget<UISprite>(Child(node, "Thumb"), 80, 8, 9);
  thumb.set_spriteName("img_scrollbar_thumb");
  bar.foregroundWidget = &thumb;
  bar.set_alpha(0);
  scroll.horizontalScrollBar = &bar;
  return bar;
}

// The game-buff tip that a panel shows beside a widget (a count, an exp gain), found under it.
inline UIGameBuffTip& TipBeside(UIWidget& widget, const engine::Vector3& at) {
  return template_parts::BuffTip(
      template_parts::Child(engine::TemplateNode(widget.gameObject()), "BuffTip", at));
}

// The buff tips over a reward row, `count` side by side from `at`; each shows only when the
// presentation prepared it.
template <class Tips>
void RowBuffTips(const engine::TemplateNode& root, Tips& tips, const engine::Vector3& at,
                 int count = 3) {
  using namespace template_parts;
  engine::TemplateNode node = Child(root, "BuffTips", at);
  tips.clear();
  for (int i = 0; i < count; ++i) {
    engine::TemplateNode tip = Child(node, "Tip" + std::to_string(i), {170.0f * i, 0, 0});
    tips.emplace_back(&BuffTip(tip));
  }
}

}  // namespace result_template_parts
