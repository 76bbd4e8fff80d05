#pragma once
#include "app/scramble.h"

#include <QString>

namespace quenlith::app {

// This user's settings of the running program, section "Settings", in the platform's own
// per-user form (a file in the user's configuration folder; the registry on Windows).
// The store is named after the executable file, so a renamed copy starts with an empty one.
struct SettingsStore {
    // The plain text under a plain key, read as the very text stored, whatever the settings
    // file's syntax would make of it; the empty text when there is none.
    static QString ReadSetting(const QString& key);
    // Replaces the text under the key. False when the store could not be written.
    static bool WriteSetting(const QString& key, const QString& text);
};

}  // namespace quenlith::app
