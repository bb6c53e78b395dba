#include "screens/battle_hud/UIBattle_Board.h"

#include <charconv>

#include "base/URLData.h"
#include "engine/core/Log.h"
#include "framework/core/WaitEventDelegate.h"
#include "framework/media/tween/FlitterMiniContainer.h"
#include "screens/battle_hud/BattleHudHost.h"
#include "screens/battle_hud/UIBattle_Text.h"
#include "screens/home/HomeEffectPort.h"

bool IsSafeBattleImageName(std::string_view name) {
  if (name.empty()) return false;
  if (name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos)
    return false;
  return name.find("..") == std::string_view::npos;
}

namespace {

// The image tables number boards and backgrounds; a name that is not a number names none.
std::optional<int> ImageNumber(std::string_view name) {
  int id = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), id);
  if (error != std::errc() || end != name.data() + name.size()) return std::nullopt;
  return id;
}

}  // namespace

WQYarrow_ImageLoader* UIBattle_Board::Loader(int index) const {
  return index == 0 ? m_BoardLoader0.get() : m_BoardLoader1.get();
}

void UIBattle_Board::Init(BattleHudHost& page, std::string_view image, std::string_view effect) {
  mPage = &page;
  m_TextContainer->Init(page);
  if (m_BoardLeftSmooth) m_BoardLeftSmooth->set_alpha(0.0f);
  if (m_BoardRightSmooth) m_BoardRightSmooth->set_alpha(0.0f);
  mBoardImage.clear();
  mBoardEffect.clear();
  mBoardEffectUnloadReserve.clear();
  BoardSwitch(eBoardSwitchType::None, image, effect, nullptr, 0.0f);
}

bool UIBattle_Board::BoardSwitch(eBoardSwitchType type, std::string_view image,
                                 std::string_view effect, WaitEventDelegate* wait, float seconds) {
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
  mSwitchBoardTime = seconds;
  mBoardSwitchType = type;
  if (type == eBoardSwitchType::Fade && image == mBoardImage) return true;
  WQYarrow_ImageLoader* first = Loader(0);
  const int next = first != nullptr && first->IsSetup() ? 1 : 0;
  mBoardImage = std::string(image);
  if (!mBoardEffectUnloadReserve.empty()) {
    effects.DestroyEffect(mBoardEffectUnloadReserve);
    mBoardEffectUnloadReserve.clear();
  }
  WQYarrow_ImageLoader* loader = Loader(next);
  const std::optional<int> number = ImageNumber(mBoardImage);
  if (loader != nullptr && number && m_MainRoot) {
    const URLData::ImageURL url = URLData::GetBoardImageURL(eBOARD_IMAGE_TYPE::LSIZE, *number);
    const int h = m_MainRoot->height();
    const int w = h * kBoardBaseWidth / kBoardBaseHeight;
    // After a switch without transition the other loader still holds its picture: let it go first.
    loader->UnSet();
    loader->Setup(w, h, url.tag, url.url, url.path);
    const bool narrow = w < m_MainRoot->width();
    if (m_BoardLeftSmooth) m_BoardLeftSmooth->set_alpha(narrow ? 1.0f : 0.0f);
    if (m_BoardRightSmooth) m_BoardRightSmooth->set_alpha(narrow ? 1.0f : 0.0f);
  }
  if (WQYarrow_ImageLoader* other = Loader(1 - next);
      other != nullptr && type != eBoardSwitchType::None) {
    other->UnSet();
  }
  mCurrBoardIdx = next;
  if (wait != nullptr && seconds > 0.0f) wait->AddWaitTime(seconds);
  return true;
}

void UIBattle_Board::PlayTween(std::string_view name) {
  if (FlitterMiniContainer* container = m_TweenContainer.get()) container->Play(name);
}

void UIBattle_Board::Begin() {
  if (!mBoardEffect.empty()) HomeEffectPort::Get().PlayEffectAll(mBoardEffect, &gameObject(), 1.0f);
}

void UIBattle_Board::UnInit() {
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

bool UIBattle_Background::Init(BattleHudHost& page, std::string_view image, eBGIMotion motion) {
  mPage = &page;
  mBGImageMotion = motion;
  mBGImage.clear();
  if (m_BackgroundLoader) m_BackgroundLoader->UnSet();
  if (image.empty()) return true;
  if (!IsSafeBattleImageName(image)) {
    engine::Log::Error("background image refused: " + std::string(image));
    return false;
  }
  mBGImage = std::string(image);
  const std::optional<int> number = ImageNumber(mBGImage);
  if (m_BackgroundLoader && m_Root && number) {
    const URLData::ImageURL url = URLData::GetDungeonImageURL(eDUNGEON_IMAGE_TYPE::LSIZE, *number);
    const int h = m_Root->height();
    m_BackgroundLoader->Setup(h * kBaseWidth / kBaseHeight, h, url.tag, url.url, url.path);
  }
  return true;
}

void UIBattle_Background::Begin() {}

void UIBattle_Background::UnInit() {
  if (m_BackgroundLoader) m_BackgroundLoader->UnSet();
  mPage = nullptr;
}
