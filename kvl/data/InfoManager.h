#pragma once
// KVL::InfoManager<Info, Manager>: the manager of one design table. It loads a table file from any
// of its forms (KVL::TableSource) into rows of class Info and keeps them in load order, under an
// integer key and under a text key (exact, case-sensitive). Every table of the game is a pair: a
// manager derived from InfoManager<Info, Manager> (itself KVL::Singleton<Manager>) and a movable
// row class derived from KVL::InfoBase.
//
//   class CardInfoManager : public KVL::InfoManager<CardInfo, CardInfoManager> {
//     std::string_view DATA_ID() const override { return "TBL_Card"; }
//     void ParsingRow(KVL::XmlSelector& row) override {
//       const int idn = KVL::XMLUtil::ParseAttribute<int>(row, "IDN", 0);
//       if (idn == 0 || ContainsIntKey(idn)) return;
//       NewInfo(idn, KVL::XMLUtil::ParseAttribute<std::string>(row, "ID", "")).Load(row);
//     }
//   };
//
// XML is read as a document; the binary forms only by tables with the binary switch. XML of the
// plain shape that nearly every table has (see detail::PlainTable) is read straight off its text
// instead, and its document is parsed only when a row class asks for a node, which it then gets
// as before. The columns of a load are resolved once (see KVL::TableColumns), so row classes read
// their attributes by name without a search per row. The streaming switch (UseXMLReader) keeps
// the rules of the forward-only reader: the header is the first "DataList" element wherever it
// stands, every "Row" element after it is a row wherever it stands (rows do not nest), and a
// source that cannot be opened, or breaks before the header, ends in the data-id warning instead
// of an error. Such tables are parsed as a document too, which costs a fraction of the reader's
// time; their row classes therefore get a document node.
//
// Rows are held by value in one array; the key indices hold row numbers. A load builds the new
// table with the old one set aside, and when it fails (a throw, or a file of another table) the
// old rows, keys, header values and DATA_XML_ID come back: a bad file never costs the rows a
// table had. Failures other than a data-id mismatch are thrown to the caller.
//
// Rules for managers:
// - During a load the look-ups answer from the new rows read so far, and adding a row may move the
//   others: keep no pointer to a row from ParsingRow.
// - PostLoadData runs once the new rows are kept for good; state derived from the rows belongs
//   there (not in PreLoadData, which runs before it is known whether the load will be kept).
#include <pugixml.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "kvl/data/DataListManager.h"
#include "kvl/data/DateTime.h"
#include "kvl/data/InfoBase.h"
#include "kvl/data/KeyIndex.h"
#include "kvl/data/Log.h"
#include "kvl/data/PlainTable.h"
#include "kvl/data/Singleton.h"
#include "kvl/data/TableColumns.h"
#include "kvl/data/TableSource.h"
#include "kvl/data/XMLUtil.h"
#include "kvl/data/XmlBinary.h"
#include "kvl/data/XmlSelector.h"

namespace KVL {

namespace detail {

// Parses a design-table document from an XML source (a binary source counts as XML here: its
// bytes, or the empty text for a file) and answers its "DataList" element; malformed XML throws.
// Under the streaming rule the element is the first "DataList" at any depth, and a source that
// cannot be opened or breaks before that element answers none instead of throwing.
pugi::xml_node LoadTableDocument(pugi::xml_document& doc, const TableSource& source,
                                 bool streaming);

// The next row under the streaming rule: an element "Row" after node in document order, at any
// depth but not inside a row.
pugi::xml_node NextStreamingRow(pugi::xml_node node);

// Reads a binary table from a binary source into binary.
void OpenTableBinary(std::optional<XmlBinary>& binary, const TableSource& source);

// The opened source of one load and the selector over it.
struct TableLoading {
  TableLoading();
  ~TableLoading();
  pugi::xml_document doc;
  std::optional<XmlBinary> binary;
  PlainTable plain;
  TableColumns headerColumns;
  TableColumns columns;
  XmlSelector selector;
};

// What a table load asks of its table class, in ReadTableRows.
class TableRows {
 public:
  // The header's values; false for a file of another table.
  virtual bool Header(XmlSelector& selector) = 0;
  virtual void Reserve(size_t rows) = 0;
  virtual void Row(XmlSelector& selector) = 0;
  virtual void ReportUnread(const TableColumns& columns) = 0;

