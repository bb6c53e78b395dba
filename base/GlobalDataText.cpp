// GlobalData's text helpers: look-ups by key, descriptions, reward texts, inline tags and the web
// image cache.
#include <charconv>
#include <filesystem>
#include <optional>
#include <vector>

#include "base/GlobalData.h"
#include "base/GlobalDataSource.h"
#include "base/UIColor.h"
#include "data/GameCalculator.h"
#include "framework/core/Debug.h"
#include "framework/core/WQX_Path.h"
#include "framework/core/WQX_Text.h"
#include "framework/core/WQX_Util.h"
#include "kvl/data/AsciiText.h"
#include "kvl/data/ClientStringData.h"
#include "net/messages/CS_RewardData.h"
#include "net/messages/Enums.h"

namespace {

using KVL::Format;

// A whole decimal number, blanks around and a sign allowed; none otherwise.
std::optional<int> ParseInt(std::string_view text) {
  // std::from_chars takes neither leading blanks nor a plus sign, so both are removed first; " +12
  // " becomes 12.
  text = KVL::Ascii::Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  // No exception is thrown: a number too large for int comes back as an error code, and the end
  // pointer shows where reading stopped.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check makes the whole text count: "12a" reads 12 but stops before the "a", so it gives
  // none, not 12.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::vector<std::string_view> SplitArgument(std::string_view argument) {
  // The parts are views, not copies, so the argument's text must outlive them. ResolveTag reads
  // parts[0] without a size check and so relies on at least one part coming back.
  return WQX_Text::Split(argument, '|');
}

// The second part of an argument as a number: 0 when absent, none when it does not parse.
std::optional<int> OptionalSecond(const std::vector<std::string_view>& parts) {
  // Keeps an absent value apart from a bad one: "Gold" gives 0, "CardIDN|12" gives 12 and
  // "CardIDN|x" gives none, which makes ResolveTag leave the tag alone. Parts after the second are
  // ignored.
  return parts.size() < 2 ? std::optional<int>(0) : ParseInt(parts[1]);
}

// A text longer than this stops tag expansion: names that hold their own tag twice double the
// text on every pass.
constexpr size_t kMaxTagTextLength = 64 * 1024;

}  // namespace

// ---- look-ups

std::string GlobalData::GetLocalizeText(std::string_view key) {
  return KVL::ClientStringData::Instance().GetString(key);
}

std::string GlobalData::GetLocalizeText(std::string_view key,
                                        std::span<const KVL::FormatArg> args) {
  return GetLocalizeText(key, false, args);
}

std::string GlobalData::GetLocalizeText(std::string_view key, bool with_culture_format,
                                        std::span<const KVL::FormatArg> args) {
  const KVL::ClientStringData& table = KVL::ClientStringData::Instance();
  // Without arguments the text is returned as stored and never goes through formatting, so braces
  // in it stay as they are.
  if (args.empty()) return table.GetString(key);
  return table.GetString(key, with_culture_format, args);
}

bool GlobalData::LocalizeTextContain(std::string_view key) {
  // GetLocalizeText answers a missing key with the key itself, so a caller that must not show a
  // raw key asks here first, as Tooltip_Point does.
  return KVL::ClientStringData::Instance().Contains(key);
}

std::optional<std::vector<std::string>> GlobalData::GetStringAllList(std::string_view key) {
  return KVL::ClientStringData::Instance().GetStringAllList(key);
}

std::optional<std::vector<const KVL::ClientStringData::StringData*>>
GlobalData::GetStringCategoryAll(std::string_view category) {
  return KVL::ClientStringData::Instance().GetStringCategoryAll(category);
}

// ---- web images

std::string GlobalData::WebImageSavePath(std::string_view dir, std::string_view url) {
  // The folder is built below the same base that WebImageCacheClear removes; dir "banner" gives
  // "webimage/banner". An image kept outside that base would survive the clearing.
  return WQX_Path::URLImage2FilePath(KVL::Format("{0}/{1}", WEBIMAGE_BASE_DIR, dir), url);
}

