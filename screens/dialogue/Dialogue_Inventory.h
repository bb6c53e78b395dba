#pragma once
// The inventory page's tutorial script: crafting the first equipment and socketing its resource
// (EquipmentGuide, steps 1 to 3), and the one-time introduction of crafted equipment when the
// equipment tab first opens. The page, its equipment tab and its requests are reached through a
// host.
#include <functional>

#include "engine/core/Ref.h"
#include "screens/dialogue/DialogueScript.h"

// What the inventory script asks of its page.
class InventoryHost {
 public:
  virtual ~InventoryHost() = default;
  // The product of the crafting list (the component that raised the grade change) with that idn.
  virtual engine::GameObject* GetProduct(engine::Component* productList, int equipmentIdn) = 0;
  // The grade the crafting list shows.
  virtual int SelectedGrade(engine::Component* productList) = 0;
  // The first owned-equipment entry of the equipment tab (tab 6) with either idn; null without one.
  virtual engine::GameObject* EquipmentEntry(int equipmentIdn, int equipmentIdn2) = 0;
  virtual void MoveEquipmentToFront(int equipmentIdn, int equipmentIdn2) = 0;
  // Whether the sender is the equipment tab, and its title icon.
  virtual bool IsEquipmentTab(engine::Component* sender) = 0;
  virtual engine::GameObject* EquipmentTabTitleIcon(engine::Component* sender) = 0;
  // The equipment tab's menu now shown: 1 the crafting menu, 2 the second menu, 0 another.
  virtual int EquipmentMenu() = 0;
  virtual engine::GameObject* GetGuideGradeButton() = 0;
  // The socketing button of the equipment popup that raised its begin.
  virtual engine::GameObject* PopupSocketButton(engine::Component* popup) = 0;
  virtual bool OwnsEquipment(int equipmentIdn) = 0;
  virtual bool OwnsResource(int resourceIdn) = 0;
  // Forgets the item the page remembers between visits (PageInventoryMemory).
  virtual void ClearRememberedItem() = 0;
  virtual void Refresh() = 0;
  // The page's crafting and socketing requests; `answered` runs on their answers.
  virtual void RequestComposite(int equipmentIdn, std::function<void()> answered) = 0;
  virtual void RequestResourceEquip(int equipmentIdn, int resourceIdn,
                                    std::function<void()> answered) = 0;
};

class Dialogue_Inventory : public DialogueScript {
  ENGINE_COMPONENT(Dialogue_Inventory, DialogueScript)
  ENGINE_OPTIONAL_REFS(m_Guide_CreateTab, m_Guide_Product, mInventoryEquipmentMenuProductList)
  ENGINE_METHODS(OnDialogueTalkFinished)

 public:
  static constexpr const char* kPageName = "PAGE_Inventory";

  engine::Ref<engine::GameObject> m_Guide_CreateTab;
  engine::Ref<engine::GameObject> m_Guide_Product;
  engine::Ref<engine::Component> mInventoryEquipmentMenuProductList;

  InventoryHost* Host() const { return mHost; }
  void set_Host(InventoryHost* host) { mHost = host; }

  bool CheckForcedDialogue(eFORCED_DIALOGUE_TYPE type) override;
  using DialogueManager::CustomEvent;
  void CustomEvent(std::string_view callScriptName, engine::Component* script) override;
  void G2C_ForcedDialogueCompleteStepAckWithSkipHandler(
      const G2C_ForcedDialogueCompleteStepAck& packet) override;
  void OnGuideFinished(int scene, int step) override;
  void SkipForceDialogue(eFORCED_DIALOGUE_TYPE type) override;
  void OnDialogueTalkFinished(int scene);

 private:
  void SkipCraft();
  void SkipSocket();

  InventoryHost* mHost = nullptr;
};
