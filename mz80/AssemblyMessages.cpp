/*
 * Turns the outcome of a hex assembly into the text of its message box, one translated message per
 * outcome, filling in whichever of the line, address, field and expected next address that outcome
 * uses.
 */
#include "mz80/AssemblyMessages.h"

#include <QCoreApplication>

#include "app/QtText.h"

QString assemblyMessage(const quenlo::Assembly& result) {
    using O = quenlo::Assembly::Outcome;
    // All three are formatted before the switch, though each case uses only some of them; next is
    // result.expected rendered by Hex4, the address a gap or overlap should have started at.
    const QString line = QString::number(result.line);
    const QString address = toQt(result.address);
    const QString next = toQt(quenlo::Hex4(result.expected));
    switch (result.outcome) {
        case O::Done:
            return QCoreApplication::translate("Window8", "機械語作成終了しました");
        case O::Empty:
            return QCoreApplication::translate("Window8", "テキストエリアにアドレスと機械語を\r入力してください");
        case O::ByteTooLarge:
            // A carriage return splits this text into two lines, as in the Empty message.
            return QCoreApplication::translate("Window8", "FFより大きい数字があります\r%1 %2")
                .arg(address, toQt(result.field));
        case O::NotAByte:
            return QCoreApplication::translate(
                       "Window8", "%1行目: アドレス%2の「%3」は1桁か2桁の16進数ではありません")
                .arg(line, address, toQt(result.field));
        case O::BadAddress:
            return QCoreApplication::translate("Window8",
                                               "%1行目: アドレス「%2」は1桁から4桁の16進数ではありません")
                .arg(line, address);
        case O::AddressColon:
            return QCoreApplication::translate("Window8",
                                               "%1行目: アドレス%2の後にコロンがあります。"
                                               "コロンから後は読まれないので、コロンを消してください")
                .arg(line, address);
        case O::AddressGap:
            return QCoreApplication::translate("Window8",
                                               "%1行目: アドレス%2では前の行との間にすき間ができます。"
                                               "この行は%3から始めてください")
                .arg(line, address, next);
        case O::AddressOverlap:
            return QCoreApplication::translate("Window8",
                                               "%1行目: アドレス%2は前の行と重なっています。"
                                               "この行は%3から始めてください")
                .arg(line, address, next);
    }
    // Reached only for a value outside the enumerated outcomes, in which case the caller shows an
    // empty message.
    return {};
}
