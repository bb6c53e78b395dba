/*
 * Shows the comment board of one card: its comments, the star score, the sort order and the
 * buttons to write, recommend, delete and load more. The popup holds no comments itself. It asks a
 * CardDiscussionBoard to act, and the board reports back through the callbacks set up in Init,
 * which redraw the list or update a single row. Opening passes the card id in a property record,
 * Init builds the board and the list, and Begin sends the first request and loads the board when
 * the answer arrives. Since answers can come after the popup has gone, callbacks check a ref to it
 * before use. The template builder at the end creates the widgets and ties buttons to methods by
 * name.
 */
#include "screens/cards/POPUP_CardDiscussion.h"

#include <algorithm>
#include <string>

#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "engine/assets/TemplateRegistry.h"
#include "net/messages/CardMessages.h"
#include "player/PlayerCardDiscussion.h"
#include "player/PlayerData.h"
#include "player/PlayerNetwork.h"
#include "screens/cards/POPUP_CardDiscussionRegist.h"
#include "ui/ListTemplateParts.h"
#include "ui/POPUP_Message.h"
#include "ui/PopupManager.h"
#include "ui/PrefabManager.h"
#include "ui/SoundPort.h"
#include "ui/SpriteStates.h"
#include "ui/TemplateParts.h"
#include "ui/Tooltip_Card.h"

using namespace CardDiscussion;

namespace {

// Carries the card id from OpenPopup through the popup manager to Init, which reads it back with
// PropertyAs.
class PopupCardDiscussionProperty : public PopupProperty {
 public:
  int32_t m_CardIDN = 0;
};

// The number in this text comes from PlayerCardDiscussion, so the label is set once in Init and
// again when the answer in Begin has arrived.
std::string GetMoreText() {
  return GlobalData::GetLocalizeText("POPUP_CardDiscussion_GetMoreComment",
                                     PlayerCardDiscussion::Instance().GetDiscussionCountAtTime());
}

}  // namespace

// ---- a row

void UIPopupCardDiscussionContent::Setup(const CD_CardDiscussion& discussion, bool is_best,
                                         bool mine) {
  // Rows are reused for other comments as the list scrolls, so Setup has to set each part both
  // ways. The id is kept because the button handlers have nothing else to name the comment by.
  mDiscussionIDX = discussion.CommentIdx;
  if (m_Frame) m_Frame->set_activeIndex(is_best ? 1 : 0);
  if (m_BestMark) m_BestMark->set_activeIndex(is_best ? 1 : 0);
  m_Nickname->set_text(GlobalData::GetLocalizeText(
      mine ? "POPUP_CardDiscussion_NicknameMine" : "POPUP_CardDiscussion_NicknameOther",
      discussion.AccountLevel, AsPlainText(discussion.Nickname)));
  // The order counts: the pre tags go first, then the word filter sees the bare text, and only its
  // result is turned into plain text for the label, which would otherwise read bracketed parts as
  // markup.
  const std::string filtered =
      PlayerData::Instance().FilteredReplaceMessage(StripPreTags(discussion.Comment));
  m_Comment->set_text(AsPlainText(filtered));
  // The label grows with its text and the frame's lower edge is anchored to it. The text has to be
  // measured before the anchors are updated, or the frame would keep the height of the row's
  // previous comment.
  m_Comment->ProcessText();
  for (engine::Ref<UIRect>& rect : m_UpdateAnchors) {
    if (rect) rect->UpdateAnchors();
  }
  // Set before UpdateRecommend, which reads it to decide about the mark.
  mMine = mine;
  UpdateRecommend(discussion.IsRecommend, discussion.RecommendCount);
  // The button is hidden by its alpha and not switched off, and the popup's OnDeleteClicked checks
  // the owner again before it asks.
  if (m_DisableDeleteButton) m_DisableDeleteButton->set_alpha(mine ? 1.0f : 0.0f);
}

