#include "app/startlimits.h"

#include <pthread.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>

namespace quenlith::app {
namespace {

// Measured on a start that goes on to a reading, with room to spare: the main thread, the
// display's event reader, the session bus and the font warm-up run at once; the process
// peaks at about 13 descriptors and starts with less than 130 MiB of address space.
constexpr int kThreadsAtOnce = 4;
constexpr rlim_t kFilesNeeded = 16;
constexpr rlim_t kAddressSpaceMiB = 256;

void* nothing(void*) { return nullptr; }

// The threads the start runs beside the main one, all at once, each started and ended again.
bool threadsCanStart() {
    pthread_t threads[kThreadsAtOnce - 1];
    int started = 0;
    while (started < kThreadsAtOnce - 1 && ::pthread_create(&threads[started], nullptr, nothing, nullptr) == 0) ++started;
    for (int i = 0; i < started; ++i) ::pthread_join(threads[i], nullptr);
    return started == kThreadsAtOnce - 1;
}

std::string line(const char* format, unsigned long long limit, unsigned long long needed) {
    char text[200];
    std::snprintf(text, sizeof text, format, limit, needed);
    return text;
}

}  // namespace

std::string startLimitsLine() {
    struct rlimit files {};
    if (::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < kFilesNeeded) {
        files.rlim_cur = std::min(files.rlim_max, kFilesNeeded);
        ::setrlimit(RLIMIT_NOFILE, &files);
        if (files.rlim_cur < kFilesNeeded)
            return line("quenlith: the limit on open files is %llu; the program needs %llu", files.rlim_cur, kFilesNeeded);
    }
    struct rlimit space {};
    if (::getrlimit(RLIMIT_AS, &space) == 0 && space.rlim_cur != RLIM_INFINITY && space.rlim_cur < kAddressSpaceMiB << 20)
        return line("quenlith: the limit on address space is %llu MiB; the program needs %llu MiB", space.rlim_cur >> 20,
                    kAddressSpaceMiB);
    if (!threadsCanStart()) {
        struct rlimit processes {};
        ::getrlimit(RLIMIT_NPROC, &processes);
        return line("quenlith: no thread could be started (the limit on processes is %llu); the program needs %llu at once",
                    processes.rlim_cur, kThreadsAtOnce);
    }
    return {};
}

}  // namespace quenlith::app
