#include "app/SROptions.h"

#include <bit>
#include <filesystem>
#include <system_error>

#include "app/GameMain.h"
#include "app/ShellBattlePort.h"
#include "app/ShellPlatformPort.h"
#include "app/ShellScreensPort.h"
#include "base/BundleAssetMaker.h"
#include "base/GlobalData.h"
#include "base/URLData.h"
#include "engine/app/Application.h"
#include "engine/app/Input.h"
#include "engine/core/Log.h"
#include "kvl/data/ClientStringData.h"
#include "kvl/data/Format.h"
#include "net/dispatch/Network.h"
#include "net/dispatch/NetworkContent.h"
#include "net/messages/Enums.h"
#include "net/messages/PlatformMessages.h"
#include "player/PlayerNoticeData.h"
#include "player/SaveData.h"
#include "ui/DialoguePort.h"
#include "ui/PopupManager.h"

namespace {

using S = SROptions;

constexpr S::Entry kEntries[] = {
    {"EffectClear", "Cache", {0}, false, &S::EffectClear},
    {"PatchResetDownload", "Cache", {1}, false, &S::PatchResetDownload},
    {"ClearWebViewToday", "Cache", {2}, false, &S::ClearWebViewToday},
    {"ClearDailyAlarm", "Cache", {3}, false, &S::ClearDailyAlarm},
    {"ClearWebImages", "Cache", {4}, false, &S::ClearWebImages},
    {"CT_ProductEquipment", "Tutorial", {0}, false, &S::CT_ProductEquipment},
    {"CT_EnhanceCard", "Tutorial", {1}, false, &S::CT_EnhanceCard},
    {"CT_SummonCard", "Tutorial", {2}, false, &S::CT_SummonCard},
    {"CT_ExtractCardPieces", "Tutorial", {3}, false, &S::CT_ExtractCardPieces},
    {"CT_SoulTower2Introduce", "Tutorial", {4}, false, &S::CT_SoulTower2Introduce},
    {"CT_ArenaLab2Introduce1", "Tutorial", {5}, false, &S::CT_ArenaLab2Introduce1},
    {"CT_ArenaLab2Introduce2", "Tutorial", {6}, false, &S::CT_ArenaLab2Introduce2},
    {"CT_ArenaLab2Introduce3", "Tutorial", {7}, false, &S::CT_ArenaLab2Introduce3},
    {"CT_ArenaPromotion", "Tutorial", {8}, false, &S::CT_ArenaPromotion},
    {"CT_ArenaMaster", "Tutorial", {9}, false, &S::CT_ArenaMaster},
    {"CT_Duel2Introduce", "Tutorial", {10}, false, &S::CT_Duel2Introduce},
    {"CT_BonusBox", "Tutorial", {11}, false, &S::CT_BonusBox},
    {"CT_ItemShop", "Tutorial", {12}, false, &S::CT_ItemShop},
    {"CT_SpecialDungeon", "Tutorial", {13}, false, &S::CT_SpecialDungeon},
    {"CT_Dungeon_9", "Tutorial", {14}, false, &S::CT_Dungeon_9},
    {"CT_Dungeon_17", "Tutorial", {15}, false, &S::CT_Dungeon_17},
    {"CT_AutoBattle", "Tutorial", {16}, false, &S::CT_AutoBattle},
    {"CT_FastNextDungeon", "Tutorial", {17}, false, &S::CT_FastNextDungeon},
    {"CT_MercenaryGuide", "Tutorial", {18}, false, &S::CT_MercenaryGuide},
    {"CT_Dungeon_2_Start", "Tutorial", {19}, false, &S::CT_Dungeon_2_Start},
    {"ST_Arena", "Tutorial", {20}, false, &S::ST_Arena},
    {"CT_Arena", "Tutorial", {21}, false, &S::CT_Arena},
    {"ShowProlog", "Pages", {0}, true, &S::ShowProlog},
    {"ShowPrologHeavenial", "Pages", {1}, true, &S::ShowPrologHeavenial},
    {"GoToTitle", "Pages", {2}, true, &S::GoToTitle},
    {"OpenTerms", "Pages", {3}, false, &S::OpenTerms},
    {"OpenAccountLevelup", "Pages", {4}, false, &S::OpenAccountLevelup},
    {"ClientException", "Exceptions", {0}, false, &S::ClientException},
    {"MakeNullResferenceException", "Exceptions", {1}, false, &S::MakeNullResferenceException},
    {"MakeStackOverFlow", "Exceptions", {2}, false, &S::MakeStackOverFlow},
    {"ContentServerInfo", "Server", {0}, false, &S::ContentServerInfo},
    {"System_Debug_1", "Server", {1}, false, &S::System_Debug_1},
    {"System_Debug_2", "Server", {2}, false, &S::System_Debug_2},
    {"System_Debug_3", "Server", {3}, false, &S::System_Debug_3},
    {"System_Debug_4", "Server", {4}, false, &S::System_Debug_4},
    {"System_Debug_5", "Server", {5}, false, &S::System_Debug_5},
    {"System_Debug_CurrentPage", "Server", {6}, false, &S::System_Debug_CurrentPage},
    {"Login_GPSignoutToggle", "Server", {7}, false, &S::Login_GPSignoutToggle},
    {"BattleEnemyForcedDead", "Battle", {0}, true, &S::BattleEnemyForcedDead},
    {"BattleFriendDead_1", "Battle", {1}, true, &S::BattleFriendDead_1},
    {"IAP_iOSSubsManagerURL_1", "Platform", {0}, false, &S::IAP_iOSSubsManagerURL_1},
    {"IAP_iOSSubsManagerURL_2", "Platform", {1}, false, &S::IAP_iOSSubsManagerURL_2},
    {"AppReviewOpen", "Platform", {2}, true, &S::AppReviewOpen},
    {"PermissionRequestMany", "Platform", {3}, true, &S::PermissionRequestMany},
    {"PermissionRequestOne", "Platform", {4}, true, &S::PermissionRequestOne},
    {"PermissionRequestEngine", "Platform", {5}, true, &S::PermissionRequestEngine},
    {"PatchFileList", "Diagnostics", {0}, false, &S::PatchFileList},
    {"OSFont", "Diagnostics", {1}, false, &S::OSFont},
    {"LocalizationText", "Diagnostics", {2}, false, &S::LocalizationText},
    {"SystemLanguage", "Diagnostics", {3}, false, &S::SystemLanguage},
    {"ByteOrder", "Diagnostics", {4}, false, &S::ByteOrder},
};

constexpr const char* kWriteStorage = "android.permission.WRITE_EXTERNAL_STORAGE";
constexpr const char* kReadStorage = "android.permission.READ_EXTERNAL_STORAGE";

void AddDialogue(eClientDialogueType type) {
  SaveData::Instance().AddClientDialogue(type, true);
}

void LoadPage(std::string_view page) {
  if (GameMain* main = GameMain::Instance()) main->LoadPage(page);
}

bool OnBattlePage() {
  GameMain* main = GameMain::Instance();
  return main != nullptr && main->CurrentPageName() == "PAGE_Battle";
}

}  // namespace

