#include "ui/PopupManager.h"

#include <algorithm>

#include "base/GameShell.h"
#include "base/SceneInstance.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/ui/UICamera.h"
#include "framework/core/WaitEventDelegate.h"
#include "kvl/data/Format.h"
#include "ui/PageBase.h"
#include "ui/PlayerPort.h"
#include "ui/PopupBase.h"
#include "ui/PopupProperty.h"
#include "ui/PrefabManager.h"
#include "ui/TooltipManager.h"

PopupManager::PopupManager() = default;
PopupManager::~PopupManager() = default;

PopupManager* PopupManager::Instance() {
  return FindSceneInstance(_instance, "PopupManager instancing failed!");
}

void PopupManager::Awake() {
  _instance = this;
  for (ePOPUP_ANIMATION_TYPE type :
       {ePOPUP_ANIMATION_TYPE::None, ePOPUP_ANIMATION_TYPE::Default, ePOPUP_ANIMATION_TYPE::Soft}) {
    LoadAnim(type);
  }
}

void PopupManager::Start() {
  if (gameObject().parent() == nullptr) gameObject().DontDestroyOnLoad();
}

void PopupManager::OpenPopup(std::unique_ptr<PopupProperty> property) {
  if (property == nullptr || property->m_PopupName.empty()) return;
  mPopupQueue.push_back(std::move(property));
  CheckPopupAndLoad();
}

bool PopupManager::CheckPopupAndLoad() {
  if (mPopupQueue.empty() || mPopupLoadProgress) return false;
  if (!gameObject().activeInHierarchy()) {
    engine::Log::Warning("PopupManager: inactive, popups wait in the queue");
    return false;
  }
  UICamera::LockOnKey = true;
  GameShell::Get().LockInput();
  std::unique_ptr<PopupProperty> property = std::move(mPopupQueue.front());
  mPopupQueue.pop_front();
  mPopupLoadProgress = true;
  StartTask(LoadPopup(std::move(property)), "LoadPopup");
  return true;
}

engine::Task PopupManager::LoadPopup(std::unique_ptr<PopupProperty> property) {
  const std::string name = property->m_PopupName;
  GameShell::Get().AddGameActionLog(eGAME_ACTION_LOG_TYPE::PO, name);
  PrefabManager* prefabs = PrefabManager::Instance();
  PopupBase* created = prefabs != nullptr ? prefabs->GetPopup(name) : nullptr;
  if (created == nullptr) {
    engine::Log::Warning(
        GameShell::Get().AddCriticalBug(KVL::Format("!!! new POPUP({0}) invalid!", name)));
    UICamera::LockOnKey = false;
    GameShell::Get().UnlockInput();
    mPopupLoadProgress = false;
    property->ExecuteCallback();
    // The records queued behind a broken one still open.
    CheckPopupAndLoad();
    co_return;
  }
  engine::Ref<PopupBase> popup(created);
  if (TooltipManager* tooltips = TooltipManager::Current()) tooltips->Close();
  GameShell::Get().EnabledCompleteNotification(false);
  mLoadingPopup = popup;
  if (mCurrentPopup) mPopupStack.push_back(mCurrentPopup);
  popup->ConvertStringParam();
  int offset =
      mCurrentPopup ? mCurrentPopup->AddedPanelDepth() + ADD_PANEL_DEPTH : mFirstPopupPanelDepth;
  popup->Init(offset, std::move(property));

  // A popup destroyed while it loads (closed early, or its scene went) ends the load.
  co_await engine::NextFrame{};
  if (!popup) co_return AbandonLoad();
  popup->SetParent(m_PopupRoot.get());

  co_await engine::NextFrame{};
  if (!popup) co_return AbandonLoad();
  popup->PostInit();

  co_await engine::NextFrame{};
  if (!popup) co_return AbandonLoad();
  std::shared_ptr<WaitEventDelegate> wait = WaitEventDelegate::POP();
  popup->Open(wait.get(), m_PopupRoot.get());
  do {
    co_await engine::NextFrame{};
    if (!popup) {
      WaitEventDelegate::Release(std::move(wait));
      co_return AbandonLoad();
    }
  } while (wait->IsWaitting());
  mLoadingPopup = nullptr;
  mCurrentPopup = popup;
  WaitEventDelegate::Release(std::move(wait));
  GameShell::Get().UnlockInput();

  co_await engine::NextFrame{};
  if (!popup) co_return;
  PageBase* page = GameShell::Get().CurrentPage();
  const bool complete = popup->AutoEnableCompleteNotification();
  const bool uevent = popup->AutoEnableUEventProgressNotification();
  const bool collection = (page == nullptr || page->AutoEnableCollectionNotification()) &&
                          popup->AutoEnableCollectionNotificaiton();
  popup->Begin();
  const bool packageIgnore = popup->PackagePopupCheckIgnore();
  const bool webViewIgnore = popup->WebViewCheckIgnore();
  popup->BeginFinished();
  GameShell::Get().AddGameActionLog(eGAME_ACTION_LOG_TYPE::POF, name);
  mPopupLoadProgress = false;
  const bool nextLoad = CheckPopupAndLoad();
  UICamera::LockOnKey = false;
  if (nextLoad) co_return;
  SetNoticeSwitches(complete, collection, uevent);

  co_await engine::NextFrame{};
  if (!packageIgnore)
    PlayerPort::Get().CheckPackagePopupShowCondition(eIAPPackagePopupCondition::POPUPOpen, name);
  if (!webViewIgnore) GameShell::Get().CheckWebView(eWebViewCondition::PopupOpen, name);
}

