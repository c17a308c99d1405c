// The idle anchor: the least a window can do at the game's frame rate. It opens
// a window of the game's size with the same renderer, then presents one
// full-window texture 30 times a second until it is stopped (SIGINT, SIGTERM
// or the close button). tools/idle-cost compares the game's still battle
// screen against its CPU time.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int, char**) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "idle-anchor: no display: %s\n", SDL_GetError());
        return 1;
    }
    // The game's window: nine tenths of the usable height, 9 by 16.
    SDL_Rect usable{0, 0, 1080, 1920};
    SDL_GetDisplayUsableBounds(0, &usable);
    int h = std::max(480, usable.h * 9 / 10), w = h * 9 / 16;
    SDL_Window* window = SDL_CreateWindow("idle anchor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) return 1;
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!r) return 1;
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(r, &ow, &oh);
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, ow, oh);
    std::vector<Uint32> pixels(static_cast<size_t>(ow) * static_cast<size_t>(oh));
    for (int y = 0; y < oh; ++y)
        for (int x = 0; x < ow; ++x)
            pixels[static_cast<size_t>(y) * static_cast<size_t>(ow) + static_cast<size_t>(x)] =
                0xff000000u | static_cast<Uint32>((x * 255 / ow) << 16) | static_cast<Uint32>((y * 255 / oh) << 8) | 0x60u;
    SDL_UpdateTexture(t, nullptr, pixels.data(), ow * 4);

    const Uint64 freq = SDL_GetPerformanceFrequency();
    const double frameMs = 1000.0 / 30;
    double next = 0;
    auto now = [&] { return static_cast<double>(SDL_GetPerformanceCounter()) * 1000.0 / static_cast<double>(freq); };
    next = now();
    for (bool quit = false; !quit;) {
        double left = next - now();
        SDL_Event e;
        if (left > 0 && SDL_WaitEventTimeout(&e, std::max(1, static_cast<int>(left)))) {
            if (e.type == SDL_QUIT) quit = true;
            continue;
        }
        if (left > 0) continue;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) quit = true;
        next += frameMs;
        SDL_RenderClear(r);
        SDL_RenderCopy(r, t, nullptr, nullptr);
        SDL_RenderPresent(r);
    }
    SDL_DestroyTexture(t);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
