// The floor the game's window is measured against: a bare SDL window of the game's size and renderer, the
// game's Chinese face found through fontconfig and opened, one line of Chinese drawn and one frame presented.
// It prints "ready" once that frame is shown, then waits for a line on standard input (so its memory can be read)
// and quits.
#include <cstdio>
#include <iostream>
#include <string>

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

namespace {

// The file of the best face for Traditional Chinese, as the game asks fontconfig for it.
std::string ChineseFace(int& index) {
    FcPattern* pattern = FcPatternCreate();
    FcLangSet* languages = FcLangSetCreate();
    FcLangSetAdd(languages, reinterpret_cast<const FcChar8*>("zh-tw"));
    FcPatternAddLangSet(pattern, FC_LANG, languages);
    FcLangSetDestroy(languages);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    std::string file;
    if (match != nullptr) {
        FcChar8* path = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) file = reinterpret_cast<char*>(path);
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        FcPatternDestroy(match);
    }
    return file;
}

}  // namespace

int main(int, char**) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    int index = 0;
    const std::string file = ChineseFace(index);
    TTF_Font* font = TTF_OpenFontIndex(file.c_str(), 48, index);
    if (renderer == nullptr || font == nullptr) {
        std::fprintf(stderr, "floor: cannot open a window or the face '%s'\n", file.c_str());
        return 1;
    }
    SDL_Surface* line = TTF_RenderUTF8_Blended(font, "開始遊戲，訂閱我的頻道", SDL_Color{40, 40, 40, 255});
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, line);
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
    SDL_RenderClear(renderer);
    SDL_Rect box{20, 400, line->w, line->h};
    SDL_RenderCopy(renderer, texture, nullptr, &box);
    SDL_RenderPresent(renderer);
    std::cout << "ready" << std::endl;
    std::string answer;
    std::getline(std::cin, answer);
    SDL_DestroyTexture(texture);
    SDL_FreeSurface(line);
    TTF_CloseFont(font);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    TTF_Quit();
    SDL_Quit();
    return 0;
}
