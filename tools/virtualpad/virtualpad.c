/* A test-only virtual game pad for trying the window build under Xvfb without a real pad. Preloaded
 * into the game (LD_PRELOAD), it waits for the game to start SDL's game-controller subsystem, attaches
 * one virtual pad with the standard buttons and axes, and then reads commands from the FIFO named by
 * MORVANE_VIRTUAL_PAD, one a line:  button NAME 0|1  ·  axis NAME VALUE (-32768..32767)  ·  detach.
 * Names are SDL's game-controller names (a, b, start, dpup, leftx, lefty...). Not part of the game. */
#include <SDL2/SDL.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static void* Run(void* unused) {
    (void)unused;
    const char* fifo = getenv("MORVANE_VIRTUAL_PAD");
    while (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) usleep(20000);
    usleep(500000);
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Morvane virtual pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index < 0) {
        fprintf(stderr, "virtualpad: cannot attach: %s\n", SDL_GetError());
        return NULL;
    }
    SDL_Joystick* pad = SDL_JoystickOpen(index);
    fprintf(stderr, "virtualpad: attached as device %d\n", index);
    /* Each writer that closes the FIFO ends one stream of commands; the next writer opens another. */
    char line[128];
    for (FILE* in = fopen(fifo, "r"); in != NULL; fclose(in), in = fopen(fifo, "r")) {
        while (fgets(line, sizeof line, in) != NULL) {
            char verb[16], name[32];
            int value = 0;
            if (sscanf(line, "%15s %31s %d", verb, name, &value) < 1) continue;
            if (strcmp(verb, "button") == 0) {
                SDL_JoystickSetVirtualButton(pad, SDL_GameControllerGetButtonFromString(name), (Uint8)value);
            } else if (strcmp(verb, "axis") == 0) {
                SDL_JoystickSetVirtualAxis(pad, SDL_GameControllerGetAxisFromString(name), (Sint16)value);
            } else if (strcmp(verb, "detach") == 0) {
                SDL_JoystickDetachVirtual(index);
                fclose(in);
                return NULL;
            }
        }
    }
    return NULL;
}

__attribute__((constructor)) static void Start(void) {
    if (getenv("MORVANE_VIRTUAL_PAD") == NULL) return;
    pthread_t thread;
    pthread_create(&thread, NULL, Run, NULL);
    pthread_detach(thread);
}
