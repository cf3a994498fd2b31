/*
 * Leaves a small report file behind from inside the handler of a fatal signal. Arming copies the
 * path and header into static buffers and installs the handler, keeping the previous ones, which
 * disarming puts back. When a signal arrives, the handler reads these buffers, writes its lines
 * through writeAll and writeLine and raises the signal again. No heap memory is used on that path,
 * because a damaged heap may be what raised the signal.
 */
#include "platform/fatalsignal.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <unistd.h>

namespace qrv {

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr int kSignalCount = sizeof kSignals / sizeof kSignals[0];

// Everything the handler reads is prepared here beforehand.
char gPath[4096];
char gHeader[1024];
std::size_t gHeaderLength = 0;
struct sigaction gPrevious[kSignalCount];
bool gArmed = false;
// A stack of its own, so that a stack overflow can still be reported.
alignas(16) char gAltStack[1 << 16];
// sig_atomic_t is the type a handler can read and write without being caught halfway by another
// signal.
volatile sig_atomic_t gReporting = 0;

// Repeats after a partial write or an interruption. Any other failure ends it silently, as the
// handler has nobody to tell.
void writeAll(int fd, const char* data, std::size_t length)
{
    while (length > 0) {
        const ssize_t n = ::write(fd, data, length);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        data += n;
        length -= static_cast<std::size_t>(n);
    }
}

// Decimal digits of `value` into `out` (at least 21 bytes); the length.
std::size_t formatNumber(long long value, char* out)
{
    char digits[24];
    std::size_t n = 0;
    const bool negative = value < 0;
    // Negating in unsigned arithmetic also covers the smallest long long, whose magnitude does not
    // fit the signed type.
    unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(value)
                                            : static_cast<unsigned long long>(value);
    // Digits come out lowest first and are copied back in reverse: -15 collects 5, then 1, and
    // gives "-15" with length 3. The test comes last so that zero still gets one digit.
    do {
        digits[n++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude > 0);
    std::size_t length = 0;
    if (negative)
        out[length++] = '-';
    while (n > 0)
        out[length++] = digits[--n];
    return length;
}

void writeLine(int fd, const char* label, long long value)
{
    char number[24];
    writeAll(fd, label, std::strlen(label));
    writeAll(fd, number, formatNumber(value, number));
    writeAll(fd, "\n", 1);
}

extern "C" void onFatalSignal(int signal)
{
    // A second fault while reporting only ends the process.
    if (!gReporting) {
        gReporting = 1;
        const int fd = ::open(gPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd >= 0) {
            writeAll(fd, gHeader, gHeaderLength);
            writeLine(fd, "signal: ", signal);
            timespec now{};
            ::clock_gettime(CLOCK_REALTIME, &now);
            writeLine(fd, "time: ", static_cast<long long>(now.tv_sec));
            ::close(fd);
        }
    }
    // The handler was reset on entry: the signal, raised again, takes its
    // default course once this handler returns.
    ::raise(signal);
}

}  // namespace

bool armFatalSignalReport(const std::string& reportPath, const std::string& header)
{
    if (reportPath.empty() || reportPath.size() >= sizeof gPath || header.size() >= sizeof gHeader)
        return false;
    // Restoring first keeps onFatalSignal itself out of gPrevious when arming twice.
    disarmFatalSignalReport();
    std::memcpy(gPath, reportPath.c_str(), reportPath.size() + 1);
    std::memcpy(gHeader, header.data(), header.size());
    gHeaderLength = header.size();
    gReporting = 0;

    stack_t stack{};
    stack.ss_sp = gAltStack;
    stack.ss_size = sizeof gAltStack;
    ::sigaltstack(&stack, nullptr);

    struct sigaction action {};
    action.sa_handler = onFatalSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESETHAND restores the default action before the handler runs, which the final raise
    // relies on; SA_ONSTACK selects the stack set above.
    action.sa_flags = SA_RESETHAND | SA_ONSTACK;
    for (int i = 0; i < kSignalCount; ++i)
        ::sigaction(kSignals[i], &action, &gPrevious[i]);
    gArmed = true;
    return true;
}

void disarmFatalSignalReport()
{
    if (!gArmed)
        return;
    for (int i = 0; i < kSignalCount; ++i)
        ::sigaction(kSignals[i], &gPrevious[i], nullptr);
    gArmed = false;
}

}  // namespace qrv
