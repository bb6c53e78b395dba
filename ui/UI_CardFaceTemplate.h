#pragma once
// The part of a card template that every card size builds alike (UI_CardLarge, UI_CardMiddle):
// the root widget's collider, the face image and its effect copy, the frame's four bands and the
// colour bands over the top and the right one. The face fills the card less one side band; the
// top and bottom bands are topBand high, the side bands sideBand wide, each at the card's edge.
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteMulti.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UIWidget.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "ui/SpriteStates.h"
#include "ui/TemplateParts.h"

template <class Card>
void BuildCardFace(const engine::TemplateNode& root, UIWidget& rootWidget, Card& card, int width,
                   int height, int topBand, int sideBand) {
  using namespace template_parts;
  card.m_RootWidget = &rootWidget;
  card.m_Collider = &Collider(rootWidget);
  engine::TemplateNode face = Child(root, "Face");
  Widget<UITexture>(face, width - sideBand, height - sideBand, 1);
  card.m_CardImageLoader = &face.Add<WQYarrow_ImageLoader>();
  engine::TemplateNode fx = Child(root, "FaceFX");
  Widget<UITexture>(fx, width - sideBand, height - sideBand, 1);
  card.m_CardImageForFX = &fx.Add<WQYarrow_ImageLoader>();

  const float topAt = static_cast<float>(height - topBand) / 2.0f;
  const float sideAt = static_cast<float>(width - sideBand) / 2.0f;
  engine::TemplateNode frames = Child(root, "Frames");
  card.m_FrameTop = &Widget<UISprite>(Child(frames, "Top", {0, topAt, 0}), width, topBand, 3);
  engine::TemplateNode topColor = Child(frames, "TopColor", {0, topAt, 0});
  Widget<UISprite>(topColor, width, topBand, 4);
  card.m_FrameTopColor =
      &template_parts::SpriteStates(topColor, {"frame_card_top_color", "frame_card_top_secret"});
  card.m_FrameBottom =
      &Widget<UISprite>(Child(frames, "Bottom", {0, -topAt, 0}), width, topBand, 3);
  card.m_FrameLeft = &Widget<UISprite>(Child(frames, "Left", {-sideAt, 0, 0}), sideBand, height, 3);
  card.m_FrameRight =
      &Widget<UISprite>(Child(frames, "Right", {sideAt, 0, 0}), sideBand, height, 3);
  engine::TemplateNode rightColor = Child(frames, "RightColor", {sideAt, 0, 0});
  Widget<UISprite>(rightColor, sideBand, height, 4);
  card.m_FrameRightColor = &template_parts::SpriteStates(
      rightColor, {"frame_card_right_color", "frame_card_right_secret"});
}
