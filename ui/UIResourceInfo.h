#pragma once
// UIResourceInfo: one socket line of an equipment screen: the resource's icon and what it does in
// that socket (its function as a touchable tag), or the empty socket.
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "net/messages/Enums.h"
#include "ui/UIIcon.h"

class EquipmentInfo;

class UIResourceInfo : public engine::Behaviour {
  ENGINE_COMPONENT(UIResourceInfo, engine::Behaviour)

 public:
  engine::Ref<UIIcon> m_SocketIcon;
  engine::Ref<UILabel> m_SocketDescription;
  ENGINE_REFS(m_SocketIcon, m_SocketDescription)

  // Shows the line; none: the empty socket.
  void Setup(eEQUIP_SOCKET_TYPE socket, const EquipmentInfo* resource);
  void Hide();
};
