/*
 * Turns the last recorded step of a tutorial into a guide on one of the home page's buttons, or
 * into a talk. BindPageButtons and Setup supply the targets, so they have to run before the
 * checks. CheckForcedDialogue and CheckAllDialogue choose what starts and note its name in
 * mRunGuide, which CustomEvent later reads to carry the same tutorial into a portal popup. Some
 * steps are only reported at first, and the guide follows when the answer packet arrives. A
 * finished talk leads on to the nickname popup, the next talk, a reported step or the ending page.
 */
#include "screens/dialogue/Dialogue_Main.h"

#include <map>

#include "app/GameMain.h"
#include "data/MainContentsIconInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "net/dispatch/PlatformPort.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/Enums.h"
#include "player/PlayerData.h"
#include "player/PlayerDuel2Data.h"
#include "player/PlayerDungeonData.h"
#include "player/PlayerRaidData.h"
#include "screens/dialogue/PortalGuideRows.h"
#include "screens/home/PAGE_Main.h"
#include "screens/home/UIMainContentsIconItem.h"
#include "screens/home/UIMainCustomIconBtn.h"
#include "startup/POPUP_Nickname.h"

namespace {

using T = eFORCED_DIALOGUE_TYPE;

// Also false while no GameMain exists, so callers need no null check of their own.
bool OnHomePage() {
  const GameMain* main = GameMain::Instance();
  return main != nullptr && main->CurrentPageName() == "PAGE_Main";
}

// Searches depth first and tests the root itself before its children. If a name occurs twice, the
// first in child order wins; null means that nothing under the root has it.
engine::GameObject* FindUnder(engine::GameObject& root, std::string_view name) {
  if (root.name() == name) return &root;
  engine::Transform& t = root.transform();
  for (int i = 0; i < t.childCount(); ++i) {
    if (engine::GameObject* found = FindUnder(t.GetChild(i)->gameObject(), name)) return found;
  }
  return nullptr;
}

}  // namespace

void Dialogue_Main::BindPageButtons() {
  engine::GameObject& page = gameObject();
  // A field that is already set is kept, so a repeated call only fills the gaps. A name that isn't
  // found leaves its field empty, to be looked up again on the next call.
  const auto bind = [&](engine::Ref<engine::GameObject>& field, std::string_view name) {
    if (!field) field = FindUnder(page, name);
  };
  bind(m_Guide_WorldDungeon, "Content_WorldDungeon");
  bind(m_Guide_GachaBox, "Btn_Gacha");
  bind(m_Guide_CardManagement, "Btn_CardManagement");
  bind(m_Guide_EquipManagement, "Btn_EquipmentManagement");
  bind(m_Guide_CardPieceManagement, "Btn_CardPieceManagement");
  bind(m_Guide_Quest, "Btn_Quest");
  bind(m_Guide_Achievement, "Btn_Achievement");
  bind(m_Guide_Shop, "Btn_Shop");
  bind(m_Guide_Guild, "Btn_Guild");
}

// The target is the icon sprite's object, not the whole item. If two items share a type the later
// one wins, and a type absent from the list keeps the target it had.
void Dialogue_Main::Setup(const std::vector<UIMainContentsIconItem*>& contentsList) {
  for (UIMainContentsIconItem* item : contentsList) {
    if (item == nullptr || !item->m_IconSprite) continue;
    engine::GameObject* icon = &item->m_IconSprite->gameObject();
    switch (item->ContentsType()) {
      case eMainContentsType::EventDungeon:
        mGuide_SpecialDungeon = icon;
        break;
      case eMainContentsType::Raid:
        mGuide_Raid = icon;
        break;
      case eMainContentsType::Duel:
        mGuide_Duel = icon;
        break;
      case eMainContentsType::Arena:
        mGuide_Arena = icon;
        break;
      case eMainContentsType::SoulTower:
        mGuide_SoulTower = icon;
        break;
      default:
        break;
    }
  }
}

void Dialogue_Main::GuideOn(int scene, int step, engine::GameObject* target, Scroll scroll) {
  // The background moves before the guide starts, so the target is already in its final place when
  // the guide points at it. Without a home page or a scroll view the guide still starts, just
  // unscrolled.
  if (scroll != Scroll::Keep) {
    PAGE_Main* home = PAGE_Main::Current();
    if (home != nullptr && home->m_BackgroundScroll) {
      const float amount = scroll == Scroll::Start ? 0.0f : 1.0f;
      home->m_BackgroundScroll->SetDragAmount(amount, 0.0f, false);
    }
  }
  Guide(scene, step, target, true);
}

