#pragma once
// PAGE_EquipmentResourceEquip: jewels into the jewel slots (positions 1 and 2, up to the piece's
// JewelSlot) of one piece of equipment, held or worn. Picks from the held jewels are placed ready
// in a slot and sent together; a pick into an occupied slot replaces what is there. Loaded as
// "PAGE_EquipmentResourceEquip" with (equipment idn, expand idn, card idn).
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include <string>
#include "engine/assets/TextAsset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture2D.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISpriteMulti.h"
#include "engine/ui/UIWidget.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "net/messages/CS_EquipmentResourceData.h"
#include "net/messages/P_EquipResourceData.h"
#include "player/PlayerEquipData.h"
#include "ui/PageBase.h"
#include "ui/UIChangeCover.h"
#include "ui/UIDraggablePanel2.h"
#include "ui/UI_Equip.h"

struct G2C_EquipmentResourceEquipAck;
class PAGE_EquipmentResourceEquip;
class EquipmentResourceEquipHost;

// One jewel slot of the page: the jewel's icon, name and ability in this socket, or the slot's
// open or locked state; a ready jewel glows with the ready effect.
class UIEquipmentResourceEquipSlot : public engine::Behaviour {
  ENGINE_COMPONENT(UIEquipmentResourceEquipSlot, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> m_IconParent;
  engine::Ref<UIWidget> m_ReadyGlow;
  engine::Ref<UISpriteMulti> m_StateImage;
  engine::Ref<UILabel> m_StateText;
  engine::Ref<UILabel> m_Name;
  engine::Ref<UILabel> m_Ability;
  ENGINE_OPTIONAL_REFS(m_IconParent, m_ReadyGlow, m_StateImage, m_StateText, m_Name, m_Ability,
                       mPage, mEquipment)
  ENGINE_METHODS(OnClick)
  uint8_t Position = 0;
  void Init(PAGE_EquipmentResourceEquip& page, uint8_t position);
  void UnInit();
  void Setup(const EquipmentInfo* equipment, int32_t equipedIdn, int32_t readyIdn);
  void OnClick();
  // The widget the change cover frames.
  UIWidget* GetChangeCoverWidget() const {
    return m_StateImage ? m_StateImage->gameObject().GetComponent<UIWidget>() : nullptr;
  }
  // Whether the ready effect is running (a ready jewel is shown).
  bool IsReadyShown() const { return mReadyInfo != nullptr; }
  UI_Equip* Equipment() const { return mEquipment.get(); }
  const std::string& ReadyEffectClone(int i) const {
    return i == 0 ? mReadyActClone : mReadyFinishClone;
  }

 private:
  void StopReadyEffect();
  engine::Task ReadyEffect();

  engine::Ref<PAGE_EquipmentResourceEquip> mPage;
  engine::Ref<UI_Equip> mEquipment;
  const EquipmentInfo* mReadyInfo = nullptr;
  std::string mReadyActClone;
  std::string mReadyFinishClone;
};

// One held jewel of the list: its icon with the count left, its name and its ability in the
// piece's socket.
class UIEquipmentResourceEquipListContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIEquipmentResourceEquipListContent, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> m_IconParent;
  engine::Ref<UILabel> m_Name;
  engine::Ref<UILabel> m_Ability;
  engine::Ref<UIWidget> m_Block;
  engine::Ref<UIWidget> m_GuideSelectButton;
  ENGINE_OPTIONAL_REFS(m_IconParent, m_Name, m_Ability, m_Block, m_GuideSelectButton, mPage,
                       mEquipment)
  ENGINE_METHODS(OnSelectSocketClicked)
  int32_t ResourceIDN = 0;
  // Finds the row's icon (copied from the template row).
  void Init(PAGE_EquipmentResourceEquip& page);
  void UnInit();
  void Setup(eEQUIP_SOCKET_TYPE socket, const EquipmentInfo& jewel, int32_t countLeft);
  void OnSelectSocketClicked();
  UI_Equip* Equipment() const { return mEquipment.get(); }

 private:
  engine::Ref<PAGE_EquipmentResourceEquip> mPage;
  engine::Ref<UI_Equip> mEquipment;
};

class PAGE_EquipmentResourceEquip : public PageBase {
  ENGINE_COMPONENT(PAGE_EquipmentResourceEquip, PageBase)

 public:
  static constexpr const char* kPageName = "PAGE_EquipmentResourceEquip";
  static constexpr const char* JEWEL_READY_EFFECT_ID = "UI_JewelReady";
  static constexpr const char* JEWEL_DRIVE_EFFECT_ID = "UI_JewelPut";
  static constexpr const char* kLeftBackGroundAssetPath = "UI/Pictures/JewelEquipLeftBackground";
  static constexpr const char* kLeftCoverAssetPath = "UI/Pictures/JewelEquipLeftCover";
  enum class eSound : int32_t { UI_SealJewel = 0 };