void GlobalData::WebImageCacheClear() {
  const std::string folder = WQX_Path::GetTemporaryCachedPath(WEBIMAGE_BASE_DIR);
  // An empty path means there is no folder to work on, so nothing is handed to the recursive
  // delete.
  if (folder.empty()) return;
  std::error_code ignored;  // a cache that cannot be cleared now is cleared next time
  std::filesystem::remove_all(folder, ignored);
}

// ---- descriptions

std::string GlobalData::GetFunctionDesc(std::string_view function_type, float value) {
  return GetFunctionDesc(function_type, value,
                         UIColor::GetPresetColorString(UIColor::eCOLOR_PRE_SET::Green));
}

std::string GlobalData::GetFunctionDesc(std::string_view function_type, float value,
                                        std::string_view value_color_code) {
  // The argument order is fixed by the table texts: {0} is the colour code and {1} the value. A
  // function type without a text yields the key, for example "TBL_ActFunction_X" for type X.
  return GetLocalizeText(Format("TBL_ActFunction_{0}", function_type), value_color_code, value);
}

std::string GlobalData::GetLeaderBuffDesc(int card_idn) {
  const auto buffs = Source().LeaderBuffs(card_idn);
  // An unknown card and a card with an empty buff list both end in an empty text, so callers
  // cannot tell them apart by the result.
  if (!buffs) return {};
  std::string text;
  for (const GlobalDataSource::FunctionValue& buff : *buffs) {
    // The line break goes in front of a description once there is text before it, so two buffs
    // give two lines with no trailing break.
    if (!text.empty()) text += '\n';
    text += GetFunctionDesc(buff.type, buff.value);
  }
  return text;
}

std::string GlobalData::Tooltip_Point(ePOINT_TYPE point) {
  if (point == ePOINT_TYPE::None) return {};
  const GlobalDataSource::PointConfig config = Source().GetPointConfig(point);
  const std::string name = KVL::EnumText::ToString(point);
  // The post fix picks a variant of the tooltip: for a point named P the key is "Tooltip_Point_P",
  // and with post fix "A" it is "Tooltip_Point_P_A". A variant without a text does not fall back
  // to the plain key; the tooltip is then empty.
  const std::string key = config.tooltip_post_fix.empty()
                              ? Format("Tooltip_Point_{0}", name)
                              : Format("Tooltip_Point_{0}_{1}", name, config.tooltip_post_fix);
  if (!LocalizeTextContain(key)) return {};
  if (!config.IsAutoCharge) return GetLocalizeText(key);
  // Only automatically charged points have texts with placeholders: {0} takes the charge interval,
  // converted from seconds, and {1} the amount per charge.
  return GetLocalizeText(key, WQX_Util::Seconds2Minutes(config.auto_charge_time),
                         config.auto_charge_count);
}

// ---- rewards

std::string GlobalData::RewardCountText(int count) {
  return count < 1 ? "?" : KVL::FormatNumber(count, "N0");
}

