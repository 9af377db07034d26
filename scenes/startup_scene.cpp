#include "scenes/startup_scene.h"

#include <algorithm>

#include "content/fonts/fonts.h"
#include "content/sprites/sprites.h"
#include "engine/core/fields.h"
#include "engine/core/runtime.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "scenes/widgets.h"
#include "services/ads_manager.h"
#include "services/rmediation_manager.h"
#include "services/rnotifications.h"

using namespace engine;
namespace sprites = content::sprites;
using scenes::ui::Node;

namespace fonts = content::fonts;

namespace scenes {

void StartupScreen::Start() { startedAt_ = Time().time; }

void StartupScreen::Update() {
  if (Image* fill = bar.Get()) {
    float shown = static_cast<float>(Time().time - startedAt_);
    fill->fillAmount = std::clamp(shown / kShowSeconds, 0.0f, 1.0f);
  }
}

// The pictures go with this screen when the next scene loads.
void StartupScreen::OnDestroy() {
  sprites::ForgetStartupPictures();
  // The title's glyphs, made ahead, are pixels until the screen is first
  // drawn; a script that opens a level at once never draws it, and they
  // would stay (0.6 MB). Pages already drawn have let theirs go.
  fonts::ComfortaaBold()->ReleasePixels();
}

void StartupScreen::Describe(FieldWriter& w) const { w.Field("bar", bar); }

namespace {

// The title, as drawn at the interface's reference size.
constexpr const char* kTitle = "Skarnel";
constexpr int kTitleSize = 112;
constexpr int kTitleOutline = 6;

}  // namespace

void BuildStartupScene(const std::string& next) {
  if (!Text::DefaultFont()) Text::SetDefaultFont(fonts::ComfortaaBold());
  Object* canvas = RT().CreateObject("StartupUI");
  canvas->AddComponent<Canvas>(0);
  canvas->AddComponent<UIRect>(UIRect::Stretch());
  Node("Backdrop", canvas, UIRect::Stretch())->AddComponent<Image>(sprites::SplashBackdrop());

  Object* emblem = Node("Emblem", canvas, {.position = {0, 96}, .size = {280, 280}});
  emblem->AddComponent<Image>(sprites::Emblem());
  // Pops in with a little overshoot, as everything on this interface does.
  Tween::ScaleFrom(emblem, Axes::All({0.6f, 0.6f, 1}), {.time = 0.45f, .ease = Ease::OutBack});

  Object* title = Node("Title", canvas, {.position = {0, -104}, .size = {900, 140}});
  auto* text = title->AddComponent<Text>(kTitle, kTitleSize, Color{1, 0.86f, 0.30f, 1});
  text->outline.enabled = true;
  text->outline.color = {0.36f, 0.16f, 0.05f, 1};
  text->outline.width = kTitleOutline;
  text->shadow.enabled = true;

  Object* track = Node("LoadingBar", canvas, {.position = {0, -216}, .size = {440, 40}});
  track->AddComponent<Image>(sprites::BarTrack());
  Object* fillNode = Node("Fill", track, UIRect::Stretch(6, 6, 6, 6));
  auto* fill = fillNode->AddComponent<Image>(sprites::BarFill(sprites::Hue::Yellow));
  fill->fillMethod = FillMethod::Horizontal;
  fill->fillAmount = 0;

  Object* host = RT().CreateObject("Startup");
  host->AddComponent<StartupScreen>()->bar = fill;

  // The services' object, which outlives this scene: the bridge first, so
  // the ad service is started when the object is created, before the
  // coordinator starts and leads on to the menu.
  Object* services = RT().CreateObject("Services");
  services->AddComponent<RMediationManager>();
  services->AddComponent<AdsManager>()->nextScene = next;

  // The comeback reminder, once per launch: here rather than on the menu,
  // which is built again every time a player comes back from a level.
  RT().CreateObject("Notifications")->AddComponent<RNotifications>();
}

void WarmStartup() {
  // The title's big glyphs, with and without their outline, are the
  // slowest part of the first frame's interface to make.
  FontPtr font = fonts::ComfortaaBold();
  for (const char* c = kTitle; *c; ++c) {
    font->GetGlyph(static_cast<unsigned char>(*c), kTitleSize);
    font->GetGlyph(static_cast<unsigned char>(*c), kTitleSize, kTitleOutline);
  }
  sprites::SplashBackdrop();
  sprites::Emblem();
  sprites::BarTrack();
  sprites::BarFill(sprites::Hue::Yellow);
}

}  // namespace scenes
