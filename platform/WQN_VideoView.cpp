#include "platform/WQN_VideoView.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "engine/app/Screen.h"

WQN_VideoView* WQN_VideoView::Instance() {
  static engine::Ref<WQN_VideoView> cache;
  return FindOrCreate(cache);
}

void WQN_VideoView::RemoveVideoFinishHandler(const VideoFinishHandler& handler) {
  auto it = std::find(s_finish.begin(), s_finish.end(), handler);
  if (it != s_finish.end()) s_finish.erase(it);
}

void WQN_VideoView::RemoveVideoPrepared(const VideoPrepared& handler) {
  auto it = std::find(s_prepared.begin(), s_prepared.end(), handler);
  if (it != s_prepared.end()) s_prepared.erase(it);
}

void WQN_VideoView::ClearHandlers() {
  s_finish.clear();
  s_prepared.clear();
}

void WQN_VideoView::Play(const std::string& url, VideoFinishHandler handler,
                         VideoPrepared prepared_callback) {
  Play(url, PlayOptions{}, std::move(handler), std::move(prepared_callback));
}

void WQN_VideoView::Play(const std::string& url, const PlayOptions& o, VideoFinishHandler handler,
                         VideoPrepared prepared_callback) {
  s_finish.clear();
  s_prepared.clear();
  if (handler) s_finish.push_back(std::move(handler));
  if (prepared_callback) s_prepared.push_back(std::move(prepared_callback));
  const int height = o.base_screen_height > 0 ? o.base_screen_height : engine::Screen::height();
  NativeCall("play", {url, o.touch_skip, o.skip_button, o.skip_btn_pos, 0, height, o.has_subtitle,
                      o.subtitle_size, o.typeface, o.subtitle_color, o.subtitle_bg,
                      o.subtitle_bgcolor, o.subtitle_shadow, o.subtitle_shadowR, o.subtitle_shadowX,
                      o.subtitle_shadowY, o.subtitle_shadowColor});
}

void WQN_VideoView::OnReceivedMessage(bool /*is_success*/, const std::string& message) {
  const std::string callname = ParseTo(0, message, "");
  if (callname == "onVideoPrepared") {
    const std::string name = ParseTo(1, message, "");
    const int milliseconds = ParseTo<int>(2, message, 0);
    std::vector<VideoPrepared> handlers = std::exchange(s_prepared, {});
    for (const VideoPrepared& h : handlers) h(name, static_cast<float>(milliseconds) / 1000.0f);
    if (onAnswer) {
      char seconds[32];
      std::snprintf(seconds, sizeof seconds, "prepared %.2f s", milliseconds / 1000.0);
      onAnswer(name, seconds);
    }
  } else if (callname == "onVideoFinished") {
    const std::string name = ParseTo(1, message, "");
    const bool skipped = ParseTo<bool>(2, message, false);
    std::vector<VideoFinishHandler> handlers = std::exchange(s_finish, {});
    for (const VideoFinishHandler& h : handlers) h(name, skipped);
    if (onAnswer) onAnswer(name, skipped ? "skipped" : "finished");
  }
}
