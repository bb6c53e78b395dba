/*
 * Brings the battle page up, starts its battle and takes everything down again, and lends pooled
 * widgets to the HUD in between. PostInit is a coroutine spread over several frames: it picks up
 * the battle BattleData has built, fills the decks from the card pool, then makes the buff pools,
 * effects, camera and target curves. Begin starts the battle and needs all of that in place.
 * UnInit gives back routines and widgets first, then counts and destroys the pools, so a widget
 * that was not returned shows up in the log. Pools and routines sit in one Runtime reached through
 * State().
 */
#include "screens/battle/PAGE_Battle.h"

#include <algorithm>
#include <type_traits>
#include <variant>

#include "app/GameMain.h"
#include "app/LoadingImageInfoManager.h"
#include "app/SetResolution.h"
#include "base/GlobalData.h"
#include "base/URLData.h"
#include "battle/engine/BattleData.h"
#include "battle/engine/Card.h"
#include "battle/engine/CardDeck.h"
#include "data/DungeonInfoManager.h"
#include "data/TalkInfoManager.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "framework/core/WaitEventDelegate.h"
#include "framework/media/tween/FlitterMiniContainer.h"
#include "fx/CLParticleCamera.h"
#include "net/dispatch/ChattingManager.h"
#include "net/dispatch/Network.h"
#include "net/messages/EnumInfo.h"
#include "player/PlayerData.h"
#include "player/SaveData.h"
#include "screens/battle/PAGE_BattleRuntime.h"
#include "screens/battle_hud/UIBattle_BattleFront.h"
#include "screens/battle_hud/UIBattle_Board.h"
#include "screens/battle_hud/UIBattle_Buff.h"
#include "screens/battle_hud/UIBattle_Card.h"
#include "screens/battle_hud/UIBattle_CardLarge.h"
#include "screens/battle_hud/UIBattle_Command.h"
#include "screens/battle_hud/UIBattle_Deck.h"
#include "screens/battle_hud/UIBattle_TargetCurve.h"
#include "screens/battle_hud/UIBattle_Text.h"
#include "screens/battle_hud/UIBattle_UI.h"
#include "screens/home/HomeEffectPort.h"
#include "ui/PrefabManager.h"
#include "ui/SoundPort.h"
#include "ui/UI_CardLarge.h"

namespace {

// PostInit registers the page here and UnInit clears it, but only if no other page has registered
// since.
engine::Ref<PAGE_Battle>& CurrentPage() {
  static engine::Ref<PAGE_Battle> page;
  return page;
}

// A pool that does not exist gives -1, which keeps it apart from a pool whose widgets are all lent
// out (0). UnInit's balance check relies on this to skip pools that were never made.
template <class T>
int Idle(const std::unique_ptr<WQX_ComponentPool<T>>& pool) {
  return pool ? pool->GetQueueSize() : -1;
}

// Static, so the counts can still be read after the page that released the pools is gone.
PAGE_Battle::PoolBalance& ReleasedPools() {
  static PAGE_Battle::PoolBalance balance;
  return balance;
}

// The raid entry kept its preparation request: the first went out only to check that the battle
// may start, so the battle sends it again as it starts, now to pay the entry. The answers need no
// listener (the network handlers apply their points); the request is sent once.
void SendKeptRaidPreparation() {
  // Held by reference, because the reset at the end has to empty BattleData's own copy. A second
  // call then finds nothing and returns.
  auto& kept = BattleData::Instance().mRaidBattleEnterPacket;
  if (!kept) return;
  std::visit(
      [](auto packet) {
        // The visitor takes the packet by value, so changing the flag and moving the packet leave
        // the stored one alone. The branch is discarded at compile time for the other packet
        // types, which therefore need no is_only_check member.
        if constexpr (std::is_same_v<decltype(packet), C2G_RaidBattlePrepare>)
          packet.is_only_check = false;
        Network::Instance().SendPacket(std::move(packet));
      },
      *kept);
  kept.reset();
}

}  // namespace

PAGE_Battle::PoolBalance PAGE_Battle::LastReleasedPools() {
  return ReleasedPools();
}

