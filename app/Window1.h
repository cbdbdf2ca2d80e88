#pragma once
// The main window: the listing editor, its row of buttons, and the document
// state that every other window reads and writes. The document itself, the
// file flows and the search are helpers of their own (Document, FileFlows,
// ListingSearch); the window's operations are thin adapters over them and
// over the conversion library.
#include <QMainWindow>
#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include "app/Document.h"
#include "app/ListingSearch.h"
#include "app/WindowInstance.h"
#include "charset/chr_table.h"
#include "charset/result.h"
#include "tape/header.h"
#include "tape/keywords.h"

class FileFlows;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class BasicAssist;

class Window1 : public QMainWindow {
    Q_OBJECT

    // First, so that the document fields below can refer to it.
    Document* doc_;

public:
    Window1();

    // The single instance, created and shown on first use.
    static Window1* instance();
    static Window1* existing();

    Document* document() const { return doc_; }
    FileFlows* flows() const { return flows_; }

    // Document state; the header fields are the document's.
    quenlo::KeywordTable cmd{};
    quenlo::ChrTable chr{};                  // the table of the document's character set
    quenlo::CharSet& charset = doc_->charset;
    quenlo::Bytes& originalHeader = doc_->originalHeader;
    quenlo::Bytes& BinDATA = doc_->BinDATA;  // body bytes of a machine-code or binary document
    std::uint8_t& LoadH = doc_->LoadH;       // load address, low byte
    std::uint8_t& LoadL = doc_->LoadL;       // load address, high byte
    std::uint8_t& ExeH = doc_->ExeH;         // execution address, low byte
    std::uint8_t& ExeL = doc_->ExeL;         // execution address, high byte
    int& FileType = doc_->FileType;          // 0 binary, 1 machine code, 2 BASIC
    std::array<QString, 6> TenKey;  // keys typed as A..F
    int Start_Pos = 0;          // 1-based character where the next search starts; 0 = start
    bool Tenk = false;          // ten-key mapping on

    // For tests: the tape, text and escape writers fail as a full disk would
    // once this many bytes of a file are written.
    std::size_t writeFailAfter = std::numeric_limits<std::size_t>::max();

    // Controls.
    QPlainTextEdit* TextArea1;
    QPushButton* PushButton1;
    QPushButton* PushButton2;
    QPushButton* PushButton3;
    QPushButton* PushButton4;
    QPushButton* PushButton5;
    QLineEdit* Search;
    QPushButton* PushButton6;
    // Colours, problem marks and BASIC moves in TextArea1.
    BasicAssist* basicAssist() const { return assist_; }

    // Handlers.
    bool TextArea1_KeyDown(const QString& key);
    void PushButton1_Action();
    void PushButton2_Action();
    void PushButton3_Action();
    void PushButton4_Action();
    void PushButton5_Action();
    void PushButton6_Action();
    void Event_Open();
    void Event_Close();

    // Operations; the conversions are the library's.
    quenlo::Result<quenlo::Bytes> make_body();
    void set_comand();
    void Open_File();
    QString kanji(int code) const;
    QString emoji(int code) const;
    QString tokushu(int code) const;
    QString kigou(int code) const;
    quenlo::Bytes make_header(const QString& name, int length);
    void Save_File();
    quenlo::Result<quenlo::Bytes> DQ_Change(const QString& statement) const;
    quenlo::Bytes cmd_change(const QString& text) const;
    QString moji_change(const QString& text) const;
    void Text_Open();
    void Text_Save();
    void Set_Pref();
    void Save_Pref();
    void Search_Text();
    void aki_Save();
    QString kana_change(const QString& text) const;
    QString REM_Check(const QString& statement) const;

    // The tape reader after its dialog: reads the tape image at `path`.
    void Open_File_Path(const QString& path);
    // The tape reader on an image already in memory; `fileName` becomes the title.
    void open_tape_image(const quenlo::Bytes& image, const QString& fileName);
    // The document as "ファイル作成" writes it: header and body, or why not.
    quenlo::Result<quenlo::Bytes> tape_image();
    // Whether the listing may be replaced by a file being opened: no unsaved
    // edits, or the person chose to discard them.
    bool may_replace_listing();
    // The text import after its dialog: reads the text file at `path`.
    void Text_Open_Path(const QString& path);
    // A file named on the command line or dropped: asks first when the
    // listing holds unsaved edits, then opens it as a tape image when its
    // bytes make one, otherwise as text.
    void open_path(const QString& path);

    // Searches the listing for `find` from Start_Pos, forwards or backwards,
    // and says in the status bar what it found.
    void search_for(const QString& find, bool backwards = false);
    // F3 and Shift+F3: the last text searched for, again.
    void search_again(bool backwards);
    // Ctrl+F: the search field, its text selected.
    void focus_search();
    // Replaces every occurrence of `find` (letters in either case; in the
    // case typed under the European set) by `replacement`, left to right, as
    // one undoable edit, and says how many.
    int replace_all(const QString& find, const QString& replacement);

    // Makes `set` the document's character set (its table, the palette, the
    // BASIC help's analysis).
    void set_charset(quenlo::CharSet set);
    // Makes `type` the document's file type (0 binary, 1 machine code, 2
    // BASIC); the BASIC help rests while it is not 2.
    void set_file_type(int type);
    // "日本語版 MZ80" or "ヨーロッパ版 MZ-80K".
    static QString charset_caption(quenlo::CharSet set);

    // The listing as the editor's lines (LF between them).
    QString listing() const;
    // The listing for the library: UTF-8, CR line ends.
    std::string listingUtf8() const;
    // Replaces the listing by `text` (CR, LF or CR LF line ends) as one
    // undoable edit, like typing.
    void replace_listing(const QString& text);
    // Whether the document holds edits not written to a file since it was
    // opened or last saved.
    bool hasUnsavedEdits() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Takes a drag or drop that carries files (the first local one is
    // opened); false when `event` is no such event, which then goes its usual
    // way.
    bool take_file_drop(QEvent* event);
    void update_title();

    QWidget* central_;
    BasicAssist* assist_ = nullptr;
    FileFlows* flows_;
    ListingSearch search_{nullptr};
    QString lastFind_;
};
