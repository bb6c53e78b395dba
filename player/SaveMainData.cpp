#include "player/SaveMainData.h"

#include <algorithm>

#include <pugixml.hpp>

#include "framework/core/WQX_XML.h"
#include "player/CredentialStorePort.h"
#include "player/SaveFile.h"

namespace {

// This handle lies outside the "savemain:host:" prefix, so no host entry can collide with it.
// Changing either text makes passwords already stored under it unreachable.
constexpr const char* kLastLoginHandle = "savemain:last";

}  // namespace

std::string SaveMainData::FilePath() {
  return SaveFile::DocumentPath(std::string(SAVE_FILE_NAME) + SaveFile::RegionSuffix());
}

std::string SaveMainData::PasswordHandle(std::string_view host_port) {
  return host_port.empty() ? kLastLoginHandle : "savemain:host:" + std::string(host_port);
}

void SaveMainData::StorePassword(std::string_view host_port, const std::string& password) {
  // An empty password deletes the credential instead of storing an empty one. Loading gives the
  // same result either way, because a handle that is not found reads back as "".
  if (password.empty()) {
    CredentialStorePort::Get().Remove(PasswordHandle(host_port));
  } else {
    CredentialStorePort::Get().Store(PasswordHandle(host_port), password);
  }
}

void SaveMainData::LoadData() {
  // The result owns the XML document and the root node only points into it, so it has to stay
  // alive until FromRoot returns.
  const SaveFile::Loaded loaded = SaveFile::Load(FilePath(), ROOT);
  // Stuck alone blocks writing. After Missing or SetAside the path is free, and the next save
  // creates a new file there.
  writable_ = loaded.state != SaveFile::State::Stuck;
  FromRoot(loaded.Root());
}

// Assigns every saved field and clears both lists first, so nothing from an earlier load remains.
// A null root has no children or attributes, which is how a missing file turns into defaults.
void SaveMainData::FromRoot(pugi::xml_node root) {
  // A fresh object supplies the platform defaults from the member initialisers.
  // LoginPlatform::None is not zero, so a literal 0 would be a different platform value.
  const SaveMainData defaults;
  mLoginHostPortList_.clear();
  mAssetbundleFailedList_.clear();

  const pugi::xml_node login = root.child("Login");
  mLastLoginID_ = WQX_XML::ParseAttribute(login, "ID", "");
  mLastLoginPlatform_ = WQX_XML::ParseAttribute(login, "Platform", defaults.mLastLoginPlatform_);
  mLastLoginPlatformSuccess_ =
      WQX_XML::ParseAttribute(login, "PlatformSuccess", defaults.mLastLoginPlatformSuccess_);
  mLastSelectedWorldIDN_ = WQX_XML::ParseAttribute(login, "WorldIDN", 0);
  mLastLoginHostPort_ = WQX_XML::ParseAttribute(login, "HostPort", "");
  mLastLoginPW_ = CredentialStorePort::Get().Find(kLastLoginHandle).value_or("");
  for (const pugi::xml_node host : root.children("LoginHost")) {
    LoginHostPort entry;
    entry.host_port = WQX_XML::ParseAttribute(host, "HostPort", "");
    // The host is the key of both the entry and its password, so an entry without one is dropped.
    // The search sees the entries added so far, which means the first of two duplicates wins.
    if (entry.host_port.empty() || FindLoginHostPort(entry.host_port) != nullptr) continue;
    entry.login_id = WQX_XML::ParseAttribute(host, "ID", "");
    entry.login_pw = CredentialStorePort::Get().Find(PasswordHandle(entry.host_port)).value_or("");
    mLoginHostPortList_.push_back(std::move(entry));
  }

  const pugi::xml_node app = root.child("App");
  mAgreementWhenInstallV2_ = WQX_XML::ParseAttribute(app, "AgreementWhenInstallV2", false);
  mLastLoadedLocalize_ = WQX_XML::ParseAttribute(app, "Localize", "");
  mLastLoadedLocalizeIsFirstCheck_ = WQX_XML::ParseAttribute(app, "LocalizeIsFirstCheck", "");
  mLastLoadedFontName_ = WQX_XML::ParseAttribute(app, "FontName", "");
  mLastFontBundleName_ = WQX_XML::ParseAttribute(app, "FontBundle", "");
  // The type is spelled out because the literal 0 is an int, while a CRC may use all 32 bits.
  mLastFontBundleCRC_ = WQX_XML::ParseAttribute<uint32_t>(app, "FontBundleCRC", 0);

  sound_ = SoundSettings::Read(root.child("Setting"));

  for (const pugi::xml_node bundle : root.children("AssetbundleFailed")) {
    std::string path = WQX_XML::ParseAttribute(bundle, "Path", "");
    // Applies the same rule as SetAssetbundleFailedList: no empty path and no path twice, in file
    // order.
    if (!path.empty() && std::find(mAssetbundleFailedList_.begin(), mAssetbundleFailedList_.end(),
                                   path) == mAssetbundleFailedList_.end()) {
      mAssetbundleFailedList_.push_back(std::move(path));
    }
  }
}

