/*
 * Reads one floor of the tower from its table rows and answers which cards may enter and which
 * monsters wait there. Load takes the floor's own fields and its first battle step and drops any
 * earlier steps; LoadAppend then adds the step of a further row, so Load has to come first. The
 * three card limits are ban lists: a card found on one is refused. The card check, the count and
 * the icon list all read them.
 */
#include "data/SoulTower2Info.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <type_traits>

#include "data/CardGradeTextPort.h"
#include "data/CardInfoManager.h"
#include "data/MonsterCard.h"
#include "data/NumberedAttribute.h"
#include "data/PlayerTablePort.h"
#include "data/TableText.h"
#include "kvl/data/ClientStringData.h"
#include "kvl/data/Format.h"
#include "kvl/data/XMLUtil.h"

using KVL::XMLUtil;

namespace {
const NumberedAttribute kMobCardEffect("MobCardEffect_{0}");
const NumberedAttribute kDefeatBuff("DefeatBuffFuncValue_{0}");

// A value no piece of a limit reads as, so that a piece that does not read can be told apart.
template <class T>
T Unreadable() {
  // numeric_limits is not specialised for enums and would give the value 0, which may be a real
  // enumerator, so the smallest value of the underlying type is taken instead.
  if constexpr (std::is_enum_v<T>) {
    return static_cast<T>(std::numeric_limits<std::underlying_type_t<T>>::min());
  } else {
    return std::numeric_limits<T>::min();
  }
}

// A limit list: the pieces between "," that read (an unreadable one is warned about and left out);
// absent for an absent or empty attribute.
template <class T>
std::optional<std::vector<T>> ReadLimit(const KVL::XmlSelector& node, std::string_view name) {
  const std::string_view text = node.Attribute(name).value_or("");
  if (text.empty()) return std::nullopt;
  std::vector<T> list;
  // The bound includes text.size(), so a text ending in a comma still yields a last, empty piece.
  // For "3,x,5" read as numbers the pieces start at 0, 2 and 4; the next start, 6, is past the
  // size of 5, and 3 and 5 are kept.
  for (size_t start = 0; start <= text.size();) {
    size_t end = text.find(',', start);
    if (end == std::string_view::npos) end = text.size();
    const T value = XMLUtil::SafeParse<T>(text.substr(start, end - start), Unreadable<T>());
    if (value != Unreadable<T>()) list.push_back(value);
    start = end + 1;
  }
  // A text in which nothing reads gives an empty list, not an absent one; LimitCount counts both
  // as 0.
  return list;
}

template <class T>
bool Holds(const std::optional<std::vector<T>>& list, T value) {
  return list && std::find(list->begin(), list->end(), value) != list->end();
}

template <class T, class Name>
std::string JoinNames(const std::vector<T>& list, Name&& name) {
  std::string joined;
  for (const T& value : list) {
    if (!joined.empty()) joined += ',';
    joined += name(value);
  }
  return joined;
}

std::string GradeName(int grade) {
  return KVL::ClientStringData::Instance().GetString(KVL::Format("COMMON_CardGrade_{0}", grade));
}

}  // namespace

SoulTower2Info::MobInfo::MobInfo(int n, std::string id, const KVL::XmlSelector& node)
    : IDX(n),
      MobID(std::move(id)),
      MobCardEffect(XMLUtil::ParseAttribute(node, kMobCardEffect(n), "")),
      MobLv(XMLUtil::ParseAttribute<int>(node, MonsterAttribute::MobLv(n), 0)),
      MobEnchant(XMLUtil::ParseAttribute<int>(node, MonsterAttribute::MobEnchant(n), 0)),
      MobEnchantPlus(XMLUtil::ParseAttribute<int>(node, MonsterAttribute::MobEnchantPlus(n), 0)) {
  ReadAddedSkills(node, n, MobAddPassiveSkillList, MobAddActiveSkillList);
}

SoulTower2Info::BattleStepInfo::BattleStepInfo(const KVL::XmlSelector& node)
    : Step(XMLUtil::ParseAttribute<int>(node, "Step", 0)) {
  const int attributes = node.AttributeCount();
  // Each mob needs a MobID attribute, so the attribute count bounds the numbers tried, and gaps
  // are allowed. With 12 attributes 1 to 12 are tried; if only MobID 1 and 3 are filled, two
  // entries result whose IDX stays 1 and 3.
  for (int n = 1; n <= attributes; ++n) {
    if (std::string id = XMLUtil::ParseAttribute(node, MonsterAttribute::MobID(n), ""); !id.empty())
      MobList.emplace_back(n, std::move(id), node);
  }
}

