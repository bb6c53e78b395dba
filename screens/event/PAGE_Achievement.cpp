/*
 * Shows the achievements by category and takes their rewards. Opening the page requests the data,
 * then either a tutorial or the first category with a completed achievement decides the tab.
 * Choosing a tab loads its list from PlayerAchieveData, and the scroll view fills rows from that
 * list by index. A take goes from the row through the page to the server, and its answer ends in
 * Appeared. Input is locked before each request and has to be released on every way out, including
 * a failed send and a page that is gone.
 */
#include "screens/event/PAGE_Achievement.h"

#include <string>
#include <utility>

#include "base/GlobalData.h"
#include "base/UIColor.h"
#include "data/AchievementInfoManager.h"
#include "data/DungeonInfo.h"
#include "data/LocalizeText.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIPanel.h"
#include "kvl/data/EnumNames.h"
#include "kvl/data/Format.h"
#include "net/messages/EnumInfo.h"
#include "net/messages/EventMissionMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerDungeonData.h"
#include "player/PlayerNetwork.h"
#include "screens/dialogue/DialogueManager.h"
#include "screens/event/Dialogue_Quest.h"
#include "screens/event/EventTakeSteps.h"
#include "screens/home/UIPostAlarm.h"
#include "ui/ListTemplateParts.h"
#include "ui/RewardTemplateParts.h"
#include "ui/SoundPort.h"
#include "ui/SpriteStates.h"
#include "ui/TemplateParts.h"
#include "ui/UIIcon.h"

using namespace event_steps;

namespace {

using G = eACHIEVE_GROUP_TYPE;
using Cat = eACHIEVEMENT_CATEGORY_TYPE;
// The order counts twice: PostInit gives these to the tab buttons by position, and Begin searches
// them from the front. BuildPage makes one tab for each entry.
constexpr Cat kCategories[] = {Cat::General, Cat::Battle, Cat::Adventure};

int Group(G group) {
  return static_cast<int>(group);
}

// The dungeon kind whose highest idn says whether a dungeon-clear step's dungeon is in the game.
bool DungeonOfGroup(G group, ePORTAL_CONTENS& contents, eDUNGEON_DIFFICULTY& difficulty) {
  // The two outputs are written only when the result is true. Group 60, for example, gives
  // Heavenial and Hard.
  switch (Group(group)) {
    case 16:
      contents = ePORTAL_CONTENS::WorldDungeon;
      difficulty = eDUNGEON_DIFFICULTY::Normal;
      return true;
    case 49:
      contents = ePORTAL_CONTENS::Heavenial;
      difficulty = eDUNGEON_DIFFICULTY::Normal;
      return true;
    case 60:
      contents = ePORTAL_CONTENS::Heavenial;
      difficulty = eDUNGEON_DIFFICULTY::Hard;
      return true;
    case 67:
      contents = ePORTAL_CONTENS::Heavenial;
      difficulty = eDUNGEON_DIFFICULTY::VeryHard;
      return true;
    default:
      return false;
  }
}

// The name of the enum value ends the text key, so each difficulty passed in needs a text under
// that name.
std::string DifficultyKey(eDUNGEON_DIFFICULTY difficulty) {
  return "PAGE_Achievement_" + ToName(difficulty);
}

}  // namespace

// ---- a tab mark

void UIAchieveTabAlarm::Setup(PAGE_Achievement& /*page*/, eACHIEVEMENT_CATEGORY_TYPE category) {
  mAchievementType = category;
}

void UIAchieveTabAlarm::StateUpdate() {
  SetShowIcon(PlayerAchieveData::Instance().IsExistCompleteAchievements({mAchievementType}));
}

void UIAchieveTabAlarm::SetShowIcon(bool show) {
  UIPostAlarm::ShowMark(m_Icon.get(), m_NewLabelAnim.get(), show);
}

// ---- a tab button

void UIAchieveTabButton::Init(PAGE_Achievement& page, eACHIEVEMENT_CATEGORY_TYPE category) {
  mPageAchievement = &page;
  mAchieveCategory = category;
  m_TabName->SetText("PAGE_Achievement_Category_" + KVL::EnumText::ToString(category));
  m_Alarm->Init();
  m_Alarm->Setup(page, category);
  OnHighLight(false);
}

void UIAchieveTabButton::UnInit() {
  m_Alarm->UnInit();
}

