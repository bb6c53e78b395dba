/*
 * Edits the player's comment and star score for one card and hands both to a CardDiscussionBoard.
 * OpenPopup packs the board and the existing comment into a property, and Init unpacks them into
 * the input field and the stars. Touching a star changes only its lit state; Stars counts the lit
 * ones when OK is clicked. OnOkClicked then acts on the result of the board's Write with a shake,
 * a confirmation message or nothing. The board is held weakly, so each use locks it first.
 */
#include "screens/cards/POPUP_CardDiscussionRegist.h"

#include <string>

#include "base/GlobalData.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/ui/UICamera.h"
#include "player/PlayerCardDiscussion.h"
#include "screens/growth/GrowthTemplateParts.h"
#include "ui/POPUP_Message.h"
#include "ui/PopupManager.h"
#include "ui/SoundPort.h"
#include "ui/TemplateParts.h"
#include "ui/TooltipDynamicTextProperty.h"
#include "ui/TooltipManager.h"
#include "ui/TweenTemplateParts.h"

using namespace CardDiscussion;

namespace {

// Carries the arguments of OpenPopup to Init. The weak_ptr keeps an open editor from holding the
// board alive.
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

void POPUP_CardDiscussionRegist::Init(int addedPanelDepth,
                                      std::unique_ptr<PopupProperty> property) {
  PopupBase::Init(addedPanelDepth, std::move(property));
  const auto* record = PropertyAs<PopupCardDiscussionRegistProperty>();
  if (record == nullptr) return;
  mBoard = record->board;
  const int limit = PlayerCardDiscussion::Instance().MaxInputCharacter();
  if (m_MaxCharText)
    m_MaxCharText->set_text(
        GlobalData::GetLocalizeText("POPUP_CardDiscussion_RegistCommentMaxChar", limit));
  m_DiscussionInput->characterLimit = limit;
  // Needed after Init too: OnOkClicked compares against it, and a declined confirmation puts it
  // back. It is empty when the player has no comment yet.
  mPreviousText = record->mine ? record->mine->Comment : std::string();
  m_DiscussionInput->set_value(mPreviousText);
  // An own text is its own placeholder, so that clearing the field still shows what it replaces.
  m_DiscussionInput->set_defaultText(
      mPreviousText.empty()
          ? GlobalData::GetLocalizeText("POPUP_CardDiscussion_RegistCommentInputDefault")
          : mPreviousText);
  engine::Ref<POPUP_CardDiscussionRegist> self(this);
  for (size_t i = 0; i < m_ScoreStars.size(); ++i) {
    if (!m_ScoreStars[i]) continue;
    // Star i stands for score i + 1: a stored 3 lights indices 0 to 2, and so does 3.5, because
    // 3.5 >= 4 fails. With no earlier comment all stars start lit.
    const bool selected = record->mine ? record->mine->Score >= static_cast<double>(i + 1) : true;
    m_ScoreStars[i]->Init(static_cast<int>(i), selected,
                          [self](UIDragSelectObject& cell, UIDragSelectObject::eDragType type) {
                            if (self) self->OnScoreStarDragHandler(cell, type);
                          });
  }
}

// Counts lit stars, not the position of the last one, so a gap left by a drag lowers the score.
int POPUP_CardDiscussionRegist::Stars() const {
  int lit = 0;
  for (const auto& star : m_ScoreStars) {
    if (star && star->IsSelected()) ++lit;
  }
  return lit;
}

void POPUP_CardDiscussionRegist::OnScoreStarDragHandler(UIDragSelectObject& cell,
                                                        UIDragSelectObject::eDragType type) {
  using T = UIDragSelectObject::eDragType;
  const int index = cell.Index();
  // In this mode the clicked star itself always ends up lit, so a click cannot bring the score to
  // zero: index 2 lights 0, 1 and 2, clears 3 and 4, and Stars gives 3.
  if (!PlayerCardDiscussion::Instance().HasFlag(eCardDiscussionConfigFlag::ScoreMinZero)) {
    if (type != T::Clicked) return;
    SoundPort::Get().PlayOneShot("UI_Button_A");
    for (const auto& star : m_ScoreStars) {
      if (star) star->SetSelect(star->Index() <= index);
    }
    return;
  }
  switch (type) {
    case T::Start:
    case T::Clicked: {
      SoundPort::Get().PlayOneShot("UI_Button_A");
      cell.UpdateToggle();
      const bool now = cell.IsSelected();
      // Remembers the first star's new state for the Over events that follow; -1 means there is
      // none to carry.
      tmp_first_select_is_select = now ? 1 : 0;
      for (const auto& star : m_ScoreStars) {
        if (!star) continue;
        // Fills up to the touched star or empties beyond it. With all five lit, touching index 2
        // turns it off and then 3 and 4, leaving two.
        if (now && star->Index() < index) star->SetSelect(true);
        if (!now && star->Index() > index) star->SetSelect(false);
      }
      break;
    }
    case T::Over:
      // Sets this one star only; its neighbours are not filled as on the first touch.
      if (tmp_first_select_is_select != -1) cell.SetSelect(tmp_first_select_is_select == 1);
      break;
    case T::End:
      tmp_first_select_is_select = -1;
      break;
    case T::Out:
      break;
  }
}

void POPUP_CardDiscussionRegist::OnOkClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  std::shared_ptr<CardDiscussionBoard> board = mBoard.lock();
  if (!board) return;
  const std::string text = m_DiscussionInput->value();
  const int stars = Stars();
  const CardDiscussionBoard::eWriteResult result = board->Write(text, stars, false);
  // Refusing the unchanged text gives no shake and ends at the next return.
  if (result == CardDiscussionBoard::eWriteResult::Refused && text != mPreviousText) {
    if (m_DiscussionInputAnim) m_DiscussionInputAnim->Play(kRefusedAnim);
    return;
  }
  if (result != CardDiscussionBoard::eWriteResult::NeedsConfirm) return;
  // The answer comes later, so the callback holds a ref it can test and copies of text and stars:
  // what is sent is what was confirmed, not what the field holds by then.
  engine::Ref<POPUP_CardDiscussionRegist> self(this);
  POPUP_Message::OpenPopup(
      GlobalData::GetLocalizeText("POPUP_CardDiscussion_RegistCommentRecommendConfirm"),
      {PopupMessageButton(0, "POPUP_Cancel", true), PopupMessageButton(1, "POPUP_OK", true)},
      [self, text, stars](int btn_id, const ValueArray&) {
        if (!self) return;
        std::shared_ptr<CardDiscussionBoard> alive = self->mBoard.lock();
        // Only OK with a living board sends. Cancel, or OK after the board is gone, restores the
        // earlier text, while the stars keep their state.
        if (btn_id == 1 && alive) {
          alive->Write(text, stars, true);
        } else {
          self->m_DiscussionInput->set_value(self->mPreviousText);
        }
      });
}

