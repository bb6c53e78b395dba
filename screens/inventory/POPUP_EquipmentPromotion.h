#pragma once
// POPUP_EquipmentPromotion: one individual piece at its maximum upgrade turned into what its row's
// promotion names, for the promotion's cost and up to two further materials. The piece itself is
// the first material; the popup closes with button 1 after the promotion was presented.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/assets/TextAsset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture2D.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UIWidget.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "net/messages/CS_EquipmentExpandData.h"
#include "net/messages/CS_RewardData.h"
#include "net/messages/Enums.h"
#include "screens/inventory/MaterialLinks.h"
#include "ui/PopupBase.h"
#include "ui/PopupProperty.h"
#include "ui/UIIcon.h"
#include "ui/UIRewardListItem.h"
#include "ui/UI_EquipSet.h"

class EquipmentInfo;
class POPUP_EquipmentPromotion;
struct G2C_EquipmentPromotionAck;

class PopupEquipmentPromotionProperty : public PopupProperty {
 public:
  int32_t m_ExpandIDN = 0;
  int32_t m_CardIDN = 0;
  eEQUIP_SOCKET_TYPE m_SocketType = eEQUIP_SOCKET_TYPE::None;
};

// One material: the piece itself, or a requirement with its held and needed counts, as a reward
// widget.
class UIPopupEquipmentPromotionMaterial : public engine::Behaviour {
  ENGINE_COMPONENT(UIPopupEquipmentPromotionMaterial, engine::Behaviour)

 public:
  engine::Ref<UIWidget> m_Widget;
  engine::Ref<UIRewardListItem> m_RewardItem;
  engine::Ref<UILabel> m_Count;
  ENGINE_OPTIONAL_REFS(m_Widget, m_RewardItem, m_Count, mPOPUP_EquipmentPromotion)
  void Init(POPUP_EquipmentPromotion& popup);
  void UnInit();
  void Setup(eREWARD_TYPE type, int32_t value, int32_t count, const CS_EquipmentExpandData* base);
  void SetEmpty();

 private:
  engine::Ref<POPUP_EquipmentPromotion> mPOPUP_EquipmentPromotion;
  bool mIsInitRun = false;
};

class UIPopupEquipmentPromotionLink : public MaterialLinkBase {
  ENGINE_COMPONENT(UIPopupEquipmentPromotionLink, MaterialLinkBase)
};

class UIPopupEquipmentPromotionLinkManager : public MaterialLinkManagerBase {
  ENGINE_COMPONENT(UIPopupEquipmentPromotionLinkManager, MaterialLinkManagerBase)

 public:
  std::vector<engine::Ref<UIPopupEquipmentPromotionLink>> m_Links;
  ENGINE_OPTIONAL_REFS(m_Links)

  // Layout n for n requirements: the piece always at hand, each requirement when enough are held;
  // the glow pulses when every requirement is. Nothing without a row.
  void Setup(const EquipmentInfo* row);

 protected:
  MaterialLinkBase* LinkAt(int index) const override;
  int LinkCount() const override { return static_cast<int>(m_Links.size()); }
};

class POPUP_EquipmentPromotion : public PopupBase {
  ENGINE_COMPONENT(POPUP_EquipmentPromotion, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_EquipmentPromotion";
  static constexpr const char* ITEM_MAKE_EFFECT_ID = "UI_ItemMake";
  static constexpr const char* ITEM_MAKE_EFFECT_CUSTOM_ID = "UI_ItemMake_Promotion";
  static constexpr const char* ITEM_MAKE_RESULT_EFFECT_ID = "UI_ItemMakeResult";
  static constexpr const char* ITEM_MAKE_RESULT_EFFECT_CUSTOM_ID = "UI_ItemMakeResult_Promotion";
  enum class eSound : int32_t { UI_ItemMake = 0 };
  static constexpr const char* kBackGroundAssetPath = "UI/Pictures/EquipmentPromotionBackground";

  engine::Ref<UIPanel> m_EffectPanel;
  engine::Ref<UILabel> m_Title;
  engine::Ref<engine::TextAsset> m_BackGroundAsset;
  engine::Ref<WQYarrow_ImageLoader> m_BackGroundLoader;
  engine::Ref<UIPopupEquipmentPromotionLinkManager> m_LinkManager;
  std::vector<engine::Ref<UIPopupEquipmentPromotionMaterial>> m_Materials;
  engine::Ref<UITable> m_CostTable;
  engine::Ref<UIIcon> m_CostIcon;
  engine::Ref<UILabel> m_Cost;
  engine::Ref<UIRewardListItem> m_PromotionRewardItem;
  engine::Ref<engine::GameObject> m_ParentEquipmentSet;
  ENGINE_OPTIONAL_REFS(m_EffectPanel, m_Title, m_BackGroundAsset, m_BackGroundLoader, m_LinkManager,
                       m_Materials, m_CostTable, m_CostIcon, m_Cost, m_PromotionRewardItem,
                       m_ParentEquipmentSet, m_EquipmentSet)
  ENGINE_METHODS(OnRunPromotionClicked)

  static void OpnePopup(int32_t expandIdn, delegatePopupCallback callback);
  static void OpnePopup(int32_t cardIdn, eEQUIP_SOCKET_TYPE socket, delegatePopupCallback callback);
  // The layout position of a material (index 0 the piece) for a count of materials; -1 for none.
  static int GetMaterialByMaterialCount(int count, int index);

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void Begin() override;
  void UnInit() override;
  void Refresh();
  UI_EquipSet* EquipmentSet() const { return m_EquipmentSet.get(); }
  const std::optional<CS_RewardData>& PromotionReward() const { return mPromotionRewardData; }
  void OnRunPromotionClicked();
  const EquipmentInfo* SourceInfo() const { return mSourceEquipmentInfo; }

 private:
  void Send();
  void G2C_EquipmentPromotionAckHandler(const G2C_EquipmentPromotionAck& ack);
  engine::Task PlayEquipmentPromotionEffect(std::optional<CS_RewardData> made,
                                            std::vector<CS_RewardData> rewards,
                                            std::optional<CS_RewardApplyData> apply);

  engine::Ref<UI_EquipSet> m_EquipmentSet;
  // Shared so that the template can be copied; each opening makes its own.
  std::shared_ptr<engine::Texture2D> m_BackGround;
  std::optional<CS_EquipmentExpandData> mEquipExpandData;
  const EquipmentInfo* mSourceEquipmentInfo = nullptr;
  std::optional<CS_RewardData> mPromotionRewardData;
};

void RegisterPOPUP_EquipmentPromotionTemplate();
