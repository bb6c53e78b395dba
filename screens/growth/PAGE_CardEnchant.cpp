/*
 * Feeds card pieces into one target card and shows the expected grade, abilities and price before
 * anything is sent. Piece clicks end in PushSlot, which edits mEnchantCardPieceDataList and calls
 * Refresh. LeftRefresh clamps that list to the pieces held and copies it into the slot widgets,
 * from which preview and price are then read; RightRefresh lists what is left to add.
 * RunCardEnchant passes through the gold check to the request, and its answer starts an animation
 * that drains the slots and refreshes again. Sort order and pick size sit in a static memory that
 * outlasts the page.
 */
#include "screens/growth/PAGE_CardEnchant.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "base/GlobalData.h"
#include "data/CardInfoManager.h"
#include "data/CardPieceInfoManager.h"
#include "data/GameCalculator.h"
#include "engine/tasks/TaskHandle.h"
#include "net/messages/CardMessages.h"
#include "player/PlayerCardData.h"
#include "player/PlayerData.h"
#include "player/PlayerNetwork.h"
#include "screens/dialogue/DialogueManager.h"
#include "screens/dialogue/Dialogue_CardEnchant.h"
#include "screens/growth/GrowthShell.h"
#include "screens/growth/GrowthTutorialHosts.h"
#include "screens/growth/POPUP_CardMake.h"
#include "ui/DialoguePort.h"
#include "ui/PrefabManager.h"
#include "ui/SoundPort.h"
#include "ui/TooltipManager.h"

namespace {

const CardInfo* Row(int32_t idn) {
  return CardInfoManager::Instance().GetInfoByIntKey(idn);
}

// An entry that names a card but holds no pieces counts as free too, so PushSlot may reuse it.
bool IsEmpty(const CS_CardPieceShortData& entry) {
  return entry.card_idn == 0 || entry.piece_count == 0;
}

// Accepts the text only when the whole of it is a number of at least 1: "12" gives 12, while
// "12a", "", "0", "-3" and a value too large for int32_t give nullopt. from_chars does not skip
// leading blanks, so " 12" fails as well.
std::optional<int32_t> PositiveInt(std::string_view text) {
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 1) return std::nullopt;
  return value;
}

// The target may arrive as a row pointer, const or not, or as a card idn. The two pointer types
// are asked for separately because they are distinct types inside an AnyValue. Anything else gives
// null, and the page then runs without a target.
const CardInfo* TargetFrom(const ValueArray& params) {
  if (params.empty()) return nullptr;
  const AnyValue& first = params[0];
  if (const CardInfo* const* row = first.As<const CardInfo*>()) return *row;
  if (CardInfo* const* row = first.As<CardInfo*>()) return *row;
  if (const int* idn = first.As<int>()) return Row(*idn);
  return nullptr;
}

}  // namespace

// A function-local static, so the values survive the page object: UnInit writes the sort order
// back, OnRadioButtonClicked the pick size, and LeftInit and RightInit read them on the next
// opening.
PAGE_CardEnchant::CPageCardEnchantMemory& PAGE_CardEnchant::PageCardEnchantMemory() {
  static CPageCardEnchantMemory memory;
  return memory;
}

// Resolves the idn to its row here, so an unknown idn ends as an empty parameter list instead of a
// list holding a null row.
ValueArray PAGE_CardEnchant::ConvertShortcutParams(std::string_view parameter) {
  const std::optional<int32_t> idn = PositiveInt(parameter);
  const CardInfo* row = idn ? Row(*idn) : nullptr;
  if (row == nullptr) return {};
  return {AnyValue(row)};
}

// Looks the card up anew on each call, so callers see the model as it is now, for example after an
// enchant. Null means there is no target or GetCard found none for its idn; callers test for both.
const CS_CardData* PAGE_CardEnchant::TargetCard() const {
  return mTargetCardInfo != nullptr ? PlayerCardData::Instance().GetCard(mTargetCardInfo->IDN)
                                    : nullptr;
}