// Returns true when the recorded step started or reported something, and only then is mRunGuide
// written. For example, BasicGuide at step 5 falls in the range 3 to 5 and starts guide 323/2 on
// the world dungeon, while step 8 matches no branch, so the result is false and mRunGuide stays as
// it was.
bool Dialogue_Main::CheckForcedDialogue(eFORCED_DIALOGUE_TYPE type) {
  if (!OnHomePage() || !DialogueManager::CheckForcedDialogue(type)) return false;
  PlayerData& player = PlayerData::Instance();
  const int s = player.GetForcedDialogueLastStep(type);
  const auto report = [&](int step) { SetForcedDialogueStep(type, step, true); };
  bool shown = true;
  switch (type) {
    case T::BasicGuide:
      if (s == 0) {
        SendTracking(TutorialStartEventToken, "05.Tutorial Start");
        Talk(201, &gameObject(), true);
      } else if (s == 1) {
        GuideOn(202, 1, m_Guide_CardManagement.get());
      } else if (s == 2) {
        GuideOn(205, 1, m_Guide_WorldDungeon.get(), Scroll::Start);
      } else if (s >= 3 && s <= 5) {
        GuideOn(323, 2, m_Guide_WorldDungeon.get(), Scroll::Start);
      } else if (s == 6 || s == 7) {
        GuideOn(361, 4, m_Guide_CardManagement.get());
      } else {
        shown = false;
      }
      break;
    case T::GachaGuide:
      // Step 0 shows nothing yet. It reports step 1, and G2C_ForcedDialogueCompleteStepAckHandler
      // starts guide 401/1 once that step is answered. EquipmentGuide and CardPieceGuide begin in
      // the same way.
      if (s == 0) {
        report(1);
      } else if (s == 1) {
        GuideOn(401, 1, m_Guide_GachaBox.get());
      } else if (s == 2 || s == 3) {
        GuideOn(403, 1, m_Guide_CardManagement.get());
      } else {
        shown = false;
      }
      break;
    case T::EquipmentUpgradeGuide:
      if (s >= 0 && s <= 2) {
        GuideOn(522, 1, m_Guide_CardManagement.get());
      } else if (s == 3) {
        GuideOn(525, 1, m_Guide_WorldDungeon.get(), Scroll::Start);
      } else {
        shown = false;
      }
      break;
    case T::EquipmentGuide:
      if (s == 0) {
        report(1);
      } else if (s == 1 || s == 2) {
        GuideOn(500, 1, m_Guide_EquipManagement.get());
      } else {
        shown = false;
      }
      break;
    case T::SoulTower:
      // GuideOn returns nothing, so the comma expression supplies the true. The && keeps the guide
      // from starting at any step but 0, where shown becomes false. The one-step tutorials below
      // use the same form.
      shown = s == 0 && (GuideOn(701, 1, mGuide_SoulTower.get(), Scroll::End), true);
      break;
    case T::PvP_Duel:
      shown = s == 0 && (GuideOn(801, 1, mGuide_Duel.get(), Scroll::Start), true);
      break;
    case T::Raid:
      shown = s == 0 && (GuideOn(901, 1, mGuide_Raid.get(), Scroll::Start), true);
      break;
    case T::PvP_Arena:
      shown = s == 0 && (GuideOn(1001, 1, mGuide_Arena.get(), Scroll::End), true);
      break;
    case T::Achievement:
      if (s == 1) {
        GuideOn(1101, 1, m_Guide_Quest.get());
      } else if (s == 2) {
        GuideOn(1103, 1, m_Guide_WorldDungeon.get(), Scroll::Start);
      } else {
        shown = false;
      }
      break;
    case T::CardPieceGuide:
      if (s == 0) {
        report(1);
      } else if (s == 1) {
        GuideOn(601, 1, m_Guide_CardPieceManagement.get());
      } else if (s == 2) {
        GuideOn(604, 1, m_Guide_CardManagement.get());
      } else if (s == 3 || s == 4) {
        // Step 3 is moved on to 4 before the guide starts. Both steps lead to the same guide, so a
        // player who comes back at step 4 sees it again.
        if (s == 3) SetForcedDialogueStep(type, 4, false);
        GuideOn(606, 1, m_Guide_WorldDungeon.get(), Scroll::Start);
      } else {
        shown = false;
      }
      break;
    case T::Guild:
      shown = s == 0 && (GuideOn(1201, 1, m_Guide_Guild.get()), true);
      break;
    case T::World1_Ending:
      shown = s == 0 && (Talk(1301, &gameObject(), true), true);
      break;
    case T::HeavenialOpenGuide:
      shown = s == 1 && (GuideOn(9921, 3, m_Guide_WorldDungeon.get(), Scroll::Start), true);
      break;
    case T::EventDailyMission: {
      // This button isn't among the names BindPageButtons looks up, so it is fetched on first
      // need. If the page has no such button the tutorial is completed at whatever step it stands,
      // since there is nothing to point at.
      if (!m_Guide_EventDailyMission) {
        PAGE_Main* home = PAGE_Main::Current();
        UIMainCustomIconBtn* button =
            home != nullptr ? home->GetCustomBtnFromIDN(PAGE_Main::kDeckGuideDayMission) : nullptr;
        if (button == nullptr) {
          ForceCompleteForcedDialogue(type);
          return false;
        }
        m_Guide_EventDailyMission = &button->gameObject();
      }
      // Step 1 has no guide of its own here, so reaching it closes the tutorial.
      if (s == 1) {
        ForceCompleteForcedDialogue(type);
        return false;
      }
      shown = s == 0 && (GuideOn(1401, 1, m_Guide_EventDailyMission.get()), true);
      break;
    }
    // TrainingCenter and Dispatch both point at the duel icon because their rows are in the Duel2
    // portal popup, where CustomEvent picks the guide up again.
    case T::TrainingCenter:
      shown = s == 0 && (GuideOn(20015, 1, mGuide_Duel.get(), Scroll::Start), true);
      break;
    case T::Dispatch:
      shown = s == 0 && (GuideOn(20021, 1, mGuide_Duel.get(), Scroll::Start), true);
      break;
    default:
      shown = false;
      break;
  }
  if (!shown) return false;
  // CustomEvent compares this text with its entries' names, so the spelling matters. A type
  // without a name leaves mRunGuide unchanged, yet the call still returns true.
  if (const std::optional<std::string_view> name = KVL::EnumText::NameOf(type))
    mRunGuide = std::string(*name);
  return true;
}

