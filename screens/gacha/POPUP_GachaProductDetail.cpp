/*
 * Shows the cards a gacha can give as a sortable, filterable grid, with tags, rate-ups and a line
 * of descriptions that take turns. Open packs the data into a property record; PostInit turns it
 * into one entry per card and sets up the widgets, and Begin fills the list. A change of order,
 * direction or filter goes through Refresh, which arranges the entries again before the list
 * redraws its recycled rows. The player's choices are read from a shared memory in PostInit and
 * written back in UnInit, so they last from one opening to the next. The last part builds and
 * registers the popup's template, whose sprite orders and handler names must agree with the code
 * above it.
 */
#include "screens/gacha/POPUP_GachaProductDetail.h"

#include <algorithm>
#include <string>

#include "base/GlobalData.h"
#include "base/UIColor.h"
#include "data/CardFilter.h"
#include "data/CardInfoManager.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/time/Time.h"
#include "kvl/data/EnumNames.h"
#include "kvl/data/Format.h"
#include "screens/cards/POPUP_CardBookDetail.h"
#include "screens/cards/POPUP_CardFilter.h"
#include "screens/gacha/GachaTemplateParts.h"
#include "ui/ComboTemplateParts.h"
#include "ui/PopupManager.h"
#include "ui/PrefabManager.h"
#include "ui/SoundPort.h"
#include "ui/TemplateListParts.h"
#include "ui/TooltipDynamicTextProperty.h"
#include "ui/TooltipManager.h"

