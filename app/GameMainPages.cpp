// GameMain: page loading, the page-exit confirmation and the page attribute table.
//
// The load task, one numbered step per comment; "yield" resumes in the next frame. Keys stay
// ignored from step 2 to step 14 and touches are locked from step 2 to step 12 (to step 4 for a
// load of the page already shown, or refused for its parameters).
#include <algorithm>
#include <array>
#include <memory>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "app/LoadingManager.h"
#include "app/ShellChatPort.h"
#include "app/UI_MenuBase.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "engine/assets/Resources.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/time/Time.h"
#include "engine/ui/UICamera.h"
#include "framework/core/WaitEventDelegate.h"
#include "framework/media/image/WQX_ImageLoaderCache.h"
#include "net/dispatch/NetworkHandler.h"
#include "net/messages/CS_PageMainPointMenuData.h"
#include "player/PlayerData.h"
#include "ui/POPUP_Message.h"
#include "ui/PageBase.h"
#include "ui/PlayerPort.h"
#include "ui/PopupManager.h"
#include "ui/PrefabManager.h"
#include "ui/PrefabRoot.h"
#include "ui/TooltipManager.h"

namespace {

// The loading gauge's weight of each step: show and hide screens, and the relay pages' forms.
constexpr std::array<float, 4> kLoadingShowStepValues = {0.2f, 0.7f, 0.05f, 0.05f};
constexpr std::array<float, 4> kLoadingHideStepValues = {0.25f, 0.25f, 0.25f, 0.25f};
// Each relay weight is half its plain counterpart. The show set adds up to 0.1 + 0.35 + 0.025 +
// 0.025 = 0.5 and the hide set to 4 x 0.125 = 0.5, so one of each makes 1, where a plain set makes
// 1 alone.
constexpr std::array<float, 4> kRelayLoadingShowStepValues = {0.1f, 0.35f, 0.025f, 0.025f};
constexpr std::array<float, 4> kRelayLoadingHideStepValues = {0.125f, 0.125f, 0.125f, 0.125f};

// The server's point counters for the page's menu bar; none without its page configuration.
std::optional<std::vector<ePOINT_TYPE>> PagePointMenu(std::string_view pageName) {
  const std::optional<CS_PageMainConfig>& config = PlayerData::Instance().mPageMainConfig();
  const CS_PageMainPointMenuData* menu = config ? config->GetPointMenu(pageName) : nullptr;
  // No list and an empty list are different answers: nullopt means the server configured nothing
  // for this page.
  if (menu == nullptr) return std::nullopt;
  return menu->point_order_list;
}

// A function-local static is built on first use, so the table exists whatever the order of static
// initialisation. AddPageAttribute and SetPageAttribute change it in place, which can invalidate
// references that GetAttribute handed out earlier.
std::vector<PageAttribute>& AttributeTable() {
  static std::vector<PageAttribute> table;
  return table;
}

// Carries a page's three notice settings across the load: step 2 turns the notices off in
// AlarmManager and Apply writes the kept values back in step 14. The defaults, all on, serve a
// load that has no page to ask.
struct NoticeSwitches {
  bool complete = true;
  bool collection = true;
  bool uevent = true;

  static NoticeSwitches Of(PageBase* page) {
    if (page == nullptr) return {};
    // The values fill the fields by position, so the calls must keep the order complete,
    // collection, uevent.
    return {page->AutoEnableCompleteNotification(), page->AutoEnableCollectionNotification(),
            page->AutoEanbleUEventProgressNotification()};
  }
  void Apply() const {
    if (AlarmManager* alarms = AlarmManager::Instance()) {
      alarms->set_EnabledCompleteNotification(complete);
      alarms->set_EnabledCollectionNotification(collection);
      alarms->set_EnabledUEventProgressNotification(uevent);
    }
  }
};

}  // namespace

// ---- loading ----

