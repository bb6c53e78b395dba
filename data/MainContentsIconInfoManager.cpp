/*
 * Turns each XML row into an entry keyed by its content type, checked first so skipped rows add
 * nothing.
 */
#include "data/MainContentsIconInfoManager.h"

#include "kvl/data/XMLUtil.h"

void MainContentsIconInfoManager::ParsingRow(KVL::XmlSelector& row) {
  const auto type = KVL::XMLUtil::ParseAttribute(row, "ContentType", eMainContentsType::None);
  const int key = static_cast<int>(type);
  if (type == eMainContentsType::None || ContainsIntKey(key)) return;
  NewInfo(key, "").Load(row);
}
