/*
 * Three adapters implement the scripts' host interfaces, each on top of one page. They keep no
 * state besides the page reference, so an answer reflects the page or the player's equipment at
 * the time of the call and should be asked for again after a refresh. Game objects are returned as
 * plain pointers, and null means there is nothing to point at.
 */
#pragma once
// The inventory page, the jewel page and the upgrade page as their tutorial scripts see them. Each
// page makes its host when its script is present and drops it when it closes.
#include "engine/core/Ref.h"
#include "screens/dialogue/Dialogue_Equipment.h"
#include "screens/dialogue/Dialogue_Inventory.h"

class PAGE_Inventory;
class PAGE_EquipmentResourceEquip;
class PAGE_EquipmentUpgrade;
class UIPageInventoryEquipment;

class InventoryTutorialHost : public InventoryHost {
 public:
  explicit InventoryTutorialHost(PAGE_Inventory& page);

  engine::GameObject* GetProduct(engine::Component* productList, int equipmentIdn) override;
  int SelectedGrade(engine::Component* productList) override;
  engine::GameObject* EquipmentEntry(int equipmentIdn, int equipmentIdn2) override;
  // Matches the first entry in list order with either idn; a list without one stays unchanged.
  void MoveEquipmentToFront(int equipmentIdn, int equipmentIdn2) override;
  bool IsEquipmentTab(engine::Component* sender) override;
  engine::GameObject* EquipmentTabTitleIcon(engine::Component* sender) override;
  // 1 for the product list, 2 for a product, 0 for anything else.
  int EquipmentMenu() override;
  engine::GameObject* GetGuideGradeButton() override;
  engine::GameObject* PopupSocketButton(engine::Component* popup) override;
  bool OwnsEquipment(int equipmentIdn) override;
  bool OwnsResource(int resourceIdn) override;
  void ClearRememberedItem() override;
  void Refresh() override;
  // `answered` runs on the server's answer, or before this returns if the request could not be
  // sent, so the caller must have its own state ready before calling.
  void RequestComposite(int equipmentIdn, std::function<void()> answered) override;
  void RequestResourceEquip(int equipmentIdn, int resourceIdn,
                            std::function<void()> answered) override;

 private:
  UIPageInventoryEquipment* Equipment() const;
  // The index of the first list entry of either idn; -1 without one.
  int EntryIndex(int equipmentIdn, int equipmentIdn2) const;

  engine::Ref<PAGE_Inventory> mPage;
};

class EquipmentResourceEquipTutorialHost : public EquipmentResourceEquipHost {
 public:
  explicit EquipmentResourceEquipTutorialHost(PAGE_EquipmentResourceEquip& page);

  bool MoveResourceToFront(int resourceIdn) override;
  engine::GameObject* FirstResourceSelectButton() override;
  bool OwnsResource(int resourceIdn) override;
  void ClearReadyResorce() override;
  void OnClickedReadyResourceEquipSlot(int resourceIdn) override;
  void DoEquipResourceProcess() override;

 private:
  engine::Ref<PAGE_EquipmentResourceEquip> mPage;
};

class EquipmentUpgradeTutorialHost : public EquipmentUpgradeHost {
 public:
  explicit EquipmentUpgradeTutorialHost(PAGE_EquipmentUpgrade& page);

  engine::GameObject* GetEquipment(int index) override;
  void MoveMaterialToFront(int equipmentIdn) override;
  void ClearMaterials() override;
  // Adds to the picks already made; call ClearMaterials first to start from none.
  bool AddMaterial(int equipmentIdn, int count) override;
  void Refresh() override;
  void RunUpgradeConfirmed() override;

 private:
  engine::Ref<PAGE_EquipmentUpgrade> mPage;
};
