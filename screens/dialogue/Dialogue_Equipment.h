#pragma once
// The equipment pages' tutorial scripts: socketing a resource (EquipmentGuide, on the resource
// page) and the first upgrade (EquipmentUpgradeGuide, on the upgrade page). Each reaches its page
// through a small host, the page's own operations that the tutorial needs.
#include "engine/core/Ref.h"
#include "screens/dialogue/DialogueScript.h"

// What the resource-socketing script asks of its page.
class EquipmentResourceEquipHost {
 public:
  virtual ~EquipmentResourceEquipHost() = default;
  // Moves the resource to the front of the page's list; false when the list lacks it.
  virtual bool MoveResourceToFront(int resourceIdn) = 0;
  // The select button of the list's first entry; null without entries.
  virtual engine::GameObject* FirstResourceSelectButton() = 0;
  virtual bool OwnsResource(int resourceIdn) = 0;
  virtual void ClearReadyResorce() = 0;
  virtual void OnClickedReadyResourceEquipSlot(int resourceIdn) = 0;
  virtual void DoEquipResourceProcess() = 0;
};

class Dialogue_EquipmentResourceEquip : public DialogueScript {
  ENGINE_COMPONENT(Dialogue_EquipmentResourceEquip, DialogueScript)
  ENGINE_OPTIONAL_REFS(m_Upgrade_btn)
  ENGINE_METHODS(OnDialogueTalkFinished)

 public:
  static constexpr const char* kPageName = "PAGE_EquipmentResourceEquip";

  engine::Ref<engine::GameObject> m_Upgrade_btn;
  bool select = false;
  bool mIsRunnignSkip = false;

  EquipmentResourceEquipHost* Host() const { return mHost; }
  void set_Host(EquipmentResourceEquipHost* host) { mHost = host; }

  bool CheckForcedDialogue(eFORCED_DIALOGUE_TYPE type) override;
  using DialogueManager::CustomEvent;
  void CustomEvent(std::string_view callScriptName, engine::Component* script) override;
  void G2C_ForcedDialogueCompleteStepAckWithSkipHandler(
      const G2C_ForcedDialogueCompleteStepAck& packet) override;
  void OnGuideFinished(int scene, int step) override;
  void SkipForceDialogue(eFORCED_DIALOGUE_TYPE type) override;
  void OnDialogueTalkFinished(int scene);

 private:
  EquipmentResourceEquipHost* mHost = nullptr;
};

// What the upgrade script asks of its page.
class EquipmentUpgradeHost {
 public:
  virtual ~EquipmentUpgradeHost() = default;
  // The material entry at the index of the page's list; null past its end.
  virtual engine::GameObject* GetEquipment(int index) = 0;
  virtual void MoveMaterialToFront(int equipmentIdn) = 0;
  virtual void ClearMaterials() = 0;
  // False when the material cannot be added (not owned, too few).
  virtual bool AddMaterial(int equipmentIdn, int count) = 0;
  virtual void Refresh() = 0;
  // Runs the upgrade as if its confirmation were answered yes.
  virtual void RunUpgradeConfirmed() = 0;
};

class Dialogue_EquipmentUpgrade : public DialogueScript {
  ENGINE_COMPONENT(Dialogue_EquipmentUpgrade, DialogueScript)
  ENGINE_OPTIONAL_REFS(m_UpgradeBtn)
  ENGINE_METHODS(OnDialogueTalkFinished)

 public:
  static constexpr const char* kPageName = "PAGE_EquipmentUpgrade";

  engine::Ref<engine::GameObject> m_UpgradeBtn;

  EquipmentUpgradeHost* Host() const { return mHost; }
  void set_Host(EquipmentUpgradeHost* host) { mHost = host; }

  bool CheckForcedDialogue(eFORCED_DIALOGUE_TYPE type) override;
  using DialogueManager::CustomEvent;
  void CustomEvent(std::string_view callScriptName, engine::Component* script) override;
  void G2C_ForcedDialogueCompleteStepAckHandler(
      const G2C_ForcedDialogueCompleteStepAck& packet) override;
  void OnGuideFinished(int scene, int step) override;
  void SkipForceDialogue(eFORCED_DIALOGUE_TYPE type) override;
  void OnDialogueTalkFinished(int scene);

 private:
  EquipmentUpgradeHost* mHost = nullptr;
};
