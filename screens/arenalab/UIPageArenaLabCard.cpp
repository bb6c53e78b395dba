/*
 * Runs one slot of an arena lab deck, from a tap through popups to the stored play card. Init has
 * to come before Setup, since it creates the widgets that Setup fills, and UnInit releases them.
 * Setup derives mCardData from the play card, and that decides whether a tap shows the placed card
 * or offers a choice. The popup callbacks write to PlayerArenaData under DeckGroupIDX and DeckIDX
 * and ask the page to refresh, so a newly picked card reaches mCardData through the next Setup.
 */
#include "screens/arenalab/UIPageArenaLabCard.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "data/EquipmentInfo.h"
#include "player/PlayerArenaData.h"
#include "player/PlayerCardData.h"
#include "player/PlayerEquipData.h"
#include "screens/arenalab/PAGE_ArenaLab.h"
#include "screens/cards/POPUP_CardDetail.h"
#include "screens/cards/POPUP_QuickSelection.h"
#include "screens/cards/UICardListItem.h"
#include "screens/inventory/POPUP_EquipEquipmentFast.h"
#include "screens/inventory/POPUP_Equipment.h"
#include "screens/pvp/PvpShell.h"
#include "ui/PrefabManager.h"
#include "ui/UI_CardMiddle.h"
#include "ui/UI_Equip.h"

namespace {

using pvp_shell::Sound;
using pvp_shell::Text;
using pvp_shell::Toast;

// Returns a copy; a null pointer and an unset list both become an empty vector, so callers can
// loop without checking.
std::vector<CS_ArenaLabPlayCardData> PlayCards() {
  const auto* cards = PlayerArenaData::Instance().GetArenaLabPlayCards();
  return cards != nullptr && *cards ? **cards : std::vector<CS_ArenaLabPlayCardData>{};
}

// Compares card_idn alone, so a card placed in another deck group counts as placed too.
bool Placed(int32_t card_idn) {
  const auto cards = PlayCards();
  return std::any_of(cards.begin(), cards.end(),
                     [&](const CS_ArenaLabPlayCardData& c) { return c.card_idn == card_idn; });
}

}  // namespace

// The ban is tested first and needs no season. After that the duplicate mode takes precedence over
// the point mode. A missing season lets an unbanned card through, and nothing is placed or changed
// here.
std::string UIPageArenaLabCard::PickRefusal(int32_t card_idn) {
  const PlayerArenaData& arena = PlayerArenaData::Instance();
  if (arena.IsBan(card_idn)) return Text("PAGE_ArenaLab_IsBanAlarm");
  const auto& season = arena.ArenaLab_season_data();
  if (!season) return {};
  if (season->mode_dupcard_data) {
    std::map<int32_t, int32_t> counts;
    for (const CS_ArenaLabPlayCardData& card : PlayCards()) ++counts[card.card_idn];
    // The pick is counted in before the comparison: with max_duplicate 2, a card placed twice
    // reaches 3 and is refused, while one placed once reaches 2 and passes. The highest count
    // decides, so another card above the limit blocks the pick as well.
    ++counts[card_idn];
    int32_t most = 0;
    for (const auto& [idn, count] : counts) most = std::max(most, count);
    if (most > season->mode_dupcard_data->max_duplicate) {
      return Text("PAGE_ArenaLab_CardSelectDuplicateMax_DuplCard",
                  season->mode_dupcard_data->max_duplicate);
    }
  } else if (season->mode_pointcard_data) {
    if (Placed(card_idn)) return Text("PAGE_ArenaLab_IsAlreadySelectedAlarm");
    const auto& play = arena.ArenaLab_play_data();
    // With 8 points used, a maximum of 10 and a card worth 3, 11 exceeds 10 and the toast names
    // the 2 points left. A card worth 2 lands exactly on 10 and passes.
    const int32_t used = play ? play->mode_point : 0;
    const int32_t max = season->mode_pointcard_data->max_point;
    if (used + arena.ArenaLab_PointCardGradePoint(card_idn) > max) {
      return Text("PAGE_ArenaLab_CardSelectPointMax_PointCard", max - used);
    }
  }
  return {};
}

