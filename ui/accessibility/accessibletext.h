#pragma once
// What assistive technology is offered for a read-only text box (the interpretation): a text
// interface like Qt's own, except that a word runs from its first letter to the first letter
// of the next word, spaces and punctuation after it included, as screen readers expect on
// this desktop, and a line is a line as the box lays it out. Qt's words stop at their last
// letter, so a screen reader moving by word from the start of the text found nothing between
// the start and the second word and said nothing.
#include <QAccessible>
#include <QPlainTextEdit>

namespace quenlith::ui {

// A text box the user reads and selects in but does not edit, offered to assistive
// technology as above.
class ReadOnlyTextEdit final : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit ReadOnlyTextEdit(QWidget* parent = nullptr);
};

// Installs the factory; before the first window is shown. Safe to call again.
void installAccessibleText();

// The word around `offset` in `text`, as the screen reader's word boundary has it:
// [start of the word, start of the next word). Whatever comes before the first word is a
// piece of its own.
QPair<int, int> wordAround(const QString& text, int offset);

}  // namespace quenlith::ui
