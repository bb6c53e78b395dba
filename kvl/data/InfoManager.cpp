#include "kvl/data/InfoManager.h"

#include <cstring>

#include "kvl/data/WholeFile.h"

namespace KVL::detail {

namespace {

void ParseDocument(pugi::xml_document& doc, const TableSource& source) {
  pugi::xml_parse_result result;
  std::string name;
  switch (source.form) {
    case TableSource::Form::Bytes:
    case TableSource::Form::BinaryBytes:
      result = doc.load_buffer(source.bytes.data(), source.bytes.size());
      name = "bytes";
      break;
    case TableSource::Form::XmlFile:
      name = WholeFile::LocalPath(source.text);
      result = doc.load_file(name.c_str());
      if (result.status == pugi::status_file_not_found || result.status == pugi::status_io_error) {
        throw std::runtime_error("Could not read file '" + name + "'.");
      }
      name = "'" + name + "'";
      break;
    case TableSource::Form::Text:
      result = doc.load_buffer(source.text.data(), source.text.size(), pugi::parse_default,
                               pugi::encoding_utf8);
      name = "text";
      break;
    case TableSource::Form::BinaryFile:
      result = doc.load_buffer("", 0, pugi::parse_default, pugi::encoding_utf8);
      name = "text";
      break;
  }
  if (!result) {
    throw std::runtime_error("Malformed XML in " + name + " at offset " +
                             std::to_string(result.offset) + ": " + result.description());
  }
}

bool IsElement(pugi::xml_node node, const char* name) {
  return node.type() == pugi::node_element && std::strcmp(node.name(), name) == 0;
}

}  // namespace

pugi::xml_node LoadTableDocument(pugi::xml_document& doc, const TableSource& source,
                                 bool streaming) {
  if (!streaming) {
    ParseDocument(doc, source);
    return doc.child("DataList");
  }
  const auto findRoot = [&] {
    return doc.find_node([](pugi::xml_node node) { return IsElement(node, "DataList"); });
  };
  try {
    ParseDocument(doc, source);
  } catch (const std::exception&) {
    // A fault after the start of "DataList" ends the load; one before it is dropped, which the
    // missing header then turns into the data-id warning. The parser keeps what it read.
    if (findRoot()) throw;
    doc.reset();
    return {};
  }
  return findRoot();
}

pugi::xml_node NextStreamingRow(pugi::xml_node node) {
  // Document order from node on, into other elements but not into a row.
  for (bool descend = !IsElement(node, "Row");;) {
    if (descend && node.first_child()) {
      node = node.first_child();
    } else {
      while (node && !node.next_sibling()) node = node.parent();
      if (!node) return {};
      node = node.next_sibling();
    }
    if (IsElement(node, "Row")) return node;
    descend = true;
  }
}

void OpenTableBinary(std::optional<XmlBinary>& binary, const TableSource& source) {
  const bool enciphered = !source.encrypt_key.empty();
  if (source.form == TableSource::Form::BinaryFile) {
    binary.emplace(std::nullopt, WholeFile::LocalPath(source.text), false, enciphered,
                   source.encrypt_key);
  } else if (!enciphered) {
    // The source outlives the load, and so the table's views into its bytes.
    binary.emplace(XmlBinary::InPlace(source.bytes));
  } else {
    binary.emplace(source.bytes, "", false, enciphered, source.encrypt_key);
  }
}

TableLoading::TableLoading() = default;
TableLoading::~TableLoading() = default;

bool ReadTableRows(const TableSource& source, TableLoading& loading, bool binary, bool streaming,
                   TableRows& table) {
  XmlSelector& selector = loading.selector;
  TableColumns& columns = loading.columns;
  if (!binary && loading.plain.Open(source)) {
    const PlainTable& plain = loading.plain;
    plain.TakeHeader(loading.headerColumns);
    selector.StandOn(XmlSelector::PlainRow{&plain, PlainTable::kHeader}, &loading.headerColumns);
    if (!table.Header(selector)) return false;
    table.Reserve(plain.Rows());
    plain.UseColumns(columns);
    for (uint32_t row = 0; row < plain.Rows(); ++row) {
      plain.StandOnRow(row, columns);
      selector.StandOn(XmlSelector::PlainRow{&plain, row}, &columns);
      table.Row(selector);
    }
    table.ReportUnread(columns);
    return true;
  }
  pugi::xml_node root;
  if (binary) {
    OpenTableBinary(loading.binary, source);
    selector.StandOn(XmlSelector::BinaryRow{&*loading.binary, &loading.binary->Header()}, nullptr);
  } else {
    root = LoadTableDocument(loading.doc, source, streaming);
    selector.StandOn(root, nullptr);
  }
  if (!table.Header(selector)) return false;

  if (binary) {
    const std::vector<XmlBinary::Node>& rows = *loading.binary->RowList();
    table.Reserve(rows.size());
    columns.UseColumns(loading.binary->RowColumns(), loading.binary->RowColumnFirstRows());
    for (const XmlBinary::Node& row : rows) {
      columns.StandOnBinaryRow(row.Attributes());
      selector.StandOn(XmlSelector::BinaryRow{&*loading.binary, &row}, &columns);
      table.Row(selector);
    }
  } else if (root && streaming) {
    size_t rows = 0;
    for (pugi::xml_node row = NextStreamingRow(root); row; row = NextStreamingRow(row)) ++rows;
    table.Reserve(rows);
    for (pugi::xml_node row = NextStreamingRow(root); row; row = NextStreamingRow(row)) {
      columns.TakeRow(row);
      selector.StandOn(row, &columns);
      table.Row(selector);
    }
  } else if (root) {
    // Child elements only: comments, text and processing instructions are no rows.
    size_t rows = 0;
    for (pugi::xml_node row = root.first_child(); row; row = row.next_sibling()) ++rows;
    table.Reserve(rows);
    for (pugi::xml_node row = root.first_child(); row; row = row.next_sibling()) {
      if (row.type() != pugi::node_element) continue;
      columns.TakeRow(row);
      selector.StandOn(row, &columns);
      table.Row(selector);
    }
  }
  table.ReportUnread(columns);
  return true;
}

void AddTableHandlers(const std::string& data_id, std::shared_ptr<TableHandlers> table) {
  DataListManager::Instance().AddHandler(
      data_id, [table](const TableSource& source) { table->Load(source); },
      [table] { return table->Version(); },
      [table](std::string& server_data) { return table->ServerData(server_data); },
      [table] { return table->UseXmlBinary(); });
}

}  // namespace KVL::detail