void GameMain::LoadPage(std::string_view pageName, ValueArray parameters) {
  // The empty shortcut makes step 4 skip the conversion, so the page gets these parameters as they
  // are.
  LoadPageCheck(pageName, "", std::move(parameters));
}

void GameMain::LoadPageByShortcut(std::string_view pageName, std::string_view shortcutParam) {
  LoadPageCheck(pageName, shortcutParam, {});
}

void GameMain::LoadPageCheck(std::string_view pageName, std::string_view shortcutParam,
                             ValueArray parameters) {
  if (pageName.empty()) return;
  // The confirmation may be answered many frames later, so the callback holds a Ref and tests it
  // before use, and it owns copies of both strings because the views may be dead by then.
  engine::Ref<GameMain> self(this);
  CheckConfirmPage(false,
                   [self, name = std::string(pageName), shortcut = std::string(shortcutParam),
                    parameters = std::move(parameters)](int btnId) {
                     // Only a yes leaves: a box dismissed by the back key answers -1 and stays.
                     if (btnId != 1) return;
                     if (GameMain* main = self.get())
                       main->LoadPageForce(name, shortcut, parameters);
                   });
}

// Starts the load without asking the page being left; LoadPageCheck is the way in that respects
// the exit confirmation.
void GameMain::LoadPageForce(std::string_view pageName, std::string_view shortcutParam,
                             ValueArray parameters) {
  if (pageName.empty()) return;
  // A task refused for an inactive object would have locked input in its first step already.
  if (!gameObject().activeInHierarchy()) {
    engine::Log::Warning("GameMain is inactive: " + std::string(pageName) + " does not load");
    return;
  }
  // The task runs over many frames, so it gets strings of its own and not the caller's views.
  StartTask(LoadPageAsync(std::string(pageName), std::string(shortcutParam), std::move(parameters)),
            "LoadPageAsync");
}

// Ends in one of three ways. Cannot shows a toast and never runs the callback; Confirm runs it
// later with the button's id; anything else runs it at once with 1, the same value as a yes.
// Callers therefore go ahead on 1 alone and must not count on being called.
void GameMain::CheckConfirmPage(bool isBack, std::function<void(int)> callback) {
  PageBase* page = CurrentPage();
  // A page with no record gets the table's first one, PAGE_Default, whose flags are 0, so it is
  // left without a question.
  if (page != nullptr && GetAttribute(page->m_PageName).CheckFlag(ePAGE_FLAGS::ConfirmPageExit)) {
    switch (page->PageExitConfirmType(isBack)) {
      case PageBase::ePageExitConfirmType::Cannot:
        if (AlarmManager* alarms = AlarmManager::Instance())
          alarms->Show(page->GetPageExitConfirmMessage(isBack));
        return;
      case PageBase::ePageExitConfirmType::Confirm:
        POPUP_Message::OpenNoYesPopup(
            true, page->GetPageExitConfirmMessage(isBack),
            [callback = std::move(callback)](int btnId, const ValueArray&) {
              if (callback) callback(btnId);
            });
        return;
      default:
        break;
    }
  }
  if (callback) callback(1);
}

PageBase* GameMain::CurrentPage() const {
  return mCurrentPage.get();
}

void GameMain::set_CurrentPage(PageBase* page) {
  mCurrentPage = page;
}

UI_MenuBase* GameMain::GetGameMenu() const {
  return mGameMenu.get();
}

std::string GameMain::CurrentPageName() const {
  return mCurrentPage ? mCurrentPage->m_PageName : std::string();
}