 protected:
  ~TableRows() = default;
};

// Opens the source (the binary form when binary, else the plain text or the document, streamed
// under streaming) and hands the header and then every row to rows; false for a file of another
// table. Out of line: the walk is the same for every table class.
bool ReadTableRows(const TableSource& source, TableLoading& loading, bool binary, bool streaming,
                   TableRows& rows);

// The allocator of a table's rows: a row made without arguments is default-initialised, as a
// local row is, instead of zeroed whole and then constructed (value-initialisation).
template <class T>
struct RowAllocator : std::allocator<T> {
  RowAllocator() = default;
  template <class U>
  RowAllocator(const RowAllocator<U>&) noexcept {}
  template <class U>
  void construct(U* p) {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};

// The registry's view of one registered table manager.
class TableHandlers {
 public:
  virtual ~TableHandlers() = default;
  virtual void Load(const TableSource& source) = 0;
  virtual int Version() const = 0;
  virtual bool ServerData(std::string& server_data) const = 0;
  virtual bool UseXmlBinary() const = 0;
};

// Adds the table's four handlers to the registry, each sharing table. Out of line so that a
// table's registration compiles to one small class, not four function wrappers per table.
void AddTableHandlers(const std::string& data_id, std::shared_ptr<TableHandlers> table);

}  // namespace detail

// A check for those who write tables, off in the client (a newer table may carry columns this
// build does not read yet): each load then names in a warning every column that no row asked for,
// a misspelt or unknown column.
inline bool g_ReportUnreadColumns = false;

template <class Info, class Manager>
class InfoManager : public Singleton<Manager> {
 public:
  // The "data_id" of the file being loaded or last loaded by this table class.
  static inline std::string DATA_XML_ID;
  using RowList = std::vector<Info, detail::RowAllocator<Info>>;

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
    struct Handlers final : detail::TableHandlers {
      Handlers(InfoManager* self, std::shared_ptr<Manager> shared)
          : self(self), shared(std::move(shared)) {}
      void Load(const TableSource& source) override { self->LoadData(source); }
      int Version() const override { return self->GetVersion(); }
      bool ServerData(std::string& server_data) const override {
        return self->GetServerData(server_data);
      }
      bool UseXmlBinary() const override { return self->UseXmlBinary(); }
      InfoManager* self;
      std::shared_ptr<Manager> shared;
    };
    detail::AddTableHandlers(
        std::string(DATA_ID()),
        std::make_shared<Handlers>(this, static_cast<Manager*>(this)->weak_from_this().lock()));
  }

  // Replaces the table's content from the source; keeps it when the load fails.
  void LoadData(const TableSource& source) {
    Loading loading;
    {
      Table kept = SetAside();
      try {
        if (!ReadRows(source, loading)) {
          PutBack(std::move(kept));
          return;
        }
      } catch (...) {
        PutBack(std::move(kept));
        throw;
      }
    }
    PostLoadData(loading.selector);
  }

  void ImmediateLoad(std::string_view xml) {
    if (!xml.empty()) LoadData(TableSource::Text(xml));
  }

  // Rows are the table's own: a look-up on a const manager still answers a row that its class
  // may change (rows keep caches of their derived texts).
  Info* GetInfoByIntKey(int intKey) const { return RowAt(m_InfosByIntKey.Get(intKey)); }
  Info* GetInfoByStrKey(std::string_view strKey) const {
    return RowAt(m_InfosByStrKey.Get(strKey));
  }
  Info* GetInfoByIndex(int index) const {
    return Contains(index) ? const_cast<Info*>(&m_Infos[static_cast<size_t>(index)]) : nullptr;
  }
  bool Contains(int index) const { return index >= 0 && index < Count(); }
  bool ContainsIntKey(int intKey) const { return m_InfosByIntKey.Contains(intKey); }
  bool ContainsStrKey(std::string_view strKey) const { return m_InfosByStrKey.Contains(strKey); }
  int Count() const { return static_cast<int>(m_Infos.size()); }
  // The rows in load order.
  const RowList& Values() const { return m_Infos; }

