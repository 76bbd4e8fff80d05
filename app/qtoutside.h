#pragma once
#include "oracle/random.h"
#include "seam/outside.h"

#include <QElapsedTimer>

namespace quenlith::app {

// The real world: Qt's clock, message boxes, desktop services and settings folders.
class QtOutside final : public Outside {
public:
    QtOutside();

    QDateTime localNow() override;
    qint64 elapsedMs() override;
    double nextRandom() override;
    void seedRandom() override;
    MessageAnswer showMessage(const MessageRequest& request) override;
    BrowserStart openInBrowser(const QString& address) override;
    void endProcess() override;
    void endProcessBySignal(int signalNumber) override;
    QString settingsFolder() override;
    QString programName() override;

private:
    QElapsedTimer monotonic_;
    oracle::UniformRandom random_;
};

}  // namespace quenlith::app
