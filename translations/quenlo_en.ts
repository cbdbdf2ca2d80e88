<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>BasicAssist</name>
    <message>
        <source>リストが長すぎるため、BASIC 支援を休止しています</source>
        <translation>The listing is too long; BASIC help is paused</translation>
    </message>
    <message>
        <source>エラー %1 件、警告 %2 件</source>
        <translation>%1 errors, %2 warnings</translation>
    </message>
    <message>
        <source>エラー: %1</source>
        <translation>Error: %1</translation>
    </message>
    <message>
        <source>警告: 行番号がありません。行番号 0 の行として保存されます。</source>
        <translation>Warning: the line has no line number. It is stored as line 0.</translation>
    </message>
    <message>
        <source>警告: 行番号が前の行の %1 より大きくありません。MZ80 は行を番号順に並べ替え、同じ番号の行は後のものだけを残します。</source>
        <translation>Warning: the line number is not greater than %1 before it. The MZ80 sorts the lines by number and keeps only the last of equal numbers.</translation>
    </message>
    <message>
        <source>警告: 行番号の後が空白だけの行です。この行は保存されません。</source>
        <translation>Warning: the line holds only spaces after its number. It is not stored.</translation>
    </message>
    <message>
        <source>警告: 行番号 %1 の行がありません。</source>
        <translation>Warning: there is no line %1.</translation>
    </message>
    <message>
        <source>警告: 閉じていない文字列だけの文です。</source>
        <translation>Warning: the statement is only a string that nothing closes.</translation>
    </message>
</context>
<context>
    <name>ErrorText</name>
    <message>
        <source>%1 バイト</source>
        <translation>%1 bytes</translation>
    </message>
    <message>
        <source>ファイルまたはフォルダがありません</source>
        <translation>no such file or folder</translation>
    </message>
    <message>
        <source>アクセスが許可されていません</source>
        <translation>permission denied</translation>
    </message>
    <message>
        <source>フォルダです</source>
        <translation>it is a folder</translation>
    </message>
    <message>
        <source>途中の名前がフォルダではありません</source>
        <translation>part of the path is not a folder</translation>
    </message>
    <message>
        <source>ディスクに空きがありません</source>
        <translation>no space left on the disk</translation>
    </message>
    <message>
        <source>ディスクの使用量の上限に達しました</source>
        <translation>the disk quota is used up</translation>
    </message>
    <message>
        <source>読み取り専用の場所です</source>
        <translation>the place is read-only</translation>
    </message>
    <message>
        <source>同じ名前のファイルがすでにあります</source>
        <translation>a file of that name already exists</translation>
    </message>
    <message>
        <source>ほかのプログラムが使用中です</source>
        <translation>another program is using it</translation>
    </message>
    <message>
        <source>名前が長すぎます</source>
        <translation>the name is too long</translation>
    </message>
    <message>
        <source>読み書きの途中で装置のエラーが起きました</source>
        <translation>the device reported an input/output error</translation>
    </message>
    <message>
        <source>システムのエラー %1</source>
        <translation>system error %1</translation>
    </message>
    <message>
        <source>ファイルがありません。</source>
        <translation>There is no such file.</translation>
    </message>
    <message>
        <source>ファイルを開けません（%1）。</source>
        <translation>The file cannot be opened: %1.</translation>
    </message>
    <message>
        <source>ファイルを読み込めません（%1）。</source>
        <translation>The file cannot be read: %1.</translation>
    </message>
    <message>
        <source>保存先のフォルダにファイルを作れません（%1）。</source>
        <translation>No file can be created in its folder: %1.</translation>
    </message>
    <message>
        <source>ファイルに書き込めません（%1）。</source>
        <translation>The file cannot be written: %1.</translation>
    </message>
    <message>
        <source>標準出力に書き込めません（%1）。</source>
        <translation>Standard output cannot be written: %1.</translation>
    </message>
    <message>
        <source>ファイルが %1 を超えています。</source>
        <translation>The file is larger than %1.</translation>
    </message>
    <message>
        <source>テープイメージではありません。128 バイトのヘッダより短いファイルです。</source>
        <translation>Not a tape image: the file is shorter than a 128-byte header.</translation>
    </message>
    <message>
        <source>BASIC プログラムの終了マークより前（バイト位置 %1）でファイルが終わっています。それより前の行は読み込みました。</source>
        <translation>The file ends at byte %1, before the end marker of the BASIC program. The lines before it were read.</translation>
    </message>
    <message>
        <source>行レコードの途中（バイト位置 %1）でファイルが終わっています。それより前の行は読み込みました。</source>
        <translation>The file ends inside the line record at byte %1. The lines before it were read.</translation>
    </message>
    <message>
        <source>ヘッダの途中（バイト位置 %1）でファイルが終わっています。それより前のレコードは読み込みました。</source>
        <translation>The file ends inside the header at byte %1. The records before it were read.</translation>
    </message>
    <message>
        <source>レコード %1 のファイルタイプ %2 は、テープのレコードの種類（0、1、2）ではありません。</source>
        <translation>Record %1 has the file type %2, which is not a tape record type (0, 1 or 2).</translation>
    </message>
    <message>
        <source>バイト 0x%1 は UTF-8 の文字ではありません。</source>
        <translation>The byte 0x%1 is not UTF-8 text.</translation>
    </message>
    <message>
        <source>文字 %1 には MZ80 の文字コードがありません。</source>
        <translation>The character %1 has no MZ80 code.</translation>
    </message>
    <message>
        <source>文字「%1」には MZ80 の文字コードがありません。</source>
        <translation>The character &quot;%1&quot; has no MZ80 code.</translation>
    </message>
    <message>
        <source>文字 %1 は文字列・コメント・DATA の中にしか書けません。</source>
        <translation>The character %1 can only stand in a string, a comment or a DATA list.</translation>
    </message>
    <message>
        <source>文字「%1」は文字列・コメント・DATA の中にしか書けません。</source>
        <translation>The character &quot;%1&quot; can only stand in a string, a comment or a DATA list.</translation>
    </message>
    <message>
        <source>行番号 %1 が 65535 を超えています。</source>
        <translation>The line number %1 is above 65535.</translation>
    </message>
    <message>
        <source>プログラムがテープの 1 レコードに入る 65535 バイトを超えています。</source>
        <translation>The program is longer than the 65535 bytes a tape record holds.</translation>
    </message>
    <message>
        <source>本体が %1 バイトあり、テープの 1 レコードに入る 65535 バイトを超えています。</source>
        <translation>The body is %1 bytes long, more than the 65535 a tape record holds.</translation>
    </message>
    <message>
        <source>リストの %1 行目（行番号 %2）: %3</source>
        <translation>Line %1 of the listing (BASIC line %2): %3</translation>
    </message>
    <message>
        <source>リストの %1 行目: %2</source>
        <translation>Line %1 of the listing: %2</translation>
    </message>
    <message>
        <source>行番号 %1: %2</source>
        <translation>BASIC line %1: %2</translation>
    </message>
    <message>
        <source>レコード %1（バイト位置 %2）のヘッダの途中でファイルが終わっています。</source>
        <translation>Record %1 (at byte %2) is cut: the file ends inside its header.</translation>
    </message>
    <message>
        <source>レコード %1 の本体はヘッダによると %2 バイトですが、その途中（本体の始まりはバイト位置 %3）でファイルが終わっています。</source>
        <translation>Record %1 is cut: its header gives a body of %2 bytes from byte %3, and the file ends before that.</translation>
    </message>
    <message>
        <source>レコード %1 の本体の長さがヘッダの %2 バイトと違います。</source>
        <translation>The body of record %1 is not the %2 bytes its header gives.</translation>
    </message>
    <message>
        <source>テープイメージにレコードがありません。</source>
        <translation>The tape image holds no record.</translation>
    </message>
    <message>
        <source>サンプリング周波数は 44100 か 48000 です（%1 は使えません）。</source>
        <translation>The sample rate must be 44100 or 48000, not %1.</translation>
    </message>
    <message>
        <source>先頭の無音は 0 秒から 3600 秒までです。</source>
        <translation>The silence before the first file must last from 0 to 3600 seconds.</translation>
    </message>
    <message>
        <source>読み込める音声ファイルではありません。</source>
        <translation>This is not a sound file that can be read.</translation>
    </message>
    <message>
        <source>この録音にはチャンネルが一つしかありません。</source>
        <translation>The recording has only one channel.</translation>
    </message>
    <message>
        <source>録音の中にファイルが見つかりません。</source>
        <translation>No file was found on the recording.</translation>
    </message>
    <message>
        <source>最後のレコードの後ろのバイト位置 %1 からの %2 バイトは、ヘッダに足りないので読み飛ばしました。</source>
        <translation>The %2 bytes from byte %1 after the last record are too few for a header and were skipped.</translation>
    </message>
