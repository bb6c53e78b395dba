#pragma once
// UIHallOfFameGuildInfo: the small bubble a guild entry of the hall of fame opens at the touch:
// the guild's name, and a button to the guild's information page (or the player's own guild).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIWidget.h"

struct G2C_GuildShortInfoGetAck;

class UIHallOfFameGuildInfo : public engine::Behaviour {
  ENGINE_COMPONENT(UIHallOfFameGuildInfo, engine::Behaviour)

 public:
  engine::Ref<UIPanel> m_Panel;
  engine::Ref<UIWidget> m_Frame;
  engine::Ref<UILabel> m_GuildName;
  std::vector<engine::Ref<UIRect>> m_UpdatePivotList;
  ENGINE_REFS(m_Panel, m_Frame, m_GuildName)
  ENGINE_OPTIONAL_REFS(m_UpdatePivotList)
  ENGINE_METHODS(OnInfoClicked, OnCloseClicked)

  void Setup(const std::string& guild_name, int64_t guild_idx, UIWidget::Pivot pivot);
  void SetShow(bool show);
  bool IsShow() const;
  void OnInfoClicked();
  void OnCloseClicked() { SetShow(false); }
  int64_t GuildIdx() const { return mGuildIdx; }

 private:
  void OnShortInfo(const G2C_GuildShortInfoGetAck& ack);
  static void LoadInformation(int64_t guild_idx);

  int64_t mGuildIdx = 0;
};
