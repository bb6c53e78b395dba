#pragma once
// POPUP_PurchaseBlueGem: exchanges gems for blue gems at the blue-gem configuration's rate, with a
// number input and the gem wizard. The exchange's answer plays the wizard's act and waits for its
// "EffectEvent" and "EndEvent", each for at most kEventWaitSeconds, so a model that never raises
// them cannot keep the input locked: the blue gems are applied and the input unlocked anyway.
#include <optional>
#include <string>
#include "framework/media/image/WQYarrow_ImageLoader.h"

#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "engine/skeletal/SkeletonAnimation.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "net/messages/CS_PointChargeConfig.h"
#include "ui/PopupBase.h"
#include "ui/UIArrange.h"
#include "ui/UIIcon.h"

struct G2C_BlueGemChargeByGemAck;

class POPUP_PurchaseBlueGem : public PopupBase {
  ENGINE_COMPONENT(POPUP_PurchaseBlueGem, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_PurchaseBlueGem";
  static constexpr const char* BACKGROUND_IMG_ID = "bg_getbluegem";
  static constexpr const char* BLUEGEM_EFFECT_ID = "UI_ExchangeBluegem";
  static constexpr const char* WIZARD_MODEL_ID = "GemWizard";
  static constexpr const char* ANIMATION_ACT_ID = "Act_";
  static constexpr const char* ANIMATION_IDLE_ID = "Idle_red_";
  static constexpr float kEventWaitSeconds = 5.0f;

  engine::Ref<engine::GameObject> m_SkelvaModelRoot;
  engine::Ref<UIIcon> m_SourceIcon;
  engine::Ref<UIArrange> m_SourceArrange;
  engine::Ref<UILabel> m_SourcePrice;
  engine::Ref<UIIcon> m_TargetIcon;
  engine::Ref<UIArrange> m_TargetArrange;
  engine::Ref<UILabel> m_TargetPrice;
  engine::Ref<engine::skeletal::SkeletonAnimation> m_SkelvaAnimation;
  // The wizard draws two queues above the first of this panel, whatever the panel is given.
  engine::Ref<UIPanel> m_SkelvaPanel;
  engine::Ref<engine::MeshRenderer> m_SkelvaRenderer;
  // The exchange effect numbers its queues from this panel.
  engine::Ref<UIPanel> m_EffectPanel;
  // The popup's background picture.
  engine::Ref<WQYarrow_ImageLoader> m_Imageloader;
  ENGINE_REFS(m_Imageloader, m_SkelvaModelRoot, m_SourceIcon, m_SourceArrange, m_SourcePrice,
              m_TargetIcon, m_TargetArrange, m_TargetPrice, m_SkelvaPanel, m_EffectPanel)
  ENGINE_OPTIONAL_REFS(m_SkelvaAnimation, m_SkelvaRenderer)
  ENGINE_METHODS(OnClickCount, OnClikedExchange)

  // With a blue-gem configuration only.
  static bool OpenPopup(delegatePopupCallback callback);
  // Whatever the configuration.
  static void OpenPopup();

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void PostInit() override;
  void Begin() override;
  void Update() override;
  void Close() override;
  void UnInit() override;

  void Refresh();
  void OnClickCount();
  void OnClikedExchange();
  void OnExchangeAnswer(const G2C_BlueGemChargeByGemAck& ack);
  void SetGemMultiply(int32_t value);
  int32_t GemMultiply() const { return mGemMultiply; }
  int32_t UpdatedBlueGem() const { return mUpdatedBlueGem; }
  // 1 up to 9, 2 up to 99, 3 up to 999, else 4.
  static int AnimationNumber(int32_t count);
  // The wizard model (its animation events are heard from now on).
  void SetModel(engine::skeletal::SkeletonAnimation* animation);
  // The model's animation event of that name (raised by its animation; tests raise it too).
  void OnModelEvent(std::string_view name);

 private:
  void Apply(const G2C_BlueGemChargeByGemAck& ack);
  engine::Task ExchangeTask(G2C_BlueGemChargeByGemAck ack);

  std::optional<CS_PointChargeConfig> mBlueGemCFG;
  int32_t mGemMultiply = 1;
  int32_t mUpdatedBlueGem = 0;
  int mGemAnimaionNumber = 1;
  bool mSkelvaAnimationEffect = false;
  bool mSkelvaAnimationFinished = false;
  uint64_t mEventSubscription = 0;
  int mLastSkelvaModelRenderQ = -1;

  void FollowSkelvaPanelQueue();
};

void RegisterPOPUP_PurchaseBlueGemTemplate();
