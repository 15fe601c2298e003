// SDL_mixer, SDL_image, SDL_ttf and fontconfig, opened by the first call that needs them
// rather than at program start. Linked in, they and what they bring (decoders for MIDI,
// tracker modules, FLAC, MP3, TIFF and WebP, HarfBuzz, GLib, an XML parser and their own
// dependencies: some fifty shared objects) were loaded and relocated by every start, more
// than a third of a headless start-up, though only an audio device uses the mixer, only a
// screenshot the image library and only drawn text the other two.
//
// Each function the engine calls is defined here under its own name and passes the call on
// to the library's, which is looked up on the first call. Before a library opens, a function
// reports failure as the library itself would (SDL's error says why); a function the engine
// starts using must be added here, or the program does not link. The browser build links
// SDL_mixer and SDL_ttf in and has no fontconfig.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <string>

namespace {

// A library opened at most once and kept for the life of the process.
class OnDemandLibrary {
  public:
    explicit OnDemandLibrary(const char* file) : file_(file) {}

    // The function `name`, or null with SDL's error set when the library or the function is
    // not there.
    template <typename Function>
    Function* Find(const char* name) {
        if (!handle_ && !tried_) {
            tried_ = true;
            handle_ = SDL_LoadObject(file_);
            if (!handle_) why_ = std::string("cannot load ") + file_ + ": " + SDL_GetError();
        }
        if (!handle_) {
            SDL_SetError("%s", why_.c_str());
            return nullptr;
        }
        return reinterpret_cast<Function*>(SDL_LoadFunction(handle_, name));
    }

  private:
    const char* file_;
    void* handle_ = nullptr;
    bool tried_ = false;
    std::string why_;
};

OnDemandLibrary& Mixer() {
    static OnDemandLibrary library("libSDL2_mixer-2.0.so.0");
    return library;
}

OnDemandLibrary& ImageLibrary() {
    static OnDemandLibrary library("libSDL2_image-2.0.so.0");
    return library;
}

OnDemandLibrary& FontLibrary() {
    static OnDemandLibrary library("libSDL2_ttf-2.0.so.0");
    return library;
}

OnDemandLibrary& FontConfig() {
    static OnDemandLibrary library("libfontconfig.so.1");
    return library;
}

}  // namespace

