#include "app/Window7.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/Window1.h"
#include "app/WindowInstance.h"

namespace {

QLineEdit* makeField(QWidget* parent, const char* name, QRect where) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setGeometry(where);
    return field;
}

}  // namespace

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
}

Window7* Window7::instance() { return WindowInstance<Window7>::shown(); }

Window7* Window7::existing() { return WindowInstance<Window7>::existing(); }

// The dialog has no opening steps beyond its construction.
void Window7::Event_Open() {}

void Window7::PushButton1_Action() {
    // An empty "変換する文字" would match everywhere; it does nothing.
    Window1::instance()->replace_all(TextField1->text(), TextField2->text());
}

// The search always uses the main window's search field.
void Window7::PushButton2_Action() { Window1::instance()->Search_Text(); }