  engine::Ref<UIChangeCover> m_UIChangeCover;
  engine::Ref<UIPanel> m_EffectPanel;
  engine::Ref<engine::GameObject> m_DriveEffectParent;
  engine::Ref<UIWidget> m_GlowTexture;
  engine::Ref<engine::GameObject> m_EquipmentParent;
  engine::Ref<UILabel> m_EquipmentName;
  std::vector<engine::Ref<UIEquipmentResourceEquipSlot>> m_Slots;
  engine::Ref<UIDraggablePanel2> m_ResourceScrollView;
  engine::Ref<UIEquipmentResourceEquipListContent> m_ResourceTemplate;
  engine::Ref<UISpriteMulti> m_OrderIcon;
  engine::Ref<UIWidget> m_GuideTipButton;
  engine::Ref<engine::TextAsset> m_LeftBackGroundAsset;
  engine::Ref<engine::TextAsset> m_LeftCoverAsset;
  engine::Ref<WQYarrow_ImageLoader> m_LeftBackGroundLoader;
  engine::Ref<WQYarrow_ImageLoader> m_LeftCoverLoader;
  ENGINE_OPTIONAL_REFS(m_UIChangeCover, m_EffectPanel, m_DriveEffectParent, m_GlowTexture,
                       m_EquipmentParent, m_EquipmentName, m_Slots, m_ResourceScrollView,
                       m_ResourceTemplate, m_OrderIcon, m_GuideTipButton, m_LeftBackGroundAsset,
                       m_LeftCoverAsset, m_LeftBackGroundLoader, m_LeftCoverLoader, mEquipment,
                       mTemplateEquipment)
  ENGINE_METHODS(OnClickedRunResourceEquip, OnClickedInitialize, OnClickedResourceListOrder,
                 OnTooltipBtnClick)

  bool CheckValidParam(const ValueArray& parameters) override;
  ValueArray ConvertShortcutParams(std::string_view parameter) override;

  engine::Task PostInit() override;
  void Begin() override;
  void OnReActive(std::string_view popupName, bool interaction) override;
  void HidePage(WaitEventDelegate* wait) override;
  void UnInit() override;

  void Refresh(bool rebuild, bool resort);
  void RefreshEquipment();
  void OnClickedReadyResourceEquipSlot(int32_t jewelIdn);
  void OnEquipedSlotClicked(uint8_t position);
  void SetEquipReadyResource(uint8_t position, int32_t jewelIdn);
  // Every ready entry emptied; redrawn unless told to skip.
  void ResetEquipReadyResource(bool skipRefresh);
  void ClearReadyResorce() { mEquipReadyResourceList.clear(); }
  // Moves the jewel to the front of the list (the others keep their order); false without it.
  bool MoveResourceToFront(int32_t jewelIdn);
  void DoEquipResourceProcess();
  int32_t GetOfferResourceCount(int32_t jewelIdn) const;
  engine::GameObject* GetResource(int index) const;
  // The jewels still to place of that idn: held less those made ready.
  int32_t CountLeft(const EquipmentPairDataInfo& candidate) const;
  UI_Equip* Equipment() const { return mEquipment.get(); }

  void OnClickedRunResourceEquip();
  void OnClickedInitialize();
  void OnClickedResourceListOrder();
  void OnTooltipBtnClick();

  const std::vector<P_EquipResourceData>& ReadyList() const { return mEquipReadyResourceList; }
  const std::vector<EquipmentPairDataInfo>& ResourcePairDataList() const {
    return mResourcePairDataList;
  }
  int32_t CurrentExpandIDN() const { return mCurrentExpandIDN; }

 private:
  int32_t ReadyAt(uint8_t position) const;
  int32_t EquipedAt(uint8_t position) const;
  int JewelSlots() const {
    return mCurrentEquipmentInfo != nullptr ? mCurrentEquipmentInfo->JewelSlot : 0;
  }
  void SetupRow(UIEquipmentResourceEquipListContent& row, int index);
  void G2C_EquipmentResourceEquipAckHandler(const G2C_EquipmentResourceEquipAck& ack);
  engine::Task PlayDriveResourceEffect();

  bool mIsDescending = true;
  std::vector<P_EquipResourceData> mEquipReadyResourceList;
  std::vector<CS_EquipmentResourceData> mEquipedResourceList;
  std::vector<EquipmentPairDataInfo> mResourcePairDataList;
  int32_t mCurrentEquipmentIDN = 0;
  const EquipmentInfo* mCurrentEquipmentInfo = nullptr;
  int32_t mCurrentExpandIDN = 0;
  int32_t mCurrentCardIDN = 0;
  engine::Ref<UI_Equip> mEquipment;
  engine::Ref<UI_Equip> mTemplateEquipment;
  std::shared_ptr<engine::Texture2D> mLeftBackGround;
  std::shared_ptr<engine::Texture2D> mLeftCover;
  std::shared_ptr<EquipmentResourceEquipHost> mTutorialHost;
};

void RegisterPAGE_EquipmentResourceEquipTemplate();
