/*
 * Builds the "文字変換" tool window: two fields whose texts a button hands to the main window's
 * replace_all, and a search field whose text its button or the Return key hands to the main
 * window's search_for. The dialog keeps no state of its own; both actions go through
 * Window1::instance(), which creates and shows the main window when there is none.
 */
#include "app/Window7.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/Controls.h"
#include "app/Window1.h"
#include "app/WindowInstance.h"

namespace {

// Makes a line edit with its object name and fixed place; the three fields share it.
QLineEdit* makeField(QWidget* parent, const char* name, QRect where) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setGeometry(where);
    return field;
}

}  // namespace

// The main window, when one exists, is the parent, so this tool window stays with it.
// WA_DeleteOnClose destroys the dialog on close; WindowInstance's QPointer then reads null and the
// next use builds a fresh one with empty fields.
Window7::Window7() : QWidget(Window1::existing(), Qt::Tool) {
    setObjectName(QStringLiteral("Window7"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("文字変換"));
    resize(223, 189);

    Label1 = new QLabel(tr("変換する文字"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(20, 14, 81, 21);
    TextField1 = makeField(this, "TextField1", {113, 13, 60, 22});
    Label2 = new QLabel(tr("変換後の文字"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(20, 55, 81, 21);
    TextField2 = makeField(this, "TextField2", {113, 55, 60, 22});
    PushButton1 = new QPushButton(tr("変換"), this);
    PushButton1->setObjectName(QStringLiteral("PushButton1"));
    PushButton1->setGeometry(62, 89, 80, 20);
    TextField3 = makeField(this, "TextField3", {20, 129, 107, 22});
    PushButton2 = new QPushButton(tr("検索"), this);
    PushButton2->setObjectName(QStringLiteral("PushButton2"));
    PushButton2->setGeometry(139, 126, 64, 22);

    connect(PushButton1, &QPushButton::clicked, this, &Window7::PushButton1_Action);
    connect(PushButton2, &QPushButton::clicked, this, &Window7::PushButton2_Action);
    // Return in the search field runs the same search as the "検索" button.
    connect(TextField3, &QLineEdit::returnPressed, this, &Window7::PushButton2_Action);

    describeControl(TextField1, tr("変換する文字"), tr("リストの中で置き換える文字"));
    describeControl(TextField2, tr("変換後の文字"), tr("置き換えた後の文字"));
    describeControl(PushButton1, tr("変換"), tr("リストの中のすべての「変換する文字」を置き換えます（Ctrl+Z で元に戻せます）"));
    describeControl(TextField3, tr("検索する文字"), tr("リストから探す文字。Return で検索します"));
    describeControl(PushButton2, tr("検索"), tr("左の欄の文字をリストから探します"));
}

// Shows the dialog only when it is newly created; an existing one is returned as it stands.
Window7* Window7::instance() { return WindowInstance<Window7>::shown(); }

Window7* Window7::existing() { return WindowInstance<Window7>::existing(); }

// The dialog has no opening steps beyond its construction.
void Window7::Event_Open() {}

void Window7::PushButton1_Action() {
    // An empty "変換する文字" would match everywhere; it does nothing.
    Window1::instance()->replace_all(TextField1->text(), TextField2->text());
}

// The dialog searches for the text of its own field.
void Window7::PushButton2_Action() { Window1::instance()->search_for(TextField3->text()); }
