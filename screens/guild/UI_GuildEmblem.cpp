#include "screens/guild/UI_GuildEmblem.h"

#include <string>

#include "base/UIColor.h"
#include "engine/assets/TemplateRegistry.h"
#include "player/PlayerGuildData.h"
#include "ui/TemplateParts.h"

void UI_GuildEmblem::Setup(std::string_view emblem_data) {
  const PlayerGuildData::Emblem e = PlayerGuildData::ParseGuildEmblem(emblem_data);
  Setup(e.emblem_idx, e.emblem_color_idx, e.pattern_idx, e.pattern_color_idx, e.background_color_idx);
}

void UI_GuildEmblem::Setup(int emblem, int emblem_color, int pattern, int pattern_color, int background_color) {
  SetEmblemIndex(emblem);
  SetEmblemColor(emblem_color);
  SetPatternIndex(pattern);
  SetPatternColor(pattern_color);
  SetBackGroundColor(background_color);
}

void UI_GuildEmblem::SetEmblemIndex(int index) {
  if (m_EmblemIMG) m_EmblemIMG->SetupGuildEmblem(index);
}
void UI_GuildEmblem::SetPatternIndex(int index) {
  if (m_PatternIMG) m_PatternIMG->SetupGuildEmblemBackGround(index);
}
void UI_GuildEmblem::SetEmblemName(std::string_view sprite_name) {
  if (m_EmblemIMG) m_EmblemIMG->Setup(sprite_name);
}
void UI_GuildEmblem::SetPatternName(std::string_view sprite_name) {
  if (m_PatternIMG) m_PatternIMG->Setup(sprite_name);
}

// The colour keeps the layer's alpha, so a hidden layer stays hidden when it is tinted.
void UI_GuildEmblem::Tint(UIWidget* widget, int index, int& shown) {
  if (widget == nullptr || index == shown) return;
  shown = index;
  bool exists = false;
  engine::Color color = UIColor::GetGuildColor(index, exists);
  if (!exists) color = engine::Color::white;
  color.a = widget->alpha();
  widget->set_color(color);
}

void UI_GuildEmblem::SetEmblemColor(int index) {
  Tint(m_EmblemIMG ? m_EmblemIMG->IconSprite() : nullptr, index, mEmblemColor);
}
void UI_GuildEmblem::SetPatternColor(int index) {
  Tint(m_PatternIMG ? m_PatternIMG->IconSprite() : nullptr, index, mPatternColor);
}
void UI_GuildEmblem::SetBackGroundColor(int index) { Tint(m_BackGround.get(), index, mBackGroundColor); }

void UI_GuildEmblem::SetEmbelmAlpha(float alpha) {
  if (m_EmblemIMG) m_EmblemIMG->SetAlpha(alpha);
}
void UI_GuildEmblem::SetBackPattern_Alpha(float alpha) {
  if (m_PatternIMG) m_PatternIMG->SetAlpha(alpha);
}
void UI_GuildEmblem::SetBackGroundColorAlpha(float alpha) {
  if (m_BackGround) m_BackGround->set_alpha(alpha);
}

void UI_GuildEmblem::SetShow(bool show) {
  const float alpha = show ? 1.0f : 0.0f;
  SetEmbelmAlpha(alpha);
  SetBackPattern_Alpha(alpha);
  SetBackGroundColorAlpha(alpha);
}

namespace {

using namespace template_parts;

// Background at the back, the pattern over it, the symbol on top.
void BuildGuildEmblem(engine::TemplateBuilder& b) {
  engine::TemplateNode root = b.Root(UI_GuildEmblem::kTemplateName).Layer(kUILayer);
  UI_GuildEmblem& emblem = root.Add<UI_GuildEmblem>();
  emblem.m_BackGround = &Widget<UISprite>(Child(root, "BackGround"), 80, 80, 1);
  engine::TemplateNode pattern = Child(root, "Pattern");
  Widget<UISprite>(pattern, 80, 80, 2);
  emblem.m_PatternIMG = &pattern.Add<UIIcon>();
  engine::TemplateNode symbol = Child(root, "Emblem");
  Widget<UISprite>(symbol, 64, 64, 3);
  emblem.m_EmblemIMG = &symbol.Add<UIIcon>();
}

}  // namespace

void RegisterUI_GuildEmblemTemplate() {
  engine::TemplateRegistry::Register(std::string("Prefabs/UI/") + UI_GuildEmblem::kTemplateName, BuildGuildEmblem);
}
