#include "ui/widgets/boundedtextedit.h"

#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace quenlith::ui {

qsizetype wholeCharactersEnd(QStringView text, qsizetype end) {
    end = std::clamp<qsizetype>(end, 0, text.size());
    return end > 0 && text.at(end - 1).isHighSurrogate() ? end - 1 : end;
}

QString cutToLength(const QString& text, qsizetype limit) {
    if (text.size() <= limit) return text;
    return text.left(wholeCharactersEnd(text, limit));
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
    // The box holds at most its limit and what was just added.
    const int start = int(wholeCharactersEnd(document()->toRawText(), end - std::min<qsizetype>(excess, added)));
    QTextCursor cursor(document());
    cursor.setPosition(start);
    cursor.setPosition(std::min(end, int(length())), QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

}  // namespace quenlith::ui
