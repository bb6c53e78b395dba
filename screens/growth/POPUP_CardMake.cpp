/*
 * Presents a card that was gained or improved, then reveals a title panel. The static openers pack
 * their arguments into one property record, which each later stage reads back through Prop(). Init
 * picks effect names, texts and card parent from the make type, PostInit fills the card and loads
 * the effects, Begin starts the PlayEffect task, and Finish ends the presentation. The two effect
 * names are shared by loading, playing, halting and destroying, so Init has to run before all of
 * these.
 */
#include "screens/growth/POPUP_CardMake.h"

#include <memory>
#include <string>

#include "app/AlarmManager.h"
#include "base/GlobalData.h"
#include "data/AchievementInfo.h"
#include "data/CardInfoManager.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/TweenScale.h"
#include "kvl/data/EnumNames.h"
#include "player/PlayerCardData.h"
#include "screens/growth/GrowthTemplateParts.h"
#include "ui/DialoguePort.h"
#include "ui/PopupManager.h"
#include "ui/PrefabManager.h"
#include "ui/ScreensPort.h"
#include "ui/SoundPort.h"
#include "ui/TemplateParts.h"

// These names become parts of text keys: Init appends the entry's name to "POPUP_CardMake_", so
// Enchant looks up "POPUP_CardMake_Enchant". Renaming an entry changes the key.
template <>
struct KVL::EnumNames<POPUP_CardMake::eMakeType> {
  using E = POPUP_CardMake::eMakeType;
  static constexpr std::string_view TypeName = "eMakeType";
  static constexpr std::pair<std::string_view, E> Entries[] = {{"NewCard", E::NewCard},
                                                               {"CardToPiece", E::CardToPiece},
                                                               {"Enchant", E::Enchant},
                                                               {"PieceToCard", E::PieceToCard},
                                                               {"EnchantPlus", E::EnchantPlus}};
};

namespace {

using E = POPUP_CardMake::eMakeType;

// The common end of all openers. The achievement is kept as a raw pointer, so it must stay valid
// until Init has read its NameKey. Without a PopupManager the record is destroyed on return and
// the closed callback is not run.
void OpenRecord(int32_t card_idn, E type, int32_t piece, int32_t prev_enchant,
                const AchievementInfo* achievement, delegatePopupCallback closed,
                ValueArray parms) {
  auto record = std::make_unique<PopupCardMakeProperty>();
  record->m_PopupName = POPUP_CardMake::kPopupName;
  record->m_CardIDN = card_idn;
  record->m_CardPiece = piece;
  record->m_MakeType = type;
  record->m_PrevEnchant = prev_enchant;
  record->m_AchievementInfo = achievement;
  record->m_Callback = std::move(closed);
  record->m_CallbackParams = std::move(parms);
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(record));
}

}  // namespace

void POPUP_CardMake::OpenPopup(int32_t card_idn, eMakeType type, int32_t piece,
                               delegatePopupCallback closed, ValueArray parms) {
  OpenRecord(card_idn, type, piece, 0, nullptr, std::move(closed), std::move(parms));
}

// prev_enchant is the enchant before the raise; PlayEffect counts its stars from there. A literal
// 0 as fourth argument selects this overload, not the achievement one, because it matches int32_t
// exactly.
void POPUP_CardMake::OpenPopup(int32_t card_idn, eMakeType type, int32_t piece,
                               int32_t prev_enchant, delegatePopupCallback closed,
                               ValueArray parms) {
  OpenRecord(card_idn, type, piece, prev_enchant, nullptr, std::move(closed), std::move(parms));
}

void POPUP_CardMake::OpenPopup(int32_t card_idn, eMakeType type, int32_t piece,
                               const AchievementInfo* achievement, delegatePopupCallback closed,
                               ValueArray parms) {
  OpenRecord(card_idn, type, piece, 0, achievement, std::move(closed), std::move(parms));
}

void POPUP_CardMake::OpenPopupEnchantPlus(int32_t card_idn, delegatePopupCallback closed,
                                          ValueArray parms) {
  // No previous value is passed, since an enchant-plus raise is presented as one step: PostInit
  // and PlayEffect derive the old grade as the card's enchantplus minus one.
  OpenRecord(card_idn, E::EnchantPlus, 0, 0, nullptr, std::move(closed), std::move(parms));
}