// Both sides' slots exist from the start, since the deck look-ups index 0 and 1 without checking
// the size.
PAGE_Battle::PAGE_Battle() {
  m_CardDecks.resize(2);
}

PAGE_Battle* PAGE_Battle::Current() {
  return CurrentPage().get();
}

// Created on first use, so the pop and push methods may be called before any pool is made; they
// find an empty pool pointer and do nothing.
PAGE_Battle::Runtime& PAGE_Battle::State() {
  if (!mRuntime) mRuntime = std::make_shared<Runtime>();
  return *mRuntime;
}

// The first non-empty result is cached and returned from then on, even if the battle changes
// later. Without a battle, or when no parameters can be made, the answer is empty and the next
// call tries again.
std::string PAGE_Battle::GetLoadingParam() {
  if (!_tmpLoadingParam.empty()) return _tmpLoadingParam;
  // BattleData's battle comes first because the loading screen may ask before PostInit has set
  // mBattle.
  const Battle* battle =
      BattleData::Instance().mBattle ? BattleData::Instance().mBattle.get() : mBattle;
  if (battle == nullptr) return _tmpLoadingParam;
  const std::optional<std::string> params = LoadingImageInfoManager::MAKE_PARAMS(
      {ToName(battle->mBattleMode), std::to_string(battle->DungeonIDN),
       std::to_string(battle->DungeonStageIdx)});
  if (params) _tmpLoadingParam = *params;
  return _tmpLoadingParam;
}

// The pools' factory. Each copy is created under the pool parent and takes its layer; a null
// answer means no widget could be made, and callers of the pop methods must allow for that.
engine::GameObject* PAGE_Battle::CallbackBattlePoolInstantiate(engine::GameObject* source) {
  if (source == nullptr || !m_BattlePoolParent) return nullptr;
  engine::GameObject& made = engine::Instantiate(*source, &m_BattlePoolParent->transform());
  made.set_layer(m_BattlePoolParent->layer());
  return &made;
}

// Only the card pool is made here, as the decks need it at once; PostInit makes the two buff pools
// after the decks are filled. The factory captures this page, so the pools must not outlive it,
// and UnInit resets them. cardsMade starts at the prepared count and grows in PopBattleCard.
void PAGE_Battle::MakePools() {
  Runtime& state = State();
  const auto factory = [this](engine::GameObject* source) {
    return CallbackBattlePoolInstantiate(source);
  };
  state.cardPool = std::make_unique<WQX_ComponentPool<UIBattle_Card>>(
      &m_BattleCardSource->gameObject(), factory, kCardPoolCount);
  state.cardsMade = kCardPoolCount;
}

