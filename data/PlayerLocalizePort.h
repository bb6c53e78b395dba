#pragma once
// PlayerLocalizePort: what the localisation reads and writes of the player's state: the account's
// save (SaveUserData), the device's save (SaveMainData) and the app configuration the server sent
// (PlayerData's CS_AppConfig). The player's code installs its own; until then the values are kept
// for the run only and there is no web-text address.
#include <string>

#include "framework/core/ServicePort.h"

class PlayerLocalizePort : public ServicePort<PlayerLocalizePort> {
 public:
  // SaveUserData::Localize; setting it also records it as the device's last loaded language.
  virtual std::string AccountLocalize() const { return accountLocalize_; }
  virtual void SetAccountLocalize(const std::string& localize) {
    accountLocalize_ = lastLoadedLocalize_ = localize;
  }
  // SaveUserData::FontName.
  virtual std::string AccountFontName() const { return accountFontName_; }
  virtual void SetAccountFontName(const std::string& font_name) { accountFontName_ = font_name; }
  // SaveMainData: the device's last loaded language and font name.
  virtual std::string LastLoadedLocalize() const { return lastLoadedLocalize_; }
  virtual std::string LastLoadedFontName() const { return lastLoadedFontName_; }
  virtual void ClearLastLoadedFontName() { lastLoadedFontName_.clear(); }
  // SaveMainData::mLastLoadedLocalizeIsFirstCheck.
  virtual void SetLastLoadedLocalizeIsFirstCheck(const std::string& /*localize*/) {}
  // CS_AppConfig::localize_web_url: the web-text address; empty before login.
  virtual std::string LocalizeWebUrl() const { return {}; }

 private:
  std::string accountLocalize_, accountFontName_, lastLoadedLocalize_, lastLoadedFontName_;
};
