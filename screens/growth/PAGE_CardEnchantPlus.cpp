/*
 * Raises the enchantplus level of one card by one step, paid with pieces of the card's own grade,
 * a material and points. Begin asks the server for the step data, and until it arrives nothing can
 * be chosen. Clicks move pieces between the held list and the selection; LeftRefresh then redraws
 * the card comparison, run button and price, and RightRefresh the gauge, material and both lists.
 * OnRunClick settles which pieces go out, SendEnchantPlus checks the points and sends, and the
 * result popup leads to the next step or back. The code at the end builds the page's widget tree.
 */
#include "screens/growth/PAGE_CardEnchantPlus.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "base/GlobalData.h"
#include "base/UIColor.h"
#include "data/CardInfoManager.h"
#include "data/GameCalculator.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/ui/UIButton.h"
#include "framework/media/tween/FlitterMiniContainer.h"
#include "kvl/data/Format.h"
#include "net/messages/CardMessages.h"
#include "player/PlayerCardData.h"
#include "player/PlayerData.h"
#include "player/PlayerNetwork.h"
#include "screens/dialogue/Dialogue_CardEnchant.h"
#include "screens/growth/GrowthShell.h"
#include "screens/growth/GrowthTemplateParts.h"
#include "screens/growth/POPUP_CardMake.h"
#include "ui/POPUP_Message.h"
#include "ui/PrefabManager.h"
#include "ui/SoundPort.h"
#include "ui/TooltipManager.h"
#include "ui/UIDisable.h"

namespace {

// The whole text must be a number of at least 1; "7" passes, while "7x", "0" and an empty text
// give nullopt. Zero is refused because PostInit uses 0 for "no target".
std::optional<int32_t> PositiveInt(std::string_view text) {
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 1) return std::nullopt;
  return value;
}

// The difference an ability gains, also when it gains nothing.
std::string Gain(int32_t now, int32_t next) {
  return "(+" + std::to_string(next - now) + ")";
}

void SetText(const engine::Ref<UILabel>& label, const std::string& text) {
  if (label) label->set_text(text);
}

// Reduces a selection entry to the form the request carries, without the point value.
CS_CardPieceShortData ShortData(int32_t card_idn, int32_t count) {
  CS_CardPieceShortData piece;
  piece.card_idn = card_idn;
  piece.piece_count = count;
  return piece;
}

}  // namespace

// ---- the row

void UIPageCardEnchentPlusCardPieceContent::Init(const CardInfo* target,
                                                 std::function<void(int32_t)> click_callback) {
  // Target and callback are replaced on every call, but the piece widget is created once and kept
  // until UnInit releases it, so repeated calls do not stack widgets. Its own click is turned off;
  // clicks reach OnCardPieceClick through the row's button.
  mTargetCardInfo = target;
  mClickCallback = std::move(click_callback);
  if (!mCardPiece) {
    if (PrefabManager* prefabs = PrefabManager::Instance())
      mCardPiece = prefabs->GetUI<UI_CardPiece>("UI_CardPiece", m_CardParent.get());
    if (mCardPiece) mCardPiece->ClickEnable(false, nullptr);
  }
  if (m_RedBlock) m_RedBlock->set_alpha(0.0f);
  HideBonus();
}

// Finds the colour for a multiplier, falling back to the nearest lower one that has its own. White
// stands for "no colour set": if 5 and 4 give white and 3 does not, a x5 bonus takes the colour of
// 3. The search stops at 2, so a multiplier of 1 gives nullopt and shows no badge.
std::optional<engine::Color> UIPageCardEnchentPlusCardPieceContent::BonusColor(int m) {
  for (int k = m; k >= 2; --k) {
    const engine::Color colour = UIColor::GetColorCode("CardEnchantPlus_" + std::to_string(k));
    if (!(colour == engine::Color::white)) return colour;
  }
  return std::nullopt;
}

void UIPageCardEnchentPlusCardPieceContent::HideBonus() {
  // Stopped first: a stop puts the arrow's alpha back, which is then hidden.
  if (m_BonusAnim) m_BonusAnim->StopAll();
  m_BonusValue->set_alpha(0.0f);
  if (m_BonusArrow) m_BonusArrow->set_alpha(0.0f);
}

// Clearing the reference after the release lets a later Init fetch a new widget.
void UIPageCardEnchentPlusCardPieceContent::UnInit() {
  if (mCardPiece) {
    if (PrefabManager* prefabs = PrefabManager::Instance()) prefabs->ReleaseUI(mCardPiece.get());
    mCardPiece = nullptr;
  }
}

