/*
 * Builds the MZ80 settings window and passes its edits on to the main window: each address field
 * writes its byte into Window1 on every text change, the file type radios call set_file_type, and
 * the buttons run assembly, checksums, saving and opening through Window1. The constructor lays
 * out the fixed controls, but the three file type radios are created only in Event_Open, so
 * select_file_type and the tab order need Event_Open to have run first. Assembly refreshes the
 * checksum window through fill_checksums, which reads the address fields and Window1's BinDATA.
 * Closing only hides the window, so the fields keep their values.
 */
#include "mz80/Window8.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/Controls.h"
#include "settings/CaptionFit.h"
#include "app/QtText.h"
#include "app/UiSeam.h"
#include "app/Window1.h"
#include "app/WindowInstance.h"
#include "mz80/AssemblyMessages.h"
#include "mz80/Window5.h"
#include "mz80/hex_asm.h"
#include "mz80/hex_text.h"

namespace {

QLabel* makeLabel(QWidget* parent, const char* name, const QString& caption, QRect where) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(where);
    return label;
}

QLineEdit* makeField(QWidget* parent, const char* name, QRect where) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setGeometry(where);
    return field;
}

// The low 8 bits of the hex value of an address field.
std::uint8_t byteOf(const QLineEdit* field) { return quenlo::hex_byte(toStd(field->text())); }

}  // namespace

