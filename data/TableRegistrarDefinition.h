#pragma once
// Included by a table manager's own unit, which instantiates RegistTable for its manager there:
//   template void RegistTable<CardInfoManager>(bool, bool, bool);
#include "data/TableRegistrar.h"

template <class Manager>
void RegistTable(bool is_server_data, bool use_xml_reader, bool use_xml_bin) {
  Manager::Instance().Regist(is_server_data, use_xml_reader, use_xml_bin);
}
