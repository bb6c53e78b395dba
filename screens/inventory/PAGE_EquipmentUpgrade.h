#pragma once
// PAGE_EquipmentUpgrade: one piece of equipment raised by feeding it other equipment. The target
// as it is and as the chosen materials would leave it, the material slots, every held piece that
// may serve as material, the gold cost and the upgrade button; one request carries the target and
// the whole material list. Loaded as "PAGE_EquipmentUpgrade" with (equipment idn, expand idn,
// card idn), the card idn above 0 for a worn piece.
//
// Upgrade progress is counted in levels: level u with progress e holds u + e EXP, each whole EXP
// is a level, and the level never passes the grade's maximum.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteMulti.h"
#include "engine/ui/UIWidget.h"
#include "net/messages/CS_CardData.h"
#include "net/messages/CS_EquipmentExpandData.h"
#include "net/messages/P_EquipUpgradeMaterialData.h"
#include "player/PlayerEquipData.h"
#include "ui/PageBase.h"
#include "ui/UIComboBox.h"
#include "ui/UIDraggablePanel2.h"
#include "ui/UIIcon.h"
#include "ui/UI_Equip.h"

struct G2C_EquipmentCompositionUpgradeAck;
class PAGE_EquipmentUpgrade;

// The chosen materials of one target and what they would make of it.
class EquipmentUpgradeMaterials {
 public:
  struct Target {
    const EquipmentInfo* info = nullptr;
    int32_t expandIdn = 0;
    bool worn = false;
    int level = 0;
    float progress = 0;
    int maxUpgrade = 0;
  };
  struct Expected {
    int level = 0;
    float exp = 0;
    bool reachedMax = false;
  };
  enum class eAddResult { Added, AlreadyMaxExp, MaxMaterialCount, CannotAddMaterial };

  void SetTarget(const Target& target) { target_ = target; }
  const Target& GetTarget() const { return target_; }
  void SetSlotCount(size_t slots) { slots_ = slots; }
  const std::vector<P_EquipUpgradeMaterialData>& List() const { return list_; }
  void Clear() { list_.clear(); }

  Expected GetUpgradeEquipmentByMaterial() const;
  // Adds up to pick pieces (exactly pick with pickSet), stopping at the piece that fills the
  // target to its maximum.
  eAddResult AddMaterial(int32_t idn, int32_t expandIdn, int32_t pick, bool pickSet);
  bool RemoveMaterial(int32_t idn, int32_t expandIdn, int32_t count);
  // The gold the list costs.
  int32_t UpgradeCost() const;
  // What a candidate still offers: its count, less what is chosen, less the target itself.
  int32_t ShownCount(const EquipmentPairDataInfo& candidate) const;
  static const char* ToastKey(eAddResult result);

 private:
  float PieceExp(const EquipmentInfo* material, int32_t expandIdn, int32_t count) const;
  Target target_;
  size_t slots_ = 0;
  std::vector<P_EquipUpgradeMaterialData> list_;
};

// One material slot: its equipment icon, and the slot-on effect while it holds something.
class UIEquipmentUpgradeMaterial : public engine::Behaviour {
  ENGINE_COMPONENT(UIEquipmentUpgradeMaterial, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> m_EquipmentParent;
  ENGINE_OPTIONAL_REFS(m_EquipmentParent, mEquip, mPageEquipmentUpgrade)
  ENGINE_METHODS(OnClick)
  int32_t EquipmentIDN = 0;
  int32_t ExpandIDN = 0;
  void Init(PAGE_EquipmentUpgrade& page);
  void UnInit();
  void Setup(int32_t idn, int32_t expandIdn, int32_t count);
  void UpdateCount(int32_t count);
  // The upgrade's own burst on this slot, after its resting effects stop.
  void PlayUpgradeEffect();
  // Both slot-on clones stop and are forgotten.
  void StopEquipEffect();
  void OnClick();
  UI_Equip* Equipment() const { return mEquip.get(); }
  const std::string& EffectActName() const { return mEffectActName; }
  const std::string& EffectIdleName() const { return mEffectIdleName; }

 private:
  engine::Task PlayEquipEffect();

  engine::Ref<UI_Equip> mEquip;
  engine::Ref<PAGE_EquipmentUpgrade> mPageEquipmentUpgrade;
  std::string mEffectActName;
  std::string mEffectIdleName;
};

// The target as it is, or as it will be.
class UIEquipmentUpgradeEquipment : public engine::Behaviour {
  ENGINE_COMPONENT(UIEquipmentUpgradeEquipment, engine::Behaviour)

