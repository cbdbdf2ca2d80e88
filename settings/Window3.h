#pragma once
// The special-character palette "特殊文字": 90 picture buttons of MZ80
// characters that have no key on an ordinary keyboard; a press puts the
// character on the clipboard and into the listing.
#include <QPixmap>
#include <QWidget>
#include <vector>

#include "charset/charset.h"

class QToolButton;

class Window3 : public QWidget {
    Q_OBJECT
public:
    static constexpr int kButtons = 90;  // of the Japanese set; the European has more

    static Window3* instance();  // created and shown on first use
    static Window3* existing();

    Window3();
    void Event_Open();
    void make_Icon();
    void BevelButton1_Action(int n);
    // Shows the characters of `set`: its buttons, pictures and size.
    void show_charset(quenlo::CharSet set);

    // The MZ80 code of palette button n (1..90) of the Japanese set.
    static int code_of_button(int n);

    quenlo::CharSet charset = quenlo::CharSet::Japanese;
    std::vector<int> KeyNum;                 // index 0 unused
    std::vector<QPixmap> KeyIcon;            // index 0 unused
    std::vector<QToolButton*> BevelButton1;  // index 0 unused

private:
    void make_buttons();
};
