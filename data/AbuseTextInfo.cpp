#include "data/AbuseTextInfo.h"

#include <pugixml.hpp>

#include "kvl/data/LowerCase.h"
#include "kvl/data/Utf16.h"
#include "kvl/data/XMLUtil.h"

namespace {

using Flag = KVL::AbuseFilterManager::eCheckedMatchFlag;

template <class Source>
int FlagsOf(const Source& data) {
  using KVL::XMLUtil;
  int flags = Flag::None;
  if (XMLUtil::ParseAttribute<bool>(data, "Check_Name", true)) flags |= Flag::CheckName;
  if (XMLUtil::ParseAttribute<bool>(data, "Name_Partial", true)) flags |= Flag::NamePartial;
  if (XMLUtil::ParseAttribute<bool>(data, "Check_Chat", true)) flags |= Flag::CheckChat;
  if (XMLUtil::ParseAttribute<bool>(data, "Chat_Partial", true)) flags |= Flag::ChatPartial;
  return flags;
}

}  // namespace

void AbuseTextInfo::Load(KVL::XmlSelector& node) {
  m_Filter =
      KVL::AbuseFilterManager(KVL::XMLUtil::ParseAttribute<bool>(node, "UseWhitespace", true));
  ReplaceText = KVL::XMLUtil::ParseAttribute<std::string>(node, "ReplaceText", "*");
  mWordList.clear();

  if (const pugi::xml_node row = node.XmlNode()) {
    for (const pugi::xml_node data : row.children("Data")) {
      const int flags = FlagsOf(data);
      for (const pugi::xml_node word : data.children("T"))
        AddWord(flags, KVL::XMLUtil::InnerText(word));
    }
    return;
  }
  // Forward on a reader: the nodes up to the row's end, the flags of the latest "Data".
  KVL::XmlReader* reader = node.Reader();
  if (reader == nullptr || reader->IsEmptyElement()) return;
  using NodeType = KVL::XmlReader::NodeType;
  const int depth = reader->Depth();
  int flags = Flag::None;
  bool inWord = false;
  std::string word;
  while (reader->Read() &&
         !(reader->GetNodeType() == NodeType::EndElement && reader->Depth() == depth)) {
    const NodeType type = reader->GetNodeType();
    if (type == NodeType::Element && reader->Name() == "Data") {
      flags = FlagsOf(reader);
    } else if (type == NodeType::Element && reader->Name() == "T") {
      word.clear();
      inWord = !reader->IsEmptyElement();
      if (!inWord) AddWord(flags, word);
    } else if (inWord && (type == NodeType::Text || type == NodeType::CDATA)) {
      word += reader->Value();
    } else if (inWord && type == NodeType::EndElement && reader->Name() == "T") {
      AddWord(flags, word);
      inWord = false;
    }
  }
}

void AbuseTextInfo::AddWord(int flags, std::string_view text) {
  std::string word = KVL::LowerCase(text);
  m_Filter.Add(word);
  mWordList.emplace_back(flags, std::move(word));
}

bool AbuseTextInfo::IsPrivateCode(char16_t c) {
  return c >= 0xE001 && c <= 0xF8FE;
}

bool AbuseTextInfo::IsUsePrivateCode(std::string_view text) {
  for (const char16_t unit : KVL::Utf16::FromUtf8(text)) {
    if (IsPrivateCode(unit)) return true;
  }
  return false;
}

bool AbuseTextInfo::IsAllow(std::string_view str) const {
  if (IsUsePrivateCode(str)) return false;
  return !m_Filter.IsMatcheName(str, mWordList);
}

bool AbuseTextInfo::IsAllowWord(std::string_view word) const {
  const std::string lower = KVL::LowerCase(word);
  for (const WordCheckedInfo& info : mWordList) {
    if (KVL::LowerCase(info.m_Text) == lower) return false;
  }
  return true;
}

std::string AbuseTextInfo::GetFilteredText(std::string_view str) const {
  return m_Filter.GetFilteredText(str, ReplaceText, mWordList);
}
