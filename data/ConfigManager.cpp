/*
 * Registers the data tables and fills them from three sources: the built-in resource, a newer file
 * on disk and the tables the server sends in chunks. FirstInit and Init must run before any load,
 * as Reload and ReloadAsync walk the list of registered tables and ReloadTBLData drops unknown
 * ones. LoadData takes the built-in rows first and then at most one file, which has to carry a
 * higher version than the registry. A server table is assembled, decoded, loaded and stored
 * enciphered at the very path LoadData tries first, so that later loads can find it.
 */
#include "data/ConfigManager.h"

#include <pugixml.hpp>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "data/ShellPort.h"
#include "data/TableRegistrar.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "framework/core/Base64.h"
#include "framework/core/Debug.h"
#include "framework/core/WQX_XML.h"
#include "kvl/data/CLZF2.h"
#include "kvl/data/DataListManager.h"
#include "kvl/data/Format.h"
#include "kvl/data/XMLUtil.h"
#include "kvl/data/XmlBinary.h"

// The managers are only named here; their registration is compiled elsewhere (TableRegistrar.h).
class AbuseTextInfoManager;
class AccountLevelInfoManager;
class AchievementInfoManager;
class BadgeInfoManager;
class CardInfoManager;
class CardLevelExpInfoManager;
class CardLevelParamInfoManager;
class CardPieceInfoManager;
class CardTypeInfoManager;
class CollectionInfoManager;
class DungeonDropInfoManager;
class DungeonInfoManager;
class EquipmentInfoManager;
class EquipmentSetInfoManager;
class GameItemInfoManager;
class ImagesInfoManager;
class ItemMixInfoManager;
class MainContentsIconInfoManager;
class RaidAnnounceInfoManager;
class RaidInfoManager;
class SkillInfoManager;
class SoulTower2InfoManager;
class SoulTowerInfoManager;
class DialogueGuideInfoManager;
class TalkInfoManager;
class TermsInfoManager;
class UseItemInfoManager;
class WorldMapIconInfoManager;

