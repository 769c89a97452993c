<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>FileCommands</name>
    <message>
        <source>Open Error : </source>
        <translation>開くときのエラー : </translation>
    </message>
    <message>
        <source>Save Error : </source>
        <translation>保存のエラー : </translation>
    </message>
</context>
<context>
    <name>kovra::AboutDialog</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>kovra::AllLightsTransferDialog</name>
    <message>
        <source>Exit</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Data transfer to all lights</source>
        <translation>すべてのライトへ転送</translation>
    </message>
    <message>
        <source>Transferring...</source>
        <translation>転送中...</translation>
    </message>
    <message>
        <source>%1 of %2 lights took the program</source>
        <translation>%2 台中 %1 台がプログラムを受け取りました</translation>
    </message>
</context>
<context>
    <name>kovra::Artwork</name>
    <message>
        <source>Version %1</source>
        <comment>in the About picture, under the title</comment>
        <translation>バージョン %1</translation>
    </message>
    <message>
        <source>Bright</source>
        <comment>light sensor tile: when it is bright</comment>
        <translation>明るい</translation>
    </message>
    <message>
        <source>Dark</source>
        <comment>light sensor tile: when it is dark</comment>
        <translation>暗い</translation>
    </message>
    <message>
        <source>Flash</source>
        <comment>response tile: the light flashes</comment>
        <translation>点滅</translation>
    </message>
    <message>
        <source>Lights off</source>
        <comment>response tile: the light goes out</comment>
        <translation>消灯</translation>
    </message>
    <message>
        <source>Sensor</source>
        <comment>empty condition slot, one short word</comment>
        <translation>センサー</translation>
    </message>
    <message>
        <source>LED</source>
        <comment>empty response slot, first line</comment>
        <translation>LED</translation>
    </message>
    <message>
        <source>response</source>
        <comment>empty response slot, second line (LED response)</comment>
        <translation>の反応</translation>
    </message>
    <message>
        <source>Repeat</source>
        <comment>repeat marker tiles, first line</comment>
        <translation>くり返し</translation>
    </message>
    <message>
        <source>start</source>
        <comment>repeat start tile, second line (Repeat start)</comment>
        <translation>開始</translation>
    </message>
    <message>
        <source>1 time</source>
        <comment>repeat end tile, second line (Repeat 1 time)</comment>
        <translation>1回</translation>
    </message>
    <message>
        <source>Transfer</source>
        <comment>under the send icon, one short word</comment>
        <translation>転送</translation>
    </message>
    <message>
        <source>Report</source>
        <comment>under the report icon, one short word</comment>
        <translation>レポート</translation>
    </message>
    <message>
        <source>ON</source>
        <comment>a sensor&apos;s on button</comment>
        <translation>オン</translation>
    </message>
    <message>
        <source>OFF</source>
        <comment>a sensor&apos;s off button</comment>
        <translation>オフ</translation>
    </message>
    <message>
        <source>Print</source>
        <comment>the report window&apos;s print button</comment>
        <translation>印刷</translation>
    </message>
