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
#include "screens/cards/CardDiscussionBoard.h"
#include "ui/PopupBase.h"
#include "ui/PopupProperty.h"

class POPUP_CardDiscussionRegist : public PopupBase {
  ENGINE_COMPONENT(POPUP_CardDiscussionRegist, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_CardDiscussionRegist";

  engine::Ref<UIInput> m_Input;
  engine::Ref<UILabel> m_MaxChar;
  std::vector<engine::Ref<UISpriteMulti>> m_Stars;
  ENGINE_REFS(m_Input)
  ENGINE_OPTIONAL_REFS(m_MaxChar, m_Stars)
  ENGINE_METHODS(OnConfirmClicked, OnStar1, OnStar2, OnStar3, OnStar4, OnStar5)

  // The board outlives the editor (the editor opens over it); the own comment or none.
  static void OpenPopup(std::weak_ptr<CardDiscussionBoard> board,
                        const std::optional<CardDiscussion::CD_CardDiscussion>& mine);

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void HandleBackKeyClicked() override { Close(); }

  // A tap on star k (1 to 5): with ScoreMinZero it toggles (stars before it lit, after it clear),
  // else stars 1 to k are lit.
  void OnStarClicked(int k);
  int Stars() const;
  void OnConfirmClicked();
  // The board stored the write.
  void OnWritten();

  void OnStar1() { OnStarClicked(1); }
  void OnStar2() { OnStarClicked(2); }
  void OnStar3() { OnStarClicked(3); }
  void OnStar4() { OnStarClicked(4); }
  void OnStar5() { OnStarClicked(5); }

 private:
  void SetStars(int lit);

  std::weak_ptr<CardDiscussionBoard> mBoard;
  std::string mPreviousText;
};

void RegisterPOPUP_CardDiscussionRegistTemplate();
