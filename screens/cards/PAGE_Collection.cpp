/*
 * Runs the card collection page: a list of collections with their progress, a window with the
 * cards one collection asks for, and a list of the summed effects. PostInit binds the row
 * callbacks, Begin fills the lists, and UnInit gives the rows and pictures back. Player data is
 * ordered by CardBookRules and kept in vectors, from which rows are set up by index. Opening and
 * closing the window runs through the page, so row highlight and remembered collection stay in
 * step. A static memory outlives the page object and lets Begin reopen what was on screen. The
 * last part builds the widget tree and registers it.
 */
#include "screens/cards/PAGE_Collection.h"

#include "data/LocalizeText.h"
#include "engine/assets/Resources.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UITexture.h"
#include "framework/core/WQX_Bytes.h"

#include <algorithm>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "base/UIColor.h"
#include "data/CollectionInfoManager.h"
#include "engine/assets/TemplateRegistry.h"
#include "net/messages/CardMessages.h"
#include "player/PlayerCardData.h"
#include "player/PlayerNetwork.h"
#include "screens/cards/CardBookRules.h"
#include "screens/cards/CardLinkTooltips.h"
#include "screens/cards/POPUP_CardBookDetail.h"
#include "screens/cards/POPUP_CardDetail.h"
#include "screens/growth/POPUP_CardMake.h"
#include "ui/ListTemplateParts.h"
#include "ui/POPUP_Message.h"
#include "ui/PrefabManager.h"
#include "ui/SoundPort.h"
#include "ui/SpriteStates.h"
#include "ui/TemplateParts.h"

namespace {

using ePreset = UIColor::eCOLOR_PRE_SET;

// Hides through alpha alone, so the widget's object stays active. A null widget is skipped.
void SetAlpha(UIWidget* widget, bool on) {
  if (widget) widget->set_alpha(on ? 1.0f : 0.0f);
}
std::string Colour(std::string_view text, ePreset preset) {
  return UIColor::GetColorizePreSetString(text, preset);
}

// Counts the Card entries that the player's cards satisfy; entries of another type add nothing.
// CheckCard is called even when GetCard finds no card, so it has to accept null.
int MetEntries(const CollectionInfo& info) {
  const PlayerCardData& cards = PlayerCardData::Instance();
  int met = 0;
  for (const CollectionInfo::CollectData& entry : info.CollectDataList) {
    if (entry.CollectType == CollectionInfo::eCollectType::Card &&
        entry.CheckCard(cards.GetCard(entry.IDN)))
      ++met;
  }
  return met;
}

}  // namespace

// ---- list row

void UIPageCollectionContent::Init(PAGE_Collection& page) {
  mPageCollection = &page;
  // The resting position is read once. Setup moves this group, so reading it again on a later Init
  // could take a raised position as the base and push the texts higher each time.
  if (m_CollectionTextGroupTrans && !mTextGroupBaseTaken) {
    mTextGroupBase = m_CollectionTextGroupTrans->localPosition();
    mTextGroupBaseTaken = true;
  }
}

void UIPageCollectionContent::Setup(const CollectionInfoPairData& pair) {
  mCollectionInfoPairData = pair;
  const CollectionInfo* info = pair.m_CollectionInfo;
  // 0 stands for a row without a collection; the page's SetupRow never highlights that number.
  mCollectionIdn = info ? info->IDN : 0;
  gameObject().set_name("Collection_" + std::to_string(mCollectionIdn));
  if (info == nullptr) return;
  const int entries = static_cast<int>(info->CollectDataList.size());
  const int met = MetEntries(*info);
  const std::string title = GlobalData::GetLocalizeText(info->TitleKey);
  if (m_BackGround) {
    if (auto* states = m_BackGround->gameObject().GetComponent<UISpriteMulti>())
      states->set_activeIndex(pair.m_IsComplete ? 1 : 0);
  }
  // A complete collection can still have unmet entries. With 3 of 5 met only the 3 is coloured, in
  // RedGra; with 5 of 5 the whole "(5/5)" turns GreenGra.
  if (pair.m_IsComplete) {
    const std::string counter =
        met < entries ? "(" + Colour(std::to_string(met), ePreset::RedGra) + "/" +
                            std::to_string(entries) + ")"
                      : Colour("(" + std::to_string(met) + "/" + std::to_string(entries) + ")",
                               ePreset::GreenGra);
    if (m_CollectionTitle)
      m_CollectionTitle->set_text(Colour(title, ePreset::WhiteGra) + " " + counter);
    // A complete row words its effect with the pair's own ratio, while the other branch passes a
    // fixed 1.0, so an incomplete row's text does not depend on m_ValueRatio.
    if (m_CollectionBuff) {
      m_CollectionBuff->set_text(Colour(
          PlayerCollectionData::GetCollectionCompleteTooltip(*info, pair.m_ValueRatio, false),
          ePreset::White));
    }
  } else {
    const std::string counter =
        "(" + Colour(std::to_string(met), ePreset::Red) + "/" + std::to_string(entries) + ")";
    if (m_CollectionTitle)
      m_CollectionTitle->set_text(Colour(title + " ", ePreset::BeigeStrong) + counter);
    if (m_CollectionBuff) {
      m_CollectionBuff->set_text(
          Colour(PlayerCollectionData::GetCollectionCompleteTooltip(*info, 1.0f, true),
                 ePreset::BeigeStrong));
    }
  }
  // The bar depends on the ratio and not on m_IsComplete, so a complete collection below ratio 1
  // shows it too.
  const bool bar = pair.m_ValueRatio < 1.0f;
  if (m_CollectionProgressWidget) m_CollectionProgressWidget->gameObject().SetActive(bar);
  if (m_CollectionTextGroupTrans && mTextGroupBaseTaken) {
    // Starts from the saved base and not from the current position, so repeated Setup calls on one
    // row do not add up, and a row without the bar drops back to its resting place.
    engine::Vector3 at = mTextGroupBase;
    if (bar) at.y += kTextRiseWithBar;
    m_CollectionTextGroupTrans->set_localPosition(at);
  }
  if (bar && m_CollectionProgressbar)
    m_CollectionProgressbar->set_fillAmount(CardBookRules::CollectionProgress(*info));
}

