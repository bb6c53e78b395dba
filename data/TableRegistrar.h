#pragma once
// RegistTable<Manager> joins a design table's manager to the table registry, as
// Manager::Instance().Regist(...) does. Only declared here: data/TableRegistrars*.cpp instantiate
// it (data/TableRegistrarDefinition.h), so the tables' loaders are compiled there, split over two
// units, and a unit that registers many tables only calls functions.
template <class Manager>
void RegistTable(bool is_server_data, bool use_xml_reader, bool use_xml_bin);
