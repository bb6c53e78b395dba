/*
 * Draws one hall of fame entry in a reusable row and handles the tap on it. Setup keeps a copy of
 * the entry with its category and key, then picks a layout from those two and the entry's actual
 * type. Two layouts exist: with a face (card or guild emblem) or without one, where the title is
 * resized. Since a row is drawn again for other entries, a layout must also reset what an earlier
 * one changed. OnUserInfoClicked later reads the same stored entry to open a player tooltip or the
 * guild bubble.
 */
#include "screens/modes/UIHallOfFameUserInfo.h"

#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "base/UIColor.h"
#include "screens/modes/ModesWidgets.h"
#include "screens/modes/PAGE_HallOfFame.h"
#include "ui/ScreensPort.h"
#include "ui/TooltipManager.h"
#include "ui/TooltipUserInfoProperty.h"
#include "ui/UI_CardSmall.h"

namespace {

using F = eHallOfFameUI_TabFlag;

// Shorthand for a localized text whose placeholders are filled from the arguments.
template <class... Args>
std::string L(std::string_view key, const Args&... args) {
  return GlobalData::GetLocalizeText(key, args...);
}

}  // namespace

// Clears the stored entry, so a tap before the first Setup does nothing. Widgets already taken are
// not released here; that is the task of UnInit.
void UIHallOfFameUserInfo::Init() {
  mInfo.reset();
  mContentsType = F::None;
  mSubkey.clear();
}

// Gives back the borrowed card and emblem widgets. A later Setup takes new ones as needed, so the
// row can be filled again.
void UIHallOfFameUserInfo::UnInit() {
  ReleaseEmblem();
  RemoveSmallGuildEemble();
  ReleaseCard();
  mInfo.reset();
}

void UIHallOfFameUserInfo::ReleaseCard() {
  if (UI_CardSmall* card = mCardSmall.get()) {
    // The card is unset before it goes back, and the Ref is cleared afterwards so that the next
    // SetCardSmall takes a fresh one instead of using a returned widget.
    card->UnSet();
    modes::Release(card);
  }
  mCardSmall = nullptr;
}

void UIHallOfFameUserInfo::ReleaseEmblem() {
  modes::Release(mGuildEmblem.get());
  mGuildEmblem = nullptr;
}

// Switches between the two layouts. The face is hidden by alpha, so its card or emblem may stay
// attached, unseen, until the row shows a face again or is released.
void UIHallOfFameUserInfo::SetShowFace(bool show) {
  if (show == mShowFace) return;
  mShowFace = show;
  const float alpha = show ? 1.0f : 0.0f;
  m_EmblemPos->set_alpha(alpha);
  m_SmallCardPos->set_alpha(alpha);
  // Index 0 holds the sizes with a face and index 1 those without. The anchors are updated after
  // both widths are set, so dependent rects follow the final sizes.
  m_Title->set_width(m_NameSize[show ? 0 : 1]);
  m_DetailBar->set_width(m_DetailBarSize[show ? 0 : 1]);
  for (engine::Ref<UIRect>& rect : m_UpdateAnchors) {
    if (rect) rect->UpdateAnchors();
  }
}

void UIHallOfFameUserInfo::SetRankImg(int rank) {
  m_RankText->set_text(std::to_string(rank));
  // SetSeasonBadge writes to the same label at size 45, so the size has to be put back when a row
  // changes from a season to a rank.
  m_RankText->set_fontSize(36);
  // The defaults serve every rank other than 1, 2 and 3: rank 2 gets img_rank_02, while rank 4 and
  // rank 250 both get img_rank_04.
  const char* sprite = "img_rank_04";
  const char* preset = "BeigeGraWeak";
  if (rank == 1) {
    sprite = "img_rank_01";
    preset = "GoldGraWeak";
  } else if (rank == 2) {
    sprite = "img_rank_02";
    preset = "WhiteGra";
  } else if (rank == 3) {
    sprite = "img_rank_03";
    preset = "GoldGraStrong";
  }
  m_RankBG->set_spriteName(sprite);
  m_RankText->ApplyColorPreset(preset);
}

// Uses the rank label and background for a season number, overwriting their text, size, colour and
// sprite. It also hides the first value's icons, so a layout that wants one must show it after
// this call.
void UIHallOfFameUserInfo::SetSeasonBadge(int season) {
  m_RankText->set_text(L("PAGE_HallOfFame_Season", season));
  m_RankText->set_fontSize(45);
  m_RankText->ApplyColorPreset("GoldGraWeak");
  m_RankBG->set_spriteName("img_rank_ArenaLab");
  m_Icon1ArenaTier->gameObject().SetActive(false);
  m_Icon1->gameObject().SetActive(false);
}