// Each co_await hands a frame back, so the loading gauge can move between the steps. The order is
// fixed: decks need the card pool, and the background, the board and the curves need the battle
// camera. A null battle is allowed: the page still loads, with empty decks and no board images.
// mPostInitStep goes from 4 straight to 6.
engine::Task PAGE_Battle::PostInit() {
  CurrentPage() = this;
  mWebViewCheckIgnore = true;
  mPackagePopupCheckIgnore = true;
  mLoadingGaugeMax = 10;
  // These three objects are only sources for the pools' copies and must not show up in the scene
  // themselves.
  m_BattleCardSource->gameObject().SetActive(false);
  m_BuffSource->gameObject().SetActive(false);
  m_BuffEffectSource->gameObject().SetActive(false);
  mPostInitStep = 0;
  LoadingStep();
  co_await engine::NextFrame{};

  // Step 1: the battle, the sounds, the decks' scales and the scene widgets.
  mBattle = BattleData::Instance().mBattle.get();
  // mBattle is a raw pointer to a battle that BattleData owns. Without this call, a new battle set
  // up while the page is still open would free the one it is using.
  KeepReplacedBattle();
  mPauseExitType = eBattlePauseMenuType::Continue;
  mBattleBegin = false;
  mActionPause = false;
  mTimePause = false;
  SoundLoad(true);
  if (mBattle != nullptr) PrepareModeTalks();
  m_CardDecks[0]->Init(SELF_DECK_SCALE);
  m_CardDecks[1]->Init(ENEMY_DECK_SCALE);
  if (mBattle != nullptr) {
    const BattleSceneImages images = BattleSceneImagesOf(*mBattle);
    m_BattleBackground->Init(*this, images.background, images.backgroundMotion);
    m_BattleBoard->Init(*this, images.board, images.screenEffect);
  }
  m_BattleFront->Init(*this);
  m_BattleUI->Init(*this);
  m_BattleTop->Init(*this);
  mPostInitStep = 1;
  LoadingStep();
  co_await engine::NextFrame{};

  // Step 2: the card pool, both decks with their cards, the buff pools.
  MakePools();
  if (mBattle != nullptr) {
    CardDeck* decks[2] = {mBattle->mPlayerCardDeck_1, mBattle->mPlayerCardDeck_2};
    for (int side = 0; side < 2; ++side) {
      UIBattle_Deck& deck = *m_CardDecks[side];
      // Setup also runs for a side without a card deck, so the widget still learns its page and
      // its side; only the card loop is skipped. Side 1 is marked as the enemy.
      deck.Setup(decks[side], this, side == 1);
      if (decks[side] == nullptr) continue;
      for (const auto& card : decks[side]->mCardList) {
        UIBattle_Card* widget = PopBattleCard();
        if (widget == nullptr) continue;
        widget->Init(*card, deck, *this, m_BattleFront->PopBattleCardLarge());
        deck.AddBattleCard(widget);
        // A raid card shows its player connected only when it is the account's own; the others'
        // states come with the server's player list.
        if (side == 0 && mBattle->mBattleMode == eBattleMode::Raid)
          widget->SetNetworkState(card->mPlayerIdx == PlayerData::Instance().AccountPlayerIdx());
      }
    }
  }
  // Linked only after both decks are filled, so each side refers to a finished opponent.
  m_CardDecks[0]->SetEnemyBattleDeck(m_CardDecks[1].get());
  m_CardDecks[1]->SetEnemyBattleDeck(m_CardDecks[0].get());
  {
    Runtime& state = State();
    const auto factory = [this](engine::GameObject* source) {
      return CallbackBattlePoolInstantiate(source);
    };
    // Until this point PopBuff and PopBuffEffect answer null, so the card set-up above cannot
    // obtain buff icons.
    state.buffPool = std::make_unique<WQX_ComponentPool<UIBattle_Buff>>(&m_BuffSource->gameObject(),
                                                                        factory, kBuffPoolCount);
    state.buffEffectPool = std::make_unique<WQX_ComponentPool<UIBattle_BuffEffect>>(
        &m_BuffEffectSource->gameObject(), factory, kBuffEffectPoolCount);
    state.buffsMade = kBuffPoolCount;
    state.buffEffectsMade = kBuffEffectPoolCount;
  }
  mPostInitStep = 2;
  LoadingStep();
  co_await engine::NextFrame{};

  // Step 3: the deck blackout and the command bars.
  m_DeckBackBlackout->SetDimensions(m_MainRoot->width() * 2, m_MainRoot->height() * 2);
  // Sized to twice the main root so that its edges stay out of view, and fully transparent until
  // something dims the board.
  m_DeckBackBlackout->set_alpha(0.0f);
  m_CommandContainer->Init(*this);
  m_UseItemCmdContainer->Init(*this);
  CheckBossScene();
  mPostInitStep = 3;
  LoadingStep();
  co_await engine::NextFrame{};

  // Step 4: the effects, a frame's wait whenever the loading waits.
  mEffectCloneIgnore = !Params().empty() && Params()[0].Cast<bool>().value_or(false);
  if (CLParticleCamera* effects = CLParticleCamera::Registered())
    effects->SetLayer(1, kBattleLayer);
  {
    // The nested task is stepped by hand: while it reports more work, one frame passes, and the
    // effects load without freezing the loading screen.
    engine::Task load = LoadDefaultEffect();
    while (load.Step()) co_await engine::NextFrame{};
  }
  mPostInitStep = 4;
  LoadingStep();
  mIsPause = false;
  co_await engine::NextFrame{};

  // Step 6: the battle camera with its mover and blur.
  SetupBattleCamera();
  mPostInitStep = 6;
  LoadingStep();
  co_await engine::NextFrame{};

  // Step 7: the background, the board's animations and the board top draw with the battle camera;
  // the background rides on the camera, so its moves leave the background where it is.
  if (m_Panels.size() > Panel_Background && m_Panels[Panel_Background] &&
      mBattleCamera != nullptr) {
    engine::GameObject& background = m_Panels[Panel_Background]->gameObject();
    // The depth is read before the parent changes and put back afterwards. The background ends up
    // centred on the camera (x and y 0) at its own distance; UnInit does the same on the way back.
    const float z = background.transform().localPosition().z;
    background.set_layer(kBattleLayer);
    background.transform().SetParent(&mBattleCamera->transform(), false);
    background.transform().set_localPosition({0.0f, 0.0f, z});
  }
  if (m_BattleBoard && m_BattleBoard->m_TweenContainer)
    m_BattleBoard->m_TweenContainer->gameObject().set_layer(kBattleLayer);
  if (m_Panels.size() > Panel_BoardTop && m_Panels[Panel_BoardTop]) {
    m_Panels[Panel_BoardTop]->gameObject().set_layer(kBattleLayer);
  }
  mPostInitStep = 7;
  LoadingStep();
  co_await engine::NextFrame{};

  // Step 8: the template arrow and four copies of it.
  mTargetCurveList.clear();
  // Entry 0 is the template's own arrow and the copies start at 1. UnInit depends on this order to
  // destroy the copies and spare the template.
  mTargetCurveList.emplace_back(m_TargetCurve.get());
  for (int i = 1; i < kTargetCurveCount; ++i) {
    engine::GameObject& copy =
        engine::Instantiate(m_TargetCurve->gameObject(), m_TargetCurve->transform().parent());
    mTargetCurveList.emplace_back(copy.GetComponent<UIBattle_TargetCurve>());
  }
  for (int i = 0; i < static_cast<int>(mTargetCurveList.size()); ++i) {
    // Numbered from 1, giving TargetLine_1 and ArrowHeader_1 up to TargetLine_5 and ArrowHeader_5,
    // so no two curves share a name.
    const std::string n = std::to_string(i + 1);
    mTargetCurveList[i]->Init("TargetLine_" + n, "ArrowHeader_" + n, PanelQueue(Panel_BoardTop),
                              mBattleCamera, kBattleLayer);
  }
  mPostInitStep = 8;
  LoadingStep();
  co_await engine::NextFrame{};
  // Set only after the last frame's wait, so a PostInitStep() of 9 means that the whole start-up
  // has run.
  mPostInitStep = 9;
}