namespace {

using Tag = eGachaProductDetailFlagType;

// Finds the entry of the card, else adds one when the card table has it; null otherwise.
CardProductData* FindOrAdd(std::vector<CardProductData>& entries, int idn) {
  for (CardProductData& entry : entries) {
    // m_CardInfo can be read without a check because entries are added only with a card that was
    // found.
    if (entry.m_CardInfo->IDN == idn) return &entry;
  }
  const CardInfo* card = CardInfoManager::Instance().GetInfoByIntKey(idn);
  if (card == nullptr) return nullptr;
  // The returned pointer goes into the vector and holds only until the next entry is added, so
  // callers use it at once and do not keep it.
  CardProductData& added = entries.emplace_back();
  added.m_CardInfo = card;
  return &added;
}

// Turns one reward into entries. A CardGrade reward takes the cards under the manage filter whose
// grade is in values, less the ignored ones: values {4} with ignore {101} adds the grade 4 cards
// except card 101. A CardIDN reward takes values as card numbers and uses neither manage nor
// ignore. Other reward types add nothing.
void AddByType(std::vector<CardProductData>& entries, eREWARD_TYPE type,
               const std::vector<int32_t>& values, eMANAGE_FILTER_FLAG manage,
               const std::vector<int32_t>& ignore) {
  if (type == eREWARD_TYPE::CardGrade) {
    for (const CardInfo* card : CardInfoManager::Instance().GetInfoByManaged(manage)) {
      if (std::find(values.begin(), values.end(), card->Grade) == values.end()) continue;
      if (std::find(ignore.begin(), ignore.end(), card->IDN) != ignore.end()) continue;
      FindOrAdd(entries, card->IDN);
    }
  } else if (type == eREWARD_TYPE::CardIDN) {
    for (int32_t idn : values) FindOrAdd(entries, idn);
  }
}

template <class T>
bool Contains(const std::vector<T>& list, const T& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// Orders by tag, then by the chosen field, then by grade and card number. The descending flag acts
// on the chosen field alone. Each step decides only when its two values differ, which keeps the
// comparison consistent, as std::stable_sort requires.
void Sort(std::vector<CardProductData>& list, eCardListOrderBy order, bool descending) {
  std::stable_sort(list.begin(), list.end(),
                   [order, descending](const CardProductData& a, const CardProductData& b) {
                     // The higher tag value comes first in both directions, so turning the order
                     // round does not move tagged cards to the end.
                     if (a.m_CardTagType != b.m_CardTagType)
                       return a.m_CardTagType > b.m_CardTagType;
                     const CardInfo& x = *a.m_CardInfo;
                     const CardInfo& y = *b.m_CardInfo;
                     switch (order) {
                       case eCardListOrderBy::RaceType:
                         if (x.RaceType != y.RaceType)
                           return descending ? x.RaceType > y.RaceType : x.RaceType < y.RaceType;
                         break;
                       case eCardListOrderBy::CardType:
                         if (x.CardTypeID != y.CardTypeID)
                           return descending ? x.CardTypeID > y.CardTypeID
                                             : x.CardTypeID < y.CardTypeID;
                         break;
                       case eCardListOrderBy::Grade:
                         if (x.Grade != y.Grade)
                           return descending ? x.Grade > y.Grade : x.Grade < y.Grade;
                         // Grade has been compared already, so the card number decides here,
                         // highest first.
                         return x.IDN > y.IDN;
                     }
                     // Ties fall back to the highest grade, then the highest number, whatever the
                     // direction: in ascending race order, two cards of one race still show grade
                     // 5 before grade 4.
                     if (x.Grade != y.Grade) return x.Grade > y.Grade;
                     return x.IDN > y.IDN;
                   });
}

}  // namespace

// ---- the row

void UIPopupGachaProductDetailContent::Init() {
  // A row that already holds a card view keeps it; taking another would lose the first without
  // releasing it. Setup accepts a row that got no view.
  if (mCard) return;
  if (PrefabManager* prefabs = PrefabManager::Instance())
    mCard = prefabs->GetUI<UI_CardMiddle>("UI_CardMiddle", m_CardParent.get());
}

void UIPopupGachaProductDetailContent::UnInit() {
  if (mCard) {
    // Hands the view back to the PrefabManager it came from. Clearing the pointer afterwards lets
    // a later Init take a new one.
    if (PrefabManager* prefabs = PrefabManager::Instance()) prefabs->ReleaseUI(mCard.get());
  }
  mCard = nullptr;
  mCardInfo = nullptr;
}

int32_t UIPopupGachaProductDetailContent::CardIDN() const {
  // Zero stands for a row that has no card.
  return mCardInfo != nullptr ? mCardInfo->IDN : 0;
}

// Rows are recycled, so each part is set in both cases: whatever one card turns on, the next
// card's Setup has to turn off.
void UIPopupGachaProductDetailContent::Setup(const CardInfo* card_info,
                                             eGachaProductDetailFlagType tag, float up_value,
                                             bool is_disable) {
  mCardInfo = card_info;
  if (mCard) mCard->Setup(card_info);
  const bool tagged = tag != Tag::None;
  m_TagSprite->gameObject().SetActive(tagged);
  m_TagName->gameObject().SetActive(tagged);
  if (tagged) {
    // The tag's number is the sprite index, so the sprite list in the template has to follow the
    // order of the enum.
    m_TagSprite->set_activeIndex(static_cast<int>(tag));
    // The string key ends in the tag's enum text, so a new tag needs a string of its own as well
    // as a sprite.
    m_TagName->set_text(GlobalData::GetLocalizeText(
        KVL::Format("POPUP_GachaProductDetail_{0}", KVL::EnumText::ToString(tag))));
    // White stays for a tag that has no case below.
    engine::Color outline = engine::Color::white;
    switch (tag) {
      case Tag::EVENT:
        outline = EventColor;
        break;
      case Tag::HOT:
        outline = HotColor;
        break;
      case Tag::NEW:
        outline = NewColor;
        break;
      case Tag::BEST:
        outline = BestColor;
        break;
      default:
        break;
    }
    m_TagName->set_effectColor(outline);
  }
  // Zero or less counts as no rate-up: the text is emptied, the animations stop and their widgets
  // are hidden.
  if (up_value > 0.0f) {
    m_RateUpText->set_text(KVL::Format("{0}%", up_value));
    m_RateUpSprite->gameObject().SetActive(true);
    // A recycled row may have hidden them for a card without a rate-up.
    for (const auto& widget : m_RateUpAniWidgets) {
      if (widget) widget->gameObject().SetActive(true);
    }
    // Widgets are shown before their animations play, and in the other branch the animations stop
    // before the widgets are hidden, so none is started on a hidden widget.
    for (const auto& anim : m_RateUpAnis) {
      if (anim) anim->Play("Play");
    }
  } else {
    m_RateUpText->set_text("");
    m_RateUpSprite->gameObject().SetActive(false);
    for (const auto& anim : m_RateUpAnis) {
      if (anim) anim->StopAll();
    }
    for (const auto& widget : m_RateUpAniWidgets) {
      if (widget) widget->gameObject().SetActive(false);
    }
  }
  // Copied after both branches, so the animated label matches the plain one, the empty text
  // included.
  m_RateUpAniText->set_text(m_RateUpText->text());
  m_Disable->gameObject().SetActive(is_disable);
}

// The template binds this method by its name as a string, so renaming it means changing that
// string too. A row without a card plays the sound and opens nothing.
void UIPopupGachaProductDetailContent::OnCardClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  if (mCardInfo != nullptr) POPUP_CardBookDetail::OpenPopup(mCardInfo->IDN, true, nullptr, nullptr);
}

