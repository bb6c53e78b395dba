// The duel page's template: the three opponents, the deck, the top information, the rewards and
// the buttons.
#include <string>

#include "engine/assets/TemplateRegistry.h"
#include "screens/pvp/Dialogue_Duel.h"
#include "screens/pvp/PAGE_Duel.h"
#include "screens/pvp/PvpTemplateParts.h"

namespace {

using namespace pvp_parts;

// Builds one opponent slot and returns its component, so the caller can keep the pointer. The
// index counts from zero while the node name counts from one: index 1 gives "OtherUser_2" at x =
// -300 + 300 * 1 = 0, the middle of the row.
UIDuel_OtherUser& OtherUserSlot(const engine::TemplateNode& root, int index, PAGE_Duel& page) {
  engine::TemplateNode node =
      Child(root, "OtherUser_" + std::to_string(index + 1), {-300.0f + 300.0f * index, 100, 0});
  UIDuel_OtherUser& slot = node.Add<UIDuel_OtherUser>();
  slot.m_Root = &Widget<UIWidget>(node, 280, 360, 2);
  engine::TemplateNode face = Child(node, "Face", {0, 60, 0});
  Collider(Widget<UIWidget>(face, 160, 160, 3));
  // The handler is given as text, so the compiler does not tie it to the method. Renaming
  // OnFaceClicked means changing this string too, and the same goes for the other handler names in
  // this template.
  EventDelegate::Add(face.Add<UIButton>().onClick, EventDelegate(&slot, "OnFaceClicked"));
  slot.m_CardParent = &Child(face, "Card").object();
  // Depth 30 stands far above the 2 to 5 used by the slot's other widgets, so within the same
  // panel this picture is drawn over them.
  slot.m_RandomCard = &Sprite(face, "Random", {}, 160, 160, 30, "img_duel_random");
  slot.m_CardsInfoAnchor = &Child(node, "CardsAnchor", {0, -200, 0}).object().transform();
  slot.m_Name = &Label(node, "Name", {0, -40, 0}, 260, 30, 5);
  slot.m_Rank = &Label(node, "Rank", {0, -75, 0}, 260, 30, 5);
  slot.m_Power = &Label(node, "Power", {0, -110, 0}, 260, 30, 5);
  // The node has to stay a direct child of the slot under exactly this name, because BuildDuel
  // looks it up with Find("Btn_Start").
  ClickButton(node, "Btn_Start", {0, -160, 0}, 200, 60, 4, slot, "OnStartClicked");
  (void)page;
  return slot;
}

// Builds the page from the root down: each part's component is added to its node first, then its
// fields are pointed at the child widgets as these are made. The page component is created early
// because the buttons below take it as the target of their clicks.
void BuildDuel(engine::TemplateBuilder& b) {
  engine::TemplateNode root = b.Root(PAGE_Duel::kPageName).Layer(kUILayer);
  root.Add<UIPanel>().set_depth(kPageDepth);
  PAGE_Duel& page = root.Add<PAGE_Duel>();
  // The same constant names the root node, this field and the registered prefab path, which keeps
  // the three in step.
  page.m_PageName = PAGE_Duel::kPageName;
  engine::TemplateNode rank = Child(root, "Rank", {-450, 380, 0});
  page.m_Ranking = &Label(rank, "Ranking", {0, 0, 0}, 240, 40, 4);
  page.m_RankPercent = &Label(rank, "Percent", {0, -40, 0}, 240, 30, 4);
  page.m_Guide_Rank = &rank.object();
  ClickButton(rank, "Btn_DailyReward", {170, 0, 0}, 80, 60, 4, page, "OnDailyRewardClicked");
  engine::TemplateNode reward = Child(root, "RewardTime", {0, 380, 0});
  page.m_RewardGauge = &Bar(reward, "Gauge", {}, 400, 24, 3);
  page.m_RewardTime = &Label(reward, "Text", {}, 400, 24, 6);
  // ClickButton returns the button's node, so the field receives the whole button object and not
  // just one of its widgets.
  page.m_Guide_History =
      &ClickButton(root, "Btn_History", {450, 380, 0}, 140, 60, 4, page, "OnHistoryClicked")
           .object();
  page.m_Version2Tip =
      &ClickButton(root, "Btn_Tip", {600, 380, 0}, 60, 60, 4, page, "OnTipClicked").object();
  page.m_StatusText = &Label(root, "Status", {0, 150, 0}, 600, 40, 6);
  // The order of this list is the link between position and name: entry i is the node "OtherUser_"
  // plus i + 1. The three lines below index into the list, so they can only run after the loop has
  // filled it.
  for (int i = 0; i < 3; ++i) page.m_OtherUsers.emplace_back(&OtherUserSlot(root, i, page));
  page.m_Guide_Slot2 = &page.m_OtherUsers[1]->gameObject();
  page.m_Guide_Slot3 = &page.m_OtherUsers[2]->gameObject();
  // The result of Find is dereferenced at once, so the first slot must already hold its Btn_Start
  // child here.
  page.m_Guide_Start = &page.m_OtherUsers[0]->transform().Find("Btn_Start")->gameObject();

  // The opponent's cards over the page.
  engine::TemplateNode info = Child(root, "OtherUserCards");
  UIDuel_OtherUserCardsInfo& cards = info.Add<UIDuel_OtherUserCardsInfo>();
  UIPanel& panel = info.Add<UIPanel>();
  // The card view has a panel of its own, with an overlay depth, so it is layered as one piece
  // against the page's panel instead of mixing with the page's widgets.
  panel.set_depth(PageOverlayDepth(3));
  cards.m_Panel = &panel;
  engine::TemplateNode closer = Child(info, "Background");
  // This collider spans 1440 by 960 around the centre and turns a tap there into Close. Its depth
  // of 1 keeps it behind the frame, which starts at 2.
  Collider(Widget<UISprite>(closer, 1440, 960, 1));
  EventDelegate::Add(closer.Add<UIButton>().onClick, EventDelegate(&cards, "Close"));
  engine::TemplateNode frame = Child(info, "Frame");
  cards.m_Frame = &Widget<UISprite>(frame, 528, 200, 2);
  cards.m_NameBackground = &Sprite(frame, "NameBackground", {0, 70, 0}, 300, 40, 3);
  engine::TemplateNode names = Child(frame, "Names", {0, 70, 0});
  cards.m_NameTable = &Table(names);
  // The digits in front of the names fix the reading order wherever the table sorts its children
  // by name: level first, then nickname. The reward row further down is named in the same way.
  cards.m_LevelText = &Label(names, "1_Level", {}, 100, 30, 4);
  cards.m_Name = &Label(names, "2_Name", {}, 240, 30, 4);
  engine::TemplateNode grid = Child(frame, "Grid", {0, -20, 0});
  UIGrid& layout = grid.Add<UIGrid>();
  layout.cellWidth = 100;
  layout.cellHeight = 100;
  cards.m_Grid = &layout;
  page.m_OtherUserCardsInfo = &cards;

  // The decks: the general deck (version 1) and the duel deck (version 2).
  engine::TemplateNode general = Child(root, "DeckGeneral", {0, -260, 0});
  // Both decks are built at the same position and with the same 600 by 200 size, so they would
  // cover each other if shown together. The page holds a pointer to each.
  UICardDeckGeneral& generalDeck = general.Add<UICardDeckGeneral>();
  generalDeck.m_Root = &Widget<UIWidget>(general, 600, 200, 2);
  generalDeck.m_DeckNameText = &Label(general, "DeckName", {0, 100, 0}, 300, 32, 5);
  generalDeck.m_FightingPower = &Label(general, "FightingPower", {200, 100, 0}, 200, 32, 5);
  for (int i = 0; i < 3; ++i) {
    engine::TemplateNode slot =
        Child(general, "Slot_" + std::to_string(i + 1), {-190.0f + 190.0f * i, 0, 0});
    // Slots are added from left to right, at x = -190, 0 and 190. With cards 170 wide this leaves
    // a gap of 20, and the list index equals the slot's place in the row.
    generalDeck.m_DeckCards.emplace_back(&CardSlot(slot, 170, 170, 4));
  }
  ClickButton(general, "Btn_PrevDeck", {-330, 0, 0}, 50, 80, 4, generalDeck, "OnPrevDeckClicked");
  ClickButton(general, "Btn_NextDeck", {330, 0, 0}, 50, 80, 4, generalDeck, "OnNextDeckClicked");
  page.m_DeckGeneral = &generalDeck;
  engine::TemplateNode duel = Child(root, "DeckDuel", {0, -260, 0});
  UIPageDuelDeck& duelDeck = duel.Add<UIPageDuelDeck>();
  duelDeck.m_Root = &Widget<UIWidget>(duel, 600, 200, 2);
  duelDeck.m_DeckType = &Label(duel, "DeckType", {-200, 100, 0}, 200, 32, 5);
  duelDeck.m_FightingPower = &Label(duel, "FightingPower", {200, 100, 0}, 200, 32, 5);
  engine::TemplateNode types = Child(duel, "Types", {0, 130, 0});
  duelDeck.m_ButtonTable = &Table(types);
  // The order here decides the order in m_TypeButtons: attack at index 0, defense at index 1.
  for (eDuelDeckType type : {eDuelDeckType::Attack, eDuelDeckType::Defense}) {
    engine::TemplateNode button =
        Child(types, type == eDuelDeckType::Attack ? "1_Attack" : "2_Defense");
    Collider(Widget<UISprite>(button, 140, 44, 4));
    UIPageDuelDeckTypeButton& typeButton = button.Add<UIPageDuelDeckTypeButton>();
    typeButton.m_DuelType = type;
    UISpriteMulti& states = button.Add<UISpriteMulti>();
    states.m_UseWidgetDimension = true;
    // The position in this list is the state number: 0 is the unselected tab and 1 the selected
    // one. Swapping the entries would swap the two looks.
    states.m_SpriteDataList = {{"btn_tab_off"}, {"btn_tab_on"}};
    typeButton.m_Button = &states;
    typeButton.m_Name = &Label(button, "Name", {}, 130, 30, 5);
    // The click goes to the type button itself, which carries its own deck type, so both tabs can
    // share one handler name.
    EventDelegate::Add(button.Add<UIButton>().onClick, EventDelegate(&typeButton, "OnClicked"));
    duelDeck.m_TypeButtons.emplace_back(&typeButton);
  }
  engine::TemplateNode list = Child(duel, "Cards");
  ListParts parts = List(list, 600, 170, 190, 170, true, 1, kPageListDepth);
  // The card slot is built inside the row that List hands back, not beside it in the list node, so
  // it belongs to the list's row.
  CardSlot(parts.row, 170, 170, 4);
  duelDeck.m_CardList = &parts.list;
  ClickButton(duel, "Btn_ClearDeck", {330, 100, 0}, 120, 44, 4, duelDeck, "OnClearDeckClicked");
  page.m_DeckDuel = &duelDeck;
  ClickButton(root, "Btn_KeyCard", {-450, -120, 0}, 140, 44, 4, page, "OnChangeKeyCardClicked");

  // The challenge button with its wait, free count and reset price.
  engine::TemplateNode challenge =
      ClickButton(root, "Btn_Challenge", {500, -320, 0}, 300, 90, 4, page, "OnChallengeClicked");
  page.m_ChallengeButtonText = &Label(challenge, "Text", {0, 10, 0}, 280, 36, 5);
  page.m_ChallengeIcons =
      &Sprite(challenge, "Icons", {-120, 10, 0}, 40, 40, 5, "icon_duel_challenge");
  page.m_ChallengePriceIcon = &Icon(challenge, "PriceIcon", {-40, -28, 0}, 30, 5);
  page.m_ResetPrice = &Label(challenge, "Price", {30, -28, 0}, 120, 28, 6);
  engine::TemplateNode wait = Child(root, "WaitTime", {500, -250, 0});
  // The label is added before LocalizeText on the same object. The page keeps only the
  // LocalizeText, and the displayed text is reached from there through GetComponent<UILabel>.
  Widget<UILabel>(wait, 400, 30, 5);
  page.m_ChallengeWaitTime = &wait.Add<LocalizeText>();

  engine::TemplateNode top = Child(root, "TopInfo", {0, 100, 0});
  UIDuelTopInfo& topInfo = top.Add<UIDuelTopInfo>();
  // This block shares its centre and its height of 360 with the middle opponent slot, so the two
  // occupy the same area of the page.
  topInfo.m_Root = &Widget<UIWidget>(top, 500, 360, 3);
  engine::TemplateNode congratulation = Child(top, "Congratulation", {0, 80, 0});
  Widget<UITexture>(congratulation, 400, 160, 3);
  topInfo.m_Congratulation = &congratulation.Add<WQYarrow_ImageLoader>();
  // Only the path is stored here; nothing in this template starts the loading of the picture.
  topInfo.m_CongratulationAsset = "UI/Duel/TopInfo";
  engine::TemplateNode keep = Child(top, "KeepTime", {0, -20, 0});
  Collider(Widget<UILabel>(keep, 400, 30, 5));
  EventDelegate::Add(keep.Add<UIButton>().onClick, EventDelegate(&topInfo, "OnKeepTimeClicked"));
  // The label was created inside the Collider call above without being kept, so it is fetched back
  // from the object. This has to come after that call.
  topInfo.m_KeepTime = keep.object().GetComponent<UILabel>();
  topInfo.m_WinCount = &Label(top, "WinCount", {0, -60, 0}, 400, 30, 5);
  engine::TemplateNode rewards = Child(top, "Rewards", {0, -110, 0});
  topInfo.m_RewardTable = &Table(rewards);
  topInfo.m_RewardIcon = &Icon(rewards, "1_Icon", {}, 40, 5);
  topInfo.m_RewardValue = &Label(rewards, "2_Value", {}, 120, 30, 6);
  // The field is the sprite on the button's own object, so switching that object off removes the
  // picture and the click together.
  topInfo.m_MoreRewards =
      ClickButton(rewards, "3_More", {}, 40, 40, 6, topInfo, "OnMoreRewardsClicked")
          .Get<UISprite>();
  ClickButton(top, "Btn_Tip", {220, 150, 0}, 50, 50, 5, topInfo, "OnTipClicked");
  page.m_TopInfo = &topInfo;
  Dialogue_Duel& dialogue = root.Add<Dialogue_Duel>();
  // The dialogue sits on the same root object as the page, and each gets a pointer to the other.
  // Both links are needed: the dialogue works on the page, and the page is the way to reach the
  // dialogue.
  dialogue.set_Page(&page);
  page.m_Dialogue = &dialogue;
}

}  // namespace

// Hands the registry the function BuildDuel under the page's prefab path without building anything
// itself. The registration has to happen before the page is first loaded by that path.
void RegisterPAGE_DuelTemplate() {
  engine::TemplateRegistry::Register(engine::PrefabPath("PAGE", PAGE_Duel::kPageName), BuildDuel);
}
