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

namespace {

constexpr int kColumns = 18;
constexpr int kButtonSize = 22;
// Buttons 24..28 hold the half-width kana punctuation; they show the
// character itself as their caption.
constexpr int kFirstKanaButton = 24;
constexpr int kLastKanaButton = 28;

}  // namespace

Window3* Window3::instance() { return WindowInstance<Window3>::shown(); }

Window3* Window3::existing() { return WindowInstance<Window3>::existing(); }

int Window3::code_of_button(int n) {
    if (n >= 1 && n <= 6) return n + 0x10;     // 0x11..0x16, special symbols
    if (n >= 7 && n <= 22) return n + 0x59;    // 0x60..0x6F, symbols
    if (n == 23) return 0x7F;
    if (n >= 24 && n <= 28) return n + 0x69;   // 0x81..0x85, kana punctuation
    if (n >= 29 && n <= 90) return n + 0xA4;   // 0xC1..0xFE, graphic symbols
    return 0;
}

Window3::Window3() : QWidget(nullptr, Qt::Tool) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Window3"));
    setWindowTitle(tr("特殊文字"));
    setFixedSize(kColumns * kButtonSize, 5 * kButtonSize);
}

void Window3::Event_Open() {
    make_Icon();
    for (int n = 1; n <= kButtons; ++n) {
        const auto i = static_cast<std::size_t>(n);
        KeyNum[i] = code_of_button(n);
        auto* button = new QToolButton(this);
        button->setObjectName(QStringLiteral("BevelButton1_%1").arg(n));
        const int row = (n - 1) / kColumns;
        const int column = (n - 1) % kColumns;
        button->setGeometry(kButtonSize * column, kButtonSize * row, kButtonSize, kButtonSize);
        button->setAutoRaise(false);
        // Reachable with Tab and pressed with Space, as well as by the mouse.
        button->setFocusPolicy(Qt::TabFocus);
        describeControl(button, palette_description(KeyNum[i]), palette_description(KeyNum[i]));
        if (n >= kFirstKanaButton && n <= kLastKanaButton) {
            button->setText(QString(QChar(static_cast<char16_t>(0xFF61 + n - kFirstKanaButton))));
            button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        } else {
            button->setIcon(QIcon(KeyIcon[i]));
            if (!KeyIcon[i].isNull()) {
                const QSize face = KeyIcon[i].deviceIndependentSize().toSize();
                button->setIconSize(face.boundedTo(QSize(kButtonSize - 4, kButtonSize - 4)));
            }
        }
        button->show();
        connect(button, &QToolButton::clicked, this, [this, n] { BevelButton1_Action(n); });
        BevelButton1[i] = button;
    }
}

void Window3::make_Icon() {
    for (int n = 1; n <= kButtons; ++n) {
        const bool kana = n >= kFirstKanaButton && n <= kLastKanaButton;
        KeyIcon[static_cast<std::size_t>(n)] = kana ? Pictures::blank() : Pictures::glyph(code_of_button(n));
    }
}

void Window3::BevelButton1_Action(int n) {
    const QString text = toQt(quenlo::chr(KeyNum[static_cast<std::size_t>(n)]));
    ui().setClipboardText(text);
    // Inserted through the editor's cursor, not pasted from the clipboard, so
    // that it is one undoable edit whatever the clipboard does meanwhile.
    QPlainTextEdit* editor = Window1::instance()->TextArea1;
    QTextCursor cursor = editor->textCursor();
    cursor.insertText(text);
    editor->setTextCursor(cursor);
}
