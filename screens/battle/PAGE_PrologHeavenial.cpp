/*
 * Plays a row of story pictures one after another, each with an entrance motion, text that scrolls
 * up and an exit, then leaves for another page. PostInit looks up the row and builds the label
 * pool, BeginFinished starts the DoPrologType1 coroutine, and that coroutine takes one picture at
 * a time through loading, motion, waiting and clean-up. Motions are tweens kept in mTweenerList,
 * so fast forward can change their speed and CompleteTweens can end them between pictures. The
 * coroutine and the input handler share flags: mTextDone and mSkip end its wait, while mIsPlaying
 * gates Update and the skip button.
 */
#include "screens/battle/PAGE_PrologHeavenial.h"

#include <algorithm>
#include <cmath>

#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "base/URLData.h"
#include "data/ImagesInfoManager.h"
#include "data/TalkInfoManager.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/YarrowTools.h"
#include "framework/core/WQX_Bytes.h"
#include "player/PlayerData.h"
#include "screens/battle/PrologHeavenialMotion.h"
#include "ui/SoundPort.h"
#include "ui/TemplateParts.h"

namespace {

// Splits on '\n' and drops one '\r' before it, keeping empty lines: "a\r\n\r\nb" gives "a", "",
// "b". An empty text gives one empty line, and a trailing '\n' adds one more.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    std::string line =
        text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    if (end == std::string::npos) return lines;
    start = end + 1;
  }
}

}  // namespace

PAGE_PrologHeavenial::PAGE_PrologHeavenial() {
  mWebViewCheckIgnore = true;
  mPackagePopupCheckIgnore = true;
}

// The point is measured in picture pixels from the top left, y downwards, while positions run
// upwards from the centre, hence the negated y. With a 1440 x 960 picture, factor 1 and zoom 5,
// point (0, 0) gives (3600, -2400), and the middle point (720, 480) gives (0, 0) at any zoom.
engine::Vector3 PAGE_PrologHeavenial::FocusPosition(float width, float height, float factor,
                                                    engine::Vector2 point, float zoom) {
  return {(width / 2 - point.x * factor) * zoom, -(height / 2 - point.y * factor) * zoom, 0};
}

UIWidget* PAGE_PrologHeavenial::Picture() const {
  return m_Image_1 ? m_Image_1->gameObject().GetComponent<UITexture>() : nullptr;
}

engine::Task PAGE_PrologHeavenial::PostInit() {
  mImageInfo = ImagesInfoManager::Instance().GetInfoByStrKey(kDesignRow);
  Reset();
  // The source line is blanked and switched off before it is copied, and itself becomes slot 0 of
  // the pool; UnInit relies on that slot when it destroys the copies.
  m_TextSrc->set_text("");
  m_TextSrc->gameObject().SetActive(false);
  mTextPool.clear();
  mTextPool.emplace_back(m_TextSrc.get());
  engine::GameObject& table = m_TextTable->gameObject();
  while (static_cast<int>(mTextPool.size()) < kTextPoolSize) {
    engine::GameObject* copy = YarrowTools::AddChild(&table, &m_TextSrc->gameObject());
    // A failed copy ends the loop, so the pool may hold fewer than kTextPoolSize labels and code
    // using it has to check the index.
    if (copy == nullptr || copy->GetComponent<UILabel>() == nullptr) break;
    mTextPool.emplace_back(copy->GetComponent<UILabel>());
  }
  mLightBaseSize = {static_cast<float>(m_LightSrc->width()),
                    static_cast<float>(m_LightSrc->height())};
  m_LightSrc->set_alpha(0);
  // Taken before any scrolling. LoadText returns the text to this height, and ScrollText and
  // Update measure the rise from it.
  mTextRestY = m_TextPositionRoot->transform().localPosition().y;
  if (m_FastForwardBtn) {
    UIEventListener::Get(m_FastForwardBtn->gameObject()).onPress =
        [this](engine::GameObject*, bool pressed) { OnPressFastForward(pressed); };
  }
  SoundPort::Get().Load(kDesignRow);
  co_await engine::NextFrame{};
}