// Reads mBattle without a check; PostInit calls it only when there is a battle.
void PAGE_Battle::PrepareModeTalks() {
  const eBattleMode mode = mBattle->mBattleMode;
  if (mode == eBattleMode::Simulation || mode == eBattleMode::WorldDungeon ||
      mode == eBattleMode::HeavenialDungeon) {
    SaveUserData& save = SaveData::Instance();
    // The heavenial dungeon has its own saved field, so playing it leaves the last world dungeon
    // as it was. Simulations share the world dungeon's field.
    if (mode == eBattleMode::HeavenialDungeon) {
      save.set_LastPlayedHeavenialIDN(mBattle->DungeonIDN);
    } else {
      save.set_LastPlayedDungeonIDN(mBattle->DungeonIDN);
    }
    // The regions with stage talks load their animated actors now, so the talks open without a
    // stall.
    if (GlobalData::IsGlobal({eGlobalType::WL, eGlobalType::CN})) {
      const DungeonStageInfo* stage = DungeonInfoManager::Instance().GetStageInfo(
          mBattle->DungeonIDN, mBattle->DungeonStageIdx);
      const DungeonStepInfo* step =
          stage != nullptr ? stage->GetStepInfo(mBattle->DungeonDifficulty) : nullptr;
      PrefabManager* prefabs = PrefabManager::Instance();
      // An unknown stage or difficulty, or a missing prefab manager, just skips the preloading.
      if (step != nullptr && prefabs != nullptr) {
        for (const int scene : {step->BattleBeginScene, step->BattleLoseScene}) {
          for (const std::string& actor :
               TalkInfoManager::Instance().GetSkelvaActorList(scene, scene))
            prefabs->LoadSkelva(actor);
        }
      }
    }
  }
  if (mode == eBattleMode::Prolog) {
    // The prologue's talks show their large portraits one after another: cache them all now. The
    // portraits come from the bundles, which the address look-up copies into the image cache.
    for (const std::string& actor : TalkInfoManager::Instance().GetActorImageList(101, 106)) {
      // Called only for its caching, so the result is dropped. Empty names in the talk list are
      // passed over.
      if (!actor.empty()) URLData::GetActorImagePreload(eACTOR_IMAGE_TYPE::L, actor);
    }
  }
}

