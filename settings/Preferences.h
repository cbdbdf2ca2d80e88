#pragma once
// Loading and saving the preferences file "Quenlo.prefs" for the main window.
#include <QString>

class Window1;

// Loads the preferences: the six ten-key texts into the main window and the
// ten-key dialog, the font and size into the settings window when their lines
// are not empty, the keyboard layout into the JoyPad window and ButtonF, and
// the ten-key switch. Without a readable file nothing changes. The JoyPad
// window and the ten-key dialog are left hidden.
void Set_Pref(Window1& window);
// Writes the ten lines from the main window and the settings window; a file
// that cannot be written is left as it was, without a message.
void Save_Pref(Window1& window);

// Line 12, the interface language: "ja", "en", or empty or "auto" to follow
// the system. Read on its own at start-up, before any window exists.
QString languagePref();

// The file in use: beside the application when a preferences file is already
// there (a portable copy), otherwise Quenlo/Quenlo.prefs in the user's
// configuration folder.
QString prefsPath();
// Points loading and saving at `path` (tests); empty restores the default.
void setPrefsPath(const QString& path);
