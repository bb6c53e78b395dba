#pragma once
// ShellPort: what the design tables and the localisation take from the application shell
// (GlobalData, URLData, GameMain, the app-property table). The shell installs its own at start-up;
// until then the answers are those of a base build without a data key, with the documents
// folder's "qvrdata" and "qvrserver" folders, no app-property table and no device culture, and
// critical bugs go nowhere.
#include <optional>
#include <string>
#include <string_view>

#include "framework/core/ServicePort.h"

class ShellPort : public ServicePort<ShellPort> {
 public:
  // GlobalData::g_GlobalTypeString: "-CN", "-WL" or empty.
  virtual std::string RegionSuffix() const { return {}; }
  // GlobalData::GET_EKEY: the 8-character data key.
  virtual std::string DataKey() const { return {}; }
  // GlobalData::VERSION_STRING: the client version text.
  virtual std::string VersionString() const { return "0.0.0.0"; }
  // GlobalData::g_DefaultLocalize: the build's default language.
  virtual std::string DefaultLocalize() const { return "English"; }
  // URLData::GetDataFilePath: a file in the region's data folder of the documents folder.
  virtual std::string DataFilePath(std::string_view file) const;
  // URLData::GetServerDataFilePath: a file in the folder "qvrserver" of the documents folder; the
  // folder itself for the empty text.
  virtual std::string ServerDataFilePath(std::string_view file) const;
  // GameMain::AddCriticalBug.
  virtual void AddCriticalBug(std::string_view /*text*/) {}
  // Registers the app-property table "TBC_AppProperty" (a table of the shell) with the switches.
  virtual void RegistAppPropertyTable(bool /*is_server_data*/, bool /*use_xml_reader*/,
                                      bool /*use_xml_bin*/) {}
  // Registers the loading-image table "TBC_LoadingImage" (a table of the shell) with the switches.
  virtual void RegistLoadingImageTable(bool /*is_server_data*/, bool /*use_xml_reader*/,
                                       bool /*use_xml_bin*/) {}
  // The DefaultFont of the language property of the running application's app-property record,
  // else of the default record; empty when neither has one.
  virtual std::string DefaultFontName() const { return {}; }
  // The device's current culture ("en-GB"); none when the device reports none.
  virtual std::optional<std::string> DeviceCultureName() const { return std::nullopt; }
};
