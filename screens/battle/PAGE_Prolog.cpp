/*
 * Runs the prologue as a chain of steps: a first video, a battle with fixed decks, a second video,
 * then the way out to the title or main page. The battle is a page of its own, so the chain is
 * split over two visits: the first ends by loading the battle, and a visit whose first parameter
 * is true goes on behind it. PostInit picks the step and BeginFinished starts the routine that
 * walks the steps. When no battle can be built, the same visit goes straight on to the second
 * video.
 */
#include "screens/battle/PAGE_Prolog.h"

#include <charconv>
#include <map>
#include <memory>
#include <optional>

#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "base/URLData.h"
#include "battle/engine/BattleData.h"
#include "data/CardInfoManager.h"
#include "data/DungeonInfo.h"
#include "data/LocalizeManager.h"
#include "engine/app/Application.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/time/Time.h"
#include "framework/core/WQX_SRTReader.h"
#include "kvl/data/ClientStringData.h"
#include "net/dispatch/Network.h"
#include "net/dispatch/PlatformPort.h"
#include "platform/WQN_VideoView.h"
#include "player/PlayerData.h"
#include "screens/battle/PrologDeck.h"
#include "startup/QVRBundleManager.h"
#include "ui/SkinManager.h"
#include "ui/SoundPort.h"
#include "ui/TemplateParts.h"

namespace {

// An absent key and a list without usable cards both give an empty deck, which the caller takes as
// no battle. Parse gets the card lookup as a function, and its warnings are logged with the key so
// that the faulty list can be found.
std::vector<CS_CardBaseData> ReadDeck(const char* key) {
  const auto lines = KVL::ClientStringData::Instance().GetStringAllList(key);
  if (!lines) return {};
  std::vector<std::string> warnings;
  std::vector<CS_CardBaseData> cards = prolog_deck::Parse(
      *lines, [](int idn) { return CardInfoManager::Instance().GetInfoByIntKey(idn) != nullptr; },
      &warnings);
  for (const std::string& warning : warnings)
    engine::Log::Warning(std::string("PAGE_Prolog: ") + key + ": " + warning);
  return cards;
}

void Track(const char* token, const char* event) {
  PlatformPort::Get().TrackingEvent(
      token,
      {{"event", event}, {"user_id", std::to_string(PlayerData::Instance().AccountPlayerIdx())}});
}

}  // namespace

PAGE_Prolog::PAGE_Prolog() {
  mWebViewCheckIgnore = true;
  mPackagePopupCheckIgnore = true;
}

engine::Task PAGE_Prolog::PostInit() {
  const ValueArray& params = Params();
  // A missing parameter, or one that is not a bool, counts as false and starts the prologue from
  // the beginning.
  if (!params.empty() && params[0].Cast<bool>().value_or(false)) {
    mPrologBattleFinished = true;
    mProcessStep = eProcessStep::BattleFinished;
  } else {
    // Loaded on the first visit only; the return from the battle does not load it again, and it is
    // unloaded when the prologue finishes.
    if (PlatformPort::Get().HasPatch()) LoadPrologBundle();
    mProcessStep = eProcessStep::Play1stVideo;
  }
  const float width = static_cast<float>(m_BG->width());
  const float height = static_cast<float>(m_BG->height());
  m_SubtitleText->set_width(static_cast<int>(width));
  // Puts the text 50 above the lower edge of the background, measured from its centre: for a
  // height of 960 that is -480 + 50 = -430.
  m_SubtitleText->transform().set_localPosition({0, -height * 0.5f + 50.0f, 0});
  m_SubtitleText->set_text("");
  co_await engine::NextFrame{};
}

void PAGE_Prolog::Begin() {
  // Cleared before the base class begins, so that the base already finds it false.
  mPlayMainMusic = false;
  PageBase::Begin();
  SoundPort::Get().StopMainMusic();
}

void PAGE_Prolog::BeginFinished() {
  PageBase::BeginFinished();
  StartTask(Process(), "Process");
}

