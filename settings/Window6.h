#pragma once
// The ten-key dialog "テンキー変更": the six keys that type the letters A..F
// while the ten-key mapping is on, and the switch itself.
#include <QDialog>
#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class Window6 : public QDialog {
    Q_OBJECT
public:
    static Window6* instance();        // created and shown on first use
    static Window6* instanceHidden();  // created hidden on first use
    static Window6* existing();

    Window6();
    void Event_Open();

    void TextField1_TextChange(int index);
    void CheckBox1_Action();
    void PushButton1_Action();  // "OK"
    void PushButton2_Action();  // "クリア"

    std::array<QLabel*, 6> Labels{};  // Label1 .. Label6, "A" .. "F"
    std::array<QLineEdit*, 6> TextField1{};
    QCheckBox* CheckBox1 = nullptr;
    QPushButton* PushButton2 = nullptr;
    QPushButton* PushButton1 = nullptr;

protected:
    // Escape closes the dialog as its close box does.
    void keyPressEvent(QKeyEvent* event) override;
};
