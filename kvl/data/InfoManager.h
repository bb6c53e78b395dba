#pragma once
// KVL::InfoManager<Info, Manager>: the manager of one design table. It loads a table file from any
// of its forms into row objects of class Info and keeps them in load order, under an integer key
// and under a text key (exact, case-sensitive). Every table of the game is a pair: a manager
// derived from InfoManager<Info, Manager> (itself KVL::Singleton<Manager>) and a row class derived
// from KVL::InfoBase.
//
// Forms: XML text; XML bytes or a local file, read as a document or, with UseXMLReader, by the
// forward-only reader; binary XML bytes or file, optionally enciphered (tables with the binary
// switch only). A load starts by emptying the table, so a load that fails part way leaves the
// rows read before the failure; failures other than a data-id mismatch are thrown to the caller.
#include <pugixml.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "kvl/data/DataListManager.h"
#include "kvl/data/DateTime.h"
#include "kvl/data/InfoBase.h"
#include "kvl/data/Log.h"
#include "kvl/data/Singleton.h"
#include "kvl/data/KeyIndex.h"
#include "kvl/data/XMLUtil.h"
#include "kvl/data/XmlBinary.h"
#include "kvl/data/XmlReader.h"
#include "kvl/data/XmlSelector.h"

namespace KVL {

namespace detail {

// The local file named by a table "URL"; only local paths (optionally file://) are read.
std::string LocalPathOf(std::string_view url);

// Parses a design-table document from bytes, a local file or a text; malformed XML throws.
void LoadTableDocument(pugi::xml_document& doc, std::string_view xml_str_or_url, bool is_url,
                       std::optional<std::span<const uint8_t>> bytes);

// Opens the forward-only reader over the same sources and moves it onto the "DataList" element;
// a failure on the way is dropped and leaves the reader (if any) where it stands.
std::unique_ptr<XmlReader> OpenTableReader(std::string_view xml_str_or_url, bool is_url,
                                           std::optional<std::span<const uint8_t>> bytes);

}  // namespace detail

template <class Info, class Manager>
class InfoManager : public Singleton<Manager> {
 public:
  using Bytes = std::optional<std::span<const uint8_t>>;

  // The "data_id" of the file being loaded or last loaded by this table class.
  static inline std::string DATA_XML_ID;

  virtual ~InfoManager() = default;

  // The table id ("TBL_Card", ...).
  virtual std::string_view DATA_ID() const = 0;

  bool UseXMLReader = false;
  bool IsServerData = false;

  int Version() const { return m_Version; }
  DateTime CreatedTime() const { return m_CreatedTime; }
  DateTime LastLoadTime() const { return m_LastLoadTime; }

  void Regist(bool is_server_data, bool use_xml_reader, bool use_xml_bin) {
    IsServerData = is_server_data;
    UseXMLReader = use_xml_reader;
    mUseXMLBinary = use_xml_bin;
    // The handlers share the manager, so it outlives a ClearInstance while registered.
    std::shared_ptr<Manager> shared = static_cast<Manager*>(this)->weak_from_this().lock();
    InfoManager* self = this;
    DataListManager::Instance().AddHandler(
        std::string(DATA_ID()),
        [self, shared](std::string_view xml, bool is_url, Bytes bytes, std::string_view path, bool is_binary,
                       std::string_view key) { self->LoadData(xml, is_url, bytes, path, is_binary, key); },
        [self, shared] { return self->GetVersion(); },
        [self, shared](std::string& server_data) { return self->GetServerData(server_data); },
        [self, shared] { return self->UseXmlBinary(); });
  }

