/*
 * Chooses a battle's scene pictures and shows them: the board, which can change during the battle,
 * and the background behind it. The board uses two image loaders, one for the picture on screen
 * and one for the next. BoardSwitch starts a load, the loader's answers arrive in OnBoardLoaded
 * and OnBoardApplied, and EndSwitch completes the change and releases whoever waits for it. Each
 * switch has a generation number, so that late answers to an earlier one are ignored. The
 * background loads one picture in Init and starts its motion in Begin.
 */
#include "screens/battle_hud/UIBattle_Board.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "base/URLData.h"
#include "battle/engine/Battle.h"
#include "data/DungeonInfo.h"
#include "engine/core/Log.h"
#include "engine/ui/SpringPanel.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/TweenRotation.h"
#include "framework/core/WaitEventDelegate.h"
#include "framework/media/tween/FlitterMiniContainer.h"
#include "screens/battle_hud/BattleHudHost.h"
#include "screens/battle_hud/UIBattle_Text.h"
#include "screens/home/HomeEffectPort.h"

// Accepts a plain file name only: it must not be empty or contain a slash, a backslash or two dots
// in a row. So "12" passes, while "../12" and "a/12" are refused.
bool IsSafeBattleImageName(std::string_view name) {
  if (name.empty()) return false;
  if (name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos)
    return false;
  return name.find("..") == std::string_view::npos;
}

// Starts from the battle's custom names and lets the mode decide how far the stage's own pictures
// replace them. Modes not listed in the switch keep the custom names unchanged.
BattleSceneImages BattleSceneImagesOf(const Battle& battle) {
  using Category = DungeonInfo::eDungeonInfoCategory;
  // A stage without a picture of its own answers with the text key of its table: that names none.
  const auto stagePicture = [&battle](Category category, int step) {
    std::string name =
        DungeonInfo::GetDungeonInfo(battle.DungeonIDN, battle.DungeonStageIdx, category, step);
    return name.starts_with("TBL_Dungeon_") ? std::string() : name;
  };
  BattleSceneImages images;
  images.board = battle.CustomBoardImage;
  images.screenEffect = battle.CustomScreenEffect;
  images.background = battle.CustomBackgroundImage;
  images.backgroundMotion = battle.CustomBackgroundImageMotion;
  switch (battle.mBattleMode) {
    case eBattleMode::WorldDungeon:
    case eBattleMode::HeavenialDungeon: {
      // These dungeons take the pictures of the stage's last step, and take them even when empty:
      // custom names and motion do not survive here.
      const int step = battle.DungeonStageStepMax;
      images.board = stagePicture(Category::BackGroundBoard, step);
      images.screenEffect = stagePicture(Category::ScreenEffect, step);
      images.background = stagePicture(Category::BackGroundImage, step);
      images.backgroundMotion = eBGIMotion::None;
      break;
    }
    case eBattleMode::Simulation:
      // A simulation keeps each custom name and fills only the empty ones, from step 1.
      if (images.board.empty()) images.board = stagePicture(Category::BackGroundBoard, 1);
      if (images.screenEffect.empty())
        images.screenEffect = stagePicture(Category::ScreenEffect, 1);
      if (images.background.empty()) images.background = stagePicture(Category::BackGroundImage, 1);
      break;
    default:
      break;
  }
  return images;
}

namespace {

// The image tables number boards and backgrounds; a name that is not a number names none.
std::optional<int> ImageNumber(std::string_view name) {
  int id = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), id);
  // The whole name must be consumed: "12" gives 12, but "12a" stops at the letter and gives none.
  // An empty name or a number too large for int reports an error and gives none as well.
  if (error != std::errc() || end != name.data() + name.size()) return std::nullopt;
  return id;
}

}  // namespace

// Index 0 is the first loader and anything else the second, so 1 - index is the other one. Either
// may be null.
WQYarrow_ImageLoader* UIBattle_Board::Loader(int index) const {
  return index == 0 ? m_BoardLoader0.get() : m_BoardLoader1.get();
}

