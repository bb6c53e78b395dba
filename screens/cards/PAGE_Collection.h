#pragma once
// PAGE_Collection: every collection with its progress, the entries of a chosen one in a condition
// panel and the summed effects of the complete ones. A card entry leads to the card detail (owned),
// to making the card from pieces (enough pieces), or to the card book detail. The chosen collection
// and the open card are remembered for the run, so coming back (not from the home page) reopens
// them.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/TextAsset.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture2D.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "player/PlayerCollectionData.h"
#include "ui/PageBase.h"
#include "ui/UIDraggablePanel2.h"
#include "ui/UI_CardMiddle.h"

class PAGE_Collection;
class UIPageCollectionCondition;
struct G2C_CardMakeAck;

class UIPageCollectionContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIPageCollectionContent, engine::Behaviour)

 public:
  // The row's text group rises by this much while the progress bar shows under it.
  static constexpr float kTextRiseWithBar = 5.0f;

  engine::Ref<UISprite> m_BackGround;
  engine::Ref<engine::Transform> m_CollectionTextGroupTrans;
  engine::Ref<UILabel> m_CollectionTitle;
  engine::Ref<UILabel> m_CollectionBuff;
  engine::Ref<UIWidget> m_SelectedFrame;
  engine::Ref<UIWidget> m_CollectionProgressWidget;
  engine::Ref<UISprite> m_CollectionProgressbar;
  ENGINE_OPTIONAL_REFS(m_BackGround, m_CollectionTextGroupTrans, m_CollectionTitle,
                       m_CollectionBuff, m_SelectedFrame, m_CollectionProgressWidget,
                       m_CollectionProgressbar)
  ENGINE_METHODS(OnClick)

  void Init(PAGE_Collection& page);
  void UnInit() { mPageCollection = nullptr; }
  void Setup(const CollectionInfoPairData& pair);
  void SetSelected(bool on);
  int32_t CollectionIdn() const { return mCollectionIdn; }
  void OnClick();

 private:
  PAGE_Collection* mPageCollection = nullptr;
  CollectionInfoPairData mCollectionInfoPairData;
  int32_t mCollectionIdn = 0;
  // Where the layout put the text group; the bar's rise is measured from here.
  engine::Vector3 mTextGroupBase;
  bool mTextGroupBaseTaken = false;
};

class UIPageCollectionConditionContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIPageCollectionConditionContent, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> m_Parent;
  engine::Ref<UISprite> m_CardPieceProgress;
  engine::Ref<UILabel> m_CardPieceText;
  engine::Ref<UISprite> m_TotalProgress;
  // The entry's required enchant as stars: star i shows for i below it, dimmed while the owned
  // card's enchant does not reach it.
  engine::Ref<UIGrid> m_GridStars;
  std::vector<engine::Ref<UISprite>> mStars;
  engine::Ref<UILabel> m_Level;
  ENGINE_OPTIONAL_REFS(m_Parent, m_CardPieceProgress, m_CardPieceText, m_TotalProgress, m_GridStars,
                       mStars, m_Level, mCardMiddle)
  ENGINE_METHODS(OnClick)

  void Init(UIPageCollectionCondition& condition);
  void UnInit();
  void Setup(const CollectionInfo::CollectData& entry);
  int32_t CardIDN() const { return mCollectData.IDN; }
  void OnClick();

 private:
  PAGE_Collection* mPageCollection = nullptr;
  engine::Ref<UI_CardMiddle> mCardMiddle;
  CollectionInfo::CollectData mCollectData;
};

// The entries of one collection, best grade first, in a frame one line shorter when they fit one
// line.
class UIPageCollectionCondition : public engine::Behaviour {
  ENGINE_COMPONENT(UIPageCollectionCondition, engine::Behaviour)

 public:
  struct CollectDataSortInfo {
    CollectionInfo::CollectData m_CollectionData;
    int m_SortLevel = 0;
  };

  engine::Ref<UIWidget> m_Frame;
  engine::Ref<UILabel> m_Title;
  engine::Ref<UIDraggablePanel2> m_ConditionContentScrollView;
  engine::Ref<UIProgressBar> m_ScrollBar;
  engine::Ref<UILabel> m_Description;
  // Widgets kept at their distance from the frame's nearer edge (top for those laid out above
  // its middle, bottom for the others) when the frame's height changes.
  std::vector<engine::Ref<engine::Transform>> m_AnchorUpdates;
  ENGINE_REFS(m_ConditionContentScrollView)
  ENGINE_OPTIONAL_REFS(m_Frame, m_Title, m_ScrollBar, m_Description, m_AnchorUpdates)

  void Init(PAGE_Collection& page);
  void UnInit();
  void Setup(const CollectionInfo& info);
  void Clear();
  PAGE_Collection* Page() const { return mPageCollection; }
  const std::vector<CollectDataSortInfo>& Entries() const { return mCollectionConditionDataList; }

 private:
  void SetupEntry(UIPageCollectionConditionContent& row, int index);
  void TakeLayout();
  void FitFrame();

  std::vector<CollectDataSortInfo> mCollectionConditionDataList;
  int mInitFrameHeight = 0;
  float mInitScrollHeight = 0.0f;
  // Per anchored widget: its distance from its edge, and whether that edge is the top.
  std::vector<std::pair<float, bool>> mAnchorOffsets;
  const CollectionInfo* mCollectionInfo = nullptr;
  PAGE_Collection* mPageCollection = nullptr;
  bool mBound = false;
};

