// Text: UTF-8 decoding, layout measures and wrapping in the game's font,
// and the quads a label puts in its rectangle.
#include <algorithm>

#include "content/fonts/fonts.h"
#include "engine/core/fields_json.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_describe.h"
#include "engine/ui/utf8.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

struct Utf8Case {
  const char* name;
  std::string bytes;
  std::vector<uint32_t> expected;
};

class Utf8 : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8, DecodesToCodePoints) { EXPECT_EQ(DecodeUtf8(GetParam().bytes), GetParam().expected); }

constexpr uint32_t kBad = kReplacementCharacter;
INSTANTIATE_TEST_SUITE_P(
    Text, Utf8,
    testing::Values(Utf8Case{"empty", "", {}},
                    Utf8Case{"ascii", "Balls:8", {'B', 'a', 'l', 'l', 's', ':', '8'}},
                    Utf8Case{"two_bytes", "\xC3\xA9", {0xE9}},
                    Utf8Case{"three_bytes", "\xE2\x82\xAC", {0x20AC}},
                    Utf8Case{"four_bytes", "\xF0\x9F\x8E\x89", {0x1F389}},
                    Utf8Case{"stray_continuation", "a\x80z", {'a', kBad, 'z'}},
                    Utf8Case{"cut_short", "a\xE2\x82", {'a', kBad, kBad}},
                    Utf8Case{"overlong_slash", "\xC0\xAF", {kBad, kBad}},
                    Utf8Case{"surrogate", "\xED\xA0\x80", {kBad, kBad, kBad}}),
    [](const testing::TestParamInfo<Utf8Case>& i) { return std::string(i.param.name); });

class Layout : public testing::Test {
 protected:
  Font& font = *content::fonts::ComfortaaBold();
};

TEST_F(Layout, LongerTextIsWiderAndEmptyTextIsOneEmptyLine) {
  float previous = -1;
  for (const char* s : {"", "1", "12", "125", "1250", "1250 coins"}) {
    TextLayout l = LayoutText(font, s, 32);
    EXPECT_GT(l.Width(), previous) << s;
    previous = l.Width();
    EXPECT_EQ(l.LineCount(), 1) << s;
  }
  TextLayout empty = LayoutText(font, "", 32);
  EXPECT_EQ(empty.Width(), 0);
  EXPECT_GT(empty.Height(), 20);  // an empty label still has a line's height
  EXPECT_TRUE(empty.glyphs.empty());
  // Twice the size, about twice the width.
  float w32 = LayoutText(font, "Level-12", 32).Width(),
        w64 = LayoutText(font, "Level-12", 64).Width();
  EXPECT_NEAR(w64 / w32, 2.0f, 0.1f);
}

TEST_F(Layout, NewlinesAndWrappingMakeLinesThatFit) {
  TextLayout two = LayoutText(font, "RV:\n404", 32);
  EXPECT_EQ(two.LineCount(), 2);
  EXPECT_NEAR(two.Height() - LayoutText(font, "RV:", 32).Height(), two.lineAdvance, 0.01f);

  const std::string toast = "Try Again After some time! The video could not be shown";
  float width = LayoutText(font, toast, 32).Width();
  TextLayout wrapped = LayoutText(font, toast, 32, width / 3);
  EXPECT_GE(wrapped.LineCount(), 3);
  for (float w : wrapped.lineWidths) EXPECT_LE(w, width / 3 + 0.5f);
  // Nothing is lost but the spaces the lines broke at.
  size_t letters = std::count_if(toast.begin(), toast.end(), [](char c) { return c != ' '; });
  size_t placed = std::count_if(wrapped.glyphs.begin(), wrapped.glyphs.end(),
                                [](const TextLayout::Placed& p) { return p.codepoint != ' '; });
  EXPECT_EQ(placed, letters);
  // A single word longer than the width stays whole on its line.
  EXPECT_EQ(LayoutText(font, "Congratulations", 32, 10).LineCount(), 1);
}