void UIPageCollectionContent::SetSelected(bool on) {
  SetAlpha(m_SelectedFrame.get(), on);
}

void UIPageCollectionContent::OnClick() {
  if (mPageCollection) mPageCollection->OnCollectionClicked(*this);
}

// ---- condition entry

void UIPageCollectionConditionContent::Init(UIPageCollectionCondition& condition) {
  // The page is taken from the panel, which must therefore know its page before the rows are
  // initialised.
  mPageCollection = condition.Page();
  // Borrows one card view per row and keeps it over repeated Init calls. Without a PrefabManager
  // the view stays null, and Setup and UnInit both allow for that.
  if (!mCardMiddle && m_Parent) {
    if (PrefabManager* prefabs = PrefabManager::Instance()) {
      mCardMiddle = prefabs->GetUI<UI_CardMiddle>("UI_CardMiddle", m_Parent.get());
      if (mCardMiddle) {
        mCardMiddle->AddWidgetsDepth(10, 50);
        // The card view takes no clicks itself; a click on the entry is handled by this row's
        // OnClick.
        mCardMiddle->ClickEnable(false, nullptr);
      }
    }
  }
}

// Hands the borrowed card view back to the PrefabManager. The pointer is cleared in either case,
// so a later Init borrows a new one.
void UIPageCollectionConditionContent::UnInit() {
  if (mCardMiddle) {
    if (PrefabManager* prefabs = PrefabManager::Instance()) prefabs->ReleaseUI(mCardMiddle.get());
  }
  mCardMiddle = nullptr;
  mPageCollection = nullptr;
}

void UIPageCollectionConditionContent::Setup(const CollectionInfo::CollectData& entry) {
  mCollectData = entry;
  gameObject().set_name("Entry_" + std::to_string(entry.IDN));
  const PlayerCardData& cards = PlayerCardData::Instance();
  const CS_CardData* owned = cards.GetCard(entry.IDN);
  // Pieces are looked up only for a card the player does not own, so an owned card never shows the
  // piece bar or its text.
  const CS_CardPieceData* pieces = owned ? nullptr : cards.GetCardPiece(entry.IDN);
  if (mCardMiddle) {
    // A card not owned is drawn at level 1 without enchant and set disabled; an owned one shows
    // its real level and enchants.
    CS_CardBaseData face;
    face.card_idn = entry.IDN;
    face.level = owned ? owned->level : 1;
    face.enchant = owned ? owned->enchant : 0;
    face.enchantplus = owned ? owned->enchantplus : 0;
    mCardMiddle->Setup(face);
    mCardMiddle->SetDisable(owned == nullptr);
  }
  const bool piece_bar = pieces != nullptr;
  if (m_CardPieceProgress) {
    m_CardPieceProgress->gameObject().SetActive(piece_bar);
    // An empty span shows a full bar.
    if (piece_bar) {
      // 30 of 50 pieces fill 0.6 of the bar. 70 of 50 is clamped to a full bar, while the text
      // below still reads "70/50".
      m_CardPieceProgress->set_fillAmount(
          pieces->product_piece_count > 0
              ? std::clamp(static_cast<float>(pieces->piece_count) / pieces->product_piece_count,
                           0.0f, 1.0f)
              : 1.0f);
    }
  }
  if (m_CardPieceText) {
    m_CardPieceText->set_text(piece_bar ? std::to_string(pieces->piece_count) + "/" +
                                              std::to_string(pieces->product_piece_count)
                                        : "");
  }
  // Two separate tests colour the label: the number turns WhiteGra once the owned level reaches
  // the entry's level, while the text around it follows CheckCard. A missing card fails the level
  // test.
  const bool level_met = owned != nullptr && owned->level >= entry.Level;
  const std::string level =
      Colour(std::to_string(entry.Level), level_met ? ePreset::WhiteGra : ePreset::Red);
  if (m_Level) {
    m_Level->set_text(Colour("[sub]Lv.[/sub]" + level,
                             entry.CheckCard(owned) ? ePreset::GuildName : ePreset::BeigeStrong));
  }
  if (m_TotalProgress) m_TotalProgress->set_fillAmount(CardBookRules::EntryProgress(entry, owned));
  const int owned_enchant = owned != nullptr ? owned->enchant : 0;
  for (size_t i = 0; i < mStars.size(); ++i) {
    UISprite* star = mStars[i].get();
    if (star == nullptr) continue;
    const int index = static_cast<int>(i);
    // The entry's enchant decides how many stars show, the owned enchant how each is coloured.
    // With 3 asked and 1 owned, stars 0 to 2 are active, star 0 counts as reached, and 1 and 2
    // pass true for not reached. An entry asking for more than mStars holds shows only the stars
    // there are.
    const bool shown = index < entry.Enchant;
    star->gameObject().SetActive(shown);
    if (shown) star->set_color(UIColor::GetCardStarColor(entry.Enchant, owned_enchant <= index));
  }
  if (m_GridStars) m_GridStars->Reposition();
}

