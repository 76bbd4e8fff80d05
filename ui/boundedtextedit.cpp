#include "ui/boundedtextedit.h"

#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace quenlith::ui {

QString cutToLength(const QString& text, qsizetype limit) {
    if (text.size() <= limit) return text;
    qsizetype end = std::max<qsizetype>(limit, 0);
    if (end > 0 && text.at(end - 1).isHighSurrogate()) --end;
    return text.left(end);
}

BoundedTextEdit::BoundedTextEdit(qsizetype maxLength, QWidget* parent) : QPlainTextEdit(parent), maxLength_(maxLength) {
    // Typing, input methods, undo: whatever else adds text has its excess removed at once.
    connect(document(), &QTextDocument::contentsChange, this,
            [this](int position, int, int added) { cutOverflow(position, added); });
}

qsizetype BoundedTextEdit::length() const { return document()->characterCount() - 1; }

void BoundedTextEdit::insertFromMimeData(const QMimeData* source) {
    if (!source || !source->hasText()) return QPlainTextEdit::insertFromMimeData(source);
    const QString text = source->text();
    const qsizetype room = maxLength_ - length() + textCursor().selectedText().size();
    if (text.size() <= room) return QPlainTextEdit::insertFromMimeData(source);
    QMimeData cut;
    cut.setText(cutToLength(text, room));
    QPlainTextEdit::insertFromMimeData(&cut);
}

void BoundedTextEdit::cutOverflow(int position, int added) {
    const qsizetype excess = length() - maxLength_;
    if (excess <= 0 || added <= 0) return;
    // The end of what was just added goes: the rest of the text stays as it was.
    const int end = position + added;
    int start = end - int(std::min<qsizetype>(excess, added));
    if (start > 0 && document()->characterAt(start - 1).isHighSurrogate()) --start;
    QTextCursor cursor(document());
    cursor.setPosition(start);
    cursor.setPosition(std::min(end, int(length())), QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

}  // namespace quenlith::ui