TEST_F(Layout, GlyphsAreRasterisedOncePerSize) {
  const Font::Glyph& a = font.GetGlyph('A', 40);
  int pages = font.PageCount();
  EXPECT_EQ(&font.GetGlyph('A', 40), &a);
  EXPECT_EQ(font.PageCount(), pages);
  ASSERT_NE(a.page, nullptr);
  // Coverage alone, a byte a texel: a quarter of an RGBA page.
  EXPECT_EQ(a.page->channels, 1);
  EXPECT_EQ(a.page->rgba.size(), a.page->ByteSize());
  EXPECT_GT(a.width, 10);
  EXPECT_EQ(font.GetGlyph(' ', 40).page, nullptr);  // nothing to draw
  EXPECT_GT(font.GetGlyph(' ', 40).advance, 0);
  const Font::Glyph& outlined = font.GetGlyph('A', 40, 3);
  EXPECT_GT(outlined.width, a.width + 4);  // grown by the outline on both sides
}

// Pages made ahead for a screen that goes before it is drawn: no renderer
// took them, they let their pixels go all the same and come back the same.
TEST_F(Layout, PagesNeverDrawnLetTheirPixelsGoAndComeBackTheSame) {
  Bitmap* page = const_cast<Bitmap*>(font.GetGlyph('S', 112, 6).page);
  const std::vector<uint8_t> before = page->rgba;
  font.ReleasePixels();
  EXPECT_FALSE(page->HasPixels());
  page->EnsurePixels();
  EXPECT_TRUE(page->rgba == before) << "repainted page differs";
}

// Once a renderer has a page it may free its pixels; the font paints them
// again the same, also when the next glyph of that size needs the page.
TEST_F(Layout, APageFreedAfterUploadIsPaintedAgainTheSame) {
  const Font::Glyph& a = font.GetGlyph('A', 40);
  font.GetGlyph('g', 40, 2);
  Bitmap* page = const_cast<Bitmap*>(a.page);
  const std::vector<uint8_t> before = page->rgba;
  ASSERT_TRUE(page->onUploaded);
  page->onUploaded();  // as the renderer does
  EXPECT_FALSE(page->HasPixels());
  page->EnsurePixels();
  EXPECT_TRUE(page->rgba == before) << "repainted page differs";

  page->onUploaded();
  const uint32_t revision = page->revision;
  const Font::Glyph& b = font.GetGlyph('B', 40);
  ASSERT_EQ(b.page, a.page);
  EXPECT_GT(page->revision, revision);
  for (size_t i = 0; i < before.size(); ++i) {
    if (before[i] != 0) {
      ASSERT_EQ(page->rgba[i], before[i]) << "an earlier glyph was lost at texel " << i;
    }
  }
}

