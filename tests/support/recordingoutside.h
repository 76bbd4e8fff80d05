#pragma once
// A scripted world for tests: a clock that moves only when told, random values from a
// list, message boxes answered from a queue, and every opened address recorded.
#include "seam/outside.h"

#include <QList>
#include <QStringList>

#include <deque>
#include <functional>

namespace quenlith::testing {

class RecordingOutside final : public Outside {
public:
    RecordingOutside();
    ~RecordingOutside() override;

    // --- script ---
    void queueRandom(std::initializer_list<double> values);
    // Each reading of the monotonic clock moves it on by this much afterwards.
    void setClockStep(qint64 ms) { clockStep_ = ms; }
    void advanceClock(qint64 ms) { elapsed_ += ms; }
    void setLocalNow(const QDateTime& now) { now_ = now; }
    void expectMessage(const QString& text, MessageAnswer answer);
    // What openInBrowser reports, after it records the address.
    BrowserStart browserStart = BrowserStart::Started;

    // --- record ---
    QStringList openedAddresses;
    QList<MessageRequest> shownMessages;
    int seedCount = 0;
    int endCount = 0;
    int randomsTaken = 0;
    // Everything that reached the world, in order: "seed", "random", "message: TEXT",
    // "open: ADDRESS", "end", "end by signal N".
    QStringList journal;
    // Problems the script did not foresee: an unexpected box, a random value nobody queued.
    QStringList surprises;
    // What went against the script, surprises and unused values alike; empty when all went to plan.
    QString problems() const;

    // --- Outside ---
    QDateTime localNow() override { return now_; }
    qint64 elapsedMs() override;
    double nextRandom() override;
    void seedRandom() override;
    MessageAnswer showMessage(const MessageRequest& request) override;
    BrowserStart openInBrowser(const QString& address) override;
    void endProcess() override;
    void endProcessBySignal(int signalNumber) override;
    QString settingsFolder() override { return settingsFolder_; }
    QString programName() override { return programName_; }

    // --- settings and hooks ---
    void setSettingsFolder(const QString& folder) { settingsFolder_ = folder; }
    void setProgramName(const QString& name) { programName_ = name; }
    // Run while a box is up, before its answer is given, and as an address is handed over.
    std::function<void(const MessageRequest&)> whileAsking;
    std::function<void(const QString& address)> whenOpening;

private:
    std::deque<double> randoms_;
    std::deque<std::pair<QString, MessageAnswer>> expectedMessages_;
    QDateTime now_;
    qint64 elapsed_ = 0;
    qint64 clockStep_ = 0;
    QString settingsFolder_;
    QString programName_ = QStringLiteral("quenlith");
    ScopedOutside installed_;
};

}  // namespace quenlith::testing