void UIPageCardEnchentPlusCardPieceContent::Setup(int32_t card_idn, int32_t count) {
  mCardIDN = card_idn;
  if (mCardPiece) {
    mCardPiece->SetAlpha(1.0f);
    mCardPiece->SetupCardPiece(card_idn, count);
  }
  // A count below 1 means that all held pieces of this card are already in the selection; the row
  // stays in place and is covered in red.
  if (m_RedBlock) m_RedBlock->set_alpha(count < 1 ? 1.0f : 0.0f);
  const CardInfo* piece = CardInfoManager::Instance().GetInfoByIntKey(card_idn);
  // Without any match the multiplier is 1. The target's own piece is tested before the race, since
  // it shares the target's race and would otherwise get the race value.
  int m = 1;
  if (piece != nullptr && mTargetCardInfo != nullptr &&
      GameCalculator::Instance().g_CS_CARD_CONFIG) {
    const CS_CardEnchantPlusConfig& plus =
        GameCalculator::Instance().g_CS_CARD_CONFIG->card_enchant_plus_config;
    if (piece->IDN == mTargetCardInfo->IDN) {
      m = plus.bonus_multi_by_same_cardpiece;
    } else if (piece->RaceType == mTargetCardInfo->RaceType) {
      m = plus.bonus_multi_by_same_race;
    }
  }
  // A card named in the bonus list takes that entry's value in place of the one found above, not
  // on top of it, even if it is lower. The first entry naming the card wins.
  if (const auto& bonus = PlayerCardData::Instance().EnchantPlusBonusCardPieceList()) {
    for (const CS_CardEnchantPlusBonusCardPiece& entry : *bonus) {
      if (entry.card_idn_list && std::find(entry.card_idn_list->begin(), entry.card_idn_list->end(),
                                           card_idn) != entry.card_idn_list->end()) {
        m = entry.bonus_multi_value;
        break;
      }
    }
  }
  // Rows are reused for other cards, so the badge of the previous one is cleared before the early
  // return below can leave it showing.
  HideBonus();
  const std::optional<engine::Color> colour = BonusColor(m);
  if (!colour) return;
  m_BonusValue->set_text("[b]x" + std::to_string(m) + "[/b]");
  m_BonusValue->set_color(*colour);
  m_BonusValue->set_alpha(1.0f);
  if (m_BonusArrow) {
    m_BonusArrow->set_color(*colour);
    m_BonusArrow->set_alpha(1.0f);
  }
  if (m_BonusAnim) m_BonusAnim->Play(BONUS_ANIM);
}

void UIPageCardEnchentPlusCardPieceContent::SetupEmpty() {
  // An idn of 0 makes OnCardPieceClick ignore the row, so the empty places of the selection do not
  // react.
  mCardIDN = 0;
  if (mCardPiece) mCardPiece->SetAlpha(0.0f);
  if (m_RedBlock) m_RedBlock->set_alpha(0.0f);
  HideBonus();
}

void UIPageCardEnchentPlusCardPieceContent::OnCardPieceClick() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  // The callback given to Init decides what a click means: the same row type adds pieces in the
  // held list and takes them back in the selection.
  if (mClickCallback && mCardIDN > 0) mClickCallback(mCardIDN);
}

// ---- the page

PAGE_CardEnchantPlus::CPageCardEnchantPlusMemory&
PAGE_CardEnchantPlus::PageCardEnchantPlusMemory() {
  // One object for the whole run: PostInit takes the last pick size from it when the page is
  // opened again.
  static CPageCardEnchantPlusMemory memory;
  return memory;
}

// Picks from the selection a set that reaches target_point with little excess, in two greedy
// passes. The first takes dear pieces without going over, the second fills the rest from the cheap
// end. For 100 points from five pieces of 30 and one of 20, pass one takes three of 30 and leaves
// 10, and pass two adds the one of 20: 110 points instead of 170. If the selection is worth less
// than the target, the result falls short, so callers check the points first.
std::vector<CS_CardPieceShortData> PAGE_CardEnchantPlus::CalcOptimizeEnchantPlusCardpiece(
    const std::vector<C_CardPieceShorEnchantPlustData>& selection, int32_t target_point) {
  std::vector<C_OptimizeEnchantPlusNodeData> nodes;
  for (const C_CardPieceShorEnchantPlustData& entry : selection) {
    C_OptimizeEnchantPlusNodeData node;
    // Copies the shared part of the entry; use_count belongs to the node and counts what the two
    // passes take.
    static_cast<C_CardPieceShorEnchantPlustData&>(node) = entry;
    nodes.push_back(node);
  }
  int64_t left = target_point;
  // A piece worth no points can reach nothing: it is never taken.
  std::stable_sort(nodes.begin(), nodes.end(), [](const auto& a, const auto& b) {
    return a.enchantplus_point > b.enchantplus_point;
  });
  for (C_OptimizeEnchantPlusNodeData& node : nodes) {
    // Skips pieces worth more than what is left, and guards the division below against a zero
    // point value.
    if (node.enchantplus_point <= 0 || left < node.enchantplus_point) continue;
    // Truncating the quotient keeps this pass at or under the target, and CurrentCount() bounds it
    // by the pieces the node has.
    const int32_t t = std::min(
        static_cast<int32_t>(static_cast<float>(left) / static_cast<float>(node.enchantplus_point)),
        node.CurrentCount());
    if (t > 0) {
      node.use_count += t;
      left -= int64_t{t} * node.enchantplus_point;
    }
  }
  // What is left is smaller than the pieces still available, so going over is unavoidable;
  // starting with the cheapest keeps the excess small.
  if (left > 0) {
    std::stable_sort(nodes.begin(), nodes.end(), [](const auto& a, const auto& b) {
      return a.enchantplus_point < b.enchantplus_point;
    });
    for (C_OptimizeEnchantPlusNodeData& node : nodes) {
      if (node.enchantplus_point <= 0) continue;
      // Rounded up, so one kind of piece covers the rest if there are enough of it: 10 points left
      // with pieces of 20 gives ceil(0.5) = 1.
      const int32_t t =
          std::min(static_cast<int32_t>(std::ceil(static_cast<float>(left) /
                                                  static_cast<float>(node.enchantplus_point))),
                   node.CurrentCount());
      if (t > 0) {
        node.use_count += t;
        left -= int64_t{t} * node.enchantplus_point;
      }
      // Once the target is passed, more pieces would be wasted. A rest of exactly 0 needs no exit,
      // as the later counts then come out as 0.
      if (left < 0) break;
    }
  }
  std::vector<CS_CardPieceShortData> use;
  for (const C_OptimizeEnchantPlusNodeData& node : nodes) {
    if (node.use_count > 0) use.push_back(ShortData(node.card_idn, node.use_count));
  }
  return use;
}

