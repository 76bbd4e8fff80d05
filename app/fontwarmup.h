#pragma once
#include <condition_variable>
#include <mutex>
#include <thread>

namespace quenlith::app {

// The font work of a start, done on a second processor while the main thread opens the
// display and makes its first checks: first the desktop's font configuration (the largest
// single piece of a start), then, once the application object exists, Qt's list of the
// installed faces. Both are shared by the whole process, so the first window finds them made.
//
// `applicationMade()` lets the second step begin; `finish()` waits for the work and must come
// before the main thread measures or draws any text. A warm-up that is never told of the
// application ends after the first step.
class FontWarmUp {
public:
    FontWarmUp();
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

    void applicationMade();
    void finish();

private:
    void run();
    void decide(bool listFaces);

    std::mutex mutex_;
    std::condition_variable decided_;
    bool hasDecision_ = false;
    bool listFaces_ = false;
    std::thread worker_;
};

}  // namespace quenlith::app