 public:
  enum class eFrame_Index : int32_t { Default = 0, Change = 1 };
  engine::Ref<UIWidget> m_EquipmentRoot;
  engine::Ref<engine::GameObject> m_EquipmentParent;
  float m_UpgradeIconPosY = 0.0f;
  engine::Ref<UILabel> m_EquipmentName;
  engine::Ref<UILabel> m_firstAbilityName;
  engine::Ref<UILabel> m_firstAbilityValue;
  engine::Ref<UILabel> m_SecondAbilityName;
  engine::Ref<UILabel> m_SecondAbilityValue;
  engine::Ref<UILabel> m_Exp;
  engine::Ref<UISprite> m_ExpBar;
  engine::Ref<UISpriteMulti> m_Frame;
  ENGINE_OPTIONAL_REFS(m_EquipmentRoot, m_EquipmentParent, m_EquipmentName, m_firstAbilityName,
                       m_firstAbilityValue, m_SecondAbilityName, m_SecondAbilityValue, m_Exp,
                       m_ExpBar, m_Frame, mEquipment)
  void Init();
  void UnInit();
  void Setup(const EquipmentInfo& row, const CS_EquipmentUpgradeData* upgrade,
             const std::vector<CS_EquipmentResourceData>* resources, eFrame_Index frame);
  void Setup(const EquipmentInfo& row, int level, float progress,
             const std::vector<CS_EquipmentResourceData>* resources, eFrame_Index frame);
  void SetEmpty();
  // A tap on an ability's name link shows what the function does.
  void OnFunctionTextURLClicked(UILabel& label, const std::string& url, engine::Vector3 position);
  UI_Equip* Equipment() const { return mEquipment.get(); }

 private:
  void SetAbilityText(const EquipmentAbilityInfo& ability, int level, UILabel* name, UILabel* value,
                      const char* formatKey);

  engine::Ref<UI_Equip> mEquipment;
};

// One candidate row.
class UIEquipmentUpgradeIconContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIEquipmentUpgradeIconContent, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> m_EquipParent;
  engine::Ref<UIWidget> m_Block;
  engine::Ref<UIWidget> m_EmptyBlock;
  ENGINE_OPTIONAL_REFS(m_EquipParent, m_Block, m_EmptyBlock, mPageEquipmentUpgrade, mEquip)
  ENGINE_METHODS(OnClick)
  int32_t EquipmentIDN = 0;
  int32_t ExpandIDN = 0;
  void Init(PAGE_EquipmentUpgrade& page);
  void UnInit() { EquipmentIDN = ExpandIDN = 0; }
  void Setup(const EquipmentPairDataInfo& candidate, int32_t count, bool dimmed);
  void UpdateCount(int32_t count);
  void OnClick();
  UI_Equip* Equipment() const { return mEquip.get(); }

 private:
  engine::Ref<PAGE_EquipmentUpgrade> mPageEquipmentUpgrade;
  engine::Ref<UI_Equip> mEquip;
};

// One pick-count button.
class UIEquipmentUpgradeCardPiecePickRadioButton : public engine::Behaviour {
  ENGINE_COMPONENT(UIEquipmentUpgradeCardPiecePickRadioButton, engine::Behaviour)

 public:
  engine::Ref<UIWidget> m_On;
  engine::Ref<UILabel> m_RadioName;
  ENGINE_OPTIONAL_REFS(m_On, m_RadioName, mPAGE_EquipmentUpgrade)
  ENGINE_METHODS(OnClick)
  int32_t EquipmentCount = 1;
  void Init(PAGE_EquipmentUpgrade& page, int32_t count);
  void SetupOn(bool on);
  void OnClick();

 private:
  engine::Ref<PAGE_EquipmentUpgrade> mPAGE_EquipmentUpgrade;
};

class EquipmentUpgradeHost;

class PAGE_EquipmentUpgrade : public PageBase {
  ENGINE_COMPONENT(PAGE_EquipmentUpgrade, PageBase)

 public:
  static constexpr const char* kPageName = "PAGE_EquipmentUpgrade";
  static constexpr int32_t EQUIPMENT_PICK[] = {1, 10};
  static constexpr const char* MATERIAL_EQUIP_EFFECT_ID = "UI_EnchantSlotOn";
  static constexpr const char* EQUIPMENT_UPGRADE_EFFECT_ID = "UI_EnchantTargetAct";
  static constexpr const char* EQUIPMENT_UPGRADE_UP_EFFECT_ID = "UI_EnchantTargetActUp";
  static constexpr const char* MATERIAL_UPGRADE_EFFECT_ID = "UI_EnchantSlotAct";
  enum class eListOrderBy : int32_t { All = 0, Weapon = 1, Armor = 2, Accessory = 3 };
  struct CPageEquipmentUpgradeMemory {
    int32_t LastEquipmentPick = 0;
  };
  static CPageEquipmentUpgradeMemory& PageEquipmentUpgradeMemory();