// The setters ignore this result and keep the new value in memory even when nothing was written.
// As each save writes the complete state, the next successful one also carries what an earlier
// failure left out.
bool SaveMainData::DoSave() {
  if (!writable_) return false;
  return SaveFile::Save(FilePath(), ToDocument());
}

// The element and attribute names must match those in FromRoot. A name changed on one side only is
// read back as its default, without an error.
pugi::xml_document SaveMainData::ToDocument() const {
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child(ROOT);

  pugi::xml_node login = root.append_child("Login");
  WQX_XML::AddAttribute(login, "ID", mLastLoginID_);
  WQX_XML::AddAttribute(login, "Platform", mLastLoginPlatform_);
  WQX_XML::AddAttribute(login, "PlatformSuccess", mLastLoginPlatformSuccess_);
  WQX_XML::AddAttribute(login, "WorldIDN", mLastSelectedWorldIDN_);
  WQX_XML::AddAttribute(login, "HostPort", mLastLoginHostPort_);
  for (const LoginHostPort& entry : mLoginHostPortList_) {
    pugi::xml_node host = root.append_child("LoginHost");
    WQX_XML::AddAttribute(host, "HostPort", entry.host_port);
    // The password is left out on purpose of the format: on load, the HostPort written above is
    // enough to find it in the credential store.
    WQX_XML::AddAttribute(host, "ID", entry.login_id);
  }

  pugi::xml_node app = root.append_child("App");
  WQX_XML::AddAttribute(app, "AgreementWhenInstallV2", mAgreementWhenInstallV2_);
  WQX_XML::AddAttribute(app, "Localize", mLastLoadedLocalize_);
  WQX_XML::AddAttribute(app, "LocalizeIsFirstCheck", mLastLoadedLocalizeIsFirstCheck_);
  WQX_XML::AddAttribute(app, "FontName", mLastLoadedFontName_);
  WQX_XML::AddAttribute(app, "FontBundle", mLastFontBundleName_);
  WQX_XML::AddAttribute(app, "FontBundleCRC", mLastFontBundleCRC_);

  pugi::xml_node setting = root.append_child("Setting");
  sound_.Write(setting);

  for (const std::string& path : mAssetbundleFailedList_) {
    WQX_XML::AddAttribute(root.append_child("AssetbundleFailed"), "Path", path);
  }
  return doc;
}

// Compares before writing, so setting a value it already has costs no file access. T is deduced
// from both arguments, which therefore need exactly the same type.
template <class T>
void SaveMainData::SetAndSave(T& field, const T& value) {
  if (field == value) return;
  field = value;
  DoSave();
}

void SaveMainData::set_LastLoginID(const std::string& id) {
  if (!mLastLoginHostPort_.empty()) return;
  SetAndSave(mLastLoginID_, id);
}
void SaveMainData::set_LastLoginPlatform(LoginPlatform platform) {
  SetAndSave(mLastLoginPlatform_, platform);
}
void SaveMainData::set_LastLoginPlatformSuccess(LoginPlatform platform) {
  SetAndSave(mLastLoginPlatformSuccess_, platform);
}
void SaveMainData::set_LastSelectedWorldIDN(int32_t world) {
  SetAndSave(mLastSelectedWorldIDN_, world);
}

void SaveMainData::UpdateAuthNode(const std::string& id, LoginPlatform platform) {
  // With a custom host selected the id never counts as changed, but the platform is still updated.
  // With a host set, a call with id "b" and a new platform saves the platform and leaves the old
  // id.
  const bool idChanges = mLastLoginHostPort_.empty() && mLastLoginID_ != id;
  if (!idChanges && mLastLoginPlatform_ == platform) return;
  if (idChanges) mLastLoginID_ = id;
  mLastLoginPlatform_ = platform;
  DoSave();
}

void SaveMainData::UpdateLastLogin(const std::string& id, const std::string& password) {
  if (!mLastLoginHostPort_.empty()) return;
  // The password goes straight to the credential store under the last login's handle. If the id is
  // unchanged, the file is not written at all, since it holds nothing new.
  if (mLastLoginPW_ != password) {
    mLastLoginPW_ = password;
    StorePassword({}, password);
  }
  SetAndSave(mLastLoginID_, id);
}

