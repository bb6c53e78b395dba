/*
 * Runs a popup in which a tapped box opens into a strip of plain rewards and a row of card packs,
 * whose cards are revealed one at a time. Init builds rows and packs from a copy of the list,
 * Begin starts the waiting box, and the tap starts a task that plays the opening and brings in the
 * rows. The nested card-make part shows a single card with its effect and reports back through a
 * callback when it is closed. mAnimating is shared by these steps and blocks taps on the box and
 * the button while a task runs.
 */
#include "ui/POPUP_RewardPack.h"

#include <algorithm>

#include "base/GlobalData.h"
#include "data/CardInfoManager.h"
#include "engine/assets/Instantiate.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/tween/Ease.h"
#include "engine/tween/ShortcutExtentionYarrow.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventDelegate.h"
#include "framework/core/WaitEventDelegate.h"
#include "ui/PopupManager.h"
#include "ui/PrefabManager.h"
#include "ui/ScreensPort.h"
#include "ui/SoundPort.h"
#include "ui/UIPopupRewardPackCard.h"
#include "ui/UI_CardLarge.h"

using engine::Vector3;

namespace {

// Indexed by eSound in Begin and ClickedBoxToOpen, so the order here has to match that enum. Init
// loads the whole array and UnInit unloads it.
constexpr const char* kSounds[] = {"UI_Gacha", "UI_RewardGet", "UI_OpenContents"};
constexpr const char* kPieceEffect = "UI_CardMakePiece";

// Grade 7 and above share one effect, 6 has its own, and everything lower falls to the plain one,
// including the 0 that callers pass for a card without a table row.
std::string CardMakeEffect(int grade) {
  if (grade >= 7) return "UI_CardMake2";
  if (grade == 6) return "UI_CardMake3";
  return "UI_CardMake";
}

}  // namespace

// ---- the card-make part ----

void POPUP_RewardPack::CardMakeEffectTiny::VisitRefs(engine::RefVisitor& v) {
  // mCardLarge and mCardLargeSmall are not visited, because Init fetches them from the
  // PrefabManager at run time.
  v.Visit("m_Root", m_Root);
  v.Visit("m_BigCardParent", m_BigCardParent);
  v.Visit("m_SmallCardParent", m_SmallCardParent);
  v.Visit("m_OkBtn", m_OkBtn);
  v.Visit("m_TopPanel", m_TopPanel);
  v.Visit("m_TitleText", m_TitleText);
  v.Visit("m_SubTitleText", m_SubTitleText);
}

void POPUP_RewardPack::CardMakeEffectTiny::Init(POPUP_RewardPack& popup,
                                                const std::vector<int>* grades) {
  // Effects are loaded here, before a card is revealed, in the render queue of the top panel.
  // Grades 3, 4 and 6 give two card effects, since 3 and 4 share one, and the piece effect is
  // added in any case.
  const int queue = m_TopPanel ? m_TopPanel->BeginRenderQueue() : 0;
  mPreloadEffects.clear();
  if (grades != nullptr) {
    for (int grade : *grades) {
      const std::string id = CardMakeEffect(grade);
      if (std::find(mPreloadEffects.begin(), mPreloadEffects.end(), id) == mPreloadEffects.end())
        mPreloadEffects.push_back(id);
    }
  }
  mPreloadEffects.emplace_back(kPieceEffect);
  for (const std::string& id : mPreloadEffects) SoundPort::Get().LoadEffectImmediate(id, queue);
  if (PrefabManager* prefabs = PrefabManager::Instance()) {
    auto take = [&](engine::GameObject* parent, const char* handler) -> UI_CardLarge* {
      UI_CardLarge* card =
          parent != nullptr ? prefabs->GetUI<UI_CardLarge>("UI_CardLarge", parent) : nullptr;
      if (card == nullptr) return nullptr;
      // The click handler tests this Ref before using it, so a click that comes after the popup is
      // gone does nothing.
      engine::Ref<POPUP_RewardPack> self(&popup);
      std::string method(handler);
      card->ClickEnable(true, [self, method](UIBase&) {
        if (self) self->gameObject().SendMessage(method);
      });
      card->AddWidgetsDepth(30, 50);
      return card;
    };
    mCardLarge = take(m_BigCardParent.get(), "OnClickedBigCard");
    mCardLargeSmall = take(m_SmallCardParent.get(), "OnClickedSmallCard");
  }
  if (m_Root) m_Root->set_alpha(0.0f);
  if (m_TopPanel) m_TopPanel->set_alpha(0.0f);
}