extern "C" {

int SDLCALL Mix_OpenAudio(int frequency, Uint16 format, int channels, int chunksize) {
    static auto* const real = Mixer().Find<decltype(Mix_OpenAudio)>("Mix_OpenAudio");
    if (!real) return -1;
    return real(frequency, format, channels, chunksize);
}

int SDLCALL Mix_QuerySpec(int* frequency, Uint16* format, int* channels) {
    static auto* const real = Mixer().Find<decltype(Mix_QuerySpec)>("Mix_QuerySpec");
    if (!real) return 0;
    return real(frequency, format, channels);
}

void SDLCALL Mix_CloseAudio(void) {
    static auto* const real = Mixer().Find<decltype(Mix_CloseAudio)>("Mix_CloseAudio");
    if (!real) return;
    real();
}

int SDLCALL Mix_AllocateChannels(int numchans) {
    static auto* const real = Mixer().Find<decltype(Mix_AllocateChannels)>("Mix_AllocateChannels");
    if (!real) return 0;
    return real(numchans);
}

int SDLCALL Mix_ReserveChannels(int num) {
    static auto* const real = Mixer().Find<decltype(Mix_ReserveChannels)>("Mix_ReserveChannels");
    if (!real) return 0;
    return real(num);
}

Mix_Chunk* SDLCALL Mix_QuickLoad_RAW(Uint8* mem, Uint32 len) {
    static auto* const real = Mixer().Find<decltype(Mix_QuickLoad_RAW)>("Mix_QuickLoad_RAW");
    if (!real) return nullptr;
    return real(mem, len);
}

void SDLCALL Mix_FreeChunk(Mix_Chunk* chunk) {
    static auto* const real = Mixer().Find<decltype(Mix_FreeChunk)>("Mix_FreeChunk");
    if (!real) return;
    real(chunk);
}

int SDLCALL Mix_PlayChannel(int channel, Mix_Chunk* chunk, int loops) {
    static auto* const real = Mixer().Find<decltype(Mix_PlayChannel)>("Mix_PlayChannel");
    if (!real) return -1;
    return real(channel, chunk, loops);
}

int SDLCALL Mix_Volume(int channel, int volume) {
    static auto* const real = Mixer().Find<decltype(Mix_Volume)>("Mix_Volume");
    if (!real) return 0;
    return real(channel, volume);
}

int SDLCALL Mix_HaltChannel(int channel) {
    static auto* const real = Mixer().Find<decltype(Mix_HaltChannel)>("Mix_HaltChannel");
    if (!real) return 0;
    return real(channel);
}

void SDLCALL Mix_Pause(int channel) {
    static auto* const real = Mixer().Find<decltype(Mix_Pause)>("Mix_Pause");
    if (!real) return;
    real(channel);
}

void SDLCALL Mix_Resume(int channel) {
    static auto* const real = Mixer().Find<decltype(Mix_Resume)>("Mix_Resume");
    if (!real) return;
    real(channel);
}

int SDLCALL Mix_Playing(int channel) {
    static auto* const real = Mixer().Find<decltype(Mix_Playing)>("Mix_Playing");
    if (!real) return 0;
    return real(channel);
}

Mix_Chunk* SDLCALL Mix_GetChunk(int channel) {
    static auto* const real = Mixer().Find<decltype(Mix_GetChunk)>("Mix_GetChunk");
    if (!real) return nullptr;
    return real(channel);
}

int SDLCALL IMG_SavePNG_RW(SDL_Surface* surface, SDL_RWops* dst, int freedst) {
    static auto* const real = ImageLibrary().Find<decltype(IMG_SavePNG_RW)>("IMG_SavePNG_RW");
    if (!real) {
        if (freedst && dst) SDL_RWclose(dst);
        return -1;
    }
    return real(surface, dst, freedst);
}

int SDLCALL TTF_Init(void) {
    static auto* const real = FontLibrary().Find<decltype(TTF_Init)>("TTF_Init");
    if (!real) return -1;
    return real();
}

void SDLCALL TTF_Quit(void) {
    static auto* const real = FontLibrary().Find<decltype(TTF_Quit)>("TTF_Quit");
    if (!real) return;
    real();
}

TTF_Font* SDLCALL TTF_OpenFontRW(SDL_RWops* src, int freesrc, int ptsize) {
    static auto* const real = FontLibrary().Find<decltype(TTF_OpenFontRW)>("TTF_OpenFontRW");
    if (!real) {
        if (freesrc && src) SDL_RWclose(src);
        return nullptr;
    }
    return real(src, freesrc, ptsize);
}

void SDLCALL TTF_CloseFont(TTF_Font* font) {
    static auto* const real = FontLibrary().Find<decltype(TTF_CloseFont)>("TTF_CloseFont");
    if (!real) return;
    real(font);
}

void SDLCALL TTF_SetFontHinting(TTF_Font* font, int hinting) {
    static auto* const real =
        FontLibrary().Find<decltype(TTF_SetFontHinting)>("TTF_SetFontHinting");
    if (!real) return;
    real(font, hinting);
}

int SDLCALL TTF_FontLineSkip(const TTF_Font* font) {
    static auto* const real = FontLibrary().Find<decltype(TTF_FontLineSkip)>("TTF_FontLineSkip");
    if (!real) return 0;
    return real(font);
}

int SDLCALL TTF_GlyphIsProvided32(TTF_Font* font, Uint32 ch) {
    static auto* const real =
        FontLibrary().Find<decltype(TTF_GlyphIsProvided32)>("TTF_GlyphIsProvided32");
    if (!real) return 0;
    return real(font, ch);
}

int SDLCALL TTF_GlyphMetrics32(TTF_Font* font, Uint32 ch, int* minx, int* maxx, int* miny,
                               int* maxy, int* advance) {
    static auto* const real =
        FontLibrary().Find<decltype(TTF_GlyphMetrics32)>("TTF_GlyphMetrics32");
    if (!real) return -1;
    return real(font, ch, minx, maxx, miny, maxy, advance);
}

int TTF_GetFontKerningSizeGlyphs32(TTF_Font* font, Uint32 previous_ch, Uint32 ch) {
    static auto* const real = FontLibrary().Find<decltype(TTF_GetFontKerningSizeGlyphs32)>(
        "TTF_GetFontKerningSizeGlyphs32");
    if (!real) return 0;
    return real(font, previous_ch, ch);
}

SDL_Surface* SDLCALL TTF_RenderGlyph32_Blended(TTF_Font* font, Uint32 ch, SDL_Color fg) {
    static auto* const real =
        FontLibrary().Find<decltype(TTF_RenderGlyph32_Blended)>("TTF_RenderGlyph32_Blended");
    if (!real) return nullptr;
    return real(font, ch, fg);
}

FcConfig* FcInitLoadConfigAndFonts(void) {
    static auto* const real =
        FontConfig().Find<decltype(FcInitLoadConfigAndFonts)>("FcInitLoadConfigAndFonts");
    if (!real) return nullptr;
    return real();
}

void FcConfigDestroy(FcConfig* config) {
    static auto* const real = FontConfig().Find<decltype(FcConfigDestroy)>("FcConfigDestroy");
    if (!real) return;
    real(config);
}

FcPattern* FcNameParse(const FcChar8* name) {
    static auto* const real = FontConfig().Find<decltype(FcNameParse)>("FcNameParse");
    if (!real) return nullptr;
    return real(name);
}

void FcPatternDestroy(FcPattern* p) {
    static auto* const real = FontConfig().Find<decltype(FcPatternDestroy)>("FcPatternDestroy");
    if (!real) return;
    real(p);
}

FcBool FcConfigSubstitute(FcConfig* config, FcPattern* p, FcMatchKind kind) {
    static auto* const real = FontConfig().Find<decltype(FcConfigSubstitute)>("FcConfigSubstitute");
    if (!real) return FcFalse;
    return real(config, p, kind);
}

void FcDefaultSubstitute(FcPattern* pattern) {
    static auto* const real =
        FontConfig().Find<decltype(FcDefaultSubstitute)>("FcDefaultSubstitute");
    if (!real) return;
    real(pattern);
}

FcPattern* FcFontMatch(FcConfig* config, FcPattern* p, FcResult* result) {
    static auto* const real = FontConfig().Find<decltype(FcFontMatch)>("FcFontMatch");
    if (!real) return nullptr;
    return real(config, p, result);
}

FcResult FcPatternGetString(const FcPattern* p, const char* object, int n, FcChar8** s) {
    static auto* const real = FontConfig().Find<decltype(FcPatternGetString)>("FcPatternGetString");
    if (!real) return FcResultNoMatch;
    return real(p, object, n, s);
}

}  // extern "C"
