#pragma once
// KVL::DataReloader: reloads named data sets on request. Handlers are registered under a name; a
// reload list names the data sets to reload, each with its address; a reload runs the named
// handlers, logs a report, runs the one-shot handlers queued since the last reload (such as the
// re-creation of a singleton cleared with ReloadInstance) and counts reloads.
//
// Outside the "Local" service type the last reload list is kept in the file
// "_ReloadDataInfo_{suffix}.xml" of the current folder, from which a later run can repeat it.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "kvl/data/Singleton.h"

namespace KVL {

struct ReloadDataInfo {
  std::string id;
  std::string load_url;
  std::string custom_load_url{};
  std::vector<std::string> asterisk_replace{};

  // custom_load_url when it names an existing file, else load_url.
  std::string GetURL() const;
};

class DataReloader : public Singleton<DataReloader> {
 public:
  using ReloadDelegate = std::function<void()>;

  static inline std::string CurrentServiceType = "Local";

  // Registers del under name; a name registered before logs "DataReloader already has {name}" and
  // keeps the first handler. The owner type is the class whose instance the handler reloads.
  void AddReload(const std::string& name, ReloadDelegate del);
  template <class Owner>
  void AddReload(const std::string& name, ReloadDelegate del) {
    if (AddNamed(name, std::move(del))) m_types.emplace_back(typeid(Owner));
  }
  // Queues a one-shot handler for the next reload; the same plain function queued twice runs once.
  void AddTemp(ReloadDelegate del);
  // Warns "DataReloader doesn't has {type}" when no named handler reloads objects of obj's type.
  template <class T>
  void CheckRegist(const T& obj) const {
    CheckType(typeid(obj));
  }

  // Runs the list (Algorithms: report, one-shot handlers, count, save) and returns the report.
  std::string ReloadData(std::vector<ReloadDataInfo> info_list, const std::string& fileSuffix);
  const ReloadDataInfo* GetInfo(std::string_view id) const;
  std::optional<std::string> GetInfoURL(std::string_view id) const;
  void SaveReloadDataInfo(const std::string& fileSuffix) const;
  void LoadFromCachedFile(const std::string& fileSuffix);
  int ReloadCount() const { return mReloadCount; }

  // The file of a suffix; none for a suffix that would leave the current folder.
  std::optional<std::string> FileNameOf(const std::string& fileSuffix) const;

 private:
  bool AddNamed(const std::string& name, ReloadDelegate del);
  void CheckType(const std::type_info& type) const;

  std::string mReloadDataInfoFileName = "_ReloadDataInfo";
  std::vector<ReloadDelegate> m_temp_dels;
  std::vector<std::type_index> m_types;
  std::optional<std::vector<ReloadDataInfo>> mReloadInfoList;
  std::map<std::string, ReloadDelegate, std::less<>> mReloadNameList;
  int mReloadCount = 0;
};

}  // namespace KVL
