#pragma once
// The MZ80 settings window "MZ80設定": the tape image's file type, load and
// execution addresses and name, the buttons that open and create tape images,
// and the machine-code tool. It lives for the whole run and has no close box.
#include <QString>
#include <QWidget>

#include <array>

#include "mz80/hex_asm.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class Window5;

class Window8 : public QWidget {
    Q_OBJECT
public:
    Window8();

    // The single instance, created and shown on first use.
    static Window8* instance();
    // The single instance, created hidden on first use.
    static Window8* instanceHidden();
    static Window8* existing();

    // The three file-type radio buttons, element i standing for file type i.
    std::array<QRadioButton*, 3> FileType{};

    QGroupBox* GroupBox1;
    QLabel* Label1;
    QLineEdit* LoadAddH;  // load address, low byte
    QLineEdit* LoadAddL;  // load address, high byte
    QLabel* Label2;
    QLineEdit* ExeAddH;   // execution address, low byte
    QLineEdit* ExeAddL;   // execution address, high byte
    QPushButton* PushButton1;
    QPushButton* PushButton2;
    QLabel* Label3;
    QLineEdit* FileName;
    QPushButton* PushButton4;
    QPushButton* PushButton3;
    QPushButton* PushButton5;

    void RadioButton1_Action(int index);
    void LoadAddH_TextChange();
    void ExeAddH_TextChange();
    void LoadAddL_TextChange();
    void ExeAddL_TextChange();
    void PushButton1_Action();  // "機械語作成"
    // The message box text of an assembly, in the interface language.

    void PushButton2_Action();  // "チェックサム"
    void PushButton3_Action();  // "ファイル作成"
    void PushButton4_Action();  // "ファイル開く"
    void PushButton5_Action();  // "閉じる"
    // Opening steps: the file-type radio buttons.
    void Event_Open();
    QString Hex4(int n) const;

    // The checksum listing of the document's bytes, into `window`.
    void fill_checksums(Window5* window) const;

    // Selects the radio button of file type `type` (none for other values).
    void select_file_type(int type);

protected:
    void closeEvent(QCloseEvent* event) override;
};