// Index 0 is the off sprite and 1 the on sprite, in the order TabButton lists them.
void UIAchieveTabButton::OnHighLight(bool on) {
  m_TabSprite->set_activeIndex(on ? 1 : 0);
  if (UILabel* label = m_TabName->Label()) UIColor::SetTabLabelColor(*label, on);
}

void UIAchieveTabButton::OnClick() {
  if (mPageAchievement) mPageAchievement->OnClickedTab(mAchieveCategory, true);
}

// ---- a row

void UIAchieveContent::Init(PAGE_Achievement& page) {
  mPage_Achievement = &page;
  m_Reward->Init(nullptr, nullptr, false);
}

void UIAchieveContent::UnInit() {
  // Without the page, OnClickedTake does nothing.
  mPage_Achievement = nullptr;
  m_Reward->UnInit();
}

// Fills the row from one record and the step data for its current step. Rows can be filled again
// for another record, so mPending, the name, the shade and the button are all set anew rather than
// only switched on.
void UIAchieveContent::Setup(const PlayerAchieveData::AchievementProgress& record) {
  mIDN = record.achievement_idn;
  const AchievementInfo* info =
      AchievementInfoManager::Instance().GetInfoByIntKey(record.achievement_idn);
  const AchievementStepInfo* step =
      info != nullptr
          ? info->GetStepInfo(record.achieve_step, PlayerAchieveData::Instance().Version())
          : nullptr;
  if (step == nullptr) return;
  m_AchieveIcon->SetupAchievementIcon(step->IconID);

  mPending = false;
  std::string value;
  const int group = Group(info->AchieveGroup);
  ePORTAL_CONTENS contents{};
  eDUNGEON_DIFFICULTY difficulty{};
  if (DungeonOfGroup(info->AchieveGroup, contents, difficulty)) {
    // In these groups AchieveValue is a dungeon's idn, so the description shows that dungeon's
    // name instead of a number.
    value = DungeonInfo::GetDungeonInfoOnlyKey(step->AchieveValue,
                                               DungeonInfo::eDungeonInfoCategory::Name);
    // The step waits for a later dungeon when its idn lies above the highest one known: with a
    // highest of 120, a step asking for 130 is pending.
    mPending =
        PlayerDungeonData::Instance().GetMaxDungeonIDN(contents, difficulty) < step->AchieveValue;
  } else if (group >= Group(G::Dungeon1_ClearStar) && group <= Group(G::Dungeon1_ClearStar) + 24) {
    // For these 25 consecutive groups the step number chooses the difficulty shown, so step 2
    // reads as Hard. A step outside 1 to 3 leaves the value empty.
    switch (step->AchieveStep) {
      case 1:
        value = DifficultyKey(eDUNGEON_DIFFICULTY::Normal);
        break;
      case 2:
        value = DifficultyKey(eDUNGEON_DIFFICULTY::Hard);
        break;
      case 3:
        value = DifficultyKey(eDUNGEON_DIFFICULTY::VeryHard);
        break;
      default:
        break;
    }
  } else if (group >= Group(G::Heavenial1_ClearStar) &&
             group <= Group(G::Heavenial1_ClearStar) + 4) {
    // These five consecutive groups show Normal whatever the step.
    value = DifficultyKey(eDUNGEON_DIFFICULTY::Normal);
  } else {
    value = KVL::Format("{0:N0}", step->AchieveValue);
  }
  // The value worked out above takes the place of [#v] in the description text.
  m_AchieveDescription->SetTextWithReplace(
      info->DescriptionKey, std::vector<LocalizeText::LTReplaceData>{{"[#v]", value}});

  // The reward text and the reward icon are both made from this one object, so they agree.
  CS_RewardData reward;
  reward.reward_type = step->RewardType;
  reward.reward_value = step->RewardValue;
  reward.reward_count = step->RewardCount;
  m_AchieveReward->SetText(
      "PAGE_Achievement_RewardDesc",
      std::vector<LocalizeText::Param>{GlobalData::GetRewardText(&reward, false)});
  m_Reward->Setup(reward);
  m_Progress->set_text(
      KVL::Format("( {0:N0} / {1:N0} )", record.progress_value, step->AchieveValue));

  // The later checks win. A pending step cannot be taken even if its record is completed, and a
  // finished record turns the button off again: completed and finished gives the completed title,
  // the half-opaque shade and no take.
  bool takeable = false;
  if (mPending) {
    m_AchieveName->SetText("PAGE_Achievement_SetUpdates",
                           std::vector<LocalizeText::Param>{info->NameKey});
  } else if (record.is_completed) {
    m_AchieveName->SetText("PAGE_Achievement_Complete",
                           std::vector<LocalizeText::Param>{info->NameKey});
    takeable = true;
  } else {
    m_AchieveName->SetText(info->NameKey);
  }
  if (record.m_IsFinished) {
    m_Disable->set_alpha(0.5f);
    takeable = false;
  } else {
    m_Disable->set_alpha(0.0f);
  }
  m_TakeBTN->set_isEnabled(takeable);
}

