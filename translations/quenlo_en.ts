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