void UIPageCollectionConditionContent::OnClick() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  // The sound plays for any entry, but only a Card entry opens something. Passing true lets the
  // page offer to make the card from its pieces.
  if (mPageCollection && mCollectData.CollectType == CollectionInfo::eCollectType::Card) {
    mPageCollection->OnClickedCard(mCollectData.IDN, true);
  }
}

// ---- condition panel

void UIPageCollectionCondition::Init(PAGE_Collection& page) {
  // Set ahead of the early return and the binding, because the rows fetch their page from this
  // panel and a repeated Init may bring another page.
  mPageCollection = &page;
  if (mBound) return;
  m_ConditionContentScrollView->InitBoundRows<UIPageCollectionConditionContent>(
      *this, &UIPageCollectionCondition::SetupEntry);
  mBound = true;
}

void UIPageCollectionCondition::UnInit() {
  // The rows are destroyed only if they were bound, and before the data they were filled from is
  // cleared. Resetting mBound lets Init bind them again.
  if (mBound) m_ConditionContentScrollView->ItemDestroy();
  mBound = false;
  mCollectionConditionDataList.clear();
  mCollectionInfo = nullptr;
  mPageCollection = nullptr;
}

void UIPageCollectionCondition::Setup(const CollectionInfo& info) {
  // Keeps a pointer and not a copy, so the collection info has to stay alive until the next Setup,
  // Clear or UnInit.
  mCollectionInfo = &info;
  if (m_Title) m_Title->set_text(GlobalData::GetLocalizeText(info.TitleKey));
  m_ConditionContentScrollView->ResetPosition();
  mCollectionConditionDataList.clear();
  for (const CollectionInfo::CollectData& entry : info.CollectDataList) {
    mCollectionConditionDataList.push_back({entry, CardBookRules::ConditionSortLevel(entry)});
  }
  // Higher sort levels come first, and the stable sort keeps equal ones in the collection's own
  // order: levels 1, 3, 3, 2 become 3, 3, 2, 1 with the two 3s not swapped.
  std::stable_sort(mCollectionConditionDataList.begin(), mCollectionConditionDataList.end(),
                   [](const auto& a, const auto& b) { return a.m_SortLevel > b.m_SortLevel; });
  // Reads the number of entries, so it has to follow the filling of the vector. It precedes
  // Refresh, so the rows are laid out in a view that already has its final height.
  FitFrame();
  if (mBound)
    m_ConditionContentScrollView->Refresh(static_cast<int>(mCollectionConditionDataList.size()));
  if (m_Description) {
    // The description quotes the effect at ratio 1.0, whatever the player has reached so far.
    m_Description->set_text(PlayerCollectionData::GetCollectionCompleteTooltip(info, 1.0f, false));
    CardLinkTooltips::Watch(m_Description.get());
  }
}

// Empties the panel but leaves the rows bound, so the next Setup can fill it without another Init.
void UIPageCollectionCondition::Clear() {
  mCollectionInfo = nullptr;
  mCollectionConditionDataList.clear();
  if (mBound) m_ConditionContentScrollView->Refresh(0);
}

void UIPageCollectionCondition::SetupEntry(UIPageCollectionConditionContent& row, int index) {
  // An index outside the current data leaves the row as it is, which guards against a request made
  // for an earlier, longer list.
  if (index < 0 || index >= static_cast<int>(mCollectionConditionDataList.size())) return;
  row.Setup(mCollectionConditionDataList[static_cast<size_t>(index)].m_CollectionData);
}

void UIPageCollectionCondition::TakeLayout() {
  // Measures only once, while the frame still has its built size; after FitFrame has shortened it,
  // the same readings would be wrong. A height above 0 marks the measuring as done.
  if (mInitFrameHeight > 0 || !m_Frame) return;
  mInitFrameHeight = m_Frame->height();
  if (const UIPanel* clip = m_ConditionContentScrollView->gameObject().GetComponent<UIPanel>())
    mInitScrollHeight = clip->baseClipRegion().w;
  // Each anchor is stored as its distance from the nearer frame edge. In a frame 880 high, half is
  // 440: a title at y 400 lies 40 below the top, a description at y -380 lies 60 above the bottom.
  const float half = static_cast<float>(mInitFrameHeight) * 0.5f;
  mAnchorOffsets.clear();
  for (const auto& anchor : m_AnchorUpdates) {
    // A missing anchor still gets an offset, so both vectors keep matching indices.
    const float y = anchor ? anchor->localPosition().y : 0.0f;
    const bool top = y >= 0.0f;
    mAnchorOffsets.emplace_back(top ? half - y : y + half, top);
  }
}

