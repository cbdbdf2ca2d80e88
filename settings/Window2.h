#pragma once
// The settings window "設定": the JoyPad assignment in 16 rows, the editor
// font and size, the keyboard layout name, and the buttons that open the
// JoyPad window and the ten-key dialog. It lives for the whole run and has no
// close box.
#include <QFont>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <array>

#include "charset/charset.h"
#include "settings/joypad.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class Window2 : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRows = 16;

    // The single instance, created (and shown) on first use.
    static Window2* instance();
    // The single instance, created hidden on first use.
    static Window2* instanceHidden();
    static Window2* existing();

    Window2();
    // Opening steps: the key pictures and the rows.
    void Event_Open();
    void Make_Icon2();

    // The rows for a tape header: USE, and the numeric values of PA and PB.
    quenlo::JoyPad joypad_rows() const;
    // The rows from a tape header, row 0 first: USE, PB, PA, then the key
    // picture is shown; all 16 rows, used or not.
    void set_rows_from_header(const quenlo::JoyPad& pad);
    // The listing editor's font: family the text of Text_Font as typed, size
    // the numeric value of Text_Size (0 = the editor's default size).
    void apply_editor_font(QPlainTextEdit* editor) const;
    // The two halves of the above, for the two font buttons.
    void apply_font_family(QPlainTextEdit* editor) const;
    void apply_font_size(QPlainTextEdit* editor) const;
    // `base` with the family `family` as typed; where no such font is
    // installed, text shows in the system's monospace font.
    static QFont with_family(const QFont& base, const QString& family);
    // Shows the key picture for index PA × 10 + PB on a row's canvas.
    void show_key_picture(int row, int PA, int PB);

    void PushButton10_Action();  // "JoyPad表示"
    void PushButton5_Action();   // "フォント変更"
    void PushButton6_Action();   // "フォント大きさ"
    void PushButton9_Action();   // "テンキー変更"
    void PushButton11_Action();  // "リセット"
    void PushButton1_Action();   // "設定保存"
    // The system font dialog: its choice fills Text_Font and Text_Size and
    // becomes the listing's font.
    void FontDialogButton_Action();
    void GroupBox1_MouseDown();
    void Language_Action();      // a language picked in "表示言語"
    void CharSet_Action();       // a set picked in "文字セット"

    // The character set chosen in "文字セット", and setting it from the
    // preferences word ("auto", "ja", "eu"; anything else is automatic).
    quenlo::CharSetChoice charset_choice() const;
    void set_charset_choice(const QString& word);

    // The interface language as the preferences keep it: "ja", "en", or
    // empty to follow the system.
    QString language_choice() const;
    void set_language_choice(const QString& setting);

    // Row names, the captions of the USE check boxes: "UP" … "RIGHT", "ボタン1" … "ボタン12".
    static QString row_name(int row);

    std::array<QLineEdit*, kRows> PA{};
    std::array<QLineEdit*, kRows> PB{};
    std::array<QCheckBox*, kRows> USE{};
    std::array<QLabel*, kRows> KeyCanv{};
    std::array<QPixmap, 98> KeyIcon2;
    QString ButtonF;

    QGroupBox* GroupBox1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* PushButton10 = nullptr;
    QCheckBox* CheckBasic = nullptr;  // BASIC colours and problem marks in the editor
    QPushButton* PushButton5 = nullptr;
    QLineEdit* Text_Font = nullptr;
    QPushButton* PushButton6 = nullptr;
    QLineEdit* Text_Size = nullptr;
    QPushButton* PushButton9 = nullptr;
    QPushButton* PushButton11 = nullptr;
    QPushButton* PushButton1 = nullptr;
    QLabel* LanguageLabel = nullptr;
    QComboBox* Language = nullptr;
    QLabel* CharSetLabel = nullptr;
    QComboBox* CharSetBox = nullptr;
    QPushButton* FontDialogButton = nullptr;
    QLabel* LanguageNote = nullptr;  // shown once the choice was changed

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void USE_Action(int row);
};
