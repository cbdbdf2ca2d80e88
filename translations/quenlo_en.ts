<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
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
</context>
<context>
    <name>Window3</name>
    <message>
        <source>特殊文字</source>
        <translation>Special characters</translation>
    </message>
    <message>
        <source>MZ80 の文字コード %1（クリックで入力し、クリップボードにも入れます）</source>
        <translation>MZ80 character code %1 (a click types it and puts it on the clipboard)</translation>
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
</context>
<context>
    <name>Window5</name>
    <message>
        <source>チェックサム</source>
        <translation>Checksum</translation>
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
        <source>テキストエリアにアドレスと機械語を<byte value="xd"/>入力してください</source>
        <translation>Type addresses and machine code<byte value="xd"/>into the text area</translation>
    </message>
    <message>
        <source>FFより大きい数字があります<byte value="xd"/>%1 %2</source>
        <translation>There is a number larger than FF<byte value="xd"/>%1 %2</translation>
    </message>
    <message>
        <source>機械語作成終了しました</source>
        <translation>Machine code assembled</translation>
    </message>
</context>
</TS>
