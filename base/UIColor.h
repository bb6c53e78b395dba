#pragma once
// UIColor: the colours of every screen. Colours are content, not code: each is a localised text
// under a key beginning "COLORCODE_" (one colour) or "TEXTCOLORCODE_" (a text style: up to four
// comma-separated codes for top colour, bottom colour, outline and shadow), so a region's string
// tables can recolour the game. A code is 6 (RRGGBB, opaque) or 8 (RRGGBBAA) hexadecimal digits;
// any other length reads as white, and so does a code of the right length that is not hexadecimal
// (with a warning, the table being wrong).
//
//   label.set_text(UIColor::GetColorizePreSetString(name, UIColor::eCOLOR_PRE_SET::GoldGraStrong));
//   UIColor::SetLabelTextColorCode(label, "Title");   // "TEXTCOLORCODE_Title"
//
// Markup is the widget toolkit's: "[code]text[-]" for a colour, "[top,bottom]text[-,-]" for a
// gradient. Sections: conversion; labels; presets; grades and ranks; coloured names.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Color.h"
#include "engine/ui/UILabel.h"
#include "kvl/data/EnumNames.h"

enum class eCHATTING_MESSAGE_TYPE : std::int32_t;
enum class eFightingPowerCompareLevel : std::uint8_t;

class UIColor {
 public:
  // The name forms the key "TEXTCOLORCODE_PreSet_{name}".
  enum class eCOLOR_PRE_SET : int32_t {
    BeigeStrong = 0,
    BeigeWeak = 1,
    BeigeGraStrong = 2,
    BeigeGraWeak = 3,
    WhiteGra = 4,
    GoldGraStrong = 5,
    GoldGraWeak = 6,
    GreenGra = 7,
    YellowGra = 8,
    RedGra = 9,
    Gray = 10,
    Green = 11,
    Red = 12,
    Orange = 13,
    White = 14,
    GuildName = 15,
    TabOff = 16,
  };

  // ---- conversion
  static engine::Color GetColor(std::string_view code);
  // The colour of "COLORCODE_{id}"; white when the key is missing.
  static engine::Color GetColorCode(std::string_view id);
  // "[code]text[-]" with the code of "COLORCODE_{id}"; the text unchanged when the key is missing.
  static std::string GetTextWithColorCode(std::string_view text, std::string_view id);

  // ---- labels
  static void SetLabelTextColor(UILabel& label, const engine::Color& color);
  // Gradient on with the two colours; the label's own colour white.
  static void SetLabelTextGradientColor(UILabel& label, const engine::Color& top,
                                        const engine::Color& bottom);
  // Shadow and Outline only: the effect with both effect colours; other effects change nothing.
  static void SetLabelEffectColor(UILabel& label, const engine::Color& color,
                                  UILabel::Effect effect);
  // The style of "TEXTCOLORCODE_{id}"; nothing when the key is missing.
  static void SetLabelTextColorCode(UILabel& label, std::string_view id);
  static void SetTabLabelColor(UILabel& label, bool on);

  // ---- presets
  // The preset's code text, "FFFFFF" when its key is missing.
  static std::string GetPresetColorString(eCOLOR_PRE_SET preset);
  static std::string GetPresetColorString(std::string_view preset_name);
  // A gradient preset reads as white.
  static engine::Color GetPresetColor(eCOLOR_PRE_SET preset);
  static std::string GetColorizePreSetString(std::string_view text, eCOLOR_PRE_SET preset);
  static std::string GetColorizePreSetString(std::string_view text, std::string_view preset_name);
  // "[RRGGBB]text[-]" (alpha dropped); with two colours the gradient form unless gradient is off.
  static std::string GetColorizeString(std::string_view text, const engine::Color& color);
  static std::string GetColorizeString(std::string_view text, const engine::Color& color1,
                                       const engine::Color& color2);
  static std::string GetColorizeString(std::string_view text, const engine::Color& color1,
                                       const engine::Color& color2, bool gradient);

  // ---- grades and ranks (a missing key: its text is the key, its colour white)
  static std::string GetCardGradeColorText(int grade);
  static engine::Color GetCardGradeColor(int grade);
  static engine::Color GetCardFrameColor(int grade);
  static std::string GetEquipGradeColorCode(int grade);
  static engine::Color GetEquipGradeColor(int grade);
  static std::string GetUpperGradeColorText(int grade);
  static engine::Color GetUpperGradeColor(int grade);
  static engine::Color GetEquipRankColor(int rank);
  // The key itself: "TEXTCOLORCODE_CardGrade_{grade}" with gradient, else
  // "COLORCODE_CardGrade_{grade}".
  static std::string GetGradeColorText(int grade, bool gradient);
  static engine::Color GetGuildColor(int index, bool& exists);
  static engine::Color GetFightPowerComapreLevelColor(eFightingPowerCompareLevel level);
  // The colour of the highest star count up to stars that has a key; white when none has.
  static engine::Color GetCardStarColor(int stars, bool gray);
  static engine::Color GetEquipUpgradeColor(int upgrade);
  // rate in hundredths of a percent: green above 4999, red below 2000, orange between.
  static engine::Color GetEquipmentProductCriticalRateColor(int rate);
  static std::string GetChattingColor(eCHATTING_MESSAGE_TYPE type);
  static std::string GetChattingColor(std::string_view type_name);
  static std::string GetColorizeChattingString(std::string_view text, eCHATTING_MESSAGE_TYPE type);

  // ---- coloured names (text_or_key is localised; a text that is no key stays itself)
  static std::string GetColorizeCardString(std::string_view text_or_key, int grade, bool gradient);
  static std::string GetColorizeEquipString(std::string_view text_or_key, int grade, int upgrade,
                                            bool gradient);
  static std::string GetColorizeDispatchMissionGradeString(int grade, bool gradient);
};

template <>
struct KVL::EnumNames<UIColor::eCOLOR_PRE_SET> {
  using E = UIColor::eCOLOR_PRE_SET;
  static constexpr std::string_view TypeName = "eCOLOR_PRE_SET";
  static constexpr std::pair<std::string_view, E> Entries[] = {
      {"BeigeStrong", E::BeigeStrong},
      {"BeigeWeak", E::BeigeWeak},
      {"BeigeGraStrong", E::BeigeGraStrong},
      {"BeigeGraWeak", E::BeigeGraWeak},
      {"WhiteGra", E::WhiteGra},
      {"GoldGraStrong", E::GoldGraStrong},
      {"GoldGraWeak", E::GoldGraWeak},
      {"GreenGra", E::GreenGra},
      {"YellowGra", E::YellowGra},
      {"RedGra", E::RedGra},
      {"Gray", E::Gray},
      {"Green", E::Green},
      {"Red", E::Red},
      {"Orange", E::Orange},
      {"White", E::White},
      {"GuildName", E::GuildName},
      {"TabOff", E::TabOff}};
};
