#pragma once
// QVRBuildInfoAsset: the build information the build tool writes into the client's resources
// under the name "QVRBuildInfoAsset": the build's numbers, version, identifiers and optimise flag,
// which GlobalData reads at start, and the iOS project settings the build tool applies to an iOS
// project. At run time it is only read.
//
// File form: the resource "QVRBuildInfoAsset.xml" (content/ holds the default), the record's XML
// serialisation (XmlRecord.h): one element per field, in the order below, lists as one element per
// item named after the item's record:
//
//   <QVRBuildInfoAsset>
//     <DO_NOT_MODIFY>Automatic Created On QVR_BuildMenu!</DO_NOT_MODIFY>
//     <m_BuildNumber>1</m_BuildNumber> ...
//     <m_IOSBuildPropertyList><IOSBuildProperty><Key>..</Key>...</IOSBuildProperty></m_IOSBuildPropertyList>
//     <UseOptimize>false</UseOptimize>
//   </QVRBuildInfoAsset>
//
// Instance answers an asset registered in code under that name first, else the file; when
// neither reads, an empty object (numbers 0, texts and lists empty) that is not saved.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/GlobalData.h"
#include "engine/core/Object.h"
#include "kvl/data/EnumNames.h"

enum class eIOSPlistType : int32_t { None = 0, ArrayString = 1 };

template <>
struct KVL::EnumNames<eIOSPlistType> {
  using E = eIOSPlistType;
  static constexpr std::string_view TypeName = "eIOSPlistType";
  static constexpr std::pair<std::string_view, E> Entries[] = {{"None", E::None},
                                                               {"ArrayString", E::ArrayString}};
};

class QVRBuildInfoAsset : public engine::Object {
 public:
  struct IOSBuildProperty {
    std::string Key, Value, Value2;
    static constexpr std::string_view XmlName = "IOSBuildProperty";
    template <class Self, class Fields>
    static void XmlFields(Self& self, Fields& fields) {
      fields("Key", self.Key);
      fields("Value", self.Value);
      fields("Value2", self.Value2);
    }
  };
  struct IOSBuildEntitlementsProperty {
    std::string Key;
    std::vector<std::string> ValueList;
    static constexpr std::string_view XmlName = "IOSBuildEntitlementsProperty";
    template <class Self, class Fields>
    static void XmlFields(Self& self, Fields& fields) {
      fields("Key", self.Key);
      fields("ValueList", self.ValueList);
    }
  };
  struct IOSUrlSchemes {
    std::string URL_Name, URL_Scheme;
    int32_t URL_Order = 0;
    static constexpr std::string_view XmlName = "IOSUrlSchemes";
    template <class Self, class Fields>
    static void XmlFields(Self& self, Fields& fields) {
      fields("URL_Name", self.URL_Name);
      fields("URL_Scheme", self.URL_Scheme);
      fields("URL_Order", self.URL_Order);
    }
  };
  struct IOSTBDLibs {
    std::string TBD_Name;
    static constexpr std::string_view XmlName = "IOSTBDLibs";
    template <class Self, class Fields>
    static void XmlFields(Self& self, Fields& fields) {
      fields("TBD_Name", self.TBD_Name);
    }
  };
  struct PlaybackEngeinOverwrite {
    std::string BuildTargetString, SourcePath, TargetPath;
    static constexpr std::string_view XmlName = "PlaybackEngeinOverwrite";
    template <class Self, class Fields>
    static void XmlFields(Self& self, Fields& fields) {
      fields("BuildTargetString", self.BuildTargetString);
      fields("SourcePath", self.SourcePath);
      fields("TargetPath", self.TargetPath);
    }
  };
  struct IOSPlist {
    std::string Key;
    eIOSPlistType ValueType = eIOSPlistType::None;
    bool ForcedNew = false;
    std::string Value;
    static constexpr std::string_view XmlName = "IOSPlist";
    template <class Self, class Fields>
    static void XmlFields(Self& self, Fields& fields) {
      fields("Key", self.Key);
      fields("ValueType", self.ValueType);
      fields("ForcedNew", self.ForcedNew);
      fields("Value", self.Value);
    }
  };
  struct IOSRemoveFiles {
    std::string FilePath;
    static constexpr std::string_view XmlName = "IOSRemoveFiles";
    template <class Self, class Fields>
    static void XmlFields(Self& self, Fields& fields) {
      fields("FilePath", self.FilePath);
    }
  };
  struct IOSFramework {
    std::string FrameworkName;
    bool IsOptional = false;
    static constexpr std::string_view XmlName = "IOSFramework";
    template <class Self, class Fields>
    static void XmlFields(Self& self, Fields& fields) {
      fields("FrameworkName", self.FrameworkName);
      fields("IsOptional", self.IsOptional);
    }
  };
  // A record of the same family that no list uses.
  struct IOSInfoPlistLproj {
    std::string Key, Value;
  };

