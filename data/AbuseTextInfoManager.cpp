#include "data/AbuseTextInfoManager.h"

void AbuseTextInfoManager::ParsingRow(KVL::XmlSelector& row) {
  const std::string filter = KVL::XMLUtil::ParseAttribute<std::string>(row, "Filter", "");
  if (filter.empty() || ContainsStrKey(filter)) return;
  NewInfo(++uniqueIdn, filter).Load(row);
}

const AbuseTextInfo* AbuseTextInfoManager::GetFilter(std::string_view filter_type) const {
  const AbuseTextInfo* info = GetInfoByStrKey(filter_type);
  return info != nullptr && !info->WordList().empty() ? info : nullptr;
}

bool AbuseTextInfoManager::IsNameAllow(std::string_view filter_type, std::string_view name) const {
  const AbuseTextInfo* info = GetFilter(filter_type);
  if (info == nullptr) info = GetFilter("Nickname");
  return info == nullptr || info->IsAllow(name);
}

std::string AbuseTextInfoManager::FilteredReplaceMessage(std::string_view filter_type,
                                                         std::string_view message) const {
  const AbuseTextInfo* info = GetFilter(filter_type);
  if (info == nullptr) info = GetFilter("Chat");
  return info == nullptr ? std::string(message) : info->GetFilteredText(message);
}

bool AbuseTextInfoManager::IsMessageWordAllow(std::string_view filter_type,
                                              std::string_view message) const {
  if (GetFilter(filter_type) != nullptr) return IsNameAllow(filter_type, message);
  const AbuseTextInfo* chat = GetFilter("Chat");
  if (chat == nullptr) return true;
  size_t start = 0;
  while (true) {
    const size_t blank = message.find(' ', start);
    if (!chat->IsAllowWord(
            message.substr(start, blank == std::string_view::npos ? blank : blank - start))) {
      return false;
    }
    if (blank == std::string_view::npos) return true;
    start = blank + 1;
  }
}