void SoulTower2Info::BattleStepInfo::GetMonsterList(std::vector<CS_MonsterCardData>& list) const {
  for (const MobInfo& mob : MobList) {
    // Each mob gets a fresh card, since the last one may have been moved into the list; a mob for
    // which FillMonsterCard returns false is left out. The list is added to, not cleared, so steps
    // can share it.
    CS_MonsterCardData card;
    if (FillMonsterCard(card, mob.MobID, mob.MobLv, mob.MobEnchant, mob.MobEnchantPlus, Step, true))
      list.push_back(std::move(card));
  }
}

void SoulTower2Info::Load(KVL::XmlSelector& node) {
  IDN = XMLUtil::ParseAttribute<int>(node, "IDN", 0);
  Floor = XMLUtil::ParseAttribute<int>(node, "Floor", 0);
  FloorType = XMLUtil::ParseAttribute(node, "FloorType", eSOULTOWER2_FLOORTYPE::General);
  TimeLimit = XMLUtil::ParseAttribute<int>(node, "TimeLimit", 0);
  UseTP = XMLUtil::ParseAttribute<int>(node, "UseTP", 1);
  UseSweep = XMLUtil::ParseAttribute<int>(node, "UseSweep", 1);
  CardTypeLimit = ReadLimit<eCARD_TYPE>(node, "CardTypeLimit");
  CardRaceTypeLimit = ReadLimit<eCARD_RACE_TYPE>(node, "CardRaceTypeLimit");
  CardGradeLimit = ReadLimit<int>(node, "CardGradeLimit");
  // Highest grade first, so "3,5,4" is shown as 5, 4, 3 in the refusal text and the icons; the
  // other two limits keep the row's order.
  if (CardGradeLimit) std::sort(CardGradeLimit->begin(), CardGradeLimit->end(), std::greater<>());
  SupportEnable = XMLUtil::ParseAttribute<bool>(node, "SupportEnable", true);
  Scene = XMLUtil::ParseAttribute<int>(node, "Scene", 0);
  BackGroundImage = XMLUtil::ParseAttribute(node, "BackGroundImage", "");
  BackGroundBoard = XMLUtil::ParseAttribute(node, "BackGroundBoard", "");
  ScreenEffect = XMLUtil::ParseAttribute(node, "ScreenEffect", "");
  ReqPower = XMLUtil::ParseAttribute<int>(node, "ReqPower", 0);
  FirstClearReward =
      CS_RewardData::Make(XMLUtil::ParseAttribute(node, "FirstClearRewardType", eREWARD_TYPE::None),
                          XMLUtil::ParseAttribute<int>(node, "FirstClearRewardValue", 0),
                          XMLUtil::ParseAttribute<int>(node, "FirstClearRewardCount", 0));
  DefeatBuffFunctionList.reset();
  // With 10 attributes the numbers 1 to 9 are tried; a gap or a text that does not parse is passed
  // over.
  const int last = node.AttributeCount() - 1;
  for (int k = 1; k <= last; ++k) {
    const std::string_view text = node.Attribute(kDefeatBuff(k)).value_or("");
    if (text.empty()) continue;
    if (auto buff = CS_DeckBuffFuctionData::Parse(text)) {
      if (!DefeatBuffFunctionList) DefeatBuffFunctionList.emplace();
      DefeatBuffFunctionList->push_back(*buff);
    }
  }
  BattleStepList.clear();
  // The first row's step is added whatever its number, even 0, unlike in LoadAppend.
  AddStep(node);
}

void SoulTower2Info::LoadAppend(KVL::XmlSelector& node) {
  if (XMLUtil::ParseAttribute<int>(node, "Step", 0) > 0) AddStep(node);
}

// Both the mob's number and its ID must match within the step. The pointer leads into
// BattleStepList, so it must not outlive the next Load, which clears that list.
const SoulTower2Info::MobInfo* SoulTower2Info::FindMobInfo(int step, int mob_idx,
                                                           std::string_view mob_id) const {
  const auto found = std::find_if(BattleStepList.begin(), BattleStepList.end(),
                                  [&](const BattleStepInfo& s) { return s.Step == step; });
  if (found == BattleStepList.end()) return nullptr;
  for (const MobInfo& mob : found->MobList) {
    if (mob.IDX == mob_idx && mob.MobID == mob_id) return &mob;
  }
  return nullptr;
}

