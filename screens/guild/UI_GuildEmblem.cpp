/*
 * Splits an emblem string into five numbers and draws them on three stacked sprites, and also
 * builds the atlas and the template those sprites come from. Both Setup overloads end in the
 * single setters, which remember the number each layer shows and return early when it is asked for
 * again. Setting a sprite by name bypasses those numbers and so resets them. Alpha is kept apart
 * from number and colour, which lets a hidden emblem be set up before it is shown.
 */
#include "screens/guild/UI_GuildEmblem.h"

#include <string>

#include "base/UIColor.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateRegistry.h"
#include "kvl/data/Format.h"
#include "player/PlayerGuildData.h"
#include "screens/guild/GuildTemplateParts.h"
#include "ui/TemplateParts.h"

void UI_GuildEmblem::Setup(std::string_view emblem_data) {
  const PlayerGuildData::Emblem e = PlayerGuildData::ParseGuildEmblem(emblem_data);
  Setup(e.emblem_idx, e.emblem_color_idx, e.pattern_idx, e.pattern_color_idx,
        e.background_color_idx);
}

void UI_GuildEmblem::Setup(int emblem, int emblem_color, int pattern, int pattern_color,
                           int background_color) {
  SetEmblemIndex(emblem);
  SetEmblemColor(emblem_color);
  SetPatternIndex(pattern);
  SetPatternColor(pattern_color);
  SetBackGroundColor(background_color);
}

void UI_GuildEmblem::SetEmblemIndex(int index) {
  // A missing image returns before the number is stored. Otherwise the number would count as
  // shown, and a later call with the image in place would draw nothing.
  if (!m_EmblemIMG || index == mEmblemIndex) return;
  mEmblemIndex = index;
  m_EmblemIMG->SetupGuildEmblem(index);
}
void UI_GuildEmblem::SetPatternIndex(int index) {
  if (!m_PatternIMG || index == mPatternIndex) return;
  mPatternIndex = index;
  m_PatternIMG->SetupGuildEmblemBackGround(index);
}
void UI_GuildEmblem::SetEmblemName(std::string_view sprite_name) {
  // A sprite set by name has no known number, so the remembered one is dropped. If 5 was drawn and
  // another sprite then set by name, SetEmblemIndex(5) would otherwise return early and leave the
  // named sprite in place.
  mEmblemIndex = kNoIndex;
  if (m_EmblemIMG) m_EmblemIMG->Setup(sprite_name);
}
void UI_GuildEmblem::SetPatternName(std::string_view sprite_name) {
  mPatternIndex = kNoIndex;
  if (m_PatternIMG) m_PatternIMG->Setup(sprite_name);
}

// The colour keeps the layer's alpha, so a hidden layer stays hidden when it is tinted.
void UI_GuildEmblem::Tint(UIWidget* widget, int index, int& shown) {
  if (widget == nullptr || index == shown) return;
  // The number asked for is stored even when the table has no colour for it. A row set to 99 twice
  // looks it up once, turns white, and skips the second call.
  shown = index;
  bool exists = false;
  engine::Color color = UIColor::GetGuildColor(index, exists);
  if (!exists) color = engine::Color::white;
  color.a = widget->alpha();
  widget->set_color(color);
}

// A colour already shown needs not even the layer's sprite.
void UI_GuildEmblem::SetEmblemColor(int index) {
  if (index == mEmblemColor) return;
  Tint(m_EmblemIMG ? m_EmblemIMG->IconSprite() : nullptr, index, mEmblemColor);
}
void UI_GuildEmblem::SetPatternColor(int index) {
  if (index == mPatternColor) return;
  Tint(m_PatternIMG ? m_PatternIMG->IconSprite() : nullptr, index, mPatternColor);
}
void UI_GuildEmblem::SetBackGroundColor(int index) {
  Tint(m_BackGround.get(), index, mBackGroundColor);
}