void PAGE_PrologHeavenial::Begin() {
  mPlayMainMusic = false;
  PageBase::Begin();
  SoundPort::Get().StopMainMusic();
  SoundPort::Get().PlayMusic(kMusic, 1.0f);
}

void PAGE_PrologHeavenial::BeginFinished() {
  PageBase::BeginFinished();
  // DoPrologType1 uses mImageInfo without a check, so a missing or empty row has to be turned away
  // here.
  if (mImageInfo == nullptr || mImageInfo->ImageList.empty()) {
    engine::Log::Warning("PAGE_PrologHeavenial: no design row, straight to the lobby");
    if (GameMain* main = GameMain::Instance()) main->LoadPage("PAGE_Main");
    return;
  }
  StartTask(DoPrologType1(), "DoPrologType1");
}

// The tweens end first because their setters hold references to the pictures and labels taken
// apart below.
void PAGE_PrologHeavenial::UnInit() {
  CompleteTweens();
  SoundPort::Get().StopMusic(kMusic, 0.5f);
  SoundPort::Get().Unload(kDesignRow);
  if (m_Image_1) m_Image_1->UnSet();
  if (m_Image_2) m_Image_2->UnSet();
  // Comes after both UnSet calls, so that a loader lets go of its texture before the page drops
  // its hold on it.
  for (auto& owned : mAssetPictures) owned.reset();
  // Starts at 1 because slot 0 is m_TextSrc, which belongs to the page's own template and was not
  // made by PostInit or LoadText.
  for (std::size_t i = 1; i < mTextPool.size(); ++i) {
    if (mTextPool[i]) YarrowTools::Destroy(&mTextPool[i]->gameObject());
  }
  mTextPool.clear();
  PageBase::UnInit();
}

void PAGE_PrologHeavenial::Reset() {
  for (WQYarrow_ImageLoader* loader : {m_Image_1.get(), m_Image_2.get()}) {
    if (loader != nullptr) loader->transform().set_localPosition(kHidePosition);
  }
}

// Finished tweens stay in the list until CompleteTweens empties it, so its size alone would count
// too many.
std::size_t PAGE_PrologHeavenial::RunningTweenCount() const {
  return static_cast<std::size_t>(std::count_if(
      mTweenerList.begin(), mTweenerList.end(),
      [](const auto& t) { return t != nullptr && t->IsActive() && !t->IsComplete(); }));
}

// ---- text

void PAGE_PrologHeavenial::LoadText(int talkIdn) {
  mTextList.clear();
  mHideTextIdx = 0;
  mPrevHideTextHeight = 0;
  if (talkIdn != 0) {
    if (const TalkInfo* talk = TalkInfoManager::Instance().GetInfoByIntKey(talkIdn)) {
      for (const TalkSequenceInfo& line : talk->SequenceList) {
        for (std::string& part : SplitLines(GlobalData::GetLocalizeText(line.ActorDialogueKey))) {
          mTextList.push_back(std::move(part));
        }
        // An empty line separates one dialogue entry from the next. Entries "a\nb" and "c" become
        // five lines: a, b, empty, c, empty.
        mTextList.emplace_back();
      }
    }
  }
  // Grows the pool for a long talk; the copies are kept for later pictures. If a copy fails, the
  // lines past the pool's end are not shown.
  while (mTextPool.size() < mTextList.size()) {
    engine::GameObject* copy =
        YarrowTools::AddChild(&m_TextTable->gameObject(), &m_TextSrc->gameObject());
    if (copy == nullptr || copy->GetComponent<UILabel>() == nullptr) break;
    mTextPool.emplace_back(copy->GetComponent<UILabel>());
  }
  for (std::size_t i = 0; i < mTextPool.size(); ++i) {
    UILabel* label = mTextPool[i].get();
    if (label == nullptr) continue;
    // A fade started by Update may still be running on this label after a skip, and would go on
    // dimming the new text. Killed tweens stay in mTweenerList, which is why its users test
    // IsActive.
    engine::Tweens::Kill(label);
    const bool used = i < mTextList.size();
    label->set_text(used ? mTextList[i] : std::string());
    label->set_alpha(1);
    label->gameObject().SetActive(used);
  }
  // Laid out after the labels have their text and active state, since both decide how the rows
  // stack.
  m_TextTable->Reposition();
  engine::Vector3 rest = m_TextPositionRoot->transform().localPosition();
  rest.y = mTextRestY;
  m_TextPositionRoot->transform().set_localPosition(rest);
  // DoPrologType1 hides the skip button before each picture, so it comes back here when there is a
  // talk and the config flag does not forbid it. Clearing with 0 leaves the button as it is.
  if (talkIdn != 0) {
    const bool skipDisabled =
        PlayerData::Instance().mGameConfig().HasFlag(eGameConfigFlag::DisablePrologHeavenialSkip);
    m_SkipBtn->gameObject().SetActive(!skipDisabled);
  }
}

