/*
 * Sets up the ten-key dialog: six lettered fields for A to F, the ten-key switch, a clear button
 * and OK. Every edit is written straight into Window1's TenKey and Tenk, so nothing is stored in
 * the dialog itself. Event_Open copies those values back into the controls, but only when Window1
 * already exists. OK saves the preferences from Window1 and only hides the dialog.
 */
#include "settings/Window6.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/Controls.h"
#include "app/Window1.h"
#include "app/WindowInstance.h"
#include "settings/CaptionFit.h"
#include "settings/Preferences.h"

namespace {

// Window-pixel rectangles of one letter's label and field; kPlaces holds them by letter index 0 to
// 5.
struct FieldPlace {
    QRect label;
    QRect field;
};

// Two rows of three: A B C above, D E F below.
const FieldPlace kPlaces[6] = {
    {{28, 13, 16, 29}, {52, 16, 24, 24}},  {{95, 13, 16, 29}, {112, 16, 24, 24}},
    {{160, 13, 16, 29}, {183, 16, 24, 24}}, {{28, 54, 16, 29}, {52, 54, 24, 24}},
    {{95, 54, 16, 29}, {112, 55, 24, 24}},  {{160, 54, 16, 29}, {183, 54, 24, 24}},
};

}  // namespace

Window6* Window6::instance() { return WindowInstance<Window6>::shown(); }

Window6* Window6::instanceHidden() { return WindowInstance<Window6>::get(); }

Window6* Window6::existing() { return WindowInstance<Window6>::existing(); }

Window6::Window6() {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Window6"));
    setWindowTitle(tr("テンキー変更"));
    resize(227, 164);

    // Index i gives the letter 'A' + i (i = 2 shows "C"). The lambda captures i, so each field
    // writes only its own TenKey slot.
    for (int i = 0; i < 6; ++i) {
        const auto n = static_cast<std::size_t>(i);
        Labels[n] = new QLabel(QString(QChar(u'A' + i)), this);
        Labels[n]->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        Labels[n]->setGeometry(kPlaces[i].label);
        TextField1[n] = new QLineEdit(this);
        TextField1[n]->setObjectName(QStringLiteral("TextField1_%1").arg(i));
        TextField1[n]->setGeometry(kPlaces[i].field);
        connect(TextField1[n], &QLineEdit::textChanged, this, [this, i] { TextField1_TextChange(i); });
    }
    CheckBox1 = new QCheckBox(tr("テンキーを有効にする"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setGeometry(32, 92, 148, 20);
    fitCaption(CheckBox1, width() - 4);
    PushButton2 = new QPushButton(tr("クリア"), this);
    PushButton2->setObjectName(QStringLiteral("PushButton2"));
    PushButton2->setGeometry(20, 123, 80, 20);
    // With auto-default off, Clear does not become the button Return presses when it has focus. OK
    // stays the default.
    PushButton2->setAutoDefault(false);
    PushButton1 = new QPushButton(tr("OK"), this);
    PushButton1->setObjectName(QStringLiteral("PushButton1"));
    PushButton1->setGeometry(123, 124, 80, 20);
    PushButton1->setDefault(true);
    fitCaption(PushButton2, PushButton1->x() - 4);
    fitCaption(PushButton1, width() - 4);

    for (int i = 0; i < 6; ++i) {
        const QString letter(QChar(u'A' + i));
        describeControl(TextField1[static_cast<std::size_t>(i)], tr("%1 を打つキー").arg(letter),
                        tr("テンキーのこのキーで %1 を打ちます").arg(letter));
    }
    describeControl(CheckBox1, CheckBox1->text(), tr("テンキーで A〜F を打ちます。ふつうのキーボードのキーは変わりません"));
    describeControl(PushButton2, PushButton2->text(), tr("六つのキーをすべて消します"));
    describeControl(PushButton1, PushButton1->text(), tr("設定を保存して閉じます"));

    connect(CheckBox1, &QCheckBox::toggled, this, &Window6::CheckBox1_Action);
    connect(PushButton1, &QPushButton::clicked, this, &Window6::PushButton1_Action);
    connect(PushButton2, &QPushButton::clicked, this, &Window6::PushButton2_Action);
}

// The dialog shows the keys and the switch in force, also when it is opened
// again after its close box destroyed it.
void Window6::Event_Open() {
    // Without Window1 there are no values to show, so the controls keep what they hold.
    const Window1* w = Window1::existing();
    if (w == nullptr) return;
    // Each setText emits textChanged, which writes the same text back through
    // TextField1_TextChange. The loop needs TenKey to have at least the six entries of TextField1.
    for (std::size_t i = 0; i < TextField1.size(); ++i) TextField1[i]->setText(w->TenKey[i]);
    CheckBox1->setChecked(w->Tenk);
}

// Runs on every change. The value only reaches the preferences file when OK calls Save_Pref.
void Window6::TextField1_TextChange(int index) {
    Window1::instance()->TenKey[static_cast<std::size_t>(index)] =
        TextField1[static_cast<std::size_t>(index)]->text();
}

void Window6::CheckBox1_Action() { Window1::instance()->Tenk = CheckBox1->isChecked(); }

// Hiding, unlike close, does not trigger WA_DeleteOnClose, so the dialog survives for its next
// opening.
void Window6::PushButton1_Action() {
    Save_Pref(*Window1::instance());
    hide();
}

// Each field that held text emits textChanged, so its TenKey entry in Window1 is emptied too. The
// switch is left as it is.
void Window6::PushButton2_Action() {
    for (QLineEdit* field : TextField1) field->clear();
}

// Only a bare Escape is taken here. Because of WA_DeleteOnClose, close() destroys the dialog,
// whereas OK merely hides it.
void Window6::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}
