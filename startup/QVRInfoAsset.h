#pragma once
// QVRInfoAsset: the asset-bundle catalogue, the text asset "assetbundleinfos" of the info bundle:
//
//   <AssetInfoList>
//     <Bundle Name="s_ui" Type="Sound" Path="bundle/sound" Optimize="false" HSVRed="false">
//       <Data Name="UI_Button_A" Asset="Assets/Sound/UI_Button_A" HSVRed="false"/>
//     </Bundle>
//   </AssetInfoList>
//
// A Bundle with no or an unknown type, type None, or an empty name is skipped; so is a Data with
// an empty name or a name the bundle already lists (the first one stays). Entries keep file order
// and may share names; look-ups answer the first that matches. Attributes read with the
// framework's typed parser (missing or unreadable: the default). The list stays empty (Invalid)
// until the first entry is read, so a catalogue that failed to read is read again next time.
#include <pugixml.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "startup/QVRAssetBase.h"

class QVRInfoAsset : public QVRAssetBase {
 public:
  class InfoData {
   public:
    struct Data {
      std::string Name;
      std::string Asset;  // the asset's path inside the bundle
      bool HSVRed = false;
    };

    // Without an element, path, optimise and HSV-red keep their defaults.
    InfoData(eBUNDLE_ASSET_TYPE type, std::string name, pugi::xml_node element = {});

    // Adds the Data element unless its name is empty or listed already.
    void AddAsset(pugi::xml_node element);
    // The record of that type and name; an optimised Image bundle lists its names with "_opt".
    const Data* GetAsset(eBUNDLE_ASSET_TYPE type, std::string_view name) const;

    eBUNDLE_ASSET_TYPE BundleType;
    std::string BundleName;
    std::string BundlePath;
    bool UseOptimize = false;
    bool HSVRed = false;
    std::vector<Data> AssetList;
  };

  static constexpr std::string_view BUNDLE_PATH = "info";
  static constexpr std::string_view BUNDLE_NAME = "info";
  static constexpr std::string_view CATALOGUE_ASSET = "assetbundleinfos";

  eBUNDLE_ASSET_TYPE BUNDLE_TYPE() const override { return eBUNDLE_ASSET_TYPE::Info; }
  void Destroy() override { mInfoList.reset(); }
  bool Invalid() const { return !mInfoList.has_value(); }

  // Reads the catalogue from the info bundle (QVRBundleManager's table, else its file).
  void MakeInfo();
  // Reads catalogue text; false (entries read so far kept) when it is no XML document.
  bool ReadCatalogue(std::string_view xml, std::string& error);

  // The first entry holding an asset of that type and name, its record through asset.
  const InfoData* FindBundle(eBUNDLE_ASSET_TYPE type, std::string_view name,
                             const InfoData::Data** asset = nullptr) const;
  // The entries of a type (empty when none).
  std::vector<const InfoData*> GetInfos(eBUNDLE_ASSET_TYPE type) const;
  // The first entry of the type whose BundleName contains text.
  const InfoData* FindInfo(eBUNDLE_ASSET_TYPE type, std::string_view text) const;
  const std::optional<std::vector<InfoData>>& InfoList() const { return mInfoList; }

 private:
  std::optional<std::vector<InfoData>> mInfoList;
};
