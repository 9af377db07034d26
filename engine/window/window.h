// The game's window on the desktop: an SDL2 window with a GL 3.3 core or
// GLES 3.0 context, its event pump turned into engine input, fullscreen on
// F11, and pause when minimised or when focus is lost. No SDL types here.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/input.h"
#include "engine/core/math.h"
#include "engine/render/ui_draw_list.h"

namespace engine {

enum class GraphicsApi { OpenGL33, GLES30 };

struct WindowOptions {
  std::string title;  // the program names its window
  // The window's class (X11's WM_CLASS, Wayland's app id), which a desktop
  // entry's StartupWMClass names so that the dock groups the window under
  // its launcher; "" leaves SDL's default. The environment's
  // SDL_VIDEO_X11_WMCLASS still wins.
  std::string className;
  // The window's icon, RGBA rows top to bottom; null for none.
  std::shared_ptr<const Bitmap> icon;
  int width = 1280, height = 720;  // window size, before high-DPI scaling
  bool resizable = true;
  bool fullscreen = false;
  bool vsync = true;
  bool hidden = false;  // benchmarks and tests may draw without showing it
  // A player's window pauses when it loses focus; a run nobody plays (a
  // benchmark, a screenshot) must go on when another window takes it.
  bool pauseOnFocusLoss = true;
  GraphicsApi api = GraphicsApi::OpenGL33;
};

class Window {
 public:
  // Opens the window and makes its GL context current. On failure returns
  // null and says why in *error (naming DISPLAY and --headless when there is
  // no display to open).
  static std::unique_ptr<Window> Create(const WindowOptions& options, std::string* error);
  // Whether there is a desktop session (or a video driver asked for by name)
  // to open a window in; Create refuses at once without one.
  static bool DisplayNamed();
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Drains the platform's events: pointer (mouse or first finger) in window
  // pixels, Escape and the Android back key as Back, F11, pause and resume,
  // quit. Also tells input the window size.
  void PumpEvents(Input& input);
  bool QuitRequested() const;
  void RequestQuit();
  // Called with true when the app should pause (minimised, focus lost) and
  // with false when it comes back; only on changes.
  void SetPauseHandler(std::function<void(bool paused)> handler);

  Vec2 Size() const;          // window pixels: the space of input and the interface
  Vec2 DrawableSize() const;  // framebuffer pixels (larger on high-DPI screens)
  void SetFullscreen(bool on);
  bool Fullscreen() const;

  // Shows the frame drawn since the last Present (swaps buffers).
  void Present();

  GraphicsApi Api() const;
  // GL entry points of the current context, for the renderer's loader.
  using ProcLoader = void* (*)(const char* name);
  ProcLoader GlProcLoader() const;

  struct Impl;

 private:
  explicit Window(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
