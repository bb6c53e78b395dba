#pragma once
// UI_Menu: the menu bar over every page once the player has reached the home page. The shell makes
// it from "Prefabs/UI/UI_Menu" on the first page change to "PAGE_Main" and drives it on every page
// change (ProcStack, ShowBackgroundImage, SetMenuBar, the banner pause); the back key reaches it
// when nothing else takes the key.
//
// It owns the page stack that back navigation pops, the back, settings and back-to-main buttons,
// the currency slots (UIMenuPoint), the post message, the page background, the bar's effects and
// the global notice banner: a queue of GlobalNotifyData ordered by notify time, shown one at a
// time.
//
// Page stack rules: the current page is never on the stack and each name stands on it at most once;
// leaving "PAGE_Main" clears it, so "PAGE_Main" is the bottom entry when the player came from home.
// A back navigation marks its load so that the page it leaves is not pushed; the mark is cleared by
// the next ProcStack, and also when that load never reaches it (refused, missing, same page).
//
// Sections: page stack and back navigation; bar flags and points; banners; effects; life.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/StackPageNames.h"
#include "app/UI_MenuBase.h"
#include "data/LocalizeText.h"
#include "engine/core/Ref.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UIWidget.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "kvl/data/DateTime.h"
#include "screens/home/UIMenuPoint.h"
#include "ui/PageAttribute.h"
#include "ui/UIIcon.h"
#include "ui/UI_IconAlarm.h"

class UI_Menu : public UI_MenuBase {
  ENGINE_COMPONENT(UI_Menu, UI_MenuBase)

 public:
  enum class eGlobalNotifyType : int32_t { None = 0, AddictionProtect = 1 };

  // One queued banner.
  struct GlobalNotifyData {
    int32_t identity = 0;  // 1 to 2147483646
    eGlobalNotifyType notify_type = eGlobalNotifyType::None;
    KVL::DateTime notify_time;  // server clock: from when it may show
    std::string icon_id;
    std::string message;
    float show_time = 0.0f;    // seconds fully visible
    float repeat_time = 0.0f;  // seconds from one showing to the next; no repeat unless above 0
    int32_t repeat_count = 0;  // -1: for ever; N >= 1: N showings; 0 or below -1: once
    int32_t idx_value = 0;     // AddictionProtect: the server's alarm index
  };

  static constexpr const char* BP_EFFECT_ID = "UI_ShineBP";
  static constexpr const char* GOLD_GEM_EFFECT_ID = "UI_ShineGoldGem";
  static constexpr const char* SP_EFFECT_ID = "UI_ShineStamina";
  static constexpr const char* AP_EFFECT_ID = "UI_ShineAP";
  static constexpr const char* RP_EFFECT_ID = "UI_ShineRP";
  static constexpr const char* TP_EFFECT_ID = "UI_ShineTP";
  static constexpr const char* Ether_EFFECT_ID = "UI_ShineEther";
  static constexpr const char* Honor_EFFECT_ID = "UI_ShineNP";
  static constexpr const char* SP_PURCHASE_EFFECT_ID = "UI_GetStamina";
  static constexpr const char* GOLD_PURCHASE_EFFECT_ID = "UI_GetGold";
  static constexpr int EFFECT_PANEL_ADD_SQR = 100;
  static constexpr int EFFECT_UI_ADJUST_VALUE = 20;
  static constexpr const char* BACKGROUND_IMG_ID = "Lobby_BG_Mini";
  static constexpr int32_t kMaxIdentity = 2147483646;
  static constexpr float kBannerFadeSeconds = 0.5f;

  // ---- template settings ----
  engine::Ref<UIPanel> m_All;
  engine::Ref<UIWidget> m_BtnSetting;
  engine::Ref<UIWidget> m_BtnBack;
  engine::Ref<UIWidget> m_BtnBacktoTheMain;
  engine::Ref<UITable> m_PointTable;
  engine::Ref<UIPanel> m_panelPageBG;
  engine::Ref<UIWidget> m_RootPageBG;
  engine::Ref<WQYarrow_ImageLoader> m_PageBG;
  engine::Ref<UI_IconAlarm> m_PostAlarm;
  engine::Ref<engine::GameObject> m_ChattingBtn;
  engine::Ref<UIWidget> m_ChattingIconBackGround;  // places the chat notifications
  engine::Ref<engine::GameObject> m_RaidRequestAlarm;
  engine::Ref<engine::GameObject> m_Gudie_BackBtn;
  engine::Ref<UIPanel> m_EffectPanel;
  engine::Ref<UIPanel> m_NotifyPanel;
  engine::Ref<UISprite> m_NotifyFrame;
  engine::Ref<UIIcon> m_NotifyIcon;
  engine::Ref<UILabel> m_NotifyText;
  engine::Ref<UIWidget> m_PostMessage;
  engine::Ref<LocalizeText> m_lblPostMessage;

