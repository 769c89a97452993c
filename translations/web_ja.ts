<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Words only the browser edition shows; the browser reads them beside kovra_ja.ts. -->
<TS version="2.1" language="ja_JP">
<context>
    <name>DeviceStrip</name>
    <message>
        <source>Connect a light</source>
        <translation>ライトをつなぐ</translation>
    </message>
    <message>
        <source>Light %1</source>
        <translation>ライト %1</translation>
    </message>
    <message>
        <source>The light&apos;s port is in use by another program or tab. Close it there, then try again.</source>
        <translation>ライトのポートはほかのプログラムかタブが使っています。そちらで閉じてから、もう一度ためしてください。</translation>
    </message>
    <message>
        <source>This browser cannot reach the light: use Chrome or Edge, or save the program and send it with Kovra on a computer</source>
        <translation>このブラウザーからはライトにつなげません。Chrome か Edge を使うか、プログラムを保存してパソコンの Kovra で送ってください</translation>
    </message>
</context>
<context>
    <name>FileDialog</name>
    <message>
        <source>Yes</source>
        <translation>はい</translation>
    </message>
    <message>
        <source>No</source>
        <translation>いいえ</translation>
    </message>
</context>
</TS>