void UI_GuildEmblem::SetEmbelmAlpha(float alpha) {
  if (m_EmblemIMG) m_EmblemIMG->SetAlpha(alpha);
}
void UI_GuildEmblem::SetBackPattern_Alpha(float alpha) {
  if (m_PatternIMG) m_PatternIMG->SetAlpha(alpha);
}
void UI_GuildEmblem::SetBackGroundColorAlpha(float alpha) {
  if (m_BackGround) m_BackGround->set_alpha(alpha);
}

// Hides by alpha alone: sprites, colours and remembered numbers stay as they are, so showing again
// needs no new Setup. Showing puts each layer at full alpha, replacing any partial alpha set
// before.
void UI_GuildEmblem::SetShow(bool show) {
  const float alpha = show ? 1.0f : 0.0f;
  SetEmbelmAlpha(alpha);
  SetBackPattern_Alpha(alpha);
  SetBackGroundColorAlpha(alpha);
}

namespace {

using namespace template_parts;

constexpr const char* kAtlasPath = "Atlas/GuildEmblem";
constexpr int kEmblemSprites = 24;
constexpr int kPatternSprites = 12;

}  // namespace

UIAtlas* guild_parts::EmblemAtlas() {
  // An atlas that loads from the path is used as it is. The one built below is added under the
  // same path, so later calls find it here and do not build it again.
  if (auto* atlas = engine::Resources::Load<UIAtlas>(kAtlasPath)) return atlas;
  // Symbols and patterns numbered from 01 without gaps, so that a sprite's place in the atlas is
  // its number in the emblem string.
  auto atlas = std::make_unique<UIAtlas>("GuildEmblem");
  // Both loops start at 1, so number 0, which stands for nothing chosen, gets no sprite in the
  // built atlas.
  for (int n = 1; n <= kEmblemSprites; ++n)
    atlas->AddSprite({.name = UIIcon::GetGuildEmblemSpirteName(n), .width = 64, .height = 64});
  for (int n = 1; n <= kPatternSprites; ++n) {
    atlas->AddSprite(
        {.name = UIIcon::GetGuildEmblemPatternSpirteName(n), .width = 80, .height = 80});
  }
  engine::Resources::Add(kAtlasPath, std::move(atlas));
  // The local pointer gave up the atlas in the move above, so the returned pointer has to come
  // from Resources.
  return engine::Resources::Load<UIAtlas>(kAtlasPath);
}

// Background at the back, the pattern over it, the symbol on top.
UI_GuildEmblem& guild_parts::Emblem(const engine::TemplateNode& root, int size) {
  UIAtlas* atlas = EmblemAtlas();
  UI_GuildEmblem& emblem = root.Add<UI_GuildEmblem>();
  emblem.m_BackGround = &Widget<UISprite>(Child(root, "BackGround"), size, size, 1);
  engine::TemplateNode pattern = Child(root, "Pattern");
  Widget<UISprite>(pattern, size, size, 2).set_atlas(atlas);
  emblem.m_PatternIMG = &pattern.Add<UIIcon>();
  engine::TemplateNode symbol = Child(root, "Emblem");
  // The symbol takes four fifths of the emblem: 64 for a size of 80. Multiplying before dividing
  // keeps the integer rounding small: a size of 64 gives 256 / 5 = 51, while 64 / 5 * 4 would give
  // 48.
  Widget<UISprite>(symbol, size * 4 / 5, size * 4 / 5, 3).set_atlas(atlas);
  emblem.m_EmblemIMG = &symbol.Add<UIIcon>();
  return emblem;
}

void RegisterUI_GuildEmblemTemplate() {
  engine::TemplateRegistry::Register(
      engine::PrefabPath("UI", UI_GuildEmblem::kTemplateName), [](engine::TemplateBuilder& b) {
        // At size 80 the pattern (80) and the symbol (64) are drawn at the sizes their sprites
        // have in the built atlas.
        guild_parts::Emblem(b.Root(UI_GuildEmblem::kTemplateName).Layer(kUILayer), 80);
      });
}