void UIBattle_Board::Init(BattleHudHost& page, std::string_view image, std::string_view effect) {
  mPage = &page;
  m_TextContainer->Init(page);
  const auto w = static_cast<float>(m_MainRoot->width());
  const auto h = static_cast<float>(m_MainRoot->height());
  // The top and bottom edges soften the board's rims; the side ones wait for a narrow board.
  const auto placeRim = [w, h](UISprite* edge, float y) {
    if (edge == nullptr) return;
    engine::Vector3 at = edge->transform().localPosition();
    at.y = y;
    edge->transform().set_localPosition(at);
    edge->SetDimensions(static_cast<int>(w * 2), static_cast<int>(h));
  };
  placeRim(m_BoardTopSmooth.get(), h / 2 - kSmoothEdge);
  placeRim(m_BoardBottomSmooth.get(), kSmoothEdge - h / 2);
  if (m_BoardLeftSmooth) m_BoardLeftSmooth->set_alpha(0.0f);
  if (m_BoardRightSmooth) m_BoardRightSmooth->set_alpha(0.0f);
  // The names are forgotten before the switch below; otherwise an effect with the same name as
  // before would compare as unchanged and not be loaded.
  mBoardImage.clear();
  mBoardEffect.clear();
  mBoardEffectUnloadReserve.clear();
  BoardSwitch(eBoardSwitchType::None, image, effect, nullptr, 0.0f);
}

// Shows the side rims only where the board leaves part of the root uncovered. A board 960 wide in
// a root 1280 wide puts them kSmoothEdge inside x = -480 and x = 480; a board at least as wide as
// the root hides them.
void UIBattle_Board::PlaceEdges(int boardWidth) {
  const int w = m_MainRoot->width();
  const int h = m_MainRoot->height();
  const bool narrow = boardWidth < w;
  const auto placeSide = [&](UISprite* edge, float x) {
    if (edge == nullptr) return;
    edge->set_alpha(narrow ? 1.0f : 0.0f);
    if (!narrow) return;
    engine::Vector3 at = edge->transform().localPosition();
    at.x = x;
    edge->transform().set_localPosition(at);
    edge->SetDimensions(h, w * 2);
  };
  placeSide(m_BoardLeftSmooth.get(), kSmoothEdge - static_cast<float>(boardWidth) / 2);
  placeSide(m_BoardRightSmooth.get(), static_cast<float>(boardWidth) / 2 - kSmoothEdge);
}

