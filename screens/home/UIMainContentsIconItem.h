#pragma once
// UIMainContentsIconItem: a content entrance standing on the home page's lobby background: its
// sprite, its name in a frame, its alarm dot (none while the content is locked or announced) and
// up to two unlock dots for contents that open inside it. A row of the main-contents icon table
// places it.
#include <array>
#include <string>
#include <string_view>

#include "data/MainContentsIconInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

class PAGE_Main;
class UISimpleIconAlarm;

class UIMainContentsIconItem : public engine::Behaviour {
  ENGINE_COMPONENT(UIMainContentsIconItem, engine::Behaviour)

 public:
  engine::Ref<UISprite> m_IconSprite;
  engine::Ref<UISprite> m_TextFrame;
  engine::Ref<UILabel> m_Text;
  int m_TextFrameMargin = 120;
  int m_IconScale = 2;
  engine::Ref<UISimpleIconAlarm> m_SimpleIcon;
  std::array<engine::Ref<UISimpleIconAlarm>, 2> m_UnlockIcon;
  ENGINE_REFS(m_IconSprite, m_TextFrame, m_Text, m_SimpleIcon)
  ENGINE_OPTIONAL_REFS(m_UnlockIcon, mMainPage)
  ENGINE_METHODS(OnIconClicked)

  // The content names and unlock dots by type.
  struct Names {
    std::string content;
    std::string unlock0;
    std::string unlock1;
  };
  static Names NamesOf(eMainContentsType type);

  eMainContentsType ContentsType() const { return mContentType; }
  void Setup(PAGE_Main* mainPage, const MainContentsIconInfo& iconInfo);
  void ShowText(bool show) { m_TextFrame->set_alpha(show ? 1.0f : 0.0f); }
  void OnIconClicked();
  void OnTextUpdated();

 protected:
  void Awake() override;

 private:
  engine::Ref<PAGE_Main> mMainPage;
  eMainContentsType mContentType = eMainContentsType::None;
};
