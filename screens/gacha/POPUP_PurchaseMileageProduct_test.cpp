// The mileage product popup: a tab per mileage kind with its points, the products of the chosen
// kind, a purchase only when the points reach the price (exactly is enough) and after a question,
// and the descriptions turning through the keys the table has.
#include "screens/gacha/POPUP_PurchaseMileageProduct.h"

#include <gtest/gtest.h>

#include "kvl/testing/StringTable.h"
#include "screens/gacha/GachaScene_test.h"
#include "ui/POPUP_Message.h"

namespace {

using gacha_testing::GachaScene;

// The reward is the same for every product, so tests tell products apart by idx and decide
// affordability by price alone.
CS_MileagePointProductData Product(int32_t idx, int32_t price) {
  CS_MileagePointProductData product;
  product.reward_type = eREWARD_TYPE::Gold;
  product.reward_count = 1000;
  product.idx = idx;
  product.price = price;
  return product;
}

// Each test starts with the popup open on two shops. The first has 200 points of a maximum of 500
// and prices of 200 and 300, one just affordable and one not; the second has 100 of 100 and a
// single product.
class MileageProductTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s_.Start());
    GachaScene::Login(0);
    LoadEnglishStringTable();  // the player's texts, and two descriptions of the test's own
    // Only {1}, the coloured maximum, is used, so the expected texts do not depend on the mileage
    // name passed as {0}.
    AddToStringTable({{"POPUP_PurchaseMileage_Description_1", "one {1}"},
                      {"POPUP_PurchaseMileage_Description_2", "two"}});
    shops_.resize(2);
    shops_[0].mileage_idn = 1;
    shops_[0].max_value = 500;
    shops_[0].product_list = {Product(11, 200), Product(12, 300)};
    shops_[1].mileage_idn = 2;
    shops_[1].max_value = 100;
    shops_[1].product_list = {Product(21, 50)};
    PlayerMileageData::Instance().UpdateMileagePointData(1, 200);
    PlayerMileageData::Instance().UpdateMileagePointData(2, 100);
    POPUP_PurchaseMileageProduct::OpenPopup(shops_, [this](int, const ValueArray&) { ++closed_; });
    ASSERT_TRUE(s_.RunUntilPopup(POPUP_PurchaseMileageProduct::kPopupName));
    popup_ = s_.CurrentPopup<POPUP_PurchaseMileageProduct>();
    // Gives Update a chance to run, so the first description is in place before a test reads it.
    h_.Frames(2);
  }
  // Finds a row by its product's idx, or returns null. Rows whose index lies past the current
  // shop's products are ignored, since they may still hold a product from before. A shop must
  // already be chosen.
  UIPopupPurchaseMileageProductContent* RowOf(int32_t idx) const {
    for (DP2ListItemBase* row : popup_->m_ProductScrollView->GetList()) {
      auto* content = row->ItemComponent<UIPopupPurchaseMileageProductContent>();
      if (content != nullptr &&
          row->Index() < static_cast<int>(popup_->CurrentShop()->product_list.size()) &&
          content->Product().idx == idx) {
        return content;
      }
    }
    return nullptr;
  }

  // The harness is declared before the scene because members are built in this order and the scene
  // takes it as its argument.
  engine::testing::Harness h_;
  GachaScene s_{h_};
  std::vector<CS_MileagePointShopData> shops_;
  POPUP_PurchaseMileageProduct* popup_ = nullptr;
  int closed_ = 0;
};

TEST_F(MileageProductTest, APurchaseNeedsThePriceInPointsAndAYes) {
  ASSERT_NE(popup_->CurrentShop(), nullptr);
  EXPECT_EQ(popup_->CurrentShop()->mileage_idn, 1) << "the first tab";
  ASSERT_NE(RowOf(12), nullptr);
  RowOf(12)->OnPurchaseClicked();  // 300 of 200 points
  h_.Frames(2);
  // rfind with position 0 tests for a prefix: it gives 0 only if the toast starts with this text.
  EXPECT_EQ(s_.Toast().rfind("You do not have enough ", 0), 0u) << s_.Toast();
  EXPECT_EQ(s_.Popup(), POPUP_PurchaseMileageProduct::kPopupName);

  RowOf(11)->OnPurchaseClicked();  // 200 of 200: enough
  ASSERT_TRUE(s_.RunUntilPopup(POPUP_Message::kPopupName));
  s_.shell.Answer(2, 1);
  // The request is sent from the question's callback, so the test runs frames until it shows up.
  ASSERT_TRUE(h_.RunUntil([&] { return !s_.Sent("C2G_MileageProductPurchase").empty(); }, 60,
                          "the purchase"));
  const C2G_MileageProductPurchase& sent =
      s_.Sent("C2G_MileageProductPurchase").back()->As<C2G_MileageProductPurchase>();
  EXPECT_EQ(sent.mileage_idn, 1);
  EXPECT_EQ(sent.product_idx, 11);
  EXPECT_TRUE(GachaScene::InputLocked());

  G2C_MileageProductPurchaseAck ack;
  ack.mileage_idn = 1;
  ack.update_value = 0;
  // The points are lowered by hand before the answer arrives, because OnPurchaseAnswer does not
  // read the ack's update_value; its Refresh takes the points from PlayerMileageData.
  PlayerMileageData::Instance().UpdateMileagePointData(1, 0);
  s_.Answer("C2G_MileageProductPurchase", ack);
  EXPECT_FALSE(GachaScene::InputLocked());
  // The template is also the first tab, so its label shows the points of kind 1.
  EXPECT_EQ(popup_->m_TabButtonTamplate->m_TabName->text(), "0") << "the points left";
}

TEST_F(MileageProductTest, TabsSwitchShopsAndTheDescriptionsTurnEveryThreeSeconds) {
  EXPECT_EQ(popup_->m_Description->text(), "one [F57700]500[-]");
  // Slightly more than the 3 s limit, enough for one turn but not for two.
  h_.Seconds(3.2f);
  EXPECT_EQ(popup_->m_Description->text(), "two");
  h_.Seconds(3.2f);
  EXPECT_EQ(popup_->m_Description->text(), "one [F57700]500[-]") << "no key 3: back to 1";

  engine::GameObject* second = h_.Find("**/PopupRoot/POPUP_PurchaseMileageProduct/**/Tab_1");
  ASSERT_NE(second, nullptr);
  // Description 1 is on screen, so the next number is 2. The tab change forces an update, which
  // shows text 2 without waiting.
  h_.Tap("**/PopupRoot/POPUP_PurchaseMileageProduct/**/Tab_1");
  h_.Frames(2);
  ASSERT_NE(popup_->CurrentShop(), nullptr);
  EXPECT_EQ(popup_->CurrentShop()->mileage_idn, 2);
  EXPECT_EQ(popup_->m_ProductScrollView->ItemMaxCount(), 1);
  EXPECT_EQ(popup_->m_Description->text(), "two")
      << "the switch shows the next description at once";
  EXPECT_EQ(second->GetComponent<UIPopupPurchaseMileageProductTabButton>()->m_TabName->text(),
            "100");
}

}  // namespace
