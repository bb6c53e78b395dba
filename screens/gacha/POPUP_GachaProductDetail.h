#pragma once
// POPUP_GachaProductDetail: the cards a gacha can give, from the server's product detail: each card
// as a middle card widget with its tag (EVENT, HOT, NEW, BEST) and rate-up. The list sorts by
// grade, race or card type (tag first), either way, and filters by grade, race and type: cards
// outside the filter stay at the end, covered as disabled. Description lines turn by themselves; a
// card opens its card book page. The order, direction and filters are remembered for the run.
//
//   POPUP_GachaProductDetail::Open(goods.gacha_name, "", goods.chance_tooltip, *detail, nullptr);
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISpriteMulti.h"
#include "engine/ui/UIWidget.h"
#include "framework/media/tween/FlitterMiniContainer.h"
#include "net/messages/CS_GachaProductDetailData.h"
#include "ui/PopupBase.h"
#include "ui/PopupProperty.h"
#include "ui/UIComboBox.h"
#include "ui/UIDraggablePanel2.h"
#include "ui/UI_CardMiddle.h"

class CardInfo;

enum class eCardListOrderBy : int32_t { Grade = 0, RaceType = 1, CardType = 2 };

// The list's order and filters, kept for the whole run and never saved.
struct CPopupGachaInformationMemory {
  eCardListOrderBy CardListOrderBy = eCardListOrderBy::Grade;
  int32_t FilterGrade = 255;
  int32_t FilterRace = 127;
  int32_t FilterType = 31;
  bool IsDescending = true;
};

struct CardProductData {
  const CardInfo* m_CardInfo = nullptr;
  eGachaProductDetailFlagType m_CardTagType = eGachaProductDetailFlagType::None;
  float m_UpValue = 0.0f;
  bool m_IsDisable = false;
};

class PopupGachaProductProperty : public PopupProperty {
 public:
  std::string m_Title;
  std::string m_Description;
  std::string m_ChanceTooltip;
  CS_GachaProductDetailData m_GachaProductDetailData;
};

class UIPopupGachaProductDetailContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIPopupGachaProductDetailContent, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> m_CardParent;
  engine::Ref<UISpriteMulti> m_TagSprite;  // one entry per tag value
  engine::Ref<UILabel> m_TagName;
  engine::Ref<UILabel> m_RateUpText;
  engine::Ref<UILabel> m_RateUpAniText;
  engine::Ref<UIWidget> m_RateUpSprite;
  std::vector<engine::Ref<UIWidget>> m_RateUpAniWidgets;
  std::vector<engine::Ref<FlitterMiniContainer>> m_RateUpAnis;  // each plays its "Play" sequence
  engine::Ref<UIWidget> m_Disable;
  engine::Color HotColor{104 / 255.0f, 14 / 255.0f, 0.0f, 1.0f};
  engine::Color NewColor{167 / 255.0f, 70 / 255.0f, 5 / 255.0f, 1.0f};
  engine::Color BestColor{96 / 255.0f, 0.0f, 140 / 255.0f, 1.0f};
  engine::Color EventColor{0.0f, 100 / 255.0f, 95 / 255.0f, 1.0f};
  ENGINE_REFS(m_CardParent, m_TagSprite, m_TagName, m_RateUpText, m_RateUpAniText, m_RateUpSprite,
              m_Disable)
  ENGINE_OPTIONAL_REFS(m_RateUpAniWidgets, m_RateUpAnis, mCard)
  ENGINE_METHODS(OnCardClicked)

  void Init();
  void UnInit();
  void Setup(const CardInfo* card_info, eGachaProductDetailFlagType tag, float up_value,
             bool is_disable);
  void OnCardClicked();

  UI_CardMiddle* Card() const { return mCard.get(); }
  int32_t CardIDN() const;

 private:
  engine::Ref<UI_CardMiddle> mCard;
  const CardInfo* mCardInfo = nullptr;
};

class POPUP_GachaProductDetail : public PopupBase {
  ENGINE_COMPONENT(POPUP_GachaProductDetail, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_GachaProductDetail";

  engine::Ref<UILabel> m_Title;
  engine::Ref<UILabel> m_Description;
  engine::Ref<UIWidget> m_ChanceTooltipButton;
  engine::Ref<UIComboBox> m_OrderCombo;
  engine::Ref<UISpriteMulti> m_DescendingIcon;  // 0 descending, 1 ascending
  engine::Ref<UISpriteMulti> m_FilterSprite;    // 0 off, 1 on
  engine::Ref<UILabel> m_FilterText;
  engine::Ref<UIDraggablePanel2> m_CardList;
  ENGINE_REFS(m_Title, m_Description, m_ChanceTooltipButton, m_OrderCombo, m_DescendingIcon,
              m_FilterSprite, m_FilterText, m_CardList)
  ENGINE_METHODS(OnDescendingClicked, OnFilterOnOfClicked, OnChanceTooltipClicked)

  static CPopupGachaInformationMemory& InformationMemory();
  static void Open(std::string title, std::string description, std::string chance_tooltip,
                   const CS_GachaProductDetailData& detail_data,
                   delegatePopupCallback close_callback);

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void PostInit() override;
  void Begin() override;
  void UnInit() override;
  void Refresh();

  void OnOrderChanged(int key);
  void OnDescendingClicked();
  void OnFilterOnOfClicked();
  void OnChanceTooltipClicked();
  void SetFilter(int32_t grade, int32_t race, int32_t type);

  // ---- what the list is made of
  // The cards the detail names, each once, tagged and rated up (cards unknown to the table left
  // out).
  static std::vector<CardProductData> BuildEntries(const CS_GachaProductDetailData& detail);
  // The shown list: filtered cards first (sorted, enabled), then the others (sorted, disabled).
  static std::vector<CardProductData> Arrange(const std::vector<CardProductData>& entries,
                                              eCardListOrderBy order, bool descending,
                                              int32_t grade, int32_t race, int32_t type);
  static bool IsFilterOn(int32_t grade, int32_t race, int32_t type) {
    return grade != 255 || race != 127 || type != 31;
  }

  const std::vector<CardProductData>& Shown() const { return mShowList; }
  const std::vector<std::string>& Descriptions() const { return mDescriptions; }
  int DescriptionIndex() const { return mDescriptionIndex; }

 protected:
  void LateUpdate() override;

 private:
  void ShowFilterState();

  std::vector<CardProductData> mEntries;
  std::vector<CardProductData> mShowList;
  eCardListOrderBy mCardListOrderBy = eCardListOrderBy::Grade;
  bool mIsDescending = true;
  int32_t mFilterGrade = 255;
  int32_t mFilterRace = 127;
  int32_t mFilterType = 31;
  std::vector<std::string> mDescriptions;
  int mDescriptionIndex = 0;
  float mDescriptionLoopTime = 0.0f;
  float mDescriptionTime = 0.0f;
};

void RegisterPOPUP_GachaProductDetailTemplate();
