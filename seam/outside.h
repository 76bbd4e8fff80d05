#pragma once
// The seam: the one door through which Quenlith reaches the world around it.
//
// Offers `Outside`, the interface for everything the program cannot decide by itself:
// the clock, the shared random generator, message boxes, the web browser, ending the
// process and where settings live. The program installs a Qt-backed one at start-up;
// tests install recorders with scripted values. Needs Qt Core only.
#include <QDateTime>
#include <QString>

class QObject;

namespace quenlith {

struct MessageRequest {
    enum class Icon { Information, Error };
    enum class Buttons { Ok, YesNo };

    QString title;
    QString text;
    Icon icon = Icon::Information;
    Buttons buttons = Buttons::Ok;
    // The window the box belongs to: it opens above that window, even one that stays on top
    // of all others and is not the active one. None: the window the user is in.
    QObject* owner = nullptr;
    // The box stays on top of every window, another program's too: a refusal meant for a user
    // who is looking at a window that stays on top of all others (the running copy's closing
    // screen), which an ordinary window would open under.
    bool aboveAll = false;
    // The text can be selected and copied (an address the user may want to open himself).
    bool selectableText = false;
    // Longer text the box keeps behind its "Show Details..." button; none when empty.
    QString details = {};
};

enum class MessageAnswer { Ok, Yes, No };

// What came of handing an address to the browser.
enum class BrowserStart {
    Started,     // a browser or launcher was started (one that then fails is not seen)
    NoBrowser,   // none was found, or it would not start
    OutOfFiles,  // it would not start because the program has as many files open as it may
};

class Outside {
public:
    virtual ~Outside() = default;

    // The local date and time of day.
    virtual QDateTime localNow() = 0;
    // Milliseconds on a monotonic clock; only differences mean anything.
    virtual qint64 elapsedMs() = 0;

    // The process's one uniform generator: the next value r, 0 <= r < 1.
    virtual double nextRandom() = 0;
    // Seeds that generator again from the time of day.
    virtual void seedRandom() = 0;

    // Shows a modal message box and returns the user's answer. Yes is the default of Yes/No.
    virtual MessageAnswer showMessage(const MessageRequest& request) = 0;

    // Hands a complete web address to the default browser.
    virtual BrowserStart openInBrowser(const QString& address) = 0;

    // Ends the process at once with the normal exit status. Does not return in production.
    virtual void endProcess() = 0;
    // Ends the process at once as if that signal had not been caught: its parent sees it
    // ended by the signal. Does not return in production.
    virtual void endProcessBySignal(int signalNumber) = 0;

    // The folder that holds this user's settings of this program.
    virtual QString settingsFolder() = 0;

    // The running executable's file name without its extension: the name its settings go by.
    virtual QString programName() = 0;
};

// The installed Outside. Installing one is the first thing the program and every test does.
Outside& outside();
void installOutside(Outside* implementation);

// Installs an Outside for one scope and puts the previous one back afterwards.
class ScopedOutside {
public:
    explicit ScopedOutside(Outside& implementation);
    ~ScopedOutside();
    ScopedOutside(const ScopedOutside&) = delete;
    ScopedOutside& operator=(const ScopedOutside&) = delete;

private:
    Outside* previous_;
};

}  // namespace quenlith
