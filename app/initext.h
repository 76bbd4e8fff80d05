#pragma once
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace quenlith::app {

// The text stored under SECTION/KEY in a settings file of Qt's INI syntax, read as the text
// it is: the file's escapes, quotes and line continuations are undone, and so are the marks
// Qt's writer puts on a text ("@" doubled in front of a text starting with "@", "@String(...)"
// around one holding a null character), but nothing else is interpreted. An unquoted comma stays a comma (Qt would make a list of it), and "@Invalid()",
// "@ByteArray(...)" or "@Variant(...)" stay those very characters (Qt would decode them).
// Lines, comments, sections and keys are found as Qt finds them; the key counts only inside
// its own section (as Qt reads it), and the last of several values under it. Nothing when the file holds no such key.
std::optional<QString> iniText(QByteArrayView file, const QString& section, const QString& key);

}  // namespace quenlith::app
