#pragma once
// The special-character palette "特殊文字": 90 picture buttons of MZ80
// characters that have no key on an ordinary keyboard; a press puts the
// character on the clipboard and into the listing.
#include <QPixmap>
#include <QWidget>
#include <array>

class QToolButton;

class Window3 : public QWidget {
    Q_OBJECT
public:
    static constexpr int kButtons = 90;

    static Window3* instance();  // created and shown on first use
    static Window3* existing();

    Window3();
    void Event_Open();
    void make_Icon();
    void BevelButton1_Action(int n);

    // The MZ80 code of palette button n (1..90).
    static int code_of_button(int n);

    std::array<int, kButtons + 1> KeyNum{};        // index 0 unused
    std::array<QPixmap, kButtons + 1> KeyIcon;     // index 0 unused
    std::array<QToolButton*, kButtons + 1> BevelButton1{};  // index 0 unused
};
