#pragma once
// The multi-line box with a length limit, and the cutting of text that keeps every
// two-part character whole, which the closing screen's one-line boxes use too.
#include <QPlainTextEdit>

namespace quenlith::ui {

// A multi-line text box that holds at most a given number of characters, like a one-line
// box's maxLength: what would go beyond it is cut off without a word. A paste is cut before
// it reaches the box, so that even megabytes without a break point never get laid out.
class BoundedTextEdit final : public QPlainTextEdit {
public:
    BoundedTextEdit(qsizetype maxLength, QWidget* parent);

protected:
    void insertFromMimeData(const QMimeData* source) override;

private:
    qsizetype length() const;
    void cutOverflow(int position, int added);

    qsizetype maxLength_;
};

// Where a cut of `text` at `end` keeps whole characters: `end`, or one before it where the
// character before `end` is the first half of a two-part character (a surrogate pair).
qsizetype wholeCharactersEnd(QStringView text, qsizetype end);

// The first `limit` characters of `text`, never splitting a surrogate pair.
QString cutToLength(const QString& text, qsizetype limit);

}  // namespace quenlith::ui
