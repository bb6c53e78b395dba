/*
 * Reads one card row into a CardInfo and answers questions about it. Load gathers the numbered
 * families into lists, builds the text keys, saves the filters as originals and then passes them
 * through the two update methods. Those keep each raw filter and its flag set in step, and the Has
 * methods look at the flag set alone. The main card type is looked up in its own table at the time
 * of the call.
 */
#include "data/CardInfo.h"

#include "data/CardInfoManager.h"
#include "data/CardTypeInfoManager.h"
#include "data/NamedFlags.h"
#include "data/NumberedAttribute.h"
#include "kvl/data/Format.h"
#include "kvl/data/XMLUtil.h"

using KVL::XMLUtil;

namespace {
const NumberedAttribute kPassive("PassiveSkillID_{0}");
const NumberedAttribute kActive("ActiveSkillID_{0}");
const NumberedAttribute kBuffFunction("LeaderBuff_Function_{0}");
const NumberedAttribute kBuffValue("LeaderBuff_Value_{0}");
}  // namespace

void CardInfo::Load(KVL::XmlSelector& node) {
  IDN = XMLUtil::ParseAttribute<int>(node, "IDN", 0);
  ID = XMLUtil::ParseAttribute(node, "ID", "");
  ImageID = XMLUtil::ParseAttribute(node, "ImageID", "");
  Grade = XMLUtil::ParseAttribute<int>(node, "Grade", 0);
  CardTypeID = XMLUtil::ParseAttribute(node, "Type", "");
  RaceType = XMLUtil::ParseAttribute(node, "Race", eCARD_RACE_TYPE::None);
  // A row without these two amounts reads as INT_MAX, so a missing amount cannot be taken for
  // zero.
  CPMake = XMLUtil::ParseAttribute<int>(node, "CPMake", INT_MAX);
  UpgradeCost = XMLUtil::ParseAttribute<int>(node, "UpgradeCost", INT_MAX);
  CPValue = XMLUtil::ParseAttribute<int>(node, "CPValue", 0);
  // The loop below only appends, so a second Load would otherwise keep the earlier entries.
  PassiveSkillIDList.clear();
  ActiveSkillIDList.clear();
  LeaderBuffList.clear();
  const int attributes = node.AttributeCount();
  // Missing and empty numbers are skipped and the lists close up: with passive skills 1 and 3 set,
  // the third stands at index 1.
  for (int n = 1; n <= attributes; ++n) {
    if (std::string id = XMLUtil::ParseAttribute(node, kPassive(n), ""); !id.empty())
      PassiveSkillIDList.push_back(std::move(id));
    if (std::string id = XMLUtil::ParseAttribute(node, kActive(n), ""); !id.empty())
      ActiveSkillIDList.push_back(std::move(id));
    const auto function = XMLUtil::ParseAttribute(node, kBuffFunction(n), eFUNCTION_TYPE::None);
    if (function != eFUNCTION_TYPE::None) {
      LeaderBuffList.push_back(
          {function, XMLUtil::ParseAttribute<float>(node, kBuffValue(n), 0.0f)});
    }
  }
  EffectID = XMLUtil::ParseAttribute(node, "EffectID", "");
  CardFilter = XMLUtil::ParseAttribute<int>(node, "CardFilter", 0);
  ManageFilter = XMLUtil::ParseAttribute<int>(node, "ManageFilter", 0);
  NameKey = KVL::Format("{0}_Name_{1}", CardInfoManager::DATA_XML_ID, ID);
  DescriptionKey = KVL::Format("{0}_Description_{1}", CardInfoManager::DATA_XML_ID, ID);
  // The update methods leave the originals alone, and the later reset to the table values relies
  // on that.
  OriginalManageFilter = ManageFilter;
  OriginalCardFilter = CardFilter;
  UpdateCardFilter(CardFilter);
  UpdateManageFilter(ManageFilter);
}

void CardInfo::UpdateCardFilter(int filter) {
  CardFilter = filter;
  // Must follow every change of the raw bits, or HasCardFilter answers from old flags. A filter of
  // 65 gives CannotSummon, as 64 has no name.
  CardFilterFlag = NamedFlagsOf<eCARD_FILTER_FLAG>(filter);
}

void CardInfo::UpdateManageFilter(int filter) {
  ManageFilter = filter;
  ManageFilterFlag = NamedFlagsOf<eMANAGE_FILTER_FLAG>(filter);
}

bool CardInfo::HasCardFilter(eCARD_FILTER_FLAG flag) const {
  return SharesBit(flag, CardFilterFlag);
}

bool CardInfo::HasManagedFilter(eMANAGE_FILTER_FLAG flag) const {
  return SharesBit(flag, ManageFilterFlag);
}

eCARD_TYPE CardInfo::GetMainCardType() const {
  return CardTypeInfoManager::Instance().GetMainTypeByStringID(CardTypeID);
}

std::string CardInfo::ParseCPValue(std::string_view source, std::string_view color_code) const {
  constexpr std::string_view kMark = "[#v]";
  const std::string value = color_code.empty() ? KVL::Format("{0:N0}", CPValue)
                                               : KVL::Format("[{0}]{1:N0}[-]", color_code, CPValue);
  std::string text;
  size_t start = 0;
  // The search resumes behind each mark in source, so inserted text is never searched itself.
  for (size_t at = source.find(kMark); at != std::string_view::npos;
       at = source.find(kMark, start)) {
    text.append(source.substr(start, at - start)).append(value);
    start = at + kMark.size();
  }
  return text.append(source.substr(start));
}
