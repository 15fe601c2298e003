#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/runtime.hpp"
#include "engine/input/haptics.hpp"
#include "engine/input/window_cover.hpp"
#include "engine/input/window_focus.hpp"
#include "engine/platform/sdl/frame_stats.hpp"
#include "engine/platform/sdl/window_fit.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/sprite_library.hpp"
#include "engine/render/view_mapping.hpp"
#include "engine/ui/safe_area.hpp"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class SdlInput;
class SdlRenderer;
class TextSystem;

/// What a headless platform draws (with a window every frame is drawn).
enum class HeadlessDrawing : std::uint8_t {
    /// Nothing: the font, the sprite pages and the software surface are never opened (plain
    /// runs and --stats, whose time is then the game's own).
    None,
    /// Each frame's items are collected, but only a captured frame is rasterized (a
    /// --screenshot of the last frame).
    LastFrame,
    /// Every frame is rasterized (draw benchmarks, the draw-call figures of each frame).
    EveryFrame,
};

/// How the platform layer starts.
struct SdlPlatformOptions {
    /// No window and no events: frames are drawn into a software surface (needs no display).
    bool headless = false;
    /// Headless only: which frames are drawn.
    HeadlessDrawing headlessDrawing = HeadlessDrawing::EveryFrame;
    /// Window size at start, in window coordinates; the headless surface size in pixels.
    int width = 1280;
    int height = 720;
    /// The window's title.
    std::string title;
    /// The sprite sheet whose first frame is the window's icon; empty, or a sheet that is
    /// not there, leaves the window manager's own.
    std::string iconSheet;
    /// Waits for the display's refresh when presenting.
    bool vsync = true;
    /// Without vsync, waits out the rest of a 1/60 s frame after presenting. Benchmarks turn
    /// it off to see what a frame itself costs.
    bool paceFrames = true;
    /// Software output (headless, or no GPU): draw with the engine's own rasterizer; false
    /// leaves it to SDL_RenderGeometry, which is slower but is the reference it is checked
    /// against.
    bool ownRasterizer = true;
};

