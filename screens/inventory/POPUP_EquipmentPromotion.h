#pragma once
// POPUP_EquipmentPromotion: one individual piece at its maximum upgrade turned into what its row's
// promotion names, for the promotion's cost and up to two further materials. The piece itself is
// the first material; the popup closes with button 1 after the promotion was presented.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIWidget.h"
#include "net/messages/CS_EquipmentExpandData.h"
#include "net/messages/CS_RewardData.h"
#include "net/messages/Enums.h"
#include "ui/PopupBase.h"
#include "ui/PopupProperty.h"

class EquipmentInfo;
struct G2C_EquipmentPromotionAck;

class PopupEquipmentPromotionProperty : public PopupProperty {
 public:
  int32_t m_ExpandIDN = 0;
  int32_t m_CardIDN = 0;
  eEQUIP_SOCKET_TYPE m_SocketType = eEQUIP_SOCKET_TYPE::None;
};

// One material: the piece itself, or a requirement with its held and needed counts.
class UIPopupEquipmentPromotionMaterial : public engine::Behaviour {
  ENGINE_COMPONENT(UIPopupEquipmentPromotionMaterial, engine::Behaviour)

 public:
  engine::Ref<UIWidget> m_Widget;
  engine::Ref<UILabel> m_Name;
  engine::Ref<UILabel> m_Count;
  ENGINE_OPTIONAL_REFS(m_Widget, m_Name, m_Count)
  void Setup(eREWARD_TYPE type, int32_t value, int32_t count, const CS_EquipmentExpandData* base);
  void SetEmpty();
};

class POPUP_EquipmentPromotion : public PopupBase {
  ENGINE_COMPONENT(POPUP_EquipmentPromotion, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_EquipmentPromotion";

  engine::Ref<UILabel> m_Title;
  std::vector<engine::Ref<UIPopupEquipmentPromotionMaterial>> m_Materials;
  engine::Ref<UIWidget> m_CostIcon;
  engine::Ref<UILabel> m_Cost;
  ENGINE_OPTIONAL_REFS(m_Title, m_Materials, m_CostIcon, m_Cost)
  ENGINE_METHODS(OnRunPromotionClicked)

  static void OpnePopup(int32_t expandIdn, delegatePopupCallback callback);
  static void OpnePopup(int32_t cardIdn, eEQUIP_SOCKET_TYPE socket, delegatePopupCallback callback);
  // The layout position of a material (index 0 the piece) for a count of materials; -1 for none.
  static int GetMaterialByMaterialCount(int count, int index);
  // The linked group of held materials ("1_2_3", "1_3", "2", ...), empty when none is held.
  static std::string LinkGroup(bool first, bool second, bool third);

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void UnInit() override;
  void Refresh();
  void OnRunPromotionClicked();
  const EquipmentInfo* SourceInfo() const { return mSourceEquipmentInfo; }
  int32_t ExpandIDN() const;

 private:
  void Send();
  void G2C_EquipmentPromotionAckHandler(const G2C_EquipmentPromotionAck& ack);
  engine::Task PlayEquipmentPromotionEffect(std::optional<CS_RewardData> made, std::vector<CS_RewardData> rewards,
                                            std::optional<CS_RewardApplyData> apply);

  std::optional<CS_EquipmentExpandData> mEquipExpandData;
  const EquipmentInfo* mSourceEquipmentInfo = nullptr;
};

void RegisterPOPUP_EquipmentPromotionTemplate();