</context>
<context>
    <name>FileFlows</name>
    <message>
        <source>MZ80 テープ (*.mzt *.mzf *.m12)</source>
        <translation>MZ80 tapes (*.mzt *.mzf *.m12)</translation>
    </message>
    <message>
        <source>テキスト (*.txt *.bas)</source>
        <translation>Text (*.txt *.bas)</translation>
    </message>
    <message>
        <source>すべてのファイル (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>そのファイルは他のアプリで使用されてます。</source>
        <translation>The file is in use by another application.</translation>
    </message>
    <message>
        <source>無題</source>
        <translation>Untitled</translation>
    </message>
    <message>
        <source>「%1」の変更はまだ保存されていません。保存しますか？</source>
        <translation>The changes to &quot;%1&quot; have not been saved. Save them?</translation>
    </message>
    <message>
        <source>1 行も読めなかったので、何も変えていません。</source>
        <translation>No line could be read, so nothing was changed.</translation>
    </message>
    <message>
        <source>ファイルは開きませんでした。</source>
        <translation>The file was not opened.</translation>
    </message>
    <message>
        <source>ファイルが %1 MiB より大きいためです。</source>
        <translation>The file is larger than %1 MiB.</translation>
    </message>
    <message>
        <source>UTF-8 として読み込みました</source>
        <translation>Read as UTF-8</translation>
    </message>
    <message>
        <source>Shift_JIS として読み込みました</source>
        <translation>Read as Shift_JIS</translation>
    </message>
    <message>
        <source>UTF-8 として読めないバイトを U+FFFD で表示しています</source>
        <translation>Bytes that are not valid UTF-8 are shown as U+FFFD</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1 に書き出しました</source>
        <translation>Wrote %1</translation>
    </message>
    <message>
        <source>%1 を保存しました</source>
        <translation>Saved %1</translation>
    </message>
    <message>
        <source>Error accessing file.</source>
        <translation>Error accessing file.</translation>
    </message>
    <message>
        <source>%1: %2の文字で読み込みました%3</source>
        <translation>%1: read as %2 text%3</translation>
    </message>
    <message>
        <source>（自動判定）</source>
        <translation> (detected)</translation>
    </message>
</context>
<context>
    <name>ListingSearch</name>
    <message>
        <source>検索する文字を入力してください</source>
        <translation>Enter the text to find</translation>
    </message>
    <message>
        <source>末尾まで検索したので先頭に戻りました</source>
        <translation>Reached the end; continued from the beginning</translation>
    </message>
    <message>
        <source>先頭まで検索したので末尾に戻りました</source>
        <translation>Reached the beginning; continued from the end</translation>
    </message>
    <message>
        <source>「%1」は見つかりません</source>
        <translation>&quot;%1&quot; not found</translation>
    </message>
    <message>
        <source>%1 件中 %2 件目</source>
        <translation>%2 of %1</translation>
    </message>
    <message>
        <source>%1（%2）</source>
        <translation>%1 (%2)</translation>
    </message>
</context>
<context>
    <name>MainMenuBar</name>
    <message>
        <source>WAVで書き出し..</source>
        <translation>Export as WAV..</translation>
    </message>
    <message>
        <source>WAVから読み込み..</source>
        <translation>Import from WAV..</translation>
    </message>
    <message>
        <source>開く..</source>
        <translation>Open..</translation>
    </message>
    <message>
        <source>最近使ったファイル</source>
        <translation>Recent files</translation>
    </message>
    <message>
        <source>上書き保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>名前を付けて保存..</source>
        <translation>Save as..</translation>
    </message>
    <message>
        <source>テキストで保存..</source>
        <translation>Save as text..</translation>
    </message>
    <message>
        <source>アスキーで保存..</source>
        <translation>Save as ASCII..</translation>
    </message>
    <message>
        <source>文字変換</source>
        <translation>Replace characters</translation>
    </message>
    <message>
        <source>検索..</source>
        <translation>Find..</translation>
    </message>
    <message>
        <source>次を検索</source>
        <translation>Find next</translation>
    </message>
    <message>
        <source>前を検索</source>
        <translation>Find previous</translation>
    </message>
    <message>
        <source>ヘルプ</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>マニュアル</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>&amp;ファイル</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>&amp;編集</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>Cu&amp;t</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Paste</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>Select &amp;All</translation>
    </message>
    <message>
        <source>行番号の付け直し..</source>
        <translation>Renumber lines..</translation>
    </message>
</context>
<context>
    <name>PaletteNames</name>
    <message>
        <source>カーソル下</source>
        <translation>cursor down</translation>
    </message>
    <message>
        <source>カーソル上</source>
        <translation>cursor up</translation>
    </message>
    <message>
        <source>カーソル右</source>
        <translation>cursor right</translation>
    </message>
    <message>
        <source>カーソル左</source>
        <translation>cursor left</translation>
    </message>
    <message>
        <source>ホーム</source>
        <translation>home</translation>
    </message>
    <message>
        <source>画面消去</source>
        <translation>clear screen</translation>
    </message>
    <message>
        <source>ベル記号</source>
        <translation>bell symbol</translation>
    </message>
    <message>
        <source>斜体の H</source>
        <translation>italic capital H</translation>
    </message>
    <message>
        <source>ヴァイ文字 gen の形の記号</source>
        <translation>symbol shaped like the Vai syllable gen</translation>
    </message>
    <message>
        <source>横線付き上矢印</source>
        <translation>upwards arrow with horizontal stroke</translation>
    </message>
    <message>
        <source>縦線付き左矢印</source>
        <translation>leftwards arrow with vertical stroke</translation>
    </message>
    <message>
        <source>縦線付き右矢印</source>
        <translation>rightwards arrow with vertical stroke</translation>
    </message>
    <message>
        <source>横線付き下矢印</source>
        <translation>downwards arrow with horizontal stroke</translation>
    </message>
    <message>
        <source>黒い笑顔</source>
        <translation>black smiling face</translation>
    </message>
    <message>
        <source>白い笑顔</source>
        <translation>white smiling face</translation>
    </message>
    <message>
        <source>スンダ数字 3 の形の記号</source>
        <translation>symbol shaped like Sundanese digit three</translation>
    </message>
    <message>
        <source>左半直積</source>
        <translation>left semidirect product</translation>
    </message>
    <message>
        <source>右半直積</source>
        <translation>right semidirect product</translation>
    </message>
    <message>
        <source>右下向き黒矢印</source>
        <translation>south east black arrow</translation>
    </message>
    <message>
        <source>左下向き黒矢印</source>
        <translation>south west black arrow</translation>
    </message>
    <message>
        <source>左右の鋲</source>
        <translation>left and right tack</translation>
    </message>
    <message>
        <source>上下の鋲</source>
        <translation>up and down tack</translation>
    </message>
    <message>
        <source>棒に向かう下矢印</source>
        <translation>downwards arrow to bar</translation>
    </message>
    <message>
        <source>半角句点</source>
        <translation>half-width ideographic full stop</translation>
    </message>
    <message>
        <source>半角始め鉤括弧</source>
        <translation>half-width left corner bracket</translation>
    </message>
    <message>
        <source>半角終わり鉤括弧</source>
        <translation>half-width right corner bracket</translation>
    </message>
    <message>
        <source>半角読点</source>
        <translation>half-width ideographic comma</translation>
    </message>
    <message>
        <source>半角中点</source>
        <translation>half-width katakana middle dot</translation>
    </message>
    <message>
        <source>右半分ブロック</source>
        <translation>right half block</translation>
    </message>
    <message>
        <source>下半分ブロック</source>
        <translation>lower half block</translation>
    </message>
    <message>
        <source>上線</source>
        <translation>overline</translation>
    </message>
    <message>
        <source>下線</source>
        <translation>underline</translation>
    </message>
    <message>
        <source>左 1/8 ブロック</source>
        <translation>left one eighth block</translation>
    </message>
    <message>
        <source>濃い網掛け</source>
        <translation>dark shade</translation>
    </message>
    <message>
        <source>Unicode にない図形</source>
        <translation>shape not in Unicode</translation>
    </message>
    <message>
        <source>左 7/8 ブロック</source>
        <translation>left seven eighths block</translation>
    </message>
    <message>
        <source>左上の黒三角</source>
        <translation>black upper left triangle</translation>
    </message>
    <message>
        <source>太線罫線 縦と右</source>
        <translation>box drawings heavy vertical and right</translation>
    </message>
    <message>
        <source>反転した中黒</source>
        <translation>inverse bullet</translation>
    </message>
    <message>
        <source>太線罫線 上と右</source>
        <translation>box drawings heavy up and right</translation>
    </message>
    <message>
        <source>太線罫線 下と左</source>
        <translation>box drawings heavy down and left</translation>
    </message>
    <message>
        <source>下 1/4 ブロック</source>
        <translation>lower one quarter block</translation>
    </message>
    <message>
        <source>太線罫線 下と右</source>
        <translation>box drawings heavy down and right</translation>
    </message>
    <message>
        <source>太線罫線 上と横</source>
        <translation>box drawings heavy up and horizontal</translation>
    </message>
    <message>
        <source>太線罫線 下と横</source>
        <translation>box drawings heavy down and horizontal</translation>
    </message>
    <message>
        <source>太線罫線 縦と左</source>
        <translation>box drawings heavy vertical and left</translation>
    </message>
    <message>
        <source>左 1/4 ブロック</source>
        <translation>left one quarter block</translation>
    </message>
    <message>
        <source>左 3/8 ブロック</source>
        <translation>left three eighths block</translation>
    </message>
    <message>
        <source>下 3/8 ブロック</source>
        <translation>lower three eighths block</translation>
    </message>
    <message>
        <source>右角括弧の下の角</source>
        <translation>right square bracket lower corner</translation>
    </message>
    <message>
        <source>円弧 下と右</source>
        <translation>box drawings light arc down and right</translation>
    </message>
    <message>
        <source>円弧 下と左</source>
        <translation>box drawings light arc down and left</translation>
    </message>
    <message>
        <source>太線罫線 上と左</source>
        <translation>box drawings heavy up and left</translation>
    </message>
    <message>
        <source>右上と左下の四分ブロック</source>
        <translation>quadrant upper right and lower left</translation>
    </message>
    <message>
        <source>左上と右下の四分ブロック</source>
        <translation>quadrant upper left and lower right</translation>
    </message>
    <message>
        <source>太線罫線 横</source>
        <translation>box drawings heavy horizontal</translation>
    </message>
    <message>
        <source>スペード</source>
        <translation>black spade suit</translation>
    </message>
    <message>
        <source>右丸括弧の延長</source>
        <translation>right parenthesis extension</translation>
    </message>
    <message>
        <source>走査線 3</source>
        <translation>horizontal scan line 3</translation>
    </message>
    <message>
        <source>走査線 1</source>
        <translation>horizontal scan line 1</translation>
    </message>
    <message>
        <source>全角マクロン</source>
        <translation>full-width macron</translation>
    </message>
    <message>
        <source>走査線 9</source>
        <translation>horizontal scan line 9</translation>
    </message>
    <message>
        <source>半角縦線</source>
        <translation>half-width vertical line</translation>
    </message>
    <message>
        <source>積分記号の延長</source>
        <translation>integral extension</translation>
    </message>
    <message>
        <source>左下の黒三角</source>
        <translation>black lower left triangle</translation>
    </message>
    <message>
        <source>円弧 上と右</source>
        <translation>box drawings light arc up and right</translation>
    </message>
    <message>
        <source>円弧 上と左</source>
        <translation>box drawings light arc up and left</translation>
    </message>
    <message>
        <source>左角括弧の下の角</source>
        <translation>left square bracket lower corner</translation>
    </message>
    <message>
        <source>左上から右下への斜線</source>
        <translation>box drawings light diagonal upper left to lower right</translation>
    </message>
    <message>
        <source>右上から左下への斜線</source>
        <translation>box drawings light diagonal upper right to lower left</translation>
    </message>
    <message>
        <source>左角括弧の上の角</source>
        <translation>left square bracket upper corner</translation>
    </message>
    <message>
        <source>右角括弧の上の角</source>
        <translation>right square bracket upper corner</translation>
    </message>
    <message>
        <source>黒丸</source>
        <translation>black circle</translation>
    </message>
    <message>
        <source>全角下線</source>
        <translation>full-width low line</translation>
    </message>
    <message>
        <source>ハート</source>
        <translation>black heart suit</translation>
    </message>
    <message>
        <source>左角括弧の延長</source>
        <translation>left square bracket extension</translation>
    </message>
    <message>
        <source>右下の黒三角</source>
        <translation>black lower right triangle</translation>
    </message>
    <message>
        <source>斜め十字</source>
        <translation>box drawings light diagonal cross</translation>
    </message>
    <message>
        <source>大きな白丸</source>
        <translation>large circle</translation>
    </message>
    <message>
        <source>クラブ</source>
        <translation>black club suit</translation>
    </message>
    <message>
        <source>ダイヤ</source>
        <translation>black diamond suit</translation>
    </message>
    <message>
        <source>太線罫線 十字</source>
        <translation>box drawings heavy vertical and horizontal</translation>
    </message>
    <message>
        <source>左半分が黒い四角</source>
        <translation>square with left half black</translation>
    </message>
    <message>
        <source>太線罫線 縦</source>
        <translation>box drawings heavy vertical</translation>
    </message>
    <message>
        <source>右上の黒三角</source>
        <translation>black upper right triangle</translation>
    </message>
</context>
<context>
    <name>ProblemNavigator</name>
    <message>
        <source>行番号 %1 の行はありません。</source>
        <translation>There is no line %1.</translation>
    </message>
    <message>
        <source>行番号へ移動</source>
        <translation>Go to line number</translation>
    </message>
    <message>
        <source>行番号:</source>
        <translation>Line number:</translation>
    </message>
</context>
<context>
    <name>RenumberDialog</name>
    <message>
        <source>開始は 0 から 65535、増分は 1 以上にしてください。</source>
        <translation>The start must be from 0 to 65535 and the step at least 1.</translation>
    </message>
    <message>
        <source>行番号が %1 まで進み、65535 を超えるため、付け直しませんでした。</source>
        <translation>The lines were not renumbered: the numbers would reach %1, above 65535.</translation>
    </message>
    <message>
        <source>付け直すと、リストの %1 行目（行番号 %2）と順序が合わなくなるため、付け直しませんでした。</source>
        <translation>The lines were not renumbered: they would fall out of order with line %1 of the listing (BASIC line %2).</translation>
    </message>
    <message>
        <source>付け直す行がありません。</source>
        <translation>There are no lines to renumber.</translation>
    </message>
    <message>
        <source>行番号の付け直し</source>
        <translation>Renumber lines</translation>
    </message>
    <message>
        <source>リスト全体</source>
        <translation>The whole listing</translation>
    </message>
    <message>
        <source>選択した行</source>
        <translation>The selected lines</translation>
    </message>
    <message>
        <source>開始行番号:</source>
        <translation>Start at:</translation>
    </message>
    <message>
        <source>増分:</source>
        <translation>Step:</translation>
    </message>
    <message>
        <source>リストの %1 行目 %2 文字目: 行番号 %3</source>
        <translation>Line %1 of the listing, character %2: line number %3</translation>
    </message>
    <message>
        <source>次の飛び先は、その行番号の行がないため、そのままにしました。</source>
        <translation>These targets were left as they are, since no line has their number.</translation>
    </message>
</context>
<context>
    <name>WavFlows</name>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>バイナリ</source>
        <translation>binary</translation>
    </message>
    <message>
        <source>機械語</source>
        <translation>machine code</translation>
    </message>
    <message>
        <source>BASIC</source>
        <translation>BASIC</translation>
    </message>
    <message>
        <source>種類 %1</source>
        <translation>type %1</translation>
    </message>
    <message>
        <source>1 回目のコピー</source>
        <translation>first copy</translation>
    </message>
    <message>
        <source>2 回目のコピー</source>
        <translation>second copy</translation>
    </message>
    <message>
        <source>2 回分のコピーを合成</source>
        <translation>both copies merged</translation>
    </message>
    <message>
        <source>読めません</source>
        <translation>unreadable</translation>
    </message>
    <message>
        <source>%1: （ヘッダなしの本体）%2 秒</source>
        <translation>%1: (a body without its header) %2 s</translation>
    </message>
    <message>
        <source>%1: %2  %3  %4 バイト  %5 秒</source>
        <translation>%1: %2  %3  %4 bytes  %5 s</translation>
    </message>
    <message>
        <source>  （破損）</source>
        <translation>  (damaged)</translation>
    </message>
    <message>
        <source>この本体の前にヘッダがありません。</source>
        <translation>No header block comes before this body.</translation>
    </message>
    <message>
        <source>このヘッダの後に本体がありません。</source>
        <translation>No body block follows this header.</translation>
    </message>
    <message>
        <source>ヘッダ</source>
        <translation>header</translation>
    </message>
    <message>
        <source>本体</source>
        <translation>body</translation>
    </message>
    <message>
        <source>%1の %2 バイト目（%3 秒）がどちらのコピーからも読めません。</source>
        <translation>Byte %2 of the %1 (at %3 s) cannot be read from either copy.</translation>
    </message>
    <message>
        <source>%1（%2 秒）のチェックサムが合いません。</source>
        <translation>The checksum of the %1 (at %2 s) does not hold.</translation>
    </message>
    <message>
        <source>%1 を書き出しています…</source>
        <translation>Writing %1…</translation>
    </message>
    <message>
        <source>%1 に書き出しました（%2 秒）</source>
        <translation>Wrote %1 (%2 s)</translation>
    </message>
    <message>
        <source>%1 を読み込んでいます…</source>
        <translation>Reading %1…</translation>
    </message>
    <message>
        <source>%1 に %2 個のファイルがあります。開くファイルを選んでください。</source>
        <translation>%1 holds %2 files. Choose the file to open.</translation>
    </message>
    <message>
        <source>%1: %2 は読めない部分があるため開きません。</source>
        <translation>%1: %2 is not opened: part of it cannot be read.</translation>
    </message>
    <message>
        <source>%1: ヘッダ: %2、本体: %3</source>
        <translation>%1: header: %2, body: %3</translation>
    </message>
    <message>
        <source>録音 (*.wav *.flac)</source>
        <translation>Recordings (*.wav *.flac)</translation>
    </message>
    <message>
        <source>すべてのファイル (*)</source>
        <translation>All files (*)</translation>
    </message>
</context>
<context>
    <name>Window1</name>
    <message>
        <source>開く</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>設定</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>特殊文字</source>
        <translation>Symbols</translation>
    </message>
    <message>
        <source>MZ80</source>
        <translation>MZ80</translation>
    </message>
    <message>
        <source>検索</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>リスト</source>
        <translation>Listing</translation>
    </message>
    <message>
        <source>BASIC のリストや 16 進リスト。ここで編集します</source>
        <translation>The BASIC listing or hex listing. Edit it here</translation>
    </message>
    <message>
        <source>テキストファイルを開いてリストに読み込みます (Ctrl+O)</source>
        <translation>Open a text file and load it into the listing (Ctrl+O)</translation>
    </message>
    <message>
        <source>リストをテキストファイルに保存します</source>
        <translation>Save the listing to a text file</translation>
    </message>
    <message>
        <source>JoyPad の割り当てとフォントの設定を開きます</source>
        <translation>Open the JoyPad assignment and font settings</translation>
    </message>
    <message>
        <source>MZ80 の特殊文字を入力するパレットを開きます</source>
        <translation>Open the palette for typing MZ80 special characters</translation>
    </message>
    <message>
        <source>ファイル型・アドレス・ファイル名と、テープイメージの読み書き</source>
        <translation>File type, addresses and file name; reading and writing tape images</translation>
    </message>
    <message>
        <source>検索する文字</source>
        <translation>Text to find</translation>
    </message>
    <message>
        <source>リストから探す文字。Return で検索します (Ctrl+F)</source>
        <translation>Text to find in the listing. Press Return to search (Ctrl+F)</translation>
    </message>
    <message>
        <source>次を検索します (F3、前は Shift+F3)</source>
        <translation>Find the next match (F3; previous: Shift+F3)</translation>
    </message>
    <message>
        <source>無題</source>
        <translation>Untitled</translation>
    </message>
    <message numerus="yes">
        <source>%n 件置換しました</source>
        <translation>
            <numerusform>Replaced %n occurrence</numerusform>
            <numerusform>Replaced %n occurrences</numerusform>
        </translation>
    </message>
    <message>
        <source>ヨーロッパ版 MZ-80K</source>
        <translation>European MZ-80K</translation>
    </message>
    <message>
        <source>日本語版 MZ80</source>
        <translation>Japanese MZ80</translation>
    </message>
</context>
<context>
    <name>Window2</name>
    <message>
        <source>表示言語</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>自動</source>
        <translation>Automatic</translation>
    </message>
    <message>
        <source>メニューやメッセージの言語です。次に起動したときから切り替わります。</source>
        <translation>The language of the menus and messages. It changes the next time Quenlo starts.</translation>
    </message>
    <message>
        <source>表示言語は次に起動したときから切り替わります。</source>
        <translation>The language changes the next time Quenlo starts.</translation>
    </message>
    <message>
        <source>ボタン%1</source>
        <translation>Button %1</translation>
    </message>
    <message>
        <source>設定</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>JoyPad設定</source>
        <translation>JoyPad settings</translation>
    </message>
    <message>
        <source>JoyPad表示</source>
        <translation>Show JoyPad</translation>
    </message>
    <message>
        <source>フォント変更</source>
        <translation>Set font</translation>
    </message>
    <message>
        <source>フォント大きさ</source>
        <translation>Set size</translation>
    </message>
    <message>
        <source>テンキー変更</source>
        <translation>Ten-key setup</translation>
    </message>
    <message>
        <source>リセット</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>設定保存</source>
        <translation>Save settings</translation>
    </message>
    <message>
        <source>JoyPad とキーボードの絵で割り当てを編集します</source>
        <translation>Edit the assignments on a picture of the JoyPad and the keyboard</translation>
    </message>
    <message>
        <source>下の欄のフォントをリストに使います</source>
        <translation>Use the font in the field below for the listing</translation>
    </message>
    <message>
        <source>フォントを選ぶ</source>
        <translation>Choose font</translation>
    </message>
    <message>
        <source>システムのフォント選択でリストのフォントと大きさを選びます</source>
        <translation>Choose the listing font and size in the system font dialog</translation>
    </message>
    <message>
        <source>フォント名</source>
        <translation>Font name</translation>
    </message>
    <message>
        <source>リストのフォント名</source>
        <translation>Listing font name</translation>
    </message>
    <message>
        <source>下の欄の大きさをリストのフォントに使います</source>
        <translation>Use the size in the field below for the listing font</translation>
    </message>
    <message>
        <source>フォントの大きさ</source>
        <translation>Font size</translation>
    </message>
    <message>
        <source>リストのフォントの大きさ（ポイント）</source>
        <translation>Listing font size (points)</translation>
    </message>
    <message>
        <source>テンキーで A〜F を打つ設定を開きます</source>
        <translation>Open the setup for typing A–F on the ten-key</translation>
    </message>
    <message>
        <source>JoyPad の割り当てをすべて消します</source>
        <translation>Clear all JoyPad assignments</translation>
    </message>
    <message>
        <source>設定をファイルに保存してこのウィンドウを閉じます</source>
        <translation>Save the settings to a file and close this window</translation>
    </message>
    <message>
        <source>JoyPad の %1 を使う</source>
        <translation>Use JoyPad %1</translation>
    </message>
    <message>
        <source>%1 の PA</source>
        <translation>PA of %1</translation>
    </message>
    <message>
        <source>%1 に割り当てるキーの行 PA (0〜9)</source>
        <translation>Key row PA (0–9) to assign to %1</translation>
    </message>
    <message>
        <source>%1 の PB</source>
        <translation>PB of %1</translation>
    </message>
    <message>
        <source>%1 に割り当てるキーのビット PB (0〜7)</source>
        <translation>Key bit PB (0–7) to assign to %1</translation>
    </message>
    <message>
        <source>%1 のキー</source>
        <translation>Key for %1</translation>
    </message>
    <message>
        <source>%1 に割り当てたキー</source>
        <translation>Key assigned to %1</translation>
    </message>
    <message>
        <source>文字セット</source>
        <translation>Character set</translation>
    </message>
    <message>
        <source>日本語版</source>
        <translation>Japanese</translation>
    </message>
    <message>
        <source>ヨーロッパ版</source>
        <translation>European</translation>
    </message>
    <message>
        <source>テープの文字列と注釈の文字セットです。自動では開いたテープの文字から判定し、新しいリストは日本語版で書き込みます。</source>
        <translation>The character set of a tape&apos;s strings and comments. Automatic reads it from the text of the tape opened and writes new listings in the Japanese set.</translation>
    </message>
    <message>
        <source>BASIC 支援</source>
        <translation>BASIC help</translation>
    </message>
    <message>
        <source>リストの色分け、問題の表示、行番号への移動</source>
        <translation>Colours in the listing, problem marks, going to a line number</translation>
    </message>
</context>
<context>
    <name>Window3</name>
    <message>
        <source>特殊文字</source>
        <translation>Special characters</translation>
    </message>
</context>
<context>
    <name>Window4</name>
    <message>
        <source>JoyPad</source>
        <translation>JoyPad</translation>
    </message>
    <message>
        <source>レイアウト1</source>
        <translation>Layout 1</translation>
    </message>
    <message>
        <source>レイアウト変更</source>
        <translation>Change layout</translation>
    </message>
    <message>
        <source>レイアウト2</source>
        <translation>Layout 2</translation>
    </message>
    <message>
        <source>JoyPad の %1。押すとこのボタンに割り当てるキーを選べます</source>
        <translation>JoyPad %1. Click to choose the key to assign to this button</translation>
    </message>
    <message>
        <source>キーのない位置 PA %1, PB %2</source>
        <translation>No key at PA %1, PB %2</translation>
    </message>
    <message>
        <source>キー %1 (PA %2, PB %3) を編集中の JoyPad ボタンに割り当てます</source>
        <translation>Assign key %1 (PA %2, PB %3) to the JoyPad button being edited</translation>
    </message>
    <message>
        <source>JoyPad の絵の配置を切り替えます</source>
        <translation>Switch the layout of the JoyPad picture</translation>
    </message>
    <message>
        <source>編集中: %1</source>
        <translation>Editing: %1</translation>
    </message>
</context>
<context>
    <name>Window5</name>
    <message>
        <source>チェックサム</source>
        <translation>Checksum</translation>
    </message>
    <message>
        <source>128 バイトごとの開始アドレス、終了アドレスと合計</source>
        <translation>Start address, end address and sum of each 128-byte block</translation>
    </message>
</context>
<context>
    <name>Window6</name>
    <message>
        <source>テンキー変更</source>
        <translation>Ten-key setup</translation>
    </message>
    <message>
        <source>テンキーを有効にする</source>
        <translation>Use the ten-key</translation>
    </message>
    <message>
        <source>クリア</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>%1 を打つキー</source>
        <translation>Key for %1</translation>
    </message>
    <message>
        <source>テンキーのこのキーで %1 を打ちます</source>
        <translation>This ten-key key types %1</translation>
    </message>
    <message>
        <source>テンキーで A〜F を打ちます。ふつうのキーボードのキーは変わりません</source>
        <translation>Type A–F on the ten-key. The keys of the main keyboard stay the same</translation>
    </message>
    <message>
        <source>六つのキーをすべて消します</source>
        <translation>Clear all six keys</translation>
    </message>
    <message>
        <source>設定を保存して閉じます</source>
        <translation>Save the settings and close</translation>
    </message>
</context>
<context>
    <name>Window7</name>
    <message>
        <source>文字変換</source>
        <translation>Replace characters</translation>
    </message>
    <message>
        <source>変換する文字</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>変換後の文字</source>
        <translation>With</translation>
    </message>
    <message>
        <source>変換</source>
        <translation>Replace all</translation>
    </message>
    <message>
        <source>検索</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>リストの中で置き換える文字</source>
        <translation>Text to replace in the listing</translation>
    </message>
    <message>
        <source>置き換えた後の文字</source>
        <translation>Replacement text</translation>
    </message>
    <message>
        <source>リストの中のすべての「変換する文字」を置き換えます（Ctrl+Z で元に戻せます）</source>
        <translation>Replace every occurrence of the &quot;Replace&quot; text in the listing (Ctrl+Z undoes it)</translation>
    </message>
    <message>
        <source>検索する文字</source>
        <translation>Text to find</translation>
    </message>
    <message>
        <source>リストから探す文字。Return で検索します</source>
        <translation>Text to find in the listing. Press Return to search</translation>
    </message>
    <message>
        <source>左の欄の文字をリストから探します</source>
        <translation>Find the text in the field on the left in the listing</translation>
    </message>
</context>
<context>
    <name>Window8</name>
    <message>
        <source>MZ80設定</source>
        <translation>MZ80 settings</translation>
    </message>
    <message>
        <source>ファイル型</source>
        <translation>File type</translation>
    </message>
    <message>
        <source>ロード先アドレス</source>
        <translation>Load address</translation>
    </message>
    <message>
        <source>実行アドレス</source>
        <translation>Execution address</translation>
    </message>
    <message>
        <source>機械語作成</source>
        <translation>Assemble</translation>
    </message>
    <message>
        <source>チェックサム</source>
        <translation>Checksum</translation>
    </message>
    <message>
        <source>ファイル名</source>
        <translation>File name</translation>
    </message>
    <message>
        <source>ファイル開く</source>
        <translation>Open tape</translation>
    </message>
    <message>
        <source>ファイル作成</source>
        <translation>Write tape</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>バイナリ</source>
        <translation>Binary</translation>
    </message>
    <message>
        <source>機械語</source>
        <translation>Machine code</translation>
    </message>
    <message>
        <source>BASIC</source>
        <translation>BASIC</translation>
    </message>
    <message>
        <source>%1行目: アドレス%2の「%3」は1桁か2桁の16進数ではありません</source>
        <translation>Line %1: &quot;%3&quot; at address %2 is not a one- or two-digit hex number</translation>
    </message>
    <message>
        <source>%1行目: アドレス「%2」は1桁から4桁の16進数ではありません</source>
        <translation>Line %1: the address &quot;%2&quot; is not a hex number of one to four digits</translation>
    </message>
    <message>
        <source>%1行目: アドレス%2の後にコロンがあります。コロンから後は読まれないので、コロンを消してください</source>
        <translation>Line %1: there is a colon after address %2. Nothing after a colon is read, so remove the colon</translation>
    </message>
    <message>
        <source>%1行目: アドレス%2では前の行との間にすき間ができます。この行は%3から始めてください</source>
        <translation>Line %1: address %2 leaves a gap after the previous line. Start this line at %3</translation>
    </message>
    <message>
        <source>%1行目: アドレス%2は前の行と重なっています。この行は%3から始めてください</source>
        <translation>Line %1: address %2 overlaps the previous line. Start this line at %3</translation>
    </message>
    <message>
        <source>ファイル型 0: バイナリ</source>
        <translation>File type 0: binary</translation>
    </message>
    <message>
        <source>ファイル型 1: 機械語</source>
        <translation>File type 1: machine code</translation>
    </message>
    <message>
        <source>ファイル型 2: BASIC（ロード先は 4806 に決まります）</source>
        <translation>File type 2: BASIC (the load address is always 4806)</translation>
    </message>
    <message>
        <source>ロード先アドレスの下位バイト</source>
        <translation>Low byte of the load address</translation>
    </message>
    <message>
        <source>ロード先アドレスの下位バイト（16 進）。アドレス 1200 なら 00</source>
        <translation>Low byte of the load address (hex). 00 for address 1200</translation>
    </message>
    <message>
        <source>ロード先アドレスの上位バイト</source>
        <translation>High byte of the load address</translation>
    </message>
    <message>
        <source>ロード先アドレスの上位バイト（16 進）。アドレス 1200 なら 12</source>
        <translation>High byte of the load address (hex). 12 for address 1200</translation>
    </message>
    <message>
        <source>実行アドレスの下位バイト</source>
        <translation>Low byte of the execution address</translation>
    </message>
    <message>
        <source>実行アドレスの下位バイト（16 進）。アドレス 1200 なら 00</source>
        <translation>Low byte of the execution address (hex). 00 for address 1200</translation>
    </message>
    <message>
        <source>実行アドレスの上位バイト</source>
        <translation>High byte of the execution address</translation>
    </message>
    <message>
        <source>実行アドレスの上位バイト（16 進）。アドレス 1200 なら 12</source>
        <translation>High byte of the execution address (hex). 12 for address 1200</translation>
    </message>
    <message>
        <source>リストの 16 進リストを機械語にします</source>
        <translation>Assemble the hex listing into machine code</translation>
    </message>
    <message>
        <source>機械語の 128 バイトごとの合計を表示します</source>
        <translation>Show the sum of each 128-byte block of the machine code</translation>
    </message>
    <message>
        <source>テープのヘッダーに書く名前</source>
        <translation>Name written to the tape header</translation>
    </message>
    <message>
        <source>テープイメージを開きます</source>
        <translation>Open a tape image</translation>
    </message>
    <message>
        <source>テープイメージを作ります</source>
        <translation>Write a tape image</translation>
    </message>
    <message>
        <source>このウィンドウを閉じます</source>
        <translation>Close this window</translation>
    </message>
    <message>
        <source>機械語作成終了しました</source>
        <translation>Machine code assembled</translation>
    </message>
    <message>
        <source>テキストエリアにアドレスと機械語を<byte value="xd"/>入力してください</source>
        <translation>Type addresses and machine code<byte value="xd"/>into the text area</translation>
    </message>
    <message>
        <source>FFより大きい数字があります<byte value="xd"/>%1 %2</source>
        <translation>There is a number larger than FF<byte value="xd"/>%1 %2</translation>
    </message>
</context>
</TS>
