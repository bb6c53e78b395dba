/*
 * Drives the event page and builds its template. PostInit picks one of three roots from the page
 * parameters; Begin, Refresh and OnReActive pass their calls on to it through mCurrentRoot, while
 * UnInit reaches each root that exists. The rest assembles the node tree: small helpers make
 * labels, bars, rewards and rows, larger ones make the step, ranking, mileage and day panels, and
 * BuildPage joins them and fills the references the components use at run time.
 * RegisterPAGE_UEventTemplate has to run before the page is loaded by its name.
 */
#include "screens/event/PAGE_UEvent.h"

#include <string>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "data/LocalizeText.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/ui/TweenRotation.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UITexture.h"
#include "net/messages/CS_UEventDayMissionInfoDetail.h"
#include "player/PlayerEventData.h"
#include "screens/dialogue/DialogueManager.h"
#include "screens/event/Dialogue_UEvent.h"
#include "screens/event/UEventWidgetTemplates.h"
#include "screens/event/UIUEventRoot.h"
#include "screens/event/UIUEventRootDeckGuide.h"
#include "screens/home/UISimpleIconAlarm.h"
#include "screens/shop/ShopProductTileTemplate.h"
#include "ui/ListTemplateParts.h"
#include "ui/RewardTemplateParts.h"
#include "ui/SpriteStates.h"
#include "ui/TemplateParts.h"
#include "ui/UIIcon.h"

// The roots are hidden first, then one is chosen and given Init. The default root stands unless
// the first parameter names another type and what that type needs is there: a deck guide root, or
// three further parameters of the right types for a day event. A failed check keeps the default
// root without a message.
engine::Task PAGE_UEvent::PostInit() {
  for (UIUEventRoot* root : {static_cast<UIUEventRoot*>(m_DefualtUEvent.get()),
                             static_cast<UIUEventRoot*>(m_DaysUEvent.get()), m_DeckGuide.get()}) {
    if (root != nullptr) root->SetHide();
  }
  mCurrentRoot = m_DefualtUEvent.get();
  const ValueArray& params = Params();
  if (!params.empty()) {
    const std::optional<int32_t> type = params[0].Cast<int32_t>();
    if (type == static_cast<int32_t>(UEventType::DeckGuide) && m_DeckGuide)
      mCurrentRoot = m_DeckGuide;
    if (type == static_cast<int32_t>(UEventType::DayEvent) && params.size() > 3) {
      const auto* info = params[1].As<CS_UEventDayMissionInfo>();
      const auto* plan = params[2].As<CS_UEventDayMissionInfoDetail>();
      const auto* detail = params[3].As<CS_UEventDetailData>();
      if (info != nullptr && plan != nullptr && detail != nullptr) {
        // Setup comes before the Init call below, so the day root has its event data when Init
        // runs.
        m_DaysUEvent->Setup(*info, *plan, *detail);
        mCurrentRoot = m_DaysUEvent.get();
        if (info->uevent_idn == 60001) {
          if (DialogueManager* dialogue = DialogueManager::Instance()) {
            dialogue->CheckForcedDialogue(eFORCED_DIALOGUE_TYPE::EventDailyMission);
          }
        }
      }
    }
  }
  if (mCurrentRoot) mCurrentRoot->Init(*this);
  // Gives the chosen root one frame after Init before PostInit ends. The co_await is also what
  // makes this function a coroutine that can return a Task.
  co_await engine::NextFrame{};
}

// The daily mileage check runs before the root begins, so the root starts after the records were
// checked. Without a root the page leaves for PAGE_Main with an alarm and sends no dialogue event.
void PAGE_UEvent::Begin() {
  PageBase::Begin();
  PlayerEventData::Instance().UEvent_CheckMileageObjectDailyCheck();
  if (!mCurrentRoot) {
    if (GameMain* main = GameMain::Instance()) main->LoadPage("PAGE_Main");
    if (AlarmManager* alarms = AlarmManager::Instance()) alarms->Show("doesn't have event");
    return;
  }
  mCurrentRoot->Begin();
  // Sent last, so a dialogue that reacts to "Begin" meets a root that has already begun.
  if (DialogueManager* dialogue = DialogueManager::Instance()) dialogue->CustomEvent("Begin", this);
}

void PAGE_UEvent::Refresh() {
  if (mCurrentRoot) mCurrentRoot->Refresh();
}

void PAGE_UEvent::OnReActive(std::string_view popupName, bool interaction) {
  if (mCurrentRoot) mCurrentRoot->OnReActive(popupName, interaction);
}