std::string GlobalData::GetRewardText(eREWARD_TYPE reward_type, int reward_value, int reward_count,
                                      bool already_color_setted, bool colorset, bool is_name_only,
                                      bool is_count_text_only) {
  // All other reward overloads end here and differ only in the flags they pass. The switch picks
  // the text and notes a grade colour; the colour is applied once, after the switch.
  const GlobalDataSource& source = Source();
  const std::string count = RewardCountText(reward_count);
  const std::string type = KVL::EnumText::ToString(reward_type);
  std::string key = Format(is_name_only ? "Reward_Name_{0}" : "Reward_{0}", type);
  // The text of a row with a name: the key with (name, count), or the count form.
  const auto named = [&](const std::string& name) {
    // is_count_text_only outranks is_name_only: when both are set the key is not used. The lambda
    // captures by reference, which matters because the EquipmentGR case extends the key after this
    // point.
    return is_count_text_only ? GetLocalizeText("Reward_Count", count)
                              : GetLocalizeText(key, name, count);
  };
  // For types without a named row. The count is {0} here but {1} in the named form, so moving a
  // type from one form to the other also means changing its table text.
  const auto counted = [&] {
    return is_count_text_only ? GetLocalizeText("Reward_Count", count)
                              : GetLocalizeText(key, count);
  };
  enum class GradeColour { None, Card, Equipment } colour = GradeColour::None;
  int grade = 0;
  std::string text;
  switch (reward_type) {
    case eREWARD_TYPE::EquipmentGR: {
      // One reward value carries both grade and kind, and the source splits it. Kind 1 looks up
      // "Reward_EquipmentGR_Jewel", kind 2 "Reward_EquipmentGR_Resource", and other kinds keep the
      // plain key.
      const GlobalDataSource::EquipmentGradeValue value = source.EquipmentGradeOf(reward_value);
      if (value.kind == 1) key += "_Jewel";
      if (value.kind == 2) key += "_Resource";
      text = named(source.EquipmentGradeDesc(value.grade));
      colour = GradeColour::Equipment;
      grade = value.grade;
      break;
    }
    case eREWARD_TYPE::EquipmentIDN:
      text = named(source.EquipmentName(reward_value));
      // The colour is set only when the row exists. An unknown equipment keeps GradeColour::None
      // and is treated like an ungraded reward below.
      if (const auto row = source.EquipmentGrade(reward_value))
        colour = GradeColour::Equipment, grade = *row;
      break;
    case eREWARD_TYPE::CardPieceGrade:
    case eREWARD_TYPE::CardGrade:
      // The reward value is itself the grade, so no row is looked up and the colour is always set:
      // value 3 gives the description of grade 3 in the colour of grade 3.
      text = named(source.CardGradeDesc(reward_value));
      colour = GradeColour::Card;
      grade = reward_value;
      break;
    case eREWARD_TYPE::CardPieceIDN:
    case eREWARD_TYPE::CardIDN:
      text = named(source.CardName(reward_value));
      if (const auto row = source.CardGrade(reward_value)) colour = GradeColour::Card, grade = *row;
      break;
    case eREWARD_TYPE::GachaIDN:
      text = named(source.GachaName(reward_value));
      break;
    case eREWARD_TYPE::GiftBox:
      text = named(source.GiftBoxName(reward_value));
      break;
    case eREWARD_TYPE::GameItem:
      text = named(source.GameItemName(reward_value));
      break;
    case eREWARD_TYPE::UseItem:
      text = named(source.UseItemName(reward_value));
      break;
    case eREWARD_TYPE::MileagePoint:
      // The value is part of the key instead of an argument, so each value needs its own texts:
      // value 2 uses "Reward_Name_MileagePoint_2" for the name and "Reward_MileagePoint_2" with
      // the count otherwise.
      text = is_name_only ? GetLocalizeText(Format("Reward_Name_{0}_{1}", type, reward_value))
                          : GetLocalizeText(Format("Reward_{0}_{1}", type, reward_value), count);
      break;
    case eREWARD_TYPE::Badge:
      // The title is the whole text; neither the count nor the name and count flags change it.
      text = source.ProfileTitle(reward_value);
      break;
    case eREWARD_TYPE::GuildPoint:
      // The name comes from a shared guild text without a count, so the number appears only in the
      // count form.
      text = is_count_text_only ? GetLocalizeText("Reward_Count", count)
                                : GetLocalizeText("COMMON_GuildPoint_GuildPoint");
      break;
    case eREWARD_TYPE::SP:
    case eREWARD_TYPE::Gold:
    case eREWARD_TYPE::Gem:
    case eREWARD_TYPE::BP:
    case eREWARD_TYPE::SweepTicket:
    case eREWARD_TYPE::RP:
    case eREWARD_TYPE::AP:
    case eREWARD_TYPE::TP:
    case eREWARD_TYPE::Ether:
    case eREWARD_TYPE::Honor:
    case eREWARD_TYPE::BlueGem:
    case eREWARD_TYPE::GCP:
    case eREWARD_TYPE::RP2:
    case eREWARD_TYPE::RP3:
    case eREWARD_TYPE::C_DungeonRune:
      // These types are fully described by type and count; reward_value plays no part.
      text = counted();
      break;
    default:
      break;
  }
  // The order of these exits decides the colour. A caller that colours the text itself gets it
  // bare; otherwise a grade colour wins, and the "Reward_COLORSET" wrap is left for ungraded
  // texts. The count form of a card is therefore coloured by its grade too.
  if (already_color_setted) return text;
  if (colour == GradeColour::Card) return UIColor::GetColorizeCardString(text, grade, false);
  if (colour == GradeColour::Equipment)
    return UIColor::GetColorizeEquipString(text, grade, 0, false);
  return colorset ? GetLocalizeText("Reward_COLORSET", text) : text;
}

