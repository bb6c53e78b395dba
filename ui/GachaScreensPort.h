#pragma once
// GachaScreensPort: the gacha shop's popups that other screens open: the cards a gacha can give
// (the product detail of a server record) and what a reward source can give (the reward list).
// The gacha screens install it; without it nothing opens.
#include <cstdint>
#include <string>

#include "framework/core/ServicePort.h"
#include "ui/PopupProperty.h"

struct CS_GachaProductDetailData;
enum class eREWARD_TYPE : std::uint8_t;
enum class eGameItemType : uint8_t;

class GachaScreensPort : public ServicePort<GachaScreensPort> {
 public:
  // POPUP_GachaProductDetail.Open.
  virtual void OpenGachaProductDetail(std::string /*title*/, std::string /*description*/,
                                      std::string /*chance_tooltip*/,
                                      const CS_GachaProductDetailData& /*detail*/,
                                      delegatePopupCallback /*closed*/) {}
  // POPUP_GachaRewardList.OpenPopup of one source.
  virtual void OpenGachaRewardList(eREWARD_TYPE /*type*/, int32_t /*value*/, std::string /*title*/,
                                   delegatePopupCallback /*closed*/,
                                   std::string /*chance_tooltip*/) {}
  // POPUP_GachaRewardList.OpenPopupGameItem: the contents of an openable or gift-select game item.
  virtual void OpenGachaRewardListGameItem(eGameItemType /*item_type*/, eREWARD_TYPE /*type*/,
                                           int32_t /*value*/, std::string /*title*/,
                                           delegatePopupCallback /*closed*/) {}
};