bool Dialogue_Main::CheckAllDialogue() {
  const bool result = DialogueManager::CheckAllDialogue();
  // The unlock introductions wait until no tutorial is running, and the arena one goes before the
  // duel one. They and the forced dungeon entry share guide 1/1, so mRunGuide is what tells them
  // apart afterwards.
  if (mRunGuide.empty()) {
    if (CheckUnLockContent("PvP_ArenaLab") && OnHomePage()) {
      GuideOn(1, 1, mGuide_Arena.get(), Scroll::End);
      mRunGuide = "PvP_ArenaLab";
      return true;
    }
    if (CheckUnLockContent("PvP_Duel2") && OnHomePage()) {
      GuideOn(1, 1, mGuide_Duel.get(), Scroll::Start);
      mRunGuide = "PvP_Duel2";
      return true;
    }
  }
  // Last in order: the player is sent to the dungeon only if neither the base check nor an unlock
  // introduction started anything.
  if (!result && NeedForceEnterDungeon()) {
    GuideOn(1, 1, m_Guide_WorldDungeon.get());
    mRunGuide = "ForceEnterDungeon";
    return true;
  }
  return result;
}

// Both types use guide 9901/1 and differ only in the target. Other types give false even when the
// base check accepts them, and mRunGuide is never set here.
bool Dialogue_Main::CheckClientDialogue(eClientDialogueType client) {
  if (!OnHomePage() || !DialogueManager::CheckClientDialogue(client)) return false;
  if (client == eClientDialogueType::ItemShop) {
    GuideOn(9901, 1, m_Guide_Shop.get());
    return true;
  }
  if (client == eClientDialogueType::SpecialDungeon) {
    GuideOn(9901, 1, mGuide_SpecialDungeon.get(), Scroll::Start);
    return true;
  }
  return false;
}