std::vector<CS_MonsterCardData> SoulTower2Info::GetMonsterList() const {
  std::vector<CS_MonsterCardData> list;
  for (const BattleStepInfo& step : BattleStepList) step.GetMonsterList(list);
  return list;
}

int SoulTower2Info::LimitCount() const {
  const auto size = [](const auto& list) { return list ? static_cast<int>(list->size()) : 0; };
  return size(CardTypeLimit) + size(CardRaceTypeLimit) + size(CardGradeLimit);
}

// Grade, race and main type are tested in that order, and the first hit decides the reason given.
// The text names the whole limit: with grades 5 and 3 banned, a card of grade 3 gets both names, 5
// first. Without with_alarm the two strings are left alone.
bool SoulTower2Info::IsAvailableCard(int card_idn, bool with_alarm, std::string& cond_type,
                                     std::string& cond_text) const {
  // Tested before the lookup, so a floor without limits takes even a card the table does not know;
  // with limits such a card is refused and no reason is written.
  if (LimitCount() < 1) return true;
  const CardInfo* card = CardInfoManager::Instance().GetInfoByIntKey(card_idn);
  if (card == nullptr) return false;
  const PlayerTablePort& player = PlayerTablePort::Get();
  if (Holds(CardGradeLimit, card->Grade)) {
    if (with_alarm) {
      cond_type = "CardGrade";
      cond_text = JoinNames(*CardGradeLimit, GradeName);
    }
    return false;
  }
  if (Holds(CardRaceTypeLimit, card->RaceType)) {
    if (with_alarm) {
      cond_type = "CardRace";
      cond_text = JoinNames(*CardRaceTypeLimit,
                            [&](eCARD_RACE_TYPE race) { return player.GetRaceName(race); });
    }
    return false;
  }
  if (!CardTypeLimit) return true;
  if (Holds(CardTypeLimit, card->GetMainCardType())) {
    if (with_alarm) {
      cond_type = "CardType";
      cond_text =
          JoinNames(*CardTypeLimit, [&](eCARD_TYPE type) { return player.GetCardTypeName(type); });
    }
    return false;
  }
  return true;
}

bool SoulTower2Info::IsAvailableCard(int card_idn) const {
  std::string unusedType, unusedText;
  return IsAvailableCard(card_idn, false, unusedType, unusedText);
}

// Icons and tooltips are pushed in pairs, so entry i of one belongs to entry i of the other as
// long as tooltip_list comes in empty. Grades 5 and 3 with one race give three of each.
std::optional<std::vector<std::string>> SoulTower2Info::GetLimitInfo(
    std::vector<std::string>& tooltip_list) const {
  if (LimitCount() < 1) return std::nullopt;
  const KVL::ClientStringData& strings = KVL::ClientStringData::Instance();
  const PlayerTablePort& player = PlayerTablePort::Get();
  std::vector<std::string> icons;
  if (CardGradeLimit) {
    for (int grade : *CardGradeLimit) {
      icons.push_back(KVL::Format("icon_cardgrade_{0}", grade));
      const std::string name = CardGradeTextPort::Get().GetColorizeCardString(
          KVL::Format("COMMON_CardGrade_{0}", grade), grade, false);
      tooltip_list.push_back(
          strings.GetString("PAGE_SoulTower_Tower2_CardLimitTooltip_Grade", false, name));
    }
  }
  if (CardRaceTypeLimit) {
    for (eCARD_RACE_TYPE race : *CardRaceTypeLimit) {
      icons.push_back(KVL::Format("icon_racetype_{0}", KVL::EnumText::ToString(race)));
      tooltip_list.push_back(strings.GetString("PAGE_SoulTower_Tower2_CardLimitTooltip_Race", false,
                                               player.GetRaceName(race)));
    }
  }
  if (CardTypeLimit) {
    for (eCARD_TYPE type : *CardTypeLimit) {
      icons.push_back(KVL::Format("icon_cardtype_{0}", KVL::EnumText::ToString(type)));
      tooltip_list.push_back(strings.GetString("PAGE_SoulTower_Tower2_CardLimitTooltip_Type", false,
                                               player.GetCardTypeName(type)));
    }
  }
  return icons;
}

std::string SoulTower2Info::GetSoulTower2Info(int idn, eSoulTower2InfoCategory category,
                                              bool key_only) {
  // Category and number form the key, so idn 12 gives one ending in "_12"; key_only is handed on
  // to TableText.
  return TableText(KVL::Format("TBL_SoulTower2_{0}_{1}", KVL::EnumText::ToString(category), idn),
                   key_only);
}
