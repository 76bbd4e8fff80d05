#pragma once
// What assistive technology is offered for a read-only text box (the interpretation): a text
// interface like Qt's own, except that a word runs from its first letter to the first letter
// of the next word, spaces and punctuation after it included, as screen readers expect on
// this desktop, and a line is a line as the box lays it out. Qt's words stop at their last
// letter, so a screen reader moving by word from the start of the text found nothing between
// the start and the second word and said nothing. Workaround of Qt's QAccessibleTextInterface
// for text boxes, seen with Qt 6.4/Orca 43 (Debian 12) and Qt 6.8.2/Orca 48 (Debian 13); no
// upstream report known. See docs/workarounds.md.
#include <QAccessible>
#include <QPlainTextEdit>

namespace quenlith::ui {

// A text box the user reads and selects in but does not edit, offered to assistive
// technology as above.
//
// Ctrl+Left lands where that word starts. Qt's stops before a word's last punctuation (the
// full stop at the end), and Orca 43 then takes the word from the caret to before that mark:
// nothing, so the first Ctrl+Left from the end said nothing.
class ReadOnlyTextEdit final : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit ReadOnlyTextEdit(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// Installs the factory; installAccessibility does, with all the others. Safe to call again.
void installAccessibleText();

// The word around `offset` in `text`, as the screen reader's word boundary has it:
// [start of the word, start of the next word). Whatever comes before the first word is a
// piece of its own.
QPair<int, int> wordAround(const QString& text, int offset);

}  // namespace quenlith::ui