// Called from Setup and also directly when a recommendation is answered, so a single row can
// change without a refresh of the list.
void UIPopupCardDiscussionContent::UpdateRecommend(bool is_recommend, int32_t recommend_count) {
  // The mark is the player's own recommendation, which an own comment cannot have.
  if (m_RecommendMark) m_RecommendMark->set_activeIndex(!mMine && is_recommend ? 1 : 0);
  if (m_RecommendCount) m_RecommendCount->set_text(std::to_string(recommend_count));
}

void UIPopupCardDiscussionContent::OnRecommendClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  // The row only passes its comment id on. The popup it belongs to is set when the list creates
  // the row, through content->Init.
  if (mPopupCardDiscussion != nullptr) mPopupCardDiscussion->OnRecommendClicked(mDiscussionIDX);
}

void UIPopupCardDiscussionContent::OnDeleteClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (mPopupCardDiscussion != nullptr) mPopupCardDiscussion->OnDeleteClicked(mDiscussionIDX);
}

// ---- the popup

void POPUP_CardDiscussion::OpenPopup(int32_t card_idn) {
  // Does nothing when there is no popup manager. Otherwise the manager takes over the record and
  // creates the popup.
  PopupManager* popups = PopupManager::Instance();
  if (popups == nullptr) return;
  auto record = std::make_unique<PopupCardDiscussionProperty>();
  record->m_PopupName = kPopupName;
  record->m_CardIDN = card_idn;
  popups->OpenPopup(std::move(record));
}

// Prepares everything that needs no server data. The board has to exist before the list is set up
// to read from it, and the labels show loading and a score of 0 until the first answer.
void POPUP_CardDiscussion::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  PopupBase::Init(addedPanelDepth, std::move(property));
  if (const auto* record = PropertyAs<PopupCardDiscussionProperty>()) mCardIDN = record->m_CardIDN;
  // The callbacks capture this ref and not a bare pointer. It turns false once the popup is gone,
  // so a late answer finds nothing to redraw.
  engine::Ref<POPUP_CardDiscussion> self(this);
  CardDiscussionBoard::View view;
  view.redraw = [self] {
    if (!self) return;
    // Set before Redraw, which otherwise would leave the loading text standing even when the board
    // turned out to be empty.
    self->mAnswered = true;
    self->Redraw();
  };
  view.recommended = [self](int32_t comment_idx, bool is_recommend, int32_t count) {
    if (!self) return;
    // Finds the rows showing this comment and changes just their mark and count, which keeps the
    // scroll position. A comment without a row at the moment needs nothing here.
    std::vector<UIPopupCardDiscussionContent*> rows;
    self->m_Scroll->gameObject().GetComponentsInChildren(rows);
    for (UIPopupCardDiscussionContent* row : rows) {
      if (row->DiscussionIDX() == comment_idx) row->UpdateRecommend(is_recommend, count);
    }
  };
  view.open_editor = [self](const std::optional<CD_CardDiscussion>& mine) {
    // The editor receives the shared board, so what is written there goes through the same board
    // that fills this list.
    if (self) POPUP_CardDiscussionRegist::OpenPopup(self->mBoard, mine);
  };
  view.written = [] {
    // The board does not know the editor, so it is looked up as the current popup. If another
    // popup is on top, or none, the notice is dropped.
    PopupManager* popups = PopupManager::Instance();
    if (auto* editor =
            popups ? dynamic_cast<POPUP_CardDiscussionRegist*>(popups->CurrentPopup()) : nullptr) {
      editor->OnWritten();
    }
  };
  mBoard = std::make_shared<CardDiscussionBoard>(mCardIDN, std::move(view));
  // The list starts with 0 rows. The first callback gives newly made rows their popup, the second
  // has nothing to do, and the third fills rows with the entries at their index.
  m_Scroll->Init<UIPopupCardDiscussionContent>(
      0,
      [this](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* content = row->ItemComponent<UIPopupCardDiscussionContent>())
            content->Init(*this);
        }
      },
      [](UIDraggablePanel2::Rows) {},
      [this](UIDraggablePanel2::Rows rows) {
        const auto& entries = mBoard->Entries();
        for (DP2ListItemBase* row : rows) {
          // Only rows marked for a refresh are filled, and the mark is cleared once that is done.
          // A row whose index lies outside the entries, as after the list has shrunk, is skipped
          // and stays marked.
          if (!row->NeedRefresh) continue;
          const int i = row->Index();
          auto* content = row->ItemComponent<UIPopupCardDiscussionContent>();
          if (content == nullptr || i < 0 || i >= static_cast<int>(entries.size())) continue;
          const auto& entry = entries[static_cast<size_t>(i)];
          // Named by the entry's place, four digits at least, so the rows sort in list order.
          std::string name = std::to_string(i);
          // Entry 7 becomes "0007" and entry 12 "0012", while 12345 is left as it is. Unpadded,
          // "10" would sort before "9".
          if (name.size() < 4) name.insert(0, 4 - name.size(), '0');
          content->gameObject().set_name(name);
          content->Setup(entry.m_Discussion, entry.m_IsBest, mBoard->IsMine(entry.m_Discussion));
          row->NeedRefresh = false;
        }
      });
  if (m_Title) m_Title->set_text(GlobalData::GetLocalizeText("POPUP_CardDiscussion_Title"));
  if (m_CardName) m_CardName->set_text(Tooltip_Card::GetName(mCardIDN, false));
  if (PrefabManager* prefabs = PrefabManager::Instance(); prefabs != nullptr && m_CardParent) {
    // The small card comes from the prefab manager and is handed back in UnInit. It is for show
    // only, so its click is turned off.
    mCardSmall = prefabs->GetUI<UI_CardSmall>("UI_CardSmall", m_CardParent.get());
    if (mCardSmall) {
      mCardSmall->AddWidgetsDepth(10, 50);
      mCardSmall->ClickEnable(false, nullptr);
      mCardSmall->Setup(mCardIDN);
    }
  }
  UpdateScore(0.0);
  if (m_RegistLabel)
    m_RegistLabel->set_text(GlobalData::GetLocalizeText("POPUP_CardDiscussion_Regist"));
  if (m_RegistTextTable) m_RegistTextTable->Reposition();
  if (m_GetMoreButton) m_GetMoreButton->SetDisable(false);
  m_NotExistDiscussiontLabel->set_text(GlobalData::GetLocalizeText("POPUP_CardDiscussion_Loading"));
  if (m_GetMoreLabel) m_GetMoreLabel->set_text(GetMoreText());
}

