#pragma once
// engine::TextTweener: tweens a text toward an end text, character by character. At progress p the
// first round(p x n) characters of the end text (n of them in all) show, followed by the start
// text's characters from that position on, or, with scrambling, by as many random characters as the
// end text still lacks. Characters are Unicode code points. With rich text, the widget toolkit's
// markup tags ("[ff0000]", "[-]", "[b]", "[url=...]", ...) are copied whole and count as no
// characters.
#include <functional>
#include <string>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

enum class ScrambleMode : int {
  None = 0,
  All = 1,
  Uppercase = 2,
  Lowercase = 3,
  Numerals = 4,
  Custom = 5
};

class TextTweener final : public Tween {
 public:
  using Getter = std::function<std::string()>;
  using Setter = std::function<void(std::string)>;

  TextTweener(Getter getter, Setter setter, std::string end, float duration, bool richText = true,
              ScrambleMode scramble = ScrambleMode::None, std::string scrambleChars = {});

  TextTweener& SetStartValue(std::string start);

  // Units of a text: one code point, or one whole markup tag (a tag counts as no character).
  struct Unit {
    std::string bytes;
    bool tag;
  };
  static std::vector<Unit> Split(const std::string& text, bool richText);

 protected:
  void Startup() override;
  void Render(double position, bool backwards, int loop) override;

 private:
  std::string Text(float progress) const;

  Getter getter_;
  Setter setter_;
  std::string startText_;
  std::vector<Unit> start_;
  std::vector<Unit> end_;
  int endCharacters_ = 0;
  float duration_;
  bool richText_;
  std::vector<std::string> scrambleChars_;
  bool fixedStart_ = false;
};

}  // namespace engine
