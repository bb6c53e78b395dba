#pragma once
// UIPageInventoryItemMix: the item-mix tab. Categories on one side (the event categories an
// item-mix event covers now, then the ordinary ones), the recipes of the chosen category on the
// other; each recipe shows its materials against what is held, its result and the tries left, and
// runs one C2G_ItemMixExecute after the checks and an optional confirmation. A once-a-second tick
// shows the event's countdown and fetches the events again when they are stale.
#include <cstdint>
#include <vector>

#include "data/ItemMixInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISpriteMulti.h"
#include "engine/ui/UIWidget.h"
#include "kvl/data/DateTime.h"
#include "net/messages/CS_RewardApplyData.h"
#include "net/messages/CS_RewardData.h"
#include "screens/inventory/InventoryTabBody.h"
#include "ui/UIDisable.h"
#include "ui/UIDraggablePanel2.h"
#include "ui/UIIcon.h"
#include "ui/UIRewardListItem.h"

struct G2C_ItemMixEventGetAck;
struct G2C_ItemMixExecuteAck;
class UIPageInventoryItemMix;

// One category row.
class UIInventoryItemMixCategoryContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIInventoryItemMixCategoryContent, engine::Behaviour)

 public:
  engine::Ref<UISpriteMulti> m_Frame;
  engine::Ref<UIIcon> m_CategoryIcon;
  engine::Ref<UILabel> m_CategoryName;
  ENGINE_OPTIONAL_REFS(m_Frame, m_CategoryIcon, m_CategoryName, mTab)
  ENGINE_METHODS(OnClick)

  void Init(UIPageInventoryItemMix& tab) { mTab = &tab; }
  void UnInit() { mCategoryIDN = 0; }
  void Setup(int32_t categoryIdn, bool selected);
  void OnClick();
  int32_t CategoryIDN() const { return mCategoryIDN; }

 private:
  engine::Ref<UIPageInventoryItemMix> mTab;
  int32_t mCategoryIDN = 0;
};

// One recipe row. Its material slots are fixed by the layout; materials beyond them are not shown.
class UIInventoryItemMixDataContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIInventoryItemMixDataContent, engine::Behaviour)

 public:
  enum class eMixTryType : int32_t { Daily = 0, Consume = 1, Always = 2 };

  std::vector<engine::Ref<UIRewardListItem>> m_MixMaterial;  // the materials' icons
  std::vector<engine::Ref<UILabel>> m_MixMaterialCountLabel;
  engine::Ref<UIRewardListItem> m_MixRewardItem;
  engine::Ref<UIWidget> m_MultiRewardCover;
  engine::Ref<UILabel> m_TryCountText;
  engine::Ref<UIDisable> m_ItemMixRunDisable;
  engine::Ref<UIWidget> m_EffectParent;
  ENGINE_OPTIONAL_REFS(m_MixMaterial, m_MixMaterialCountLabel, m_MixRewardItem, m_MultiRewardCover,
                       m_TryCountText, m_ItemMixRunDisable, m_EffectParent, mTab)
  ENGINE_METHODS(OnRunItemMixClicked, OnMultiRewardCoverClicked)

  int32_t ItemMixIDN = 0;

  static eMixTryType TryType(const ItemMixInfo& recipe);
  // A point material: GameCalculator::Reward2Point names a point.
  static bool IsPointType(eREWARD_TYPE type);

  void Init(UIPageInventoryItemMix& tab);
  void UnInit();
  void Setup(const ItemMixInfo& recipe, int32_t usedCount, bool canMix);
  void OnRunItemMixClicked();
  void OnMultiRewardCoverClicked();
  void OnPointTooltipCallback(UIWidget* anchor, const CS_RewardData& reward);
  eREWARD_TYPE MultiRewardType() const { return mMultiRewardType; }
  int32_t MultiRewardValue() const { return mMultiRewardValue; }

 private:
  engine::Ref<UIPageInventoryItemMix> mTab;
  eREWARD_TYPE mMultiRewardType = eREWARD_TYPE::None;
  int32_t mMultiRewardValue = 0;
};

