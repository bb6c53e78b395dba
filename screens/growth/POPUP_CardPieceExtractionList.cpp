/*
 * Shows the extractable cards one grade at a time, with grade tabs, arrows and a line on what the
 * grade takes. RearrangeCardList regroups the player data by the cards' own grades and sets the
 * highest and the current grade; RefreshList then draws from these groups, so it has to run
 * second. The list callbacks read the groups again whenever rows are filled. Tabs and arrows only
 * change the current grade and call RefreshList. The refreshing popup shares all of this and the
 * layout, but starts the regrouping itself.
 */
#include "screens/growth/POPUP_CardPieceExtractionList.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/GlobalData.h"
#include "base/UIColor.h"
#include "data/CardInfoManager.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "kvl/data/EnumNames.h"
#include "kvl/data/Format.h"
#include "player/PlayerCardData.h"
#include "player/PlayerCollectionData.h"
#include "screens/growth/GrowthTemplateParts.h"
#include "screens/growth/POPUP_CardPieceExtractionAuto.h"
#include "ui/PopupManager.h"
#include "ui/PrefabManager.h"
#include "ui/ScreensPort.h"
#include "ui/SoundPort.h"
#include "ui/SpriteStates.h"
#include "ui/Tooltip_Card.h"
#include "ui/Tooltip_CardPiece.h"

// ---- the rows

void UIPopupCardPieceExtractionListCardContent::Init() {
  // Looks the card up once. When the row has no card object, mCard stays null and Setup fills only
  // the rest of the tile.
  if (mCard || m_CardParent->transform().childCount() == 0) return;
  mCard = m_CardParent->transform().GetChild(0)->gameObject().GetComponent<UI_CardMiddle>();
}

// Rows are filled again with other cards, so every part is set both ways: the highlight and the
// collection mark are switched off explicitly, or they would remain from the card shown before.
void UIPopupCardPieceExtractionListCardContent::Setup(int32_t card_idn, bool highlight) {
  mCardIDN = card_idn;
  if (mCard) {
    mCard->SetAlpha(1.0f);
    mCard->Setup(card_idn);
    // A card neither owned nor ever made shows greyed.
    mCard->SetDisable(!PlayerCardData::Instance().IsMakedRecordCard(card_idn));
  }
  const CardInfo* row = CardInfoManager::Instance().GetInfoByIntKey(card_idn);
  // The highlight takes its colour from the card's row, so an unknown card gets none. The alpha is
  // set after the colour and decides whether the highlight is seen.
  if (highlight && row != nullptr) {
    m_Highlight->set_color(UIColor::GetCardGradeColor(row->Grade));
    m_Highlight->set_alpha(1.0f);
  } else {
    m_Highlight->set_alpha(0.0f);
  }
  if (m_Collider) {
    if (auto* collider = m_Collider->gameObject().GetComponent<engine::BoxCollider>())
      collider->set_enabled(true);
  }
  if (m_CollectionIcon) {
    const bool needed = PlayerCollectionData::Instance().IsNeedToGetForComplete(
        CollectionInfo::eCollectType::Card, card_idn);
    // Alpha and collider change together: a mark that is only invisible would still take taps
    // meant for the tile.
    m_CollectionIcon->set_alpha(needed ? 1.0f : 0.0f);
    if (auto* collider = m_CollectionIcon->gameObject().GetComponent<engine::BoxCollider>())
      collider->set_enabled(needed);
  }
}

// The click is heard even when the tile holds no valid card; only the detail needs an id above
// zero.
void UIPopupCardPieceExtractionListCardContent::OnClick() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (mCardIDN > 0) ScreensPort::Get().OpenCardBookDetail(mCardIDN, true);
}

void UIPopupCardPieceExtractionListCardContent::OnClickedCollectionIcon() {
  if (mCardIDN > 0)
    PlayerCollectionData::ShowTooltipCollectionNamesToColmplete(CollectionInfo::eCollectType::Card,
                                                                mCardIDN);
}

