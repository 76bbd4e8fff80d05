#include "app/initext.h"

#include <QStringDecoder>

namespace quenlith::app {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isSpace(char c) { return isBlank(c) || c == '\n' || c == '\r'; }
bool isLineEnd(char c) { return c == '\n' || c == '\r'; }

int digitValue(char c, int base) {
    int value = -1;
    if (c >= '0' && c <= '9') value = c - '0';
    else if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
    return value < base ? value : -1;
}

// One logical line of the file: a quoted stretch or an escaped line end does not end it,
// an unquoted ";" does (the rest is a comment), and comment lines are passed over.
struct Line {
    QByteArrayView text;
    qsizetype equals = -1;  // the first unquoted "=", from the start of text
};

bool nextLine(QByteArrayView data, qsizetype& at, Line& line) {
    qsizetype start = at;
    while (start < data.size() && isSpace(data[start])) ++start;
    qsizetype equals = -1;
    bool quoted = false;
    qsizetype i = start;
    while (i < data.size()) {
        const char c = data[i++];
        if (c == '=') {
            if (!quoted && equals < 0) equals = i - 1;
        } else if (isLineEnd(c)) {
            if (!quoted) {
                --i;
                break;
            }
        } else if (c == '\\') {
            if (i < data.size()) {
                const char escaped = data[i++];
                // "\" + CR LF or LF CR continues the line over both characters
                if (i < data.size() && isLineEnd(escaped) && isLineEnd(data[i]) && data[i] != escaped) ++i;
            }
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ';') {
            if (i == start + 1) {
                while (i < data.size() && !isLineEnd(data[i])) ++i;
                while (i < data.size() && isSpace(data[i])) ++i;
                start = i;
            } else if (!quoted) {
                --i;
                break;
            }
        }
    }
    at = i;
    line.text = data.sliced(start, i - start);
    line.equals = equals < 0 ? -1 : equals - start;
    return !line.text.isEmpty();
}

// Section and key names: "\" stands for "/", %XX and %UXXXX for one character.
QString unescapedName(QByteArrayView name) {
    const QString decoded = QString::fromUtf8(name);
    QString result;
    for (qsizetype i = 0; i < decoded.size();) {
        const QChar c = decoded.at(i);
        if (c == u'\\') {
            result += u'/';
            ++i;
            continue;
        }
        if (c != u'%' || i == decoded.size() - 1) {
            result += c;
            ++i;
            continue;
        }
        const bool wide = decoded.at(i + 1) == u'U';
        const qsizetype first = i + (wide ? 2 : 1);
        const qsizetype digits = wide ? 4 : 2;
        bool ok = false;
        const ushort code = first + digits <= decoded.size() ? QStringView(decoded).sliced(first, digits).toUShort(&ok, 16) : 0;
        if (!ok) {
            result += u'%';
            ++i;
            continue;
        }
        result += QChar(code);
        i = first + digits;
    }
    return result;
}

// The section a "[...]" line opens: "" for General, otherwise its name and a "/".
QString sectionPrefix(QByteArrayView header) {
    qsizetype close = header.indexOf(']');
    if (close < 0) close = header.size();
    const QByteArrayView name = header.sliced(1, close - 1).trimmed();
    if (name.compare("general", Qt::CaseInsensitive) == 0) return {};
    if (name.compare("%general", Qt::CaseInsensitive) == 0) return QString::fromLatin1(name.sliced(1)) + u'/';
    return unescapedName(name) + u'/';
}

qsizetype skipBlanks(QByteArrayView text, qsizetype at) {
    while (at < text.size() && isBlank(text[at])) ++at;
    return at;
}

std::optional<char> simpleEscape(char code) {
    switch (code) {
    case 'a': return '\a';
    case 'b': return '\b';
    case 'f': return '\f';
    case 'n': return '\n';
    case 'r': return '\r';
    case 't': return '\t';
    case 'v': return '\v';
    case '"': case '?': case '\'': case '\\': return code;
    default: return std::nullopt;
    }
}

void chopBlanks(QString& text, qsizetype keep) {
    while (text.size() > keep && (text.back() == u' ' || text.back() == u'\t')) text.chop(1);
}

// A value as the text it is. Blanks around it go, unless quoted or escaped; a comma is a comma.
QString unescapedValue(QByteArrayView value) {
    QString text;
    QStringDecoder fromUtf8(QStringDecoder::Utf8);
    bool inQuotes = false;
    bool quoted = false;
    qsizetype keep = 0;  // what lies before this came from an escape or a quote and stays
    qsizetype i = skipBlanks(value, 0);
    while (i < value.size()) {
        const char c = value[i];
        if (c == '"') {
            ++i;
            quoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes) {
                i = skipBlanks(value, i);
                keep = text.size();
            }
            continue;
        }
        if (c != '\\') {
            qsizetype end = i + 1;
            while (end < value.size() && value[end] != '\\' && value[end] != '"') ++end;
            text += fromUtf8(value.sliced(i, end - i));
            i = end;
            continue;
        }
        if (++i >= value.size()) return text;  // a lone "\" at the very end
        const char code = value[i++];
        if (const auto plain = simpleEscape(code)) {
            text += QLatin1Char(*plain);
        } else if (code == 'x' || digitValue(code, 8) >= 0) {
            const int base = code == 'x' ? 16 : 8;
            if (code == 'x' && i >= value.size()) return text;
            if (code == 'x' && digitValue(value[i], 16) < 0) {
                keep = text.size();  // "\x" without digits stands for nothing
                continue;
            }
            char16_t character = code == 'x' ? 0 : char16_t(code - '0');
            for (int digit; i < value.size() && (digit = digitValue(value[i], base)) >= 0; ++i)
                character = char16_t(character * base + digit);
            text += QChar(character);
        } else if (isLineEnd(code)) {
            if (i < value.size() && isLineEnd(value[i]) && value[i] != code) ++i;
        }  // any other escaped character stands for nothing
        keep = text.size();
    }
    if (!quoted) chopBlanks(text, keep);
    return text;
}

}  // namespace

std::optional<QString> iniText(QByteArrayView file, const QString& section, const QString& key) {
    if (file.startsWith("\xef\xbb\xbf")) file = file.sliced(3);
    const QString wantedSection = section.isEmpty() ? QString() : section + u'/';
    std::optional<QByteArrayView> found;
    QString prefix;
    Line line;
    for (qsizetype at = 0; nextLine(file, at, line);) {
        if (line.text.startsWith('[')) {
            prefix = sectionPrefix(line.text);
        } else if (line.equals >= 0 && prefix == wantedSection &&
                   unescapedName(line.text.first(line.equals).trimmed()) == key) {
            found = line.text.sliced(line.equals + 1);
        }
    }
    if (!found) return std::nullopt;
    // Qt's own two marks on a text: "@" doubled in front of a text starting with "@", and
    // "@String(...)" around a text holding a null character.
    QString text = unescapedValue(*found);
    if (text.startsWith(QStringLiteral("@@"))) text.remove(0, 1);
    else if (text.startsWith(QStringLiteral("@String(")) && text.endsWith(u')')) text = text.sliced(8, text.size() - 9);
    return text;
}

}  // namespace quenlith::app
