/*
 * Declares a component whose visible state is the alpha of m_Panel: SetShow writes it and IsShow
 * reads it back. Init creates the cards, Setup fills them for one room and shows the panel, and
 * UnInit returns them.
 */
#pragma once
// UIRaid_OtherUserCardsInfo: the pop-over beside a listed room in the raid lobby showing its
// members' cards and names; the card-limit mark is greyed when the room has no card-level rule.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"
#include "net/messages/CS_RaidPlayerListShort.h"
#include "net/messages/Enums.h"
#include "ui/UIDisable.h"
#include "ui/UI_CardSmall.h"

class UIRaid_OtherUserCardsInfo : public engine::Behaviour {
  ENGINE_COMPONENT(UIRaid_OtherUserCardsInfo, engine::Behaviour)

 public:
  engine::Ref<UIPanel> m_Panel;
  engine::Ref<UIWidget> m_Frame;
  std::vector<engine::Ref<engine::GameObject>> m_CardParents;
  // Matched to the cards by index, so label i names the member on card i; cards beyond the last
  // label go unnamed.
  std::vector<engine::Ref<UILabel>> m_NickNames;
  engine::Ref<UILabel> m_UserName;
  engine::Ref<UIDisable> m_CardLimit;
  ENGINE_REFS(m_Panel, m_Frame, m_CardParents, m_NickNames, m_UserName, m_CardLimit)
  ENGINE_OPTIONAL_REFS(mUICards)
  ENGINE_METHODS(OnCloseClicked)

  void Init(int depth, int label_depth);
  void UnInit();
  void Setup(const std::string& title,
             const std::optional<std::vector<CS_RaidPlayerListShort>>& members, float x, float y,
             float z, eRAID_ROOM_OPTION_FLAG options);
  void SetShow(bool show);
  // SetShow(false) leaves the object active, so the alpha test is what tells a closed pop-over
  // from an open one.
  bool IsShow() const { return m_Panel && m_Panel->alpha() > 0.0f && gameObject().activeSelf(); }
  void OnCloseClicked() { SetShow(false); }
  const std::vector<engine::Ref<UI_CardSmall>>& Cards() const { return mUICards; }

 private:
  // Filled by Init in the order of m_CardParents; being non-empty also marks that Init has run.
  std::vector<engine::Ref<UI_CardSmall>> mUICards;
};