std::string GlobalData::GetRewardText(const CS_RewardData* reward, bool already_color_setted) {
  if (reward == nullptr) return {};
  return GetRewardText(reward->reward_type, reward->reward_value, reward->reward_count,
                       already_color_setted, true, false, false);
}

std::string GlobalData::GetRewardText(eREWARD_TYPE reward_type, int reward_value, int reward_count,
                                      bool already_color_setted) {
  return GetRewardText(reward_type, reward_value, reward_count, already_color_setted, true, false,
                       false);
}

std::string GlobalData::GetRewardText(eREWARD_TYPE reward_type, int reward_value,
                                      int reward_count) {
  // The shortest form asks for plain text: already_color_setted is true here, while the longer
  // forms leave that choice to the caller.
  return GetRewardText(reward_type, reward_value, reward_count, true, false, false, false);
}

std::string GlobalData::GetRewardText(eREWARD_TYPE reward_type, int reward_value, int reward_count,
                                      bool already_color_setted, bool colorset) {
  return GetRewardText(reward_type, reward_value, reward_count, already_color_setted, colorset,
                       false, false);
}

std::string GlobalData::GetRewardNameText(eREWARD_TYPE reward_type, bool already_color_setted,
                                          int reward_value) {
  // The count of 0 turns into "?" in RewardCountText, so a name text that prints its count
  // argument would show "?".
  return GetRewardText(reward_type, reward_value, 0, already_color_setted, true, true, false);
}

std::string GlobalData::GetRewardNameText(const CS_RewardData* reward, bool already_color_setted) {
  if (reward == nullptr) return {};
  return GetRewardNameText(reward->reward_type, already_color_setted, reward->reward_value);
}

std::string GlobalData::GetPointNameText(ePOINT_TYPE point, bool already_color_setted) {
  // A point has no table row to name, so -1 is passed as the value. The counted types ignore it; a
  // type whose case reads reward_value would receive -1.
  return GetRewardNameText(GameCalculator::Point2Reward(point), already_color_setted, -1);
}

std::string GlobalData::GetRewardCountText(const CS_RewardData* reward) {
  return GetRewardCountText(reward, false);
}

std::string GlobalData::GetRewardCountText(const CS_RewardData* reward, bool already_color_setted) {
  if (reward == nullptr) return {};
  // The last flag selects the count form; the type and value are still passed because they decide
  // the grade colour.
  return GetRewardText(reward->reward_type, reward->reward_value, reward->reward_count,
                       already_color_setted, true, false, true);
}

// ---- inline tags

void GlobalData::CheckReplaceSuffix(std::string_view text, std::string& key, std::string& suffix) {
  // For "Get [#card:12] now" and the key "[#card:" the start is 4 and the closing bracket is at
  // 13, so suffix becomes "12" and key "[#card:12]".
  const size_t start = text.find(key);
  if (start == std::string_view::npos) return;
  const size_t close = text.find(']', start + key.size());
  if (close == std::string_view::npos) return;
  // The suffix must be cut out before key is overwritten, since the length of the prefix is still
  // needed here.
  suffix = std::string(text.substr(start + key.size(), close - start - key.size()));
  key = std::string(text.substr(start, close - start + 1));
}