engine::Task PAGE_CardEnchant::PostInit() {
  if (auto* script = gameObject().GetComponent<Dialogue_CardEnchant>()) {
    mTutorialHost = std::make_shared<CardEnchantTutorialHost>(*this);
    script->set_Host(mTutorialHost.get());
  }
  // The target must be known before the first Refresh, because both the preview and the list of
  // usable pieces are worked out against it. LeftInit and RightInit come in between since Refresh
  // writes into the slots and the scroll view they set up.
  mTargetCardInfo = TargetFrom(Params());
  LeftInit();
  RightInit();
  Refresh();
  co_await engine::NextFrame{};
}

void PAGE_CardEnchant::LeftInit() {
  m_EnchantInfo->Init();
  // One empty entry is pushed per slot widget, so index i means the same slot in both lists. The
  // list keeps this size from here on: entries are blanked, not erased.
  mEnchantCardPieceDataList.clear();
  for (size_t i = 0; i < m_MaterialSlotList.size(); ++i) {
    m_MaterialSlotList[i]->Init(*this, static_cast<int>(i));
    mEnchantCardPieceDataList.push_back(CS_CardPieceShortData{});
  }
  if (PrefabManager* prefabs = PrefabManager::Instance()) {
    mUITargetCard = prefabs->GetUI<UI_CardMiddle>("UI_CardMiddle", m_TargetCardParent.get());
    if (mUITargetCard) {
      mUITargetCard->AddWidgetsDepth(20, 50);
      mUITargetCard->ClickEnable(false, nullptr);
      mUITargetCard->transform().set_localScale({0.9f, 0.9f, 1.0f});
    }
  }
  SoundPort::Get().LoadEffectImmediate(EFFECT_ENCHANT_MATERIAL_EXTRACT, 0);
  engine::Ref<PAGE_CardEnchant> self(this);
  // Buttons and pick sizes are paired by position, front button with 1, then 10, then 100. The
  // shorter of the two lists ends the loop.
  for (size_t i = 0; i < m_PickRadioList.size() && i < CARD_PIECE_PICK.size(); ++i) {
    m_PickRadioList[i]->Init(
        [self](UICardEnchantCardPiecePickRadioButton& button) {
          if (self) self->OnRadioButtonClicked(button);
        },
        CARD_PIECE_PICK[i]);
  }
  if (m_PickRadioList.empty()) return;
  // The front button is the fallback when no button carries the remembered count.
  engine::Ref<UICardEnchantCardPiecePickRadioButton> chosen = m_PickRadioList.front();
  for (const auto& button : m_PickRadioList) {
    if (button->CardPieceCount == PageCardEnchantMemory().LastCardPiecePick) chosen = button;
  }
  mCurrentCardPiecePickRadioButton = chosen;
  chosen->SetupOn(true);
}

void PAGE_CardEnchant::RightInit() {
  CPageCardEnchantMemory& memory = PageCardEnchantMemory();
  // Restored before the combo box, the order icon and the first sort, which all read these two
  // values.
  mIsDescending = memory.IsDescending;
  mCurrentCardListOrderBy = memory.CardPieceListOrderby;
  if (PrefabManager* prefabs = PrefabManager::Instance()) {
    mRowTemplatePiece = prefabs->GetUI<UI_CardPiece>("UI_CardPiece", m_RowCardPieceParent.get());
    if (mRowTemplatePiece) mRowTemplatePiece->ClickEnable(false, nullptr);
  }
  if (m_ComboBox) {
    // The keys are the numeric values of eCardEnchantOrderBy, which OnChangeOrderByCombo casts
    // straight back. A new sort order needs a key, a title at the same position and a wider range
    // check there.
    static const std::vector<int> keys = {0, 1, 2, 3};
    static const std::vector<std::string> titles = {
        "PAGE_CardEnchant_OrderByGrade", "PAGE_CardEnchant_OrderByRaceType",
        "PAGE_CardEnchant_OrderByCardType", "PAGE_CardEnchant_OrderByEnchantBonus"};
    std::vector<std::string> texts;
    for (const std::string& key : titles) texts.push_back(GlobalData::GetLocalizeText(key));
    engine::Ref<PAGE_CardEnchant> self(this);
    m_ComboBox->set_TopItemSound("UI_Button_A");
    m_ComboBox->set_ItemSound("UI_Button_A");
    m_ComboBox->Init(
        static_cast<int>(mCurrentCardListOrderBy), &keys, &texts, nullptr,
        [self](int key, bool forced) {
          if (self) self->OnChangeOrderByCombo(key, forced);
        },
        nullptr);
  }
  engine::Ref<PAGE_CardEnchant> self(this);
  m_Scrollview->Init(
      1,
      [self](UIDraggablePanel2::Rows rows) {
        if (!self) return;
        for (DP2ListItemBase* row : rows) {
          if (auto* content = row->ItemComponent<UICardEnchantListContent>()) content->Init(*self);
        }
      },
      [](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* content = row->ItemComponent<UICardEnchantListContent>()) content->UnInit();
        }
      },
      [self](UIDraggablePanel2::Rows rows) {
        if (self) self->SetupRows(rows);
      });
  m_OrderIcon->set_activeIndex(mIsDescending ? 0 : 1);
}

