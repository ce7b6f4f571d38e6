// Preloaded into a program by bench/startup.sh: once the program's libraries are loaded, and at the
// first buffer swap, it prints how long ago the script launched the program (TIDY_LAUNCH_NS, the
// realtime clock in nanoseconds); at the swap it ends the process at once, so what is measured is
// start-up to the first shown frame and nothing after it.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

static double SinceLaunchMs(void) {
  struct timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  const char* launch = getenv("TIDY_LAUNCH_NS");
  const long long ns = (long long)now.tv_sec * 1000000000LL + now.tv_nsec;
  return launch ? (double)(ns - atoll(launch)) / 1e6 : -1.0;
}

// A preloaded library's initialiser runs once every library is loaded and relocated, before the
// program's own.
__attribute__((constructor)) static void Loaded(void) { fprintf(stderr, "libraries loaded: %.1f ms\n", SinceLaunchMs()); }

void SDL_GL_SwapWindow(void* window) {
  void (*swap)(void*) = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
  if (swap) swap(window);
  fprintf(stderr, "first frame: %.1f ms\n", SinceLaunchMs());
  fflush(stderr);
  _exit(0);
}