// Passes the idn on as a number without looking it up, because an int is the one parameter type
// PostInit reads.
ValueArray PAGE_CardEnchantPlus::ConvertShortcutParams(std::string_view parameter) {
  if (const auto idn = PositiveInt(parameter)) return {AnyValue(*idn)};
  return {};
}

engine::Task PAGE_CardEnchantPlus::PostInit() {
  const ValueArray& params = Params();
  mTargetCardIDN = 0;
  if (const int* idn = params.empty() ? nullptr : params[0].As<int>()) mTargetCardIDN = *idn;
  mTargetCardInfo = CardInfoManager::Instance().GetInfoByIntKey(mTargetCardIDN);
  // Dropped so that no step data counts until Begin's answer has filled it; GetNextEnchantPlusData
  // returns null until then.
  mEnchantPlus.reset();
  engine::Ref<PAGE_CardEnchantPlus> self(this);
  for (size_t i = 0; i < m_PickRadioList.size() && i < CARD_PIECE_PICK.size(); ++i) {
    m_PickRadioList[i]->Init(
        [self](UICardEnchantCardPiecePickRadioButton& button) {
          if (self) self->OnRadioButtonClicked(button);
        },
        CARD_PIECE_PICK[i]);
  }
  if (!m_PickRadioList.empty()) {
    // The first button stays chosen when none has the remembered pick size.
    mCurrentCardPiecePickRadioButton = m_PickRadioList.front();
    for (const auto& button : m_PickRadioList) {
      if (button->CardPieceCount == PageCardEnchantPlusMemory().LastCardPiecePick)
        mCurrentCardPiecePickRadioButton = button;
    }
    mCurrentCardPiecePickRadioButton->SetupOn(true);
  }
  // Builds the row set-up for either list. Both use the same row type, and the captured flag
  // settles whether a click takes a piece out of the selection or puts one in.
  const auto rows = [self](bool selected) {
    return [self, selected](UIDraggablePanel2::Rows rows) {
      if (!self) return;
      for (DP2ListItemBase* row : rows) {
        auto* content = row->ItemComponent<UIPageCardEnchentPlusCardPieceContent>();
        if (content == nullptr) continue;
        content->Init(self->mTargetCardInfo, [self, selected](int32_t card) {
          if (!self) return;
          if (selected) {
            self->OnSelectedCardPieceClickCallback(card);
          } else {
            self->OnHasCardPieceClickCallback(card);
          }
        });
      }
    };
  };
  const auto removed = [](UIDraggablePanel2::Rows rows) {
    for (DP2ListItemBase* row : rows) {
      if (auto* content = row->ItemComponent<UIPageCardEnchentPlusCardPieceContent>())
        content->UnInit();
    }
  };
  m_SelectedList->Init(0, rows(true), removed, [self](UIDraggablePanel2::Rows rows) {
    if (!self) return;
    for (DP2ListItemBase* row : rows) {
      auto* content = row->ItemComponent<UIPageCardEnchentPlusCardPieceContent>();
      if (content == nullptr || !row->NeedRefresh || row->Index() < 0) continue;
      const size_t at = static_cast<size_t>(row->Index());
      // This list is padded with rows beyond the data to fill its line, so a row without an entry
      // is drawn empty instead of being skipped.
      if (at < self->mSelectedCardPieceDataList.size()) {
        content->Setup(self->mSelectedCardPieceDataList[at].card_idn,
                       self->mSelectedCardPieceDataList[at].piece_count);
      } else {
        content->SetupEmpty();
      }
      row->NeedRefresh = false;
    }
  });
  m_HasList->Init(0, rows(false), removed, [self](UIDraggablePanel2::Rows rows) {
    if (!self) return;
    for (DP2ListItemBase* row : rows) {
      auto* content = row->ItemComponent<UIPageCardEnchentPlusCardPieceContent>();
      if (content == nullptr || !row->NeedRefresh || row->Index() < 0 ||
          static_cast<size_t>(row->Index()) >= self->mHasCardPieceDataList.size()) {
        continue;
      }
      const auto& entry = self->mHasCardPieceDataList[static_cast<size_t>(row->Index())];
      // Shows what can still be added: 50 held and 30 chosen shows 20. The selection therefore has
      // to be up to date before this list is refreshed.
      content->Setup(entry.card_idn, entry.piece_count - self->ChosenCount(entry.card_idn));
      row->NeedRefresh = false;
    }
  });
  // The left half: the card now and after the step, shown only.
  if (PrefabManager* prefabs = PrefabManager::Instance()) {
    for (auto [parent, card] : {std::pair{m_LeftCardParent.get(), &mLeftCard},
                                std::pair{m_RightCardParent.get(), &mRightCard}}) {
      // A card widget that already exists is kept, so none is created twice for the same place.
      if (parent == nullptr || *card) continue;
      *card = prefabs->GetUI<UI_CardMiddle>("UI_CardMiddle", parent);
      if (*card) {
        (*card)->ClickEnable(false, nullptr);
        (*card)->AddWidgetsDepth(30, 0);
      }
    }
  }
  // Set before LeftRefresh, which returns early when the card is not owned or the target is
  // unknown; the labels then keep these zeros instead of the template's text.
  for (const auto* label : {&m_HP, &m_Attack, &m_Defense, &m_NextHP, &m_NextAttack, &m_NextDefense})
    SetText(*label, "0");
  for (const auto* label : {&m_AddHP, &m_AddAttack, &m_AddDefense}) SetText(*label, "(+0)");
  LeftRefresh();
  if (m_MaterialIcon) {
    m_MaterialIcon->Init(nullptr);
    m_MaterialIcon->set_IsIconOnly(true);
  }
  // Comes after the material icon's Init because it fills that icon. At this point it can list the
  // held pieces but not yet a step, so the gauge is empty.
  RightRefresh(true);
  co_await engine::NextFrame{};
}