SROptions& SROptions::Current() {
  static SROptions options;
  return options;
}

std::span<const SROptions::Entry> SROptions::Entries() {
  return kEntries;
}

namespace {
std::vector<SROptions::ScreenOption>& ScreenOptionList() {
  static std::vector<SROptions::ScreenOption> options;
  return options;
}
}  // namespace

void SROptions::AddScreenOption(ScreenOption option) {
  std::vector<ScreenOption>& options = ScreenOptionList();
  for (ScreenOption& kept : options) {
    if (kept.name == option.name) {
      kept = std::move(option);
      return;
    }
  }
  options.push_back(std::move(option));
}

const std::vector<SROptions::ScreenOption>& SROptions::ScreenOptions() {
  return ScreenOptionList();
}

bool SROptions::Run(std::string_view name) {
  for (const Entry& entry : kEntries) {
    if (name != entry.name) continue;
    if (entry.hidesPanel) {
      if (SRDebugConsole* console = SRDebugConsole::Instance()) console->Hide();
    }
    (this->*entry.run)();
    return true;
  }
  for (const ScreenOption& option : ScreenOptionList()) {
    if (name != option.name) continue;
    if (SRDebugConsole* console = SRDebugConsole::Instance()) console->Hide();
    // The option may add or replace options: it runs from a copy.
    const std::function<void()> run = option.run;
    if (run) run();
    return true;
  }
  return false;
}

