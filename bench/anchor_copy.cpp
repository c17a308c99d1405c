// The anchor for the cost of a frame: a window of the game's size that is
// cleared, gets one full-screen texture copied onto it and is presented, as
// often as asked. The renderer is SDL's default unless SDL_RENDER_DRIVER names
// another, exactly as for the game.
#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
    int frames = argc > 1 ? std::atoi(argv[1]) : 0;
    const int w = 1080, h = 1920;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return std::fprintf(stderr, "anchor-copy: %s\n", SDL_GetError()), 1;
    SDL_Window* win = SDL_CreateWindow("anchor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, 0);
    SDL_Renderer* r = win ? SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (win && !r) r = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
    if (!r) return std::fprintf(stderr, "anchor-copy: %s\n", SDL_GetError()), 1;
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(r, &ow, &oh);
    // A picture with some variety in it, so no path can skip the pixels.
    std::vector<Uint32> px(static_cast<size_t>(ow) * static_cast<size_t>(oh));
    for (int y = 0; y < oh; ++y)
        for (int x = 0; x < ow; ++x) px[static_cast<size_t>(y) * static_cast<size_t>(ow) + static_cast<size_t>(x)] = 0xff000000u | Uint32(x * 7) << 16 | Uint32(y * 3) << 8 | Uint32(x ^ y);
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, ow, oh);
    if (!t) return std::fprintf(stderr, "anchor-copy: %s\n", SDL_GetError()), 1;
    SDL_UpdateTexture(t, nullptr, px.data(), ow * 4);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
    for (int i = 0; i < frames; ++i) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        SDL_RenderClear(r);
        SDL_RenderCopy(r, t, nullptr, nullptr);
        SDL_RenderPresent(r);
    }
    std::fflush(stdout);
    _exit(0);
}