namespace {

using Registrar = void (*)(bool is_server_data, bool use_xml_reader, bool use_xml_bin);

// This table and the loading images are registered through ShellPort instead of RegistTable; the
// wrapper gives the call the Registrar signature that kTables needs.
void RegistAppProperty(bool is_server_data, bool use_xml_reader, bool use_xml_bin) {
  ShellPort::Get().RegistAppPropertyTable(is_server_data, use_xml_reader, use_xml_bin);
}

void RegistLoadingImage(bool is_server_data, bool use_xml_reader, bool use_xml_bin) {
  ShellPort::Get().RegistLoadingImageTable(is_server_data, use_xml_reader, use_xml_bin);
}

// The three flags go to the registrar by position, so their order here, in the rows and in
// Registrar must agree; the compiler would not notice two swapped bools.
struct TableEntry {
  std::string_view id;
  bool serverData, xmlReader, xmlBinary;
  Registrar regist;  // null while the table's manager is not part of the client
};

// Every table in the order of registration, loading and the version list. The first row is
// FirstInit's, the others Init's.
constexpr TableEntry kTables[] = {
    {"TBC_AppProperty", false, false, false, &RegistAppProperty},
    {"TBL_AccountLevel", true, true, true, &RegistTable<AccountLevelInfoManager>},
    {"TBL_Card", true, true, true, &RegistTable<CardInfoManager>},
    {"TBL_CardLevelExp", true, true, true, &RegistTable<CardLevelExpInfoManager>},
    {"TBL_Skill", true, true, true, &RegistTable<SkillInfoManager>},
    {"TBL_Equipment", true, true, true, &RegistTable<EquipmentInfoManager>},
    {"TBL_EquipmentSet", true, true, true, &RegistTable<EquipmentSetInfoManager>},
    {"TBL_CardType", true, true, true, &RegistTable<CardTypeInfoManager>},
    {"TBL_Dungeon", true, true, true, &RegistTable<DungeonInfoManager>},
    {"TBL_DungeonDrop", true, true, true, &RegistTable<DungeonDropInfoManager>},
    {"TBL_Achievement", true, true, true, &RegistTable<AchievementInfoManager>},
    {"TBL_UseItem", true, true, true, &RegistTable<UseItemInfoManager>},
    {"TBL_SoulTower", true, true, true, &RegistTable<SoulTowerInfoManager>},
    {"TBL_SoulTower2", true, true, true, &RegistTable<SoulTower2InfoManager>},
    {"TBL_CardLevelParam", true, true, true, &RegistTable<CardLevelParamInfoManager>},
    {"TBL_CardPiece", true, true, true, &RegistTable<CardPieceInfoManager>},
    {"TBL_Raid", true, true, true, &RegistTable<RaidInfoManager>},
    {"TBL_GameItem", true, true, true, &RegistTable<GameItemInfoManager>},
    {"TBL_ItemMix", true, true, true, &RegistTable<ItemMixInfoManager>},
    {"TBL_Collection", true, true, true, &RegistTable<CollectionInfoManager>},
    {"TBL_Badge", true, true, true, &RegistTable<BadgeInfoManager>},
    {"TBL_RaidAnnounce", false, true, true, &RegistTable<RaidAnnounceInfoManager>},
    {"TBL_Talk", false, true, true, &RegistTable<TalkInfoManager>},
    {"TBD_AbuseText", false, true, false, &RegistTable<AbuseTextInfoManager>},
    {"TBC_MainContentsIcon", false, true, false, &RegistTable<MainContentsIconInfoManager>},
    {"TBC_DialogueGuide", false, true, false, &RegistTable<DialogueGuideInfoManager>},
    {"TBC_WorldMapIcon", false, true, false, &RegistTable<WorldMapIconInfoManager>},
    {"TBC_Images", false, true, false, &RegistTable<ImagesInfoManager>},
    {"TBC_LoadingImage", false, true, false, &RegistLoadingImage},
    {"TBC_Terms", false, true, false, &RegistTable<TermsInfoManager>},
};

// Takes a half-open range, end not included, so FirstInit and Init can share one array without
// registering a row twice.
void RegistTables(const TableEntry* begin, const TableEntry* end) {
  for (const TableEntry* table = begin; table != end; ++table) {
    if (table->regist != nullptr)
      table->regist(table->serverData, table->xmlReader, table->xmlBinary);
  }
}

bool IsRegistered(const std::string& data_id) {
  const std::vector<std::string> ids = KVL::DataListManager::Instance().GetDataList();
  return std::find(ids.begin(), ids.end(), data_id) != ids.end();
}

// A missing or locked file is not an error here: the error code takes the failure and nothing is
// reported. LoadData calls this from its catch block, where a second exception would escape.
void DeleteFile(const std::string& path) {
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
}

}  // namespace

void ConfigManager::FirstInit() {
  // The split goes by position: a row put before TBC_AppProperty would take its place here and
  // push it into Init.
  RegistTables(std::begin(kTables), std::begin(kTables) + 1);
}

void ConfigManager::Init() {
  RegistTables(std::begin(kTables) + 1, std::end(kTables));
}

// The version is part of the path, so files stored under one version are not found by another.
// DeleteOldData relies on this layout and removes the folders of the other versions.
std::string ConfigManager::ServerConfigFolder() const {
  const ShellPort& shell = ShellPort::Get();
  return shell.ServerDataFilePath(shell.VersionString() + "/" + std::string(FILE_PATH));
}

void ConfigManager::DeleteOldData() {
  const ShellPort& shell = ShellPort::Get();
  const std::filesystem::path root = shell.ServerDataFilePath("");
  std::error_code error;
  // A root that does not exist yet is normal and ends the clean-up without a message.
  if (root.empty() || !std::filesystem::is_directory(root, error)) return;
  // The folders are collected first and removed afterwards, because changing a directory while
  // iterating over it leaves unspecified what the iterator still returns.
  std::vector<std::filesystem::path> old;
  for (const auto& entry : std::filesystem::directory_iterator(root, error)) {
    // Only folders are taken; loose files directly under the root stay.
    if (entry.is_directory(error) && entry.path().filename() != shell.VersionString())
      old.push_back(entry.path());
  }
  for (const auto& folder : old) std::filesystem::remove_all(folder, error);
}

void ConfigManager::Reload() {
  DeleteOldData();
  for (const std::string& id : KVL::DataListManager::Instance().GetDataList()) LoadData(id);
}

