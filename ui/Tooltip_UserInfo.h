/*
 * Declares the user card frame: references to its labels, card slots and profile button, and the
 * nickname that the button's click passes on. BuildUserInfoFrame fills the references, apart from
 * the anchor list.
 */
#pragma once
// Tooltip_UserInfo: the user card frame: its width grows with the deck (at least three card slots).
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteMulti.h"
#include "engine/ui/UIWidget.h"
#include "ui/TooltipFrameBase.h"

namespace engine {
class TemplateNode;
}

class Tooltip_UserInfo : public TooltipFrameBase {
  ENGINE_COMPONENT(Tooltip_UserInfo, TooltipFrameBase)

 public:
  // One deck card slot and its supporter mark.
  struct CardListContainer {
    engine::Ref<UIWidget> m_PositionWidget;
    engine::Ref<UISpriteMulti> m_SupportIcon;
    // Lets ENGINE_REFS reach the references inside each list entry. A reference added to this
    // struct must be visited here as well.
    void VisitRefs(engine::RefVisitor& v) {
      v.Visit("m_PositionWidget", m_PositionWidget);
      v.Visit("m_SupportIcon", m_SupportIcon);
    }
  };

  engine::Ref<UILabel> m_name;
  engine::Ref<engine::GameObject> m_smallCardPosition;
  engine::Ref<UISprite> m_smallCardFrame;
  engine::Ref<engine::GameObject> m_guildEmblemPosition;
  engine::Ref<UILabel> m_guildName;
  engine::Ref<UILabel> m_powerText;
  std::vector<CardListContainer> m_CardListContainerList;
  // Optional because the builder leaves it empty, so code that walks it must accept no entries.
  std::vector<engine::Ref<UIWidget>> m_updateAnchorsList;
  engine::Ref<UIButton> m_profileBtn;
  // Plain data outside the reference lists; OnClickProfile opens the popup with it.
  std::string mNickName;

  ENGINE_REFS(m_name, m_smallCardPosition, m_smallCardFrame, m_guildEmblemPosition, m_guildName,
              m_powerText, m_CardListContainerList, m_profileBtn)
  ENGINE_OPTIONAL_REFS(m_updateAnchorsList)
  ENGINE_METHODS(OnClickProfile)

  void Clear() override;
  void OnClickProfile();
};

void BuildUserInfoFrame(const engine::TemplateNode& layer,
                        std::vector<engine::Ref<TooltipFrameBase>>& frames);