</context>
<context>
    <name>kovra::ControlWords</name>
    <message>
        <source>White</source>
        <translation>白</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>赤</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>黄色</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>緑</translation>
    </message>
    <message>
        <source>Light Blue</source>
        <translation>水色</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>青</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>むらさき</translation>
    </message>
    <message>
        <source>Lights off</source>
        <translation>消灯</translation>
    </message>
    <message>
        <source>Bright</source>
        <translation>明るい</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>暗い</translation>
    </message>
    <message>
        <source>Flash</source>
        <translation>点滅</translation>
    </message>
    <message>
        <source>Lights-out</source>
        <translation>消灯</translation>
    </message>
    <message>
        <source>empty</source>
        <translation>空</translation>
    </message>
    <message>
        <source>Repeat start</source>
        <translation>くり返し開始</translation>
    </message>
    <message>
        <source>Repeat end</source>
        <translation>くり返し終わり</translation>
    </message>
    <message>
        <source>L E D Color</source>
        <translation>LEDの色</translation>
    </message>
    <message>
        <source>Light sensor</source>
        <translation>光センサー</translation>
    </message>
    <message>
        <source>LED response</source>
        <translation>LEDの反応</translation>
    </message>
    <message>
        <source>Repeat setting</source>
        <translation>くり返し設定</translation>
    </message>
    <message>
        <source>Step %1</source>
        <translation>ステップ%1</translation>
    </message>
    <message>
        <source>no time</source>
        <translation>時間なし</translation>
    </message>
    <message>
        <source>on</source>
        <translation>オン</translation>
    </message>
    <message>
        <source>%1 seconds</source>
        <translation>%1秒</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <extracomment>a step: its colour, then its time</extracomment>
        <translation>%1、%2</translation>
    </message>
    <message>
        <source>Marker %1</source>
        <translation>マーカー%1</translation>
    </message>
    <message>
        <source>none</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>Continuous</source>
        <translation>ずっと</translation>
    </message>
    <message>
        <source>Repeat 1 time</source>
        <translation>1回くり返す</translation>
    </message>
    <message>
        <source>Repeat %1 times</source>
        <translation>%1回くり返す</translation>
    </message>
    <message>
        <source>, not paired</source>
        <translation>、ペアなし</translation>
    </message>
    <message>
        <source>Time %1</source>
        <translation>時間%1</translation>
    </message>
    <message>
        <source>Condition %1, %2</source>
        <extracomment>a condition slot: its condition, then its kind</extracomment>
        <translation>条件%1、%2</translation>
    </message>
    <message>
        <source>Sound sensor ON</source>
        <translation>音センサー オン</translation>
    </message>
    <message>
        <source>Sound sensor OFF</source>
        <translation>音センサー オフ</translation>
    </message>
    <message>
        <source>Infrared sensor ON</source>
        <translation>赤外線センサー オン</translation>
    </message>
    <message>
        <source>Infrared sensor OFF</source>
        <translation>赤外線センサー オフ</translation>
    </message>
    <message>
        <source>Light sensor threshold</source>
        <translation>光センサーのしきい値</translation>
    </message>
    <message>
        <source>Sound sensor threshold</source>
        <translation>音センサーのしきい値</translation>
    </message>
    <message>
        <source>Palette</source>
        <translation>パレット</translation>
    </message>
    <message>
        <source>Program control</source>
        <translation>プログラム設定</translation>
    </message>
    <message>
        <source>Sensor control A</source>
        <translation>センサー設定A</translation>
    </message>
    <message>
        <source>Sensor control B</source>
        <translation>センサー設定B</translation>
    </message>
    <message>
        <source>Sensor control C</source>
        <translation>センサー設定C</translation>
    </message>
    <message>
        <source>Data transfer</source>
        <translation>データ転送</translation>
    </message>
    <message>
        <source>Text display &amp; report</source>
        <translation>テキスト表示とレポート</translation>
    </message>
    <message>
        <source>Cycle setting</source>
        <translation>くり返し回数</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>進み具合</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>注意</translation>
    </message>
</context>
<context>
    <name>kovra::DeviceController</name>
    <message>
        <source>エラー：</source>
        <translation>エラー：</translation>
    </message>
