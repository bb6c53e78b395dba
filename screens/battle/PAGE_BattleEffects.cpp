// The battle page's effect and sound loading: the page's own effect list by mode, the decks'
// lists, the per-type placement, the loading spread over frames, and the sound sets by mode.
#include <algorithm>

#include "battle/engine/Battle.h"
#include "battle/engine/BattleData.h"
#include "battle/engine/CardDeck.h"
#include "net/dispatch/Network.h"
#include "net/dispatch/NetworkContent.h"
#include "player/PlayerSoulTowerData.h"
#include "screens/battle/PAGE_Battle.h"
#include "screens/battle_hud/UIBattle_Deck.h"
#include "screens/home/HomeEffectPort.h"
#include "ui/SoundPort.h"

namespace {

// The sound set of a mode beside the page's own; the first entry is its music.
std::vector<const char*> ModeSounds(eBattleMode mode) {
  // Modes sharing a case share their track. A mode that is not listed gives an empty set, which
  // PlayMusic takes as no music and SoundLoad as nothing beyond the page's own sounds.
  switch (mode) {
    case eBattleMode::Prolog:
      return {"BG_BattleRaid"};
    case eBattleMode::Duel:
    case eBattleMode::Duel2:
      return {"BG_BattleDuel"};
    case eBattleMode::Arena:
    case eBattleMode::PvPBattle:
    case eBattleMode::ArenaLab:
      return {"BG_BattleArena"};
    case eBattleMode::Raid:
    case eBattleMode::RaidGuildCrackBoss:
    case eBattleMode::GuildRaidBoss2:
    case eBattleMode::StackDmageRaid:
    case eBattleMode::TrainingCenter:
      return {"BG_BattleRaid", "UI_ItemDrop", "UI_ItemGet"};
    case eBattleMode::SoulTower:
    case eBattleMode::SoulTower2:
      return {"BG_BattleSoulTower", "UI_ItemDrop", "UI_ItemGet"};
    case eBattleMode::Simulation:
    case eBattleMode::WorldDungeon:
    case eBattleMode::EventDungeon:
    case eBattleMode::HeavenialDungeon:
      return {"BG_Battle", "UI_ItemDrop", "UI_ItemGet"};
    default:
      return {};
  }
}

constexpr const char* kPageSounds[] = {"UI_OrderReady", "UI_CardDead",   "UI_Victory",
                                       "UI_Defeat",     "UI_BuffDelete", "UI_RewardGet"};

}  // namespace

// Loading and unloading walk the same lists, so both calls need the same battle mode; otherwise
// sounds of the first mode would stay loaded. The page's own sounds are handled even without a
// battle.
void PAGE_Battle::SoundLoad(bool load) {
  SoundPort& sound = SoundPort::Get();
  for (const char* name : kPageSounds) load ? sound.Load(name) : sound.Unload(name);
  if (mBattle == nullptr) return;
  for (const char* name : ModeSounds(mBattle->mBattleMode))
    load ? sound.Load(name) : sound.Unload(name);
}

// The track is worked out from the mode on every call, so a stop names the same track that was
// started. The two stop flags have no effect when playing.
void PAGE_Battle::PlayMusic(bool play, bool immediateStop, bool destroyWhenStop) {
  if (mBattle == nullptr) return;
  const std::vector<const char*> sounds = ModeSounds(mBattle->mBattleMode);
  if (sounds.empty()) return;
  if (play) {
    SoundPort::Get().PlayMusic(sounds.front(), 1.0f);
  } else {
    SoundPort::Get().StopMusicWith(sounds.front(), immediateStop, destroyWhenStop, 0.5f);
  }
}