// ---- the popup

CPopupGachaInformationMemory& POPUP_GachaProductDetail::InformationMemory() {
  // One object for the whole program, made on first use. It is shared by each opening of this
  // popup and is lost when the program ends.
  static CPopupGachaInformationMemory memory;
  return memory;
}

// The record keeps its own copy of the detail data, so the caller's may go away while the popup is
// open. Without a PopupManager nothing opens, and the record is dropped with its callback not run
// here.
void POPUP_GachaProductDetail::Open(std::string title, std::string description,
                                    std::string chance_tooltip,
                                    const CS_GachaProductDetailData& detail_data,
                                    delegatePopupCallback close_callback) {
  auto record = std::make_unique<PopupGachaProductProperty>();
  record->m_PopupName = kPopupName;
  record->m_Callback = std::move(close_callback);
  record->m_Title = std::move(title);
  record->m_Description = std::move(description);
  record->m_ChanceTooltip = std::move(chance_tooltip);
  record->m_GachaProductDetailData = detail_data;
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(record));
}

// Collects the cards in four passes: rewards, managed rewards, flags, rate-ups. FindOrAdd keeps
// one entry per card, so a card 101 that is a reward, is flagged HOT and has a rate-up of 2 ends
// as one entry with both marks. A number missing from the card table is skipped.
std::vector<CardProductData> POPUP_GachaProductDetail::BuildEntries(
    const CS_GachaProductDetailData& detail) {
  std::vector<CardProductData> entries;
  // The lists are optional, and a missing one is read as empty. value_or returns a temporary
  // vector, which the range-based for keeps alive for the whole loop.
  for (const auto& reward :
       detail.reward_list.value_or(std::vector<CS_GachaProductDetailRewardData>{})) {
    AddByType(entries, reward.reward_type, reward.value_list, eMANAGE_FILTER_FLAG::None, {});
  }
  for (const auto& managed :
       detail.managed_reward_list.value_or(std::vector<CS_GachaProductDetailRewardManageData>{})) {
    AddByType(entries, managed.reward_type, {managed.value}, managed.manage_filter,
              managed.ignore_idn_list.value_or(std::vector<int32_t>{}));
  }
  for (const auto& flag : detail.flag_list.value_or(std::vector<CS_GachaProductDetailFlagData>{})) {
    // A flag can bring in a card that no reward named. If two flags name the same card, the later
    // one stays.
    for (int32_t idn : flag.value_list) {
      if (CardProductData* entry = FindOrAdd(entries, idn)) entry->m_CardTagType = flag.flag;
    }
  }
  for (const auto& up :
       detail.rate_up_list.value_or(std::vector<CS_GachaProductDetailRateUpData>{})) {
    // A rate-up is shown on a single card, so rate-ups for other reward types are passed over.
    if (up.reward_type != eREWARD_TYPE::CardIDN) continue;
    if (CardProductData* entry = FindOrAdd(entries, up.value)) entry->m_UpValue = up.up_value;
  }
  return entries;
}

// Filters without removing: cards that fail the filter follow the passing ones and are marked
// disabled, so the result is as long as entries. It works on copies, and the entries passed in
// stay as they are.
std::vector<CardProductData> POPUP_GachaProductDetail::Arrange(
    const std::vector<CardProductData>& entries, eCardListOrderBy order, bool descending,
    int32_t grade, int32_t race, int32_t type) {
  std::vector<CardProductData> shown;
  std::vector<CardProductData> others;
  const std::vector<int> grades = CardFilter::GetGradeListFromFilter(grade);
  const std::vector<eCARD_TYPE> types = CardFilter::GetTypeListFromFilter(type);
  const std::vector<eCARD_RACE_TYPE> races = CardFilter::GetRaceTypeListFromFilter(race);
  for (const CardProductData& entry : entries) {
    const CardInfo& card = *entry.m_CardInfo;
    // A card has to pass all three tests. The values 255 for grade, 31 for type and 127 for race
    // each let every card through their test without looking at the list.
    const bool in = (grade == 255 || Contains(grades, card.Grade)) &&
                    (type == 31 || Contains(types, card.GetMainCardType())) &&
                    (race == 127 || Contains(races, card.RaceType));
    (in ? shown : others).push_back(entry);
  }
  // The groups are sorted apart, because in one sort a tagged card that fails the filter would
  // rise above untagged cards that pass.
  Sort(shown, order, descending);
  Sort(others, order, descending);
  for (CardProductData& entry : shown) entry.m_IsDisable = false;
  for (CardProductData& entry : others) entry.m_IsDisable = true;
  shown.insert(shown.end(), others.begin(), others.end());
  return shown;
}

