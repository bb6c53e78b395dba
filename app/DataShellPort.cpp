/*
 * Answers the data layer's questions about the running app, mostly by handing each call on to the
 * global settings, the URL helpers or a singleton table. The object keeps no state of its own in
 * these methods. Only the default font and the device culture are worked out here.
 */
#include "app/DataShellPort.h"

#include <cstdlib>

#include "app/LoadingImageInfoManager.h"
#include "base/AppPropertyInfoManager.h"
#include "base/GameShell.h"
#include "base/GlobalData.h"
#include "base/URLData.h"

std::string DataShellPort::RegionSuffix() const {
  return GlobalData::g_GlobalTypeString();
}

std::string DataShellPort::DataKey() const {
  return GlobalData::GET_EKEY();
}

std::string DataShellPort::VersionString() const {
  return GlobalData::VERSION_STRING();
}

std::string DataShellPort::DefaultLocalize() const {
  return GlobalData::g_DefaultLocalize();
}

std::string DataShellPort::DataFilePath(std::string_view file) const {
  return URLData::GetDataFilePath(file);
}

std::string DataShellPort::ServerDataFilePath(std::string_view file) const {
  return URLData::GetServerDataFilePath(file);
}

void DataShellPort::AddCriticalBug(std::string_view text) {
  GameShell::Get().AddCriticalBug(std::string(text));
}

void DataShellPort::RegistAppPropertyTable(bool is_server_data, bool use_xml_reader,
                                           bool use_xml_bin) {
  AppPropertyInfoManager::Instance().Regist(is_server_data, use_xml_reader, use_xml_bin);
}

void DataShellPort::RegistLoadingImageTable(bool is_server_data, bool use_xml_reader,
                                            bool use_xml_bin) {
  LoadingImageInfoManager::Instance().Regist(is_server_data, use_xml_reader, use_xml_bin);
}

std::string DataShellPort::DefaultFontName() const {
  const AppPropertyInfoManager& table = AppPropertyInfoManager::Instance();
  // The current row goes before the default one. A row that is missing or has no LocalizeProperty
  // is passed over, and with neither usable the name is empty.
  for (const AppPropertyInfo* row : {table.CurrentAppProperty(), table.DefaultAppProperty()}) {
    if (row != nullptr && row->LocalizeProperty) return row->LocalizeProperty->DefaultFont;
  }
  return {};
}

std::optional<std::string> DataShellPort::DeviceCultureName() const {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    // The first variable that is set and not empty decides, even when it names no culture:
    // LC_ALL=C gives nullopt although LANG holds ko_KR.UTF-8.
    if (value != nullptr && *value != '\0') return CultureOfLocale(value);
  }
  return std::nullopt;
}

std::optional<std::string> DataShellPort::CultureOfLocale(std::string_view locale) {
  // Cuts off the encoding and the modifier first, so that "C.UTF-8" is recognised as "C" below.
  // "ko_KR.UTF-8" becomes "ko_KR" here and "ko-KR" at the end.
  locale = locale.substr(0, locale.find_first_of(".@"));
  if (locale.size() < 2 || locale == "C" || locale == "POSIX") return std::nullopt;
  std::string culture(locale);
  for (char& c : culture) {
    if (c == '_') c = '-';
  }
  return culture;
}
