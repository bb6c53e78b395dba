#pragma once
// POPUP_CardDiscussion: the comment board of one card (CardDiscussionBoard does the requests): the
// card, its average score in five stars, the rows (best ones with their mark), "get more", the
// order button and the write button. It asks the game server for the board's configuration when
// it begins. Players' texts, comments and nicknames alike, show as plain text.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteMulti.h"
#include "engine/ui/UITable.h"
#include "screens/cards/CardDiscussionBoard.h"
#include "ui/PopupBase.h"
#include "ui/PopupProperty.h"
#include "ui/UIDisable.h"
#include "ui/UIDraggablePanel2.h"
#include "ui/UI_CardSmall.h"

class POPUP_CardDiscussion;

class UIPopupCardDiscussionContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIPopupCardDiscussionContent, engine::Behaviour)

 public:
  engine::Ref<UISpriteMulti> m_Frame;
  engine::Ref<UISpriteMulti> m_BestMark;
  engine::Ref<UILabel> m_Nickname;
  engine::Ref<UILabel> m_Comment;
  engine::Ref<UISpriteMulti> m_RecommendMark;
  engine::Ref<UILabel> m_RecommendCount;
  engine::Ref<UISprite> m_DisableDeleteButton;
  // Widgets anchored to the texts: they follow once the texts are laid out.
  std::vector<engine::Ref<UIRect>> m_UpdateAnchors;
  ENGINE_REFS(m_Nickname, m_Comment)
  ENGINE_OPTIONAL_REFS(m_Frame, m_BestMark, m_RecommendMark, m_RecommendCount,
                       m_DisableDeleteButton, m_UpdateAnchors)
  ENGINE_METHODS(OnRecommendClicked, OnDeleteClicked)

  void Init(POPUP_CardDiscussion& popup) { mPopupCardDiscussion = &popup; }
  void Setup(const CardDiscussion::CD_CardDiscussion& discussion, bool is_best, bool mine);
  void UpdateRecommend(bool is_recommend, int32_t recommend_count);
  void OnRecommendClicked();
  void OnDeleteClicked();
  int32_t DiscussionIDX() const { return mDiscussionIDX; }

 private:
  POPUP_CardDiscussion* mPopupCardDiscussion = nullptr;  // the owner
  int32_t mDiscussionIDX = 0;
  bool mMine = false;
};

class POPUP_CardDiscussion : public PopupBase {
  ENGINE_COMPONENT(POPUP_CardDiscussion, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_CardDiscussion";

  engine::Ref<UILabel> m_Title;
  engine::Ref<UILabel> m_CardName;
  engine::Ref<engine::GameObject> m_CardParent;
  std::vector<engine::Ref<UISpriteMulti>> m_CardScoreStar;
  engine::Ref<UILabel> m_ScoreText;
  engine::Ref<UITable> m_ScoreTable;
  engine::Ref<UITable> m_RegistTextTable;
  engine::Ref<UILabel> m_RegistLabel;
  engine::Ref<UILabel> m_NotExistDiscussiontLabel;
  engine::Ref<UIDraggablePanel2> m_Scroll;
  engine::Ref<UIDisable> m_GetMoreButton;
  engine::Ref<UILabel> m_GetMoreLabel;
  engine::Ref<UILabel> m_OrderLabel;
  ENGINE_REFS(m_Scroll, m_NotExistDiscussiontLabel)
  ENGINE_OPTIONAL_REFS(m_Title, m_CardName, m_CardParent, m_CardScoreStar, m_ScoreText,
                       m_ScoreTable, m_RegistTextTable, m_RegistLabel, m_GetMoreButton,
                       m_GetMoreLabel, m_OrderLabel, mCardSmall)
  ENGINE_METHODS(OnOderByClicked, OnRegistrationClicked, OnGetMoreCommentClicked)

  static void OpenPopup(int32_t card_idn);

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void Begin() override;
  void UnInit() override;
  void HandleBackKeyClicked() override { Close(); }

  void Reload();
  // A service error's text as a toast: the code's own text, else the message; empty shows nothing.
  static void ShowErrorMsg(int32_t error_code, const std::string& error_msg) {
    CardDiscussionBoard::ShowErrorMsg(error_code, error_msg);
  }
  void OnOderByClicked();
  void OnRegistrationClicked();
  void OnGetMoreCommentClicked();
  void OnRecommendClicked(int32_t discussion_idx);
  void OnDeleteClicked(int32_t discussion_idx);

  CardDiscussionBoard* Board() const { return mBoard.get(); }

 private:
  void Redraw();
  void UpdateScore(double score);

  int32_t mCardIDN = 0;
  bool mAnswered = false;                       // a list answer has come
  std::shared_ptr<CardDiscussionBoard> mBoard;  // made at Init (a template holds none)
  engine::Ref<UI_CardSmall> mCardSmall;
};

void RegisterPOPUP_CardDiscussionTemplate();