// Runs after PostInit. Without a battle it only stops the main music and returns, and mBattleBegin
// stays as it was.
void PAGE_Battle::Begin() {
  mPlayMainMusic = false;
  PageBase::Begin();
  SoundPort::Get().StopMainMusic();
  if (mBattle == nullptr) return;
  PlayMusic(true, false, true);
  m_BattleBackground->Begin();
  // Only a resumed soul tower starts further up: with StartSoulTowerStage at 7 the battle begins
  // at step 7, while every other battle begins at step 1.
  const int step = mBattle->mBattleMode == eBattleMode::SoulTower && mBattle->HasResumeData
                       ? mBattle->StartSoulTowerStage
                       : 1;
  mBattle->Begin(step);
  SendKeptRaidPreparation();
  mBattleBegin = true;
  mTimePause = true;
  mBackgroundClickEnable = false;
  mCardSelectEnable = true;
  mBattleClickEnable = true;
  const eBattleMode mode = mBattle->mBattleMode;
  SaveUserData& save = SaveData::Instance();
  // Three cases: a battle that cannot be played by hand is forced to auto; one that allows both
  // follows the saved choice, but only if it carries AutoDefault; one that is manual only leaves
  // the flag unchanged.
  if (!mBattle->CanManualBattle()) {
    mIsCurrentAutoBattle = true;
  } else if (mBattle->CanAutoBattle()) {
    mIsCurrentAutoBattle =
        mBattle->HasBattleFlag(eBattleFlags::AutoDefault) && save.IsAutoBattle(mode);
  }
  mCurrentBattleSpeedIdx = save.GetBattleSpeed(mode);
  // Needs the auto state decided above, since some battles speed up only while auto is on. When
  // speeding applies, the index is replaced by the one actually in force. Otherwise the saved
  // index is kept but not applied: a saved 2 in a manual battle without SpeedWhenNotAuto stays 2,
  // and the time scale is not touched.
  if (!mBattle->HasBattleFlag(eBattleFlags::CannotSpeed) &&
      (mBattle->HasBattleFlag(eBattleFlags::SpeedWhenNotAuto) || mIsCurrentAutoBattle)) {
    mCurrentBattleSpeedIdx = BattleData::Instance().UpdateBattleTimeScale(mCurrentBattleSpeedIdx);
  }
  mIsCurrentAutoFirstSkillBattle = save.IsAutoFirstSkillBattle(mode);
  // Only deck 1, the player's, gets the saved setting; the enemy's deck is not told.
  if (mBattle->mPlayerCardDeck_1 != nullptr) {
    mBattle->mPlayerCardDeck_1->SetupAutoFirstSkill(mIsCurrentAutoFirstSkillBattle);
  }
  CommandUnSelect();
  if (mBattle->WithServerSide()) {
    BeginServerBattle();
  } else if (mode == eBattleMode::RaidGuildCrackBoss) {
    // The crack boss shares its raid's chat, though the client runs the battle itself.
    if (ChattingManager* chat = ChattingManager::Instance()) chat->EnterBattleChannel(true);
  }
}