void UIAchieveContent::OnClickedTake() {
  // Only the idn is passed on; the page looks the record up again, so it decides on the current
  // state and not on what the row last showed.
  if (mPage_Achievement) mPage_Achievement->OnClickedTake(mIDN);
}

// ---- the page

engine::Task PAGE_Achievement::PostInit() {
  // Cleared first, so that a second pass does not list the tabs twice.
  mTabButtons.clear();
  for (engine::Transform* child : m_TabGrid->GetChildList()) {
    if (auto* tab = child->gameObject().GetComponent<UIAchieveTabButton>())
      mTabButtons.emplace_back(tab);
  }
  // Stops at the shorter of the two lists. The grid's child order decides which tab gets which
  // category.
  for (size_t i = 0; i < mTabButtons.size() && i < std::size(kCategories); ++i)
    mTabButtons[i]->Init(*this, kCategories[i]);
  // From here on the scroll view calls SetupRow for its rows, so this must come before the first
  // Refresh.
  m_AchieveScrollview->InitBoundRows<UIAchieveContent>(*this, &PAGE_Achievement::SetupRow);
  co_return;
}

void PAGE_Achievement::Begin() {
  PageBase::Begin();
  // The answer may arrive after the page has gone, so the callback holds a Ref and tests it.
  engine::Ref<PAGE_Achievement> self(this);
  Lock();
  if (!PlayerNetwork::SendAwaited<C2G_AchievementGet, G2C_AchievementGetAck>(
          C2G_AchievementGet{}, [self](const G2C_AchievementGetAck&) {
            // Released before the test of self, so that a page that is gone does not leave the
            // input locked.
            Unlock();
            if (!self) return;
            // The first category in order with a completed achievement wins: if Battle and
            // Adventure both have one, Battle opens. With none, General stays.
            Cat start = Cat::General;
            for (Cat category : kCategories) {
              if (PlayerAchieveData::Instance().IsExistCompleteAchievements({category})) {
                start = category;
                break;
              }
            }
            // A dialogue that starts picks the tab itself, as Dialogue_Achievement does with
            // General; opening another here would undo that.
            DialogueManager* dialogue = DialogueManager::Instance();
            if (dialogue != nullptr && dialogue->CheckAllDialogue()) return;
            self->OnClickedTab(start, false);
          })) {
    Unlock();
  }
}

void PAGE_Achievement::OnClickedTab(eACHIEVEMENT_CATEGORY_TYPE category, bool play_sound) {
  if (category == Cat::None) return;
  if (play_sound) SoundPort::Get().PlayOneShot("UI_Button_A");
  if (mCurrentTab) {
    // A tap on the current tab ends before Refresh, so the list keeps its scroll position.
    if (mCurrentTab->Category() == category) return;
    mCurrentTab->OnHighLight(false);
  }
  for (engine::Ref<UIAchieveTabButton>& tab : mTabButtons) {
    if (!tab || tab->Category() != category) continue;
    mCurrentTab = tab;
    tab->OnHighLight(true);
    break;
  }
  Refresh(true);
}

void PAGE_Achievement::Refresh(bool reset_position) {
  if (!mCurrentTab) return;
  // The list is replaced before the scroll view refreshes, because SetupRow reads it by index
  // while rows are filled.
  mCurrentList = PlayerAchieveData::Instance().GetAchievementList(mCurrentTab->Category());
  m_AchieveScrollview->Refresh(static_cast<int>(mCurrentList.size()));
  if (reset_position) m_AchieveScrollview->ForceHeadIndexMove(0);
}

void PAGE_Achievement::SetupRow(UIAchieveContent& row, int index) {
  // With 3 records only 0 to 2 are valid; for another index the row is left as it is.
  if (index < 0 || index >= static_cast<int>(mCurrentList.size())) return;
  row.Setup(mCurrentList[static_cast<size_t>(index)]);
}

