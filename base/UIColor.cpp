#include "base/UIColor.h"

#include <algorithm>
#include <vector>

#include "base/GlobalData.h"
#include "engine/ui/YarrowText.h"
#include "framework/core/Debug.h"
#include "framework/core/WQX_Text.h"
#include "kvl/data/Format.h"
#include "net/messages/Enums.h"

namespace {

constexpr std::string_view kWhite = "FFFFFF";

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
  return WQX_Text::Split(text, separator);
}

// The key's text, or none when the table lacks the key.
std::optional<std::string> Text(const std::string& key) {
  if (!GlobalData::LocalizeTextContain(key)) return std::nullopt;
  return GlobalData::GetLocalizeText(key);
}

// "[code]text" and the closing mark, built directly: the card screens colour dozens of texts per
// refresh.
std::string Wrap(std::string_view code, std::string_view text, std::string_view close) {
  std::string out;
  out.reserve(code.size() + text.size() + close.size() + 2);
  out += '[';
  out += code;
  out += ']';
  out += text;
  out += close;
  return out;
}

std::string Colorize(std::string_view code, std::string_view text) {
  return Wrap(code, text, "[-]");
}
std::string ColorizeGradient(std::string_view code, std::string_view text) {
  return Wrap(code, text, "[-,-]");
}

// The colour of the highest i in [first, last] whose key exists; white when none does.
engine::Color HighestKeyColor(int first, int last, std::string_view pattern) {
  std::optional<std::string> code;
  for (int i = first; i <= last; ++i) {
    if (auto text = Text(KVL::Format(pattern, i))) code = std::move(text);
  }
  return code ? UIColor::GetColor(*code) : engine::Color::white;
}

// A name in its grade's colour: "[code]name[-,-]" for a two-code gradient, "[code]name[-]" else,
// the name alone without the key.
std::string ColorizeByKey(const std::string& key, std::string_view name) {
  const std::optional<std::string> code = Text(key);
  if (!code) return std::string(name);
  return Split(*code, ',').size() == 2 ? ColorizeGradient(*code, name) : Colorize(*code, name);
}

}  // namespace

// ---- conversion

engine::Color UIColor::GetColor(std::string_view code) {
  if (code.size() != 6 && code.size() != 8) return engine::Color::white;
  if (!std::all_of(code.begin(), code.end(), IsHexDigit)) {
    Debug::LogWarning(
        KVL::Format("UIColor: the colour code {0} is not hexadecimal; white is used.", code));
    return engine::Color::white;
  }
  return code.size() == 6 ? YarrowText::ParseColor24(code) : YarrowText::ParseColor32(code);
}

engine::Color UIColor::GetColorCode(std::string_view id) {
  const std::optional<std::string> code = Text(KVL::Format("COLORCODE_{0}", id));
  return code ? GetColor(*code) : engine::Color::white;
}

std::string UIColor::GetTextWithColorCode(std::string_view text, std::string_view id) {
  const std::optional<std::string> code = Text(KVL::Format("COLORCODE_{0}", id));
  return code ? Colorize(*code, text) : std::string(text);
}

// ---- labels

void UIColor::SetLabelTextColor(UILabel& label, const engine::Color& color) {
  label.set_applyGradient(false);
  label.set_color(color);
}

void UIColor::SetLabelTextGradientColor(UILabel& label, const engine::Color& top,
                                        const engine::Color& bottom) {
  label.set_applyGradient(true);
  label.set_gradientTop(top);
  label.set_gradientBottom(bottom);
  label.set_color(engine::Color::white);
}

void UIColor::SetLabelEffectColor(UILabel& label, const engine::Color& color,
                                  UILabel::Effect effect) {
  if (effect != UILabel::Effect::Shadow && effect != UILabel::Effect::Outline) return;
  label.set_effectStyle(effect);
  label.set_effectColor(color);
  label.set_effectColor2(color);
}

void UIColor::SetLabelTextColorCode(UILabel& label, std::string_view id) {
  const std::optional<std::string> style = Text(KVL::Format("TEXTCOLORCODE_{0}", id));
  if (!style) return;
  const std::vector<std::string_view> parts = Split(*style, ',');
  if (!parts[0].empty()) {
    if (parts.size() < 2 || parts[1].empty()) {
      SetLabelTextColor(label, GetColor(parts[0]));
    } else {
      SetLabelTextGradientColor(label, GetColor(parts[0]), GetColor(parts[1]));
    }
  }
  if (parts.size() >= 3) {
    if (!parts[2].empty()) {
      SetLabelEffectColor(label, GetColor(parts[2]), UILabel::Effect::Outline);
    } else if (parts.size() >= 4 && !parts[3].empty()) {
      SetLabelEffectColor(label, GetColor(parts[3]), UILabel::Effect::Shadow);
    }
  }
}

void UIColor::SetTabLabelColor(UILabel& label, bool on) {
  if (on) {
    label.ApplyColorPreset(KVL::EnumText::ToString(eCOLOR_PRE_SET::WhiteGra));
  } else {
    SetLabelTextGradientColor(label, engine::Color(0.6f, 0.53f, 0.38f, 1.0f),
                              engine::Color(0.38f, 0.34f, 0.25f, 1.0f));
  }
}

// ---- presets

std::string UIColor::GetPresetColorString(eCOLOR_PRE_SET preset) {
  return GetPresetColorString(KVL::EnumText::ToString(preset));
}

std::string UIColor::GetPresetColorString(std::string_view preset_name) {
  std::string key = "TEXTCOLORCODE_PreSet_";
  key += preset_name;
  return Text(key).value_or(std::string(kWhite));
}

engine::Color UIColor::GetPresetColor(eCOLOR_PRE_SET preset) {
  return GetColor(GetPresetColorString(preset));
}

