#pragma once
// "Quenlo MZ80", the application's own font of the MZ80 characters that no
// installed font draws (circle pieces, fills and lines of the European set).
#include <QString>

// Registers the font on first use; its family name, empty when it could not
// be loaded.
QString mz80FontFamily();