// ---- picture

float PAGE_PrologHeavenial::LoadImage(WQYarrow_ImageLoader& loader, const std::string& imageId,
                                      const engine::TextAsset* asset) {
  // The loader releases the old texture before the page's reference to it is dropped below.
  loader.UnSet();
  // Each loader has its own slot, so loading one picture does not free the one shown by the other.
  std::shared_ptr<engine::Texture2D>& owned =
      &loader == m_Image_2.get() ? mAssetPictures[1] : mAssetPictures[0];
  owned.reset();
  if (asset != nullptr) {
    owned = WQX_Bytes::ImageLoad(*asset);
    if (owned != nullptr) {
      loader.SetupByTexture(owned->width(), owned->height(), owned.get());
    } else {
      loader.NoImage();
    }
  } else {
    const URLData::ImageURL url = URLData::GetImageFromLoading(imageId, kImageFolder);
    loader.Setup(url.tag, url.url, url.path);
  }
  UIWidget* picture = loader.gameObject().GetComponent<UITexture>();
  const float rootHeight = static_cast<float>(m_Root->height());
  float factor = 1;
  if (picture != nullptr) {
    // The picture's own size where it is known already (given, or cached); bytes that are no
    // picture leave an empty holder the root's size; else the holder's size until it arrives.
    const engine::Texture* shown = loader.GetTexture();
    float w = static_cast<float>(picture->width());
    float h = static_cast<float>(picture->height());
    if (shown != nullptr) {
      w = static_cast<float>(shown->width());
      h = static_cast<float>(shown->height());
    } else if (asset != nullptr) {
      w = static_cast<float>(m_Root->width());
      h = rootHeight;
    }
    // A picture that has no size yet is shown at the root's height as it is.
    factor = h > 0 ? rootHeight / h : 1.0f;
    // Kept for RunEntrance and RunExit, which need the scaled size to place focus points. A 1920 x
    // 1280 picture under a root 960 high gets factor 0.75 and becomes 1440 x 960.
    mPictureWidth = w * factor;
    mPictureHeight = rootHeight;
    picture->SetDimensions(static_cast<int>(std::lround(mPictureWidth)),
                           static_cast<int>(std::lround(rootHeight)));
    // Starts transparent; RunEntrance has to fade it in or set its alpha, otherwise it stays
    // unseen.
    picture->set_alpha(0);
  }
  // Brings the loader back from its parking place and clears the position and zoom left by the
  // previous picture.
  loader.transform().set_localPosition({0, 0, 0});
  loader.transform().set_localScale({1, 1, 1});
  return factor;
}

// Page tweens pass through here, so one begun while fast forward is held runs at that speed from
// the start.
engine::Tween& PAGE_PrologHeavenial::Keep(engine::Tween& tween) {
  tween.SetTimeScale(mSpeed);
  mTweenerList.emplace_back(tween);
  return tween;
}