bool UIBattle_Board::BoardSwitch(eBoardSwitchType type, std::string_view image,
                                 std::string_view effect, WaitEventDelegate* wait, float seconds) {
  // A refused name returns before anything changes: the current board and effect stay, and the
  // wait object is not touched. This is the only path that returns false.
  if (!image.empty() && !IsSafeBattleImageName(image)) {
    engine::Log::Error("board image refused: " + std::string(image));
    return false;
  }
  HomeEffectPort& effects = HomeEffectPort::Get();
  if (!mBoardEffect.empty()) effects.HaltEffect(mBoardEffect);
  if (effect != mBoardEffect) {
    mBoardEffectUnloadReserve = mBoardEffect;
    mBoardEffect = std::string(effect);
    if (!mBoardEffect.empty() && mPage != nullptr) {
      const auto queues = mPage->BoardRenderQueues();
      effects.LoadEffectImmediateMultiRenderQueue(mBoardEffect, queues[0] - 10, queues[1] - 10,
                                                  queues[2] - 10, queues[3] - 10);
    }
  }
  // A switch still running ends before the next one begins.
  EndSwitch();
  // The fields are overwritten only after the EndSwitch above, which still needs the old type,
  // loader index and end callback.
  mSwitchBoardTime = seconds;
  mBoardSwitchType = type;
  // The loader callbacks below carry this number; an answer with an older one belongs to a
  // replaced switch and is dropped.
  const std::uint32_t generation = ++mSwitchGeneration;
  mSwitching = true;
  mSwitchWait = wait;
  if (wait != nullptr) mSwitchEnd = wait->GetCallbackTween();
  WQYarrow_ImageLoader* first = Loader(0);
  // Loads into the first loader while it is unused, otherwise into the second. A fade that ended
  // on the second has unset the first, which is then free again.
  const int next = first != nullptr && first->IsSetup() ? 1 : 0;
  if (type == eBoardSwitchType::Fade && image == mBoardImage) {
    // Nothing changes on screen; the caller's wait ends at once rather than never.
    EndSwitch();
    return true;
  }
  mBoardImage = std::string(image);
  if (!mBoardEffectUnloadReserve.empty()) {
    effects.DestroyEffect(mBoardEffectUnloadReserve);
    mBoardEffectUnloadReserve.clear();
  }
  WQYarrow_ImageLoader* loader = Loader(next);
  WQYarrow_ImageLoader* other = Loader(1 - next);
  mCurrBoardIdx = next;
  const std::optional<int> number = ImageNumber(mBoardImage);
  // An empty name or one that is not a number loads nothing. The switch still ends properly, so a
  // transition type also takes the previous picture off the other loader.
  if (loader == nullptr || !number) {
    EndSwitch();
    return true;
  }
  const URLData::ImageURL url = URLData::GetBoardImageURL(eBOARD_IMAGE_TYPE::LSIZE, *number);
  const int h = m_MainRoot->height();
  // Multiplying before dividing keeps the integer result within one unit of the exact width.
  const int w = h * kBoardBaseWidth / kBoardBaseHeight;
  // After a switch without transition the other loader still holds its picture: let it go first.
  loader->UnSet();
  loader->m_SmoothedApply = type == eBoardSwitchType::Fade;
  if (type == eBoardSwitchType::Fade) loader->m_SmoothApplyTime = seconds;
  // Both callbacks are set before Setup starts the load, so even an immediate answer reaches them.
  loader->CallbackLoad([this, generation](bool loaded) { OnBoardLoaded(generation, loaded); });
  loader->CallbackApply([this, generation](bool applied) { OnBoardApplied(generation, applied); });
  // The new board is placed one root height under the old one, and their common parent later rises
  // by that height. With a height of 1080 and the old board at y = 0, the new one sits at -1080
  // and the parent goes from 0 to 1080. A further rise puts the next board at -2160.
  if (type == eBoardSwitchType::Bottom2Top) {
    engine::Vector3 below =
        other != nullptr ? other->transform().localPosition() : engine::Vector3::zero;
    below.y -= static_cast<float>(h);
    loader->transform().set_localPosition(below);
  } else if (type == eBoardSwitchType::Fade) {
    // Earlier rises may have left the parent and loaders far from the origin. A fade needs both
    // pictures on top of each other, so all positions return to zero.
    if (m_BoardImageTransform) m_BoardImageTransform->transform().set_localPosition({0, 0, 0});
    loader->transform().set_localPosition({0, 0, 0});
    if (other != nullptr) other->transform().set_localPosition({0, 0, 0});
  }
  loader->Setup(w, h, url.tag, url.url, url.path);
  PlaceEdges(w);
  return true;
}

void UIBattle_Board::OnBoardLoaded(std::uint32_t generation, bool loaded) {
  // Ignores answers from a replaced switch and those that arrive after this one has ended.
  if (generation != mSwitchGeneration || !mSwitching) return;
  // A failed load ends the switch, so that the caller is not left waiting for a picture that will
  // not come.
  if (!loaded) {
    EndSwitch();
    return;
  }
  WQYarrow_ImageLoader* other = Loader(1 - mCurrBoardIdx);
  if (mBoardSwitchType == eBoardSwitchType::Fade && other != nullptr && other->IsSetup()) {
    if (::UITexture* picture = other->UITexture()) {
      // The old picture fades out over the switch time, and the end of that fade ends the switch.
      // The board may be gone or switching again by then, hence the check of both the reference
      // and the generation.
      TweenAlpha& fade = TweenAlpha::Begin(picture->gameObject(), mSwitchBoardTime, 0.0f);
      engine::Ref<UIBattle_Board> self(*this);
      fade.onFinished.emplace_back(
          [self, generation] {
            UIBattle_Board* board = self.get();
            if (board != nullptr && board->mSwitchGeneration == generation) board->EndSwitch();
          },
          true);
    }
  }
}

