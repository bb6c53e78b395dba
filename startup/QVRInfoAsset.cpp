#include "startup/QVRInfoAsset.h"

#include <algorithm>

#include "base/URLData.h"
#include "engine/assets/TextAsset.h"
#include "engine/bundles/AssetBundle.h"
#include "framework/core/WQX_XML.h"
#include "startup/QVRBundleManager.h"
#include "startup/StartupPorts.h"

QVRInfoAsset::InfoData::InfoData(eBUNDLE_ASSET_TYPE type, std::string name, pugi::xml_node element)
    : BundleType(type), BundleName(std::move(name)) {
  if (!element) return;
  BundlePath = WQX_XML::ParseAttribute(element, "Path", "");
  UseOptimize = WQX_XML::ParseAttribute(element, "Optimize", false);
  HSVRed = WQX_XML::ParseAttribute(element, "HSVRed", false);
}

void QVRInfoAsset::InfoData::AddAsset(pugi::xml_node element) {
  Data data{WQX_XML::ParseAttribute(element, "Name", ""),
            WQX_XML::ParseAttribute(element, "Asset", ""),
            WQX_XML::ParseAttribute(element, "HSVRed", false)};
  if (data.Name.empty()) return;
  if (std::any_of(AssetList.begin(), AssetList.end(),
                  [&](const Data& d) { return d.Name == data.Name; }))
    return;
  AssetList.push_back(std::move(data));
}

const QVRInfoAsset::InfoData::Data* QVRInfoAsset::InfoData::GetAsset(eBUNDLE_ASSET_TYPE type,
                                                                     std::string_view name) const {
  if (type != BundleType) return nullptr;
  const std::string wanted = type == eBUNDLE_ASSET_TYPE::Image && UseOptimize
                                 ? std::string(name) + "_opt"
                                 : std::string(name);
  const auto found = std::find_if(AssetList.begin(), AssetList.end(),
                                  [&](const Data& d) { return d.Name == wanted; });
  return found != AssetList.end() ? &*found : nullptr;
}

void QVRInfoAsset::MakeInfo() {
  engine::AssetBundle* bundle = QVRBundleManager::GetBundleFromCache(BUNDLE_NAME);
  if (bundle == nullptr) {
    const std::string path =
        URLData::GetDataFilePath("bundle/" + std::string(BUNDLE_PATH) + "/info.qbundle");
    bundle = QVRBundleManager::LoadAssetBundle(path, "", "info.qbundle");
    if (bundle == nullptr) return;
    QVRBundleManager::AddBundleToCache(std::string(BUNDLE_NAME), bundle);
  }
  const auto* text = bundle->LoadAsset<engine::TextAsset>(CATALOGUE_ASSET);
  if (text == nullptr) return;
  std::string error;
  if (!ReadCatalogue(text->text(), error) && StartupPorts::App().addCriticalBug)
    StartupPorts::App().addCriticalBug(error);
}

bool QVRInfoAsset::ReadCatalogue(std::string_view xml, std::string& error) {
  std::string reason;
  const std::unique_ptr<pugi::xml_document> doc =
      WQX_XML::SafeLoad(xml, [&](const std::string& e) { reason = e; });
  if (!doc) {
    error = "QVRInfoAsset: the catalogue is no XML document: " + reason;
    return false;
  }
  const pugi::xml_node root = doc->child("AssetInfoList");
  for (const pugi::xml_node bundle : root.children("Bundle")) {
    const auto type = WQX_XML::ParseAttribute(bundle, "Type", eBUNDLE_ASSET_TYPE::None);
    std::string name = WQX_XML::ParseAttribute(bundle, "Name", "");
    if (type == eBUNDLE_ASSET_TYPE::None || name.empty()) continue;
    InfoData info(type, std::move(name), bundle);
    for (const pugi::xml_node data : bundle.children("Data")) info.AddAsset(data);
    if (!mInfoList) mInfoList.emplace();
    mInfoList->push_back(std::move(info));
  }
  return true;
}

const QVRInfoAsset::InfoData* QVRInfoAsset::FindBundle(eBUNDLE_ASSET_TYPE type,
                                                       std::string_view name,
                                                       const InfoData::Data** asset) const {
  if (!mInfoList) return nullptr;
  for (const InfoData& info : *mInfoList) {
    if (const InfoData::Data* record = info.GetAsset(type, name)) {
      if (asset != nullptr) *asset = record;
      return &info;
    }
  }
  return nullptr;
}

std::vector<const QVRInfoAsset::InfoData*> QVRInfoAsset::GetInfos(eBUNDLE_ASSET_TYPE type) const {
  std::vector<const InfoData*> infos;
  if (!mInfoList) return infos;
  for (const InfoData& info : *mInfoList) {
    if (info.BundleType == type) infos.push_back(&info);
  }
  return infos;
}

const QVRInfoAsset::InfoData* QVRInfoAsset::FindInfo(eBUNDLE_ASSET_TYPE type,
                                                     std::string_view text) const {
  for (const InfoData* info : GetInfos(type)) {
    if (info->BundleName.find(text) != std::string::npos) return info;
  }
  return nullptr;
}
