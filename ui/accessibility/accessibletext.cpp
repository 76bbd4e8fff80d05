#include "ui/accessibility/accessibletext.h"

#include "ui/accessibility/accessiblefactory.h"
#include "seam/workarounds.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QTextCursor>

#include <algorithm>

namespace quenlith::ui {

ReadOnlyTextEdit::ReadOnlyTextEdit(QWidget* parent) : QPlainTextEdit(parent) { setReadOnly(true); }

void ReadOnlyTextEdit::keyPressEvent(QKeyEvent* event) {
    const bool select = event->matches(QKeySequence::SelectPreviousWord);
    QTextCursor cursor = textCursor();
    if (kScreenReaderWorkarounds && cursor.position() > 0 &&
        (select || event->matches(QKeySequence::MoveToPreviousWord))) {
        const int start = wordAround(toPlainText(), cursor.position() - 1).first;
        cursor.setPosition(start, select ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
        setTextCursor(cursor);
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

QPair<int, int> wordAround(const QString& text, int offset) {
    QList<int> starts;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, text);
    for (qsizetype at = finder.position(); at >= 0 && at < text.size(); at = finder.toNextBoundary())
        if (finder.boundaryReasons() & QTextBoundaryFinder::StartOfItem) starts << int(at);
    // The last start at or before the offset (or the text's start), and the first after it.
    const auto next = std::upper_bound(starts.cbegin(), starts.cend(), offset);
    const int start = next == starts.cbegin() ? 0 : *std::prev(next);
    const int end = next == starts.cend() ? int(text.size()) : *next;
    return {start, end};
}

namespace {

class ReadOnlyText : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ReadOnlyText(QPlainTextEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        state.multiLine = true;
        state.selectableText = true;
        return state;
    }

    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Value ? edit()->toPlainText() : QAccessibleWidget::text(t);
    }

    // Selection and caret.
    void selection(int index, int* startOffset, int* endOffset) const override {
        const QTextCursor cursor = edit()->textCursor();
        const bool has = index == 0 && cursor.hasSelection();
        *startOffset = has ? cursor.selectionStart() : 0;
        *endOffset = has ? cursor.selectionEnd() : 0;
    }
    int selectionCount() const override { return edit()->textCursor().hasSelection() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int index) override {
        if (index != 0) return;
        QTextCursor cursor = edit()->textCursor();
        cursor.clearSelection();
        edit()->setTextCursor(cursor);
    }
    void setSelection(int index, int startOffset, int endOffset) override {
        if (index != 0) return;
        QTextCursor cursor = edit()->textCursor();
        cursor.setPosition(clamped(startOffset));
        cursor.setPosition(clamped(endOffset), QTextCursor::KeepAnchor);
        edit()->setTextCursor(cursor);
    }
    int cursorPosition() const override { return edit()->textCursor().position(); }
    void setCursorPosition(int position) override {
        QTextCursor cursor = edit()->textCursor();
        cursor.setPosition(clamped(position));
        edit()->setTextCursor(cursor);
    }

    // Text.
    QString text(int startOffset, int endOffset) const override {
        const int start = clamped(startOffset);
        return edit()->toPlainText().mid(start, std::max(0, clamped(endOffset) - start));
    }
    // The document counts the end of its last paragraph too, which the text does not hold.
    int characterCount() const override { return edit()->document()->characterCount() - 1; }

    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                         int* endOffset) const override {
        if (offset < 0 || offset > characterCount()) return noText(startOffset, endOffset);
        return piece(boundaries(offset, type), startOffset, endOffset);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                             int* endOffset) const override {
        if (offset < 0 || offset > characterCount()) return noText(startOffset, endOffset);
        const int start = boundaries(offset, type).first;
        if (start <= 0) return noText(startOffset, endOffset);
        return piece(boundaries(start - 1, type), startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                            int* endOffset) const override {
        if (offset < 0 || offset > characterCount()) return noText(startOffset, endOffset);
        const int end = boundaries(offset, type).second;
        if (end >= characterCount()) return noText(startOffset, endOffset);
        return piece(boundaries(end, type), startOffset, endOffset);
    }

    // Geometry.
    QRect characterRect(int offset) const override {
        if (offset < 0 || offset >= characterCount()) return {};
        QTextCursor cursor(edit()->document());
        cursor.setPosition(offset);
        QRect rect = edit()->cursorRect(cursor);
        rect.setWidth(QFontMetrics(edit()->font()).horizontalAdvance(edit()->document()->characterAt(offset)));
        rect.moveTopLeft(edit()->viewport()->mapToGlobal(rect.topLeft()));
        return rect;
    }
    int offsetAtPoint(const QPoint& point) const override {
        const QPoint local = edit()->viewport()->mapFromGlobal(point);
        if (!edit()->viewport()->rect().contains(local)) return -1;
        return edit()->cursorForPosition(local).position();
    }
    void scrollToSubstring(int startIndex, int endIndex) override {
        Q_UNUSED(endIndex);
        setCursorPosition(startIndex);
        edit()->ensureCursorVisible();
    }
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        Q_UNUSED(offset);
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    QPlainTextEdit* edit() const { return static_cast<QPlainTextEdit*>(widget()); }
    int clamped(int offset) const { return std::clamp(offset, 0, characterCount()); }

    static QString noText(int* startOffset, int* endOffset) {
        *startOffset = *endOffset = -1;
        return {};
    }
    QString piece(QPair<int, int> range, int* startOffset, int* endOffset) const {
        *startOffset = range.first;
        *endOffset = range.second;
        return text(range.first, range.second);
    }

    // The line on the screen that holds `offset`, from its first character to the next
    // line's: the space where it wraps, or the end of its paragraph, goes with it.
    QPair<int, int> lineAround(int offset) const {
        const QTextBlock block = edit()->document()->findBlock(offset);
        const QTextLayout* layout = block.isValid() ? block.layout() : nullptr;
        const QTextLine line = layout ? layout->lineForTextPosition(offset - block.position()) : QTextLine();
        if (!line.isValid()) return {offset, offset};
        const int start = block.position() + line.textStart();
        const bool lastOfBlock = line.lineNumber() == layout->lineCount() - 1;
        const int end = lastOfBlock ? block.position() + block.length() : start + line.textLength();
        return {start, std::min(end, characterCount())};
    }

    // Lines as they are laid out on the screen; characters, sentences and paragraphs as Qt
    // finds them.
    QPair<int, int> boundaries(int offset, QAccessible::TextBoundaryType type) const {
        const int count = characterCount();
        switch (type) {
        case QAccessible::CharBoundary: return {offset, std::min(offset + 1, count)};
        case QAccessible::WordBoundary: return wordAround(edit()->toPlainText(), offset);
        case QAccessible::SentenceBoundary: {
            const QString all = edit()->toPlainText();
            QTextBoundaryFinder finder(QTextBoundaryFinder::Sentence, all);
            finder.setPosition(std::min(offset, count));
            const int start = finder.isAtBoundary() ? int(finder.position()) : int(finder.toPreviousBoundary());
            finder.setPosition(start);
            const qsizetype end = finder.toNextBoundary();
            return {std::max(0, start), end < 0 ? count : int(end)};
        }
        case QAccessible::LineBoundary: return lineAround(std::min(offset, count));
        case QAccessible::ParagraphBoundary: {
            const QTextBlock block = edit()->document()->findBlock(std::min(offset, count));
            return {block.position(), block.position() + int(block.text().size())};
        }
        case QAccessible::NoBoundary: break;
        }
        return {0, count};
    }
};

QAccessibleInterface* accessibleFor(const QString& className, QObject* object) {
    Q_UNUSED(className);
    auto* edit = qobject_cast<ReadOnlyTextEdit*>(object);
    return edit ? new ReadOnlyText(edit) : nullptr;
}

}  // namespace

void installAccessibleText() { installFactoryOnce<accessibleFor>(); }

}  // namespace quenlith::ui