void PAGE_Battle::_LoadEffect(const EffectInfo& info) {
  // The plain and the custom name are both recorded, each once. The load itself is not skipped for
  // a known name, because one effect may be placed a second time under a custom name.
  for (const std::string* id : {&info.m_ID, &info.m_CustomID}) {
    if (id->empty()) continue;
    if (std::find(mLoadedEffectNames.begin(), mLoadedEffectNames.end(), *id) ==
        mLoadedEffectNames.end()) {
      mLoadedEffectNames.push_back(*id);
    }
  }
  // Effects are placed five render queues below the panel's own, so a panel at 3000 would give
  // 2995.
  const auto R = [this](ePanel panel) { return PanelQueue(panel) - 5; };
  HomeEffectPort& effects = HomeEffectPort::Get();
  const std::string& id = info.m_ID;
  // Layer 1 draws with the battle camera, so board-side effects follow its moves; 0 is the HUD's.
  HomeEffectPort::LoadPlace place;
  place.customId = info.m_CustomID;
  switch (info.m_EffectType) {
    case eBattleEffectType::NormalAttack:
      place.layerIdx = 1;
      effects.LoadEffectAt(id, R(Panel_Top), place);
      break;
    case eBattleEffectType::Skill:
      effects.LoadEffectAt(id, R(Panel_Top), place);
      break;
    case eBattleEffectType::Buff:
      place.layerIdx = 1;
      effects.LoadEffectAt(id, R(Panel_BoardTop), place);
      break;
    case eBattleEffectType::SkillWide:
      // A wide skill spans the board and both decks, so it is given a queue for each of these
      // levels and takes Panel_Top as its base.
      place.layerIdx = 1;
      place.checkMultiUnder4000 = true;
      place.baseRenderQueue = R(Panel_Top);
      effects.LoadEffectMultiRenderQueueAt(id, R(Panel_Board), R(Panel_EnemyDeck),
                                           R(Panel_SelfDeck), R(Panel_BoardTop), place);
      break;
    case eBattleEffectType::UI_UnderBoardTop:
      place.layerIdx = 1;
      effects.LoadEffectMultiRenderQueueAt(id, R(Panel_Board), R(Panel_EnemyDeck),
                                           R(Panel_SelfDeck), R(Panel_BoardTop), place);
      break;
    case eBattleEffectType::UI_UnderTop:
      // Differs from the case above in two ways: the highest queue is Panel_Top instead of
      // Panel_BoardTop, and the layer stays the HUD's, so the effect does not follow the battle
      // camera.
      effects.LoadEffectMultiRenderQueueAt(id, R(Panel_Board), R(Panel_EnemyDeck),
                                           R(Panel_SelfDeck), R(Panel_Top), place);
      break;
    case eBattleEffectType::UI_UIFront:
      effects.LoadEffectAt(id, R(Panel_UIFront), place);
      break;
    case eBattleEffectType::UI_CommandFront:
      effects.LoadEffectAt(id, R(Panel_CommandFront), place);
      break;
    default:
      break;
  }
}

// Packs its arguments into an EffectInfo for the overload above. The emitter count is only carried
// along; clones are made in _LoadEffectClone.
void PAGE_Battle::_LoadEffect(const std::string& id, eBattleEffectType type,
                              const std::string& customId, int maxEmitter) {
  EffectInfo info;
  info.m_ID = id;
  info.m_EffectType = type;
  info.m_CustomID = customId;
  info.m_MaxEmitterCount = maxEmitter;
  _LoadEffect(info);
}

void PAGE_Battle::DestroyLoadedEffects(const std::vector<std::string>* destroy) {
  if (destroy == nullptr) return;
  for (const std::string& id : *destroy) {
    HomeEffectPort::Get().DestroyEffect(id);
    // The name has to leave the list too, or LoadBattleEffect would take the destroyed effect for
    // a loaded one and skip it.
    std::erase(mLoadedEffectNames, id);
  }
}

void PAGE_Battle::_Process_LoadEffect_Sync(const LoadEffectInfo& list,
                                           const std::vector<std::string>* destroy,
                                           bool destroyOnly) {
  // Destroying comes first, so an effect named in both lists ends up loaded.
  DestroyLoadedEffects(destroy);
  if (destroyOnly) return;
  for (const EffectInfo& info : list.EffectInfoList()) _LoadEffect(info);
}

void PAGE_Battle::_Process_LoadEffectClone_Sync(const LoadEffectInfo& list) {
  for (const EffectInfo& info : list.EffectInfoList())
    _LoadEffectClone(info.m_ID, info.m_MaxEmitterCount);
}