// The work of Reload spread over frames: one table, one progress call, then a wait for the next
// frame. The range lets a caller give this step a part of a larger progress bar.
engine::Task ConfigManager::ReloadAsync(int begin, int end,
                                        std::function<void(int)> progress_callback) {
  DeleteOldData();
  // A copy of the list, so tables registered during the waits between frames are not picked up by
  // this run.
  const std::vector<std::string> ids = KVL::DataListManager::Instance().GetDataList();
  const float count = static_cast<float>(ids.size());
  for (size_t i = 0; i < ids.size(); ++i) {
    LoadData(ids[i]);
    if (progress_callback) {
      const float done = static_cast<float>(i + 1) / count;
      // With begin 10, end 50 and four tables the calls report 20, 30, 40 and 50. The cast cuts
      // off fractions, and the last table reaches end exactly. With no tables the loop does not
      // run and nothing is reported.
      progress_callback(begin + static_cast<int>(done * static_cast<float>(end - begin)));
    }
    co_await engine::NextFrame{};
  }
}

// Fills one table from its resource and then from the first file found on disk. Neither step lets
// a standard exception out of its load, so one broken table does not stop Reload from going on to
// the next.
void ConfigManager::LoadData(const std::string& data_id) {
  const ShellPort& shell = ShellPort::Get();
  // The region suffix belongs to file and resource names only; the registry is always asked with
  // the plain data_id.
  const std::string name = data_id + shell.RegionSuffix();
  const bool binaryTable = KVL::DataListManager::Instance().UseXmlBinary(data_id);

  // The built-in rows first. A broken resource is reported and leaves the table as it was.
  const std::string resource = RESOURCE_PATH + "/" + name + (binaryTable ? ".xml.bin" : "");
  // This has to come before the files: CheckFileVersion compares a file with the version the
  // registry holds by then.
  if (const auto* asset = engine::Resources::Load<engine::TextAsset>(resource)) {
    try {
      LoadConfig(data_id, KVL::TableSource::BinaryBytes(asset->bytes()));
    } catch (const std::exception& e) {
      Debug::LogWarning(e.what());
    }
  } else {
    Debug::LogWarning("-- Config Resource Not found!");
  }

  struct Candidate {
    std::string path;
    bool enciphered;
    bool binary;
  };
  const std::string dataFolder = shell.DataFilePath(FILE_PATH) + "/" + name;
  // The extension appended in place: GCC 12's Release inlining of a text + a temporary reports a
  // memcpy past any object's size (-Wstringop-overflow) that cannot happen.
  const auto inDataFolder = [&dataFolder](std::string_view extension) {
    std::string path = dataFolder;
    path.append(extension);
    return path;
  };
  // The order is the priority: the stored server table, then the data folder with binary before
  // text and enciphered before plain. The flags tell how each file is to be read.
  const Candidate candidates[] = {
      {ServerConfigFolder() + "/" + name + ".xml", true, false},
      {inDataFolder(KVL::XMLUtil::EXT_BINARY_ENCRYPT), true, true},
      {inDataFolder(KVL::XMLUtil::EXT_BINARY), false, true},
      {inDataFolder(KVL::XMLUtil::EXT_XML_ENCRYPT), true, false},
      {inDataFolder(".xml"), false, false},
  };
  const Candidate* chosen = nullptr;
  // The first existing file wins, whatever its version. If it turns out to be outdated or broken
  // it is deleted, and the candidates after it get their turn only at a later load.
  for (const Candidate& candidate : candidates) {
    std::error_code error;
    if (std::filesystem::is_regular_file(candidate.path, error)) {
      chosen = &candidate;
      break;
    }
  }
  // No file on disk is the ordinary case; the built-in rows stay.
  if (chosen == nullptr) return;

  Debug::LogWarning(KVL::Format("- Load:File{0}:encrypted:{1}", chosen->path, chosen->enciphered));
  try {
    if (chosen->binary) {
      // The check opens the file on its own to read the header, and LoadConfig then opens it again
      // for the rows.
      if (CheckFileVersion(data_id, "", chosen->path, true, chosen->enciphered)) {
        LoadConfig(data_id, KVL::TableSource::BinaryFile(
                                chosen->path, chosen->enciphered ? shell.DataKey() : ""));
      }
    } else {
      const std::string text = chosen->enciphered
                                   ? WQX_XML::LoadXmlFromEncryptFile(chosen->path, shell.DataKey())
                                   : WQX_XML::LoadXmlFromFile(chosen->path);
      // The text is already deciphered, hence both flags are false and the path serves only for
      // messages and deletion. An empty text is skipped and its file is kept.
      if (!text.empty() && CheckFileVersion(data_id, text, chosen->path, false, false))
        LoadConfig(data_id, text);
    }
  } catch (const std::exception& e) {
    Debug::LogWarning(e.what());
    // A file that throws would fail again at every start and keep hiding the candidates after it,
    // so it is removed.
    DeleteFile(chosen->path);
  }
}