void POPUP_GachaProductDetail::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  PopupBase::Init(addedPanelDepth, std::move(property));
}

// Prepares everything that does not depend on the list being filled; the rows follow in Begin. If
// the record is not of this popup's type, the method leaves before touching any widget.
void POPUP_GachaProductDetail::PostInit() {
  PopupBase::PostInit();
  const auto* prop = PropertyAs<PopupGachaProductProperty>();
  if (prop == nullptr) return;
  m_ChanceTooltipButton->gameObject().SetActive(!prop->m_ChanceTooltip.empty());
  mEntries = BuildEntries(prop->m_GachaProductDetailData);
  // The remembered choices are read first, because the combo box, the direction icon and the
  // filter label below start from them.
  const CPopupGachaInformationMemory& memory = InformationMemory();
  mCardListOrderBy = memory.CardListOrderBy;
  mFilterGrade = memory.FilterGrade;
  mFilterRace = memory.FilterRace;
  mFilterType = memory.FilterType;
  mIsDescending = memory.IsDescending;

  // Keys and titles pair up by position, and OnOrderChanged casts the key to eCardListOrderBy.
  // Adding an order therefore takes a key, a title, a case in Sort and one more item in the
  // template.
  static const std::vector<int> keys = {0, 1, 2};
  static const std::vector<std::string> titleKeys = {"POPUP_GachaProductDetail_OrderByGrade",
                                                     "POPUP_GachaProductDetail_OrderByRaceType",
                                                     "POPUP_GachaProductDetail_OrderByCardType"};
  std::vector<std::string> titles;
  for (const std::string& key : titleKeys) titles.push_back(GlobalData::GetLocalizeText(key));
  // The callbacks hold this reference and test it before use, so a call that comes after the popup
  // is gone does nothing.
  engine::Ref<POPUP_GachaProductDetail> self(this);
  m_OrderCombo->set_TopItemSound("UI_Button_A");
  m_OrderCombo->set_ItemSound("UI_Button_A");
  m_OrderCombo->Init(
      static_cast<int>(mCardListOrderBy), &keys, &titles, nullptr,
      [self](int key, bool /*forced*/) {
        if (self) self->OnOrderChanged(key);
      },
      nullptr);

  m_Title->set_text(prop->m_Title);
  // The three callbacks follow a row's life: the first lets it take its card view, the second
  // gives the view back, and the third fills it from mShowList.
  m_CardList->Init<UIPopupGachaProductDetailContent>(
      0,
      [](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* content = row->ItemComponent<UIPopupGachaProductDetailContent>())
            content->Init();
        }
      },
      [](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* content = row->ItemComponent<UIPopupGachaProductDetailContent>())
            content->UnInit();
        }
      },
      [self](UIDraggablePanel2::Rows rows) {
        if (!self) return;
        for (DP2ListItemBase* row : rows) {
          const int index = row->Index();
          // Rows that need no redraw are skipped, and so are rows whose index lies outside the
          // list. With 5 entries, indexes 0 to 4 are filled.
          if (!row->NeedRefresh || index < 0 || index >= static_cast<int>(self->mShowList.size()))
            continue;
          const CardProductData& entry = self->mShowList[index];
          if (auto* content = row->ItemComponent<UIPopupGachaProductDetailContent>()) {
            content->Setup(entry.m_CardInfo, entry.m_CardTagType, entry.m_UpValue,
                           entry.m_IsDisable);
          }
          // Cleared only once the row has been handled; a row skipped for its index keeps its
          // mark.
          row->NeedRefresh = false;
        }
      });

  const CS_GachaProductDetailData& detail = prop->m_GachaProductDetailData;
  mDescriptions.clear();
  // A description list that is present wins over the single description even when it is empty, and
  // in that case the line stays blank.
  if (detail.description_list) {
    mDescriptions = *detail.description_list;
  } else if (!prop->m_Description.empty()) {
    mDescriptions.push_back(prop->m_Description);
  }
  mDescriptionIndex = 0;
  mDescriptionTime = 0.0f;
  m_Description->set_text(mDescriptions.empty() ? std::string() : mDescriptions.front());
  // With one description or none the time is set to 0, which is what makes LateUpdate leave the
  // text alone.
  mDescriptionLoopTime =
      mDescriptions.size() > 1 ? static_cast<float>(detail.description_loop_time) : 0.0f;
  m_DescendingIcon->set_activeIndex(mIsDescending ? 0 : 1);
  ShowFilterState();
}