// Frame index 1 is the lit tab and 0 the unlit one, in the order in which BuildList names the two
// sprites. Grade 3 while chosen uses icon_class_3_on, otherwise icon_class_3_off.
void UIPopupCardPieceExtractionListGradeButton::Setup(int32_t grade, bool on,
                                                      std::function<void(int32_t)> clicked) {
  mGrade = grade;
  mClicked = std::move(clicked);
  m_Frame->set_activeIndex(on ? 1 : 0);
  m_GradeSprite->set_spriteName(KVL::Format("icon_class_{0}_{1}", grade, on ? "on" : "off"));
}

void UIPopupCardPieceExtractionListGradeButton::OnClick() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (mClicked) mClicked(mGrade);
}

// ---- the popup

void POPUP_CardPieceExtractionList::OpenPopup(delegatePopupCallback closed) {
  // The record carries the popup's name and the callback to the manager, which takes ownership of
  // it. Without a manager nothing is opened.
  auto record = std::make_unique<PopupProperty>();
  record->m_PopupName = kPopupName;
  record->m_Callback = std::move(closed);
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(record));
}

void POPUP_CardPieceExtractionList::SetupLists() {
  // The callbacks are kept by the lists, so they hold a checked reference and do nothing once the
  // popup is gone.
  engine::Ref<POPUP_CardPieceExtractionList> self(this);
  m_CardList->Init(
      0,
      [](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* tile = row->ItemComponent<UIPopupCardPieceExtractionListCardContent>())
            tile->Init();
        }
      },
      [](UIDraggablePanel2::Rows) {},
      [self](UIDraggablePanel2::Rows rows) {
        if (!self) return;
        const CS_CardPieceExtractionGuaranteeInfo* group = self->Shown();
        for (DP2ListItemBase* row : rows) {
          // Rows that are up to date are skipped, as are those without a card in the current
          // group. After a change from three cards to one, a row with index 2 would otherwise read
          // past the end of the card list. Skipped rows keep their NeedRefresh mark.
          if (!row->NeedRefresh || group == nullptr || row->Index() < 0 ||
              static_cast<size_t>(row->Index()) >= group->card_piece_idn.size()) {
            continue;
          }
          if (auto* tile = row->ItemComponent<UIPopupCardPieceExtractionListCardContent>()) {
            tile->Setup(group->card_piece_idn[static_cast<size_t>(row->Index())], group->highlight);
          }
          // Named by place, so that a route or a test finds the n-th card.
          if (row->Target) row->Target->set_name("Card_" + std::to_string(row->Index()));
          row->NeedRefresh = false;
        }
      });
  m_GradeList->Init(
      0, [](UIDraggablePanel2::Rows) {}, [](UIDraggablePanel2::Rows) {},
      [self](UIDraggablePanel2::Rows rows) {
        if (!self) return;
        for (DP2ListItemBase* row : rows) {
          // Tabs run from the highest grade down to 1: with a highest grade of 4, index 0 is grade
          // 4 and index 3 is grade 1. Grades without cards get a tab too.
          if (row->Index() < 0 || row->Index() >= self->mConstMaxGrade) continue;
          const int32_t grade = self->mConstMaxGrade - row->Index();
          if (auto* button = row->ItemComponent<UIPopupCardPieceExtractionListGradeButton>()) {
            // Unlike the card rows, a tab is set up without asking NeedRefresh, so its lit state
            // follows the current grade each time it is handed in.
            button->Setup(grade, grade == self->mCurrentGrade, [self](int32_t g) {
              if (self) self->OnGradeButtonClicked(g);
            });
          }
          row->NeedRefresh = false;
        }
      });
}

void POPUP_CardPieceExtractionList::Init(int addedPanelDepth,
                                         std::unique_ptr<PopupProperty> property) {
  PopupBase::Init(addedPanelDepth, std::move(property));
  // The card is put under the row template before SetupLists, so that it is there when the lists
  // are set up. It is fetched only while none is held; UnInit gives it back and clears the
  // reference.
  if (PrefabManager* prefabs = PrefabManager::Instance()) {
    engine::GameObject* anchor =
        m_CardList->TemplatePrefab.get() != nullptr ? &*m_CardList->TemplatePrefab : nullptr;
    if (anchor != nullptr && anchor->transform().childCount() > 0 && !mTemplateCard) {
      mTemplateCard = prefabs->GetUI<UI_CardMiddle>("UI_CardMiddle",
                                                    &anchor->transform().GetChild(0)->gameObject());
    }
  }
  SetupLists();
  // The plain list is regrouped once; the refreshing one at each begin and reload.
  if (engine::AsComponent<POPUP_CardPieceExtractionAuto>(this) == nullptr) {
    RearrangeCardList(false);
    RefreshList();
  }
}