// The lambdas hold the widget by reference, so it must outlive the tween. The widget is also the
// tween's target, which lets Tweens::Kill find it.
engine::Tween& PAGE_PrologHeavenial::Fade(UIWidget& widget, float alpha, float seconds,
                                          float delay) {
  engine::Tween& t =
      engine::Tweens::To<float>([&widget] { return widget.alpha(); },
                                [&widget](float a) { widget.set_alpha(a); }, alpha, seconds);
  t.SetTarget(&widget).SetDelay(delay).SetEase(engine::Ease::Linear);
  return Keep(t);
}

engine::Tween& PAGE_PrologHeavenial::Zoom(float zoom, float seconds, float delay) {
  engine::Transform& tr = m_Image_1->transform();
  engine::Tween& t = engine::Tweens::To<engine::Vector3>(
      [&tr] { return tr.localScale(); }, [&tr](engine::Vector3 s) { tr.set_localScale(s); },
      {zoom, zoom, 1}, seconds);
  t.SetTarget(&m_Image_1->gameObject()).SetDelay(delay).SetEase(engine::Ease::OutExpo);
  return Keep(t);
}

engine::Tween& PAGE_PrologHeavenial::Move(const engine::Vector3& to, float seconds, float delay) {
  engine::Transform& tr = m_Image_1->transform();
  engine::Tween& t = engine::Tweens::To<engine::Vector3>(
      [&tr] { return tr.localPosition(); }, [&tr](engine::Vector3 p) { tr.set_localPosition(p); },
      to, seconds);
  t.SetTarget(&m_Image_1->gameObject()).SetDelay(delay).SetEase(engine::Ease::OutExpo);
  return Keep(t);
}

// Sets the starting pose for the picture's ID and queues its whole entrance at once, using delays
// to chain the steps. LoadImage must have run first, for mPictureWidth, mPictureHeight and the
// factor.
void PAGE_PrologHeavenial::RunEntrance(const ImageNameInfo& info, float factor) {
  UIWidget* picture = Picture();
  if (picture == nullptr) return;
  engine::Transform& tr = m_Image_1->transform();
  const prolog_heavenial::MotionTimes times = prolog_heavenial::TimesOf(info.ID, info.Value_2);
  // Jumps to a focus point at once, whereas focus below just computes the position for a later
  // Move. Zoom and position go together, because a focus position holds for one zoom.
  const auto at = [&](engine::Vector2 point, float zoom) {
    tr.set_localScale({zoom, zoom, 1});
    tr.set_localPosition(FocusPosition(mPictureWidth, mPictureHeight, factor, point, zoom));
  };
  const auto focus = [&](engine::Vector2 point, float zoom) {
    return FocusPosition(mPictureWidth, mPictureHeight, factor, point, zoom);
  };
  const engine::Vector3 centre{0, 0, 0};
  const std::string& id = info.ID;
  if (id == "1") {
    tr.set_localScale({5, 5, 1});
    Fade(*picture, 1, times.entrance);
    Zoom(1, times.entrance);
  } else if (id == "2") {
    at(info.VecValue_1, 5);
    Fade(*picture, 1, 0.2f);
    Zoom(1, times.entrance);
    Move(centre, times.entrance);
  } else if (id == "3") {
    at(info.VecValue_1, 3);
    Fade(*picture, 1, 0.2f);
    // Each zoom starts as the one before ends: 3.5 from 0 to 0.2 s, 3 until 0.4 s, 3.5 until 6.2
    // s, then out to 1. Changing one duration means shifting the delays after it.
    Zoom(3.5f, 0.2f);
    Zoom(3, 0.2f, 0.2f);
    Move(focus(info.VecValue_2, 3), 0.2f, 0.2f);
    Zoom(3.5f, 5.8f, 0.4f);
    Zoom(1, times.entrance, 6.2f);
    Move(centre, times.entrance, 6.2f);
  } else if (id == "4") {
    Fade(*picture, 1, times.entrance);
    // The light is left fully on at the end; ID 5 starts with it at 1 and fades it out, so the two
    // join without a jump.
    Fade(*m_LightSrc, 1, 3);
  } else if (id == "5") {
    Fade(*picture, 1, times.entrance);
    m_LightSrc->set_alpha(1);
    Fade(*m_LightSrc, 0, 2);
  } else if (id == "6") {
    at(info.VecValue_1, 5);
    Fade(*picture, 1, times.entrance);
    Zoom(1, times.entrance);
    Move(centre, times.entrance);
  } else if (id == "7") {
    Fade(*picture, 1, times.entrance);
    m_LightSrc->set_alpha(1);
    Fade(*m_LightSrc, 0, 2);
  } else if (id == "8") {
    namespace ph = prolog_heavenial;
    const engine::Vector2 points[ph::kFlashCount] = {info.VecValue_1, info.VecValue_2,
                                                     info.VecValue_3, info.VecValue_4};
    at(points[0], 3);
    picture->set_alpha(1);
    // Every round raises the light, zooms in to 3.5, then at the jump time returns to 3, moves to
    // the next point and lets the light fade, so the move begins under full light.
    for (int i = 0; i < ph::kFlashCount; ++i) {
      const float t0 = ph::kFlashPeriod * static_cast<float>(i);
      const float jump = t0 + ph::kFlashLight + ph::kFlashZoom;
      Fade(*m_LightSrc, 1, ph::kFlashLight, t0);
      Zoom(3.5f, ph::kFlashZoom, t0 + ph::kFlashLight);
      // The index is clamped, so the last round moves to the point already in view.
      const engine::Vector2 next = points[std::min(i + 1, ph::kFlashCount - 1)];
      Zoom(3, ph::kFlashJump, jump);
      Move(focus(next, 3), ph::kFlashJump, jump);
      Fade(*m_LightSrc, 0, ph::kFlashFade, jump);
    }
    Zoom(1, times.entrance, ph::kFlashesEnd);
    Move(centre, times.entrance, ph::kFlashesEnd);
  } else {
    // An ID without a motion of its own is simply shown, undoing the zero alpha from LoadImage.
    picture->set_alpha(1);
  }
}