void UIPageCollectionCondition::FitFrame() {
  TakeLayout();
  if (mInitFrameHeight <= 0) return;
  UIDraggablePanel2& scroll = *m_ConditionContentScrollView;
  // A single line, or no entry at all, shortens the frame by one cell height; anything more keeps
  // the full size. The cut is taken from the measured height, so switching between short and long
  // collections does not shrink the frame step by step.
  const bool one_line = static_cast<int>(mCollectionConditionDataList.size()) <= scroll.LineCount;
  const float cut = one_line ? scroll.CellHeight : 0.0f;
  const int frame = mInitFrameHeight - static_cast<int>(cut);
  m_Frame->set_height(frame);
  if (mInitScrollHeight > 0.0f) scroll.SetHeight(mInitScrollHeight - cut);
  // Puts the anchors back at their stored edge distances. With a cell height of 280 the 880 frame
  // becomes 600 and half is 300: the title 40 from the top moves to y 260, the description 60 from
  // the bottom to y -240.
  const float half = static_cast<float>(frame) * 0.5f;
  for (size_t i = 0; i < m_AnchorUpdates.size() && i < mAnchorOffsets.size(); ++i) {
    if (engine::Transform* anchor = m_AnchorUpdates[i].get()) {
      const auto [offset, top] = mAnchorOffsets[i];
      engine::Vector3 at = anchor->localPosition();
      at.y = top ? half - offset : offset - half;
      anchor->set_localPosition(at);
    }
  }
  // The view height may have changed, so the scroll position and bar start over here.
  scroll.ResetPosition();
  if (m_ScrollBar) m_ScrollBar->set_value(0.0f);
}

void UIPageCollectionConditionTooltip::Init(PAGE_Collection& page) {
  mPageCollection = &page;
  mCollectionInfoPairData = {};
  m_Condition->Init(page);
  // Hides the window with Show and not with Close, since Close tells the page, which would wipe
  // the remembered collection before Begin can reopen it.
  Show(false);
}

void UIPageCollectionConditionTooltip::UnInit() {
  // Does not call Close either, so the remembered collection survives the page being taken down.
  m_Condition->UnInit();
  mCollectionInfoPairData = {};
  mPageCollection = nullptr;
}

void UIPageCollectionConditionTooltip::Open(const CollectionInfoPairData& pair) {
  if (pair.m_CollectionInfo == nullptr) {
    Close();
    return;
  }
  // Stored before anything is shown, because the page highlights its rows by the collection this
  // window holds.
  mCollectionInfoPairData = pair;
  Show(true);
  m_Condition->Setup(*pair.m_CollectionInfo);
}

void UIPageCollectionConditionTooltip::Refresh() {
  if (!IsShown()) return;
  // The stored pair is a copy from the moment of opening, so current progress is fetched again by
  // id. The window closes if the collection is gone or the list no longer holds it, as can happen
  // under the completed-only filter.
  std::optional<CollectionInfoPairData> pair =
      PlayerCollectionData::Instance().GetCollectionInfoPairData(CollectionIDN());
  if (!pair || pair->m_CollectionInfo == nullptr || mPageCollection == nullptr ||
      !mPageCollection->IsListed(pair->m_CollectionInfo)) {
    Close();
    return;
  }
  Open(*pair);
}

void UIPageCollectionConditionTooltip::Close() {
  // Cleared before the page is told: OnConditionClosed sets the rows up again, and they would stay
  // highlighted if the old collection were still held. Calling this on a closed window is allowed
  // and still resets the page's memory.
  mCollectionInfoPairData = {};
  Show(false);
  m_Condition->Clear();
  if (mPageCollection) mPageCollection->OnConditionClosed();
}

// Called by name from the Background and Btn_Close buttons set up in BuildPage, so a new name has
// to be entered there too.
void UIPageCollectionConditionTooltip::OnClose() {
  Close();
}

void UIPageCollectionConditionTooltip::Show(bool on) {
  if (!m_Root) return;
  m_Root->set_alpha(on ? 1.0f : 0.0f);
  m_Root->gameObject().SetActive(on);
}

// ---- summary

void UIPageCollectionSummaryContent::Setup(const std::string& text) {
  if (!m_BuffText) return;
  m_BuffText->set_text(text);
  CardLinkTooltips::Watch(m_BuffText.get());
}

void UIPageCollectionSummary::Init() {
  if (mBound) return;
  m_ScorollSummary->InitBoundRows<UIPageCollectionSummaryContent>(
      *this, &UIPageCollectionSummary::SetupRow);
  mBound = true;
}

void UIPageCollectionSummary::UnInit() {
  if (mBound) m_ScorollSummary->ItemDestroy();
  mBound = false;
}

void UIPageCollectionSummary::Refresh(const std::vector<CollectionInfoPairData>& progress) {
  const CardBookRules::Summary summary = CardBookRules::SumEffects(progress);
  // Buff lines come first, then function lines. An effect whose text is empty gets no row, so the
  // row count can be smaller than the number of summed effects.
  mBuffDataList.clear();
  for (const auto& [type, value] : summary.buffs) {
    std::string text = PlayerCollectionData::GetCollectionCompleted_Buff(type, value);
    if (!text.empty()) mBuffDataList.push_back(std::move(text));
  }
  for (const auto& [type, value] : summary.functions) {
    std::string text = PlayerCollectionData::GetCollectionCompleted_Func(type, value);
    if (!text.empty()) mBuffDataList.push_back(std::move(text));
  }
  // The texts are rebuilt even when the rows are not bound; only the drawing waits for Init.
  if (mBound) m_ScorollSummary->Refresh(static_cast<int>(mBuffDataList.size()));
}

void UIPageCollectionSummary::SetupRow(UIPageCollectionSummaryContent& row, int index) {
  if (index < 0 || index >= static_cast<int>(mBuffDataList.size())) return;
  row.Setup(mBuffDataList[static_cast<size_t>(index)]);
}

// ---- page