// Fills the rows that ask for it and clears their flag, leaving rows outside the current list
// alone. The count shown is what remains after the slots: with 30 held and 10 slotted the row
// shows 20. Refresh runs LeftRefresh first, which cuts slotted counts to the held amount, so this
// difference does not drop below 0.
void PAGE_CardEnchant::SetupRows(UIDraggablePanel2::Rows rows) {
  const PlayerCardData& cards = PlayerCardData::Instance();
  for (DP2ListItemBase* row : rows) {
    if (!row->NeedRefresh || row->Index() < 0 ||
        static_cast<size_t>(row->Index()) >= mCardPiecePairList.size())
      continue;
    const CardPiecePairDataInfo& pair =
        mCardPiecePairList[static_cast<size_t>(row->Index())].m_Pair;
    if (auto* content = row->ItemComponent<UICardEnchantListContent>()) {
      const int32_t idn = pair.m_Info->IDN;
      content->Setup(idn, cards.GetCardPieceCount(idn) - GetExtractionCount(idn));
    }
    if (row->Target) row->Target->set_name("Piece_" + std::to_string(row->Index()));
    row->NeedRefresh = false;
  }
}

void PAGE_CardEnchant::Begin() {
  PageBase::Begin();
  if (DialogueManager* dialogue = DialogueManager::Instance()) dialogue->CheckAllDialogue();
}

void PAGE_CardEnchant::Refresh() {
  PageBase::Refresh();
  LeftRefresh();
  RightRefresh(true);
}

// Brings the slots back in line with the pieces really held. An entry of 15 with 12 held becomes
// 12, and one whose piece has run out is blanked, which frees its slot. RefreshCardInfo must come
// last, as it reads the slot widgets that this loop has just set.
void PAGE_CardEnchant::LeftRefresh() {
  const PlayerCardData& cards = PlayerCardData::Instance();
  for (size_t i = 0; i < mEnchantCardPieceDataList.size() && i < m_MaterialSlotList.size(); ++i) {
    CS_CardPieceShortData& entry = mEnchantCardPieceDataList[i];
    UICardEnchantMaterialSlot& slot = *m_MaterialSlotList[i];
    if (entry.card_idn > 0) {
      entry.piece_count = std::min(entry.piece_count, cards.GetCardPieceCount(entry.card_idn));
      if (entry.piece_count > 0) {
        slot.Setup(entry.card_idn, entry.piece_count);
        continue;
      }
      entry = CS_CardPieceShortData{};
    }
    slot.SetEmpty();
  }
  if (const CS_CardData* card = TargetCard(); card != nullptr && mUITargetCard)
    mUITargetCard->Setup(*card);
  RefreshCardInfo();
}

