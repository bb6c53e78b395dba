#pragma once
// UIPopupRaidPortalContent: one portal of the content portal popup: banner, name, description, an
// alarm mark, a tag, and for a portal the player cannot enter the locked or closed overlay with
// its reason. Rows are recycled as the list scrolls, so every set-up writes every part.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/URLData.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "kvl/data/DateTime.h"
#include "net/messages/CS_PortalData.h"
#include "net/messages/Enums.h"
#include "ui/UIDisable.h"

class POPUP_RaidPortal;

class UIPopupRaidPortalContent : public engine::Component {
  ENGINE_COMPONENT(UIPopupRaidPortalContent, engine::Component)

 public:
  engine::Ref<UILabel> m_PortalName;
  engine::Ref<engine::GameObject> m_Alarm;
  engine::Ref<WQYarrow_ImageLoader> m_PortalImage;
  engine::Ref<engine::GameObject> m_TagFlag;
  engine::Ref<UILabel> m_TagFlagText;
  engine::Ref<engine::GameObject> m_DisablePortal;
  engine::Ref<UILabel> m_DisableText;
  engine::Ref<engine::GameObject> m_DescriptionBackGround;
  engine::Ref<UILabel> m_Description;
  engine::Ref<UIDisable> m_EnterButtonDisable;
  engine::Ref<UIButton> m_EnterButton;
  ENGINE_REFS(m_PortalName, m_Alarm, m_TagFlag, m_TagFlagText, m_DisablePortal, m_DisableText,
              m_Description, m_EnterButton)
  ENGINE_OPTIONAL_REFS(m_PortalImage, m_DescriptionBackGround, m_EnterButtonDisable)
  ENGINE_METHODS(OnEnterClicked)

  // What the popup works out for a portal before its row shows it.
  struct Access {
    bool locked = false;
    int32_t lockValue = 0;  // the unlock level, floor or required dungeon the lock text names
    bool alarm = false;
  };
  // The lock and alarm of a content from the player models.
  static Access AccessOf(ePORTAL_CONTENS content);
  // Open: `is_open` and, with a time window, begin <= now < end.
  static bool IsOpenAt(const CS_PortalData& portal, KVL::DateTime now);
  // The overlay text of a portal that is open but locked; empty for contents without a lock text.
  static std::string LockedText(ePORTAL_CONTENS content, int32_t lock_value);

  // The popup that lists the row: its family picks the banner.
  void Init(POPUP_RaidPortal& parent);
  POPUP_RaidPortal* Parent() const;
  void Setup(const CS_PortalData& portal, Access access, KVL::DateTime now);
  ePORTAL_CONTENS ContentType() const { return mContentType; }
  bool Enterable() const { return mEnterable; }

  // Hands the choice to the model that owns the content.
  void OnEnterClicked();

 private:
  engine::Ref<POPUP_RaidPortal> mParent;
  ePORTAL_CONTENS mContentType = ePORTAL_CONTENS::None;
  bool mEnterable = false;
};

namespace raid_portal {

// The portals a family lists, from its owner's portal list. Raids leave out the portals whose time
// window has ended and the crack boss unless it is always shown or the account has it opened;
// the other families list theirs as they are.
std::vector<CS_PortalData> PortalsOf(ePORTAL_TYPE family, KVL::DateTime now);
// The popup's title key of a family.
std::string TitleKey(ePORTAL_TYPE family);

}  // namespace raid_portal
