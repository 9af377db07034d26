#include <cstdlib>
#include <string>

#include "engine/window/sdl_window_impl.h"

namespace engine {

Window::Impl::~Impl() {
  if (context) SDL_GL_DeleteContext(context);
  if (window) SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

static std::string NoDisplayMessage(const char* what) {
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  std::string msg = std::string("cannot open the game window: ") + what;
  if (const char* sdl = SDL_GetError(); sdl && *sdl) msg += std::string(" (") + sdl + ")";
  if ((!display || !*display) && (!wayland || !*wayland)) {
    msg +=
        ". DISPLAY is not set: run inside a desktop session or under xvfb-run, "
        "or start with --headless to run without a window";
  } else {
    msg += ". DISPLAY is '" + std::string(display ? display : "") +
           "'; check that the display accepts connections, or start with --headless";
  }
  return msg;
}

static void SetContextAttributes(GraphicsApi api) {
  SDL_GL_ResetAttributes();
  if (api == GraphicsApi::GLES30) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  } else {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  }
  // With multisampling the renderer draws into a target of its own and
  // composites onto the window; without (CPU rasterisers), it draws straight
  // into the window's framebuffer, which therefore has a depth buffer.
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

bool Window::DisplayNamed() {
  const char* driverWanted = std::getenv("SDL_VIDEODRIVER");
  return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") ||
         (driverWanted && *driverWanted);
}

std::unique_ptr<Window> Window::Create(const WindowOptions& options, std::string* error) {
  auto fail = [error](std::string msg) {
    if (error) *error = std::move(msg);
    return std::unique_ptr<Window>();
  };
  // Touch screens: we read fingers ourselves, so SDL must not fake mice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  // Without a desktop session SDL would quietly fall back to an offscreen or
  // console driver and run a game nobody sees; say so instead, unless a
  // driver was asked for by name.
  if (!DisplayNamed()) return fail(NoDisplayMessage("no display"));
  // SDL reads the class from the environment as its video driver starts.
  if (!options.className.empty()) {
    setenv("SDL_VIDEO_X11_WMCLASS", options.className.c_str(), 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", options.className.c_str(), 0);
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(NoDisplayMessage("no video device"));
  auto impl = std::make_unique<Impl>();
  impl->api = options.api;
  impl->pauseOnFocusLoss = options.pauseOnFocusLoss;
  SetContextAttributes(options.api);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
  if (!impl->window) return fail(NoDisplayMessage("the window could not be created"));
  if (const Bitmap* icon = options.icon.get(); icon && icon->channels == 4 && !icon->rgba.empty()) {
    // SDL copies the pixels; the surface only borrows them for the call.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(icon->rgba.data()), icon->width, icon->height, 32, icon->width * 4,
        SDL_PIXELFORMAT_RGBA32);
    if (surface) {
      SDL_SetWindowIcon(impl->window, surface);
      SDL_FreeSurface(surface);
    }
  }
  impl->context = SDL_GL_CreateContext(impl->window);
  if (!impl->context) {
    const char* want = options.api == GraphicsApi::GLES30 ? "OpenGL ES 3.0" : "OpenGL 3.3 core";
    return fail(std::string("cannot create an ") + want + " context: " + SDL_GetError() +
                "; try the other graphics API option, or --headless");
  }
  SDL_GL_MakeCurrent(impl->window, impl->context);
  // Adaptive vsync where the driver has it, plain vsync otherwise.
  if (options.vsync) {
    if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  } else {
    SDL_GL_SetSwapInterval(0);
  }
  return std::unique_ptr<Window>(new Window(std::move(impl)));
}

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Window::~Window() = default;

bool Window::QuitRequested() const { return impl_->quit; }
void Window::RequestQuit() { impl_->quit = true; }
void Window::SetPauseHandler(std::function<void(bool)> handler) {
  impl_->onPause = std::move(handler);
}

Vec2 Window::Size() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(impl_->window, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 Window::DrawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(impl_->window, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

void Window::SetFullscreen(bool on) {
  SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool Window::Fullscreen() const {
  return (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::Present() { SDL_GL_SwapWindow(impl_->window); }
GraphicsApi Window::Api() const { return impl_->api; }
Window::ProcLoader Window::GlProcLoader() const { return &SDL_GL_GetProcAddress; }

}  // namespace engine
