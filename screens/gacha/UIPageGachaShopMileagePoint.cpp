/*
 * Builds and updates a mileage gauge whose product markers sit along its length. Init copies the
 * shop data and places the markers; Refresh reads the current points and passes on to the markers,
 * so Init has to come first; UnInit destroys the copied markers and drops the shop data. The first
 * marker is the template object itself, which Init moves and UnInit leaves alive.
 */
#include "screens/gacha/UIPageGachaShopMileagePoint.h"

#include <algorithm>

#include "base/GlobalData.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Object.h"
#include "kvl/data/Format.h"
#include "player/PlayerMileageData.h"
#include "ui/SoundPort.h"
#include "ui/TooltipDynamicTextProperty.h"
#include "ui/TooltipManager.h"

// ---- the product marker

void UIPageGachaShopMileagePointProduct::Init(int mileage_idn,
                                              const CS_MileagePointProductData& product) {
  mMileageIDN = mileage_idn;
  mMileageProduct = product;
}

void UIPageGachaShopMileagePointProduct::Refresh() {
  const bool reached =
      PlayerMileageData::Instance().GetMileagePoint(mMileageIDN) >= mMileageProduct.price;
  m_Sprite->set_activeIndex(reached ? mMileageIDN : 0);
}

void UIPageGachaShopMileagePointProduct::OnProductClicked() {
  SoundPort::Get().PlayOneShot("UI_ToolTip");
  TooltipManager* tooltips = TooltipManager::Instance();
  if (tooltips == nullptr) return;
  // The record is handed over by move, so it is filled before Open and not touched afterwards.
  auto record = TooltipProperty::POP<TooltipDynamicTextProperty>();
  record->Setup(m_Sprite->gameObject().GetComponent<UIWidget>(),
                {GlobalData::GetRewardText(&mMileageProduct, false)});
  tooltips->Open(std::move(record));
}

// ---- the gauge

float UIPageGachaShopMileagePoint::Fill(int points, int max_value) {
  // Checked before the division. Refresh agrees with it: 0 points are not below a maximum of 0, so
  // the text turns orange.
  if (max_value <= 0) return 1.0f;
  return std::clamp(static_cast<float>(points) / static_cast<float>(max_value), 0.0f, 1.0f);
}

void UIPageGachaShopMileagePoint::Init(int mileage_idn) {
  UnInit();  // a gauge set up again keeps no markers of its last kind
  mMileageIDN = mileage_idn;
  m_Icon->SetupMileagePoint(mileage_idn);
  if (m_GaugeSprite) m_GaugeSprite->set_activeIndex(mileage_idn - 1);
  // Without shop data mShopData stays empty after UnInit: no markers are placed and Refresh
  // returns at once.
  if (const CS_MileagePointShopData* shop =
          PlayerMileageData::Instance().GetMiilagePointShopData(mileage_idn))
    mShopData = *shop;
  mProducts.clear();
  UIPageGachaShopMileagePointProduct& first = *m_ProductTemplate;
  const int width = m_ProductArea->width();
  const int max_value = mShopData ? mShopData->max_value : 0;
  if (mShopData) {
    for (const CS_MileagePointProductData& product : mShopData->product_list) {
      if (!product.show_gacha_tooltip) continue;
      // The template serves as the first marker. Later products get copies, put at its position to
      // share its y and z; x is set below.
      UIPageGachaShopMileagePointProduct* marker = &first;
      if (!mProducts.empty()) {
        engine::GameObject& copy =
            engine::Instantiate(first.gameObject(), &m_ProductArea->transform());
        copy.transform().set_localPosition(first.transform().localPosition());
        marker = copy.GetComponent<UIPageGachaShopMileagePointProduct>();
      }
      // An earlier Init without products may have hidden the template.
      marker->gameObject().SetActive(true);
      marker->Init(mileage_idn, product);
      engine::Vector3 at = marker->transform().localPosition();
      // Multiplied in 64 bits so that width times price cannot overflow, then divided as integers:
      // width 400, price 30 and maximum 100 give x 120.
      at.x = max_value == 0
                 ? 0.0f
                 : static_cast<float>(static_cast<int64_t>(width) * product.price / max_value);
      marker->transform().set_localPosition(at);
      mProducts.emplace_back(marker);
    }
  }
  if (mProducts.empty()) first.gameObject().SetActive(false);
  mDefaultColor = m_PointText->color();
}

void UIPageGachaShopMileagePoint::Refresh() {
  if (!mShopData) return;
  const int points = PlayerMileageData::Instance().GetMileagePoint(mMileageIDN);
  m_Gauge->set_fillAmount(Fill(points, mShopData->max_value));
  m_PointText->set_text(KVL::Format("{0:N0}", points));
  for (const auto& marker : mProducts) {
    if (marker) marker->Refresh();
  }
  if (points < mShopData->max_value) {
    m_PointText->set_color(mDefaultColor);
  } else {
    m_PointText->ApplyColorPreset("Orange");
  }
}

void UIPageGachaShopMileagePoint::UnInit() {
  // Starts at 1 because entry 0 is the template; the next Init needs it to show and to copy.
  for (size_t i = 1; i < mProducts.size(); ++i) {
    if (mProducts[i]) engine::Destroy(&mProducts[i]->gameObject());
  }
  mProducts.clear();
  mShopData.reset();
}
