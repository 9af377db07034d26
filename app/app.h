// The one place that builds the application: the runtime and its systems,
// the save, the outside services and the scenes. A real run gets a window,
// the GL renderer, OpenAL and the desktop services; a headless run (tests,
// scripts, the level verifier) gets no window, the null renderer and audio
// backend and recording fakes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/cli.h"
#include "app/content_paths.h"
#include "app/heap_trim.h"
#include "app/settings.h"
#include "app/work_ahead.h"
#include "engine/core/runtime_host.h"
#include "engine/core/step_clock.h"
#include "engine/prefs/data_dir.h"
#include "engine/render/ui_draw_list.h"

namespace engine {
class PrefsStore;
class TweenSystem;
class PhysicsWorld;
class ParticleSystem;
class UiSystem;
class AudioSystem;
class Analytics;
class OsBridge;
class AdMediation;
class FakeAnalytics;
class FakeOsBridge;
class FakeAdMediation;
class SimulatedAdNetwork;
class AdVideoOverlay;
class DateClock;
class ShiftedClock;
class NotificationPresenter;
class StoredNotifications;
class Window;
class Renderer;
class RenderSystem;
}  // namespace engine

namespace app {

class App {
 public:
  // Builds everything; `error` is set (and Ok() false) when a window was
  // asked for and none could be opened, or another copy of the game holds
  // the data folder.
  explicit App(const Options& options);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  bool Ok() const { return error_.empty(); }
  const std::string& Error() const { return error_; }

  engine::RuntimeHost& Runtime() { return runtime_; }
  const std::string& DataDir() const { return dataDir_; }
  // Recording fakes of a headless run; nullptr in a windowed one.
  engine::FakeAnalytics* RecordedAnalytics() const { return fakeAnalytics_; }
  engine::FakeOsBridge* RecordedOs() const { return fakeOs_; }
  engine::FakeAdMediation* RecordedAds() const { return fakeAds_; }

  // Loads the first scene of the game.
  void Boot();
  // One frame of `dt` seconds, drawn (headless runners step 1/60 s): the
  // outside services first (a video plays on while the game is paused), then
  // the game's frame.
  void Step(float dt);
  // The outside services' part of a frame alone, for runners that step the
  // game's frames themselves.
  void TickServices(float dt);
  // Tells the player when saving stops working, and tries again while it does.
  void WatchSaving(float dt);
  // The desktop's ad network and its video layer (windowed runs only).
  engine::SimulatedAdNetwork* SimulatedAds() const { return simAds_; }
  engine::AdVideoOverlay* VideoOverlay() const { return overlay_.get(); }
  // The wall clock a script moves on (headless runs only; nullptr otherwise).
  engine::ShiftedClock* ScriptClock() const { return scriptClock_; }
  // The local notifications, kept in the save's file.
  engine::StoredNotifications* Notifications() const { return notifications_.get(); }
  // Shows the frame the last Step drew (windowed runs; headless, nothing).
  void Present();
  // One frame of the display, `elapsed` wall seconds after the one before:
  // the game's steps of 1/60 s that fell due, each the outside services' part
  // then the game's, and one drawing after them when any ran. Returns whether
  // it drew a new picture to show (see engine/core/step_clock.h).
  bool DisplayFrame(double elapsed);
  // One windowed frame: the window's events, the steps that fell due, and
  // the picture shown when any ran. False once the run is over (the player
  // quit, or the screenshot or first frame a run was started for is
  // taken), with ExitStatus() set.
  bool Frame();
  int ExitStatus() const { return exitStatus_; }
  // Whether the last Frame drew a new picture (a step was due).
  bool FrameDrew() const { return frameDrew_; }
  // The windowed run: frames until Frame says the run is over, paced by the
  // platform (the desktop's loop, the browser's frame callback). Returns the
  // exit status where the loop returns at all.
  int RunWindowed();
  // The page is out of sight (another tab, a minimised browser): the game
  // pauses as it does for a minimised window, and goes on when it is back.
  void SetHidden(bool hidden) { SetPauseReason(kHiddenPause, hidden); }
  // The save could not be kept after all (the browser's storage is full or
  // was taken away): the player is told once, and plays on.
  void SaveFailed();
  // Writes the last drawn frame as PNG (windowed runs only).
  bool Screenshot(const std::string& path, std::string& error);
  // The last drawn frame, rows top to bottom (windowed runs only; empty
  // otherwise).
  engine::Bitmap CaptureFrame() const;
  engine::Renderer* GetRenderer() const { return renderer_.get(); }
  // The start's steps in order, with the milliseconds each took (for the
  // start-up benchmark).
  struct StartStage {
    const char* name;
    double ms;
  };
  const std::vector<StartStage>& StartStages() const { return startStages_; }