void UIBattle_Board::OnBoardApplied(std::uint32_t generation, bool applied) {
  if (generation != mSwitchGeneration || !mSwitching) return;
  if (!applied) {
    EndSwitch();
    return;
  }
  switch (mBoardSwitchType) {
    case eBoardSwitchType::Bottom2Top: {
      // Without the common parent there is nothing to move, so the switch ends on the spot.
      if (!m_BoardImageTransform) {
        EndSwitch();
        return;
      }
      engine::GameObject& image = *m_BoardImageTransform;
      engine::Vector3 to = image.transform().localPosition();
      to.y += static_cast<float>(m_MainRoot->height());
      SpringPosition& rise = SpringPosition::Begin(image, to, mSwitchBoardTime);
      engine::Ref<UIBattle_Board> self(*this);
      rise.onFinished = [self, generation] {
        UIBattle_Board* board = self.get();
        if (board != nullptr && board->mSwitchGeneration == generation) board->EndSwitch();
      };
      return;
    }
    case eBoardSwitchType::Fade:
      // The new picture fades in over the switch time; the old one's fade ends the switch.
      if (mSwitchWait != nullptr) mSwitchWait->AddWaitTime(mSwitchBoardTime);
      return;
    default:
      // A switch without transition is finished as soon as the picture is applied.
      EndSwitch();
      return;
  }
}

void UIBattle_Board::EndSwitch() {
  // Several paths can end the same switch; only the first gets past this check.
  if (!mSwitching) return;
  mSwitching = false;
  // After a transition the other loader holds the replaced picture, which is dropped. Its alpha
  // goes back to 1 because a fade leaves it at 0 and the loader will be used again. A switch of
  // type None leaves the other loader alone.
  if (mBoardSwitchType != eBoardSwitchType::None) {
    if (WQYarrow_ImageLoader* other = Loader(1 - mCurrBoardIdx)) {
      other->UnSet();
      if (::UITexture* picture = other->UITexture()) picture->set_alpha(1.0f);
    }
  }
  mSwitchWait = nullptr;
  // The end callback is cleared before it is called, so it may start the next switch and have that
  // one's callback stored without losing it.
  if (std::function<void()> end = std::exchange(mSwitchEnd, nullptr)) end();
}

void UIBattle_Board::PlayTween(std::string_view name) {
  if (FlitterMiniContainer* container = m_TweenContainer.get()) container->Play(name);
}

// The board effect was only loaded so far; this is where it starts to play.
void UIBattle_Board::Begin() {
  if (!mBoardEffect.empty()) HomeEffectPort::Get().PlayEffectAll(mBoardEffect, &gameObject(), 1.0f);
}

void UIBattle_Board::UnInit() {
  // Ending the switch first releases a caller still waiting and makes later loader answers fall
  // through, before the pictures and effects are taken away.
  EndSwitch();
  HomeEffectPort& effects = HomeEffectPort::Get();
  if (!mBoardEffect.empty()) effects.DestroyEffect(mBoardEffect);
  if (!mBoardEffectUnloadReserve.empty()) effects.DestroyEffect(mBoardEffectUnloadReserve);
  mBoardEffect.clear();
  mBoardEffectUnloadReserve.clear();
  if (m_TextContainer) m_TextContainer->UnInit();
  if (m_BoardLoader0) m_BoardLoader0->UnSet();
  if (m_BoardLoader1) m_BoardLoader1->UnSet();
  mPage = nullptr;
}

// Returns false only for a refused name. A missing name, number, loader or root means no
// background and still counts as success.
bool UIBattle_Background::Init(BattleHudHost& page, std::string_view image, eBGIMotion motion) {
  mPage = &page;
  mBGImageMotion = motion;
  // Cleared before the name is checked, so that after a refusal Begin finds no picture to move.
  mBGImage.clear();
  if (m_BackgroundLoader) m_BackgroundLoader->UnSet();
  if (image.empty()) return true;
  if (!IsSafeBattleImageName(image)) {
    engine::Log::Error("background image refused: " + std::string(image));
    return false;
  }
  mBGImage = std::string(image);
  const std::optional<int> number = ImageNumber(mBGImage);
  if (!m_BackgroundLoader || !m_Root || !number) return true;
  const URLData::ImageURL url = URLData::GetDungeonImageURL(eDUNGEON_IMAGE_TYPE::LSIZE, *number);
  const int w = m_Root->width();
  const int h = m_Root->height();
  const int width = h * kBaseWidth / kBaseHeight;
  WQYarrow_ImageLoader& loader = *m_BackgroundLoader;
  loader.CallbackApply([this](bool applied) { OnBackgroundApplied(applied); });
  loader.Setup(width, h, url.tag, url.url, url.path);
  const Battle* battle = page.GetBattle();
  if (battle == nullptr) return true;
  engine::Transform& at = loader.transform();
  switch (battle->mBattleMode) {
    case eBattleMode::WorldDungeon:
    case eBattleMode::EventDungeon:
    case eBattleMode::HeavenialDungeon: {
      // The view pans along the picture stage by stage.
      engine::Vector3 p = at.localPosition();
      // The part the screen does not show is divided into quarters, with stage index 3 centred. A
      // picture 1680 wide on a root of 1280 hides 400, so each stage shifts by 100: index 1 stands
      // at 200, index 3 at 0 and index 5 at -200.
      p.x = static_cast<float>((width - w) / 4 * (3 - battle->DungeonStageIdx));
      at.set_localPosition(p);
      break;
    }
    case eBattleMode::Simulation:
    case eBattleMode::Raid:
    case eBattleMode::GuildRaidBoss2:
    case eBattleMode::StackDmageRaid:
    case eBattleMode::TrainingCenter:
      if (motion == eBGIMotion::Rotate) {
        // A turning picture covers the screen's corners.
        const int side = std::max(w, h);
        loader.SetDimension(side, side);
        at.set_localScale({1.2f, 1.2f, 1.0f});
      }
      break;
    default:
      break;
  }
  return true;
}