// Adds the EXP of the slotted pieces to the card's own and looks up the grade this total reaches.
// With 900 EXP on the card and 4 pieces worth 30, the preview is made for 1020.
void PAGE_CardEnchant::RefreshCardInfo() {
  const CS_CardData* card = TargetCard();
  if (card == nullptr || mTargetCardInfo == nullptr) return;
  const GameCalculator& calc = GameCalculator::Instance();
  int64_t total = card->enchant_exp;
  for (const auto& slot : m_MaterialSlotList) {
    const CardInfo* piece = Row(slot->CardPieceIDN);
    if (piece != nullptr)
      total += calc.CalcEnchantEXP(piece, slot->CardPieceCount, mTargetCardInfo);
  }
  const CardPiecePerGrade* reach = CardPieceInfoManager::Instance().FindPossibleEnchantInfo(
      static_cast<int>(total), mTargetCardInfo->Grade);
  // Both cards are members, so the addresses handed to SetUp stay valid after this method returns.
  mCurrentCard = *card;
  // Starts from a blank card so that no ability of an earlier preview remains; CalcCardAbility
  // works them out from the level and grades set here.
  mPreviewCard = CS_CardData{};
  mPreviewCard.card_idn = card->card_idn;
  mPreviewCard.level = card->level;
  mPreviewCard.enchantplus = card->enchantplus;
  mPreviewCard.enchant_exp = static_cast<int32_t>(total);
  // When no row is found for the total, the preview shows grade 0.
  mPreviewCard.enchant = static_cast<uint8_t>(reach != nullptr ? reach->Enchant : 0);
  calc.CalcCardAbility(mPreviewCard, mTargetCardInfo);
  m_EnchantInfo->SetUp(&mCurrentCard, &mPreviewCard, GetEnchantPrice());
}

// With rebuild the list is made again from the held pieces; without it the existing list is just
// sorted anew, which is enough when the order changed. Either way the scroll view is refreshed, so
// the visible counts follow the slots.
void PAGE_CardEnchant::RightRefresh(bool rebuild) {
  if (rebuild) {
    mCardPiecePairList.clear();
    const GameCalculator& calc = GameCalculator::Instance();
    for (const CardPiecePairDataInfo& pair : PlayerCardData::Instance().CreateCardPiecePairData()) {
      if (pair.m_Info == nullptr ||
          pair.m_Info->HasCardFilter(eCARD_FILTER_FLAG::CannotCardEnchant))
        continue;
      // The multiplier depends on the target. A piece with 0 or less is left out of the list, and
      // the value is kept beside the pair for sorting by enchant bonus.
      const float multi = calc.CalcEnchantMultiply(pair.m_Info, mTargetCardInfo);
      if (multi > 0) mCardPiecePairList.push_back({pair, multi});
    }
  }
  SortList();
  m_Scrollview->Refresh(static_cast<int>(mCardPiecePairList.size()));
}

void PAGE_CardEnchant::SortList() {
  if (mTargetCardInfo != nullptr)
    CardPieceOrder::SortEnchant(mCardPiecePairList, mCurrentCardListOrderBy, mIsDescending,
                                *mTargetCardInfo);
}

int32_t PAGE_CardEnchant::GetExtractionCount(int32_t cardpiece_idn) const {
  for (const CS_CardPieceShortData& entry : mEnchantCardPieceDataList) {
    if (entry.card_idn == cardpiece_idn) return entry.piece_count;
  }
  return 0;
}

// Sums UpgradeCost times count over the slot widgets, so it is right only after LeftRefresh has
// set them: 10 pieces at 500 cost 5000. The sum runs in 64 bits and is held at INT32_MAX, so a
// large selection cannot wrap to a negative price.
int32_t PAGE_CardEnchant::GetEnchantPrice() const {
  int64_t price = 0;
  for (const auto& slot : m_MaterialSlotList) {
    if (const CardInfo* piece = Row(slot->CardPieceIDN))
      price += int64_t{piece->UpgradeCost} * slot->CardPieceCount;
  }
  return static_cast<int32_t>(std::min<int64_t>(price, INT32_MAX));
}

int32_t PAGE_CardEnchant::CurrentPick() const {
  return mCurrentCardPiecePickRadioButton ? mCurrentCardPiecePickRadioButton->CardPieceCount : 1;
}

