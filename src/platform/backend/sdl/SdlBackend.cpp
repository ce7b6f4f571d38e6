/*
 * Runs the game's window on SDL and OpenGL, on the desktop and in a browser page.
 * CreateDesktopBackend builds an SdlBackend and calls Open, which must succeed before the window
 * is used. PumpEvents then turns SDL events into Input, Screen and pause calls, and Render draws
 * and shows one frame. Closing the window or finishing a screenshot run only sets quit_, which the
 * next PumpEvents reports by returning false. The destructor undoes whatever part of Open was
 * reached.
 */
#include "platform/backend/sdl/SdlBackend.h"

#include <algorithm>
#include "platform/render/gl.h"
#include <stb_image_write.h>

#include <cstdlib>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/backend/sdl/PageVisibility.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/page.h"
#include "platform/save_transfer.h"

namespace engine {
namespace {

KeyCode MapKey(SDL_Keycode k) {
  // SDL gives letters and digits their ASCII codes, and the cast relies on KeyCode using the same
  // values.
  if ((k >= 'a' && k <= 'z') || (k >= '0' && k <= '9')) return static_cast<KeyCode>(k);
  switch (k) {
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyCode::Escape;  // a phone's back action
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_LEFT: return KeyCode::Left;
    case SDLK_RIGHT: return KeyCode::Right;
    case SDLK_UP: return KeyCode::Up;
    case SDLK_DOWN: return KeyCode::Down;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    default: break;
  }
  // F1 to F12 are consecutive in SDL, so the offset carries over: F5 is KeyCode::F1 + 4. The
  // KeyCode values must stay consecutive too.
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
  return KeyCode::None;
}

// SDL counts left, middle, right as 1, 2, 3, while the game uses 0 for left, 1 for right and 2 for
// middle. Other buttons give -1.
int MapButton(Uint8 b) {
  switch (b) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

bool HasDisplay() {
#ifdef __EMSCRIPTEN__
  return true;  // the page's canvas
#endif
  // A variable that is set but empty counts as no display.
  auto set = [](const char* v) { return v && *v; };
  return set(std::getenv("DISPLAY")) || set(std::getenv("WAYLAND_DISPLAY"));
}

}  // namespace

SdlBackend::SdlBackend(Scene& scene, const DesktopOptions& options) : scene_(scene), options_(options) {
  // A screenshot run steps by fixed time, so the picture does not depend on the machine's speed:
  // frame count alone decides the game time, 120 frames being 2 seconds.
  if (!options_.screenshotPath.empty() && options_.fixedDelta <= 0) options_.fixedDelta = 1.0 / 60.0;
  if (options_.width < 1) options_.width = 450;
  if (options_.height < 1) options_.height = 800;
}

SdlBackend::~SdlBackend() {
  // The watcher registered in Open holds `this`, so it is removed before anything is torn down.
  WatchPageVisibility(nullptr);
  // Timing starts after the first frame is shown, so the first frame is left out of the count: 61
  // frames with 1.2 s since the first give 60 frames at 20 ms. The check also keeps the divisor
  // above zero.
  if (framesRendered_ > 1) {
    const double seconds = static_cast<double>(SDL_GetPerformanceCounter() - firstFrameCounter_) /
                           static_cast<double>(SDL_GetPerformanceFrequency());
    log::Info("SdlBackend: " + std::to_string(framesRendered_ - 1) + " frames after the first in " +
              std::to_string(seconds) + " s, " + std::to_string(seconds * 1000.0 / (framesRendered_ - 1)) +
              " ms a frame");
  }
  // Teardown runs in reverse order of Open, and each step is guarded because Open may have stopped
  // at any point.
  if (context_) {
    SDL_GL_MakeCurrent(window_, context_);
    renderer_.reset();  // its GL objects go while their context still exists
    SDL_GL_DeleteContext(context_);
  }
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The steps build on each other: video, attributes, window, context, renderer, then size and
// clock. A failure returns at once with the reason in `error` and leaves what was already made to
// the destructor.
bool SdlBackend::Open(std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  // With nowhere to show a window, draw offscreen rather than fail: screenshots must work on build
  // machines. (SDL would fall back by itself, but with a warning on every start.)
  if (!std::getenv("SDL_VIDEODRIVER") && !HasDisplay()) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(std::string("no video device: ") + SDL_GetError());
  videoStarted_ = true;

  // SDL reads these attributes when it creates the window and the context, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      render::kContextIsEs ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, render::kContextMajor);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, render::kContextMinor);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the renderer draws into its own targets
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options_.hidden) flags |= SDL_WINDOW_HIDDEN;
  window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                             options_.height, flags);
  if (!window_) return fail(std::string("no window: ") + SDL_GetError());
  // Below 360 x 640 the portrait forms turn too small to read and tap; a window asked for smaller
  // (a test's) keeps its size.
  SDL_SetWindowMinimumSize(window_, std::min(360, options_.width), std::min(640, options_.height));
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) return fail(std::string("no OpenGL 3.3 core context: ") + SDL_GetError());
  SDL_GL_MakeCurrent(window_, context_);
#ifndef __EMSCRIPTEN__  // the page's frames come with the browser's own, at the display's rate
  // SDL_GetCurrentVideoDriver can return null, which must not reach std::string.
  const bool offscreen = std::string(SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "") == "offscreen";
  // Waiting for the display would only slow down an offscreen or screenshot run, so vsync is off
  // there even when the options ask for it.
  SDL_GL_SetSwapInterval(options_.vsync && !offscreen && options_.screenshotPath.empty() ? 1 : 0);
#endif

