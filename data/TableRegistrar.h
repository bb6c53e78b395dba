#pragma once
// RegistTable<Manager> joins a design table's manager to the table registry, as
// Manager::Instance().Regist(...) does. Only declared here: each manager's own unit instantiates
// it (data/TableRegistrarDefinition.h), so a table's loader is compiled once, beside its rows,
// and a unit that registers many tables only calls functions.
template <class Manager>
void RegistTable(bool is_server_data, bool use_xml_reader, bool use_xml_bin);