void POPUP_RewardPack::CardMakeEffectTiny::PrePlay(int cardIdn, int pieceCount) {
  // A pieceCount above 0 means the card arrived as pieces: the small card and the piece effect are
  // used, and the count fills the subtitle. With 0 or less, the big card and the effect of its
  // grade are used. This has to run before Play, which plays the effect chosen here.
  UI_CardLarge* used = nullptr;
  UI_CardLarge* other = nullptr;
  if (pieceCount <= 0) {
    const CardInfo* row = CardInfoManager::Instance().GetInfoByIntKey(cardIdn);
    mEffectID = CardMakeEffect(row ? row->Grade : 0);
    if (m_TitleText) m_TitleText->SetText("POPUP_CardMake_NewCard");
    if (m_SubTitleText) m_SubTitleText->SetText("");
    used = mCardLarge.get();
    other = mCardLargeSmall.get();
  } else {
    mEffectID = kPieceEffect;
    if (m_TitleText) m_TitleText->SetText("POPUP_CardMake_CardToPiece");
    if (m_SubTitleText)
      m_SubTitleText->SetText("POPUP_CardMake_CardAlreadyHave",
                              {{LocalizeText::Param(pieceCount)}});
    used = mCardLargeSmall.get();
    other = mCardLarge.get();
  }
  if (used != nullptr) {
    used->Setup(cardIdn, 1, 0, 0, false);
    used->SetShow(true);
  }
  if (other != nullptr) other->SetShow(false);
  SoundPort::Get().UpdateRenderQueue(mEffectID, m_TopPanel ? m_TopPanel->BeginRenderQueue() : 0);
}

engine::Task POPUP_RewardPack::CardMakeEffectTiny::Play(std::function<void()> callback) {
  if (m_Root) m_Root->set_alpha(1.0f);
  // The callback is kept for OnCloseClicked and is not called when this task ends. The task is
  // over once the effect has run and the top panel with its button is visible.
  mCallback = std::move(callback);
  const float duration = SoundPort::Get().PlayEffectEmitterStaticName(mEffectID, "Act");
  if (duration > 0.0f) co_await engine::WaitSeconds{duration};
  SoundPort::Get().PlayEffectEmitterStaticName(mEffectID, "Finish");
  if (m_TopPanel) m_TopPanel->set_alpha(1.0f);
}

void POPUP_RewardPack::CardMakeEffectTiny::OnCloseClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  SoundPort::Get().HaltEffect(mEffectID);
  if (m_Root) m_Root->set_alpha(0.0f);
  if (m_TopPanel) m_TopPanel->set_alpha(0.0f);
  // The callback is moved out and the member cleared before the call, so a callback that starts
  // the next Play can store a new one without losing it, and a second close finds nothing to call.
  std::function<void()> callback = std::move(mCallback);
  mCallback = nullptr;
  if (callback) callback();
}

void POPUP_RewardPack::CardMakeEffectTiny::UnInit() {
  if (PrefabManager* prefabs = PrefabManager::Instance()) {
    if (mCardLarge) prefabs->ReleaseUI(mCardLarge.get());
    if (mCardLargeSmall) prefabs->ReleaseUI(mCardLargeSmall.get());
  }
  mCardLarge = nullptr;
  mCardLargeSmall = nullptr;
  for (const std::string& id : mPreloadEffects) SoundPort::Get().DestroyEffect(id);
  mPreloadEffects.clear();
  // A callback still waiting is dropped without being called.
  mCallback = nullptr;
}

// ---- the popup ----

void POPUP_RewardPack::OpenPopup(std::string title, const CS_RewardPackListData& packs,
                                 const CS_RewardApplyData* applyData,
                                 delegatePopupCallback callback) {
  // The list and the apply data are copied into the record, so the caller's objects need not
  // outlive this call. Without a PopupManager the record is discarded and the callback is not run.
  auto record = std::make_unique<PopupRewardPackProperty>();
  record->m_Title = std::move(title);
  record->m_RewardPackList = packs;
  if (applyData != nullptr) record->m_ApplyData = *applyData;
  record->m_Callback = std::move(callback);
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(record));
}

