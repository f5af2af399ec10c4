// The floor under the game's start-up: a program linked with the game's libraries that only
// starts SDL, SDL_image, SDL_ttf and SDL_mixer and quits. BM_BareStart times it beside
// BM_HeadlessStartToFirstFrame, so the game's own start is their difference.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

int main(int, char**) {
  if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) return 1;
  IMG_Init(IMG_INIT_PNG);
  if (TTF_Init() != 0) return 1;
  Mix_Init(MIX_INIT_OGG);
  Mix_Quit();
  TTF_Quit();
  IMG_Quit();
  SDL_Quit();
  return 0;
}
