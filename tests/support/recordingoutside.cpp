#include "recordingoutside.h"

#include <QStandardPaths>

namespace quenlith::testing {

RecordingOutside::RecordingOutside()
    : now_(QDate(2026, 12, 15), QTime(12, 0)),
      settingsFolder_(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)),
      installed_(*this) {}

RecordingOutside::~RecordingOutside() = default;

void RecordingOutside::queueRandom(std::initializer_list<double> values) {
    randoms_.insert(randoms_.end(), values.begin(), values.end());
}

void RecordingOutside::expectMessage(const QString& text, MessageAnswer answer) {
    expectedMessages_.emplace_back(text, answer);
}

qint64 RecordingOutside::elapsedMs() {
    const qint64 now = elapsed_;
    elapsed_ += clockStep_;
    return now;
}

void RecordingOutside::seedRandom() {
    ++seedCount;
    journal << QStringLiteral("seed");
}

BrowserStart RecordingOutside::openInBrowser(const QString& address) {
    if (whenOpening) whenOpening(address);
    openedAddresses << address;
    journal << QStringLiteral("open: ") + address;
    return browserStart;
}

void RecordingOutside::endProcess() {
    ++endCount;
    journal << QStringLiteral("end");
}

void RecordingOutside::endProcessBySignal(int signalNumber) {
    ++endCount;
    journal << QStringLiteral("end by signal %1").arg(signalNumber);
}

double RecordingOutside::nextRandom() {
    ++randomsTaken;
    journal << QStringLiteral("random");
    if (randoms_.empty()) {
        surprises << QStringLiteral("a random value was taken that nobody queued");
        return 0.5;
    }
    const double value = randoms_.front();
    randoms_.pop_front();
    return value;
}

QString RecordingOutside::problems() const {
    QStringList all = surprises;
    if (!randoms_.empty()) all << QStringLiteral("%1 queued random values were never taken").arg(randoms_.size());
    for (const auto& [text, answer] : expectedMessages_) all << QStringLiteral("message box '%1' never came").arg(text);
    return all.join(QStringLiteral("; "));
}

MessageAnswer RecordingOutside::showMessage(const MessageRequest& request) {
    shownMessages << request;
    journal << QStringLiteral("message: ") + request.text;
    if (whileAsking) whileAsking(request);
    if (expectedMessages_.empty()) {
        surprises << QStringLiteral("unexpected message box: ") + request.text;
        return MessageAnswer::Ok;
    }
    auto [text, answer] = expectedMessages_.front();
    expectedMessages_.pop_front();
    if (text != request.text) surprises << QStringLiteral("message box '") + request.text + QStringLiteral("' instead of '") + text + QStringLiteral("'");
    return answer;
}


}  // namespace quenlith::testing