  // Replaces the table's content from the given source.
  void LoadData(std::string_view xml_str_or_url, bool is_url, Bytes bytes, std::string_view filepath, bool is_binary,
                std::string_view bin_encrypt_key) {
    m_Infos.clear();
    m_Orphans.clear();
    m_InfosByIntKey.Clear();
    m_InfosByStrKey.Clear();

    XmlSelector selector;
    std::optional<XmlBinary> binary;
    std::unique_ptr<XmlReader> reader;
    pugi::xml_document doc;
    if (is_binary && mUseXMLBinary) {
      binary.emplace(bytes, filepath, false, !bin_encrypt_key.empty(), bin_encrypt_key);
      selector.m_XmlBinary = &*binary;
      selector.m_XmlBinaryCurrNode = &binary->Header();
    } else if (UseXMLReader) {
      reader = detail::OpenTableReader(xml_str_or_url, is_url, bytes);
      selector.m_XmlReader = reader.get();
    } else {
      detail::LoadTableDocument(doc, xml_str_or_url, is_url, bytes);
      selector.m_XmlNode = doc.child("DataList");
    }

    m_Version = XMLUtil::ParseAttribute<int>(selector, "version", 0);
    DATA_XML_ID = XMLUtil::ParseAttribute<std::string>(selector, "data_id", std::string());
    m_CreatedTime = XMLUtil::ParseAttribute<DateTime>(selector, "created_time", DateTime::Now());
    m_LastLoadTime = DateTime::Now();
    if (DATA_XML_ID != DATA_ID()) {
      Log::WriteWarning("Data id({0} != {1}) Not matched!", DATA_ID(), DATA_XML_ID);
      return;
    }

    PreLoadData(selector);
    if (binary) {
      Reserve(binary->RowList()->size());
      for (const XmlBinary::Node& row : *binary->RowList()) {
        selector.m_XmlBinaryCurrNode = &row;
        ParsingRow(selector);
      }
    } else if (reader) {
      while (reader->Read()) {
        if (reader->GetNodeType() == XmlReader::NodeType::Element && reader->Name() == "Row") ParsingRow(selector);
      }
    } else {
      // Child elements only: comments, text and processing instructions are no rows.
      size_t rows = 0;
      for (pugi::xml_node row = selector.m_XmlNode.first_child(); row; row = row.next_sibling()) ++rows;
      Reserve(rows);
      for (pugi::xml_node row = selector.m_XmlNode.first_child(); row; row = row.next_sibling()) {
        if (row.type() != pugi::node_element) continue;
        selector.m_XmlNode = row;
        ParsingRow(selector);
      }
    }
    PostLoadData(selector);
  }

  void ImmediateLoad(std::string_view xml) {
    if (!xml.empty()) LoadData(xml, false, std::nullopt, "", false, "");
  }

  Info* GetInfoByIntKey(int intKey) const { return m_InfosByIntKey.Find(intKey); }
  Info* GetInfoByStrKey(std::string_view strKey) const { return m_InfosByStrKey.Find(strKey); }
  Info* GetInfoByIndex(int index) const { return Contains(index) ? m_Infos[static_cast<size_t>(index)].get() : nullptr; }
  bool Contains(int index) const { return index >= 0 && index < Count(); }
  bool ContainsIntKey(int intKey) const { return m_InfosByIntKey.Contains(intKey); }
  bool ContainsStrKey(std::string_view strKey) const { return m_InfosByStrKey.Contains(strKey); }
  int Count() const { return static_cast<int>(m_Infos.size()); }
  // The rows in load order.
  const std::vector<std::unique_ptr<Info>>& Values() const { return m_Infos; }

  int GetVersion() const { return m_Version; }
  bool GetServerData(std::string& /*server_data*/) const { return IsServerData; }
  bool UseXmlBinary() const { return mUseXMLBinary; }

  virtual std::string DebugInfo() const { return {}; }

 protected:
  // Turns the row under the selector into a row object and adds it with AddInfo: reads the key
  // columns, refuses a row without its key, merges (LoadAppend) or skips a row whose integer key
  // is loaded already.
  virtual void ParsingRow(XmlSelector& rowNode) = 0;
  // After the header matched, before the first row; the selector still stands on the header.
  virtual void PreLoadData(XmlSelector& /*node*/) {}
  // After the last row.
  virtual void PostLoadData(XmlSelector& /*node*/) {}

  // Adds a row under both keys (the text key only when not empty). A key that is present already
  // logs "InfoManager AddInfo Exception : {intKey}-{strKey}" and throws std::invalid_argument,
  // which ends the load; a row refused for its text key stays in the integer map.
  void AddInfo(std::unique_ptr<Info> info, int intKey, std::string_view strKey) {
    Info* row = info.get();
    if (!m_InfosByIntKey.TryAdd(intKey, row)) FailAdd(intKey, strKey);
    if (!strKey.empty() && !m_InfosByStrKey.TryAdd(strKey, row)) {
      m_Orphans.push_back(std::move(info));
      FailAdd(intKey, strKey);
    }
    m_Infos.push_back(std::move(info));
  }

  std::vector<std::unique_ptr<Info>> m_Infos;
  KeyIndex<int, Info*> m_InfosByIntKey;
  KeyIndex<std::string, Info*> m_InfosByStrKey;
  bool mUseXMLBinary = false;

 private:
  void Reserve(size_t rows) {
    m_Infos.reserve(rows);
    m_InfosByIntKey.Reserve(rows);
    m_InfosByStrKey.Reserve(rows);
  }

  [[noreturn]] static void FailAdd(int intKey, std::string_view strKey) {
    Log::WriteError("InfoManager AddInfo Exception : {0}-{1}", intKey, strKey);
    throw std::invalid_argument(Format("An item with the same key has already been added. Key: {0}-{1}", intKey, strKey));
  }

  std::vector<std::unique_ptr<Info>> m_Orphans;  // rows reachable by integer key only
  int m_Version = 0;
  DateTime m_CreatedTime;
  DateTime m_LastLoadTime;
};

}  // namespace KVL