// Can run again on the same slot: existing widgets are kept and the icons are set anew. DeckIDX is
// settled here, while DeckGroupIDX is a starting value that Setup replaces.
void UIPageArenaLabCard::Init(PAGE_ArenaLab& page, uint8_t deck_idx, bool enable_modify) {
  DeckGroupIDX = 1;
  mPageArenaLab = &page;
  DeckIDX = deck_idx;
  mEnableModify = enable_modify;
  for (auto& block : m_Blocks) {
    if (block) block->set_alpha(0.0f);
  }
  const float marks = enable_modify ? 1.0f : 0.0f;
  for (UISprite* mark : {m_AddIcon.get(), m_ChangeIconWeapon.get(), m_ChangeIconArmor.get(),
                         m_ChangeIconAccessory.get()}) {
    if (mark != nullptr) mark->set_alpha(marks);
  }
  PrefabManager* prefabs = PrefabManager::Instance();
  if (prefabs == nullptr) return;
  if (!mCardUI) {
    mCardUI = prefabs->GetUI<UI_CardMiddle>("UI_CardMiddle", m_ParentCard.get());
    if (mCardUI) mCardUI->AddWidgetsDepth(30, 50);
  }
  // The slot's own buttons take the taps on the equipment.
  const auto equip = [&](engine::Ref<UI_Equip>& widget, engine::GameObject* parent) {
    if (widget) return;
    widget = prefabs->GetUI<UI_Equip>("UI_Equip", parent);
    if (!widget) return;
    widget->AddWidgetsDepth(30, 50);
    widget->ClickEnable(false, nullptr);
  };
  equip(mWeaponUI, m_ParentWeapon.get());
  equip(mArmorUI, m_ParentArmor.get());
  equip(mAccessaryUI, m_ParentAccessory.get());
}

// Any socket other than weapon and accessory gets the armour widget. The result is null if Init
// could not create the widget.
UI_Equip* UIPageArenaLabCard::EquipUI(eEQUIP_SOCKET_TYPE socket) const {
  switch (socket) {
    case eEQUIP_SOCKET_TYPE::Weapon:
      return mWeaponUI.get();
    case eEQUIP_SOCKET_TYPE::Accessary:
      return mAccessaryUI.get();
    default:
      return mArmorUI.get();
  }
}

// A null play_card empties the slot. The play card is copied, so the caller's list need not
// outlive the call.
void UIPageArenaLabCard::Setup(const CS_ArenaLabPlayCardData* play_card, uint8_t deck_group_idx) {
  DeckGroupIDX = deck_group_idx;
  mPlayCard.reset();
  mCardData.reset();
  if (play_card != nullptr) {
    mPlayCard = *play_card;
    mCardData = PlayerArenaData::Instance().ArenaLabPlayCardToCSCard(*play_card);
  }
  // Hidden first because the loop below shows just the sockets that hold equipment; a piece taken
  // off would otherwise stay on screen.
  for (UI_Equip* widget : {mWeaponUI.get(), mArmorUI.get(), mAccessaryUI.get()}) {
    if (widget != nullptr) widget->SetShow(false);
  }
  // A play card that yields no card data is shown as an empty slot, in line with IsFilled, which
  // tests mCardData alone.
  if (!mPlayCard || !mCardData) {
    if (mCardUI) mCardUI->SetShow(false);
    return;
  }
  if (mCardUI) {
    mCardUI->SetShow(true);
    mCardUI->Setup(static_cast<const CS_CardBaseData&>(*mCardData));
  }
  if (!mCardData->equipment_list) return;
  for (const CS_EquipmentExpandData& equipment : *mCardData->equipment_list) {
    if (UI_Equip* widget = EquipUI(equipment.socket_type)) {
      widget->SetShow(true);
      widget->Setup(equipment);
    }
  }
}

// Widgets go back to the prefab manager before their references are dropped. The references must
// be cleared, because Init creates a widget just where the reference is empty.
void UIPageArenaLabCard::UnInit() {
  if (PrefabManager* prefabs = PrefabManager::Instance()) {
    if (mCardUI) prefabs->ReleaseUI(mCardUI.get());
    for (UI_Equip* widget : {mWeaponUI.get(), mArmorUI.get(), mAccessaryUI.get()}) {
      if (widget != nullptr) prefabs->ReleaseUI(widget);
    }
  }
  mCardUI = nullptr;
  mWeaponUI = nullptr;
  mArmorUI = nullptr;
  mAccessaryUI = nullptr;
  mPlayCard.reset();
  mCardData.reset();
}

void UIPageArenaLabCard::Refresh() {
  if (mPageArenaLab) mPageArenaLab->Refresh();
}

