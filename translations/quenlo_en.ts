<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>ErrorText</name>
    <message>
        <source>%1 バイト</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ファイルまたはフォルダがありません</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>アクセスが許可されていません</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>フォルダです</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>途中の名前がフォルダではありません</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ディスクに空きがありません</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ディスクの使用量の上限に達しました</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>読み取り専用の場所です</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>同じ名前のファイルがすでにあります</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ほかのプログラムが使用中です</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>名前が長すぎます</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>読み書きの途中で装置のエラーが起きました</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>システムのエラー %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ファイルがありません。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ファイルを開けません（%1）。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ファイルを読み込めません（%1）。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存先のフォルダにファイルを作れません（%1）。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ファイルに書き込めません（%1）。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>標準出力に書き込めません（%1）。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ファイルが %1 を超えています。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>テープイメージではありません。128 バイトのヘッダより短いファイルです。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BASIC プログラムの終了マークより前（バイト位置 %1）でファイルが終わっています。それより前の行は読み込みました。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>行レコードの途中（バイト位置 %1）でファイルが終わっています。それより前の行は読み込みました。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ヘッダの途中（バイト位置 %1）でファイルが終わっています。それより前のレコードは読み込みました。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>レコード %1 のファイルタイプ %2 は、テープのレコードの種類（0、1、2）ではありません。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>バイト 0x%1 は UTF-8 の文字ではありません。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文字 %1 には MZ80 の文字コードがありません。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文字「%1」には MZ80 の文字コードがありません。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文字 %1 は文字列・コメント・DATA の中にしか書けません。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文字「%1」は文字列・コメント・DATA の中にしか書けません。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>行番号 %1 が 65535 を超えています。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>プログラムがテープの 1 レコードに入る 65535 バイトを超えています。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>本体が %1 バイトあり、テープの 1 レコードに入る 65535 バイトを超えています。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>リストの %1 行目（行番号 %2）: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>リストの %1 行目: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>行番号 %1: %2</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>自動</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>メニューやメッセージの言語です。次に起動したときから切り替わります。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>表示言語は次に起動したときから切り替わります。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
