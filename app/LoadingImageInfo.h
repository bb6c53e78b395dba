#pragma once
// LoadingImageInfo: one row of "TBC_LoadingImage": which loading screen a page change shows, for
// the page entered (or left) and up to three conditions on the page's loading parameter. Every
// property reads the row attribute of its own name; a missing or unreadable one keeps its default.
#include <optional>
#include <string>
#include <vector>

#include "kvl/data/EnumNames.h"
#include "kvl/data/InfoBase.h"

class LoadingImageInfo : public KVL::InfoBase {
 public:
  // How a condition tests its parameter: one of the listed texts, or an integer range.
  enum class eLOADINGINFO_PARAM_TYPE : int { Contain = 0, Range = 1 };

  std::string ShowPageName;
  std::string HidePageName;  // empty: any page left
  bool AlsoHide = false;
  std::string ImageName;  // empty: no loading screen
  float LoadingTimeout = 0.0f;
  std::string LoadingTextKey;
  std::string LoadingTextIDPrefix;
  eLOADINGINFO_PARAM_TYPE ParamType = eLOADINGINFO_PARAM_TYPE::Contain;
  std::optional<std::vector<std::string>> Param;  // none: no condition
  eLOADINGINFO_PARAM_TYPE ParamType_2 = eLOADINGINFO_PARAM_TYPE::Contain;
  std::optional<std::vector<std::string>> Param_2;
  eLOADINGINFO_PARAM_TYPE ParamType_3 = eLOADINGINFO_PARAM_TYPE::Contain;
  std::optional<std::vector<std::string>> Param_3;
  bool FromBundle = false;
  bool UseLocalize = false;

  void Load(KVL::XmlSelector& node) override;
  void LoadAppend(KVL::XmlSelector& /*node*/) override {}
};

template <>
struct KVL::EnumNames<LoadingImageInfo::eLOADINGINFO_PARAM_TYPE> {
  using E = LoadingImageInfo::eLOADINGINFO_PARAM_TYPE;
  static constexpr std::string_view TypeName = "eLOADINGINFO_PARAM_TYPE";
  static constexpr std::pair<std::string_view, E> Entries[] = {{"Contain", E::Contain},
                                                               {"Range", E::Range}};
};
