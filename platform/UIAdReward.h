#pragma once
// UIAdReward: the rewarded-video button of the shop and support screens. It shows the ad icon,
// greys itself out while the server's daily count or cool-time forbids a view (with the time left
// on its label), confirms with the player and starts the view through the ad model.
//
//   button.Setup(ad_idn, eAdType::IronSource, [](bool ok, bool rewarded) { ... }, Refresh, nullptr,
//   "");
//
// The check never enables the button; only the time update does, once the enable time passed.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITable.h"
#include "kvl/data/DateTime.h"
#include "net/messages/CS_AdRewardConfigData.h"
#include "net/messages/CS_RewardData.h"
#include "net/messages/Enums.h"
#include "ui/UIDisable.h"
#include "ui/UIIcon.h"

class UIAdReward : public engine::Behaviour {
  ENGINE_COMPONENT(UIAdReward, engine::Behaviour)

 public:
  // (ad idn, ad type, clicked): false refuses the view.
  using delPreCheckAD = std::function<bool(int32_t ad_idn, eAdType type, bool clicked)>;
  using delegateView = std::function<void(bool success, bool rewarded)>;

  static constexpr const char* kIconName = "icon_ad";

  engine::Ref<UIIcon> m_IconAd;
  engine::Ref<UILabel> m_Text;
  engine::Ref<UIDisable> m_Disabler;
  engine::Ref<UITable> m_IconTextTable;

  ENGINE_REFS(m_IconAd, m_Disabler)
  ENGINE_OPTIONAL_REFS(m_Text, m_IconTextTable)
  ENGINE_METHODS(OnAdClicked)

  // The gem store's entries and the SP purchase popup: no popup texts, no reward list.
  void Setup(int32_t ad_idn, eAdType type, delegateView on_view, std::function<void()> on_refresh,
             delPreCheckAD pre_check, std::string string_value);
  // The supporter list: the popup's message key and sub text, and the rewards it lists.
  void Setup(std::string_view popup_message_key, std::string popup_sub_text,
             std::optional<std::vector<CS_RewardData>> rewards, int32_t ad_idn, eAdType type,
             delegateView on_view, std::function<void()> on_refresh, delPreCheckAD pre_check,
             std::string string_value);

  void OnAdClicked();
  // Unless the configuration hides the text or there is no label.
  void SetText(std::string_view text);
  // Greys the button out while a daily count or cool-time holds; also run after every view.
  void CheckCondition();

  bool HasCooltime() const { return mHasCooltime; }
  bool HasCountMax() const { return mHasCountMax; }
  KVL::DateTime EnableTime() const { return mEnableTime; }

  void Update() override;

 private:
  void UpdateEnableTime();
  void OnViewResult(bool success, bool rewarded);
  void CentreIcon();

  int32_t mAdIdn = 0;
  eAdType mAdType = eAdType::None;
  CS_AdRewardConfigData mConfigData;
  delegateView mOnViewCallback;
  std::function<void()> mOnRefreshCallback;
  delPreCheckAD mPreCheckADHandler;
  std::optional<std::vector<CS_RewardData>> mRewardDataList;
  std::string mPopupText;
  std::string mPopupSubText;
  bool mHasCooltime = false;
  bool mHasCountMax = false;
  KVL::DateTime mLastCheckTime;
  KVL::DateTime mEnableTime;
  std::string mStringValuse;
  float tmp_one_sec = 0.0f;
};
