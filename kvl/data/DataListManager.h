#pragma once
// KVL::DataListManager: the registry of the design tables by table id (exact, case-sensitive).
// A table joins with InfoManager::Regist; the game's configuration manager then loads each
// registered table by id, compares versions and reports the server-data tables' versions.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "kvl/data/Singleton.h"
#include "kvl/data/TableSource.h"

namespace KVL {

class DataListManager : public Singleton<DataListManager> {
 public:
  using delDataLoadHandler = std::function<void(const TableSource& source)>;
  using delGetVersionHandler = std::function<int()>;
  using delGetServerData = std::function<bool(std::string& server_data)>;
  using delUseXmlBinary = std::function<bool()>;

  // Singleton::Instance, compiled once here: every table manager's unit registers through it.
  static DataListManager& Instance();

  // For each of the four maps: drops data_id's entry, then adds the handler unless it is empty.
  // An id keeps the place of its first registration.
  void AddHandler(const std::string& data_id, delDataLoadHandler load, delGetVersionHandler version,
                  delGetServerData serverData, delUseXmlBinary useXmlBinary);

  std::vector<std::string> GetDataList() const;        // ids with a load handler
  std::vector<std::string> GetServerDataList() const;  // ids with a server-data handler

  // False when the id has no load handler; otherwise loads and answers true. Failures of the
  // load itself are thrown to the caller.
  bool Load(const std::string& data_id, const TableSource& source);
  bool Load(const std::string& data_id, std::string_view xml_str) {
    return Load(data_id, TableSource::Text(xml_str));
  }

  int GetVersion(const std::string& data_id) const;  // -1 when the id has no handler
  bool GetServerData(const std::string& data_id, std::string& server_data) const;
  bool UseXmlBinary(const std::string& data_id) const;

 private:
  std::vector<std::string> IdsWith(const auto& handlers) const;

  std::vector<std::string> mOrder;  // ids in the order of their first registration
  std::map<std::string, delDataLoadHandler, std::less<>> mDataLoadHandlers;
  std::map<std::string, delGetVersionHandler, std::less<>> mGetVersionHandlers;
  std::map<std::string, delGetServerData, std::less<>> mServerDataHandlers;
  std::map<std::string, delUseXmlBinary, std::less<>> mUseXmlBinaryHandlers;
};

}  // namespace KVL
