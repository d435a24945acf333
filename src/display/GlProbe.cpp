#include "display/GlProbe.h"

#include <cerrno>
#include <csignal>
#include <dirent.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "display/GlPresenter.h"

namespace {

constexpr const char* DEVICES = "/dev";
constexpr const char* RENDER_NODE = "renderD";   // the start of a DRI render node's name
constexpr int ANSWER_TIMEOUT_MS = 10'000;        // a driver that hangs is a refusal
constexpr std::size_t MAX_ANSWER = 1024;         // bytes: a verdict letter and a reason

// Signals the library handles by shutting itself down, which in the child
// would talk to the game's X connection; the child ends by them instead.
constexpr int FATAL_SIGNALS[] = {SIGSEGV, SIGBUS, SIGFPE,  SIGILL, SIGABRT,
                                 SIGQUIT, SIGINT, SIGTERM, SIGHUP, SIGPIPE};

// In the child: 'y' or 'n' and the reason, written to `out`.
[[noreturn]] void answer(const char* displayName, Window gameWindow, int out)
{
    for (int number : FATAL_SIGNALS)
        signal(number, SIG_DFL);
    // The game's descriptors (its X connections above all) are closed here
    // only; the pipe moves below them first.
    if (out != 3) {
        dup2(out, 3);
        out = 3;
    }
    close_range(4, ~0U, 0);
    std::string reason;
    bool accepted = false;
    Display* display = XOpenDisplay(displayName);
    if (!display) {
        reason = "the GL probe cannot reach the X server";
    } else {
        // Same depth and visual as the game's window; never mapped, gone
        // with the connection.
        const Window window = XCreateSimpleWindow(display, gameWindow, 0, 0, 1, 1, 0, 0, 0);
        // It only opens, so no window size matters.
        GlPresenter probe(display, window, 1, 1);
        accepted = probe.open(false, reason);
    }
    const std::string message = (accepted ? "y" : "n") + reason;
    ssize_t written = write(out, message.data(), message.size());
    (void)written;
    _exit(0);
}

// Reads the child's whole answer, or gives up after the timeout.
bool readAnswer(int in, std::string& message)
{
    char buffer[256];
    while (message.size() < MAX_ANSWER) {
        pollfd ready{in, POLLIN, 0};
        const int polled = poll(&ready, 1, ANSWER_TIMEOUT_MS);
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled <= 0)
            return false;
        const ssize_t got = read(in, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return true;
        message.append(buffer, static_cast<std::size_t>(got));
    }
    return true;
}

}   // namespace

bool GlProbe::accepts(Display* display, Window window, std::string& reason)
{
    if (!hardwareDevice(DEVICES)) {
        reason = "no graphics device for GL (no DRI render node or NVIDIA device)";
        return false;
    }
    int ends[2];
    if (pipe(ends) != 0) {
        reason = "the GL probe cannot start";
        return false;
    }
    // The name is read before the fork: the child must not touch the
    // game's connection at all.
    const std::string displayName = DisplayString(display);
    const pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        answer(displayName.c_str(), window, ends[1]);
    }
    close(ends[1]);
    if (child < 0) {
        close(ends[0]);
        reason = "the GL probe cannot start";
        return false;
    }
    std::string message;
    const bool answered = readAnswer(ends[0], message);
    close(ends[0]);
    if (!answered)
        kill(child, SIGKILL);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!answered || message.empty()) {
        reason = "the GL probe gave no answer";
        return false;
    }
    reason = message.substr(1);
    return message[0] == 'y';
}

bool GlProbe::hardwareDevice(const std::string& devices)
{
    if (access((devices + "/nvidia0").c_str(), F_OK) == 0)
        return true;
    DIR* dri = opendir((devices + "/dri").c_str());
    if (!dri)
        return false;
    bool found = false;
    while (const dirent* entry = readdir(dri))
        if (std::string(entry->d_name).rfind(RENDER_NODE, 0) == 0)
            found = true;
    closedir(dri);
    return found;
}