void POPUP_GachaProductDetail::Begin() {
  PopupBase::Begin();
  // The first fill of the list; PostInit has built the entries and set the list's callbacks by
  // then.
  Refresh();
}

void POPUP_GachaProductDetail::Refresh() {
  // mShowList has to be complete before the list is refreshed, since the row callback reads it by
  // index.
  mShowList =
      Arrange(mEntries, mCardListOrderBy, mIsDescending, mFilterGrade, mFilterRace, mFilterType);
  m_CardList->Refresh(static_cast<int>(mShowList.size()));
}

void POPUP_GachaProductDetail::ShowFilterState() {
  // Reads the three filter fields, so they have to be set before this is called, as PostInit and
  // SetFilter do.
  const bool on = IsFilterOn(mFilterGrade, mFilterRace, mFilterType);
  m_FilterSprite->set_activeIndex(on ? 1 : 0);
  m_FilterText->set_text(on ? GlobalData::GetLocalizeText("POPUP_GachaProductDetail_FilterOn")
                            : UIColor::GetColorizePreSetString(
                                  GlobalData::GetLocalizeText("POPUP_GachaProductDetail_FilterOff"),
                                  UIColor::eCOLOR_PRE_SET::BeigeStrong));
}

void POPUP_GachaProductDetail::OnOrderChanged(int key) {
  mCardListOrderBy = static_cast<eCardListOrderBy>(key);
  // A new order moves other cards to the top, so the list goes back to its start before it is
  // filled again.
  m_CardList->ResetPosition();
  Refresh();
}

// Unlike a change of order or filter, this keeps the scroll position. Cards that tie on the chosen
// field keep their order among themselves, as Sort does not turn its tie rules round.
void POPUP_GachaProductDetail::OnDescendingClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  mIsDescending = !mIsDescending;
  m_DescendingIcon->set_activeIndex(mIsDescending ? 0 : 1);
  Refresh();
}

void POPUP_GachaProductDetail::OnFilterOnOfClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  engine::Ref<POPUP_GachaProductDetail> self(this);
  POPUP_CardFilter::OpenPopup(mFilterGrade, mFilterRace, mFilterType,
                              [self](int button, const ValueArray& params) {
                                // Only button 1 with at least three values changes the filter; any
                                // other way of closing leaves it as it was.
                                if (!self || button != 1 || params.size() < 3) return;
                                const int32_t* grade = params[0].As<int32_t>();
                                const int32_t* race = params[1].As<int32_t>();
                                const int32_t* type = params[2].As<int32_t>();
                                // All three values must be there before one is applied, so the
                                // filter never changes in part. They come in the order grade,
                                // race, type, the same order in which they were passed in.
                                if (grade != nullptr && race != nullptr && type != nullptr)
                                  self->SetFilter(*grade, *race, *type);
                              });
}

void POPUP_GachaProductDetail::SetFilter(int32_t grade, int32_t race, int32_t type) {
  // Compared before the fields are overwritten; afterwards the old values would be gone.
  // Confirming the same filter then leaves the list and its scroll position alone.
  const bool changed = grade != mFilterGrade || race != mFilterRace || type != mFilterType;
  mFilterGrade = grade;
  mFilterRace = race;
  mFilterType = type;
  ShowFilterState();
  if (!changed) return;
  m_CardList->ResetPosition();
  Refresh();
}

