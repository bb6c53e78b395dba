#pragma once
// PAGE_UEvent: the page of the server's events. It shows one root: the default root (all events),
// or, by its first parameter, the day-mission root of one event or the deck guides.
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITweener.h"
#include "screens/event/UIUEventRoot.h"
#include "screens/event/UIUEventRootDayMissions.h"
#include "ui/PageBase.h"

class PAGE_UEvent : public PageBase {
  ENGINE_COMPONENT(PAGE_UEvent, PageBase)

 public:
  static constexpr const char* kPageName = "PAGE_UEvent";
  enum class UEventType : int { None = 0, DayEvent = 1, DeckGuide = 2 };

  engine::Ref<UITweener> m_LoadingTween;
  engine::Ref<UISprite> m_LoadingSprite;
  engine::Ref<UIUEventRootDefault> m_DefualtUEvent;
  engine::Ref<UIUEventRootDayMissions> m_DaysUEvent;
  // The deck-guide root; a layout without one cannot show that type.
  engine::Ref<UIUEventRoot> m_DeckGuide;
  ENGINE_REFS(m_LoadingTween, m_LoadingSprite, m_DefualtUEvent, m_DaysUEvent)
  ENGINE_OPTIONAL_REFS(m_DeckGuide, mCurrentRoot)

  engine::Task PostInit() override;
  void Begin() override;
  void UnInit() override;
  void Refresh() override;
  void OnReActive(std::string_view popupName, bool interaction) override;

  void PlayLoading(bool on);
  bool IsLoading() const { return m_LoadingSprite->alpha() > 0.0f; }
  UIUEventRoot* CurrentRoot() const { return mCurrentRoot.get(); }

 private:
  engine::Ref<UIUEventRoot> mCurrentRoot;
};

void RegisterPAGE_UEventTemplate();
