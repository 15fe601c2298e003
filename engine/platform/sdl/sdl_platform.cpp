#include "engine/platform/sdl/sdl_platform.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/audio/audio_device.hpp"
#include "engine/camera/camera.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/device_vibration.hpp"
#include "engine/platform/frame_loop.hpp"
#include "engine/platform/sdl/sdl_input.hpp"
#include "engine/platform/sdl/sdl_renderer.hpp"
#include "engine/platform/sdl/text_system.hpp"

namespace engine {
namespace {

// Without vsync (software output, some drivers) frames are paced to this rate.
constexpr double kPacedFrame = 1.0 / 60.0;
constexpr int kIconScale = 4;

}  // namespace

// The counter's frequency is fixed while the system runs, so it is read once. The starting point
// is arbitrary: only differences between two calls mean anything.
double SdlPlatform::WallSeconds() {
    static const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    return static_cast<double>(SDL_GetPerformanceCounter()) / frequency;
}

SdlPlatform::SdlPlatform(Runtime& runtime, const SdlPlatformOptions& options)
    : runtime_(runtime),
      options_(options),
      headless_(options.headless),
      sprites_(runtime.AssetsDir() / "sprites"),
      input_(std::make_unique<SdlInput>()) {}

// When Open fails, the unique_ptr destroys a partly opened platform, so the destructor has to cope
// with whatever was not created.
std::unique_ptr<SdlPlatform> SdlPlatform::Create(Runtime& runtime,
                                                 const SdlPlatformOptions& options,
                                                 std::string* error) {
    std::unique_ptr<SdlPlatform> platform(new SdlPlatform(runtime, options));
    if (!platform->Open(error)) return nullptr;
    // Done after Open, so a failed start leaves no service or hook pointing at a destroyed
    // platform.
    runtime.Provide<SpriteLibrary>(&platform->sprites_);
    runtime.AddFrameHook(platform.get());
    return platform;
}

bool SdlPlatform::Open(std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = what + ": " + SDL_GetError();
        return false;
    };
    const int width = std::max(options_.width, 16);
    const int height = std::max(options_.height, 16);
    if (headless_) {
        // Otherwise the first frame that is rasterized opens the drawing.
        if (options_.headlessDrawing == HeadlessDrawing::EveryFrame && !OpenDrawing(error)) {
            return false;
        }
    } else {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
        SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
        SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
        std::uint32_t systems = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER;
        if (SDL_InitSubSystem(systems) != 0) {
            systems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;  // no controllers on this machine
            if (SDL_InitSubSystem(systems) != 0) return fail("cannot start SDL video");
        }
        sdlSystems_ = systems;
        // Without a display SDL falls back to a driver that draws nowhere; a player who asked
        // for a window should hear so rather than watch nothing. Tests and tools that want
        // such a driver ask for it by name (SDL_VIDEODRIVER).
        const char* driver = SDL_GetCurrentVideoDriver();
        offscreen_ = driver && (std::string_view(driver) == "offscreen" ||
                                std::string_view(driver) == "dummy");
        const char* asked = SDL_getenv("SDL_VIDEODRIVER");
        if (offscreen_ && !(asked && std::string_view(asked) == driver)) {
            if (error)
                *error = "no display: SDL found only its " + std::string(driver) + " video driver";
            return false;
        }
        // A window larger than the display (1280 x 720 on an upright phone's 720 x 1280) hung
        // off both sides with its controls out of reach. A driver that draws nowhere has no
        // display to fit; in a browser the page sizes the canvas itself.
        WindowSize opened{width, height};
#ifndef __EMSCRIPTEN__
        SDL_Rect usable;
        if (!offscreen_ && SDL_GetDisplayUsableBounds(0, &usable) == 0) {
            opened = FitWindow(opened, {usable.w, usable.h});
        }
#endif
        window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, opened.width, opened.height,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) return fail("cannot open the window");
        SDL_SetWindowMinimumSize(window_, 320, 180);
        std::uint32_t flags = SDL_RENDERER_ACCELERATED;
        if (options_.vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
        // Off screen, the GL renderer queues every frame it never shows (memory grows by tens
        // of kilobytes a frame) and claims a vsync it does not have; software drawing into
        // the window's surface stays flat and is paced below.
        if (offscreen_) flags = SDL_RENDERER_SOFTWARE;
        renderer_ = SDL_CreateRenderer(window_, -1, flags);
        if (!renderer_) {
            Log(std::string("Renderer: no accelerated renderer (") + SDL_GetError() +
                "); drawing in software");
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        }
        if (!renderer_) return fail("cannot make a renderer");
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(renderer_, &info) == 0) {
            // A software renderer claims vsync but presents without waiting for the display.
            vsyncActive_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 &&
                           (info.flags & SDL_RENDERER_SOFTWARE) == 0;
        }
        if (!OpenDrawing(error)) return false;
        SetWindowIcon();
    }
    UpdateView();
    return true;
}