void POPUP_CardDiscussionRegist::OnEditClicked() {
  m_DiscussionInput->set_isSelected(true);
}

void POPUP_CardDiscussionRegist::OnTooltipBtnClick() {
  SoundPort::Get().PlayOneShot("UI_ToolTip");
  TooltipManager* manager = TooltipManager::Instance();
  if (manager == nullptr) return;
  auto record = TooltipProperty::POP<TooltipDynamicTextProperty>();
  // Placed by the touched button.
  engine::GameObject* touched = UICamera::hoveredObject.get();
  record->Setup(touched != nullptr ? touched->GetComponent<UIWidget>() : nullptr,
                {GlobalData::GetLocalizeText("POPUP_CardDiscussion_RegistHelpTooltip")});
  record->SetFontSizes({28});
  record->SetCharacterSpacing(0.0f, 17.0f);
  manager->Open(std::move(record));
}

// Closing waits for this call, so the typed text stays on screen until a write is stored.
void POPUP_CardDiscussionRegist::OnWritten() {
  Close();
}

namespace {

using namespace template_parts;

// Button methods are bound by name, so the strings must match ENGINE_METHODS in the header. The
// input must be assigned here because Init dereferences it untested.
void BuildRegist(engine::TemplateBuilder& b) {
  auto [popup, frame] =
      PopupRoot<POPUP_CardDiscussionRegist>(b, POPUP_CardDiscussionRegist::kPopupName, 800, 500);
  popup.m_MaxCharText = &Widget<UILabel>(Child(frame, "MaxChar", {0, 180, 0}), 600, 30, 3);
  engine::TemplateNode field = Child(frame, "TextField", {0, 60, 0});
  Collider(Widget<UISprite>(field, 700, 160, 2));
  UIInput& input = field.Add<UIInput>();
  input.label = &Widget<UILabel>(Child(field, "Label"), 680, 150, 3);
  popup.m_DiscussionInput = &input;
  FlitterMiniData shake;
  shake.registType = FlitterMiniData::eRegistType::Shake;
  shake.shake_type = FlitterMiniData::eShakeType::Position;
  shake.vector3Value = {12, 0, 0};
  shake.time = 0.3f;
  shake.ignoretimescale = true;
  FlitterMiniContainer& anim = field.Add<FlitterMiniContainer>();
  anim.m_TweenAnimDataList = {Sequence(POPUP_CardDiscussionRegist::kRefusedAnim, {shake})};
  popup.m_DiscussionInputAnim = &anim;
  ClickButton(frame, "Btn_Edit", {330, 120, 0}, 60, 60, 4, popup, "OnEditClicked");
  ClickButton(frame, "Btn_Tooltip", {350, 190, 0}, 50, 50, 4, popup, "OnTooltipBtnClick");
  // Five stars centred on x = 0, from -160 to 160. Their order in m_ScoreStars becomes the index
  // Init hands out and so decides the score each stands for.
  for (int k = 0; k < 5; ++k) {
    engine::TemplateNode star =
        Child(frame, "Star" + std::to_string(k + 1), {-160.0f + 80.0f * k, -80, 0});
    Collider(Widget<UISprite>(star, 60, 60, 3));
    UISpriteMulti& looks = star.Add<UISpriteMulti>();
    looks.m_SpriteDataList = {{"icon_star_off"}, {"icon_star_on"}};
    popup.m_ScoreStars.emplace_back(&star.Add<UIDragSelectObject>());
  }
  growth_parts::ButtonCaption(
      ClickButton(frame, "Btn_Confirm", {0, -190, 0}, 220, 60, 3, popup, "OnOkClicked"), 210, 4,
      "POPUP_CardDiscussion_Regist");
}

}  // namespace

void RegisterPOPUP_CardDiscussionRegistTemplate() {
  engine::TemplateRegistry::Register(
      engine::PrefabPath("POPUP", POPUP_CardDiscussionRegist::kPopupName), BuildRegist);
}