class UIPageInventoryItemMix : public InventoryTabBody {
  ENGINE_COMPONENT(UIPageInventoryItemMix, InventoryTabBody)

 public:
  static constexpr const char* ITEM_MIX_EFFECT_ID = "UI_ItemMix";
  enum class eSound : int32_t { UI_ItemMake = 0 };

  engine::Ref<UIWidget> m_EffectPanel;
  engine::Ref<UIDraggablePanel2> m_CategoryScrollView;
  engine::Ref<UIWidget> m_DeActivedItemMixWidget;
  engine::Ref<UIDraggablePanel2> m_ItemMixDataScrollView;
  engine::Ref<UIWidget> m_DeSelectedCategoryWidget;
  engine::Ref<UILabel> m_ItemMixLeftTimeText;
  ENGINE_OPTIONAL_REFS(m_EffectPanel, m_CategoryScrollView, m_DeActivedItemMixWidget,
                       m_ItemMixDataScrollView, m_DeSelectedCategoryWidget, m_ItemMixLeftTimeText,
                       mEffectRow)
  ENGINE_METHODS(OnItemMixTooltipClicked)

  void Init(PAGE_Inventory& page) override;
  void UnInit() override;
  void Begin() override;
  void Show() override;
  void Hide() override;
  void Refresh() override;
  void Update() override;

  void OnSelectCategory(int32_t categoryIdn, bool forced);
  void OnItemMixExcute(int32_t mixIdn);
  void OnItemMixTooltipClicked();

  int32_t CurrentSelectCategoryIDN() const { return mCurrentSelectCategoryIDN; }
  const std::vector<int32_t>& CategoryIDNList() const { return mCategoryIDNList; }
  const std::vector<const ItemMixInfo*>& MixDataList() const { return mMixDataList; }
  bool IsTimeCheck() const { return mTimeCheck; }
  // The recipe offered for another mix after the last one, 0 when none.
  int32_t TempPrevMixIDN() const { return mTempPrevMixIDN; }
  // The categories in list order: the event categories available at the time (an event per entry,
  // in stored order), then the ordinary ones in table order.
  static std::vector<int32_t> BuildCategoryList(KVL::DateTime now);

  // Handlers of the reward box's buttons, by button id.
  void OnPopupCloseReTryCallback(int btnId);
  void OnPopupCloseUseItemCallback(int btnId);

 private:
  void SetupCategoryRow(UIInventoryItemMixCategoryContent& row, int index);
  void SetupDataRow(UIInventoryItemMixDataContent& row, int index);
  void SendEventGet(bool forced);
  void G2C_ItemMixEventGetAckHandler(const G2C_ItemMixEventGetAck& ack);
  engine::Task DoItemMixCheckAndExecute(const ItemMixInfo* recipe);
  void CheckAndRunItemMix(const ItemMixInfo& recipe);
  void RunItemMix(int32_t mixIdn);
  void G2C_ItemMixExecuteAckHandler(const G2C_ItemMixExecuteAck& ack);
  engine::Task PlayItemMixEffect(int32_t mixIdn, std::vector<CS_RewardData> rewards,
                                 std::optional<CS_RewardApplyData> apply);
  // The effect's render queues start just above the effect panel's.
  int EffectRenderQueue() const;
  void OpenGameItem(int32_t itemIdn);
  bool InMixDataList(int32_t mixIdn) const;
  void ShowLeftTime();

  int32_t mCurrentSelectCategoryIDN = 0;
  KVL::DateTime mCurrentSelectCategoryEndTime = KVL::DateTime::MaxValue();
  std::vector<int32_t> mCategoryIDNList;
  std::vector<const ItemMixInfo*> mMixDataList;
  bool mTimeCheck = false;
  bool mTimeCheckForceUpdate = false;
  bool mTimeCheckForceGetInfo = false;
  bool mNeedTimeChekOn = false;
  float tmpOneSecondsChek = 0.0f;
  std::optional<CS_RewardData> mTmpOpenMixReward;
  int32_t mTempPrevMixIDN = 0;
  engine::Ref<UIInventoryItemMixDataContent> mEffectRow;  // the row the mix effect plays on
};
