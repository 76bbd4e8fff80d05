#pragma once
// A screen reader as the key broker meets it: answers to its key questions, as late as a row
// wants or never, and the broker put in front of every event as the program's application
// object puts it.
#include "ui/accessibility/screenreaderkeys.h"
#include "seam/workarounds.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

#include <memory>

namespace quenlith::testing {

class ScreenReaderStandIn : public ui::KeyQuestions {
public:
    struct Answer {
        int afterMs = 0;  // -1: never answers
        ui::KeyAnswer answer = ui::KeyAnswer::Left;
    };
    // Which answer a key gets; the same for every key unless set.
    std::function<Answer(const QKeyEvent&)> answerFor = [](const QKeyEvent&) { return Answer{}; };
    int asked = 0;
    int answered = 0;

    bool listening() const override { return true; }
    void ask(const QKeyEvent& key, std::function<void(ui::KeyAnswer)> answer) override {
        ++asked;
        const Answer a = answerFor(key);
        if (a.afterMs < 0) return;
        QTimer::singleShot(a.afterMs, &context_, [this, answer = std::move(answer), given = a.answer] {
            ++answered;
            answer(given);
        });
    }

private:
    QObject context_;
};

// The broker, asking `standIn`, in front of every event the application delivers.
class BrokerInFront : public QObject {
public:
    BrokerInFront() {
        auto questions = std::make_unique<ScreenReaderStandIn>();
        standIn = questions.get();
        broker = std::make_unique<ui::ScreenReaderKeys>(std::move(questions));
        qApp->installEventFilter(this);
    }
    ~BrokerInFront() override { qApp->removeEventFilter(this); }

    ScreenReaderStandIn* standIn = nullptr;
    std::unique_ptr<ui::ScreenReaderKeys> broker;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override { return broker->take(watched, event); }
};

}  // namespace quenlith::testing

// For a test of a workaround of Qt's or a screen reader's behaviour: skipped in a build made
// without them, where only the display tests can tell what Qt does by itself.
#define QUENLITH_NEEDS_SCREENREADER_WORKAROUNDS()                                   \
    do {                                                                            \
        if (!quenlith::kScreenReaderWorkarounds)                                \
            QSKIP("built without the screen-reader workarounds (docs/workarounds.md)"); \
    } while (false)
