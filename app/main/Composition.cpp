#include "app/main/Composition.h"

#include "app/BootScene.h"
#include "app/SROptions.h"
#include "app/ShellBattlePort.h"
#include "app/ShellChatPort.h"
#include "app/ShellContentUi.h"
#include "app/ShellPlatformPort.h"
#include "app/ShellScreensPort.h"
#include "app/ShellStartPort.h"
#include "base/BundleAssetMaker.h"
#include "base/GameShell.h"
#include "base/GlobalData.h"
#include "base/UIColor.h"
#include "data/CardGradeTextPort.h"
#include "data/FontPort.h"
#include "data/PlayerLocalizePort.h"
#include "data/PlayerTablePort.h"
#include "data/ShellPort.h"
#include "fx/FxPorts.h"
#include "fx/devscenes/DevScenes.h"
#include "fx/ports/FxHomeEffects.h"
#include "fx/ports/FxTitleEffects.h"
#include "net/dispatch/NetworkPlayerPort.h"
#include "net/dispatch/NetworkShellPort.h"
#include "net/dispatch/PlatformPort.h"
#include "platform/PlatformServices.h"
#include "platform/PlatformStartPort.h"
#include "platform/StartClientPorts.h"
#include "player/CredentialStorePort.h"
#include "player/PlayerCardData.h"
#include "player/PlayerChatPort.h"
#include "player/PlayerContentUiPort.h"
#include "player/PlayerDialoguePort.h"
#include "player/PlayerNetworkPort.h"
#include "player/PlayerPlatformPort.h"
#include "player/PlayerPorts.h"
#include "player/PlayerUiPort.h"
#include "screens/arenalab/ArenaLabTemplates.h"
#include "screens/battle/BattleShellPort.h"
#include "screens/battle/BattleTemplates.h"
#include "screens/cards/CardContentUi.h"
#include "screens/cards/CardDetailPopupPort.h"
#include "screens/cards/CardScreens.h"
#include "screens/cards/CardTemplates.h"
#include "screens/cards/POPUP_CardQuickApply.h"
#include "screens/cards/POPUP_QuickSelection.h"
#include "screens/cards/UICardListItem.h"
#include "screens/dialogue/DialoguePorts.h"
#include "screens/dungeons/DungeonResultPort.h"
#include "screens/dungeons/DungeonTemplates.h"
#include "screens/dungeons/POPUP_GuildSupporter.h"
#include "screens/event/EventTemplates.h"
#include "screens/event/POPUP_Attendance.h"
#include "screens/event/POPUP_Event.h"
#include "screens/event/POPUP_EventProgress.h"
#include "screens/event/POPUP_Mission.h"
#include "screens/event/POPUP_Post.h"
#include "screens/event/POPUP_TimeEvent.h"
#include "screens/event/POPUP_UNotice.h"
#include "screens/event/POPUP_WeekAttendance.h"
#include "screens/event/UIPageMainEvent.h"
#include "screens/event/UIPageMainUEventGroup.h"
#include "screens/event/UIProfile_BadgeMission.h"
#include "screens/gacha/GachaScreens.h"
#include "screens/growth/GrowthPlayerUi.h"
#include "screens/growth/GrowthTemplates.h"
#include "screens/guild/GuildTemplates.h"
#include "screens/home/HomeEffectPort.h"
#include "screens/home/HomeScreensPort.h"
#include "screens/home/HomeTemplates.h"
#include "screens/inventory/InventoryTemplates.h"
#include "screens/inventory/POPUP_EquipmentSkillChangeSelect.h"
#include "screens/inventory/POPUP_ItemManagement.h"
#include "screens/inventory/POPUP_ItemSell.h"
#include "screens/modes/ModesTemplates.h"
#include "screens/modes/POPUP_RankReward.h"
#include "screens/modes/POPUP_SeasonFinish.h"
#include "screens/modes/SoulTowerResult.h"
#include "screens/pvp/POPUP_PvPBlockUser.h"
#include "screens/pvp/PvpScreensPort.h"
#include "screens/pvp/PvpTemplates.h"
#include "screens/raid/RaidContentUi.h"
#include "screens/raid/RaidTemplates.h"
#include "screens/raid/UIRaidRequestAlarm.h"
#include "screens/results/POPUP_BattleResult.h"
#include "screens/results/PopupBattleResultProperty.h"
#include "screens/results/ResultPreviews.h"
#include "screens/results/ResultTemplates.h"
#include "screens/shop/POPUP_IAPPackage.h"
#include "screens/shop/ShopScreens.h"
#include "screens/social/POPUP_Profile.h"
#include "screens/social/SocialPorts.h"
#include "screens/social/SocialScreensPort.h"
#include "screens/social/SocialTemplates.h"
#include "startup/QVRBundlePorts.h"
#include "startup/StartAccountPort.h"
#include "startup/StartLoginPort.h"
#include "startup/StartNoticePort.h"
#include "startup/StartScreens.h"
#include "startup/StartShellPort.h"
#include "ui/DialoguePort.h"
#include "ui/GachaScreensPort.h"
#include "ui/PlayerPort.h"
#include "ui/PopupManager.h"
#include "ui/ScreensPort.h"
#include "ui/SoundPort.h"

