// The floor the app's start is measured against: a bare SDL2 + SDL2_ttf + SDL2_image program
// that loads the title's main picture, lays one line of the title's text over it and draws one
// frame, then exits. Nothing of the app is linked. Headless it draws with SDL's software
// renderer into a surface, as the app does headless; in a window it takes the renderer SDL
// gives a plain program.
//
// Usage: floor [--headless] --assets DIR [--font FILE]
// Prints "floor: frame drawn" on stderr once the frame is drawn (headless) or presented.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr int Width = 640;
constexpr int Height = 1136;

int Fail(const char* what) {
    std::fprintf(stderr, "floor: %s: %s\n", what, SDL_GetError());
    return 1;
}

struct Options {
    bool headless = false;
    std::string assets = "assets";
    std::string font = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
};

Options Parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--headless") == 0) {
            options.headless = true;
        } else if (std::strcmp(argv[i], "--assets") == 0 && i + 1 < argc) {
            options.assets = argv[++i];
        } else if (std::strcmp(argv[i], "--font") == 0 && i + 1 < argc) {
            options.font = argv[++i];
        }
    }
    return options;
}

// The picture and the line of text, drawn once.
int DrawFrame(SDL_Renderer* renderer, const Options& options) {
    SDL_Surface* picture = IMG_Load((options.assets + "/Images/Title/title_illust.png").c_str());
    if (!picture) {
        return Fail("cannot load the picture");
    }
    SDL_Texture* art = SDL_CreateTextureFromSurface(renderer, picture);
    SDL_Rect artRect{40, 136 + 290, picture->w, picture->h};
    SDL_FreeSurface(picture);
    TTF_Font* font = TTF_OpenFont(options.font.c_str(), 26);
    if (!font) {
        return Fail("cannot open the font");
    }
    SDL_Surface* line =
        TTF_RenderUTF8_Blended(font, "23の質問で、あなたに似た動物がわかる！", {42, 52, 88, 255});
    SDL_Texture* text = line ? SDL_CreateTextureFromSurface(renderer, line) : nullptr;
    SDL_Rect textRect{(Width - (line ? line->w : 0)) / 2, 766, line ? line->w : 0, line ? line->h : 0};
    if (line) {
        SDL_FreeSurface(line);
    }
    SDL_SetRenderDrawColor(renderer, 255, 248, 236, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, art, nullptr, &artRect);
    SDL_RenderCopy(renderer, text, nullptr, &textRect);
    SDL_RenderFlush(renderer);
    SDL_DestroyTexture(text);
    SDL_DestroyTexture(art);
    TTF_CloseFont(font);
    return 0;
}

int Headless(const Options& options) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    if (!renderer) {
        return Fail("cannot create the offscreen renderer");
    }
    int status = DrawFrame(renderer, options);
    if (status == 0) {
        std::fprintf(stderr, "floor: frame drawn\n");
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
    return status;
}

int Windowed(const Options& options) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        return Fail("cannot open the display");
    }
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 450, 800,
                                          SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (!renderer) {
        return Fail("cannot create the window");
    }
    SDL_RenderSetLogicalSize(renderer, Width, Height);
    int status = DrawFrame(renderer, options);
    if (status == 0) {
        SDL_RenderPresent(renderer);
        SDL_RendererInfo info;
        std::fprintf(stderr, "floor: frame drawn (renderer %s)\n",
                     SDL_GetRendererInfo(renderer, &info) == 0 ? info.name : "unknown");
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return status;
}

} // namespace

int main(int argc, char** argv) {
    Options options = Parse(argc, argv);
    TTF_Init();
    int status = options.headless ? Headless(options) : Windowed(options);
    TTF_Quit();
    return status;
}
