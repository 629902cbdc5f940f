// Starts a program under an X server and watches it from outside: the time
// from exec to its window mapped and to its first frame on screen, its peak
// resident memory with the window up, and the CPU time and wake-ups it uses
// while idle. The program under test carries nothing for this.
//
//   startup_watch --probe X,Y,RRGGBB [--probe X,Y,RRGGBB ...] [--settle-ms N]
//                 [--click X,Y] [--idle-seconds S] -- program [arguments]
//
// The first frame is the first damage to the mapped window after which every
// probe pixel (window coordinates) shows its colour, so a background cleared
// at map time does not count. Several probes pin a frame of a program whose
// every colour also appears before its content is drawn. Prints key=value
// lines on stdout.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto GIVE_UP = std::chrono::seconds(20);

struct Probe {
    int x = 0, y = 0;
    unsigned long colour = 0;
};

struct Options {
    std::vector<Probe> probes;
    int settleMs = 500;
    bool click = false;
    int clickX = 0, clickY = 0;
    int idleSeconds = 0;
    std::vector<char*> command;
};

[[noreturn]] void die(const std::string& message) {
    std::fprintf(stderr, "startup_watch: %s\n", message.c_str());
    std::exit(2);
}

Options parse(int argc, char** argv) {
    Options options;
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        const std::string option = argv[i];
        if (i + 1 >= argc) die("missing value for " + option);
        const char* value = argv[++i];
        if (option == "--probe") {
            Probe probe;
            if (std::sscanf(value, "%d,%d,%lx", &probe.x, &probe.y, &probe.colour) != 3) die("bad --probe");
            options.probes.push_back(probe);
        } else if (option == "--settle-ms") {
            options.settleMs = std::atoi(value);
        } else if (option == "--click") {
            if (std::sscanf(value, "%d,%d", &options.clickX, &options.clickY) != 2) die("bad --click");
            options.click = true;
        } else if (option == "--idle-seconds") {
            options.idleSeconds = std::atoi(value);
        } else {
            die("unknown option " + option);
        }
    }
    for (++i; i < argc; ++i) options.command.push_back(argv[i]);
    if (options.command.empty() || options.probes.empty()) die("usage: startup_watch --probe X,Y,RRGGBB [...] -- program");
    options.command.push_back(nullptr);
    return options;
}

double msSince(Clock::time_point start, Clock::time_point at) {
    return std::chrono::duration<double, std::milli>(at - start).count();
}

// A line "Key:   value kB" of /proc/PID/status, or -1.
long statusField(pid_t pid, const std::string& task, const char* key) {
    std::ifstream status("/proc/" + std::to_string(pid) + task + "/status");
    std::string line;
    const std::size_t length = std::strlen(key);
    while (std::getline(status, line)) {
        if (line.compare(0, length, key) == 0 && line.size() > length && line[length] == ':') {
            return std::atol(line.c_str() + length + 1);
        }
    }
    return -1;
}

// CPU time in nanoseconds and wake-ups (context switches) of every thread.
struct Usage {
    long long cpuNs = 0;
    long long switches = 0;
};

Usage usageOf(pid_t pid) {
    Usage usage;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = opendir(tasks.c_str());
    if (dir == nullptr) return usage;
    while (dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.') continue;
        std::ifstream schedstat(tasks + "/" + entry->d_name + "/schedstat");
        long long onCpu = 0;
        if (schedstat >> onCpu) usage.cpuNs += onCpu;
        const std::string task = std::string("/task/") + entry->d_name;
        usage.switches += statusField(pid, task, "voluntary_ctxt_switches");
        usage.switches += statusField(pid, task, "nonvoluntary_ctxt_switches");
    }
    closedir(dir);
    return usage;
}

unsigned long pixelAt(Display* display, Window window, int x, int y) {
    XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) return ~0ul;
    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFFul;
    XDestroyImage(image);
    return pixel;
}

bool showsProbes(Display* display, Window window, const std::vector<Probe>& probes) {
    for (const Probe& probe : probes) {
        if (pixelAt(display, window, probe.x, probe.y) != probe.colour) return false;
    }
    return true;
}

// A program's windows come and go while they are watched: damage asked of an
// input-only window, or of one already destroyed, and a pixel read from a
// window not yet on screen are refused by the server. None of that is a fault.
int ignoreRefusal(Display*, XErrorEvent* error) {
    if (error->error_code == BadMatch || error->error_code == BadWindow || error->error_code == BadDrawable) return 0;
    std::fprintf(stderr, "startup_watch: X error %d\n", error->error_code);
    std::exit(2);
}

// Waits for the next event for at most until `deadline`; false on time-out.
bool nextEvent(Display* display, XEvent& event, Clock::time_point deadline) {
    while (XPending(display) == 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return false;
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        poll(&fd, 1, static_cast<int>(left));
    }
    XNextEvent(display, &event);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = parse(argc, argv);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) die("cannot open the display");
    XSetErrorHandler(ignoreRefusal);
    int damageEvent = 0, damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError)) die("the X server has no DAMAGE extension");
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid < 0) die("fork failed");
    if (pid == 0) {
        if (std::getenv("STARTUP_WATCH_VERBOSE") == nullptr) {
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
        }
        execvp(options.command[0], options.command.data());
        _exit(127);
    }

    // Every top-level window the program creates is watched for damage
    // from its creation, before it can map and paint.
    Window shown = None;
    Clock::time_point mappedAt{}, paintedAt{};
    const auto deadline = start + GIVE_UP;
    while (paintedAt == Clock::time_point{}) {
        XEvent event;
        if (!nextEvent(display, event, deadline)) {
            kill(pid, SIGKILL);
            die("no window painted within 20 s");
        }
        const Clock::time_point now = Clock::now();
        if (event.type == CreateNotify && event.xcreatewindow.parent == root && !event.xcreatewindow.override_redirect) {
            XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty);
        } else if (event.type == MapNotify && shown == None && !event.xmap.override_redirect) {
            shown = event.xmap.window;
            mappedAt = now;
            if (showsProbes(display, shown, options.probes)) paintedAt = Clock::now();
        } else if (event.type == damageEvent + XDamageNotify) {
            const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
            XDamageSubtract(display, damage.damage, None, None);
            if (damage.drawable == shown && showsProbes(display, shown, options.probes)) {
                paintedAt = now;
            }
        }
    }
    std::printf("map_ms=%.2f\nfirst_frame_ms=%.2f\n", msSince(start, mappedAt), msSince(start, paintedAt));

    std::this_thread::sleep_for(std::chrono::milliseconds(options.settleMs));
    std::printf("vm_hwm_kb=%ld\nvm_rss_kb=%ld\n", statusField(pid, "", "VmHWM"), statusField(pid, "", "VmRSS"));

    if (options.click) {
        int x = 0, y = 0;
        Window child;
        XTranslateCoordinates(display, shown, root, options.clickX, options.clickY, &x, &y, &child);
        XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
        XTestFakeButtonEvent(display, 1, True, CurrentTime);
        XTestFakeButtonEvent(display, 1, False, CurrentTime);
        XSync(display, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(options.settleMs));
    }
    if (options.idleSeconds > 0) {
        const Usage before = usageOf(pid);
        std::this_thread::sleep_for(std::chrono::seconds(options.idleSeconds));
        const Usage after = usageOf(pid);
        std::printf("idle_cpu_ms=%.3f\nidle_wakeups=%lld\n", (after.cpuNs - before.cpuNs) / 1e6,
                    after.switches - before.switches);
    }

    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    XCloseDisplay(display);
    return 0;
}