const CS_RewardApplyData* POPUP_RewardPack::ApplyData() const {
  // Null when the popup was opened without apply data, and also before Init and after UnInit.
  return mProp != nullptr && mProp->m_ApplyData ? &*mProp->m_ApplyData : nullptr;
}

void POPUP_RewardPack::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  // The animation type has to be set before the base class takes the record over by move.
  if (property != nullptr) property->m_AnimationType = ePOPUP_ANIMATION_TYPE::Default;
  PopupBase::Init(addedPanelDepth, std::move(property));
  mProp = PropertyAs<PopupRewardPackProperty>();
  if (mProp == nullptr) return;
  for (const char* sound : kSounds) SoundPort::Get().Load(sound);
  mPackList = mProp->m_RewardPackList;
  const URLData::ImageURL box = URLData::GetUIImage(mPackList.pack_box_id);
  if (box.tag != m_BoxImage->ImageTag()) {
    m_BoxImage->UnSet();
    m_BoxImage->Setup(box.tag, box.url, box.path);
  }
  for (engine::Ref<UISpriteMulti>& frame : m_TitleFrames) {
    if (frame) frame->set_activeIndex(mPackList.title_frame_idx);
  }
  m_TitleText->set_text(mProp->m_Title);

  std::vector<int> grades;
  const std::vector<CS_RewardPackCardData> packs =
      mPackList.card_pack_reward_list.value_or(std::vector<CS_RewardPackCardData>{});
  for (size_t i = 0; i < packs.size(); ++i) {
    // The template itself serves as the first pack and copies are made from the second on, so one
    // pack needs no copy. Packs are numbered from 1 in the call to Init.
    UIPopupRewardPackCard* card = m_TemplateCardReward.get();
    if (i > 0) {
      engine::GameObject& copy =
          engine::Instantiate(m_TemplateCardReward->gameObject(), &m_GridCardReward->transform());
      card = copy.GetComponent<UIPopupRewardPackCard>();
    }
    if (card == nullptr) continue;
    card->Init(*this, packs[i], static_cast<int>(i) + 1, static_cast<int>(packs.size()));
    mRewardCardList.emplace_back(card);
    for (const CS_RewardData& reward : packs[i].card_reward_list) {
      const CardInfo* row = CardInfoManager::Instance().GetInfoByIntKey(reward.reward_value);
      const int grade = row ? row->Grade : 0;
      // Each grade is listed once. A pack with cards of grade 3, 6 and 3 leaves {3, 6} for the
      // card-make part, which loads its effects from that list.
      if (std::find(grades.begin(), grades.end(), grade) == grades.end()) grades.push_back(grade);
    }
  }
  if (packs.empty()) m_TemplateCardReward->gameObject().SetActive(false);
  m_GridCardReward->Reposition();

  for (const CS_RewardData& reward :
       mPackList.normal_reward_list.value_or(std::vector<CS_RewardData>{})) {
    if (UIRewardListItem* row = NewNormalRow()) row->Init(&reward);
  }
  if (mNormalRewardList.empty()) m_TemplateNormalReward->gameObject().SetActive(false);
  m_GridNormalReward->Reposition();

  m_BoxRoot->set_alpha(1.0f);
  m_BoxGuideFinger->set_alpha(0.0f);
  m_RewardRoot->set_alpha(0.0f);
  m_ButtonRoot->set_alpha(0.0f);
  for (engine::Ref<engine::Animation>& anim : m_BoxAnims) {
    if (anim) anim->gameObject().SetActive(false);
  }
  // Comes after the loop over the packs, because it needs the finished list of grades.
  m_CardMake.Init(*this, &grades);
}

UIRewardListItem* POPUP_RewardPack::NewNormalRow() {
  // The first row is the template and later ones are copies. UnInit relies on this when it
  // destroys the rows but spares the template.
  UIRewardListItem* row = m_TemplateNormalReward.get();
  if (!mNormalRewardList.empty() && row != nullptr) {
    engine::GameObject& copy =
        engine::Instantiate(row->gameObject(), &m_GridNormalReward->transform());
    copy.SetActive(true);
    row = copy.GetComponent<UIRewardListItem>();
  }
  if (row != nullptr) mNormalRewardList.emplace_back(row);
  return row;
}