void UIHallOfFameUserInfo::SetCardSmall(int card_idn) {
  // A face shows either a card or a guild emblem, so the emblem goes first, even if there is no
  // card to show.
  ReleaseEmblem();
  // Zero or a negative number means no key card: the held card is given back and the place stays
  // empty.
  if (card_idn <= 0) {
    ReleaseCard();
    return;
  }
  // A card already held is reused and simply set up with the new number, which spares taking a
  // widget on each redraw.
  if (!mCardSmall) mCardSmall = modes::TakeCardSmall(&m_SmallCardPos->gameObject(), 5, 50);
  if (UI_CardSmall* card = mCardSmall.get()) {
    card->gameObject().SetActive(true);
    card->Setup(card_idn);
  }
}

void UIHallOfFameUserInfo::SetGuildEmblem(const std::string& emblem) {
  ReleaseCard();
  // Setup hides this frame at its start, so it shows for guild layouts and disappears when the row
  // is reused for a player.
  m_Frame->gameObject().SetActive(true);
  if (emblem.empty()) {
    ReleaseEmblem();
    return;
  }
  if (!mGuildEmblem) mGuildEmblem = modes::TakeGuildEmblem(&m_EmblemPos->gameObject(), 5, 50);
  if (UIBase* widget = mGuildEmblem.get()) {
    widget->gameObject().SetActive(true);
    ScreensPort::Get().SetupGuildEmblem(*widget, emblem);
  }
}

// The small emblem stands beside the guild name and is held apart from the large one, so both can
// be changed independently. An empty code gives the widget back.
void UIHallOfFameUserInfo::SetSmallGuildEmblem(const std::string& emblem) {
  if (emblem.empty()) {
    RemoveSmallGuildEemble();
    return;
  }
  if (!mSmallGuildEmblem)
    mSmallGuildEmblem = modes::TakeGuildEmblem(m_SmallGuildEmblemPos.get(), 5, 50);
  if (UIBase* widget = mSmallGuildEmblem.get()) {
    widget->gameObject().SetActive(true);
    ScreensPort::Get().SetupGuildEmblem(*widget, emblem);
  }
}

void UIHallOfFameUserInfo::RemoveSmallGuildEemble() {
  modes::Release(mSmallGuildEmblem.get());
  mSmallGuildEmblem = nullptr;
}

// The face layout: the rank badge and no small emblem or tier.
void UIHallOfFameUserInfo::Face(int rank) {
  SetShowFace(true);
  SetRankImg(rank);
  RemoveSmallGuildEemble();
  m_Icon1ArenaTier->gameObject().SetActive(false);
}

// Fills the first value with a guild instead of an icon and number. A player without a guild name
// gets no emblem, even if an emblem code came along.
void UIHallOfFameUserInfo::GuildNameWithEmblem(const std::string& name, const std::string& emblem) {
  m_Icon1->gameObject().SetActive(false);
  m_Text1->set_text(name);
  if (!name.empty()) {
    SetSmallGuildEmblem(emblem);
  } else {
    RemoveSmallGuildEemble();
  }
}

// Turns the icon on again each time, because the finished boss layout hides it and the row may
// have shown that before.
void UIHallOfFameUserInfo::Value2(const char* icon, const std::string& text) {
  m_Icon2->gameObject().SetActive(true);
  m_Icon2->set_spriteName(icon);
  m_Text2->set_text(text);
}

