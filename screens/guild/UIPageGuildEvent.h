#pragma once
// UIPageGuildEvent: the guild page's events tab: the guild's current events with picture, name
// and short description, the selected event's detail and the guild's value for it, and its link.
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "kvl/data/DateTime.h"
#include "net/messages/CS_GuildEventInfoData.h"
#include "screens/guild/PAGE_Guild.h"
#include "ui/UIDraggablePanel2.h"
#include "ui/UI_IconAlarm.h"

class UIPageGuildEvent;

class UIPageGuildEventListContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIPageGuildEventListContent, engine::Behaviour)

 public:
  engine::Ref<WQYarrow_ImageLoader> m_Image;
  engine::Ref<UILabel> m_Title;
  engine::Ref<UILabel> m_Description;
  engine::Ref<UISprite> m_SelectedFrame;
  ENGINE_REFS(m_Image, m_Title, m_Description, m_SelectedFrame)
  ENGINE_OPTIONAL_REFS(mGuildEvent)
  ENGINE_METHODS(OnSelectClicked)

  void Init(UIPageGuildEvent& tab);
  void UnInit();
  void Setup(const CS_GuildEventInfoData& event);
  void SetSelected(bool selected) { m_SelectedFrame->set_alpha(selected ? 1.0f : 0.0f); }
  void OnSelectClicked();
  int32_t EventIDN() const { return mEventIDN; }
  // Where an event picture is kept: inside the guild events' cache folder whatever its address
  // says; empty (not kept) for an address with no file name.
  static std::string CachePath(const std::string& image_url);

 private:
  int32_t mEventIDN = 0;
  engine::Ref<UIPageGuildEvent> mGuildEvent;
};

class UIPageGuildEvent : public UIPageGuildTabBody {
  ENGINE_COMPONENT(UIPageGuildEvent, UIPageGuildTabBody)

 public:
  engine::Ref<UILabel> m_GuildMemberCount;
  engine::Ref<UILabel> m_LastUpdateTimeText;
  engine::Ref<UIDraggablePanel2> m_ScrollView;
  engine::Ref<UIWidget> m_NotGuildEventMessage;
  engine::Ref<UILabel> m_EventDetailText;
  engine::Ref<UILabel> m_EventValueText;
  engine::Ref<UISprite> m_LinkBtn;
  ENGINE_REFS(m_GuildMemberCount, m_LastUpdateTimeText, m_ScrollView, m_NotGuildEventMessage,
              m_EventDetailText, m_EventValueText, m_LinkBtn)
  ENGINE_METHODS(OnLinkClicked)

  void Init(PAGE_Guild& page) override;
  void Begin() override;
  void Show() override;
  void UnInit() override;
  void Refresh() override;
  void GetEventInfo();
  void OnSelected(UIPageGuildEventListContent* row);
  void UpdateDetailText(int32_t event_idn);
  void OnLinkClicked();
  int32_t SelectedEventIDN() const { return mSelectedEventIDN; }

 private:
  int32_t mSelectedEventIDN = 0;
  KVL::DateTime mLastUpdateTime = KVL::DateTime::MinValue();
};

// The new-mark that tells the player guild events exist: shown while the guild has events, or,
// before they are fetched, while the guild says it has some.
class UIGuildEventAlarm : public UI_IconAlarm {
  ENGINE_COMPONENT(UIGuildEventAlarm, UI_IconAlarm)

 public:
  engine::Ref<UISprite> m_Icon;
  engine::Ref<engine::GameObject> m_NewLabelAnim;
  ENGINE_REFS(m_Icon)
  ENGINE_OPTIONAL_REFS(m_NewLabelAnim)

  void StateUpdate() override;
  void SetShowIcon(bool show) override;
};