// Sets the total count of a piece, not a difference. The piece is first taken out of its slot and
// then placed again, so one card never fills two slots. With slot -1 it goes to the first free
// slot, which can be an earlier one than it had. A count below 1 skips the placing and leaves it
// removed.
void PAGE_CardEnchant::PushSlot(int32_t cardpiece_idn, int32_t update_count, int slot_idx) {
  const int slots = static_cast<int>(mEnchantCardPieceDataList.size());
  int32_t old_count = 0;
  for (CS_CardPieceShortData& entry : mEnchantCardPieceDataList) {
    if (entry.card_idn == cardpiece_idn) {
      old_count = entry.piece_count;
      entry = CS_CardPieceShortData{};
      break;
    }
  }
  if (update_count >= 1 && slot_idx < slots) {
    const auto empty =
        std::find_if(mEnchantCardPieceDataList.begin(), mEnchantCardPieceDataList.end(), IsEmpty);
    // Reached when the slots are full of other pieces. A piece that was already slotted has just
    // freed its own place, so it never lands here and nothing is lost by returning early.
    if (slot_idx == -1 && empty == mEnchantCardPieceDataList.end()) {
      growth_shell::Toast("PAGE_CardEnchant_ErrNotEmptySlot");
      return;
    }
    if (slot_idx < -1 || mTargetCardInfo == nullptr) return;
    // The row of the maximum enchant for this card grade gives the EXP beyond which more pieces
    // are pointless; it becomes the cap below.
    const CardPiecePerGrade* top = CardPieceInfoManager::Instance().GetPieceGradeInfo(
        PlayerCardData::Instance().CardMaxEnchant(), mTargetCardInfo->Grade);
    if (top == nullptr) return;
    const GameCalculator& calc = GameCalculator::Instance();
    const CS_CardData* card = TargetCard();
    // Base is the EXP without the piece being placed: the card's own plus that of the other slots.
    // A card that is not owned starts from 0.
    int64_t base = card != nullptr ? card->enchant_exp : 0;
    for (const CS_CardPieceShortData& entry : mEnchantCardPieceDataList) {
      if (entry.card_idn == cardpiece_idn) continue;
      if (const CardInfo* piece = Row(entry.card_idn))
        base += calc.CalcEnchantEXP(piece, entry.piece_count, mTargetCardInfo);
    }
    CS_CardPieceShortData& chosen =
        slot_idx >= 0 ? mEnchantCardPieceDataList[static_cast<size_t>(slot_idx)] : *empty;
    chosen.card_idn = cardpiece_idn;
    if (chosen.piece_count >= update_count) {
      chosen.piece_count = update_count;
    } else {
      const int32_t per = calc.CalcEnchantEXP(Row(cardpiece_idn), 1, mTargetCardInfo);
      const int64_t cap = top->CardPiece;
      // A piece worth nothing adds no EXP: there is no cap to cut it to.
      if (per <= 0 || base + int64_t{update_count} * per <= cap) {
        chosen.piece_count = update_count;
      } else {
        // Rounds up so that the last piece may carry the total over the cap: with a cap of 1000, a
        // base of 900 and 30 per piece, a wish for 10 becomes ceil(100 / 30) = 4, reaching 1020.
        // Rounding down would stop at 990, short of the top grade.
        chosen.piece_count = static_cast<int32_t>(
            std::ceil(static_cast<float>(cap - base) / static_cast<float>(per)));
        // The cut count equals what was slotted before, so the click changed nothing; the toast
        // tells the player why.
        if (chosen.piece_count == old_count) growth_shell::Toast("PAGE_CardEnchant_IsMaxEnchant");
      }
    }
  }
  Refresh();
}

// Turns a click into a new total for PushSlot. With 5 slotted and a pick of 10, adding asks for
// 15, which LeftRefresh later cuts to the pieces held; taking away asks for -5, which removes the
// piece.
void PAGE_CardEnchant::OnCardPieceClicked(int32_t cardpiece_idn, bool is_add) {
  const int32_t current = GetExtractionCount(cardpiece_idn);
  const int32_t step = CurrentPick();
  PushSlot(cardpiece_idn, is_add ? current + step : current - step, -1);
}

// Off comes before on, so that clicking the chosen button again leaves it lit.
void PAGE_CardEnchant::OnRadioButtonClicked(UICardEnchantCardPiecePickRadioButton& button) {
  if (mCurrentCardPiecePickRadioButton) mCurrentCardPiecePickRadioButton->SetupOn(false);
  button.SetupOn(true);
  mCurrentCardPiecePickRadioButton = &button;
  PageCardEnchantMemory().LastCardPiecePick = button.CardPieceCount;
}

void PAGE_CardEnchant::OnChangeOrderByCombo(int key_idx, bool /*is_force*/) {
  if (key_idx < 0 || key_idx > 3) return;
  mCurrentCardListOrderBy = static_cast<eCardEnchantOrderBy>(key_idx);
  RightRefresh(false);
  m_Scrollview->ResetPosition();
}