namespace Composition {

namespace {

// Card names coloured by their grade, as the widgets colour them.
class GradeColouredCardText final : public CardGradeTextPort {
 public:
  std::string GetColorizeCardString(std::string_view text_or_key, int grade,
                                    bool gradient) const override {
    return UIColor::GetColorizeCardString(text_or_key, grade, gradient);
  }
};

// The home page's screens with the inventory's skill choice, opened for each pending change, and
// the settings' PvP block list.
class InventoryHomeScreens final : public DialogueHomeScreens {
 public:
  void ChattingButtonInit(engine::GameObject& button) override {
    SocialHomeWidgets::ChattingButtonInit(button);
  }
  void SetChatNotificationPosition(const engine::Vector3& world) override {
    SocialHomeWidgets::SetChatNotificationPosition(world);
  }
  void ProfileInit(engine::GameObject& profile) override {
    SocialHomeWidgets::ProfileInit(profile);
  }
  void RaidRequestAlarmInit(engine::GameObject& alarm) override { ::RaidRequestAlarmInit(alarm); }
  void RaidRequestAlarmUnInit(engine::GameObject& alarm) override {
    ::RaidRequestAlarmUnInit(alarm);
  }
  void ProfileUnInit(engine::GameObject& profile) override {
    SocialHomeWidgets::ProfileUnInit(profile);
  }
  void ProfileBegin(engine::GameObject& profile) override {
    SocialHomeWidgets::ProfileBegin(profile);
  }
  void ProfileUpdateImage(engine::GameObject& profile) override {
    SocialHomeWidgets::ProfileUpdateImage(profile);
  }
  void ProfileUpdateGameBuffs(engine::GameObject& profile) override {
    SocialHomeWidgets::ProfileUpdateGameBuffs(profile);
  }
  void OpenPvPBlockUser() override { POPUP_PvPBlockUser::OpenPopup(nullptr); }
  void OpenPost() override { POPUP_Post::OpenPopup(); }
  UIPageMainSlidingBase* BuildEventGroup(const engine::TemplateNode& node) override {
    return &BuildUIPageMainUEventGroup(node);
  }
  // The menu of the progress events: the home page's own icons already list the reward-take ones.
  UIPageMainSlidingBase* BuildEventMenu(const engine::TemplateNode& node) override {
    return &BuildUIPageMainEvent(node, ePageMainEventType::Event);
  }
  void OpenMission() override { POPUP_Mission::OpenPopup(); }
  void OpenUNotice(delegatePopupCallback callback) override {
    POPUP_UNotice::OpenPopup(std::move(callback));
  }
  void OpenAttendance(delegatePopupCallback callback) override {
    POPUP_Attendance::OpenRefreshed(std::move(callback));
  }
  void OpenEvent(delegatePopupCallback callback) override {
    POPUP_Event::OpenPopup(std::move(callback));
  }
  void OpenEventProgress(delegatePopupCallback callback) override {
    POPUP_EventProgress::OpenPopup(std::move(callback));
  }
  void OpenTimeEvent(const CS_PlayerEventData& event, delegatePopupCallback callback) override {
    POPUP_TimeEvent::OpenPopup(event, std::move(callback));
  }
  void OpenWeekAttendance(const CS_PlayerEventData& event,
                          delegatePopupCallback callback) override {
    POPUP_WeekAttendance::OpenPopup(event, std::move(callback));
  }
  void OpenEventShortcut(const CS_EventBannerShortcutData& shortcut,
                         delegatePopupCallback callback) override {
    POPUP_IAPPackage::OpenEventShortcut(shortcut, std::move(callback));
  }
  void OpenEquipmentSkillChangeSelect(int32_t cardIdn, const CS_EquipmentExpandData& equipment,
                                      const CS_EquipmentSkillData& newSkill,
                                      delegatePopupCallback callback) override {
    POPUP_EquipmentSkillChangeSelect::OpenPopup(cardIdn, equipment, newSkill, std::move(callback));
  }
  void OpenEquipmentQuickSelection(std::string title, std::vector<EquipmentPairDataInfo> equipment,
                                   EquipmentChosen chosen) override {
    POPUP_QuickSelection::OpenPopupEquip(
        false, std::move(title), "", "", std::move(equipment),
        POPUP_QuickSelection::eShowTabButtonType::ExistsGrade,
        [chosen = std::move(chosen)](POPUP_QuickSelection& picker,
                                     UIEquipQuickSelectionItem& item) {
          engine::Ref<POPUP_QuickSelection> keep(&picker);
          chosen(item.EquipmentIDN(), [keep] {
            if (!keep) return;
            keep->set_DefaultPlaySoundWhenClosed(false);
            keep->Close();
          });
        },
        nullptr, nullptr);
  }
  void OpenSoulTowerResult(int32_t clearFloor, float timeSeconds,
                           const std::vector<CS_RewardData>& rewards,
                           const CS_RewardApplyData* delta) override {
    soul_tower_result::Open(clearFloor, timeSeconds, rewards, delta, nullptr);
  }
};

// The title page's notice board after the login: the event screens' board over the player's
// notices.
class EventStartNotice final : public StartNoticePort {
 public:
  void OpenUNotice(delegatePopupCallback callback) override {
    POPUP_UNotice::OpenPopup(std::move(callback));
  }
};

// The friend battle the social screens start: POPUP_PvPBattle in its request form.
class PvpSocialScreens final : public SocialScreensPort {
 public:
  void OpenPvPBattleRequest(const std::string& nickname, delegatePopupCallback closed) override {
    pvp_screens::OpenPvPBattleRequest(nickname, std::move(closed));
  }
  void BadgeMissionInit(engine::GameObject& tab, PopupBase& profile) override {
    if (auto* body = tab.GetComponent<UIProfile_BadgeMission>())
      body->Init(dynamic_cast<POPUP_Profile*>(&profile));
  }
  void BadgeMissionUnInit(engine::GameObject& tab) override {
    if (auto* body = tab.GetComponent<UIProfile_BadgeMission>()) body->UnInit();
  }
};
// The arena's and duel's season-end and rank reward popups: the ranked modes' shared ones.
class ModesPvpScreens final : public PvpScreensPort {
 public:
  void OpenSeasonFinish(eSeasonFinishType type, std::function<void()> reward,
                        delegatePopupCallback closed) override {
    POPUP_SeasonFinish::Open(type == eSeasonFinishType::ArenaSeason
                                 ? POPUP_SeasonFinish::eSeasonType::ArenaSeason
                                 : POPUP_SeasonFinish::eSeasonType::ArenaRound,
                             std::move(reward), std::move(closed));
  }
  void OpenRankReward(const std::string& title_key, int64_t ranking, int64_t total,
                      const CS_RankRewardData& record, delegatePopupCallback closed) override {
    POPUP_RankReward::OpenPopup(title_key, ranking, total, record, std::move(closed));
  }
};
// The guild supporter's choice of a card: the card screens' quick selection of small cards with all
// grade tabs, in the popup's order, each card tagged as the supporter row says.
void OpenSupporterQuickSelection(POPUP_GuildSupporter::QuickSelection selection) {
  std::vector<CardPairDataInfo> owned =
      PlayerCardData::Instance().CreatePairData(false, false, false);
  std::vector<CardPairDataInfo> ordered;
  for (int32_t idn : selection.cards) {
    for (const CardPairDataInfo& pair : owned) {
      if (pair.m_Card && pair.m_Card->card_idn == idn) ordered.push_back(pair);
    }
  }
  auto checked = std::move(selection.checked);
  POPUP_QuickSelection::OpenPopupSmall(
      false, GlobalData::GetLocalizeText(selection.title),
      GlobalData::GetLocalizeText(selection.message), "", std::move(ordered),
      POPUP_QuickSelection::eShowTabButtonType::ALLGrade,
      [selected = std::move(selection.selected)](POPUP_QuickSelection&,
                                                 UICardSmallQuickSelectionItem& item) {
        if (selected) selected(item.CardIDN());
      },
      [checked](UICardSmallQuickSelectionItem& item) {
        if (!checked) return;
        const UIGuildSupporterListItem::Tag tag = checked(item.CardIDN());
        item.SetTag(tag.shown, static_cast<UICardSmallQuickSelectionItem::eTagColor>(tag.colour),
                    tag.text);
        item.SetEnable(tag.enabled);
      },
      nullptr);
}

// The EXP card item's choice of a card: the card screens' quick selection of small cards with all
// grade tabs; the picker closes when the count popup takes the card.
void OpenItemSellCardChoice(POPUP_ItemSell::CardChoice choice) {
  POPUP_QuickSelection::OpenPopupSmall(
      false, GlobalData::GetLocalizeText(choice.title), GlobalData::GetLocalizeText(choice.message),
      "", std::move(choice.cards), POPUP_QuickSelection::eShowTabButtonType::ALLGrade,
      [selected = std::move(choice.selected)](POPUP_QuickSelection& picker,
                                              UICardSmallQuickSelectionItem& item) {
        if (selected && selected(item.CardIDN())) picker.Close();
      },
      nullptr, nullptr);
}

// The card screens' card book, the social screens' actions on other players, the guild emblem.
class ClientScreens final : public CardScreensPort {
 public:
  void RequestFriend(std::string_view nickname) override {
    SocialUserActions::RequestFriend(nickname);
  }
  void DoPvP(std::string_view nickname) override { SocialUserActions::DoPvP(nickname); }
  void AddBlock(std::string_view nickname) override { SocialUserActions::AddBlock(nickname); }
  void StartToWisper(std::string_view nickname) override {
    SocialUserActions::StartToWisper(nickname);
  }
  void SetupGuildEmblem(UIBase& emblem, std::string_view code) override {
    guild_screens::SetupEmblem(emblem, code);
  }
};

// The stage screens' sweep result: the battle-result popup with its sweep record.
class ResultDungeonSweep final : public DungeonResultPort {
 public:
  bool OpenSweepResult(SweepResult result) override {
    auto record = std::make_unique<Popup_WorldDungeonSweepResultProperty>(result.mode);
    record->m_DungeonRuneCount = 0;
    record->m_ExpData = std::move(result.exp);
    record->m_AccountLevelData = std::move(result.accountLevel);
    record->m_RewardList = std::move(result.rewards);
    record->m_RewardApplyData = std::move(result.applyData);
    record->m_SweepDeckIdx = result.deckIdx;
    record->m_SweepApplyKey = result.applyKey;
    record->m_Callback = std::move(result.closed);
    if (PopupManager::Instance() == nullptr) return false;
    POPUP_BattleResult::OpenPopup(std::move(record));
    return true;
  }
};

template <class P>
Port Entry(std::string_view name, Owner owner) {
  return Port{name, owner, &P::IsInstalled};
}

}  // namespace

const std::vector<Port>& Ports() {
  static const std::vector<Port> ports = {
      // ---- installed before the engine starts (InstallPorts), in its order
      Entry<ShellScreensPort>("ShellScreensPort", Owner::StartUp),
      Entry<PlayerLocalizePort>("PlayerLocalizePort", Owner::StartUp),
      Entry<PlayerTablePort>("PlayerTablePort", Owner::StartUp),
      Entry<PlayerPort>("PlayerPort", Owner::StartUp),
      Entry<PlayerContentUiPort>("PlayerContentUiPort", Owner::StartUp),
      Entry<PlayerPlatformPort>("PlayerPlatformPort", Owner::StartUp),
      Entry<ShellPlatformPort>("ShellPlatformPort", Owner::StartUp),
      Entry<PlatformPort>("PlatformPort", Owner::StartUp),
      Entry<StartLoginPort>("StartLoginPort", Owner::StartUp),
      Entry<StartAccountPort>("StartAccountPort", Owner::StartUp),
      Entry<StartNoticePort>("StartNoticePort", Owner::StartUp),
      Entry<PlatformStartPort>("PlatformStartPort", Owner::StartUp),
      Entry<PlayerUiPort>("PlayerUiPort", Owner::StartUp),
      Entry<PlayerNetworkPort>("PlayerNetworkPort", Owner::StartUp),
      Entry<ShellStartPort>("ShellStartPort", Owner::StartUp),
      Entry<DialoguePort>("DialoguePort", Owner::StartUp),
      Entry<PlayerDialoguePort>("PlayerDialoguePort", Owner::StartUp),
      Entry<HomeScreensPort>("HomeScreensPort", Owner::StartUp),
      Entry<SoundPort>("SoundPort", Owner::StartUp),
      Entry<HomeEffectPort>("HomeEffectPort", Owner::StartUp),
      Entry<TitleEffectPort>("TitleEffectPort", Owner::StartUp),
      Entry<ShellBattlePort>("ShellBattlePort", Owner::StartUp),
      Entry<CardGradeTextPort>("CardGradeTextPort", Owner::StartUp),
      Entry<FontPort>("FontPort", Owner::StartUp),
      // screens/cards
      Entry<CardDetailPort>("CardDetailPort", Owner::StartUp),
      Entry<ScreensPort>("ScreensPort", Owner::StartUp),
      // screens/dungeons: the sweep's result popup
      Entry<DungeonResultPort>("DungeonResultPort", Owner::StartUp),
      // screens/gacha
      Entry<GachaScreensPort>("GachaScreensPort", Owner::StartUp),
      // screens/social
      Entry<ShellChatPort>("ShellChatPort", Owner::StartUp),
      Entry<PlayerChatPort>("PlayerChatPort", Owner::StartUp),
      // screens/pvp: the friend battle a player tooltip starts (the profile's badge-mission tab
      // keeps its empty answer)
      Entry<SocialScreensPort>("SocialScreensPort", Owner::StartUp),
      // screens/modes: the ranked modes' season-end and rank reward popups for the PvP screens
      Entry<PvpScreensPort>("PvpScreensPort", Owner::StartUp),
      // ---- installed by the shell's scene as it starts
      Entry<GameShell>("GameShell", Owner::Shell),
      Entry<NetworkShellPort>("NetworkShellPort", Owner::Shell),
      Entry<ShellPort>("ShellPort", Owner::Shell),
      Entry<BundleAssetMaker>("BundleAssetMaker", Owner::Shell),
      // ---- its own body answers: passwords stay in memory for the run while the platform layer
      // has no protected store
      Entry<CredentialStorePort>("CredentialStorePort", Owner::Itself),
  };
  return ports;
}

void RegisterTemplates() {
  BootScene::RegisterResources();
  StartScreens::Register();
  // ---- the screen libraries, one line each
  RegisterHomeTemplates();
  RegisterDialogueTemplates();
  RegisterBattleTemplates();
  RegisterDungeonTemplates();
  RegisterResultTemplates();
  RegisterCardTemplates();
  RegisterInventoryTemplates();
  RegisterGrowthTemplates();
  RegisterModesTemplates();
  RegisterGachaTemplates();
  RegisterShopTemplates();
  RegisterSocialTemplates();
  RegisterPvpTemplates();
  RegisterArenaLabTemplates();
  RegisterEventTemplates();
  RegisterRaidTemplates();
  RegisterGuildTemplates();
  dev_scenes::RegisterTemplates();
}

void InstallPorts(Overrides overrides) {
  // ---- the start flow, the player models and the platform
  StartScreens::Install({.collectionComplete = &CardScreens::OpenCollectionComplete,
                         .pvpBattle = &pvp_screens::OpenPvPBattleResponse,
                         .arenaSearching = &pvp_screens::ArenaSearching,
                         .arenaEndSearching = &pvp_screens::ArenaEndSearching});
  PlayerPorts::Install();
  // The content models' popups: the shell's, wrapped by the tutorial's steps, the card picker and
  // the raid screens' content portal.
  PlayerContentUiPort::Install(std::make_unique<RaidContentUi>(
      std::make_unique<CardContentUi>(std::make_unique<DialogueContentUi>(MakeShellContentUi()))));
  // The platform's services keep their store component in the scene and read the player models.
  PlatformServices::InstallDefaults();
  if (overrides.login) StartLoginPort::Install(std::move(overrides.login));
  if (overrides.worldSelect) PlatformStartPort::Install(std::move(overrides.worldSelect));
  const StartClientPorts::Screens clientScreens{.deckGuide = &CardScreens::OpenDeckGuide};
  // Card rewards show in the card growth screens' card make popup, the draws in the gacha screens'
  // popups, shop products and top-ups in the shop screens' popups, a profile answer in the social
  // screens' profile popup; the rest is the shell's.
  if (!PlayerUiPort::IsInstalled()) {
    PlayerUiPort::Install(std::make_unique<ShopPlayerUi>(
        std::make_unique<SocialPlayerUi>(std::make_unique<GachaPlayerUi>(
            std::make_unique<GrowthPlayerUi>(StartClientPorts::MakePlayerUi(clientScreens))))));
  }
  StartClientPorts::Install(clientScreens);
  // ---- the connections and the shell's start-up steps
  PlayerNetworkPort::Install(std::make_unique<NetworkPlayerPort>());
  ShellStartPort::Install(std::make_unique<StartShellPort>());
  // ---- what the tables ask of the widgets and the bundles
  CardGradeTextPort::Install(std::make_unique<GradeColouredCardText>());
  FontPort::Install(std::make_unique<QVRBundleFonts>());
  // ---- the screen libraries' ports, one group each
  // screens/cards
  CardDetailPort::Install(std::make_unique<CardDetailPopupPort>());
  ScreensPort::Install(std::make_unique<ClientScreens>());
  // screens/dungeons
  DungeonResultPort::Install(std::make_unique<ResultDungeonSweep>());
  // screens/gacha
  GachaScreensPort::Install(std::make_unique<GachaPopups>());
  // screens/social: the chat and user managers, the account's block list
  ShellChatPort::Install(std::make_unique<SocialChatPort>());
  PlayerChatPort::Install(std::make_unique<SocialPlayerChatPort>());
  // screens/pvp: the friend battle's request popup
  SocialScreensPort::Install(std::make_unique<PvpSocialScreens>());
  // screens/modes: the season-end and rank reward popups the PvP screens open
  PvpScreensPort::Install(std::make_unique<ModesPvpScreens>());
  // The tutorial: the pages' scripts behind the dialogue ports, and the home page's script.
  DialoguePort::Install(std::make_unique<DialogueScreenPort>());
  PlayerDialoguePort::Install(std::make_unique<DialoguePlayerPort>());
  HomeScreensPort::Install(std::make_unique<InventoryHomeScreens>());
  StartNoticePort::Install(std::make_unique<EventStartNotice>());
  // Effects and sounds: the particle engine's slots of the effect maker, the screen bases' sounds
  // and effects, the home screen's and the title page's effects.
  InstallEffectPorts();
  SoundPort::Install(std::make_unique<FxSoundPort>());
  HomeEffectPort::Install(std::make_unique<FxHomeEffects>());
  TitleEffectPort::Install(std::make_unique<FxTitleEffects>());
  // The battle screen's side of the shell.
  ShellBattlePort::Install(std::make_unique<BattleShellPort>());
  POPUP_GuildSupporter::s_OpenQuickSelection = &OpenSupporterQuickSelection;
  POPUP_ItemSell::s_OpenCardChoice = &OpenItemSellCardChoice;
  POPUP_ItemManagement::s_OpenCardQuickApply = [](delegatePopupCallback closed) {
    POPUP_CardQuickApply::Open(0, std::move(closed));
  };
  // ---- the developer options of the screen libraries: every result and defeat panel
  for (const result_previews::Preview& preview : result_previews::All()) {
    SROptions::AddScreenOption({preview.name, "Results", preview.open});
  }
  // ---- the developer test scenes, opened by hand over whatever shows
  for (const dev_scenes::Scene& scene : dev_scenes::All())
    SROptions::AddScreenOption({scene.name, "Test scenes", scene.open});
}

std::vector<std::string> MissingPorts() {
  std::vector<std::string> missing;
  for (const Port& port : Ports()) {
    const bool built = port.owner == Owner::StartUp || port.owner == Owner::Shell;
    if (built && !port.installed()) missing.emplace_back(port.name);
  }
  return missing;
}

}  // namespace Composition