const PopupCardMakeProperty* POPUP_CardMake::Prop() const {
  return PropertyAs<PopupCardMakeProperty>();
}

void POPUP_CardMake::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  mPackagePopupCheckIgnore = true;
  mWebViewCheckIgnore = true;
  PopupBase::Init(addedPanelDepth, std::move(property));
  const PopupCardMakeProperty* prop = Prop();
  // Without a record mEffectID stays empty, which PostInit, Close and UnInit test before they
  // touch an effect.
  if (prop == nullptr) return;
  mCardInfo = CardInfoManager::Instance().GetInfoByIntKey(prop->m_CardIDN);
  engine::GameObject* parent = m_BigCardParent.get();
  std::string subtitle;
  switch (prop->m_MakeType) {
    case E::NewCard:
    case E::PieceToCard: {
      // An unknown card counts as grade 0. Grade 7 and up gets UI_CardMake2, grade 6 gets
      // UI_CardMake3, and the rest, such as 5 or 0, get UI_CardMake.
      const int grade = mCardInfo != nullptr ? mCardInfo->Grade : 0;
      mEffectID = grade >= 7 ? "UI_CardMake2" : grade == 6 ? "UI_CardMake3" : "UI_CardMake";
      break;
    }
    case E::CardToPiece:
      mEffectID = "UI_CardMakePiece";
      // Only this case moves the card to the small parent and fills the subtitle, so the choice
      // has to be made before GetUI below creates the card.
      parent = m_SmallCardParent.get();
      subtitle = GlobalData::GetLocalizeText("POPUP_CardMake_CardAlreadyHave", prop->m_CardPiece);
      break;
    case E::Enchant:
    case E::EnchantPlus:
      mEffectID = "UI_CardEnchant";
      // The star effect is named only for the enchant types. That is why PostInit and UnInit
      // compare mEffectID with "UI_CardEnchant" before using it.
      mEnchantEffectStarID = "UI_CardEnchantStar";
      break;
  }
  m_SubTitleText->set_text(subtitle);
  // An achievement takes over the title whatever the make type is; the effect still follows the
  // make type.
  if (prop->m_AchievementInfo != nullptr) {
    m_TitleText->set_text(
        GlobalData::GetLocalizeText("POPUP_CardMake_Achievement",
                                    GlobalData::GetLocalizeText(prop->m_AchievementInfo->NameKey)));
  } else {
    m_TitleText->set_text(
        GlobalData::GetLocalizeText("POPUP_CardMake_" + KVL::EnumText::ToString(prop->m_MakeType)));
  }
  if (PrefabManager* prefabs = PrefabManager::Instance()) {
    mCardLarge = prefabs->GetUI<UI_CardLarge>("UI_CardLarge", parent);
    if (mCardLarge) {
      mCardLarge->AddWidgetsDepth(30, 50);
      // The click handler holds a Ref and tests it, so a click that arrives after the popup is
      // gone does nothing.
      engine::Ref<POPUP_CardMake> self(this);
      mCardLarge->ClickEnable(true, [self](UIBase& widget) {
        if (self) self->OnLargeCardClicked(widget);
      });
    }
  }
  // The title stays hidden while the effect plays; Finish sets the alpha back to 1.
  m_TopPanel->set_alpha(0.0f);
}

void POPUP_CardMake::PostInit() {
  const PopupCardMakeProperty* prop = Prop();
  if (prop != nullptr && mCardLarge) {
    const CS_CardData* card = PlayerCardData::Instance().GetCard(prop->m_CardIDN);
    // The enchant types need the player's own card for its current grades. If it is not found, the
    // card is set up from its id alone, as for the other types.
    if ((prop->m_MakeType == E::Enchant || prop->m_MakeType == E::EnchantPlus) && card != nullptr) {
      mCardLarge->Setup(*card);
      // The player's data already holds the raised grade, so the card is first shown one state
      // back: the recorded enchant, or enchantplus less one. With enchantplus 3 it shows 2, and
      // PlayEffect moves it to 3.
      if (prop->m_MakeType == E::Enchant) {
        mCardLarge->UpdateEnchant(prop->m_PrevEnchant, card->enchantplus);
      } else {
        mCardLarge->UpdateEnchant(card->enchant, card->enchantplus - 1);
      }
      // Start values of the appearance in PlayEffect, which brings scale and alpha to 1.
      mCardLarge->transform().set_localScale({0.95f, 0.95f, 1.0f});
      mCardLarge->SetAlpha(0.0f);
    } else {
      mCardLarge->Setup(prop->m_CardIDN, 1, 0, 0, false);
    }
  }
  if (!mEffectID.empty()) {
    SoundPort::Get().LoadEffectImmediate(mEffectID, 0);
    if (mEffectID == "UI_CardEnchant")
      SoundPort::Get().LoadEffectImmediate(mEnchantEffectStarID, 0);
  }
  PopupBase::PostInit();
}