// The condition panel over the page: shows a collection's entries and leaves the screen when
// closed, since its full-screen background takes every touch.
class UIPageCollectionConditionTooltip : public engine::Behaviour {
  ENGINE_COMPONENT(UIPageCollectionConditionTooltip, engine::Behaviour)

 public:
  engine::Ref<UIWidget> m_Root;
  engine::Ref<UIPageCollectionCondition> m_Condition;
  ENGINE_REFS(m_Condition)
  ENGINE_OPTIONAL_REFS(m_Root)
  ENGINE_METHODS(OnClose)

  void Init(PAGE_Collection& page);
  void UnInit();
  void Open(const CollectionInfoPairData& pair);
  // Takes the collection's record again; one the page no longer lists closes the panel.
  void Refresh();
  void Close();
  // The close button and the background.
  void OnClose();
  bool IsShown() const { return mCollectionInfoPairData.m_CollectionInfo != nullptr; }
  int32_t CollectionIDN() const {
    return IsShown() ? mCollectionInfoPairData.m_CollectionInfo->IDN : 0;
  }
  const CollectionInfoPairData& Record() const { return mCollectionInfoPairData; }

 private:
  void Show(bool on);

  CollectionInfoPairData mCollectionInfoPairData;
  PAGE_Collection* mPageCollection = nullptr;
};

class UIPageCollectionSummary;

// One line of the effect summary.
class UIPageCollectionSummaryContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIPageCollectionSummaryContent, engine::Behaviour)

 public:
  engine::Ref<UILabel> m_BuffText;
  ENGINE_OPTIONAL_REFS(m_BuffText)

  void Init(UIPageCollectionSummary& /*summary*/) {}
  void UnInit() {}
  void Setup(const std::string& text);
};

// The summed effects of the complete collections, one scrolling line per effect type.
class UIPageCollectionSummary : public engine::Behaviour {
  ENGINE_COMPONENT(UIPageCollectionSummary, engine::Behaviour)

 public:
  engine::Ref<UIDraggablePanel2> m_ScorollSummary;
  ENGINE_REFS(m_ScorollSummary)

  void Init();
  void UnInit();
  void Refresh(const std::vector<CollectionInfoPairData>& progress);
  const std::vector<std::string>& BuffDataList() const { return mBuffDataList; }

 private:
  void SetupRow(UIPageCollectionSummaryContent& row, int index);

  std::vector<std::string> mBuffDataList;
  bool mBound = false;
};

class PAGE_Collection : public PageBase {
  ENGINE_COMPONENT(PAGE_Collection, PageBase)

 public:
  static constexpr const char* kPageName = "PAGE_Collection";

  struct CPageCollectionMemory {
    int32_t LastOpenCollectionIDN = 0;
    int32_t LastOpenCardDetailIDN = 0;
  };
  static CPageCollectionMemory& Memory();

  engine::Ref<UISprite> m_OnlyShowCompleted;
  engine::Ref<UIDraggablePanel2> m_CollectionReusableScroll;
  engine::Ref<UIPageCollectionConditionTooltip> m_CollectionConditionTooltip;
  engine::Ref<UIPageCollectionSummary> m_Summary;
  // The page's three pictures: their image bytes (from the content pack when the layout names
  // none) and the widgets showing them.
  static constexpr std::array<const char*, 3> kBytesImagePaths = {"UI/Pictures/CollectionImage_1",
                                                                  "UI/Pictures/CollectionImage_2",
                                                                  "UI/Pictures/CollectionImage_3"};
  std::vector<engine::Ref<engine::TextAsset>> m_BytesImages;
  std::vector<engine::Ref<WQYarrow_ImageLoader>> m_ImageLoader;
  ENGINE_REFS(m_CollectionReusableScroll, m_CollectionConditionTooltip)
  ENGINE_OPTIONAL_REFS(m_OnlyShowCompleted, m_Summary, m_BytesImages, m_ImageLoader)
  ENGINE_METHODS(OnOnlyShowCompletedClicked)

  engine::Task PostInit() override;
  void Begin() override;
  void Refresh() override;
  void UnInit() override;
  bool ProcessWhenPageBack() override;

  void RefreshCollectionList();
  void RefreshSummary();
  void OnCollectionClicked(UIPageCollectionContent& row);
  void OpenCondition(int32_t collection_idn);
  void CloseCondition();
  void OnOnlyShowCompletedClicked();
  void OnClickedCard(int32_t card_idn, bool check_piece);
  void OpenCardBookDetail(int32_t card_idn);

  const std::vector<CollectionInfoPairData>& Rows() const { return mCollectionPairDataList; }
  const std::vector<std::string>& SummaryTexts() const;
  bool OnlyShowCompleted() const { return mOnlyShowCompleted; }
  bool IsListed(const CollectionInfo* info) const;
  // The condition panel closed: the rows lose their selected frame.
  void OnConditionClosed();

 private:
  void SetupRow(UIPageCollectionContent& row, int index);
  void SendCardMake(int32_t card_idn);
  void OnCardMade(const G2C_CardMakeAck& ack);
  int32_t ConditionIDN() const;

  std::vector<CollectionInfoPairData> mCollectionPairDataList;
  bool mOnlyShowCompleted = false;
  bool mNeedResetPosition = false;
  bool mListsBound = false;
  // Shared: the component must stay copyable.
  std::vector<std::shared_ptr<engine::Texture2D>> mImages;
};

void RegisterPAGE_CollectionTemplate();
