// PAGE_CardPieceManagement's template: on the left five material slots over the drop area, the
// guarantee gauge, the extraction and reset buttons, the mileage gauge and the list buttons of the
// extraction versions; on the right the mode toggle and the two lists with their sort boxes.
#include <string>

#include "data/LocalizeText.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UITexture.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "screens/dialogue/Dialogue_CardPieceManagement.h"
#include "screens/growth/GrowthTemplateParts.h"
#include "screens/growth/PAGE_CardPieceManagement.h"
#include "ui/BuffTipTemplatePart.h"
#include "ui/SpriteStates.h"
#include "ui/UIChangeFocus.h"
#include "ui/UIChangeRoot.h"

namespace {

using namespace growth_parts;

// Slot i is placed at x = -260 + 130 * i, so five slots run from -260 to 260 around the panel's
// centre. Another count needs a new start and step, or the row sits off centre and leaves the drop
// area behind it.
constexpr int kSlots = 5;

// The gauge card's clips: it comes alive (grows in), goes (shrinks away), changes (a beat) and
// idles (a slow breath).
engine::AnimationClip* CardClip(const char* name) {
  // The path is also the key under which a built clip is stored below, so a clip is built at most
  // once per name: a later page build finds it here. A clip already loadable from this path takes
  // the place of the built curves.
  const std::string path = std::string("AnimationClip/CardPieceGauge_") + name;
  if (auto* clip = engine::Resources::Load<engine::AnimationClip>(path)) return clip;
  using Curve = engine::AnimationCurve;
  const std::string_view which(name);
  // The three one-shot clips share this length, and their last keys lie at 0.3 to match it. The
  // breathing branch sets its own.
  float length = 0.3f;
  Curve scale;
  engine::ClipWrapMode wrap = engine::ClipWrapMode::Once;
  if (which == "Active") {
    // The card overshoots: from nothing to 1.15 at 0.2 s, then back to 1.0 at 0.3 s. It ends at
    // 1.0 because the other clips start there, which keeps the card from jumping when one follows
    // another.
    scale = Curve({{0.0f, 0.0f}, {0.2f, 1.15f}, {0.3f, 1.0f}});
  } else if (which == "InActive") {
    // It starts at full size, where the other clips leave the card, and ends at 0, so the card is
    // gone without any change to its alpha.
    scale = Curve({{0.0f, 1.0f}, {0.3f, 0.0f}});
  } else if (which == "Change") {
    // The dip to 0.8 starts and ends at full size, so the beat can be played on a card that is
    // already showing.
    scale = Curve({{0.0f, 1.0f}, {0.1f, 0.8f}, {0.3f, 1.0f}});
  } else {
    // Any name that is not one of the three above lands here. BuildPage passes "Idle" as its
    // fourth name, and a misspelt name would quietly become a looping breath too.
    length = 2.0f;
    scale = Curve({{0.0f, 1.0f}, {1.0f, 1.04f}, {2.0f, 1.0f}});
    // The curve has the same value, 1.0, at 0 s and at 2 s, so the loop closes without a visible
    // step.
    wrap = engine::ClipWrapMode::Loop;
  }
  auto clip = std::make_unique<engine::AnimationClip>(name, length);
  // One curve drives both x and y, so the card keeps its proportions. Giving the axes different
  // curves would squash it.
  clip->SetCurve("", "localScale.x", scale);
  clip->SetCurve("", "localScale.y", scale);
  clip->set_wrapMode(wrap);
  // Ownership moves into Resources here and the local pointer is empty afterwards. The raw pointer
  // handed back therefore has to be looked up again by the same path.
  engine::Resources::Add(path, std::move(clip));
  return engine::Resources::Load<engine::AnimationClip>(path);
}

UIWidget& Group(const engine::TemplateNode& node) {
  // The widget draws nothing itself. It is the single alpha through which the page shows or hides
  // all the buttons built under the node.
  UIWidget& group = Widget<UIWidget>(node, 200, 60, 3);
  // Groups start hidden, so until the page picks one for the current extraction version none of
  // them can be seen or touched.
  group.set_alpha(0.0f);
  return group;
}

// Builds what the extraction list and the summon list have in common, each under its own node.
// Both are filled through the shared base type, so a part added here appears in both lists. The
// buttons made here report to the list and not to the page.
void ListBase(const engine::TemplateNode& node, UICardPieceManagementList& list,
              PAGE_CardPieceManagement& /*page*/) {
  list.m_Panel = &Widget<UIWidget>(node, 660, 700, 2);
  list.m_ComboBox = &SortBox(node, {-150, 320, 0}, 3);
  engine::TemplateNode order =
      ClickButton(node, "Btn_Order", {60, 320, 0}, 60, 44, 5, list, "OnCardPieceListOrderClicked");
  // The order of the names is the state index: 0 is the descending picture and 1 the ascending
  // one. Swapping them would turn the arrow round without changing the sorting.
  list.m_UseItemListOrderByIcon =
      &template_parts::SpriteStates(order, {"btn_order_descending", "btn_order_ascending"});
  // ClickButton returns the new button's node, and the caption is hung on that. The caption's 56
  // width keeps the text inside the 60 wide button.
  ButtonCaption(
      ClickButton(node, "Btn_Batch", {150, 320, 0}, 60, 44, 5, list, "OnBatchSelectedClicked"), 56,
      6, "PAGE_CardPieceManagement_Batch");
}

// Builds the one row that the extraction list repeats for its pieces. The node that holds the
// piece picture is given back through pieceParent as well as stored in the row's content, because
// the list keeps a reference of its own to it.
void BuildExtractionRow(const engine::TemplateNode& row, engine::GameObject*& pieceParent) {
  // The collider covers the full 120 by 150 row, so a tap or a drag can begin anywhere on it.
  Collider(Widget<UIWidget>(row, 120, 150, 4));
  UICardPieceManagementListContent& content = row.Add<UICardPieceManagementListContent>();
  engine::TemplateNode piece = Child(row, "Piece");
  Widget<UIWidget>(piece, 120, 150, 5);
  content.m_CardPieceParent = &piece.object();
  pieceParent = &piece.object();
  engine::TemplateNode block = Child(row, "Block");
  // The depth jumps from the piece's 5 to 60, which leaves room for whatever the piece's own
  // picture stacks up. The block and the sale marks at 61 and 62 then still draw over it.
  Widget<UISprite>(block, 120, 150, 60).set_alpha(0.0f);
  // State 0 is the dark cover and state 1 the red one. The cover itself starts at alpha 0, so a
  // plain row shows neither.
  content.m_Block =
      &template_parts::SpriteStates(block, {"img_cardpiece_block_dark", "img_cardpiece_block_red"});
  // The box and its check share one position. The check is slightly smaller and one depth higher,
  // so it appears inside the box.
  UISprite& box = Widget<UISprite>(Child(row, "SellBox", {40, 55, 0}), 30, 30, 61);
  box.set_alpha(0.0f);
  content.m_CheckBox = &box;
  UISprite& check = Widget<UISprite>(Child(row, "SellCheck", {40, 55, 0}), 26, 26, 62);
  check.set_alpha(0.0f);
  content.m_Selected = &check;
}

// The extraction list's sell button and its panel with the total and the sell button.
UIManagementPackageSell& BuildPackageSell(const engine::TemplateNode& list,
                                          UICardPieceManagementExtractionList& host) {
  engine::TemplateNode node = Child(list, "PackageSell", {250, 320, 0});
  UIManagementPackageSell& sell = node.Add<UIManagementPackageSell>();
  // This button switches the selling mode and so reports to the list, while Btn_Sell below reports
  // to the sell component, which carries out the sale.
  engine::TemplateNode button =
      ClickButton(node, "Btn_PackageSell", {}, 100, 44, 6, host, "OnPackageSellClicked");
  sell.m_ToggleButton = &button.Add<UISpriteMulti>();
  // The first entry is the picture for selling off, the second for selling on.
  sell.m_ToggleButton->m_SpriteDataList = {{"btn_sell_off"}, {"btn_sell_on"}};
  // This label gets no LocalizeText, since its words change with the mode and are written at run
  // time.
  sell.m_ToggleText = &Widget<UILabel>(Child(button, "Text"), 90, 30, 7);
  // The offset undoes the parent's: 250 - 250 gives x 0 and 320 - 670 gives y -350, which is half
  // the list panel's 700 height. Moving the PackageSell node moves this panel along with it.
  engine::TemplateNode panel = Child(node, "Panel", {-250, -670, 0});
  UIWidget& panelWidget = Widget<UIWidget>(panel, 640, 80, 6);
  // The panel, with its total and its sell button, stays hidden until the selling mode is entered.
  panelWidget.set_alpha(0.0f);
  sell.m_SellPanel = &panelWidget;
  sell.m_TotalPackageGold = &Widget<UILabel>(Child(panel, "Total", {-150, 0, 0}), 300, 30, 7);
  engine::TemplateNode icon = Child(panel, "Icon", {-320, 0, 0});
  Widget<UISprite>(icon, 40, 40, 7);
  sell.m_Icon = &icon.Add<UIIcon>();
  engine::TemplateNode sellButton =
      ClickButton(panel, "Btn_Sell", {200, 0, 0}, 200, 60, 7, sell, "OnSellClicked");
  engine::TemplateNode sellText = Child(sellButton, "Text");
  Widget<UILabel>(sellText, 180, 30, 8);
  sellText.Add<LocalizeText>().m_Key = "PackageSell_Sell";
  return sell;
}

// Builds the one row that the summon list repeats. As with the extraction row, the node for the
// card picture goes both into the content and out through cardParent. The labels are left blank
// here because their text depends on the card each row offers.
void BuildSummonRow(const engine::TemplateNode& row, engine::GameObject*& cardParent) {
  Widget<UIWidget>(row, 620, 120, 4);
  UICardPieceManagementSummonContent& content = row.Add<UICardPieceManagementSummonContent>();
  engine::TemplateNode card = Child(row, "Card", {-250, 0, 0});
  Widget<UIWidget>(card, 100, 110, 5);
  content.m_CardParent = &card.object();
  cardParent = &card.object();
  content.m_Grade = &Widget<UILabel>(Child(row, "Grade", {-100, 30, 0}), 160, 30, 6);
  content.m_CardName = &Widget<UILabel>(Child(row, "Name", {-100, -10, 0}), 200, 30, 6);
  content.m_ProductCount = &Widget<UILabel>(Child(row, "Count", {60, 0, 0}), 160, 30, 6);
  engine::TemplateNode collection = ClickButton(row, "Btn_Collection", {150, 30, 0}, 30, 30, 7,
                                                content, "OnClickedCollectionIcon");
  // The button's own sprite is the collection mark. Hiding the mark by its alpha therefore also
  // stops the button from taking touches.
  content.m_CollectionIcon = collection.object().GetComponent<UISprite>();
  engine::TemplateNode summon =
      ClickButton(row, "Btn_Summon", {240, 0, 0}, 120, 60, 6, content, "OnSummonClicked");
  ButtonCaption(summon, 110, 7, "PAGE_CardPieceManagement_Summon");
  content.m_Guide_SummonBtn = &summon.object();
}

void BuildPage(engine::TemplateBuilder& b) {
  // The root carries the name the page is registered and looked up under, so both come from the
  // one constant.
  engine::TemplateNode root = b.Root(PAGE_CardPieceManagement::kPageName).Layer(kUILayer);
  root.Add<UIPanel>();
  PAGE_CardPieceManagement& page = root.Add<PAGE_CardPieceManagement>();
  page.m_PageName = PAGE_CardPieceManagement::kPageName;
  // The tutorial script sits on the same object as the page, so both are found under one path. It
  // is added early because two buttons built further down are handed to it.
  Dialogue_CardPieceManagement& tutorial = root.Add<Dialogue_CardPieceManagement>();

  engine::TemplateNode left = Child(root, "Left", {-340, 0, 0});
  engine::TemplateNode background = Child(left, "Background");
  Widget<UITexture>(background, 700, 960, 0);
  page.m_LeftBGLoader = &background.Add<WQYarrow_ImageLoader>();
  engine::TemplateNode area = Child(left, "DropArea", {0, 250, 0});
  // The area is 660 wide at depth 2, while the slots above it at depth 5 cover x -320 to 320. A
  // drop on a slot meets the slot; the area is met in the 10 unit strips at the ends and between
  // slots.
  Collider(Widget<UIWidget>(area, 660, 150, 2));
  page.m_DropArea = &area.Add<UICardPieceManagementDragDropEquipArea>();
  for (int i = 0; i < kSlots; ++i) {
    // The index is part of the node's name and also its place in m_Slots, so Slot_3 is the page's
    // slot 3 and stands at x 130.
    engine::TemplateNode slotNode =
        Child(left, "Slot_" + std::to_string(i), {-260.0f + 130.0f * i, 250, 0});
    UIWidget& frame = Widget<UISprite>(slotNode, 120, 130, 5);
    Collider(frame);
    UICardPieceManagementEquipedSlot& slot = slotNode.Add<UICardPieceManagementEquipedSlot>();
    slot.m_SlotWidget = &frame;
    // The piece hangs on a child of its own, so it can be scaled during a drag while the slot's
    // frame keeps its size.
    slot.m_Parent = &Child(slotNode, "Piece").object();
    page.m_Slots.emplace_back(&slot);
  }
  engine::TemplateNode gauge = Child(left, "Gauge", {0, 20, 0});
  UICardPieceManagementExtractAnimation& anim = gauge.Add<UICardPieceManagementExtractAnimation>();
  engine::TemplateNode card = Child(gauge, "Card");
  anim.m_Card = &Widget<UISprite>(card, 160, 200, 4);
  engine::Animation& clips = card.Add<engine::Animation>();
  // Each clip is added under the same name that chose its curve, and the gauge starts clips by
  // these names. A renamed clip has to be renamed there as well.
  for (const char* name : {"Active", "InActive", "Change", "Idle"})
    clips.AddClip(CardClip(name), name);
  // Without this the card could start moving as soon as the page appears. The gauge decides when
  // each clip runs.
  clips.set_playAutomatically(false);
  anim.m_CardAnimation = &clips;
  anim.m_Circle = &Widget<UISprite>(Child(gauge, "Circle"), 240, 240, 3);
  // A second ring of the same size and place as Circle, used for the burst when a grade is gained
  // or lost. It stays at alpha 0 between bursts.
  UISprite& burst = Widget<UISprite>(Child(gauge, "CircleClone"), 240, 240, 3);
  burst.set_alpha(0.0f);
  anim.m_CircleClone = &burst;
  engine::TemplateNode percent = Child(gauge, "Percent", {0, -140, 0});
  anim.m_PercentBG = &Widget<UISprite>(percent, 120, 36, 4);
  anim.m_PercentText = &Widget<UILabel>(Child(percent, "Text"), 110, 30, 5);
  engine::TemplateNode fee = Child(gauge, "Fee", {0, -190, 0});
  anim.m_FeeBG = &Widget<UISprite>(fee, 200, 40, 4);
  engine::TemplateNode feeIcon = Child(fee, "Icon", {-70, 0, 0});
  Widget<UISprite>(feeIcon, 32, 32, 5);
  anim.m_FeeType = &feeIcon.Add<UIIcon>();
  engine::TemplateNode feeText = Child(fee, "Text", {20, 0, 0});
  anim.m_FeeText = &Widget<UILabel>(feeText, 140, 30, 5);
  BuffTip(Child(feeText, "BuffTip", {0, -30, 0}));
  page.m_Gauge = &anim;
  engine::TemplateNode effects = Child(left, "Effects");
  // The effects get a panel of their own at depth 30, so they are ordered among the interface as
  // one layer, apart from the root panel's widgets.
  UIPanel& effectPanel = effects.Add<UIPanel>();
  effectPanel.set_depth(30);
  page.m_EffectPanel = &effectPanel;
  // The anchor has the gauge's offset, {0, 20}, so the extraction effect plays centred on the
  // gauge. If the gauge moves, this has to move with it.
  page.m_ExtractionEffectAnchor = &Child(effects, "Extraction", {0, 20, 0}).object();
  engine::TemplateNode extract =
      ClickButton(left, "Btn_Extraction", {0, -260, 0}, 220, 70, 5, page, "OnRunExtractionClicked");
  tutorial.m_Guide_ExtractBtn = &extract.object();
  // Lets the button be closed while it stays in view, as it is for an account that has not begun
  // the gacha tutorial.
  extract.Add<UIDisable>();
  page.m_ExtractButton = extract.object().GetComponent<UIWidget>();
  UISprite& lock = Widget<UISprite>(Child(extract, "Lock"), 40, 40, 6);
  lock.set_alpha(0.0f);
  page.m_ExtractLock = &lock;
  ButtonCaption(
      ClickButton(left, "Btn_Reset", {200, -260, 0}, 100, 60, 5, page, "OnInitExtractionClicked"),
      90, 6, "PAGE_CardEnchant_Reset");
  ClickButton(left, "Btn_Help", {290, 330, 0}, 50, 50, 5, page, "OnTooltipBtnClick");
  engine::TemplateNode mileage = Child(left, "Mileage", {0, -340, 0});
  page.m_MileageGroup = &Widget<UIWidget>(mileage, 400, 40, 3);
  engine::TemplateNode mileageButton =
      ClickButton(mileage, "Btn_Mileage", {}, 400, 40, 4, page, "OnMileageButtonClicked");
  engine::TemplateNode bar = Child(mileageButton, "Bar");
  page.m_MileageBar = &Widget<UISprite>(bar, 380, 20, 5);
  FlitterMiniContainer& charge = bar.Add<FlitterMiniContainer>();
  FlitterMiniData swell = ScaleFromTo(1.0f, 1.06f, 0.5f);
  // Ping-pong plays the swell back from 1.06 to 1.0, which turns the half second growth into a
  // steady pulse.
  swell.looptype = FlitterMiniLoopType::pingPong;
  // The page starts and stops the pulse by this name, so it has to be the same constant on both
  // sides.
  charge.m_TweenAnimDataList = {Sequence(PAGE_CardPieceManagement::MILEAGE_FULL_ANIM, {swell})};
  page.m_MileageFullAnim = &charge;
  page.m_MileageLabel = &Widget<UILabel>(Child(mileageButton, "Text"), 300, 30, 6);
  engine::TemplateNode fullNode = Child(mileageButton, "FullMark", {180, 20, 0});
  UISprite& full = Widget<UISprite>(fullNode, 30, 30, 7);
  full.set_alpha(0.0f);
  page.m_MileageFullMark = &full;
  TweenAlpha& blink = fullNode.Add<TweenAlpha>();
  // The mark fades between 1.0 and 0.3, so while it blinks it never goes out completely.
  blink.from = 1.0f;
  blink.to = 0.3f;
  blink.duration = 0.5f;
  blink.style = UITweener::Style::PingPong;
  // The tween waits switched off, and the mark itself is at alpha 0. Left on, it would write its
  // own alpha and show the mark before the gauge is full.
  blink.set_enabled(false);
  page.m_MileageFullMarkTween = &blink;
  // The list buttons of each extraction version live in their group: a hidden group takes no
  // touch.
  engine::TemplateNode version2 = Child(left, "Version2", {-250, -420, 0});
  page.m_Version2Group = &Group(version2);
  ButtonCaption(
      ClickButton(version2, "Btn_List", {0, 20, 0}, 120, 40, 6, page, "OnCardListVersion2Clicked"),
      110, 7, "PAGE_CardPieceManagement_CardList");
  engine::TemplateNode version3 = Child(left, "Version3", {250, -420, 0});
  page.m_Version3Group = &Group(version3);
  // The button lies under the time label, at the same place and one depth lower, so a touch on the
  // time opens the list too.
  ClickButton(version3, "Btn_Time", {0, 20, 0}, 160, 30, 5, page, "OnCardListVersion3TimeClicked");
  page.m_Version3Time = &Widget<UILabel>(Child(version3, "Time", {0, 20, 0}), 160, 30, 6);
  ButtonCaption(
      ClickButton(version3, "Btn_List", {0, -20, 0}, 120, 40, 6, page, "OnCardListVersion3Clicked"),
      110, 7, "PAGE_CardPieceManagement_CardList");
  engine::TemplateNode version3Mileage = Child(left, "Version3Mileage", {0, -420, 0});
  page.m_Version3MileageGroup = &Group(version3Mileage);
  ClickButton(version3Mileage, "Btn_Time", {0, 20, 0}, 260, 30, 5, page,
              "OnCardListVersion3TimeClicked");
  // Icon, title and time in one row, laid out again when the time's width changes.
  engine::TemplateNode row = Child(version3Mileage, "Row", {-130, 20, 0});
  UITable& table = row.Add<UITable>();
  // Zero columns sets no limit, so the three cells stay on one line instead of wrapping.
  table.columns = 0;
  table.padding = {4, 0};
  page.m_Version3MileageTable = &table;
  engine::TemplateNode mileageIcon = Child(row, "0_Icon");
  Widget<UISprite>(mileageIcon, 30, 30, 6);
  page.m_Version3MileageIcon = &mileageIcon.Add<UIIcon>();
  UILabel& title = Widget<UILabel>(Child(row, "1_Title"), 120, 30, 6);
  // The label takes the width of its text. With a fixed width the table would place the time at
  // the same spot for a short and a long title.
  title.set_overflowMethod(UILabel::Overflow::ResizeFreely);
  page.m_Version3MileageTitle = &title;
  UILabel& time = Widget<UILabel>(Child(row, "2_Time"), 100, 30, 6);
  time.set_overflowMethod(UILabel::Overflow::ResizeFreely);
  page.m_Version3MileageTime = &time;
  ButtonCaption(ClickButton(version3Mileage, "Btn_List", {0, -20, 0}, 120, 40, 6, page,
                            "OnCardListVersion3Clicked"),
                110, 7, "PAGE_CardPieceManagement_CardList");

  engine::TemplateNode right = Child(root, "Right", {380, 0, 0});
  page.m_ListTitle = &Widget<UILabel>(Child(right, "Title", {0, 400, 0}), 400, 40, 3);
  engine::TemplateNode manage =
      ClickButton(right, "Btn_ManageType", {250, 400, 0}, 160, 50, 5, page, "OnManageTypeClicked");
  page.m_ManageButton = &manage.object();
  // The page and the tutorial hold the same button: it is the way to the summon list, so the
  // tutorial points there.
  tutorial.m_Guide_SummonBtn = &manage.object();
  page.m_ManageTypeLabel = &Widget<UILabel>(Child(manage, "Text", {15, 0, 0}), 120, 30, 6);
  engine::TemplateNode manageIcon = Child(manage, "Icon", {-60, 0, 0});
  Widget<UISprite>(manageIcon, 36, 36, 6);
  // The picture names the mode a tap leads to, not the current one: state 0, the piece icon, shows
  // in the summon list and state 1, the summon icon, in the extraction list.
  page.m_ManageTypeIcon =
      &template_parts::SpriteStates(manageIcon, {"icon_cardpiece", "icon_summon"});
  page.m_SummonCount = &Widget<UILabel>(Child(manage, "SummonCount", {70, 25, 0}), 40, 30, 7);
  // The check has the position that ListBase gives Btn_Batch in both lists, and depth 7 puts it
  // over the button's caption. One check thus serves both lists, and it has to move whenever that
  // button moves.
  page.m_BatchCheck = &Widget<UISprite>(Child(right, "BatchCheck", {150, 320, 0}), 30, 30, 7);

  engine::TemplateNode extraction = Child(right, "Extraction");
  UICardPieceManagementExtractionList& list = extraction.Add<UICardPieceManagementExtractionList>();
  ListBase(extraction, list, page);
  // Five cells of 130 with rows 120 wide take 4 * 130 + 120 = 640, exactly the width of the view.
  // A wider row or a sixth column would be cut off.
  ScrollParts rows = ScrollList(extraction, {0, -30, 0}, 640, 600, 130, 160, 5);
  list.m_Scrollview = &rows.drag;
  engine::GameObject* pieceParent = nullptr;
  BuildExtractionRow(rows.row, pieceParent);
  list.m_RowCardPieceParent = pieceParent;
  list.m_PackageSell = &BuildPackageSell(extraction, list);
  page.m_ExtractionList = &list;

  engine::TemplateNode summon = Child(right, "Summon");
  UICardPieceManagementSummonList& summonList = summon.Add<UICardPieceManagementSummonList>();
  ListBase(summon, summonList, page);
  // Here a single column fills the view, with a 620 by 120 row in each 640 by 130 cell.
  ScrollParts summonRows = ScrollList(summon, {0, -30, 0}, 640, 600, 640, 130, 1);
  summonList.m_Scrollview = &summonRows.drag;
  engine::GameObject* cardParent = nullptr;
  BuildSummonRow(summonRows.row, cardParent);
  summonList.m_RowCardParent = cardParent;
  page.m_SummonList = &summonList;

  // The slot-choice cover.
  page.m_UIChangeCover = &UIChangeCover::BuildTemplate(root);
}

}  // namespace

void RegisterPAGE_CardPieceManagementTemplate() {
  // The page can be opened by name only after this has run. The path is made from the same
  // constant as the root's name.
  engine::TemplateRegistry::Register(
      engine::PrefabPath("PAGE", PAGE_CardPieceManagement::kPageName), BuildPage);
}
