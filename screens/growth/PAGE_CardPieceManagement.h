#pragma once
// PAGE_CardPieceManagement: the page on which the player turns card pieces into cards. Extraction:
// pieces of up to one card per slot fill the material slots, their summed value selects a guarantee
// grade (the gauge), and the extraction button checks the fee and sends C2G_CardPieceExtraction.
// Summon: the cards not owned whose pieces reach their make cost, each with a summon button.
// Loaded by PlayerCardData::LoadCardPiecePage once the guarantee list is fresh.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/TextAsset.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISpriteMulti.h"
#include "engine/ui/UITable.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "framework/media/tween/FlitterMiniContainer.h"
#include "net/messages/CS_CardPieceShortData.h"
#include "net/messages/CS_DailyCountCheckData.h"
#include "net/messages/CS_RewardApplyData.h"
#include "net/messages/CS_RewardData.h"
#include "player/PlayerCardData.h"
#include "screens/growth/CardPieceOrder.h"
#include "screens/growth/UICardPieceManagementEquipedSlot.h"
#include "screens/growth/UICardPieceManagementExtractAnimation.h"
#include "screens/growth/UICardPieceManagementList.h"
#include "screens/growth/UICardPieceManagementSummonList.h"
#include "ui/PageBase.h"
#include "ui/UIChangeCover.h"
#include "ui/UIDisable.h"
#include "ui/UIIcon.h"

class CardPieceManagementHost;
struct G2C_CardPieceExtractionAck;
struct G2C_MileageProductPurchaseAck;

class PAGE_CardPieceManagement : public PageBase {
  ENGINE_COMPONENT(PAGE_CardPieceManagement, PageBase)

 public:
  static constexpr const char* kPageName = "PAGE_CardPieceManagement";
  static constexpr const char* CARD_PIECE_READY_EFFECT_ID = "UI_CPReady";
  static constexpr const char* CARD_PIECE_EXTRACTION_EFFECT_ID = "UI_CPGetCard";
  enum class eCardPieceManageType : int { None = 0, CardPieceExtraction = 1, CardSummon = 2 };
  using eListOrderBy = ::eCardPieceListOrderBy;

  // Kept for the whole run, never saved.
  struct CPageCardPieceMemory {
    int32_t OpenPopupCardPieceIDN = 0;
    eListOrderBy CardPieceListOrderby = eListOrderBy::Grade;
    bool IsDescending = true;
    bool IsBatchSelected = false;
  };
  static CPageCardPieceMemory& PageCardPieceMemory();

  std::vector<engine::Ref<UICardPieceManagementEquipedSlot>> m_Slots;
  engine::Ref<UICardPieceManagementDragDropEquipArea> m_DropArea;
  engine::Ref<UICardPieceManagementExtractAnimation> m_Gauge;
  engine::Ref<UICardPieceManagementExtractionList> m_ExtractionList;
  engine::Ref<UICardPieceManagementSummonList> m_SummonList;
  engine::Ref<UIChangeCover> m_UIChangeCover;
  engine::Ref<UIWidget> m_ExtractButton;
  engine::Ref<UIWidget> m_ExtractLock;
  engine::Ref<UILabel> m_ListTitle;
  engine::Ref<UILabel> m_ManageTypeLabel;
  engine::Ref<UILabel> m_SummonCount;
  engine::Ref<UIWidget> m_BatchCheck;
  engine::Ref<UIWidget> m_Version2Group;
  engine::Ref<UIWidget> m_Version3Group;
  engine::Ref<UIWidget> m_Version3MileageGroup;
  engine::Ref<UILabel> m_Version3Time;
  engine::Ref<UILabel> m_Version3MileageTime;
  engine::Ref<UIWidget> m_MileageGroup;
  engine::Ref<UISprite> m_MileageBar;
  engine::Ref<UILabel> m_MileageLabel;
  engine::Ref<UIWidget> m_MileageFullMark;
  // A full gauge: the bar's full-charge animation and the full mark's blink.
  engine::Ref<FlitterMiniContainer> m_MileageFullAnim;
  engine::Ref<TweenAlpha> m_MileageFullMarkTween;
  static constexpr const char* MILEAGE_FULL_ANIM = "FullCharge";
  engine::Ref<engine::GameObject> m_ManageButton;
  // The toggle's icon: look 0 in summon mode (back to the pieces), 1 in extraction mode.
  engine::Ref<UISpriteMulti> m_ManageTypeIcon;
  // The version-3 row with mileage: its icon, title and time, laid out as one table.
  engine::Ref<UIIcon> m_Version3MileageIcon;
  engine::Ref<UILabel> m_Version3MileageTitle;
  engine::Ref<UITable> m_Version3MileageTable;
  // The left side's picture, from the content pack (a template cannot load files while it is
  // built).
  static constexpr const char* kLeftBGAssetPath = "UI/Pictures/CardPieceBackground";
  engine::Ref<WQYarrow_ImageLoader> m_LeftBGLoader;
  engine::Ref<engine::TextAsset> m_LeftBGAsset;
  // The effects' panel (their render queues start at its first) and the extraction effect's place.
  engine::Ref<UIPanel> m_EffectPanel;
  engine::Ref<engine::GameObject> m_ExtractionEffectAnchor;
  ENGINE_REFS(m_DropArea, m_Gauge, m_ExtractionList, m_SummonList, m_UIChangeCover, m_ExtractButton,
              m_ListTitle, m_ManageTypeLabel, m_SummonCount, m_BatchCheck, m_Version2Group,
              m_Version3Group, m_Version3MileageGroup, m_Version3Time, m_Version3MileageTime,
              m_MileageGroup, m_MileageBar, m_MileageLabel, m_MileageFullMark)
  ENGINE_OPTIONAL_REFS(m_Slots, m_ExtractLock, m_ManageButton, m_MileageFullAnim,
                       m_MileageFullMarkTween, m_ManageTypeIcon, m_Version3MileageIcon,
                       m_Version3MileageTitle, m_Version3MileageTable, m_LeftBGLoader,
                       m_LeftBGAsset, m_EffectPanel, m_ExtractionEffectAnchor)
  ENGINE_METHODS(OnManageTypeClicked, OnRunExtractionClicked, OnInitExtractionClicked,
                 OnCardListVersion2Clicked, OnCardListVersion3Clicked,
                 OnCardListVersion3TimeClicked, OnTooltipBtnClick, OnMileageButtonClicked)