PAGE_Collection::CPageCollectionMemory& PAGE_Collection::Memory() {
  // One record shared by all instances of this page. Popup callbacks can write to it after the
  // page is gone, as they need no page pointer.
  static CPageCollectionMemory memory;
  return memory;
}

engine::Task PAGE_Collection::PostInit() {
  PlayerCollectionData::Instance().mNewUpdated = false;
  mImages.clear();
  for (size_t i = 0; i < m_ImageLoader.size(); ++i) {
    // Slots match by index: loader i uses bytes i and path i. Bytes already assigned win over the
    // path, and a slot with neither ends up without a picture.
    if (!m_ImageLoader[i]) continue;
    if (m_BytesImages.size() <= i) m_BytesImages.resize(i + 1);
    if (!m_BytesImages[i] && i < kBytesImagePaths.size()) {
      m_BytesImages[i] = engine::Resources::Load<engine::TextAsset>(kBytesImagePaths[i]);
    }
    std::shared_ptr<engine::Texture2D> image =
        m_BytesImages[i] ? WQX_Bytes::ImageLoad(*m_BytesImages[i]) : nullptr;
    // A picture that does not load leaves its widget empty.
    if (image) m_ImageLoader[i]->SetupByTexture(image.get());
    // The widget receives only a raw pointer, so this vector keeps the texture alive for as long
    // as it is shown.
    mImages.push_back(std::move(image));
  }
  if (m_OnlyShowCompleted) m_OnlyShowCompleted->set_alpha(mOnlyShowCompleted ? 1.0f : 0.0f);
  m_CollectionReusableScroll->InitBoundRows<UIPageCollectionContent>(*this,
                                                                     &PAGE_Collection::SetupRow);
  m_CollectionConditionTooltip->Init(*this);
  if (m_Summary) m_Summary->Init();
  // From here on list refreshes may touch the scroll view; until then RefreshCollectionList
  // returns at once.
  mListsBound = true;
  co_await engine::NextFrame{};
}

void PAGE_Collection::Begin() {
  PageBase::Begin();
  RefreshSummary();
  // Has to come before the reopening below, which looks the remembered collection up in this list.
  RefreshCollectionList();
  CPageCollectionMemory& memory = Memory();
  // Arriving from the main page starts afresh, with nothing reopened.
  if (GameMain* main = GameMain::Instance(); main != nullptr && main->IsFromPageMain)
    memory = CPageCollectionMemory{};
  // The id is cleared first and written again when the popup opens. Passing false skips the
  // question about making the card, so returning to the page shows the details directly.
  if (memory.LastOpenCardDetailIDN > 0) {
    const int32_t card = memory.LastOpenCardDetailIDN;
    memory.LastOpenCardDetailIDN = 0;
    OnClickedCard(card, false);
  }
  if (memory.LastOpenCollectionIDN > 0) {
    const int32_t collection = memory.LastOpenCollectionIDN;
    // Cleared before the search, so a collection that is no longer listed is forgotten. A match is
    // scrolled to, remembered again and opened.
    memory.LastOpenCollectionIDN = 0;
    for (size_t i = 0; i < mCollectionPairDataList.size(); ++i) {
      if (mCollectionPairDataList[i].m_CollectionInfo->IDN != collection) continue;
      m_CollectionReusableScroll->UpdateHeadIndexMoveOnTop(static_cast<int>(i), true);
      memory.LastOpenCollectionIDN = collection;
      OpenCondition(collection);
      break;
    }
  }
}

void PAGE_Collection::Refresh() {
  // The list is rebuilt before the window refreshes, because the window checks against it whether
  // its collection is still listed.
  RefreshCollectionList();
  RefreshSummary();
  m_CollectionConditionTooltip->Refresh();
}

void PAGE_Collection::UnInit() {
  if (mListsBound) {
    m_CollectionReusableScroll->ItemDestroy();
    m_CollectionConditionTooltip->UnInit();
  }
  if (m_Summary) m_Summary->UnInit();
  mListsBound = false;
  // The loaders let go of their textures before mImages drops them; the other way round they would
  // be left with dangling pointers.
  for (auto& loader : m_ImageLoader) {
    if (loader) loader->UnSet();
  }
  mImages.clear();
  PageBase::UnInit();
}

bool PAGE_Collection::ProcessWhenPageBack() {
  // The first back step only closes the window, and true reports it as handled. The next one wipes
  // the memory and returns false, so the page itself is left.
  if (m_CollectionConditionTooltip->IsShown()) {
    CloseCondition();
    return true;
  }
  Memory() = CPageCollectionMemory{};
  return false;
}

void PAGE_Collection::RefreshCollectionList() {
  if (!mListsBound) return;
  // The list jumps to its top only after the filter was switched; an ordinary refresh keeps the
  // player's place.
  if (mNeedResetPosition) {
    m_CollectionReusableScroll->ResetPosition();
    mNeedResetPosition = false;
  }
  mCollectionPairDataList = CardBookRules::CollectionOrder(
      PlayerCollectionData::Instance().GetCollectionInfoProgress(), mOnlyShowCompleted);
  m_CollectionReusableScroll->Refresh(static_cast<int>(mCollectionPairDataList.size()));
}

void PAGE_Collection::SetupRow(UIPageCollectionContent& row, int index) {
  if (index < 0 || index >= static_cast<int>(mCollectionPairDataList.size())) return;
  row.Setup(mCollectionPairDataList[static_cast<size_t>(index)]);
  // The highlight is worked out anew at each setup and not kept in the row, so a row reused for
  // another collection cannot carry it along. The test against 0 keeps rows unlit while no window
  // is open.
  row.SetSelected(row.CollectionIdn() == ConditionIDN() && ConditionIDN() != 0);
}

