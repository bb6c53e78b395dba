/*
 * Shows a reward with its texts and buttons, after an optional effect. The open functions pack
 * everything into a property record for the popup manager; Init fills the reward row, texts and
 * buttons from it but leaves the buttons invisible. PostInit loads the effect and hides the frame,
 * Begin starts ShowEffect or shows the buttons at once, and a pressed button stores its id and
 * closes. mEffectID ties these steps together: while it is empty, the popup runs without an
 * effect.
 */
#include "ui/POPUP_RewardItem.h"
#include "ui/RewardTemplateParts.h"

#include "base/GlobalData.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/ui/YarrowText.h"
#include "framework/core/WQX_Text.h"
#include "kvl/data/ClientStringData.h"
#include "ui/DialoguePort.h"
#include "ui/PopupManager.h"
#include "ui/SoundPort.h"
#include "ui/TemplateParts.h"
#include "ui/TweenTemplateParts.h"

namespace {

std::string EffectName(eREWARD_EFFECT_ID id) {
  switch (id) {
    case eREWARD_EFFECT_ID::UI_GetItem:
      return "UI_GetItem";
    case eREWARD_EFFECT_ID::UI_BonusChest:
      return "UI_BonusChest";
    default:
      return "None";
  }
}

}  // namespace

// ---- opening ----

void POPUP_RewardItem::OpenPopup(const CS_RewardData& reward, eREWARD_EFFECT_ID effect,
                                 delegatePopupCallback callback) {
  OpenPopup(reward, effect, std::string(), std::move(callback));
}

void POPUP_RewardItem::OpenPopup(const CS_RewardData& reward, eREWARD_EFFECT_ID effect,
                                 std::string customGainText, delegatePopupCallback callback) {
  OpenPopup(reward, effect, std::move(customGainText), {}, std::move(callback));
}

void POPUP_RewardItem::OpenPopup(const CS_RewardData& reward, eREWARD_EFFECT_ID effect,
                                 std::string customGainText,
                                 std::vector<PopupMessageButton> buttons,
                                 delegatePopupCallback callback) {
  auto record = std::make_unique<PopupRewardItemProperty>();
  record->m_RewardData = reward;
  record->m_EffectID = effect;
  record->m_CustomGainText = std::move(customGainText);
  // A caller that passes no buttons gets one OK button with id 0, so the popup still has a button
  // that closes it.
  if (buttons.empty()) buttons.emplace_back(0, "btn_red", "POPUP_Ok", true);
  record->m_Btns = std::move(buttons);
  record->m_Callback = std::move(callback);
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(record));
}

void POPUP_RewardItem::OpenAchievementPopup(const CS_RewardData& reward, eREWARD_EFFECT_ID effect,
                                            std::string achievementNameKey,
                                            delegatePopupCallback callback) {
  auto record = std::make_unique<PopupRewardItemProperty>();
  record->m_RewardData = reward;
  record->m_EffectID = effect;
  // Filling m_AchievementInfo makes Init show the achievement title; the gain text stays unset
  // here, so Init builds it from the reward's name.
  record->m_AchievementInfo = std::move(achievementNameKey);
  record->m_Btns.emplace_back(0, "btn_red", "POPUP_Ok", true);
  record->m_Callback = std::move(callback);
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(record));
}

// Fills the grid's button slots in child order and hides the rest. With one button and three
// slots, the second and third slot are hidden; with four buttons the fourth has no slot and isn't
// shown. Children without a UIButtonOnCenterAlign don't count as slots.
void POPUP_RewardItem::SetupButtons(UIGrid& grid, const std::vector<PopupMessageButton>& buttons,
                                    std::function<void(const PopupMessageButton&)> onClick) {
  std::vector<UIButtonOnCenterAlign*> slots;
  for (int i = 0; i < grid.transform().childCount(); ++i) {
    if (auto* button =
            grid.transform().GetChild(i)->gameObject().GetComponent<UIButtonOnCenterAlign>())
      slots.push_back(button);
  }
  for (size_t i = 0; i < slots.size(); ++i) {
    if (i >= buttons.size()) {
      slots[i]->SetActive(false);
      continue;
    }
    slots[i]->SetActive(true);
    const PopupMessageButton& b = buttons[i];
    slots[i]->Init(
        b.buttonImgName, b.buttonName, b.delay_seconds,
        [onClick](const AnyValue& value) {
          if (const PopupMessageButton* pressed = value.As<PopupMessageButton>();
              pressed != nullptr && onClick)
            onClick(*pressed);
        },
        AnyValue(b));
  }
  grid.Reposition();
}

// ---- the popup ----