void PopupManager::AbandonLoad() {
  mLoadingPopup = nullptr;
  // The popup that was stacked for the load is current still; it leaves the stack again.
  if (!mPopupStack.empty() && mPopupStack.back() == mCurrentPopup) mPopupStack.pop_back();
  UICamera::LockOnKey = false;
  GameShell::Get().UnlockInput();
  mPopupLoadProgress = false;
  CheckPopupAndLoad();
}

bool PopupManager::IsAlreadyOpen(std::string_view name) const {
  if (mCurrentPopup && mCurrentPopup->PopupName() == name) return true;
  for (const std::unique_ptr<PopupProperty>& queued : mPopupQueue) {
    if (queued->m_PopupName == name) return true;
  }
  return std::any_of(mPopupStack.begin(), mPopupStack.end(),
                     [&](const engine::Ref<PopupBase>& p) { return p && p->PopupName() == name; });
}

void PopupManager::SetNoticeSwitches(bool complete, bool collection, bool uevent) {
  GameShell& shell = GameShell::Get();
  shell.EnabledCompleteNotification(complete);
  shell.EnabledCollectionNotification(collection);
  shell.EnabledUEventProgressNotification(uevent);
}

void PopupManager::ClosePopup(PopupBase* popup) {
  if (popup == nullptr) return;
  // Only the current popup uncovers what lies below; a stacked or loading popup that closes leaves
  // the current one current.
  const bool wasCurrent = popup == mCurrentPopup.get();
  if (wasCurrent) {
    mCurrentPopup = nullptr;
  } else {
    std::erase_if(mPopupStack, [&](const engine::Ref<PopupBase>& p) { return p.get() == popup; });
  }
  const bool interaction = popup->HasInteraction();
  const std::string name = popup->PopupName();
  std::unique_ptr<PopupProperty> record = popup->TakeProperty();

  if (PrefabManager* prefabs = PrefabManager::Instance()) prefabs->ReleasePopup(popup, true);
  GameShell::Get().AddGameActionLog(eGAME_ACTION_LOG_TYPE::PC, name);

  if (wasCurrent) {
    PageBase* page = GameShell::Get().CurrentPage();
    const bool pageCollection = page == nullptr || page->AutoEnableCollectionNotification();
    while (!mPopupStack.empty() && !mPopupStack.back()) mPopupStack.pop_back();
    if (!mPopupStack.empty()) {
      mCurrentPopup = mPopupStack.back();
      mPopupStack.pop_back();
      engine::Ref<PopupBase> below = mCurrentPopup;
      below->OnReActive(name, interaction);
      if (below) {
        SetNoticeSwitches(below->AutoEnableCompleteNotification(),
                          pageCollection && below->AutoEnableCollectionNotificaiton(),
                          below->AutoEnableUEventProgressNotification());
      }
    } else {
      SetNoticeSwitches(page == nullptr || page->AutoEnableCompleteNotification(), pageCollection,
                        page == nullptr || page->AutoEanbleUEventProgressNotification());
    }
  }

  if (record) record->ExecuteCallback();

  if (wasCurrent && !mCurrentPopup) {
    if (PageBase* page = GameShell::Get().CurrentPage()) page->OnReActive(name, interaction);
  }
  UICamera::LockOnKey = false;
}

void PopupManager::CloseCurrentPopupByName(std::string_view name) {
  if (mCurrentPopup && mCurrentPopup->PopupName() == name) ClosePopup(mCurrentPopup.get());
}

void PopupManager::CloseAll(bool forcedDestroy) {
  PrefabManager* prefabs = PrefabManager::Instance();
  std::vector<engine::Ref<PopupBase>> open;
  if (mCurrentPopup) open.push_back(mCurrentPopup);
  for (auto it = mPopupStack.rbegin(); it != mPopupStack.rend(); ++it) {
    if (*it && *it != mCurrentPopup) open.push_back(*it);
  }
  mCurrentPopup = nullptr;
  mPopupStack.clear();
  mPopupQueue.clear();
  if (prefabs == nullptr) return;
  for (engine::Ref<PopupBase>& popup : open) {
    if (popup) prefabs->ReleasePopup(popup.get(), forcedDestroy);
  }
}

engine::AnimationClip* PopupManager::GetPopupAnim(ePOPUP_ANIMATION_TYPE type,
                                                  ePOPUP_ANIMATION_OPEN_TYPE openType) const {
  auto byType = mAnimations.find(type);
  if (byType == mAnimations.end()) return nullptr;
  auto clip = byType->second.find(openType);
  return clip != byType->second.end() ? clip->second.get() : nullptr;
}

void PopupManager::LoadAnim(ePOPUP_ANIMATION_TYPE type) {
  if (mAnimations.contains(type)) return;
  auto& clips = mAnimations[type];
  for (ePOPUP_ANIMATION_OPEN_TYPE openType :
       {ePOPUP_ANIMATION_OPEN_TYPE::Open, ePOPUP_ANIMATION_OPEN_TYPE::Close}) {
    std::string path =
        KVL::Format("{0}/Anim_Popup_{1}_{2}", ANIMATIONCLIP_PATH, ToName(type), ToName(openType));
    if (auto* clip = engine::Resources::Load<engine::AnimationClip>(path)) clips[openType] = clip;
  }
}

PopupBase* PopupManager::CurrentPopup() const {
  return mCurrentPopup.get();
}

PopupBase* PopupManager::LoadingPopup() const {
  return mLoadingPopup.get();
}

int PopupManager::NextPopupPanelDepth() const {
  return mCurrentPopup ? mCurrentPopup->AddedPanelDepth() + BASE_POPUP_DEPTH + ADD_PANEL_DEPTH
                       : BASE_POPUP_DEPTH;
}
