#include "app/scramble.h"

namespace quenlith::app {
namespace {

// Small enough that every character of the key and of a date text stays inside 0..255, and
// the key "Duration" shifts to plain letters: no "/" (a group in QSettings) or "\".
constexpr int kScrambleOffset = 5;

QString shifted(const QString& text, int offset) {
    QString result;
    result.reserve(text.size());
    for (const QChar character : text) {
        const int code = character.unicode();
        const int moved = code + offset;
        if (code <= 255 && moved >= 0 && moved <= 255) result += QChar(moved);
    }
    return result;
}

}  // namespace

QString Scramble(const QString& text) { return shifted(text, kScrambleOffset); }

QString Unscramble(const QString& text) { return shifted(text, -kScrambleOffset); }

}  // namespace quenlith::app
