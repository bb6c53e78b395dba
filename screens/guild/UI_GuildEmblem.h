#pragma once
// UI_GuildEmblem: a guild's emblem drawn from its emblem string in three tinted layers: the
// symbol, the pattern behind it and the background. Colour numbers are the guild colours of the
// string table; a number with no colour draws its layer white.
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/ui/UISprite.h"
#include "ui/UIBase.h"
#include "ui/UIIcon.h"

class UI_GuildEmblem : public UIBase {
  ENGINE_COMPONENT(UI_GuildEmblem, UIBase)

 public:
  static constexpr const char* kTemplateName = "UI_GuildEmblem";

  engine::Ref<UIIcon> m_EmblemIMG;
  engine::Ref<UIIcon> m_PatternIMG;
  engine::Ref<UISprite> m_BackGround;
  ENGINE_REFS(m_EmblemIMG, m_PatternIMG, m_BackGround)

  // An empty string is the emblem with nothing chosen.
  void Setup(std::string_view emblem_data);
  void Setup(int emblem, int emblem_color, int pattern, int pattern_color, int background_color);
  void SetEmblemIndex(int index);
  void SetPatternIndex(int index);
  void SetEmblemName(std::string_view sprite_name);
  void SetPatternName(std::string_view sprite_name);
  void SetEmblemColor(int index);
  void SetPatternColor(int index);
  void SetBackGroundColor(int index);
  void SetEmbelmAlpha(float alpha);
  void SetBackPattern_Alpha(float alpha);
  void SetBackGroundColorAlpha(float alpha);
  void SetShow(bool show) override;

 private:
  // The colour number each layer shows (-1: none yet): rows are reused, and a number already shown
  // needs no new look-up.
  static void Tint(UIWidget* widget, int index, int& shown);

  // The symbol and pattern numbers shown, for the same reason.
  static constexpr int kNoIndex = -1000000;
  int mEmblemIndex = kNoIndex;
  int mPatternIndex = kNoIndex;
  int mEmblemColor = -1;
  int mPatternColor = -1;
  int mBackGroundColor = -1;
};

void RegisterUI_GuildEmblemTemplate();