int SROptions::AddPropertyChanged(PropertyChangedEventHandler handler) {
  std::lock_guard lock(mHandlersMutex);
  mPropertyChanged.emplace_back(mNextSubscription, std::move(handler));
  return mNextSubscription++;
}

void SROptions::RemovePropertyChanged(int subscription) {
  std::lock_guard lock(mHandlersMutex);
  std::erase_if(mPropertyChanged, [&](const auto& entry) { return entry.first == subscription; });
}

void SROptions::OnPropertyChanged(std::string_view property) {
  std::vector<std::pair<int, PropertyChangedEventHandler>> handlers;
  {
    std::lock_guard lock(mHandlersMutex);
    handlers = mPropertyChanged;
  }
  for (auto& [id, handler] : handlers) {
    if (handler) handler(*this, property);
  }
}

void SROptions::InitDebugConsole(engine::GameObject& host) {
  if (host.GetComponent<SRDebugConsole>() == nullptr) host.AddComponent<SRDebugConsole>();
}

// ---- caches ----

void SROptions::EffectClear() {
  BundleAssetMaker::Get().DestroyAll();
  const std::filesystem::path folder =
      std::filesystem::path(URLData::GetDataFilePath()) / "bundle" / "fx";
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.is_regular_file(error)) std::filesystem::remove(entry.path(), error);
    if (error)
      engine::Log::Warning("EffectClear: " + entry.path().string() + ": " + error.message());
  }
}

void SROptions::PatchResetDownload() {
  PopupManager* popups = PopupManager::Instance();
  if (popups != nullptr && popups->IsAlreadyOpen("POPUP_Download")) return;
  ShellScreensPort::Get().OpenDownloadPopup(true, 0.5f, nullptr);
}

void SROptions::ClearWebViewToday() {
  PlayerNoticeData::Instance().ClearWebViewTodayNotShow();
}
void SROptions::ClearDailyAlarm() {
  PlayerNoticeData::Instance().ClearDailyAlarmData();
}
void SROptions::ClearWebImages() {
  GlobalData::WebImageCacheClear();
}

// ---- tutorials ----

void SROptions::ClearDialogueFlag(int32_t bit) {
  SaveUserData& save = SaveData::Instance();
  const int32_t flags = static_cast<int32_t>(save.mClientDialogueFlagV2());
  if ((flags & bit) == 0) return;
  save.SetClientDialogueData(save.mClientDialogue(),
                             static_cast<eClientDialogueFlagV2>(flags & ~bit));
  save.SendClientDialogueData();
}

void SROptions::CT_ProductEquipment() {
  ClearDialogueFlag(static_cast<int32_t>(eClientDialogueFlagV2::ProductEquipment));
}
void SROptions::CT_EnhanceCard() {
  ClearDialogueFlag(static_cast<int32_t>(eClientDialogueFlagV2::EnhanceCard));
}
void SROptions::CT_SummonCard() {
  ClearDialogueFlag(static_cast<int32_t>(eClientDialogueFlagV2::SummonCard));
}
void SROptions::CT_ExtractCardPieces() {
  ClearDialogueFlag(static_cast<int32_t>(eClientDialogueFlagV2::ExtractCardPieces));
}
void SROptions::CT_SoulTower2Introduce() {
  ClearDialogueFlag(static_cast<int32_t>(eClientDialogueFlagV2::SoulTower2Introduce));
}
void SROptions::CT_ArenaLab2Introduce1() {
  ClearDialogueFlag(static_cast<int32_t>(eClientDialogueFlagV2::ArenaLabIntroduce1));
}
void SROptions::CT_ArenaLab2Introduce2() {
  ClearDialogueFlag(static_cast<int32_t>(eClientDialogueFlagV2::ArenaLabIntroduce2));
}
void SROptions::CT_ArenaLab2Introduce3() {
  ClearDialogueFlag(static_cast<int32_t>(eClientDialogueFlagV2::ArenaLabIntroduce3));
}
void SROptions::CT_ArenaPromotion() {
  ClearDialogueFlag(static_cast<int32_t>(eClientDialogueFlagV2::ArenaPromotion));
}
void SROptions::CT_ArenaMaster() {
  ClearDialogueFlag(static_cast<int32_t>(eClientDialogueFlagV2::ArenaMasterLeague));
}
void SROptions::CT_Duel2Introduce() {
  for (eClientDialogueFlagV2 bit :
       {eClientDialogueFlagV2::Duel2Introduce1, eClientDialogueFlagV2::Duel2Introduce2,
        eClientDialogueFlagV2::Duel2Introduce3}) {
    ClearDialogueFlag(static_cast<int32_t>(bit));
  }
}

