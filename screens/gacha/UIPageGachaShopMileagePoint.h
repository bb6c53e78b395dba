#pragma once
// UIPageGachaShopMileagePoint: the gauge of one mileage kind on the gacha shop page: its icon, the
// points held as a filled gauge and a number (orange once full), and one marker for each product of
// the kind's mileage shop that asks to be shown here, placed along the gauge at its price.
// UIPageGachaShopMileagePointProduct is such a marker; a tap shows its reward in a tooltip.
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteMulti.h"
#include "engine/ui/UIWidget.h"
#include "net/messages/CS_MileagePointProductData.h"
#include "net/messages/CS_MileagePointShopData.h"
#include "ui/UIIcon.h"

class UIPageGachaShopMileagePointProduct : public engine::Behaviour {
  ENGINE_COMPONENT(UIPageGachaShopMileagePointProduct, engine::Behaviour)

 public:
  engine::Ref<UISpriteMulti> m_Sprite;
  ENGINE_REFS(m_Sprite)
  ENGINE_METHODS(OnProductClicked)

  void Init(int mileage_idn, const CS_MileagePointProductData& product);
  // Entry 0 until the points of the kind reach the price, then the entry of the mileage kind.
  void Refresh();
  void OnProductClicked();

  const CS_MileagePointProductData& MileageProduct() const { return mMileageProduct; }

 private:
  int mMileageIDN = 0;
  CS_MileagePointProductData mMileageProduct;
};

class UIPageGachaShopMileagePoint : public engine::Behaviour {
  ENGINE_COMPONENT(UIPageGachaShopMileagePoint, engine::Behaviour)

 public:
  engine::Ref<UIWidget> m_Root;
  engine::Ref<UIIcon> m_Icon;
  engine::Ref<UISprite> m_Gauge;
  engine::Ref<UISpriteMulti> m_GaugeSprite;  // one entry per mileage kind, entry kind - 1
  engine::Ref<UILabel> m_PointText;
  engine::Ref<UIWidget> m_ProductArea;
  engine::Ref<UIPageGachaShopMileagePointProduct> m_ProductTemplate;
  ENGINE_REFS(m_Root, m_Icon, m_Gauge, m_PointText, m_ProductArea, m_ProductTemplate)
  ENGINE_OPTIONAL_REFS(m_GaugeSprite, mProducts)

  UIWidget& Root() const { return *m_Root; }
  void Init(int mileage_idn);
  void Refresh();
  void UnInit();

  int MileageIDN() const { return mMileageIDN; }
  const std::vector<engine::Ref<UIPageGachaShopMileagePointProduct>>& Products() const {
    return mProducts;
  }
  // The gauge's fill: the points over the maximum, 0 to 1; no maximum is full.
  static float Fill(int points, int max_value);

 private:
  int mMileageIDN = 0;
  std::optional<CS_MileagePointShopData> mShopData;  // a copy: the model may replace its list
  std::vector<engine::Ref<UIPageGachaShopMileagePointProduct>> mProducts;
  engine::Color mDefaultColor = engine::Color::white;
};
