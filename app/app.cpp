#include "app/app.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "app/identity.h"
#include "app/scenes.h"
#include "app/work_ahead.h"
#include "content/meshes/piece_model.h"
#include "content/meshes/scenery.h"
#include "content/sprites/sprites.h"
#include "data/free_cash_data.h"
#include "data/level_choice.h"
#include "data/registry.h"
#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/sound_library_log.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/ad_mediation.h"
#include "engine/platform/ad_video_overlay.h"
#include "engine/platform/date_clocks.h"
#include "engine/platform/desktop_notifier.h"
#include "engine/platform/desktop_os_bridge.h"
#include "engine/platform/file_analytics.h"
#include "engine/platform/simulated_ad_network.h"
#include "engine/platform/stored_notifications.h"
#include "engine/prefs/data_dir.h"
#include "engine/prefs/notification_store.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/prefs_store.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/testing/fake_ad_mediation.h"
#include "engine/testing/fakes.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"
#include "engine/window/window.h"
#include "scenes/ad_video_clip.h"
#include "scenes/level_catalog.h"

namespace fs = std::filesystem;
using namespace engine;

namespace app {

namespace {
constexpr const char* kProgressNotKept = "Progress can't be saved this time";
constexpr const char* kSaveMovedAside = "The save was damaged: a fresh one was started";
constexpr float kRetrySavingEvery = 2.0f;  // seconds, while a write is held in memory
const Vec2 kReferenceScreen{1280, 720};
}  // namespace

// The steps of a start, in the order they depend on one another; each one
// that can fail sets error_ and stops the start there. The work ahead starts
// as soon as the settings are read, so that its threads have the save's and
// the window's time to themselves; the scenes are registered once its first
// part is made, and the app keeps its thread for the menu's pictures.
App::App(const Options& options) : options_(options) {
  auto stage = [this, at = std::chrono::steady_clock::now()](const char* name) mutable {
    const auto now = std::chrono::steady_clock::now();
    startStages_.push_back({name, std::chrono::duration<double, std::milli>(now - at).count()});
    at = now;
  };
  if (!Configure()) return;
  stage("settings");
  ahead_ = StartWorkAhead(options_);
  stage("work ahead started");
  if (!OpenStore()) return;
  stage("save and log");
  if (!OpenWindow()) return;
  stage("window and renderer");
  AddSystems();
  stage("systems");
  OpenAudio();
  stage("sound");
  CreateServices();
  stage("services");
  if (ahead_.firstScene.valid()) ahead_.firstScene.wait();
  stage("wait for the first scene's content");
  CreateScenes();
  stage("scenes");
}

bool App::Configure() {
  // A fresh process has every process-wide value at its initial value; an
  // App made twice in one test process must start the same way.
  ResetProcessWideValues();
  Log::SetProgramName(kCommandName);
  // Before any thread starts and before OpenAL is first used.
  RouteSoundLibraryLogs(options_.verbose);
  // The content folder before the settings: a start without its levels or
  // its font stops here, naming what is missing and where it looked.
  if (!UseContentFolder(error_)) return false;
  // The settings first: a broken file stops the start before anything is
  // opened, naming the file and the field.
  std::string settingsError, note;
  if (!LoadSettings(SettingsPath(options_.settings), settings_, settingsError, note,
                    SettingsNamed(options_.settings))) {
    error_ = settingsError;
    return false;
  }
  if (!note.empty()) Log::Write(note);
  ApplySettings(settings_);
  // The level --level opens is handed over as early: one the game does not
  // have stops the start before anything opens, saying which number is out
  // of range.
  if (options_.theme && options_.level && options_.mode == Options::Mode::Play) {
    if (std::string e = ChooseLevel({*options_.theme, *options_.level - 1}); !e.empty()) {
      error_ = "--level " + std::to_string(*options_.theme) + "/" +
               std::to_string(*options_.level) + ": " + e;
      return false;
    }
  }
  // Seeded before any thread or build draws a number, so that --seed
  // replays a run exactly.
  Random::Seed(options_.seed.value_or(static_cast<unsigned long long>(
      std::chrono::steady_clock::now().time_since_epoch().count())));
  return true;
}

bool App::OpenStore() {
  // Before the window: a second copy of the game on the same data folder is
  // turned away before it opens one, and the log file is open for what the
  // later steps write.
  if (options_.memoryStore) {
    // A replay keeps nothing, and a copy of the process made for a trial
    // shot must not share a database file with its parent.
    store_ = std::make_unique<PrefsStore>(PrefsStore::kMemory);
    Prefs::Use(store_.get());
    return true;
  }
  if (!options_.dataDir.empty()) {
    dataDir_ = options_.dataDir;
  } else if (options_.headless && options_.mode == Options::Mode::Play) {
    // A script never touches the player's own save unless asked to.
    char pattern[] = "/tmp/skarnel-run-XXXXXX";
    if (const char* made = mkdtemp(pattern)) tempDir_ = dataDir_ = made;
  } else if (options_.mode != Options::Mode::Play) {
    char pattern[] = "/tmp/skarnel-verify-XXXXXX";
    if (const char* made = mkdtemp(pattern)) tempDir_ = dataDir_ = made;
  } else {
    dataDir_ = DefaultDataDir(kDataFolderName);
  }
  std::string error;
  if (dataDir_.empty() || !EnsureDir(dataDir_, &error)) {
    storeWarning_ = (error.empty() ? std::string("no folder for user data") : error) +
                    ": progress will not be kept this session";
    Log::Write("user data: " + storeWarning_);
    store_ = std::make_unique<PrefsStore>(PrefsStore::kMemory);
  } else if (!dataDirLock_.Take(dataDir_, kLockFileName, kGameName, &error)) {
    // Refused rather than waited for: a player who started the game twice
    // is better told at once than shown a window that hangs.
    error_ = error;
    store_ = std::make_unique<PrefsStore>(PrefsStore::kMemory);
    Prefs::Use(store_.get());
    return false;
  } else {
    Log::OpenFile(dataDir_ + "/skarnel.log");
    store_ = std::make_unique<PrefsStore>(dataDir_ + "/prefs.db");
    storeWarning_ = store_->Warning();
    if (!store_->MovedAside().empty())
      std::fprintf(stderr, "skarnel: %s\n", store_->MovedAside().c_str());
  }
  // The log may be as unwritable as the save: the player hears it here.
  if (!storeWarning_.empty()) std::fprintf(stderr, "skarnel: %s\n", storeWarning_.c_str());
  Prefs::Use(store_.get());
  // Before the first frame: a spin the last run was killed in is paid now.
  FreeCashData::PayCutShortSpin();
  return true;
}

bool App::OpenWindow() {
  // Before the systems: the render system draws through the renderer made
  // here, and the window reports the size the interface lays out for.
  if (options_.headless) {
    renderer_ = std::make_unique<NullRenderer>();
    Canvas::SetWindowSize(kReferenceScreen);
    runtime_.GetInput().SetScreenSize(kReferenceScreen);
    return true;
  }
  WindowOptions wo;
  wo.title = kGameName;
  wo.api = options_.gles ? GraphicsApi::GLES30 : GraphicsApi::OpenGL33;
  // The class the desktop entry's StartupWMClass names, and the icon its
  // Icon= shows, painted the same way at a size window managers scale well.
  wo.className = "skarnel";
  wo.icon = content::sprites::EmblemIcon(64);
  // Screenshots are taken at the reference size whatever the desktop.
  wo.resizable = options_.screenshot.empty() && options_.mode != Options::Mode::ContactSheet;
  // A run nobody plays goes on when another window (a second copy of the
  // game on the same display) takes the focus: paused, a screenshot's
  // --after would never come and a benchmark would time a still game.
  wo.pauseOnFocusLoss = options_.screenshot.empty() && !options_.firstFrame && !options_.measured &&
                        options_.mode != Options::Mode::ContactSheet;
  window_ = Window::Create(wo, &error_);
  if (!window_) return false;
  std::string rendererError;
  auto gl = GlRenderer::Create(*window_, &rendererError);
  if (!gl) {
    error_ = "cannot draw: " + rendererError;
    return false;
  }
  Log::Write("renderer: " + gl->Description());
  renderer_ = std::move(gl);
  window_->SetPauseHandler([this](bool paused) { SetPauseReason(kWindowPause, paused); });
  return true;
}

void App::AddSystems() {
  // The runtime calls its systems, in each phase of a frame, in the order
  // they were added. The interface first: its PreUpdate turns this frame's
  // presses into clicks before the physics steps and the behaviours, and in
  // the render phase it builds its draw list before the renderer draws it.
  // After the behaviours, tweens and particles move what they drive. The
  // renderer draws from what every other system settled, and the heap trim,
  // which only counts frames after a scene load, holds nothing the others
  // need.
  ui_ = std::make_unique<UiSystem>(runtime_);  // adds itself
  physics_ = std::make_unique<PhysicsWorld>();
  runtime_.AddSystem(physics_.get());
  tweens_ = std::make_unique<TweenSystem>(runtime_);  // adds itself
  particles_ = std::make_unique<ParticleSystem>();
  runtime_.AddSystem(particles_.get());

  Window* win = window_.get();
  renderSystem_ = std::make_unique<RenderSystem>(
      *renderer_, [win] { return win ? win->DrawableSize() : kReferenceScreen; });
  renderSystem_->SetUiDrawList(&ui_->DrawList());
  if (options_.headless) {
    // Nothing looks at a headless run's picture: building the scene's and
    // the interface's draw lists every frame would only cost the verifier
    // and the scripts time. The null renderer then counts nothing.
    ui_->SetDrawListEnabled(false);
  } else {
    runtime_.AddSystem(renderSystem_.get());
  }

  heapTrim_ = std::make_unique<HeapTrim>([this] {
    content::meshes::ForgetUnusedPieces();
    // A level opened before the menu (a script, --level) leaves the menu's
    // pictures painted ahead unshown: they wait as pixels no longer (5.7 MB
    // painted over the start-up screen) and are painted again, the same,
    // when the menu shows them. What the level holds, its end screens'
    // pictures among it, keeps its pixels.
    if (levelBeforeMenu_) content::sprites::ReleaseUnheldPixels();
  });
  runtime_.AddSystem(heapTrim_.get());
}

void App::OpenAudio() {
  // After the other systems: the sound device, opening on its own thread
  // since the start, is waited for as late as it can be. The last place in
  // each phase suits the audio system: its voices follow objects that
  // everything else has already moved this frame, and no other system
  // reads it.
  audio_ = std::make_unique<AudioSystem>(OpenSound(options_, ahead_));
  runtime_.AddSystem(audio_.get());
}

void App::CreateServices() {
  // After the systems and the window, which the desktop services show their
  // toasts and quit through; before the scenes, whose behaviours call them.
  if (options_.headless) {
    auto analytics = std::make_unique<FakeAnalytics>();
    fakeAnalytics_ = analytics.get();
    analytics_ = std::move(analytics);
    auto os = std::make_unique<FakeOsBridge>();
    os->onToast = [this](const std::string& text, float seconds) { ui_->ShowToast(text, seconds); };
    fakeOs_ = os.get();
    os_ = std::move(os);
    auto ads = std::make_unique<FakeAdMediation>();
    ads->pauseApp = [this](bool paused) { SetPauseReason(kVideoPause, paused); };
    fakeAds_ = ads.get();
    ads_ = std::move(ads);
  } else {
    analytics_ = std::make_unique<FileAnalytics>(dataDir_ + "/analytics.jsonl");
    DesktopOsBridge::Hooks hooks;
    hooks.toast = [this](const std::string& text, float seconds) { ui_->ShowToast(text, seconds); };
    hooks.quit = [this] { window_->RequestQuit(); };
    os_ = std::make_unique<DesktopOsBridge>(std::move(hooks), settings_.detailsMarket,
                                            settings_.detailsWeb);
    auto ads = std::make_unique<SimulatedAdNetwork>(
        settings_.ads, [this](bool paused) { SetPauseReason(kVideoPause, paused); },
        options_.seed.value_or(static_cast<unsigned long long>(std::time(nullptr))));
    simAds_ = ads.get();
    ads_ = std::move(ads);
    overlay_ = std::make_unique<AdVideoOverlay>(runtime_, scenes::MakeAdVideoClip());
  }
  // Notifications: the schedule beside the progress in the save's file; what
  // falls due while the game runs goes to the desktop (a toast headless).
  if (options_.headless) {
    auto clock = std::make_unique<ShiftedClock>();
    scriptClock_ = clock.get();
    clock_ = std::move(clock);
    notifier_ = std::make_unique<ToastNotifier>(
        [this](const std::string& text) { os_->ShowToast(text, ToastLength::Long); });
  } else {
    clock_ = std::make_unique<SystemClock>();
    notifier_ = std::make_unique<DesktopNotifier>(
        kGameName, [this](const std::string& text) { ui_->ShowToast(text); });
  }
  // On the save's own connection: wherever the save lives (the file, or
  // memory), the schedule does, and a deed's commit takes in its writes.
  notifications_ = std::make_unique<StoredNotifications>(
      std::make_unique<NotificationStore>(*store_), *clock_, *notifier_);

  Services::analytics = analytics_.get();
  Services::os = os_.get();
  Services::ads = ads_.get();
  Services::notifications = notifications_.get();
  Services::clock = clock_.get();
}

void App::CreateScenes() {
  // Last: the scenes' builders reach the services and the systems (nothing
  // is built until Boot). --level opens the game on its level after the
  // start-up screen, and --level or --levels rebuild the level in play when
  // its file changes: a designer's loop.
  const bool designing =
      options_.mode == Options::Mode::Play && (options_.level || !options_.levelsDir.empty());
  RegisterScenes(runtime_, LevelsDir(options_), options_.level ? "GamePlay" : "", designing,
                 [this](const std::string& scene) { BeforeLaterScene(scene); });
  if (options_.mode == Options::Mode::Play) {
    // A broken level file stops the start, naming the file and the field,
    // as a broken settings file does: left out, it would empty its theme
    // with only a line in the log.
    const auto& catalog = scenes::LevelCatalog::Load(LevelsDir(options_));
    if (!catalog.Errors().empty()) error_ = "a level does not load: " + catalog.Errors().front();
  }
}

void App::BeforeLaterScene(const std::string& scene) {
  if (scene == "Menu") menuBuilt_ = true;
  levelBeforeMenu_ = !menuBuilt_;
  // A level before the menu does without the menu's pictures painted ahead
  // if they have not begun (a script that opens a level at once): painted
  // now, they would wait as pixels until the menu shows.
  if (levelBeforeMenu_)
    ahead_.Skip();
  else
    ahead_.Finish();
}

App::~App() {
  // A run that ends (the window closed, the exit dialog's Quit, the end of a
  // --first-frame or --screenshot run) waits for no picture it will not show.
  ahead_.Cancel();
  // Scenes go before the systems they use; services after the scenes.
  overlay_.reset();
  for (Object* r : runtime_.Roots()) runtime_.DestroyImmediate(r);
  // This app's renderer holds the only copy of the scenery it drew.
  content::meshes::ForgetScenery();
  if (heapTrim_) runtime_.RemoveSystem(heapTrim_.get());
  if (renderSystem_) runtime_.RemoveSystem(renderSystem_.get());
  if (audio_) runtime_.RemoveSystem(audio_.get());
  if (particles_) runtime_.RemoveSystem(particles_.get());
  if (physics_) runtime_.RemoveSystem(physics_.get());
  Services::analytics = nullptr;
  Services::os = nullptr;
  Services::ads = nullptr;
  Services::notifications = nullptr;
  Services::clock = nullptr;
  Prefs::Use(nullptr);
  Log::CloseFile();
  if (!tempDir_.empty()) {
    std::error_code ec;
    fs::remove_all(tempDir_, ec);
  }
}

void App::SetPauseReason(PauseReason reason, bool on) {
  pauseReasons_ = on ? (pauseReasons_ | reason) : (pauseReasons_ & ~reason);
  runtime_.SetPaused(pauseReasons_ != 0);
}

void App::Boot() {
  runtime_.LoadSceneNow(FirstScene());
  if (!storeWarning_.empty()) {
    Services::os->ShowToast(kProgressNotKept, ToastLength::Long);
    savingToastShown_ = true;
  }
  if (!store_->MovedAside().empty()) Services::os->ShowToast(kSaveMovedAside, ToastLength::Long);
}

void App::WatchSaving(float dt) {
  // A write that failed in play (a full disk, the file taken away): the
  // player is told once a session, stderr says why each time saving stops,
  // and what the store holds in memory is tried again every few seconds.
  if (std::string why = store_->TakeWriteFailure(); !why.empty()) {
    std::fprintf(stderr, "skarnel: %s\n", why.c_str());
    if (!savingToastShown_) Services::os->ShowToast(kProgressNotKept, ToastLength::Long);
    savingToastShown_ = true;
  }
  if (!store_->Unsaved()) {
    retrySavingIn_ = kRetrySavingEvery;
    return;
  }
  retrySavingIn_ -= dt;
  if (retrySavingIn_ > 0) return;
  retrySavingIn_ = kRetrySavingEvery;
  store_->RetryUnsaved();
}

void App::SaveFailed() {
  // The page's copy to the browser's storage failed (its quota is full, the
  // storage was cleared): told once a session, as a failed write is.
  std::fprintf(stderr, "skarnel: the browser's storage took no copy of the save\n");
  if (!savingToastShown_ && Services::os) Services::os->ShowToast(kProgressNotKept);
  savingToastShown_ = true;
}

void App::Step(float dt) {
  TickServices(dt);
  runtime_.Frame(dt);
}

void App::TickServices(float dt) {
  if (store_) WatchSaving(dt);
  if (notifications_) notifications_->Poll();
  if (!simAds_) return;
  simAds_->Tick(dt);
  // The input is the last frame's: the game's frame folds in the new events,
  // and while a video plays it hands them to nobody else.
  if (overlay_ && overlay_->Sync(simAds_->Video(), runtime_.InputNow())) {
    simAds_->RequestClose();
    overlay_->Sync(simAds_->Video(), runtime_.InputNow());
  }
}

}  // namespace app