// Queues the closing motion. An ID other than 6 and 8 whose exit time is 0 starts no tween, and
// DoPrologType1 then goes straight on.
void PAGE_PrologHeavenial::RunExit(const ImageNameInfo& info, float factor) {
  UIWidget* picture = Picture();
  if (picture == nullptr) return;
  const prolog_heavenial::MotionTimes times = prolog_heavenial::TimesOf(info.ID, info.Value_2);
  const std::string& id = info.ID;
  if (id == "6") {
    Zoom(0, times.exit);
    Fade(*picture, 0, times.exit);
  } else if (id == "8") {
    Zoom(3, times.exit);
    Move(FocusPosition(mPictureWidth, mPictureHeight, factor, info.VecValue_5, 3), times.exit);
    Fade(*picture, 0, times.exit);
  } else if (times.exit > 0) {
    Fade(*picture, 0, times.exit);
  }
}

// Must follow LoadText, which decides the active labels measured here and resets the height. The
// text rises by the holder's height plus that of its lines, so three lines of 40 add 120.
void PAGE_PrologHeavenial::ScrollText(float seconds, float delay) {
  engine::Transform& tr = m_TextPositionRoot->transform();
  int tableHeight = 0;
  for (const auto& label : mTextPool) {
    if (label && label->gameObject().activeSelf()) tableHeight += label->height();
  }
  engine::Vector3 to = tr.localPosition();
  to.y = mTextRestY + static_cast<float>(m_TextPositionRoot->height() + tableHeight);
  engine::Tween& t = engine::Tweens::To<engine::Vector3>(
      [&tr] { return tr.localPosition(); }, [&tr](engine::Vector3 p) { tr.set_localPosition(p); },
      to, seconds);
  t.SetTarget(&m_TextPositionRoot->gameObject()).SetDelay(delay).SetEase(engine::Ease::Linear);
  // This is the normal end of a picture: the flag ends the wait in DoPrologType1.
  t.OnComplete([this] { mTextDone = true; });
  Keep(t);
}

