#pragma once
// The small steps the template builders of ui/ repeat: children on the UI layer, widgets of a
// size and depth (labels keep that depth as their original one), colliders that follow a widget.
#include <string>
#include <type_traits>

#include "data/LocalizeText.h"
#include "engine/assets/TemplateBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteMulti.h"
#include "engine/ui/UIStretch.h"
#include "engine/ui/UIWidget.h"
#include "ui/PopupBase.h"
#include "ui/UIArrange.h"
#include "ui/UIButtonOnCenterAlign.h"

namespace template_parts {

// The layer the UI camera draws.
inline constexpr int kUILayer = 5;

inline engine::TemplateNode Child(const engine::TemplateNode& parent, std::string name,
                                  const engine::Vector3& position = {}) {
  engine::TemplateNode node = parent.Child(std::move(name));
  node.Layer(kUILayer).Position(position);
  return node;
}

template <class T>
T& Widget(const engine::TemplateNode& node, int width, int height, int depth) {
  static_assert(std::is_base_of_v<UIWidget, T>);
  T& widget = node.Add<T>();
  widget.SetDimensions(width, height);
  widget.set_depth(depth);
  widget.OriginalDepth = depth;
  return widget;
}

inline engine::BoxCollider& Collider(UIWidget& widget) {
  engine::BoxCollider& collider = widget.gameObject().AddComponent<engine::BoxCollider>();
  widget.autoResizeBoxCollider = true;
  widget.ResizeCollider();
  return collider;
}

// A button with its sprite of that size and depth and its collider, whose clicks call method on
// target.
inline engine::TemplateNode ClickButton(const engine::TemplateNode& parent, const char* name,
                                        const engine::Vector3& at, int width, int height, int depth,
                                        engine::Component& target, const char* method) {
  engine::TemplateNode node = Child(parent, name, at);
  Collider(Widget<UISprite>(node, width, height, depth));
  UIButton& button = node.Add<UIButton>();
  EventDelegate::Add(button.onClick, EventDelegate(&target, method));
  return node;
}

// A label that shows a localisation key's text (again after a language switch).
inline LocalizeText& LocalizedLabel(const engine::TemplateNode& node, int width, int height,
                                    int depth) {
  Widget<UILabel>(node, width, height, depth);
  return node.Add<LocalizeText>();
}

// A button's caption read from the text table: a label centred on the button node.
inline UILabel& ButtonCaption(const engine::TemplateNode& button, int width, int depth,
                              const char* key) {
  engine::TemplateNode text = Child(button, "Text");
  UILabel& label = Widget<UILabel>(text, width, 28, depth);
  text.Add<LocalizeText>().m_Key = key;
  return label;
}

// A button with its sprite and collider, and an icon and label centred on it.
inline UIButtonOnCenterAlign& CenterAlignButton(const engine::TemplateNode& parent,
                                                std::string name, const engine::Vector3& at) {
  engine::TemplateNode node = Child(parent, std::move(name), at);
  // The button's own face; the button record's image names the icon on it.
  UISprite& face = Widget<UISprite>(node, 180, 70, 5);
  face.set_spriteName("btn_popup");
  face.set_type(UISprite::Type::Sliced);
  Collider(face);
  node.Add<UIButton>();
  UIButtonOnCenterAlign& button = node.Add<UIButtonOnCenterAlign>();
  engine::TemplateNode content = Child(node, "Content");
  Widget<UIWidget>(content, 180, 70, 5);
  UIArrange& arrange = content.Add<UIArrange>();
  arrange.m_ArrangeType = UIArrange::ArrangeType::Horizontal;
  arrange.m_ArrangeDirection = UIArrange::ArrangeDirection::Center;
  arrange.m_Orderly = true;
  arrange.m_OrderlySpace = 6;
  arrange.m_CenterByChildCountOne = true;
  engine::TemplateNode icon = Child(content, "Icon");
  Widget<UISprite>(icon, 40, 40, 6);
  button.m_ImgIcon = &icon.Add<UISpriteMulti>();
  engine::TemplateNode label = Child(content, "Label");
  UILabel& text = Widget<UILabel>(label, 120, 40, 7);
  text.set_overflowMethod(UILabel::Overflow::ResizeFreely);
  button.m_Text = &label.Add<LocalizeText>();
  arrange.m_ChildOrderArray = {&icon.object(), &label.object()};
  button.m_Arrange = &arrange;
  return button;
}

// A popup's root: its panel and popup component P, the full-screen dimming block and the frame
// (which also plays the open and close clips). Once built, every panel of the template is raised
// to the popup depth: the depths a builder gives are relative to the popup.
template <class P>
struct PopupParts {
  P& popup;
  engine::TemplateNode frame;
};
template <class P>
PopupParts<P> PopupRoot(engine::TemplateBuilder& b, const char* name, int frameWidth,
                        int frameHeight) {
  static_assert(std::is_base_of_v<PopupBase, P>);
  engine::TemplateNode root = b.Root(name).Layer(kUILayer);
  root.Add<UIPanel>();
  b.Finally(&PopupBase::RaiseTemplatePanels);
  P& popup = root.Add<P>();
  // The block is a dark shade over the whole screen, whatever its width.
  engine::TemplateNode blockNode = Child(root, "Block");
  UISprite& block = Widget<UISprite>(blockNode, 1440, 960, 0);
  block.set_spriteName("img_popup_block");
  block.set_color(engine::Color::black);
  blockNode.Add<UIStretch>().style = UIStretch::Style::Both;
  popup.m_PopupBlock = &block;
  engine::TemplateNode frame = Child(root, "Frame");
  UISprite& frameSprite = Widget<UISprite>(frame, frameWidth, frameHeight, 1);
  frameSprite.set_spriteName("img_popup_bg");
  frameSprite.set_type(UISprite::Type::Sliced);
  popup.m_FrameRoot = &frameSprite;
  popup.m_AnimationTarget = &frameSprite;
  return {popup, frame};
}

}  // namespace template_parts
