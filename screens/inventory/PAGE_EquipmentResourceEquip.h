#pragma once
// PAGE_EquipmentResourceEquip: jewels into the jewel slots (positions 1 and 2, up to the piece's
// JewelSlot) of one piece of equipment, held or worn. Picks from the held jewels are placed ready
// in a slot and sent together; a pick into an occupied slot replaces what is there. Loaded as
// "PAGE_EquipmentResourceEquip" with (equipment idn, expand idn, card idn).
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISpriteMulti.h"
#include "engine/ui/UIWidget.h"
#include "net/messages/CS_EquipmentResourceData.h"
#include "net/messages/P_EquipResourceData.h"
#include "player/PlayerEquipData.h"
#include "ui/PageBase.h"
#include "ui/UIDraggablePanel2.h"

struct G2C_EquipmentResourceEquipAck;
class PAGE_EquipmentResourceEquip;
class EquipmentResourceEquipHost;

// One jewel slot of the page.
class UIEquipmentResourceEquipSlot : public engine::Behaviour {
  ENGINE_COMPONENT(UIEquipmentResourceEquipSlot, engine::Behaviour)

 public:
  engine::Ref<UIWidget> m_ReadyGlow;
  engine::Ref<UISpriteMulti> m_StateImage;
  engine::Ref<UILabel> m_StateText;
  engine::Ref<UILabel> m_Name;
  ENGINE_OPTIONAL_REFS(m_ReadyGlow, m_StateImage, m_StateText, m_Name, mPage)
  ENGINE_METHODS(OnClick)
  uint8_t Position = 0;
  void Init(PAGE_EquipmentResourceEquip& page, uint8_t position) {
    mPage = &page;
    Position = position;
  }
  void Setup(const EquipmentInfo* equipment, int32_t equipedIdn, int32_t readyIdn);
  void OnClick();
  // Whether the ready effect is running (a ready jewel is shown).
  bool IsReadyShown() const { return mReadyIdn > 0; }

 private:
  engine::Ref<PAGE_EquipmentResourceEquip> mPage;
  int32_t mReadyIdn = 0;
};

// One held jewel of the list.
class UIEquipmentResourceEquipListContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIEquipmentResourceEquipListContent, engine::Behaviour)

 public:
  engine::Ref<UILabel> m_Name;
  engine::Ref<UILabel> m_Count;
  engine::Ref<UIWidget> m_Block;
  ENGINE_OPTIONAL_REFS(m_Name, m_Count, m_Block, mPage)
  ENGINE_METHODS(OnSelectSocketClicked)
  int32_t ResourceIDN = 0;
  void Init(PAGE_EquipmentResourceEquip& page) { mPage = &page; }
  void UnInit() { ResourceIDN = 0; }
  void Setup(const EquipmentInfo& jewel, int32_t countLeft);
  void OnSelectSocketClicked();

 private:
  engine::Ref<PAGE_EquipmentResourceEquip> mPage;
};

class PAGE_EquipmentResourceEquip : public PageBase {
  ENGINE_COMPONENT(PAGE_EquipmentResourceEquip, PageBase)

 public:
  static constexpr const char* kPageName = "PAGE_EquipmentResourceEquip";

  engine::Ref<UILabel> m_EquipmentName;
  engine::Ref<UIWidget> m_GlowTexture;
  std::vector<engine::Ref<UIEquipmentResourceEquipSlot>> m_Slots;
  engine::Ref<UIDraggablePanel2> m_ResourceScrollView;
  engine::Ref<UISpriteMulti> m_OrderIcon;
  ENGINE_OPTIONAL_REFS(m_EquipmentName, m_GlowTexture, m_Slots, m_ResourceScrollView, m_OrderIcon)
  ENGINE_METHODS(OnClickedRunResourceEquip, OnClickedInitialize, OnClickedResourceListOrder)

  bool CheckValidParam(const ValueArray& parameters) override;
  ValueArray ConvertShortcutParams(std::string_view parameter) override;

  engine::Task PostInit() override;
  void Begin() override;
  void OnReActive(std::string_view popupName, bool interaction) override;
  void UnInit() override;

  void Refresh(bool rebuild, bool resort);
  void RefreshEquipment();
  void OnClickedReadyResourceEquipSlot(int32_t jewelIdn);
  void OnEquipedSlotClicked(uint8_t position);
  void SetEquipReadyResource(uint8_t position, int32_t jewelIdn);
  void ClearReadyResorce() { mEquipReadyResourceList.clear(); }
  // Moves the jewel to the front of the list (the others keep their order); false without it.
  bool MoveResourceToFront(int32_t jewelIdn);
  void DoEquipResourceProcess();
  int32_t GetOfferResourceCount(int32_t jewelIdn) const;
  engine::GameObject* GetResource(int index) const;
  // The jewels still to place of that idn: held less those made ready.
  int32_t CountLeft(const EquipmentPairDataInfo& candidate) const;
  // A full piece waits for the slot to replace: the next slot tap takes the jewel.
  bool IsChoosingSlot() const { return mChoosingJewel != 0; }

  void OnClickedRunResourceEquip();
  void OnClickedInitialize();
  void OnClickedResourceListOrder();

  const std::vector<P_EquipResourceData>& ReadyList() const { return mEquipReadyResourceList; }
  const std::vector<EquipmentPairDataInfo>& ResourcePairDataList() const { return mResourcePairDataList; }
  int32_t CurrentExpandIDN() const { return mCurrentExpandIDN; }

 private:
  int32_t ReadyAt(uint8_t position) const;
  int32_t EquipedAt(uint8_t position) const;
  int JewelSlots() const { return mCurrentEquipmentInfo != nullptr ? mCurrentEquipmentInfo->JewelSlot : 0; }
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
  int32_t mChoosingJewel = 0;
  std::shared_ptr<EquipmentResourceEquipHost> mTutorialHost;
};

void RegisterPAGE_EquipmentResourceEquipTemplate();