  int GetVersion() const { return m_Version; }
  bool GetServerData(std::string& /*server_data*/) const { return IsServerData; }
  bool UseXmlBinary() const { return mUseXMLBinary; }

  virtual std::string DebugInfo() const { return {}; }

 protected:
  // Turns the row under the selector into a row and adds it with AddInfo: reads the key columns,
  // refuses a row without its key, merges (LoadAppend) or skips a row whose key is loaded already.
  virtual void ParsingRow(XmlSelector& rowNode) = 0;
  // After the header matched, before the first row; the selector still stands on the header.
  virtual void PreLoadData(XmlSelector& /*node*/) {}
  // After the last row, once the new rows are kept; the selector stands on the last row.
  virtual void PostLoadData(XmlSelector& /*node*/) {}

  // Adds a row under both keys (the text key only when not empty) and answers it. A key that is
  // present already logs "InfoManager AddInfo Exception : {intKey}-{strKey}" and throws
  // std::invalid_argument, which ends the load and keeps the old table. During a load a text key
  // is checked once the rows are all read (a check per row would wait on memory), so the rows
  // after it are read first and the error names the first row refused; look-ups meanwhile find
  // the first row with the key. Outside a load both keys are checked at once and a refused row is
  // added nowhere.
  Info& AddInfo(Info&& info, int intKey, std::string_view strKey) {
    AddKeys(intKey, strKey);
    PrefetchRows();
    m_Infos.push_back(std::move(info));
    return m_Infos.back();
  }
  // AddInfo of a default row, for the row class to load in place: NewInfo(idn, id).Load(row).
  Info& NewInfo(int intKey, std::string_view strKey) {
    AddKeys(intKey, strKey);
    PrefetchRows();
    return m_Infos.emplace_back();
  }

  RowList m_Infos;
  KeyIndex<int, uint32_t> m_InfosByIntKey;          // row numbers in m_Infos
  KeyIndex<std::string, uint32_t> m_InfosByStrKey;  // row numbers in m_Infos
  bool mUseXMLBinary = false;

 private:
  // Everything a load replaces.
  struct Table {
    RowList infos;
    KeyIndex<int, uint32_t> byIntKey;
    KeyIndex<std::string, uint32_t> byStrKey;
    int version = 0;
    DateTime createdTime, lastLoadTime;
    std::string dataXmlId;
  };
  using Loading = detail::TableLoading;

  Table SetAside() {
    Table kept{std::move(m_Infos),
               std::move(m_InfosByIntKey),
               std::move(m_InfosByStrKey),
               m_Version,
               m_CreatedTime,
               m_LastLoadTime,
               DATA_XML_ID};
    m_Infos.clear();
    m_InfosByIntKey.Clear();
    m_InfosByStrKey.Clear();
    return kept;
  }
  void PutBack(Table&& kept) {
    m_Infos = std::move(kept.infos);
    m_InfosByIntKey = std::move(kept.byIntKey);
    m_InfosByStrKey = std::move(kept.byStrKey);
    m_Version = kept.version;
    m_CreatedTime = kept.createdTime;
    m_LastLoadTime = kept.lastLoadTime;
    DATA_XML_ID = std::move(kept.dataXmlId);
  }

  // Reads the header and every row into the emptied table; false for a file of another table.
  bool ReadRows(const TableSource& source, Loading& loading) {
    struct Rows final : detail::TableRows {
      explicit Rows(InfoManager& table) : table(table) {}
      bool Header(XmlSelector& selector) override { return table.ReadHeader(selector); }
      void Reserve(size_t rows) override { table.Reserve(rows); }
      void Row(XmlSelector& selector) override { table.ParsingRow(selector); }
      void ReportUnread(const TableColumns& columns) override { table.ReportUnread(columns); }
      InfoManager& table;
    };
    Rows rows(*this);
    struct During {
      explicit During(bool& flag) : flag(flag) { flag = true; }
      ~During() { flag = false; }
      bool& flag;
    } during(m_Loading);
    if (!detail::ReadTableRows(source, loading, source.IsBinary() && mUseXMLBinary, UseXMLReader,
                               rows))
      return false;
    // This also leaves a loaded table's lookups only reading.
    CheckTextKeys();
    return true;
  }