// Init ran for the chosen root alone, but UnInit is called on each root that exists, so a root's
// UnInit must cope with never having been initialised. Clearing mCurrentRoot turns a late Refresh
// or OnReActive into a no-op.
void PAGE_UEvent::UnInit() {
  for (UIUEventRoot* root : {static_cast<UIUEventRoot*>(m_DefualtUEvent.get()),
                             static_cast<UIUEventRoot*>(m_DaysUEvent.get()), m_DeckGuide.get()}) {
    if (root != nullptr) root->UnInit();
  }
  mCurrentRoot = nullptr;
  PageBase::UnInit();
}

// The sprite's alpha is also the loading state, because IsLoading() tests for an alpha above 0. A
// gradual fade-out here would make the page count as loading until the fade had ended.
void PAGE_UEvent::PlayLoading(bool on) {
  if (on) {
    m_LoadingSprite->set_alpha(1.0f);
    m_LoadingTween->set_enabled(true);
    m_LoadingTween->PlayForward();
  } else {
    // The tween is stopped as well as hidden; alpha alone would leave it running unseen.
    m_LoadingTween->set_enabled(false);
    m_LoadingSprite->set_alpha(0.0f);
  }
}

// ---- the template

namespace {

using namespace template_parts;

using uevent_widgets::Banner;
using uevent_widgets::ImageOnly;
using uevent_widgets::Spinner;

// The banner strip of a root, down the left side.
void BannerStrip(const engine::TemplateNode& rootNode, UIUEventRoot& root) {
  // The qualified name picks the shared builder over this function of the same name.
  const uevent_widgets::BannerStripParts parts = uevent_widgets::BannerStrip(rootNode, -440);
  root.m_BannerScroll = parts.scroll;
  root.m_BannerGrid = parts.grid;
  root.m_BannerTemplate = parts.banner;
}

UILabel& Label(const engine::TemplateNode& parent, const char* name, engine::Vector3 at, int width,
               int depth) {
  return Widget<UILabel>(Child(parent, name, at), width, 28, depth);
}

// Takes two depths: the back at the given depth and the fill one above it. Text over a bar
// therefore needs depth + 2, as in MissionRow, where the back is at 5, the fill at 6 and the
// progress text at 7.
UIProgressBar& Bar(const engine::TemplateNode& parent, const char* name, engine::Vector3 at,
                   int width, int height, int depth) {
  engine::TemplateNode node = Child(parent, name, at);
  UISprite& back = Widget<UISprite>(node, width, height, depth);
  back.set_spriteName("img_uevent_gauge_bg");
  UISprite& fill = Widget<UISprite>(Child(node, "Fill"), width, height, depth + 1);
  fill.set_spriteName("img_uevent_gauge_fill");
  UIProgressBar& bar = node.Add<UIProgressBar>();
  bar.backgroundWidget = &back;
  bar.foregroundWidget = &fill;
  return bar;
}

// Takes three depths: the root widget, the icon one above and the value two above. The value is
// centred on the lower edge, so a size of 80 puts it at y -40, under an icon 70 wide.
UIRewardListItem& Reward(const engine::TemplateNode& node, int size, int depth) {
  UIRewardListItem& item = node.Add<UIRewardListItem>();
  item.m_RewardRoot = &Widget<UIWidget>(node, size, size, depth);
  item.m_RewardParent = &Child(node, "Parent").object();
  engine::TemplateNode icon = Child(node, "Icon");
  Widget<UISprite>(icon, size - 10, size - 10, depth + 1);
  item.m_RewardIcon = &icon.Add<UIIcon>();
  RewardBadgeIcon(item);
  item.m_RewardValue =
      &Widget<UILabel>(Child(node, "Value", {0, -size / 2.0f, 0}), size, 20, depth + 2);
  item.m_AddWidgetDepth = depth;
  return item;
}

// Builds the row template for mission lists; Mileage and DayMission share it, so a change shows in
// both. The touch belongs to the whole row: the collider and the click handler sit on it, and the
// Btn child gets neither.
void MissionRow(const engine::TemplateNode& scroll, UIDraggablePanel2& list) {
  engine::TemplateNode row = Child(scroll, "Row");
  UISprite& background = Widget<UISprite>(row, 760, 110, 4);
  background.set_spriteName("img_uevent_mission_row");
  UIUEventMileageItem& item = row.Add<UIUEventMileageItem>();
  item.m_Collider = &Collider(background);
  EventDelegate::Add(row.Add<UIButton>().onClick, EventDelegate(&item, "OnClickRow"));
  engine::TemplateNode flag = Child(row, "Flag", {-330, 30, 0});
  Widget<UISprite>(flag, 90, 30, 5);
  // The order of the names is the index the sprite is switched by: 0 for daily, 1 for once, 2 for
  // repeat. Reordering them shows the wrong flag without raising an error.
  item.m_FlagSprite = &SpriteStates(
      flag, {"img_uevent_kind_daily", "img_uevent_kind_once", "img_uevent_kind_repeat"});
  item.m_FlagText = &Label(flag, "Text", {}, 90, 6);
  item.m_Title = &Label(row, "Title", {-120, 30, 0}, 320, 6);
  item.m_PointValue = &Label(row, "Point", {-120, 0, 0}, 320, 6);
  item.m_Progress = &Bar(row, "Progress", {-120, -30, 0}, 320, 20, 5);
  item.m_ProgressText = &Label(row, "ProgressText", {-120, -30, 0}, 320, 7);
  item.m_Reward = &Reward(Child(row, "Reward", {150, 0, 0}), 80, 5);
  engine::TemplateNode button = Child(row, "Btn", {300, 0, 0});
  Widget<UISprite>(button, 130, 70, 5);
  item.m_BtnSprite = &SpriteStates(button, {"btn_uevent_go", "btn_uevent_take"});
  item.m_BtnDisabler = &button.Add<UIDisable>();
  engine::TemplateNode icon = Child(button, "Icon");
  Widget<UISprite>(icon, 40, 40, 6);
  item.m_BtnIcon = &SpriteStates(icon, {"icon_uevent_go", "icon_uevent_take"});
  // The two covers lie above the row's labels, which reach depth 7, and Block lies above Taked.
  item.m_DisableWhenTaked = &Widget<UISprite>(Child(row, "Taked"), 760, 110, 8);
  item.m_Block = &Widget<UISprite>(Child(row, "Block"), 760, 110, 9);
  list.TemplatePrefab = &row.object();
}

LocalizeText& Text(const engine::TemplateNode& parent, const char* name, engine::Vector3 at,
                   int width, int depth) {
  engine::TemplateNode node = Child(parent, name, at);
  Widget<UILabel>(node, width, 28, depth);
  return node.Add<LocalizeText>();
}

// A step's take or go-to button: its sprite, icon, text and greying.
template <class Part>
void StepButton(const engine::TemplateNode& parent, const char* name, engine::Vector3 at,
                Part& part, const char* method, engine::Ref<UIDisable>& disabler,
                engine::Ref<UISpriteMulti>* sprite, engine::Ref<UISpriteMulti>* icon,
                engine::Ref<LocalizeText>* text) {
  // The handler is given by name, so the compiler does not catch a misspelt one; method has to
  // name a member of Part.
  engine::TemplateNode button = ClickButton(parent, name, at, 120, 60, 7, part, method);
  disabler = &button.Add<UIDisable>();
  // The sprite, icon and text outputs may each be null, and that part is then not built. The
  // disabler is a reference and is filled for each button.
  if (sprite != nullptr) *sprite = &SpriteStates(button, {"btn_uevent_go", "btn_uevent_take"});
  if (icon != nullptr) {
    engine::TemplateNode iconNode = Child(button, "Icon", {-40, 0, 0});
    Widget<UISprite>(iconNode, 30, 30, 8);
    *icon = &SpriteStates(iconNode, {"icon_uevent_go", "icon_uevent_take"});
  }
  if (text != nullptr) *text = &Text(button, "Text", {10, 0, 0}, 90, 8);
}

// Each row carries two layouts over one another, Normal for a plain step and Pass for a step with
// a second reward, and the step item refers to both. Disable, Lock and WaitTime belong to the row
// itself and lie at depths 10 and 11, above either layout. Step calls this once for the tall list
// and once for the small one, because each list needs its own template row.
void StepRow(const engine::TemplateNode& scroll, UIDraggablePanel2& list) {
  engine::TemplateNode row = Child(scroll, "Row");
  Widget<UISprite>(row, 760, 110, 4).set_spriteName("img_uevent_step_row");
  UIUEventStepItem& item = row.Add<UIUEventStepItem>();

  engine::TemplateNode normalNode = Child(row, "Normal");
  UIUEventStepItemNormal& normal = normalNode.Add<UIUEventStepItemNormal>();
  normal.m_Root = &Widget<UIWidget>(normalNode, 760, 110, 5);
  engine::TemplateNode icon = Child(normalNode, "Icon", {-330, 0, 0});
  Widget<UISprite>(icon, 70, 70, 6);
  normal.m_MainIcon = &icon.Add<UIIcon>();
  normal.m_Title = &Label(normalNode, "Title", {-100, 30, 0}, 360, 6);
  normal.m_Progress = &Bar(normalNode, "Progress", {-100, -20, 0}, 360, 20, 6);
  normal.m_ProgressText = &Label(normalNode, "ProgressText", {-100, -20, 0}, 360, 8);
  normal.m_Reward = &Reward(Child(normalNode, "Reward", {170, 0, 0}), 80, 6);
  StepButton(normalNode, "Btn", {300, 0, 0}, normal, "OnBtnClicked", normal.m_BtnDisabler,
             &normal.m_BtnSprite, &normal.m_BtnIcon, &normal.m_BtnText);
  normal.m_Completed = &Widget<UISprite>(Child(normalNode, "Completed", {300, 0, 0}), 120, 60, 9);
  item.m_NormalRoot = &normal;

  engine::TemplateNode passNode = Child(row, "Pass");
  UIUEventStepItemPass& pass = passNode.Add<UIUEventStepItemPass>();
  pass.m_Root = &Widget<UIWidget>(passNode, 760, 110, 5);
  pass.m_Title = &Label(passNode, "Title", {-200, 30, 0}, 320, 6);
  pass.m_Progress = &Bar(passNode, "Progress", {-200, -20, 0}, 320, 20, 6);
  pass.m_ProgressText = &Label(passNode, "ProgressText", {-200, -20, 0}, 320, 8);
  pass.m_Reward = &Reward(Child(passNode, "Reward", {20, 0, 0}), 70, 6);
  StepButton(passNode, "Btn", {120, 0, 0}, pass, "OnBtnClicked", pass.m_BtnDisabler,
             &pass.m_BtnSprite, &pass.m_BtnIcon, &pass.m_BtnText);
  pass.m_PassReward = &Reward(Child(passNode, "PassReward", {230, 0, 0}), 70, 6);
  // This button shows no go or take state, so its sprite, icon and text outputs are null.
  StepButton(passNode, "PassBtn", {320, 0, 0}, pass, "OnPassBtnClicked", pass.m_PassBtnDisabler,
             nullptr, nullptr, nullptr);
  UISprite& passLock = Widget<UISprite>(Child(passNode, "PassLock", {230, 0, 0}), 40, 40, 9);
  passLock.set_spriteName("icon_lock");
  pass.m_PassLockIcon = &passLock;
  // The completed marks sit exactly over their buttons, at x 120 for the plain reward and x 320
  // for the pass reward, and depth 9 puts them above the button's 7 and its text's 8.
  pass.m_Completed_Normal =
      &Widget<UISprite>(Child(passNode, "CompletedNormal", {120, 0, 0}), 120, 60, 9);
  pass.m_Completed_Pass =
      &Widget<UISprite>(Child(passNode, "CompletedPass", {320, 0, 0}), 120, 60, 9);
  item.m_PassRoot = &pass;

  item.m_Disable = &Widget<UISprite>(Child(row, "Disable"), 760, 110, 10);
  UISprite& lock = Widget<UISprite>(Child(row, "Lock", {0, 10, 0}), 50, 50, 11);
  lock.set_spriteName("icon_lock");
  item.m_Lock = &lock;
  item.m_DisableWaitTimeText = &Label(row, "WaitTime", {0, -30, 0}, 300, 11);
  list.TemplatePrefab = &row.object();
}

// Builds two versions of the step list. The tall one is centred at y -40 with a height of 460 and
// spans 190 to -270; the small one, at -120 with 300, spans 30 to -270. Both end at the same line,
// but the small one leaves the space above 30 free for the description at 130 and the picture.
UIUEventStep& Step(const engine::TemplateNode& parent) {
  engine::TemplateNode node = Child(parent, "Step", {180, 0, 0});
  UIUEventStep& step = node.Add<UIUEventStep>();
  step.m_Root = &Widget<UIWidget>(node, 820, 640, 3);
  engine::TemplateNode image = Child(node, "Image", {0, 230, 0});
  Widget<UITexture>(image, 800, 160, 4);
  step.m_ImageLoader = &image.Add<WQYarrow_ImageLoader>();
  step.m_Title = &Label(node, "Title", {-200, 290, 0}, 380, 6);
  step.m_RemainTimeText = &Label(node, "RemainTime", {200, 290, 0}, 380, 6);
  step.m_Description = &Label(node, "Description", {0, 130, 0}, 780, 6);
  engine::TemplateNode tall = Child(node, "Tall", {0, -40, 0});
  step.m_ScrollRoot = &Widget<UIWidget>(tall, 780, 460, 4);
  engine::TemplateNode tallList = Child(tall, "List");
  // Cells are 115 high for rows of 110, which leaves a gap of 5, and 460 / 115 shows four whole
  // rows.
  step.m_Scroll = &VerticalList(tallList, 780, 460, 780, 115, 1, 5);
  StepRow(tallList, *step.m_Scroll);
  // The cover spans x 200 to 400, the columns of the pass reward at 230 and the pass button at
  // 320. Depth 12 puts it above the row's lock at 11.
  step.m_DCPassLockedPanel =
      &Widget<UISprite>(Child(tall, "PassLocked", {300, 0, 0}), 200, 460, 12);
  engine::TemplateNode small = Child(node, "Small", {0, -120, 0});
  step.m_ScrollSmallRoot = &Widget<UIWidget>(small, 780, 300, 4);
  engine::TemplateNode smallList = Child(small, "List");
  step.m_ScrollSmall = &VerticalList(smallList, 780, 300, 780, 115, 1, 5);
  StepRow(smallList, *step.m_ScrollSmall);
  step.m_DCPassLockedSmallPanel =
      &Widget<UISprite>(Child(small, "PassLocked", {300, 0, 0}), 200, 300, 12);
  engine::TemplateNode purchase = Child(node, "PassPurchase", {0, -290, 0});
  step.m_DCPassPurchaseRoot = &Widget<UIWidget>(purchase, 780, 60, 6);
  engine::TemplateNode buy = ClickButton(purchase, "Btn_Purchase", {300, 0, 0}, 160, 56, 7, step,
                                         "OnDCPassPurchaseClicked");
  step.m_DCPassPurchaseBtnDisabler = &buy.Add<UIDisable>();
  step.m_DCPassPriceText = &Label(buy, "Price", {}, 150, 8);
  engine::TemplateNode desc = ClickButton(purchase, "Description", {-100, 0, 0}, 560, 56, 7, step,
                                          "OnDCPurchaseDescClicked");
  step.m_DCPassDescription = &Label(desc, "Text", {}, 540, 8);
  return step;
}

// Rows built with medals set to false leave the medal sprite, frame and ranking label unset, as in
// the title and own-rank rows, so code that fills rows must allow for that. Fields start at x -300
// in steps of 250: three columns stand at -300, -50 and 200.
UISimpleRankingListItem& RankRow(const engine::TemplateNode& node, int columns, bool medals,
                                 int depth) {
  UISimpleRankingListItem& row = node.Add<UISimpleRankingListItem>();
  if (medals) {
    engine::TemplateNode medal = Child(node, "Medal", {-300, 0, 0});
    Widget<UISprite>(medal, 50, 50, depth);
    row.m_RankerBGIMG = &SpriteStates(medal, {"img_rank_1", "img_rank_2", "img_rank_3"});
    row.m_Frame = &Widget<UISprite>(Child(node, "Frame"), 760, 50, depth - 1);
    row.m_Ranking = &Label(node, "Ranking", {-300, 0, 0}, 80, depth + 1);
  }
  for (int i = 0; i < columns; ++i) {
    row.m_FieldTextList.emplace_back(&Label(node, ("Field" + std::to_string(i)).c_str(),
                                            {-300.0f + 250.0f * i, 0, 0}, 230, depth + 1));
  }
  return row;
}

UIUEventRanking& Ranking(const engine::TemplateNode& parent) {
  engine::TemplateNode node = Child(parent, "Ranking", {180, 0, 0});
  UIUEventRanking& ranking = node.Add<UIUEventRanking>();
  ranking.m_Root = &Widget<UIWidget>(node, 820, 640, 3);
  ranking.m_Title = &Label(node, "Title", {-200, 290, 0}, 380, 6);
  ranking.m_RemainTimeText = &Label(node, "RemainTime", {200, 290, 0}, 380, 6);
  ranking.m_Description = &Label(node, "Description", {0, 250, 0}, 780, 6);
  ranking.m_MissionTitle = &Label(node, "MissionTitle", {0, 200, 0}, 500, 6);
  engine::TemplateNode arrows = Child(node, "Arrows", {0, 200, 0});
  // Both arrows hang under one widget, so its alpha hides them together. MissionTitle has the same
  // height but is outside the group and stays visible.
  ranking.m_ArrowGroup = &Widget<UIWidget>(arrows, 780, 60, 5);
  ClickButton(arrows, "Btn_Prev", {-340, 0, 0}, 60, 60, 6, ranking, "OnPrevObjectArrowClicked");
  ClickButton(arrows, "Btn_Next", {340, 0, 0}, 60, 60, 6, ranking, "OnNextObjectArrowClicked");
  ranking.m_CurrRank = &Text(node, "CurrRank", {-300, -250, 0}, 200, 6);
  ranking.m_CurrStackScore = &Text(node, "CurrStackScore", {0, -250, 0}, 200, 6);
  ranking.m_RankingRefreshTimeText = &Text(node, "RefreshTime", {0, -290, 0}, 500, 6);
  engine::TemplateNode refresh = ClickButton(node, "Btn_Refresh", {340, -290, 0}, 100, 50, 6,
                                             ranking, "OnRefreshRankingClicked");
  // Refresh and Shortcut get a disabler and join this list; the reward button is left out of it.
  ranking.m_DisableButtonsWhenFinished.emplace_back(&refresh.Add<UIDisable>());
  ClickButton(node, "Btn_Reward", {340, 140, 0}, 100, 50, 6, ranking, "OnShowRewardClicked");
  engine::TemplateNode jump = ClickButton(node, "Btn_Shortcut", {-340, 140, 0}, 100, 50, 6, ranking,
                                          "OnShortcutJumpClicked");
  ranking.m_DisableButtonsWhenFinished.emplace_back(&jump.Add<UIDisable>());

  engine::TemplateNode listNode = Child(node, "List", {0, -30, 0});
  UISimpleRankingList& list = listNode.Add<UISimpleRankingList>();
  UIPanel& rootPanel = listNode.Add<UIPanel>();
  rootPanel.set_depth(6);
  list.m_RootPanel = &rootPanel;
  list.m_LoadingText = &Text(listNode, "Loading", {}, 400, 8);
  list.m_RankTitle = &RankRow(Child(listNode, "Title", {0, 140, 0}), 3, false, 7);
  list.m_MyRank = &RankRow(Child(listNode, "MyRank", {0, -200, 0}), 2, false, 7);
  engine::TemplateNode scroll = Child(listNode, "Scroll", {0, -30, 0});
  list.m_RankScroll = &VerticalList(scroll, 780, 300, 780, 55, 1, 7);
  engine::TemplateNode row = Child(scroll, "Row");
  RankRow(row, 3, true, 8);
  list.m_RankScroll->TemplatePrefab = &row.object();
  ranking.m_EventRanking = &list;
  return ranking;
}

// Shared by the mileage panel and the day mileage panel. One Point is built as the template for
// the reward points. It stands 40 above the bar and its dot 40 below its own centre, so the dot
// lands on the bar's line.
UIRewardProgressManager& PointBar(const engine::TemplateNode& points) {
  UIRewardProgressManager& manager = points.Add<UIRewardProgressManager>();
  manager.m_Progress = &Bar(points, "Bar", {}, 760, 20, 5);
  manager.m_ProgressValueText = &Label(points, "Value", {0, -30, 0}, 200, 7);
  engine::TemplateNode point = Child(points, "Point", {0, 40, 0});
  UIRewardProgressItem& item = point.Add<UIRewardProgressItem>();
  item.m_Reward = &Reward(Child(point, "Reward"), 60, 6);
  item.m_RewardTakeTween = &point.Add<TweenScale>();
  engine::TemplateNode dot = Child(point, "Dot", {0, -40, 0});
  Widget<UISprite>(dot, 20, 20, 6);
  item.m_Dot = &SpriteStates(dot, {"img_dot_off", "img_dot_on"});
  item.m_Title = &Label(point, "Title", {0, 45, 0}, 100, 7);
  item.m_Disable = &Widget<UISprite>(Child(point, "Disable"), 60, 60, 8);
  item.m_Taked = &Widget<UISprite>(Child(point, "Taked"), 60, 60, 9);
  manager.m_PointItemTemplate = &item;
  return manager;
}

UIUEventMileage& Mileage(const engine::TemplateNode& parent) {
  engine::TemplateNode node = Child(parent, "Mileage", {180, 0, 0});
  UIUEventMileage& mileage = node.Add<UIUEventMileage>();
  mileage.m_Root = &Widget<UIWidget>(node, 820, 640, 3);
  engine::TemplateNode image = Child(node, "Image", {0, 250, 0});
  Widget<UITexture>(image, 800, 120, 4);
  mileage.m_ImageLoader = &image.Add<WQYarrow_ImageLoader>();
  mileage.m_Title = &Label(node, "Title", {-200, 170, 0}, 380, 6);
  mileage.m_RemainTimeText = &Label(node, "RemainTime", {200, 170, 0}, 380, 6);
  mileage.m_PointManager = &PointBar(Child(node, "Points", {0, 110, 0}));
  engine::TemplateNode scroll = Child(node, "Missions", {0, -150, 0});
  UIDraggablePanel2& list = VerticalList(scroll, 780, 340, 780, 115, 1, 5);
  MissionRow(scroll, list);
  mileage.m_Scroll = &list;
  return mileage;
}

// A horizontal list is laid out the same way; the scroll direction is switched afterwards.
UIDraggablePanel2& List(const engine::TemplateNode& node, float width, float height,
                        float cellWidth, float cellHeight, bool horizontal, int depth) {
  UIDraggablePanel2& list = VerticalList(node, width, height, cellWidth, cellHeight, 1, depth);
  if (horizontal) list.movement = UIScrollView::Movement::Horizontal;
  return list;
}

// The mission list and the shop are built at the same place, y -150, each under its own root
// widget, so one can be hidden while the other shows. Both at once would overlap.
UIUEventDayMainTypeMission& DayMission(const engine::TemplateNode& parent) {
  engine::TemplateNode node = Child(parent, "DayMission", {180, 0, 0});
  UIUEventDayMainTypeMission& type = node.Add<UIUEventDayMainTypeMission>();
  type.m_Root = &Widget<UIWidget>(node, 820, 640, 3);
  engine::TemplateNode image = Child(node, "Image", {0, 250, 0});
  Widget<UITexture>(image, 800, 120, 4);
  type.m_ImageLoader = &image.Add<WQYarrow_ImageLoader>();
  type.m_Title = &Label(node, "Title", {-200, 170, 0}, 380, 6);
  type.m_RemainTimeText = &Label(node, "RemainTime", {200, 170, 0}, 380, 6);
  type.m_MileagePointText = &Label(node, "MileagePoint", {300, 130, 0}, 200, 6);
  engine::TemplateNode tabs = Child(node, "Tabs", {0, 120, 0});
  type.m_TabButtonRoot = &Widget<UIWidget>(tabs, 780, 60, 4);
  engine::TemplateNode tabList = Child(tabs, "List");
  UIDraggablePanel2& tabScroll = List(tabList, 780, 60, 200, 60, true, 5);
  engine::TemplateNode tabRow = Child(tabList, "Row");
  UISprite& tabSprite = Widget<UISprite>(tabRow, 190, 56, 6);
  Collider(tabSprite);
  UIUEventDayTabButton& tab = tabRow.Add<UIUEventDayTabButton>();
  // The button gives the touch its states; the tap's own OnClick reaches the component.
  tabRow.Add<UIButton>();
  tab.m_TabName = &Label(tabRow, "Name", {}, 180, 7);
  tab.m_OnOffFrames.emplace_back(
      &SpriteStates(tabRow, {"btn_uevent_tab_off", "btn_uevent_tab_on"}));
  // Half the tab's size is 95 by 28, so {85, 20} puts the alarm dot at its upper right corner.
  tab.m_CustomAlarm = &Widget<UISprite>(Child(tabRow, "Alarm", {85, 20, 0}), 24, 24, 8);
  tab.m_CustomAlarm->set_spriteName("icon_alarm_reddot");
  tabScroll.TemplatePrefab = &tabRow.object();
  type.m_TabButtonScroll = &tabScroll;
  engine::TemplateNode missions = Child(node, "Missions", {0, -150, 0});
  type.m_MissionRoot = &Widget<UIWidget>(missions, 780, 340, 4);
  engine::TemplateNode missionList = Child(missions, "List");
  UIDraggablePanel2& missionScroll = VerticalList(missionList, 780, 340, 780, 115, 1, 5);
  MissionRow(missionList, missionScroll);
  type.m_MissionScroll = &missionScroll;
  engine::TemplateNode shop = Child(node, "Shop", {0, -150, 0});
  type.m_ShopRoot = &Widget<UIWidget>(shop, 780, 380, 4);
  engine::TemplateNode productList = Child(shop, "List");
  UIDraggablePanel2& productScroll = List(productList, 780, 380, 270, 390, true, 5);
  engine::TemplateNode productRow = Child(productList, "Row");
  BuildShopProductTile(productRow);
  productScroll.TemplatePrefab = &productRow.object();
  type.m_ProductScroll = &productScroll;
  return type;
}

// Has no mission list: the picture is 420 high here against 120 in DayMission, and the points move
// to the bottom. BuildPage hands this panel's point bar to the dialogue component as well.
UIUEventDayMainTypeMileage& DayMileage(const engine::TemplateNode& parent) {
  engine::TemplateNode node = Child(parent, "DayMileage", {180, 0, 0});
  UIUEventDayMainTypeMileage& type = node.Add<UIUEventDayMainTypeMileage>();
  type.m_Root = &Widget<UIWidget>(node, 820, 640, 3);
  engine::TemplateNode image = Child(node, "Image", {0, 100, 0});
  Widget<UITexture>(image, 800, 420, 4);
  type.m_ImageLoader = &image.Add<WQYarrow_ImageLoader>();
  type.m_PointManager = &PointBar(Child(node, "Points", {0, -220, 0}));
  return type;
}

// Node names serve as addresses: a tap path such as
// PAGE_UEvent/Default/Step/PassPurchase/Btn_Purchase stops working when a child is renamed. The
// three roots are siblings of the full 1280 by 720, and their content panels are centred at x 180,
// right of the banner strip at -440.
void BuildPage(engine::TemplateBuilder& b) {
  engine::TemplateNode root = b.Root(PAGE_UEvent::kPageName).Layer(kUILayer);
  root.Add<UIPanel>();
  PAGE_UEvent& page = root.Add<PAGE_UEvent>();
  page.m_PageName = PAGE_UEvent::kPageName;

  engine::TemplateNode defaults = Child(root, "Default");
  UIUEventRootDefault& defaultRoot = defaults.Add<UIUEventRootDefault>();
  defaultRoot.m_Root = &Widget<UIWidget>(defaults, 1280, 720, 1);
  BannerStrip(defaults, defaultRoot);
  defaultRoot.m_ImageOnly = &ImageOnly(defaults);
  defaultRoot.m_Mileage = &Mileage(defaults);
  defaultRoot.m_Step = &Step(defaults);
  defaultRoot.m_Ranking = &Ranking(defaults);
  page.m_DefualtUEvent = &defaultRoot;

  engine::TemplateNode days = Child(root, "Days");
  UIUEventRootDayMissions& dayRoot = days.Add<UIUEventRootDayMissions>();
  dayRoot.m_Root = &Widget<UIWidget>(days, 1280, 720, 1);
  BannerStrip(days, dayRoot);
  dayRoot.m_DayMainTypeMission = &DayMission(days);
  dayRoot.m_DayMainTypeMileage = &DayMileage(days);
  page.m_DaysUEvent = &dayRoot;

  engine::TemplateNode guides = Child(root, "DeckGuide");
  UIUEventRootDeckGuide& guideRoot = guides.Add<UIUEventRootDeckGuide>();
  guideRoot.m_Root = &Widget<UIWidget>(guides, 1280, 720, 1);
  BannerStrip(guides, guideRoot);
  guideRoot.m_ImageOnly = &ImageOnly(guides);
  page.m_DeckGuide = &guideRoot;

  Dialogue_UEvent& dialogue = root.Add<Dialogue_UEvent>();
  // These references are read out of the day root, so this block has to stay below the one that
  // fills m_DayMainTypeMileage and m_DayMainTypeMission.
  dialogue.rewardProgressManager = dayRoot.m_DayMainTypeMileage->m_PointManager;
  dialogue.eventRootDayMissions = &dayRoot;
  dialogue.eventDayMainTypeMission = dayRoot.m_DayMainTypeMission;

  engine::TemplateNode loading = Child(root, "Loading", {180, 0, 0});
  // Depth 20 keeps the spinner above the pass covers at 12, and the alpha of 0 set below makes the
  // page start as not loading.
  page.m_LoadingSprite = &Widget<UISprite>(loading, 64, 64, 20);
  page.m_LoadingSprite->set_spriteName("img_loading");
  page.m_LoadingSprite->set_alpha(0.0f);
  page.m_LoadingTween = &Spinner(loading);
}

}  // namespace

// The registry key is built from the same kPageName that callers pass to LoadPage, so a renamed
// page stays findable.
void RegisterPAGE_UEventTemplate() {
  engine::TemplateRegistry::Register(engine::PrefabPath("PAGE", PAGE_UEvent::kPageName), BuildPage);
}