std::string UIColor::GetColorizePreSetString(std::string_view text, eCOLOR_PRE_SET preset) {
  return GetColorizePreSetString(text, KVL::EnumText::ToString(preset));
}

std::string UIColor::GetColorizePreSetString(std::string_view text, std::string_view preset_name) {
  const std::string code = GetPresetColorString(preset_name);
  return code.find(',') != std::string::npos ? ColorizeGradient(code, text) : Colorize(code, text);
}

std::string UIColor::GetColorizeString(std::string_view text, const engine::Color& color) {
  return Colorize(YarrowText::EncodeColor24(color), text);
}

std::string UIColor::GetColorizeString(std::string_view text, const engine::Color& color1,
                                       const engine::Color& color2) {
  return GetColorizeString(text, color1, color2, true);
}

std::string UIColor::GetColorizeString(std::string_view text, const engine::Color& color1,
                                       const engine::Color& color2, bool gradient) {
  if (!gradient) return GetColorizeString(text, color1);
  return KVL::Format("[{0},{1}]{2}[-,-]", YarrowText::EncodeColor24(color1),
                     YarrowText::EncodeColor24(color2), text);
}

// ---- grades and ranks

std::string UIColor::GetCardGradeColorText(int grade) {
  return GlobalData::GetLocalizeText(KVL::Format("COLORCODE_CardGrade_{0}", grade));
}
engine::Color UIColor::GetCardGradeColor(int grade) {
  return GetColor(GetCardGradeColorText(grade));
}
engine::Color UIColor::GetCardFrameColor(int grade) {
  return GetColor(GlobalData::GetLocalizeText(KVL::Format("COLORCODE_CardFrameGrade_{0}", grade)));
}
std::string UIColor::GetEquipGradeColorCode(int grade) {
  return GlobalData::GetLocalizeText(KVL::Format("COLORCODE_EquipGrade_{0}", grade));
}
engine::Color UIColor::GetEquipGradeColor(int grade) {
  return GetColor(GetEquipGradeColorCode(grade));
}
std::string UIColor::GetUpperGradeColorText(int grade) {
  return GlobalData::GetLocalizeText(KVL::Format("COLORCODE_UpperGrade_{0}", grade));
}
engine::Color UIColor::GetUpperGradeColor(int grade) {
  return GetColor(GetUpperGradeColorText(grade));
}
engine::Color UIColor::GetEquipRankColor(int rank) {
  return GetColor(GlobalData::GetLocalizeText(KVL::Format("COLORCODE_EquipRank_{0}", rank)));
}

std::string UIColor::GetGradeColorText(int grade, bool gradient) {
  return KVL::Format(gradient ? "TEXTCOLORCODE_CardGrade_{0}" : "COLORCODE_CardGrade_{0}", grade);
}

engine::Color UIColor::GetGuildColor(int index, bool& exists) {
  const std::optional<std::string> code = Text(KVL::Format("COLORCODE_GuildColor_{0}", index));
  exists = code.has_value();
  return GetColor(code.value_or(std::string(kWhite)));
}

engine::Color UIColor::GetFightPowerComapreLevelColor(eFightingPowerCompareLevel level) {
  return GetColorCode(KVL::Format("FPCompareLevel_{0}", KVL::EnumText::ToString(level)));
}

engine::Color UIColor::GetCardStarColor(int stars, bool gray) {
  return HighestKeyColor(1, stars,
                         gray ? "COLORCODE_Card_StarGray_{0}" : "COLORCODE_Card_Star_{0}");
}

engine::Color UIColor::GetEquipUpgradeColor(int upgrade) {
  return HighestKeyColor(0, upgrade, "COLORCODE_Equip_Star_{0}");
}

engine::Color UIColor::GetEquipmentProductCriticalRateColor(int rate) {
  if (rate > 4999) return GetColor("3BBA4F");
  if (rate < 2000) return GetColor("CB1222");
  return GetColor("F57700");
}

std::string UIColor::GetChattingColor(eCHATTING_MESSAGE_TYPE type) {
  return GetChattingColor(KVL::EnumText::ToString(type));
}

std::string UIColor::GetChattingColor(std::string_view type_name) {
  std::string key = "COLORCODE_Chatting_";
  key.append(type_name);
  return Text(key).value_or(std::string(kWhite));
}

std::string UIColor::GetColorizeChattingString(std::string_view text, eCHATTING_MESSAGE_TYPE type) {
  return Colorize(GetChattingColor(type), text);
}

// ---- coloured names

std::string UIColor::GetColorizeCardString(std::string_view text_or_key, int grade, bool gradient) {
  return ColorizeByKey(GetGradeColorText(grade, gradient),
                       GlobalData::GetLocalizeText(text_or_key));
}

std::string UIColor::GetColorizeEquipString(std::string_view text_or_key, int grade, int upgrade,
                                            bool gradient) {
  const std::string suffix = upgrade >= 1 ? KVL::Format(" +{0}", upgrade) : std::string();
  const std::string key =
      KVL::Format(gradient ? "TEXTCOLORCODE_EquipGrade_{0}" : "COLORCODE_EquipGrade_{0}", grade);
  return ColorizeByKey(key, GlobalData::GetLocalizeText(text_or_key) + suffix);
}

std::string UIColor::GetColorizeDispatchMissionGradeString(int grade, bool gradient) {
  const std::string name =
      GlobalData::GetLocalizeText(KVL::Format("COMMON_DispatchMissionGrade_{0}", grade));
  const std::string key = KVL::Format(
      gradient ? "TEXTCOLORCODE_DispatchMissionGrade_{0}" : "COLORCODE_DispatchMissionGrade_{0}",
      grade);
  return ColorizeByKey(key, name);
}