// Fetches the step data for the target's grade while input is locked. The page is already drawn
// from PostInit, and the answer draws it again with the real costs.
void PAGE_CardEnchantPlus::Begin() {
  PageBase::Begin();
  growth_shell::LockInput(true);
  C2G_CardEnchantPlusInfoGet request;
  request.is_force = PlayerCardData::Instance().NeedForceUpdateEnchantPlusInfo();
  engine::Ref<PAGE_CardEnchantPlus> self(this);
  const bool sent =
      PlayerNetwork::SendAwaited<C2G_CardEnchantPlusInfoGet, G2C_CardEnchantPlusInfoAck>(
          request, [self](const G2C_CardEnchantPlusInfoAck&) {
            // Unlocked before the page is tested, so the lock goes away even if the page was
            // closed while waiting.
            growth_shell::UnlockInput();
            if (!self) return;
            if (self->mTargetCardInfo != nullptr) {
              if (const CS_CardEnchantPlus* plus =
                      PlayerCardData::Instance().GetEnchantPlus(self->mTargetCardInfo->Grade)) {
                // Kept as the page's own copy; the rows that GetNextEnchantPlusData hands out
                // point into it.
                self->mEnchantPlus = *plus;
              }
            }
            // The full refresh also works out the point values of the held pieces again, with the
            // bonus list as it stands after the answer.
            self->Refresh();
          });
  // If nothing was sent, no answer will release the lock.
  if (!sent) growth_shell::UnlockInput();
}

void PAGE_CardEnchantPlus::Refresh() {
  PageBase::Refresh();
  LeftRefresh();
  RightRefresh(true);
}

int32_t PAGE_CardEnchantPlus::ChosenCount(int32_t card_idn) const {
  for (const auto& entry : mSelectedCardPieceDataList) {
    if (entry.card_idn == card_idn) return entry.piece_count;
  }
  return 0;
}

int32_t PAGE_CardEnchantPlus::Pick() const {
  return mCurrentCardPiecePickRadioButton ? mCurrentCardPiecePickRadioButton->CardPieceCount : 1;
}

// Each entry holds the points of a single piece, so 10 pieces of 30 and 2 of 45 give 390. Summed
// in 64 bits and held at INT32_MAX against overflow.
int32_t PAGE_CardEnchantPlus::SelectedPoints() const {
  int64_t points = 0;
  for (const auto& entry : mSelectedCardPieceDataList)
    points += int64_t{entry.piece_count} * entry.enchantplus_point;
  return static_cast<int32_t>(std::min<int64_t>(points, INT32_MAX));
}

// Finds the data of the next step, or null if there is none to take: the card is not owned, the
// answer has not come, the table has no such row, or enchantplus has caught up with enchant. A
// card at enchant 3 and enchantplus 2 gets the row for 3, and at 3 it gets null. The pointer
// refers into mEnchantPlus, so it must not be kept across a change of that member.
const CS_CardEnchantPlusData* PAGE_CardEnchantPlus::GetNextEnchantPlusData() const {
  const CS_CardData* card = PlayerCardData::Instance().GetCard(mTargetCardIDN);
  if (card == nullptr || card->enchantplus >= card->enchant || !mEnchantPlus ||
      !mEnchantPlus->enchant_plus_data_list)
    return nullptr;
  for (const CS_CardEnchantPlusData& row : *mEnchantPlus->enchant_plus_data_list) {
    if (row.enchant_plus == card->enchantplus + 1) return &row;
  }
  return nullptr;
}

// Tells whether the step can be run, apart from its price: SendEnchantPlus checks the points, so
// the button can be active while the price is red. The selection may be worth more than needed;
// OnRunClick deals with the excess.
bool PAGE_CardEnchantPlus::CheckEnchantPlusEnable() const {
  if (mSelectedCardPieceDataList.empty()) return false;
  const CS_CardData* card = PlayerCardData::Instance().GetCard(mTargetCardIDN);
  const CS_CardEnchantPlusData* next = GetNextEnchantPlusData();
  if (card == nullptr || next == nullptr || card->enchantplus >= card->enchant) return false;
  if (SelectedPoints() < next->cardpiece_point) return false;
  return PlayerData::Instance().GetHaveItemCount(CS_RewardData::Make(
             next->material_type, next->material_value, 0)) >= next->material_count;
}