void PAGE_Collection::RefreshSummary() {
  // Sums the full progress list, so the completed-only filter does not change the totals.
  if (m_Summary) m_Summary->Refresh(PlayerCollectionData::Instance().GetCollectionInfoProgress());
}

const std::vector<std::string>& PAGE_Collection::SummaryTexts() const {
  // A static empty list, so the returned reference stays valid on a page without a summary.
  static const std::vector<std::string> kNone;
  return m_Summary ? m_Summary->BuffDataList() : kNone;
}

void PAGE_Collection::OnCollectionClicked(UIPageCollectionContent& row) {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  // Comes first because closing resets the remembered collection and clears the old highlight;
  // done after the next two lines, it would undo them.
  CloseCondition();
  Memory().LastOpenCollectionIDN = row.CollectionIdn();
  row.SetSelected(true);
  OpenCondition(row.CollectionIdn());
}

void PAGE_Collection::OpenCondition(int32_t collection_idn) {
  std::optional<CollectionInfoPairData> pair =
      PlayerCollectionData::Instance().GetCollectionInfoPairData(collection_idn);
  // An unknown or unlisted collection closes the window, which also removes the highlight and the
  // memory that OnCollectionClicked has just set.
  if (!pair || !IsListed(pair->m_CollectionInfo)) {
    CloseCondition();
    return;
  }
  m_CollectionConditionTooltip->Open(*pair);
}

bool PAGE_Collection::IsListed(const CollectionInfo* info) const {
  return info != nullptr &&
         std::any_of(
             mCollectionPairDataList.begin(), mCollectionPairDataList.end(),
             [info](const CollectionInfoPairData& row) { return row.m_CollectionInfo == info; });
}

int32_t PAGE_Collection::ConditionIDN() const {
  return m_CollectionConditionTooltip ? m_CollectionConditionTooltip->CollectionIDN() : 0;
}

void PAGE_Collection::CloseCondition() {
  m_CollectionConditionTooltip->Close();
}

void PAGE_Collection::OnConditionClosed() {
  // Reached through the window's Close. The rows are set up again from the same data, just to drop
  // the highlight.
  Memory().LastOpenCollectionIDN = 0;
  if (mListsBound)
    m_CollectionReusableScroll->Refresh(static_cast<int>(mCollectionPairDataList.size()));
}

void PAGE_Collection::OnOnlyShowCompletedClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  // The filter cannot be switched on while no collection is completed, which would leave an empty
  // list; an alarm is shown instead. Switching it off is always possible.
  if (!mOnlyShowCompleted && PlayerCollectionData::Instance().CompletedList().empty()) {
    if (AlarmManager* alarms = AlarmManager::Instance())
      alarms->Show("PAGE_Collection_NoAcivatedCollections");
    return;
  }
  mOnlyShowCompleted = !mOnlyShowCompleted;
  if (m_OnlyShowCompleted) m_OnlyShowCompleted->set_alpha(mOnlyShowCompleted ? 1.0f : 0.0f);
  mNeedResetPosition = true;
  RefreshCollectionList();
}

void PAGE_Collection::OnClickedCard(int32_t card_idn, bool check_piece) {
  PlayerCardData& cards = PlayerCardData::Instance();
  // The popup callbacks may run after the page is destroyed, so they hold this reference and test
  // it before use.
  engine::Ref<PAGE_Collection> self(this);
  if (cards.IsExistCard(card_idn)) {
    // Remembered while the popup is open and reset by its close callback, so a page that is left
    // in between can show the same card again in Begin.
    Memory().LastOpenCardDetailIDN = card_idn;
    POPUP_CardDetail::Options options;
    options.card_idn = card_idn;
    options.mode = eBattleMode::_None_;
    options.refresh = [self] {
      if (self) self->Refresh();
    };
    POPUP_CardDetail::OpenPopup(std::move(options),
                                [](int, const ValueArray&) { Memory().LastOpenCardDetailIDN = 0; });
    return;
  }
  const CS_CardPieceData* pieces = cards.GetCardPiece(card_idn);
  // Asks only when enough pieces are there: 50 of 50 brings up the question, 49 of 50 goes
  // straight to the book detail. A required count of 0 never asks.
  if (check_piece && pieces != nullptr && pieces->product_piece_count > 0 &&
      pieces->piece_count >= pieces->product_piece_count) {
    POPUP_Message::OpenNoYesPopup("PAGE_Collection_AvailableSummon",
                                  [self, card_idn](int button, const ValueArray&) {
                                    if (!self) return;
                                    // Button 1 is the yes answer; any other result shows the book
                                    // detail.
                                    if (button != 1) {
                                      self->OpenCardBookDetail(card_idn);
                                      return;
                                    }
                                    self->SendCardMake(card_idn);
                                  });
    return;
  }
  OpenCardBookDetail(card_idn);
}

