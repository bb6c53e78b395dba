#include "kvl/data/AbuseFilterManager.h"

#include <algorithm>

#include "kvl/data/LowerCase.h"
#include "kvl/data/Utf16.h"

namespace KVL {
namespace {

const AbuseFilterManager::WordCheckedInfo* FindInfo(
    const std::u16string& text, size_t index, size_t length,
    const std::vector<AbuseFilterManager::WordCheckedInfo>& list) {
  std::u16string word = text.substr(index, length);
  for (char16_t& unit : word) unit = LowerCaseUnit(unit);
  const std::string key = Utf16::ToUtf8(word);
  for (const auto& info : list) {
    if (info.m_Text == key) return &info;
  }
  return nullptr;
}

}  // namespace

void AbuseFilterManager::AbuseFilter::Add(const std::u16string& str, size_t index) {
  AbuseFilter* node = this;
  for (; index < str.size(); ++index) {
    auto& child = node->m_Datas[str[index]];
    if (!child) child = std::make_unique<AbuseFilter>();
    node = child.get();
  }
  node->is_end = true;
}

size_t AbuseFilterManager::AbuseFilter::GetFilteredText(const std::u16string& str,
                                                        size_t index) const {
  const AbuseFilter* node = this;
  for (size_t depth = 0;; ++depth) {
    if (index + depth >= str.size()) return node->is_end ? depth + 1 : 0;
    auto it = node->m_Datas.find(LowerCaseUnit(str[index + depth]));
    if (it == node->m_Datas.end()) return node->is_end ? depth + 1 : 0;
    if (it->second->is_end) return depth + 2;
    node = it->second.get();
  }
}

std::u16string AbuseFilterManager::Prepared(std::string_view str) const {
  if (!use_whitespace) return Utf16::FromUtf8(str);
  std::string text(str);
  text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
  return Utf16::FromUtf8(LowerCase(text));
}

void AbuseFilterManager::Add(std::string_view str) {
  const std::u16string word = Prepared(str);
  if (!word.empty()) m_Root.Add(word, 0);
}

std::string AbuseFilterManager::GetFilteredText(
    std::string_view str, std::string_view replace_text,
    const std::vector<WordCheckedInfo>& word_check_info_list) const {
  if (str.empty()) return std::string(str);
  const std::u16string text = Utf16::FromUtf8(str);
  const std::u16string replacement = Utf16::FromUtf8(replace_text);
  std::u16string out;
  out.reserve(text.size());
  size_t index = 0;
  while (index < text.size()) {
    const size_t match = m_Root.GetFilteredText(text, index);
    if (match > 0) {
      const size_t length = match - 1;
      const WordCheckedInfo* info = FindInfo(text, index, length, word_check_info_list);
      if (info != nullptr && info->IsCheck(CheckChat)) {
        const bool whole = (index == 0 || text[index - 1] == u' ') &&
                           (index + length == text.size() || text[index + length] == u' ');
        if (info->IsCheck(ChatPartial) || whole) {
          for (size_t i = 0; i < length; ++i) out += replacement;
          index += length;
          continue;
        }
      }
    }
    out += text[index];
    ++index;
  }
  return Utf16::ToUtf8(out);
}

bool AbuseFilterManager::IsMatcheName(
    std::string_view str, const std::vector<WordCheckedInfo>& word_check_info_list) const {
  const std::u16string name = Prepared(str);
  size_t index = 0;
  while (index < name.size()) {
    const size_t match = m_Root.GetFilteredText(name, index);
    if (match == 0) {
      ++index;
      continue;
    }
    const size_t length = match - 1;
    const WordCheckedInfo* info = FindInfo(name, index, length, word_check_info_list);
    if (info != nullptr && info->IsCheck(CheckName)) {
      if (info->IsCheck(NamePartial) || length == name.size()) return true;
      index += length;
    } else {
      ++index;
    }
  }
  return false;
}

}  // namespace KVL
