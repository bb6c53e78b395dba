#include "screens/cards/POPUP_CardDiscussionRegist.h"

#include <cmath>
#include <string>

#include "base/GlobalData.h"
#include "engine/assets/TemplateRegistry.h"
#include "player/PlayerCardDiscussion.h"
#include "ui/POPUP_Message.h"
#include "ui/PopupManager.h"
#include "ui/SoundPort.h"
#include "ui/TemplateParts.h"

using namespace CardDiscussion;

namespace {

class PopupCardDiscussionRegistProperty : public PopupProperty {
 public:
  std::weak_ptr<CardDiscussionBoard> board;
  std::optional<CD_CardDiscussion> mine;
};

}  // namespace

void POPUP_CardDiscussionRegist::OpenPopup(std::weak_ptr<CardDiscussionBoard> board,
                                           const std::optional<CD_CardDiscussion>& mine) {
  PopupManager* popups = PopupManager::Instance();
  if (popups == nullptr) return;
  auto record = std::make_unique<PopupCardDiscussionRegistProperty>();
  record->m_PopupName = kPopupName;
  record->board = std::move(board);
  record->mine = mine;
  popups->OpenPopup(std::move(record));
}

void POPUP_CardDiscussionRegist::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  PopupBase::Init(addedPanelDepth, std::move(property));
  const auto* record = PropertyAs<PopupCardDiscussionRegistProperty>();
  if (record == nullptr) return;
  mBoard = record->board;
  const int limit = PlayerCardDiscussion::Instance().MaxInputCharacter();
  if (m_MaxChar) m_MaxChar->set_text(GlobalData::GetLocalizeText("POPUP_CardDiscussion_RegistCommentMaxChar", limit));
  m_Input->characterLimit = limit;
  m_Input->set_defaultText(GlobalData::GetLocalizeText("POPUP_CardDiscussion_RegistCommentInputDefault"));
  mPreviousText = record->mine ? record->mine->Comment : std::string();
  m_Input->set_value(mPreviousText);
  SetStars(record->mine ? static_cast<int>(std::lround(record->mine->Score)) : 5);
}

void POPUP_CardDiscussionRegist::SetStars(int lit) {
  for (size_t k = 0; k < m_Stars.size(); ++k) {
    if (m_Stars[k]) m_Stars[k]->set_activeIndex(static_cast<int>(k) < lit ? 1 : 0);
  }
}

int POPUP_CardDiscussionRegist::Stars() const {
  int lit = 0;
  for (const auto& star : m_Stars) {
    if (star && star->activeIndex() == 1) ++lit;
  }
  return lit;
}

void POPUP_CardDiscussionRegist::OnStarClicked(int k) {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (k < 1 || k > static_cast<int>(m_Stars.size())) return;
  if (!PlayerCardDiscussion::Instance().HasFlag(eCardDiscussionConfigFlag::ScoreMinZero)) {
    SetStars(k);
    return;
  }
  const bool was_lit = m_Stars[static_cast<size_t>(k - 1)]->activeIndex() == 1;
  // Lit: every star before it lit too; cleared: every star after it clear too.
  SetStars(was_lit ? k - 1 : k);
}

void POPUP_CardDiscussionRegist::OnConfirmClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  std::shared_ptr<CardDiscussionBoard> board = mBoard.lock();
  if (!board) return;
  const std::string text = m_Input->value();
  const int stars = Stars();
  if (board->Write(text, stars, false) != CardDiscussionBoard::eWriteResult::NeedsConfirm) return;
  engine::Ref<POPUP_CardDiscussionRegist> self(this);
  POPUP_Message::OpenPopup(GlobalData::GetLocalizeText("POPUP_CardDiscussion_RegistCommentRecommendConfirm"),
                           {PopupMessageButton(0, "POPUP_Cancel", true), PopupMessageButton(1, "POPUP_OK", true)},
                           [self, text, stars](int btn_id, const ValueArray&) {
                             if (!self) return;
                             std::shared_ptr<CardDiscussionBoard> alive = self->mBoard.lock();
                             if (btn_id == 1 && alive) {
                               alive->Write(text, stars, true);
                             } else {
                               self->m_Input->set_value(self->mPreviousText);
                             }
                           });
}

void POPUP_CardDiscussionRegist::OnWritten() { Close(); }

namespace {

using namespace template_parts;

void BuildRegist(engine::TemplateBuilder& b) {
  auto [popup, frame] = PopupRoot<POPUP_CardDiscussionRegist>(b, POPUP_CardDiscussionRegist::kPopupName, 800, 500);
  popup.m_MaxChar = &Widget<UILabel>(Child(frame, "MaxChar", {0, 180, 0}), 600, 30, 3);
  engine::TemplateNode field = Child(frame, "TextField", {0, 60, 0});
  Collider(Widget<UISprite>(field, 700, 160, 2));
  UIInput& input = field.Add<UIInput>();
  input.label = &Widget<UILabel>(Child(field, "Label"), 680, 150, 3);
  popup.m_Input = &input;
  const char* handlers[] = {"OnStar1", "OnStar2", "OnStar3", "OnStar4", "OnStar5"};
  for (int k = 0; k < 5; ++k) {
    engine::TemplateNode star = ClickButton(frame, (std::string("Star") + std::to_string(k + 1)).c_str(),
                                            {-160.0f + 80.0f * k, -80, 0}, 60, 60, 3, popup, handlers[k]);
    popup.m_Stars.emplace_back(&star.Add<UISpriteMulti>());
  }
  ClickButton(frame, "Btn_Confirm", {0, -190, 0}, 220, 60, 3, popup, "OnConfirmClicked");
}

}  // namespace

void RegisterPOPUP_CardDiscussionRegistTemplate() {
  engine::TemplateRegistry::Register(std::string("Prefabs/POPUP/") + POPUP_CardDiscussionRegist::kPopupName, BuildRegist);
}