void PAGE_CardEnchantPlus::LeftRefresh() {
  // Done before the early return, so the button is also disabled when there is no card to work on.
  if (auto* disable = m_RunButton->gameObject().GetComponent<UIDisable>())
    disable->SetDisable(!CheckEnchantPlusEnable());
  const CS_CardData* card = PlayerCardData::Instance().GetCard(mTargetCardIDN);
  if (card == nullptr || mTargetCardInfo == nullptr) return;
  const CS_CardEnchantPlusData* next = GetNextEnchantPlusData();
  if (mLeftCard) mLeftCard->Setup(*card, *mTargetCardInfo);
  SetText(m_HP, std::to_string(card->max_hp));
  SetText(m_Attack, std::to_string(card->attack_power));
  SetText(m_Defense, std::to_string(card->defense_power));
  // The right-hand card is worked out locally as the same card one step on, from enchantplus 2 to
  // 3 for instance. With no next step the level stays as it is, and both sides show the same
  // state.
  CS_CardData preview;
  preview.card_idn = card->card_idn;
  preview.level = card->level;
  preview.enchant = card->enchant;
  preview.enchantplus = static_cast<uint8_t>(card->enchantplus + (next != nullptr ? 1 : 0));
  preview.enchant_exp = 0;
  GameCalculator::Instance().CalcCardAbility(preview, mTargetCardInfo);
  if (mRightCard) mRightCard->Setup(preview, *mTargetCardInfo);
  SetText(m_NextHP, std::to_string(preview.max_hp));
  SetText(m_NextAttack, std::to_string(preview.attack_power));
  SetText(m_NextDefense, std::to_string(preview.defense_power));
  SetText(m_AddHP, Gain(card->max_hp, preview.max_hp));
  SetText(m_AddAttack, Gain(card->attack_power, preview.attack_power));
  SetText(m_AddDefense, Gain(card->defense_power, preview.defense_power));
  // With no next step the icon falls back to gold and the price to 0, so nothing of an earlier
  // step is left standing.
  if (m_PriceIcon)
    m_PriceIcon->SetupPointIcon(next != nullptr ? next->price_point_type : ePOINT_TYPE::Gold);
  if (next != nullptr) {
    const bool enough = PlayerData::Instance().IsEnoughPoint(
        next->price_point_type, next->price_point_count, ePointMixDisableContents::CardEnchant);
    const std::string price = KVL::Format("{0:N0}", next->price_point_count);
    // The price is coloured by label markup, which has to be closed by "[-]" after the number.
    m_PriceText->set_text(enough ? price
                                 : UIColor::GetPresetColorString(UIColor::eCOLOR_PRE_SET::Red) +
                                       price + "[-]");
  } else {
    m_PriceText->set_text("0");
  }
}

// With re_create the held list is built again from the player's pieces, which is needed after
// these or their point values changed. Clicks on pieces pass false: the held counts have not
// changed, and the rows subtract the selection themselves. The selection is not touched here in
// either case.
void PAGE_CardEnchantPlus::RightRefresh(bool re_create) {
  if (re_create && mTargetCardInfo != nullptr) {
    m_SelectedList->ResetPosition();
    const GameCalculator& calc = GameCalculator::Instance();
    const auto& bonus = PlayerCardData::Instance().EnchantPlusBonusCardPieceList();
    const auto named = [&](int32_t idn) {
      if (!bonus) return false;
      return std::any_of(
          bonus->begin(), bonus->end(), [idn](const CS_CardEnchantPlusBonusCardPiece& entry) {
            return entry.card_idn_list &&
                   std::find(entry.card_idn_list->begin(), entry.card_idn_list->end(), idn) !=
                       entry.card_idn_list->end();
          });
    };
    // Lower ranks come first: the target's own piece, then pieces named in the bonus list, then
    // the target's race, then the rest. Without a bonus list the last two move up by one, which
    // keeps their order.
    const auto rank = [&](const CardInfo& info) {
      if (info.IDN == mTargetCardInfo->IDN) return 0;
      if (bonus && !bonus->empty()) {
        if (named(info.IDN)) return 1;
        return info.RaceType == mTargetCardInfo->RaceType ? 2 : 3;
      }
      return info.RaceType == mTargetCardInfo->RaceType ? 1 : 2;
    };
    std::vector<CardPiecePairDataInfo> pairs;
    for (const CardPiecePairDataInfo& pair : PlayerCardData::Instance().CreateCardPiecePairData()) {
      // Only pieces of the target's own grade can pay for the step, and flagged cards are left
      // out.
      if (pair.m_Info == nullptr || pair.m_Info->Grade != mTargetCardInfo->Grade ||
          pair.m_Info->HasCardFilter(eCARD_FILTER_FLAG::CannotUseCardEnchantPlus)) {
        continue;
      }
      pairs.push_back(pair);
    }
    // Stable, so pieces of equal rank keep the order in which CreateCardPiecePairData returned
    // them.
    std::stable_sort(pairs.begin(), pairs.end(), [&](const auto& a, const auto& b) {
      return rank(*a.m_Info) < rank(*b.m_Info);
    });
    mHasCardPieceDataList.clear();
    for (const CardPiecePairDataInfo& pair : pairs) {
      C_CardPieceShorEnchantPlustData entry;
      entry.card_idn = pair.m_Info->IDN;
      entry.piece_count = pair.m_CardPieceCount;
      // Worked out for one piece; SelectedPoints and the optimiser multiply it by their counts. A
      // chosen entry copies this value, so it does not follow a later rebuild.
      entry.enchantplus_point =
          calc.CalcEnchantPlusPoint(mTargetCardInfo, entry.card_idn, 1, bonus);
      mHasCardPieceDataList.push_back(entry);
    }
  }
  const CS_CardEnchantPlusData* next = GetNextEnchantPlusData();
  if (next != nullptr) {
    // The reward is made with count 0 because it just names the item to look up. The needed amount
    // is compared separately and turns the held number red when it is not met.
    const int held = PlayerData::Instance().GetHaveItemCount(
        CS_RewardData::Make(next->material_type, next->material_value, 0));
    if (m_MaterialIcon) m_MaterialIcon->Setup(next->material_type, next->material_value, 0);
    const std::string have = std::to_string(held);
    m_MaterialText->set_text("(" +
                             (held < next->material_count ? UIColor::GetColorizePreSetString(
                                                                have, UIColor::eCOLOR_PRE_SET::Red)
                                                          : have) +
                             "/" + std::to_string(next->material_count) + ")");
    if (m_PointGauge) {
      // Held at full when the selection is worth more than needed: 150 of 200 fills 0.75 and 250
      // of 200 fills 1, while the text still shows 250/200. A step that needs no points shows a
      // full gauge and avoids a division by zero.
      m_PointGauge->set_fillAmount(
          next->cardpiece_point > 0
              ? std::min(1.0f, static_cast<float>(SelectedPoints()) / next->cardpiece_point)
              : 1.0f);
    }
    m_PointText->set_text(std::to_string(SelectedPoints()) + "/" +
                          std::to_string(next->cardpiece_point));
  } else {
    if (m_MaterialIcon) m_MaterialIcon->SetupEmpty();
    m_MaterialText->set_text("(0/0)");
    if (m_PointGauge) m_PointGauge->set_fillAmount(0.0f);
    m_PointText->set_text("(0/0)");
  }
  // Keeps at least one full line, so a selection of 2 with a LineCount of 5 gives 5 rows, three of
  // them drawn empty.
  m_SelectedList->Refresh(
      std::max(m_SelectedList->LineCount, static_cast<int>(mSelectedCardPieceDataList.size())));
  m_HasList->Refresh(static_cast<int>(mHasCardPieceDataList.size()));
}

