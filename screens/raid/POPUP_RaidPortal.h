#pragma once
// POPUP_RaidPortal: the portal through which the player picks one content of a family (raids,
// soul towers, dungeons, the arena family, duel 2 with the training centre and dispatch). The
// family's model holds the server's portal list; a row's enter button hands the choice back to it.
#include <memory>
#include <vector>

#include "base/URLData.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "net/messages/CS_PortalData.h"
#include "screens/dialogue/PortalGuideRows.h"
#include "ui/PopupBase.h"
#include "ui/UIDraggablePanel2.h"

class PopupPortalProperty : public PopupProperty {
 public:
  static constexpr const char* kPopupName = "POPUP_RaidPortal";
  PopupPortalProperty() { m_PopupName = kPopupName; }
  ePORTAL_TYPE m_PortalType = ePORTAL_TYPE::None;
};

class POPUP_RaidPortal : public PopupBase, public PortalGuideRows {
  ENGINE_COMPONENT(POPUP_RaidPortal, PopupBase)

 public:
  engine::Ref<UILabel> m_Title;
  engine::Ref<UIDraggablePanel2> m_RaidPortalScrollView;
  ENGINE_REFS(m_Title, m_RaidPortalScrollView)

  // Opens the family's portal over a dimmed screen (alpha 0.8).
  static void OpenPopup(ePORTAL_TYPE type, delegatePopupCallback closed = nullptr);

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void Begin() override;
  void UnInit() override;

  ePORTAL_TYPE PortalType() const override { return mPortalType; }
  Row PortalRow(int index) const override;
  const std::vector<CS_PortalData>& Portals() const { return mPortalList; }

 private:
  std::vector<CS_PortalData> mPortalList;
  ePORTAL_TYPE mPortalType = ePORTAL_TYPE::None;
};

void RegisterPOPUP_RaidPortalTemplate();