void SROptions::CT_BonusBox() {
  AddDialogue(eClientDialogueType::BonusBox);
}
void SROptions::CT_ItemShop() {
  AddDialogue(eClientDialogueType::ItemShop);
}
void SROptions::CT_SpecialDungeon() {
  AddDialogue(eClientDialogueType::SpecialDungeon);
}
void SROptions::CT_Dungeon_9() {
  AddDialogue(eClientDialogueType::Dungeon_9);
}
void SROptions::CT_Dungeon_17() {
  AddDialogue(eClientDialogueType::Dungeon_17);
}
void SROptions::CT_AutoBattle() {
  AddDialogue(eClientDialogueType::AutoBattle);
}
void SROptions::CT_FastNextDungeon() {
  AddDialogue(eClientDialogueType::FastNextDungeon);
}
void SROptions::CT_MercenaryGuide() {
  AddDialogue(eClientDialogueType::MercenaryGuide);
}
void SROptions::CT_Dungeon_2_Start() {
  AddDialogue(eClientDialogueType::Dungeon_2_Start);
}

void SROptions::ST_Arena() {
  DialoguePort::Get().SetForcedDialogueStep(eFORCED_DIALOGUE_TYPE::PvP_Arena, 0, false);
}
void SROptions::CT_Arena() {
  DialoguePort::Get().ForceCompleteForcedDialogue(eFORCED_DIALOGUE_TYPE::PvP_Arena);
}

// ---- pages and popups ----

void SROptions::ShowProlog() {
  LoadPage("PAGE_Prolog");
}
void SROptions::ShowPrologHeavenial() {
  LoadPage("PAGE_PrologHeavenial");
}

void SROptions::GoToTitle() {
  if (GameMain* main = GameMain::Instance()) {
    main->GoToTitle(static_cast<int32_t>(KVL::DisconnectErrorCode::ClientDisconnect));
  }
}

void SROptions::OpenTerms() {
  ShellScreensPort::Get().OpenTermsPopup(1, nullptr);
}
void SROptions::OpenAccountLevelup() {
  ShellScreensPort::Get().OpenAccountLevelup({1, 5, 0, 10, 0, 10});
}

// ---- exceptions: reported as the engine reports one, without harming the process ----

void SROptions::ReportTestException(std::string_view text) {
  engine::Log::Exception(text, "SROptions");
}

void SROptions::ClientException() {
  ReportTestException(
      "NullReferenceException: Object reference not set to an instance of an object");
}
void SROptions::MakeNullResferenceException() {
  ClientException();
}
void SROptions::MakeStackOverFlow() {
  ReportTestException("StackOverflowException: the developer option's recursion");
}

// ---- server ----

void SROptions::ContentServerInfo() {
  engine::Log::Info(NetworkContent::Instance().DebugInfo());
}

void SROptions::_SystemDebug(int debugIdn) {
  C2G_SystemDebug packet;
  packet.debug_idn = debugIdn;
  Network::Instance().SendPacket(packet);
}

void SROptions::System_Debug_CurrentPage() {
  GameMain* main = GameMain::Instance();
  if (main != nullptr && main->CurrentPageName() == "PAGE_WorldDungeonMap")
    ShellScreensPort::Get().DebugWorldMap();
}

void SROptions::Login_GPSignoutToggle() {
  ShellPlatformPort::Get().ToggleGPSignoutTest();
}

// ---- battle cheats (never in live builds) ----

