#pragma once
// WQN_VideoView: the native bridge module of the plug-in's full-screen video view, with skip by
// touch or button and subtitles drawn by the view.
//
//   WQN_VideoView::PlayOptions options;
//   options.skip_button = true;
//   options.skip_btn_pos = WQN_VideoView::eSkipButtonPosition::RightTop;
//   WQN_VideoView::Instance()->Play("intro.mp4", options, onFinished, onPrepared);
//
// One video at a time: each Play replaces both callbacks, and each is called at most once per
// Play. Without the Java side the call is dropped and neither is called: callers keep their own
// time-outs.
#include <functional>
#include <string>
#include <vector>

#include "framework/core/Delegate.h"
#include "platform/WQN_NativeBase.h"

class WQN_VideoView : public WQN_NativeBase {
  ENGINE_COMPONENT(WQN_VideoView, WQN_NativeBase)

 public:
  static constexpr const char* kReceiverName = "WQN_VideoView";
  static constexpr const char* kAndroidClassName = "com.tolvane.wqn.videoview.WQN_VideoView";

  enum class eSkipButtonPosition : int {
    None = 0,
    LeftTop = 1,
    RightTop = 2,
    LeftBottom = 3,
    RightBottom = 4
  };
  enum class eSubtitleTextTypeFace : int { Normal = 0, Bold = 1, Italic = 2, BoldItalic = 3 };
  using VideoFinishHandler = Delegate<void(const std::string& video_name, bool is_skip)>;
  using VideoPrepared = Delegate<void(const std::string& video_name, float video_duration_seconds)>;

  // The values of a play call after the address, with the defaults of the short forms.
  struct PlayOptions {
    bool touch_skip = false;
    bool skip_button = false;
    eSkipButtonPosition skip_btn_pos = eSkipButtonPosition::None;
    int base_screen_height = 0;  // 0: the screen's current height
    bool has_subtitle = false;
    int subtitle_size = 0;
    eSubtitleTextTypeFace typeface = eSubtitleTextTypeFace::Normal;
    std::string subtitle_color = "#FFFFFF";
    bool subtitle_bg = false;
    std::string subtitle_bgcolor = "#00000000";
    bool subtitle_shadow = false;
    float subtitle_shadowR = 0.0f;
    float subtitle_shadowX = 0.0f;
    float subtitle_shadowY = 0.0f;
    std::string subtitle_shadowColor = "#000000";
  };

  // Callers may add and remove handlers; Play replaces them all.
  static void AddVideoFinishHandler(VideoFinishHandler handler) {
    s_finish.push_back(std::move(handler));
  }
  static void RemoveVideoFinishHandler(const VideoFinishHandler& handler);
  static void AddVideoPrepared(VideoPrepared handler) { s_prepared.push_back(std::move(handler)); }
  static void RemoveVideoPrepared(const VideoPrepared& handler);

  static WQN_VideoView* Instance();

  std::string GetAndroidClassName() const override { return kAndroidClassName; }
  std::string GetReceiverName() const override { return kReceiverName; }
  void OnReceivedMessage(bool is_success, const std::string& message) override;

  void Play(const std::string& url, VideoFinishHandler handler, VideoPrepared prepared_callback);
  void Play(const std::string& url, const PlayOptions& options, VideoFinishHandler handler,
            VideoPrepared prepared_callback);
  // The current subtitle line ("" ends it).
  void Subtitle(const std::string& text) { NativeCall("subtitle", {text}); }

  // Hears each answer of the view, after its callbacks: "prepared 12.50 s", "finished" or
  // "skipped", with the video's name (the client's event lines).
  static inline std::function<void(const std::string& video, const std::string& answer)> onAnswer;

  WQN_VideoView() = default;
  // Drops both callbacks (tests).
  static void ClearHandlers();

 private:
  static inline std::vector<VideoFinishHandler> s_finish;
  static inline std::vector<VideoPrepared> s_prepared;
};