void POPUP_RewardPack::Begin() {
  PopupBase::Begin();
  SoundPort::Get().PlayOneShot(kSounds[static_cast<int>(eSound::UI_RewardGet)]);
  m_BoxGuideFinger->set_alpha(1.0f);
  m_BoxGuideFingerAnim->Play();
  const int index = mPackList.pack_box_anim_idx;
  // The index counts from 1: 2 plays m_BoxAnims[1], 0 plays none, and an index beyond the list is
  // ignored.
  if (index != 0 && static_cast<int>(m_BoxAnims.size()) >= index) {
    if (engine::Animation* anim = m_BoxAnims[static_cast<size_t>(index - 1)].get()) {
      anim->gameObject().SetActive(true);
      anim->Play();
    }
  }
}

void POPUP_RewardPack::ClickedBoxToOpen() {
  if (mAnimating) return;
  SoundPort::Get().PlayOneShot(kSounds[static_cast<int>(eSound::UI_OpenContents)]);
  m_BoxGuideFingerAnim->Stop();
  ShortcutExtentionYarrow::DOFade(*m_BoxRoot, 0.0f, 0.2f);
  // mAnimating blocks a second tap only until the opening ends. Switching the collider off keeps
  // the box from being opened again after that.
  if (auto* collider = m_BoxImageParent->gameObject().GetComponent<engine::BoxCollider>())
    collider->set_enabled(false);
  mAnimating = true;
  StartTask(PlayRewardItemsAnim(), "PlayRewardItemsAnim");
}

engine::Task POPUP_RewardPack::PlayRewardItemsAnim() {
  // The tweens hold a Ref and test it at each step, because they can outlast the box. The local
  // position and scale of the marker are applied to the box as they are, so both need the same
  // parent space.
  engine::Ref<engine::Transform> box(&m_BoxImage->transform());
  const Vector3 at = m_BoxRewardPosition->localPosition();
  const Vector3 scale = m_BoxRewardPosition->localScale();
  auto scaleTo = [box](Vector3 s, float duration) -> engine::Tween& {
    return engine::Tweens::To<Vector3>([box] { return box ? box->localScale() : Vector3::one; },
                                       [box](Vector3 v) {
                                         if (box) box->set_localScale(v);
                                       },
                                       s, duration)
        .SetTarget(box.get());
  };
  engine::Tween& move =
      engine::Tweens::To<Vector3>([box] { return box ? box->localPosition() : Vector3::zero; },
                                  [box](Vector3 v) {
                                    if (box) box->set_localPosition(v);
                                  },
                                  at, 0.5f)
          .SetTarget(box.get());
  move.SetDelay(0.1f).SetEase(engine::Ease::InExpo);
  engine::Sequence& sequence = engine::Tweens::CreateSequence();
  sequence.Append(scaleTo({1.2f, 1.2f, 1.2f}, 0.1f))
      .Append(move)
      .Join(scaleTo(scale, 0.5f).SetDelay(0.1f));
  sequence.SetTarget(box.get());
  // A fixed wait that is not tied to the sequence, so the rewards appear after 0.5 s whether or
  // not the box has come to rest.
  co_await engine::WaitSeconds{0.5f};

  m_RewardRoot->set_alpha(1.0f);
  std::shared_ptr<WaitEventDelegate> wait = WaitEventDelegate::POP();
  // Registered before the clip starts, so its end cannot be missed and leave the loop below
  // waiting.
  WaitEventDelegate::AddWaitCallback(wait.get(), &m_RewardOpenAnim->onFinished);
  m_RewardOpenAnim->Play(true);
  while (wait->IsWaitting()) co_await engine::NextFrame{};
  WaitEventDelegate::Release(std::move(wait));

  UIPanel* clip = m_RewardScroll->panel();
  const float clipWidth = clip != nullptr ? clip->baseClipRegion().z : 0.0f;
  float width = 0.0f;
  for (engine::Ref<UIRewardListItem>& row : mNormalRewardList) {
    if (!row) continue;
    width += m_GridNormalReward->cellWidth;
    // Once the rows are wider than the visible strip, each further row shifts it by one cell. With
    // a clip of 400 and cells of 100, the fifth row makes 500 and causes the first shift. Without
    // a panel the clip counts as 0 and each row shifts.
    if (width > clipWidth)
      m_RewardScroll->MoveRelative({-m_GridNormalReward->cellWidth, 0.0f, 0.0f});
    PlayActive(*row);
    co_await engine::WaitSeconds{0.2f};
  }
  UpdateCloseButtonText();
  ShortcutExtentionYarrow::DOFade(*m_ButtonRoot, 1.0f, 0.3f);
  // Cleared last, so taps on the button are ignored until all rows are in.
  mAnimating = false;
}