bool SdlPlatform::OpenDrawing(std::string* error) {
    if (drawer_) return true;
    if (headless_ && !surface_) {
        const int width = std::max(options_.width, 16);
        const int height = std::max(options_.height, 16);
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!surface_) {
            if (error) *error = std::string("cannot make the headless surface: ") + SDL_GetError();
            return false;
        }
    }
    if (headless_ && !renderer_) {
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        if (!renderer_) {
            if (error) *error = std::string("cannot make the software renderer: ") + SDL_GetError();
            return false;
        }
    }
    std::string why;
    text_ = TextSystem::Open(&why);
    if (!text_) Log("Text: " + why + "; text is not drawn");
    sprites_.LoadAll();
    SdlRenderer::SoftwareTarget target;
    SDL_RendererInfo info;
    const bool software =
        SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (options_.ownRasterizer && software) {
        // The software renderer draws into the headless surface or the window's own surface
        // (which is made anew when the window changes size).
        if (surface_) {
            target = [surface = surface_] { return surface; };
        } else {
            target = [window = window_] { return SDL_GetWindowSurface(window); };
        }
    }
    drawer_ = std::make_unique<SdlRenderer>(renderer_, sprites_, text_.get(), std::move(target));
    return true;
}

void SdlPlatform::SetWindowIcon() {
    if (options_.iconSheet.empty()) return;
    const SpriteSheet* sheet = sprites_.Find(options_.iconSheet);
    if (!sheet) return;
    // Pixel art scaled up by whole pixels: window managers shrink it well, blur it badly.
    const Image& frame = sheet->frames[0];
    Image icon(frame.width * kIconScale, frame.height * kIconScale);
    for (int y = 0; y < icon.height; ++y) {
        for (int x = 0; x < icon.width; ++x)
            icon.At(x, y) = frame.At(x / kIconScale, y / kIconScale);
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        icon.rgba.data(), icon.width, icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
}

// Order matters. The hook goes first so that no frame reaches a half-destroyed platform. The
// drawer uses the text system and the renderer, so it goes before both; the input closes its
// controllers before SDL's subsystems quit; and the renderer goes before the window or surface it
// draws into.
SdlPlatform::~SdlPlatform() {
    runtime_.RemoveFrameHook(this);
    // Withdraws the service only if it is still this platform's library, leaving one provided by
    // someone else in place.
    if (runtime_.Service<SpriteLibrary>() == &sprites_) runtime_.Provide<SpriteLibrary>(nullptr);
    drawer_.reset();
    text_.reset();
    input_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (surface_) SDL_FreeSurface(surface_);
    if (sdlSystems_) SDL_QuitSubSystem(sdlSystems_);
}

void SdlPlatform::UpdateView() {
    int outW = options_.width, outH = options_.height;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    // A minimised window has no pixels: keep the view it had (input and cameras go on).
    if (outW <= 0 || outH <= 0) return;
    outputSize_ = {static_cast<float>(outW), static_cast<float>(outH)};
    if (window_) {
        int winW = 1, winH = 1;
        SDL_GetWindowSize(window_, &winW, &winH);
        outputPerWindow_ = {static_cast<float>(outW) / static_cast<float>(std::max(winW, 1)),
                            static_cast<float>(outH) / static_cast<float>(std::max(winH, 1))};
    }
    view_ = FitView(outW, outH);
    input_->SetMapping(view_, outputPerWindow_, outputSize_);
}

SafeInsets SdlPlatform::Insets() const {
    const auto inset = [](float points, float perPoint, int bar, int side) {
        const float pixels = points * perPoint - static_cast<float>(bar);
        return std::clamp(pixels, 0.0f, static_cast<float>(side) / 4);
    };
    const int barLeft = view_.x;
    const int barRight = static_cast<int>(outputSize_.x) - view_.x - view_.width;
    const int barTop = view_.y;
    const int barBottom = static_cast<int>(outputSize_.y) - view_.y - view_.height;
    return {inset(windowInsets_.left, outputPerWindow_.x, barLeft, view_.width),
            inset(windowInsets_.top, outputPerWindow_.y, barTop, view_.height),
            inset(windowInsets_.right, outputPerWindow_.x, barRight, view_.width),
            inset(windowInsets_.bottom, outputPerWindow_.y, barBottom, view_.height)};
}

void SdlPlatform::SetWindowInsets(SafeInsets points) {
    const auto sane = [](float v) { return std::isfinite(v) ? v : 0.0f; };
    windowInsets_ = {sane(points.left), sane(points.top), sane(points.right), sane(points.bottom)};
}

void SdlPlatform::SetScreenSizes(Runtime& runtime) {
    runtime.Input().SetScreenSize(view_.Size());
    if (Scene* scene = runtime.ActiveScene()) {
        if (Camera* camera = Camera::Main(*scene)) camera->screenSize = view_.Size();
    }
}

void SdlPlatform::BeforeFrame(Runtime& runtime) {
    frameStart_ = WallSeconds();
    // Pairs the time from the last frame's start to this one with the last frame's work. The first
    // frame has no predecessor (lastFrameStart_ is -1) and adds nothing.
    if (lastFrameStart_ >= 0) stats_.Add(frameStart_ - lastFrameStart_, lastWork_);
    lastFrameStart_ = frameStart_;
    if (!headless_) {
        // Comes before the events because their positions are converted with this mapping.
        UpdateView();
        PollEvents(runtime);
    }
    // Follows polling, since a resize or F11 among the events may have changed view_.
    SetScreenSizes(runtime);
    // Music asked for while its samples were still being made starts here, once they are.
    if (AudioDevice* audio = runtime.Service<AudioDevice>()) audio->Update();
}

void SdlPlatform::PollEvents(Runtime& runtime) {
    InputState& input = runtime.Input();
    input_->BeginEvents(input);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                GoingAway("closed");
                runtime.RequestQuit();
                break;
            // A phone may end a program in the background without another word.
            case SDL_APP_WILLENTERBACKGROUND:
            case SDL_APP_DIDENTERBACKGROUND:
                SetFocused(false);
                GoingAway("sent to the background");
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                goneAway_ = false;
                SetFocused(true);
                break;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                    case SDL_WINDOWEVENT_MINIMIZED:
                        SetFocused(false);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        SetFocused(true);
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        UpdateView();
                        break;
                    default:
                        break;
                }
                break;
            case SDL_KEYDOWN:
                if (!event.key.repeat && event.key.keysym.scancode == SDL_SCANCODE_F11) {
                    ToggleFullscreen();
                }
                if (!event.key.repeat && event.key.keysym.scancode == SDL_SCANCODE_F3) {
                    overlay_ = !overlay_;
                }
                break;
            default:
                break;
        }
        // Input that arrives while away (a click that brings the window back) is kept from
        // the game; the change itself let go of everything.
        if (!Away()) input_->Handle(event, input);
    }
    if (!Away()) input_->ReadGamepad(input);
}