void PAGE_CardEnchantPlus::OnRadioButtonClicked(UICardEnchantCardPiecePickRadioButton& button) {
  // Switched off first: when the same button is clicked again, it ends up on.
  if (mCurrentCardPiecePickRadioButton) mCurrentCardPiecePickRadioButton->SetupOn(false);
  button.SetupOn(true);
  mCurrentCardPiecePickRadioButton = &button;
  PageCardEnchantPlusMemory().LastCardPiecePick = button.CardPieceCount;
}

// Moves up to one pick of a piece into the selection. With a pick of 100 and 37 left it adds 37,
// so the selection never exceeds what is listed as held.
void PAGE_CardEnchantPlus::OnHasCardPieceClickCallback(int32_t card_idn) {
  const auto held = std::find_if(mHasCardPieceDataList.begin(), mHasCardPieceDataList.end(),
                                 [card_idn](const auto& e) { return e.card_idn == card_idn; });
  if (held == mHasCardPieceDataList.end()) return;
  const int32_t remaining = held->piece_count - ChosenCount(card_idn);
  // Nothing can be chosen before the step data has come or when no step is left, so a selection
  // always has a target to count towards.
  if (remaining <= 0 || !mEnchantPlus || GetNextEnchantPlusData() == nullptr) return;
  const int32_t add = std::min(Pick(), remaining);
  auto entry = std::find_if(mSelectedCardPieceDataList.begin(), mSelectedCardPieceDataList.end(),
                            [card_idn](const auto& e) { return e.card_idn == card_idn; });
  if (entry == mSelectedCardPieceDataList.end()) {
    C_CardPieceShorEnchantPlustData fresh;
    fresh.card_idn = card_idn;
    fresh.enchantplus_point = held->enchantplus_point;
    // Keeps the selection sorted by falling point value. The search stops at the first cheaper
    // entry, so a new piece goes behind those of equal value.
    const auto before =
        std::find_if(mSelectedCardPieceDataList.begin(), mSelectedCardPieceDataList.end(),
                     [&](const auto& e) { return e.enchantplus_point < fresh.enchantplus_point; });
    // insert can invalidate iterators into the selection, so the one it returns is used from here
    // on. held points into the other list and stays valid.
    entry = mSelectedCardPieceDataList.insert(before, fresh);
  }
  entry->piece_count += add;
  LeftRefresh();
  RightRefresh(false);
}

// Takes one pick back out. An entry of 5 with a pick of 10 would reach -5, so it is erased, and
// the selection holds no entries without pieces.
void PAGE_CardEnchantPlus::OnSelectedCardPieceClickCallback(int32_t card_idn) {
  const auto entry =
      std::find_if(mSelectedCardPieceDataList.begin(), mSelectedCardPieceDataList.end(),
                   [card_idn](const auto& e) { return e.card_idn == card_idn; });
  if (entry == mSelectedCardPieceDataList.end()) return;
  entry->piece_count -= Pick();
  if (entry->piece_count <= 0) mSelectedCardPieceDataList.erase(entry);
  LeftRefresh();
  RightRefresh(false);
}

// Returns the pieces to the held list by emptying the selection, since the held rows show the
// difference between the two.
void PAGE_CardEnchantPlus::OnInitClick() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  m_SelectedList->ResetPosition();
  mSelectedCardPieceDataList.clear();
  LeftRefresh();
  RightRefresh(false);
}

void PAGE_CardEnchantPlus::OnRunClick() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  // Checked again at the click, not left to the button's look. Passing it also proves that a next
  // step exists, so next can be used without a test.
  if (!CheckEnchantPlusEnable()) return;
  const CS_CardEnchantPlusData* next = GetNextEnchantPlusData();
  const int32_t points = SelectedPoints();
  // Points above the need would be lost, so the player is asked first. On consent the selection is
  // cut down to a cheaper set; on refusal nothing is sent and the selection stays.
  if (points > next->cardpiece_point) {
    engine::Ref<PAGE_CardEnchantPlus> self(this);
    const int32_t need = next->cardpiece_point;
    POPUP_Message::OpenCancelOkPopup(
        false, GlobalData::GetLocalizeText("PAGE_CardEnchantPlus_OverFlowedCPMessage"),
        [self, need](int btn_id, const ValueArray&) {
          if (!self || btn_id != 1) return;
          // Goes into a separate list, so the selection on screen stays unchanged until the answer
          // has been handled.
          self->mTempCardPieceDataList =
              CalcOptimizeEnchantPlusCardpiece(self->mSelectedCardPieceDataList, need);
          self->SendEnchantPlus();
        });
    return;
  }
  mTempCardPieceDataList.clear();
  // An exact match needs no trimming, and the selection is sent as it stands.
  for (const auto& entry : mSelectedCardPieceDataList)
    mTempCardPieceDataList.push_back(ShortData(entry.card_idn, entry.piece_count));
  SendEnchantPlus();
}