void PAGE_Achievement::OnClickedTake(int32_t achievement_idn) {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  const PlayerAchieveData::AchievementProgress* record =
      PlayerAchieveData::Instance().GetAchievementData(achievement_idn);
  // Nothing is sent, and no lock taken, unless the record exists and is completed.
  if (record == nullptr || !record->is_completed) return;
  C2G_AchievementTakeReward request;
  request.achievement_idn = achievement_idn;
  engine::Ref<PAGE_Achievement> self(this);
  // On success the lock outlives the callback: it is held through the reward display until
  // Appeared lets it go.
  Lock();
  if (!PlayerNetwork::SendAwaited<C2G_AchievementTakeReward, G2C_AchievementTakeRewardAck>(
          request, [self](const G2C_AchievementTakeRewardAck& ack) {
            if (self) {
              self->OnTake(ack);
            } else {
              Unlock();
            }
          })) {
    Unlock();
  }
}

// Has three outcomes, all ending in Appeared. Without reward_data the list is left alone; without
// real_reward_list it is refreshed at once; with both, the rewards are shown first and the refresh
// follows.
void PAGE_Achievement::OnTake(const G2C_AchievementTakeRewardAck& ack) {
  if (!ack.reward_data) {
    Appeared();
    return;
  }
  if (!ack.real_reward_list) {
    Refresh(true);
    Appeared();
    return;
  }
  StartTask(AppearAchievementReward(*ack.real_reward_list, *ack.reward_data));
}

// The parameters are taken by value because the coroutine runs on over later frames, when the
// answer they came from may no longer exist.
engine::Task PAGE_Achievement::AppearAchievementReward(std::vector<CS_RewardData> rewards,
                                                       CS_RewardApplyData apply) {
  engine::Task present = PlayerData::Instance().RealRewardProcess(
      std::move(rewards), std::move(apply), false, eREWARD_EFFECT_ID::UI_GetItem, true);
  while (present.Step()) co_await engine::NextFrame{};
  Refresh(true);
  Appeared();
}

// The tutorial hears of the take before input is released, so its reaction starts while the player
// still cannot tap. The event is sent for an answer without rewards too.
void PAGE_Achievement::Appeared() {
  if (DialogueManager* dialogue = DialogueManager::Instance())
    dialogue->CustomEvent("PAGE_Achievement_AppearReward", this);
  Unlock();
}

void PAGE_Achievement::UnInit() {
  // The rows go first, while the list they were filled from still exists, and the base class is
  // closed last.
  m_AchieveScrollview->ItemDestroy();
  for (engine::Ref<UIAchieveTabButton>& tab : mTabButtons) {
    if (tab) tab->UnInit();
  }
  mTabButtons.clear();
  mCurrentTab = nullptr;
  mCurrentList.clear();
  PageBase::UnInit();
}

// ---- the template