void PAGE_Collection::SendCardMake(int32_t card_idn) {
  // Input stays locked until the reply, so the request cannot be sent twice by a second tap. Each
  // way out has to unlock it.
  if (GameMain* main = GameMain::Instance()) main->LockInput();
  C2G_CardMake request;
  request.card_idn = card_idn;
  request.make_type = eP_CardMakeType::Piece;
  engine::Ref<PAGE_Collection> self(this);
  const bool sent = PlayerNetwork::SendAwaited<C2G_CardMake, G2C_CardMakeAck>(
      request, [self](const G2C_CardMakeAck& ack) {
        // Unlocks before testing the page, so input returns even if the page was closed while
        // waiting.
        if (GameMain* main = GameMain::Instance()) main->UnlockInput();
        if (self) self->OnCardMade(ack);
      });
  // The lock is lifted here when nothing was sent, since no reply would do it.
  if (!sent) {
    if (GameMain* main = GameMain::Instance()) main->UnlockInput();
  }
}

void PAGE_Collection::OnCardMade(const G2C_CardMakeAck& ack) {
  engine::Ref<PAGE_Collection> self(this);
  // Copied out because the popup's callback runs later, when the reply may no longer exist.
  const int32_t card_idn = ack.card_data.card_idn;
  POPUP_CardMake::OpenPopup(card_idn, POPUP_CardMake::eMakeType::PieceToCard, 0,
                            [self, card_idn](int, const ValueArray&) {
                              if (!self) return;
                              // Brings the list and the window up to date first, then opens the
                              // card again, which leads to its detail popup once the player owns
                              // it.
                              self->Refresh();
                              self->OnClickedCard(card_idn, true);
                            },
                            {AnyValue(card_idn), AnyValue(static_cast<int32_t>(ack.make_type))});
}

void PAGE_Collection::OpenCardBookDetail(int32_t card_idn) {
  Memory().LastOpenCardDetailIDN = card_idn;
  POPUP_CardBookDetail::OpenPopup(
      card_idn, true, nullptr, [](int, const ValueArray&) { Memory().LastOpenCardDetailIDN = 0; });
}

// ---- template

