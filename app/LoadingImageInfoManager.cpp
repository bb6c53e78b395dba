#include "app/LoadingImageInfoManager.h"

#include <algorithm>
#include <climits>
#include <map>
#include <memory>

#include "framework/core/ValueText.h"
#include "framework/core/WQX_Text.h"
#include "kvl/data/Format.h"
#include "player/PlayerData.h"

namespace {

// The text as a whole integer; none when it is no number.
std::optional<int> ToInt(std::string_view text) {
  int value = 0;
  std::string error;
  if (!ValueText::Read(text, value, error)) return std::nullopt;
  return value;
}

}  // namespace

void LoadingImageInfoManager::ParsingRow(KVL::XmlSelector& row) {
  NewInfo(++mUniqueIDN, "").Load(row);
}

std::optional<std::vector<std::string>> LoadingImageInfoManager::SplitParams(
    std::string_view param) {
  if (param.empty()) return std::nullopt;
  const std::vector<std::string_view> parts = WQX_Text::Split(param, PARAM_SPLIT);
  return std::vector<std::string>(parts.begin(), parts.end());
}

std::optional<std::string> LoadingImageInfoManager::MAKE_PARAMS(
    const std::vector<std::string>& values) {
  if (values.empty()) return std::nullopt;
  std::string text = values.front();
  for (size_t i = 1; i < values.size(); ++i) text += PARAM_SPLIT + values[i];
  return text;
}

bool LoadingImageInfoManager::CheckValue(LoadingImageInfo::eLOADINGINFO_PARAM_TYPE type,
                                         const std::optional<std::vector<std::string>>& list,
                                         std::string_view value) {
  if (!list) return false;
  switch (type) {
    case LoadingImageInfo::eLOADINGINFO_PARAM_TYPE::Range: {
      if (list->size() < 2) return false;
      // Unreadable bounds make the range empty; an unreadable value counts as 0.
      const int lower = ToInt((*list)[0]).value_or(INT_MAX);
      const int upper = ToInt((*list)[1]).value_or(INT_MIN);
      const int v = ToInt(value).value_or(0);
      return lower <= v && v <= upper;
    }
    case LoadingImageInfo::eLOADINGINFO_PARAM_TYPE::Contain:
      return std::find(list->begin(), list->end(), value) != list->end();
  }
  return false;
}

LoadingImageInfo* LoadingImageInfoManager::FindLoadingShow(std::string_view pageName,
                                                           std::string_view hidePage,
                                                           std::string_view param,
                                                           bool isHide) const {
  std::vector<LoadingImageInfo*> rows;
  for (int i = 0; i < Count(); ++i) {
    LoadingImageInfo* row = GetInfoByIndex(i);
    if (row->ShowPageName == pageName) rows.push_back(row);
  }
  if (rows.empty()) return nullptr;
  std::vector<LoadingImageInfo*> kept;
  if (isHide) {
    std::copy_if(rows.begin(), rows.end(), std::back_inserter(kept),
                 [](auto* r) { return r->AlsoHide; });
  } else {
    std::copy_if(rows.begin(), rows.end(), std::back_inserter(kept),
                 [&](auto* r) { return r->HidePageName == hidePage; });
    if (kept.empty()) {
      std::copy_if(rows.begin(), rows.end(), std::back_inserter(kept),
                   [](auto* r) { return r->HidePageName.empty(); });
    }
  }
  if (kept.empty()) return nullptr;

  const std::optional<std::vector<std::string>> parts = SplitParams(param);
  const auto part = [&](size_t i) -> const std::string* {
    return parts && i < parts->size() ? &(*parts)[i] : nullptr;
  };
  std::vector<std::pair<LoadingImageInfo*, int>> candidates;
  for (LoadingImageInfo* row : kept) {
    int level = -1;
    if (!row->Param) {
      level = 0;
    } else if (part(0) != nullptr && CheckValue(row->ParamType, row->Param, *part(0))) {
      if (!row->Param_2) {
        level = 1;
      } else if (part(1) != nullptr && CheckValue(row->ParamType_2, row->Param_2, *part(1))) {
        if (!row->Param_3) {
          level = 2;
        } else if (part(2) != nullptr && CheckValue(row->ParamType_3, row->Param_3, *part(2))) {
          level = 3;
        }
      }
    }
    if (level >= 0) candidates.emplace_back(row, level);
  }
  if (candidates.empty()) return nullptr;
  int best = 0;
  for (const auto& [row, level] : candidates) best = std::max(best, level);
  std::vector<LoadingImageInfo*> top;
  for (const auto& [row, level] : candidates) {
    if (level == best) top.push_back(row);
  }

  const std::string key =
      parts ? KVL::Format("{0}_{1}", (*parts)[0], best) : std::string("Default");
  // Before the player model exists there are no counters: the first row, and nothing counted.
  auto* counters = PlayerData::Exists() ? &PlayerData::Instance().LastLoadingImage : nullptr;
  int index = 0;
  if (counters != nullptr) {
    int& stored = (*counters)[key];
    index = stored;
    if (index < 0 || index >= static_cast<int>(top.size())) index = 0;
    stored = index + 1;
  }
  return top[static_cast<size_t>(index)];
}