// The order matters. Listeners go first so no late message reaches a half-released page, routines
// return their actions while mBattle is still set, and the decks and HUD parts are released before
// the pools are counted and destroyed.
void PAGE_Battle::UnInit() {
  // No listener outlives its page, whether or not the page was hidden first.
  RemoveServerListeners();
  // These are raw pointers to pooled widgets that are destroyed further down, so they must not
  // survive this call.
  mTargetedCard = mPrevTargetedCard = mEnemyTargetedCard = mPrevEnemyTargetedCard = nullptr;
  SoundLoad(false);
  // With mEffectDestroyIgnore set the effects stay loaded for the next page, as a retry wants. The
  // names are forgotten either way, so this page will not destroy them later.
  if (!mEffectDestroyIgnore) {
    for (const std::string& name : mLoadedEffectNames) HomeEffectPort::Get().DestroyEffect(name);
  }
  mLoadedEffectNames.clear();
  mDefaultLoadEffects.Clear();
  Runtime& state = State();
  // Routines still queued give their records back before the battle goes.
  DropAllRoutines();
  mBattle = nullptr;
  m_BattleUI->UnInit();
  m_BattleBoard->UnInit();
  // The background goes back among the page's panels before the battle camera goes.
  if (m_Panels.size() > Panel_Background && m_Panels[Panel_Background]) {
    engine::Transform& background = m_Panels[Panel_Background]->transform();
    // A page released before start-up step 7 still has its background in place and skips this.
    // Otherwise the background takes back the page's layer as well as its parent.
    if (background.parent() != &transform()) {
      const float z = background.localPosition().z;
      background.SetParent(&transform(), false);
      background.set_localPosition({0.0f, 0.0f, z});
      background.gameObject().set_layer(gameObject().layer());
    }
  }
  m_BattleBackground->UnInit();
  m_BattleTop->UnInit();
  m_CommandContainer->UnInit();
  m_UseItemCmdContainer->UnInit();
  if (UI_CardLarge* boss = mBossSceneCard.get()) {
    if (PrefabManager* prefabs = PrefabManager::Instance()) prefabs->ReleaseUI(boss);
  }
  mBossSceneCard = nullptr;
  // Two passes on purpose: each deck holds the other as its enemy deck, so both are unset before
  // either is uninitialised.
  for (auto& deck : m_CardDecks) deck->UnSet();
  for (auto& deck : m_CardDecks) deck->UnInit();
  m_BattleFront->UnInit();
  // Every pooled widget must be back by now; one that is not was lost by a routine or a widget.
  const auto check = [](const char* what, int idle, int made) {
    // With 8 widgets made and 6 idle, the log says that 2 were not given back. A pool that was
    // never made reads -1 and is not reported.
    if (idle >= 0 && idle < made) {
      engine::Log::Error(std::string("battle pools: ") + std::to_string(made - idle) + " " + what +
                         " not given back");
    }
  };
  check("card widgets", Idle(state.cardPool), state.cardsMade);
  check("buff icons", Idle(state.buffPool), state.buffsMade);
  check("buff effects", Idle(state.buffEffectPool), state.buffEffectsMade);
  // Recorded before the pools go, because afterwards Idle could only answer -1.
  ReleasedPools() = {{Idle(state.cardPool), Idle(state.buffPool), Idle(state.buffEffectPool)},
                     {state.cardsMade, state.buffsMade, state.buffEffectsMade}};
  if (state.cardPool) state.cardPool->Destroy();
  if (state.buffPool) state.buffPool->Destroy();
  if (state.buffEffectPool) state.buffEffectPool->Destroy();
  // Once the pointers are empty, a late pop answers null and a late push returns at once instead
  // of touching a destroyed pool.
  state.cardPool.reset();
  state.buffPool.reset();
  state.buffEffectPool.reset();
  for (std::size_t i = 0; i < mTargetCurveList.size(); ++i) {
    if (!mTargetCurveList[i]) continue;
    mTargetCurveList[i]->Uninit();
    // Entry 0 is m_TargetCurve itself, part of the page, so only the copies made in PostInit are
    // destroyed.
    if (i > 0) engine::Destroy(&mTargetCurveList[i]->gameObject());
  }
  mTargetCurveList.clear();
  if (CLParticleCamera* effects = CLParticleCamera::Registered()) effects->ResetLayer(1);
  mBattleCameraMover = nullptr;
  mBattleCameraBlur = nullptr;
  if (SetResolution* resolution = SetResolution::Instance()) {
    if (mBattleCamera != nullptr) resolution->DestroyCamera(mBattleCamera);
    resolution->SetMainCameraClearFlag(engine::CameraClearFlags::SolidColor);
  }
  mBattleCamera = nullptr;
  mActiveCard = nullptr;
  // Let go near the end, when the routines, widgets and pools that might still refer to it have
  // been released.
  state.retired.reset();
  // A following page may already have registered itself in its PostInit. Clearing without this
  // test would wipe that page's registration and its battle-replaced callback.
  if (CurrentPage().get() == this) {
    CurrentPage() = nullptr;
    BattleData::Instance().mOnBattleReplaced = nullptr;
  }
  PageBase::UnInit();
}