  renderer_ = std::make_unique<render::GlRenderer>();
  render::GlRendererOptions ro;
  ro.msaaSamples = options_.msaaSamples;
  // Adaptive sampling is off for screenshots, whatever the options say.
  ro.adaptiveMsaa = options_.adaptiveMsaa && options_.screenshotPath.empty();
  std::string why;
  if (!renderer_->Init(ro, &why)) {
    renderer_.reset();
    return fail(why);
  }
  if (Screen::neverSleep()) SDL_DisableScreenSaver();
#ifdef __EMSCRIPTEN__
  // A phone's page starts in touch mode (SDL learns of a touch screen only at its first touch); a
  // mouse pressed later switches back (PumpEvents).
  Input::SetHandheld(EM_ASM_INT({ return navigator.maxTouchPoints > 0 ? 1 : 0; }) != 0);
#endif
  RefreshSize();
  // The first NextFrameDelta measures from here, so the time spent opening the window is not
  // counted as game time.
  lastCounter_ = SDL_GetPerformanceCounter();
  WatchPageVisibility([this](bool hidden) { SetPaused(hidden); });
  log::Info("SdlBackend: " + renderer_->RendererName() + " on the '" + SDL_GetCurrentVideoDriver() + "' video driver");
  return true;
}

void SdlBackend::RefreshSize() {
  int w = 0, h = 0, points = 0, unused = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  SDL_GetWindowSize(window_, &points, &unused);
  // The ratio is drawable pixels per window point: 900 pixels across 450 points give 2. A zero
  // size leaves the previous ratio in place.
  if (w > 0 && points > 0) Screen::SetDevicePixelRatio(static_cast<float>(w) / static_cast<float>(points));
  Screen::SetWindowSize(w, h);
}

void SdlBackend::SetMsaaSamples(int samples) {
  if (renderer_) renderer_->SetMsaaSamples(samples);
}

int SdlBackend::MsaaSamples() const { return renderer_ ? renderer_->msaaSamples() : 0; }

// Sizes are refreshed right away instead of waiting for the resize event in the next PumpEvents.
void SdlBackend::SetWindowSize(int width, int height) {
  SDL_SetWindowSize(window_, width, height);
  RefreshSize();
}