// Loads a single effect on demand, unless it is already there. The custom name decides where there
// is one: having "UI_CardBurning" loaded does not stop "UI_CardBurning_Large" from being loaded.
void PAGE_Battle::LoadBattleEffect(const EffectInfo& info) {
  const std::string& id = info.m_CustomID.empty() ? info.m_ID : info.m_CustomID;
  if (id.empty()) return;
  if (std::find(mLoadedEffectNames.begin(), mLoadedEffectNames.end(), id) !=
      mLoadedEffectNames.end())
    return;
  _LoadEffect(info);
  _LoadEffectClone(id, info.m_MaxEmitterCount);
}

void PAGE_Battle::_LoadEffectClone(const std::string& id, int maxEmitter) {
  // The loaded effect counts as the first emitter, so a maximum of 3 makes 2 clones and a maximum
  // of 1 makes none. mEffectCloneIgnore switches cloning off altogether.
  if (maxEmitter > 1 && !mEffectCloneIgnore)
    HomeEffectPort::Get().CreateAllEmitterClones(id, maxEmitter - 1);
}

// Spreads the loads over frames. A yieldCount of -1 gives up the frame after every entry, 4 after
// entries 0, 4 and 8, and 0 not at all. The destroy list is used up before the first pause, so it
// need not outlive it.
engine::Task PAGE_Battle::_Process_LoadEffect_Async(const LoadEffectInfo& list,
                                                    const std::vector<std::string>* destroy,
                                                    int yieldCount, bool destroyOnly) {
  DestroyLoadedEffects(destroy);
  if (destroyOnly) co_return;
  // NOLINTBEGIN(performance-unnecessary-copy-initialization): the list can change while loads wait
  const std::vector<EffectInfo> entries = list.EffectInfoList();
  // NOLINTEND(performance-unnecessary-copy-initialization)
  for (std::size_t i = 0; i < entries.size(); ++i) {
    _LoadEffect(entries[i]);
    if (yieldCount == -1 || (yieldCount > 0 && i % static_cast<std::size_t>(yieldCount) == 0)) {
      co_await engine::NextFrame{};
    } else {
      // Entries that do not give up the frame serve both connections by hand, so that network
      // traffic is still handled during a long run of loads.
      Network::Instance().UpdateNetwork();
      NetworkContent::Instance().UpdateNetwork();
    }
  }
}

engine::Task PAGE_Battle::_Process_LoadEffectClone_Async(const LoadEffectInfo& list,
                                                         int yieldCount) {
  // NOLINTBEGIN(performance-unnecessary-copy-initialization): the list can change while loads wait
  const std::vector<EffectInfo> entries = list.EffectInfoList();
  // NOLINTEND(performance-unnecessary-copy-initialization)
  for (std::size_t i = 0; i < entries.size(); ++i) {
    _LoadEffectClone(entries[i].m_ID, entries[i].m_MaxEmitterCount);
    // Follows the same pacing as the effect pass: -1 pauses after every entry, a positive count
    // after each entry whose index it divides.
    if (yieldCount == -1 || (yieldCount > 0 && i % static_cast<std::size_t>(yieldCount) == 0)) {
      co_await engine::NextFrame{};
    }
  }
}

