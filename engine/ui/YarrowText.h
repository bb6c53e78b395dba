#pragma once
// YarrowText: the toolkit's text layout: markup, wrapping, measuring and placing characters.
//
// Labels fill `settings` (UILabel::UpdateYarrowText) and then call the layout functions, which all
// read it. Sizes are in the label's units at settings.fontSize.
//
// Markup (with settings.encoding): "[RRGGBB]" and "[RRGGBBAA]" push a colour, "[AA]" an alpha,
// "[-]" pops one; "[b]", "[i]", "[u]", "[s]", "[sub]", "[sup]", "[c]" (ignore colour) and their
// "[/…]" ends; "[url=target]" … "[/url]" makes a link. Anything else in brackets is plain text.
//
// Wrapping: a line breaks after a space (which is dropped) or next to a wide character; a word
// longer than the line breaks where it overflows. Forced wrapping breaks wherever a line
// overflows. Without wrapping only "\n" starts a line.
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Font.h"
#include "engine/ui/UIMath.h"

class UIFont;

class YarrowText {
 public:
  enum class Alignment { Automatic = 0, Left = 1, Center = 2, Right = 3, Justified = 4 };
  enum class SymbolStyle { None = 0, Normal = 1, Colored = 2 };

  struct Settings {
    const UIFont* bitmapFont = nullptr;
    const engine::Font* dynamicFont = nullptr;
    int fontSize = 16;
    engine::FontStyle fontStyle = engine::FontStyle::Normal;
    Alignment alignment = Alignment::Left;
    float spacingX = 0.0f;
    float spacingY = 0.0f;
    float charWidthScale = 1.0f;
    float regionWidth = std::numeric_limits<float>::infinity();
    float regionHeight = std::numeric_limits<float>::infinity();
    int maxLines = 0;  // 0: no limit
    bool wordWrap = true;
    bool wordWrapForced = false;
    bool encoding = true;
    SymbolStyle symbolStyle = SymbolStyle::Normal;
  };
  static Settings settings;

  // Global switches the game sets from its login answer and string data.
  static inline bool g_shrink_scale_adjust = false;
  static inline bool g_ignore_rf_2_rh = false;
  static inline bool g_is_alphabet_word_wrap = false;
  // Font for characters that a label's font lacks.
  static inline engine::Ref<engine::Font> dynamicFont_when_missing;

  // ---- markup ----
  struct Markup {
    enum class Kind {
      Color,
      Alpha,
      PopColor,
      Bold,
      EndBold,
      Italic,
      EndItalic,
      Underline,
      EndUnderline,
      Strike,
      EndStrike,
      Sub,
      EndSub,
      Sup,
      EndSup,
      IgnoreColor,
      EndIgnoreColor,
      Url,
      EndUrl,
      Pre,
      EndPre,
    };
    Kind kind = Kind::PopColor;
    engine::Color color;   // Color, Alpha (alpha only)
    std::string_view url;  // Url
  };
  // When a markup token starts at text[index], describes it (if asked) and moves index past it.
  static bool ParseSymbol(std::string_view text, size_t& index, Markup* out = nullptr);
  // The same for a reader that walks the text from its start: inside a run that "[pre]" opens, only
  // "[/pre]" is markup and everything else shows as written. `preformatted` carries the state.
  static bool ParseSymbol(std::string_view text, size_t& index, Markup* out, bool& preformatted);
  // The text without its markup.
  static std::string StripSymbols(std::string_view text);
  // "RRGGBB" / "RRGGBBAA" hexadecimal colours at offset (invalid digits read as 0).
  static engine::Color ParseColor24(std::string_view text, size_t offset = 0);
  static engine::Color ParseColor32(std::string_view text, size_t offset = 0);
  static std::string EncodeColor24(const engine::Color& c);
  static std::string EncodeColor32(const engine::Color& c);
  // One character per line (markup kept); a line break of the text becomes an empty line.
  static std::string ConvertVerticalText(std::string_view text);

  // ---- layout (reads `settings`) ----
  // Breaks the text into the region: finalText gets the lines that fit, joined by "\n". Returns
  // whether all of the text fits (within region width and height and the line limit). With
  // printedSize, also what CalculatePrintedSize(finalText) gives, from the same pass.
  static bool WrapText(std::string_view text, std::string& finalText,
                       engine::Vector2* printedSize = nullptr);
  // WrapText without its shortcut for a plain text that fits on one line: the same answers, for
  // checking that they are.
  static bool WrapTextByUnits(std::string_view text, std::string& finalText,
                              engine::Vector2* printedSize = nullptr);
  // Size of already broken text: widest line by the line count's height.
  static engine::Vector2 CalculatePrintedSize(std::string_view text);
  static float LineHeight();

  // A printed character's box in the label's space, and its byte offset in the text.
  struct CharBox {
    size_t index;
    float x0, y0, x1, y1;
  };
  // Places broken text in the rectangle (x0, y0, x1, y1) by the alignment and the pivot's row.
  static std::vector<CharBox> PrintCharacterBoxes(std::string_view text,
                                                  const engine::Vector4& rect, UIPivot pivot);
};