engine::Task PAGE_Prolog::Process() {
  while (true) {
    switch (mProcessStep) {
      case eProcessStep::Play1stVideo:
        co_await PlayVideo(PROLOG_VIDEO_A, m_PrologVideo_A_length);
        if (BuildPrologBattle()) {
          if (GameMain* main = GameMain::Instance()) main->LoadPage("PAGE_Battle");
          // The routine ends with the first visit. The steps behind the battle belong to the visit
          // that comes back with its parameter set.
          co_return;
        }
        mProcessStep = eProcessStep::BattleFinished;
        break;
      case eProcessStep::BattleFinished:
        co_await engine::NextFrame{};
        mProcessStep = eProcessStep::Play2ndVideo;
        break;
      case eProcessStep::Play2ndVideo:
        co_await PlayVideo(PROLOG_VIDEO_B, m_PrologVideo_B_length);
        mProcessStep = eProcessStep::PrologFinished;
        break;
      case eProcessStep::PrologFinished:
        PrologFinished();
        co_return;
      default:
        // Gives up the frame for a step without a case; without this wait the loop would spin
        // forever inside one frame.
        co_await engine::NextFrame{};
        break;
    }
  }
}

// Returns when the video has ended, was skipped, never got ready in time, or is not to be played
// here at all. The caller goes on to its next step in each case, so a video can never stop the
// prologue.
engine::Task PAGE_Prolog::PlayVideo(const std::string& name, float length) {
  const engine::RuntimePlatform platform = engine::Application::platform();
  const bool phone = platform == engine::RuntimePlatform::Android ||
                     platform == engine::RuntimePlatform::IPhonePlayer;
  if (GlobalData::IsGlobal({eGlobalType::CN}) || !phone) co_return;
  // The server would take a long video for a dead connection; the check stays on where none plays.
  Network::Instance().SetPingCheckEnable(false, length);
  const LocalizeManager* localize = LocalizeManager::Instance();
  std::string subtitles =
      URLData::GetSubtitleText(name, localize != nullptr ? localize->GetLocalize() : "English");
  // Falls back to English when the player's language has no subtitles; if that is empty too, no
  // cue reader is made.
  if (subtitles.empty()) subtitles = URLData::GetSubtitleText(name, "English");
  if (platform == engine::RuntimePlatform::IPhonePlayer) {
    co_await engine::NextFrame{};
    co_return;
  }

  // A handle that gives null once the view is gone. The cue callback keeps a copy and asks it each
  // time before it touches the view.
  engine::Ref<WQN_VideoView> view(WQN_VideoView::Instance());
  using Apply = WQX_SRTReader::SRTHandler::eApplyType;
  std::unique_ptr<WQX_SRTReader::SRTHandler> cues;
  if (!subtitles.empty()) {
    cues = WQX_SRTReader::Load(subtitles, [view](const std::string& text, Apply type) {
      // The start of a cue shows its text, anything else sends an empty string, which clears the
      // line.
      if (WQN_VideoView* alive = view.get())
        alive->Subtitle(type == Apply::Begin ? text + "\n" : std::string());
    });
  }
  WQN_VideoView::PlayOptions options;
  // A touch on the picture does not skip; the button at the top right does.
  options.touch_skip = false;
  options.skip_button = true;
  options.skip_btn_pos = WQN_VideoView::eSkipButtonPosition::RightTop;
  options.base_screen_height = 960;
  options.has_subtitle = cues != nullptr;
  options.subtitle_size = 38;
  options.typeface = WQN_VideoView::eSubtitleTextTypeFace::Bold;
  options.subtitle_color = "#FFFFFF";
  options.subtitle_bg = false;
  options.subtitle_bgcolor = "#00000000";
  options.subtitle_shadow = true;
  options.subtitle_shadowR = options.subtitle_shadowX = options.subtitle_shadowY = 5.0f;
  options.subtitle_shadowColor = "#000000";

  // The view's answers outlive this routine when it ends on its own time-out.
  struct Answers {
    std::optional<float> duration;
    bool finished = false;
  };
  // Both callbacks hold a share of this, so an answer that comes after the routine has returned
  // still writes into living memory.
  auto answers = std::make_shared<Answers>();
  view->Play(
      name + ".mp4", options, [answers](const std::string&, bool) { answers->finished = true; },
      [answers](const std::string&, float seconds) { answers->duration = seconds; });

  // Until the view reports a duration, the expected length serves as the time limit. Time is taken
  // unscaled, so a changed game speed does not stretch the wait.
  float waited = 0.0f;
  while (!answers->duration) {
    if (waited >= length) {
      engine::Log::Warning("PAGE_Prolog: the video " + name + " was never prepared");
      co_return;
    }
    co_await engine::NextFrame{};
    waited += engine::Time::unscaledDeltaTime();
  }
  // Counts down the reported duration as a second way out: a 30 second video ends the loop after
  // 30 seconds even if the finished answer never comes.
  float remaining = *answers->duration;
  float playing = 0.0f;
  while (!answers->finished && remaining > 0.0f) {
    co_await engine::NextFrame{};
    const float step = engine::Time::unscaledDeltaTime();
    remaining -= step;
    playing += step;
    // The cues follow the time counted here since the duration arrived, not a position read from
    // the view.
    if (cues) cues->CheckSubtitle(playing);
  }
}

