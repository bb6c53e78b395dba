/*
 * Holds the widget references of the friend bar and the click handlers that act on the player
 * named in its label. BuildFriendFrame creates the bar, fills the references and appends it to the
 * given frames.
 */
#pragma once
// Tooltip_Friend: the friend action bar: five buttons in a grid; the bar is 484, 628 or 776 wide
// for up to three, four or five buttons.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIWidget.h"
#include "ui/TooltipFrameBase.h"
#include "ui/UIDisable.h"

namespace engine {
class TemplateNode;
}

class Tooltip_Friend : public TooltipFrameBase {
  ENGINE_COMPONENT(Tooltip_Friend, TooltipFrameBase)

 public:
  int m_BackGround3ContentsWidth = 484;
  int m_BackGround4ContentsWidth = 628;
  int m_BackGround5ContentsWidth = 776;
  engine::Ref<UILabel> m_NickName;
  engine::Ref<UIGrid> m_ButtonGrid;
  engine::Ref<UIButton> m_ProfileBtn;
  // Sits on the same object as its button and carries the disabled state; the other buttons are
  // paired the same way.
  engine::Ref<UIDisable> m_ProfileBtnDisable;
  engine::Ref<UIButton> m_AddBtn;
  engine::Ref<UIDisable> m_AddBtnDisable;
  engine::Ref<UIButton> m_WhisperBtn;
  engine::Ref<UIDisable> m_WhisperDisable;
  engine::Ref<UIButton> m_PvPBtn;
  engine::Ref<UIDisable> m_PvPBtnDisable;
  engine::Ref<UIButton> m_BlockBtn;
  engine::Ref<UIDisable> m_BlockBtnDisable;
  // Listed as optional because BuildFriendFrame leaves it empty.
  std::vector<engine::Ref<UIWidget>> m_UpdateAnchors;

  // A new widget reference belongs in these lists, and a new handler in the method list, since the
  // builder binds handlers by name.
  ENGINE_REFS(m_NickName, m_ButtonGrid, m_ProfileBtn, m_ProfileBtnDisable, m_AddBtn,
              m_AddBtnDisable, m_WhisperBtn, m_WhisperDisable, m_PvPBtn, m_PvPBtnDisable,
              m_BlockBtn, m_BlockBtnDisable)
  ENGINE_OPTIONAL_REFS(m_UpdateAnchors)
  ENGINE_METHODS(OnClickProfile, OnClickAdd, OnClickWhisper, OnClickPvP, OnClickBlock)

  void Clear() override;
  void OnClickProfile();
  void OnClickAdd();
  void OnClickWhisper();
  void OnClickPvP();
  void OnClickBlock();

 private:
  // Empty when there is no label; the reference follows the label's text.
  const std::string& Name() const;
};

void BuildFriendFrame(const engine::TemplateNode& layer,
                      std::vector<engine::Ref<TooltipFrameBase>>& frames);