bool ConfigManager::LoadConfig(const std::string& data_id, const KVL::TableSource& source) {
  return KVL::DataListManager::Instance().Load(data_id, source);
}

bool ConfigManager::LoadConfig(const std::string& data_id, std::string_view xml_str) {
  return KVL::DataListManager::Instance().Load(data_id, xml_str);
}

// Tells whether a file is newer than the loaded table, and deletes it when it is not. With version
// 5 loaded, a file of version 6 passes, while 5 or 4 is removed. Malformed text throws instead,
// and LoadData then reports it and deletes the file.
bool ConfigManager::CheckFileVersion(const std::string& data_id, std::string_view xml_str,
                                     const std::string& filepath, bool is_binary,
                                     bool is_bin_encrypt) {
  const int current = KVL::DataListManager::Instance().GetVersion(data_id);
  int version = 0;
  if (is_binary) {
    const std::string key = is_bin_encrypt ? ShellPort::Get().DataKey() : std::string();
    const KVL::XmlBinary header(std::nullopt, filepath, true, is_bin_encrypt, key);
    // A version that cannot be parsed counts as 0, as does a missing attribute in the text form
    // below.
    version = KVL::XMLUtil::SafeParse<int>(header.Header().GetAttribute("version"), 0);
  } else {
    pugi::xml_document doc;
    const pugi::xml_parse_result result =
        doc.load_buffer(xml_str.data(), xml_str.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result) {
      throw std::runtime_error(KVL::Format("Malformed XML in '{0}' at offset {1}: {2}", filepath,
                                           static_cast<int64_t>(result.offset),
                                           result.description()));
    }
    const pugi::xml_node root = doc.child("DataList");
    // XML that is well formed but has another root element is refused without being deleted.
    if (!root) return false;
    version = KVL::XMLUtil::ParseAttribute<int>(root, "version", 0);
  }
  // Strictly greater: an equal version would only load the same table again, so that file is
  // dropped as well.
  if (version > current) return true;
  DeleteFile(filepath);
  return false;
}

// Lists the versions of the server tables. The result is absent, not empty, when no table has
// server data.
std::optional<std::vector<CS_TBLClientVersionData>> ConfigManager::GetTBLVersionList() const {
  KVL::DataListManager& registry = KVL::DataListManager::Instance();
  std::optional<std::vector<CS_TBLClientVersionData>> list;
  for (const std::string& id : registry.GetServerDataList()) {
    std::string serverData;
    // The text itself is not used; the call serves to leave out tables for which the registry has
    // no server data.
    if (!registry.GetServerData(id, serverData)) continue;
    if (!list) list.emplace();
    CS_TBLClientVersionData& entry = list->emplace_back();
    entry.tbl_id = id;
    entry.version = registry.GetVersion(id);
  }
  return list;
}

