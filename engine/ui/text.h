// A text label: UTF-8 text in the interface font, laid out in its object's
// rectangle. Glyphs are rasterised at the size they appear in the window,
// so labels stay sharp at any window size. An outline and a drop shadow
// make numbers readable over busy backgrounds.
//
// Labels are not raycast targets by default: a label over a button never
// steals its click.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/ui/font.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_geometry.h"

namespace engine {

struct UiDrawContext;

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

class Text : public Component {
 public:
  Text() = default;
  explicit Text(std::string text, float size = 36, Color c = {1, 1, 1, 1},
                TextAnchor align = TextAnchor::MiddleCenter)
      : fontSize(size), color(c), alignment(align), text_(std::move(text)) {}
  const char* ClassName() const override { return "Text"; }

  void SetText(std::string text) { text_ = std::move(text); }
  const std::string& GetText() const { return text_; }

  float fontSize = 36;  // reference pixels
  Color color{1, 1, 1, 1};
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wrap = false;  // break lines at spaces to fit the rectangle's width
  float lineSpacing = 1;
  struct Outline {
    bool enabled = false;
    Color color{0, 0, 0, 1};
    float width = 2;  // reference pixels
  } outline;
  struct Shadow {
    bool enabled = false;
    Color color{0, 0, 0, 0.35f};
    Vec2 offset{0, -3};  // reference pixels, y up
  } shadow;
  FontPtr font;  // empty: the default font
  bool raycastTarget = false;

  // The font labels use when they name none; the app sets it at start.
  static void SetDefaultFont(FontPtr font);
  static const FontPtr& DefaultFont();

  // The size of the laid-out text in reference pixels at the current
  // window scale (its rectangle's width when wrapping).
  Vec2 PreferredSize() const;
  void Emit(const UiDrawContext& ctx) const;
  void Describe(FieldWriter& w) const override;

 private:
  Font* ResolveFont() const;
  const TextLayout& LayoutFor(Font& f, int pixelSize, float wrapPixels) const;

  std::string text_;
  struct CacheKey {
    std::string text;
    const Font* font = nullptr;
    int pixelSize = 0;
    float wrap = 0, spacing = 0;
    bool operator==(const CacheKey&) const = default;
  };
  mutable CacheKey cachedKey_;
  mutable TextLayout cached_;
};

}  // namespace engine
