#pragma once
// ConfigManager: knows every design table of the game. It registers the table managers with
// KVL::DataListManager in a fixed order (FirstInit the app-property table, Init the others), loads
// each table from its built-in resource and then from the newest local file, removes local files
// that are not newer, reports the loaded versions for the server's table check, and applies the
// tables that the game server sends in chunks.
//
// Files of table <id> (suffix: the build's region, "-CN", "-WL" or empty; data folder and server
// folder: the shell's, see ShellPort):
//   Config/<id><suffix>.xml.bin   built-in binary form (tables with the binary switch), else
//   Config/<id><suffix>           built-in XML text
//   <server folder>/<version>/config/<id><suffix>.xml     sent by the game server, enciphered
//   <data folder>/config/<id><suffix>.xml.bin.enc.bytes   enciphered binary form (patcher)
//   <data folder>/config/<id><suffix>.xml.bin.bytes       binary form
//   <data folder>/config/<id><suffix>.xml.bytes           enciphered XML
//   <data folder>/config/<id><suffix>.xml                 plain XML
// The first local file that exists in this order is the table's file; it loads when its version
// is above the loaded one and is deleted otherwise, or when it fails to load. A table whose file
// fails keeps what it had.
//
// Server chunks (ReloadTBLData) are Base64 text of LZF-compressed UTF-8 XML, joined per table id
// until the table's last chunk. Only registered tables are assembled, within size caps; a text that
// is not Base64 throws to the packet handler, a stream that does not decompress applies nothing.
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/tasks/Task.h"
#include "kvl/data/Singleton.h"
#include "kvl/data/TableSource.h"
#include "net/messages/CS_TBLClientData.h"
#include "net/messages/CS_TBLClientVersionData.h"

class ConfigManager : public KVL::Singleton<ConfigManager> {
 public:
  // A chunked table's Base64 text and its decompressed XML stop being assembled beyond these.
  static constexpr size_t kMaxServerTableText = size_t{32} << 20;
  static constexpr size_t kMaxServerTableBytes = size_t{64} << 20;

  // Folder of the built-in table resources.
  std::string RESOURCE_PATH = "Config";
  // Folder of the tables inside the data folders.
  static constexpr std::string_view FILE_PATH = "config";

  // Registers the app-property table.
  void FirstInit();
  // Registers the other tables, in the order of loading and of the version list.
  void Init();

  // Removes the server folders of other client versions, then loads every registered table.
  void Reload();
  // The same, one table per frame step; after table i of count it reports
  // begin + truncate((i + 1) / count * (end - begin)) in single precision.
  engine::Task ReloadAsync(int begin, int end, std::function<void(int)> progress_callback);

  // (table id, loaded version) of each server-data table in registration order; none without one.
  std::optional<std::vector<CS_TBLClientVersionData>> GetTBLVersionList() const;
  // One chunk of a server-sent table (G2C_TBLDataUpdateNotify); total_count is not used.
  void ReloadTBLData(const CS_TBLClientData* tbl_data, int total_count, bool is_endoflist);

  // Hands a source to the table's loader; false when no table has the id. Load failures throw.
  bool LoadConfig(const std::string& data_id, const KVL::TableSource& source);
  bool LoadConfig(const std::string& data_id, std::string_view xml_str);
  // The version rule: true when the file's version is above the table's; a file that is not
  // newer is deleted. An XML text without "DataList" is refused and kept. Read failures throw.
  bool CheckFileVersion(const std::string& data_id, std::string_view xml_str,
                        const std::string& filepath, bool is_binary, bool is_bin_encrypt);
  // Applies a whole server-sent table without the version rule and stores it, enciphered, in the
  // server folder; a failure to load or to store it is logged and reported as a critical bug.
  void LoadConfigFromServer(const std::string& data_id, std::string_view xml_str);

  // The server folder of this client version's tables.
  std::string ServerConfigFolder() const;
  // How many tables are being assembled from chunks.
  size_t PendingServerTables() const { return mTemporaryTBLData.size(); }

 private:
  void DeleteOldData();
  void LoadData(const std::string& data_id);

  std::vector<CS_TBLClientData> mTemporaryTBLData;  // one entry per table id
  std::set<std::string, std::less<>>
      mOverflowedTBL;  // ids whose chunks are dropped until their end
};
