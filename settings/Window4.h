#pragma once
// The JoyPad window "JoyPad": a picture of the pad and the MZ80 keyboard with
// transparent hot spots. A pad hot spot selects the row of the assignment
// being edited; a key hot spot assigns its key to that row.
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <array>

class QLabel;
class QPushButton;

class Window4 : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPadButtons = 16;
    static constexpr int kBits = 8;  // Canvas2 .. Canvas9, one per bit PB
    static constexpr int kRows = 10; // matrix rows PA, the control index

    static Window4* instance();        // created and shown on first use
    static Window4* instanceHidden();  // created hidden on first use
    static Window4* existing();

    Window4();
    void Event_Open();

    // Layout 1 or 2: Label1, the backdrop and (when `andButtonF`) the settings
    // window's ButtonF follow it.
    void set_layout(int layout, bool andButtonF);
    // "レイアウト1" or "レイアウト2", the name the preferences keep; Label1
    // shows it in the interface language.
    QString layout_name() const;
    // The row a pad hot spot stands for in the current layout.
    int pad_row(int spot) const;
    // The current backdrop picture.
    const QPixmap& backdrop() const { return backdrop_; }
    void set_backdrop(const QPixmap& picture);

    void Canvas1_MouseDown(int spot);
    // Canvas2 .. Canvas9: the handler's bit and the clicked control index (row).
    void Key_MouseDown(int bit, int row);
    void PushButton1_Action();  // "レイアウト変更"
    // Label2 and the frame on the pad follow ButtonN, the row being edited.
    void show_row_being_edited();

    int ButtonN = 0;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;  // the row being edited
    QPushButton* PushButton1 = nullptr;
    std::array<QWidget*, kPadButtons> Canvas1{};
    // Key hot spots by bit, then row; nullptr where the matrix has no hot spot.
    std::array<std::array<QWidget*, kRows>, kBits> KeyCanvas{};

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Tooltips and names of the hot spots for the current layout.
    void describeSpots();
    QPixmap backdrop_;
    int layout_ = 1;
};
