#pragma once
// UIHallOfFameDetail: the hall of fame's list of one category and key: a recycling list of entries
// with the player's own entry pinned above it (the list grows taller for lists without one).
// Drawing the held list's last entry asks for the next page through the scroll-end handler.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "screens/modes/HallOfFameEntry.h"
#include "screens/modes/UIHallOfFameUserInfo.h"
#include "ui/UIDraggablePanel2.h"

class UIHallOfFameDetail : public engine::Behaviour {
  ENGINE_COMPONENT(UIHallOfFameDetail, engine::Behaviour)

 public:
  engine::Ref<UIWidget> m_MyInfoRoot;
  engine::Ref<UISprite> m_myInfoBG;
  engine::Ref<UIHallOfFameUserInfo> m_myInfo;
  engine::Ref<UILabel> m_myInfoText;
  engine::Ref<UISprite> m_BackGround;
  engine::Ref<engine::GameObject> m_ParentScroll;
  engine::Ref<UIDraggablePanel2> m_scroll;
  // Background and list heights with the own entry, then without.
  int m_BackGroundHeight[2] = {553, 738};
  int m_ScrollHeight[2] = {520, 705};
  ENGINE_REFS(m_MyInfoRoot, m_myInfoBG, m_myInfo, m_myInfoText, m_BackGround, m_ParentScroll,
              m_scroll)

  void Init(std::function<void()> onScrollEnd);
  void UnInit();
  void ClearData() { mUserList.reset(); }
  void SetupUserList(eHallOfFameUI_TabFlag category, const std::string& key,
                     const std::optional<std::vector<HallOfFameEntry>>& entries, bool reset,
                     bool hasOwn, const std::optional<HallOfFameEntry>& own);
  void SetupMyInfo(eHallOfFameUI_TabFlag category, const std::string& key,
                   const std::optional<HallOfFameEntry>& own);
  void SetShowMyInfo(bool show);

  bool IsIncludeMyInfo() const { return mIsIncludeMyInfo; }
  size_t Count() const { return mUserList ? mUserList->size() : 0; }

 private:
  bool mIsIncludeMyInfo = true;
  bool mShowFace = true;
  std::optional<std::vector<HallOfFameEntry>> mUserList;
  eHallOfFameUI_TabFlag mContentsType = eHallOfFameUI_TabFlag::None;
  std::string mSubKey;
  std::function<void()> mOnScrollEnd;
};