// Builds one group per card grade, in the order in which the grades first appear. A group's
// highlight comes from the entry that first brings a card of that grade; later entries add cards
// without changing it. The groups hold no cost or fee, so Description has to ask the player data
// for them.
void POPUP_CardPieceExtractionList::RearrangeCardList(bool refreshing) {
  mCardPieceExtractionGuaranteeList.clear();
  for (const CS_CardPieceExtractionGuaranteeInfo& entry :
       PlayerCardData::Instance().GuaranteeList()) {
    for (int32_t idn : entry.card_piece_idn) {
      const CardInfo* row = CardInfoManager::Instance().GetInfoByIntKey(idn);
      // A card without a row has no grade to be filed under and is left out.
      if (row == nullptr) continue;
      auto group = std::find_if(mCardPieceExtractionGuaranteeList.begin(),
                                mCardPieceExtractionGuaranteeList.end(),
                                [&](const auto& g) { return g.grade == row->Grade; });
      if (group == mCardPieceExtractionGuaranteeList.end()) {
        CS_CardPieceExtractionGuaranteeInfo fresh;
        fresh.grade = row->Grade;
        fresh.highlight = refreshing && entry.highlight;
        mCardPieceExtractionGuaranteeList.push_back(fresh);
        // Adding to the vector can move its elements, so the iterator from the search is no longer
        // valid and is taken anew.
        group = mCardPieceExtractionGuaranteeList.end() - 1;
      }
      group->card_piece_idn.push_back(idn);
    }
  }
  // Stays 0 when no known card is listed. There are then no tabs, and on a first fill the current
  // grade is 0 too, which makes the arrows do nothing.
  mConstMaxGrade = 0;
  for (const auto& group : mCardPieceExtractionGuaranteeList)
    mConstMaxGrade = std::max(mConstMaxGrade, group.grade);
  // The refreshing list keeps the player's grade across reloads.
  if (!refreshing || mCurrentGrade == 0) mCurrentGrade = mConstMaxGrade;
  m_GradeList->Refresh(mConstMaxGrade);
  if (refreshing) m_GradeList->ResetPosition();
}

// Null when the current grade has no cards, as with grade 2 in a list of grades 3 and 4. The
// pointer leads into the group vector and holds only until the next RearrangeCardList.
const CS_CardPieceExtractionGuaranteeInfo* POPUP_CardPieceExtractionList::Shown() const {
  for (const auto& group : mCardPieceExtractionGuaranteeList) {
    if (group.grade == mCurrentGrade) return &group;
  }
  return nullptr;
}

std::vector<int32_t> POPUP_CardPieceExtractionList::ShownCards() const {
  const CS_CardPieceExtractionGuaranteeInfo* group = Shown();
  return group != nullptr ? group->card_piece_idn : std::vector<int32_t>{};
}

