/*
 * Shows unlocked contents one by one in a single popup, or one custom icon and message. The
 * OpenPopup forms fill a record, and Init copies its list into mPending, from which ShowNext takes
 * the front. Close is the step that moves on: while contents are pending it swaps in the next one
 * between two animations, and otherwise it really closes. The effect is loaded in PostInit, played
 * in Begin and after a swap, halted in Close and destroyed in UnInit.
 */
#include "screens/home/POPUP_UnlockContents.h"

#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/ui/UIButton.h"
#include "screens/home/HomeEffectPort.h"
#include "ui/PopupManager.h"
#include "ui/SoundPort.h"
#include "ui/TemplateParts.h"

namespace {

void OpenRecord(std::unique_ptr<POPUPUnlockContentsProperty> record, delegatePopupCallback closed) {
  record->m_PopupName = POPUP_UnlockContents::kPopupName;
  record->m_Callback = std::move(closed);
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(record));
}

}  // namespace

void POPUP_UnlockContents::OpenPopup(const CS_ClientUnlockContent& content,
                                     delegatePopupCallback closed) {
  // A list of one: Init takes it out at once, so the first close finds nothing pending and ends
  // the popup.
  OpenPopup(std::vector<CS_ClientUnlockContent>{content}, std::move(closed));
}

void POPUP_UnlockContents::OpenPopup(std::vector<CS_ClientUnlockContent> contents,
                                     delegatePopupCallback closed) {
  auto record = std::make_unique<POPUPUnlockContentsProperty>();
  record->m_DataList = std::move(contents);
  OpenRecord(std::move(record), std::move(closed));
}

void POPUP_UnlockContents::OpenPopupCustom(std::string customIcon, std::string customMessage,
                                           delegatePopupCallback closed) {
  auto record = std::make_unique<POPUPUnlockContentsProperty>();
  record->m_CustomIcon = std::move(customIcon);
  record->m_CustomText = std::move(customMessage);
  OpenRecord(std::move(record), std::move(closed));
}

void POPUP_UnlockContents::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  // Must be set before the move below, after which this pointer is null.
  if (property) property->m_AnimationType = ePOPUP_ANIMATION_TYPE::Default;
  PopupBase::Init(addedPanelDepth, std::move(property));
  auto* record = dynamic_cast<POPUPUnlockContentsProperty*>(GetProperty());
  mPending.clear();
  // An unset list means the custom form, and so does a missing record. A list that is set but
  // empty is not custom: ShowNext then leaves the icon and text alone, and the first close ends
  // the popup.
  mCustom = record == nullptr || !record->m_DataList;
  if (mCustom) {
    if (record != nullptr) {
      m_Icon->SetupUnlockIcon(record->m_CustomIcon);
      m_DescText->set_text(GlobalData::GetLocalizeText(record->m_CustomText));
    }
  } else {
    mPending.assign(record->m_DataList->begin(), record->m_DataList->end());
    ShowNext();
  }
}

void POPUP_UnlockContents::PostInit() {
  HomeEffectPort::Get().LoadEffectImmediate(EFFECT_ID, m_PanelForEffect->BeginRenderQueue());
}

void POPUP_UnlockContents::Begin() {
  // Played here and not in ShowNext, so the sound comes once for the opening, however many
  // contents follow.
  SoundPort::Get().PlayOneShot("UI_OpenContents");
  HomeEffectPort::Get().PlayEffectEmitterAll(EFFECT_ID, "Act");
}

void POPUP_UnlockContents::UnInit() {
  HomeEffectPort::Get().DestroyEffect(EFFECT_ID);
  PopupBase::UnInit();
}

void POPUP_UnlockContents::ShowNext() {
  if (mPending.empty()) return;
  // Copied, because pop_front destroys the element that a reference would point to.
  const CS_ClientUnlockContent content = mPending.front();
  mPending.pop_front();
  mShown = content.unlock_content;
  m_Icon->SetupUnlockIcon(content.unlock_content);
  // The content's name completes the text key: "Raid" gives
  // "TBL_AccountLevel_UnlockNotifyText_Raid".
  m_DescText->set_text(
      GlobalData::GetLocalizeText("TBL_AccountLevel_UnlockNotifyText_" + content.unlock_content));
}

void POPUP_UnlockContents::Close() {
  HomeEffectPort::Get().HaltEffect(EFFECT_ID);
  // mPending excludes the content on screen, so empty means the last one is showing. With three
  // contents, Init leaves two pending; the first two closes each show another and the third ends
  // here.
  if (mCustom || mPending.empty()) {
    PopupBase::Close();
    return;
  }
  // The next content shows in place, between a close and an open animation.
  GameMain* main = GameMain::Instance();
  // Keeps a further press from calling Close during the close animation, which would skip a
  // content. reopen lifts the lock once the next content is in.
  if (main != nullptr) main->LockInput();
  engine::Ref<POPUP_UnlockContents> self(this);
  // The effect plays again once the next content is in: at the open clip's end, or at once when
  // the popup has no clips.
  auto reopen = [self](bool animated) {
    if (!self) return;
    self->ShowNext();
    if (GameMain* shell = GameMain::Instance()) shell->UnlockInput();
    // Tests self again, because it may run later than reopen, when the open animation has ended.
    auto act = [self] {
      if (self) HomeEffectPort::Get().PlayEffectEmitterAll(EFFECT_ID, "Act");
    };
    if (animated) {
      self->PlayOpenAnimation(nullptr, act);
    } else {
      act();
    }
  };
  // A false result means that no close animation runs and its callback will not come, so the swap
  // is done directly.
  if (!PlayCloseAnimation([reopen] { reopen(true); })) reopen(false);
}

namespace {

using namespace template_parts;

void BuildUnlockContents(engine::TemplateBuilder& b) {
  auto [popup, frame] =
      PopupRoot<POPUP_UnlockContents>(b, POPUP_UnlockContents::kPopupName, 640, 480);
  engine::TemplateNode icon = Child(frame, "Icon", {0, 80, 0});
  Widget<UISprite>(icon, 160, 160, 2);
  popup.m_Icon = &icon.Add<UIIcon>();
  // The effect is ordered against the popup's own root panel.
  popup.m_PanelForEffect = popup.gameObject().GetComponent<UIPanel>();
  popup.m_DescText = &Widget<UILabel>(Child(frame, "Desc", {0, -80, 0}), 580, 80, 2);
  engine::TemplateNode ok = Child(frame, "Btn_OK", {0, -190, 0});
  Collider(Widget<UISprite>(ok, 240, 70, 4));
  EventDelegate::Add(ok.Add<UIButton>().onClick, EventDelegate(&popup, "OnCloseClicked"));
}

}  // namespace

void RegisterPOPUP_UnlockContentsTemplate() {
  // Built from the same kPopupName that OpenRecord puts into the record, so the two must change
  // together.
  engine::TemplateRegistry::Register(engine::PrefabPath("POPUP", POPUP_UnlockContents::kPopupName),
                                     BuildUnlockContents);
}