void POPUP_RewardItem::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  mWebViewCheckIgnore = true;
  mPackagePopupCheckIgnore = true;
  mHasOnlyCloseButton = true;
  // This has to come before the base Init, which takes the record over by the move below.
  if (property != nullptr) property->m_AnimationType = ePOPUP_ANIMATION_TYPE::None;
  PopupBase::Init(addedPanelDepth, std::move(property));
  mProp = PropertyAs<PopupRewardItemProperty>();
  if (mProp == nullptr) return;
  const CS_RewardData& reward = mProp->m_RewardData;
  m_Reward->Init(&reward);
  m_Reward->Setup();
  m_Reward->set_IsIconOnly(true);
  // The texts keep their keys, so that a language switch shows them again in the new language.
  if (mProp->m_AchievementInfo) {
    m_achievementTitle->SetText("POPUP_CardMake_Achievement",
                                {{LocalizeText::Param(*mProp->m_AchievementInfo)}});
  } else {
    m_achievementTitle->SetText("");
  }
  m_ItemText->set_text(GlobalData::GetRewardText(&reward, false));
  if (!mProp->m_CustomGainText.empty()) {
    m_GainText->SetText(mProp->m_CustomGainText);
  } else {
    const std::string name = GlobalData::GetRewardNameText(&reward, false);
    const bool korean = KVL::ClientStringData::Instance().Localize() == "Korean";
    // Korean particles depend on whether the word before them ends in a consonant, so there are
    // two sentences. In Korean, a name ending in a vowel, such as 카드, takes B and one with a final
    // consonant, such as 검, takes A; other languages take A. The check reads the name after
    // StripSymbols, while the sentence gets it unchanged.
    const bool finalConsonant =
        WQX_Text::IsKoreanUnicodeHasFinalConsonant(YarrowText::StripSymbols(name));
    m_GainText->SetText(korean && !finalConsonant ? "POPUP_RewardItem_RewardDesc_B"
                                                  : "POPUP_RewardItem_RewardDesc_A",
                        {{LocalizeText::Param(name)}});
  }
  // The handler holds a Ref and tests it, so a press that arrives after the popup is gone does
  // nothing.
  engine::Ref<POPUP_RewardItem> self(this);
  SetupButtons(*m_ButtonGrid, mProp->m_Btns, [self](const PopupMessageButton& button) {
    if (self) self->OnBtnClicked(button);
  });
  m_ButtonRoot->set_alpha(0.0f);
}

void POPUP_RewardItem::PostInit() {
  // Leaving here keeps mEffectID empty, which sends Begin straight to ShowButtons and makes
  // LateUpdate and UnInit skip the effect calls.
  if (mProp == nullptr || mProp->m_EffectID == eREWARD_EFFECT_ID::None) return;
  if (m_FrameRoot) m_FrameRoot->set_alpha(0.01f);
  mEffectID = EffectName(mProp->m_EffectID);
  // UI_GetItem takes its render queue from the back panel, another effect from the front panel,
  // whose depth the template sets to 10.
  mCurrentEffectPanel =
      mProp->m_EffectID == eREWARD_EFFECT_ID::UI_GetItem ? m_EffectBackPanel : m_EffectFrontPanel;
  SoundPort::Get().LoadEffectImmediate(mEffectID, 0);
}

void POPUP_RewardItem::Begin() {
  if (!mEffectID.empty()) {
    StartTask(ShowEffect(), "ShowEffect");
  } else {
    // Nothing will reveal the buttons later: they show as the popup begins.
    ShowButtons();
  }
  DialoguePort::Get().CustomEvent("POPUP_RewardItem_Begin", this);
  PopupBase::Begin();
}

// Plays the effect, brings the frame in, then reveals the buttons. Only UI_BonusChest holds the
// frame back for the length of its Act part; with UI_GetItem the frame opens as soon as the effect
// has started.
engine::Task POPUP_RewardItem::ShowEffect() {
  SoundPort& sound = SoundPort::Get();
  const float duration = sound.PlayEffectEmitterStaticName(mEffectID, "Act");
  if (mProp != nullptr && mProp->m_EffectID == eREWARD_EFFECT_ID::UI_BonusChest &&
      duration > 0.0f) {
    co_await engine::WaitSeconds{duration};
  }
  if (m_FrameRoot) m_FrameRoot->set_alpha(1.0f);
  bool anyPlaying = false;
  engine::Ref<POPUP_RewardItem> self(this);
  auto finished = [self] {
    // Each playing frame animation gets this same callback, and mShowCount lets just the first
    // call through, so Finish plays once even with two animations.
    if (!self || self->mShowCount > 0) return;
    ++self->mShowCount;
    SoundPort::Get().PlayEffectEmitterStaticName(self->mEffectID, "Finish");
    self->ShowButtons();
  };
  for (engine::Ref<FlitterMiniContainer>& anim : m_FrameAnims) {
    if (anim && anim->Play("Open", finished)) anyPlaying = true;
  }
  // A frame without an "Open" sequence has nothing to wait for.
  if (!anyPlaying) finished();
}

void POPUP_RewardItem::ShowButtons() {
  m_ButtonRoot->set_alpha(1.0f);
}