  // Fails the load at the first row whose text key an earlier row had.
  void CheckTextKeys() const {
    if (const auto duplicate = m_InfosByStrKey.FirstDuplicate()) {
      FailAdd(m_InfosByIntKey.KeyAt(duplicate->value), duplicate->key);
    }
  }

  // The header's values; false, with the warning, for a file of another table.
  bool ReadHeader(XmlSelector& selector) {
    m_Version = XMLUtil::ParseAttribute<int>(selector, "version", 0);
    DATA_XML_ID = XMLUtil::ParseAttribute<std::string>(selector, "data_id", std::string());
    m_CreatedTime = XMLUtil::ParseAttribute<DateTime>(selector, "created_time", DateTime::Now());
    m_LastLoadTime = DateTime::Now();
    if (DATA_XML_ID != DATA_ID()) {
      Log::WriteWarning("Data id({0} != {1}) Not matched!", DATA_ID(), DATA_XML_ID);
      return false;
    }
    PreLoadData(selector);
    return true;
  }

  void ReportUnread(const TableColumns& columns) const {
    if (!g_ReportUnreadColumns) return;
    for (const TableColumns::UnreadColumn& column : columns.UnreadColumns()) {
      Log::WriteWarning("{0}: column {1} (first in row {2}) is read by no row", DATA_ID(),
                        column.name, column.firstRow);
    }
  }

  void Reserve(size_t rows) {
    m_Infos.reserve(rows);
    m_InfosByIntKey.Reserve(rows);
    m_InfosByStrKey.Reserve(rows);
  }

  // A load writes its rows to memory that is mostly out of the cache: the row a few ahead is
  // fetched for writing while this one is read.
  void PrefetchRows() const {
    constexpr size_t kAhead = 4;
    if (m_Infos.capacity() - m_Infos.size() <= kAhead) return;
    const char* const ahead =
        reinterpret_cast<const char*>(m_Infos.data() + m_Infos.size() + kAhead);
    for (size_t at = 0; at < sizeof(Info); at += 64) __builtin_prefetch(ahead + at, 1);
  }

  // The keys of the row about to be added (see AddInfo).
  void AddKeys(int intKey, std::string_view strKey) {
    static_assert(std::is_base_of_v<InfoBase, Info>, "a table row derives from KVL::InfoBase");
    static_assert(std::is_move_constructible_v<Info>,
                  "table rows are held by value and must be movable");
    const uint32_t row = static_cast<uint32_t>(m_Infos.size());
    if (m_InfosByIntKey.Contains(intKey)) {
      CheckTextKeys();
      FailAdd(intKey, strKey);
    }
    if (!strKey.empty()) {
      if (m_Loading) {
        m_InfosByStrKey.Append(strKey, row);
      } else if (!m_InfosByStrKey.TryAdd(strKey, row)) {
        FailAdd(intKey, strKey);
      }
    }
    m_InfosByIntKey.TryAdd(intKey, row);
  }

  Info* RowAt(const uint32_t* row) const {
    return row == nullptr ? nullptr : const_cast<Info*>(&m_Infos[*row]);
  }

  [[noreturn]] static void FailAdd(int intKey, std::string_view strKey) {
    Log::WriteError("InfoManager AddInfo Exception : {0}-{1}", intKey, strKey);
    throw std::invalid_argument(
        Format("An item with the same key has already been added. Key: {0}-{1}", intKey, strKey));
  }

  int m_Version = 0;
  DateTime m_CreatedTime;
  DateTime m_LastLoadTime;
  bool m_Loading = false;  // rows are being read: text keys are checked at the end
};

}  // namespace KVL