// Empties the queue and the current routine without playing anything. Waits go back to
// WaitEventDelegate and actions to the battle that lent them, so this must run while mBattle is
// set; without a battle the actions are simply freed with their routines.
void PAGE_Battle::DropAllRoutines() {
  Runtime& state = State();
  for (auto& routine : state.queue) {
    if (routine->wait) WaitEventDelegate::Release(std::move(routine->wait));
    if (mBattle) mBattle->PUSH_BattleAction(std::move(routine->action));
  }
  state.queue.clear();
  // The reset destroys the routine together with its task, so this must not be called from within
  // that routine's own step.
  if (state.current) {
    if (state.current->wait) WaitEventDelegate::Release(std::move(state.current->wait));
    if (mBattle) mBattle->PUSH_BattleAction(std::move(state.current->action));
    state.current.reset();
  }
}

// ---- pools ----

UIBattle_Card* PAGE_Battle::PopBattleCard() {
  Runtime& state = State();
  if (!state.cardPool) return nullptr;
  // Read before POP, because afterwards the size is ambiguous: taking the last idle widget and
  // making a new one both leave 0.
  const int before = state.cardPool->GetQueueSize();
  UIBattle_Card* card = state.cardPool->POP();
  // An empty pool makes a new widget, and it has to be counted for UnInit's balance. If ten cards
  // are popped from the six prepared, the last four raise cardsMade from 6 to 10.
  if (card != nullptr && before == 0) ++state.cardsMade;
  return card;
}

// Moving the widget under the pool parent takes it off its deck, so it no longer depends on that
// deck's object. Null cards and calls without a pool are ignored.
void PAGE_Battle::PushBattleCard(UIBattle_Card* card) {
  Runtime& state = State();
  if (card == nullptr || !state.cardPool) return;
  card->transform().SetParent(&m_BattlePoolParent->transform(), false);
  state.cardPool->Release(card);
}

// The caller owns the icon until it hands it back through PushBuff; one that is kept shows up in
// UnInit's error log.
UIBattle_Buff* PAGE_Battle::PopBuff() {
  Runtime& state = State();
  if (!state.buffPool) return nullptr;
  const int before = state.buffPool->GetQueueSize();
  UIBattle_Buff* buff = state.buffPool->POP();
  if (buff != nullptr && before == 0) ++state.buffsMade;
  return buff;
}

void PAGE_Battle::PushBuff(UIBattle_Buff* buff) {
  Runtime& state = State();
  if (buff == nullptr || !state.buffPool) return;
  // The disabled look is cleared here so the next user gets the icon in its normal state. The
  // layer is reset for the same reason, as the icon may have been moved to another one while in
  // use.
  buff->SetDisable(false);
  buff->transform().SetParent(&m_BattlePoolParent->transform(), false);
  buff->gameObject().set_layer(m_BattlePoolParent->layer());
  state.buffPool->Release(buff);
}

// Answers null before PostInit's step 2 and after UnInit. Whoever takes an effect must return it
// with PushBuffEffect.
UIBattle_BuffEffect* PAGE_Battle::PopBuffEffect() {
  Runtime& state = State();
  if (!state.buffEffectPool) return nullptr;
  const int before = state.buffEffectPool->GetQueueSize();
  UIBattle_BuffEffect* effect = state.buffEffectPool->POP();
  if (effect != nullptr && before == 0) ++state.buffEffectsMade;
  return effect;
}

// Unlike an icon, a buff effect has no disabled state to clear; only its parent and layer are put
// back.
void PAGE_Battle::PushBuffEffect(UIBattle_BuffEffect* effect) {
  Runtime& state = State();
  if (effect == nullptr || !state.buffEffectPool) return;
  effect->transform().SetParent(&m_BattlePoolParent->transform(), false);
  effect->gameObject().set_layer(m_BattlePoolParent->layer());
  state.buffEffectPool->Release(effect);
}