// Empty for a grade without cards. The refreshing popup overrides this with its own wording.
std::string POPUP_CardPieceExtractionList::Description(
    const CS_CardPieceExtractionGuaranteeInfo* group) const {
  if (group == nullptr || group->card_piece_idn.empty() || mCurrentGrade <= 0) return {};
  // The highest grade has no piece count here: with a highest grade of 4 the text names grade 3.
  if (mCurrentGrade == mConstMaxGrade) {
    return GlobalData::GetLocalizeText("POPUP_CardPieceExtractionList_MaxGrade",
                                       Tooltip_Card::GetCardGrade(mConstMaxGrade - 1, false));
  }
  // The first card of the group stands for the whole grade: its piece value sets the count.
  const CardInfo* reference =
      CardInfoManager::Instance().GetInfoByIntKey(group->card_piece_idn.front());
  const CS_CardPieceExtractionGuaranteeInfo* entry =
      reference != nullptr
          ? PlayerCardData::Instance().GetCardPieceExtractionGuranteeInfo(reference->Grade)
          : nullptr;
  // The entry is looked up only when the reference card was found, so past this line both pointers
  // are valid.
  if (entry == nullptr) return {};
  // A reference card worth nothing gives no count of pieces.
  const int pieces = reference->CPValue > 0 ? entry->need_value / reference->CPValue : 0;
  // A fee below 1 adds no text at all. Otherwise the point type picks the currency's name, and the
  // finished fee text goes into the sentence as its last part.
  const std::string fee = entry->fee < 1
                              ? std::string()
                              : GlobalData::GetLocalizeText(
                                    "POPUP_CardPieceExtractionList_FeeText",
                                    GlobalData::GetLocalizeText(
                                        "COMMON_Point_" + KVL::EnumText::ToString(entry->fee_type)),
                                    entry->fee);
  return GlobalData::GetLocalizeText("POPUP_CardPieceExtractionList_GeneralGrade",
                                     Tooltip_CardPiece::GetCardPieceGrade(mCurrentGrade, false),
                                     pieces, fee);
}

void POPUP_CardPieceExtractionList::RefreshList() {
  const CS_CardPieceExtractionGuaranteeInfo* group = Shown();
  // The row count must match the current group, since the callback fetches each card by its row
  // index. Without a group the list is emptied.
  m_CardList->Refresh(group != nullptr ? static_cast<int>(group->card_piece_idn.size()) : 0);
  m_CardList->ResetPosition();
  m_Description->set_text("");
  m_Description->set_text(Description(group));
  // The number of tabs is unchanged, but they have to be drawn again to move the lit state to the
  // current grade.
  m_GradeList->Refresh(mConstMaxGrade);
}

void POPUP_CardPieceExtractionList::OnGradeButtonClicked(int32_t grade) {
  // A click on the grade already shown keeps the scroll position, which RefreshList would reset.
  if (grade == mCurrentGrade) return;
  mCurrentGrade = grade;
  RefreshList();
}

void POPUP_CardPieceExtractionList::OnLeftClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (mCurrentGrade == 0) return;
  // Left goes up a grade and wraps to 1. The comparison is >= because a reload can leave the
  // current grade above the new highest one: with 4 kept and a new highest of 3, this goes to 1.
  mCurrentGrade = mCurrentGrade >= mConstMaxGrade ? 1 : mCurrentGrade + 1;
  RefreshList();
}

void POPUP_CardPieceExtractionList::OnRightClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (mCurrentGrade == 0) return;
  // Right goes down a grade and wraps to the highest. From a kept grade of 4 above a new highest
  // of 3 it steps to 3, back into the range.
  mCurrentGrade = mCurrentGrade <= 1 ? mConstMaxGrade : mCurrentGrade - 1;
  RefreshList();
}

void POPUP_CardPieceExtractionList::UnInit() {
  PopupBase::UnInit();
  if (PrefabManager* prefabs = PrefabManager::Instance(); prefabs != nullptr && mTemplateCard)
    prefabs->ReleaseUI(mTemplateCard.get());
  // Cleared after the release, so that a later Init fetches a new card instead of relying on one
  // already given back.
  mTemplateCard = nullptr;
  m_CardList->ItemDestroy();
  m_GradeList->ItemDestroy();
}

// ---- the templates