// Expects mTempCardPieceDataList to be filled by OnRunClick. The step is looked up again because a
// popup may have been open in between.
void PAGE_CardEnchantPlus::SendEnchantPlus() {
  const CS_CardEnchantPlusData* next = GetNextEnchantPlusData();
  if (next == nullptr) return;
  engine::Ref<PAGE_CardEnchantPlus> self(this);
  PlayerData::Instance().CheckEnoughPoint(
      next->price_point_type, next->price_point_count,
      [self](int btn_id) {
        // Button 1 is consent to pay; with any other id nothing is sent and input was never
        // locked.
        if (!self || btn_id != 1) return;
        growth_shell::LockInput(true);
        C2G_CardEnchantPlus request;
        request.card_idn = self->mTargetCardIDN;
        request.card_piece_list = self->mTempCardPieceDataList;
        const bool sent = PlayerNetwork::SendAwaited<C2G_CardEnchantPlus, G2C_CardEnchantPlusAck>(
            request, [self](const G2C_CardEnchantPlusAck& ack) {
              growth_shell::UnlockInput();
              if (self) self->OnAnswer(ack);
            });
        if (!sent) growth_shell::UnlockInput();
      },
      ePointMixDisableContents::CardEnchant);
}

void PAGE_CardEnchantPlus::OnAnswer(const G2C_CardEnchantPlusAck& ack) {
  // No card in the answer means there is no result to show. Selection and lists are brought back
  // to what the player now holds, and the page stays open.
  if (!ack.enchanted_card_data) {
    mSelectedCardPieceDataList.clear();
    Refresh();
    return;
  }
  engine::Ref<PAGE_CardEnchantPlus> self(this);
  POPUP_CardMake::OpenPopupEnchantPlus(ack.enchanted_card_data->card_idn,
                                       [self](int, const ValueArray&) {
                                         if (self) self->OnMakeClosed();
                                       },
                                       {});
}

void PAGE_CardEnchantPlus::OnMakeClosed() {
  const CS_CardData* card = PlayerCardData::Instance().GetCard(mTargetCardIDN);
  // enchantplus cannot go above enchant, so at that point no step is left here and the page is
  // closed, as it is when the card can no longer be found.
  if (card == nullptr || card->enchantplus >= card->enchant) {
    growth_shell::GotoBackPage();
    return;
  }
  // Cleared before the refresh, because the spent pieces are gone from the held counts. With 50
  // held and 30 spent, a kept selection would take 30 from the remaining 20 and show -10.
  mSelectedCardPieceDataList.clear();
  Refresh();
}

void PAGE_CardEnchantPlus::OnTooltipBtnClick() {
  SoundPort::Get().PlayOneShot("UI_ToolTip");
  if (TooltipManager* tooltips = TooltipManager::Current())
    tooltips->ShowHelpTooltip(GlobalData::GetLocalizeText(
        "PAGE_CardEnchantPlus_Tooltip",
        int{PlayerCardData::Instance().mCardConfig().card_enchant_max}));
}

// Gives the fetched widgets back and empties the lists before the base class closes the page.
void PAGE_CardEnchantPlus::UnInit() {
  if (PrefabManager* prefabs = PrefabManager::Instance()) {
    for (engine::Ref<UI_CardMiddle>* card : {&mLeftCard, &mRightCard}) {
      if (*card) prefabs->ReleaseUI(card->get());
      *card = nullptr;
    }
  }
  if (m_MaterialIcon) m_MaterialIcon->UnInit();
  m_SelectedList->ItemDestroy();
  m_HasList->ItemDestroy();
  PageBase::UnInit();
}

// ---- the template