// Returns false when either deck is empty or the setup refuses, and the caller then skips the
// battle.
bool PAGE_Prolog::BuildPrologBattle() {
  BattleData& data = BattleData::Instance();
  data.LAST_PAGE_ENTER_BATTLE = "PAGE_Prolog";
  const std::vector<CS_CardBaseData> self = ReadDeck("PROLOGCODE_SelfDeck");
  const std::vector<CS_CardBaseData> enemy = ReadDeck("PROLOGCODE_EnemyDeck");
  if (self.empty() || enemy.empty()) {
    engine::Log::Warning("PAGE_Prolog: no prologue deck to battle with");
    return false;
  }
  const std::string dungeonText = KVL::ClientStringData::Instance().GetString("PROLOGCODE_Dungeon");
  int dungeon = 1;
  const auto [end, error] =
      std::from_chars(dungeonText.data(), dungeonText.data() + dungeonText.size(), dungeon);
  // A number that fails to parse leaves the default of 1 in place, but "12a" would store 12 and
  // stop before the end. Checking the end as well turns such text back into 1, and so does an
  // empty string.
  if (error != std::errc() || end != dungeonText.data() + dungeonText.size()) dungeon = 1;
  using C = DungeonInfo::eDungeonInfoCategory;
  const bool built =
      data.SetupBattleProlog(DungeonInfo::GetDungeonInfo(dungeon, C::BackGroundImage),
                             DungeonInfo::GetDungeonInfo(dungeon, C::BackGroundBoard),
                             DungeonInfo::GetDungeonInfo(dungeon, C::ScreenEffect), self, enemy);
  // The start is reported only for a battle that was really set up.
  if (built) Track("hqwzt4", "radazu_start");
  return built;
}

void PAGE_Prolog::LoadPrologBundle() {
  const std::string path = engine::Application::streamingAssetsPath() + "/" + PROLOG_BUNDLE;
  engine::AssetBundle* bundle = QVRBundleManager::LoadAssetBundle(path, "", PROLOG_BUNDLE);
  // A missing bundle is not an error for the flow: it is logged, no custom bundle is set and the
  // prologue goes on.
  if (bundle == nullptr) {
    engine::Log::Warning(std::string("PAGE_Prolog: no ") + PROLOG_BUNDLE +
                         " in the content folder; the prologue plays with the installed data");
    return;
  }
  // Comes before the skin call below, which names an atlas but is handed no bundle and so depends
  // on the custom one being set.
  QVRBundleManager::SetCustomBundle(bundle,
                                    QVRBundleManager::InfoData(eBUNDLE_ASSET_TYPE::None, "prolog"));
  if (SkinManager* skins = SkinManager::Instance())
    skins->LoadAllSkinFromCustomBundle("Icon_prolog", "Assets/Atlas/SKIN_prolog/Icon_prolog");
  SoundPort::Get().PreloadFromAssetBundle();
}

void PAGE_Prolog::PrologFinished() {
  Track("ktqvro", "03.Radazu Complete");
  // Called on each finish, also when no bundle was loaded, and before the next page is asked for.
  QVRBundleManager::UnloadCustomBundle();
  GameMain* main = GameMain::Instance();
  if (main == nullptr) return;
  if (PlatformPort::Get().HasPatch()) {
    main->LoadPage("PAGE_Title", {false, true});
  } else {
    main->LoadPage("PAGE_Main");
  }
}

void RegisterPAGE_PrologTemplate() {
  engine::TemplateRegistry::Register("Prefabs/PAGE/PAGE_Prolog", [](engine::TemplateBuilder& b) {
    using namespace template_parts;
    engine::TemplateNode root = b.Root("PAGE_Prolog").Layer(kUILayer);
    root.Add<UIPanel>();
    PAGE_Prolog& page = root.Add<PAGE_Prolog>();
    page.m_PageName = "PAGE_Prolog";
    engine::TemplateNode bg = Child(root, "BG");
    // PostInit reads this size to place the subtitle and uses both widgets without a null check,
    // so the template must set them. The label's depth of 5 puts it in front of the background at
    // 0.
    page.m_BG = &Widget<UISprite>(bg, 1440, 960, 0);
    page.m_SubtitleText = &Widget<UILabel>(Child(root, "Subtitle"), 1440, 60, 5);
  });
}
