/*
 * Builds the special-character palette as a grid of tool buttons, 18 to a row and 22 pixels
 * square, from the codes quenlo::palette_codes lists for the current character set. make_Icon
 * fills KeyNum and KeyIcon from index 1, and make_buttons deletes and recreates every button from
 * them, so a change of set through show_charset rebuilds the whole grid and resizes the window. A
 * press copies the character to the clipboard and inserts it at the listing editor's cursor.
 */
#include "settings/Window3.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QToolButton>

#include "app/QtText.h"
#include "app/UiSeam.h"
#include "app/Window1.h"
#include "app/Controls.h"
#include "app/WindowInstance.h"
#include "settings/PaletteNames.h"
#include "charset/chr_table.h"
#include "settings/Pictures.h"
#include "settings/palette_codes.h"

namespace {

constexpr int kColumns = 18;
constexpr int kButtonSize = 22;

}  // namespace

Window3* Window3::instance() { return WindowInstance<Window3>::shown(); }

Window3* Window3::existing() { return WindowInstance<Window3>::existing(); }

// Always uses the Japanese list, whatever set the window shows; n outside 1 to the list's size
// gives 0.
int Window3::code_of_button(int n) {
    const std::vector<int> codes = quenlo::palette_codes(quenlo::CharSet::Japanese);
    return n >= 1 && n <= static_cast<int>(codes.size()) ? codes[static_cast<std::size_t>(n - 1)] : 0;
}

Window3::Window3() : QWidget(nullptr, Qt::Tool) {
    // Closing destroys the palette, so the next instance builds its buttons anew.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Window3"));
    setWindowTitle(tr("特殊文字"));
    setFixedSize(kColumns * kButtonSize, 5 * kButtonSize);
}

void Window3::Event_Open() {
    // Takes the main window's set when there is one; otherwise the Japanese default stays.
    if (const Window1* w = Window1::existing()) charset = w->charset;
    make_buttons();
}

void Window3::show_charset(quenlo::CharSet set) {
    // The rebuild is skipped only when the set is unchanged and buttons already exist; an empty
    // BevelButton1 means nothing has been built yet.
    if (set == charset && !BevelButton1.empty()) return;
    charset = set;
    make_buttons();
}

// Buttons 24..28 of the Japanese set hold the half-width kana punctuation;
// they show the character itself as their caption.
static bool is_kana_caption(quenlo::CharSet set, int code) {
    return set == quenlo::CharSet::Japanese && code >= 0x81 && code <= 0x85;
}

void Window3::make_buttons() {
    // Entry 0 is always null, which delete accepts.
    for (QToolButton* b : BevelButton1) delete b;
    make_Icon();
    const int buttons = static_cast<int>(KeyNum.size()) - 1;
    BevelButton1.assign(KeyNum.size(), nullptr);
    // The row count rounds up: 90 buttons give (90 + 17) / 18 = 5 rows, a window of 396 × 110
    // pixels.
    const int rows = (buttons + kColumns - 1) / kColumns;
    setFixedSize(kColumns * kButtonSize, rows * kButtonSize);
    for (int n = 1; n <= buttons; ++n) {
        const auto i = static_cast<std::size_t>(n);
        auto* button = new QToolButton(this);
        button->setObjectName(QStringLiteral("BevelButton1_%1").arg(n));
        const int row = (n - 1) / kColumns;
        const int column = (n - 1) % kColumns;
        button->setGeometry(kButtonSize * column, kButtonSize * row, kButtonSize, kButtonSize);
        button->setAutoRaise(false);
        // Reachable with Tab and pressed with Space, as well as by the mouse.
        button->setFocusPolicy(Qt::TabFocus);
        // The same description serves as the accessible name and the description.
        describeControl(button, palette_description(KeyNum[i], charset), palette_description(KeyNum[i], charset));
        if (is_kana_caption(charset, KeyNum[i])) {
            button->setText(toQt(quenlo::chr(KeyNum[i], charset)));
            button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        } else {
            button->setIcon(QIcon(KeyIcon[i]));
            if (!KeyIcon[i].isNull()) {
                const QSize face = KeyIcon[i].deviceIndependentSize().toSize();
                // The icon is kept within 18 × 18, leaving a 2-pixel margin inside the 22-pixel
                // button; a smaller picture keeps its own size.
                button->setIconSize(face.boundedTo(QSize(kButtonSize - 4, kButtonSize - 4)));
            }
        }
        button->show();
        connect(button, &QToolButton::clicked, this, [this, n] { BevelButton1_Action(n); });
        BevelButton1[i] = button;
    }
}

void Window3::make_Icon() {
    const std::vector<int> codes = quenlo::palette_codes(charset);
    KeyNum.assign(codes.size() + 1, 0);
    KeyIcon.assign(codes.size() + 1, QPixmap());
    for (std::size_t n = 1; n <= codes.size(); ++n) {
        const int code = codes[n - 1];
        KeyNum[n] = code;
        // Codes 0x81 to 0x85 of the Japanese set get the blank face; every other code gets its
        // glyph picture for the current set.
        KeyIcon[n] = is_kana_caption(charset, code) ? Pictures::blank() : Pictures::glyph(code, charset);
    }
}

void Window3::BevelButton1_Action(int n) {
    // The character comes from quenlo::chr for the window's current set, so the same button can
    // give a different character under another set.
    const QString text = toQt(quenlo::chr(KeyNum[static_cast<std::size_t>(n)], charset));
    ui().setClipboardText(text);
    // Inserted through the editor's cursor, not pasted from the clipboard, so
    // that it is one undoable edit whatever the clipboard does meanwhile.
    QPlainTextEdit* editor = Window1::instance()->TextArea1;
    QTextCursor cursor = editor->textCursor();
    cursor.insertText(text);
    editor->setTextCursor(cursor);
}