double SdlBackend::NextFrameDelta() {
  const std::uint64_t now = SDL_GetPerformanceCounter();
  const double wall = static_cast<double>(now - lastCounter_) / static_cast<double>(SDL_GetPerformanceFrequency());
  // The counter moves on even when a fixed step is returned, so the wall time stays that of one
  // frame.
  lastCounter_ = now;
  return options_.fixedDelta > 0 ? options_.fixedDelta : wall;
}

void SdlBackend::SetPaused(bool paused) {
  // Several events can report one change, such as WILLENTERBACKGROUND followed by
  // DIDENTERBACKGROUND; the scene hears of it once.
  if (paused == paused_) return;
  paused_ = paused;
  scene_.BroadcastApplicationPause(paused);
}

void SdlBackend::HandleWindowEvent(const SDL_WindowEvent& e) {
#ifdef __EMSCRIPTEN__
  constexpr bool kWindowPauses = false;  // the page's visibility pauses the game (PageVisibility.h)
#else
  constexpr bool kWindowPauses = true;
#endif
  switch (e.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      if (kWindowPauses) SetPaused(true);
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_MAXIMIZED:
      if (kWindowPauses) SetPaused(false);
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED: RefreshSize(); break;
    case SDL_WINDOWEVENT_CLOSE: quit_ = true; break;
    default: break;
  }
}

// Drains the whole event queue, then begins the input frame. Returns false once quitting was asked
// for, though the remaining events are still handled.
bool SdlBackend::PumpEvents() {
  if (Screen::neverSleep()) SDL_DisableScreenSaver();
  // Pointer positions arrive in window points, top-left origin; the game wants render pixels from
  // the bottom left.
  int winW = 1, winH = 1;
  SDL_GetWindowSize(window_, &winW, &winH);
  const float sx = static_cast<float>(Screen::width()) / static_cast<float>(std::max(1, winW));
  const float sy = static_cast<float>(Screen::height()) / static_cast<float>(std::max(1, winH));
  // For a 450 x 800 window and a 900 x 1600 screen both scales are 2, so the point (100, 200)
  // becomes (200, 1200).
  auto toScreen = [&](float x, float y) { return glm::vec2(x * sx, (static_cast<float>(winH) - y) * sy); };

  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: quit_ = true; break;
      case SDL_WINDOWEVENT: HandleWindowEvent(e.window); break;
      case SDL_APP_WILLENTERBACKGROUND:
      case SDL_APP_DIDENTERBACKGROUND: SetPaused(true); break;
      case SDL_APP_WILLENTERFOREGROUND:
      case SDL_APP_DIDENTERFOREGROUND: SetPaused(false); break;
      case SDL_DROPFILE:
        // A file the player dropped on the window: the save to import.
        if (e.drop.file) {
          // SDL hands over ownership of the dropped name, so it is copied before being freed.
          const std::string path = e.drop.file;
          SDL_free(e.drop.file);
          SaveTransfer::OfferFile(path);
        }
        break;
      case SDL_MOUSEMOTION:
        // SDL also makes mouse events out of touches; those are skipped here because the finger
        // events already report them.
        if (e.motion.which != SDL_TOUCH_MOUSEID) Input::InjectMousePosition(toScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID) break;  // the finger events carry touches
        // A device with both (a touch screen with a mouse, a phone's browser): the game reads the
        // pointer the player last pressed with.
        if (e.type == SDL_MOUSEBUTTONDOWN) Input::SetHandheld(false);
        Input::InjectMousePosition(toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        Input::InjectMouseButton(MapButton(e.button.button), e.type == SDL_MOUSEBUTTONDOWN);
        break;
      case SDL_MOUSEWHEEL: {
        // With flipped scrolling SDL reports the opposite sign, and the factor turns it back on
        // both axes.
        const float dir = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        Input::InjectScroll({static_cast<float>(e.wheel.x) * dir, static_cast<float>(e.wheel.y) * dir});
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        // Repeats from a held key are dropped, so holding it injects one press and, later, one
        // release.
        if (e.key.repeat) break;
        if (KeyCode k = MapKey(e.key.keysym.sym); k != KeyCode::None) Input::InjectKey(k, e.type == SDL_KEYDOWN);
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // Finger positions are fractions of the window from the top left. On a 900 x 1600 screen
        // (0.25, 0.25) becomes (225, 1200).
        const glm::vec2 p(e.tfinger.x * static_cast<float>(Screen::width()),
                          (1.0f - e.tfinger.y) * static_cast<float>(Screen::height()));
        if (e.type == SDL_FINGERDOWN) Input::SetHandheld(true);
        const TouchPhase phase = e.type == SDL_FINGERDOWN   ? TouchPhase::Began
                                 : e.type == SDL_FINGERUP   ? TouchPhase::Ended
                                                            : TouchPhase::Moved;
        Input::InjectTouch(static_cast<int>(e.tfinger.fingerId), p, phase);
        break;
      }
      default: break;
    }
  }
  // Comes after the loop, so everything injected above is in place when the input frame begins.
  Input::BeginFrame();
  return !quit_;
}