  static constexpr std::string_view RESOURCE_NAME = "QVRBuildInfoAsset";
  static constexpr std::string_view MARKER = "Automatic Created On QVR_BuildMenu!";

  QVRBuildInfoAsset() : Object(std::string(RESOURCE_NAME)) {}

  // The cached build information (see the file comment).
  static const QVRBuildInfoAsset& Instance();
  // Forgets the cached object (tests; a changed resource).
  static void ClearInstance();
  // What GlobalData reads of it; none without the resource. InstallInGlobalData makes it
  // GlobalData's build information loader.
  static std::optional<GlobalData::BuildInfo> ForGlobalData();
  static void InstallInGlobalData();
  // The object read from its file form; false with the reason.
  static bool FromXml(std::string_view text, QVRBuildInfoAsset& out, std::string& error);
  std::string ToXml() const;

  void ClearLists();
  // Each removes the entries with the new one's key, then appends it: one entry per key, the newest
  // last.
  void IOS_AddLib(IOSTBDLibs entry);
  void IOS_SetBuildProperty(IOSBuildProperty entry);
  void IOS_SetEntitlementsProperty(IOSBuildEntitlementsProperty entry);
  void IOS_AddUrlScheme(IOSUrlSchemes entry);
  void IOS_SetPlaybackEngeinOverwrite(PlaybackEngeinOverwrite entry);
  void IOS_QVRSetPlist(IOSPlist entry);
  void IOS_SetRemoveFiles(IOSRemoveFiles entry);
  void IOS_AddFramework(std::string name, bool optional);
  const IOSBuildProperty* IOS_FindBuildProperty(std::string_view key) const;
  void IOS_UnsetRemoveFiles(std::string_view path);

  std::string DO_NOT_MODIFY;
  int32_t m_BuildNumber = 0;
  int32_t m_XBuildNumber = 0;
  int32_t m_XRevision = 0;
  std::string m_BuildVersion;
  std::string m_BundleIdentifier;
  std::string m_AndroidPackageName;
  int32_t m_AOSLastBuildVersionCode = 0;
  std::vector<IOSBuildProperty> m_IOSBuildPropertyList;
  std::vector<IOSBuildEntitlementsProperty> m_IOSBuildEntitlementsPropertyList;
  std::vector<IOSUrlSchemes> m_IOSUrlSchemeList;
  std::vector<IOSTBDLibs> m_IOSTBDLibList;
  std::vector<PlaybackEngeinOverwrite> m_PlaybackEngeinOverwriteList;
  std::vector<IOSPlist> m_IOSPlist;
  std::vector<IOSRemoveFiles> m_IOSRemoveFiles;
  std::string m_IOSlprojPath;
  std::string m_IOSMarketIconPath;
  std::string m_IPhoneXLaunchIconPath;
  std::vector<std::string> m_IOSPlistRemoveKey;
  std::vector<IOSFramework> m_IOSFrameworkList;
  bool UseOptimize = false;

  static constexpr std::string_view XmlName = "QVRBuildInfoAsset";
  template <class Self, class Fields>
  static void XmlFields(Self& self, Fields& fields) {
    fields("DO_NOT_MODIFY", self.DO_NOT_MODIFY);
    fields("m_BuildNumber", self.m_BuildNumber);
    fields("m_XBuildNumber", self.m_XBuildNumber);
    fields("m_XRevision", self.m_XRevision);
    fields("m_BuildVersion", self.m_BuildVersion);
    fields("m_BundleIdentifier", self.m_BundleIdentifier);
    fields("m_AndroidPackageName", self.m_AndroidPackageName);
    fields("m_AOSLastBuildVersionCode", self.m_AOSLastBuildVersionCode);
    fields("m_IOSBuildPropertyList", self.m_IOSBuildPropertyList);
    fields("m_IOSBuildEntitlementsPropertyList", self.m_IOSBuildEntitlementsPropertyList);
    fields("m_IOSUrlSchemeList", self.m_IOSUrlSchemeList);
    fields("m_IOSTBDLibList", self.m_IOSTBDLibList);
    fields("m_PlaybackEngeinOverwriteList", self.m_PlaybackEngeinOverwriteList);
    fields("m_IOSPlist", self.m_IOSPlist);
    fields("m_IOSRemoveFiles", self.m_IOSRemoveFiles);
    fields("m_IOSlprojPath", self.m_IOSlprojPath);
    fields("m_IOSMarketIconPath", self.m_IOSMarketIconPath);
    fields("m_IPhoneXLaunchIconPath", self.m_IPhoneXLaunchIconPath);
    fields("m_IOSPlistRemoveKey", self.m_IOSPlistRemoveKey);
    fields("m_IOSFrameworkList", self.m_IOSFrameworkList);
    fields("UseOptimize", self.UseOptimize);
  }
};
