#pragma once
// ContentStage: turns the content folder, kept as reviewable text, into the client's resource
// folder. The configuration manager reads a table's built-in resource "Config/<id>.xml.bin" (a
// file "Config/<id>.xml.bin.bytes") only as the binary form when the table is registered with the
// binary switch, and "Config/<id>" (a file "Config/<id>.xml") as XML otherwise. So each
// "config/<id>.xml" of the content folder becomes the one or the other, as the table's
// registration says; every other file the client reads is copied as it is.
//
// The tables' registration is the client's own (ConfigManager::FirstInit and Init); the shell's
// two tables register through the installed ShellPort, so install a PackShellPort first. A region
// build reads "Config/<id><suffix>", so the tables take the suffix of the pack's own build.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "data/ShellPort.h"

namespace ContentStage {

// Registers the shell's own tables with the application's managers, as the client's shell does,
// and names files with the given region suffix.
class PackShellPort : public ShellPort {
 public:
  explicit PackShellPort(std::string suffix = {}) : suffix_(std::move(suffix)) {}
  std::string RegionSuffix() const override { return suffix_; }
  void RegistAppPropertyTable(bool is_server_data, bool use_xml_reader, bool use_xml_bin) override;
  void RegistLoadingImageTable(bool is_server_data, bool use_xml_reader, bool use_xml_bin) override;

 private:
  std::string suffix_;
};

// The region suffix ("-CN", "-WL" or empty) of the build that the pack's build information asset
// describes, as the client derives it at start-up. Reads the asset through the engine's resources,
// so the resource root must be the content folder.
std::string RegionSuffix();

// Whether a file of the content folder (relative path) is the folder's own build, test, tool or
// notes rather than something the client reads.
bool IsOwnFile(const std::filesystem::path& relative);

// The effect templates ("fx/<id>.json", one JSON document each) are not copied: they are packed,
// as "<id>.prefab", into the sample effect bundle "Bundles/<kEffectBundle>.qbundle".
inline constexpr std::string_view kEffectBundle = "e_fx_sample";
bool IsEffectTemplate(const std::filesystem::path& relative);
// The icon atlases ("atlas/<name>.xml", one atlas description each) are packed, as
// "Assets/Atlas/SKIN/<name>/0/<name>.prefab", into the skin bundle
// "Bundles/<kAtlasBundle>.qbundle".
inline constexpr std::string_view kAtlasBundle = "a_skin";
bool IsAtlas(const std::filesystem::path& relative);
// Beside them, the bundle catalogue "Bundles/<kCatalogueBundle>.qbundle" that a patch delivers
// with the effect and skin bundles: it names each bundle, at kEffectBundlePath and kAtlasBundlePath
// of the data folder, and each effect and atlas it holds.
inline constexpr std::string_view kCatalogueBundle = "info";
inline constexpr std::string_view kEffectBundlePath = "bundle/fx";
inline constexpr std::string_view kAtlasBundlePath = "bundle/atlas";

// Writes the resource folder of `source` into `target` (created; files there are replaced), the
// tables named with the installed ShellPort's region suffix.
// Answers the problems, each naming its file; a file with a problem is not written, the others
// are. Registers the client's tables on the way.
std::vector<std::string> Write(const std::filesystem::path& source,
                               const std::filesystem::path& target);

}  // namespace ContentStage