// Asks the server for the discussion data with input locked, and loads the board only after the
// answer. The lock must be lifted on both ways out, answered or not sent.
void POPUP_CardDiscussion::Begin() {
  PopupBase::Begin();
  if (m_OrderLabel)
    m_OrderLabel->set_text(GlobalData::GetLocalizeText("POPUP_CardDiscussion_OrderByNew"));
  if (GameMain* main = GameMain::Instance()) main->LockInput(true, false);
  C2G_CardDiscussion request;
  request.need_carddiscussion_forced = false;
  engine::Ref<POPUP_CardDiscussion> self(this);
  const bool sent = PlayerNetwork::SendAwaited<C2G_CardDiscussion, G2C_CardDiscussionAck>(
      request, [self](const G2C_CardDiscussionAck&) {
        // Unlocks before looking at the popup, because the lock belongs to the whole game: if the
        // popup has closed in the meantime, input still has to come back.
        if (GameMain* main = GameMain::Instance()) main->UnlockInput();
        if (!self) return;
        if (self->m_GetMoreLabel) self->m_GetMoreLabel->set_text(GetMoreText());
        self->Reload();
      });
  // With nothing sent there is no answer to wait for, so the lock taken above is lifted here.
  if (!sent) {
    if (GameMain* main = GameMain::Instance()) main->UnlockInput();
  }
}

void POPUP_CardDiscussion::UnInit() {
  // Only this board's web requests end with it.
  mBoard.reset();
  // The board is already gone at this point, and Redraw and the delete question test mBoard for
  // that reason. The rows and the borrowed card are given back before the base class finishes.
  m_Scroll->ItemDestroy();
  if (PrefabManager* prefabs = PrefabManager::Instance()) prefabs->ReleaseUI(mCardSmall.get());
  mCardSmall = nullptr;
  PopupBase::UnInit();
}

