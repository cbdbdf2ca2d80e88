#include "mz80/Window5.h"

#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>

#include "app/Controls.h"
#include "app/Window1.h"
#include "app/WindowInstance.h"
#include "settings/Window2.h"

Window5::Window5() : QWidget(Window1::existing(), Qt::Tool) {
    setObjectName(QStringLiteral("Window5"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("チェックサム"));

    TextArea1 = new QPlainTextEdit(this);
    TextArea1->setObjectName(QStringLiteral("TextArea1"));
    TextArea1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TextArea1->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont font = Window2::with_family(TextArea1->font(), QStringLiteral("Monaco"));
    font.setPointSize(12);
    TextArea1->setFont(font);
    describeControl(TextArea1, tr("チェックサム"), tr("128 バイトごとの開始アドレス、終了アドレスと合計"));

    // The text area fills the window and follows its edges.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(TextArea1);

    // 160 pixels hold a line at 72 dots per inch; on a denser screen the
    // window grows just enough that no line is cut.
    const int line = QFontMetrics(font).horizontalAdvance(QStringLiteral("0000 - 0000 = 0000"));
    const int margins = 2 * TextArea1->frameWidth() +
                        2 * static_cast<int>(TextArea1->document()->documentMargin()) +
                        TextArea1->verticalScrollBar()->sizeHint().width() + 4;
    resize(std::max(160, line + margins), 552);
}

Window5* Window5::instance() { return WindowInstance<Window5>::shown(); }

Window5* Window5::existing() { return WindowInstance<Window5>::existing(); }

// The window has no opening steps beyond its construction; the checksum
// operation fills it.
void Window5::Event_Open() {}