// Refits a picture that does not have the base size so that it covers the root without distortion.
void UIBattle_Background::OnBackgroundApplied(bool applied) {
  if (!applied || !m_BackgroundLoader || !m_Root) return;
  const engine::Texture* texture = m_BackgroundLoader->GetTexture();
  // A texture without a size would cause a division by zero below.
  if (texture == nullptr || texture->width() <= 0 || texture->height() <= 0) return;
  const int tw = texture->width();
  const int th = texture->height();
  if (tw == kBaseWidth && th == kBaseHeight) return;
  const int w = m_Root->width();
  const int h = m_Root->height();
  int width = h * tw / th;
  int height = h;
  // Fits the height first and switches to the width if that falls short. On a 1280 by 720 root, a
  // 1000 by 1000 texture would be 720 wide, so it becomes 1280 by 1280; a 2000 by 1000 one is 1440
  // by 720 and stays.
  if (width < w) {
    width = w;
    height = w * th / tw;
  }
  m_BackgroundLoader->SetDimension(width, height);
}

void UIBattle_Background::Begin() {
  if (!m_BackgroundLoader || !m_Root || mPage == nullptr || mBGImage.empty()) return;
  const Battle* battle = mPage->GetBattle();
  if (battle == nullptr) return;
  // Only these modes move their background; in the dungeon modes the picture stays where Init
  // placed it for the stage.
  switch (battle->mBattleMode) {
    case eBattleMode::Simulation:
    case eBattleMode::Raid:
    case eBattleMode::GuildRaidBoss2:
    case eBattleMode::StackDmageRaid:
    case eBattleMode::TrainingCenter:
      break;
    default:
      return;
  }
  engine::GameObject& object = m_BackgroundLoader->gameObject();
  if (mBGImageMotion == eBGIMotion::Position) {
    // Back and forth over the part of the picture the screen does not show.
    const UITexture* picture = m_BackgroundLoader->UITexture();
    // A picture 1680 wide on a root of 1280 hides 400. Starting from x = 0 it is moved to 200 and
    // swings to -200 and back, which shows both of its ends.
    const float hidden =
        static_cast<float>((picture != nullptr ? picture->width() : 0) - m_Root->width());
    engine::Vector3 from = object.transform().localPosition();
    from.x += hidden / 2;
    object.transform().set_localPosition(from);
    engine::Vector3 to = from;
    to.x -= hidden;
    TweenPosition& pan = TweenPosition::Begin(object, kPanSeconds, to);
    pan.from = from;
    pan.style = UITweener::Style::PingPong;
  } else if (mBGImageMotion == eBGIMotion::Rotate) {
    TweenRotation& turn =
        TweenRotation::Begin(object, kTurnSeconds, engine::Quaternion::Euler(0, 0, 359.99f));
    turn.from = {0, 0, 0};
    turn.to = {0, 0, 359.99f};  // a whole turn, not the short way to the same angle
    turn.style = UITweener::Style::Loop;
  }
}

void UIBattle_Background::UnInit() {
  if (m_BackgroundLoader) m_BackgroundLoader->UnSet();
  // The picture's name stays set, but without a page Begin returns early until the next Init.
  mPage = nullptr;
}
