#include "kvl/data/DataListManager.h"

#include <algorithm>

namespace KVL {
namespace {

template <class Map, class Handler>
void Replace(Map& map, const std::string& id, Handler handler) {
  map.erase(id);
  if (handler) map.emplace(id, std::move(handler));
}

}  // namespace

DataListManager& DataListManager::Instance() {
  return Singleton<DataListManager>::Instance();
}

void DataListManager::AddHandler(const std::string& data_id, delDataLoadHandler load,
                                 delGetVersionHandler version, delGetServerData serverData,
                                 delUseXmlBinary useXmlBinary) {
  if (std::find(mOrder.begin(), mOrder.end(), data_id) == mOrder.end()) mOrder.push_back(data_id);
  Replace(mDataLoadHandlers, data_id, std::move(load));
  Replace(mGetVersionHandlers, data_id, std::move(version));
  Replace(mServerDataHandlers, data_id, std::move(serverData));
  Replace(mUseXmlBinaryHandlers, data_id, std::move(useXmlBinary));
}

std::vector<std::string> DataListManager::IdsWith(const auto& handlers) const {
  std::vector<std::string> ids;
  for (const std::string& id : mOrder) {
    if (handlers.contains(id)) ids.push_back(id);
  }
  return ids;
}

std::vector<std::string> DataListManager::GetDataList() const {
  return IdsWith(mDataLoadHandlers);
}
std::vector<std::string> DataListManager::GetServerDataList() const {
  return IdsWith(mServerDataHandlers);
}

bool DataListManager::Load(const std::string& data_id, const TableSource& source) {
  auto it = mDataLoadHandlers.find(data_id);
  if (it == mDataLoadHandlers.end()) return false;
  // A copy: the handler may register tables itself.
  const delDataLoadHandler handler = it->second;
  handler(source);
  return true;
}

int DataListManager::GetVersion(const std::string& data_id) const {
  auto it = mGetVersionHandlers.find(data_id);
  return it == mGetVersionHandlers.end() ? -1 : it->second();
}

bool DataListManager::GetServerData(const std::string& data_id, std::string& server_data) const {
  auto it = mServerDataHandlers.find(data_id);
  return it != mServerDataHandlers.end() && it->second(server_data);
}

bool DataListManager::UseXmlBinary(const std::string& data_id) const {
  auto it = mUseXmlBinaryHandlers.find(data_id);
  return it != mUseXmlBinaryHandlers.end() && it->second();
}

}  // namespace KVL
