// The anchor for start-up, in a window and headless alike: the least an SDL2
// program does before its first frame is on the screen, an empty window
// cleared and presented once.
// With --rss it prints its peak resident memory in kilobytes before leaving.
#include <SDL.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    bool rss = argc > 1 && !std::strcmp(argv[1], "--rss");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return std::fprintf(stderr, "anchor-window: %s\n", SDL_GetError()), 1;
    SDL_Window* w = SDL_CreateWindow("anchor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1080, 1920, 0);
    SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (w && !r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
    if (!r) return std::fprintf(stderr, "anchor-window: %s\n", SDL_GetError()), 1;
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
    if (rss) {
        rusage u{};
        getrusage(RUSAGE_SELF, &u);
        std::printf("peak_rss_kb %ld\n", u.ru_maxrss);
    }
    std::fflush(stdout);
    // Measured up to the first frame: what tearing down costs is not start-up.
    _exit(0);
}