// Starts the list over from its first entry. The count used here is what the board holds right
// after the call; entries that arrive later come in through the redraw callback.
void POPUP_CardDiscussion::Reload() {
  if (m_GetMoreButton) m_GetMoreButton->SetDisable(false);
  m_Scroll->ForceHeadIndexMove(0);
  mBoard->Reload();
  m_Scroll->Refresh(static_cast<int>(mBoard->Entries().size()));
}

// Brings the whole popup in line with the board: empty text, rows, score, the more button and the
// order label. A released board is passed over.
void POPUP_CardDiscussion::Redraw() {
  if (!mBoard) return;
  const auto& entries = mBoard->Entries();
  // Until the first answer the label says the board is loading.
  if (mAnswered) {
    m_NotExistDiscussiontLabel->set_text(
        entries.empty() ? GlobalData::GetLocalizeText("POPUP_CardDiscussion_NotExistData")
                        : std::string());
  }
  m_Scroll->Refresh(static_cast<int>(entries.size()));
  UpdateScore(mBoard->TotalScore());
  if (m_GetMoreButton) m_GetMoreButton->SetDisable(!mBoard->GetMoreEnabled());
  if (m_OrderLabel) {
    m_OrderLabel->set_text(
        GlobalData::GetLocalizeText(mBoard->Order() == eCARD_DISCUSSION_ORDER_TYPE::Recommend
                                        ? "POPUP_CardDiscussion_OrderByRecommend"
                                        : "POPUP_CardDiscussion_OrderByNew"));
  }
}

// Star k lights from a score of k + 1 upwards, with no half stars: 3.7 lights three, and 0 lights
// none. The number beside them shows the score itself.
void POPUP_CardDiscussion::UpdateScore(double score) {
  for (size_t k = 0; k < m_CardScoreStar.size(); ++k) {
    if (m_CardScoreStar[k])
      m_CardScoreStar[k]->set_activeIndex(score >= static_cast<double>(k + 1) ? 1 : 0);
  }
  if (m_ScoreText)
    m_ScoreText->set_text(GlobalData::GetLocalizeText("POPUP_CardDiscussion_ScoreValueText",
                                                      static_cast<float>(score)));
  // The score label changes its width with its text, so the table is laid out again after the text
  // is set.
  if (m_ScoreTable) m_ScoreTable->Reposition();
}

void POPUP_CardDiscussion::OnOderByClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  // While the board waits for an answer the click only makes its sound, so the order cannot change
  // under a request already on its way.
  if (mBoard->Pending()) return;
  m_Scroll->ForceHeadIndexMove(0);
  mBoard->ChangeOrder();
  m_Scroll->Refresh(static_cast<int>(mBoard->Entries().size()));
  // Read after ChangeOrder, so the label names the new order straight away and does not wait for
  // the board's redraw.
  if (m_OrderLabel) {
    m_OrderLabel->set_text(
        GlobalData::GetLocalizeText(mBoard->Order() == eCARD_DISCUSSION_ORDER_TYPE::Recommend
                                        ? "POPUP_CardDiscussion_OrderByRecommend"
                                        : "POPUP_CardDiscussion_OrderByNew"));
  }
}

void POPUP_CardDiscussion::OnRegistrationClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  // The editor of the board's own comment opens from the board's answer.
  mBoard->OpenEditor();
}

void POPUP_CardDiscussion::OnGetMoreCommentClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  // Asks the board itself and does not rely on the button's disabled look alone.
  if (mBoard->GetMoreEnabled()) mBoard->GetMore();
}

void POPUP_CardDiscussion::OnRecommendClicked(int32_t discussion_idx) {
  mBoard->Recommend(discussion_idx);
}

