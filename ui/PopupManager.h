#pragma once
// PopupManager: opens and closes every popup.
//
//   auto record = std::make_unique<PopupProperty>();
//   record->m_PopupName = "POPUP_Message";
//   PopupManager::Instance()->OpenPopup(std::move(record));
//
// Records wait in a first-in-first-out queue; one popup loads at a time, over several frames (the
// load task below), from its template through the template manager. The popup that was current is
// stacked under the new one, which gets the panel-depth offset of the current popup plus 50 (0
// when none is current): three popups opened in one frame get 0, 50 and 100. Input is locked from
// the start of a load until the popup has opened; the back key is locked from a popup's Close until
// ClosePopup has finished. Closing releases the popup, uncovers the one below (or the page) and
// then runs the record's callback, so a popup opened from a callback stacks above the uncovered
// one.
//
// Load task, one step per frame: (0) template, Init with offset and record; (1) SetParent under
// m_PopupRoot; (2) PostInit; (3) Open with a wait counter; the popup becomes current in the first
// later frame in which the counter has nothing pending; (4) Begin, BeginFinished, the next load;
// (5) the package-offer and web-notice checks.
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "ui/PopupAnimationType.h"

class PopupBase;
class PopupProperty;

class PopupManager : public engine::Behaviour {
  ENGINE_COMPONENT(PopupManager, engine::Behaviour)

 public:
  using ePOPUP_ANIMATION_TYPE = ::ePOPUP_ANIMATION_TYPE;
  using ePOPUP_ANIMATION_OPEN_TYPE = ::ePOPUP_ANIMATION_OPEN_TYPE;

  static constexpr int BASE_POPUP_DEPTH = 500;
  static constexpr int ADD_PANEL_DEPTH = 50;

  std::string ANIMATIONCLIP_PATH = "AnimationClip";
  // Every popup is parented under it (set in the scene).
  engine::Ref<engine::GameObject> m_PopupRoot;

  PopupManager();
  ~PopupManager() override;
  // One per scene, set up by the scene; never copied.
  PopupManager(const PopupManager&) = delete;
  PopupManager& operator=(const PopupManager&) = delete;
  ENGINE_OPTIONAL_REFS(m_PopupRoot)

  static PopupManager* Instance();

  // Queues the record and starts loading when nothing loads; a record without a name is dropped.
  void OpenPopup(std::unique_ptr<PopupProperty> property);
  // Starts the next load; false when the queue is empty or a load runs.
  bool CheckPopupAndLoad();
  // The current popup, a queued record or a stacked popup has that name (a popup that is loading
  // does not count).
  bool IsAlreadyOpen(std::string_view name) const;
  // Completes a popup's close: release, uncover, notice switches, callback, page OnReActive.
  void ClosePopup(PopupBase* popup);
  // ClosePopup at once (no close sound or clip) when the current popup has that name.
  void CloseCurrentPopupByName(std::string_view name);
  // Releases the current and every stacked popup without callbacks and empties the queue. A popup
  // that is loading is left to become current.
  void CloseAll(bool forcedDestroy);

  engine::AnimationClip* GetPopupAnim(ePOPUP_ANIMATION_TYPE type,
                                      ePOPUP_ANIMATION_OPEN_TYPE openType) const;
  // Loads the "AnimationClip/Anim_Popup_{type}_{Open|Close}" clips of a type once.
  void LoadAnim(ePOPUP_ANIMATION_TYPE type);

  PopupBase* CurrentPopup() const;
  bool PopupLoadProgress() const { return mPopupLoadProgress; }
  PopupBase* LoadingPopup() const;
  // The depth at which a panel must begin to lie above every open popup.
  int NextPopupPanelDepth() const;
  // Where the first popup's panels begin: a window shown over the pages (the chat) raises it while
  // it shows, so that the popups it leads to open above it. 0 by default.
  void set_FirstPopupPanelDepth(int depth) { mFirstPopupPanelDepth = depth; }
  int FirstPopupPanelDepth() const { return mFirstPopupPanelDepth; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Task LoadPopup(std::unique_ptr<PopupProperty> property);
  // The load ended without the popup becoming current: unlock and go on with the queue.
  void AbandonLoad();
  void SetNoticeSwitches(bool complete, bool collection, bool uevent);

  std::map<ePOPUP_ANIMATION_TYPE,
           std::map<ePOPUP_ANIMATION_OPEN_TYPE, engine::Ref<engine::AnimationClip>>>
      mAnimations;
  engine::Ref<PopupBase> mCurrentPopup;
  std::vector<engine::Ref<PopupBase>> mPopupStack;
  bool mPopupLoadProgress = false;
  int mFirstPopupPanelDepth = 0;
  engine::Ref<PopupBase> mLoadingPopup;
  std::deque<std::unique_ptr<PopupProperty>> mPopupQueue;

  static inline engine::Ref<PopupManager> _instance;
};