void POPUP_CardMake::Begin() {
  PopupBase::Begin();
  DialoguePort::Get().CustomEvent("POPUP_CardMake_Begin", this);
  StartTask(PlayEffect());
}

// Plays the star effect at a zero-based star position and leaves its length in mStarWait, which
// PlayEffect waits for before it updates the card. The requested position is recorded as given,
// even when the star shown is another.
void POPUP_CardMake::PlayStar(int position) {
  mStarsPlayed.push_back(position);
  engine::GameObject* target = nullptr;
  if (mCardLarge) {
    const auto& stars = mCardLarge->StarList();
    // A position outside the list falls back to star 0: with five stars, both -1 and 5 give 0. The
    // list may also be empty, so the index is tested again before use, and the target then stays
    // null.
    const size_t at = position >= 0 && static_cast<size_t>(position) < stars.size()
                          ? static_cast<size_t>(position)
                          : 0;
    if (at < stars.size() && stars[at] && stars[at]->transform().parent() != nullptr) {
      target = &stars[at]->transform().parent()->gameObject();
    }
  }
  mStarWait =
      SoundPort::Get().PlayEffectEmitterClone(mEnchantEffectStarID, "Act", 1.0f, target, nullptr);
}

engine::Task POPUP_CardMake::PlayEffect() {
  const PopupCardMakeProperty* prop = Prop();
  SoundPort& fx = SoundPort::Get();
  // A missing record is played as a new card. The Enchant branch below can therefore read prop
  // without another null test, as that type can only come from a record.
  const E type = prop != nullptr ? prop->m_MakeType : E::NewCard;
  const int32_t card_idn = prop != nullptr ? prop->m_CardIDN : 0;
  if (type == E::Enchant || type == E::EnchantPlus) {
    if (mCardLarge) {
      // The card appears: it grows to its size and fades in.
      TweenScale::Begin(mCardLarge->gameObject(), CARD_APPEAR_TIME, {1, 1, 1});
      engine::Ref<UI_CardLarge> card(mCardLarge.get());
      // The running value is shared by the getter and the setter, which live on in the tween after
      // this block has ended.
      auto alpha = std::make_shared<float>(0.0f);  // transparent since PostInit
      engine::Tweens::To<float>([alpha] { return *alpha; },
                                [card, alpha](float value) {
                                  *alpha = value;
                                  if (card) card->SetAlpha(value);
                                },
                                1.0f, CARD_APPEAR_TIME)
          .SetTarget(card.get());
    }
    // Waits as long as the fade takes, so the effect starts on a fully visible card.
    co_await engine::WaitSeconds{CARD_APPEAR_TIME};
    fx.PlayEffectEmitterStaticName(mEffectID, "Act");
    fx.PlayEffectEmitterStaticName(mEffectID, "Finish");
    const CS_CardData* card = PlayerCardData::Instance().GetCard(card_idn);
    if (card != nullptr && type == E::Enchant) {
      // Each pass plays one star and then shows the grade it reaches: from 2 to 4 it plays
      // positions 2 and 3 and shows 3, then 4. If the previous grade is not below the current one,
      // no star plays.
      for (int counter = prop->m_PrevEnchant; counter < card->enchant; ++counter) {
        PlayStar(counter);
        co_await engine::WaitSeconds{mStarWait};
        // The card is looked up again after each wait, because the player's data can change while
        // the task is suspended. The loop then goes on with the fresh enchant, or ends if the card
        // is gone.
        card = PlayerCardData::Instance().GetCard(card_idn);
        if (card == nullptr) break;
        if (mCardLarge) mCardLarge->UpdateEnchant(counter + 1, card->enchantplus);
      }
    } else if (card != nullptr) {
      // Only EnchantPlus gets here. Grades count from 1 and positions from 0, so enchantplus 3
      // plays position 2.
      PlayStar(card->enchantplus - 1);
      co_await engine::WaitSeconds{mStarWait};
      card = PlayerCardData::Instance().GetCard(card_idn);
      if (card != nullptr && mCardLarge)
        mCardLarge->UpdateEnchant(card->enchant, card->enchantplus);
    }
  } else {
    const float act = fx.PlayEffectEmitterStaticName(mEffectID, "Act");
    // Here Finish follows once the length returned for Act has passed, while the enchant branch
    // starts both together.
    co_await engine::WaitSeconds{act};
    fx.PlayEffectEmitterStaticName(mEffectID, "Finish");
  }
  Finish();
}

