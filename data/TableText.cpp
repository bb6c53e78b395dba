/*
 * Looks a key up in ClientStringData, or skips the string table entirely for key_only.
 */
#include "data/TableText.h"

#include "kvl/data/ClientStringData.h"

std::string TableText(std::string key, bool key_only) {
  return key_only ? key : KVL::ClientStringData::Instance().GetString(key);
}
