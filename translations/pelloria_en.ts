<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ja_JP">
<context>
    <name>CAboutDlg</name>
    <message>
        <source>QUVAのﾊﾞｰｼﾞｮﾝ情報</source>
        <translation>About QUVA</translation>
    </message>
    <message>
        <source>捕食と被食の生態系</source>
        <translation>A predator-prey ecosystem</translation>
    </message>
</context>
<context>
    <name>CQUVADoc</name>
    <message>
        <source>%1 はフォルダです。</source>
        <translation>%1 is a folder.</translation>
    </message>
    <message>
        <source>%1 は名前付きパイプです。</source>
        <translation>%1 is a named pipe.</translation>
    </message>
    <message>
        <source>%1 はソケットです。</source>
        <translation>%1 is a socket.</translation>
    </message>
    <message>
        <source>%1 はデバイスです。</source>
        <translation>%1 is a device.</translation>
    </message>
    <message>
        <source>無題</source>
        <translation>Untitled</translation>
    </message>
    <message>
        <source>%1 を開けません。
%2</source>
        <translation>Cannot open %1.
%2</translation>
    </message>
    <message>
        <source>%1 に保存できません。
%2</source>
        <translation>Cannot save to %1.
%2</translation>
    </message>
</context>
<context>
    <name>CSettingsDlg</name>
    <message>
        <source>整数を入力してください。</source>
        <translation>Enter a whole number.</translation>
    </message>
    <message>
        <source>%1 から %2 までの整数を入力してください。</source>
        <translation>Enter a whole number from %1 to %2.</translation>
    </message>
    <message>
        <source>設定</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>%1(%2～%3)</source>
        <translation>%1 (%2-%3)</translation>
    </message>
    <message>
        <source>ｷｬﾝｾﾙ</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>初期数</source>
        <translation>Count</translation>
    </message>
    <message>
        <source>スピード</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>動作間隔</source>
        <translation>Interval</translation>
    </message>
    <message>
        <source>初期ＬＩＦＥ</source>
        <translation>Start LIFE</translation>
    </message>
    <message>
        <source>ＬＩＦＥ増加率</source>
        <translation>LIFE gain</translation>
    </message>
    <message>
        <source>増加可能ＬＩＦＥ</source>
        <translation>Breed LIFE</translation>
    </message>
    <message>
        <source>増加速度</source>
        <translation>Breed speed</translation>
    </message>
    <message>
        <source>上限数</source>
        <translation>Limit</translation>
    </message>
</context>
<context>
    <name>CreatureInspector</name>
    <message>
        <source>PBOWL 番号 %1</source>
        <translation>PBOWL no. %1</translation>
    </message>
    <message>
        <source>位置 %1</source>
        <translation>Position %1</translation>
    </message>
    <message>
        <source>スピード %1</source>
        <translation>Speed %1</translation>
    </message>
    <message>
        <source>増加速度 %1</source>
        <translation>Breed speed %1</translation>
    </message>
    <message>
        <source>増加カウンタ %1</source>
        <translation>Breed counter %1</translation>
    </message>
    <message>
        <source>CBOWL 番号 %1</source>
        <translation>CBOWL no. %1</translation>
    </message>
    <message>
        <source>ＬＩＦＥ %1</source>
        <translation>LIFE %1</translation>
    </message>
    <message>
        <source>初期ＬＩＦＥ %1</source>
        <translation>Start LIFE %1</translation>
    </message>
    <message>
        <source>ＬＩＦＥ増加率 %1</source>
        <translation>LIFE gain %1</translation>
    </message>
    <message>
        <source>増加可能ＬＩＦＥ %1</source>
        <translation>Breed LIFE %1</translation>
    </message>
    <message>
        <source>状態 3 (ＬＩＦＥ 100 以上)</source>
        <translation>State 3 (LIFE 100 or more)</translation>
    </message>
    <message>
        <source>状態 4 (ＬＩＦＥ 100 未満)</source>
        <translation>State 4 (LIFE under 100)</translation>
    </message>
</context>
<context>
    <name>FileDialogs</name>
    <message>
        <source>すべてのﾌｧｲﾙ (*.*)</source>
        <translation>All Files (*.*)</translation>
    </message>
    <message>
        <source>開く</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>名前を付けて保存</source>
        <translation>Save As</translation>
    </message>
</context>
<context>
    <name>MainMenu</name>
    <message>
        <source>ﾌｧｲﾙ(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>ｱﾌﾟﾘｹｰｼｮﾝの終了(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>動作(&amp;M)</source>
        <translation>&amp;Run</translation>
    </message>
    <message>
        <source>NEW BOWL(&amp;N)</source>
        <translation>&amp;New bowl</translation>
    </message>
    <message>
        <source>START MOVE(&amp;M)</source>
        <translation>&amp;Start</translation>
    </message>
    <message>
        <source>STOP BOWL(&amp;S)</source>
        <translation>S&amp;top</translation>
    </message>
    <message>
        <source>設定(&amp;S)</source>
        <comment>menu</comment>
        <translation>&amp;Settings</translation>
    </message>
    <message>
        <source>設定(&amp;S)</source>
        <comment>item</comment>
        <translation>&amp;Settings…</translation>
    </message>
    <message>
        <source>グラフ表示(&amp;G)</source>
        <translation>&amp;Graph scale</translation>
    </message>
    <message>
        <source>表示数100(&amp;O)</source>
        <translation>&amp;100 creatures</translation>
    </message>
    <message>
        <source>表示数300(&amp;T)</source>
        <translation>&amp;300 creatures</translation>
    </message>
    <message>
        <source>表示数600(&amp;S)</source>
        <translation>&amp;600 creatures</translation>
    </message>
    <message>
        <source>フレームサイズ(&amp;F)</source>
        <translation>&amp;Arena size</translation>
    </message>
    <message>
        <source>SMALL(&amp;S)</source>
        <translation>&amp;Small</translation>
    </message>
    <message>
        <source>MID(&amp;M)</source>
        <translation>&amp;Medium</translation>
    </message>
    <message>
        <source>LARGE(&amp;L)</source>
        <translation>&amp;Large</translation>
    </message>
    <message>
        <source>ﾍﾙﾌﾟ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>QUVA のﾊﾞｰｼﾞｮﾝ情報(&amp;A)...</source>
        <translation>&amp;About QUVA…</translation>
    </message>
    <message>
        <source>できるだけ速く(&amp;F)</source>
        <translation>As &amp;fast as possible</translation>
    </message>
</context>
<context>
    <name>ViewPrinter</name>
    <message>
        <source>印刷できるプリンタがありません。</source>
        <translation>There is no printer to print on.</translation>
    </message>
    <message>
        <source>プリンタ %1 がありません。</source>
        <translation>There is no printer named %1.</translation>
    </message>
    <message>
        <source>印刷を開始できません。</source>
        <translation>Printing cannot start.</translation>
    </message>
    <message>
        <source>印刷できませんでした。</source>
        <translation>Printing failed.</translation>
    </message>
</context>
</TS>