  engine::Ref<UIEquipmentUpgradeEquipment> m_TargetEquipment;
  engine::Ref<UIEquipmentUpgradeEquipment> m_NextEquipment;
  engine::Ref<UILabel> m_StatusText;
  engine::Ref<UIWidget> m_StatusBackground;
  engine::Ref<UIGrid> m_MaterialGrid;
  engine::Ref<UIGrid> m_PickGrid;
  engine::Ref<UIDraggablePanel2> m_EquipmentScrollView;
  engine::Ref<UILabel> m_UpgradeCost;
  engine::Ref<UISpriteMulti> m_OrderByIcon;
  engine::Ref<UISpriteMulti> m_Arrow;
  engine::Ref<UIComboBox> m_OrderByCombo;
  engine::Ref<UIIcon> m_UpgradeCostIcon;
  engine::Ref<engine::GameObject> m_RowEquipParent;
  // Where the upgrade's burst over the target plays.
  engine::Ref<engine::GameObject> m_EffectParent;
  ENGINE_OPTIONAL_REFS(m_TargetEquipment, m_NextEquipment, m_StatusText, m_StatusBackground,
                       m_MaterialGrid, m_PickGrid, m_EquipmentScrollView, m_UpgradeCost,
                       m_OrderByIcon, m_Arrow, m_OrderByCombo, m_UpgradeCostIcon, m_RowEquipParent,
                       m_EffectParent, mEquipmentTemplateOnIcon)
  ENGINE_METHODS(OnClickedRunUpgrade, OnClickedInitation, OnClickedChangeOrderType,
                 OnTooltipBtnClick)

  // At least three parameters, all ints.
  bool CheckValidParam(const ValueArray& parameters) override;
  ValueArray ConvertShortcutParams(std::string_view parameter) override {
    return ParseShortcut(parameter);
  }
  static ValueArray ParseShortcut(std::string_view parameter);
  // The candidates' order; stable.
  static void SortCandidates(std::vector<EquipmentPairDataInfo>& list, eListOrderBy order,
                             bool descending);

  engine::Task PostInit() override;
  void Begin() override;
  void Refresh() override { Refresh(false); }
  void Refresh(bool rebuild);
  void UnInit() override;
  void HidePage(WaitEventDelegate* wait) override;
  void OnReActive(std::string_view popupName, bool interaction) override;

  bool AddMaterial(int32_t idn, int32_t expandIdn, int32_t pick, bool pickSet);
  void ClearMaterialList() { mMaterials.Clear(); }
  const std::vector<EquipmentPairDataInfo>& EquipPairList() const { return mEquipPairList; }
  std::vector<EquipmentPairDataInfo>& EquipPairList() { return mEquipPairList; }
  const EquipmentUpgradeMaterials& Materials() const { return mMaterials; }
  int32_t UpgradeCost() const { return mUpgradeCost; }
  int32_t CurrentExpandIDN() const { return mCurrentExpandIDN; }
  int32_t CurrentPick() const;
  engine::GameObject* GetEquipment(int index) const;

  void OnClickedMaterial(UIEquipmentUpgradeMaterial& slot);
  void OnClickedEquipment(UIEquipmentUpgradeIconContent& row);
  void OnRadioButtonClicked(UIEquipmentUpgradeCardPiecePickRadioButton& button);
  void OnChangeOrderByCombo(int key);
  void OnClickedChangeOrderType();
  void OnClickedInitation();
  void OnTooltipBtnClick();
  void OnClickedRunUpgrade();
  void OnCheckCallback(int btnId, const ValueArray& parameters);

 private:
  void ReadTarget();
  const std::vector<CS_EquipmentResourceData>* TargetResources() const;
  void RefreshMaterial();
  void UpdateUpgradeCost();
  void SetupRow(UIEquipmentUpgradeIconContent& row, int index);
  void G2C_EquipmentCompositionUpgradeAckHandler(const G2C_EquipmentCompositionUpgradeAck& ack);
  engine::Task PlayUpgradeEffect(const char* effect);

  EquipmentUpgradeMaterials mMaterials;
  std::vector<engine::Ref<UIEquipmentUpgradeMaterial>> mUIMaterialList;
  std::vector<engine::Ref<UIEquipmentUpgradeCardPiecePickRadioButton>> mEquipmentLastPickRadioList;
  engine::Ref<UIEquipmentUpgradeCardPiecePickRadioButton> mCurrentEquipmentPickRadioButton;
  std::vector<EquipmentPairDataInfo> mEquipPairList;
  bool mIsDescending = true;
  eListOrderBy mCurrentSortType = eListOrderBy::All;
  int32_t mCurrentEquipmentIDN = 0;
  const EquipmentInfo* mCurrentEquipmentInfo = nullptr;
  int32_t mCurrentExpandIDN = 0;
  int32_t mCurrentCardIDN = 0;
  int32_t mUpgradeCost = 0;
  int mCurrentUpgradeValue = 0;
  std::shared_ptr<EquipmentUpgradeHost> mTutorialHost;
  engine::Ref<UI_Equip> mEquipmentTemplateOnIcon;
};

void RegisterPAGE_EquipmentUpgradeTemplate();
