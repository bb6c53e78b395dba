#pragma once
// UIUEventBannerItem: one banner of the event page's banner strips (events, deck guides, the days
// of a day-mission event) and of the notice board: its web picture, a block veil, a clear mark, a
// text, a selection frame, a loading spinner and a reward mark. A day whose rewards open later
// counts down to that moment once a second.
//
// UIUEventImageOnly: the large picture of an event (or notice, or deck guide) with its jump button
// and its remaining time.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITweener.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "kvl/data/DateTime.h"
#include "net/messages/CS_UEventListData.h"

class UISimpleIconAlarm;
class UIUEventRoot;
struct CS_CardDeckGuideConfig;
struct CS_UEventDayMissionInfoDay;
struct CS_UEventDetailData;
struct CS_UNoticeImageData;

class UIUEventBannerItem : public engine::Behaviour {
  ENGINE_COMPONENT(UIUEventBannerItem, engine::Behaviour)

 public:
  using Clicked = std::function<void(UIUEventBannerItem* banner)>;
  // Whose banner this is: the owner's number alone repeats across kinds (a day order, a card idn
  // and an event idn can be equal), so the picture's tag carries the kind.
  enum class Kind { Event, Notice, DeckGuide, Day };

  static constexpr float kBlockAlpha = 0.6f;

  engine::Ref<WQYarrow_ImageLoader> m_BannerImage;
  engine::Ref<UISprite> m_Block;
  engine::Ref<UISprite> m_ClearMark;
  engine::Ref<UILabel> m_BannerText;
  engine::Ref<UISprite> m_ActiveFrame;
  engine::Ref<UITweener> m_LoadingTween;
  engine::Ref<engine::GameObject> m_LoadingIcon;
  engine::Ref<UISimpleIconAlarm> m_IconAlarm;
  ENGINE_REFS(m_BannerImage, m_Block, m_BannerText, m_ActiveFrame)
  ENGINE_OPTIONAL_REFS(m_ClearMark, m_LoadingTween, m_LoadingIcon, m_IconAlarm)
  ENGINE_METHODS(OnBannerClick)

  void Init(Clicked click, const CS_UEventListData& record);
  void InitNotice(Clicked click, const CS_UNoticeImageData& notice);
  void Init(Clicked click, const CS_CardDeckGuideConfig& guide);
  void Init(Clicked click, int32_t current_day, KVL::DateTime actived_time, int32_t uevent_idn,
            const CS_UEventDayMissionInfoDay& day);
  void UnInit();

  void RefreshEventBanner();
  // Loads the picture unless it is shown already (then on_end is never called).
  void LoadBanner(std::function<void()> on_end);
  bool IsNeedBannerLoad() const;
  // Loads the pictures of those banners that need theirs, one after another.
  static engine::Task LoadBannersInTurn(std::vector<engine::Ref<UIUEventBannerItem>> banners);
  std::string BannerTag() const;
  void SetupActiveFrame(bool on);
  void SetupBlock(bool on);
  void OnBannerClick();

  int32_t IDN() const { return mIDN; }
  Kind kind() const { return mKind; }
  bool IsActiveFrame() const { return m_ActiveFrame->alpha() > 0.0f; }
  const CS_UEventListData& ListData() const { return mListData; }

 protected:
  void Update() override;

 private:
  void Reset(Clicked click, Kind kind, int32_t idn, std::string url);
  void SetLoading(bool on);
  void SetAlarm(const std::string& key, int32_t value, int32_t value2);
  void OnLoaded();
  void ShowTakeTime();

  Kind mKind = Kind::Event;
  int32_t mIDN = 0;
  int32_t mOwner = 0;
  CS_UEventListData mListData;
  std::function<void()> mLoadEnd;
  std::string mBannerURL;
  Clicked mClickCallback;
  bool mUpdatePause = true;
  KVL::DateTime mEnableTakeTime = KVL::DateTime::MinValue();
  float mSeconds = 0.0f;
  bool mForceUpdate = false;
};

class UIUEventImageOnly : public engine::Behaviour {
  ENGINE_COMPONENT(UIUEventImageOnly, engine::Behaviour)

 public:
  engine::Ref<UIWidget> m_Root;
  engine::Ref<WQYarrow_ImageLoader> m_ImageLoader;
  engine::Ref<engine::GameObject> m_JumpButton;
  engine::Ref<UILabel> m_JumpButtonText;
  engine::Ref<UIWidget> m_RemainTimeFrame;
  engine::Ref<UILabel> m_RemainTimeText;
  ENGINE_REFS(m_Root, m_ImageLoader, m_JumpButton, m_JumpButtonText, m_RemainTimeFrame,
              m_RemainTimeText)
  ENGINE_METHODS(OnClickJump)

  bool mUpdate = true;

  void Init(UIUEventRoot* root);
  void SetHide();
  void UnInit();
  void Setup(const CS_UEventDetailData& detail);
  // A deck guide's picture: the tag keeps guides apart from events of the same number.
  void SetupDeckGuide(const CS_UEventDetailData& detail);
  void SetupNotice(const CS_UNoticeImageData& notice);
  void OnClickJump();

  bool IsShow() const { return m_Root->alpha() > 0.0f; }
  int32_t IDN() const { return mIDN; }
  const std::string& OpenURL() const { return mOpenURL; }

 private:
  void Show(int32_t idn, const std::string& tag, const std::string& folder,
            const std::string& image_url);
  void SetupButtons();

  int32_t mIDN = 0;
  std::string mOpenURL;
  // The root holds the panel: it outlives it.
  UIUEventRoot* mParentRoot = nullptr;
  KVL::DateTime mEndTime = KVL::DateTime::MaxValue();
};
