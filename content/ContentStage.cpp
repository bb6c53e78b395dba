/*
 * Stages a content folder in one pass: Write lists the source, sorts the paths, and sends each
 * file down one of four routes: skipped, packed into a bundle, converted as a table, or copied.
 * The path predicates choose the route by folder depth, first folder and extension, before
 * anything is written for that file. Helpers report failure as a non-empty string, which Write
 * collects under the file's name while it goes on with the rest. Table registration has to run
 * before the loop, since the registry decides which ids are accepted and in which form. Bundles
 * are written after the loop, once their contents and catalogue entries have been gathered.
 */
#include "content/ContentStage.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string_view>
#include <system_error>

#include <pugixml.hpp>

#include "app/LoadingImageInfoManager.h"
#include "base/AppPropertyInfoManager.h"
#include "base/GlobalData.h"
#include "data/ConfigManager.h"
#include "engine/bundles/AssetBundlePacker.h"
#include "engine/core/Scene.h"
#include "fx/particles/CLEffectTemplate.h"
#include "kvl/data/BinaryWriter.h"
#include "kvl/data/DataListManager.h"
#include "kvl/data/WholeFile.h"
#include "kvl/data/XmlBinary.h"
#include "startup/QVRAtlasAsset.h"
#include "startup/QVRBuildInfoAsset.h"
#include "startup/QVRInfoAsset.h"

namespace ContentStage {

namespace fs = std::filesystem;

// Like its sibling below, keeps nothing in the port: the three switches go on unchanged and in the
// same order to a singleton manager.
void PackShellPort::RegistAppPropertyTable(bool is_server_data, bool use_xml_reader,
                                           bool use_xml_bin) {
  AppPropertyInfoManager::Instance().Regist(is_server_data, use_xml_reader, use_xml_bin);
}

void PackShellPort::RegistLoadingImageTable(bool is_server_data, bool use_xml_reader,
                                            bool use_xml_bin) {
  LoadingImageInfoManager::Instance().Regist(is_server_data, use_xml_reader, use_xml_bin);
}

// Runs GlobalData through a short life of its own: cleared, given the build information,
// initialised, read and cleared again. The install has to come before Init, which works from what
// is installed. Whatever GlobalData held before the call is gone afterwards, so call this before
// setting up state that must last.
std::string RegionSuffix() {
  GlobalData::Reset();
  QVRBuildInfoAsset::InstallInGlobalData();
  GlobalData::Init();
  // Taken as a copy, so the value outlives the Reset on the next line.
  std::string suffix = GlobalData::g_GlobalTypeString();
  GlobalData::Reset();
  return suffix;
}

// The count of two path components means directly inside the folder: "fx/spark.json" matches,
// while "fx/old/spark.json" has three and is copied like an ordinary file.
bool IsEffectTemplate(const fs::path& relative) {
  return std::distance(relative.begin(), relative.end()) == 2 && *relative.begin() == "fx" &&
         relative.extension() == ".json";
}

bool IsAtlas(const fs::path& relative) {
  return std::distance(relative.begin(), relative.end()) == 2 && *relative.begin() == "atlas" &&
         relative.extension() == ".xml";
}

// Expects a non-empty path, since the first component is read at once. Everything under "main"
// counts at any depth, but the names and extensions below count only at the top: "README.md" is
// skipped, "config/README.md" is not.
bool IsOwnFile(const fs::path& relative) {
  const auto first = *relative.begin();
  if (first == "main") return true;  // the staging tool
  if (std::distance(relative.begin(), relative.end()) != 1) return false;
  const std::string name = relative.generic_string();
  return name == "CMakeLists.txt" || name == "README.md" || relative.extension() == ".cpp" ||
         relative.extension() == ".h";
}

namespace {

// Written beside the target and renamed over it, so that a reader never meets half a file.
std::string WriteFile(const fs::path& target, std::span<const uint8_t> bytes) {
  std::error_code error;
  fs::create_directories(target.parent_path(), error);
  if (error) return "cannot create " + target.parent_path().string() + ": " + error.message();
  // The suffix is appended to the full name, so the part file lies in the target's own folder and
  // the rename stays within one file system.
  const fs::path part = target.string() + ".part";
  {
    // The inner scope closes the stream before the rename. A failed open needs no check of its
    // own: it leaves the stream in a failed state, the write does nothing, and the flush below
    // reports it.
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) {
      fs::remove(part, error);
      return "cannot write " + target.string();
    }
  }
  fs::rename(part, target, error);
  if (error) {
    fs::remove(part, error);
    return "cannot write " + target.string() + ": " + error.message();
  }
  return {};
}

// Returns an empty string on success; on failure `bytes` is left as it was.
std::string ReadFile(const fs::path& file, std::vector<uint8_t>& bytes) {
  std::string error;
  std::optional<std::vector<uint8_t>> read = KVL::WholeFile::TryRead(file.string(), error);
  if (!read) return error;
  bytes = std::move(*read);
  return {};
}

// The binary form of a table's XML; the problem instead when the XML is no table.
std::string ToBinary(std::span<const uint8_t> xml, std::vector<uint8_t>& bytes) {
  pugi::xml_document doc;
  if (const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size()); !parsed) {
    return std::string("not an XML document: ") + parsed.description() + " at offset " +
           std::to_string(parsed.offset);
  }
  // Held as strings because pugixml takes null-terminated names.
  const std::string header(KVL::XmlBinary::HEADER), row(KVL::XmlBinary::ROW);
  const pugi::xml_node root = doc.child(header.c_str());
  if (!root) return "no \"" + header + "\" element";
  // The binary form holds "Row" elements and their attributes only: anything else would be lost.
  std::map<int16_t, std::string> fields;
  std::set<std::string, std::less<>> named;
  for (const pugi::xml_node node : root.children()) {
    // Comments and whitespace between rows are not elements and are passed over.
    if (node.type() != pugi::node_element) continue;
    if (node.name() != row)
      return "an element <" + std::string(node.name()) + "> that is no \"Row\"";
    if (node.find_child([](pugi::xml_node child) { return child.type() == pugi::node_element; }))
      return "a row with elements inside, which the binary form cannot hold";
    for (const pugi::xml_attribute attribute : node.attributes()) {
      // Columns are numbered from 1 in the order they first appear across all rows, so a row may
      // lack some. Rows with Id and Name, then Id and Rank, give 1 Id, 2 Name, 3 Rank.
      if (named.insert(attribute.name()).second) {
        // The next key is size + 1, so with 32767 columns already named another would not fit in
        // int16_t.
        if (fields.size() >= INT16_MAX) return "more columns than the binary form can name";
        fields.emplace(static_cast<int16_t>(fields.size() + 1), attribute.name());
      }
    }
  }
  KVL::BinaryWriter writer;
  KVL::XmlBinary::WriteXml(writer, doc, fields);
  bytes = writer.TakeBytes();
  return {};
}

}  // namespace

