// Times a program from its start to the moment its first top-level window is mapped on the X display: the
// watcher asks the server for the root window's structure events, starts the program, waits for a
// MapNotify of a child of the root, prints the seconds since the start and ends the program. No window
// manager is needed (under Xvfb a top-level window is a child of the root).
//
// Usage: startup_map_watcher SECONDS_LIMIT PROGRAM [ARGUMENT...]     (DISPLAY names the server)
// Prints the seconds as a decimal number; exit status 1 when no window was mapped within the limit.

#include <X11/Xlib.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s SECONDS_LIMIT PROGRAM [ARGUMENT...]\n", argv[0]);
        return 2;
    }
    const double limit = std::atof(argv[1]);
    // A server started just before may not accept connections yet: up to five seconds are given to it.
    Display* display = XOpenDisplay(nullptr);
    for (int attempt = 0; display == nullptr && attempt < 50; ++attempt) {
        usleep(100 * 1000);
        display = XOpenDisplay(nullptr);
    }
    if (display == nullptr) {
        std::fprintf(stderr, "%s: cannot open the display\n", argv[0]);
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[2], argv + 2);
        std::perror(argv[2]);
        _exit(127);
    }
    bool mapped = false;
    double seconds = 0;
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    while (!mapped) {
        while (!mapped && XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && event.xmap.event == root) {
                seconds = std::chrono::duration<double>(Clock::now() - start).count();
                mapped = true;
            }
        }
        const double spent = std::chrono::duration<double>(Clock::now() - start).count();
        if (mapped || spent > limit) {
            break;
        }
        poll(&connection, 1, 50);
    }
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    XCloseDisplay(display);
    if (!mapped) {
        std::fprintf(stderr, "%s: no window mapped within %.1f s\n", argv[0], limit);
        return 1;
    }
    std::printf("%.6f\n", seconds);
    return 0;
}
