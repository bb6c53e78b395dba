#pragma once
// SROptions: the developer options of the debugging console: one entry per action (reset a
// tutorial bit, reopen a popup, clear a cache, send a server debug command, end a battle early).
// Nothing in the client calls the entries; the console lists them by name and runs the one tapped.
// The screen libraries add options of their own at start-up (the composition root adds the
// result previews); the console lists them after the entries, and they close it first.
// Entries that leave the screen (a page load, a battle cheat, a native request) close the console
// first.
//
// SRDebugConsole, the console itself, is made by GameMain in every build but release ones. It stays
// closed (and costs nothing per frame) until F1 opens it; it draws the entries as buttons of the
// debug GUI.
#include <cstdint>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/imgui/GUI.h"

class SROptions {
 public:
  // What the console reads of an entry.
  struct DisplayNameAttribute {
    std::string Name;
  };
  struct IncrementAttribute {
    double Increment = 1.0;
  };
  struct NumberRangeAttribute {
    double Min = 0.0;
    double Max = 0.0;
  };
  struct SortAttribute {
    int SortPriority = 0;
  };
  struct Entry {
    const char* name;
    const char* category;
    SortAttribute sort;
    bool hidesPanel;
    void (SROptions::*run)();
  };
  using PropertyChangedEventHandler =
      std::function<void(SROptions& sender, std::string_view property)>;

  // An option a screen library adds: its name, its group in the console and what it runs.
  struct ScreenOption {
    std::string name;
    std::string category;
    std::function<void()> run;
  };

  static SROptions& Current();
  // Every entry, in the console's order.
  static std::span<const Entry> Entries();
  // Adds the option, or replaces the one of that name.
  static void AddScreenOption(ScreenOption option);
  static const std::vector<ScreenOption>& ScreenOptions();
  // Runs the entry or the screen option of that name; false when there is none.
  bool Run(std::string_view name);

  // The property-changed event; adding and removing may happen on any thread.
  int AddPropertyChanged(PropertyChangedEventHandler handler);
  void RemovePropertyChanged(int subscription);
  void OnPropertyChanged(std::string_view property);

  // The console on the object (made once).
  static void InitDebugConsole(engine::GameObject& host);

  // ---- entries ----
  void EffectClear();
  void PatchResetDownload();
  void CT_ProductEquipment();
  void CT_EnhanceCard();
  void CT_SummonCard();
  void CT_ExtractCardPieces();
  void CT_SoulTower2Introduce();
  void CT_ArenaLab2Introduce1();
  void CT_ArenaLab2Introduce2();
  void CT_ArenaLab2Introduce3();
  void CT_ArenaPromotion();
  void CT_ArenaMaster();
  void CT_Duel2Introduce();
  void CT_BonusBox();
  void CT_ItemShop();
  void CT_SpecialDungeon();
  void CT_Dungeon_9();
  void CT_Dungeon_17();
  void CT_AutoBattle();
  void CT_FastNextDungeon();
  void CT_MercenaryGuide();
  void CT_Dungeon_2_Start();
  void ST_Arena();
  void CT_Arena();
  void ShowProlog();
  void ShowPrologHeavenial();
  void GoToTitle();
  void ClearWebViewToday();
  void ClearDailyAlarm();
  void ClearWebImages();
  void ClientException();
  void MakeNullResferenceException();
  void MakeStackOverFlow();
  void ContentServerInfo();
  void OpenTerms();
  void OpenAccountLevelup();
  void System_Debug_1() { _SystemDebug(1); }
  void System_Debug_2() { _SystemDebug(2); }
  void System_Debug_3() { _SystemDebug(3); }
  void System_Debug_4() { _SystemDebug(4); }
  void System_Debug_5() { _SystemDebug(5); }
  void System_Debug_CurrentPage();
  void Login_GPSignoutToggle();
  void BattleEnemyForcedDead();
  void BattleFriendDead_1();
  void IAP_iOSSubsManagerURL_1();
  void IAP_iOSSubsManagerURL_2();
  void AppReviewOpen();
  void PermissionRequestMany();
  void PermissionRequestOne();
  void PermissionRequestEngine();
  void PatchFileList();
  void OSFont();
  void LocalizationText();
  void SystemLanguage();
  void ByteOrder();

 private:
  SROptions() = default;
  void _SystemDebug(int debugIdn);
  // Clears the bit of the account's introduction flags; sends them when it was set.
  void ClearDialogueFlag(int32_t bit);
  void ReportTestException(std::string_view text);

  std::mutex mHandlersMutex;
  std::vector<std::pair<int, PropertyChangedEventHandler>> mPropertyChanged;
  int mNextSubscription = 1;
};

class SRDebugConsole : public engine::Behaviour, public engine::GUIDrawer {
  ENGINE_COMPONENT(SRDebugConsole, engine::Behaviour)

 public:
  static SRDebugConsole* Instance() { return _instance.get(); }

  bool IsShown() const { return mShown; }
  void Show();
  void Hide();
  void OnGUI() override;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  bool mShown = false;
  static inline engine::Ref<SRDebugConsole> _instance;
};
