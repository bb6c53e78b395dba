#pragma once
// PackagePopupPairData: one package that POPUP_IAPPackage offers: its package-page record and,
// when a popup rule opened it, that rule.
#include <optional>

#include "net/messages/CS_IAPPackagePageInfoData.h"
#include "net/messages/CS_IAPPackagePopupData.h"

struct PackagePopupPairData {
  std::optional<CS_IAPPackagePopupData> m_PopupData;
  CS_IAPPackagePageInfoData m_InfoData;
};
