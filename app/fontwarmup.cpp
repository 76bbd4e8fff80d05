#include "app/fontwarmup.h"

#include <QFontDatabase>
#include <QStringList>

#include <fontconfig/fontconfig.h>

#include <csignal>
#include <system_error>

namespace quenlith::app {

FontWarmUp::FontWarmUp() {
    // The worker takes no signal: the ending signals' handlers belong to the main thread.
    sigset_t all;
    sigset_t previous;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &previous);
    try {
        worker_ = std::thread(&FontWarmUp::run, this);
    } catch (const std::system_error&) {
        // No second thread to be had: Qt does the same work when text is first needed.
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

FontWarmUp::~FontWarmUp() { finish(); }

void FontWarmUp::applicationMade() { decide(true); }

void FontWarmUp::finish() {
    decide(false);
    if (worker_.joinable()) worker_.join();
}

void FontWarmUp::decide(bool listFaces) {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (hasDecision_) return;
        hasDecision_ = true;
        listFaces_ = listFaces;
    }
    decided_.notify_one();
}

void FontWarmUp::run() {
    // Fontconfig makes its configuration once per process, safely against other threads.
    FcInit();
    std::unique_lock<std::mutex> lock(mutex_);
    decided_.wait(lock, [this] { return hasDecision_; });
    const bool listFaces = listFaces_;
    lock.unlock();
    // Qt's font database may be filled from any thread once the application exists; the main
    // thread waits for it in finish() before it asks for a face.
    if (listFaces) QFontDatabase::families();
}

}  // namespace quenlith::app
