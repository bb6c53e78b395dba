#pragma once
// GlobalBuildSettings: what differs per delivery of the client rather than per build number, kept
// in one place: the data key of the data cipher, the login-password key, the package identifier of
// each build, the short channel codes of the CN builds and the base addresses of the patch servers.
// The defaults are this project's own (loopback patch servers, "net.qvr." package identifiers); a
// delivery changes them here or, for the two keys, with the CMake settings QVR_DATA_KEY and
// QVR_LOGIN_PW_KEY. Nothing writes a key to a log.
#include <string>
#include <utility>
#include <vector>

#include "base/GlobalTypes.h"

struct GlobalBuildSettings {
  // Patch-server bases of one region: one per service type, and the builds with a test address of
  // their own.
  struct PatchBases {
    std::string localDev;  // local and development builds
    std::string test;
    std::string release;
    std::vector<std::pair<ApplicationIdentifier, std::string>> ownTest;
  };

  // 8 ASCII characters: key and vector of the data cipher for tables, string tables and save files.
  std::string DataKey;
  // 8 ASCII characters the login server shares: the data cipher's key for a typed password.
  std::string LoginPasswordKey;
  // Every build and its package identifier; a build's name is this text with "_" for ".".
  std::vector<std::pair<ApplicationIdentifier, std::string>> PackageIdentifiers;
  // The identifier codes of the CN channel builds (the other codes are fixed).
  std::vector<std::pair<ApplicationIdentifier, std::string>> ChannelCodes;
  PatchBases PatchWL;
  PatchBases PatchCN;
  PatchBases PatchRegion0;  // no build has region 0; kept for the region's path rule

  // The settings in use; change them before GlobalData::Init.
  static GlobalBuildSettings& Current();
  static GlobalBuildSettings Defaults();
};