// Runs once per load of a different page, before the old page hides. It creates the menu on the
// first entry to PAGE_Main and keeps it, tells the menu about the change of page, and notes which
// page the player comes from.
void GameMain::ProcMenu(PageBase* currentPage, PageBase* newPage, WaitEventDelegate* /*wait*/) {
  if (!mGameMenu && newPage != nullptr && newPage->m_PageName == "PAGE_Main") {
    if (PrefabManager* prefabs = PrefabManager::Instance()) {
      mGameMenu = prefabs->GetUI<UI_MenuBase>("UI_Menu", &gameObject(), engine::Vector3::zero);
    }
  }
  // The first load leaves no page, so there is nothing to put on the menu's stack.
  if (mGameMenu && currentPage != nullptr) mGameMenu->ProcStack(currentPage, newPage);
  const std::string current = currentPage != nullptr ? currentPage->m_PageName : std::string();
  // These flags describe the page being left and are written anew each time, so at most one is
  // true: going from PAGE_Battle to PAGE_Main sets IsFromPageBattle and clears the other two.
  IsFromPageMain = current == "PAGE_Main";
  IsFromPageBattle = current == "PAGE_Battle";
  IsFromPageSupport = current == "PAGE_Support";
}

// newPage must not be null; currentPage may be, as on the first load.
GameMain::ePageCheckType GameMain::CheckPage(PageBase* currentPage, PageBase* newPage,
                                             WaitEventDelegate* /*wait*/,
                                             const ValueArray& parameters) {
  // The name decides before the parameters are looked at. Loading PAGE_Shop from PAGE_Shop with
  // new parameters is Equal, and those parameters are dropped with the unused instance.
  if (currentPage != nullptr && currentPage->m_PageName == newPage->m_PageName)
    return ePageCheckType::Equal;
  return newPage->CheckValidParam(parameters) ? ePageCheckType::Different
                                              : ePageCheckType::ParamInvalid;
}

// Undoes the touch lock and the progress marks of step 2 but leaves UICamera::LockOnKey set, so
// the back key stays refused until step 14.
void GameMain::EndPageLoadProgress() {
  UnlockInput();
  mPageLoadProgress = false;
  mLoadingPageName.clear();
}