void POPUP_CardDiscussion::OnDeleteClicked(int32_t discussion_idx) {
  const auto& entries = mBoard->Entries();
  // Looks for an entry that has this id and belongs to the player. A hidden delete button, or a
  // comment that has left the list, ends here without a question.
  const bool mine = std::any_of(
      entries.begin(), entries.end(), [&](const CardDiscussionBoard::DiscussionContainer& e) {
        return e.m_Discussion.CommentIdx == discussion_idx && mBoard->IsMine(e.m_Discussion);
      });
  if (!mine) return;
  engine::Ref<POPUP_CardDiscussion> self(this);
  // The question stays open while other things happen, so both the popup and its board are checked
  // again when the answer comes. Only button 1 deletes; 0 is cancel.
  POPUP_Message::OpenPopup(GlobalData::GetLocalizeText("POPUP_CardDiscussion_WantDelete"),
                           {PopupMessageButton(0, "POPUP_Cancel", true),
                            PopupMessageButton(1, "POPUP_CardDiscussion_Delete", true)},
                           [self, discussion_idx](int btn_id, const ValueArray&) {
                             if (self && btn_id == 1 && self->mBoard)
                               self->mBoard->Delete(discussion_idx);
                           });
}

// ---- the template

namespace {

using namespace template_parts;

// Creates the node tree once as a template and points the popup's and the row's members at its
// widgets. Code above treats several of them as optional, but the scroll list, the empty label,
// the nickname and the comment are used without a check and must be set here.
void BuildCardDiscussion(engine::TemplateBuilder& b) {
  auto [popup, frame] =
      PopupRoot<POPUP_CardDiscussion>(b, POPUP_CardDiscussion::kPopupName, 1000, 860);
  popup.m_Title = &Widget<UILabel>(Child(frame, "Title", {0, 390, 0}), 400, 40, 3);
  popup.m_CardName = &Widget<UILabel>(Child(frame, "CardName", {-200, 320, 0}), 300, 30, 3);
  engine::TemplateNode card = Child(frame, "Card", {-400, 300, 0});
  Widget<UIWidget>(card, 120, 140, 2);
  popup.m_CardParent = &card.object();
  // The stars, then the score text, in one row.
  engine::TemplateNode score = Child(frame, "ScoreTable", {60, 320, 0});
  UITable& score_table = score.Add<UITable>();
  score_table.columns = 0;
  popup.m_ScoreTable = &score_table;
  for (int k = 0; k < 5; ++k) {
    // The leading number follows the place in the row: 0_Star1 to 4_Star5, then 5_Score.
    engine::TemplateNode star = Child(score, std::to_string(k) + "_Star" + std::to_string(k + 1));
    Widget<UISprite>(star, 40, 40, 3);
    // The order of the sprite names matters, since UpdateScore picks index 0 for off and 1 for on.
    // The best mark, the frame and the recommend button below follow the same rule.
    popup.m_CardScoreStar.emplace_back(
        &template_parts::SpriteStates(star, {"icon_star_off", "icon_star_on"}));
  }
  popup.m_ScoreText = &Widget<UILabel>(Child(score, "5_Score"), 100, 30, 3);
  popup.m_ScoreText->set_overflowMethod(UILabel::Overflow::ResizeFreely);
  popup.m_NotExistDiscussiontLabel = &Widget<UILabel>(Child(frame, "Empty", {0, 0, 0}), 500, 40, 3);
  engine::TemplateNode scroll = Child(frame, "Scroll", {0, -20, 0});
  UIDraggablePanel2& drag = VerticalList(scroll, 940, 560, 940.0f, 120.0f, 1);
  engine::TemplateNode row = Child(scroll, "Row");
  Widget<UIWidget>(row, 930, 110, 3);
  UIPopupCardDiscussionContent& content = row.Add<UIPopupCardDiscussionContent>();
  engine::TemplateNode best = Child(row, "Best", {-440, 30, 0});
  Widget<UISprite>(best, 40, 40, 4);
  content.m_BestMark =
      &template_parts::SpriteStates(best, {"img_discussion_normal", "img_discussion_best"});
  content.m_Nickname = &Widget<UILabel>(Child(row, "Nickname", {-200, 30, 0}), 400, 30, 4);
  engine::TemplateNode comment_node = Child(row, "Comment", {-100, 10, 0});
  UILabel& comment = Widget<UILabel>(comment_node, 700, 30, 4);
  // With the pivot at the top, the label keeps its first line in place and grows downwards, which
  // the frame's lower edge then follows.
  comment.set_rawPivot(UIWidget::Pivot::Top);
  comment.set_overflowMethod(UILabel::Overflow::ResizeHeight);
  content.m_Comment = &comment;
  // The frame reaches down to the comment's last line.
  engine::TemplateNode frame_node = Child(row, "Frame");
  UISprite& row_frame = Widget<UISprite>(frame_node, 930, 110, 3);
  content.m_Frame = &template_parts::SpriteStates(
      frame_node, {"img_discussion_frame_normal", "img_discussion_frame_best"});
  row_frame.leftAnchor.target = &row.object().transform();
  row_frame.rightAnchor.target = &row.object().transform();
  row_frame.topAnchor.target = &row.object().transform();
  row_frame.bottomAnchor.target = &comment_node.object().transform();
  // Ten units below the comment, so the last line does not touch the border.
  row_frame.bottomAnchor.absolute = -10;
  // The anchors are worked out when the frame is enabled and not in each frame. A row that gets a
  // new comment is already enabled, which is why the frame is listed in m_UpdateAnchors for Setup
  // to update by hand.
  row_frame.updateAnchors = UIRect::AnchorUpdate::OnEnable;
  content.m_UpdateAnchors = {&row_frame};
  // Buttons find their method by this string, so renaming a handler means changing the string as
  // well. The compiler does not notice a mismatch.
  engine::TemplateNode recommend =
      ClickButton(row, "Btn_Recommend", {330, 20, 0}, 60, 60, 4, content, "OnRecommendClicked");
  content.m_RecommendMark =
      &template_parts::SpriteStates(recommend, {"btn_recommend_off", "btn_recommend_on"});
  content.m_RecommendCount = &Widget<UILabel>(Child(recommend, "Count", {0, -40, 0}), 60, 24, 5);
  engine::TemplateNode remove =
      ClickButton(row, "Btn_Delete", {420, 20, 0}, 60, 60, 4, content, "OnDeleteClicked");
  content.m_DisableDeleteButton = remove.object().GetComponent<UISprite>();
  // The list makes its rows from this one, with their members pointing to their own widgets.
  drag.TemplatePrefab = &row.object();
  popup.m_Scroll = &drag;
  engine::TemplateNode more = ClickButton(frame, "Btn_GetMore", {-250, -370, 0}, 220, 60, 3, popup,
                                          "OnGetMoreCommentClicked");
  popup.m_GetMoreButton = &more.Add<UIDisable>();
  popup.m_GetMoreLabel = &Widget<UILabel>(Child(more, "Label"), 200, 40, 4);
  engine::TemplateNode order =
      ClickButton(frame, "Btn_Order", {0, -370, 0}, 220, 60, 3, popup, "OnOderByClicked");
  popup.m_OrderLabel = &Widget<UILabel>(Child(order, "Label"), 200, 40, 4);
  engine::TemplateNode regist =
      ClickButton(frame, "Btn_Regist", {250, -370, 0}, 220, 60, 3, popup, "OnRegistrationClicked");
  engine::TemplateNode regist_texts = Child(regist, "Texts");
  UITable& regist_table = regist_texts.Add<UITable>();
  // Set up like the score table: icon and text stand side by side, and Init lays them out again
  // after the label has its localised, and so variable, width.
  regist_table.columns = 0;
  popup.m_RegistTextTable = &regist_table;
  engine::TemplateNode pen = Child(regist_texts, "0_Icon");
  Widget<UISprite>(pen, 36, 36, 4).set_spriteName("icon_write");
  UILabel& regist_label = Widget<UILabel>(Child(regist_texts, "1_Label"), 160, 40, 4);
  regist_label.set_overflowMethod(UILabel::Overflow::ResizeFreely);
  popup.m_RegistLabel = &regist_label;
}

}  // namespace

// Has to run before the popup is first opened. The path is built from kPopupName, the same name
// OpenPopup puts into its record.
void RegisterPOPUP_CardDiscussionTemplate() {
  engine::TemplateRegistry::Register(engine::PrefabPath("POPUP", POPUP_CardDiscussion::kPopupName),
                                     BuildCardDiscussion);
}