void POPUP_GachaProductDetail::OnChanceTooltipClicked() {
  const auto* prop = PropertyAs<PopupGachaProductProperty>();
  // PostInit hides the button when there is no text, and the test here covers a call that comes by
  // another way.
  if (prop == nullptr || prop->m_ChanceTooltip.empty()) return;
  SoundPort::Get().PlayOneShot("UI_ToolTip");
  TooltipManager* tooltips = TooltipManager::Instance();
  if (tooltips == nullptr) return;
  auto record = TooltipProperty::POP<TooltipDynamicTextProperty>();
  record->Setup(m_ChanceTooltipButton.get(), {prop->m_ChanceTooltip});
  record->SetCharacterSpacing(0.0f, 17.0f);
  record->SetFontSizes({28});
  tooltips->Open(std::move(record));
}

// Turns the descriptions by real time, so they go on even when game time is slowed or stopped.
// With two texts and a loop time of 3, the second shows after 3 seconds and the first again after
// 6.
void POPUP_GachaProductDetail::LateUpdate() {
  if (mDescriptionLoopTime <= 0.0f || mDescriptions.empty()) return;
  mDescriptionTime += engine::Time::unscaledDeltaTime();
  if (mDescriptionTime < mDescriptionLoopTime) return;
  // Starts again from zero and drops the part of the frame beyond the loop time, so a long frame
  // moves on by one text and not by several.
  mDescriptionTime = 0.0f;
  // The remainder brings the last index back to 0. The size cannot be zero here, as the first line
  // of the method returns on an empty list.
  mDescriptionIndex = (mDescriptionIndex + 1) % static_cast<int>(mDescriptions.size());
  m_Description->set_text(mDescriptions[mDescriptionIndex]);
}

// The combo and the rows are taken down before the base class finishes. The choices are saved only
// here, so another opening sees them once this popup has closed.
void POPUP_GachaProductDetail::UnInit() {
  m_OrderCombo->UnInit();
  m_CardList->ItemDestroy();
  CPopupGachaInformationMemory& memory = InformationMemory();
  memory.CardListOrderBy = mCardListOrderBy;
  memory.FilterGrade = mFilterGrade;
  memory.FilterRace = mFilterRace;
  memory.FilterType = mFilterType;
  memory.IsDescending = mIsDescending;
  PopupBase::UnInit();
}

// ---- the template