void SROptions::BattleEnemyForcedDead() {
  if (GlobalData::g_IsLiveVersion() || !OnBattlePage()) return;
  const std::optional<eBattleMode> mode = ShellBattlePort::Get().CurrentBattleMode();
  if (!mode) return;
  for (eBattleMode excluded :
       {eBattleMode::Arena, eBattleMode::Raid, eBattleMode::RaidGuildCrackBoss,
        eBattleMode::PvPBattle, eBattleMode::ArenaLab}) {
    if (*mode == excluded) return;
  }
  ShellBattlePort::Get().ForcedAllDead(1);
}

void SROptions::BattleFriendDead_1() {
  if (GlobalData::g_IsLiveVersion() || !OnBattlePage()) return;
  ShellBattlePort::Get().KillFirstFriendCard();
}

// ---- platform ----

void SROptions::IAP_iOSSubsManagerURL_1() {
  GameMain::GameOpenURL("https://apps.apple.com/account/subscriptions");
}
void SROptions::IAP_iOSSubsManagerURL_2() {
  GameMain::GameOpenURL(
      "https://buy.itunes.apple.com/WebObjects/MZFinance.woa/wa/manageSubscriptions");
}
void SROptions::AppReviewOpen() {
  ShellPlatformPort::Get().AppReviewOpen(5);
}
void SROptions::PermissionRequestMany() {
  ShellPlatformPort::Get().CheckPermission({kWriteStorage, kReadStorage});
}
void SROptions::PermissionRequestOne() {
  ShellPlatformPort::Get().CheckPermission({kWriteStorage});
}
// The desktop player has no permission request of its own; the native bridge's serves.
void SROptions::PermissionRequestEngine() {
  ShellPlatformPort::Get().CheckPermission({kWriteStorage});
}

// ---- diagnostics: written to the log only ----

void SROptions::PatchFileList() {
  std::error_code error;
  int files = 0;
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(URLData::GetDataFilePath(), error)) {
    if (entry.is_regular_file(error)) ++files;
  }
  engine::Log::Info(KVL::Format("PatchFileList: {0} files", files));
}

void SROptions::OSFont() {
  engine::Log::Info("OSFont: the desktop player draws no system fonts");
}

void SROptions::LocalizationText() {
  for (const char* category : {"POPUP_GuildPointDonation", "PAGE_GuildWaiting"}) {
    const auto records = KVL::ClientStringData::Instance().GetStringCategoryAll(category);
    engine::Log::Info(
        KVL::Format("LocalizationText: {0}: {1}", category, records ? records->size() : 0));
  }
}

void SROptions::SystemLanguage() {
  engine::Log::Info(std::string("SystemLanguage: ") +
                    engine::ToString(engine::Application::systemLanguage()));
}

void SROptions::ByteOrder() {
  engine::Log::Info(std::endian::native == std::endian::little ? "ByteOrder: little endian"
                                                               : "ByteOrder: big endian");
}

// ---- the console ----

void SRDebugConsole::Awake() {
  _instance = this;
}

void SRDebugConsole::OnDestroy() {
  if (mShown) engine::GUI::set_enabled(false);
}

void SRDebugConsole::Show() {
  mShown = true;
  engine::GUI::set_enabled(true);
}

void SRDebugConsole::Hide() {
  if (!mShown) return;
  mShown = false;
  engine::GUI::set_enabled(false);
}

void SRDebugConsole::Update() {
  if (!engine::Input::GetKeyDown(engine::KeyCode::F1)) return;
  if (mShown) {
    Hide();
  } else {
    Show();
  }
}

void SRDebugConsole::OnGUI() {
  if (!mShown) return;
  float y = 10.0f;
  for (const SROptions::Entry& entry : SROptions::Entries()) {
    if (engine::GUI::Button(engine::Rect(10.0f, y, 320.0f, 20.0f), entry.name))
      SROptions::Current().Run(entry.name);
    y += 22.0f;
  }
  // The screen options in a second column: a tap may replace the list, so the name is copied first.
  float x = 340.0f;
  y = 10.0f;
  for (size_t i = 0; i < SROptions::ScreenOptions().size(); ++i) {
    const std::string name = SROptions::ScreenOptions()[i].name;
    if (engine::GUI::Button(engine::Rect(x, y, 320.0f, 20.0f), name)) {
      SROptions::Current().Run(name);
      return;
    }
    y += 22.0f;
  }
}
