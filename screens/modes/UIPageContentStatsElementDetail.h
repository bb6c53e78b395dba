#pragma once
// The content statistics' detail panel: the drop-down boxes that choose the dungeon and
// difficulty, the tier or the boss of the chosen category, and the list of the most used decks
// (or, for raids, cards) with their rank and usage rate.
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "net/messages/CS_ContentStatsData.h"
#include "net/messages/Enums.h"
#include "screens/modes/PAGE_ContentStats.h"
#include "ui/UIComboBox.h"
#include "ui/UIDraggablePanel2.h"
#include "ui/UI_CardMiddle.h"
#include "ui/UI_CardSmall.h"

struct G2C_ContentStatsInfoGetAck;

// One card slot of a deck row: a middle card, or nothing.
class UIContentStatsDeckInfo : public engine::Behaviour {
  ENGINE_COMPONENT(UIContentStatsDeckInfo, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> m_CardParent;
  int m_AddWidgetDepth = 40;
  int m_ForcedLabelDepth = -1;
  ENGINE_REFS(m_CardParent)
  ENGINE_OPTIONAL_REFS(mCardMiddle)
  ENGINE_METHODS(OnClick)

  void Init();
  void UnInit();
  void Setup(int card_idn);
  void SetupEmpty() { Setup(0); }
  void OnClick();
  int CardIdn() const { return mCardIdn; }

 private:
  engine::Ref<UI_CardMiddle> mCardMiddle;
  int mCardIdn = 0;
};

// A deck row: rank, usage bar and rate, and the deck's cards.
class UIContentStatsRankingInfo : public engine::Behaviour {
  ENGINE_COMPONENT(UIContentStatsRankingInfo, engine::Behaviour)

 public:
  engine::Ref<UILabel> m_lblRank;
  engine::Ref<UISprite> m_sprBg;
  engine::Ref<UIProgressBar> m_ProgressBar;
  engine::Ref<UILabel> m_lblRate;
  std::vector<engine::Ref<UIContentStatsDeckInfo>> mListContents;
  ENGINE_REFS(m_lblRank, m_sprBg, m_ProgressBar, m_lblRate)
  ENGINE_OPTIONAL_REFS(mListContents)

  void Init();
  void UnInit();
  void Setup(const CS_ContentStatsRankData& rank);
  void SetupEmpty();
};

// A raid's card row: rank, usage bar and rate, and the one card.
class UIContentStatsRankingInfo_Raid : public engine::Behaviour {
  ENGINE_COMPONENT(UIContentStatsRankingInfo_Raid, engine::Behaviour)

 public:
  engine::Ref<UILabel> m_lblRank;
  engine::Ref<UISprite> m_sprBg;
  engine::Ref<UIProgressBar> m_ProgressBar;
  engine::Ref<UISprite> m_sprProgressBar;
  engine::Ref<UILabel> m_lblRate;
  engine::Ref<engine::GameObject> m_CardParent;
  int m_AddWidgetDepth = 40;
  int m_ForcedLabelDepth = -1;
  ENGINE_REFS(m_lblRank, m_sprBg, m_ProgressBar, m_sprProgressBar, m_lblRate, m_CardParent)
  ENGINE_OPTIONAL_REFS(mCardSmall)
  ENGINE_METHODS(OnClickCardClick)

  void Init();
  void UnInit();
  void Setup(const CS_ContentStatsRankData& rank);
  void SetupEmpty();
  void OnClickCardClick();
  int CardIdn() const { return mCardIdn; }

 private:
  engine::Ref<UI_CardSmall> mCardSmall;
  int mCardIdn = 0;
};

class UIPageContentStatsElementDetail : public UIPageContentStatsElement {
  ENGINE_COMPONENT(UIPageContentStatsElementDetail, UIPageContentStatsElement)

 public:
  engine::Ref<UILabel> m_txtTitle;
  engine::Ref<UILabel> m_txtTitleDesc;
  engine::Ref<UITable> m_tableComboBox;
  engine::Ref<UIComboBox> m_ComboBox;
  engine::Ref<UISprite> m_sprComboBoxBg;
  engine::Ref<UIComboBox> m_ComboBox_Sub;
  engine::Ref<UISprite> m_sprComboBoxBg_Sub;
  engine::Ref<UIDraggablePanel2> m_scrollView;
  engine::Ref<UIDraggablePanel2> m_scrollView_Raid;
  ENGINE_REFS(m_txtTitle, m_txtTitleDesc, m_tableComboBox, m_ComboBox, m_sprComboBoxBg,
              m_ComboBox_Sub, m_sprComboBoxBg_Sub, m_scrollView, m_scrollView_Raid)

  void Init(PAGE_ContentStats& page) override;
  void Begin() override { SetShow(true); }
  void UnInit() override;

  void Setup(eContentStatsUI_TabFlag category, int sub_key);
  void SetUpHeavenialDungeon(eDUNGEON_DIFFICULTY difficulty);
  void GetContentsStatData();
  void RefreshScroll(const CS_ContentStatsData* data);
  void OnChangeComboBox(int key, bool forced);
  void OnChangeComboBox_Sub(int key, bool forced);

  eContentStatsUI_TabFlag MainType() const { return mMainType; }
  const std::optional<CS_ContentStatsData>& StatData() const { return mStatData; }
  // The selection's key: (type, first value, second value).
  struct Key {
    eContentStatsUI_TabFlag type;
    int32_t v1, v2;
  };
  Key SelectionKey() const;

 private:
  void FillBox(UIComboBox& box, UISprite& background, const std::vector<int>& keys,
               const std::vector<std::string>& names, bool main);
  void HideBox(UIComboBox& box);
  template <class Row>
  void DrawRows(UIDraggablePanel2::Rows rows);

  eContentStatsUI_TabFlag mMainType = eContentStatsUI_TabFlag::Heavenial;
  int mSubType = 0;
  std::optional<CS_ContentStatsData> mStatData;
};