// A filled slot opens its detail even when changes are disabled, as the close callback then leaves
// the play cards alone. An empty slot needs mEnableModify and a non-empty offer.
void UIPageArenaLabCard::OnClickedCard() {
  Sound("UI_Button_A");
  if (mCardData) {
    OpenDetail(*mCardData, false);
    return;
  }
  if (!mEnableModify) {
    Toast("PAGE_ArenaLab_IsModifyDisabledAlarm");
    return;
  }
  PlayerArenaData& arena = PlayerArenaData::Instance();
  const std::vector<CardPairDataInfo>* offered = arena.GetArenaLabOfferCardPairDataList();
  if (offered == nullptr || offered->empty()) return;
  // The offer is reached through a const pointer, so a copy is sorted. Being stable, the sort
  // keeps the offer's order among banned and among unbanned cards.
  std::vector<CardPairDataInfo> cards = *offered;
  std::stable_sort(cards.begin(), cards.end(),
                   [&](const CardPairDataInfo& a, const CardPairDataInfo& b) {
                     const bool banA = a.m_Card && arena.IsBan(a.m_Card->card_idn);
                     const bool banB = b.m_Card && arena.IsBan(b.m_Card->card_idn);
                     return banA && !banB;
                   });
  engine::Ref<UIPageArenaLabCard> self(this);
  POPUP_QuickSelection::OpenPopupMiddle(
      false, Text("PAGE_ArenaLab_Title_SelectCardForBattle"), "", "", std::move(cards),
      POPUP_QuickSelection::eShowTabButtonType::ExistsGrade,
      [self](POPUP_QuickSelection& popup, UICardQuickSelectionItem& item) {
        if (self) self->OnSelectedMiddleCallback(popup, item);
      },
      [self](UICardQuickSelectionItem& item) {
        if (self) self->OnCheckedMiddleCallback(item);
      },
      [self](int, const ValueArray&) {
        if (self) self->mQuickSelectionPopup = nullptr;
      });
}

void UIPageArenaLabCard::OnCheckedMiddleCallback(UICardQuickSelectionItem& item) {
  const int32_t idn = item.CardIDN();
  const PlayerArenaData& arena = PlayerArenaData::Instance();
  item.SetRedBlock(false);
  item.SetTag(false, "");
  const bool banned = arena.IsBan(idn);
  // Rows are reused as the list scrolls: a row that held a banned card loses its mark here too.
  if (banned) {
    item.SetBanMark(true, "img_tag_red", "PAGE_ArenaLab_Banned");
  } else {
    item.SetBanMark(false, "", "");
  }
  const auto& season = arena.ArenaLab_season_data();
  // A banned card carries its ban mark alone. In the duplicate mode a placed card may be picked
  // again up to the limit, so it is not marked as used.
  if (banned || (season && season->mode_dupcard_data)) return;
  if (Placed(idn)) {
    item.SetRedBlock(true);
    item.SetTag(true, "PAGE_ArenaLab_CardMark", "6E4620");
    item.SetTagkImg("img_tag_gold");
  }
}

// A refused card leaves the picker open for another choice. An accepted one is not placed yet: its
// detail opens first, and CardDetailPopupClose does the placing.
void UIPageArenaLabCard::OnSelectedMiddleCallback(POPUP_QuickSelection& popup,
                                                  UICardQuickSelectionItem& item) {
  const int32_t idn = item.CardIDN();
  const std::string refusal = PickRefusal(idn);
  if (!refusal.empty()) {
    Toast(refusal);
    return;
  }
  mQuickSelectionPopup = &popup;
  const CardPairDataInfo* offer = PlayerArenaData::Instance().GetArenaLabOfferCardPairData(idn);
  if (offer == nullptr || !offer->m_Card) return;
  CS_CardData card;
  card.Update(*offer->m_Card);
  card.equipment_list.reset();
  OpenDetail(card, true);
}

