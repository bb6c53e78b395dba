#pragma once
// UIPageMainEvent: a sliding icon group of the home page listing the player events as buttons; a
// tap opens the event's popup. The attendance kind lists the reward-take events (a first button
// for all of them together) and the time and week events; the event kind lists the progress
// events (a first button for the progress popup). The events are fetched before a popup opens, at
// most once a day per opening of the menu for the reward events.
#include "kvl/data/DateTime.h"
#include "screens/home/UIPageMainSlidingMenu.h"

class PAGE_Main;
namespace engine {
class TemplateNode;
}

enum class ePageMainEventType { Event = 0, Attendance = 1 };

class UIPageMainEvent : public UIPageMainSlidingMenu {
  ENGINE_COMPONENT(UIPageMainEvent, UIPageMainSlidingMenu)

 public:
  static constexpr const char* kTemplate = "Prefabs/PageMain/UIPageMainEvent";
  static constexpr int kRewardTakeIDN = -1;
  static constexpr int kProgressIDN = -2;

  int m_AddButtonStartIndex = 21;
  ENGINE_METHODS(OnValueEventClicked, OnCafeEventClicked)

  void Init(PAGE_Main* main_page, ePageMainEventType main_type);
  // The home page starts every sliding group the same way: the kind is the one the layout gave.
  void Init(PAGE_Main* main_page, delOpenCloseCallback) override { Init(main_page, mMainType); }
  void UnInit() override;
  bool Open() override;
  void UpdateButtons() override;

  void OnEventClicked(int idn);
  void OnValueEventClicked();
  void OnCafeEventClicked();

  int LastClickedEventIDN() const { return mLastClickedEventIDN; }
  ePageMainEventType MainType() const { return mMainType; }

 private:
  void AddButton(int idn, std::string_view title, const std::string& icon, int& index);
  // The progress popup after the values are fetched, on the event select_idn when it lists it.
  void FetchValueEvents(int select_idn);
  static bool IsProgressEvent(int idn);
  void OpenEventPopup(int idn);

  friend UIPageMainEvent& BuildUIPageMainEvent(const engine::TemplateNode& node,
                                               ePageMainEventType main_type);

  int mLastClickedEventIDN = 0;
  ePageMainEventType mMainType = ePageMainEventType::Attendance;
  KVL::DateTime mLastGetTime = KVL::DateTime::MinValue();
};

// The menu's template step, for the page that places it; the kind stands until Init names another.
UIPageMainEvent& BuildUIPageMainEvent(const engine::TemplateNode& node,
                                      ePageMainEventType main_type);
void RegisterUIPageMainEventTemplate();