void SdlPlatform::GoingAway(const std::string& why) {
    if (goneAway_) return;
    goneAway_ = true;
    runtime_.NotifyAppGoingAway(why);
}

void SdlPlatform::ToggleFullscreen() {
    if (!window_) return;
    fullscreen_ = !fullscreen_;
    if (fullscreen_) {
        // Without a window manager nobody grows the window to the display: SDL then draws
        // for the display's size into the window's old size, a cropped picture. The window
        // is laid over the display first, so it covers it either way.
        SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
        SDL_GetWindowSize(window_, &windowedSize_.width, &windowedSize_.height);
        SDL_Rect display;
        if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window_), 0), &display) == 0) {
            SDL_SetWindowPosition(window_, display.x, display.y);
            SDL_SetWindowSize(window_, display.w, display.h);
        }
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        SDL_SetWindowFullscreen(window_, 0);
        if (windowedSize_.width > 0 && windowedSize_.height > 0) {
            SDL_SetWindowSize(window_, windowedSize_.width, windowedSize_.height);
            SDL_SetWindowPosition(window_, windowedX_, windowedY_);
        }
    }
    UpdateView();
}

void SdlPlatform::StopTheGame() {
    Time& time = runtime_.GetTime();
    timeScaleBeforeLoss_ = time.TimeScale();
    time.SetTimeScale(0);
    if (AudioDevice* audio = runtime_.Service<AudioDevice>()) audio->PauseAll();
    input_->ReleaseAll(runtime_.Input());
}