</context>
<context>
    <name>kovra::EditorHooks</name>
    <message>
        <source>Kovra closed without saving. Restore the unsaved program?</source>
        <translation>Kovra は保存せずに終了しました。保存されていないプログラムを復元しますか？</translation>
    </message>
    <message>
        <source>&amp;Restore</source>
        <translation>復元(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Discard</source>
        <translation>破棄(&amp;D)</translation>
    </message>
    <message>
        <source>Dat(*.dat)</source>
        <comment>file type of the light&apos;s programs</comment>
        <translation>Datファイル(*.dat)</translation>
    </message>
    <message>
        <source>All(*.*)</source>
        <comment>file type: every file</comment>
        <translation>すべてのファイル(*.*)</translation>
    </message>
    <message>
        <source>Do you want to save the program?</source>
        <translation>プログラムを保存しますか？</translation>
    </message>
    <message>
        <source>Error:</source>
        <comment>title of the file error box</comment>
        <translation>エラー:</translation>
    </message>
</context>
<context>
    <name>kovra::LightSensorPanel</name>
    <message>
        <source>Sensor control A</source>
        <translation>センサー設定A</translation>
    </message>
    <message>
        <source>Light sensor</source>
        <translation>光センサー</translation>
    </message>
    <message>
        <source>LED response</source>
        <translation>LEDの反応</translation>
    </message>
    <message>
        <source>Condition 1</source>
        <translation>条件1</translation>
    </message>
    <message>
        <source>Condition 2</source>
        <translation>条件2</translation>
    </message>
    <message>
        <source>Threshold</source>
        <translation>しきい値</translation>
    </message>
    <message>
        <source>Brighter</source>
        <translation>明るい</translation>
    </message>
    <message>
        <source>Darker</source>
        <translation>暗い</translation>
    </message>
    <message>
        <source>Flash</source>
        <translation>点滅</translation>
    </message>
    <message>
        <source>Lights off</source>
        <translation>消灯</translation>
    </message>
</context>
<context>
    <name>kovra::LinkOutcome</name>
    <message>
        <source>Refused</source>
        <translation>拒否されました</translation>
    </message>
    <message>
        <source>No answer</source>
        <translation>応答なし</translation>
    </message>
    <message>
        <source>Bad answer</source>
        <translation>応答が不正</translation>
    </message>
    <message>
        <source>Connection lost</source>
        <translation>接続が切れました</translation>
    </message>
    <message>
        <source>No port</source>
        <translation>ポートなし</translation>
    </message>
    <message>
        <source>Not sent</source>
        <translation>送れませんでした</translation>
    </message>
    <message>
        <source>Transferred</source>
        <translation>転送しました</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>スタート</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>ストップ</translation>
    </message>
    <message>
        <source>Not started: </source>
        <translation>スタートできません: </translation>
    </message>
    <message>
        <source>Not stopped: </source>
        <translation>ストップできません: </translation>
    </message>
    <message>
        <source>Read failed</source>
        <translation>読み取り失敗</translation>
    </message>
    <message>
        <source>the light answered late, after %1 s</source>
        <translation>ライトの応答が遅れました（%1 秒後）</translation>
    </message>
    <message>
        <source>%1, late after %2 s</source>
        <translation>%1（%2 秒後、遅延）</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1; %2</source>
        <translation>%1; %2</translation>
    </message>
</context>
<context>
    <name>kovra::MainWindow</name>
    <message>
        <source>Keys and &amp;tips</source>
        <translation>キーとヒント(&amp;T)</translation>
    </message>
    <message>
        <source>The unsaved program kept from last time cannot be read (%1).</source>
        <translation>前回保存されずに残っていたプログラムを読み込めません（%1）。</translation>
    </message>
    <message>
        <source>It was set aside as %1.</source>
        <translation>%1 として別に保管しました。</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>元に戻す(&amp;U)</translation>
    </message>
    <message>
        <source>Re&amp;do</source>
        <translation>やり直す(&amp;D)</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>ファイル(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>開く(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Save As</source>
        <translation>名前を付けて保存(&amp;A)</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>終了(&amp;X)</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>編集(&amp;E)</translation>
    </message>
    <message>
        <source>&amp;Reset</source>
        <translation>リセット(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Display</source>
        <translation>表示(&amp;D)</translation>
    </message>
    <message>
        <source>Sensor control A</source>
        <translation>センサー設定A</translation>
    </message>
    <message>
        <source>Sensor control &amp;B</source>
        <translation>センサー設定B(&amp;B)</translation>
    </message>
    <message>
        <source>Sensor control &amp;C</source>
        <translation>センサー設定C(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Run</source>
        <translation>実行(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Data transfer</source>
        <translation>データ転送(&amp;D)</translation>
    </message>
    <message>
        <source>Data transfer to &amp;all lights</source>
        <translation>すべてのライトへ転送(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation>スタート(&amp;S)</translation>
    </message>
    <message>
        <source>Sto&amp;p</source>
        <translation>ストップ(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>ヘルプ(&amp;H)</translation>
    </message>
    <message>
        <source>&amp;Version</source>
        <translation>バージョン情報(&amp;V)</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>操作</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>削除(&amp;D)</translation>
    </message>
    <message>
        <source>Delete a column</source>
        <translation>列を削除</translation>
    </message>
    <message>
        <source>Add a column</source>
        <translation>列を追加</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>フィルター</translation>
    </message>
    <message>
        <source>Pre&amp;view</source>
        <translation>プレビュー(&amp;V)</translation>
    </message>
</context>
<context>
    <name>kovra::NoticeBox</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>kovra::Palette</name>
    <message>
        <source>LED Color</source>
        <comment>the palette&apos;s title as a screen reader says it</comment>
        <translation>LEDの色</translation>
    </message>
    <message>
        <source>%1 (key %2 on a step)</source>
        <translation>%1（ステップの上でキー %2）</translation>
    </message>
    <message>
        <source>L E D Color</source>
        <translation>LEDの色</translation>
    </message>
    <message>
        <source>Repeat setting</source>
        <translation>くり返し設定</translation>
    </message>
</context>
<context>
    <name>kovra::PortSession</name>
    <message>
        <source>The exchange was interrupted</source>
        <translation type="vanished">通信が中断されました</translation>
    </message>
</context>
<context>
    <name>kovra::PreviewDialog</name>
    <message>
        <source>Preview</source>
        <translation>プレビュー</translation>
    </message>
    <message>
        <source>Sensor settings</source>
        <translation>センサーの設定</translation>
    </message>
    <message>
        <source>The sensors work only on the real light.</source>
        <translation>センサーは本物のライトでだけ動きます。</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>ストップ(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Restart</source>
        <translation>最初から(&amp;R)</translation>
    </message>
    <message>
        <source>Light: %1</source>
        <translation>ライト: %1</translation>
    </message>
    <message>
        <source>Step %1 (paused)</source>
        <translation>ステップ%1 (一時停止中)</translation>
    </message>
    <message>
        <source>Step %1</source>
        <translation>ステップ%1</translation>
    </message>
    <message>
        <source>on</source>
        <translation>ON</translation>
    </message>
    <message>
        <source>Repeat %1</source>
        <translation>くり返し%1回目</translation>
    </message>
    <message>
        <source>Repeat %1 of %2</source>
        <translation>くり返し%1回目 (全%2回)</translation>
    </message>
    <message>
        <source>Light: dark</source>
        <translation>ライト: 消灯</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>停止中</translation>
    </message>
    <message>
        <source>Press Play to start.</source>
        <translation>「再生」を押すと始まります。</translation>
    </message>
    <message>
        <source>Nothing to play</source>
        <translation>再生するものがありません</translation>
    </message>
    <message>
        <source>Put some colors on the steps.</source>
        <translation>ステップに色を置いてください。</translation>
    </message>
    <message>
        <source>End</source>
        <translation>おわり</translation>
    </message>
    <message>
        <source>Press Play to watch it again.</source>
        <translation>「再生」でもう一度見られます。</translation>
    </message>
    <message>
        <source>P&amp;ause</source>
        <translation>一時停止(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>再生(&amp;P)</translation>
    </message>
    <message>
        <source>%1 s left</source>
        <extracomment>The time the step on show stays on; %1 is seconds with one decimal, such as 1.5.</extracomment>
        <translation>あと%1秒</translation>
    </message>
    <message>
        <source>not set</source>
        <translation>設定なし</translation>
    </message>
    <message>
        <source>threshold %1</source>
        <translation>しきい値 %1</translation>
    </message>
    <message>
        <source>%1, threshold %2</source>
        <translation>%1、しきい値 %2</translation>
    </message>
</context>
<context>
    <name>kovra::PrintButton</name>
    <message>
        <source>Print</source>
        <translation>印刷</translation>
    </message>
</context>
<context>
    <name>kovra::ProgramDocument</name>
    <message>
        <source>%1 on step %2</source>
        <translation>ステップ%2に%1</translation>
    </message>
    <message>
        <source>Delete step %1</source>
        <translation>ステップ%1を削除</translation>
    </message>
    <message>
        <source>Add a column at %1</source>
        <translation>%1に列を追加</translation>
    </message>
    <message>
        <source>Delete column %1</source>
        <translation>列%1を削除</translation>
    </message>
    <message>
        <source>Time of step %1</source>
        <translation>ステップ%1の時間</translation>
    </message>
    <message>
        <source>Delete the marker on step %1</source>
        <translation>ステップ%1のマーカーを削除</translation>
    </message>
    <message>
        <source>Repeat count on step %1</source>
        <translation>ステップ%1のくり返し回数</translation>
    </message>
    <message>
        <source>Sensor tile in condition %1</source>
        <translation>条件%1のセンサーカード</translation>
    </message>
    <message>
        <source>Delete condition %1</source>
        <translation>条件%1を削除</translation>
    </message>
    <message>
        <source>Hide sensor control B</source>
        <translation>センサー設定Bをかくす</translation>
    </message>
    <message>
        <source>Show sensor control B</source>
        <translation>センサー設定Bを表示</translation>
    </message>
    <message>
        <source>Hide sensor control C</source>
        <translation>センサー設定Cをかくす</translation>
    </message>
    <message>
        <source>Show sensor control C</source>
        <translation>センサー設定Cを表示</translation>
    </message>
    <message>
        <source>Light sensor threshold</source>
        <translation>光センサーのしきい値</translation>
    </message>
    <message>
        <source>Sound sensor threshold</source>
        <translation>音センサーのしきい値</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>リセット</translation>
    </message>
</context>
<context>
    <name>kovra::RepeatCountDialog</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cycle setting</source>
        <translation>くり返し回数</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Continuous</source>
        <translation>ずっと</translation>
    </message>
</context>
<context>
    <name>kovra::RepeatCountSpinner</name>
    <message>
        <source>Continuous</source>
        <translation>ずっと</translation>
    </message>
</context>
<context>
    <name>kovra::ReportDialog</name>
    <message>
        <source>Room left: %1 characters, %2 lines</source>
        <translation>残り: %1 文字、%2 行</translation>
    </message>
    <message>
        <source>The pasted text does not fit. %1</source>
        <translation>貼り付けた文字は入りきりません。%1</translation>
    </message>
    <message>
        <source>Class</source>
        <comment>after the box for the class&apos;s value (very short)</comment>
        <translation>年</translation>
    </message>
    <message>
        <source>Group</source>
        <comment>after the box for the group&apos;s value (very short)</comment>
        <translation>組</translation>
    </message>
    <message>
        <source>Number</source>
        <comment>after the box for the pupil&apos;s number in class (short)</comment>
        <translation>番</translation>
    </message>
    <message>
        <source>Name</source>
        <comment>before the box for the pupil&apos;s name (very short)</comment>
        <translation>名前</translation>
    </message>
    <message>
        <source>Error:</source>
        <translation>エラー:</translation>
    </message>
    <message>
        <source>Print Error : %1</source>
        <translation>印刷のエラー : %1</translation>
    </message>
    <message>
        <source>Program control</source>
        <translation>プログラム設定</translation>
    </message>
    <message>
        <source>Sensor control</source>
        <translation>センサー設定</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>メモ</translation>
    </message>
    <message>
        <source>cannot write %1</source>
        <translation>%1 に書きこめません</translation>
    </message>
    <message>
        <source>the printer %1 cannot be used</source>
        <translation>プリンター %1 を使えません</translation>
    </message>
</context>
<context>
    <name>kovra::ReportPage</name>
    <message>
        <source>Class</source>
        <comment>printed after the class&apos;s value, as in 3 Class (at most 7 letters)</comment>
        <translation>年</translation>
    </message>
    <message>
        <source>Group</source>
        <comment>printed after the group&apos;s value, as in 2 Group (at most 7 letters)</comment>
        <translation>組</translation>
    </message>
    <message>
        <source>Number</source>
        <comment>printed after the pupil&apos;s number in class, as in 15 Number (at most 7 letters)</comment>
        <translation>番</translation>
    </message>
    <message>
        <source>Name</source>
        <comment>printed before the pupil&apos;s name (at most 6 letters)</comment>
        <translation>名前</translation>
    </message>
    <message>
        <source>Program control</source>
        <translation>プログラム設定</translation>
    </message>
    <message>
        <source>Sensor control</source>
        <translation>センサー設定</translation>
    </message>
    <message>
        <source> - Condition 1: </source>
        <comment>keep the spaces at both ends</comment>
        <translation> - 条件1: </translation>
    </message>
    <message>
        <source> - Condition 2: </source>
        <comment>keep the spaces at both ends</comment>
        <translation> - 条件2: </translation>
    </message>
    <message>
        <source> - Sensitivity: </source>
        <comment>keep the spaces at both ends</comment>
        <translation> - 感度: </translation>
    </message>
    <message>
        <source>Light sensor control</source>
        <translation>光センサー設定</translation>
    </message>
    <message>
        <source>Sound sensor</source>
        <translation>音センサー</translation>
    </message>
    <message>
        <source>Infrared sensor</source>
        <translation>赤外線センサー</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>メモ</translation>
    </message>
</context>
<context>
    <name>kovra::ReportStrip</name>
    <message>
        <source>Text display     &amp; report</source>
        <translation>テキスト表示とレポート</translation>
    </message>
    <message>
        <source>Text display &amp; report</source>
        <translation>テキスト表示とレポート</translation>
    </message>
</context>
<context>
    <name>kovra::ReportText</name>
    <message>
        <source>Order</source>
        <comment>column head of the program listing</comment>
        <translation>順番</translation>
    </message>
    <message>
        <source>Repeat</source>
        <comment>column head of the program listing</comment>
        <translation>くり返し</translation>
    </message>
    <message>
        <source>Light color</source>
        <comment>column head of the program listing</comment>
        <translation>ライトの色</translation>
    </message>
    <message>
        <source>Time</source>
        <comment>column head of the program listing</comment>
        <translation>時間</translation>
    </message>
    <message>
        <source>LED</source>
        <comment>title above the program listing</comment>
        <translation>LED</translation>
    </message>
    <message>
        <source>Repeat start</source>
        <comment>program listing: a repeated part begins (at most 16 columns)</comment>
        <translation>くり返し開始</translation>
    </message>
    <message>
        <source>Repeat %1 cycles</source>
        <comment>program listing: a repeated part ends; %1 is the count in two digits (at most 16 columns)</comment>
        <translation>くり返し%1回</translation>
    </message>
    <message>
        <source>Continuous</source>
        <comment>program listing: a repeated part that repeats for ever (at most 16 columns)</comment>
        <translation>ずっと</translation>
    </message>
    <message>
        <source>White</source>
        <translation>白</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>赤</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>黄色</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>緑</translation>
    </message>
    <message>
        <source>Light Blue</source>
        <translation>水色</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>青</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>むらさき</translation>
    </message>
    <message>
        <source>Lights off</source>
        <comment>a step that shows no light</comment>
        <translation>消灯</translation>
    </message>
    <message>
        <source>%1Sec</source>
        <comment>a step&apos;s time: %1 is the number of seconds, such as 1.5</comment>
        <translation>%1秒</translation>
    </message>
    <message>
        <source>on</source>
        <comment>a step&apos;s time: the step lasts until the light is stopped</comment>
        <translation>ON</translation>
    </message>
    <message>
        <source>Light sensor</source>
        <translation>光センサー</translation>
    </message>
    <message>
        <source>Sound sensor</source>
        <translation>音センサー</translation>
    </message>
    <message>
        <source>Infrared sensor</source>
        <translation>赤外線センサー</translation>
    </message>
    <message>
        <source> - Condition 1: </source>
        <comment>keep the spaces at both ends</comment>
        <translation> - 条件1: </translation>
    </message>
    <message>
        <source> - Condition 2: </source>
        <comment>keep the spaces at both ends</comment>
        <translation> - 条件2: </translation>
    </message>
    <message>
        <source> - Threshold: </source>
        <comment>keep the spaces at both ends</comment>
        <translation> - しきい値: </translation>
    </message>
    <message>
        <source>Bright</source>
        <comment>light sensor condition: when it is bright</comment>
        <translation>明るい</translation>
    </message>
    <message>
        <source>Dark</source>
        <comment>light sensor condition: when it is dark</comment>
        <translation>暗い</translation>
    </message>
    <message>
        <source>Flash</source>
        <comment>the light&apos;s response: it flashes</comment>
        <translation>点滅</translation>
    </message>
    <message>
        <source>Lights-out</source>
        <comment>the light&apos;s response: it goes out</comment>
        <translation>消灯</translation>
    </message>
    <message>
        <source>ON</source>
        <comment>a sensor is switched on</comment>
        <translation>オン</translation>
    </message>
    <message>
        <source>OFF</source>
        <comment>a sensor is switched off</comment>
        <translation>オフ</translation>
    </message>
</context>
<context>
    <name>kovra::SensorSwitchPanel</name>
    <message>
        <source>Sensor control B</source>
        <translation>センサー設定B</translation>
    </message>
    <message>
        <source>Sensor control C</source>
        <translation>センサー設定C</translation>
    </message>
    <message>
        <source>Sound sensor</source>
        <translation>音センサー</translation>
    </message>
    <message>
        <source>Infrared sensor</source>
        <translation>赤外線センサー</translation>
    </message>
    <message>
        <source>Threshold</source>
        <translation>しきい値</translation>
    </message>
</context>
<context>
    <name>kovra::SerialPort</name>
    <message>
        <source>端口超时设定无效 </source>
        <translation type="vanished">ポートのタイムアウト設定が無効です </translation>
    </message>
    <message>
        <source> 错误: </source>
        <translation type="vanished"> エラー: </translation>
    </message>
    <message>
        <source>无效设备 DCB 块 </source>
        <translation type="vanished">無効な通信設定 </translation>
    </message>
    <message>
        <source>no port name</source>
        <translation type="vanished">ポート名がありません</translation>
    </message>
    <message>
        <source>no such device</source>
        <translation type="vanished">その装置はありません</translation>
    </message>
    <message>
        <source>busy (another program is using it)</source>
        <translation type="vanished">使用中 (ほかのプログラムが使っています)</translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation type="vanished">使う権限がありません</translation>
    </message>
    <message>
        <source>Port not open</source>
        <translation type="vanished">ポートが開いていません</translation>
    </message>
    <message>
        <source>the device closed the line</source>
        <translation type="vanished">装置が接続を切りました</translation>
    </message>
</context>
<context>
    <name>kovra::StepStrip</name>
    <message>
        <source>Scroll the steps</source>
        <translation>ステップのスクロール</translation>
    </message>
    <message>
        <source>Drop a color here</source>
        <translation>ここに色をドロップ</translation>
    </message>
    <message>
        <source>Drop a repeat marker here</source>
        <translation>ここにくり返しマーカーをドロップ</translation>
    </message>
    <message>
        <source>Repeat start</source>
        <translation>くり返し開始</translation>
    </message>
    <message>
        <source>Repeat: Continuous</source>
        <translation>くり返し: ずっと</translation>
    </message>
    <message>
        <source>Repeat: 1 time</source>
        <translation>くり返し: 1回</translation>
    </message>
    <message>
        <source>Repeat: %1 times</source>
        <translation>くり返し: %1回</translation>
    </message>
    <message>
        <source> (not paired)</source>
        <translation> (ペアがありません)</translation>
    </message>
    <message>
        <source>Program control</source>
        <translation>プログラム設定</translation>
    </message>
    <message>
        <source>Repeat/Order</source>
        <translation>くり返し/順番</translation>
    </message>
    <message>
        <source>L E D</source>
        <translation>L E D</translation>
    </message>
    <message>
        <source>Light color</source>
        <translation>ライトの色</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>時間</translation>
    </message>
    <message>
        <source>Scroll</source>
        <translation>スクロール</translation>
    </message>
</context>
<context>
    <name>kovra::TimeSpinner</name>
    <message>
        <source>on</source>
        <translation>ON</translation>
    </message>
</context>
<context>
    <name>kovra::TransferDialog</name>
    <message>
        <source>Exit</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Transferring...</source>
        <translation>転送中...</translation>
    </message>
    <message>
        <source>Waiting for the light…</source>
        <translation>ライトの応答を待っています…</translation>
    </message>
</context>
<context>
    <name>kovra::TransferStrip</name>
    <message>
        <source>Data transfer</source>
        <translation>データ転送</translation>
    </message>
    <message>
        <source>Connect the main body to your PC</source>
        <translation>本体をパソコンにつないでください</translation>
    </message>
</context>
<context>
    <name>kovra::KeysAndTipsDialog</name>
    <message>
        <source>Drag a tile</source>
        <translation>タイルをドラッグ</translation>
    </message>
    <message>
        <source>from the palette onto a step, a repeat panel or a condition slot</source>
        <translation>パレットからステップ、くり返し欄、条件欄へ</translation>
    </message>
    <message>
        <source>Click a tile, then click the places</source>
        <translation>タイルをクリックしてから置く場所をクリック</translation>
    </message>
    <message>
        <source>click-to-place: the tile stays carried until Esc, a right-click, a click on the window&apos;s background or on the carried tile</source>
        <translation>クリックで置く：Esc、右クリック、ウィンドウの背景か持っているタイルのクリックまでタイルを持ったまま</translation>
    </message>
    <message>
        <source>Tab, Shift+Tab</source>
        <translation>Tab、Shift+Tab</translation>
    </message>
    <message>
        <source>from group to group: palette, steps, times, sensor tiles, slots, sliders, switches, icons</source>
        <translation>グループからグループへ：パレット、ステップ、時間、センサータイル、条件欄、スライダー、スイッチ、アイコン</translation>
    </message>
    <message>
        <source>Arrow keys, Home, End</source>
        <translation>矢印キー、Home、End</translation>
    </message>
    <message>
        <source>move inside a group; change a time or a slider</source>
        <translation>グループの中を移動；時間やスライダーを変える</translation>
    </message>
    <message>
        <source>Space or Enter</source>
        <translation>スペースか Enter</translation>
    </message>
    <message>
        <source>pick up the palette tile, or place the carried one; on a repeat end, set its count</source>
        <translation>パレットのタイルを持つ、持っているタイルを置く；くり返しの終わりでは回数を設定</translation>
    </message>
    <message>
        <source>1 to 8 on a step</source>
        <translation>ステップの上で 1〜8</translation>
    </message>
    <message>
        <source>put that palette colour there (1 White … 8 Lights off)</source>
        <translation>パレットのその色を置く（1 白 … 8 消灯）</translation>
    </message>
    <message>
        <source>clear the step, marker or condition</source>
        <translation>ステップ、マーク、条件を消す</translation>
    </message>
    <message>
        <source>Shift+F10 or the Menu key</source>
        <translation>Shift+F10 かメニューキー</translation>
    </message>
    <message>
        <source>the popup of the control with the focus</source>
        <translation>フォーカスのある部品のポップアップメニュー</translation>
    </message>
    <message>
        <source>undo, redo</source>
        <translation>元に戻す、やり直す</translation>
    </message>
    <message>
        <source>preview: plays the program on screen, no light needed</source>
        <translation>プレビュー：ライトなしで画面上でプログラムを再生</translation>
    </message>
    <message>
        <source>send the program to the light, start it, stop it</source>
        <translation>プログラムをライトに転送、スタート、ストップ</translation>
    </message>
    <message>
        <source>open, save as</source>
        <translation>開く、名前を付けて保存</translation>
    </message>
    <message>
        <source>show or hide sensor controls B and C</source>
        <translation>センサーコントロール B と C を表示・非表示</translation>
    </message>
    <message>
        <source>Drop a .dat file on the window</source>
        <translation>.dat ファイルをウィンドウにドロップ</translation>
    </message>
    <message>
        <source>opens it; unsaved changes are asked about first</source>
        <translation>開く；保存していない変更は先に確認</translation>
    </message>
    <message>
        <source>in the report window: print</source>
        <translation>レポート画面で：印刷</translation>
    </message>
    <message>
        <source>Keys and tips</source>
        <translation>キーとヒント</translation>
    </message>
</context>
<context>
    <name>kovra::TilePicker</name>
    <message>
        <source>Carrying %1 – Esc puts it down</source>
        <translation>%1 を持っています – Esc で置きます</translation>
    </message>
</context>
</TS>
