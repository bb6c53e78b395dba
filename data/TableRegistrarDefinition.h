#pragma once
// Included by the units that instantiate RegistTable for the table managers:
//   template void RegistTable<CardInfoManager>(bool, bool, bool);
#include "data/TableRegistrar.h"

template <class Manager>
void RegistTable(bool is_server_data, bool use_xml_reader, bool use_xml_bin) {
  Manager::Instance().Regist(is_server_data, use_xml_reader, use_xml_bin);
}