void SaveMainData::set_LastLoginHostPort(const std::string& host_port) {
  // Evaluated before the insertion, because afterwards the search would find the entry. An empty
  // host adds nothing and only clears the selection; the existing entries stay.
  const bool added = !host_port.empty() && FindLoginHostPort(host_port) == nullptr;
  if (added) mLoginHostPortList_.push_back({host_port, {}, {}});
  // A new entry has to be saved even if the host was already selected, which happens when a loaded
  // file names a HostPort but has no LoginHost for it.
  if (!added && mLastLoginHostPort_ == host_port) return;
  mLastLoginHostPort_ = host_port;
  DoSave();
}

void SaveMainData::UpdateLastLoginByHost(std::string_view host_port, const std::string& id,
                                         const std::string& password) {
  // Searches again rather than using FindLoginHostPort, which returns a pointer to const and could
  // not be used to change the entry.
  const auto entry = std::find_if(mLoginHostPortList_.begin(), mLoginHostPortList_.end(),
                                  [&](const LoginHostPort& e) { return e.host_port == host_port; });
  if (entry == mLoginHostPortList_.end()) return;
  if (entry->login_pw != password) {
    entry->login_pw = password;
    StorePassword(host_port, password);
  }
  // A change of password alone ends here: it is already in the credential store and does not
  // appear in the document.
  if (entry->login_id == id) return;
  entry->login_id = id;
  DoSave();
}

void SaveMainData::RemoveLoginHostPort(std::string_view host_port) {
  const auto entry = std::find_if(mLoginHostPortList_.begin(), mLoginHostPortList_.end(),
                                  [&](const LoginHostPort& e) { return e.host_port == host_port; });
  if (entry == mLoginHostPortList_.end()) return;
  // The credential goes together with the entry. Left behind, it would be picked up again if the
  // same host were added later and the file reloaded.
  CredentialStorePort::Get().Remove(PasswordHandle(host_port));
  mLoginHostPortList_.erase(entry);
  // Clearing the selection also lifts the freeze on the last login's id.
  if (mLastLoginHostPort_ == host_port) mLastLoginHostPort_.clear();
  DoSave();
}

// The pointer refers into the vector, so adding or removing a host, or loading again, can
// invalidate it. Use it at once and do not keep it. An unknown host gives nullptr.
const SaveMainData::LoginHostPort* SaveMainData::FindLoginHostPort(
    std::string_view host_port) const {
  for (const LoginHostPort& entry : mLoginHostPortList_) {
    if (entry.host_port == host_port) return &entry;
  }
  return nullptr;
}

void SaveMainData::set_AgreementWhenInstallV2(bool agreed) {
  SetAndSave(mAgreementWhenInstallV2_, agreed);
}
void SaveMainData::set_mLastLoadedLocalize(const std::string& localize) {
  SetAndSave(mLastLoadedLocalize_, localize);
}
void SaveMainData::set_mLastLoadedLocalizeIsFirstCheck(const std::string& localize) {
  SetAndSave(mLastLoadedLocalizeIsFirstCheck_, localize);
}
void SaveMainData::set_mLastLoadedFontName(const std::string& font_name) {
  SetAndSave(mLastLoadedFontName_, font_name);
}

void SaveMainData::UpdateLastFontBundle(const std::string& bundle_name, uint32_t crc) {
  // Name and CRC describe one bundle and are only meaningful as a pair, so a change in either
  // stores both.
  if (mLastFontBundleName_ == bundle_name && mLastFontBundleCRC_ == crc) return;
  mLastFontBundleName_ = bundle_name;
  mLastFontBundleCRC_ = crc;
  DoSave();
}

void SaveMainData::set_mMusicVolume(float volume) {
  // Clamping comes before the comparison: with the volume at 1.0, a call with 1.5 becomes 1.0,
  // counts as no change and writes nothing.
  SetAndSave(sound_.musicVolume, std::clamp(volume, 0.0f, 1.0f));
}
void SaveMainData::set_mSoundVolume(float volume) {
  SetAndSave(sound_.soundVolume, std::clamp(volume, 0.0f, 1.0f));
}
void SaveMainData::set_mBGMOff(bool off) {
  SetAndSave(sound_.bgmOff, off);
}
void SaveMainData::set_mEffectSoundOff(bool off) {
  SetAndSave(sound_.effectSoundOff, off);
}
void SaveMainData::set_mVibration(bool on) {
  SetAndSave(sound_.vibration, on);
}
void SaveMainData::set_mLowQuality(bool on) {
  SetAndSave(sound_.lowQuality, on);
}

void SaveMainData::SetAssetbundleFailedList(const std::string& path) {
  if (path.empty() || std::find(mAssetbundleFailedList_.begin(), mAssetbundleFailedList_.end(),
                                path) != mAssetbundleFailedList_.end()) {
    return;
  }
  mAssetbundleFailedList_.push_back(path);
  DoSave();
}

// Unlike the other setters this one saves unconditionally, even when the list was already empty.
void SaveMainData::ClearAssetbundleFailedlist() {
  mAssetbundleFailedList_.clear();
  DoSave();
}