void UIPageArenaLabCard::OpenDetail(const CS_CardData& card, bool picked) {
  POPUP_CardDetail::Options options;
  options.card_idn = card.card_idn;
  options.card_data = card;
  options.mode = eBattleMode::ArenaLab;
  options.deck = DeckIDX;
  using Force = POPUP_CardDetail::eFORCE_DECK_STATE;
  // A card from the picker gets SetDeck whatever the step. The battle step matters just for a
  // placed card, which gets Close instead of UnSetDeck.
  options.force_deck = picked ? Force::SetDeck
                              : (PlayerArenaData::Instance().CheckArenaLabStep() ==
                                         PlayerArenaData::eArenaLabStep::InBattle
                                     ? Force::Close
                                     : Force::UnSetDeck);
  options.enable_edit = true;
  engine::Ref<UIPageArenaLabCard> self(this);
  POPUP_CardDetail::OpenPopup(std::move(options), [self](int button, const ValueArray& parameters) {
    if (self) self->CardDetailPopupClose(button, parameters);
  });
}

// The old entry for this group and position is removed before the current card is added, so the
// add acts as a replacement. An empty slot stores nothing.
void UIPageArenaLabCard::Store() {
  if (!mCardData) return;
  PlayerArenaData& arena = PlayerArenaData::Instance();
  arena.RemoveArenalLabOfferCard(DeckGroupIDX, DeckIDX);
  arena.AddArenaLabOfferCard(*mCardData, DeckGroupIDX, DeckIDX);
}

// Close::None refreshes the picker, leaves it open and stores a placed card again. Close::Selected
// works as a toggle when changes are enabled: a filled slot gives up its card, an empty one takes
// the card in parameters[1].
void UIPageArenaLabCard::CardDetailPopupClose(int btn_id, const ValueArray& parameters) {
  using Close = POPUP_CardDetail::eCLOSE_TYPE;
  PlayerArenaData& arena = PlayerArenaData::Instance();
  if (btn_id == static_cast<int>(Close::None)) {
    if (POPUP_QuickSelection* picker = mQuickSelectionPopup.get()) picker->Refresh(false);
    if (mCardData && mEnableModify) Store();
  } else if (btn_id == static_cast<int>(Close::Selected)) {
    if (mEnableModify) {
      if (mCardData) {
        arena.RemoveArenalLabOfferCard(DeckGroupIDX, DeckIDX);
      } else if (parameters.size() >= 2) {
        if (const auto base = parameters[1].Cast<std::shared_ptr<CS_CardBaseData>>()) {
          CS_CardData card;
          static_cast<CS_CardBaseData&>(card) = **base;
          arena.AddArenaLabOfferCard(card, DeckGroupIDX, DeckIDX);
        }
      }
    }
    if (POPUP_QuickSelection* picker = mQuickSelectionPopup.get()) {
      // The detail's own closing has already sounded.
      picker->set_DefaultPlaySoundWhenClosed(false);
      picker->CloseDontCallback();
    }
  }
  // The branches above change PlayerArenaData but not mCardData or the widgets, which catch up
  // when Setup runs again.
  if (mEnableModify) Refresh();
  mQuickSelectionPopup = nullptr;
}

void UIPageArenaLabCard::OnClickedWeapon() {
  Sound("UI_Button_A");
  _OnClickedEquipment(eEQUIP_SOCKET_TYPE::Weapon);
}

void UIPageArenaLabCard::OnClickedArmor() {
  Sound("UI_Button_A");
  _OnClickedEquipment(eEQUIP_SOCKET_TYPE::Armor);
}

void UIPageArenaLabCard::OnClickedAccessory() {
  Sound("UI_Button_A");
  _OnClickedEquipment(eEQUIP_SOCKET_TYPE::Accessary);
}