engine::Task GameMain::LoadPageAsync(std::string pageName, std::string shortcutParam,
                                     ValueArray parameters) {
  // 1. The new page from its template; without one only the completion callback hears of it.
  AddGameActionLog(eGAME_ACTION_LOG_TYPE::PL, {pageName});
  PrefabManager* prefabs = PrefabManager::Instance();
  // Held as a Ref because the page may be destroyed during a yield; the later steps test it again
  // for that reason.
  engine::Ref<PageBase> newPage = prefabs != nullptr ? prefabs->GetPage(pageName) : nullptr;
  if (!newPage) {
    // The member is emptied before the call, so the callback runs once and may set a new one for a
    // further load. Leaving here needs no clean-up, since nothing is locked yet.
    if (auto callback = std::exchange(mLoadPageAsyncCompleteCallback, nullptr)) callback(pageName);
    co_return;
  }

  // 2. Input and keys locked, every popup, tooltip, notice and the chat window closed.
  PlayerData::Instance().StopAddictionCheck();
  UICamera::LockOnKey = true;
  // The network check is off so that the lock also holds while the connection is down.
  LockInput(false, false);
  mPageLoadProgress = true;
  mLoadingPageName = pageName;
  NetworkHandler::Instance().OnceHandlerClear();
  TolvTime::SetTimeScale(1.0f);
  ShellChatPort::Get().ChattingOpen(false, true, 0);
  if (TooltipManager* tooltips = TooltipManager::Current()) tooltips->Close();
  if (PopupManager* popups = PopupManager::Instance()) popups->CloseAll(true);
  if (AlarmManager* alarms = AlarmManager::Instance()) {
    alarms->ForcedCompleteNotificationClose();
    alarms->set_EnabledCompleteNotification(false);
    alarms->set_EnabledCollectionNotification(false);
    alarms->set_EnabledUEventProgressNotification(false);
  }
  if (mGameMenu) mGameMenu->SetGlobalNotifyCheckPaused(true);
  co_await engine::NextFrame{};

  // 3. The switches to restore, from the page being left; a wait counter for the page's hooks.
  engine::Ref<PageBase> currentPage = mCurrentPage;
  // These values last only if the load is refused and the old page stays; otherwise step 12
  // replaces them with the new page's.
  NoticeSwitches notices = NoticeSwitches::Of(currentPage.get());
  // HidePage and ShowPage receive this object, and steps 5 and 12 wait until it no longer reports
  // waiting.
  std::shared_ptr<WaitEventDelegate> wait = WaitEventDelegate::POP();

  // 4. The parameters (converted shortcut first), then what kind of load this is.
  if (!shortcutParam.empty() && newPage) {
    // Converted values take the first places and the caller's follow: converted {5} with
    // parameters {7} gives {5, 7}.
    ValueArray converted = newPage->ConvertShortcutParams(shortcutParam);
    converted.insert(converted.end(), parameters.begin(), parameters.end());
    parameters = std::move(converted);
  }
  // The page may have gone during the yield of step 2; that counts as ParamInvalid, so CheckPage
  // never sees a null.
  const ePageCheckType check =
      newPage ? CheckPage(currentPage.get(), newPage.get(), wait.get(), parameters)
              : ePageCheckType::ParamInvalid;
  bool showBackground = false;
  if (check != ePageCheckType::Different) {
    // Touches are freed before the message opens, so the player can answer it. The current page
    // has not been touched and stays.
    EndPageLoadProgress();
    // The instance made for this load never shows: it goes back at once, unused.
    if (newPage && prefabs != nullptr) prefabs->DestroyPrefab(newPage->GetComponent<PrefabRoot>());
    newPage = nullptr;
    if (check == ePageCheckType::ParamInvalid) {
      POPUP_Message::OpenPopup(GlobalData::GetLocalizeText("COMMON_InvalidPageParam", pageName),
                               nullptr);
    }
  } else {
    // A page without a record of its own shows the background.
    showBackground =
        !HasAttribute(pageName) || GetAttribute(pageName).CheckFlag(ePAGE_FLAGS::ShowBackground);
    // Set before the menu, Init and ShowPage run, so that all of them find the parameters in
    // place.
    newPage->set_Params(parameters);
    ProcMenu(currentPage.get(), newPage.get(), wait.get());
    // Stays empty on the first load, when no page is being left.
    std::string hidePage;
    if (currentPage) {
      hidePage = currentPage->m_PageName;
      // This only starts the hide; step 5 waits for it to end, and the page must live until then.
      currentPage->HidePage(wait.get());
    }
    // The background goes on before the old page has finished hiding but goes off only in step 12,
    // after the new page has shown.
    if (showBackground && mGameMenu) {
      mGameMenu->ShowBackgroundImage(true);
      co_await engine::NextFrame{};
    }

    // 5. The old page's hide.
    while (wait->IsWaitting()) co_await engine::NextFrame{};

    // 6.
    WQX_ImageLoaderCache::Instance().ClearAllCachedData();
    // Either page can make the load a relay. The old page has to be asked here, before step 8
    // releases it.
    const bool relay =
        (newPage && newPage->IsRelayLoading()) || (currentPage && currentPage->IsRelayLoading());
    // Unscaled time keeps the loading screen's minimum independent of the game's time scale.
    const double loadBeginTime = engine::Time::unscaledTimeAsDouble();

    // 7. The loading screen: a relay page continues a live one; else the screen of the page
    // entered, else that of the page left.
    LoadingManager* loading = LoadingManager::Instance();
    bool view = false;
    if (loading != nullptr && newPage) {
      if (relay && loading->ChangeStepValue(kRelayLoadingShowStepValues)) {
        view = true;
      } else {
        // Going from PAGE_Battle to PAGE_Shop, this first asks for a screen for entering
        // PAGE_Shop; only if that gives none does the second call ask for one for leaving
        // PAGE_Battle.
        view = loading->Show(pageName, hidePage, false, newPage->GetLoadingParam(),
                             kLoadingShowStepValues);
        if (!view) {
          view = loading->Show(hidePage, "", true,
                               currentPage ? currentPage->GetLoadingParam() : std::string(),
                               relay ? std::span<const float>(kRelayLoadingHideStepValues)
                                     : std::span<const float>(kLoadingHideStepValues));
        }
      }
      // One frame passes before the old page is released, so the loading screen can be drawn
      // first.
      if (view) co_await engine::NextFrame{};
    }

    // 8. The old page goes (the first load has none).
    if (currentPage && prefabs != nullptr) prefabs->ReleasePage(currentPage.get());
    // CurrentPage() is null from here until step 9, including the frame yielded below, so code
    // that runs meanwhile has to allow for that.
    mCurrentPage = nullptr;
    // view is true only if a LoadingManager was found, so the pointer needs no further test
    // wherever view is checked.
    if (view) {
      loading->set_LoadingStep(1);
      co_await engine::NextFrame{};
    }

    // 9. The new page's Init and its PostInit steps, one per frame.
    if (newPage) {
      // Assigned before Init so that code called from Init already finds the new page through
      // CurrentPage().
      mCurrentPage = newPage;
      engine::Task init = newPage->Init();
      while (!init.done() && newPage) {
        co_await engine::NextFrame{};
        init.Step();
      }
      init.ReportError("PageBase.PostInit");
      if (newPage) newPage->EndInit();
    }

    // 10. Unused assets go.
    if (view) {
      loading->set_LoadingStep(2);
      co_await engine::NextFrame{};
    }
    // By now the old page has been released and the new one initialised, so assets the new page
    // took over from the old are in use and are kept.
    co_await engine::Resources::UnloadUnusedAssets();

    // 11. The page shows; a loading screen first runs out its minimum time.
    if (newPage) {
      if (!view) {
        newPage->ShowPage(wait.get(), m_PageRoot.get());
      } else {
        loading->set_LoadingStep(3);
        // The time counts from step 6, so a slow load uses up the minimum: with a minimum of 2
        // seconds and 1.5 already spent, about 0.5 is left to wait.
        while (loading->WaittingTimeout(
            static_cast<float>(engine::Time::unscaledTimeAsDouble() - loadBeginTime))) {
          co_await engine::NextFrame{};
        }
        if (newPage && !newPage->IsRelayLoading()) {
          loading->Complete();
          // This frame lets the completed gauge appear before the screen is hidden.
          co_await engine::NextFrame{};
          loading->Hide();
        }
        // A relay page keeps the loading screen up and ends it itself.
        if (newPage) newPage->ShowPage(wait.get(), m_PageRoot.get());
      }
    }

    // 12. Its show, then Begin.
    while (wait->IsWaitting()) co_await engine::NextFrame{};
    // Comes before Begin, so a lock that Begin takes is not undone here.
    EndPageLoadProgress();
    notices = NoticeSwitches::Of(newPage.get());
    if (!showBackground && mGameMenu) mGameMenu->ShowBackgroundImage(false);
    if (newPage) newPage->Begin();
  }

  // 13. The menu bar for the page.
  if (mGameMenu) mGameMenu->SetMenuBar(pageName, wait.get(), PagePointMenu(pageName));
  co_await engine::NextFrame{};
  // A refused or repeated load skips this, as its page has not changed. The page is fetched afresh
  // because a frame has passed since Begin.
  if (check == ePageCheckType::Different) {
    if (PageBase* page = CurrentPage()) page->CheckMenu();
    co_await engine::NextFrame{};
  }

  // 14. Keys free again; the page's BeginFinished.
  if (mGameMenu) mGameMenu->RepositionPointTable();
  // The counter is moved away here, so no later step may hand it to a page.
  WaitEventDelegate::Release(std::move(wait));
  notices.Apply();
  // Cleared before the callback and BeginFinished, so either of them can lock the keys again and
  // have the lock last.
  UICamera::LockOnKey = false;
  AddGameActionLog(eGAME_ACTION_LOG_TYPE::PLF, {pageName});
  if (auto callback = std::exchange(mLoadPageAsyncCompleteCallback, nullptr)) callback(pageName);
  // Without a page these defaults skip the package and web checks and let the global notify check
  // run again.
  bool ignorePackage = true;
  bool ignoreWebView = true;
  bool ignoreNotify = false;
  if (PageBase* page = CurrentPage()) {
    // The answers are taken before BeginFinished and the yield, because the page may be gone when
    // step 15 uses them.
    ignorePackage = page->PackagePopupCheckIgnore();
    ignoreWebView = page->WebViewCheckIgnore();
    ignoreNotify = page->GlobalNotifyIgnore();
    page->BeginFinished();
  }
  co_await engine::NextFrame{};

  // 15. The post-load checks.
  if (!ignorePackage)
    PlayerPort::Get().CheckPackagePopupShowCondition(eIAPPackagePopupCondition::PAGEOpen, pageName);
  if (!ignoreWebView) CheckWebView(eWebViewCondition::PageOpen, pageName, false, {});
  // Lifts the pause set in step 2, unless the page asked for it to stay.
  if (mGameMenu) mGameMenu->SetGlobalNotifyCheckPaused(ignoreNotify);
  PlayerData::Instance().RunAddictionCheck();
}

