#pragma once
// LoadingImageInfoManager: the table "TBC_LoadingImage" and the choice of the loading screen for a
// page change. Rows are keyed 1, 2, 3 ... by a counter that goes on across reloads.
//
// FindLoadingShow: the rows of the page (for a screen shown when leaving it, those that also
// apply then; otherwise those naming the page left, else those for any page left), each given the
// level of conditions its parameter meets (0 without a condition, up to 3; a row that fails a
// condition it has is out); the best level wins, and equally good rows take turns, counted per
// first parameter and level ("Default" without a parameter) in the player model's counters.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/LoadingImageInfo.h"
#include "kvl/data/InfoManager.h"

class LoadingImageInfoManager : public KVL::InfoManager<LoadingImageInfo, LoadingImageInfoManager> {
 public:
  static constexpr char PARAM_SPLIT = '|';

  std::string_view DATA_ID() const override { return "TBC_LoadingImage"; }

  LoadingImageInfo* FindLoadingShow(std::string_view pageName, std::string_view hidePage,
                                    std::string_view param, bool isHide) const;
  static bool CheckValue(LoadingImageInfo::eLOADINGINFO_PARAM_TYPE type,
                         const std::optional<std::vector<std::string>>& list,
                         std::string_view value);
  // None for an empty text, else its parts at PARAM_SPLIT.
  static std::optional<std::vector<std::string>> SplitParams(std::string_view param);
  // None for no values, else the values joined with PARAM_SPLIT.
  static std::optional<std::string> MAKE_PARAMS(const std::vector<std::string>& values);

 protected:
  void ParsingRow(KVL::XmlSelector& row) override;

 private:
  int mUniqueIDN = 0;
};