/// The game's window, drawing and input on SDL: a FrameHook that, before each frame, reads
/// the window's events into runtime.Input() (keys, mouse as one finger, fingers, game
/// controller) and, after it, draws every Drawable of the active scene through its main
/// camera, on the whole window between 4:3 and 21:9 (bars beyond). Also the debug overlay (F3), the
/// fullscreen toggle (F11), pausing on focus loss, screenshots and frame statistics.
///
/// Positions in the input, InputState::ScreenSize and Camera::screenSize are all in view
/// pixels: the view (FitView) with its origin at the bottom left (headless: the --size
/// picture), so Camera::ScreenToWorld and Canvas::ScreenToCanvas take pointer positions as they
/// are.
///
/// Focus: when the window loses focus or is minimised the time scale goes to 0, audio is
/// paused, keys and fingers are let go, and the focus-lost handler the program set runs (the
/// game opens its pause menu there). When the handler reports that the game paused itself,
/// regaining focus leaves the time scale to the game (its pause menu resumes); otherwise the
/// time scale from before the loss comes back. A cover (WindowCover) pauses the same way but
/// asks the game nothing, and its end brings the time scale from before back.
///
/// Going away: the window manager's close (SDL_QUIT, also what SDL makes of SIGINT and
/// SIGTERM) and being sent to the background tell the runtime (Runtime::NotifyAppGoingAway)
/// before anything else of the frame, once until the program is in the foreground again;
/// the close then ends the run.
///
/// Its code is split by responsibility: sdl_platform.cpp (window, events, focus, drawing),
/// sdl_platform_overlay.cpp (frame figures, the F3 overlay), sdl_platform_screenshot.cpp.
class SdlPlatform final : public FrameHook,
                          public WindowFocus,
                          public WindowCover,
                          public SafeArea,
                          public Haptics {
  public:
    /// Opens the window, the renderer and the font, loads every sprite sheet, provides the
    /// SpriteLibrary service and hooks into `runtime`. Headless, the surface, the font and the
    /// pages are opened by the first frame that is rasterized (never, for a run that draws
    /// nothing). Null with `error` set when no window or renderer can be had.
    static std::unique_ptr<SdlPlatform> Create(Runtime& runtime, const SdlPlatformOptions& options,
                                               std::string* error = nullptr);
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    void BeforeFrame(Runtime& runtime) override;
    void AfterFrame(Runtime& runtime) override;

    /// The last frame as an opaque picture of the whole output (bars included), rasterized
    /// from its kept items; an empty image with `error` set when it cannot be read back (or,
    /// headless without drawing, was never collected).
    Image CaptureFrame(std::string* error = nullptr);
    /// Writes the last drawn frame as PNG; false with `error` set on failure.
    bool SaveScreenshot(const std::filesystem::path& file, std::string* error = nullptr);
    /// Frame times of the last 300 frames and the last drawn frame's counts.
    FrameFigures Figures() const;

    /// The F3 overlay: frame figures and collider outlines.
    void SetOverlayVisible(bool visible) { overlay_ = visible; }
    bool OverlayVisible() const { return overlay_; }
    /// F11.
    void ToggleFullscreen();

    /// Runs on focus loss, after the time scale went to 0; returns whether the game paused
    /// itself (then regaining focus leaves the time scale alone).
    using FocusLostHandler = std::function<bool(Runtime&)>;
    void SetFocusLostHandler(FocusLostHandler handler) { onFocusLost_ = std::move(handler); }
    /// Runs when focus comes back, after audio resumed.
    void SetFocusGainedHandler(std::function<void(Runtime&)> handler) {
        onFocusGained_ = std::move(handler);
    }
    /// What the window events call; a repeated state is ignored.
    void SetFocused(bool focused) override;
    bool Focused() const override { return focused_; }
    /// What the page calls when its cover shows or goes; a repeated state is ignored.
    void SetCovered(bool covered) override;
    bool Covered() const override { return covered_; }
    /// The page's safe-area insets in view pixels: less the bars where the view has some,
    /// and never more than a quarter of the view's side (a page's odd value cannot squeeze
    /// the interface away).
    SafeInsets Insets() const override;
    /// What the page calls with its safe-area insets, CSS pixels; values that are not
    /// finite count as 0.
    void SetWindowInsets(SafeInsets points) override;
    /// The first game controller's rumble, and the device's own buzz (VibrateDevice).
    void Pulse(float strength, float seconds) override;

    bool Headless() const { return headless_; }
    /// The view in output pixels (FitView), as of the last frame.
    const ViewRect& View() const { return view_; }
    /// The whole output (window or headless surface) in pixels, as of the last frame.
    Vec2 OutputSize() const { return outputSize_; }
    SpriteLibrary& Sprites() { return sprites_; }
    /// Null when no font could be opened (text is then not drawn).
    TextSystem* Text() { return text_.get(); }
    /// Texture pages the renderer holds (sprite pages and glyph pages).
    int TexturePageCount() const;
    /// The name of SDL's renderer that draws the frames ("opengl", "software", ...).
    std::string RendererName() const;
    /// The items of the last drawn frame.
    const DrawList& LastDrawList() const { return list_; }

    /// Seconds of a steady clock, for the frame loop and the statistics only (never for the
    /// simulation, which runs on the frame deltas it is given).
    static double WallSeconds();

  private:
    SdlPlatform(Runtime& runtime, const SdlPlatformOptions& options);
    bool Open(std::string* error);
    bool OpenDrawing(std::string* error);
    void UpdateView();
    void SetWindowIcon();
    void PollEvents(Runtime& runtime);
    void SetScreenSizes(Runtime& runtime);
    void AddOverlay(Runtime& runtime, DrawList& list) const;
    void CollectFrame(Runtime& runtime);
    bool Rasterize(std::string* error);
    /// Paused by the platform: no focus, or covered.
    bool Away() const { return !focused_ || covered_; }
    void StopTheGame();
    void LetTheGameGoOn();
    void GoingAway(const std::string& why);

    Runtime& runtime_;
    SdlPlatformOptions options_;
    bool headless_ = false;
    std::uint32_t sdlSystems_ = 0;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool vsyncActive_ = false;
    bool offscreen_ = false;  // a video driver that shows nothing, asked for by name
    SpriteLibrary sprites_;
    std::unique_ptr<TextSystem> text_;
    std::unique_ptr<SdlRenderer> drawer_;
    std::unique_ptr<SdlInput> input_;
    DrawList list_;
    WorldView lastWorld_;
    ViewRect view_;
    Vec2 outputSize_{1280, 720};
    Vec2 outputPerWindow_{1, 1};

    bool overlay_ = false;
    bool fullscreen_ = false;
    // The window's place and size before fullscreen, screen coordinates.
    int windowedX_ = 0;
    int windowedY_ = 0;
    WindowSize windowedSize_;
    bool focused_ = true;
    bool covered_ = false;
    SafeInsets windowInsets_;  // window points, as the page gave them
    bool goneAway_ = false;    ///< the runtime was told, and the program has not come back yet
    bool gamePausedItself_ = false;
    float timeScaleBeforeLoss_ = 1;
    FocusLostHandler onFocusLost_;
    std::function<void(Runtime&)> onFocusGained_;

    FrameStats stats_;
    double frameStart_ = 0;
    double lastFrameStart_ = -1;
    double lastWork_ = 0;
    int lastDrawCalls_ = 0;
    int lastDrawItems_ = 0;
    long long collectedFrames_ = 0;
    long long rasterizedFrames_ = 0;
};

}  // namespace engine