  ENGINE_REFS(m_All, m_BtnSetting, m_BtnBack, m_BtnBacktoTheMain, m_PointTable, m_panelPageBG,
              m_RootPageBG, m_PageBG, m_PostAlarm, m_ChattingBtn, m_ChattingIconBackGround,
              m_RaidRequestAlarm, m_Gudie_BackBtn, m_EffectPanel, m_NotifyPanel, m_NotifyFrame,
              m_NotifyIcon, m_NotifyText, m_PostMessage, m_lblPostMessage)
  ENGINE_OPTIONAL_REFS(mPointList, mGlobalNotifyTween)
  // OnDialogueTalkFinished: a talk whose target is the bar tells it by name when it ends.
  ENGINE_METHODS(OnClickBackPage, OnBacktoTheMainClick, OnGameOptionClicked, OnPostClicked,
                 OnPostMessageClicked, OnDialogueTalkFinished)

  // ---- what the shell calls (UI_MenuBase) ----
  void ProcStack(PageBase* currentPage, PageBase* newPage) override;
  void SetMenuBar(std::string_view pageName, WaitEventDelegate* wait,
                  const std::optional<std::vector<ePOINT_TYPE>>& pointMenu) override;
  void ShowBackgroundImage(bool show) override;
  void SetGlobalNotifyCheckPaused(bool paused) override;
  void RepositionPointTable() override;
  void OnClickBackPage() override;

  // ---- page stack and back navigation ----
  const StackPageNames& Stack() const { return mStackPageNames; }
  bool IsBackProcess() const { return mIsBackProcess; }
  void GotoBackPage();
  void BackToTheMainPage();
  void OnBacktoTheMainClick();

  // ---- buttons, post message, points ----
  void OnGameOptionClicked();
  void OnPurchaseClicked(ePOINT_TYPE type);
  void OnPostClicked();
  void OnPostMessageClicked();
  void SetPostMessage(int count);
  void OnDialogueTalkFinished(int scene);
  void ShowPoints(const PageAttribute* attribute, const std::vector<ePOINT_TYPE>* orderList);
  void SetPointShow(size_t index, ePOINT_TYPE type, bool reposition) override;
  ePOINT_TYPE GetCurrentPointType(size_t index) const override;
  bool HasCurrentPointType(ePOINT_TYPE type) const override;
  void CheckPointAlarm() override;
  void CheckUpdate();
  const std::vector<engine::Ref<UIMenuPoint>>& PointList() const { return mPointList; }

  // ---- banners ----
  bool GlobalNotifyCheckPaused() const { return mGlobalNotifyCheckPaused; }
  int32_t AddGlobalNotify(eGlobalNotifyType type, KVL::DateTime notifyTime, std::string message,
                          std::string iconId, float showTime, float repeatTime,
                          int32_t repeatCount);
  int32_t AddGlobalNotify(GlobalNotifyData data, bool keepIdentity);
  // A notice of the game server's alarms, with a new identity.
  int32_t AddGlobalNotify(const NetworkShellPort::GlobalNotifyData& notice) override;
  void RemoveGlobalNotify(int32_t identity) override;
  void CheckHomeEventShortcut() override;
  engine::GameObject* GuideBackButton() override { return m_Gudie_BackBtn.get(); }
  void ClearGlobalNotifyAll() override;
  const std::vector<GlobalNotifyData>& GlobalNotifyQueue() const { return mGlobalNotifyList; }
  // The identity after the last one handed out: 1 after 0 and after the largest.
  static int32_t NextGlobalNotifyIdentity(int32_t last) {
    return last >= kMaxIdentity || last < 0 ? 1 : last + 1;
  }
  // The banner on screen, if any.
  bool IsGlobalNotifyShowing() const { return static_cast<bool>(mGlobalNotifyTween); }

  // ---- effects ----
  void LoadMainEffect(std::string_view effectId, int renderQueue);
  const std::string& MainLobbyEffect() const { return mMainLobbyEffect; }

  // ---- life ----
  void Init() override;
  void Uninit() override;

 protected:
  void Update() override;

 private:
  void CheckGlobalNotify();
  void ShowGlobalNotify(GlobalNotifyData data);
  void OnGlobalNotifyFaded();
  void LoadIconEffects();
  void UnloadIconEffects();
  void UpdateEffectRenderQueue();
  engine::Task PlaceChatNotification();
  // The bar's own back-to-main and back: the confirmation, then the load.
  void OnBackConfirmed(int btnId);
  void OnBackToMainConfirmed(int btnId);

  StackPageNames mStackPageNames;
  bool mIsBackProcess = false;
  int mLastUpdateEffectRenderQueue = -1;
  std::vector<engine::Ref<UIMenuPoint>> mPointList;
  std::string mMainLobbyEffect;
  std::vector<GlobalNotifyData> mGlobalNotifyList;
  bool mGlobalNotifyCheckPaused = false;
  int32_t mGlobalNotifyUniqueIdenety = 0;
  engine::Ref<TweenAlpha> mGlobalNotifyTween;
  float tmponesecondcheck = 0.0f;
};

// Registers "Prefabs/UI/UI_Menu".
void RegisterUI_MenuTemplate();