void POPUP_RewardPack::PlayActive(UIRewardListItem& row) {
  row.Setup();
  if (UIWidget* root = row.m_RewardRoot.get()) {
    // Starts from 0 so that the fade is seen from its beginning, whatever alpha Setup left.
    root->set_alpha(0.0f);
    ShortcutExtentionYarrow::DOFade(*root, 1.0f, 0.2f);
  }
}

void POPUP_RewardPack::UpdateCloseButtonText() {
  const bool unopened =
      std::any_of(mRewardCardList.begin(), mRewardCardList.end(),
                  [](const engine::Ref<UIPopupRewardPackCard>& c) { return c && c->Count() > 0; });
  m_CloseButtonText->SetText(unopened ? "POPUP_RewardPack_AllOpen" : "POPUP_RewardPack_Ok");
}

void POPUP_RewardPack::OnClickedAllOpen() {
  if (mAnimating) return;
  // Decided from the packs and not from the button's text, so a button with nothing left to open
  // closes the popup even if its text is behind.
  const bool unopened =
      std::any_of(mRewardCardList.begin(), mRewardCardList.end(),
                  [](const engine::Ref<UIPopupRewardPackCard>& c) { return c && c->Count() > 0; });
  if (!unopened) {
    Close();
    return;
  }
  mAnimating = true;
  StartTask(OpenAllTask(), "OpenAll");
}

engine::Task POPUP_RewardPack::OpenAllTask() {
  for (engine::Ref<UIPopupRewardPackCard>& pack : mRewardCardList) {
    if (!pack || pack->Count() == 0) continue;
    // The pack's task is stepped by hand, once per frame, until it is done. This keeps the packs
    // strictly one after another and mAnimating set across all of them.
    engine::Task open = pack->OpenAll();
    while (open.Step()) co_await engine::NextFrame{};
  }
  mAnimating = false;
}

void POPUP_RewardPack::AddNormalCard(const CS_RewardData& reward) {
  UIRewardListItem* row = NewNormalRow();
  if (row == nullptr) return;
  row->Init(&reward);
  m_GridNormalReward->Reposition();
  UIPanel* clip = m_RewardScroll->panel();
  const float clipWidth = clip != nullptr ? clip->baseClipRegion().z : 0.0f;
  // The list already includes the new row, so the strip shifts exactly when that row would end
  // beyond the clip.
  if (static_cast<float>(mNormalRewardList.size()) * m_GridNormalReward->cellWidth > clipWidth) {
    m_RewardScroll->MoveRelative({-m_GridNormalReward->cellWidth, 0.0f, 0.0f});
  }
  PlayActive(*row);
}

void POPUP_RewardPack::OnClickedBigCard() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (m_CardMake.mCardLarge)
    ScreensPort::Get().OpenCardBookDetail(m_CardMake.mCardLarge->CardIDN(), true);
}

void POPUP_RewardPack::OnClickedSmallCard() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (m_CardMake.mCardLargeSmall)
    ScreensPort::Get().OpenCardBookDetail(m_CardMake.mCardLargeSmall->CardIDN(), true);
}

void POPUP_RewardPack::UnInit() {
  m_BoxImage->UnSet();
  m_CardMake.UnInit();
  for (const char* sound : kSounds) SoundPort::Get().Unload(sound);
  for (size_t i = 0; i < mRewardCardList.size(); ++i) {
    if (!mRewardCardList[i]) continue;
    mRewardCardList[i]->UnInit();
    // Copies are destroyed, while the template is only reset, since it belongs to the prefab and
    // is the source for the next Init.
    if (mRewardCardList[i] != m_TemplateCardReward)
      engine::Destroy(&mRewardCardList[i]->gameObject());
  }
  for (engine::Ref<UIRewardListItem>& row : mNormalRewardList) {
    if (!row) continue;
    row->UnInit();
    if (row != m_TemplateNormalReward) engine::Destroy(&row->gameObject());
  }
  mRewardCardList.clear();
  mNormalRewardList.clear();
  // Cleared before the base class shuts down, so ApplyData does not hand out a pointer into a
  // record that may be gone.
  mProp = nullptr;
  mAnimating = false;
  PopupBase::UnInit();
}
