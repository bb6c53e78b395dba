#include "kvl/data/DataReloader.h"

#include <pugixml.hpp>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "kvl/data/Log.h"
#include "kvl/data/TypeName.h"
#include "kvl/data/XMLUtil.h"

namespace KVL {

namespace detail {
void AddReloadTemp(void (*action)()) {
  DataReloader::Instance().AddTemp(action);
}
}  // namespace detail

namespace {

bool FileExists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

}  // namespace

std::string ReloadDataInfo::GetURL() const {
  return !custom_load_url.empty() && FileExists(custom_load_url) ? custom_load_url : load_url;
}

bool DataReloader::AddNamed(const std::string& name, ReloadDelegate del) {
  if (mReloadNameList.contains(name)) {
    Log::WriteError("DataReloader already has {0}", name);
    return false;
  }
  mReloadNameList.emplace(name, std::move(del));
  return true;
}

void DataReloader::AddReload(const std::string& name, ReloadDelegate del) {
  AddNamed(name, std::move(del));
}

void DataReloader::AddTemp(ReloadDelegate del) {
  using Plain = void (*)();
  if (const Plain* fn = del.target<Plain>()) {
    for (const ReloadDelegate& queued : m_temp_dels) {
      const Plain* other = queued.target<Plain>();
      if (other != nullptr && *other == *fn) return;
    }
  }
  m_temp_dels.push_back(std::move(del));
}

void DataReloader::CheckType(const std::type_info& type) const {
  if (std::find(m_types.begin(), m_types.end(), std::type_index(type)) == m_types.end()) {
    Log::WriteWarning("DataReloader doesn't has {0}", DemangledTypeName(type));
  }
}

std::string DataReloader::ReloadData(std::vector<ReloadDataInfo> info_list,
                                     const std::string& fileSuffix) {
  mReloadInfoList = std::move(info_list);
  std::string report = "Reload Data";
  for (const ReloadDataInfo& info : *mReloadInfoList) {
    auto it = mReloadNameList.find(info.id);
    if (it != mReloadNameList.end()) {
      it->second();
      report += "\n" + info.id + "[OK]";
    } else {
      report += "\n" + info.id + "[Ignore]";
    }
  }
  Log::WriteImportant(report);
  std::vector<ReloadDelegate> temps = std::move(m_temp_dels);
  m_temp_dels.clear();
  for (const ReloadDelegate& del : temps) del();
  ++mReloadCount;
  SaveReloadDataInfo(fileSuffix);
  return report;
}

const ReloadDataInfo* DataReloader::GetInfo(std::string_view id) const {
  if (!mReloadInfoList) return nullptr;
  for (const ReloadDataInfo& info : *mReloadInfoList) {
    if (info.id == id) return &info;
  }
  return nullptr;
}

std::optional<std::string> DataReloader::GetInfoURL(std::string_view id) const {
  const ReloadDataInfo* info = GetInfo(id);
  if (info == nullptr) return std::nullopt;
  return info->GetURL();
}

std::optional<std::string> DataReloader::FileNameOf(const std::string& fileSuffix) const {
  if (fileSuffix.find_first_of("/\\") != std::string::npos ||
      fileSuffix.find("..") != std::string::npos || fileSuffix.find('\0') != std::string::npos) {
    return std::nullopt;
  }
  return mReloadDataInfoFileName + "_" + fileSuffix + ".xml";
}

void DataReloader::SaveReloadDataInfo(const std::string& fileSuffix) const {
  if (!mReloadInfoList || CurrentServiceType == "Local") return;
  const auto fileName = FileNameOf(fileSuffix);
  if (!fileName) {
    Log::WriteWarning("DataReloader: the reload list is not saved under the suffix '{0}'.",
                      fileSuffix);
    return;
  }
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child("ReloadDataInfo");
  for (const ReloadDataInfo& info : *mReloadInfoList) {
    pugi::xml_node data = root.append_child("Data");
    data.append_attribute("id").set_value(info.id.c_str());
    data.append_attribute("url").set_value(info.load_url.c_str());
    data.append_attribute("custom_url").set_value(info.custom_load_url.c_str());
  }
  // Written beside the file and moved over it, so a failed write leaves the old list whole.
  const std::string temp = *fileName + ".tmp";
  if (!doc.save_file(temp.c_str())) {
    Log::WriteWarning("DataReloader: could not write '{0}'.", temp);
    return;
  }
  std::error_code ec;
  std::filesystem::rename(temp, *fileName, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    Log::WriteWarning("DataReloader: could not write '{0}'.", *fileName);
  }
}

void DataReloader::LoadFromCachedFile(const std::string& fileSuffix) {
  if (CurrentServiceType == "Local") return;
  const auto fileName = FileNameOf(fileSuffix);
  if (!fileName || !FileExists(*fileName)) return;
  try {
    pugi::xml_document doc;
    const pugi::xml_parse_result result = doc.load_file(fileName->c_str());
    if (!result)
      throw std::runtime_error(std::string("Malformed reload list: ") + result.description());
    std::vector<ReloadDataInfo> list;
    for (pugi::xml_node data : doc.child("ReloadDataInfo").children()) {
      if (data.type() != pugi::node_element) continue;
      ReloadDataInfo info;
      info.id = XMLUtil::ParseAttribute<std::string>(data, "id", std::string());
      info.load_url = XMLUtil::ParseAttribute<std::string>(data, "url", std::string());
      info.custom_load_url =
          XMLUtil::ParseAttribute<std::string>(data, "custom_url", std::string());
      if (info.id.empty() || info.load_url.empty()) continue;
      if (info.load_url.find("http") == std::string::npos && !FileExists(info.load_url)) continue;
      list.push_back(std::move(info));
    }
    if (!list.empty()) ReloadData(std::move(list), fileSuffix);
  } catch (const std::exception& e) {
    Log::WriteWarning(e.what());
  }
}

}  // namespace KVL