namespace {

using namespace gacha_parts;

// Lays out the popup and connects each widget to the field the code above uses. Click handlers are
// given by name, so those names have to match the methods exactly.
void BuildProductDetail(engine::TemplateBuilder& b) {
  auto [popup, frame] =
      PopupRoot<POPUP_GachaProductDetail>(b, POPUP_GachaProductDetail::kPopupName, 1200, 860);
  popup.m_Title = &Widget<UILabel>(Child(frame, "Title", {0, 390, 0}), 700, 50, 4);
  popup.m_Description = &Widget<UILabel>(Child(frame, "Description", {0, 330, 0}), 1000, 50, 4);
  engine::TemplateNode chance =
      ClickButton(frame, "Btn_Chance", {540, 330, 0}, 60, 60, 5, popup, "OnChanceTooltipClicked");
  popup.m_ChanceTooltipButton = chance.object().GetComponent<UIWidget>();

  engine::TemplateNode combo = Child(frame, "Order", {-420, 270, 0});
  UIComboBox& box = combo.Add<UIComboBox>();
  // Makes one combo entry, used for the top item and the choices alike. The label lies one depth
  // above its sprite, so the sprite does not cover the text.
  const auto item = [](const engine::TemplateNode& n, int depth) -> UIComboBoxItem& {
    Collider(Widget<UISprite>(n, 220, 44, depth));
    UIComboBoxItem& it = n.Add<UIComboBoxItem>();
    it.m_Label = &Widget<UILabel>(Child(n, "Title"), 200, 36, depth + 1);
    return it;
  };
  box.m_TopItem = &item(Child(combo, "Top"), 30);
  template_parts::ComboBacking(box);
  // The three items match the three keys in PostInit and sit below the top item at -50, -100 and
  // -150.
  for (int i = 0; i < 3; ++i) {
    box.m_Items.emplace_back(
        &item(Child(combo, "Item_" + std::to_string(i), {0, -50.0f * (i + 1), 0}), 26));
  }
  // Its depth of 25 is below the items at 26 and the top item at 30, so it does not lie over them.
  box.m_ColliderWidgetOnScreen = &Widget<UIWidget>(Child(combo, "Catcher"), 10, 10, 25);
  popup.m_OrderCombo = &box;
  engine::TemplateNode direction =
      ClickButton(frame, "Btn_Descending", {-260, 270, 0}, 60, 44, 5, popup, "OnDescendingClicked");
  // Index 0 is the descending icon, as PostInit and OnDescendingClicked expect.
  popup.m_DescendingIcon =
      &MultiSprite(direction, {"icon_order_descending", "icon_order_ascending"});
  engine::TemplateNode filter =
      ClickButton(frame, "Btn_Filter", {420, 270, 0}, 200, 50, 5, popup, "OnFilterOnOfClicked");
  // Index 0 is off and index 1 is on, matching ShowFilterState.
  popup.m_FilterSprite = &MultiSprite(filter, {"img_filter_off", "img_filter_on"});
  popup.m_FilterText = &Widget<UILabel>(Child(filter, "Text"), 180, 40, 6);

  engine::TemplateNode scroll = Child(frame, "Cards", {0, -80, 0});
  UIDraggablePanel2& list =
      ClippedList(scroll, 3, 1100, 620, UIScrollView::Movement::Vertical, 180, 250, 6);
  popup.m_CardList = &list;
  engine::TemplateNode row = Child(scroll, "Row");
  // This one row is the pattern for the list's rows, so a change here applies to every card shown.
  list.TemplatePrefab = &row.object();
  Collider(Widget<UIWidget>(row, 170, 240, 4));
  // The content is added before the button, because the click delegate needs its address.
  auto& content = row.Add<UIPopupGachaProductDetailContent>();
  EventDelegate::Add(row.Add<UIButton>().onClick, EventDelegate(&content, "OnCardClicked"));
  content.m_CardParent = &Child(row, "Card").object();
  engine::TemplateNode tag = Child(row, "Tag", {-50, 100, 0});
  Widget<UISprite>(tag, 70, 30, 30);
  // The order none, event, hot, new, best has to match the numbers of the tags, since Setup uses
  // the tag as the index.
  content.m_TagSprite = &MultiSprite(
      tag, {"img_tag_none", "img_tag_event", "img_tag_hot", "img_tag_new", "img_tag_best"});
  content.m_TagName = &Widget<UILabel>(Child(tag, "Name"), 70, 26, 31);
  engine::TemplateNode rate = Child(row, "RateUp", {40, -100, 0});
  content.m_RateUpSprite = &Widget<UISprite>(rate, 90, 30, 30);
  content.m_RateUpText = &Widget<UILabel>(Child(rate, "Text"), 90, 26, 31);
  engine::TemplateNode ani = Child(rate, "Ani");
  content.m_RateUpAniWidgets.emplace_back(&Widget<UIWidget>(ani, 90, 30, 32));
  content.m_RateUpAniText = &Widget<UILabel>(Child(ani, "Text"), 90, 26, 33);
  FlitterMiniContainer& pulse = ani.Add<FlitterMiniContainer>();
  FlitterMiniAnimData play;
  // Setup starts this animation by the same name; if the two differ, the rate-up does not pulse.
  play.m_AnimName = "Play";
  FlitterMiniData scale;
  scale.registType = FlitterMiniData::eRegistType::ScaleTo;
  scale.time = 0.4f;
  scale.vector3Value = {1.2f, 1.2f, 1.0f};
  play.m_TweenDataList.push_back(scale);
  pulse.m_TweenAnimDataList.push_back(play);
  content.m_RateUpAnis.emplace_back(&pulse);
  engine::TemplateNode cover = Child(row, "Disable");
  // At depth 40 the cover lies over the tag at 30 and 31 and the rate-up parts, which reach 33, so
  // a disabled card is covered along with its marks.
  Widget<UISprite>(cover, 170, 240, 40).set_spriteName("img_card_disable");
  content.m_Disable = cover.object().GetComponent<UIWidget>();

  engine::TemplateNode close =
      ClickButton(frame, "Btn_Close", {560, 400, 0}, 60, 60, 5, popup, "OnCloseClicked");
  popup.m_CloseButton = close.object().GetComponent<UIButton>();
}

}  // namespace

// Has to run before the popup is first opened. The path uses the same kPopupName that Open writes
// into the record, which ties the request to this template.
void RegisterPOPUP_GachaProductDetailTemplate() {
  engine::TemplateRegistry::Register(
      engine::PrefabPath("POPUP", POPUP_GachaProductDetail::kPopupName), BuildProductDetail);
}
