#pragma once
// UIED_EnterBtn: the event dungeon's entry button: the point it costs, and for a dungeon that may
// be swept the player's sweep tickets and how many entries one multiple sweep would use.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITable.h"
#include "net/messages/CS_EventDungeonData.h"
#include "ui/UIIcon.h"

class PAGE_EventDungeon;

class UIED_EnterBtn : public engine::Behaviour {
  ENGINE_COMPONENT(UIED_EnterBtn, engine::Behaviour)

 public:
  struct SweepData {
    bool m_SweepEnable = false;
    engine::Ref<UITable> m_SweepTicketTable;
    engine::Ref<UILabel> m_SweepTicketCountText;
    engine::Ref<UILabel> m_MultipleSweepText;
  };

  engine::Ref<engine::GameObject> m_Root;
  engine::Ref<UITable> m_PointArrange;
  engine::Ref<UIIcon> m_PointTypeIcon;
  engine::Ref<UILabel> m_PointText;
  SweepData m_SweepData;
  ENGINE_REFS(m_PointTypeIcon, m_PointText)
  ENGINE_OPTIONAL_REFS(m_Root, m_PointArrange, m_SweepData.m_SweepTicketTable,
                       m_SweepData.m_SweepTicketCountText, m_SweepData.m_MultipleSweepText, mPage)
  ENGINE_METHODS(OnEnterClicked, OnSweepClicked, OnMultipleSweepClicked)

  void Setup(PAGE_EventDungeon& page, const CS_EventDungeonData& data);
  // The entries a multiple sweep would use: none once the window's limit is reached, the entries
  // left today under the buffed daily maximum, and one for a dungeon without a daily maximum.
  static int32_t RemainingSweeps(const CS_EventDungeonData& data);
  void OnEnterClicked();
  void OnSweepClicked();
  void OnMultipleSweepClicked();

 private:
  engine::Ref<PAGE_EventDungeon> mPage;
};