// The entry's type is checked together with category and key, so a mismatch reaches the final else
// instead of reading the wrong struct.
void UIHallOfFameUserInfo::Setup(eHallOfFameUI_TabFlag category, const std::string& key,
                                 const HallOfFameEntry& entry) {
  mContentsType = category;
  mSubkey = key;
  mInfo = entry;
  const CS_HallOfFame_BaseUserInfo& base =
      std::visit([](const auto& e) -> const CS_HallOfFame_BaseUserInfo& { return e; }, entry);
  m_Title->set_text(L("PAGE_HallOfFame_UserName", base.level, base.name));
  m_Frame->gameObject().SetActive(false);
  // Set by the one layout that manages the third value itself; for the others it is cleared at the
  // end.
  bool thirdValue = false;
  const auto* arena = std::get_if<CS_HallOfFame_ArenaUserInfo>(&entry);
  const auto* arenaSeason = std::get_if<CS_HallOfFame_ArenaSeasonUserInfo>(&entry);
  const auto* duel = std::get_if<CS_HallOfFame_DuelUserInfo>(&entry);
  const auto* tower = std::get_if<CS_HallOfFame_SoulTowerUserInfo>(&entry);
  const auto* guild = std::get_if<CS_HallOfFame_UserGuildInfo>(&entry);
  const auto* lab = std::get_if<CS_HallOfFame_ArenaLabUserInfo>(&entry);
  const auto* bossGuild = std::get_if<CS_HallOfFame_GuildCrackBossGuildInfo>(&entry);
  const auto* bossUser = std::get_if<CS_HallOfFame_GuildCrackBossUserInfo>(&entry);
  const auto* training = std::get_if<CS_HallOfFame_TrainingCenterSeasonInfo>(&entry);
  if (category == F::Arena && key == "Rank" && arena != nullptr) {
    Face(arena->ranking);
    SetCardSmall(arena->key_card_idn);
    GuildNameWithEmblem(arena->guild_name, arena->guild_emblem);
    Value2("icon_score_rating", L("PAGE_HallOfFame_Rating", arena->rating_point));
  } else if (category == F::Arena && key == "Season" && arenaSeason != nullptr) {
    SetShowFace(false);
    SetSeasonBadge(arenaSeason->season);
    GuildNameWithEmblem(arenaSeason->guild_name, arenaSeason->guild_emblem);
    Value2("icon_score_rating", L("PAGE_HallOfFame_WinCount", arenaSeason->rating_point));
  } else if (category == F::Duel && key == "Rank" && duel != nullptr) {
    Face(duel->ranking);
    SetCardSmall(duel->key_card_idn);
    // Duel entries show nothing in the first value, so its icon and text are cleared of what the
    // row showed before.
    m_Icon1->gameObject().SetActive(false);
    m_Text1->set_text("");
    // Summed over the deck in 64 bits: cards with 1200 and 800 give 2000. An entry without a card
    // list shows 0.
    int64_t power = 0;
    if (duel->card_list) {
      for (const CS_CardBaseData& card : *duel->card_list) power += card.fighting_power;
    }
    Value2("icon_score_power", L("PAGE_HallOfFame_Power", power));
  } else if (category == F::SoulTower && key == "Rank" && tower != nullptr) {
    Face(tower->ranking);
    SetCardSmall(tower->key_card_idn);
    // Shown explicitly, since the guild name, duel and season layouts hide this icon and the row
    // may have been one of those.
    m_Icon1->gameObject().SetActive(true);
    m_Icon1->set_spriteName("icon_floor");
    m_Text1->set_text(L("PAGE_HallOfFame_Floor", tower->last_floor));
    Value2("icon_score_time",
           TolvTime::ParserByMinSec(static_cast<double>(tower->clear_sconds), true));
  } else if (category == F::Guild && key == "Point" && guild != nullptr) {
    Face(guild->ranking);
    SetGuildEmblem(guild->emblem);
    m_Icon1->gameObject().SetActive(true);
    m_Icon1->set_spriteName("icon_guildPoint");
    m_Text1->set_text(modes::Thousands(guild->guild_point));
    Value2("icon_score_member", L("PAGE_HallOfFame_UserCount", guild->user_count, guild->max_user));
  } else if (category == F::ArenaLab && key == "Rank" && lab != nullptr) {
    SetShowFace(false);
    SetSeasonBadge(lab->season_idx);
    GuildNameWithEmblem(lab->guild_name, lab->guild_emblem);
    Value2("icon_score_win", L("PAGE_HallOfFame_WinCount", lab->win_count));
  } else if (category == F::GuildCrackBoss && key == "Guild" && bossGuild != nullptr) {
    SetShowFace(true);
    SetGuildEmblem(bossGuild->emblem);
    // Comes after the face setup and replaces the rank badge with the season, so this layout has
    // both a guild emblem and a season number.
    SetSeasonBadge(bossGuild->season_idx);
    RemoveSmallGuildEemble();
    m_Text1->set_text("");
    thirdValue = true;
    // A finished battle shows its finish time in red as the third value and clears the second; an
    // unfinished one shows the total damage as the second and clears the third.
    if (bossGuild->is_finished) {
      m_Icon2->gameObject().SetActive(false);
      m_Text2->set_text("");
      m_Icon3->gameObject().SetActive(true);
      m_Icon3->set_spriteName("icon_score_guildRaid");
      m_Text3->set_text(
          UIColor::GetColorizePreSetString(L("COMMON_Time", bossGuild->battle_finish_time), "Red"));
    } else {
      Value2("icon_score_rating", L("PAGE_HallOfFame_TotalDamage", bossGuild->total_damage));
      m_Icon3->gameObject().SetActive(false);
      m_Text3->set_text("");
    }
    // Laid out after both branches, once it is settled which icons and texts are showing.
    m_Icon3Table->Reposition();
  } else if (category == F::GuildCrackBoss && key == "User" && bossUser != nullptr) {
    SetShowFace(false);
    SetSeasonBadge(bossUser->season_idx);
    GuildNameWithEmblem(bossUser->guild_name, bossUser->guild_emblem);
    Value2("icon_score_win", L("PAGE_HallOfFame_WinCount", bossUser->total_damage));
  } else if (category == F::TrainingCenter && key == "Season" && training != nullptr) {
    SetShowFace(false);
    SetSeasonBadge(training->season);
    GuildNameWithEmblem(training->guild_name, training->guild_emblem);
    Value2("icon_score_rating", L("PAGE_HallOfFame_TotalDamage", training->max_damage));
  } else {
    return;
  }
  // Removes a third value left by a guild boss entry that this row showed earlier.
  if (!thirdValue) {
    m_Icon3->gameObject().SetActive(false);
    m_Text3->set_text("");
  }
}