// ---- the attribute table ----

void GameMain::AddPageAttribute(std::string_view pageName, ePAGE_FLAGS flags,
                                std::vector<ePOINT_TYPE> menuPoints) {
  std::vector<PageAttribute>& table = AttributeTable();
  // A second record for a name replaces the first and goes to the end. Adding PAGE_Default again
  // would thus move it off the front, and another record would become the fallback of
  // GetAttribute.
  std::erase_if(table, [&](const PageAttribute& a) { return a.PageName == pageName; });
  table.push_back({std::string(pageName), flags, std::move(menuPoints)});
}

const PageAttribute& GameMain::GetAttribute(std::string_view pageName) {
  static const PageAttribute kDefault{"PAGE_Default", ePAGE_FLAGS::None, {}};
  const std::vector<PageAttribute>& table = AttributeTable();
  for (const PageAttribute& a : table) {
    if (a.PageName == pageName) return a;
  }
  // An unknown name gets the first record, which looks like a real answer. A caller that must tell
  // the two apart asks HasAttribute first, as step 4 does for the background.
  return table.empty() ? kDefault : table.front();
}

bool GameMain::HasAttribute(std::string_view pageName) {
  const std::vector<PageAttribute>& table = AttributeTable();
  return std::any_of(table.begin(), table.end(),
                     [pageName](const PageAttribute& a) { return a.PageName == pageName; });
}