void Dialogue_Main::CustomEvent(std::string_view callScriptName, engine::Component* script) {
  if (callScriptName != "POPUP_RaidPortal_Begin" || !IsRunGuide() ||
      RunGuide() == "ForceEnterDungeon")
    return;
  // A cast across to an interface that Component doesn't know: it succeeds only if the object's
  // real class also derives from PortalGuideRows. A null script ends here too.
  const auto* portal = dynamic_cast<const PortalGuideRows*>(script);
  if (portal == nullptr) return;
  // Each family's rows are searched as far as its model's list reaches; the first fitting row
  // takes the guide on its enter button.
  struct Entry {
    ePORTAL_CONTENS content;
    const char* runGuide;  // null: whichever tutorial runs
    int scene;
    int step;
  };
  size_t count = 0;
  std::vector<Entry> entries;
  switch (portal->PortalType()) {
    case ePORTAL_TYPE::Duel2: {
      const auto& list = PlayerDuel2Data::Instance().Duel2PortalList();
      count = list ? list->size() : 0;
      entries = {{ePORTAL_CONTENS::Duel2, "PvP_Duel2", 801, 2},
                 {ePORTAL_CONTENS::TrainingCenter, "TrainingCenter", 20015, 2},
                 {ePORTAL_CONTENS::Dispatch, "Dispatch", 20021, 1}};
      break;
    }
    case ePORTAL_TYPE::Dungeon: {
      const auto& list = PlayerDungeonData::Instance().DungeonPortalList();
      count = list ? list->size() : 0;
      entries = {{ePORTAL_CONTENS::Heavenial, nullptr, 9921, 4}};
      break;
    }
    case ePORTAL_TYPE::Raid:
      count = PlayerRaidData::Instance().PortalList().size();
      entries = {{ePORTAL_CONTENS::PrisonBoss, nullptr, 901, 2}};
      break;
    default:
      return;
  }
  // The bound comes from the model, not from the popup, so PortalRow must cope with an index
  // beyond its own rows. With "TrainingCenter" running and rows Duel2, TrainingCenter, row 0 fits
  // by content but not by name, so row 1 gets guide 20015/2.
  for (size_t i = 0; i < count; ++i) {
    const PortalGuideRows::Row row = portal->PortalRow(static_cast<int>(i));
    if (row.enterButton == nullptr) continue;
    for (const Entry& entry : entries) {
      if (row.content != entry.content ||
          (entry.runGuide != nullptr && RunGuide() != entry.runGuide))
        continue;
      Guide(entry.scene, entry.step, row.enterButton, true);
      return;
    }
  }
}

// The opening runs from talk 201 through the nickname popup, if a name can still be chosen, to
// talk 202. Its end reports step 1, whose answer starts guide 202/1.
void Dialogue_Main::OnDialogueTalkFinished(int scene) {
  if (scene == 1301) {
    if (GameMain* main = GameMain::Instance()) main->LoadPage("PAGE_WorldEnding");
  } else if (scene == 201) {
    if (PlayerData::Instance().AccountNicknameCreateEnable) {
      // The popup's callback may run after this component is gone, so it holds a Ref and tests it
      // before the call.
      engine::Ref<Dialogue_Main> self(this);
      POPUP_Nickname::OpenPopupCreate([self](int btnId, const ValueArray& parms) {
        if (self) self->OnPopupNicknameClosed(btnId, parms);
      });
    } else {
      Talk(202, &gameObject(), true);
    }
  } else if (scene == 202) {
    SetForcedDialogueStep(T::BasicGuide, 1, true);
  }
}

// Whichever button closed the popup, the right to choose a name is used up. Talk 202 follows only
// while the basic guide is still needed, but the tracking event is sent either way.
void Dialogue_Main::OnPopupNicknameClosed(int, const ValueArray&) {
  PlayerData::Instance().AccountNicknameCreateEnable = false;
  if (PlayerData::Instance().NeedForcedDialogue(T::BasicGuide)) Talk(202, &gameObject(), true);
  SendTracking(CreateNameEventToken, "create_name");
}

void Dialogue_Main::G2C_ForcedDialogueCompleteStepAckHandler(
    const G2C_ForcedDialogueCompleteStepAck& packet) {
  DialogueManager::G2C_ForcedDialogueCompleteStepAckHandler(packet);
  // Only the answer to step 1 starts a guide, the same one CheckForcedDialogue gives for a
  // recorded step 1. The base handler runs first, before any new guide begins.
  if (packet.complete_step != 1) return;
  switch (packet.dialogue_type) {
    case T::BasicGuide:
      GuideOn(202, 1, m_Guide_CardManagement.get());
      break;
    case T::CardPieceGuide:
      if (OnHomePage()) GuideOn(601, 1, m_Guide_CardPieceManagement.get());
      break;
    case T::EquipmentGuide:
      if (OnHomePage()) GuideOn(500, 1, m_Guide_EquipManagement.get());
      break;
    case T::GachaGuide:
      if (OnHomePage()) GuideOn(401, 1, m_Guide_GachaBox.get());
      break;
    default:
      break;
  }
}

void Dialogue_Main::SendTracking(const std::string& token, const char* event) {
  const std::map<std::string, std::string> parameters{
      {"event", event}, {"user_id", std::to_string(PlayerData::Instance().AccountPlayerIdx())}};
  PlatformPort::Get().TrackingEvent(token, parameters);
}
