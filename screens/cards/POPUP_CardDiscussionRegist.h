#pragma once
// POPUP_CardDiscussionRegist: the editor of the player's comment on a card's board: the text (at
// most the board's length) and up to five stars. Confirming hands both to the board, which checks
// them, asks before a text replaces an older one, and sends; a stored write closes the editor.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISpriteMulti.h"
#include "framework/media/tween/FlitterMiniContainer.h"
#include "screens/cards/CardDiscussionBoard.h"
#include "ui/PopupBase.h"
#include "ui/PopupProperty.h"
#include "ui/UIDragSelectObject.h"

class POPUP_CardDiscussionRegist : public PopupBase {
  ENGINE_COMPONENT(POPUP_CardDiscussionRegist, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_CardDiscussionRegist";

  // The sequence that shakes the input field when its text is refused.
  static constexpr const char* kRefusedAnim = "No";

  engine::Ref<UIInput> m_DiscussionInput;
  engine::Ref<UILabel> m_MaxCharText;
  engine::Ref<FlitterMiniContainer> m_DiscussionInputAnim;
  std::vector<engine::Ref<UIDragSelectObject>> m_ScoreStars;
  ENGINE_REFS(m_DiscussionInput)
  ENGINE_OPTIONAL_REFS(m_MaxCharText, m_DiscussionInputAnim, m_ScoreStars)
  ENGINE_METHODS(OnOkClicked, OnEditClicked, OnTooltipBtnClick)

  // The board outlives the editor (the editor opens over it); the own comment or none.
  static void OpenPopup(std::weak_ptr<CardDiscussionBoard> board,
                        const std::optional<CardDiscussion::CD_CardDiscussion>& mine);

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void HandleBackKeyClicked() override { Close(); }

  // With ScoreMinZero stars toggle and a drag carries the first touched star's new state over the
  // others; without it only a click counts and lights the stars up to it.
  void OnScoreStarDragHandler(UIDragSelectObject& cell, UIDragSelectObject::eDragType type);
  int Stars() const;
  void OnOkClicked();
  // Focuses the field, which opens the keyboard.
  void OnEditClicked();
  void OnTooltipBtnClick();
  // The board stored the write.
  void OnWritten();

 private:
  std::weak_ptr<CardDiscussionBoard> mBoard;
  std::string mPreviousText;
  int tmp_first_select_is_select = -1;
};

void RegisterPOPUP_CardDiscussionRegistTemplate();
