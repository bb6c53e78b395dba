#pragma once
// SaveMainData: the device-wide save "savemain.dat" ("savemain.datcn" in the China build; root
// element "SaveData"): the last login and world, the custom login hosts, the install-time
// agreement, the last language and font, the device copies of the sound and quality settings and
// the asset bundles that failed to load. Every setter writes the file when the value changes.
//
//   SaveMainData::Instance().LoadData();                       // once at start-up
//   SaveMainData::Instance().UpdateAuthNode(id, LoginPlatform::Google);
//
// Passwords (the last login's and each host entry's) are kept in the platform's protected
// credential storage (CredentialStorePort), never in the file and never in a log; the file only
// says which entries exist.
//
// Sections: file; login; custom login hosts; language, font and agreement; settings; bundles.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "player/SoundSettings.h"

#include "kvl/data/Singleton.h"
#include "net/messages/Enums.h"

class SaveMainData : public KVL::Singleton<SaveMainData> {
 public:
  struct LoginHostPort {
    std::string host_port;
    std::string login_id;
    std::string login_pw;  // from the credential store; never written to the file
  };

  static constexpr const char* SAVE_FILE_NAME = "savemain.dat";
  static constexpr const char* ROOT = "SaveData";

  // ---- file
  // The documents folder's "savemain.dat" with the region suffix.
  static std::string FilePath();
  // Reads the file (defaults when there is none or it is unreadable, see SaveFile) and records
  // the last font bundle's CRC with the bundle manager when both name and CRC are set.
  void LoadData();
  bool DoSave();
  // The save's values from a document's root element; what is absent keeps its default. Passwords
  // come from the credential store.
  void FromRoot(pugi::xml_node root);
  pugi::xml_document ToDocument() const;

  // ---- login
  const std::string& LastLoginID() const { return mLastLoginID_; }
  // Ignored while a custom login host is set: that host's entry keeps its own id.
  void set_LastLoginID(const std::string& id);
  LoginPlatform LastLoginPlatform() const { return mLastLoginPlatform_; }
  void set_LastLoginPlatform(LoginPlatform platform);
  LoginPlatform LastLoginPlatformSuccess() const { return mLastLoginPlatformSuccess_; }
  void set_LastLoginPlatformSuccess(LoginPlatform platform);
  int32_t LastSelectedWorldIDN() const { return mLastSelectedWorldIDN_; }
  void set_LastSelectedWorldIDN(int32_t world);
  // Id and platform together, one write.
  void UpdateAuthNode(const std::string& id, LoginPlatform platform);
  // The last id (the LastLoginID rule applies) and its password.
  void UpdateLastLogin(const std::string& id, const std::string& password);
  const std::string& mLastLoginPW() const { return mLastLoginPW_; }

  // ---- custom login hosts
  const std::string& LastLoginHostPort() const { return mLastLoginHostPort_; }
  // Sets the host ("host:port"; empty for the configured server) and adds an entry for it.
  void set_LastLoginHostPort(const std::string& host_port);
  // The id and password of an existing entry; nothing for an unknown host.
  void UpdateLastLoginByHost(std::string_view host_port, const std::string& id,
                             const std::string& password);
  void RemoveLoginHostPort(std::string_view host_port);
  const std::vector<LoginHostPort>& mLoginHostPortList() const { return mLoginHostPortList_; }
  const LoginHostPort* FindLoginHostPort(std::string_view host_port) const;

  // ---- language, font and agreement
  bool AgreementWhenInstallV2() const { return mAgreementWhenInstallV2_; }
  void set_AgreementWhenInstallV2(bool agreed);
  const std::string& mLastLoadedLocalize() const { return mLastLoadedLocalize_; }
  void set_mLastLoadedLocalize(const std::string& localize);
  const std::string& mLastLoadedLocalizeIsFirstCheck() const {
    return mLastLoadedLocalizeIsFirstCheck_;
  }
  void set_mLastLoadedLocalizeIsFirstCheck(const std::string& localize);
  const std::string& mLastLoadedFontName() const { return mLastLoadedFontName_; }
  void set_mLastLoadedFontName(const std::string& font_name);
  const std::string& LastFontBundleName() const { return mLastFontBundleName_; }
  uint32_t LastFontBundleCRC() const { return mLastFontBundleCRC_; }
  // Stores both; one write when either changed.
  void UpdateLastFontBundle(const std::string& bundle_name, uint32_t crc);

  // ---- settings: the device copies of the account's sound and quality settings
  float mMusicVolume() const { return sound_.musicVolume; }
  void set_mMusicVolume(float volume);
  float mSoundVolume() const { return sound_.soundVolume; }
  void set_mSoundVolume(float volume);
  bool mBGMOff() const { return sound_.bgmOff; }
  void set_mBGMOff(bool off);
  bool mEffectSoundOff() const { return sound_.effectSoundOff; }
  void set_mEffectSoundOff(bool off);
  bool mVibration() const { return sound_.vibration; }
  void set_mVibration(bool on);
  bool mLowQuality() const { return sound_.lowQuality; }
  void set_mLowQuality(bool on);

  // ---- bundles that failed to load (data-folder paths)
  // Adds the path once; writes when it was new.
  void SetAssetbundleFailedList(const std::string& path);
  const std::vector<std::string>& AssetbundleFailedList() const { return mAssetbundleFailedList_; }
  void ClearAssetbundleFailedlist();

 private:
  template <class T>
  void SetAndSave(T& field, const T& value);
  static std::string PasswordHandle(std::string_view host_port);
  void StorePassword(std::string_view host_port, const std::string& password);

  std::string mLastLoginID_;
  std::string mLastLoginPW_;
  LoginPlatform mLastLoginPlatform_ = LoginPlatform::None;
  LoginPlatform mLastLoginPlatformSuccess_ = LoginPlatform::None;
  int32_t mLastSelectedWorldIDN_ = 0;
  std::string mLastLoginHostPort_;
  std::vector<LoginHostPort> mLoginHostPortList_;
  bool mAgreementWhenInstallV2_ = false;
  std::string mLastLoadedLocalize_;
  std::string mLastLoadedLocalizeIsFirstCheck_;
  std::string mLastLoadedFontName_;
  std::string mLastFontBundleName_;
  uint32_t mLastFontBundleCRC_ = 0;
  SoundSettings sound_;
  std::vector<std::string> mAssetbundleFailedList_;
  bool writable_ = true;  // false once an unreadable file could not be set aside
};
