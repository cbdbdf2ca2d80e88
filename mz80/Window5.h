#pragma once
// The checksum window "チェックサム": the block sums of the document's bytes.
#include <QWidget>

class QPlainTextEdit;

class Window5 : public QWidget {
    Q_OBJECT
public:
    Window5();

    // The single instance, created and shown on first use; closing the
    // window destroys it.
    static Window5* instance();
    static Window5* existing();

    void Event_Open();

    QPlainTextEdit* TextArea1;
};