engine::Task PAGE_Battle::LoadDefaultEffect() {
  using T = eBattleEffectType;
  LoadEffectInfo& list = mDefaultLoadEffects;
  // The list is a member, so it is emptied first; a second call would otherwise add every entry
  // again.
  list.Clear();
  list.AddEffect("UI_BattleStart", T::UI_UnderTop);
  list.AddEffect("BF_Damage", T::Buff);
  list.AddEffect("UI_CardActive", T::UI_UnderBoardTop);
  list.AddEffect("UI_CardCasting", T::UI_UnderBoardTop);
  list.AddEffect("UI_CardBurning", T::UI_UnderBoardTop, 3);
  list.AddEffect("UI_CardDestroy", T::UI_UnderBoardTop, 3);
  // The same effect as two lines above, placed higher and under a name of its own, so that both
  // placements exist side by side.
  list.AddEffect("UI_CardBurning", T::UI_UnderTop, 1, "UI_CardBurning_Large");
  list.AddEffect("UI_CardEnterA", T::UI_UnderTop);
  list.AddEffect("UI_OrderReady", T::UI_CommandFront);
  list.AddEffect("UI_OrderSelect", T::UI_CommandFront);
  list.AddEffect("UI_OrderAct", T::UI_CommandFront);
  // The item command effects are loaded only if the own deck has item skills to use.
  if (mBattle != nullptr && mBattle->mPlayerCardDeck_1 != nullptr &&
      mBattle->mPlayerCardDeck_1->GetUseItemSkillCount() > 0) {
    list.AddEffect("UI_ItemReady", T::UI_CommandFront);
    list.AddEffect("UI_ItemSelect", T::UI_CommandFront);
    list.AddEffect("UI_ItemAct", T::UI_CommandFront);
  }
  list.AddEffect("UI_CardDefense", T::Buff);
  if (m_CardDecks[0]->HasSupportCard()) list.AddEffect("UI_CardEnterB", T::UI_UnderTop);
  // Both names are cleared so that an earlier boss scene leaves nothing behind; they are filled
  // again only where this battle has a boss scene.
  mBossSceneEffect_Start.clear();
  mBossSceneEffect_End.clear();
  const bool bossScene = mBossSceneNumber > 0 && BossSceneCard() != nullptr;
  // The world dungeon and raid groups use this common alert pair, while SoulTower2 takes its names
  // from its configuration. In the other modes both stay empty.
  const auto alertEffects = [&] {
    if (!bossScene) return;
    mBossSceneEffect_Start = "UI_BossAlertNew";
    mBossSceneEffect_End = "UI_BossAlertNew_2";
  };
  if (mBattle != nullptr) {
    switch (mBattle->mBattleMode) {
      case eBattleMode::WorldDungeon:
      case eBattleMode::HeavenialDungeon:
        list.AddEffect("UI_GoldDrop", T::UI_UnderBoardTop, 3);
        list.AddEffect("UI_GetExp", T::UI_UnderBoardTop, 3);
        alertEffects();
        break;
      case eBattleMode::Raid:
      case eBattleMode::RaidGuildCrackBoss:
      case eBattleMode::GuildRaidBoss2:
      case eBattleMode::StackDmageRaid:
      case eBattleMode::TrainingCenter:
        alertEffects();
        list.AddEffect(mBattle->SpecificCardEffect, T::UI_UnderBoardTop);
        list.AddEffect("UI_RaidBossDie", T::UI_UnderBoardTop);
        list.AddEffect("UI_RaidBossDie", T::UI_UnderTop, 1, "UI_RaidBossDie_Large");
        break;
      case eBattleMode::SoulTower:
        list.AddEffect("UI_GoldDrop", T::UI_UnderBoardTop, 3);
        break;
      case eBattleMode::SoulTower2:
        if (bossScene) {
          const CS_SoulTower2Config& config = PlayerSoulTowerData::Instance().Tower2_Config();
          mBossSceneEffect_Start = config.ui_boss_scene_start_effect_id;
          mBossSceneEffect_End = config.ui_boss_scene_end_effect_id;
        }
        break;
      default:
        break;
    }
  }
  for (const std::string* id : {&mBossSceneEffect_Start, &mBossSceneEffect_End}) {
    // An empty name means there is no such scene effect, either because the mode has none or
    // because the configuration leaves it blank.
    if (!id->empty()) list.AddEffect(*id, T::UI_UnderBoardTop);
  }
  // The effects are loaded before their clones are made, as a clone needs its loaded original.
  co_await _Process_LoadEffect_Async(list, nullptr, kEffectsPerFrame, false);
  co_await _Process_LoadEffectClone_Async(list, kEffectsPerFrame);
  const LoadEffectInfo& own = m_CardDecks[0]->CollectEffectInfo();
  const LoadEffectInfo& enemy = m_CardDecks[1]->CollectEffectInfo();
  // With this flag the decks' effects are not loaded ahead; LoadBattleEffect can still bring them
  // in one at a time. The page's own effects above are loaded either way.
  if (BattleData::Instance().HasGlobalFlag(eGlobalBattleConfigFlag::NotPreloadEffect)) co_return;
  co_await _Process_LoadEffect_Async(own, nullptr, kEffectsPerFrame, false);
  co_await _Process_LoadEffect_Async(enemy, nullptr, kEffectsPerFrame, false);
}
