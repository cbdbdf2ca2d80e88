#pragma once
// The character conversion dialog "文字変換": replaces every occurrence of one
// text in the listing by another, and searches the listing for the text of
// its own search field.
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

class Window7 : public QWidget {
    Q_OBJECT
public:
    Window7();

    // The single instance, created and shown on first use; closing the
    // dialog destroys it and the next use starts with empty fields.
    static Window7* instance();
    static Window7* existing();

    void Event_Open();
    void PushButton1_Action();  // "変換"
    void PushButton2_Action();  // "検索"

    QLabel* Label1;
    QLineEdit* TextField1;  // the text to convert
    QLabel* Label2;
    QLineEdit* TextField2;  // the text after conversion
    QPushButton* PushButton1;
    QLineEdit* TextField3;  // the text to search for
    QPushButton* PushButton2;
};