// The const readers test mRuntime themselves, since State() would create a Runtime just to be
// asked.
int PAGE_Battle::IdleBattleCards() const {
  return mRuntime ? Idle(mRuntime->cardPool) : -1;
}
int PAGE_Battle::IdleBuffs() const {
  return mRuntime ? Idle(mRuntime->buffPool) : -1;
}
int PAGE_Battle::IdleBuffEffects() const {
  return mRuntime ? Idle(mRuntime->buffEffectPool) : -1;
}

// ---- decks ----

UIBattle_Deck* PAGE_Battle::GetBattleDeck(int battleIndex) const {
  // Only deck 0 is compared. Any other index, or a deck 0 without cards, gives the second deck, so
  // an unknown index is not reported as null.
  const CardDeck* deck0 = m_CardDecks[0]->GetCardDeck();
  return deck0 != nullptr && deck0->m_BattleIndex == battleIndex ? m_CardDecks[0].get()
                                                                 : m_CardDecks[1].get();
}

// Goes by the deck's enemy flag rather than its position, because a simulation may turn the board
// and swap which deck is the player's.
UIBattle_Deck* PAGE_Battle::GetSelfDeck() const {
  return m_CardDecks[0]->IsEnemy() ? m_CardDecks[1].get() : m_CardDecks[0].get();
}

// Tests the same deck as GetSelfDeck, so the two always answer different slots.
UIBattle_Deck* PAGE_Battle::GetEnemyDeck() const {
  return m_CardDecks[0]->IsEnemy() ? m_CardDecks[0].get() : m_CardDecks[1].get();
}

// ---- HUD requests ----

float PAGE_Battle::ShowBattleText(UIBattle_Card& card, const CardAction& action, float delay,
                                  bool& forcedWaiting) {
  // An enlarged card's text goes to the top container, any other card's to the board's.
  UIBattle_TextContainer* container = card.IsCardLarge() ? m_BattleTop->m_TextContainer.get()
                                                         : m_BattleBoard->m_TextContainer.get();
  // Without a container the delay comes back unchanged, so the caller's timing carries on as if no
  // text were shown.
  return container != nullptr ? container->ShowBattleText(card, action, delay, forcedWaiting)
                              : delay;
}

void PAGE_Battle::TargetSelection_Draw(const engine::Vector3& begin,
                                       const std::vector<engine::Vector3>& ends) {
  // Only stores what to draw; the frame step does the drawing. An empty list turns the arrows off
  // and drops the old ends.
  mTargetCurveInfo.m_Draw = !ends.empty();
  mTargetCurveInfo.m_BeginPosition = begin;
  mTargetCurveInfo.m_EndPositions.clear();
  for (const engine::Vector3& end : ends)
    mTargetCurveInfo.m_EndPositions.push_back(CurveEnd(begin, end));
}

// With begin and end both at (1, 2, 0) the curve ends at (1, 2.2, 0); an end elsewhere is returned
// unchanged.
engine::Vector3 PAGE_Battle::CurveEnd(const engine::Vector3& begin, const engine::Vector3& end) {
  // A card aiming at itself would draw no curve: its end is lifted a little.
  if (end == begin) return {end.x, end.y + kSelfCurveLift, end.z};
  return end;
}

// A panel that is out of range or not set in the template gives queue 0, so callers need no check
// of their own.
int PAGE_Battle::PanelQueue(ePanel panel) const {
  if (panel < 0 || panel >= static_cast<int>(m_Panels.size()) || !m_Panels[panel]) return 0;
  return m_Panels[panel]->startingRenderQueue;
}

// The positions are the contract: board, enemy deck, own deck, board top. Callers pick by index,
// so the order must not change.
std::array<int, 4> PAGE_Battle::BoardRenderQueues() const {
  return {PanelQueue(Panel_Board), PanelQueue(Panel_EnemyDeck), PanelQueue(Panel_SelfDeck),
          PanelQueue(Panel_BoardTop)};
}