// Brings the tweens that are still active to their end and leaves the list empty for the next
// picture.
void PAGE_PrologHeavenial::CompleteTweens() {
  // Completing a tween can start nothing new here, so the list is stable while it runs.
  std::vector<engine::Ref<engine::Tween>> tweens;
  tweens.swap(mTweenerList);
  for (auto& tween : tweens) {
    if (tween != nullptr && tween->IsActive()) tween->Complete();
  }
}

// ---- script

engine::Task PAGE_PrologHeavenial::DoPrologType1() {
  // Plays the pictures in list order. The order within a round matters: LoadImage supplies the
  // size and factor for RunEntrance, and LoadText the lines that ScrollText measures.
  const std::vector<ImageNameInfo>& images = mImageInfo->ImageList;
  for (int i = std::max(mBeginIdx, 0); i < static_cast<int>(images.size()); ++i) {
    const ImageNameInfo& info = images[static_cast<std::size_t>(i)];
    mCurrentIdx = i;
    mSkip = false;
    m_SkipBtn->gameObject().SetActive(false);
    // Cleared after the previous round's CompleteTweens, since completing a scroll can set it.
    mTextDone = false;
    // A time limit in case the scroll never reports its end. With Value_2 at 20 the wait stops
    // after 30 s; a negative value counts as 0 and gives 10 s. Fast forward does not shorten it,
    // as it scales tweens and not this clock.
    const float giveUp = std::max(info.Value_2, 0.0f) + kWaitSlack;

    const float factor = LoadImage(*m_Image_1, info.Image, nullptr);
    LoadText(static_cast<int>(info.Value_1));
    RunEntrance(info, factor);
    ScrollText(prolog_heavenial::TimesOf(info.ID, info.Value_2).textScroll, kTextDelay);
    mIsPlaying = true;

    float waited = 0;
    while (!mTextDone && !mSkip && waited < giveUp) {
      co_await engine::NextFrame{};
      waited += engine::Time::deltaTime();
    }
    if (!mSkip) {
      co_await engine::WaitSeconds{kExitDelay};
      // Checked again because skip can be pressed during the delay, which itself runs to its end.
      if (!mSkip) {
        // Marks where the exit tweens begin, so the wait ignores entrance tweens. The list just
        // grows until CompleteTweens, so the index stays valid; line fades that Update adds
        // meanwhile are waited for too.
        const std::size_t before = mTweenerList.size();
        RunExit(info, factor);
        const auto exitRunning = [this, before] {
          for (std::size_t k = before; k < mTweenerList.size(); ++k) {
            if (mTweenerList[k] != nullptr && mTweenerList[k]->IsActive() &&
                !mTweenerList[k]->IsComplete()) {
              return true;
            }
          }
          return false;
        };
        while (exitRunning() && !mSkip) co_await engine::NextFrame{};
      }
    }
    // Before the next picture: everything of this one ends where it would have ended.
    mIsPlaying = false;
    mTextDone = false;
    CompleteTweens();
  }
  Finish();
}

// Hides both pictures and the text, then picks the next page: the dungeon map if the player still
// needs its forced dialogue, else the main page. Without a GameMain no page is loaded.
void PAGE_PrologHeavenial::Finish() {
  for (WQYarrow_ImageLoader* loader : {m_Image_1.get(), m_Image_2.get()}) {
    if (UIWidget* picture =
            loader != nullptr ? loader->gameObject().GetComponent<UITexture>() : nullptr) {
      picture->set_alpha(0);
    }
  }
  LoadText(0);
  GameMain* main = GameMain::Instance();
  if (main == nullptr) return;
  if (PlayerData::Instance().NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::HeavenialOpenGuide)) {
    main->LoadPage("PAGE_WorldDungeonMap", {1000});
  } else {
    main->LoadPage("PAGE_Main");
  }
}

