#pragma once
// AppPropertyInfoManager: the table "TBC_AppProperty", one row per build (loaded first of all
// tables, from the built-in ones). Rows are keyed 1, 2, 3 ... in file order; the running build's
// row is the current one, the row of identifier 0 (editor) the default that readers fall back to.
// Read it with the document form: the records are child elements of the rows.
#include <string>
#include <string_view>

#include "base/AppPropertyInfo.h"
#include "kvl/data/InfoManager.h"

class AppPropertyInfoManager : public KVL::InfoManager<AppPropertyInfo, AppPropertyInfoManager> {
 public:
  std::string_view DATA_ID() const override { return "TBC_AppProperty"; }

  // The first row, in file order, for the identifier; null when none.
  AppPropertyInfo* FindAppProperty(ApplicationIdentifier identifier) const;
  AppPropertyInfo* CurrentAppProperty() const;
  AppPropertyInfo* DefaultAppProperty() const;

  // One line per row without identifiers, keys or secrets.
  std::string DebugInfo() const override;

 protected:
  void PreLoadData(KVL::XmlSelector& /*node*/) override { mUniqueIDN = 0; }
  void ParsingRow(KVL::XmlSelector& row) override;

 private:
  int mUniqueIDN = 0;
};