namespace {

using namespace growth_parts;

// Builds the row shared by both lists. The block, arrow and bonus label get depths 60 to 62 so
// that they lie over the piece, and block and arrow start transparent.
void BuildRow(const engine::TemplateNode& row) {
  Collider(Widget<UIWidget>(row, 120, 150, 4));
  UIPageCardEnchentPlusCardPieceContent& content = row.Add<UIPageCardEnchentPlusCardPieceContent>();
  content.m_CardParent = &Child(row, "Piece").object();
  UISprite& block = Widget<UISprite>(Child(row, "Block"), 120, 150, 60);
  block.set_alpha(0.0f);
  content.m_RedBlock = &block;
  engine::TemplateNode arrow = Child(row, "BonusArrow", {-40, 60, 0});
  UISprite& arrowSprite = Widget<UISprite>(arrow, 30, 30, 61);
  arrowSprite.set_alpha(0.0f);
  content.m_BonusArrow = &arrowSprite;
  content.m_BonusAnim = &BonusPulse(arrow);
  content.m_BonusValue = &Widget<UILabel>(Child(row, "Bonus", {20, 60, 0}), 80, 30, 62);
  UIButton& button = row.Add<UIButton>();
  // The handler is bound by its name as text, so renaming the method means changing this string
  // too.
  EventDelegate::Add(button.onClick, EventDelegate(&content, "OnCardPieceClick"));
}

// Creates the nodes and stores them in the page's references. Much of the page code uses these
// without a test, such as m_RunButton, m_PriceText, m_PointText and both lists, so they have to be
// set here.
void BuildPage(engine::TemplateBuilder& b) {
  engine::TemplateNode root = b.Root(PAGE_CardEnchantPlus::kPageName).Layer(kUILayer);
  root.Add<UIPanel>();
  PAGE_CardEnchantPlus& page = root.Add<PAGE_CardEnchantPlus>();
  root.Add<Dialogue_CardEnchantPlus>();
  page.m_PageName = PAGE_CardEnchantPlus::kPageName;
  engine::TemplateNode left = Child(root, "Left", {-340, 0, 0});
  page.m_LeftCardParent = &Child(left, "LeftCard", {-150, 220, 0}).object();
  page.m_RightCardParent = &Child(left, "RightCard", {150, 220, 0}).object();
  // One row per ability: now under the left card, next and its gain under the right one.
  const auto ability = [&](const char* name, float y, engine::Ref<UILabel>& now,
                           engine::Ref<UILabel>& next, engine::Ref<UILabel>& gain) {
    engine::TemplateNode row = Child(left, name, {0, y, 0});
    now = &Widget<UILabel>(Child(row, "Now", {-150, 0, 0}), 120, 30, 4);
    next = &Widget<UILabel>(Child(row, "Next", {110, 0, 0}), 120, 30, 4);
    gain = &Widget<UILabel>(Child(row, "Gain", {210, 0, 0}), 90, 30, 4);
  };
  ability("HP", 40, page.m_HP, page.m_NextHP, page.m_AddHP);
  ability("Attack", 0, page.m_Attack, page.m_NextAttack, page.m_AddAttack);
  ability("Defense", -40, page.m_Defense, page.m_NextDefense, page.m_AddDefense);
  engine::TemplateNode priceIcon = Child(left, "PriceIcon", {-120, -200, 0});
  Widget<UISprite>(priceIcon, 36, 36, 4);
  page.m_PriceIcon = &priceIcon.Add<UIIcon>();
  page.m_PriceText = &Widget<UILabel>(Child(left, "Price", {0, -200, 0}), 200, 40, 4);
  engine::TemplateNode run =
      ClickButton(left, "Btn_Run", {0, -280, 0}, 200, 70, 5, page, "OnRunClick");
  // LeftRefresh looks for this component on the run button; without it the button would never be
  // shown as disabled.
  run.Add<UIDisable>();
  ButtonCaption(run, 180, 6, "PAGE_CardEnchantPlus_Run");
  page.m_RunButton = run.object().GetComponent<UIWidget>();
  ButtonCaption(ClickButton(left, "Btn_Init", {200, -280, 0}, 100, 60, 5, page, "OnInitClick"), 90,
                6, "PAGE_CardEnchant_Reset");
  ClickButton(left, "Btn_Help", {250, 300, 0}, 50, 50, 5, page, "OnTooltipBtnClick");
  engine::TemplateNode picks = Child(left, "PickGrid", {0, -360, 0});
  // Places the buttons at x = -130, 0 and 130. Their order in m_PickRadioList is what PostInit
  // pairs with the sizes in CARD_PIECE_PICK.
  for (int i = 0; i < 3; ++i) {
    engine::TemplateNode pick =
        Child(picks, "Pick_" + std::to_string(i), {-130.0f + 130.0f * i, 0, 0});
    Collider(Widget<UISprite>(pick, 120, 50, 5));
    UICardEnchantCardPiecePickRadioButton& radio =
        pick.Add<UICardEnchantCardPiecePickRadioButton>();
    radio.m_On = &Widget<UISprite>(Child(pick, "On"), 110, 40, 6);
    radio.m_RadioName = &Widget<UILabel>(Child(pick, "Name"), 100, 30, 7);
    page.m_PickRadioList.emplace_back(&radio);
  }
  engine::TemplateNode right = Child(root, "Right", {380, 0, 0});
  engine::TemplateNode material = Child(right, "MaterialIcon", {-290, 380, 0});
  UIRewardListItem& item = material.Add<UIRewardListItem>();
  item.m_RewardRoot = &Widget<UIWidget>(material, 50, 50, 4);
  item.m_RewardParent = &Child(material, "Parent").object();
  engine::TemplateNode icon = Child(material, "Icon");
  Widget<UISprite>(icon, 46, 46, 5);
  item.m_RewardIcon = &icon.Add<UIIcon>();
  page.m_MaterialIcon = &item;
  page.m_MaterialText = &Widget<UILabel>(Child(right, "Material", {-200, 380, 0}), 160, 30, 4);
  engine::TemplateNode gauge = Child(right, "PointGauge", {100, 380, 0});
  UISprite& fill = Widget<UISprite>(gauge, 200, 24, 3);
  // The fill amount that RightRefresh sets has a visible effect on a sprite of the Filled type.
  fill.set_type(UIBasicSprite::Type::Filled);
  fill.set_fillAmount(0.0f);
  page.m_PointGauge = &fill;
  page.m_PointText = &Widget<UILabel>(Child(right, "Point", {100, 380, 0}), 160, 30, 4);
  engine::TemplateNode selected = Child(right, "Selected", {0, 220, 0});
  ScrollParts selectedList = ScrollList(selected, {}, 640, 160, 130, 160, 5);
  page.m_SelectedList = &selectedList.drag;
  // Both lists need this row content, as PostInit looks for the same component in the rows of
  // either one.
  BuildRow(selectedList.row);
  engine::TemplateNode held = Child(right, "Held", {0, -140, 0});
  ScrollParts heldList = ScrollList(held, {}, 640, 480, 130, 160, 5);
  page.m_HasList = &heldList.drag;
  BuildRow(heldList.row);
}

}  // namespace

// The registry path comes from kPageName, which also names the root node and m_PageName, so the
// three cannot drift apart.
void RegisterPAGE_CardEnchantPlusTemplate() {
  engine::TemplateRegistry::Register(engine::PrefabPath("PAGE", PAGE_CardEnchantPlus::kPageName),
                                     BuildPage);
}