// Fades out story lines that have risen off the top, in order and at most one per frame.
void PAGE_PrologHeavenial::Update() {
  if (!mIsPlaying || mHideTextIdx >= static_cast<int>(mTextList.size())) return;
  const float risen = m_TextPositionRoot->transform().localPosition().y - mTextRestY;
  UILabel* next =
      mHideTextIdx < static_cast<int>(mTextPool.size()) ? mTextPool[mHideTextIdx].get() : nullptr;
  if (next == nullptr) return;
  // mPrevHideTextHeight sums the lines already passed. With a root 960 high and lines of 40, the
  // first fades once the text has risen more than 1000, the second more than 1040.
  if (risen > static_cast<float>(m_Root->height() + next->height() + mPrevHideTextHeight)) {
    engine::Tween& t =
        engine::Tweens::To<float>([next] { return next->alpha(); },
                                  [next](float a) { next->set_alpha(a); }, 0.0f, kLineFadeTime);
    t.SetTarget(next).SetEase(engine::Ease::Linear);
    Keep(t);
    mPrevHideTextHeight += next->height();
    // Moves on as soon as the fade starts, so a line is never faded twice.
    ++mHideTextIdx;
  }
}

// Ignored between pictures and after a first click. The text goes at once; the picture's tweens
// are completed by DoPrologType1 when it next wakes and sees mSkip.
void PAGE_PrologHeavenial::OnClickedSkip() {
  if (!mIsPlaying || mSkip) return;
  SoundPort::Get().PlayOneShot("UI_Button_A");
  mSkip = true;
  LoadText(0);
}

// Runs on press and on release, which returns to speed 1. The speed is stored for tweens made
// later by Keep and applied here to those already active.
void PAGE_PrologHeavenial::OnPressFastForward(bool pressed) {
  const float speed = pressed ? m_FastForwardSpeed : 1.0f;
  if (speed == mSpeed) return;
  mSpeed = speed;
  for (auto& tween : mTweenerList) {
    if (tween != nullptr && tween->IsActive()) tween->SetTimeScale(mSpeed);
  }
}

void RegisterPAGE_PrologHeavenialTemplate() {
  engine::TemplateRegistry::Register(
      "Prefabs/PAGE/PAGE_PrologHeavenial", [](engine::TemplateBuilder& b) {
        using namespace template_parts;
        engine::TemplateNode root = b.Root("PAGE_PrologHeavenial").Layer(kUILayer);
        root.Add<UIPanel>();
        PAGE_PrologHeavenial& page = root.Add<PAGE_PrologHeavenial>();
        page.m_PageName = "PAGE_PrologHeavenial";
        page.m_Root = &Widget<UIWidget>(Child(root, "Root"), 1440, 960, 0);
        for (auto [name, slot] :
             {std::pair{"Image_1", &page.m_Image_1}, std::pair{"Image_2", &page.m_Image_2}}) {
          engine::TemplateNode image = Child(root, name);
          Widget<UITexture>(image, 1440, 960, 1);
          *slot = &image.Add<WQYarrow_ImageLoader>();
          // The page fades its pictures itself: a second fade on arrival would fight it.
          (*slot)->m_SmoothedApply = false;
        }
        page.m_LightSrc = &Widget<UISprite>(Child(root, "Light"), 1440, 960, 2);
        // Half the root's height of 960 below the centre, so the text starts from the bottom edge.
        engine::TemplateNode text = Child(root, "TextPosition", {0, -480, 0});
        page.m_TextPositionRoot = &Widget<UIWidget>(text, 1000, 100, 3);
        engine::TemplateNode table = Child(text, "TextTable");
        page.m_TextTable = &table.Add<UITable>();
        page.m_TextSrc = &Widget<UILabel>(Child(table, "Line"), 1000, 40, 4);
        // The handler is given by name, so renaming it means changing this string and the
        // ENGINE_METHODS entry together.
        engine::TemplateNode skip =
            ClickButton(root, "SkipBtn", {620, 420, 0}, 160, 60, 10, page, "OnClickedSkip");
        page.m_SkipBtn = skip.Get<UISprite>();
        engine::TemplateNode fast = Child(root, "FastForwardBtn", {440, 420, 0});
        page.m_FastForwardBtn = &Widget<UISprite>(fast, 160, 60, 10);
        // This button gets just a collider here; PostInit attaches its handler, as it needs both
        // press and release rather than a click.
        Collider(*page.m_FastForwardBtn);
      });
}