// On a filled slot, a worn piece opens its own popup even when changes are disabled. An empty
// socket needs mEnableModify; the configuration flag then chooses between the card detail, opened
// on its equipment view, and the quick equip popup.
void UIPageArenaLabCard::_OnClickedEquipment(eEQUIP_SOCKET_TYPE socket) {
  if (!mCardData) {
    Toast(mEnableModify ? "PAGE_ArenaLab_CardNotSelectedAlarm"
                        : "PAGE_ArenaLab_IsModifyDisabledAlarm");
    return;
  }
  engine::Ref<UIPageArenaLabCard> self(this);
  if (const CS_EquipmentExpandData* worn = mCardData->GetEquipExpandData(socket)) {
    if (EquipUI(socket) == nullptr || worn->equipment_idn < 1) return;
    // The popup gets a pointer to mCardData itself and not a copy; on closing, mCardData is stored
    // as it then stands.
    POPUP_Equipment::OpenPopupEquiped(mCardData->card_idn, &*mCardData, worn->socket_type,
                                      eBattleMode::ArenaLab, true, nullptr,
                                      [self](int, const ValueArray&) {
                                        if (!self || !self->mEnableModify) return;
                                        self->Store();
                                        self->Refresh();
                                      });
    return;
  }
  if (!mEnableModify) {
    Toast("PAGE_ArenaLab_IsModifyDisabledAlarm");
    return;
  }
  if (PlayerEquipData::Instance().mEquipmentConfig().HasFlag(
          eEquipmentConfigHasFlag::NotUseEquipEquipmentFast)) {
    POPUP_CardDetail::Options options;
    options.card_idn = mCardData->card_idn;
    options.card_data = *mCardData;
    options.mode = eBattleMode::ArenaLab;
    options.deck = DeckIDX;
    options.first_show = POPUP_CardDetail::eLEFT_SHOW_TYPE::Equipment;
    options.force_deck = POPUP_CardDetail::eFORCE_DECK_STATE::Close;
    options.enable_edit = true;
    POPUP_CardDetail::OpenPopup(std::move(options),
                                [self](int button, const ValueArray& parameters) {
                                  if (self)
                                    self->CardDetailPopupCloseOnEquipment(button, parameters);
                                });
    return;
  }
  // Jewels are requested together with the tapped socket because the popup's answer can carry two
  // of them. Null entries are skipped and the rest copied by value.
  std::vector<EquipmentPairDataInfo> offered;
  if (const auto list = PlayerArenaData::Instance().GetArenaLabOfferEquipmentPairDataList(
          {socket, eEQUIP_SOCKET_TYPE::Jewel})) {
    for (const EquipmentPairDataInfo* entry : *list) {
      if (entry != nullptr) offered.push_back(*entry);
    }
  }
  POPUP_EquipEquipmentFast::OpenPopup(eBattleMode::ArenaLab, mCardData->card_idn,
                                      std::move(offered),
                                      [self](int button, const ValueArray& parameters) {
                                        if (self)
                                          self->OnEquipEquipmentFastClosed(button, parameters);
                                      });
}

void UIPageArenaLabCard::CardDetailPopupCloseOnEquipment(int /*btn_id*/,
                                                         const ValueArray& /*parameters*/) {
  if (!mEnableModify) return;
  if (mCardData) Store();
  Refresh();
}

// mEnableModify is not tested again, since _OnClickedEquipment opens this popup after testing it.
// An answer without a usable piece leaves the card unchanged.
void UIPageArenaLabCard::OnEquipEquipmentFastClosed(int btn_id, const ValueArray& parameters) {
  if (btn_id != 1 || !mCardData || parameters.empty()) return;
  const auto piece = parameters[0].Cast<EquipmentPairDataInfo>();
  if (!piece || piece->m_Info == nullptr) return;
  // Both jewels are optional: a short parameter list, a failed cast or a missing m_Info gives
  // nullopt.
  const auto jewel = [&](size_t at) -> std::optional<EquipmentPairDataInfo> {
    if (parameters.size() <= at) return std::nullopt;
    auto found = parameters[at].Cast<EquipmentPairDataInfo>();
    return found && found->m_Info != nullptr ? found : std::nullopt;
  };
  const auto first = jewel(1);
  const auto second = jewel(2);
  CS_EquipmentExpandData entry;
  entry.expand_idn = 0;
  entry.equipment_idn = piece->m_Info->IDN;
  entry.socket_type = piece->m_Info->SocketType;
  if (piece->m_OfferEnchant > 0) {
    CS_EquipmentUpgradeData upgrade;
    upgrade.upgrade_value = piece->m_OfferEnchant;
    entry.upgrade_data = upgrade;
  }
  std::vector<CS_EquipmentResourceData> resources;
  if (first) resources.push_back(first->ToResorceData(1));
  // A second jewel alone takes the first position.
  if (second) resources.push_back(second->ToResorceData(first ? 2 : 1));
  if (!resources.empty()) entry.equipment_resource_list = std::move(resources);
  auto& list = mCardData->equipment_list;
  if (!list) list.emplace();
  // Keeps one piece per socket: a card with a weapon and old armour that receives new armour ends
  // with that weapon and the new armour. The erase must precede the push, or it would remove the
  // new entry too.
  std::erase_if(
      *list, [&](const CS_EquipmentExpandData& e) { return e.socket_type == entry.socket_type; });
  list->push_back(std::move(entry));
  Store();
  Refresh();
}