namespace {

using namespace growth_parts;

// Builds the layout common to both popups and returns the popup, so that the caller can add to it.
// P has to offer the list popup's fields and click handlers.
template <class P>
P& BuildList(engine::TemplateBuilder& b, const char* name) {
  auto [popup, frame] = PopupRoot<P>(b, name, 1100, 800);
  ScrollParts grades = ScrollList(frame, {-440, 0, 0}, 160, 600, 150, 80, 1);
  popup.m_GradeList = &grades.drag;
  Collider(Widget<UISprite>(grades.row, 140, 70, 4));
  auto& button = grades.row.template Add<UIPopupCardPieceExtractionListGradeButton>();
  // The order matters: Setup selects by index, 0 for off and 1 for on.
  button.m_Frame =
      &template_parts::SpriteStates(grades.row, {"btn_grade_tab_off", "btn_grade_tab_on"});
  button.m_GradeSprite = &Widget<UISprite>(Child(grades.row, "Grade", {5, 0, 0}), 60, 40, 5);
  ScrollParts cards = ScrollList(frame, {80, -20, 0}, 860, 600, 170, 240, 5);
  popup.m_CardList = &cards.drag;
  auto& tile = cards.row.template Add<UIPopupCardPieceExtractionListCardContent>();
  tile.m_CardParent = &Child(cards.row, "Card").object();
  tile.m_Highlight = &Widget<UISprite>(Child(cards.row, "Highlight"), 160, 230, 3);
  UIWidget& touch = Widget<UIWidget>(cards.row, 160, 230, 2);
  // The collider sits on the same object as the touch widget, because Setup finds it through
  // m_Collider's object.
  Collider(touch);
  tile.m_Collider = &touch;
  // A touch on the tile reaches its OnClick as the touch message.
  engine::TemplateNode collection = ClickButton(cards.row, "Btn_Collection", {60, 95, 0}, 30, 30,
                                                40, tile, "OnClickedCollectionIcon");
  // The mark is the button's own sprite, so Setup can hide it and switch off its collider on one
  // object.
  tile.m_CollectionIcon = collection.object().template GetComponent<UISprite>();
  popup.m_Description = &Widget<UILabel>(Child(frame, "Description", {80, 330, 0}), 800, 50, 4);
  ClickButton(frame, "Btn_Left", {-500, 330, 0}, 60, 60, 5, popup, "OnLeftClicked");
  ClickButton(frame, "Btn_Right", {-380, 330, 0}, 60, 60, 5, popup, "OnRightClicked");
  engine::TemplateNode close =
      ClickButton(frame, "Btn_Close", {520, 370, 0}, 60, 60, 5, popup, "OnCloseClicked");
  popup.m_CloseButton = close.object().template GetComponent<UIButton>();
  return popup;
}

}  // namespace

// Registers a template for each popup under its own name, the name its OpenPopup record asks for.
void RegisterPOPUP_CardPieceExtractionListTemplates() {
  engine::TemplateRegistry::Register(
      engine::PrefabPath("POPUP", POPUP_CardPieceExtractionList::kPopupName),
      [](engine::TemplateBuilder& b) {
        BuildList<POPUP_CardPieceExtractionList>(b, POPUP_CardPieceExtractionList::kPopupName);
      });
  engine::TemplateRegistry::Register(
      engine::PrefabPath("POPUP", POPUP_CardPieceExtractionAuto::kPopupName),
      [](engine::TemplateBuilder& b) {
        // The refreshing popup starts from the same layout and gets its extra controls under a
        // node called Auto. The handlers are bound by name, so renaming one means changing the
        // string here and the ENGINE_METHODS list in its header together.
        auto& popup =
            BuildList<POPUP_CardPieceExtractionAuto>(b, POPUP_CardPieceExtractionAuto::kPopupName);
        engine::TemplateNode frame(popup.gameObject());
        engine::TemplateNode body = Child(frame, "Auto");
        popup.m_CountDown = &Widget<UILabel>(Child(body, "CountDown", {300, -360, 0}), 300, 40, 5);
        ButtonCaption(ClickButton(body, "Btn_Change", {-200, -360, 0}, 200, 60, 5, popup,
                                  "OnCardGuaranteeChangeClicked"),
                      180, 6, "POPUP_CardPieceExtractionList_Change");
        ButtonCaption(
            ClickButton(body, "Btn_Detail", {0, -360, 0}, 160, 60, 5, popup, "OnShowListClicked"),
            150, 6, "POPUP_CardPieceExtractionList_Detail");
        ClickButton(body, "Btn_Help", {480, 300, 0}, 50, 50, 5, popup, "OnHelpTooltipClicked");
      });
}