void GameMain::SetPageAttribute() {
  using P = ePOINT_TYPE;
  // Flags are given as raw bits: 79 is 64 + 8 + 4 + 2 + 1, and 78 is the same without the lowest
  // bit. The numbers must be kept in step with ePAGE_FLAGS.
  constexpr auto F = [](uint64_t bits) { return static_cast<ePAGE_FLAGS>(bits); };
  const bool global = GlobalData::IsGlobal({eGlobalType::WL, eGlobalType::CN});
  // Returns the first list when the WL or CN check holds, else the second. The choice is fixed
  // when the table is built, so a change of region needs a new call of SetPageAttribute.
  const auto pick = [global](std::vector<P> wlcn, std::vector<P> other) {
    return global ? wlcn : other;
  };
  const std::vector<P> main =
      pick({P::SP, P::Gold, P::BlueGem, P::Gem}, {P::SP, P::Gold, P::Gem, P::BP});
  const std::vector<P> guild = {P::SP, P::GCP, P::Gold, P::Gem};
  const std::vector<P> raid =
      pick({P::SP, P::RP, P::BlueGem, P::Gem}, {P::SP, P::RP, P::Gold, P::Gem});
  const std::vector<P> cards =
      pick({P::SP, P::Gold, P::BlueGem, P::Gem}, {P::SP, P::Ether, P::Gold, P::Gem});

  // Starting from an empty table makes a repeated call rebuild it and puts PAGE_Default, added
  // next, at the front, where GetAttribute looks for its fallback.
  AttributeTable().clear();
  AddPageAttribute("PAGE_Default", F(0), {});
  AddPageAttribute("PAGE_Main", F(3), main);
  AddPageAttribute("PAGE_Battle", F(0), {});
  AddPageAttribute("PAGE_WorldDungeonMap", F(71), main);
  AddPageAttribute("PAGE_Friend", F(79), {P::SP, P::BP, P::Gold, P::Gem});
  AddPageAttribute("PAGE_EventDungeon", F(79), main);
  AddPageAttribute("PAGE_SoulTower", F(71),
                   pick({P::SP, P::Gold, P::BlueGem, P::Gem}, {P::SP, P::TP, P::Gold, P::Gem}));
  AddPageAttribute("PAGE_GuildWaiting", F(79), guild);
  AddPageAttribute("PAGE_GuildInformation", F(78), guild);
  AddPageAttribute("PAGE_Guild", F(79), guild);
  AddPageAttribute("PAGE_Support", F(79), main);
  AddPageAttribute("PAGE_Duel", F(79), main);
  AddPageAttribute("PAGE_Duel2", F(79), main);
  AddPageAttribute("PAGE_Arena", F(79),
                   pick({P::SP, P::AP, P::BlueGem, P::Gem}, {P::SP, P::AP, P::Gold, P::Gem}));
  AddPageAttribute("PAGE_RaidLobby", F(79), raid);
  // The only record here with the 32 bit: 110 is 64 + 32 + 8 + 4 + 2.
  AddPageAttribute("PAGE_RaidRoom", F(110), raid);
  // This list does not go through pick, so it is the same in every region.
  AddPageAttribute("PAGE_ArenaLab", F(79), {P::SP, P::Gold, P::BlueGem, P::Gem});
  AddPageAttribute("PAGE_Membership", F(79), main);
  AddPageAttribute("PAGE_CardPieceManagement", F(79), main);
  AddPageAttribute("PAGE_CardManagement", F(79), cards);
  AddPageAttribute("PAGE_EquipmentUpgrade", F(78), main);
  AddPageAttribute("PAGE_EquipmentResourceEquip", F(78), main);
  AddPageAttribute("PAGE_Inventory", F(79), main);
  AddPageAttribute("PAGE_InAppPackage", F(79), cards);
  AddPageAttribute("PAGE_Quest", F(79), main);
  AddPageAttribute("PAGE_Achievement", F(79), main);
  AddPageAttribute("PAGE_CardBook", F(79), main);
  AddPageAttribute("PAGE_GachaShop", F(79),
                   pick({P::SP, P::BP, P::BlueGem, P::Gem}, {P::SP, P::Ether, P::Gold, P::Gem}));
  AddPageAttribute("PAGE_Shop", F(79),
                   pick({P::BP, P::Gold, P::BlueGem, P::Gem}, {P::SP, P::BP, P::Gold, P::Gem}));
  AddPageAttribute("PAGE_CardEnchant", F(79), cards);
  AddPageAttribute("PAGE_CardEnchantPlus", F(79), cards);
  AddPageAttribute("PAGE_HallOfFame", F(79), main);
  AddPageAttribute("PAGE_UEvent", F(79), main);
  AddPageAttribute("PAGE_Collection", F(79), main);
  AddPageAttribute("PAGE_TrainingCenter", F(79), main);
  AddPageAttribute("PAGE_ContentStats", F(79), main);
  // Pages not listed, such as PAGE_Title, have no record: they show the background and are left
  // without a confirmation.
  AddPageAttribute("PAGE_Dispatch", F(79), main);
}