 private:
  // The steps of the constructor, in its order (see app.cpp for why each
  // comes where it does). Those returning bool set error_ when they fail.
  bool Configure();       // process-wide values, the settings, the random seed
  bool OpenStore();       // the save, its folder and its lock, the log file
  bool OpenWindow();      // the window and its renderer, or the null renderer
  void AddSystems();      // every system but audio, in the order a frame calls them
  void OpenAudio();       // the sound backend and the audio system
  void CreateServices();  // analytics, the OS, ads, notifications
  void CreateScenes();    // the level to open, the scenes, the level check
  // The app is paused while any reason holds: the window minimised or out
  // of focus, a video in front of it, the page hidden.
  enum PauseReason : unsigned { kWindowPause = 1, kVideoPause = 2, kHiddenPause = 4 };
  void SetPauseReason(PauseReason reason, bool on);
  // Before a scene after the start-up one: the work ahead is done with (or
  // its menu pictures skipped, for a level before the menu).
  void BeforeLaterScene(const std::string& scene);

  Options options_;
  Settings settings_;
  std::string dataDir_;
  std::string tempDir_;  // a script's throwaway data folder, removed at exit
  std::string error_;
  std::string storeWarning_;       // why progress will not be kept, if it will not
  bool savingToastShown_ = false;  // the player hears of it once a session
  float retrySavingIn_ = 0;        // seconds to the next try of held writes
  std::chrono::steady_clock::time_point lastFrame_{};  // when the last windowed frame began
  double runStart_ = 0;  // the game's time at the first windowed frame
  int exitStatus_ = 0;
  bool frameDrew_ = false;
  engine::DataDirLock dataDirLock_;
  engine::RuntimeHost runtime_;
  std::unique_ptr<engine::PrefsStore> store_;
  std::unique_ptr<engine::UiSystem> ui_;
  std::unique_ptr<engine::PhysicsWorld> physics_;
  std::unique_ptr<engine::TweenSystem> tweens_;
  std::unique_ptr<engine::ParticleSystem> particles_;
  std::unique_ptr<engine::AudioSystem> audio_;
  std::unique_ptr<engine::Window> window_;
  std::unique_ptr<engine::Renderer> renderer_;
  std::unique_ptr<engine::RenderSystem> renderSystem_;
  std::unique_ptr<HeapTrim> heapTrim_;
  std::unique_ptr<engine::Analytics> analytics_;
  std::unique_ptr<engine::OsBridge> os_;
  std::unique_ptr<engine::AdMediation> ads_;
  engine::FakeAnalytics* fakeAnalytics_ = nullptr;
  engine::FakeOsBridge* fakeOs_ = nullptr;
  engine::FakeAdMediation* fakeAds_ = nullptr;
  engine::SimulatedAdNetwork* simAds_ = nullptr;
  std::unique_ptr<engine::AdVideoOverlay> overlay_;
  std::unique_ptr<engine::DateClock> clock_;
  engine::ShiftedClock* scriptClock_ = nullptr;
  std::unique_ptr<engine::NotificationPresenter> notifier_;
  std::unique_ptr<engine::StoredNotifications> notifications_;
  unsigned pauseReasons_ = 0;
  std::vector<StartStage> startStages_;
  engine::StepClock steps_;  // the display's frames into the game's steps
  // The content made on other threads: the menu's pictures go on once the
  // first frame is shown, and a scene after the start-up one is built only
  // once they are done.
  WorkAhead ahead_;
  bool menuBuilt_ = false;        // the menu has been built once this run
  bool levelBeforeMenu_ = false;  // a later scene, and still no menu: the work ahead is done
};

}  // namespace app