  engine::Task PostInit() override;
  void UnInit() override;
  void Refresh() override;
  void HidePage(WaitEventDelegate* wait) override;
  void Begin() override;
  void OnReActive(std::string_view popupName, bool interaction) override;
  void Update() override;

  // ---- what the tutorial script and the widgets call
  void PushSlot(int32_t card_idn, int32_t count, int slot_idx, bool refresh);
  void RunExtraction();
  void ExtractBtnEnable(bool enable);
  void OnCardPieceClicked(int32_t card_idn);
  void OpenPopupCardPieceManagement(int32_t card_idn);
  void ShiftCardPieceSlot(int32_t card_idn, int target_idx);
  int32_t GetExtractionCount(int32_t card_idn) const;
  bool IsExistExtraction(int32_t card_idn) const { return FindCardPieceSlotIDX(card_idn) >= 0; }
  int FindCardPieceSlotIDX(int32_t card_idn) const;
  int GetEmptySlot() const;
  void InitExtraction(const std::vector<CS_CardPieceShortData>* updated);
  void RightRefresh(bool rebuild, bool reset_scroll);
  void OnChangeOrderByCombo(int key, bool is_force);
  void OnChangeDesceding();
  void OnChangeBatchSelected();
  // The change cover's choice, counted from 1.
  void CardPieceChangeFromDeckChangePanel(int position);
  void SetManagement(eCardPieceManageType type);

  void OnManageTypeClicked();
  void OnRunExtractionClicked();
  void OnInitExtractionClicked();
  void OnCardListVersion2Clicked();
  void OnCardListVersion3Clicked();
  void OnCardListVersion3TimeClicked();
  void OnTooltipBtnClick();
  void OnMileageButtonClicked();

  // ---- read access
  const std::vector<CS_CardPieceShortData>& MaterialDataList() const {
    return mCardPieceMaterialDataList;
  }
  const std::vector<CardPiecePairDataInfo>& CardPiecePairList() const { return mCardPiecePairList; }
  eListOrderBy CurrentCardListOrderBy() const { return mCurrentCardListOrderBy; }
  bool IsDescending() const { return mIsDescending; }
  bool IsBatchSelected() const { return mIsBatchSelected; }
  eCardPieceManageType CurrentManageType() const { return mCurrentManageType; }
  UICardPieceManagementSummonList* SummonList() const { return m_SummonList.get(); }
  std::vector<UIWidget*> GetSlotWidgets() const;

 private:
  void LeftRefresh();
  void MileageRefresh();
  void ShowVersionButtons();
  void Tick(bool forced);
  void PointCheck(ePOINT_TYPE type, int32_t fee);
  void SendExtraction();
  void OnExtractionAnswer(const G2C_CardPieceExtractionAck& ack);
  engine::Task RewardRoutine(std::optional<std::vector<CS_RewardData>> rewards,
                             std::optional<CS_RewardApplyData> apply,
                             std::optional<CS_DailyCountCheckData> daily);
  void OnItemPopupClosed(int btn_id, int32_t card_idn, int32_t count);
  void OnMileagePurchase(const G2C_MileageProductPurchaseAck& ack);
  std::string MileageLines(int first) const;

  std::vector<CS_CardPieceShortData> mCardPieceMaterialDataList;
  int32_t mSavedCardPieceIDNToChange = 0;
  int32_t mSavedCardPieceCountToChange = 0;
  std::vector<CardPiecePairDataInfo> mCardPiecePairList;
  eListOrderBy mCurrentCardListOrderBy = eListOrderBy::Grade;
  bool mIsDescending = true;
  bool mIsBatchSelected = false;
  eCardPieceManageType mCurrentManageType = eCardPieceManageType::None;
  bool mCheckRefresh_time = false;
  bool mForceCheckRefreshTime = false;
  float mTempLeftCheckSeconds = 0;
  bool mOldNeedExtractionRefresh = false;
  int32_t mUIVersion = 0;
  std::shared_ptr<engine::Texture2D> mLeftBGTexture;
  std::shared_ptr<CardPieceManagementHost> mTutorialHost;
};

void RegisterPAGE_CardPieceManagementTemplate();