// Qt::WindowCloseButtonHint is not among the customised hints, so the title bar has no close box;
// closeEvent handles closes asked for in other ways.
Window8::Window8()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowMinMaxButtonsHint) {
    setObjectName(QStringLiteral("Window8"));
    setWindowTitle(tr("MZ80設定"));
    resize(313, 273);

    GroupBox1 = new QGroupBox(tr("ファイル型"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(13, 9, 122, 106);
    Label1 = makeLabel(this, "Label1", tr("ロード先アドレス"), {162, 14, 130, 20});
    LoadAddH = makeField(this, "LoadAddH", {162, 46, 34, 22});
    LoadAddL = makeField(this, "LoadAddL", {212, 46, 34, 22});
    Label2 = makeLabel(this, "Label2", tr("実行アドレス"), {162, 80, 100, 20});
    ExeAddH = makeField(this, "ExeAddH", {162, 112, 34, 22});
    ExeAddL = makeField(this, "ExeAddL", {212, 112, 34, 22});
    PushButton1 = makeButton(this, "PushButton1", tr("機械語作成"), {20, 125, 90, 20});
    PushButton2 = makeButton(this, "PushButton2", tr("チェックサム"), {20, 156, 90, 20});
    Label3 = makeLabel(this, "Label3", tr("ファイル名"), {162, 156, 80, 22});
    FileName = makeField(this, "FileName", {147, 189, 146, 21});
    PushButton4 = makeButton(this, "PushButton4", tr("ファイル開く"), {20, 201, 90, 20});
    PushButton3 = makeButton(this, "PushButton3", tr("ファイル作成"), {20, 233, 90, 20});
    PushButton5 = makeButton(this, "PushButton5", tr("閉じる"), {175, 233, 80, 20});
    // A caption longer in the interface language than the space laid out for
    // it widens its control, up to the next column or the window's edge.
    for (QWidget* label : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(Label2), static_cast<QWidget*>(Label3)})
        fitCaption(label, width() - 4);
    // The limit of 143 keeps the left column's buttons short of the right column, whose leftmost
    // control, FileName, starts at x 147.
    for (QPushButton* button : {PushButton1, PushButton2, PushButton4, PushButton3}) fitCaption(button, 143);
    fitCaption(PushButton5, width() - 4);

    connect(LoadAddH, &QLineEdit::textChanged, this, &Window8::LoadAddH_TextChange);
    connect(LoadAddL, &QLineEdit::textChanged, this, &Window8::LoadAddL_TextChange);
    connect(ExeAddH, &QLineEdit::textChanged, this, &Window8::ExeAddH_TextChange);
    connect(ExeAddL, &QLineEdit::textChanged, this, &Window8::ExeAddL_TextChange);
    connect(PushButton1, &QPushButton::clicked, this, &Window8::PushButton1_Action);
    connect(PushButton2, &QPushButton::clicked, this, &Window8::PushButton2_Action);
    connect(PushButton3, &QPushButton::clicked, this, &Window8::PushButton3_Action);
    connect(PushButton4, &QPushButton::clicked, this, &Window8::PushButton4_Action);
    connect(PushButton5, &QPushButton::clicked, this, &Window8::PushButton5_Action);
}

Window8* Window8::instance() { return WindowInstance<Window8>::shown(); }

Window8* Window8::instanceHidden() { return WindowInstance<Window8>::get(); }

Window8* Window8::existing() { return WindowInstance<Window8>::existing(); }

void Window8::Event_Open() {
    static const char* const captions[] = {QT_TR_NOOP("バイナリ"), QT_TR_NOOP("機械語"), QT_TR_NOOP("BASIC")};
    for (int i = 0; i < 3; ++i) {
        auto* radio = new QRadioButton(tr(captions[i]), GroupBox1);
        radio->setObjectName(QStringLiteral("RadioButton1_%1").arg(i));
        // Placed at (24, 30 + 30 i) in the window, inside the group box.
        radio->setGeometry(24 - GroupBox1->x(), 30 + 30 * i - GroupBox1->y(), 100, 20);
        fitCaption(radio, GroupBox1->width() - 2);
        radio->show();
        // toggled fires both for the radio turning off and for the one turning on; only the second
        // passes on, so each change calls RadioButton1_Action once, including changes made through
        // setChecked.
        connect(radio, &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) RadioButton1_Action(i);
        });
        FileType[static_cast<std::size_t>(i)] = radio;
    }
    // These calls need FileType filled by the loop above; tabbing goes from the last radio through
    // LoadAddH and ExeAddH before LoadAddL and ExeAddL, then through buttons 1, 2, 3 and 4,
    // FileName and the close button.
    setTabOrder(FileType[2], LoadAddH);
    setTabOrder(LoadAddH, ExeAddH);
    setTabOrder(ExeAddH, LoadAddL);
    setTabOrder(LoadAddL, ExeAddL);
    setTabOrder(ExeAddL, PushButton1);
    setTabOrder(PushButton1, PushButton2);
    setTabOrder(PushButton2, PushButton3);
    setTabOrder(PushButton3, PushButton4);
    setTabOrder(PushButton4, FileName);
    setTabOrder(FileName, PushButton5);

    const char* const typeTips[] = {QT_TR_NOOP("ファイル型 0: バイナリ"), QT_TR_NOOP("ファイル型 1: 機械語"),
                                    QT_TR_NOOP("ファイル型 2: BASIC（ロード先は 4806 に決まります）")};
    for (std::size_t i = 0; i < FileType.size(); ++i)
        describeControl(FileType[i], FileType[i]->text(), tr(typeTips[i]));
    describeControl(LoadAddH, tr("ロード先アドレスの下位バイト"),
                    tr("ロード先アドレスの下位バイト（16 進）。アドレス 1200 なら 00"));
    describeControl(LoadAddL, tr("ロード先アドレスの上位バイト"),
                    tr("ロード先アドレスの上位バイト（16 進）。アドレス 1200 なら 12"));
    describeControl(ExeAddH, tr("実行アドレスの下位バイト"),
                    tr("実行アドレスの下位バイト（16 進）。アドレス 1200 なら 00"));
    describeControl(ExeAddL, tr("実行アドレスの上位バイト"),
                    tr("実行アドレスの上位バイト（16 進）。アドレス 1200 なら 12"));
    describeControl(PushButton1, PushButton1->text(), tr("リストの 16 進リストを機械語にします"));
    describeControl(PushButton2, PushButton2->text(), tr("機械語の 128 バイトごとの合計を表示します"));
    describeControl(FileName, tr("ファイル名"), tr("テープのヘッダーに書く名前"));
    describeControl(PushButton4, PushButton4->text(), tr("テープイメージを開きます"));
    describeControl(PushButton3, PushButton3->text(), tr("テープイメージを作ります"));
    describeControl(PushButton5, PushButton5->text(), tr("このウィンドウを閉じます"));
}