// Tests the stored category and key before the entry's type, as Setup does. Arena and duel ranks
// open a player tooltip; guild, guild boss and training center entries open the guild bubble. The
// remaining kinds return without a sound.
void UIHallOfFameUserInfo::OnUserInfoClicked() {
  if (!mInfo) return;
  const HallOfFameEntry& entry = *mInfo;
  TooltipManager* tooltips = TooltipManager::Instance();
  if (mContentsType == F::Arena && mSubkey == "Rank") {
    const auto* arena = std::get_if<CS_HallOfFame_ArenaUserInfo>(&entry);
    if (arena == nullptr) return;
    modes::SoundTooltip();
    if (tooltips == nullptr) return;
    auto record = TooltipProperty::POP<TooltipUserInfoProperty>();
    // A missing card list becomes an empty one, so the tooltip still opens with the player's name
    // and key card.
    record->Setup(arena->level, arena->name, arena->key_card_idn,
                  arena->card_list.value_or(std::vector<CS_CardBaseShortData>{}), m_Root.get(),
                  arena->guild_emblem, arena->guild_name);
    tooltips->Open(std::move(record));
    return;
  }
  if (mContentsType == F::Duel && mSubkey == "Rank") {
    const auto* duel = std::get_if<CS_HallOfFame_DuelUserInfo>(&entry);
    if (duel == nullptr) return;
    modes::SoundTooltip();
    if (tooltips == nullptr) return;
    // Duel entries carry full card data while the tooltip takes the short form, so four fields are
    // copied per card and the order of the deck is kept.
    std::vector<CS_CardBaseShortData> cards;
    if (duel->card_list) {
      for (const CS_CardBaseData& card : *duel->card_list) {
        CS_CardBaseShortData& shortCard = cards.emplace_back();
        shortCard.card_idn = card.card_idn;
        shortCard.level = card.level;
        shortCard.enchant = card.enchant;
        shortCard.fighting_power = card.fighting_power;
      }
    }
    auto record = TooltipProperty::POP<TooltipUserInfoProperty>();
    record->Setup(duel->level, duel->name, duel->key_card_idn, std::move(cards), m_Root.get(), "",
                  duel->guild_name);
    // The record is moved into the tooltip manager and must not be used after this line.
    tooltips->Open(std::move(record));
    return;
  }
  std::string name;
  int64_t guild_idx = 0;
  if (const auto* guild = std::get_if<CS_HallOfFame_UserGuildInfo>(&entry);
      guild && mContentsType == F::Guild) {
    name = guild->name;
    guild_idx = guild->guild_idx;
  } else if (const auto* boss = std::get_if<CS_HallOfFame_GuildCrackBossGuildInfo>(&entry);
             boss && mContentsType == F::GuildCrackBoss && mSubkey == "Guild") {
    name = boss->name;
    guild_idx = boss->guild_idx;
  } else if (const auto* training = std::get_if<CS_HallOfFame_TrainingCenterSeasonInfo>(&entry);
             training && mContentsType == F::TrainingCenter) {
    // For training entries the bubble is about the player's guild, so guild_name is used here,
    // where the two guild entries use name.
    name = training->guild_name;
    guild_idx = training->guild_idx;
  } else {
    return;
  }
  modes::SoundA();
  GameMain* main = GameMain::Instance();
  // The bubble belongs to the hall of fame page. If another page is current, or there is no
  // GameMain, the cast result is null and the tap ends with the sound.
  if (auto* page =
          main != nullptr ? dynamic_cast<PAGE_HallOfFame*>(main->CurrentPage()) : nullptr) {
    page->ShowGuildInfoPopup(name, guild_idx);
  }
}