void POPUP_RewardItem::LateUpdate() {
  if (mEffectID.empty() || !mCurrentEffectPanel) return;
  // The effect is placed one step after its panel's first render queue, for example 3001 for a
  // panel at 3000. The queue is read each frame but passed on only when it differs from the last
  // one sent.
  const int queue = mCurrentEffectPanel->BeginRenderQueue();
  if (queue == mLastUpdateEffectRenderQ) return;
  mLastUpdateEffectRenderQ = queue;
  SoundPort::Get().UpdateRenderQueue(mEffectID, queue + 1);
}

void POPUP_RewardItem::OnBtnClicked(const PopupMessageButton& button) {
  PopupProperty* record = GetProperty();
  if (record == nullptr) return;
  // The id must be stored before Close, because the answer is taken from the record.
  record->SetCallbackBtnID(button.buttonId);
  DialoguePort::Get().CustomEvent("Popup_RewardItem_OnBtnClicked", this);
  Close();
}

void POPUP_RewardItem::UnInit() {
  // The row was set up from reward data inside the record, so it's released while mProp is still
  // set and before the base cleans up.
  m_Reward->UnInit();
  if (!mEffectID.empty()) SoundPort::Get().DestroyEffect(mEffectID);
  mEffectID.clear();
  mProp = nullptr;
  // -1 and 0 put the state back for another Init: the render queue is sent again, and the end of
  // an effect can reveal the buttons again.
  mLastUpdateEffectRenderQ = -1;
  mShowCount = 0;
  PopupBase::UnInit();
}

// ---- the template ----

namespace {
constexpr float kFrameOpenSeconds = 0.25f;
}  // namespace

void RegisterPOPUP_RewardItemTemplate() {
  engine::TemplateRegistry::Register(
      engine::PrefabPath("POPUP", POPUP_RewardItem::kPopupName), [](engine::TemplateBuilder& b) {
        using namespace template_parts;
        auto [popup, frame] =
            PopupRoot<POPUP_RewardItem>(b, POPUP_RewardItem::kPopupName, 700, 520);
        popup.m_CloseWhenFrameOutside = false;
        // After the effect's first burst the frame pops open; its end brings the buttons.
        FlitterMiniContainer& frameAnims = frame.Add<FlitterMiniContainer>();
        // ShowEffect asks for this sequence by the name Open; under another name the frame would
        // appear without its pop and the buttons at once.
        frameAnims.m_TweenAnimDataList = {
            Sequence("Open", {ScaleFromTo(0.8f, 1.0f, kFrameOpenSeconds),
                              FadeFromTo(0.0f, 1.0f, kFrameOpenSeconds)})};
        popup.m_FrameAnims.emplace_back(&frameAnims);
        engine::TemplateNode back = Child(frame, "EffectBack");
        popup.m_EffectBackPanel = &back.Add<UIPanel>();
        engine::TemplateNode front = Child(frame, "EffectFront");
        UIPanel& frontPanel = front.Add<UIPanel>();
        frontPanel.set_depth(10);
        popup.m_EffectFrontPanel = &frontPanel;
        popup.m_achievementTitle =
            &LocalizedLabel(Child(frame, "Achievement", {0, 220, 0}), 600, 36, 3);
        engine::TemplateNode reward = Child(frame, "Reward", {0, 80, 0});
        UIRewardListItem& row = reward.Add<UIRewardListItem>();
        row.m_RewardRoot = &Widget<UIWidget>(reward, 160, 160, 3);
        Collider(*row.m_RewardRoot);  // a long press on the reward raises its tooltip
        row.m_RewardParent = &Child(reward, "Parent").object();
        row.m_AddWidgetDepth = 4;
        engine::TemplateNode icon = Child(reward, "Icon");
        Widget<UISprite>(icon, 120, 120, 4);
        row.m_RewardIcon = &icon.Add<UIIcon>();
        RewardBadgeIcon(row);
        RewardFrame(row);
        row.m_RewardValue = &Widget<UILabel>(Child(reward, "Value", {0, -70, 0}), 160, 30, 5);
        popup.m_Reward = &row;
        popup.m_ItemText = &Widget<UILabel>(Child(frame, "ItemText", {0, -40, 0}), 600, 36, 3);
        popup.m_GainText = &LocalizedLabel(Child(frame, "GainText", {0, -100, 0}), 600, 32, 3);
        engine::TemplateNode buttons = Child(frame, "Buttons", {0, -200, 0});
        popup.m_ButtonRoot = &Widget<UIWidget>(buttons, 600, 80, 4);
        engine::TemplateNode grid = Child(buttons, "Grid");
        UIGrid& g = grid.Add<UIGrid>();
        g.cellWidth = 200.0f;
        g.pivot = UIPivot::Center;
        popup.m_ButtonGrid = &g;
        // These three are the slots that SetupButtons finds as children of the grid; a fourth
        // button would need a further slot here and more room than the 600 wide row, which three
        // cells of 200 fill.
        for (int i = 0; i < 3; ++i) CenterAlignButton(grid, "Btn" + std::to_string(i), {0, 0, 0});
      });
}