void POPUP_CardMake::Finish() {
  m_TopPanel->set_alpha(1.0f);
  if (AlarmManager* alarms = AlarmManager::Instance())
    alarms->set_EnabledCollectionNotification(true);
  mPresented = true;
}

void POPUP_CardMake::OnLargeCardClicked(UIBase& widget) {
  if (dynamic_cast<UI_CardLarge*>(&widget) == nullptr) return;
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (const PopupCardMakeProperty* prop = Prop())
    ScreensPort::Get().OpenCardBookDetail(prop->m_CardIDN, false);
}

// The deck guide check is made for NewCard only, not for PieceToCard, and comes before Close while
// the record is still read.
void POPUP_CardMake::OnPopupCloseClicked() {
  const PopupCardMakeProperty* prop = Prop();
  if (prop != nullptr && prop->m_MakeType == E::NewCard) {
    PlayerCardData::Instance().CheckCardDeckGuide(
        {CS_RewardData::Make(eREWARD_TYPE::CardIDN, prop->m_CardIDN, 1)}, nullptr);
  }
  Close();
}

// Only halts the main effect; UnInit destroys it together with the star effect.
void POPUP_CardMake::Close() {
  if (!mEffectID.empty()) SoundPort::Get().HaltEffect(mEffectID);
  PopupBase::Close();
}

void POPUP_CardMake::UnInit() {
  if (mCardLarge) {
    if (PrefabManager* prefabs = PrefabManager::Instance()) prefabs->ReleaseUI(mCardLarge.get());
    // Clearing the ref keeps a repeated UnInit from releasing the card twice.
    mCardLarge = nullptr;
  }
  if (!mEffectID.empty()) SoundPort::Get().DestroyEffect(mEffectID);
  if (mEffectID == "UI_CardEnchant") SoundPort::Get().DestroyEffect(mEnchantEffectStarID);
  PopupBase::UnInit();
}

namespace {

using namespace template_parts;

// Builds the object tree and fills the popup's refs. Title and subtitle are children of TopPanel,
// so its alpha hides and shows them together. The button finds its handler by name, so
// "OnPopupCloseClicked" must match the method listed in ENGINE_METHODS.
void BuildCardMake(engine::TemplateBuilder& b) {
  auto [popup, frame] = PopupRoot<POPUP_CardMake>(b, POPUP_CardMake::kPopupName, 900, 800);
  popup.m_BigCardParent = &Child(frame, "BigCard", {0, 20, 0}).object();
  popup.m_SmallCardParent = &Child(frame, "SmallCard", {0, 20, 0}).object();
  engine::TemplateNode top = Child(frame, "TopPanel", {0, 330, 0});
  popup.m_TopPanel = &Widget<UIWidget>(top, 800, 120, 40);
  popup.m_TitleText = &Widget<UILabel>(Child(top, "Title"), 700, 50, 41);
  popup.m_SubTitleText = &Widget<UILabel>(Child(top, "SubTitle", {0, -50, 0}), 700, 40, 41);
  engine::TemplateNode ok =
      ClickButton(frame, "Btn_OK", {0, -340, 0}, 240, 80, 40, popup, "OnPopupCloseClicked");
  growth_parts::ButtonCaption(ok, 220, 41, "POPUP_OK");
  popup.m_OkBtn = ok.object().GetComponent<UIWidget>();
}

}  // namespace

// Registers under kPopupName, the same name OpenRecord writes into the record.
void RegisterPOPUP_CardMakeTemplate() {
  engine::TemplateRegistry::Register(engine::PrefabPath("POPUP", POPUP_CardMake::kPopupName),
                                     BuildCardMake);
}