std::string GlobalData::ReplaceDesc(std::string_view text, std::string_view key,
                                    std::string_view replacement) {
  // An empty key would be found at every position without moving forward, and the loop below would
  // never end.
  if (key.empty()) return std::string(text);
  std::string result;
  size_t from = 0;
  // The search resumes behind each match in the source text, so the replacement itself is not
  // searched in this call. Tags that it brings in are left to later kinds or passes of the
  // expansion.
  for (size_t at = text.find(key); at != std::string_view::npos; at = text.find(key, from)) {
    result.append(text.substr(from, at - from)).append(replacement);
    from = at + key.size();
  }
  result.append(text.substr(from));
  return result;
}

namespace {

// The settings of one GetLocalizeTextParse call, handed down unchanged. The colour is a view of
// the caller's text, so the struct must not be kept beyond that call.
struct TagOptions {
  bool include_url;
  bool with_grade_name;
  bool auto_name_color;
  std::string_view custum_name_color;
};

// A card's or an equipment's name as a tag shows it: coloured, with its grade name, as a link.
std::string ItemName(const std::string& name, std::optional<int> grade, bool card, int idn,
                     const TagOptions& o) {
  // The layers are added from the inside out: colour, grade name, link. With colour FF0000, a
  // grade name "Rare" and a link, equipment 7 named "Sword" becomes "[url=equip@7][FF0000]Sword[-]
  // (Rare)[/url]".
  std::string text = name;
  if (o.auto_name_color) {
    // Automatic colouring excludes the custom colour even when the grade is unknown; the name then
    // stays uncoloured.
    if (grade)
      text = card ? UIColor::GetColorizeCardString(name, *grade, false)
                  : UIColor::GetColorizeEquipString(name, *grade, 0, false);
  } else if (!o.custum_name_color.empty()) {
    text = Format("[{0}]{1}[-]", o.custum_name_color, name);
  }
  // An unknown grade adds no brackets. A card's grade name is coloured here whatever
  // auto_name_color says, while the equipment's is used as the source delivers it.
  if (o.with_grade_name && grade) {
    const std::string grade_name =
        card ? UIColor::GetColorizeCardString(
                   GlobalData::GetLocalizeText(Format("COMMON_CardGrade_{0}", *grade)), *grade,
                   false)
             : GlobalData::Source().EquipmentGradeDesc(*grade);
    text = Format("{0} ({1})", text, grade_name);
  }
  if (o.include_url) text = Format("[url={0}@{1}]{2}[/url]", card ? "card" : "equip", idn, text);
  return text;
}

// What a tag of the kind with this argument becomes; none when the argument does not resolve.
std::optional<std::string> ResolveTag(std::string_view prefix, std::string_view argument,
                                      const TagOptions& o) {
  const GlobalDataSource& source = GlobalData::Source();
  const std::vector<std::string_view> parts = SplitArgument(argument);
  if (prefix == GlobalData::EQUIP_PARSE || prefix == GlobalData::CARD_PARSE) {
    // The whole argument has to be one number, so "12|3" does not resolve. A number without a row
    // does resolve, to whatever name the source gives for it.
    const auto idn = ParseInt(argument);
    if (!idn) return std::nullopt;
    const bool card = prefix == GlobalData::CARD_PARSE;
    return card ? ItemName(source.CardName(*idn), source.CardGrade(*idn), true, *idn, o)
                : ItemName(source.EquipmentName(*idn), source.EquipmentGrade(*idn), false, *idn, o);
  }
  if (prefix == GlobalData::GACHA_PARSE || prefix == GlobalData::GIFTBOX_PARSE ||
      prefix == GlobalData::GAMEITEM_PARSE || prefix == GlobalData::RAIDIDN_PARSE ||
      prefix == GlobalData::CARDGRADE_PARSE || prefix == GlobalData::EQUIPGRADE_PARSE ||
      prefix == GlobalData::ITEMMIXCAT_PARSE) {
    const auto idn = ParseInt(argument);
    if (!idn) return std::nullopt;
    if (prefix == GlobalData::GACHA_PARSE) return source.GachaName(*idn);
    if (prefix == GlobalData::GIFTBOX_PARSE) return source.GiftBoxName(*idn);
    if (prefix == GlobalData::GAMEITEM_PARSE) return source.GameItemName(*idn);
    if (prefix == GlobalData::RAIDIDN_PARSE) return source.RaidBossName(*idn);
    if (prefix == GlobalData::CARDGRADE_PARSE) return source.CardGradeDesc(*idn);
    if (prefix == GlobalData::EQUIPGRADE_PARSE) return source.EquipmentGradeDesc(*idn);
    // The last kind of the group is reached without its own test. A prefix added to the condition
    // above needs its own line before this one, or it would be read as an item mix.
    return source.ItemMixName(*idn);
  }
  if (prefix == GlobalData::HEAVENIAL_PARSE || prefix == GlobalData::WORLDDUNGEON_PARSE) {
    // Dungeon tags do not reject a bad number but fall back to 0, unlike the kinds above.
    std::string name = source.DungeonName(ParseInt(parts[0]).value_or(0));
    // An argument "5|3" gives the name of dungeon 5 followed by the stage suffix for 3. Stage 0,
    // an absent stage and an unreadable one add no suffix.
    const int stage = parts.size() < 2 ? 0 : ParseInt(parts[1]).value_or(0);
    if (stage != 0) name += GlobalData::GetLocalizeText("COMMON_DungeonStageSuffix", stage);
    return name;
  }
  if (prefix == GlobalData::RAIDTYPE_PARSE)
    return GlobalData::GetLocalizeText(Format("POPUP_RaidPortal_Title_{0}", argument));
  if (prefix == GlobalData::REWARD_PARSE) {
    const auto type = KVL::EnumText::Parse<eREWARD_TYPE>(parts[0], true);
    const auto value = OptionalSecond(parts);
    if (!type || !value) return std::nullopt;
    // auto_name_color is inverted because the reward helpers ask whether the caller does the
    // colouring. "[#reward:CardIDN|12]" gives the name of card 12, and "[#reward:Gold]" passes
    // value 0.
    return GlobalData::GetRewardNameText(*type, !o.auto_name_color, *value);
  }
  if (prefix == GlobalData::FUNCTION_PARSE) {
    // The source's spelling of the type is used for the key, not the one in the tag. The value is
    // read as a whole number, so a fraction such as "1.5" leaves the tag unresolved.
    const auto type = source.FunctionTypeName(parts[0]);
    const auto value = OptionalSecond(parts);
    if (!type || !value) return std::nullopt;
    return GlobalData::GetFunctionDesc(*type, static_cast<float>(*value));
  }
  if (prefix == GlobalData::ARENA_LEAGUE_PARSE) {
    const auto league = KVL::EnumText::Parse<eARENA_LEAGUE_TYPE>(argument, true);
    // None is a valid enumerator but names no league, so it is refused like an unknown word and
    // the tag stays visible.
    if (!league || *league == eARENA_LEAGUE_TYPE::None) return std::nullopt;
    return source.ArenaLeagueName(*league);
  }
  if (prefix == GlobalData::ARENA_TIER_PARSE) {
    const auto tier = KVL::EnumText::Parse<eARENA_LEAGUE_TIER>(parts[0], true);
    const auto division = OptionalSecond(parts);
    if (!tier || *tier == eARENA_LEAGUE_TIER::None || !division) return std::nullopt;
    return source.ArenaTierName(*tier, *division);
  }
  if (prefix == GlobalData::SUPPORT_CARD) {
    const auto type = KVL::EnumText::Parse<eSUPPORTER_TYPE>(argument, true);
    if (!type) return std::nullopt;
    return GlobalData::GetLocalizeText(
        Format("COMMON_Support_{0}", KVL::EnumText::ToString(*type)));
  }
  // A prefix without a branch above ends here and its tags stay in the text, so a new kind needs
  // both a branch and an entry in kTagKinds.
  return std::nullopt;
}

// The order is the order of expansion within a pass. A tag brought in by a replacement is still
// handled in the same pass when its kind comes later in the list; otherwise it waits for the next
// pass.
constexpr const char* kTagKinds[] = {
    GlobalData::EQUIP_PARSE,        GlobalData::CARD_PARSE,      GlobalData::GACHA_PARSE,
    GlobalData::GIFTBOX_PARSE,      GlobalData::GAMEITEM_PARSE,  GlobalData::HEAVENIAL_PARSE,
    GlobalData::WORLDDUNGEON_PARSE, GlobalData::RAIDTYPE_PARSE,  GlobalData::RAIDIDN_PARSE,
    GlobalData::REWARD_PARSE,       GlobalData::CARDGRADE_PARSE, GlobalData::EQUIPGRADE_PARSE,
    GlobalData::ITEMMIXCAT_PARSE,   GlobalData::FUNCTION_PARSE,  GlobalData::ARENA_LEAGUE_PARSE,
    GlobalData::ARENA_TIER_PARSE,   GlobalData::SUPPORT_CARD,
};

// One pass over the kinds: the first tag of each kind, every occurrence of it when it resolves.
// True when something was replaced.
bool ExpandOnce(std::string& text, const TagOptions& options) {
  bool replaced = false;
  for (const char* prefix : kTagKinds) {
    if (text.find(prefix) == std::string::npos) continue;
    std::string key = prefix;
    std::string argument;
    // Turns key from the bare prefix into the complete tag, so the replacement below covers
    // identical tags together: two "[#card:12]" go at once, while "[#card:13]" waits for another
    // pass.
    GlobalData::CheckReplaceSuffix(text, key, argument);
    const std::optional<std::string> replacement = ResolveTag(prefix, argument, options);
    // An unresolved tag does not count as a replacement; otherwise a text with one bad tag would
    // use up all passes.
    if (!replacement) continue;
    text = GlobalData::ReplaceDesc(text, key, *replacement);
    // Set even when the new text equals the old one, as with a name that consists of its own tag.
    // Only the limits in GetLocalizeTextParse end that case.
    replaced = true;
    if (std::string_view(prefix) == GlobalData::SUPPORT_CARD)
      break;  // the next pass starts at once
  }
  return replaced;
}

}  // namespace

std::string GlobalData::GetLocalizeTextParse(std::string_view src_text, bool include_url,
                                             bool with_grade_name, bool auto_name_color,
                                             std::string_view custum_name_color) {
  const TagOptions options{include_url, with_grade_name, auto_name_color, custum_name_color};
  std::string text(src_text);
  for (int pass = 0; pass < kMaxTagPasses; ++pass) {
    // The normal end is a pass that replaces nothing. Three different card tags take three
    // replacing passes and a fourth that finds no more.
    if (!ExpandOnce(text, options)) return text;
    // The pass limit alone does not bound the size. A 10-byte text that doubles each pass has
    // 81920 bytes after 13 passes and is stopped there; 32 doublings would need about 43 billion
    // bytes.
    if (text.size() > kMaxTagTextLength) break;
  }
  // Reached only through one of the two limits. A reported length above 65536 means the size limit
  // was exceeded; the first number is the fixed pass limit.
  Debug::LogWarning(
      Format("GlobalData: the tags of a text kept expanding ({0} passes, {1} bytes); the text is "
             "kept as it stands.",
             kMaxTagPasses, text.size()));
  return text;
}