class Labels : public UiTest {
 protected:
  Labels() { Text::SetDefaultFont(content::fonts::ComfortaaBold()); }
  UiDrawList Draw() {
    UiDrawList list;
    ui.BuildDrawList(list, Canvas::Mapping().window);
    return list;
  }
  static Rect2 Bounds(const UiDrawList& l) {
    Rect2 r{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    for (const UiQuad& q : l.quads) {
      r.min = {std::min(r.min.x, q.min.x), std::min(r.min.y, q.min.y)};
      r.max = {std::max(r.max.x, q.max.x), std::max(r.max.y, q.max.y)};
    }
    return r;
  }
};

TEST_F(Labels, ALabelDrawsOneQuadPerVisibleGlyphInsideItsRect) {
  Text* t = MakeRect("ballleft", Box({0, 0}, {400, 80}))->AddComponent<Text>("Balls: 8", 40);
  UiDrawList list = Draw();
  EXPECT_EQ(list.quads.size(), 7u);  // the space draws nothing
  Rect2 b = Bounds(list);
  EXPECT_GE(b.min.x, 440);
  EXPECT_LE(b.max.x, 840);
  EXPECT_NEAR(b.Center().x, 640, 4);  // centred
  EXPECT_NEAR(b.Center().y, 360, 8);
  for (const UiQuad& q : list.quads) EXPECT_EQ(q.color, (Color{1, 1, 1, 1}));

  t->SetText("");
  EXPECT_TRUE(Draw().quads.empty());
  t->SetText("8");
  t->color.a = 0;
  EXPECT_TRUE(Draw().quads.empty());
}

TEST_F(Labels, AlignmentPutsTheTextAgainstTheChosenEdges) {
  Text* t = MakeRect("levelno", Box({0, 0}, {400, 200}))->AddComponent<Text>("Level-3", 40);
  struct Case {
    TextAnchor anchor;
    int column, row;  // -1 at the min edge, 0 centred, 1 at the max edge
  };
  for (Case c : {Case{TextAnchor::UpperLeft, -1, -1}, Case{TextAnchor::MiddleRight, 1, 0},
                 Case{TextAnchor::LowerCenter, 0, 1}, Case{TextAnchor::LowerRight, 1, 1}}) {
    t->alignment = c.anchor;
    Rect2 b = Bounds(Draw());
    if (c.column < 0) {
      EXPECT_NEAR(b.min.x, 440, 6);
    }
    if (c.column == 0) {
      EXPECT_NEAR(b.Center().x, 640, 4);
    }
    if (c.column > 0) {
      EXPECT_NEAR(b.max.x, 840, 6);
    }
    // Rows leave room for the ascender above and the descender below.
    if (c.row < 0) {
      EXPECT_NEAR(b.min.y, 260, 16);
    }
    if (c.row > 0) {
      EXPECT_NEAR(b.max.y, 460, 16);
    }
    if (c.row > 0) {
      EXPECT_LE(b.max.y, 460);
    }
  }
}

TEST_F(Labels, OutlineAndShadowDrawBeneathTheText) {
  Text* t = MakeRect("totalcoins", Box({0, 0}, {400, 80}))->AddComponent<Text>("1250", 40);
  size_t plain = Draw().quads.size();
  t->outline = {true, Color{0, 0, 0, 1}, 3};
  t->shadow = {true, Color{0, 0, 0, 0.5f}, {0, -4}};
  UiDrawList list = Draw();
  ASSERT_EQ(list.quads.size(), plain * 3);
  // Shadow first, then outline, then the text itself on top.
  EXPECT_EQ(list.quads[0].color, (Color{0, 0, 0, 0.5f}));
  EXPECT_GT(list.quads[0].min.y, list.quads[plain].min.y);  // 4 pixels lower
  EXPECT_EQ(list.quads[plain].color, (Color{0, 0, 0, 1}));
  EXPECT_EQ(list.quads[2 * plain].color, (Color{1, 1, 1, 1}));
  EXPECT_GT(list.quads[plain].max.x - list.quads[plain].min.x,
            list.quads[2 * plain].max.x - list.quads[2 * plain].min.x);
}

TEST_F(Labels, PreferredSizeFollowsTheTextAndTheWindowKeepsItInReferencePixels) {
  Text* t = MakeRect("label", Box({0, 0}, {400, 80}))->AddComponent<Text>("Chance:2", 36);
  Vec2 at720 = t->PreferredSize();
  t->SetText("Chance:12");
  EXPECT_GT(t->PreferredSize().x, at720.x);
  t->SetText("Chance:2");
  SetWindow({1920, 1080});  // glyphs drawn at 54 pixels, the same in reference pixels
  EXPECT_NEAR(t->PreferredSize().x, at720.x, at720.x * 0.04f);
  EXPECT_NEAR(Bounds(Draw()).Size().x / 1.5f, at720.x, at720.x * 0.06f);
}

TEST_F(Labels, ToolsSeeWhatALabelSaysAndWhatAButtonIs) {
  Object* label = MakeRect("ballleft", Box({0, 0}, {200, 50}));
  label->AddComponent<Text>("Balls:8");
  // A behaviour's reference to the label, as `inspect` prints it.
  FieldWriter w;
  w.Field("ballleft", static_cast<const Object*>(label));
  EXPECT_EQ(w.Written().value["ballleft"]["text"], "Balls:8");

  Button* buy = MakeButton("Buy", Box({0, 100}, {200, 80}));
  buy->interactable = false;
  Image* bar = MakeImage("theme2fillbar", Box({0, -100}, {200, 30}));
  bar->sprite = MakeSprite("bar_fill_yellow", nullptr);
  bar->fillAmount = 0.3f;
  bar->SetAlpha(0.5f);
  engine::FieldJson j = engine::FieldJson::object();
  DescribeUi(buy->GetObject(), j);
  EXPECT_EQ(j["interactable"], false);
  j = engine::FieldJson::object();
  DescribeUi(bar->GetObject(), j);
  EXPECT_EQ(j["sprite"], "bar_fill_yellow");
  EXPECT_NEAR(j["fill"].get<float>(), 0.3f, 1e-6f);
  EXPECT_NEAR(j["alpha"].get<float>(), 0.5f, 1e-6f);
  EXPECT_FALSE(j.contains("text"));
}

}  // namespace
}  // namespace ui_test