namespace {

using namespace template_parts;

// No position is given, because the grid lays the tabs out. The 200 by 64 sprite fits the 210 by
// 70 cell set in BuildPage.
void TabButton(const engine::TemplateNode& grid, int index) {
  engine::TemplateNode node = Child(grid, "Tab" + std::to_string(index));
  Collider(Widget<UISprite>(node, 200, 64, 4));
  UIAchieveTabButton& tab = node.Add<UIAchieveTabButton>();
  // The button gives the touch its states; the tap's own OnClick reaches the component.
  node.Add<UIButton>();
  tab.m_TabSprite = &SpriteStates(node, {"btn_achievement_tab_off", "btn_achievement_tab_on"});
  engine::TemplateNode name = Child(node, "Name");
  Widget<UILabel>(name, 190, 30, 5);
  tab.m_TabName = &name.Add<LocalizeText>();
  engine::TemplateNode alarmNode = Child(node, "Alarm", {85, 25, 0});
  UIAchieveTabAlarm& alarm = alarmNode.Add<UIAchieveTabAlarm>();
  alarm.m_Icon = &Widget<UISprite>(Child(alarmNode, "Icon"), 24, 24, 6);
  alarm.m_Icon->set_spriteName("icon_alarm_reddot");
  alarm.m_NewLabelAnim = &Child(alarmNode, "New").object();
  tab.m_Alarm = &alarm;
}

void Row(const engine::TemplateNode& scroll, UIDraggablePanel2& list) {
  engine::TemplateNode row = Child(scroll, "Row");
  Widget<UISprite>(row, 1100, 130, 3).set_spriteName("img_achievement_row");
  UIAchieveContent& item = row.Add<UIAchieveContent>();
  engine::TemplateNode icon = Child(row, "AchieveIcon", {-480, 0, 0});
  Widget<UISprite>(icon, 96, 96, 4);
  item.m_AchieveIcon = &icon.Add<UIIcon>();
  // Makes a label with its LocalizeText on one node, so the three texts differ only in name, place
  // and width.
  const auto text = [&](const char* name, engine::Vector3 at, int width) -> LocalizeText& {
    engine::TemplateNode node = Child(row, name, at);
    Widget<UILabel>(node, width, 28, 5);
    return node.Add<LocalizeText>();
  };
  item.m_AchieveName = &text("Name", {-180, 38, 0}, 480);
  item.m_AchieveDescription = &text("Description", {-180, 2, 0}, 480);
  item.m_AchieveReward = &text("RewardText", {-180, -36, 0}, 480);
  item.m_Progress = &Widget<UILabel>(Child(row, "Progress", {180, -36, 0}), 200, 24, 5);
  engine::TemplateNode reward = Child(row, "Reward", {180, 12, 0});
  item.m_RewardParent = &reward.object();
  UIRewardListItem& shown = reward.Add<UIRewardListItem>();
  shown.m_RewardRoot = &Widget<UIWidget>(reward, 70, 70, 5);
  shown.m_RewardParent = &Child(reward, "Parent").object();
  item.m_RewardIconBG = &Widget<UISprite>(Child(reward, "IconBG"), 74, 74, 4);
  engine::TemplateNode rewardIcon = Child(reward, "Icon");
  item.m_RewardIcon = &Widget<UISprite>(rewardIcon, 60, 60, 6);
  shown.m_RewardIcon = &rewardIcon.Add<UIIcon>();
  RewardBadgeIcon(shown);
  shown.m_RewardValue = &Widget<UILabel>(Child(reward, "Value", {0, -30, 0}), 70, 20, 7);
  shown.m_AddWidgetDepth = 5;
  item.m_Reward = &shown;
  // The button finds its handler by the name in this string, so renaming OnClickedTake means
  // changing it here too.
  engine::TemplateNode take =
      ClickButton(row, "Btn_Take", {420, 0, 0}, 170, 80, 6, item, "OnClickedTake");
  take.object().GetComponent<UISprite>()->set_spriteName("btn_achievement_take");
  item.m_TakeBTN = take.Get<UIButton>();
  // Covers the whole row at depth 9, above the button's 6. Setup moves its alpha between 0 and 0.5
  // instead of hiding it.
  item.m_Disable = &Widget<UISprite>(Child(row, "Disable"), 1100, 130, 9);
  item.m_Disable->set_spriteName("img_achievement_disable");
  // This row is the pattern for the list's rows, so its parts must be bound before it is used.
  list.TemplatePrefab = &row.object();
}

void BuildPage(engine::TemplateBuilder& b) {
  engine::TemplateNode root = b.Root(PAGE_Achievement::kPageName).Layer(kUILayer);
  root.Add<UIPanel>();
  PAGE_Achievement& page = root.Add<PAGE_Achievement>();
  page.m_PageName = PAGE_Achievement::kPageName;
  // The tutorial script sits on the page's own root and needs m_Page to reach the tabs.
  root.Add<Dialogue_Achievement>().m_Page = &page;
  engine::TemplateNode grid = Child(root, "Tabs", {-420, 330, 0});
  UIGrid& layout = grid.Add<UIGrid>();
  layout.cellWidth = 210;
  layout.cellHeight = 70;
  for (int i = 0; i < 3; ++i) TabButton(grid, i);
  page.m_TabGrid = &layout;
  engine::TemplateNode scroll = Child(root, "Achievements", {0, -60, 0});
  UIDraggablePanel2& list = VerticalList(scroll, 1140, 640, 1140, 140, 1, 2);
  Row(scroll, list);
  page.m_AchieveScrollview = &list;
}

}  // namespace

// Only registers BuildPage under the page's prefab path; the page name is also the root node's
// name and m_PageName.
void RegisterPAGE_AchievementTemplate() {
  engine::TemplateRegistry::Register(engine::PrefabPath("PAGE", PAGE_Achievement::kPageName),
                                     BuildPage);
}