void PAGE_CardEnchant::OnCardPieceListOrderClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  mIsDescending = !mIsDescending;
  m_OrderIcon->set_activeIndex(mIsDescending ? 0 : 1);
  RightRefresh(false);
  m_Scrollview->ResetPosition();
}

void PAGE_CardEnchant::OnCardEnchantClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  RunCardEnchant();
}

// Called by the button handler and open to the tutorial script. With no piece slotted it ends at
// once, but still sends the cancel event, so that a waiting script hears of it.
void PAGE_CardEnchant::RunCardEnchant() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  const bool any = std::any_of(mEnchantCardPieceDataList.begin(), mEnchantCardPieceDataList.end(),
                               [](const CS_CardPieceShortData& e) { return e.card_idn != 0; });
  if (!any) {
    DialoguePort::Get().CustomEvent("PAGE_CardEnchant_EnchantCancel", this);
    return;
  }
  engine::Ref<PAGE_CardEnchant> self(this);
  const bool enough = PlayerData::Instance().CheckEnoughPoint(
      ePOINT_TYPE::Gold, GetEnchantPrice(),
      [self](int btn_id) {
        if (self) self->OnCheckCallback(btn_id);
      },
      ePointMixDisableContents::CardEnchant);
  // Too little gold is passed on as button 0, which takes the same cancel path as a refusal in the
  // dialog.
  if (!enough) OnCheckCallback(0);
}

// Button 1 is consent. Any other id sends the cancel event and leaves the slots as they are, so
// the player can change the selection and try again.
void PAGE_CardEnchant::OnCheckCallback(int btn_id) {
  if (btn_id != 1) {
    DialoguePort::Get().CustomEvent("PAGE_CardEnchant_EnchantCancel", this);
    return;
  }
  const CS_CardData* card = TargetCard();
  if (card == nullptr || mTargetCardInfo == nullptr) return;
  // Both values are snapshots taken before the request: the animation subtracts the sent counts
  // from the slots and compares the grade with prevEnchant to see whether it rose.
  mEnchantCardPieceSendData = mEnchantCardPieceDataList;
  prevEnchant = card->enchant;
  growth_shell::LockInput(true);
  C2G_CardEnchantAdvance request;
  request.card_idn = mTargetCardInfo->IDN;
  request.card_piece_list = mEnchantCardPieceSendData;
  engine::Ref<PAGE_CardEnchant> self(this);
  const bool sent = PlayerNetwork::SendAwaited<C2G_CardEnchantAdvance, G2C_CardEnchantAdvanceAck>(
      request, [self](const G2C_CardEnchantAdvanceAck& ack) {
        // Input is unlocked before self is tested, because the lock is not the page's own: it must
        // be lifted even if the page has gone in the meantime.
        growth_shell::UnlockInput();
        if (self) self->OnEnchantAnswer(ack);
      });
  // Without a request on its way no answer will lift the lock, so it is lifted here.
  if (!sent) growth_shell::UnlockInput();
}

void PAGE_CardEnchant::OnEnchantAnswer(const G2C_CardEnchantAdvanceAck& /*ack*/) {
  StartTask(PlayEnchantAnimation());
}