namespace {

using namespace template_parts;

// Enough for the highest enchant a collection entry asks.
constexpr int kEntryStars = 5;

void BuildRow(const engine::TemplateNode& row) {
  Collider(Widget<UIWidget>(row, 700, 110, 4));
  UIPageCollectionContent& content = row.Add<UIPageCollectionContent>();
  engine::TemplateNode background = Child(row, "BackGround");
  // Setup picks between the two states of this object by index: 0 for an incomplete collection, 1
  // for a complete one.
  content.m_BackGround = &Widget<UISprite>(background, 700, 110, 3);
  template_parts::SpriteStates(background,
                               {"frame_collection_row", "frame_collection_row_complete"});
  engine::TemplateNode texts = Child(row, "Texts");
  // Title and effect text share this parent, so Setup raises both with one move when the bar is
  // shown.
  content.m_CollectionTextGroupTrans = &texts.transform();
  content.m_CollectionTitle = &Widget<UILabel>(Child(texts, "Title", {0, 25, 0}), 660, 34, 5);
  content.m_CollectionBuff = &Widget<UILabel>(Child(texts, "Buff", {0, -20, 0}), 660, 40, 5);
  UISprite& frame = Widget<UISprite>(Child(row, "Selected"), 700, 110, 6);
  frame.set_alpha(0.0f);
  content.m_SelectedFrame = &frame;
  engine::TemplateNode progress = Child(row, "Progress", {0, -48, 0});
  content.m_CollectionProgressWidget = &Widget<UIWidget>(progress, 660, 10, 5);
  UISprite& bar = Widget<UISprite>(Child(progress, "Bar"), 660, 10, 6);
  bar.set_fillAmount(0.0f);
  content.m_CollectionProgressbar = &bar;
}

void BuildEntry(const engine::TemplateNode& row) {
  Collider(Widget<UIWidget>(row, 150, 260, 4));
  UIPageCollectionConditionContent& content = row.Add<UIPageCollectionConditionContent>();
  engine::TemplateNode card = Child(row, "Card", {0, 30, 0});
  Widget<UIWidget>(card, 150, 210, 5);
  // An empty holder; the row's Init places the borrowed card view in it.
  content.m_Parent = &card.object();
  engine::TemplateNode piece = Child(row, "PieceBar", {0, -60, 0});
  content.m_CardPieceProgress = &Widget<UISprite>(piece, 140, 20, 70);
  // Not a child of the piece bar, so hiding the bar does not hide this text; Setup empties it
  // instead.
  content.m_CardPieceText = &Widget<UILabel>(Child(row, "PieceText", {0, -60, 0}), 140, 20, 71);
  content.m_Level = &Widget<UILabel>(Child(row, "Level", {0, -95, 0}), 140, 26, 71);
  UISprite& total = Widget<UISprite>(Child(row, "Total", {0, -120, 0}), 140, 10, 71);
  total.set_fillAmount(0.0f);
  content.m_TotalProgress = &total;
  engine::TemplateNode stars = Child(row, "Stars", {-56, -30, 0});
  UIGrid& grid = stars.Add<UIGrid>();
  // Five stars 28 apart, starting at x -56, end at x 56 and so sit centred on the entry.
  grid.cellWidth = 28.0f;
  content.m_GridStars = &grid;
  for (int i = 0; i < kEntryStars; ++i) {
    UISprite& star = Widget<UISprite>(Child(stars, std::to_string(i)), 26, 26, 72);
    star.set_spriteName("icon_star_0");
    // Added in order, as Setup compares a star's index with the enchant values.
    content.mStars.emplace_back(&star);
  }
}

void BuildPage(engine::TemplateBuilder& b) {
  engine::TemplateNode root = b.Root(PAGE_Collection::kPageName).Layer(kUILayer);
  root.Add<UIPanel>();
  PAGE_Collection& page = root.Add<PAGE_Collection>();
  page.m_PageName = PAGE_Collection::kPageName;
  // The click handler is found by its name as text, so renaming the method means changing it here
  // too.
  engine::TemplateNode only = ClickButton(root, "Btn_OnlyCompleted", {-300, 400, 0}, 200, 50, 4,
                                          page, "OnOnlyShowCompletedClicked");
  page.m_OnlyShowCompleted = &Widget<UISprite>(Child(only, "Check", {-80, 0, 0}), 30, 30, 5);
  engine::TemplateNode only_text = Child(only, "Text", {20, 0, 0});
  Widget<UILabel>(only_text, 150, 30, 5);
  only_text.Add<LocalizeText>().m_Key = "PAGE_Collection_OnlyCompleted";
  engine::TemplateNode scroll = Child(root, "Collections", {-300, -40, 0});
  UIDraggablePanel2& list = VerticalList(scroll, 720, 760, 720, 120, 1, 2);
  engine::TemplateNode row = Child(scroll, "Row");
  BuildRow(row);
  list.TemplatePrefab = &row.object();
  page.m_CollectionReusableScroll = &list;

  // The pictures stand at x 280, 400 and 520. Their order is the index PostInit uses to choose the
  // image bytes.
  for (int i = 0; i < 3; ++i) {
    engine::TemplateNode picture =
        Child(root, "Image_" + std::to_string(i + 1), {280.0f + 120.0f * i, 400, 0});
    Widget<UITexture>(picture, 110, 110, 2);
    page.m_ImageLoader.emplace_back(&picture.Add<WQYarrow_ImageLoader>());
  }
  engine::TemplateNode summary = Child(root, "Summary", {400, 200, 0});
  UIPageCollectionSummary& summed = summary.Add<UIPageCollectionSummary>();
  UIDraggablePanel2& lines = VerticalList(summary, 480, 360, 480, 44, 1, 3);
  engine::TemplateNode line = Child(summary, "Row");
  Widget<UIWidget>(line, 460, 40, 3);
  line.Add<UIPageCollectionSummaryContent>().m_BuffText =
      &Widget<UILabel>(Child(line, "Text"), 460, 40, 4);
  lines.TemplatePrefab = &line.object();
  summed.m_ScorollSummary = &lines;
  page.m_Summary = &summed;

  // Two lines of entries; a collection whose entries fit one line gets a frame one line shorter.
  engine::TemplateNode condition = Child(root, "Condition", {300, 0, 0});
  condition.Add<UIPanel>().set_depth(10);
  UIPageCollectionConditionTooltip& tooltip = condition.Add<UIPageCollectionConditionTooltip>();
  page.m_CollectionConditionTooltip = &tooltip;
  // The window's content hangs under a node of its own, so Show can switch it off while the object
  // with the tooltip component stays active.
  engine::TemplateNode panel = Child(condition, "Root");
  tooltip.m_Root = &Widget<UIWidget>(panel, 800, 880, 10);
  UIPageCollectionCondition& shown = panel.Add<UIPageCollectionCondition>();
  tooltip.m_Condition = &shown;
  // Frame and root are the same widget, so FitFrame resizes the one that Show hides.
  shown.m_Frame = tooltip.m_Root;
  // Larger than the 800 by 880 window and one depth below it, so a click beside the window closes
  // it.
  ClickButton(panel, "Background", {}, 1440, 960, 9, tooltip, "OnClose");
  engine::TemplateNode close =
      ClickButton(panel, "Btn_Close", {380, 420, 0}, 60, 60, 12, tooltip, "OnClose");
  engine::TemplateNode title = Child(panel, "Title", {0, 400, 0});
  shown.m_Title = &Widget<UILabel>(title, 600, 40, 12);
  engine::TemplateNode description = Child(panel, "Description", {0, -380, 0});
  shown.m_Description = &Widget<UILabel>(description, 700, 80, 12);
  engine::TemplateNode entries = Child(panel, "Entries", {0, 20, 0});
  UIDraggablePanel2& entry_list = VerticalList(entries, 760, 560, 160, 280, 4, 11);
  engine::TemplateNode entry = Child(entries, "Entry");
  BuildEntry(entry);
  entry_list.TemplatePrefab = &entry.object();
  shown.m_ConditionContentScrollView = &entry_list;
  engine::TemplateNode bar_node = Child(panel, "ScrollBar", {385, 20, 0});
  UISprite& bar_back = Widget<UISprite>(bar_node, 8, 560, 12);
  UISprite& bar_fill = Widget<UISprite>(Child(bar_node, "Thumb"), 8, 80, 13);
  UIProgressBar& bar = bar_node.Add<UIProgressBar>();
  bar.backgroundWidget = &bar_back;
  bar.foregroundWidget = &bar_fill;
  entry_list.verticalScrollBar = &bar;
  shown.m_ScrollBar = &bar;
  // These three keep their distance to the frame's edge when FitFrame shortens it. The entry list
  // and scroll bar are not moved.
  shown.m_AnchorUpdates = {&close.transform(), &title.transform(), &description.transform()};
}

}  // namespace

// Uses the same kPageName as the root node and m_PageName, so the three stay in agreement. It must
// run before the page is first requested by that path.
void RegisterPAGE_CollectionTemplate() {
  engine::TemplateRegistry::Register(engine::PrefabPath("PAGE", PAGE_Collection::kPageName),
                                     BuildPage);
}