void Window8::select_file_type(int type) {
    // A type outside 0 to 2 is ignored; setChecked emits toggled, so a new selection also reaches
    // Window1::set_file_type through the radio's handler.
    if (type >= 0 && type < 3) FileType[static_cast<std::size_t>(type)]->setChecked(true);
}

// The address fields keep the document's bytes current on every change, by
// the user or by the program.
void Window8::RadioButton1_Action(int index) {
    // existing() is used here, not instance(), so a change made while there is no main window is
    // not passed on.
    if (Window1* w = Window1::existing()) w->set_file_type(index);
}

void Window8::LoadAddH_TextChange() {
    if (Window1* w = Window1::existing()) w->LoadH = byteOf(LoadAddH);
}

void Window8::LoadAddL_TextChange() {
    if (Window1* w = Window1::existing()) w->LoadL = byteOf(LoadAddL);
}

void Window8::ExeAddH_TextChange() {
    if (Window1* w = Window1::existing()) w->ExeH = byteOf(ExeAddH);
}

void Window8::ExeAddL_TextChange() {
    if (Window1* w = Window1::existing()) w->ExeL = byteOf(ExeAddL);
}

void Window8::PushButton1_Action() {
    // instance() rather than existing(): the assembly needs the main window's listing, and the
    // main window receives the resulting bytes.
    Window1* w = Window1::instance();
    const quenlo::Assembly result = quenlo::assemble_hex(w->listingUtf8());
    // The load address fields are filled whatever the outcome, and their textChanged handlers copy
    // the bytes on into Window1.
    if (result.LoadAddH) LoadAddH->setText(toQt(*result.LoadAddH));
    if (result.LoadAddL) LoadAddL->setText(toQt(*result.LoadAddL));
    if (result.outcome == quenlo::Assembly::Outcome::Done) {
        // The first call sets the main window's type and the second checks radio 1, whose handler
        // passes type 1 to set_file_type again if that radio was not already selected.
        w->set_file_type(1);
        select_file_type(1);
        w->BinDATA = result.BinDATA;
        w->replace_listing(toQt(result.listing));
        // A checksum window on screen shows the new bytes, not the old.
        if (Window5* sums = Window5::existing()) fill_checksums(sums);
    }
    // The message is shown for every outcome, after any open checksum window has been refilled.
    ui().message(assemblyMessage(result));
}

void Window8::fill_checksums(Window5* window) const {
    const Window1* w = Window1::instance();
    // The start is computed from the two fields' texts as typed, and the sums run over Window1's
    // BinDATA from that start.
    const long long start = quenlo::checksum_start(toStd(LoadAddH->text()), toStd(LoadAddL->text()));
    const QString sums = toQt(quenlo::checksum_listing(bytesOf(w->BinDATA), start));
    window->TextArea1->setPlainText(toLines(sums));
}

void Window8::PushButton2_Action() {
    // instance() creates and shows the window on first use, unlike existing() in
    // PushButton1_Action, which refills only a window that is already open.
    Window5* window = Window5::instance();
    fill_checksums(window);
    window->show();
    // raise brings to the front a window that is already open behind others.
    window->raise();
}

void Window8::PushButton3_Action() { Window1::instance()->Save_File(); }

void Window8::PushButton4_Action() { Window1::instance()->Open_File(); }

// Hiding keeps the window and its field values for the next time it is shown.
void Window8::PushButton5_Action() { hide(); }

QString Window8::Hex4(int n) const { return toQt(quenlo::Hex4(n)); }

void Window8::closeEvent(QCloseEvent* event) {
    // No close box: a close asked for by the window manager only hides it.
    event->ignore();
    // Ignoring the event stops Qt from closing the widget, and hiding it keeps the object and its
    // fields alive.
    hide();
}