// Runs over several frames with input locked, so that no click changes the slots under it. Filled
// slots drain one after the other, 0.2 s each; three of them and the closing 0.7 s take 1.3 s. The
// lock taken at the top is released on the last line, so a new early exit would have to release it
// too.
engine::Task PAGE_CardEnchant::PlayEnchantAnimation() {
  growth_shell::LockInput(false);
  engine::GameObject* anchor = m_TargetCardParent.get();
  for (size_t i = 0; i < mEnchantCardPieceDataList.size() && i < m_MaterialSlotList.size(); ++i) {
    CS_CardPieceShortData& entry = mEnchantCardPieceDataList[i];
    if (entry.card_idn > 0 && entry.piece_count > 0) {
      SoundPort::Get().PlayEffectEmitterClone(
          EFFECT_ENCHANT_MATERIAL_EXTRACT, "Act_" + std::to_string(i + 1), 1.0f, anchor, nullptr);
      co_await engine::WaitSeconds{0.2f};
      // Matched by card, not by position. An entry of 12 with 12 sent drops to 0 and its slot is
      // drawn with 0; the entry itself is blanked by the Refresh at the end.
      for (const CS_CardPieceShortData& sent : mEnchantCardPieceSendData) {
        if (sent.card_idn == entry.card_idn) {
          entry.piece_count -= sent.piece_count;
          break;
        }
      }
      m_MaterialSlotList[i]->Setup(entry.card_idn, entry.piece_count);
    } else {
      m_MaterialSlotList[i]->SetEmpty();
    }
  }
  co_await engine::WaitSeconds{0.7f};
  const CS_CardData* card = TargetCard();
  // EXP that does not reach the next grade opens no popup, so OnPOPUP_CardMakeClosed does not run:
  // no finish event is sent and the page stays open.
  if (card != nullptr && card->enchant > prevEnchant) {
    engine::Ref<PAGE_CardEnchant> self(this);
    POPUP_CardMake::OpenPopup(card->card_idn, POPUP_CardMake::eMakeType::Enchant, 0, prevEnchant,
                              [self](int, const ValueArray&) {
                                if (self) self->OnPOPUP_CardMakeClosed();
                              },
                              {});
  }
  Refresh();
  growth_shell::UnlockInput();
}

// Sends the finish event before the page may be left, while the page passed along with it is still
// the current one.
void PAGE_CardEnchant::OnPOPUP_CardMakeClosed() {
  DialoguePort::Get().CustomEvent("PAGE_CardEnchant_EnchantAniFinish", this);
  const CS_CardData* card = TargetCard();
  if (card != nullptr && card->enchant == PlayerCardData::Instance().CardMaxEnchant())
    growth_shell::GotoBackPage();
}

void PAGE_CardEnchant::OnInitExtractionClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  for (CS_CardPieceShortData& entry : mEnchantCardPieceDataList) entry = CS_CardPieceShortData{};
  Refresh();
}

void PAGE_CardEnchant::OnTooltipBtnClick() {
  SoundPort::Get().PlayOneShot("UI_ToolTip");
  const CS_CardConfig& config = PlayerCardData::Instance().mCardConfig();
  if (TooltipManager* tooltips = TooltipManager::Current())
    tooltips->ShowHelpTooltip(GlobalData::GetLocalizeText(
        "PAGE_CardEnchant_Tooltip", int{config.card_enchant_max}, config.card_enchant_mul_normal,
        config.card_enchant_mul_racetype, config.card_enchant_mul_equal));
}

engine::GameObject* PAGE_CardEnchant::GetCardPieceItem(int index) {
  // The index refers to the filtered and sorted list, so the same index can mean another piece
  // after a change of order. Null is returned for an index outside the list and when the scroll
  // view gives no row for it.
  if (index < 0 || static_cast<size_t>(index) >= mCardPiecePairList.size()) return nullptr;
  DP2ListItemBase* row = m_Scrollview->GetItem(index);
  return row != nullptr ? row->Target.get() : nullptr;
}

void PAGE_CardEnchant::OnReActive(std::string_view /*popupName*/, bool /*interaction*/) {
  m_EnchantInfo->CostUpdate();
}

void PAGE_CardEnchant::UnInit() {
  // The script holds a plain pointer to the host, so it is cleared before the host is released.
  if (auto* script = gameObject().GetComponent<Dialogue_CardEnchant>()) script->set_Host(nullptr);
  mTutorialHost.reset();
  for (const auto& slot : m_MaterialSlotList) slot->UnInit();
  if (PrefabManager* prefabs = PrefabManager::Instance()) {
    if (mUITargetCard) prefabs->ReleaseUI(mUITargetCard.get());
    if (mRowTemplatePiece) prefabs->ReleaseUI(mRowTemplatePiece.get());
  }
  mUITargetCard = nullptr;
  mRowTemplatePiece = nullptr;
  SoundPort::Get().DestroyEffect(EFFECT_ENCHANT_MATERIAL_EXTRACT);
  m_Scrollview->ItemDestroy();
  if (m_ComboBox) m_ComboBox->UnInit();
  // Saved on leaving, so the next opening starts with this order.
  PageCardEnchantMemory().CardPieceListOrderby = mCurrentCardListOrderBy;
  PageCardEnchantMemory().IsDescending = mIsDescending;
  PageBase::UnInit();
}
