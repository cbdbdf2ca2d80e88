/*
 * Builds the settings window and ties its fields to the listing editor, the JoyPad window
 * (Window4) and the ten-key dialog (Window6). The constructor lays out the fixed controls; the 16
 * JoyPad rows and the key pictures are made only by Event_Open, so joypad_rows,
 * set_rows_from_header, show_key_picture and the reset button need it to have run first. PA and PB
 * are read through numeric whenever a value is needed, and the font fields become the editor's
 * font through with_family and apply_font_size. Window4 writes into the rows' PA, PB and USE
 * fields directly, and each USE toggle here tells Window4 which row is being edited.
 */
#include "settings/Window2.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>
#include <climits>

#include "app/Controls.h"
#include "app/QtText.h"
#include "app/BasicAssist.h"
#include "app/UiSeam.h"
#include "app/Window1.h"
#include "app/WindowInstance.h"
#include "settings/CaptionFit.h"
#include "settings/Mz80Font.h"
#include "settings/Pictures.h"
#include "settings/Preferences.h"
#include "settings/Window4.h"
#include "settings/Window6.h"

namespace {

// The same canonical name Window4 keeps in ButtonF; PushButton10_Action compares against it.
const QString kLayout2 = QStringLiteral("レイアウト2");

// Sizes beyond this make glyphs larger than any screen and only cost memory.
constexpr long long kMaxFontSize = 400;

// The decimal value is clamped into int range before the cast, so a long typed number such as
// "99999999999" becomes INT_MAX instead of wrapping.
int numeric(const QLineEdit* field) {
    const long long v = quenlo::decimal_value(toStd(field->text()));
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

}  // namespace

Window2* Window2::instance() { return WindowInstance<Window2>::shown(); }

Window2* Window2::instanceHidden() { return WindowInstance<Window2>::get(); }

Window2* Window2::existing() { return WindowInstance<Window2>::existing(); }

// Rows 0 to 3 take the direction names; from row 4 on the number is row minus 3, so row 4 is
// "ボタン1" and row 15 is "ボタン12".
QString Window2::row_name(int row) {
    static const char* const kDirections[] = {"UP", "DOWN", "LEFT", "RIGHT"};
    if (row < 4) return QLatin1String(kDirections[row]);
    return tr("ボタン%1").arg(row - 3);
}

// No close box: the window is hidden by its own buttons and lives for the run.
Window2::Window2()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("Window2"));
    setWindowTitle(tr("設定"));
    setFixedSize(319, 490);

    GroupBox1 = new QGroupBox(tr("JoyPad設定"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(10, 5, 182, 474);
    // The filter routes a mouse press on the group box to GroupBox1_MouseDown; see eventFilter.
    GroupBox1->installEventFilter(this);

    Label2 = new QLabel(QStringLiteral("PA"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(99, 21, 21, 19);
    Label3 = new QLabel(QStringLiteral("PB"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setGeometry(123, 21, 23, 19);

    PushButton10 = makeButton(this, "PushButton10", tr("JoyPad表示"), {204, 21, 100, 20});
    PushButton5 = makeButton(this, "PushButton5", tr("フォント変更"), {204, 68, 100, 20});
    // "Monaco" and "12" are the starting texts, and they stay when the preferences lines for font
    // and size are empty.
    Text_Font = new QLineEdit(QStringLiteral("Monaco"), this);
    Text_Font->setObjectName(QStringLiteral("Text_Font"));
    Text_Font->setGeometry(224, 100, 80, 22);
    PushButton6 = makeButton(this, "PushButton6", tr("フォント大きさ"), {204, 140, 100, 20});
    Text_Size = new QLineEdit(QStringLiteral("12"), this);
    Text_Size->setObjectName(QStringLiteral("Text_Size"));
    Text_Size->setGeometry(280, 169, 24, 22);
    PushButton9 = makeButton(this, "PushButton9", tr("テンキー変更"), {204, 210, 100, 20});
    PushButton11 = makeButton(this, "PushButton11", tr("リセット"), {204, 295, 100, 21});
    PushButton1 = makeButton(this, "PushButton1", tr("設定保存"), {204, 349, 100, 20});

    CheckBasic = new QCheckBox(tr("BASIC 支援"), this);
    CheckBasic->setObjectName(QStringLiteral("CheckBasic"));
    CheckBasic->setToolTip(tr("リストの色分け、問題の表示、行番号への移動"));
    CheckBasic->setGeometry(204, 250, 110, 20);
    // Checked from the start; the lambda finds the editor through Window1::existing, so a toggle
    // before the main window exists changes only the box.
    CheckBasic->setChecked(true);
    connect(CheckBasic, &QCheckBox::toggled, this, [](bool on) {
        if (Window1* w = Window1::existing()) w->basicAssist()->setEnabled(on);
    });

    for (QPushButton* b : {PushButton10, PushButton5, PushButton6, PushButton9, PushButton11, PushButton1}) {
        fitCaption(b, width() - 4);
    }

    LanguageLabel = new QLabel(tr("表示言語"), this);
    LanguageLabel->setObjectName(QStringLiteral("LanguageLabel"));
    LanguageLabel->setGeometry(204, 390, 100, 19);
    fitCaption(LanguageLabel, width() - 4);
    Language = new QComboBox(this);
    Language->setObjectName(QStringLiteral("Language"));
    Language->setGeometry(204, 410, 100, 22);
    // Each language is named in its own words, so that it can be found
    // whichever one is showing.
    Language->addItem(tr("自動"), QString());
    // language_choice returns the item data, not the shown text, and set_language_choice searches
    // it; the automatic item carries an empty string, which is how the preferences spell following
    // the system.
    Language->addItem(QStringLiteral("日本語"), QStringLiteral("ja"));
    Language->addItem(QStringLiteral("English"), QStringLiteral("en"));
    Language->setToolTip(tr("メニューやメッセージの言語です。次に起動したときから切り替わります。"));
    fitCaption(Language, width() - 4);
    LanguageNote = new QLabel(tr("表示言語は次に起動したときから切り替わります。"), this);
    LanguageNote->setObjectName(QStringLiteral("LanguageNote"));
    LanguageNote->setGeometry(204, 436, 105, 48);
    LanguageNote->setWordWrap(true);
    LanguageNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Stays hidden until Language_Action; nothing hides it again afterwards.
    LanguageNote->hide();

    connect(PushButton10, &QPushButton::clicked, this, &Window2::PushButton10_Action);
    connect(PushButton5, &QPushButton::clicked, this, &Window2::PushButton5_Action);
    connect(PushButton6, &QPushButton::clicked, this, &Window2::PushButton6_Action);
    connect(PushButton9, &QPushButton::clicked, this, &Window2::PushButton9_Action);
    connect(PushButton11, &QPushButton::clicked, this, &Window2::PushButton11_Action);
    connect(PushButton1, &QPushButton::clicked, this, &Window2::PushButton1_Action);
    // activated fires only on a user's choice, not on setCurrentIndex, so loading the preferences
    // through set_language_choice never shows the note or changes the character set.
    connect(Language, &QComboBox::activated, this, &Window2::Language_Action);

    FontDialogButton = makeButton(this, "FontDialogButton", QStringLiteral("…"), {202, 100, 20, 22});
    connect(FontDialogButton, &QPushButton::clicked, this, &Window2::FontDialogButton_Action);

    describeControl(PushButton10, PushButton10->text(), tr("JoyPad とキーボードの絵で割り当てを編集します"));
    describeControl(PushButton5, PushButton5->text(), tr("下の欄のフォントをリストに使います"));
    describeControl(FontDialogButton, tr("フォントを選ぶ"), tr("システムのフォント選択でリストのフォントと大きさを選びます"));
    describeControl(Text_Font, tr("フォント名"), tr("リストのフォント名"));
    describeControl(PushButton6, PushButton6->text(), tr("下の欄の大きさをリストのフォントに使います"));
    describeControl(Text_Size, tr("フォントの大きさ"), tr("リストのフォントの大きさ（ポイント）"));
    describeControl(PushButton9, PushButton9->text(), tr("テンキーで A〜F を打つ設定を開きます"));
    describeControl(PushButton11, PushButton11->text(), tr("JoyPad の割り当てをすべて消します"));
    describeControl(PushButton1, PushButton1->text(), tr("設定をファイルに保存してこのウィンドウを閉じます"));
    Language->setAccessibleName(LanguageLabel->text());

    CharSetLabel = new QLabel(tr("文字セット"), this);
    CharSetLabel->setObjectName(QStringLiteral("CharSetLabel"));
    CharSetLabel->setGeometry(204, 436, 100, 19);
    fitCaption(CharSetLabel, width() - 4);
    CharSetBox = new QComboBox(this);
    CharSetBox->setObjectName(QStringLiteral("CharSetBox"));
    CharSetBox->setGeometry(204, 456, 100, 22);
    // Unlike Language, the automatic item carries the word "auto"; charset_choice parses the data
    // through parse_charset_choice.
    CharSetBox->addItem(tr("自動"), QString::fromLatin1("auto"));
    CharSetBox->addItem(tr("日本語版"), QString::fromLatin1("ja"));
    CharSetBox->addItem(tr("ヨーロッパ版"), QString::fromLatin1("eu"));
    CharSetBox->setToolTip(tr("テープの文字列と注釈の文字セットです。自動では開いたテープの文字から判定し、"
                              "新しいリストは日本語版で書き込みます。"));
    fitCaption(CharSetBox, width() - 4);
    connect(CharSetBox, &QComboBox::activated, this, &Window2::CharSet_Action);
    CharSetBox->setAccessibleName(CharSetLabel->text());
}

// QFont::pointSize is -1 for a font sized in pixels, so the size field then gets 0, which
// apply_font_size turns into the editor's default size. The editor's font is then rebuilt from the
// two fields just filled rather than taken from the dialog directly.
void Window2::FontDialogButton_Action() {
    QPlainTextEdit* editor = Window1::instance()->TextArea1;
    const std::optional<QFont> font = ui().chooseFont(editor->font());
    if (!font) return;
    Text_Font->setText(font->family());
    Text_Font->setCursorPosition(0);
    Text_Size->setText(QString::number(font->pointSize() > 0 ? font->pointSize() : 0));
    apply_editor_font(editor);
}

// Rows stand 27 pixels apart: row 0 at y 45, row 15 at 45 + 405 = 450. Children added to a window
// that is already visible are not shown by Qt on their own, hence the explicit show.
void Window2::Event_Open() {
    Make_Icon2();
    for (int r = 0; r < kRows; ++r) {
        const auto i = static_cast<std::size_t>(r);
        const int top = 27 * r;
        USE[i] = new QCheckBox(row_name(r), this);
        USE[i]->setObjectName(QStringLiteral("USE_%1").arg(r));
        USE[i]->setGeometry(15, 45 + top, 74, 20);
        fitCaption(USE[i], 94);  // up to the PA field
        PA[i] = new QLineEdit(this);
        PA[i]->setObjectName(QStringLiteral("PA_%1").arg(r));
        PA[i]->setGeometry(96, 44 + top, 22, 22);
        PB[i] = new QLineEdit(this);
        PB[i]->setObjectName(QStringLiteral("PB_%1").arg(r));
        PB[i]->setGeometry(123, 44 + top, 22, 22);
        KeyCanv[i] = new QLabel(this);
        KeyCanv[i]->setObjectName(QStringLiteral("KeyCanv_%1").arg(r));
        KeyCanv[i]->setGeometry(158, 42 + top, 25, 25);
        KeyCanv[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        for (QWidget* w : {static_cast<QWidget*>(USE[i]), static_cast<QWidget*>(PA[i]),
                           static_cast<QWidget*>(PB[i]), static_cast<QWidget*>(KeyCanv[i])}) {
            w->show();
        }
        // toggled fires on every change of state, including setChecked from set_rows_from_header,
        // Window4 and the reset button, so each of those runs USE_Action too.
        connect(USE[i], &QCheckBox::toggled, this, [this, r] { USE_Action(r); });
        const QString name = row_name(r);
        describeControl(USE[i], name, tr("JoyPad の %1 を使う").arg(name));
        describeControl(PA[i], tr("%1 の PA").arg(name), tr("%1 に割り当てるキーの行 PA (0〜9)").arg(name));
        describeControl(PB[i], tr("%1 の PB").arg(name), tr("%1 に割り当てるキーのビット PB (0〜7)").arg(name));
        describeControl(KeyCanv[i], tr("%1 のキー").arg(name), tr("%1 に割り当てたキー").arg(name));
    }
}

// One picture per index 0..97, that is PA 0..9 × 10 + PB 0..7; indexes that name no key hold a
// null pixmap.
void Window2::Make_Icon2() {
    for (int index = 0; index < static_cast<int>(KeyIcon2.size()); ++index) {
        KeyIcon2[static_cast<std::size_t>(index)] = Pictures::key_picture(index);
    }
}

// Values are not checked against the PA 0..9 and PB 0..7 ranges here; whatever numeric gives goes
// into the header.
quenlo::JoyPad Window2::joypad_rows() const {
    quenlo::JoyPad pad;
    for (std::size_t r = 0; r < pad.size(); ++r) {
        pad[r].USE = USE[r]->isChecked();
        pad[r].PA = numeric(PA[r]);
        pad[r].PB = numeric(PB[r]);
    }
    return pad;
}

// USE is set before PA and PB, so a USE_Action it triggers sees the row's old PA and PB texts.
void Window2::set_rows_from_header(const quenlo::JoyPad& pad) {
    for (int r = 0; r < kRows; ++r) {
        const auto i = static_cast<std::size_t>(r);
        USE[i]->setChecked(pad[i].USE);
        PB[i]->setText(QString::number(pad[i].PB));
        PA[i]->setText(QString::number(pad[i].PA));
        show_key_picture(r, pad[i].PA, pad[i].PB);
    }
}

// With PA 3 and PB 5 the index is 35; PA 9 and PB 8 gives 98, past the 98-entry table, and shows
// nothing. The canvas is shown again in every case because the reset button hides it.
void Window2::show_key_picture(int row, int PA_value, int PB_value) {
    QLabel* canvas = KeyCanv[static_cast<std::size_t>(row)];
    const int index = quenlo::key_picture_index(PA_value, PB_value);
    // An index outside the table, or one that names no key, shows no picture.
    const bool inTable = PA_value >= 0 && PB_value >= 0 && index < static_cast<int>(KeyIcon2.size());
    canvas->setPixmap(inTable ? KeyIcon2[static_cast<std::size_t>(index)] : QPixmap());
    canvas->show();
}

// For the family "Monaco" the list is "Monaco", then the system monospace family, then Quenlo's
// own font when it is loaded; each later family covers what the earlier ones lack.
QFont Window2::with_family(const QFont& base, const QString& family) {
    QFont font = base;
    // A family that is not installed ("Monaco" away from its home) falls back
    // to the system's monospace font rather than to a proportional one; the
    // style hint alone does not reach past fontconfig's default substitute.
    const QString monospace = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    // An empty name would give the proportional default font.
    // Quenlo's own font last, for the MZ80 characters no installed font has.
    QStringList families = family.isEmpty() ? QStringList{monospace} : QStringList{family, monospace};
    if (const QString own = mz80FontFamily(); !own.isEmpty()) families.append(own);
    font.setFamilies(families);
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

void Window2::apply_font_family(QPlainTextEdit* editor) const {
    editor->setFont(with_family(editor->font(), Text_Font->text()));
}

// A size of 0 or below, such as a cleared or negative field, restores the application's default
// size for the editor; 1000 is cut to 400.
void Window2::apply_font_size(QPlainTextEdit* editor) const {
    QFont font = editor->font();
    const int size = numeric(Text_Size);
    if (size <= 0) {
        font.setPointSizeF(QApplication::font(editor).pointSizeF());
    } else {
        font.setPointSize(static_cast<int>(std::min<long long>(size, kMaxFontSize)));
    }
    editor->setFont(font);
}

void Window2::apply_editor_font(QPlainTextEdit* editor) const {
    apply_font_family(editor);
    apply_font_size(editor);
}

// Window4 frames the pad button of this row and names it in its label.
void Window2::USE_Action(int row) {
    Window4* pad = Window4::instance();
    pad->ButtonN = row;
    pad->show_row_being_edited();
}

// Only ever switches the JoyPad window to layout 2; with ButtonF naming layout 1 the window keeps
// whatever layout it has. It opens against the right edge of this window's frame.
void Window2::PushButton10_Action() {
    Window4* pad = Window4::instanceHidden();
    if (ButtonF.compare(kLayout2, Qt::CaseInsensitive) == 0) pad->set_layout(2, false);
    pad->move(frameGeometry().x() + frameGeometry().width(), frameGeometry().y());
    pad->show();
    pad->raise();
}

// Unlike PushButton10_Action, the JoyPad window goes a fixed 315 pixels from this window's left
// edge and its layout is left as it is.
void Window2::GroupBox1_MouseDown() {
    Window4* pad = Window4::instanceHidden();
    pad->move(frameGeometry().x() + 315, frameGeometry().y());
    pad->show();
    pad->raise();
}

void Window2::PushButton5_Action() { apply_font_family(Window1::instance()->TextArea1); }

void Window2::PushButton6_Action() { apply_font_size(Window1::instance()->TextArea1); }

void Window2::PushButton9_Action() {
    Window6* dialog = Window6::instance();
    dialog->show();
    dialog->raise();
}

// Unchecking runs USE_Action for each row that was on; the hidden canvases come back with the next
// show_key_picture.
void Window2::PushButton11_Action() {
    for (std::size_t r = 0; r < USE.size(); ++r) {
        USE[r]->setChecked(false);
        KeyCanv[r]->hide();
        PA[r]->clear();
        PB[r]->clear();
    }
}

// The window is only hidden, so its fields keep their values for the next time it is shown.
void Window2::PushButton1_Action() {
    Save_Pref(*Window1::instance());
    hide();
}

QString Window2::language_choice() const { return Language->currentData().toString(); }

// The setting is trimmed and lowered first, so " EN " finds the "en" item.
void Window2::set_language_choice(const QString& setting) {
    const int index = Language->findData(setting.trimmed().toLower());
    // "auto", an empty line and anything unknown follow the system.
    Language->setCurrentIndex(index < 0 ? 0 : index);
}

// Data that parse_charset_choice does not accept counts as automatic.
quenlo::CharSetChoice Window2::charset_choice() const {
    return quenlo::parse_charset_choice(toStd(CharSetBox->currentData().toString()))
        .value_or(quenlo::CharSetChoice::Automatic);
}

// The word is trimmed and lowered like the language setting; "auto" finds item 0, as does anything
// not found.
void Window2::set_charset_choice(const QString& word) {
    const int index = CharSetBox->findData(word.trimmed().toLower());
    CharSetBox->setCurrentIndex(index < 0 ? 0 : index);
}

// Choosing a set makes it the document's; automatic keeps the set the
// document has until the next tape is opened.
void Window2::CharSet_Action() {
    // Without a main window the choice only stays in the box until the preferences are saved.
    const quenlo::CharSetChoice choice = charset_choice();
    if (choice == quenlo::CharSetChoice::Automatic) return;
    if (Window1* w = Window1::existing()) w->set_charset(quenlo::charset_for_writing(choice));
}

void Window2::Language_Action() { LanguageNote->show(); }

// Returning true consumes the press, so the group box itself never handles it.
bool Window2::eventFilter(QObject* watched, QEvent* event) {
    if (watched == GroupBox1 && event->type() == QEvent::MouseButtonPress) {
        GroupBox1_MouseDown();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