std::vector<std::string> Write(const fs::path& source, const fs::path& target) {
  // These two calls fill the registry that the id list below is read from.
  ConfigManager::Instance().FirstInit();
  ConfigManager::Instance().Init();
  const KVL::DataListManager& registry = KVL::DataListManager::Instance();
  const std::vector<std::string> ids = registry.GetDataList();
  const std::set<std::string> registered(ids.begin(), ids.end());
  const std::string resources = ConfigManager::Instance().RESOURCE_PATH;
  const std::string suffix = ShellPort::Get().RegionSuffix();

  std::vector<std::string> problems;
  std::error_code error;
  std::vector<fs::path> files;
  for (fs::recursive_directory_iterator it(source, error), end; !error && it != end;
       it.increment(error)) {
    if (it->is_regular_file(error)) files.push_back(fs::relative(it->path(), source));
  }
  // A failed listing ends the run before anything is written, so a partial list is never staged.
  if (error) return {source.string() + ": cannot list the folder: " + error.message()};
  // Directory iteration has no fixed order; sorting makes the order of problems and of bundle
  // entries repeatable.
  std::sort(files.begin(), files.end());
  // The effect templates are checked in a scene of their own when the caller runs none.
  std::optional<engine::Scene> scratch;
  // Lives until Write returns, so it covers every template check in the loop.
  if (engine::Scene::TryActive() == nullptr) scratch.emplace();
  engine::AssetBundlePacker effects{std::string(kEffectBundle)};
  bool anyEffect = false;
  std::string catalogue;
  engine::AssetBundlePacker atlases{std::string(kAtlasBundle)};
  std::string atlasCatalogue;

  for (const fs::path& relative : files) {
    if (IsOwnFile(relative)) continue;
    const std::string name = relative.generic_string();
    std::vector<uint8_t> bytes;
    if (std::string problem = ReadFile(source / relative, bytes); !problem.empty()) {
      problems.push_back(name + ": " + problem);
      continue;
    }
    if (IsEffectTemplate(relative)) {
      const std::string document(bytes.begin(), bytes.end());
      std::string why;
      if (!CLEffectTemplate::Validate(document, name, why)) {
        problems.push_back(why);
      } else {
        const std::string id = relative.stem().string();
        // One stem gives both names, which keeps the bundle and its catalogue in step:
        // "fx/spark.json" is packed as "spark.prefab" and listed with Name "spark" and Asset
        // "spark.prefab".
        effects.Add(std::string(CLEffectTemplate::kBundleKind), id + ".prefab", document);
        catalogue += "<Data Name=\"" + id + "\" Asset=\"" + id + ".prefab\"/>";
        anyEffect = true;
      }
      continue;
    }
    if (IsAtlas(relative)) {
      const std::string document(bytes.begin(), bytes.end());
      const std::string atlasName = relative.stem().string();
      // Filled only to prove that the description can be read; what gets packed is the original
      // text.
      UIAtlas atlas(atlasName);
      std::string why;
      if (!QVRAtlasAsset::ReadAtlas(document, atlas, why)) {
        problems.push_back(name + ": " + why);
      } else {
        const std::string asset = std::string(QVRAtlasAsset::ASSET_PATH_ROOT) + "/" + atlasName +
                                  "/0/" + atlasName +
                                  std::string(QVRAtlasAsset::TEMPLATE_EXTENSION);
        atlases.Add(std::string(QVRAtlasAsset::kBundleKind), asset, document);
        atlasCatalogue += "<Data Name=\"" + atlasName + "\" Asset=\"" + asset + "\"/>";
      }
      continue;
    }
    fs::path out = target / relative;
    // Only XML directly inside the configuration folder is a table. Files deeper down, or with
    // another extension, keep their relative path and bytes.
    const bool table = std::distance(relative.begin(), relative.end()) == 2 &&
                       *relative.begin() == fs::path(ConfigManager::FILE_PATH) &&
                       relative.extension() == ".xml";
    if (table) {
      const std::string id = relative.stem().string();
      // Without a registration there is nothing to say which form the table takes, so it is
      // reported rather than copied.
      if (!registered.contains(id)) {
        problems.push_back(name + ": no table of the client has the id " + id);
        continue;
      }
      // With id "Item" and suffix "-CN", the binary form is named "Item-CN.xml.bin.bytes" and the
      // text form "Item-CN.xml". The id is looked up without the suffix, which belongs to the
      // output name only.
      if (registry.UseXmlBinary(id)) {
        std::vector<uint8_t> binary;
        if (std::string problem = ToBinary(bytes, binary); !problem.empty()) {
          problems.push_back(name + ": " + problem);
          continue;
        }
        bytes = std::move(binary);
        out = target / resources / (id + suffix + ".xml.bin.bytes");
      } else {
        out = target / resources / (id + suffix + ".xml");
      }
    }
    if (std::string problem = WriteFile(out, bytes); !problem.empty())
      problems.push_back(name + ": " + problem);
  }
  std::string bundles;
  const auto pack = [&](const engine::AssetBundlePacker& packer, std::string_view bundleName) {
    std::string why;
    const fs::path bundle = target / "Bundles" / (std::string(bundleName) + ".qbundle");
    fs::create_directories(bundle.parent_path(), error);
    if (!packer.WriteFile(bundle, nullptr, why)) problems.push_back(bundle.string() + ": " + why);
  };
  if (anyEffect) {
    pack(effects, kEffectBundle);
    bundles += "<Bundle Type=\"Effect\" Name=\"" + std::string(kEffectBundle) + "\" Path=\"" +
               std::string(kEffectBundlePath) + "\">" + catalogue + "</Bundle>";
  }
  // Each accepted atlas adds an entry, so an empty string means there is nothing to pack.
  if (!atlasCatalogue.empty()) {
    pack(atlases, kAtlasBundle);
    bundles += "<Bundle Type=\"Atlas\" Name=\"" + std::string(kAtlasBundle) + "\" Path=\"" +
               std::string(kAtlasBundlePath) + "\">" + atlasCatalogue + "</Bundle>";
  }
  // Comes last because it wraps the entries gathered for the bundles above; with neither effects
  // nor atlases no catalogue is written.
  if (!bundles.empty()) {
    engine::AssetBundlePacker info{std::string(kCatalogueBundle)};
    info.AddText(std::string(QVRInfoAsset::CATALOGUE_ASSET),
                 "<AssetInfoList>" + bundles + "</AssetInfoList>");
    pack(info, kCatalogueBundle);
  }
  return problems;
}

}  // namespace ContentStage