void SdlBackend::Render() {
  if (!renderer_) return;
  SDL_GL_MakeCurrent(window_, context_);
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  renderer_->Render(w, h);
  ++framesRendered_;
  // Without a positive frame count no screenshot is taken here. The picture is saved before the
  // swap, after which OpenGL leaves the back buffer undefined.
  if (!options_.screenshotPath.empty() && options_.frames > 0 && framesRendered_ == options_.frames) {
    SaveScreenshot(options_.screenshotPath);
    quit_ = true;  // whether or not it was written: the run asked for exactly this many frames
  }
  SDL_GL_SwapWindow(window_);
  if (framesRendered_ == 1) {
    // Taken after the swap, so the average logged by the destructor leaves out start-up and the
    // first draw.
    firstFrameCounter_ = SDL_GetPerformanceCounter();
    page::FirstFrameShown();
  }
}

bool SdlBackend::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
  if (!renderer_) return false;
  // Reading back needs this window's context to be current, as drawing does.
  SDL_GL_MakeCurrent(window_, context_);
  return renderer_->ReadPixels(rgba, width, height);
}

bool SdlBackend::SaveScreenshot(const std::string& path) {
  std::vector<std::uint8_t> rgba;
  int w = 0, h = 0;
  if (!ReadPixels(rgba, w, h)) {
    log::Error("SdlBackend::SaveScreenshot: nothing has been drawn yet; no picture written to " + path);
    return false;
  }
  // The window has no meaningful alpha: write it opaque.
  for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  // Four bytes a pixel with no padding between rows: a width of 450 gives a stride of 1800 bytes.
  if (!stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4)) {
    log::Error("SdlBackend::SaveScreenshot: cannot write " + path);
    return false;
  }
  log::Info("SdlBackend: screenshot written to " + path);
  return true;
}

std::string SdlBackend::RendererName() const { return renderer_ ? renderer_->RendererName() : "no renderer"; }

bool SdlBackend::ReadRenderTexture(const RenderTexture& texture, std::vector<std::uint8_t>& rgba) {
  if (!renderer_) return false;
  SDL_GL_MakeCurrent(window_, context_);
  return renderer_->ReadRenderTexture(texture, rgba);
}

std::unique_ptr<DesktopBackend> CreateDesktopBackend(Scene& scene, const DesktopOptions& options, std::string* error) {
  auto backend = std::make_unique<SdlBackend>(scene, options);
  std::string why;
  // On failure `backend` goes out of scope, and its destructor releases what Open had already
  // made.
  if (!backend->Open(&why)) {
    if (error) *error = "cannot open the game window: " + why;
    return nullptr;
  }
  return backend;
}

}  // namespace engine