// Takes one chunk of a server table. Chunks are joined by table id until one is marked is_eof, so
// chunks of several tables may arrive mixed, but those of one table must come in order. A text
// that is not Base64 throws to the caller; a failed decompression is only logged.
void ConfigManager::ReloadTBLData(const CS_TBLClientData* tbl_data, int /*total_count*/,
                                  bool is_endoflist) {
  if (tbl_data == nullptr || tbl_data->tbl_id.empty() || tbl_data->tbl_base64.empty()) return;
  // Whatever becomes of this chunk, the end of the list empties the assembly.
  struct EndOfList {
    ConfigManager& self;
    bool end;
    // Being a destructor, this also runs on the early returns and when the Base64 error below
    // leaves the function.
    ~EndOfList() {
      if (!end) return;
      self.mTemporaryTBLData.clear();
      self.mOverflowedTBL.clear();
    }
  } endOfList{*this, is_endoflist};

  const std::string& id = tbl_data->tbl_id;
  if (!IsRegistered(id)) {
    Debug::LogWarning(KVL::Format("A server table for no known table was dropped: {0}", id));
    return;
  }
  // The rest of a table that grew too large is skipped up to its last chunk, which lifts the mark
  // so that the table can be sent anew.
  if (mOverflowedTBL.contains(id)) {
    if (tbl_data->is_eof) mOverflowedTBL.erase(id);
    return;
  }
  auto entry = std::find_if(mTemporaryTBLData.begin(), mTemporaryTBLData.end(),
                            [&](const CS_TBLClientData& data) { return data.tbl_id == id; });
  // The size is worked out before anything is appended, so the assembly never grows past the
  // limit.
  const size_t size = (entry == mTemporaryTBLData.end() ? 0 : entry->tbl_base64.size()) +
                      tbl_data->tbl_base64.size();
  if (size > kMaxServerTableText) {
    Debug::LogWarning(
        KVL::Format("The server table {0} is larger than {1} characters and was dropped.", id,
                    static_cast<int64_t>(kMaxServerTableText)));
    if (entry != mTemporaryTBLData.end()) mTemporaryTBLData.erase(entry);
    // Without the mark, the next chunk would start a new assembly and the tail of the table would
    // be decoded as if it were the whole. If this was already the last chunk, nothing follows and
    // no mark is needed.
    if (!tbl_data->is_eof) mOverflowedTBL.insert(id);
    return;
  }
  if (entry == mTemporaryTBLData.end()) {
    mTemporaryTBLData.push_back(*tbl_data);
    // push_back may move the elements, so the iterator is taken again.
    entry = mTemporaryTBLData.end() - 1;
  } else {
    entry->tbl_base64 += tbl_data->tbl_base64;
  }
  if (!tbl_data->is_eof) return;

  // The text is moved out and the entry erased before decoding, so that a failure below leaves no
  // remains for the next transfer. id refers to the incoming message, not to the erased entry, and
  // stays valid.
  const std::string text = std::move(entry->tbl_base64);
  std::erase_if(mTemporaryTBLData, [&](const CS_TBLClientData& data) { return data.tbl_id == id; });
  // Decoding waits for the joined text, so a chunk may end in the middle of a Base64 group.
  const std::optional<std::vector<uint8_t>> compressed = Base64::Decode(text);
  if (!compressed)
    throw std::invalid_argument(KVL::Format("The server table {0} is not Base64 text.", id));
  std::vector<uint8_t> xml;
  try {
    xml = KVL::CLZF2::Decompress(*compressed, kMaxServerTableBytes);
  } catch (const KVL::LzfException& e) {
    Debug::LogWarning(KVL::Format("The server table {0} does not decompress: {1}", id, e.what()));
    return;
  }
  // An empty result is ignored, and the table keeps its rows.
  if (!xml.empty())
    LoadConfigFromServer(id,
                         std::string_view(reinterpret_cast<const char*>(xml.data()), xml.size()));
}

// Loads a table from the server and, once that worked, stores its text for later starts. No
// standard exception from either step leaves this method; it is logged and passed to the shell as
// a critical bug.
void ConfigManager::LoadConfigFromServer(const std::string& data_id, std::string_view xml_str) {
  ShellPort& shell = ShellPort::Get();
  try {
    // Loading comes first, so a text the registry refuses never reaches the disk.
    if (!LoadConfig(data_id, xml_str)) return;
    // Must match the first candidate in LoadData, in folder, name and encryption, or the stored
    // table would not be found again.
    const std::string path = ServerConfigFolder() + "/" + data_id + shell.RegionSuffix() + ".xml";
    if (!WQX_XML::SaveXmlToEncryptFile(path, xml_str, shell.DataKey())) {
      // Only the storing has failed at this point: the new rows are already loaded and are not
      // taken back.
      throw std::runtime_error(
          KVL::Format("The server table {0} could not be stored in {1}.", data_id, path));
    }
  } catch (const std::exception& e) {
    Debug::LogWarning(e.what());
    shell.AddCriticalBug(e.what());
  }
}
