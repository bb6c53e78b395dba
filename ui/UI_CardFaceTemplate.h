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
  const auto band = [&](const char* name, const engine::Vector3& at, int w, int h,
                        const char* sprite) -> UISprite& {
    UISprite& s = Widget<UISprite>(Child(frames, name, at), w, h, 3);
    s.set_spriteName(sprite);
    s.set_type(UISprite::Type::Sliced);  // one band stretches to every card size
    return s;
  };
  card.m_FrameTop = &band("Top", {0, topAt, 0}, width, topBand, "frm_card_top");
  engine::TemplateNode topColor = Child(frames, "TopColor", {0, topAt, 0});
  Widget<UISprite>(topColor, width, topBand, 4);
  card.m_FrameTopColor =
      &template_parts::SpriteStates(topColor, {"frame_card_top_color", "frame_card_top_secret"});
  card.m_FrameBottom = &band("Bottom", {0, -topAt, 0}, width, topBand, "frm_card_bottom");
  card.m_FrameLeft = &band("Left", {-sideAt, 0, 0}, sideBand, height, "frm_card_left");
  card.m_FrameRight = &band("Right", {sideAt, 0, 0}, sideBand, height, "frm_card_right");
  engine::TemplateNode rightColor = Child(frames, "RightColor", {sideAt, 0, 0});
  Widget<UISprite>(rightColor, sideBand, height, 4);
  card.m_FrameRightColor = &template_parts::SpriteStates(
      rightColor, {"frame_card_right_color", "frame_card_right_secret"});
}