void SdlPlatform::LetTheGameGoOn() {
    if (AudioDevice* audio = runtime_.Service<AudioDevice>()) audio->ResumeAll();
    Time& time = runtime_.GetTime();
    if (!gamePausedItself_ && time.TimeScale() == 0) time.SetTimeScale(timeScaleBeforeLoss_);
    gamePausedItself_ = false;
}

void SdlPlatform::Pulse(float strength, float seconds) {
    const auto milliseconds = static_cast<int>(std::clamp(seconds, 0.0f, 10.0f) * 1000);
    VibrateDevice(milliseconds);
    input_->Rumble(strength, milliseconds);
}

void SdlPlatform::SetFocused(bool focused) {
    if (focused == focused_) return;
    const bool wasAway = Away();
    focused_ = focused;
    if (!focused) {
        if (!wasAway) StopTheGame();
        // Asked even behind a cover: a page hidden while covered comes back to its pause menu.
        if (onFocusLost_ && onFocusLost_(runtime_)) gamePausedItself_ = true;
        Log(gamePausedItself_ ? "Focus lost: paused by the game" : "Focus lost: paused");
        return;
    }
    if (!Away()) LetTheGameGoOn();
    if (onFocusGained_) onFocusGained_(runtime_);
}

void SdlPlatform::SetCovered(bool covered) {
    if (covered == covered_) return;
    const bool wasAway = Away();
    covered_ = covered;
    if (covered) {
        if (!wasAway) StopTheGame();
        Log("Covered: paused");
        return;
    }
    if (!Away()) LetTheGameGoOn();
    Log("Uncovered");
}

void SdlPlatform::AfterFrame(Runtime& runtime) {
    const HeadlessDrawing drawing =
        headless_ ? options_.headlessDrawing : HeadlessDrawing::EveryFrame;
    if (drawing != HeadlessDrawing::None && runtime.ActiveScene()) {
        CollectFrame(runtime);
        if (drawing == HeadlessDrawing::EveryFrame) Rasterize(nullptr);
    }
    lastWork_ = WallSeconds() - frameStart_;
    if (headless_) return;
    SDL_RenderPresent(renderer_);
    if (options_.paceFrames && !vsyncActive_ && !HostPacesFrames()) {
        double wait = frameStart_ + kPacedFrame - WallSeconds();
        if (wait > 0.001) SDL_Delay(static_cast<std::uint32_t>(wait * 1000));
    }
}

void SdlPlatform::CollectFrame(Runtime& runtime) {
    Scene& scene = *runtime.ActiveScene();
    SetScreenSizes(runtime);
    WorldView world;
    if (const Camera* camera = Camera::Main(scene)) {
        world.center = camera->Center();
        world.halfHeight = camera->orthographicSize;
    }
    lastWorld_ = world;
    list_.Clear();
    CollectDrawables(scene, list_);
    lastDrawItems_ = static_cast<int>(list_.Items().size());
    if (overlay_) AddOverlay(runtime, list_);
    ++collectedFrames_;
}

bool SdlPlatform::Rasterize(std::string* error) {
    if (!OpenDrawing(error)) return false;
    drawer_->Draw(list_, lastWorld_, view_);
    lastDrawCalls_ = drawer_->DrawCalls();
    ++rasterizedFrames_;
    return true;
}

int SdlPlatform::TexturePageCount() const {
    return drawer_ ? drawer_->PageCount() : 0;
}

// Empty when there is no renderer or SDL cannot describe it.
std::string SdlPlatform::RendererName() const {
    SDL_RendererInfo info;
    if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0 || !info.name) return {};
    return info.name;
}

}  // namespace engine
